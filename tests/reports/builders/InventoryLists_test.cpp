// The inventory master-data lists of the report window.
#include "ReportGridText.h"
#include "inventory/InventoryBook.h"

#include "core/mdlDAO.h"
#include "reports/PUB_Report.h"
#include "reports/builders/InventoryLists.h"

#include <QAction>

namespace {

using buildertest::gridRows;

// Fixture for the inventory lists, which need only a code and Load; neither a month nor a filter
// is involved.
class InventoryListTest : public inventorytest::InventoryBookTest {
protected:
    void open(int code)
    {
        report.setTransdata(code);
        report.Load();
    }
    PUB_Report report;
};

TEST_F(InventoryListTest, CostingMethodNames)
{
    // The codes are matched exactly, including case: f01 gives no name although F01 does. Unknown
    // and empty codes give an empty text and no error.
    const struct {
        const char* code;
        const char* name;
    } cases[] = {{"F01", "先进先出法"}, {"F03", "月末加权平均法"}, {"F06", "计划成本法"}, {"", ""}, {"F07", ""}, {"f01", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(InventoryLists::CheckJJFS(QString::fromLatin1(c.code)), QString::fromUtf8(c.name)) << c.code;
}

TEST_F(InventoryListTest, ItemsShowTheirCategoryMethodSaleAndAccountsWithItems)
{
    // The item below carries a different, outdated category name of its own; the list must show
    // the name held here.
    testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{"chlbdm", "01"}, {"chlbmc", "原材料"}, {"chlbdykm", "1403"}});
    addItem(QStringLiteral("A1"), QStringLiteral("F06"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE cunhuodaima SET chmc = '钢板', chlbmc = '旧名', chsfxs = True, chxssrkm = '5101', "
                                      "chhsxm1 = '01', chxscbkm = '5401', chhsxm2 = '', chlbdykm = '1403' WHERE chdm = 'A1'"));
    // A0 is added after A1 but has to come first in the list. It has no costing method, so that
    // cell stays empty.
    addItem(QStringLiteral("A0"), QString());
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE cunhuodaima SET chmc = '螺丝', chsfxs = False WHERE chdm = 'A0'"));
    addItem(QStringLiteral("B1"), QStringLiteral("F01"));
    // No category 99 exists, so this item drops out and only two items follow the header.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE cunhuodaima SET chlb = '99' WHERE chdm = 'B1'"));
    open(31);
    EXPECT_EQ(report.windowTitle(), QStringLiteral("货品信息表"));
    const QStringList rows = gridRows(report.flexs());
    ASSERT_EQ(rows.size(), 3) << "an item without its category row is left out";
    const QStringList first = rows[1].split(u'|');
    EXPECT_EQ(first[0], QStringLiteral("A0"));
    EXPECT_EQ(first[5], QString());
    // The sale column joins the item's name and a phrase that depends on chsfxs.
    EXPECT_EQ(first[10], QStringLiteral("螺丝不用于销售"));
    const QStringList second = rows[2].split(u'|');
    EXPECT_EQ(second[2], QStringLiteral("原材料")) << "the category's own name";
    EXPECT_EQ(second[5], QStringLiteral("计划成本法"));
    EXPECT_EQ(second[10], QStringLiteral("钢板用于销售"));
    // An account with an item prints as account, dash, item; the empty chhsxm2 leaves the cost
    // account as plain 5401, without a dash.
    EXPECT_EQ(second[11], QStringLiteral("5101-01"));
    EXPECT_EQ(second[12], QStringLiteral("5401"));
    EXPECT_EQ(second[14], QStringLiteral("1403"));
}

TEST_F(InventoryListTest, CategoriesAndWarehousesInCodeOrder)
{
    // Categories, like the warehouses below, are added in reverse order, so the expected rows
    // prove the sorting.
    testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{"chlbdm", "02"}, {"chlbmc", "产成品"}, {"chlbdykm", "1405"}});
    testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{"chlbdm", "01"}, {"chlbmc", "原材料"}, {"chlbdykm", "1403"}});
    open(30);
    EXPECT_EQ(gridRows(report.flexs()), QStringList({"类别代码|类别名称", "01|原材料", "02|产成品"}));
    addWarehouse(QStringLiteral("2"));
    addWarehouse(QStringLiteral("1"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE cangkudingyi SET ckdz = '北路1号' WHERE ckdm = '1'"));
    // The same window is loaded a second time with another code; the title, headings and rows of
    // the first list must all be replaced.
    report.setTransdata(32);
    report.Load();
    EXPECT_EQ(report.windowTitle(), QStringLiteral("仓库信息表"));
    EXPECT_EQ(gridRows(report.flexs()), QStringList({"仓库代码|仓库名称|仓库地址", "1|仓库1|北路1号", "2|仓库2|"}));
    EXPECT_FALSE(report.toolbarButton(4)->isVisible());
}

} // namespace
