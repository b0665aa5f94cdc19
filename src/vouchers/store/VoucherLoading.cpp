// Reading a voucher into the entry windows and finding the voucher to browse to.
#include "vouchers/store/VoucherLoading.h"

#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherMarks.h"
#include "vouchers/store/VoucherSave.h"
#include "vouchers/store/VoucherTables.h"

#include <QHash>

namespace voucherentry {

namespace {

QString textOf(const jet::RecordsetPtr& rs, const char* column) { return vb::CStr(vb::Nz(rs->field(column), QString())); }

bool present(const jet::RecordsetPtr& rs, const char* column) { return !textOf(rs, column).isEmpty(); }

// A stored amount in units as cents in the "000" format, read as Val reads it, digit for digit.
QString centsOfStored(const QString& stored)
{
    return CentsText(vb::ValCents(stored).cents());
}

} // namespace

QHash<QString, QString> CurrencyNames()
{
    QHash<QString, QString> names;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bbdm, biming FROM bibie"), jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        names.insert(textOf(rs, "bbdm"), textOf(rs, "biming"));
    rs->close();
    return names;
}

void ReadHeader(const jet::RecordsetPtr& rs, bool draft, VoucherHeader& header)
{
    if (!draft)
        header.StoredModule = textOf(rs, "Fmodule");
    header.Vnumber = textOf(rs, "fnum");
    if (header.Vnumber.isEmpty())
        header.Vnumber = QStringLiteral("1");
    // a voucher without a count shows none, not the count of the voucher shown before it
    header.fattchment = textOf(rs, "Fattchment");
    header.sUserItem = textOf(rs, "sUserItem");
    header.pUserItem = textOf(rs, "pUserItem");
    const QVariant date = rs->field("Fdate");
    header.VoucherDay = QString::number(vb::Day(date));
    header.ue = QString::number(vb::Month(date));
    header.VoucherYear = QString::number(vb::Year(date));
    header.Fpreparer = textOf(rs, "Fpreparer");
    header.Fpay = textOf(rs, "Fpay");
    header.Fchecker = textOf(rs, "Fchecker");
    header.Posted = vb::CBool(vb::Nz(rs->field("Fposted"), false));
}

void ReadLineDetails(const jet::RecordsetPtr& rs, int i, const QHash<QString, QString>& currencies, VoucherLine& lines)
{
    if (!rs->field("fclsname1").isNull())
        lines.ItemClass[i] = textOf(rs, "fclsname1");
    if (!rs->field("iscredit").isNull())
        lines.IsCredit[i] = vb::CBool(rs->field("iscredit"));
    if (!rs->field("isquantity").isNull())
        lines.IsQuantity[i] = vb::CBool(rs->field("isquantity"));
    lines.Fdc[i] = textOf(rs, "fdc");
    lines.AccoutName[i] = textOf(rs, "kmname");
    lines.AccoutCode[i] = textOf(rs, "facctid1");
    if (present(rs, "fprice"))
        lines.Price[i] = textOf(rs, "fprice");
    if (present(rs, "scredit"))
        lines.Quantity[i] = textOf(rs, "scredit");
    else if (present(rs, "sdebit"))
        lines.Quantity[i] = textOf(rs, "sdebit");
    if (present(rs, "fsettlecode"))
        lines.SettleCode[i] = textOf(rs, "fsettlecode");
    if (present(rs, "fsettleno"))
        lines.SettleNo[i] = textOf(rs, "fsettleno");
    if (present(rs, "fexchrate"))
        lines.ExchangeRate[i] = textOf(rs, "fexchrate");
    if (present(rs, "zsfs"))
        lines.Zsfs[i] = textOf(rs, "zsfs");
    const auto currency = currencies.constFind(textOf(rs, "fcyid"));
    if (!rs->field("fcyid").isNull() && currency != currencies.cend())
        lines.MoneyKind[i] = *currency;
}

void ReadLine(const jet::RecordsetPtr& rs, int i, const QHash<QString, QString>& currencies, VoucherLine& lines,
              bool& foreignMode)
{
    ReadLineDetails(rs, i, currencies, lines);
    if (vb::CBool(vb::Nz(rs->field("bj"), false)))
        lines.Abstract[i] = textOf(rs, "fexp");
    if (!rs->field("IsDealings").isNull())
        lines.IsDealings[i] = vb::CBool(rs->field("IsDealings"));
    if (!rs->field("htcode").isNull())
        lines.Htcode[i] = textOf(rs, "htcode");
    if (present(rs, "fdebit")) {
        lines.BorrowMoney[i] = centsOfStored(textOf(rs, "fdebit"));
        lines.BorrowNegative[i] = lines.BorrowMoney[i].startsWith(u'-') ? 1 : 0;
    }
    if (present(rs, "fcredit")) {
        lines.LendMoney[i] = centsOfStored(textOf(rs, "fcredit"));
        lines.LendNegative[i] = lines.LendMoney[i].startsWith(u'-') ? 1 : 0;
    }
    for (const char* side : {"ffcyamtborrow", "ffcyamtlend"})
        if (present(rs, side)) {
            lines.OriginalMoney[i] = centsOfStored(textOf(rs, side));
            lines.OriginalNegative[i] = lines.OriginalMoney[i].startsWith(u'-') ? 1 : 0;
            foreignMode = true;
            break;
        }
}

namespace {

QString wordAndMonth(const QString& word, const QString& month)
{
    return QStringLiteral(" WHERE Fgroup = ") + mdlDAO::QuoteSql(word) + QStringLiteral(" AND Val(ue) = ")
           + QString::number(qint64(vb::Val(month)));
}

std::optional<qint64> numberOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return qint64(vb::Val(value));
}

} // namespace

