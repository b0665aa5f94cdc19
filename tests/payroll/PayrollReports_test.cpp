// The payroll outputs: sort clauses, the sheet and summary work table, pay-slip ranges and layout,
// and the export of the sheet and summary to files.
#include "PayrollFixture.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/PAY_Data_Export.h"
#include "payroll/store/PayrollReports.h"
#include "support/ArgMarkers.h"
#include "support/XlsxReader.h"

#include <QFileInfo>

namespace {

using namespace PayrollReports;

// The tests share five staff in two departments and one sorter. Staff 04 has the category that
// takes no part in payroll, so its 999 must not show up in any list or sum; 03 has no category at
// all and still counts.
class PayrollReportsTest : public payrolltest::PayrollBookTest {
protected:
    void SetUp() override
    {
        // The base has to prepare the book first, since the items, staff and sorter below are
        // stored in it.
        PayrollBookTest::SetUp();
        defineItems({{QStringLiteral("职员姓名"), {}},
                     {QStringLiteral("部门"), {}},
                     {QStringLiteral("基本工资"), WageItems::kNumber},
                     {QStringLiteral("奖金"), WageItems::kNumber}});
        // Without a WHERE this chooses the same three columns for every report definition. 奖金 is
        // left unchosen so that a test can add it as a change.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Report] SET 职员姓名 = True, 部门 = True, 基本工资 = True"));
        const struct {
            const char* code;
            const char* department;
            const char* category;
            double pay;
        } staff[] = {{"01", "财务部", "管理人员", 3000.10}, {"02", "车间", "车间", 1000.20}, {"03", "财务部", "", 2000.30},
                     {"04", "车间", "不参与工资核算", 999}, {"05", "车间", "车间", 500.45}};
        for (const auto& s : staff)
            addStaff(QString::fromUtf8(s.code), QString::fromUtf8(s.category),
                     {{"部门", QString::fromUtf8(s.department)}, {"基本工资", s.pay}});
        // Sorts by 部门 first and, inside a department, by 基本工资 from high to low; the false asks for
        // the descending order.
        addSorter(QStringLiteral("按部门"), QStringLiteral("部门"), QStringLiteral("基本工资"), false);
    }
    // Gives each work row as name/department/pay/key in [Order ID] order. Nz turns a missing value
    // into an empty piece, so the number of slashes stays the same for subtotal rows.
    static QStringList work()
    {
        return column(QStringLiteral("SELECT Nz(职员姓名,'') & '/' & Nz(部门,'') & '/' & Nz(基本工资,'') & '/' & [Key ID] "
                                     "FROM [L Temp] ORDER BY [Order ID]"));
    }
};

TEST_F(PayrollReportsTest, SortClausesFollowTheSorter)
{
    EXPECT_EQ(BuildSortOrder(QStringLiteral("按部门")), QStringLiteral(" ORDER BY [部门],[基本工资] DESC"));
    // The sub-order leaves out the main key and keeps the rest, for use where the rows are already
    // split by that key.
    EXPECT_EQ(BuildSubSortOrder(QStringLiteral("按部门")), QStringLiteral(" ORDER BY [基本工资] DESC"));
    // An unknown sorter gives an empty clause, so the text can be appended to a query without a
    // check.
    EXPECT_EQ(BuildSortOrder(QStringLiteral("没有")), QString());
}

// SaveSorter answers an empty string on success and otherwise the message to show. A new sorter
// passes true with no old name and no digest; a change passes the old name and the digest of what
// was loaded.
TEST_F(PayrollReportsTest, SortersNeedAFreeNameAndAMainKey)
{
    SorterRow row;
    // The trailing blank is intended: the sorter is found below as 按工资, so the name is trimmed
    // when saved.
    row.name = QStringLiteral("按工资 ");
    EXPECT_EQ(SaveSorter(true, {}, {}, row), QStringLiteral("请选择主关键字！"));
    row.keys[0] = QStringLiteral("基本工资");
    row.ascending[0] = false;
    EXPECT_EQ(SaveSorter(true, {}, {}, row), QString());
    EXPECT_EQ(BuildSortOrder(QStringLiteral("按工资")), QStringLiteral(" ORDER BY [基本工资] DESC"));
    row.name = QStringLiteral("按部门");
    EXPECT_EQ(SaveSorter(true, {}, {}, row), QStringLiteral("相同的排序器名称已经存在，请您换一个！"));
    // Renaming onto another sorter's name is refused like creating it twice, while saving under
    // its own name, a few lines down, is no clash.
    EXPECT_EQ(SaveSorter(false, QStringLiteral("按工资"), SorterDigest(QStringLiteral("按工资")), row), QStringLiteral("相同的排序器名称已经存在，请您换一个！"));
    row.name = QStringLiteral("按工资");
    row.keys[1] = QStringLiteral("部门");
    EXPECT_EQ(SaveSorter(false, QStringLiteral("按工资"), SorterDigest(QStringLiteral("按工资")), row), QString());
    // The second key's direction was not set and comes out ascending, as there is no DESC.
    EXPECT_EQ(BuildSubSortOrder(QStringLiteral("按工资")), QStringLiteral(" ORDER BY [部门]"));
}

// Two windows load the sorter 按部门; A saves a change, renames it or deletes it, then B saves or
// deletes what it loaded: B is refused, A's change stays, and no sorter comes back under the old name.
TEST_F(PayrollReportsTest, ASorterAnotherWindowChangedSinceItWasLoadedIsNotWrittenOver)
{
    const QString name = QStringLiteral("按部门");
    const struct {
        const char* what;
        // What window A does between B's loading and B's saving. It answers SaveSorter's or
        // DeleteSorter's message, empty when the step went through.
        std::function<QString()> a;
        QStringList stored;
    } cases[] = {
        {"changed", [&] { SorterRow r = ReadSorter(name); r.keys[1] = QStringLiteral("奖金"); return SaveSorter(false, name, r.loaded, r); },
         {"按部门/奖金/1"}},
        {"renamed", [&] { SorterRow r = ReadSorter(name); r.name = QStringLiteral("按部门A"); return SaveSorter(false, name, r.loaded, r); },
         {"按部门A/基本工资/1"}},
        {"deleted", [&] { return DeleteSorter(name, SorterDigest(name)); }, {}},
    };
    // Removes the sorter added in SetUp along with its table, so every case starts with the one
    // that addSorter puts in.
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [GZOut Sort]"));
    const auto stored = [] {
        return column(QStringLiteral("SELECT SortName & '/' & SecondKey & '/' & CollectFirst FROM [GZOut Sort] ORDER BY SortName"));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addSorter(name, QStringLiteral("部门"), QStringLiteral("基本工资"), false);
        // B must read before A acts; the digest in b.loaded then describes the older state. The
        // digest for the delete is taken at the same moment, as a list window would hold it.
        SorterRow b = ReadSorter(name);
        const QByteArray listed = SorterDigest(name);
        ASSERT_EQ(c.a(), QString());
        // B needs a change of its own, so that a save wrongly let through would be seen in the
        // stored row.
        b.collectFirst = false;
        EXPECT_EQ(SaveSorter(false, name, b.loaded, b), loadedrecord::kChangedRecordMessage);
        // Deleting needs the same check as saving: otherwise B would remove a sorter it has never
        // seen in its present form. If A has already deleted it, B gets the same message.
        EXPECT_EQ(DeleteSorter(name, listed), loadedrecord::kChangedRecordMessage);
        EXPECT_EQ(stored(), c.stored);
        mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [GZOut Sort]"));
    }
    // With nothing changed in between, the save and the delete go through.
    addSorter(name, QStringLiteral("部门"), QStringLiteral("基本工资"));
    SorterRow b = ReadSorter(name);
    b.collectFirst = false;
    EXPECT_EQ(SaveSorter(false, b.name, b.loaded, b), QString());
    EXPECT_EQ(stored(), QStringList{"按部门/基本工资/0"});
    EXPECT_EQ(DeleteSorter(b.name, SorterDigest(b.name)), QString());
    EXPECT_EQ(stored(), QStringList{});
}

// The same for a report definition: A chooses another item or renames it, B's save is refused.
TEST_F(PayrollReportsTest, ADefinitionAnotherWindowChangedSinceItWasLoadedIsNotWrittenOver)
{
    const QString sheet = QStringLiteral("工资发放表");
    // Listed holds the items the window offers, shown or chosen is the subset that is ticked;
    // items listed but not chosen are switched off by a save.
    const QStringList listed = {QStringLiteral("职员姓名"), QStringLiteral("部门"), QStringLiteral("基本工资"), QStringLiteral("奖金")};
    const QStringList shown = {QStringLiteral("职员姓名"), QStringLiteral("部门"), QStringLiteral("基本工资")};
    const struct {
        const char* what;
        const char* renameTo;
        QStringList aChooses;
    } cases[] = {
        {"item chosen", "工资发放表", {"职员姓名", "部门", "基本工资", "奖金"}},
        {"renamed", "车间工资表", {"职员姓名", "部门", "基本工资"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the definition back to its first name and choice, whichever of the two names the
        // previous case left it under.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Report] SET ReportName = '工资发放表', 奖金 = False WHERE ReportName IN ('工资发放表', '车间工资表')"));
        // Both digests are taken before either save, so they are two windows' views of the same
        // state.
        const QByteArray a = DefinitionDigest(sheet);
        const QByteArray b = DefinitionDigest(sheet);
        const QString renamed = QString::fromUtf8(c.renameTo);
        ASSERT_EQ(SaveDefinition(sheet, a, renamed, listed, c.aChooses, false), QString());
        EXPECT_EQ(SaveDefinition(sheet, b, sheet, listed, {QStringLiteral("职员姓名")}, false), loadedrecord::kChangedRecordMessage);
        EXPECT_EQ(ChosenItems(renamed), c.aChooses);
        // B's refused save must not have added a second definition under the old name after A
        // renamed it.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [GZOut Report] WHERE ReportName IN ('工资发放表', '车间工资表')")).toInt(), 1);
    }
    // Unchanged in between: saved; a number item as the first column and another definition's name
    // are refused inside.
    const QString name = QStringLiteral("车间工资表");
    // Refused because the first column must not be a number item; a subtotal row needs that place
    // for its label.
    EXPECT_EQ(SaveDefinition(name, DefinitionDigest(name), name, listed, {QStringLiteral("基本工资")}, false), kFirstColumnNumberMessage);
    EXPECT_EQ(SaveDefinition(name, DefinitionDigest(name), QStringLiteral("工资条"), listed, shown, false),
              QStringLiteral("相同的过滤器名称已经存在，请重新输入！"));
    EXPECT_EQ(SaveDefinition(name, DefinitionDigest(name), name, listed, {QStringLiteral("部门")}, false), QString());
    // The save replaces the earlier choice as a whole and does not add to it.
    EXPECT_EQ(ChosenItems(name), QStringList{QStringLiteral("部门")});
}

TEST_F(PayrollReportsTest, SheetSubtotalsEachDepartment)
{
    // The subtotals follow from the staff rows: 3000.10 + 2000.30 = 5000.4 and 1000.20 + 500.45 =
    // 1500.65, without the 999 of staff 04. A subtotal row has its label in the first column and
    // an empty 部门, so [Key ID] is what still ties it to its department.
    BuildPayrollSheet(QStringLiteral("工资发放表"), QStringLiteral("按部门"));
    EXPECT_TRUE(mdlGlobal::gblnPayDeptPaging);
    const QStringList rows = work();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringLiteral("职员01/财务部/3000.1/财务部"));
    EXPECT_EQ(rows[1], QStringLiteral("职员03/财务部/2000.3/财务部"));
    EXPECT_EQ(rows[2], QStringLiteral("合 计//5000.4/财务部"));
    EXPECT_EQ(rows[3], QStringLiteral("职员02/车间/1000.2/车间"));
    EXPECT_EQ(rows[4], QStringLiteral("职员05/车间/500.45/车间"));
    EXPECT_EQ(rows[5], QStringLiteral("合 计//1500.65/车间"));

    // Without a sorter there are no subtotals and the key stays empty. The paging flag is global,
    // so the build must also set it back to false, and the four rows show that the earlier content
    // of [L Temp] was replaced.
    BuildPayrollSheet(QStringLiteral("工资发放表"), QString());
    EXPECT_FALSE(mdlGlobal::gblnPayDeptPaging);
    EXPECT_EQ(work(), QStringList({"职员01/财务部/3000.1/", "职员02/车间/1000.2/", "职员03/财务部/2000.3/", "职员05/车间/500.45/"}));
}

TEST_F(PayrollReportsTest, DepartmentsAndSortersHoldingArgumentMarkersKeepTheirNames)
{
    // Each round renames the department from its last name to the next, so the update needs to
    // know what it is called at the moment.
    QString previous = QStringLiteral("财务部");
    for (const QString& name : testsupport::argMarkerNames()) {
        // Both values go into one arg call, which fills the places in a single pass. With chained
        // calls a "%2" inside the first name would be taken for the next place.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [zhiyuan] SET [部门] = %1 WHERE [部门] = %2").arg(mdlDAO::QuoteSql(name), mdlDAO::QuoteSql(previous)));
        previous = name;
        BuildPayrollSheet(QStringLiteral("工资发放表"), QStringLiteral("按部门"));
        // The department passes through the build as data and must arrive in [Key ID] unchanged,
        // whatever markers it holds.
        EXPECT_EQ(column(QStringLiteral("SELECT [Key ID] FROM [L Temp] WHERE 职员姓名 = '职员01'")), QStringList{name});

        SorterRow row;
        row.name = name;
        row.keys[0] = QStringLiteral("部门");
        row.collectFirst = true;
        ASSERT_EQ(SaveSorter(true, {}, {}, row), QString()) << name.toStdString();
        EXPECT_TRUE(ReadSorter(name).collectFirst) << name.toStdString();
        EXPECT_EQ(BuildSortOrder(name), QStringLiteral(" ORDER BY [部门]")) << name.toStdString();
    }
}

// The total is the sum of the department rows, 5000.4 + 1500.65 = 6501.05, and stands last in
// [Order ID] order. Staff 04 is left out here as well.
TEST_F(PayrollReportsTest, SummaryHasOneRowPerDepartmentAndATotal)
{
    BuildPayrollSummary(QStringLiteral("工资汇总表"));
    EXPECT_EQ(column(QStringLiteral("SELECT 部门 & '/' & 基本工资 FROM [L Temp] ORDER BY [Order ID]")),
              QStringList({"财务部/5000.4", "车间/1500.65", "总计/6501.05"}));
}

TEST_F(PayrollReportsTest, SummaryWithoutNumberItemsKeepsEveryDepartmentAndAddsTheTotal)
{
    // With no number item chosen there is nothing to add up, so the list of sums is empty. The
    // departments and the total row must still be written.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Report] SET 基本工资 = False"));
    BuildPayrollSummary(QStringLiteral("工资汇总表"));
    EXPECT_EQ(column(QStringLiteral("SELECT 部门 FROM [L Temp] ORDER BY [Order ID]")), QStringList({"财务部", "车间", "总计"}));
}

TEST_F(PayrollReportsTest, PaySlipsTakeTheRangesAndTheOrder)
{
    const QString range = BuildRangeFilter({}, {}, QStringLiteral("02"), QStringLiteral("04"));
    EXPECT_EQ(range, QStringLiteral("(([职员代码]>='02' AND [职员代码]<='04'))"));
    // The range 02 to 04 covers three staff, but 04 takes no part in payroll, so 2 slips are
    // counted.
    EXPECT_EQ(BuildPaySlips(QStringLiteral("工资条"), range, QStringLiteral(" ORDER BY [职员代码] DESC")), 2);
    // Read without ORDER BY on purpose of the check: the rows have to lie in [L Temp] in the order
    // the slips were asked for.
    EXPECT_EQ(column(QStringLiteral("SELECT 职员姓名 FROM [L Temp]")), QStringList({"职员03", "职员02"}));
    // A range that matches nobody answers 0 slips and is not an error.
    EXPECT_EQ(BuildPaySlips(QStringLiteral("工资条"), BuildRangeFilter(QStringLiteral("X"), {}, {}, {}), {}), 0);
}

class PayrollExportTest : public PayrollReportsTest {
protected:
    void SetUp() override
    {
        PayrollReportsTest::SetUp();
        // The window works from these fields, so they must be set before ExportTo; tests of
        // another report overwrite them.
        window.pstrReportName = QStringLiteral("工资发放表");
        window.pstrFieldList = QStringLiteral("[职员姓名], [部门], [基本工资]");
    }
    // Exports as "Excel 97" and answers the success message.
    QStringList exportExcel(const QString& file)
    {
        // The answer has to be registered before the export, because the message box comes up
        // inside ExportTo. The brackets are escaped, as the text is matched as a pattern.
        env.dialogs().expectMsgBox(QStringLiteral("^数据已经成功导出到文件\\[") + file + QStringLiteral("\\]中！$"),
                                   dialogs::vbOK);
        EXPECT_TRUE(window.ExportTo(PUB_Data_Export::Excel97, env.path(file)));
        // The check reads the written file back, so it covers sheet name, headings and rows as
        // they were stored, not what the window believes it wrote.
        return testsupport::readXlsx(env.path(file));
    }
    PAY_Data_Export window;
};

TEST_F(PayrollExportTest, SheetExportsTheDepartmentOnScreenInOrderOnItsNamedSheet)
{
    BuildPayrollSheet(QStringLiteral("工资发放表"), QStringLiteral("按部门"));
    // Stored order differs from [Order ID] order: the first staff row is moved behind its subtotal.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [L Temp] SET [Order ID] = 100 WHERE [Order ID] = 1"));
    // The reader leaves out empty cells, so a subtotal row reads "合 计|amount".
    const struct {
        const char* dept;
        QStringList expected;
    } cases[] = {
        {"车间",
         {"sheet:工资发放表_车间", "职员姓名|部门|基本工资", "职员02|车间|1000.2", "职员05|车间|500.45", "合 计|1500.65"}},
        {"ALL DEPT.",
         {"sheet:工资发放表_所有部门", "职员姓名|部门|基本工资", "职员03|财务部|2000.3", "合 计|5000.4",
          "职员02|车间|1000.2", "职员05|车间|500.45", "合 计|1500.65", "职员01|财务部|3000.1"}},
        // A value that would widen the condition if it reached the statement unquoted.
        {"车间' OR '1'='1", {"sheet:工资发放表_车间' OR '1'='1", "职员姓名|部门|基本工资"}},
    };
    for (const auto& c : cases) {
        window.pstrDeptName = QString::fromUtf8(c.dept);
        EXPECT_EQ(exportExcel(QStringLiteral("工资.xlsx")), c.expected) << c.dept;
    }
}

TEST_F(PayrollExportTest, UnpagedSummaryExportsEveryRowWithTheTotalLastOnTheReportsSheet)
{
    // No department is named in this test, so the sheet bears the report's name without a suffix
    // and the total row is exported along with the departments.
    BuildPayrollSummary(QStringLiteral("工资汇总表"));
    window.pstrReportName = QStringLiteral("工资汇总表");
    window.pstrFieldList = QStringLiteral("[部门], [基本工资]");
    EXPECT_EQ(exportExcel(QStringLiteral("汇总.xlsx")),
              QStringList({"sheet:工资汇总表", "部门|基本工资", "财务部|5000.4", "车间|1500.65", "总计|6501.05"}));
}

TEST_F(PayrollExportTest, HostileFieldListIsRefusedAndNothingIsWritten)
{
    BuildPayrollSheet(QStringLiteral("工资发放表"), QString());
    // A field list has to consist of bracketed names only. Text behind a name, a subquery and an
    // empty list end alike: the error box, false as the answer, and no file.
    for (const char* fields : {"[职员姓名] FROM [L Temp]; DROP TABLE zhiyuan; --", "[职员姓名], (SELECT 1)", ""}) {
        window.pstrFieldList = QString::fromUtf8(fields);
        env.dialogs().expectMsgBox(QStringLiteral("^没有可以导出的数据列。$"), dialogs::vbOK);
        EXPECT_FALSE(window.ExportTo(PUB_Data_Export::Excel97, env.path(QStringLiteral("坏.xlsx")))) << fields;
        EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbCritical);
        EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("坏.xlsx"))));
    }
    // The statement carried in the first field list was not executed: the staff table is still
    // there.
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("zhiyuan")));
}

