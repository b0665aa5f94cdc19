// Voucher print data: stored voucher lines turned into the slot arrays of the voucher printers.
#include "vouchers/store/basVoucherPrintData.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/engine/mdlPPPublic.h"


namespace basVoucherPrint {

namespace {

PrintData& data()
{
    static PrintData d;
    return d;
}

bool nonZero(const QVariant& v) { return vb::Val(v) != 0; }

struct Source {
    QString table, where;
    QString rows() const { return table + QStringLiteral(" WHERE ") + where; }
};

Source sourceOf(int source)
{
    if (source == kSourceScreen)
        return {QStringLiteral("[lsxpzk]"), QStringLiteral("[Fmodule]='DP'")};
    return {QStringLiteral("[%1]").arg(kWorkTable), QStringLiteral("1=1")};
}

QString printedDate(const QVariant& stored)
{
    const auto when = vb::toDateTime(stored);
    if (!when)
        return {};
    const QDate d = when->date();
    return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

void growTo(int slotCount)
{
    PrintData& d = data();
    for (QStringList* list : {&d.VoucherDate, &d.VouCherNumber, &d.Abstract, &d.SubjectName, &d.SubjectNameDC,
                              &d.Amount, &d.UnitPrice, &d.CurrencyType, &d.OriginalMoney, &d.ExchangeRate,
                              &d.DebitStandard, &d.CreditStandard, &d.SumStandard, &d.Accessories, &d.AuditingMan,
                              &d.ModifyMan, &d.InputMan, &d.PageNumber, &d.pUserItem, &d.sUserItem})
        while (list->size() < slotCount)
            list->append(QString());
    d.AbstractSign.resize(static_cast<size_t>(slotCount), false);
    d.VoucherFormat.resize(static_cast<size_t>(slotCount), 0);
}

void fillSlot(int i, const jet::Recordset& line)
{
    PrintData& d = data();
    auto f = [&](const char* name) { return line.field(QString::fromLatin1(name)); };
    d.VoucherDate[i] = printedDate(f("Fdate"));
    d.VouCherNumber[i] = StoredText(f("Fnum"));
    const bool sign = vb::CBool(vb::Nz(f("bj"), false));
    d.AbstractSign[static_cast<size_t>(i)] = sign;
    const QString own = sign ? StoredText(f("Fexp")) : QString();
    const QString method = StoredText(f("Fsettlecode")), number = StoredText(f("Fsettleno"));
    d.Abstract[i] = method.isEmpty() && number.isEmpty() ? own : AppendSettlement(own, method, number);
    d.SubjectName[i] = StoredText(f("kmname"));
    const QVariant qty = nonZero(f("Scredit")) ? f("Scredit") : nonZero(f("Sdebit")) ? f("Sdebit") : QVariant();
    d.Amount[i] = qty.isValid() ? mdlGlobal::FormatQtyPrice(StoredText(qty), QStringLiteral("SL")) : QString();
    d.UnitPrice[i] = nonZero(f("Fprice")) ? mdlGlobal::FormatQtyPrice(StoredText(f("Fprice")), QStringLiteral("DJ")) : QString();
    d.CurrencyType[i] = StoredText(f("biming"));
    d.OriginalMoney[i] = nonZero(f("FFcyamtborrow")) ? StoredText(f("FFcyamtborrow"))
                         : nonZero(f("FFcyamtlend")) ? StoredText(f("FFcyamtlend"))
                                                     : QString();
    d.ExchangeRate[i] = nonZero(f("Fexchrate")) ? StoredText(f("Fexchrate")) : QString();
    d.DebitStandard[i] = nonZero(f("Fdebit")) ? StoredText(f("Fdebit")) : QString();
    d.CreditStandard[i] = nonZero(f("Fcredit")) ? StoredText(f("Fcredit")) : QString();
    d.Accessories[i] = vb::CStr(vb::Val(f("Fattchment")));
    d.AuditingMan[i] = StoredText(f("Fchecker"));
    d.ModifyMan[i] = StoredText(f("Fpay"));
    d.InputMan[i] = StoredText(f("Fpreparer"));
    d.pUserItem[i] = StoredText(f("pUserItem"));
    d.sUserItem[i] = StoredText(f("sUserItem"));
}

// One voucher's lines into the block that starts at slot index `first`; returns its page count.
int loadVoucher(const Source& source, const QString& number, int textRows, int first)
{
    PrintData& d = data();
    // A left join: a line with a Null or unknown currency still prints, with an empty currency name.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT T.*, B.[biming] AS [biming] FROM %1 AS T LEFT JOIN [bibie] AS B ON T.[Fcyid]=B.[bbdm] "
                       "WHERE %2 AND T.[Fnum]=%3 ORDER BY Val(T.[Fcash])")
            .arg(source.table, source.where, mdlDAO::QuoteSql(number)));
    if (rs->eof())
        return 0;
    const bool receipt = d.voucherType == QStringLiteral("收款凭证");
    const bool payment = d.voucherType == QStringLiteral("付款凭证");
    const bool plain = d.voucherType == QStringLiteral("记帐凭证") || d.voucherType == QStringLiteral("转帐凭证");
    const int lines = rs->recordCount() - (receipt || payment ? 1 : 0);
    // A receipt or payment voucher holding only its cash line has no body line and gets no page.
    if (lines <= 0)
        return 0;
    const int pages = static_cast<int>(mdlPPPublic::CeilDivide(lines, textRows));
    const int last = first + pages * textRows - 1;
    growTo(last + 1);
    vb::Cents total;
    QString cashText;
    int slot = first;
    for (; !rs->eof(); rs->moveNext()) {
        const bool debit = nonZero(rs->field(QStringLiteral("Fdebit")));
        const bool credit = nonZero(rs->field(QStringLiteral("Fcredit")));
        bool body = plain;
        if (receipt || payment) {
            const bool cashLine = receipt ? debit : credit;
            if (cashLine)
                cashText = AppendSettlement(StoredText(rs->field(QStringLiteral("kmname"))),
                                            StoredText(rs->field(QStringLiteral("Fsettlecode"))),
                                            StoredText(rs->field(QStringLiteral("Fsettleno"))));
            body = receipt ? credit : debit;
        }
        if (!body || slot > last)
            continue;
        fillSlot(slot, *rs);
        total += vb::Cents::parse(vb::Nz(rs->field(payment ? QStringLiteral("Fdebit") : QStringLiteral("Fcredit")),
                                         QString()));
        ++slot;
    }
    // written as CStr writes a figure ("1234.5", "100"), from the cents themselves
    QString sum = total.toText();
    while (sum.endsWith(u'0'))
        sum.chop(1);
    if (sum.endsWith(u'.'))
        sum.chop(1);
    d.SumStandard[last] = sum;
    int format = 0;
    for (int i = first; i <= last; ++i) {
        if (vb::Val(d.Amount[i]) != 0)
            format |= 1;
        if (vb::Val(d.OriginalMoney[i]) != 0)
            format |= 2;
    }
    for (int i = first; i <= last; ++i) {
        d.VoucherFormat[static_cast<size_t>(i)] = format;
        d.PageNumber[i] = QStringLiteral("(%1/%2)").arg((i - first) / textRows + 1).arg(pages);
        if (receipt || payment)
            d.SubjectNameDC[i] = cashText;
    }
    return pages;
}

int errorNumber() { return mdlGlobal::ReportError(std::current_exception()).number; }


} // namespace

