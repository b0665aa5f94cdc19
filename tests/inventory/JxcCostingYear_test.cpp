// The cost layers outside the posting run: the year roll of December's layers into the new year's
// opening, and costing a posted month again.
#include "inventory/costing/JxcCosting.h"
#include "inventory/costing/mdlJXCPublic.h"

#include "InventoryBook.h"

namespace {

using inventorytest::InventoryBookTest;

// The tests put layers into jxckcgcb, call the roll or the recosting directly and compare the
// tables afterwards. The roll reads the layers of month 12 and writes them twice, as periods 13
// and 1, and it rebuilds the opening stock in jxckcyeb from them. Recosting works on the layers of
// the month it is given. SetUp switches the module on, which the roll needs before it does
// anything.
class CostingYearTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("1"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfqyjxc]=True"));
        addWarehouse(QStringLiteral("A"));
        addWarehouse(QStringLiteral("B"));
    }
    // Quantities, costs and values are passed as text, so 0 and 0.00 can both be stored and an
    // expected string can show how a figure was written. The unit cost comes last because most
    // layers here leave it at 10.
    static void layer(const QString& item, const QString& warehouse, const QString& month, const QString& sl, const QString& je,
                      const QString& pc, const QString& dj = QStringLiteral("10"))
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), warehouse},
                                                            {QStringLiteral("sl"), sl}, {QStringLiteral("dj"), dj},
                                                            {QStringLiteral("je"), je}, {QStringLiteral("pc"), pc},
                                                            {QStringLiteral("fsrq"), month}});
    }
    static QStringList opening()
    {
        QStringList out = column(QStringLiteral("SELECT [chdm] & '/' & [ckdm] & '/' & [js] & '/' & [jz] FROM [jxckcyeb]"));
        // The query has no ORDER BY, so the rows are sorted before they are compared.
        out.sort();
        return out;
    }
    // "chdm/ckdm/sl/dj/je/pc/fsrq" with fsrq "13" and "1" written as the same list twice.
    static QStringList bothPeriods(const QStringList& rows)
    {
        QStringList out;
        // The row 001/A/2/10/20.00/1 becomes one text ending in /13 and one ending in /1. The
        // second sorts before the first, so the list is sorted again after the loop.
        for (const QString& row : rows)
            out << row + QStringLiteral("/13") << row + QStringLiteral("/1");
        out.sort();
        return out;
    }
};