bool MarkedVoucherStored()
{
    const QString table = VoucherTables::EntryTable();
    return mdlDAO::RecordExists(table, VoucherMarks::MarkedRows(table));
}

QString HandedOverRowsSql(const QString& moduleKey)
{
    const QString table = VoucherTables::EntryTable();
    return (moduleKey.isEmpty() ? QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + VoucherMarks::MarkedRows(table)
                                : QStringLiteral("SELECT * FROM lsxpzk WHERE Fmodule = ") + mdlDAO::QuoteSql(moduleKey))
           + QStringLiteral(" ORDER BY Val(Fcash)");
}

// Taken before the rows are read: a change committed between the two reads makes the save refuse
// what the window shows rather than accept a voucher the window never showed.
void TakeLoadedDigest(bool draft, VoucherHeader& header)
{
    const QString table = VoucherTables::EntryTable();
    header.LoadedDigest = draft ? QByteArray() : LoadedVoucher::Digest(table, VoucherMarks::MarkedRows(table));
}

int PassData(const QString& moduleKey, VoucherHeader& header, VoucherLine& lines, bool& foreignMode)
{
    const QHash<QString, QString> currencies = CurrencyNames();
    const bool draft = !moduleKey.isEmpty();
    TakeLoadedDigest(draft, header);
    auto rs = mdlDAO::OpenRecordset(HandedOverRowsSql(moduleKey), jet::dbOpenSnapshot);
    int count = 0;
    for (; !rs->eof() && count < lines.size(); rs->moveNext(), ++count) {
        if (count == 0)
            ReadHeader(rs, draft, header);
        ReadLine(rs, count, currencies, lines, foreignMode);
    }
    rs->close();
    header.LoadedAccounts = AccountsNamed(lines);
    return count;
}

void MarkVoucher(const QString& month, const QString& word, const QString& number)
{
    VoucherMarks::MarkVoucher(VoucherTables::EntryTable(), int(vb::Val(month)), word, number);
}

QString NextVoucherNumber(const QString& word, const QString& month)
{
    const auto greatest = numberOf(mdlDAO::GetScalar(QStringLiteral("SELECT MAX(Val(Fnum)) FROM ")
                                                     + VoucherTables::EntryTable() + wordAndMonth(word, month)));
    return greatest ? QString::number(*greatest + 1) : QStringLiteral("1");
}

qint64 MinVoucherNumber(const QString& word, const QString& month)
{
    return numberOf(mdlDAO::GetScalar(QStringLiteral("SELECT MIN(Val(Fnum)) FROM ") + VoucherTables::EntryTable()
                                      + wordAndMonth(word, month)))
        .value_or(0);
}

qint64 MaxVoucherNumber(const QString& word, const QString& month)
{
    return numberOf(mdlDAO::GetScalar(QStringLiteral("SELECT MAX(Val(Fnum)) FROM ") + VoucherTables::EntryTable()
                                      + wordAndMonth(word, month)))
        .value_or(0);
}

std::optional<qint64> PreviousVoucherNumber(const QString& word, const QString& month, qint64 from, qint64 min)
{
    return numberOf(mdlDAO::GetScalar(QStringLiteral("SELECT MAX(Val(Fnum)) FROM ") + VoucherTables::EntryTable()
                                      + wordAndMonth(word, month) + QStringLiteral(" AND Val(Fnum) < ")
                                      + QString::number(from) + QStringLiteral(" AND Val(Fnum) >= ") + QString::number(min)));
}

std::optional<qint64> NextExistingVoucherNumber(const QString& word, const QString& month, qint64 from, qint64 max)
{
    return numberOf(mdlDAO::GetScalar(QStringLiteral("SELECT MIN(Val(Fnum)) FROM ") + VoucherTables::EntryTable()
                                      + wordAndMonth(word, month) + QStringLiteral(" AND Val(Fnum) > ")
                                      + QString::number(from) + QStringLiteral(" AND Val(Fnum) <= ") + QString::number(max)));
}

void CurrentPeriod(QString& year, QString& month)
{
    const QString next = mdlGlobal::gstrNextYearDate;
    if (!next.isEmpty()) {
        const int yearEnd = int(next.indexOf(u'年'));
        year = next.left(yearEnd);
        month = next.mid(yearEnd + 1, next.indexOf(u'月') - yearEnd - 1);
        return;
    }
    const auto settings = Factory::NewBaseInfo();
    year = QString::number(settings->PeriodYear());
    month = QString::number(settings->PeriodMonth());
}

} // namespace voucherentry
