// Rebuild months and the rebuild of an item's layers when its valuation method changes kind.
#include "inventory/store/JxcLayers.h"

#include "InventoryBook.h"

namespace {

using inventorytest::InventoryBookTest;

class LayerTest : public InventoryBookTest {};

TEST_F(LayerTest, RebuildMonthsRunFromThePeriodBackToTheOpening)
{
    const struct {
        const char* startYear;
        const char* startMonth;
        int month;
        QList<int> months;
    } cases[] = {
        {"2024", "1", 3, {3, 2, 1, 13}},
        {"2024", "2", 4, {4, 3, 2, 1}},
        {"2024", "5", 3, {5, 4}},  // a period before the start
        {"2023", "7", 2, {2, 1, 13}}, // started in an earlier year
    };
    for (const auto& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcinitialize]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
        setUpModule(QString::fromLatin1(c.startYear), QString::fromLatin1(c.startMonth));
        setPeriod(2024, c.month);
        EXPECT_EQ(JxcLayers::RebuildMonths(), c.months) << c.startYear << "-" << c.startMonth << " in " << c.month;
    }
}

// An item no document uses, valued by the moving average, becomes first-in first-out in March of a
// module started in January: its opening stock becomes batch "1" and the other warehouse an empty batch,
// in months 3, 2, 1 and 13; back to an average method leaves one average layer per opening row.
TEST_F(LayerTest, ChangingTheMethodKindRebuildsTheItemsLayers)
{
    setUpModule(QStringLiteral("2024"), QStringLiteral("1"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfqyjxc]=True"));
    addWarehouse(QStringLiteral("001"));
    addWarehouse(QStringLiteral("002"));
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("4"), QStringLiteral("10"));
    JxcLayers::DelDateGcb(QStringLiteral("A"));

    JxcLayers::AddDateGcb(QStringLiteral("A"));
    QStringList batches;
    for (const char* month : {"3", "2", "1", "13"})
        batches << QStringLiteral("A/001/4/2.5/10/1/%1").arg(QString::fromLatin1(month))
                << QStringLiteral("A/002/0/0/0/0/%1").arg(QString::fromLatin1(month));
    batches.sort();
    EXPECT_EQ(layers(), batches);

    JxcLayers::DelDateGcb(QStringLiteral("A"));
    QStringList averages;
    for (const char* month : {"3", "2", "1", "13"})
        averages << QStringLiteral("A/001/4/2.5/10//%1").arg(QString::fromLatin1(month));
    averages.sort();
    EXPECT_EQ(layers(), averages);
}

// An opening row's unit cost is its value over its quantity, rounded once to the price decimals, half
// away from zero, at every size the boxes take.
TEST_F(LayerTest, AnOpeningLayersUnitCostIsTheExactQuotientRoundedOnce)
{
    const struct {
        const char* quantity;
        const char* value;
        int priceDigits;
        const char* unitCost;
    } cases[] = {
        {"3", "9876543210987.65", 9, "3292181070329.216666667"}, // past 64-bit units at nine decimals
        {"1", "9300000000", 9, "9300000000"},
        {"8", "0.1", 2, "0.01"},                    // 0.0125: the half goes away from zero
        {"-8", "0.1", 2, "-0.01"},
        {"12.345679", "74074.07", 6, "5999.999676"},
        {"0", "5", 2, "0"},
    };
    for (const auto& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcinitialize]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcyeb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cunhuodaima]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cangkudingyi]"));
        setUpModule(QStringLiteral("2024"), QStringLiteral("3"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [chdjxsws]='%1'").arg(c.priceDigits));
        addWarehouse(QStringLiteral("001"));
        addItem(QStringLiteral("A"), QStringLiteral("F01"));
        addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QString::fromLatin1(c.quantity), QString::fromLatin1(c.value));
        JxcLayers::AddDateGcb(QStringLiteral("A"));
        const QString dj = column(QStringLiteral("SELECT [dj] FROM [jxckcgcb] WHERE [fsrq]='13'")).value(0);
        EXPECT_EQ(dj, QString::fromLatin1(c.unitCost)) << c.quantity << " of " << c.value;
    }
}

TEST_F(LayerTest, BeforeTheStartOnlyTheOpeningMonthIsRebuilt)
{
    setUpModule(QStringLiteral("2024"), QStringLiteral("3"));
    addWarehouse(QStringLiteral("001"));
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("0"), QStringLiteral("0"));
    JxcLayers::AddDateGcb(QStringLiteral("A"));
    EXPECT_TRUE(layers().isEmpty());
    JxcLayers::DelDateGcb(QStringLiteral("A"));
    EXPECT_TRUE(layers().isEmpty());
}

} // namespace