// These functions work on their arguments alone, so the test needs no book.
TEST(PaySlipLayout, RangesLayoutAndFitting)
{
    EXPECT_EQ(BuildRangeFilter({}, {}, {}, {}), QString());
    // Arguments are department from and to, then staff from and to. Each range gets its own
    // brackets and an open end is left out; the quote in 9' is doubled so that it stays inside the
    // SQL text.
    EXPECT_EQ(BuildRangeFilter(QStringLiteral("01"), {}, {}, QStringLiteral("9'")),
              QStringLiteral("(([部门代码]>='01') AND ([职员代码]<='9'''))"));

    // 14 items at 6 cells a row need 3 rows, the last one partly filled. 15 slips at 7 a page need
    // 3 pages, the last holding a single slip. Both divisions round up.
    const SlipLayout l = ComputeSlipLayout(200, 287, 14, 15);
    EXPECT_EQ(l.cellsPerRow, 6);
    EXPECT_EQ(l.rowsPerSlip, 3);
    EXPECT_EQ(l.slipHeight, 34);
    EXPECT_EQ(l.slipsPerPage, 7);
    EXPECT_EQ(l.pages, 3);
    // The smallest paper is 60 by 40, both inclusive; one unit less in either direction is
    // refused.
    EXPECT_FALSE(PaperLargeEnough(200, 39));
    EXPECT_FALSE(PaperLargeEnough(59, 287));
    EXPECT_TRUE(PaperLargeEnough(60, 40));

    // Text that is too long loses its end without any mark; both longer samples keep their first
    // six characters, and short text comes back unchanged.
    EXPECT_EQ(FitSlipText(QStringLiteral("一二三四五六七")), QStringLiteral("一二三四五六"));
    EXPECT_EQ(FitSlipText(QStringLiteral("a一二三四五六")), QStringLiteral("a一二三四五"));
    EXPECT_EQ(FitSlipText(QStringLiteral("abc")), QStringLiteral("abc"));
}

} // namespace