// Warehouse A holds lots 1 to 4, of which 1 and 3 have neither quantity nor value. Lots 2 and 4
// remain and become 1 and 2, keeping their order, since the numbers tell which lot is older.
TEST_F(CostingYearTest, LotsLoseTheirEmptyLayersAndAreNumberedAfresh)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("20.00"), QStringLiteral("2"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("3"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("36.00"), QStringLiteral("4"), QStringLiteral("12"));
    // A parked value survives with its zero quantity; another period and the old opening go.
    layer(QStringLiteral("001"), QStringLiteral("B"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("33.00"), QStringLiteral("1"));
    // This November layer must not be carried forward, and the leftover layer of period 13 below
    // must be replaced rather than added to.
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("11"), QStringLiteral("9"), QStringLiteral("90"), QStringLiteral("1"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("13"), QStringLiteral("7"), QStringLiteral("70"), QStringLiteral("1"));
    // The old opening of 7 units worth 70 gives way to the rolled one.
    addOpeningStock(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("7"), QStringLiteral("70"));

    mdlJXCPublic::RollCostLayersToNewYear(QStringLiteral("2024"));

    EXPECT_EQ(layers(), bothPeriods({QStringLiteral("001/A/2/10/20.00/1"), QStringLiteral("001/A/3/12/36.00/2"),
                                     QStringLiteral("001/B/0/10/33.00/1")}));
    // The opening adds up the lots of a warehouse: 2 + 3 units and 20.00 + 36.00 make 001/A/5/56.
    // Warehouse B keeps its value of 33 against a quantity of zero.
    EXPECT_EQ(opening(), (QStringList{QStringLiteral("001/A/5/56"), QStringLiteral("001/B/0/33")}));
}

// An item kept in lots still needs a layer in its warehouse when all its lots are empty. One layer
// numbered 1 is written, with its unit cost set to 0 although both old lots had 10, and the
// opening gets a zero row.
TEST_F(CostingYearTest, AllEmptyLotsLeaveOneZeroLayer)
{
    addItem(QStringLiteral("001"), QStringLiteral("F02"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("2"));

    mdlJXCPublic::RollCostLayersToNewYear(QStringLiteral("2024"));

    EXPECT_EQ(layers(), bothPeriods({QStringLiteral("001/A/0/0/0/1")}));
    EXPECT_EQ(opening(), QStringList{QStringLiteral("001/A/0/0")});
}

// Batch numbers name real batches, so 7 and 8 are kept and not counted afresh. Warehouse B has
// just an empty batch, which is replaced by a zero batch numbered 1. Unlike the empty lots above,
// it gets no opening row, and A opens with 4 + 1 units worth 20.00 + 6.00.
TEST_F(CostingYearTest, BatchItemsGetAZeroBatchWhereTheyHoldNone)
{
    addItem(QStringLiteral("001"), QStringLiteral("F05"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("20.00"), QStringLiteral("7"), QStringLiteral("5"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("6.00"), QStringLiteral("8"), QStringLiteral("6"));
    layer(QStringLiteral("001"), QStringLiteral("B"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("7"), QStringLiteral("5"));

    mdlJXCPublic::RollCostLayersToNewYear(QStringLiteral("2024"));

    EXPECT_EQ(layers(), bothPeriods({QStringLiteral("001/A/4/5/20.00/7"), QStringLiteral("001/A/1/6/6.00/8"),
                                     QStringLiteral("001/B/0/0/0/1")}));
    EXPECT_EQ(opening(), QStringList{QStringLiteral("001/A/5/26")});
}

// Items costed by average have one layer for a warehouse, without a number, and it is carried over
// as it stands: the empty layer in A keeps its unit cost of 10. The opening copies the stored
// text, hence 31.00 here, where the summed lots gave 56.
TEST_F(CostingYearTest, AveragesKeepTheirLayersAsOpeningStock)
{
    addItem(QStringLiteral("001"), QStringLiteral("F03"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("0"), QStringLiteral("0"), QString());
    layer(QStringLiteral("001"), QStringLiteral("B"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("31.00"), QString());
    addOpeningStock(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("9"), QStringLiteral("90"));

    mdlJXCPublic::RollCostLayersToNewYear(QStringLiteral("2024"));

    EXPECT_EQ(layers(), bothPeriods({QStringLiteral("001/A/0/10/0/"), QStringLiteral("001/B/3/10/31.00/")}));
    EXPECT_EQ(opening(), (QStringList{QStringLiteral("001/A/0/0"), QStringLiteral("001/B/3/31.00")}));
}

// The November layer is one that the roll would have removed, as the first test shows, so an
// unchanged table proves that nothing ran.
TEST_F(CostingYearTest, NothingRollsWhileTheModuleIsNotEnabled)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfqyjxc]=False"));
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("11"), QStringLiteral("9"), QStringLiteral("90"), QStringLiteral("1"));
    const QStringList before = layers();

    mdlJXCPublic::RollCostLayersToNewYear(QStringLiteral("2024"));

    EXPECT_EQ(layers(), before);
}

TEST_F(CostingYearTest, RecostingRewritesAPostedMonthAndLeavesLaterMonths)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("50.00"), QStringLiteral("1"));
    // April holds 1 unit worth 1.00, which does not follow from March, so any recalculation of the
    // later month would show.
    layer(QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1.00"), QStringLiteral("1"));
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("C1")}, {QStringLiteral("djlx"), QStringLiteral("J13")},
                                                      {QStringLiteral("id"), 1}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-5")},
                                                      {QStringLiteral("smallid"), 1}, {QStringLiteral("cka"), QStringLiteral("A")},
                                                      {QStringLiteral("gzbj"), true}, {QStringLiteral("zhj"), QStringLiteral("1")}});
    testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("dh"), QStringLiteral("C1")}, {QStringLiteral("djlx"), QStringLiteral("J13")},
                                                      {QStringLiteral("sxh"), 1}, {QStringLiteral("hwdm"), QStringLiteral("001")},
                                                      {QStringLiteral("sl"), QStringLiteral("2")}, {QStringLiteral("danjia"), QStringLiteral("1")},
                                                      {QStringLiteral("qian"), QStringLiteral("0.01")}});

    mdlJXCPublic::RecostPostedMonth(3, QStringLiteral("2024"));

    EXPECT_EQ(text(QStringLiteral("SELECT [danjia] & '/' & [qian] FROM [jxcgcfb]")), QStringLiteral("10.00/20.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT [zhj] FROM [jxcgczb] WHERE [dh]='C1'")), QStringLiteral("2000"));
    // The March rows are both the starting stock and the result: 5 units worth 50.00 before the
    // call, 3 worth 30.00 after it.
    EXPECT_EQ(layers(), (QStringList{QStringLiteral("001/A/1/10/1.00/1/4"), QStringLiteral("001/A/3/10/30.00/1/3")}));
}

} // namespace
