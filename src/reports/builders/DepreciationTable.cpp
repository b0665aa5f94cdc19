/*
 * Builds two depreciation tables from the monthly card tables: one with a row per charged asset
 * and subtotals by category, the other with a row per category. They reach the year's figure in
 * different ways: the detailed table asks GetYearDepreciation, which subtracts an opening value
 * from the accumulated one, while the summary adds up the charges of the posted months. Both lay
 * out title and header before checking what is posted, so with nothing posted the table is empty
 * but complete in form.
 */
#include "reports/builders/DepreciationTable.h"

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/AssetReportBasics.h"

#include <algorithm>

namespace AssetReports {

namespace {

using reportgrid::Amount;
using reportgrid::Left;
using reportgrid::Right;
using vb::Cents;

// Columns 3, 7, 8, 9 and 10 of the table.
constexpr int kSummed[] = {3, 7, 8, 9, 10};

// sums[i] goes to column kSummed[i], so callers must fill the array in the order cost, charge of
// the period, depreciation of the year, accumulated depreciation, net value. With costAlways the
// cost is printed even when it is zero; the other sums are left blank at zero.
void writeSums(ui::FlexGrid& grid, int row, const Cents (&sums)[5], bool costAlways)
{
    for (int i = 0; i < 5; ++i)
        grid.setTextMatrix(row, kSummed[i], i == 0 && costAlways ? reportgrid::Grouped(sums[i]) : reportgrid::GroupedOrEmpty(sums[i]));
}

} // namespace

// Goes through the months in order to the first card table that holds the asset and subtracts that
// card's opening value. With 1200 accumulated and an opening value of 900 on the first card found,
// the result is 300. An asset found on no card up to the period yields zero, not its accumulated
// amount.
Cents GetYearDepreciation(const QString& period, const QString& code, Cents accumulated)
{
    const QString bookYear = BookYear();
    const jet::RecordsetPtr start = mdlDAO::OpenRecordset(QStringLiteral("SELECT BeginYear, BeginUe FROM GdzcInitialize"));
    // Without the module's start row the module counts as started this year in month 1.
    const QString beginYear = start->eof() ? bookYear : reportgrid::Text(start->field(0)).trimmed();
    const int beginMonth = start->eof() ? 1 : int(vb::Val(start->field(1)));
    const bool firstYear = int(vb::Val(bookYear)) == int(vb::Val(beginYear));
    const int last = int(vb::Val(period));
    Cents startValue;
    bool found = false;
    // In the module's first year the search begins at its start month, and max turns a stored 0
    // into month 1. A start in month 4 and period 6 give months 4, 5 and 6 at most, ending at the
    // first hit. A start later than the period means no search and a zero result.
    for (int month = firstYear ? std::max(beginMonth, 1) : 1; month <= last && month <= 12 && !found; ++month) {
        const jet::RecordsetPtr card = mdlDAO::OpenRecordset(QStringLiteral("SELECT bnncljzj, qcinhertljzj FROM ") + CardTable(month)
                                                             + QStringLiteral(" WHERE daima = ") + mdlDAO::QuoteSql(code));
        if (card->eof())
            continue;
        found = true;
        // The first year prefers bnncljzj; when that is null, and in all later years, qcinhertljzj
        // is the opening value.
        const QVariant opening = firstYear && !card->field(0).isNull() ? card->field(0) : card->field(1);
        startValue = Amount(opening);
    }
    if (!found)
        return {};
    return accumulated - startValue;
}

void BuildDepreciationTable(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产折旧表"));
    ui::FlexGrid& grid = report.flexs();
    reportgrid::ResetGrid(grid, {{QStringLiteral("类别"), Left, 13},
                                 {QStringLiteral("固定资产代码"), Left, 13},
                                 {QStringLiteral("固定资产名称"), Left, 13},
                                 {QStringLiteral("期末原值"), Right, 12},
                                 {QStringLiteral("预计使用年限"), Right, 12},
                                 {QStringLiteral("预计工作总量"), Right, 13},
                                 {QStringLiteral("月折旧率（%）"), Right, 13},
                                 {QStringLiteral("本期计提折旧"), Right, 13},
                                 {QStringLiteral("本年累计折旧"), Right, 13},
                                 {QStringLiteral("期末累计折旧"), Right, 13},
                                 {QStringLiteral("期末净值"), Right, 13}});
    const int period = Period(report);
    if (!DepreciationPosted(PeriodKey(period)))
        return;
    const QStringList names = Categories();
    // Spans all categories, while sums, hasCards and named start afresh with each one.
    bool hasRows = false;
    Cents grand[5];
    for (const QString& category : names) {
        Cents sums[5];
        bool hasCards = false;
        bool named = false;
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM ") + CardTable(period) + QStringLiteral(" WHERE leibie = ")
                                             + mdlDAO::QuoteSql(category) + QStringLiteral(" AND qcdecrease = 0 ORDER BY daima"));
             !rs->eof(); rs->moveNext()) {
            // Set before the charge is tested, so a category whose cards all lack a charge still
            // counts as having cards when its subtotal is decided.
            hasCards = true;
            const QVariant charged = rs->field(QStringLiteral("jtzje"));
            if (!reportgrid::IsNonZero(charged))
                continue;
            hasRows = true;
            const int row = reportgrid::AppendRow(grid);
            const auto field = [&rs](const char* name) { return rs->field(QString::fromLatin1(name)); };
            // Writes the stored value as it is, without the grouping used for computed amounts,
            // and leaves the cell untouched when the value is zero.
            const auto stored = [&](int column, const char* name) {
                if (reportgrid::IsNonZero(field(name)))
                    grid.setTextMatrix(row, column, field(name).toString());
            };
            grid.setTextMatrix(row, 0, named ? QString() : category);
            named = true;
            grid.setTextMatrix(row, 1, reportgrid::Text(field("daima")));
            grid.setTextMatrix(row, 2, reportgrid::Text(field("mingcheng")));
            stored(3, "benweibi");
            stored(4, "yjsynx");
            stored(5, "yjgzzl");
            grid.setTextMatrix(row, 6, reportgrid::Text(field("uezjl")));
            grid.setTextMatrix(row, 7, reportgrid::Grouped(Amount(charged)));
            const Cents accumulated = reportgrid::NonZeroAmount(field("dfljzj"));
            // This runs further queries for each asset: the module's start row, then one card
            // table per month until the asset is found.
            const Cents ofYear = GetYearDepreciation(QString::number(period), reportgrid::Text(field("daima")), accumulated);
            grid.setTextMatrix(row, 8, reportgrid::GroupedOrEmpty(ofYear));
            stored(9, "dfljzj");
            stored(10, "jingzhi");
            sums[0] += reportgrid::NonZeroAmount(field("benweibi"));
            sums[1] += Amount(charged);
            sums[2] += ofYear;
            sums[3] += accumulated;
            sums[4] += reportgrid::NonZeroAmount(field("jingzhi"));
        }
        // Take categories A, B and C that all have cards, with only B charged. A writes nothing,
        // because no row exists yet; B gets its rows and a subtotal; C gets a bare subtotal
        // showing a zero cost.
        if (!hasRows || !hasCards)
            continue;
        const int subtotal = reportgrid::AppendRow(grid);
        grid.setTextMatrix(subtotal, 2, kSubtotal);
        writeSums(grid, subtotal, sums, true);
        for (int i = 0; i < 5; ++i)
            grand[i] += sums[i];
    }
    // The summed cost decides: if it is zero, the grand total is left out whatever the other sums
    // are.
    if (hasRows && !names.isEmpty() && !grand[0].isZero()) {
        const int row = reportgrid::AppendRow(grid);
        reportgrid::ColourRow(grid, row, reportgrid::kAssetTotalYellow);
        grid.setTextMatrix(row, 2, kGrandTotal);
        writeSums(grid, row, grand, false);
    }
}

