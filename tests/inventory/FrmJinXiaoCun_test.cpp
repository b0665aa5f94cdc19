// The module window on a real book: keeping the voucher-word row, enabling the module and its opening
// cost layers.
#include "inventory/module/FrmJinXiaoCun.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"

#include <QAction>
#include <QMenu>

namespace {

using inventorytest::InventoryBookTest;

// Used as a message-box pattern. It has no ^ or $, so it matches a longer question that contains
// these words.
const QString kEnableQuestion = QStringLiteral("如果您启用进销存,初始数据将不能再修改");

// Each test prepares the book first and then builds a FrmJinXiaoCun, because the constructor
// already reads and repairs the module's rows. Dialog answers are queued before the call that
// raises them, and the outcome is read back from the book through SQL rather than from the window
// alone.
class ModuleWindowTest : public InventoryBookTest {
protected:
    // Reads the started flag as text. CStr of a Yes/No column gives "-1" for true and "0" for
    // false, so the tests compare with those two strings.
    QString started() { return text(QStringLiteral("SELECT CStr([sfqyjxc]) FROM [jxcinitialize]")); }
};

// With no ledger voucher word to use, building the window is enough to clear sfjhzw. The
// voucher-word row is still written, with a blank word: Null or an empty pzlx joins as nothing,
// which leaves "|2003-4-18|kv".
TEST_F(ModuleWindowTest, OpeningWithoutALedgerVoucherWordUnlinksTheModule)
{
    setUpModule();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [m4box] WHERE [pzlbsx] IN ('记帐凭证','转帐凭证')"));
    FrmJinXiaoCun window;
    EXPECT_EQ(text(QStringLiteral("SELECT CStr([sfjhzw]) FROM [jxcinitialize]")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("SELECT [pzlx] & '|' & [fsrq] & '|' & [dh] FROM [jxcgczb] WHERE [djlx]='进销存凭证字'")),
              QStringList{QStringLiteral("|2003-4-18|kv")});
}

// The first half changes the word to 转, a value that a rewrite with the default would lose. The
// second half removes the row and expects the default 记 back. The braces destroy each window
// before the book is queried.
TEST_F(ModuleWindowTest, OpeningRestoresAMissingVoucherWordRowAndKeepsAnExistingOne)
{
    setUpModule();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [pzlx]='转' WHERE [djlx]='进销存凭证字'"));
    { FrmJinXiaoCun window; }
    EXPECT_EQ(text(QStringLiteral("SELECT [pzlx] FROM [jxcgczb] WHERE [djlx]='进销存凭证字'")), QStringLiteral("转"));

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
    { FrmJinXiaoCun window; }
    EXPECT_EQ(column(QStringLiteral("SELECT [pzlx] FROM [jxcgczb] WHERE [djlx]='进销存凭证字'")),
              QStringList{QStringLiteral("记")});
}

// Status 4 is the module set up but not started; a successful start turns it into 5. Until then
// button 7 stays usable while button 2 and the module menu are off, and a search only answers with
// a message.
TEST_F(ModuleWindowTest, NotStartedWindowOffersOnlyTheSetUp)
{
    setUpModule();
    FrmJinXiaoCun window;
    EXPECT_EQ(window.boardAccountStatus(), 4);
    EXPECT_FALSE(window.moduleMenu()->isEnabled());
    EXPECT_FALSE(window.toolButton(2)->isEnabled());
    EXPECT_TRUE(window.toolButton(7)->isEnabled());
    env.dialogs().expectMsgBox(QStringLiteral("^进销存还没有启用!$"), dialogs::vbOK);
    window.Find_Jxc();
}

// Comparing the whole list of texts proves that the warehouse message was the only dialog, so the
// check runs ahead of the enable question.
TEST_F(ModuleWindowTest, EnablingWithoutAWarehouseIsRefusedBeforeAnyQuestion)
{
    setUpModule();
    FrmJinXiaoCun window;
    env.dialogs().expectMsgBox(QStringLiteral("请先设置仓库"), dialogs::vbOK);
    window.FuncSubClick(6006);
    EXPECT_EQ(env.dialogs().texts(), QStringList{QStringLiteral("请先设置仓库，如有期初数据，录入后再启用进销存！")});
    EXPECT_EQ(started(), QStringLiteral("0"));
}

// The warehouse is added so that its absence cannot be the reason for the refusal. The update has
// no WHERE, so the right is taken from every row of xyyhglk.
TEST_F(ModuleWindowTest, EnablingWithoutTheSetUpRightChangesNothing)
{
    setUpModule();
    addWarehouse(QStringLiteral("01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x28]=False"));
    FrmJinXiaoCun window;
    env.dialogs().expectMsgBox(QStringLiteral("^对不起，您没有【启用进销存】的权限！$"), dialogs::vbOK);
    window.FuncSubClick(6006);
    EXPECT_EQ(env.dialogs().texts().size(), 1);
    EXPECT_EQ(started(), QStringLiteral("0"));
}

// The flag is set before the window is built, as if the module had been started earlier. The empty
// layer list shows that the command stops before it writes opening costs.
TEST_F(ModuleWindowTest, EnablingASecondTimeSaysItIsDone)
{
    setUpModule();
    addWarehouse(QStringLiteral("01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfqyjxc]=True"));
    FrmJinXiaoCun window;
    env.dialogs().expectMsgBox(QStringLiteral("^已经完成初始化!$"), dialogs::vbOK);
    window.FuncSubClick(6006);
    EXPECT_TRUE(layers().isEmpty());
}

// The module is set up for February while the book stands in March 2024, which raises a question
// of its own. Answering No must leave both the flag and the cost layers untouched.
TEST_F(ModuleWindowTest, AnotherSetUpPeriodAnsweredNoChangesNothing)
{
    setUpModule(QStringLiteral("2024"), QStringLiteral("2"));
    addWarehouse(QStringLiteral("01"));
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    FrmJinXiaoCun window;
    // The .* spans the middle of the message, and the question mark is escaped because it would
    // otherwise be read as a pattern operator.
    env.dialogs().expectMsgBox(QStringLiteral("^    现在的数据为2024年2月份的期初数据,而当前的会计期间为2024年3月份,"
                                              ".*您是否按2024年3月份的数据启用进销存\\?$"),
                               dialogs::vbNo);
    window.FuncSubClick(6006);
    EXPECT_EQ(env.dialogs().recorded().first().title, QStringLiteral("进.销.存"));
    EXPECT_EQ(started(), QStringLiteral("0"));
    EXPECT_TRUE(layers().isEmpty());
}

// The month's closing flag sfjz3 belongs to March, the current period. The user has already said
// yes when the refusal comes, so exactly two dialogs are expected; a third would mean that the
// backup had run.
TEST_F(ModuleWindowTest, EnablingInAClosedMonthIsRefusedBeforeTheBackup)
{
    setUpModule();
    addWarehouse(QStringLiteral("01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True"));
    FrmJinXiaoCun window;
    env.dialogs().expectMsgBox(kEnableQuestion, dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^本月已结帐，不能启用进销存！$"), dialogs::vbOK);
    window.FuncSubClick(6006);
    EXPECT_EQ(env.dialogs().texts().size(), 2);
    EXPECT_EQ(started(), QStringLiteral("0"));
}

// Opening batches of a batch-valued item are kept; its other warehouses get an empty batch; average-valued
// items get one layer per opening-stock row. All layers are written for the start month and again as
// the closing layers of the month before it.
TEST_F(ModuleWindowTest, EnablingWritesTheOpeningLayersTwice)
{
    // January has no earlier month in its year, so its closing layers are expected under 13. For
    // May the month before is simply 4.
    const struct {
        int month;
        const char* previous;
    } cases[] = {{1, "13"}, {5, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        // Both cases run on one book. The settings row goes first because its started flag, left
        // by the previous pass, would make the command answer that set-up is already done.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcinitialize]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb]"));
        for (const char* table : {"jxckcgcb", "jxckcyeb", "cangkudingyi", "cunhuodaima"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(table)));
        // The book's period and the set-up period must agree, or the question about a different
        // period would come up before the expected one.
        setPeriod(2024, c.month);
        setUpModule(QStringLiteral("2024"), QString::number(c.month));
        addWarehouse(QStringLiteral("01"));
        addWarehouse(QStringLiteral("02"));
        addItem(QStringLiteral("A"), QStringLiteral("F01"));
        addItem(QStringLiteral("B"), QStringLiteral("F03"));
        addItem(QStringLiteral("C"), QStringLiteral("F04"));
        // An opening batch for A in warehouse 01: 3 units at 2, worth 6, batch 5, entered under
        // period 13. When the start month is 5, no layer may remain under 13; the batch is
        // expected under 5 and 4 only.
        testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                               {{QStringLiteral("chdm"), QStringLiteral("A")}, {QStringLiteral("ckdm"), QStringLiteral("01")},
                                {QStringLiteral("sl"), QStringLiteral("3")}, {QStringLiteral("dj"), QStringLiteral("2")},
                                {QStringLiteral("je"), QStringLiteral("6")}, {QStringLiteral("pc"), QStringLiteral("5")},
                                {QStringLiteral("fsrq"), QStringLiteral("13")}});
        // Quantity 3 worth 10 gives a unit cost of 10 / 3, expected as 3.33 beside the unchanged
        // amount of 10.
        addOpeningStock(QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("10"));
        // A row with zero quantity still yields a layer, with a price of 0, so the unit cost must
        // cope with a zero divisor.
        addOpeningStock(QStringLiteral("C"), QStringLiteral("02"), QStringLiteral("0"), QStringLiteral("0"));

        FrmJinXiaoCun window;
        env.dialogs().expectMsgBox(kEnableQuestion, dialogs::vbYes);
        env.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK);
        window.FuncSubClick(6006);

        // Four layers for each of two months make eight rows. In May, A's batch appears as
        // A/01/3/2/6/5/5 and A/01/3/2/6/5/4, where the last part is the month. The list is sorted
        // because it is built month by month, while layers() is compared in sorted order.
        QStringList expected;
        for (const QString& month : {QString::number(c.month), QString::fromLatin1(c.previous)})
            expected << QStringLiteral("A/01/3/2/6/5/") + month << QStringLiteral("A/02/0/0/0/0/") + month
                     << QStringLiteral("B/01/3/3.33/10//") + month << QStringLiteral("C/02/0/0/0//") + month;
        expected.sort();
        EXPECT_EQ(layers(), expected);
        EXPECT_EQ(started(), QStringLiteral("-1"));
        EXPECT_EQ(window.boardAccountStatus(), 5);
        EXPECT_TRUE(window.moduleMenu()->isEnabled());
        // The start includes a backup of the book, and work has to be able to go on afterwards in
        // the same session.
        EXPECT_TRUE(mdlDAO::IsBookOpen());
        env.dialogs().clear();
    }
}

// Two operators start the module at once: the second, whose questions came before the first's start,
// is told and lays no opening layer down a second time.
TEST_F(ModuleWindowTest, TheSecondStartIsRefusedAndWritesNoLayerTwice)
{
    setUpModule();
    addWarehouse(QStringLiteral("01"));
    addItem(QStringLiteral("B"), QStringLiteral("F03"));
    addOpeningStock(QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("10"));
    // Both windows are built before either start, so the second still holds the state from before
    // the module was running and has to find out from the book.
    FrmJinXiaoCun first, second;
    // StartUsingJxc asks nothing and returns an empty string on success or the refusal text
    // otherwise. The ASSERT ends the test here, since the later comparison means nothing without a
    // first start.
    ASSERT_EQ(first.StartUsingJxc(), QString());
    const QStringList once = layers();
    EXPECT_EQ(second.StartUsingJxc(), QStringLiteral("进销存已被其他用户启用！"));
    EXPECT_EQ(layers(), once);
}

// The module starts whatever goods the book holds: none yet, or only average-valued ones (the goods
// editor's default), which leave the batch-valued pass with no rows.
TEST_F(ModuleWindowTest, EnablingStartsWithoutABatchValuedItem)
{
    // Items are named I1, I2 and so on in the order of methods. Only I1 receives opening stock, 2
    // units worth 5, hence 2.50 each in months 3 and 2; I2 has no stock row and so no layer.
    const struct {
        const char* name;
        std::vector<const char*> methods;
        QStringList layers;
    } cases[] = {
        {"no goods", {}, {}},
        {"average-valued goods", {"F03", "F04"}, {"I1/01/2/2.50/5//3", "I1/01/2/2.50/5//2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcinitialize]"));
        for (const char* table : {"jxckcgcb", "jxckcyeb", "cangkudingyi", "cunhuodaima"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(table)));
        setUpModule();
        addWarehouse(QStringLiteral("01"));
        int n = 0;
        for (const char* method : c.methods)
            addItem(QStringLiteral("I%1").arg(++n), QString::fromLatin1(method));
        // Without goods there is no item that a stock row could refer to, and the expected layer
        // list is empty.
        if (!c.methods.empty())
            addOpeningStock(QStringLiteral("I1"), QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("5"));

        FrmJinXiaoCun window;
        env.dialogs().expectMsgBox(kEnableQuestion, dialogs::vbYes);
        env.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK);
        window.FuncSubClick(6006);

        // The two texts are the enable question and the backup message. On failure the joined
        // texts show which extra dialog appeared.
        EXPECT_EQ(env.dialogs().texts().size(), 2) << env.dialogs().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(started(), QStringLiteral("-1"));
        QStringList expected = c.layers;
        expected.sort();
        EXPECT_EQ(layers(), expected);
        // The recorded texts would otherwise add up over the cases and break the count of two in
        // the next pass.
        env.dialogs().clear();
    }
}

