// Costing a month of stock documents on a real book (March 2024, no quantity decimals, two price
// decimals): the issue costs of each method, the month-end layers, the refusals and the posting run.
#include "inventory/costing/JxcCosting.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"
#include "platform/error/NumberedError.h"

#include <vector>

namespace {

using inventorytest::InventoryBookTest;

// One document of one line; documents are numbered and ordered for posting as listed.
struct Doc {
    // By their effect in the cases, J03 brings stock in, J13 takes it out, J22 returns material to
    // stock, J24 moves it between warehouses and J27 sets a new price.
    const char* type;
    const char* cka;
    // This is filled for a transfer, where it is the warehouse the units leave while cka receives
    // them: with cka B and ckb A, a transfer of 3 lowers A and raises B.
    const char* ckb;
    // On a J27 line this column holds the code of the warehouse to be revalued instead of a
    // quantity, and both warehouse fields of the header stay empty.
    const char* sl;
    // On a J27 line this is the new unit cost. Lots with a positive quantity are revalued, so 5
    // units going from 10 to 12 give a difference of 10.00, while a negative lot stays as it was.
    // Batches are all revalued: 3 units and -2 units going from 5 to 6 give 3.00 - 2.00 = 1.00.
    const char* dj;
    // Issues leave this at 0, since their cost is written to danjia and qian. A J22 without a
    // price has dj and je filled in by the monthly average: 2 units at 11.00 make 22.00.
    const char* je;
    const char* pc = "";
};
// An opening layer of the month: warehouse, quantity, unit cost, value, layer or batch number.
struct Open {
    const char* ckdm;
    const char* sl;
    const char* dj;
    const char* je;
    // For lots the lower number is the older one, for batch items it is the batch itself, and for
    // averages it is empty.
    const char* pc;
};
// One case is a whole month for one item: the stock it starts with, its documents in posting
// order, and what the lines and layers must hold afterwards.
struct Case {
    const char* name;
    // F01 takes the oldest lot first, F02 the newest, F03 uses one average for the month, F04 an
    // average that moves with every line, and F05 the batch named on the line. With 5 units at 10
    // and 5 at 12, an issue of 7 costs 50 + 24 = 74.00 under F01 and 60 + 20 = 80.00 under F02.
    const char* method;
    std::vector<Open> opening;
    std::vector<Doc> docs;
    // The entries follow the order of docs. For an issue, qian is the cost taken from the layers
    // and danjia is usually that cost over the quantity, so two units costing 0.67 show 0.34.
    std::vector<const char*> lines;  // "dj/je/danjia/qian" of each document's line
    // In the average cases dj keeps its opening figure while units remain: A/15/10/165.00/ still
    // says 10 although the average is 11. When the quantity reaches zero it takes the last unit
    // cost, as in A/0/10.33/0/.
    std::vector<const char*> layers; // "ckdm/sl/dj/je/pc", sorted
};

// The tests set up items, layers and documents for March 2024, call JxcCosting::PostMonth and
// compare the tables as text. Costing reads the layers of month 3, writes costs to the lines, puts
// the layers left over back into the same month and marks the headers as posted with their totals.
// Items and layers go in before PostMonth, since the run starts from what the tables hold at that
// moment.
class CostingTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("1"));
        addWarehouse(QStringLiteral("A"));
        addWarehouse(QStringLiteral("B"));
    }
    // The layers belong to month 3, the month being posted, so they are its opening before the run
    // and its closing after it.
    static void layer(const QString& item, const Open& o)
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                               {{QStringLiteral("chdm"), item}, {QStringLiteral("ckdm"), QString::fromUtf8(o.ckdm)},
                                {QStringLiteral("sl"), QString::fromUtf8(o.sl)}, {QStringLiteral("dj"), QString::fromUtf8(o.dj)},
                                {QStringLiteral("je"), QString::fromUtf8(o.je)}, {QStringLiteral("pc"), QString::fromUtf8(o.pc)},
                                {QStringLiteral("fsrq"), QStringLiteral("3")}});
    }
    // The number is padded to three digits, so sorting by dh as text gives the order of the
    // documents: D002 comes before D010.
    static QString number(int n) { return QStringLiteral("D%1").arg(n, 3, 10, QLatin1Char('0')); }
    // The number n serves as id and as smallid, which makes the documents post in the order of
    // their numbers. The date can be replaced to place a document in another year.
    static void document(const QString& item, int n, const Doc& d, const QString& date = QStringLiteral("2024-3-10"))
    {
        testsupport::InsertRow(QStringLiteral("jxcgczb"),
                               {{QStringLiteral("dh"), number(n)}, {QStringLiteral("djlx"), QString::fromUtf8(d.type)},
                                {QStringLiteral("id"), n}, {QStringLiteral("fsrq"), date}, {QStringLiteral("smallid"), n},
                                {QStringLiteral("cka"), QString::fromUtf8(d.cka)}, {QStringLiteral("ckb"), QString::fromUtf8(d.ckb)}});
        testsupport::InsertRow(QStringLiteral("jxcgcfb"),
                               {{QStringLiteral("dh"), number(n)}, {QStringLiteral("djlx"), QString::fromUtf8(d.type)},
                                {QStringLiteral("sxh"), 1}, {QStringLiteral("hwdm"), item}, {QStringLiteral("sl"), QString::fromUtf8(d.sl)},
                                {QStringLiteral("dj"), QString::fromUtf8(d.dj)}, {QStringLiteral("je"), QString::fromUtf8(d.je)},
                                // a line without a batch leaves the number column empty (Null), never ''
                                {QStringLiteral("pc"), *d.pc ? QVariant(QString::fromUtf8(d.pc)) : QVariant()}});
    }
    // Nz turns Null into an empty text, so a field that holds nothing differs from one that holds
    // 0: the FIFO adjustment to the same price gives 10/0/0/ with the last part empty, the average
    // one 10/0/0/0.
    static QStringList lineCosts()
    {
        return column(QStringLiteral("SELECT Nz([dj],'') & '/' & Nz([je],'') & '/' & Nz([danjia],'') & '/' & Nz([qian],'') "
                                     "FROM [jxcgcfb] ORDER BY [dh], [sxh]"));
    }
    static QStringList itemLayers(const QString& item)
    {
        QStringList out = column(QStringLiteral("SELECT [ckdm] & '/' & [sl] & '/' & [dj] & '/' & [je] & '/' & [pc] FROM [jxckcgcb] "
                                                "WHERE [chdm]=%1 AND [fsrq]='3'")
                                     .arg(mdlDAO::QuoteSql(item)));
        // The rows come back in no set order, so they are sorted as text. That is not the order of
        // the lots, and A/-3/12 would come before A/0/10.
        out.sort();
        return out;
    }
    static QString header(int n, const QString& column)
    {
        return text(QStringLiteral("SELECT [%1] FROM [jxcgczb] WHERE [dh]=%2").arg(column, mdlDAO::QuoteSql(number(n))));
    }
    static QStringList texts(const std::vector<const char*>& list)
    {
        QStringList out;
        for (const char* s : list)
            out << QString::fromUtf8(s);
        return out;
    }
    // Item 001 with the case's method, opening layers and documents, posted: its lines and layers.
    static void postAndCompare(const Case& c)
    {
        // The item is added with the method under test, and all cases use the code 001, so a book
        // can take a second case just after its tables have been emptied.
        addItem(QStringLiteral("001"), QString::fromLatin1(c.method));
        for (const Open& o : c.opening)
            layer(QStringLiteral("001"), o);
        // Documents are numbered from 1 in the order listed, which decides what an issue finds in
        // stock when its turn comes.
        for (size_t i = 0; i < c.docs.size(); ++i)
            document(QStringLiteral("001"), static_cast<int>(i) + 1, c.docs[i]);

        JxcCosting::PostMonth(2024, 3);

        EXPECT_EQ(lineCosts(), texts(c.lines));
        // Sorting the expected layers the same way as the stored ones means that a case may list
        // them in whatever order reads best.
        QStringList expected = texts(c.layers);
        expected.sort();
        EXPECT_EQ(itemLayers(QStringLiteral("001")), expected);
    }
    // The settings are passed as text, so a test can also store an empty or impossible one. With
    // no quantity decimals an issue of 0.5 out of 3 leaves 2.5, stored as 3, and one of 0.6 leaves
    // 2.4, stored as 2. The value is not rounded along with it: 25.00 and 24.00 remain.
    static void setDigits(const QString& quantity, const QString& price)
    {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [chslxsws]=%1, [chdjxsws]=%2")
                               .arg(mdlDAO::QuoteSql(quantity), mdlDAO::QuoteSql(price)));
    }
};

