// Table choice and the reading of stored amounts that every voucher routine shares.
#include "vouchers/store/VoucherTables.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/vbValExact.h"

#include <QMap>
#include <algorithm>
#include <optional>
#include <vector>

namespace VoucherTables {

QString EntryTable() { return mdlGlobal::gstrNextYearDate.isEmpty() ? kCurrentYear : kNextYear; }

QString TableOfYear(int vchYear) { return vchYear == 0 ? kCurrentYear : kNextYear; }

QStringList VoucherWords()
{
    QStringList words;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb FROM m4box")); !rs->eof(); rs->moveNext()) {
        const QString word = vb::CStr(vb::Nz(rs->field(0), QString()));
        if (!word.isEmpty() && !words.contains(word))
            words << word;
    }
    return words;
}

QHash<QString, int> WordRanks()
{
    QHash<QString, int> ranks;
    const QStringList words = VoucherWords();
    for (int i = 0; i < words.size(); ++i)
        ranks.insert(words[i], i);
    return ranks;
}

QString WordOrder(const QString& column)
{
    const QStringList words = VoucherWords();
    QString expression = QString::number(words.size());
    for (qsizetype i = words.size() - 1; i >= 0; --i)
        expression = QStringLiteral("IIf(%1 = %2, %3, %4)").arg(column, mdlDAO::QuoteSql(words[i]), QString::number(i), expression);
    return expression;
}

bool IsUnaudited(const QVariant& checker) { return checker.isNull() || vb::CStr(checker).trimmed().isEmpty(); }

vb::Cents ReadCents(const QVariant& stored)
{
    if (const auto exact = vb::Cents::tryParse(stored))
        return *exact;
    return vb::ValCents(stored);
}

vb::Scaled ReadQuantity(const QVariant& stored, int decimals)
{
    if (const auto exact = vb::Scaled::tryParse(stored, decimals))
        return *exact;
    return vb::ValExact(stored, decimals);
}

