/*
 * Fills the report's grid with three analyses of the fixed asset cards whose decrease is 0, read
 * from the card table of the report's period. Each builder sets the title, resets the grid,
 * appends rows while summing in Cents, and closes with total rows. A percentage whose divisor is a
 * total over several rows is written in a later pass, reading the amounts back from the grid text.
 * The cell positions therefore tie the passes together: moving a column means changing every pass
 * that reads it.
 */
#include "reports/builders/AssetAnalyses.h"

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vbValExact.h"
#include "reports/PUB_Report.h"
#include "reports/builders/AssetReportBasics.h"

namespace AssetReports {

namespace {

using reportgrid::Amount;
using reportgrid::Left;
using reportgrid::Right;
using vb::Cents;

// An amount cell read back as the analyses do: the text in the grid, separators allowed.
Cents cellAmount(const ui::FlexGrid& grid, int row, int col) { return Amount(grid.TextMatrix(row, col)); }

// Callers read the fields by position: 0 code, 1 name, 2 cost, 3 accumulated depreciation, 4 net
// value. A change to the SELECT list must be carried into both category reports.
jet::RecordsetPtr cardsInService(int period, const QString& category)
{
    return mdlDAO::OpenRecordset(QStringLiteral("SELECT daima, mingcheng, benweibi, dfljzj, jingzhi FROM ") + CardTable(period)
                                 + QStringLiteral(" WHERE leibie = ") + mdlDAO::QuoteSql(category)
                                 + QStringLiteral(" AND decrease = 0 ORDER BY daima"));
}

// Hands the new row's index back through row. The label goes into column 2, the name column of
// both category reports; the usage analysis labels its total in column 0 and so builds that row
// itself.
void grandTotalRow(ui::FlexGrid& grid, int& row)
{
    row = reportgrid::AppendRow(grid);
    reportgrid::ColourRow(grid, row, reportgrid::kAssetTotalYellow);
    grid.setTextMatrix(row, 2, kGrandTotal);
}

} // namespace

void BuildAssetUsageAnalysis(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产使用情况分析表"));
    ui::FlexGrid& grid = report.flexs();
    reportgrid::ResetGrid(grid, {{QStringLiteral("使用情况"), Left, 15, QStringLiteral("使用情况")},
                                 {QStringLiteral("金额"), Right, 12, QStringLiteral("原值")},
                                 {QStringLiteral("百分比"), Right, 13, QStringLiteral("原值")},
                                 {QStringLiteral("金额"), Right, 12, QStringLiteral("累计折旧")},
                                 {QStringLiteral("百分比"), Right, 13, QStringLiteral("累计折旧")},
                                 {QStringLiteral("金额"), Right, 12, QStringLiteral("净值")},
                                 {QStringLiteral("百分比"), Right, 0, QStringLiteral("净值")}},
                          true);
    // Equal neighbouring texts in the heading row and in column 0 are shown as one cell, so each
    // group heading spans its amount and percentage columns.
    grid.setMergeCells(ui::FlexGrid::flexMergeRestrictColumns);
    grid.setMergeRow(0, true);
    grid.setMergeCol(0, true);

    const int period = Period(report);
    Cents totals[3];
    // Each of the five states gets a row, even without cards. A card with another syqk value
    // enters neither a row nor the total, which is added up from these rows.
    for (const char* state : {"使用中", "未使用", "不需用", "经营性租出", "融资性租出"}) {
        Cents sums[3];
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT benweibi, dfljzj, jingzhi FROM ") + CardTable(period)
                                             + QStringLiteral(" WHERE syqk = ") + mdlDAO::QuoteSql(QString::fromUtf8(state))
                                             + QStringLiteral(" AND decrease = 0"));
             !rs->eof(); rs->moveNext())
            for (int i = 0; i < 3; ++i)
                sums[i] += reportgrid::NonZeroAmount(rs->field(i));
        const int row = reportgrid::AppendRow(grid);
        grid.setTextMatrix(row, 0, QString::fromUtf8(state));
        for (int i = 0; i < 3; ++i) {
            // Amounts stand in columns 1, 3 and 5, each with its percentage to the right, so i = 2
            // writes column 5 and leaves column 6 for the later pass.
            grid.setTextMatrix(row, 1 + 2 * i, reportgrid::GroupedOrEmpty(sums[i]));
            totals[i] += sums[i];
        }
    }
    const int total = reportgrid::AppendRow(grid);
    reportgrid::ColourRow(grid, total, reportgrid::kAssetTotalYellow);
    grid.setTextMatrix(total, 0, QStringLiteral("     合计"));
    for (int i = 0; i < 3; ++i) {
        // A zero total can't serve as divisor, so its amount and the percentages above it stay
        // empty.
        if (totals[i].isZero())
            continue;
        const int column = 1 + 2 * i;
        grid.setTextMatrix(total, column, reportgrid::Grouped(totals[i]));
        // Data starts at row 2, below the two heading rows. With a total of 1200.00, a state
        // holding 300.00 gets 25%; the total row itself gets no percentage.
        for (int row = 2; row < total; ++row)
            if (!grid.TextMatrix(row, column).isEmpty())
                grid.setTextMatrix(row, column + 1, reportgrid::Share(cellAmount(grid, row, column), totals[i]));
    }
}