// The figures each method must give; unchanged receipt lines read "dj/je/0/0".
const std::vector<Case>& methodCases()
{
    // The FIFO shortage cases build on each other. Issuing 8 from a lot of 5 at 10 costs the 50.00
    // that is there, 6.25 a unit, and leaves -3 units at no value. A receipt of 10 at 11 then
    // gives 3 units to the shortage, and their 33.00 stays on lot 1 with a zero quantity while 7
    // units worth 77.00 remain in lot 2. The next issue of 2 takes the 33.00 along with its own
    // 22.00, so it costs 55.00, or 27.50 a unit.
    static const std::vector<Case> cases{
        {"FifoIssueSpansTwoLots", "F01", {{"A", "5", "10", "50.00", "1"}, {"A", "5", "12", "60.00", "2"}},
         {{"J13", "A", "", "7", "0", "0"}}, {"0/0/10.57/74.00"}, {"A/0/10/0/1", "A/3/12/36.00/2"}},
        {"FifoShortageLeavesANegativeLot", "F01", {{"A", "5", "10", "50.00", "1"}},
         {{"J13", "A", "", "8", "0", "0"}}, {"0/0/6.25/50.00"}, {"A/-3/10/0/1"}},
        {"FifoReceiptMakesGoodTheShortageAndParksItsValue", "F01", {{"A", "5", "10", "50.00", "1"}},
         {{"J13", "A", "", "8", "0", "0"}, {"J03", "A", "", "10", "11", "110.00"}},
         {"0/0/6.25/50.00", "11/110.00/0/0"}, {"A/0/10/33.00/1", "A/7/11/77.00/2"}},
        {"FifoNextIssueTakesTheParkedValue", "F01", {{"A", "5", "10", "50.00", "1"}},
         {{"J13", "A", "", "8", "0", "0"}, {"J03", "A", "", "10", "11", "110.00"}, {"J13", "A", "", "2", "0", "0"}},
         {"0/0/6.25/50.00", "11/110.00/0/0", "0/0/27.50/55.00"}, {"A/0/10/0/1", "A/5/11/55.00/2"}},
        {"FifoMaterialReturnIsANewLot", "F01", {{"A", "5", "10", "50.00", "1"}},
         {{"J22", "A", "", "2", "9", "18.00"}, {"J13", "A", "", "6", "0", "0"}},
         {"9/18.00/0/0", "0/0/9.83/59.00"}, {"A/0/10/0/1", "A/1/9/9.00/2"}},
        {"FifoUnitCostIsTheCostOverTheQuantity", "F01", {{"A", "3", "0.333", "1.00", "1"}},
         {{"J13", "A", "", "2", "0", "0"}}, {"0/0/0.34/0.67"}, {"A/1/0.333/0.33/1"}},
        {"FifoTransferMovesTheLotCost", "F01", {{"A", "5", "10", "50.00", "1"}},
         {{"J24", "B", "A", "3", "0", "0"}}, {"0/0/10.00/30.00"}, {"A/2/10/20.00/1", "B/3/10.00/30.00/1"}},
        {"FifoTransferFromAnEmptyWarehouse", "F01", {},
         {{"J24", "B", "A", "3", "0", "0"}}, {"0/0/0.00/0.00"}, {"A/-3/0/0/1", "B/3/0.00/0.00/1"}},
        {"FifoQuantityRoundsHalfUpWithoutDecimals", "F01", {{"A", "3", "10", "30.00", "1"}},
         {{"J13", "A", "", "0.5", "0", "0"}}, {"0/0/10.00/5.00"}, {"A/3/10/25.00/1"}},
        {"FifoQuantityRoundsDownWithoutDecimals", "F01", {{"A", "3", "10", "30.00", "1"}},
         {{"J13", "A", "", "0.6", "0", "0"}}, {"0/0/10.00/6.00"}, {"A/2/10/24.00/1"}},
        {"FifoAdjustmentToTheSamePriceChangesNothing", "F01", {{"A", "5", "10", "50.00", "1"}},
         {{"J27", "", "", "A", "10", "0"}}, {"10/0/0/"}, {"A/5/10/50.00/1"}},
        {"FifoAdjustmentRevaluesPositiveLots", "F01", {{"A", "5", "10", "50.00", "1"}, {"A", "-1", "10", "0", "2"}},
         {{"J27", "", "", "A", "12", "0"}}, {"12/0/0/10.00"}, {"A/-1/10/0/2", "A/5/12.00/60.00/1"}},
        {"LifoIssueTakesTheNewestLotFirst", "F02", {{"A", "5", "10", "50.00", "1"}, {"A", "5", "12", "60.00", "2"}},
         {{"J13", "A", "", "7", "0", "0"}}, {"0/0/11.43/80.00"}, {"A/0/12/0/2", "A/3/10/30.00/1"}},
        {"LifoShortageIsChargedAtTheCarrierCost", "F02", {{"A", "5", "10", "50.00", "1"}},
         {{"J13", "A", "", "8", "0", "0"}, {"J03", "A", "", "10", "11", "110.00"}},
         {"0/0/10.00/80.00", "11/110.00/0/0"}, {"A/-3/10/-30.00/1", "A/10/11/110.00/2"}},
        {"LifoMaterialReturnIsTakenFirst", "F02", {{"A", "5", "10", "50.00", "1"}},
         {{"J22", "A", "", "2", "9", "18.00"}, {"J13", "A", "", "6", "0", "0"}},
         {"9/18.00/0/0", "0/0/9.67/58.00"}, {"A/0/9/0/2", "A/1/10/10.00/1"}},
        {"LifoOneLotGivesItsOwnUnitCost", "F02", {{"A", "3", "0.333", "1.00", "1"}},
         {{"J13", "A", "", "2", "0", "0"}}, {"0/0/0.33/0.67"}, {"A/1/0.333/0.33/1"}},
        {"LifoEmptiedLotGivesCostOverQuantity", "F02", {{"A", "2", "0.333", "0.67", "1"}},
         {{"J13", "A", "", "2", "0", "0"}}, {"0/0/0.34/0.67"}, {"A/0/0.333/0/1"}},
        {"MonthlyAverageTakesReceiptsFirst", "F03", {{"A", "10", "10", "100.00", ""}},
         {{"J13", "A", "", "5", "0", "0"}, {"J03", "A", "", "10", "12", "120.00"}},
         {"0/0/11.00/55.00", "12/120.00/0/0"}, {"A/15/10/165.00/"}},
        {"MonthlyAverageIsCutAtAPriceAdjustment", "F03", {{"A", "10", "10", "100.00", ""}},
         {{"J03", "A", "", "10", "12", "120.00"}, {"J27", "", "", "A", "12", "0"}, {"J13", "A", "", "5", "0", "0"}},
         {"12/120.00/0/0", "12/0/0/20", "0/0/12.00/60.00"}, {"A/15/10/180.00/"}},
        {"MonthlyAverageLastUnitsTakeTheWholeValue", "F03", {{"A", "3", "10", "31.00", ""}},
         {{"J13", "A", "", "3", "0", "0"}}, {"0/0/10.33/31.00"}, {"A/0/10.33/0/"}},
        {"MonthlyAverageLastUnitsOfOneWarehouseOnly", "F03", {{"A", "3", "10", "31.00", ""}, {"B", "7", "10", "69.00", ""}},
         {{"J13", "A", "", "3", "0", "0"}}, {"0/0/10.33/31.00"}, {"A/0/10.33/0/", "B/7/10/69.00/"}},
        {"MonthlyAveragePricesAReturnWithoutPrice", "F03", {{"A", "10", "11", "110.00", ""}},
         {{"J22", "A", "", "2", "0", "0"}}, {"11.00/22.00/PVQ/0"}, {"A/12/11/132.00/"}},
        {"MonthlyAverageShortageGoesNegative", "F03", {{"A", "2", "10", "20.00", ""}},
         {{"J13", "A", "", "5", "0", "0"}}, {"0/0/10.00/50.00"}, {"A/-3/10/-30.00/"}},
        {"MonthlyAverageAdjustmentToTheSamePrice", "F03", {{"A", "10", "10", "100.00", ""}},
         {{"J27", "", "", "A", "10", "0"}}, {"10/0/0/0"}, {"A/10/10/100.00/"}},
        {"MovingAverageFollowsEachLine", "F04", {{"A", "10", "10", "100.00", ""}},
         {{"J13", "A", "", "5", "0", "0"}, {"J03", "A", "", "10", "12", "120.00"}, {"J13", "A", "", "5", "0", "0"}},
         {"0/0/10.00/50.00", "12/120.00/0/0", "0/0/11.33/56.65"}, {"A/10/10/113.35/"}},
        {"MovingAveragePricedReturnAtItsAmount", "F04", {{"A", "10", "10", "100.00", ""}},
         {{"J22", "A", "", "2", "9", "18.50"}, {"J13", "A", "", "6", "0", "0"}},
         {"9/18.50/0/0", "0/0/9.88/59.28"}, {"A/6/10/59.22/"}},
        {"MovingAverageWholeQuantityTakesWholeValue", "F04", {{"A", "2", "10", "20.00", ""}},
         {{"J13", "A", "", "5", "0", "0"}, {"J03", "A", "", "10", "11", "110.00"}, {"J13", "A", "", "7", "0", "0"}},
         {"0/0/10.00/50.00", "11/110.00/0/0", "0/0/11.43/80.00"}, {"A/0/11.43/0/"}},
        {"MovingAverageAdjustmentToTheSamePrice", "F04", {{"A", "10", "10", "100.00", ""}},
         {{"J27", "", "", "A", "10", "0"}}, {"10/0/0/0"}, {"A/10/10/100.00/"}},
        {"BatchIssuesAtTheBatchCost", "F05", {{"A", "10", "5", "50.00", "7"}},
         {{"J13", "A", "", "4", "0", "0", "7"}, {"J13", "A", "", "6", "0", "0", "7"}},
         {"0/0/5.00/20.00", "0/0/5.00/30.00"}, {"A/0/5/0.00/7"}},
        {"BatchReceiptSetsTheUnitCost", "F05", {{"A", "5", "10", "50.00", "7"}},
         {{"J03", "A", "", "5", "12.00", "60.00", "7"}, {"J13", "A", "", "3", "0", "0", "7"}},
         {"12.00/60.00/0/0", "0/0/12.00/36.00"}, {"A/7/12.00/74.00/7"}},
        {"BatchNotHeldGoesNegativeAtNoCost", "F05", {},
         {{"J13", "A", "", "3", "0", "0", "9"}, {"J03", "A", "", "5", "10", "50.00", "9"}, {"J13", "A", "", "2", "0", "0", "9"}},
         {"0/0/0/0", "10/50.00/0/0", "0/0/10.00/50.00"}, {"A/0/10/0.00/9"}},
        {"BatchNumbersCompareAsNumbersAndAdjustmentRevaluesEveryBatch", "F05",
         {{"A", "4", "5", "20.00", "2"}, {"A", "0", "5", "0.00", "3"}, {"A", "-2", "5", "-10.00", "4"}},
         {{"J13", "A", "", "1", "0", "0", "02"}, {"J27", "", "", "A", "6", "0"}},
         {"0/0/5.00/5.00", "6/0/0/1.00"}, {"A/-2/6.00/-12.00/4", "A/0/6.00/0.00/3", "A/3/6.00/18.00/2"}},
        {"BatchAdjustmentToTheSamePrice", "F05", {{"A", "4", "5", "20.00", "2"}},
         {{"J27", "", "", "A", "5", "0"}}, {"5/0/0/0.00"}, {"A/4/5.00/20.00/2"}},
        {"BatchTransferMovesTheBatch", "F05", {{"A", "4", "5", "20.00", "3"}},
         {{"J24", "B", "A", "3", "0", "0", "3"}}, {"0/0/5.00/15.00"}, {"A/1/5/5.00/3", "B/3/5.00/15.00/3"}},
        // A transfer within one warehouse (the form refuses one, an older book may hold one) leaves every
        // layer as it was, and its line is valued where its units stay.
        {"FifoTransferWithinAWarehouseKeepsTheLotsInOrder", "F01",
         {{"A", "1", "10", "10.00", "1"}, {"A", "2", "12", "24.00", "2"}, {"A", "10", "12", "120.00", "3"}},
         {{"J24", "A", "A", "3", "0", "0"}, {"J13", "A", "", "8", "0", "0"}},
         {"0/0/11.33/34.00", "0/0/11.75/94.00"}, {"A/0/10/0/1", "A/0/12/0/2", "A/5/12/60.00/3"}},
        {"LifoTransferWithinAWarehouse", "F02", {{"A", "5", "10", "50.00", "1"}, {"A", "5", "12", "60.00", "2"}},
         {{"J24", "A", "A", "3", "0", "0"}}, {"0/0/12.00/36.00"}, {"A/5/10/50.00/1", "A/5/12/60.00/2"}},
        {"MonthlyAverageTransferWithinAWarehouseMakesNoLayer", "F03", {{"B", "10", "10", "100.00", ""}},
         {{"J24", "A", "A", "4", "0", "0"}}, {"0/0/10.00/40.00"}, {"B/10/10/100.00/"}},
        {"MovingAverageTransferWithinAWarehouseMakesNoLayer", "F04", {{"B", "10", "10", "100.00", ""}},
         {{"J24", "a", "A", "4", "0", "0"}}, {"0/0/10.00/40.00"}, {"B/10/10/100.00/"}},
        {"BatchTransferWithinAWarehouse", "F05", {{"A", "4", "5", "20.00", "3"}},
         {{"J24", "A", "A", "3", "0", "0", "3"}, {"J24", "A", "A", "2", "0", "0", "9"}},
         {"0/0/5.00/15.00", "0/0/0/0"}, {"A/4/5/20.00/3"}},
    };
    // Some batch cases show that the unit cost and the value part ways. After 5 units worth 50.00
    // and a receipt of 5 at 12.00, the batch issues at 12.00, the last receipt price, so an issue
    // of 3 costs 36.00 and leaves 7 units worth 50 + 60 - 36 = 74.00.
    return cases;
}

