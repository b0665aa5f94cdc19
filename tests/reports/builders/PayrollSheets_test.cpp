// The payroll sheet and summary in the report window: amounts, the grand total over the staff in
// the payroll, coloured totals, and the department view of a sheet grouped by department.
#include "ReportGridText.h"
#include "payroll/PayrollFixture.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/store/PayrollReports.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PUB_Report.h"

#include <QAction>

namespace {

using buildertest::cellColour;
using buildertest::gridRows;

// Fill expected on subtotal and grand-total rows of the payroll sheets.
const QColor kTotal(255, 255, 125);

// Fixture for the payroll output. A test first has PayrollReports build the work table, then opens
// the window on it with code 20 for the sheet or 21 for the summary; the window shows what was
// built before.
class PayrollSheetTest : public payrolltest::PayrollBookTest {
protected:
    void SetUp() override
    {
        PayrollBookTest::SetUp();
        // The wage items have to be defined first, because the statements and staff rows below use
        // them as column names.
        defineItems({{QStringLiteral("职员姓名"), {}},
                     {QStringLiteral("部门"), {}},
                     {QStringLiteral("基本工资"), WageItems::kNumber},
                     {QStringLiteral("奖金"), WageItems::kNumber}});
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Report] SET 职员姓名 = True, 部门 = True, 基本工资 = True, 奖金 = True"));
        // The fourth person's category keeps him out of the payroll, so his 999 and 9 must not
        // appear in any total. An empty category, as on 03, does not exclude anyone.
        const struct {
            const char* code;
            const char* department;
            const char* category;
            double pay;
            double bonus;
        } staff[] = {{"01", "财务部", "管理人员", 1234.5, 0}, {"02", "车间", "车间", 1000, 100}, {"03", "财务部", "", 2000, 0},
                     {"04", "车间", "不参与工资核算", 999, 9}};
        for (const auto& s : staff)
            addStaff(QString::fromUtf8(s.code), QString::fromUtf8(s.category),
                     {{"部门", QString::fromUtf8(s.department)}, {"基本工资", s.pay}, {"奖金", s.bonus}});
        // Groups by department alone, with no second key; tests that want a sheet by department
        // pass this sorter's name.
        addSorter(QStringLiteral("按部门"), QStringLiteral("部门"), QStringLiteral("(无)"));
        report.strReportNameT = QStringLiteral("工资发放表");
    }
    // The paging flag is global and is switched on by building a grouped sheet. Left set, it would
    // make the next test's ungrouped sheet open in the department view.
    void TearDown() override
    {
        mdlGlobal::gblnPayDeptPaging = false;
        PayrollBookTest::TearDown();
    }
    void open(int code, const QString& settingsRow)
    {
        reports::MarkCalled(settingsRow);
        report.setTransdata(code);
        report.Load();
    }
    PUB_Report report;
};

TEST_F(PayrollSheetTest, SheetShowsAmountsAndAGrandTotalOfTheStaffInThePayroll)
{
    // The empty sorter name asks for an ungrouped sheet, so there is one grand total and no switch
    // between departments.
    PayrollReports::BuildPayrollSheet(QStringLiteral("工资发放表"), QString());
    open(20, QStringLiteral("LaboragePutout"));
    EXPECT_EQ(report.windowTitle(), QStringLiteral("工资发放表输出"));
    // The pay adds up to 1,234.50 + 1,000 + 2,000 = 4,234.50, without the person outside the
    // payroll. A bonus of zero prints as an empty cell.
    EXPECT_EQ(gridRows(report.flexs()), QStringList({"职员姓名|部门|基本工资|奖金", "职员01|财务部|1,234.50|",
                                                     "职员02|车间|1,000.00|100.00", "职员03|财务部|2,000.00|",
                                                     "总 计||4,234.50|100.00"}));
    ui::FlexGrid& grid = report.flexs();
    EXPECT_EQ(cellColour(grid, 4, 3), kTotal);
    EXPECT_EQ(cellColour(grid, 1, 0), QColor(Qt::white));
    EXPECT_NE(cellColour(grid, 1, 1), kTotal);
    EXPECT_EQ(grid.ColAlignment(2), int(ui::FlexGrid::flexAlignRightCenter));
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_TRUE(report.cmdExport()->isVisible());
    EXPECT_FALSE(report.cmdFlipSwitch()->isVisible());
}