void BuildDepreciationSummary(PUB_Report& report)
{
    SetTitle(report, QStringLiteral("固定资产折旧汇总表"));
    ui::FlexGrid& grid = report.flexs();
    reportgrid::ResetGrid(grid, {{QStringLiteral("类别"), Left, 13}, {QStringLiteral("本年累计折旧"), Right, 13}});
    const int period = Period(report);
    const QString key = PeriodKey(period);
    bool anyPosted = false;
    // One posted entry of any period up to the chosen one is enough, so the summary can appear
    // even when the chosen period itself is not posted. The periods are compared as numbers, not
    // as text.
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fperiod FROM xpzk WHERE Fmodule = 'FD' AND fposted <> 0")); !rs->eof();
         rs->moveNext())
        if (vb::Val(rs->field(0)) <= vb::Val(key))
            anyPosted = true;
    if (!anyPosted)
        return;
    std::vector<int> months;
    // Only posted months are summed; the card table of an unposted month is not opened at all.
    for (int month = 1; month <= period; ++month)
        if (DepreciationPosted(PeriodKey(month)))
            months.push_back(month);
    Cents total;
    for (const QString& category : Categories()) {
        Cents depreciation;
        for (const int month : months)
            for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT jtzje FROM ") + CardTable(month) + QStringLiteral(" WHERE leibie = ")
                                                 + mdlDAO::QuoteSql(category) + QStringLiteral(" AND qcdecrease = 0"));
                 !rs->eof(); rs->moveNext())
                depreciation += Amount(rs->field(0));
        // A category whose charges add up to zero gets no row, so it does not appear with an empty
        // amount.
        if (depreciation.isZero())
            continue;
        const int row = reportgrid::AppendRow(grid);
        grid.setTextMatrix(row, 0, category);
        grid.setTextMatrix(row, 1, reportgrid::Grouped(depreciation));
        total += depreciation;
    }
    // Rows() counts the header, so more than 1 means that at least one category was written. The
    // second test drops the total when the categories cancel each other out.
    if (grid.Rows() > 1 && !total.isZero()) {
        const int row = reportgrid::AppendRow(grid);
        grid.setTextMatrix(row, 0, kGrandTotal);
        grid.setTextMatrix(row, 1, reportgrid::Grouped(total));
        reportgrid::ColourRow(grid, row, reportgrid::kAssetTotalYellow);
    }
}

} // namespace AssetReports