// The parameter comes in through an interface beside the fixture, so CostingTest itself stays
// usable by the plain TEST_F tests below, and SetUp prepares a book anew for each case.
class CostingMethodTest : public CostingTest, public ::testing::WithParamInterface<Case> {};

// The two averages differ on the same documents. With 10 units worth 100.00, an issue of 5, a
// receipt of 10 for 120.00 and then another issue of 5, the moving average charges 10.00 a unit
// first and then 170 / 15 = 11.33, which makes 56.65. The monthly average counts the receipt
// before the issue listed ahead of it: 220 / 20 = 11.00, so that issue costs 55.00.
TEST_P(CostingMethodTest, PostingGivesTheIssueCostsAndLayers) { postAndCompare(GetParam()); }

// The case name becomes part of the test's name, so it has to be unique in the list and made of
// letters, digits or underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Methods, CostingMethodTest, ::testing::ValuesIn(methodCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The largest figures a line holds: a unit cost is taken at nine decimals before the book's price
// decimals, past 2^63 units for such an amount, and the month is posted with the exact costs.
TEST_F(CostingTest, TheLargestFiguresAreCostedAndTheMonthPosted)
{
    // 9300000000 taken at nine decimals is 9.3 times 10^18 units, just above 2^63, which is about
    // 9.22 times 10^18. The thirteen-digit cases go well past it: 9876543210987.65 over 3 units
    // gives 3292181070329.216666667, and issuing one unit takes 3292181070329.22 in whole cents
    // and leaves 6584362140658.43.
    const struct {
        const char* priceDigits;
        Case costing;
    } cases[] = {
        {"2", {"FifoOneUnitWorthNineBillion", "F01", {{"A", "1", "9300000000", "9300000000.00", "1"}},
               {{"J13", "A", "", "1", "0", "0"}}, {"0/0/9300000000.00/9300000000.00"}, {"A/0/9300000000/0/1"}}},
        {"9", {"MonthlyAverageOfThirteenDigits", "F03", {{"A", "3", "3292181070329.216666667", "9876543210987.65", ""}},
               {{"J13", "A", "", "1", "0", "0"}}, {"0/0/3292181070329.220000000/3292181070329.22"},
               {"A/2/3292181070329.216666667/6584362140658.43/"}}},
        {"2", {"MovingAverageWholeQuantityOfThirteenDigits", "F04", {{"A", "3", "1", "9876543210987.65", ""}},
               {{"J13", "A", "", "3", "0", "0"}}, {"0/0/3292181070329.22/9876543210987.65"}, {"A/0/3292181070329.22/0/"}}},
        {"9", {"LifoEmptiedLotOfThirteenDigits", "F02", {{"A", "3", "1", "9876543210987.65", "1"}},
               {{"J13", "A", "", "3", "0", "0"}}, {"0/0/3292181070329.216666667/9876543210987.65"}, {"A/0/1/0/1"}}},
    };
    for (const auto& [priceDigits, c] : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so SetUp does not run between them and the tables are emptied
        // by hand. The items go too, because postAndCompare adds 001 again in each round.
        for (const char* table : {"jxckcgcb", "jxcgczb", "jxcgcfb", "cunhuodaima"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(table)));
        // The price decimals are set before posting, since they decide how many places danjia is
        // written with: two in the first case, nine in the second.
        setDigits(QStringLiteral("0"), QString::fromLatin1(priceDigits));
        postAndCompare(c);
        // Besides the figures, the run must have come to its end, and the header is marked only
        // then.
        EXPECT_EQ(header(1, QStringLiteral("gzbj")), QStringLiteral("True"));
    }
}

