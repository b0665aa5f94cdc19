// The base-data lists of the report window and their filter: which rows each list takes, how its
// cells read, and how typed code ranges and the account level restrict them.
#include "ReportGridText.h"
#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PUB_Report.h"
#include "reports/builders/BaseDataLists.h"
#include "reports/builders/PUB_Report_Filter.h"

#include <QLineEdit>

namespace {

using buildertest::gridRows;

// Fixture for the base-data lists: open() builds a list, filter() narrows it through the filter
// window, and firstColumn() reads back the codes that are left.
class BaseDataListTest : public charttest::ChartBookTest {
protected:
    // The settings row is marked as the called one before Load, so that it is already current when
    // the list is built.
    void open(int code, const QString& settingsRow)
    {
        reports::MarkCalled(settingsRow);
        report.setTransdata(code);
        report.Load();
    }
    // The filter over the open report, with the code box (and level box) typed.
    void filter(const QString& codes, const QString& level = QStringLiteral("1"))
    {
        PUB_Report_Filter window(&report);
        window.Text2->setText(codes);
        window.Text1->setText(level);
        window.Confirm();
    }
    QStringList firstColumn() const
    {
        QStringList codes;
        // Row 0 is the header, so reading starts at row 1; a list without matches gives an empty
        // result.
        for (int r = 1; r < report.flexs().Rows(); ++r)
            codes << report.flexs().TextMatrix(r, 0);
        return codes;
    }
    PUB_Report report;
};

TEST_F(BaseDataListTest, ChartListsTheAccountsWithTheirCurrencyNameAndAdjustmentMark)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie"));
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "USD"}, {"biming", "美元"}, {"zsfs", "*"}});
    // Account 1002 is added before 1001, while the list is expected in code order.
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{"bbhs", "USD"}, {"qmth", true}});
    addAccount(QStringLiteral("1001"), QStringLiteral("现金"));
    // EUR is not in the currency table, which holds USD alone. The account must still be listed,
    // with an empty currency cell.
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{"fzhsxm", "客户"}, {"bbhs", "EUR"}});
    // This sub-account comes from the customer items of 1122 and must not get a row of its own:
    // four rows are the header and three accounts.
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("甲公司"),
                  QStringLiteral("客户"));
    open(10, QStringLiteral("kjkm"));
    EXPECT_EQ(report.windowTitle(), QStringLiteral("会计科目表"));
    EXPECT_EQ(report.flexs().FixedCols(), 2);
    const QStringList rows = gridRows(report.flexs());
    ASSERT_EQ(rows.size(), 4) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("科目代码|科目名称|帐簿形式|借贷|币别核算|辅助核算项目|计量单位|期末调汇"));
    EXPECT_EQ(rows[1], QStringLiteral("1001|现金|三栏帐|借||(无)||"));
    EXPECT_EQ(rows[2].section(u'|', 0, 4), QStringLiteral("1002|银行存款|三栏帐|借|美元"));
    EXPECT_FALSE(rows[2].section(u'|', 7).isEmpty()) << "a set adjustment mark is shown";
    EXPECT_EQ(rows[3].section(u'|', 0, 5), QStringLiteral("1122|应收账款|三栏帐|借||客户"))
        << "a currency the book does not have shows nothing";
}

TEST_F(BaseDataListTest, CurrencyShowsMultiplyOnlyForAStar)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie"));
    // Only a star means multiply. A slash, an empty text and a null all read as divide, so a
    // currency without a stated method still shows one.
    const struct {
        const char* code;
        QVariant zsfs;
    } cases[] = {{"A", QStringLiteral("*")}, {"B", QStringLiteral("/")}, {"C", QString()}, {"D", QVariant()}};
    for (const auto& c : cases)
        testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", c.code}, {"biming", c.code}, {"zsfs", c.zsfs}});
    open(11, QStringLiteral("hb"));
    EXPECT_EQ(report.reportTitle(), QStringLiteral("货币明细表"));
    EXPECT_EQ(gridRows(report.flexs()), QStringList({"货币代码|货币名称|折算方式", "A|A|乘法", "B|B|除法", "C|C|除法", "D|D|除法"}));
}

TEST_F(BaseDataListTest, ListsTakeTheirTitleFromTheChosenCategory)
{
    // The category's name is also its table's name. The blank in it makes the brackets necessary
    // in SQL, so the builder has to cope with such names too.
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [项目 甲] (dm TEXT(20), mc TEXT(50))"));
    testsupport::InsertRow(QStringLiteral("项目 甲"), {{"dm", "P1"}, {"mc", "一号工程"}});
    BaseDataLists::BuildUserCategoryList(report, QStringLiteral("项目 甲"));
    EXPECT_EQ(report.windowTitle(), QStringLiteral("项目 甲明细表"));
    EXPECT_EQ(gridRows(report.flexs()), QStringList({"项目 甲代码|项目 甲名称", "P1|一号工程"}));

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gys"));
    BaseDataLists::BuildSupplierList(report, QStringLiteral("供应商"));
    EXPECT_EQ(report.windowTitle(), QStringLiteral("供应商明细表"));
    EXPECT_EQ(report.flexs().Rows(), 1) << "an empty table gives the header alone";
    EXPECT_EQ(report.flexs().Cols(), 12);
}

