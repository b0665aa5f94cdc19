/*
 * Switches the module on by turning the opening stock into cost layers for the start month and the
 * month before it. Start computes both months and hands its refusal test and the write to
 * runCheckedWrite, so the layers are laid only when neither refusal applies. The layers are first
 * collected under month 13, then moved to the start month, then copied. Unlink is independent of
 * this and changes only the ledger settings.
 */
#include "inventory/store/JxcModuleStart.h"

#include "core/CheckedWrite.h"
#include "core/mdlDAO.h"
#include "inventory/costing/mdlJXCPublic.h"
#include "inventory/store/JxcSettings.h"
#include "inventory/store/JxcSql.h"
#include "platform/vb/vb.h"

namespace JxcModuleStart {

namespace {

// The order of the steps matters: the missing layers are added first, the whole table is then
// moved to the start month, and the copy comes last. A start in month 3 ends with each layer under
// 3 and again under 2; a start in month 1 ends with 1 and 13.
void writeStart(const QString& year, const QString& monthText, int month, const QString& previous)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [beginyear]=%1, [beginue]=%2, [sfqyjxc]=True")
                           .arg(JxcSql::q(year), JxcSql::q(monthText)));
    const QString insert = QStringLiteral(
        "INSERT INTO [jxckcgcb] ([chdm], [sl], [dj], [je], [pc], [ckdm], [fsrq], [rkrq]) VALUES (%1, %2, %3, %4, %5, %6, '13', '')");
    // Batch-valued items without opening batches start with one empty batch per warehouse.
    auto warehouses = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm] FROM [cangkudingyi] ORDER BY [ckdm]"));
    auto batchItems = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT [chdm] FROM [cunhuodaima] WHERE [chjjfs] IN ('F01','F02','F05') ORDER BY [chdm]"));
    for (; !warehouses->eof(); warehouses->moveNext()) {
        const QString ckdm = vb::CStr(warehouses->field(QStringLiteral("ckdm")));
        // The inner loop leaves the item cursor at its end, so without the rewind only the first
        // warehouse would get its empty batches.
        for (batchItems->rewind(); !batchItems->eof(); batchItems->moveNext()) {
            const QString chdm = vb::CStr(batchItems->field(QStringLiteral("chdm")));
            // A batch-valued item with a layer in this warehouse keeps it, so opening batches
            // entered before the start are carried on as they are.
            if (!mdlDAO::RecordExists(QStringLiteral("jxckcgcb"),
                                      QStringLiteral("[ckdm]=%1 AND [chdm]=%2").arg(JxcSql::q(ckdm), JxcSql::q(chdm))))
                mdlDAO::ExecuteSql(insert.arg(JxcSql::q(chdm), JxcSql::q(QStringLiteral("0")), JxcSql::q(QStringLiteral("0")),
                                              JxcSql::q(QStringLiteral("0")), JxcSql::q(QStringLiteral("0")), JxcSql::q(ckdm)));
        }
    }
    // Average-valued items keep one layer per opening-stock row.
    auto opening = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT b.[chdm], b.[ckdm], b.[js], b.[jz] FROM [jxckcyeb] AS b INNER JOIN [cunhuodaima] AS c ON b.[chdm]=c.[chdm] "
        "WHERE c.[chjjfs] IN ('F03','F04') ORDER BY c.[chdm]"));
    // No check for existing layers is made here, so average-valued items must have none before the
    // start, which is the state JxcLayers::DelDateGcb leaves.
    for (; !opening->eof(); opening->moveNext()) {
        const QString js = vb::CStr(opening->field(QStringLiteral("js")));
        const QString jz = vb::CStr(opening->field(QStringLiteral("jz")));
        const double quantity = vb::Val(js);
        // A quantity of 8 worth 20 gives 20 / 8 = 2.5, formatted as a price; a zero quantity gets
        // "0" instead of a division by zero, and its value still goes into je.
        const QString unitCost =
            quantity != 0 ? mdlJXCPublic::GetPriceFormatMask(vb::Val(jz) / quantity) : QStringLiteral("0");
        mdlDAO::ExecuteSql(insert.arg(JxcSql::q(vb::CStr(opening->field(QStringLiteral("chdm")))), JxcSql::q(js), JxcSql::q(unitCost), JxcSql::q(jz),
                                      JxcSql::q(QString()), JxcSql::q(vb::CStr(opening->field(QStringLiteral("ckdm"))))));
    }
    // There is no WHERE clause, so every row in the table takes the start month; it must hold
    // nothing but opening layers at this point.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxckcgcb] SET [fsrq]=") + JxcSql::q(QString::number(month)));
    // The start month's working layers are also the closing layers of the month before it.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxckcgcb] ([chdm], [sl], [dj], [je], [ckdm], [pc], [rkrq], [fsrq]) "
                                      "SELECT [chdm], [sl], [dj], [je], [ckdm], [pc], [rkrq], %1 FROM [jxckcgcb]")
                           .arg(JxcSql::q(previous)));
}

} // namespace

QString Start(const QString& year, const QString& monthText)
{
    // The month has to be 1 to 12, since it also names the closing flag read below: month 3 reads
    // sfjz3.
    const int month = int(vb::Val(monthText));
    const QString previous = QString::number(month == 1 ? 13 : month - 1);
    // Asked again inside the write: another operator may have started the module or closed the month
    // since the questions, and a second start would lay every opening layer down twice.
    const auto refusal = [month] {
        // A null flag, or no value, reads as not started; the closing flag below is treated the
        // same way.
        if (vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [sfqyjxc] FROM [jxcinitialize]")), false)))
            return QStringLiteral("进销存已被其他用户启用！");
        if (vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [sfjz%1] FROM [qpls]").arg(month)), false)))
            return QStringLiteral("本月已结帐，不能启用进销存！");
        return QString();
    };
    return mdlDAO::runCheckedWrite(refusal, [&] { writeStart(year, monthText, month, previous); });
}

void Unlink()
{
    mdlDAO::runInTransaction([] {
        // Only the ledger link is cleared; sfqyjxc is not touched by this statement, so the module
        // stays started.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=0"));
        JxcSettings::WriteVoucherWordRow({});
    });
}

} // namespace JxcModuleStart