// The bound is one more than the highest smallid that counts, and 1 when there is none. Of the
// four documents only the J03 with 7 qualifies, giving 8; counting the J01 order would give 100.
// The window stays open throughout, so the bound must be read afresh on each call.
TEST_F(ModuleWindowTest, StockBoundCountsOnlyThisMonthsStockMovingDocuments)
{
    setUpModule();
    FrmJinXiaoCun window;
    EXPECT_EQ(window.StockBound(), 1);
    const auto document = [](const char* type, const char* date, int smallid) {
        testsupport::InsertRow(QStringLiteral("jxcgczb"),
                               {{QStringLiteral("dh"), QStringLiteral("D")}, {QStringLiteral("djlx"), QString::fromLatin1(type)},
                                {QStringLiteral("fsrq"), QString::fromLatin1(date)}, {QStringLiteral("smallid"), smallid}});
    };
    document("J03", "2024-3-5", 7);
    document("J01", "2024-3-5", 99);  // an order moves no stock
    document("J21", "2024-2-28", 50); // last month
    // The month number is the same as the current one, so this row is left out only if the year is
    // compared too.
    document("J21", "2023-3-5", 60);  // last year
    EXPECT_EQ(window.StockBound(), 8);
}

} // namespace

namespace {

TEST_F(ModuleWindowTest, BookOptionsMenuOpensTheBookOptions)
{
    setUpModule();
    FrmJinXiaoCun window;
    bool shown = false;
    // The handler stands in for the user: it notes that the dialog with this name was raised and
    // closes it as cancelled, so no book option is changed.
    env.dialogs().expectModal(QStringLiteral("^BASE_xtxx$"), [&shown](QDialog&) {
        shown = true;
        return int(QDialog::Rejected);
    });
    window.MenuClick(QStringLiteral("XuanXiang"));
    EXPECT_TRUE(shown);
}

} // namespace
