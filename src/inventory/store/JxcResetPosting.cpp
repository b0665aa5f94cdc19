// Undoing a month's inventory posting. Costing writes issue costs into the lines, totals into the
// issue headers, the posted mark and the month's cost layers; undoing takes back exactly those. The
// cost carry-forward's vouchers go only on request, and only their rows tagged 进销存: a voucher a
// user entered under the same word and number is not the carry-forward's.
#include "inventory/store/JxcResetPosting.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>
#include <QStringList>

namespace Kv_Jxc {

// Named rather than anonymous: the sources are compiled in unity batches.
namespace ResetPostingSteps {

using JxcSql::q;

const QString kIssueTypes = QStringLiteral("'J05', 'J13', 'J21', 'J24', 'J26', 'J27', 'J29'");
const QString kCarriedTypes = QStringLiteral("'J05', 'J13', 'J17', 'J21', 'J22', 'J26', 'J27', 'J29'");
const QString kCarryForwardRows = QStringLiteral("'结转存货成本', '进销存销售成品'");

// The headers dated in the month, by the column of the table or alias given.
QString inMonth(int year, int month, const QString& dateColumn = QStringLiteral("[fsrq]"))
{
    return QStringLiteral("Year(%1)=%2 AND Month(%1)=%3").arg(dateColumn, QString::number(year), QString::number(month));
}

// The lines whose header matches the condition (on alias h).
QString linesOfHeaders(const QString& condition)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM [jxcgczb] AS h WHERE h.[djlx]=[jxcgcfb].[djlx] AND h.[dh]=[jxcgcfb].[dh] AND %1)")
        .arg(condition);
}

void exec(const QString& sql) { mdlDAO::ExecuteSql(sql); }

void restoreLayers(int month)
{
    const QString previous = month == 1 ? QStringLiteral("13") : QString::number(month - 1);
    exec(QStringLiteral("DELETE FROM [jxckcgcb] WHERE [fsrq]=") + q(QString::number(month)));
    exec(QStringLiteral("INSERT INTO [jxckcgcb] ([fsrq], [chdm], [sl], [dj], [je], [ckdm], [pc]) "
                        "SELECT %1, [chdm], [sl], [dj], [je], [ckdm], [pc] FROM [jxckcgcb] WHERE [fsrq]=%2")
             .arg(q(QString::number(month)), q(previous)));
}

// Material returns whose price and amount costing filled in ("PVQ") lose them and are unposted, so
// that the blanket clearing of issue costs below leaves their other lines alone.
void unpriceMaterialReturns(int year, int month)
{
    QStringList numbers;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]='J22' AND [gzbj]<>0 AND %1 AND EXISTS (SELECT 1 FROM [jxcgcfb] AS l "
                       "WHERE l.[djlx]=[jxcgczb].[djlx] AND l.[dh]=[jxcgczb].[dh] AND l.[danjia]='PVQ')")
            .arg(inMonth(year, month)));
    for (; !rs->eof(); rs->moveNext())
        numbers << q(JxcSql::text(rs, QStringLiteral("dh")));
    if (numbers.isEmpty())
        return;
    const QString in = numbers.join(QStringLiteral(", "));
    exec(QStringLiteral("UPDATE [jxcgcfb] SET [dj]='', [je]='', [danjia]='' WHERE [djlx]='J22' AND [danjia]='PVQ' AND [dh] IN (%1)").arg(in));
    exec(QStringLiteral("UPDATE [jxcgczb] SET [gzbj]=False WHERE [djlx]='J22' AND [dh] IN (%1)").arg(in));
}

// Issue costs of the documents still posted, issue totals, then every posted mark of the month.
void unpostMonth(int year, int month)
{
    exec(QStringLiteral("UPDATE [jxcgcfb] SET [danjia]='', [qian]='' WHERE ") +
         linesOfHeaders(QStringLiteral("h.[gzbj]<>0 AND ") + inMonth(year, month, QStringLiteral("h.[fsrq]"))));
    exec(QStringLiteral("UPDATE [jxcgczb] SET [zhj]='' WHERE [djlx] IN (%1) AND %2").arg(kIssueTypes, inMonth(year, month)));
    exec(QStringLiteral("UPDATE [jxcgczb] SET [gzbj]=False WHERE [gzbj]<>0 AND ") + inMonth(year, month));
}

void undoCarryForwardOf(int year, int month)
{
    auto rows = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [pzlx], [pzh], [fsrq] FROM [jxcgczb] WHERE [djlx] IN (%1)").arg(kCarryForwardRows), jet::dbOpenDynaset);
    for (; !rows->eof(); rows->moveNext()) {
        const auto day = vb::toDateTime(rows->field(QStringLiteral("fsrq")));
        if (!day || day->date().year() != year || day->date().month() != month)
            continue;
        const QString number = JxcSql::text(rows, QStringLiteral("pzh"));
        if (!number.isEmpty())
            DeleteOldVoucher(true, number, JxcSql::text(rows, QStringLiteral("pzlx")), year, month);
        rows->remove();
    }
    exec(QStringLiteral("UPDATE [jxcgczb] SET [numJzcb]='' WHERE [djlx] IN (%1) AND %2").arg(kCarriedTypes, inMonth(year, month)));
}

// zhj of each material return of the month: its line amounts in cents, as a plain number.
void resumMaterialReturns(int year, int month)
{
    QHash<QString, vb::Cents> totals;
    auto lines = mdlDAO::OpenRecordset(QStringLiteral("SELECT l.[dh], l.[je] FROM [jxcgcfb] AS l INNER JOIN [jxcgczb] AS h "
                                                      "ON l.[djlx]=h.[djlx] AND l.[dh]=h.[dh] WHERE h.[djlx]='J22' AND %1")
                                           .arg(inMonth(year, month, QStringLiteral("h.[fsrq]"))));
    for (; !lines->eof(); lines->moveNext())
        totals[JxcSql::text(lines, QStringLiteral("dh")).toUpper()] +=
            vb::ValCents(vb::Nz(lines->field(QStringLiteral("je")), 0));
    auto headers = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [dh], [zhj] FROM [jxcgczb] WHERE [djlx]='J22' AND %1 ORDER BY [smallid], rowid").arg(inMonth(year, month)),
        jet::dbOpenDynaset);
    for (; !headers->eof(); headers->moveNext()) {
        headers->edit();
        headers->setField(QStringLiteral("zhj"),
                          QString::number(totals.value(JxcSql::text(headers, QStringLiteral("dh")).toUpper()).cents()));
        headers->update();
    }
}

} // namespace ResetPostingSteps

void ResetPosting(int year, int month, bool undoCarryForward)
{
    namespace steps = ResetPostingSteps;
    mdlDAO::Transaction transaction;
    steps::restoreLayers(month);
    steps::unpriceMaterialReturns(year, month);
    steps::unpostMonth(year, month);
    if (undoCarryForward)
        steps::undoCarryForwardOf(year, month);
    steps::resumMaterialReturns(year, month);
    transaction.Commit();
}

} // namespace Kv_Jxc