// A method of F06 and an empty one both count as missing, and the codes are joined in one message.
// A single such item holds back the whole month, including document 1, whose item 001 could be
// costed.
TEST_F(CostingTest, ItemsWithoutAMethodRefusePostingAndAreListed)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F06"));
    addItem(QStringLiteral("003"), QString());
    document(QStringLiteral("001"), 1, {"J13", "A", "", "1", "0", "0"});
    document(QStringLiteral("002"), 2, {"J13", "A", "", "1", "0", "0"});
    document(QStringLiteral("003"), 3, {"J13", "A", "", "1", "0", "0"});

    EXPECT_EQ(JxcCosting::PostingRefusal(2024, 3), QStringLiteral("下列存货没有设置计价方法，不能过账：\n002、003"));
    // PostMonth refuses by itself, so a caller that has not asked PostingRefusal first is stopped
    // as well.
    EXPECT_THROW(JxcCosting::PostMonth(2024, 3), errors::NumberedError);
    EXPECT_EQ(header(1, QStringLiteral("gzbj")), QStringLiteral("False"));
    // Three untouched lines show that the refusal comes before any cost is written.
    EXPECT_EQ(lineCosts(), QStringList(3, QStringLiteral("0/0/0/0")));
}

// The allowed range is 0 to 9 for both settings. The rows try one above it, one below it and an
// empty one, which is refused and not read as zero, and the message names the quantity or the
// price according to which setting is wrong.
TEST_F(CostingTest, DecimalsOutsideZeroToNineRefusePosting)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    document(QStringLiteral("001"), 1, {"J13", "A", "", "1", "0", "0"});
    struct Setting {
        const char* quantity;
        const char* price;
        const char* message;
    };
    for (const Setting& s : {Setting{"0", "10", "存货单价小数位数的设置不在0至9之间，不能过账！请先在进销存初始设置中改正。"},
                             Setting{"-1", "2", "存货数量小数位数的设置不在0至9之间，不能过账！请先在进销存初始设置中改正。"},
                             Setting{"", "2", "存货数量小数位数的设置不在0至9之间，不能过账！请先在进销存初始设置中改正。"}}) {
        SCOPED_TRACE(s.price);
        setDigits(QString::fromLatin1(s.quantity), QString::fromLatin1(s.price));
        EXPECT_EQ(JxcCosting::PostingRefusal(2024, 3), QString::fromUtf8(s.message));
        EXPECT_THROW(JxcCosting::PostMonth(2024, 3), errors::NumberedError);
        // This is checked in every round, because a month posted in one of them would leave
        // nothing for the next to refuse.
        EXPECT_EQ(header(1, QStringLiteral("gzbj")), QStringLiteral("False"));
    }
}