void BuildAssetComposition(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产构成分析表"));
    ui::FlexGrid& grid = report.flexs();
    reportgrid::ResetGrid(grid, {{QStringLiteral("类别"), Left, 12},
                                 {QStringLiteral("代码"), Left, 10},
                                 {QStringLiteral("名称"), Left, 13},
                                 {QStringLiteral("期末原值"), Right, 16},
                                 {QStringLiteral("占该类别百分比"), Right, 14},
                                 {QStringLiteral("占总固定资产百分比"), Right, 18}});
    const int period = Period(report);
    const QStringList names = Categories();
    Cents totalCost;
    for (const QString& category : names) {
        // The row count before reading is the index the category's first card will get. It decides
        // which row shows the category name, and an unchanged count afterwards means there were no
        // cards, hence no subtotal.
        const int firstRow = grid.Rows();
        Cents cost;
        for (auto rs = cardsInService(period, category); !rs->eof(); rs->moveNext()) {
            const int row = reportgrid::AppendRow(grid);
            grid.setTextMatrix(row, 0, row == firstRow ? category : QString());
            grid.setTextMatrix(row, 1, reportgrid::Text(rs->field(0)));
            grid.setTextMatrix(row, 2, reportgrid::Text(rs->field(1)));
            grid.setTextMatrix(row, 3, reportgrid::StoredIfNonZero(rs->field(2)));
            cost += reportgrid::NonZeroAmount(rs->field(2));
        }
        if (grid.Rows() == firstRow)
            continue;
        // The category's cost is complete only now, so the shares need this second walk, which
        // must come before the subtotal row is appended.
        for (int row = firstRow; row < grid.Rows(); ++row)
            if (!grid.TextMatrix(row, 3).isEmpty())
                grid.setTextMatrix(row, 4, reportgrid::Share(cellAmount(grid, row, 3), cost));
        const int subtotal = reportgrid::AppendRow(grid);
        grid.setTextMatrix(subtotal, 2, kSubtotal);
        grid.setTextMatrix(subtotal, 3, reportgrid::GroupedOrEmpty(cost));
        totalCost += cost;
    }
    // The subtotal's share of all assets is the sum of the shares shown above it.
    vb::Scaled sinceSubtotal = vb::Scaled::fromUnits(0, 2);
    for (int row = 1; row < grid.Rows(); ++row) {
        // A blank code marks a subtotal row, so code cells must be filled for cards and left empty
        // in subtotals. The grand total row has no code either and is therefore appended only
        // after this loop.
        if (grid.TextMatrix(row, 1).trimmed().isEmpty()) {
            grid.setTextMatrix(row, 5, sinceSubtotal.toText() + u'%');
            sinceSubtotal = vb::Scaled::fromUnits(0, 2);
        } else if (!grid.TextMatrix(row, 3).isEmpty()) {
            const QString share = reportgrid::Share(cellAmount(grid, row, 3), totalCost);
            grid.setTextMatrix(row, 5, share);
            // The percent sign is cut off before the text is read back; an empty share has nothing
            // to cut. Adding the rounded figures makes the subtotal agree with the rows on view:
            // three equal cards that make up all assets show 33.33% each and 99.99% below.
            sinceSubtotal += vb::ValExact(share.chopped(share.isEmpty() ? 0 : 1), 2);
        }
    }
    if (!names.isEmpty() && !totalCost.isZero()) {
        int row = 0;
        grandTotalRow(grid, row);
        grid.setTextMatrix(row, 3, reportgrid::GroupedOrEmpty(totalCost));
        // Written as a fixed text, not summed, so rounding in the shares above doesn't reach it.
        grid.setTextMatrix(row, 5, QStringLiteral("100.00%"));
    }
}

