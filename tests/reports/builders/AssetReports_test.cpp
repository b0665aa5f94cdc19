// The fixed-asset reports of the report window, built from the card tables, change records and
// vouchers of a real book (2024, month 3), and the chooser that switches between them.
#include "ReportGridText.h"
#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/GridOnScreen.h"
#include "reports/PUB_Report.h"
#include "reports/builders/AssetList.h"
#include "reports/builders/DepreciationTable.h"
#include "reports/builders/PUB_Report_Flag.h"
#include "reports/builders/ReportGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

namespace {

using buildertest::cellColour;
using buildertest::gridRows;

// Fill expected on the last, grand-total row of the change statement, the allocation and the
// composition.
const QColor kYellow(255, 255, 180);

// Fixture for the asset reports. Each test gets its own window and emptied asset tables, adds just
// the rows it needs, calls show() and compares the grid as text, one string per row with cells
// split by a bar. Show() may be called again on the same window after more rows are added.
class AssetReportTest : public charttest::ChartBookTest {
protected:
    // Clears everything the reports read from the card tables, categories, change methods, change
    // records, vouchers and departments, so that row counts and totals come from the test's own
    // rows alone. GdzcInitialize and ymsz are not cleared here; a test that depends on them has to
    // set them itself.
    void SetUp() override
    {
        ChartBookTest::SetUp();
        // There is one card table per month, gdzc1 to gdzc12, and a report may look back to
        // earlier months, so all twelve are emptied and not just the month under test.
        for (int p = 1; p <= 12; ++p)
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc%1").arg(p));
        for (const char* table : {"gdzclbb", "gdzcbdb", "gdzcmxb", "xpzk", "bumen"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    }
    static void addCategory(const QString& name) { testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", name}}); }
    // The period picks the table, so the same asset code can be added once for each month with
    // different figures.
    static void addCard(int period, const QVariantMap& values) { testsupport::InsertRow(QStringLiteral("gdzc%1").arg(period), values); }
    // Adds the posted depreciation voucher of a month. The allocation and the depreciation table
    // show no figures for the month until it exists, so tests call this between two show() calls
    // or leave it out on purpose.
    static void postDepreciation(int period)
    {
        // The month is padded to two digits: period 3 gives 202403, the form that fperiod also has
        // in the change records.
        testsupport::InsertRow(QStringLiteral("xpzk"), {{"fmodule", "FD"}, {"fposted", true},
                                                        {"fperiod", QStringLiteral("2024%1").arg(period, 2, 10, QLatin1Char('0'))}});
    }
    // Builds the report of the code for the month, as choosing the month in the period box does.
    void show(int code, int period, bool variant = false)
    {
        // The code has to be set before Load, which builds the report for it. The variant box and
        // the month come after Load, and Dispatch then builds once more with both of them in
        // place.
        report.setTransdata(code);
        report.Load();
        report.Check1().setChecked(variant);
        // The box counts from zero, so month 3 is index 2. Qt signals only an actual change of
        // index, so the explicit Dispatch below is what guarantees a rebuild when the month is
        // already selected.
        report.cmbkjqj().setCurrentIndex(period - 1);
        PUB_Report_Flag::Dispatch(report);
    }
    QStringList rows() const { return gridRows(report.flexs()); }
    PUB_Report report;
};

TEST_F(AssetReportTest, ListShowsAssetsInServiceWithAbsoluteAmountsAndATotal)
{
    // Card 002 goes in before 001 to show that the list sorts by code. It also carries the awkward
    // values: a negative original value that must print as 1,000.00, a date without leading zeros,
    // and a change method of which only the part after the colon is shown.
    addCard(2, {{"daima", "002"}, {"mingcheng", "车床"}, {"leibie", "机器"}, {"rzrq", "2005-3-7"}, {"bdfs", "增加：购入"},
                {"zjff", "工作量法"}, {"yjsynx", "10"}, {"yjgzzl", "0"}, {"benweibi", "-1000"}, {"dfljzj", "200.5"},
                {"jingzhi", "799.5"}, {"symj", ""}});
    // The two methods fill different columns. This straight-line card shows its life of 20 and no
    // workload, while the workload card above shows its workload of 0 and leaves its life of 10
    // blank.
    addCard(2, {{"daima", "001"}, {"mingcheng", "楼房"}, {"leibie", "房屋"}, {"rzrq", "2010-12-25"}, {"zjff", "平均年限法"},
                {"yjsynx", "20"}, {"benweibi", "5000"}});
    // A card marked as decreased is neither listed nor added up: its 99 is missing from the total
    // of 6,000.00.
    addCard(2, {{"daima", "003"}, {"mingcheng", "旧车"}, {"leibie", "机器"}, {"decrease", true}, {"benweibi", "99"}});
    show(0, 2);
    EXPECT_EQ(report.windowTitle(), QStringLiteral("固定资产清单"));
    const QStringList r = rows();
    // Four rows are the header, the two cards in service and the total.
    ASSERT_EQ(r.size(), 4) << r.join(u'\n').toStdString();
    EXPECT_EQ(r[1], QStringLiteral("001|楼房||房屋||||2010-12-25||平均年限法|20||5,000.00||||"));
    EXPECT_EQ(r[2], QStringLiteral("002|车床||机器||||2005-03-07|购入|工作量法||0|1,000.00|200.50|799.50||"));
    // The total adds the absolute amounts, 1,000 + 5,000 = 6,000; adding the signed values would
    // give 4,000.
    EXPECT_EQ(r[3], QStringLiteral("|合  计|||||||||||6,000.00|200.50|799.50||"));
    // "合  计" stands centred in its cell on screen and on paper; the names above it stay as their column.
    const ui::FlexGrid& grid = report.flexs();
    // The snapshot is what goes to paper. Alignment is checked in both places because a cell's own
    // alignment must win over its column's on the screen grid and in the copy alike.
    const reports::GridSnapshot printed = reports::snapshotOf(grid);
    for (const int at : {grid.alignmentOf(3, 1), printed.alignmentAt(3, 1)})
        EXPECT_EQ(at, ui::FlexGrid::flexAlignCenterCenter);
    for (const int at : {grid.alignmentOf(1, 1), printed.alignmentAt(1, 1)})
        EXPECT_EQ(at, grid.ColAlignment(1));

    // The condition is appended to the list's own query, hence the leading "and". Card 003 has the
    // same category but is decreased, so three rows remain: header, card 002 and total.
    report.strPVQGdzcSql = QStringLiteral(" and leibie = '机器'");
    AssetReports::BuildAssetList(report);
    EXPECT_EQ(report.flexs().Rows(), 3);
    EXPECT_EQ(report.flexs().TextMatrix(1, 0), QStringLiteral("002"));
}

// A reduced asset keeps its opening figures and its reduction, but its closing cells stay blank
// and add nothing to the closing totals.
TEST_F(AssetReportTest, ChangeStatementLeavesTheClosingOfAReducedAssetOut)
{
    addCategory(QStringLiteral("机器"));
    // In gdzcbdb a false style marks a method that reduces assets; a true one marks an increase.
    testsupport::InsertRow(QStringLiteral("gdzcbdb"), {{"name", "出售"}, {"style", false}});
    // This card still holds closing values of 1000, 110 and 890 although the asset is sold below.
    // They must not show up in the statement.
    addCard(3, {{"daima", "001"}, {"mingcheng", "车床"}, {"leibie", "机器"}, {"qcbenweibi", "1000"}, {"qcdfljzj", "100"},
                {"qcjingzhi", "900"}, {"benweibi", "1000"}, {"dfljzj", "110"}, {"jingzhi", "890"}, {"jtzje", "10"}});
    // The asset that stays supplies the whole closing total: 500 of original value and 500 of net
    // value.
    addCard(3, {{"daima", "002"}, {"mingcheng", "钻床"}, {"leibie", "机器"}, {"qcbenweibi", "500"}, {"benweibi", "500"},
                {"jingzhi", "500"}});
    // The sale moves 1,000 to the credit of the original value and 110 to the debit of the
    // accumulated depreciation, which clears both for this asset.
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{"daima", "001"}, {"leibie", "机器"}, {"fperiod", "202403"}, {"bdfs", "减少：出售"},
                                                       {"dfbenweibi", "1000"}, {"ljzj", "110"}, {"rzrq", "2024-03-20"}});
    show(2, 3);
    const QStringList r = rows();
    // Six rows: two header rows, two cards, the subtotal of the one category and the grand total.
    ASSERT_EQ(r.size(), 6) << r.join(u'\n').toStdString();
    // The upper header row repeats its caption over the four columns it spans, so columns 3 to 6
    // all read the same.
    EXPECT_EQ(r[0].section(u'|', 3, 6), QStringLiteral("原值|原值|原值|原值"));
    EXPECT_EQ(r[2], QStringLiteral("机器|001|车床|1000||1,000.00||100|110.00|||900|"))
        << "no voucher posted yet: the period's depreciation is not in the credit";
    // Opening 1,000 + 500 = 1,500, credit 1,000 and closing 500 agree with each other. The raw
    // card figures in the rows above print unformatted, while totals always have two decimals
    // here.
    EXPECT_EQ(r[4], QStringLiteral("||小  计|1,500.00||1,000.00|500.00|100.00|110.00|||900.00|500.00"));
    EXPECT_EQ(r[5].section(u'|', 2, 3), QStringLiteral("总  计|1,500.00"));
    EXPECT_EQ(cellColour(report.flexs(), 5, 0), kYellow);

    // Once a posted voucher exists for the period, the jtzje of 10 from card 001 appears in the
    // depreciation credit, column 9. This row sets no fmodule, and the statement is still expected
    // to count it.
    testsupport::InsertRow(QStringLiteral("xpzk"), {{"fposted", true}, {"fperiod", "202403"}});
    show(2, 3);
    EXPECT_EQ(report.flexs().TextMatrix(2, 9).trimmed(), QStringLiteral("10.00"));
}

// Cards are summed per department and account, and further split by item only where the account
// keeps auxiliary accounting.
TEST_F(AssetReportTest, AllocationSumsCardsPerAccountAndItemAndLeavesTheCardsAlone)
{
    addAccount(QStringLiteral("5502"), QStringLiteral("管理费用"));
    // The fzhsxm value makes 4105 an account with items, so its rows split into 4105-A and 4105-B.
    // Account 5502 has none, so the item X on card 02 is ignored there.
    addAccount(QStringLiteral("4105"), QStringLiteral("制造费用"), {}, {{"fzhsxm", "部门"}});
    // The trailing blanks are deliberate: the name must still match the cards, and it prints
    // trimmed.
    testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", "01"}, {"bmmc", "财务部  "}});
    testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", "02"}, {"bmmc", "车间"}});
    // Amounts are text and may hold a thousands separator. For 5502 they give 10 + 20.5 + 1,000 =
    // 1,030.50; item A gives 5 + 7 = 12.00 and item B gives 6.00, in all 1,048.50.
    const struct {
        const char* code;
        const char* department;
        const char* account;
        const char* item;
        const char* amount;
    } cards[] = {{"01", "财务部  ", "5502", "", "10"},  {"02", "财务部  ", "5502", "X", "20.5"}, {"03", "财务部  ", "5502", "", "1,000"},
                 {"04", "车间", "4105", "A", "5"},        {"05", "车间", "4105", "B", "6"},         {"06", "车间", "4105", "A", "7"}};
    for (const auto& c : cards)
        addCard(3, {{"daima", c.code}, {"sybm", QString::fromUtf8(c.department)}, {"kmdm", c.account}, {"zjid", c.item},
                    {"zjkmname", QStringLiteral("项目") + QString::fromLatin1(c.item)}, {"jtzje", c.amount}});
    show(3, 3);
    EXPECT_EQ(rows(), QStringList({"部门名称|费用科目代码|费用科目名称|金额"})) << "nothing before the voucher is posted";

    postDepreciation(3);
    show(3, 3);
    // A department's name stands only on its first row, which is why the 4105-B row starts with an
    // empty cell.
    EXPECT_EQ(rows(), QStringList({"部门名称|费用科目代码|费用科目名称|金额", "财务部|5502|管理费用|1,030.50",
                                   "车间|4105-A|制造费用-项目A|12.00", "|4105-B|制造费用-项目B|6.00", "合  计|||1,048.50"}));
    EXPECT_EQ(cellColour(report.flexs(), 4, 3), kYellow);
    // Cards 01 to 03 and cards 04 and 06 are merged in the report only; all six must survive in
    // the month's table, since other reports read it too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM gdzc3")).toInt(), 6) << "the card table is unchanged";
}

// Cards whose department or category is missing or no longer defined are gathered in one extra
// row, so the report's total still equals the depreciation that was posted.
TEST_F(AssetReportTest, AllocationListsCardsWithoutAKnownGroupSoTheTotalIsTheVouchers)
{
    addAccount(QStringLiteral("5502"), QStringLiteral("管理费用"));
    addCategory(QStringLiteral("机器"));
    testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", "02"}, {"bmmc", "车间"}});
    addCard(3, {{"daima", "01"}, {"sybm", "车间"}, {"leibie", "机器"}, {"kmdm", "5502"}, {"jtzje", "100.00"}});
    // Neither the department nor the category of this card is in its master table. It joins card
    // 03, which has neither at all: 20 + 3 = 23.00.
    addCard(3, {{"daima", "02"}, {"sybm", "已撤销部门"}, {"leibie", "旧类别"}, {"kmdm", "5502"}, {"jtzje", "20.00"}});
    addCard(3, {{"daima", "03"}, {"kmdm", "5502"}, {"jtzje", "3.00"}});
    postDepreciation(3);

    show(3, 3);
    EXPECT_EQ(rows(), QStringList({"部门名称|费用科目代码|费用科目名称|金额", "车间|5502|管理费用|100.00", "(无部门)|5502|管理费用|23.00",
                                   "合  计|||123.00"}));
    // Code 4 runs the same allocation by category instead of department, so the same cards must
    // give the same amounts.
    show(4, 3);
    EXPECT_EQ(rows(), QStringList({"类别名称|费用科目代码|费用科目名称|金额", "机器|5502|管理费用|100.00", "(无类别)|5502|管理费用|23.00",
                                   "合  计|||123.00"}));
}

// Subtotals add the printed shares, while the grand total is stated as a hundred on its own.
TEST_F(AssetReportTest, CompositionSharesAddUpAndTheGrandTotalIsAHundred)
{
    addCategory(QStringLiteral("房屋"));
    // A category without cards leaves no trace, not even a subtotal of zero.
    addCategory(QStringLiteral("空类"));
    addCategory(QStringLiteral("机器"));
    addCard(3, {{"daima", "001"}, {"mingcheng", "楼"}, {"leibie", "房屋"}, {"benweibi", "1"}});
    addCard(3, {{"daima", "002"}, {"mingcheng", "棚"}, {"leibie", "房屋"}, {"benweibi", "1"}});
    addCard(3, {{"daima", "003"}, {"mingcheng", "车"}, {"leibie", "机器"}, {"benweibi", "1"}});
    // The decreased card stays out of both the shares and the sums; otherwise the second category
    // would come to 6 instead of 1.
    addCard(3, {{"daima", "004"}, {"mingcheng", "旧"}, {"leibie", "机器"}, {"benweibi", "5"}, {"decrease", true}});
    show(6, 3);
    // Each asset is 1 of 3, so 33.33%. The first subtotal is 33.33 + 33.33 = 66.66%, not the
    // 66.67% that 2 of 3 would round to. Adding the subtotals would end at 99.99%, yet the last
    // row must read 100.00%.
    EXPECT_EQ(rows(), QStringList({"类别|代码|名称|期末原值|占该类别百分比|占总固定资产百分比", "房屋|001|楼|1|50.00%|33.33%",
                                   "|002|棚|1|50.00%|33.33%", "||小  计|2.00||66.66%", "机器|003|车|1|100.00%|33.33%",
                                   "||小  计|1.00||33.33%", "||总  计|3.00||100.00%"}));
    EXPECT_EQ(cellColour(report.flexs(), 6, 1), kYellow);
}

// A share is the exact quotient rounded once to two decimals of a percent, half away from zero.
TEST(ReportShareTest, IsTheExactQuotientRoundedOnce)
{
    // Part and whole are in cents. The first case lies exactly on a half, which a binary
    // floating-point value cannot hold. The two largest would overflow 64 bits if simply scaled:
    // 999999999999999 times 10000 is above the qint64 limit of about 9.22e18. A whole of zero
    // gives empty text instead of a division.
    const struct {
        qint64 part, whole;
        const char* share;
    } cases[] = {
        {29, 20000, "0.15%"},    // 0.145 exactly
        {-1, 8000, "-0.01%"},    // -0.0125
        {2, 3, "66.67%"},
        {987654321098765, 999999999999999, "98.77%"},
        {999999999999999, 1, "99999999999999900.00%"}, // a cent's share of the largest figure
        {5, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportgrid::Share(vb::Cents::fromCents(c.part), vb::Cents::fromCents(c.whole)), QString::fromLatin1(c.share))
            << c.part << "/" << c.whole;
}

// The rows for the states are fixed, so they appear, blank, even without cards, and a card in some
// other state has no row to go to.
TEST_F(AssetReportTest, UsageAnalysisAlwaysDrawsTheFiveStates)
{
    show(5, 3);
    EXPECT_EQ(rows(), QStringList({"使用情况|原值|原值|累计折旧|累计折旧|净值|净值", "使用情况|金额|百分比|金额|百分比|金额|百分比",
                                   "使用中||||||", "未使用||||||", "不需用||||||", "经营性租出||||||", "融资性租出||||||",
                                   "合计||||||"}));
    addCard(3, {{"daima", "001"}, {"syqk", "使用中"}, {"benweibi", "300"}, {"dfljzj", "30"}, {"jingzhi", "270"}});
    addCard(3, {{"daima", "002"}, {"syqk", "未使用"}, {"benweibi", "100"}, {"jingzhi", "100"}});
    // This state is not one of the five. Its 999 is left out of the total as well, which stays at
    // 300 + 100 = 400.00.
    addCard(3, {{"daima", "003"}, {"syqk", "报废"}, {"benweibi", "999"}});
    show(5, 3);
    // Each share is taken within its own column: 300 of 400, 30 of 30, and 270 of 370, which is
    // 72.97%.
    EXPECT_EQ(rows()[2], QStringLiteral("使用中|300.00|75.00%|30.00|100.00%|270.00|72.97%"));
    EXPECT_EQ(rows()[3], QStringLiteral("未使用|100.00|25.00%|||100.00|27.03%"));
    EXPECT_EQ(rows()[7], QStringLiteral("合计|400.00||30.00||370.00|"));
}

TEST_F(AssetReportTest, DepreciationTableWaitsForThePostedVoucher)
{
    addCategory(QStringLiteral("机器"));
    addCategory(QStringLiteral("房屋"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
    testsupport::InsertRow(QStringLiteral("GdzcInitialize"), {{"BeginYear", "2024"}, {"BeginUe", "1"}});
    // The January card gives the starting point of the year: 145 accumulated in March less 100
    // leaves the 45.00 of depreciation for the year.
    addCard(1, {{"daima", "001"}, {"leibie", "机器"}, {"bnncljzj", "100"}, {"qcinhertljzj", "50"}});
    addCard(3, {{"daima", "001"}, {"mingcheng", "车床"}, {"leibie", "机器"}, {"benweibi", "1000"}, {"uezjl", "1.5"}, {"jtzje", "15"},
                {"dfljzj", "145"}, {"jingzhi", "855"}});
    // Cards with blank or zero depreciation for the month are not listed, and their original value
    // is not added up: 200 and 500 are both missing from the total of 1,000.00. The second
    // category still prints its subtotal row, at 0.00.
    addCard(3, {{"daima", "002"}, {"mingcheng", "钻床"}, {"leibie", "机器"}, {"benweibi", "200"}, {"jtzje", ""}});
    addCard(3, {{"daima", "003"}, {"mingcheng", "楼"}, {"leibie", "房屋"}, {"benweibi", "500"}, {"jtzje", "0"}});
    show(8, 3);
    // Without a posted voucher only the header is built, although the cards already hold
    // depreciation amounts.
    EXPECT_EQ(rows().size(), 1);

    postDepreciation(3);
    show(8, 3);
    EXPECT_EQ(rows(), QStringList({"类别|固定资产代码|固定资产名称|期末原值|预计使用年限|预计工作总量|月折旧率（%）|本期计提折旧|本年累计折旧|期末累计折旧|期末净值",
                                   "机器|001|车床|1000|||1.5|15.00|45.00|145|855", "||小  计|1,000.00||||15.00|45.00|145.00|855.00",
                                   "||小  计|0.00|||||||", "||总  计|1,000.00||||15.00|45.00|145.00|855.00"}));
}

// The function subtracts the starting depreciation of the year from the accumulated figure passed
// in, here 10000 cents or 100.00. Where that start is read from depends on whether the book's year
// is the module's first.
TEST_F(AssetReportTest, YearDepreciationStartsFromTheFirstCardOfTheYear)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
    testsupport::InsertRow(QStringLiteral("GdzcInitialize"), {{"BeginYear", "2024"}, {"BeginUe", "2"}});
    // With the module starting in period 2, this January card lies before the start and is skipped
    // until BeginYear is changed below.
    addCard(1, {{"daima", "001"}, {"bnncljzj", "1"}, {"qcinhertljzj", "2"}});
    addCard(3, {{"daima", "001"}, {"qcinhertljzj", "40"}});
    // When both figures are present bnncljzj wins: 100 - 70 = 30.00, not 60.00.
    addCard(3, {{"daima", "002"}, {"bnncljzj", "70"}, {"qcinhertljzj", "40"}});
    EXPECT_EQ(AssetReports::GetYearDepreciation(QStringLiteral("3"), QStringLiteral("001"), vb::Cents::fromCents(10000)).toText(), QStringLiteral("60.00"))
        << "the module's first year starts from its first period; no bnncljzj falls back to qcinhertljzj";
    EXPECT_EQ(AssetReports::GetYearDepreciation(QStringLiteral("3"), QStringLiteral("002"), vb::Cents::fromCents(10000)).toText(), QStringLiteral("30.00"));
    // A code without a card gives zero, not the whole 100.00.
    EXPECT_EQ(AssetReports::GetYearDepreciation(QStringLiteral("3"), QStringLiteral("009"), vb::Cents::fromCents(10000)).toText(), QStringLiteral("0.00"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE GdzcInitialize SET BeginYear = '2023'"));
    // With 2023 as the first year, 2024 is a later one, so the January card counts and its
    // qcinhertljzj of 2 is taken: 100 - 2 = 98.00.
    EXPECT_EQ(AssetReports::GetYearDepreciation(QStringLiteral("3"), QStringLiteral("001"), vb::Cents::fromCents(10000)).toText(), QStringLiteral("98.00"))
        << "a later year starts from the carried-in depreciation of the first card";
}

TEST_F(AssetReportTest, DepreciationSummaryCountsThePostedMonths)
{
    addCategory(QStringLiteral("机器"));
    addCategory(QStringLiteral("房屋"));
    // Three months hold depreciation but only two get a voucher, so the sum is 2 x 1,000.50 =
    // 2,001.00. The category with zero depreciation is not listed.
    for (int p = 1; p <= 3; ++p)
        addCard(p, {{"daima", "001"}, {"leibie", "机器"}, {"jtzje", "1,000.50"}});
    addCard(1, {{"daima", "002"}, {"leibie", "房屋"}, {"jtzje", "0"}});
    postDepreciation(1);
    postDepreciation(2);
    show(8, 3, true);
    EXPECT_EQ(report.windowTitle(), QStringLiteral("固定资产折旧汇总表"));
    EXPECT_EQ(rows(), QStringList({"类别|本年累计折旧", "机器|2,001.00", "总  计|2,001.00"}));
}

// The row positions checked here are those without any change methods. Each method adds a row to
// its block and pushes the rows below it down, as the next test shows.
TEST_F(AssetReportTest, IncDecStatementLaysOutBothBlocksOnAnEmptyBook)
{
    show(1, 3);
    const QStringList r = rows();
    ASSERT_EQ(r.size(), 9) << r.join(u'\n').toStdString();
    EXPECT_EQ(r[1], QStringLiteral("一、固定资产年初原值||五、固定资产原值年末数|"));
    EXPECT_EQ(r[2].section(u'|', 0, 0), QStringLiteral("二、本年固定资产增加数"));
    EXPECT_EQ(r[4].section(u'|', 0, 0), QStringLiteral("合计"));
    EXPECT_EQ(r[5].section(u'|', 0, 0), QStringLiteral("三、本年固定资产减少数"));
    EXPECT_EQ(r[7], QStringLiteral("合计||六、累计折旧总额|"));
    EXPECT_EQ(r[8], QStringLiteral("四、本年累计折旧总数||七、固定资产净值|"));
}

// A change counts when it is posted and dated within the year up to the chosen month.
TEST_F(AssetReportTest, IncDecStatementCountsPostedChangesByMethod)
{
    addCategory(QStringLiteral("机器"));
    testsupport::InsertRow(QStringLiteral("gdzcbdb"), {{"name", "购入"}, {"style", true}});
    testsupport::InsertRow(QStringLiteral("gdzcbdb"), {{"name", "出售"}, {"style", false}});
    // Only the first and third changes count, 100 + 7 = 107. The second falls a day after March
    // and the fourth is not posted. The third also has a date without leading zeros, which would
    // sort after March as plain text, and brings its amount in benweibibd.
    const struct {
        const char* bdfs;
        const char* date;
        bool posted;
        const char* benweibi;
        const char* benweibibd;
    } changes[] = {{"增加：购入", "2024-03-31", true, "100", "0"}, {"增加：购入", "2024-04-01", true, "1000", "0"},
                   {"其他：购入", "2024-2-5", true, "0", "7"},     {"增加：购入", "2024-03-02", false, "50", "0"}};
    for (const auto& c : changes)
        testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{"bdfs", c.bdfs}, {"rzrq", c.date}, {"fposted", c.posted},
                                                           {"benweibi", c.benweibi}, {"benweibibd", c.benweibibd}});
    // The card's own purchase dates from 2023, so it is part of the opening value of 200 and must
    // not be added to this year's increases.
    addCard(3, {{"daima", "001"}, {"leibie", "机器"}, {"benweibi", "300"}, {"bnncyz", "200"}, {"rzrq", "2023-05-01"},
                {"bdfs", "增加：购入"}});
    show(1, 3);
    const QStringList r = rows();
    EXPECT_EQ(r[1].section(u'|', 0, 1), QStringLiteral("一、固定资产年初原值|200.00"));
    EXPECT_EQ(r[2], QStringLiteral("二、本年固定资产增加数||机器|300.00"));
    EXPECT_EQ(r[3], QStringLiteral("购入|107.00||")) << "the opening card dates from before the year";
    EXPECT_EQ(r[5].section(u'|', 0, 1), QStringLiteral("合计|107.00"));
    EXPECT_EQ(r[7].section(u'|', 0, 1), QStringLiteral("出售|"));
}

TEST_F(AssetReportTest, ChooserMarksTheReportAndResetsTheDepreciationTitle)
{
    // The fixture does not clear ymsz, so the row is added only if the book lacks it.
    if (!mdlDAO::RecordExists(QStringLiteral("ymsz"), QStringLiteral("name = 'GDZC_zjhzb'")))
        testsupport::InsertRow(QStringLiteral("ymsz"), {{"name", "GDZC_zjhzb"}, {"tablename", "固定资产折旧汇总表"}});
    // A title changed beforehand makes it visible that Confirm writes the standard title back to
    // the table.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET tablename = '自定标题' WHERE name = 'gdzczhejiub'"));
    show(8, 3, true);
    PUB_Report_Flag::VariantClick(report);
    EXPECT_EQ(reports::GridReportSettings::called()->name, QStringLiteral("GDZC_zjhzb"));
    // This condition belongs to the asset list; it is set here to see that choosing another report
    // clears it.
    report.strPVQGdzcSql = QStringLiteral(" and leibie = '机器'");

    PUB_Report_Flag chooser(&report);
    // The chooser opens on its first entry, not on the report that is currently shown.
    EXPECT_EQ(chooser.lstlb->currentRow(), 0);
    // List rows follow the report codes, so row 8 selects code 8. The variant box is still ticked
    // at this point, and Confirm has to untick it to get the table instead of the summary.
    chooser.lstlb->setCurrentRow(8);
    chooser.Confirm();
    EXPECT_EQ(report.transdata(), 8);
    EXPECT_FALSE(report.Check1().isChecked());
    EXPECT_EQ(report.windowTitle(), QStringLiteral("固定资产折旧表"));
    EXPECT_EQ(reports::GridReportSettings::called()->name, QStringLiteral("gdzczhejiub"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT tablename FROM ymsz WHERE name = 'gdzczhejiub'")).toString(), QStringLiteral("固定资产折旧表"));
    EXPECT_TRUE(report.strPVQGdzcSql.isEmpty()) << "any report but the list drops the list's condition";
}

} // namespace