// The type is written j05 in header and lines, and must be costed as an issue all the same. The
// run also has to write the totals of the documents and leave alone a row that is not a stock
// document.
TEST_F(CostingTest, LowerCaseTypesAreCostedAndTotalsWritten)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), {"A", "10", "12.34", "123.40", "1"});
    // The tiny second lot makes the second line span two prices: 9 units at 12.34 are 111.06, and
    // 0.01 more makes 111.07, or 11.11 a unit after rounding 11.107.
    layer(QStringLiteral("001"), {"A", "1", "0.01", "0.01", "2"});
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("D001")}, {QStringLiteral("djlx"), QStringLiteral("j05")},
                                                      {QStringLiteral("id"), 1}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-2")},
                                                      {QStringLiteral("smallid"), 1}, {QStringLiteral("cka"), QStringLiteral("A")}});
    for (int sxh : {1, 2}) {
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("dh"), QStringLiteral("D001")}, {QStringLiteral("djlx"), QStringLiteral("j05")},
                                                          {QStringLiteral("sxh"), sxh}, {QStringLiteral("hwdm"), QStringLiteral("001")},
                                                          {QStringLiteral("sl"), sxh == 1 ? QStringLiteral("1") : QStringLiteral("10")}});
    }
    // The amount is deliberately not 2 times 9, so the total of 1850 shows that a return adds up
    // its own je and not quantity times price.
    document(QStringLiteral("001"), 2, {"J22", "A", "", "2", "9", "18.50"});
    // A carry-forward row of the month shares the table and keeps its own flag.
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("kv")}, {QStringLiteral("djlx"), QStringLiteral("结转")},
                                                      {QStringLiteral("fsrq"), QStringLiteral("2024-3-31")}});

    JxcCosting::PostMonth(2024, 3);

    // FIFO: 1 at 12.34, then 9 more at 12.34 and the 0.01 lot.
    EXPECT_EQ(lineCosts(), (QStringList{QStringLiteral("0/0/12.34/12.34"), QStringLiteral("0/0/11.11/111.07"),
                                        QStringLiteral("9/18.50/0/0")}));
    // The total is 12.34 + 111.07 = 123.41, kept in cents without a decimal point. Adding the
    // rounded unit costs times the quantities would give 12.34 + 111.10 instead.
    EXPECT_EQ(header(1, QStringLiteral("zhj")), QStringLiteral("12341"));
    EXPECT_EQ(header(2, QStringLiteral("zhj")), QStringLiteral("1850"));
    EXPECT_EQ(header(1, QStringLiteral("gzbj")), QStringLiteral("True"));
    EXPECT_EQ(text(QStringLiteral("SELECT [gzbj] FROM [jxcgczb] WHERE [dh]='kv'")), QStringLiteral("False"));
}