int QuantityDecimals()
{
    return std::clamp(vb::CInt(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT slxsws FROM qpls")), 0)), 0, 9);
}

QString VoucherFilter(int month, const QString& word, const QString& number)
{
    // the word and number go in last: an arg() after them would replace a "%n" inside them
    return QStringLiteral("Val(ue) = ") + QString::number(month) + QStringLiteral(" AND Fgroup = ") + mdlDAO::QuoteSql(word)
           + QStringLiteral(" AND Fnum = ") + mdlDAO::QuoteSql(number);
}

namespace {

QString textOf(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }

[[noreturn]] void refuse(const QString& text)
{
    throw errors::NumberedError(kUnbalancedVoucher, text, QStringLiteral("VoucherTables"));
}

QString voucherName(const QString& word, const QString& number)
{
    return number.isEmpty() ? QStringLiteral("凭证") : word + QStringLiteral("字第") + number + QStringLiteral("号凭证");
}

// A quantity with more places than the book keeps, rounded half away from zero; nothing for a text
// that already fits or is no number (it is read as its leading number, as always). The book's places
// are asked, once, only of a line that has a quantity: most vouchers have none.
std::optional<QString> roundedQuantity(const QVariant& stored, std::optional<int>& places)
{
    if (textOf(stored).trimmed().isEmpty())
        return std::nullopt;
    constexpr int kFinest = 9;
    const auto exact = vb::Scaled::tryParse(stored, kFinest);
    if (!exact)
        return std::nullopt;
    if (!places)
        places = QuantityDecimals();
    const vb::Scaled rounded = exact->rescaled(*places);
    if (rounded.rescaled(kFinest).units() == exact->units())
        return std::nullopt;
    return rounded.toText();
}

struct StoredTotals {
    QString word, number;
    vb::Cents debit, credit;
};

} // namespace

bool FitsAmountCells(const vb::Cents& amount, int cells)
{
    qint64 limit = 1;
    for (int i = 0; i < cells; ++i)
        limit *= 10;
    return amount.cents() > -limit && amount.cents() < limit;
}

void CheckStoredVouchers(const QString& table, const QString& filter)
{
    std::optional<int> places; // the book's quantity places, once a line asks for them
    const QString name = mdlDAO::QuoteIdentifier(table);
    // A draft (a module's proposal) has its accounts checked when it becomes a voucher. A voucher's
    // are asked in the same pass: another operator may have removed one after the window checked it.
    const bool checkAccounts = table.compare(kDrafts, Qt::CaseInsensitive) != 0;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT rowid AS lineId, ue, Fgroup, Fnum, Fmodule, Fcash, Fdebit, Fcredit, "
                                                   "Sdebit, Scredit, l.Facctid%1 FROM %2 AS l WHERE %3 ORDER BY Val(Fcash)")
                                        .arg(checkAccounts ? QStringLiteral(", EXISTS (SELECT 1 FROM qpyeyjlj AS a WHERE a.Facctid = l.Facctid)")
                                                           : QString(),
                                             name, filter),
                                    jet::dbOpenForwardOnly);
    enum Column { LineId, Ue, Fgroup, Fnum, Fmodule, Fcash, Fdebit, Fcredit, Sdebit, Scredit, Facctid, InChart }; // as selected
    QMap<QString, StoredTotals> vouchers;
    std::optional<QString> missingAccount; // the refusal of the first line whose account is gone
    std::vector<std::pair<QString, QString>> roundings; // SET and WHERE of each quantity rounded, run once the read is done
    // A voucher's lines come one after another: its key is made again only where the row's voucher
    // columns differ from the row before.
    QVariant lastUe, lastWord, lastNumber, lastModule;
    StoredTotals* totals = nullptr;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant ue = rs->field(Ue), storedWord = rs->field(Fgroup), storedNumber = rs->field(Fnum), module = rs->field(Fmodule);
        if (!totals || ue != lastUe || storedWord != lastWord || storedNumber != lastNumber || module != lastModule) {
            const QString key = QStringLiteral("%1\t%2\t%3\t%4")
                                    .arg(QString::number(qint64(vb::Val(ue))), textOf(storedWord), textOf(storedNumber), textOf(module));
            totals = &vouchers[key];
            totals->word = textOf(storedWord);
            totals->number = textOf(storedNumber);
            lastUe = ue;
            lastWord = storedWord;
            lastNumber = storedNumber;
            lastModule = module;
        }
        const auto line = [&] { return voucherName(totals->word, totals->number) + QStringLiteral("第") + textOf(rs->field(Fcash)); };
        const vb::Cents debit = ReadCents(rs->field(Fdebit));
        const vb::Cents credit = ReadCents(rs->field(Fcredit));
        if (!debit.isZero() && !credit.isZero())
            refuse(line() + QStringLiteral("行同时有借方金额和贷方金额，凭证借贷不平衡，不能保存！"));
        for (const vb::Cents& amount : {debit, credit})
            if (!FitsAmountCells(amount))
                refuse(line() + QStringLiteral("行的金额") + amount.toGrouped() + QStringLiteral("超出凭证金额栏的位数，不能保存！"));
        totals->debit += debit;
        totals->credit += credit;
        if (checkAccounts && !missingAccount) {
            const QString account = textOf(rs->field(Facctid));
            if (!account.isEmpty() && !vb::CBool(vb::Nz(rs->field(InChart), false)))
                missingAccount = line() + QStringLiteral("行的科目‘") + account + QStringLiteral("’已被其他用户删除，不能保存！");
        }
        for (const auto& [column, columnName] : {std::pair{Sdebit, "Sdebit"}, std::pair{Scredit, "Scredit"}})
            if (const auto rounded = roundedQuantity(rs->field(column), places))
                roundings.emplace_back(QString::fromLatin1(columnName) + QStringLiteral(" = ") + mdlDAO::QuoteSql(*rounded),
                                       QString::number(qint64(vb::Val(rs->field(LineId)))));
    }
    rs->close();
    for (const auto& [set, lineId] : roundings)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3").arg(name, set, lineId));
    for (const StoredTotals& totals : vouchers)
        if (totals.debit != totals.credit)
            refuse(voucherName(totals.word, totals.number) + QStringLiteral("借贷不平衡（借方合计%1，贷方合计%2），不能保存！")
                                                              .arg(totals.debit.toGrouped(), totals.credit.toGrouped()));
    if (missingAccount)
        refuse(*missingAccount);
}

void InsertLine(const QVariantMap& columns, const QString& table) { mdlDAO::InsertRow(table, columns); }

} // namespace VoucherTables
