// The shared writers of generated vouchers (xpzk) and of voucher entry's module drafts (lsxpzk).
#include "vouchers/store/Kv_JxcVouchers.h"

#include "core/PreparedInsert.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "platform/vb/vbValExact.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "ledger/store/mAccount.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/PlainText.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/basYsyf.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace Kv_Jxc {

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

mdlGlobal::RuntimeError& lastError()
{
    static mdlGlobal::RuntimeError error;
    return error;
}

enum class Kind { Voucher, Dealings, Draft };

// A month's rows, found through the (ue, Fgroup, Fnum) index.
QString monthRows(int month)
{
    const QStringList texts = CVoucherGroup::MonthTexts(month);
    return QStringLiteral("[ue] IN (%1,%2)").arg(q(texts[0]), q(texts[1]));
}

QString voucherFilter(const QString& word, const QString& number, int month)
{
    return QStringLiteral("%1 AND [Fgroup]=%2 AND [Fnum]=%3").arg(monthRows(month), q(word), q(number));
}

QString moduleRows(const QString& module) { return QStringLiteral("[Fmodule]=") + q(module); }

// A line keeps its account while the chart still has the code, under the full name the caller took
// from it, and the code has no sub-accounts.
bool accountTakesLine(const VoucherLine& line)
{
    const std::optional<QString> name = mAccount::ChartedFullName(line.code);
    return name && *name == line.name && !mdlDAO::ValueExists(QStringLiteral("qpyeyjlj"), QStringLiteral("sjkm"), line.code);
}

QVariant currencyCode(const QString& currencyName)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [bbdm] FROM [bibie] WHERE [biming]=") + q(currencyName));
    return rs->eof() ? QVariant(QString()) : QVariant(vb::CStr(vb::Nz(rs->field(0), QString())));
}

// The quantity to the book's decimals and the amount per unit to its price decimals; both empty for
// a zero quantity.
void priceLine(VoucherLine& line)
{
    if (vb::Val(line.quantity) == 0) {
        line.quantity.clear();
        line.price.clear();
        return;
    }
    line.quantity = mdlGlobal::FormatQtyPrice(line.quantity, QStringLiteral("SL"));
    const vb::Cents amount = line.debit.isZero() ? line.credit : line.debit;
    // the quotient of the exact figures, rounded once: a 13-digit amount's price has more digits than
    // a double keeps
    const int digits = mdlGlobal::gintPriceDigits;
    if (digits >= 0 && digits <= 9) {
        line.price = vb::divide(amount.toScaled(), vb::ValExact(line.quantity, 9), digits).toText();
        return;
    }
    const double price = amount.toDouble() / vb::Val(line.quantity);
    line.price = mdlGlobal::FormatQtyPrice(QString::number(price, 'g', 15), QStringLiteral("DJ"));
}

// The table a writer's lines go to.
QString linesTable(Kind kind) { return kind == Kind::Draft ? VoucherTables::kDrafts : VoucherTables::kCurrentYear; }

// The columns of a written line, in the order insertLine gives their values; the dealings mark and
// contract are kept by dealings vouchers and drafts only, the line mark by drafts only.
QStringList lineColumns(Kind kind)
{
    QStringList columns{QStringLiteral("fserialno"), QStringLiteral("Fmodule"),     QStringLiteral("Fcash"),
                        QStringLiteral("Fnum"),      QStringLiteral("Fgroup"),      QStringLiteral("Fpreparer"),
                        QStringLiteral("Fpay"),      QStringLiteral("Fattchment"),  QStringLiteral("Fdate"),
                        QStringLiteral("Fdate1"),    QStringLiteral("Zsfs"),        QStringLiteral("Fperiod"),
                        QStringLiteral("Ue"),        QStringLiteral("Bj"),          QStringLiteral("Fexp"),
                        QStringLiteral("KmName"),    QStringLiteral("Facctid1"),    QStringLiteral("Facctid"),
                        QStringLiteral("Fclsname1"), QStringLiteral("Fobjid1"),     QStringLiteral("Fobjname1"),
                        QStringLiteral("Fdebit"),    QStringLiteral("FfcyamtBorrow"), QStringLiteral("FfcyamtLend"),
                        QStringLiteral("Fcredit"),   QStringLiteral("Sdebit"),      QStringLiteral("Scredit"),
                        QStringLiteral("FsettleCode"), QStringLiteral("Fsettleno"), QStringLiteral("Fcyid"),
                        QStringLiteral("Fexchrate"), QStringLiteral("Fprice"),      QStringLiteral("IsCredit"),
                        QStringLiteral("IsQuantity"), QStringLiteral("pUserItem"),  QStringLiteral("sUserItem")};
    if (kind != Kind::Voucher)
        columns << QStringLiteral("IsDealings") << QStringLiteral("htcode");
    if (kind == Kind::Draft)
        columns << QStringLiteral("fdc");
    return columns;
}