// The month-end layers go back into the rows that held the month's layers: an item's rows read in
// table order give its layers as costed, under the item's code, whichever spelling of the code a row
// held (blanks or case) and however many layers the item has now; other items' rows stay as they were.
TEST_F(CostingTest, LayersGoBackIntoTheirRowsInCostedOrder)
{
    // ABC is the item whose rows are spelled in different ways, 002 has no document in the month,
    // and 003 has a layer in a warehouse that does not exist.
    addItem(QStringLiteral("ABC"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F03"));
    addItem(QStringLiteral("003"), QStringLiteral("F01"));
    layer(QStringLiteral("002"), {"A", "1", "10", "10.00", ""});
    layer(QStringLiteral("ABC "), {"B", "2", "10", "20.00", "1"});
    layer(QStringLiteral("abc"), {"A", "3", "11", "33.00", "1"});
    layer(QStringLiteral("003"), {"Z", "1", "10", "10.00", "1"}); // a warehouse no longer defined
    // With the layer in Z dropped, this lot is the first one left for the item, so it comes back
    // as number 1 and holds 5 - 1 = 4 units.
    layer(QStringLiteral("003"), {"A", "5", "10", "50.00", "2"});
    // The receipt gives ABC a third layer although it has two rows, so one more row is needed than
    // the table held.
    document(QStringLiteral("ABC"), 1, {"J03", "A", "", "2", "12", "24.00"});
    document(QStringLiteral("ABC"), 2, {"J13", "B", "", "1", "0", "0"});
    document(QStringLiteral("003"), 3, {"J13", "A", "", "1", "0", "0"});

    JxcCosting::PostMonth(2024, 3);

    // Ordering by rowid shows which row a layer went to, which a sorted list would hide. ABC is
    // costed as A lot 1, A lot 2 and B lot 1; the first two fill its two old rows, the second and
    // third of the table, and the last is added at the end. The row of 002 keeps its place and its
    // figures.
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] & '/' & [ckdm] & '/' & [sl] & '/' & [dj] & '/' & [je] & '/' & [pc] "
                                    "FROM [jxckcgcb] WHERE [fsrq]='3' ORDER BY rowid")),
              (QStringList{QStringLiteral("002/A/1/10/10.00/"), QStringLiteral("ABC/A/3/11/33.00/1"), QStringLiteral("ABC/A/2/12/24.00/2"),
                           QStringLiteral("003/A/4/10/40.00/1"), QStringLiteral("ABC/B/1/10/10.00/1")}));
    EXPECT_EQ(lineCosts(), (QStringList{QStringLiteral("12/24.00/0/0"), QStringLiteral("0/0/10.00/10.00"), QStringLiteral("0/0/10.00/10.00")}));
    // every document of the month is marked, the issues with their totals
    for (int n : {1, 2, 3})
        EXPECT_EQ(header(n, QStringLiteral("gzbj")), QStringLiteral("True"));
    // A J03 receipt is marked as posted with a total of 0, while the two issues carry their cost
    // of 10.00 as 1000.
    EXPECT_EQ(header(1, QStringLiteral("zhj")), QStringLiteral("0"));
    EXPECT_EQ(header(2, QStringLiteral("zhj")), QStringLiteral("1000"));
    EXPECT_EQ(header(3, QStringLiteral("zhj")), QStringLiteral("1000"));
}