QString StoredText(const QVariant& value) { return vb::CStr(vb::Nz(value, QString())); }

const PrintData& Data() { return data(); }

void ClearPrintData() { data() = PrintData{}; }

int LoadPrintData(int textRows, int source)
{
    ClearPrintData();
    try {
        PrintData& d = data();
        const Source from = sourceOf(source);
        const QString word = StoredText(mdlDAO::GetScalar(
            QStringLiteral("SELECT TOP 1 [Fgroup] FROM %1 AND NOT IsNull([Fgroup])").arg(from.rows())));
        if (word.isEmpty() || textRows <= 0)
            return kNoVoucher;
        auto type = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [pzlbsx],[pzlbmc] FROM [m4box] WHERE [lb]=%1").arg(mdlDAO::QuoteSql(word)));
        if (!type->eof()) {
            d.voucherType = StoredText(type->field(0));
            d.fullName = StoredText(type->field(1));
        }
        auto book = mdlDAO::OpenRecordset(QStringLiteral("SELECT [gc],[kjmonitor],[biming] FROM [qpls]"));
        if (!book->eof()) {
            d.company = StoredText(book->field(0));
            d.controller = StoredText(book->field(1));
            d.currencyName = StoredText(book->field(2));
        }
        auto numbers = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT [Fnum] FROM %1 AND [Fcash]='1' ORDER BY Val([Fnum])").arg(from.rows()));
        int slotCount = 0, pages = 0;
        for (; !numbers->eof(); numbers->moveNext()) {
            const int n = loadVoucher(from, StoredText(numbers->field(0)), textRows, slotCount);
            slotCount += n * textRows;
            pages += n;
        }
        if (pages == 0)
            return kNoVoucher;
        for (int p = 1; p <= pages; ++p)
            d.RecordNoPerPage.push_back(static_cast<long>((p - 1) * textRows + 1));
        return kDone;
    } catch (...) {
        return errorNumber();
    }
}