// What a voucher's lines share and ask of the book once for all of them: the statements that store
// them, the header's texts, the currency codes, the summaries already among the phrases.
struct LineStore {
    LineStore(Kind kind, const VoucherHeader& h)
        : rows(linesTable(kind), lineColumns(kind)), date(QStringLiteral("%1-%2-%3").arg(h.year).arg(h.month).arg(h.day)),
          period(QStringLiteral("%1%2").arg(h.year).arg(h.month, 2, 10, QChar(u'0'))), month(QString::number(h.month))
    {
        rows.holdRows();
    }
    mdlDAO::PreparedInsert rows; // held until the voucher's lines are all given
    const QString date, period, month;
    QHash<QString, QVariant> currencies;
    QSet<QString> phrases;
    std::vector<QVariant> values; // of the line being written, handed to the held rows when written

    QVariant currency(const QString& name)
    {
        auto found = currencies.constFind(name);
        if (found == currencies.constEnd())
            found = currencies.insert(name, currencyCode(name));
        return *found;
    }

    void addPhrase(const QString& summary)
    {
        if (!phrases.contains(summary)) {
            ACCT_Pub::AddSummaryPhrase(summary);
            phrases.insert(summary);
        }
    }
};

void insertLine(LineStore& store, Kind kind, const VoucherHeader& h, const QString& number, const QString& serial,
                int position, const VoucherLine& line, bool ownSummary)
{
    const bool hasItem = line.code.contains(u'-');
    const bool debit = !line.debit.isZero();
    const bool foreign = !line.foreign.isZero();
    std::vector<QVariant>& row = store.values;
    row.clear();
    row.reserve(40); // the room of the row before went with it to the held rows
    // each value made in its place: a list to assign from would make every one twice
    row.emplace_back(serial);
    row.emplace_back(h.module);
    row.emplace_back(QString::number(position + 1));
    row.emplace_back(number);
    row.emplace_back(h.word);
    row.emplace_back(h.preparer);
    row.emplace_back(kind == Kind::Draft || h.replace ? h.preparer : QString());
    row.emplace_back(h.attachments);
    row.emplace_back(store.date);
    row.emplace_back(store.date);
    row.emplace_back(line.direction);
    row.emplace_back(store.period);
    row.emplace_back(store.month);
    row.emplace_back(ownSummary);
    row.emplace_back(vb::WithoutControlChars(line.summary));
    row.emplace_back(line.name);
    row.emplace_back(line.code);
    row.emplace_back(line.code.section(u'-', 0, 0));
    row.emplace_back(hasItem ? line.klass : kind == Kind::Draft ? QString() : QStringLiteral("(无)"));
    row.emplace_back(hasItem ? line.code.section(u'-', 1) : QString());
    row.emplace_back(hasItem ? line.name.section(u'-', -1) : QString());
    row.emplace_back(debit ? line.debit.toText() : QString());
    row.emplace_back(debit && foreign ? line.foreign.toText() : QString());
    row.emplace_back(!debit && foreign ? line.foreign.toText() : QString());
    row.emplace_back(debit ? QString() : line.credit.toText());
    row.emplace_back(debit ? line.quantity : QString());
    row.emplace_back(debit ? QString() : line.quantity);
    row.emplace_back(line.settleCode);
    row.emplace_back(line.settleNo);
    row.emplace_back(store.currency(line.currencyName));
    row.emplace_back(line.exchangeRate);
    row.emplace_back(line.price);
    row.emplace_back(line.isCredit);
    row.emplace_back(line.isQuantity);
    row.emplace_back(h.userItem1);
    row.emplace_back(h.userItem2);
    if (kind != Kind::Voucher) {
        row.emplace_back(line.isDealings);
        row.emplace_back(line.htcode);
    }
    if (kind == Kind::Draft)
        row.emplace_back(line.mark.isEmpty() ? QVariant() : QVariant(line.mark));
    store.rows.insert(std::move(row));
}


