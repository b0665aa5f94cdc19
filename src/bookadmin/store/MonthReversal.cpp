// The statements stay those the tools ran from their windows; what may run is decided by the tools'
// checks, which they ask again inside the same transaction.
#include "bookadmin/store/MonthReversal.h"

#include "core/mdlDAO.h"
#include "ledger/store/CVoucherGroup.h"
#include "platform/vb/vb.h"

namespace MonthReversal {

namespace monthreversal {

const char* const kPeriodColumns[] = {"fydebit", "sydebit", "ywdebit", "fycredit", "sycredit", "ywcredit", "fdebit", "sdebit",
                                      "wdebit",  "fcredit", "scredit", "wcredit",  "z",        "s",        "w"};

QString quote(const QString& text) { return mdlDAO::QuoteSql(text); }

} // namespace monthreversal

using monthreversal::kPeriodColumns;
using monthreversal::quote;

const QStringList& CardFields()
{
    static const QStringList fields = {
        QStringLiteral("yjsynx"),   QStringLiteral("yjgzzl"),    QStringLiteral("gzldw"),  QStringLiteral("benweibi"),
        QStringLiteral("dfbenweibi"), QStringLiteral("yuanbi"),  QStringLiteral("jingzhi"), QStringLiteral("ljzj"),
        QStringLiteral("dfljzj"),   QStringLiteral("yjjcz"),     QStringLiteral("zjff"),   QStringLiteral("decrease"),
        QStringLiteral("uegzl"),    QStringLiteral("sygzl"),     QStringLiteral("yngzlf"), QStringLiteral("inhertyz"),
        QStringLiteral("inhertljzj"), QStringLiteral("ysyue"),   QStringLiteral("changerq"), QStringLiteral("jtzjue"),
        QStringLiteral("syqk"),     QStringLiteral("gdzcbf"),
    };
    return fields;
}

// The month's asset changes are found by their period: an entry date alone would also match the same
// month of another year.
void ReverseAssetPosting(const QString& periodKey, int month)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [gdzcmxb] SET [fposted]=0 WHERE [fposted]<>0 AND [fperiod]=%1")
                           .arg(mdlDAO::QuoteSql(periodKey)));
    const QString cards = QStringLiteral("gdzc%1").arg(month);
    QStringList sets;
    for (const QString& field : CardFields())
        sets << QStringLiteral("[%1]=[qc%1]").arg(field);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2").arg(cards, sets.join(QStringLiteral(", "))));
    // Cards without an opening value are those the month's posting added.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1] WHERE [qcbenweibi] IS NULL OR [qcbenweibi]='' OR [qcbenweibi]='0'")
                           .arg(cards));
}

// One statement over every row of the chart: the month's movements and closing balances become "0.00"
// and its year-to-date sums those of the previous period, which is what posting expects of a month
// without a posted line.
void ReverseBalances(int month, int previousMonth)
{
    const int m = month;
    const int p = previousMonth;
    QStringList sets;
    for (const char* column : {"fydebit", "sydebit", "ywdebit", "fycredit", "sycredit", "ywcredit", "z", "s", "w"})
        sets << QStringLiteral("[%1%2]='0.00'").arg(QString::fromLatin1(column)).arg(m);
    for (const char* column : {"fdebit", "sdebit", "wdebit", "fcredit", "scredit", "wcredit"}) {
        const QString name = QString::fromLatin1(column);
        sets << QStringLiteral("[%1%2]=IIf(Val(Trim(Nz([%1%3],'')))<>0, Trim([%1%3]), '0')").arg(name).arg(m).arg(p);
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET ") + sets.join(QStringLiteral(", ")));
}

void ResetAssetDay() { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [ri]=1")); }

void UnpostVouchers(const QString& periodKey)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xpzk] SET [fposted]=0 WHERE [fperiod]=%1").arg(mdlDAO::QuoteSql(periodKey)));
}

QString DepreciationVoucher(const QString& periodKey)
{
    return QStringLiteral("[fperiod]=%1 AND [fmodule]='FD'").arg(quote(periodKey));
}

void DropAssetMonth(const QString& periodKey, int month)
{
    const QString depreciation = DepreciationVoucher(periodKey);
    auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT [fgroup] FROM [xpzk] WHERE ") + depreciation);
    if (!lines->eof()) {
        const QString word = vb::CStr(vb::Nz(lines->field(0), QString()));
        lines->close();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk] WHERE ") + depreciation);
        CVoucherGroup::SaveVnumberToM4box(word, month);
    } else {
        lines->close();
    }
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [gdzc%1]").arg(month));
}

void ReopenMonth(int year, int month, bool yearEndDue)
{
    if (yearEndDue) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz12]=0, [sfncgz]=0, [UE]='12'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jzmessage1] WHERE [jzyf]='12'"));
        return;
    }
    const int previous = month - 1;
    QStringList sets;
    for (const char* column : kPeriodColumns)
        sets << QStringLiteral("[%1%2]=0").arg(QString::fromLatin1(column)).arg(month);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET ") + sets.join(QStringLiteral(", ")));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz%1]=0, [UE]=%2").arg(QString::number(previous), quote(QString::number(previous))));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jzmessage1] WHERE [jzyf]=%1").arg(quote(QString::number(previous))));
    // The snapshot the closing made for the month being left.
    DropCostSnapshot(year, month);
}

void DropCostSnapshot(int year, int month)
{
    if (!mdlDAO::TableExists(QStringLiteral("jxcinitialize")))
        return;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [beginyear], [beginue] FROM [jxcinitialize] WHERE [sfqyjxc]<>0"));
    if (rs->eof()) {
        rs->close();
        return;
    }
    const int beginYear = int(vb::Val(rs->field(0)));
    const int beginMonth = int(vb::Val(rs->field(1)));
    rs->close();
    if (beginYear != year || month >= beginMonth)
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb] WHERE [fsrq]=%1").arg(quote(QString::number(month))));
}

} // namespace MonthReversal