QString AppendSettlement(const QString& text, const QString& method, const QString& number)
{
    if (!method.isEmpty() && number.isEmpty())
        return text + QStringLiteral("[结算方式:") + method + QStringLiteral("]");
    if (method.isEmpty() && !number.isEmpty())
        return text + QStringLiteral("[支票号:") + number + QStringLiteral("]");
    if (!method.isEmpty())
        return text + QStringLiteral("[结算方式:") + method + QStringLiteral(" 支票号:") + number + QStringLiteral("]");
    return text;
}

namespace {

QString at(const QStringList& list, int i) { return i < list.size() ? list[i] : QString(); }

bool emptyLine(const ScreenVoucher& v, int i)
{
    return at(v.accountCodes, i).isEmpty() && vb::Val(at(v.debits, i)) == 0 && vb::Val(at(v.credits, i)) == 0;
}

QString hundredths(const QString& cents) { return vb::Cents::fromCents(static_cast<qint64>(vb::Val(cents))).toText(); }

} // namespace

namespace {

void insertScreenLine(const QString& moduleKey, const ScreenVoucher& v, int k)
{
    const QString summary = at(v.summaries, k);
    const bool debit = vb::Val(at(v.debits, k)) != 0;
    const bool foreign = vb::Val(at(v.foreignAmounts, k)) != 0;
    const QVariant code = mdlDAO::GetScalar(
        QStringLiteral("SELECT [bbdm] FROM [bibie] WHERE [biming]=%1").arg(mdlDAO::QuoteSql(at(v.currencyNames, k))));
    const std::vector<std::pair<const char*, QVariant>> row = {
        {"Fmodule", moduleKey},
        {"Fdate", vb::IsDate(v.date) ? vb::CDate(v.date) : QVariant()},
        {"Fnum", v.number},
        {"Fgroup", v.word},
        {"Fexp", summary.isEmpty() && k > 0 ? at(v.summaries, k - 1) : summary},
        {"FsettleCode", at(v.settleMethods, k)},
        {"Fsettleno", at(v.settleNumbers, k)},
        {"Bj", summary.isEmpty() ? 0 : -1},
        {"KmName", at(v.accountNames, k)},
        {"Fdebit", debit ? hundredths(at(v.debits, k)) : QString()},
        {"Fcredit", debit ? QString() : hundredths(at(v.credits, k))},
        {"Sdebit", debit ? at(v.quantities, k) : QString()},
        {"Scredit", debit ? QString() : at(v.quantities, k)},
        {"Fprice", at(v.prices, k)},
        // A currency name without a currency row stores no code.
        {"Fcyid", code.isValid() ? QVariant(StoredText(code)) : QVariant()},
        {"FfcyamtBorrow", debit && foreign ? hundredths(at(v.foreignAmounts, k)) : QString()},
        {"FfcyamtLend", !debit && foreign ? hundredths(at(v.foreignAmounts, k)) : QString()},
        {"Fexchrate", at(v.rates, k)},
        {"Fattchment", v.attachments},
        {"Fpreparer", v.preparer},
        {"Fpay", v.modifier},
        {"FChecker", v.auditor},
        {"Fcash", QString::number(k + v.firstIndex + 1)},
        {"pUserItem", v.userItem1},
        {"sUserItem", v.userItem2},
    };
    QStringList names, values;
    for (const auto& [name, value] : row) {
        names << QStringLiteral("[%1]").arg(QString::fromLatin1(name));
        values << mdlDAO::SqlLiteral(value);
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [lsxpzk] (%1) VALUES (%2)").arg(names.join(u','), values.join(u',')));
}

} // namespace

int WriteCurrentVoucher(const QString& moduleKey, const ScreenVoucher& v)
{
    try {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [lsxpzk] WHERE [Fmodule]=%1").arg(mdlDAO::QuoteSql(moduleKey)));
        // Form index 0 is the first body line in all three forms.
        if (emptyLine(v, -v.firstIndex))
            return kNoVoucher;
        mdlDAO::runInTransaction([&] {
            for (int k = 0; k < v.accountCodes.size() && !emptyLine(v, k); ++k)
                insertScreenLine(moduleKey, v, k);
        });
        return kDone;
    } catch (...) {
        return errorNumber();
    }
}

} // namespace basVoucherPrint