void BuildAssetValueStructure(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产价值结构分析表"));
    ui::FlexGrid& grid = report.flexs();
    reportgrid::ResetGrid(grid, {{QStringLiteral("类别"), Left, 12},
                                 {QStringLiteral("代码"), Left, 13},
                                 {QStringLiteral("名称"), Left, 13},
                                 {QStringLiteral("期末原值"), Right, 12},
                                 {QStringLiteral("期末累计折旧"), Right, 13},
                                 {QStringLiteral("期末净值"), Right, 13},
                                 {QStringLiteral("折旧占原值百分比"), Right, 17},
                                 {QStringLiteral("净值占原值百分比"), Right, 19}});
    const int period = Period(report);
    const QStringList names = Categories();
    Cents totals[3];
    for (const QString& category : names) {
        const int firstRow = grid.Rows();
        Cents sums[3];
        for (auto rs = cardsInService(period, category); !rs->eof(); rs->moveNext()) {
            const int row = reportgrid::AppendRow(grid);
            grid.setTextMatrix(row, 0, row == firstRow ? category : QString());
            grid.setTextMatrix(row, 1, reportgrid::Text(rs->field(0)));
            grid.setTextMatrix(row, 2, reportgrid::Text(rs->field(1)));
            const Cents cost = reportgrid::NonZeroAmount(rs->field(2));
            grid.setTextMatrix(row, 3, reportgrid::StoredIfNonZero(rs->field(2)));
            // Field 2 + i, amount column 3 + i and share column 5 + i move together: i = 1 is
            // depreciation in columns 4 and 6, i = 2 net value in columns 5 and 7. The divisor is
            // the card's own cost, so no second pass is needed: 250.00 of 1000.00 gives 25% at
            // once.
            for (int i = 1; i < 3; ++i) {
                const QVariant value = rs->field(2 + i);
                if (!reportgrid::IsNonZero(value))
                    continue;
                grid.setTextMatrix(row, 3 + i, value.toString());
                grid.setTextMatrix(row, 5 + i, reportgrid::Share(Amount(value), cost));
            }
            for (int i = 0; i < 3; ++i)
                sums[i] += reportgrid::NonZeroAmount(rs->field(2 + i));
        }
        if (grid.Rows() == firstRow)
            continue;
        const int subtotal = reportgrid::AppendRow(grid);
        grid.setTextMatrix(subtotal, 2, kSubtotal);
        grid.setTextMatrix(subtotal, 3, reportgrid::Grouped(sums[0]));
        grid.setTextMatrix(subtotal, 4, reportgrid::GroupedOrEmpty(sums[1]));
        grid.setTextMatrix(subtotal, 5, reportgrid::GroupedOrEmpty(sums[2]));
        // Subtotal shares are worked out from the summed amounts, not by adding the cards'
        // percentages, which each have a different divisor.
        grid.setTextMatrix(subtotal, 6, reportgrid::Share(sums[1], sums[0]));
        grid.setTextMatrix(subtotal, 7, reportgrid::Share(sums[2], sums[0]));
        for (int i = 0; i < 3; ++i)
            totals[i] += sums[i];
    }
    // The total cost divides both shares below, so a zero cost leaves out the whole row.
    if (!names.isEmpty() && !totals[0].isZero()) {
        int row = 0;
        grandTotalRow(grid, row);
        grid.setTextMatrix(row, 3, reportgrid::Grouped(totals[0]));
        for (int i = 1; i < 3; ++i) {
            if (totals[i].isZero())
                continue;
            grid.setTextMatrix(row, 3 + i, reportgrid::Grouped(totals[i]));
            grid.setTextMatrix(row, 5 + i, reportgrid::Share(totals[i], totals[0]));
        }
    }
}

} // namespace AssetReports