// Two lines at 12.34 and 0.01 must give exactly 1235 cents, with no cent lost or gained when the
// amounts are added.
TEST_F(CostingTest, IssueCostTotalIsTheSumOfTheLinesInCents)
{
    addItem(QStringLiteral("001"), QStringLiteral("F05"));
    layer(QStringLiteral("001"), {"A", "1", "12.34", "12.34", "1"});
    layer(QStringLiteral("001"), {"A", "1", "0.01", "0.01", "2"});
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("D001")}, {QStringLiteral("djlx"), QStringLiteral("J05")},
                                                      {QStringLiteral("id"), 1}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-2")},
                                                      {QStringLiteral("smallid"), 1}, {QStringLiteral("cka"), QStringLiteral("A")}});
    // Each line names the batch with its own line number, so the first costs 12.34 and the second
    // 0.01.
    for (int sxh : {1, 2}) {
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("dh"), QStringLiteral("D001")}, {QStringLiteral("djlx"), QStringLiteral("J05")},
                                                          {QStringLiteral("sxh"), sxh}, {QStringLiteral("hwdm"), QStringLiteral("001")},
                                                          {QStringLiteral("sl"), QStringLiteral("1")}, {QStringLiteral("pc"), QString::number(sxh)}});
    }

    JxcCosting::PostMonth(2024, 3);

    EXPECT_EQ(header(1, QStringLiteral("zhj")), QStringLiteral("1235"));
}