TEST_F(PayrollSheetTest, GridFontChangeLaysTheSheetOutWithoutAnotherGrandTotal)
{
    PayrollReports::BuildPayrollSheet(QStringLiteral("工资发放表"), QString());
    open(20, QStringLiteral("LaboragePutout"));
    // The font dialog is answered with the very font it was offered; confirming it is enough to
    // have the sheet laid out again.
    env.dialogs().answerFont([](const QFont& font) { return std::optional<QFont>(font); });
    report.ChooseGridFont();
    // Three staff rows and one total make four rows in the work table, and five in the grid with
    // its header. A second layout that added its total again would give five and six.
    EXPECT_EQ(report.flexs().Rows(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [L Temp]")).toInt(), 4);
}

TEST_F(PayrollSheetTest, GroupedSheetShowsOneDepartmentAtATime)
{
    PayrollReports::BuildPayrollSheet(QStringLiteral("工资发放表"), QStringLiteral("按部门"));
    // Building with a sorter turns department paging on; the window relies on this flag when it
    // loads, so it is checked before opening.
    ASSERT_TRUE(mdlGlobal::gblnPayDeptPaging);
    open(20, QStringLiteral("LaboragePutout"));
    ui::FlexGrid& grid = report.flexs();
    // The first page holds one department with its own total, 1,234.50 + 2,000 = 3,234.50. There
    // is nothing before it, so only the forward button is enabled.
    EXPECT_EQ(gridRows(grid), QStringList({"职员姓名|部门|基本工资|奖金", "职员01|财务部|1,234.50|", "职员03|财务部|2,000.00|",
                                           "合 计||3,234.50|"}));
    EXPECT_EQ(cellColour(grid, 3, 2), kTotal);
    EXPECT_EQ(report.cmdFlipSwitch()->text(), QStringLiteral("S"));
    EXPECT_FALSE(report.cmdFlip(0)->isEnabled());
    EXPECT_TRUE(report.cmdFlip(1)->isEnabled());
    EXPECT_EQ(report.payrollDeptName(), QStringLiteral("财务部"));

    // The second of two departments is also the last, so the two buttons swap their enabled state.
    report.cmdFlip(1)->trigger();
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("车间"));
    EXPECT_FALSE(report.cmdFlip(1)->isEnabled());
    EXPECT_TRUE(report.cmdFlip(0)->isEnabled());

    // The switch goes from one department at a time, S, to all of them, A, where paging has no
    // meaning and the flip button is hidden.
    report.cmdFlipSwitch()->trigger();
    EXPECT_EQ(report.cmdFlipSwitch()->text(), QStringLiteral("A"));
    EXPECT_FALSE(report.cmdFlip(0)->isVisible());
    // Header, two staff, subtotal, one staff, subtotal: the totals stand in rows 3 and 5, and row
    // 4 between them must keep its normal colour.
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(cellColour(grid, 3, 0), kTotal);
    EXPECT_EQ(cellColour(grid, 5, 0), kTotal);
    EXPECT_NE(cellColour(grid, 4, 2), kTotal);
    EXPECT_EQ(report.payrollDeptName(), QStringLiteral("ALL DEPT."));
}

TEST_F(PayrollSheetTest, GroupedSheetOfOneDepartmentHasNoSwitch)
{
    // With everyone in one department there is nothing to page through, so the grouped sheet
    // behaves like an ungrouped one: no switch, no department name, and five rows.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 部门 = '财务部'"));
    PayrollReports::BuildPayrollSheet(QStringLiteral("工资发放表"), QStringLiteral("按部门"));
    open(20, QStringLiteral("LaboragePutout"));
    EXPECT_FALSE(report.cmdFlipSwitch()->isVisible());
    EXPECT_EQ(report.flexs().Rows(), 5);
    EXPECT_EQ(report.payrollDeptName(), QString());
}

TEST_F(PayrollSheetTest, SummaryColoursItsLastRow)
{
    PayrollReports::BuildPayrollSummary(QStringLiteral("工资汇总表"));
    report.strReportNameT = QStringLiteral("工资汇总表");
    open(21, QStringLiteral("LaborageCount"));
    ui::FlexGrid& grid = report.flexs();
    EXPECT_EQ(report.windowTitle(), QStringLiteral("工资汇总表输出"));
    ASSERT_GE(grid.Rows(), 2);
    // The colouring goes by position, so this makes sure that the last row really is the total
    // before its colour is checked.
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 0), QStringLiteral("总计"));
    EXPECT_EQ(cellColour(grid, grid.Rows() - 1, 1), kTotal);
    EXPECT_NE(cellColour(grid, 1, 1), kTotal);
}

TEST_F(PayrollSheetTest, EmptyWorkTableGivesHeadersOnly)
{
    PayrollReports::BuildPayrollSummary(QStringLiteral("工资汇总表"));
    // The table is emptied after it was built, so its columns still supply the headings while
    // there is no last row to colour; the header must be left as the only row.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [L Temp]"));
    open(21, QStringLiteral("LaborageCount"));
    EXPECT_EQ(report.flexs().Rows(), 1);
    EXPECT_EQ(report.flexs().TextMatrix(0, 0), QStringLiteral("部门"));
}

} // namespace
