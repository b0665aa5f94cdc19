/*
 * Lists the assets in service from the chosen period's card table, one row each, and closes with a
 * row of five amount totals. The query condition lives in the report object: it is read back from
 * there after the query window closes, and the list builder appends it to its SELECT, so it stays
 * in force for later builds until replaced. A new query therefore ends in a full rebuild, after
 * which the column widths are set again.
 */
#include "reports/builders/AssetList.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/AssetReportBasics.h"

#include <QRegularExpression>

namespace AssetReports {

using reportgrid::Left;
using reportgrid::Right;

// The pattern is not anchored at the end, so a time after the date is dropped: "2005-3-7 0:00:00"
// becomes "2005-03-07". The digits are checked for their shape only, not for being a real calendar
// date.
QString EntryDate(const QString& stored)
{
    static const QRegularExpression date(QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})"));
    const auto m = date.match(stored);
    if (!m.hasMatch())
        return stored;
    return m.captured(1) + u'-' + m.captured(2).rightJustified(2, u'0') + u'-' + m.captured(3).rightJustified(2, u'0');
}

void BuildAssetList(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产清单"));
    ui::FlexGrid& grid = report.flexs();
    reportgrid::ResetGrid(grid, {{QStringLiteral("代码"), Left, 10},         {QStringLiteral("名称"), Left, 9},
                                 {QStringLiteral("型号"), Left, 9},          {QStringLiteral("类别"), Left, 13},
                                 {QStringLiteral("使用部门"), Left, 13},     {QStringLiteral("使用情况"), Left, 13},
                                 {QStringLiteral("存放地点"), Left, 12},     {QStringLiteral("入帐日期"), Left, 13},
                                 {QStringLiteral("增加方式"), Left, 13},     {QStringLiteral("折旧方法"), Left, 12},
                                 {QStringLiteral("预计使用年限"), Right, 14}, {QStringLiteral("预计工作总量"), Right, 13},
                                 {QStringLiteral("原值"), Right, 12},        {QStringLiteral("累计折旧"), Right, 15},
                                 {QStringLiteral("净值"), Right, 13},        {QStringLiteral("预计净残值"), Right, 13},
                                 {QStringLiteral("使用面积"), Right, 11}});
    // In column order: entry i goes to grid column 12 + i and to totals[i].
    static const char* const amounts[] = {"benweibi", "dfljzj", "jingzhi", "yjjcz", "symj"};
    vb::Cents totals[5];
    // The query window's condition is a sequence of " and …" terms built from quoted values.
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + CardTable(Period(report))
                                                       + QStringLiteral(" WHERE decrease = 0") + report.strPVQGdzcSql
                                                       + QStringLiteral(" ORDER BY daima"));
    for (; !rs->eof(); rs->moveNext()) {
        const int row = reportgrid::AppendRow(grid);
        const auto text = [&rs](const char* field) { return reportgrid::Text(rs->field(QString::fromLatin1(field))); };
        grid.setTextMatrix(row, 0, text("daima"));
        grid.setTextMatrix(row, 1, text("mingcheng"));
        grid.setTextMatrix(row, 2, text("xinghao"));
        grid.setTextMatrix(row, 3, text("leibie"));
        grid.setTextMatrix(row, 4, text("sybm"));
        grid.setTextMatrix(row, 5, text("syqk"));
        grid.setTextMatrix(row, 6, text("cfdd"));
        grid.setTextMatrix(row, 7, EntryDate(text("rzrq")));
        // Drops the three-character prefix, such as "增加：", and leaves the method name.
        grid.setTextMatrix(row, 8, text("bdfs").mid(3));
        grid.setTextMatrix(row, 9, text("zjff"));
        // Assets under this method show yjgzzl in column 11, the others yjsynx in column 10; the
        // other of the two cells stays blank.
        const bool workload = text("zjff") == QStringLiteral("工作量法");
        grid.setTextMatrix(row, workload ? 11 : 10, workload ? text("yjgzzl") : text("yjsynx"));
        for (int i = 0; i < 5; ++i) {
            const QVariant value = rs->field(QString::fromLatin1(amounts[i]));
            if (!reportgrid::IsNonZero(value))
                continue;
            vb::Cents amount = reportgrid::Amount(value);
            // The sign is dropped before the sum as well, so the total agrees with the column as
            // shown: -50.00 appears as 50.00 and adds 50.00.
            if (amount < vb::Cents{})
                amount = -amount;
            grid.setTextMatrix(row, 12 + i, reportgrid::Grouped(amount));
            totals[i] += amount;
        }
    }
    const int total = reportgrid::AppendRow(grid);
    grid.setTextMatrix(total, 1, QStringLiteral("合  计"));
    grid.setRow(total);
    grid.setCol(1);
    grid.setCellAlignment(ui::FlexGrid::flexAlignCenterCenter); // the names beside it stand left
    for (int i = 0; i < 5; ++i)
        grid.setTextMatrix(total, 12 + i, reportgrid::GroupedOrEmpty(totals[i]));
    // Moves the current cell, set above for the alignment, back to the first data row; the total
    // row makes sure there is one even when no asset was listed.
    grid.setRow(1);
    grid.setCol(0);
}

void QueryAssetList(PUB_Report& report)
{
    const QString kept = report.strPVQGdzcSql;
    // Cleared so that whatever stands here after the window closes was put there while it was
    // open. The old text is restored on both ways out that build no new list.
    report.strPVQGdzcSql.clear();
    std::unique_ptr<QDialog> query = FormRegistry::Create(QStringLiteral("FrmSheZhiGDZCChaXun"), &report);
    if (!query) {
        report.strPVQGdzcSql = kept;
        dialogs::MsgBox(QStringLiteral("此功能尚未提供。"), dialogs::vbInformation, QStringLiteral("Corvane财务软件"));
        return;
    }
    dialogs::ShowModal(*query);
    if (report.strPVQGdzcSql == QStringLiteral("取消")) {
        report.strPVQGdzcSql = kept;
        return;
    }
    BuildAssetList(report);
    report.DefineCellWidth();
}

} // namespace AssetReports