// Costs and layers are already written when the totals fail, so the test proves that a run is all
// or nothing: what was written for the good items 001 and 002 has to be taken back too.
TEST_F(CostingTest, AFailingItemLeavesTheMonthUnposted)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    addItem(QStringLiteral("002"), QStringLiteral("F03"));
    layer(QStringLiteral("001"), {"A", "5", "10", "50.00", "1"});
    document(QStringLiteral("001"), 1, {"J13", "A", "", "1", "0", "0"});
    document(QStringLiteral("002"), 2, {"J03", "A", "", "1", "10", "10.00"});
    // A return of an unknown item is not costed; its amount, past the range of the sums, stops the
    // run at the totals, after the costs were written.
    document(QStringLiteral("999"), 3, {"J22", "A", "", "1", "10", "99999999999999999999"});
    // The layers are read after the setup and before the run, to be compared once the run has
    // failed.
    const QStringList before = layers();

    // A try block is used instead of EXPECT_THROW because the text of the refusal is checked too.
    // ADD_FAILURE covers the case where PostMonth returns normally, and an exception of another
    // type is not caught here and fails the test.
    try {
        JxcCosting::PostMonth(2024, 3);
        ADD_FAILURE() << "posted";
    } catch (const mdlGlobal::Refusal& refusal) {
        // said in words, never as the runtime's overflow
        EXPECT_EQ(refusal.description(), QStringLiteral("存货999所在单据的金额合计超出了能够保存的范围，本月没有过账。"));
    }

    EXPECT_EQ(layers(), before);
    // Document 1 would have cost 10.00 by then, and its zeros show that the line was restored. The
    // amount of document 3 is still stored as it was entered.
    EXPECT_EQ(lineCosts(), (QStringList{QStringLiteral("0/0/0/0"), QStringLiteral("10/10.00/0/0"), QStringLiteral("10/99999999999999999999/0/0")}));
    for (int n : {1, 2, 3})
        EXPECT_EQ(header(n, QStringLiteral("gzbj")), QStringLiteral("False"));
}

} // namespace

namespace {

// Two issues fall in March, one in 2024 and one in 2023, so a query that looked at the month alone
// would mix them. The year has to hold for the search for unposted documents, for the posting
// itself and for the sum of issue costs.
TEST_F(CostingTest, TheClosingReadsTheMonthOfTheBooksYear)
{
    addItem(QStringLiteral("001"), QStringLiteral("F01"));
    layer(QStringLiteral("001"), {"A", "5", "10", "50.00", "1"});
    document(QStringLiteral("001"), 1, {"J13", "A", "", "2", "0", "0"});
    document(QStringLiteral("001"), 2, {"J13", "A", "", "1", "0", "0"}, QStringLiteral("2023-3-10"));
    EXPECT_TRUE(JxcCosting::HasUnpostedDocuments(2024, 3));

    JxcCosting::PostMonth(2024, 3);

    EXPECT_FALSE(JxcCosting::HasUnpostedDocuments(2024, 3));
    // The document of 2023 is still unposted after the run, so posting March 2024 did not touch
    // it.
    EXPECT_TRUE(JxcCosting::HasUnpostedDocuments(2023, 3));
    // Two units at 10.00 make 2000 cents; with the issue of 2023 counted it would be 3000.
    EXPECT_EQ(JxcCosting::PostedIssueCost(2024, 3), vb::Cents::fromCents(2000));
    // The copy is made after posting, so April starts from the 3 units worth 30.00 that March
    // ended with, and not from the 5 it began with.
    JxcCosting::CopyLayersToMonth(3, 4);
    EXPECT_EQ(column(QStringLiteral("SELECT [sl] & '/' & [je] & '/' & [pc] FROM [jxckcgcb] WHERE [fsrq]='4'")),
              QStringList{QStringLiteral("3/30.00/1")});
}

} // namespace
