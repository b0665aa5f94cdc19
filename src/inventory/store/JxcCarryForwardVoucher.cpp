#include "inventory/store/JxcCarryForwardVoucher.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/reports/JxcReportCells.h"
#include "inventory/store/JxcSql.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QDate>

namespace JxcCarryForward {

namespace CarryForwardSteps {

using JxcSql::q;

Period bookPeriod()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    if (rs->eof())
        return {};
    return {int(vb::Val(vb::Nz(rs->field(0), 0))), int(vb::Val(vb::Nz(rs->field(1), 0)))};
}

// The headers of the period month of the book's year: a document of that month in another year is
// not this month's.
QString inMonth(const Period& p, const QString& alias)
{
    return QStringLiteral("Year(%1.[fsrq])=%2 AND Month(%1.[fsrq])=%3").arg(alias, QString::number(p.year), QString::number(p.month));
}

QString notCarried(const QString& alias) { return QStringLiteral("Nz(%1.[numJzcb],'')=''").arg(alias); }

QString hasAccount(const QString& alias) { return QStringLiteral("Nz(%1.[kjkm],'')<>''").arg(alias); }

// The documents of the kind that a run takes (and marks), on header alias h.
QString kindDocuments(Kind kind, const QString& h)
{
    if (kind == Kind::SoldGoods)
        // hvlv is "0" in a header written without it (the column's default), as good as empty.
        return QStringLiteral("(%1.[djlx]='J13' OR (%1.[djlx]='J17' AND Nz(%1.[hvlv],'') NOT IN ('','0')))").arg(h);
    return QStringLiteral("(%1.[djlx] IN ('J05','J27') OR (%1.[djlx] IN ('J21','J22','J26','J29') AND %2))").arg(h, hasAccount(h));
}

// The posted documents of the month that no run has taken yet, of the kind's types, on the alias given.
// The month's test reads the date text of every header the others let through, so it comes last.
QString takenDocuments(Kind kind, const Period& p, const QString& h)
{
    return QStringLiteral("%1.[gzbj]<>0 AND %2 AND %3 AND %4").arg(h, kindDocuments(kind, h), notCarried(h), inMonth(p, h));
}

vb::Cents storedAmount(const QString& text)
{
    if (auto exact = vb::Cents::tryParse(text))
        return *exact;
    return vb::ValCents(text);
}

// The cost of the lines selectLines takes, summed from the amounts alone: when the book changed after
// the lines were read, the run's check that nobody carried or changed them reads no goods and sorts
// nothing.
vb::Cents uncarriedCost(Kind kind, const Period& p)
{
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT h.[djlx], l.[je], l.[qian] FROM [jxcgczb] AS h INNER JOIN [jxcgcfb] AS l "
                       "ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE %1")
            .arg(takenDocuments(kind, p)),
        jet::dbOpenForwardOnly);
    const JxcReportCells::RowCells cells(*rs);
    vb::Cents sum;
    // by their place in the SELECT above
    for (; !rs->eof(); rs->moveNext()) {
        const bool materialReturn = vb::UCase(cells.text(0)) == QStringLiteral("J22");
        sum += materialReturn ? -storedAmount(cells.text(1)) : storedAmount(cells.text(2));
    }
    return sum;
}

QString carryForwardDate(const Period& p)
{
    return QStringLiteral("%1-%2-%3").arg(QString::number(p.year), QStringLiteral("%1").arg(p.month, 2, 10, QLatin1Char('0')),
                                          QString::number(QDate(p.year, p.month, 1).daysInMonth()));
}

// Marks and the row, inside the caller's transaction with the voucher.
void recordCarryForward(Kind kind, const Period& p, const QString& word, int number)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [numJzcb]=%1 WHERE %2")
                           .arg(q(QString::number(number)), takenDocuments(kind, p, QStringLiteral("[jxcgczb]"))));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxcgczb] ([djlx], [pzlx], [pzh], [fsrq], [dh]) VALUES (%1, %2, %3, %4, 'kv')")
                           .arg(q(RowName(kind)), q(word), q(QString::number(number)), q(carryForwardDate(p))));
}

// Inside the run's transaction: whether the documents the lines were built from are as they were read.
bool stillAsBuilt(Kind kind, const BuiltFrom& from)
{
    if (from.kind == kind && from.stamp) {
        const jet::DatabasePtr book = mdlDAO::AcctBook();
        if (book && book->changeStamp() == from.stamp)
            return true;
    }
    return uncarriedCost(kind, bookPeriod()) == from.cost;
}

} // namespace CarryForwardSteps

using namespace CarryForwardSteps;

QString RowName(Kind kind) { return kind == Kind::SoldGoods ? QStringLiteral("进销存销售成品") : QStringLiteral("结转存货成本"); }

int WriteCarryForwardVoucher(Kind kind, const QString& word, const Options& options, std::vector<Kv_Jxc::VoucherLine>& lines,
                             const vb::Cents& carried)
{
    return WriteCarryForwardVoucher(kind, word, options, lines, BuiltFrom{kind, carried, std::nullopt});
}

int WriteCarryForwardVoucher(Kind kind, const QString& word, const Options& options, std::vector<Kv_Jxc::VoucherLine>& lines,
                             const BuiltFrom& from)
{
    Kv_Jxc::VoucherHeader header;
    header.module = QStringLiteral("进销存");
    header.number = QStringLiteral("1");
    header.word = word;
    header.preparer = mdlGlobal::gstrUserName;
    header.year = options.date.year();
    header.month = options.date.month();
    header.day = options.date.day();
    header.userItem1 = options.userItem1;
    header.userItem2 = options.userItem2;
    const std::vector<Kv_Jxc::VoucherLine> built = lines;
    int result = 0;
    const auto ran = mdlDAO::runExclusiveRetryingTransaction(QStringLiteral("inventory carry-forward"), [&] {
        lines = built;
        // the lines were built before the run: another operator may have carried or changed their documents since
        if (!stillAsBuilt(kind, from))
            throw mdlGlobal::Refusal(5, QStringLiteral("本月存货成本已被其他用户结转或修改，请重新结转！"), kRunTitle);
        result = Kv_Jxc::WriteVoucher(header, lines);
        if (result >= 0)
            return false;
        recordCarryForward(kind, bookPeriod(), word, -result);
        return true;
    });
    if (!ran)
        throw mdlGlobal::Refusal(5, QStringLiteral("其他用户正在结转存货成本，请稍后再试！"), kRunTitle);
    return result;
}

} // namespace JxcCarryForward