// Runs the body in a savepoint of the caller's transaction, or in a transaction of its own that is
// run again when it loses a race with another operator; a database error or an unbalanced voucher
// rolls back this level only and becomes a result code. A lost race inside the caller's transaction
// goes up: the caller's whole write is what must run again.
template <typename Body>
int guarded(Body body)
{
    const bool nested = mdlDAO::workspace().transactionLevel() > 0;
    try {
        int result = 0;
        mdlDAO::runRetryingTransaction([&] {
            result = body();
            return result < 0;
        });
        return result;
    } catch (const errors::NumberedError& error) {
        if (nested && error.number() == mdlDAO::kConflictError)
            throw;
        RecordError(error);
        return error.number() == VoucherTables::kUnbalancedVoucher ? kVoucherUnbalanced : kVoucherDbError;
    }
}

// What both writers refuse before anything is written: too many lines, or the first line whose
// account cannot take it (its position). Each account and name is asked of the chart once: a voucher
// of 200 lines often names two accounts.
std::optional<int> refusedBeforeWriting(const std::vector<VoucherLine>& lines)
{
    const int length = VoucherLength(lines);
    if (length > kMaxVoucherLines)
        return kTooManyLines;
    QSet<QString> taking;
    for (int i = 0; i < length; ++i) {
        const VoucherLine& line = lines[size_t(i)];
        const QString key = line.code + QChar(0) + line.name;
        if (taking.contains(key))
            continue;
        if (!accountTakesLine(line))
            return i;
        taking.insert(key);
    }
    return std::nullopt;
}

struct VoucherPeriod {
    int bookYear = 0;
    bool monthClosed = false;
};

// The book's year and whether the voucher's month is closed, from one read of the period row: the
// same first row BookYear and IsMonthClosed each read.
VoucherPeriod voucherPeriod(int month)
{
    const bool inYear = month >= 1 && month <= 12;
    auto rs = mdlDAO::OpenRecordset(inYear ? QStringLiteral("SELECT [ij], [sfjz%1] FROM [qpls]").arg(month)
                                           : QStringLiteral("SELECT [ij] FROM [qpls]"));
    if (rs->eof())
        return {};
    return {int(vb::Val(vb::Nz(rs->field(0), 0))), inYear && vb::CBool(vb::Nz(rs->field(1), false))};
}

int writeVoucher(Kind kind, VoucherHeader& h, std::vector<VoucherLine>& lines)
{
    const int length = VoucherLength(lines);
    return guarded([&]() -> int {
        // Read inside the transaction, so a closing that commits meanwhile makes this write run again
        // and refuse. Another year's voucher would land in this year's month of the same number and
        // replace its namesake there.
        const VoucherPeriod period = voucherPeriod(h.month);
        if (h.year != period.bookYear)
            return kVoucherOutsideBookYear;
        if (period.monthClosed)
            return kMonthClosed;
        if (const auto refused = refusedBeforeWriting(lines))
            return *refused;
        QString serial;
        QString number;
        if (h.replace) {
            const QString old = voucherFilter(h.word, h.oldNumber, h.month) + QStringLiteral(" AND ") + moduleRows(h.module);
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [fserialno] FROM [xpzk] WHERE ") + old);
            if (!rs->eof()) {
                serial = vb::CStr(vb::Nz(rs->field(0), QString()));
                rs->close();
                DeleteOldVoucher(true, h.oldNumber, h.word, h.year, h.month, h.module);
            }
            // The kept number, unless a voucher the module does not own holds it now.
            const QString kept = vb::Trim(h.number);
            if (vb::Val(kept) > 0
                && !mdlDAO::RecordExists(QStringLiteral("xpzk"), voucherFilter(h.word, kept, h.month)))
                number = kept;
            else
                serial.clear();
        }
        const bool takenAfresh = number.isEmpty();
        if (takenAfresh)
            number = QString::number(CVoucherGroup::LargestNumber(h.word, h.month) + 1);
        if (serial.isEmpty())
            serial = QString::number(CVoucherGroup::LargestSerial(h.month) + 1);

        LineStore stored(kind, h);
        for (int i = 0; i < length; ++i) {
            VoucherLine& line = lines[size_t(i)];
            const bool ownSummary = !line.summary.isEmpty();
            if (!ownSummary && i > 0)
                line.summary = lines[size_t(i) - 1].summary;
            priceLine(line);
            insertLine(stored, kind, h, number, serial, i, line, ownSummary);
            if (!line.summary.trimmed().isEmpty())
                stored.addPhrase(line.summary);
        }
        stored.rows.flush();
        VoucherTables::CheckStoredVouchers(VoucherTables::kCurrentYear, voucherFilter(h.word, number, h.month));
        basYsyf::DeleteWriteOffsOfVoucher(number, h.word, QString::number(h.month), QString::number(h.year));
        // A number taken as the largest plus one is the largest once its lines are in: reading every
        // line of the month again would find just that.
        if (takenAfresh && length > 0 && h.month >= 1 && h.month <= 12)
            CVoucherGroup::UpdateMaxNumber(h.month, h.word, int(vb::Val(number)));
        else
            UpdateVoucherNumberMax(h.word, h.month);
        h.number = number;
        return -int(vb::Val(number));
    });
}

} // namespace