TEST_F(BaseDataListTest, StaffWithoutDatesShowsEmptyCells)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zhiyuan"));
    // The entry and leaving dates are never set; they must print as empty cells, not as some
    // default date.
    testsupport::InsertRow(QStringLiteral("zhiyuan"), {{"职员代码", "001"}, {"职员姓名", "张三"}, {"职务", "会计"}});
    BaseDataLists::BuildStaffList(report, QStringLiteral("职员"));
    const QStringList rows = gridRows(report.flexs());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], QStringLiteral("职员代码|职员姓名|部门|职员类别|性别|出生日期|文化程度|住址|电话|职务|入职日期|离职日期"));
    EXPECT_EQ(rows[1], QStringLiteral("001|张三||||||||会计||"));
    EXPECT_EQ(report.flexs().ColAlignment(9), int(ui::FlexGrid::flexAlignRightCenter));
}

TEST_F(BaseDataListTest, FilterTakesCodesAndTextRanges)
{
    // Codes of different lengths with common beginnings tell a text comparison from a numeric one:
    // as text, 1012 lies between 101 and 109, while 1091 comes after 109.
    for (const char* code : {"10", "101", "1012", "109", "1091", "11", "203", "2031"})
        addAccount(QString::fromLatin1(code), QStringLiteral("科目"));
    open(10, QStringLiteral("kjkm"));
    // A single code must match exactly, so 203 does not bring in 2031. Blanks are not trimmed, so
    // the part after "101, " finds nothing. An open end compares with an empty text: "101-" has no
    // code below its upper bound, while "-109" takes everything up to 109. Of "1-2-3" only the
    // first two parts count, so codes from 1 to 2 are listed.
    const struct {
        const char* typed;
        QStringList codes;
    } cases[] = {
        {"101-109,203", {"101", "1012", "109", "203"}},
        {"", {"10", "101", "1012", "109", "1091", "11", "203", "2031"}},
        {"101, 203", {"101"}},
        {"101-", {}},
        {"-109", {"10", "101", "1012", "109"}},
        {"1-2-3", {"10", "101", "1012", "109", "1091", "11"}},
    };
    for (const auto& c : cases) {
        // The level is the same in every case, so that only the typed codes make the difference.
        filter(QString::fromUtf8(c.typed), QStringLiteral("3"));
        EXPECT_EQ(firstColumn(), c.codes) << c.typed;
        // The header and the two fixed columns have to survive each rebuild, also when no account
        // matches.
        EXPECT_EQ(report.flexs().TextMatrix(0, 0), QStringLiteral("科目代码"));
        EXPECT_EQ(report.flexs().FixedCols(), 2);
    }
}

TEST_F(BaseDataListTest, FilterLevelListsTheAccountsDownToThatLevel)
{
    // Three levels with widths 4, 2 and 2 make full codes of 4, 6 and 8 characters.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET kmjs = 3, km1 = 4, km2 = 2, km3 = 2"));
    for (const char* code : {"101", "1002", "10020", "100201", "10020101"})
        addAccount(QString::fromLatin1(code), QStringLiteral("科目"));
    open(10, QStringLiteral("kjkm"));
    filter({}, QStringLiteral("2"));
    // Level 2 reaches to 4 + 2 = 6 characters. The code of 8 is too deep, and 10020 with its 5
    // fits no level; 101 is shorter than the first width and is kept. The order is that of text,
    // so 101 comes last.
    EXPECT_EQ(firstColumn(), QStringList({"1002", "100201", "101"}));
    // Zero, a level beyond the book's three, a fraction and a word are no valid levels; each
    // leaves the list unrestricted, with all five accounts.
    for (const char* ignored : {"0", "7", "1.5", "abc"}) {
        filter({}, QString::fromLatin1(ignored));
        EXPECT_EQ(firstColumn().size(), 5) << ignored;
    }
}

TEST_F(BaseDataListTest, FilterLevelStepsWithinTheBooksLevels)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET kmjs = 2"));
    reports::MarkCalled(QStringLiteral("kjkm"));
    PUB_Report_Filter window(&report);
    window.StepLevel(-1);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("1"));
    // Two steps up from 1 would reach 3, but the book has two levels, so the box stops at 2.
    window.StepLevel(1);
    window.StepLevel(1);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("2"));
}

TEST_F(BaseDataListTest, FilterKeepsQuotesInsideTheLiteral)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM bibie"));
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "A'B"}, {"biming", "甲"}, {"zsfs", "*"}});
    testsupport::InsertRow(QStringLiteral("bibie"), {{"bbdm", "C"}, {"biming", "乙"}, {"zsfs", "*"}});
    open(11, QStringLiteral("hb"));
    filter(QStringLiteral("A'B"));
    EXPECT_EQ(firstColumn(), QStringList({"A'B"}));
    // The whole text has to be compared as one code. If its quote ended the literal, the rest
    // would be a condition that is true for every row and both currencies would be listed.
    filter(QStringLiteral("x' OR 'a'='a"));
    EXPECT_TRUE(firstColumn().isEmpty());
}

TEST_F(BaseDataListTest, FilterCancelLeavesTheReport)
{
    addAccount(QStringLiteral("101"), QStringLiteral("科目"));
    open(10, QStringLiteral("kjkm"));
    {
        PUB_Report_Filter window(&report);
        // No account has this code, so the list would be empty if the typed text were applied in
        // spite of the cancel.
        window.Text2->setText(QStringLiteral("999"));
        window.reject();
    }
    EXPECT_EQ(firstColumn(), QStringList({"101"}));
}

} // namespace