int BookYear() { return int(vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [ij] FROM [qpls]")), 0))); }

void RecordError(const std::exception& error) { lastError() = mdlGlobal::ReportError(error); }

const mdlGlobal::RuntimeError& LastError() { return lastError(); }

int VoucherLength(const std::vector<VoucherLine>& lines)
{
    int n = 0;
    for (const VoucherLine& line : lines) {
        if (line.code.isEmpty() && line.debit.isZero() && line.credit.isZero())
            break;
        ++n;
    }
    return n;
}

bool IsMonthClosed(int month)
{
    if (month < 1 || month > 12)
        return false;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [sfjz%1] FROM [qpls]").arg(month));
    return !rs->eof() && vb::CBool(vb::Nz(rs->field(0), false));
}

int WriteVoucher(VoucherHeader& header, std::vector<VoucherLine>& lines)
{
    return writeVoucher(Kind::Voucher, header, lines);
}

int WriteDealingsVoucher(VoucherHeader& header, std::vector<VoucherLine>& lines)
{
    return writeVoucher(Kind::Dealings, header, lines);
}

int WriteModuleTempVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines)
{
    if (const auto refused = refusedBeforeWriting(lines))
        return *refused;
    const int length = VoucherLength(lines);
    return guarded([&]() -> int {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [lsxpzk] WHERE ") + moduleRows(header.module));
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [fserialno] FROM [xpzk] WHERE ")
                                        + voucherFilter(header.word, header.number, header.month));
        const QString serial = rs->eof() ? QString() : vb::CStr(vb::Nz(rs->field(0), QString()));
        rs->close();
        LineStore stored(Kind::Draft, header);
        for (int i = 0; i < length; ++i) {
            // The draft keeps what voucher entry shows: an empty summary takes only the one typed just above.
            VoucherLine line = lines[size_t(i)];
            const QString given = line.summary;
            if (given.isEmpty() && i > 0)
                line.summary = lines[size_t(i) - 1].summary;
            insertLine(stored, Kind::Draft, header, header.number, serial, i, line, !given.isEmpty());
            if (!given.trimmed().isEmpty())
                stored.addPhrase(given);
        }
        stored.rows.flush();
        VoucherTables::CheckStoredVouchers(VoucherTables::kDrafts, moduleRows(header.module));
        return kDraftWritten;
    });
}

void DeleteOldVoucher(bool replace, const QString& number, const QString& word, int year, int month,
                      const QString& module)
{
    if (!replace || year != BookYear())
        return;
    const QString rows = voucherFilter(word, number, month) + QStringLiteral(" AND ") + moduleRows(module);
    if (!mdlDAO::RecordExists(QStringLiteral("xpzk"), rows))
        return;
    mdlDAO::Transaction transaction;
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk] WHERE ") + rows);
    basYsyf::DeleteWriteOffsOfVoucher(number, word, QString::number(month), QString::number(year));
    UpdateVoucherNumberMax(word, month);
    transaction.Commit();
}

void UpdateVoucherNumberMax(const QString& word, int month)
{
    CVoucherGroup::SaveVnumberToM4box(word, month);
}

} // namespace Kv_Jxc
