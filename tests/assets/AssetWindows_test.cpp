// The asset functions of the main window and the workload and attached-equipment windows.
#include "AssetBook.h"
#include "support/OtherClient.h"
#include "support/Keys.h"

#include "assets/AssetOpeners.h"
#include "assets/FA_fssb.h"
#include "assets/FA_ygzl_Edit.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AssetOpenersTest : public assettest::AssetBookTest {};

TEST_F(AssetOpenersTest, ThePeriodGuardRefusesWhatTheMonthDoesNotAllow)
{
    struct Case {
        const char* beginUe;
        QVariantMap settings;
        const char* refusal; // "" when allowed
    };
    // The book stands in period 5, so a module begun in 3 is in use and one begun in 6 is not yet.
    // The last two cases differ only in ztBeginMonth, which shows that the book's first period
    // lifts the demand for a closed previous month.
    const Case cases[] = {
        {"3", {}, ""},
        {"6", {}, "^固定资产尚未启用或者当前会计期间早于固定资产启用期间，不能进行此项操作。$"},
        {"3", {{"sfjz5", true}}, "^本期已经结账，不能进行此项操作。$"},
        {"3", {{"sfjz4", false}}, "^上期还未结账，不能进行此项操作。$"},
        {"3", {{"sfjz4", false}, {"ztBeginMonth", 5}}, ""}, // the book's start period needs no closed month before it
    };
    for (const Case& c : cases) {
        // The cases share one book, so the base settings are put back first. Otherwise sfjz5 from
        // the third case would still be true in the fourth, which expects another message.
        setSettings({{"sfjz4", true}, {"sfjz5", false}, {"ztBeginMonth", 3}});
        setSettings(c.settings.isEmpty() ? QVariantMap{{"sfjz4", true}} : c.settings);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE GdzcInitialize SET BeginUe = '%1'").arg(QString::fromUtf8(c.beginUe)));
        // An empty refusal text marks an allowed case, and then no box is announced.
        const bool allowed = *c.refusal == 0;
        if (!allowed)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.refusal), dialogs::vbOK);
        EXPECT_EQ(AssetOpeners::CheckAssetPeriod(), allowed) << c.refusal;
    }
}

TEST_F(AssetOpenersTest, DepreciationIsRefusedWhileTheMonthsVoucherExists)
{
    addAsset(QStringLiteral("A1"));
    // The refusal is tied to a voucher line of module FD in the current month, and its group and
    // number appear in the message as 转字第3号.
    addLine(3, QStringLiteral("660201"), QStringLiteral("190.00"), QString(), {{"fgroup", "转"}, {"fmodule", "FD"}});
    env.dialogs().expectMsgBox(
        QStringLiteral("^本期固定资产已经计提过折旧，必须将上次生成的转字第3号凭证删除后才能重新计提折旧！$"), dialogs::vbOK);
    AssetOpeners::OpenDepreciation(nullptr);

    // Each obstacle is removed before the next is set up, so every call has a single reason to be
    // refused.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{"daima", "A9"}, {"fperiod", "202405"}, {"fposted", false}});
    env.dialogs().expectMsgBox(QStringLiteral("^本期还有未过账的固定资产变动资料，必须将这些资料过账以后，才能计提折旧！$"), dialogs::vbOK);
    AssetOpeners::OpenDepreciation(nullptr);

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcmxb"));
    // With the voucher and the unposted change gone, the depreciation window opens. Rejecting it
    // ends the test before anything is calculated.
    env.dialogs().expectModal(QStringLiteral("FA_jtzj"), [](QDialog&) { return int(QDialog::Rejected); });
    AssetOpeners::OpenDepreciation(nullptr);
}

TEST_F(AssetOpenersTest, DepreciationAndWorkloadNeedAssetsOfTheirKind)
{
    env.dialogs().expectMsgBox(QStringLiteral("^本期没有固定资产，不用计提折旧！$"), dialogs::vbOK);
    AssetOpeners::OpenDepreciation(nullptr);

    // W1 uses the workload method but was entered on 2 May, inside the current month, so it does
    // not count for this month's input.
    addAsset(QStringLiteral("W1"), {{"zjff", "工作量法"}, {"rzrq", "2024-05-02"}}); // entered this month
    env.dialogs().expectMsgBox(QStringLiteral("^本期没有以工作量法计提折旧的固定资产。$"), dialogs::vbOK);
    AssetOpeners::OpenWorkloadInput(nullptr);

    // The rights are withdrawn only now, so that the calls above are judged by the assets alone.
    grantRights(false);
    env.dialogs().expectMsgBox(QStringLiteral("^对不起，您没有固定资产【计提折旧】的权限！$"), dialogs::vbOK);
    AssetOpeners::OpenDepreciation(nullptr);
}

TEST_F(AssetOpenersTest, StartingWithUnbalancedTotalsAnsweredNoLeavesTheOpeningCards)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
    // The opening card carries 5000.00 while account 1601 is given 4000.00, so the start has to
    // ask before it goes on.
    testsupport::InsertRow(QStringLiteral("gdzc0"), {{"daima", "Q1"}, {"benweibi", "5000.00"}, {"dfljzj", "800.00"}});
    setSettings({{"Asset1", "5000.00"}});
    setBalance(QStringLiteral("1601"), {{"z4", "4000.00"}});
    // The snapshot covers the tables that a start changes, so answering No can be shown to have
    // touched none of them.
    const QStringList before = dump({QStringLiteral("gdzc0"), QStringLiteral("gdzc5"), QStringLiteral("GdzcInitialize")});

    env.dialogs().expectMsgBox(QStringLiteral("^固定资产初始数据不平衡"), dialogs::vbNo);
    EXPECT_FALSE(AssetOpeners::StartUsingGdzc());
    // The second button is No, so pressing Enter without reading the question does not start the
    // module.
    EXPECT_EQ(env.dialogs().recorded().last().defaultButton, dialogs::vbDefaultButton2);
    EXPECT_EQ(dump({QStringLiteral("gdzc0"), QStringLiteral("gdzc5"), QStringLiteral("GdzcInitialize")}), before);

    env.dialogs().expectMsgBox(QStringLiteral("^固定资产初始数据不平衡"), dialogs::vbYes);
    EXPECT_TRUE(AssetOpeners::StartUsingGdzc());
    // Yes moves the card from gdzc0 to gdzc5, where its amounts become the opening values, and
    // records the current year and period as the beginning. The True flag reads back as -1.
    EXPECT_EQ(column(QStringLiteral("SELECT daima & '/' & qcbenweibi & '/' & qcdfljzj FROM gdzc5")),
              QStringList{QStringLiteral("Q1/5000.00/800.00")});
    EXPECT_TRUE(column(QStringLiteral("SELECT daima FROM gdzc0")).isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT BeginYear & '/' & BeginUe & '/' & CStr(SFQYGDZC) FROM GdzcInitialize")),
              QStringList{QStringLiteral("2024/5/-1")});
}

// The start's question waits while another operator starts the module, closes the month or moves the
// period; the person's yes is refused inside the write and the opening cards stay where they were.
TEST_F(AssetOpenersTest, WhatAnotherOperatorDidWhileTheStartsQuestionWaitedRefusesTheStart)
{
    const struct {
        const char* what;
        const char* meanwhile;
        const char* refusal;
    } cases[] = {
        {"StartedMeanwhile", "INSERT INTO GdzcInitialize (BeginYear, BeginUe, SFQYGDZC) VALUES ('2024', '5', True)",
         "^固定资产已被其他用户启用！$"},
        {"MonthClosedMeanwhile", "UPDATE qpls SET sfjz5=True", "^本期已经结账，不能启用固定资产！$"},
        {"PeriodMovedMeanwhile", "UPDATE qpls SET ue='6'", "^会计期间已被其他用户改变，请重新启用固定资产！$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc0"));
        // The later cases change qpls itself, so period and closing flag are restored for each
        // round. Without this the closed month would carry over into the case about the moved
        // period.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue='5', sfjz5=False"));
        testsupport::InsertRow(QStringLiteral("gdzc0"), {{"daima", "Q1"}, {"benweibi", "5000.00"}, {"dfljzj", "800.00"}});
        setSettings({{"Asset1", "5000.00"}});
        setBalance(QStringLiteral("1601"), {{"z4", "4000.00"}});
        const QString meanwhile = QString::fromUtf8(c.meanwhile);
        // The callback runs while the question is on the screen, so the other client's write falls
        // between the balance check and the start's own write. SavesAtOnce must succeed, which
        // shows that the waiting question holds no lock against other operators.
        env.dialogs().expectMsgBox(QStringLiteral("^固定资产初始数据不平衡"), dialogs::vbYes,
                                   [meanwhile] { ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(meanwhile)); });
        env.dialogs().expectMsgBox(QString::fromUtf8(c.refusal), dialogs::vbOK);
        EXPECT_FALSE(AssetOpeners::StartUsingGdzc());
        EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("提示"));
        // The card is still in gdzc0 and gdzc5 is empty, so the refusal undid or prevented the
        // whole move and not just a part of it.
        EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzc0")), QStringList{QStringLiteral("Q1")});
        EXPECT_TRUE(column(QStringLiteral("SELECT daima FROM gdzc5")).isEmpty());
        env.dialogs().clear();
    }
}

// Three workload cards differ in one point each: W1 was there before the month, W2 is entered
// within it and W3 is already reduced. Only W1 belongs in the list.
class WorkloadTest : public assettest::AssetBookTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it prepares the book that addAsset writes to.
        AssetBookTest::SetUp();
        const QVariantMap workload{{"zjff", "工作量法"}, {"yjgzzl", "1000"}, {"qcsygzl", "500"}, {"sygzl", "500"}, {"gzldw", "小时"}};
        addAsset(QStringLiteral("W1"), workload);
        QVariantMap entered = workload, reduced = workload;
        entered.insert(QStringLiteral("rzrq"), QStringLiteral("2024-05-03"));
        reduced.insert(QStringLiteral("decrease"), true);
        addAsset(QStringLiteral("W2"), entered);
        addAsset(QStringLiteral("W3"), reduced);
    }
};

TEST_F(WorkloadTest, ListsOnlyAssetsEnteredBeforeTheMonthAndStoresEachKeyAtOnce)
{
    FA_ygzl_Edit window;
    // Two rows are the heading and W1, so W2 and W3 have been left out.
    ASSERT_EQ(window.flexs()->Rows(), 2);
    EXPECT_EQ(window.flexs()->TextMatrix(1, 1), QStringLiteral("W1"));
    window.StoreWorkload(1, QStringLiteral("120"));
    EXPECT_EQ(card(QStringLiteral("W1"), QStringLiteral("uegzl")), QStringLiteral("120"));

    // The workload is on the card as soon as it is stored, but the remaining workload is lowered
    // at closing: 500 less 120 leaves 380.
    EXPECT_TRUE(window.CloseChecked());
    EXPECT_EQ(card(QStringLiteral("W1"), QStringLiteral("sygzl")), QStringLiteral("380"));
}

TEST_F(WorkloadTest, AWorkloadAboveTheTotalIsRefusedAndNothingIsLowered)
{
    // Here 120 exceeds the total of 100 but not the remaining 500. The second round turns this
    // round, with a total of 1000 and 90 remaining, so each limit is met on its own.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc5 SET yjgzzl = '100' WHERE daima = 'W1'"));
    FA_ygzl_Edit window;
    window.StoreWorkload(1, QStringLiteral("120"));
    env.dialogs().expectMsgBox(QStringLiteral("^固定资产【W1】月工作量不可以大于总工作量\\(100\\)！$"), dialogs::vbOK);
    EXPECT_FALSE(window.CloseChecked());
    EXPECT_EQ(card(QStringLiteral("W1"), QStringLiteral("sygzl")), QStringLiteral("500"));

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc5 SET yjgzzl = '1000', sygzl = '90' WHERE daima = 'W1'"));
    env.dialogs().expectMsgBox(QStringLiteral("^固定资产【W1】月工作量不可以大于剩余工作量\\(90\\)！$"), dialogs::vbOK);
    EXPECT_FALSE(window.CloseChecked());
    // A box waits for the user as long as he likes, so it must not be shown while a transaction
    // keeps its locks.
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << "the refusal comes after the rollback";
}

TEST_F(WorkloadTest, AZeroWorkloadIsEmptiedWhenTheWindowCloses)
{
    {
        // The inner block destroys the window before the card is read, so the check sees what
        // closing left in the table. The stored 0 has become Null, which card() returns as <null>.
        FA_ygzl_Edit window;
        window.StoreWorkload(1, QStringLiteral("0"));
        window.reject();
    }
    EXPECT_EQ(card(QStringLiteral("W1"), QStringLiteral("uegzl")), QStringLiteral("<null>"));
}

// The whole list is walked by Enter from the workload box: the unit, the next asset's code and name,
// its workload; Enter on a read-only column never closes the window through its button.
TEST_F(WorkloadTest, EnterWalksEveryColumnToTheNextAssetsWorkload)
{
    // Enter needs a second listed asset to move on to. W2 and W3 are not shown, so W4 takes grid
    // row 2.
    addAsset(QStringLiteral("W4"), {{"zjff", "工作量法"}, {"yjgzzl", "1000"}, {"qcsygzl", "800"}, {"sygzl", "800"}, {"gzldw", "公里"}});
    bool opened = false;
    env.dialogs().expectModal(QStringLiteral("^FA_ygzl_Edit$"), [&](QDialog& form) {
        auto& window = static_cast<FA_ygzl_Edit&>(form);
        testsupport::showActive(&window);
        // If the window never opened, none of the checks in this handler would run. The flag lets
        // the test fail in that case.
        opened = true;
        ui::FlexGrid* grid = window.flexs();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 3)).center());
        // Keys go to whichever widget has the focus, because the click opens the workload box over
        // the cell and the focus moves on with every Enter.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("120"));
        // The cells expected after each Enter, starting from row 1 column 3: the unit, then row 2
        // from column 1 up to its workload. Column 0 is passed over.
        const int expected[][2] = {{1, 4}, {2, 1}, {2, 2}, {2, 3}};
        for (const auto& cell : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(grid->Row(), cell[0]);
            EXPECT_EQ(grid->Col(), cell[1]);
            EXPECT_TRUE(window.isVisible());
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
        // No does not take the typed workloads back. They were stored key by key, so 120 and 45
        // are still on the cards afterwards.
        env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
        window.reject();
        return int(QDialog::Rejected);
    });
    AssetOpeners::OpenWorkloadInput(nullptr);
    ASSERT_TRUE(opened);
    EXPECT_EQ(card(QStringLiteral("W1"), QStringLiteral("uegzl")), QStringLiteral("120"));
    EXPECT_EQ(card(QStringLiteral("W4"), QStringLiteral("uegzl")), QStringLiteral("45"));
}

// A workload typed on the grid after an arrow key brought the focus to its column opens the box with
// that digit as its first: nothing typed is lost.
TEST_F(WorkloadTest, AWorkloadTypedAfterAnArrowKeyIsStoredWhole)
{
    // The workload column is 3, reached by Right from column 2 and by Left from column 4.
    const struct {
        int fromCol;
        Qt::Key arrow;
    } ways[] = {{2, Qt::Key_Right}, {4, Qt::Key_Left}};
    for (const auto& way : ways) {
        // The workload is emptied for each way, or the 120 stored by the first would let the
        // second pass without storing anything.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc5 SET uegzl = Null WHERE daima = 'W1'"));
        FA_ygzl_Edit window;
        testsupport::showActive(&window);
        ui::FlexGrid* grid = window.flexs();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, way.fromCol)).center());
        // The focus is put on the grid itself, so that the arrow moves the current cell and does
        // not go to a box opened by the click.
        grid->setFocus();
        testsupport::keyOnFocus(way.arrow);
        ASSERT_EQ(grid->Col(), 3);
        testsupport::typeOnFocus(QStringLiteral("120"));
        EXPECT_EQ(card(QStringLiteral("W1"), QStringLiteral("uegzl")), QStringLiteral("120")) << way.fromCol;
        // A picture of the window is saved only when the environment variable names a folder; an
        // ordinary run writes no file.
        if (const QString shots = qEnvironmentVariable("CORVANE_SHOTS"); !shots.isEmpty())
            window.grab().save(QDir(shots).filePath(QStringLiteral("FA_ygzl_Edit-%1.png").arg(way.fromCol)));
        env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
        window.reject();
    }
}

// Two tables are involved. The window writes each cell through to the working table lsgdzcfssb,
// and closing carries the named rows over to gdzcfssb under the card's code, held in 类别.
class AttachedEquipmentTest : public assettest::AssetBookTest {
protected:
    void SetUp() override
    {
        AssetBookTest::SetUp();
        // The working table gets one unnamed row for each item the window can hold, giving
        // WriteThrough existing rows to fill.
        for (int i = 0; i < FA_fssb::kItems; ++i)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO lsgdzcfssb (名称) VALUES (Null)"));
    }

    static QStringList equipment()
    {
        // The & operator turns Null into an empty text, so an item without quantity and amount
        // reads as A1/电机// and the row is not lost to a Null result.
        return column(QStringLiteral("SELECT 类别 & '/' & 名称 & '/' & 数量 & '/' & 金额 FROM gdzcfssb"));
    }
};

TEST_F(AttachedEquipmentTest, ItemsOfACardWithoutCodeStayUnderTheEmptyCodeAndRowsWithoutNameAreDropped)
{
    FA_fssb window;
    window.Load();
    window.WriteThrough(1, 1, QStringLiteral("电机"));
    window.WriteThrough(1, 4, QStringLiteral("2"));
    window.WriteThrough(1, 5, QStringLiteral("1,500.00"));
    // This row has a text in column 2 but no name in column 1, so it must not reach the stored
    // items.
    window.WriteThrough(2, 2, QStringLiteral("无名称"));
    EXPECT_EQ(text(QStringLiteral("SELECT TOP 1 名称 FROM lsgdzcfssb")), QStringLiteral("电机"));
    window.CloseButton();

    EXPECT_EQ(equipment(), QStringList{QStringLiteral("/电机/2/1,500.00")});
    // Closing leaves the working table with its full set of rows, ready for the next window.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM lsgdzcfssb")), QStringLiteral("12"));
}

TEST_F(AttachedEquipmentTest, ClosingReplacesTheAssetsItemsAndGivesLooseItemsItsCode)
{
    // One item each for the card's own code, for another asset and for no asset: the first is to
    // be replaced, the second left alone and the third given the code A1.
    testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", "A1"}, {"名称", "旧泵"}, {"数量", "1"}});
    testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", "B9"}, {"名称", "别的"}});
    testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", ""}, {"名称", "未归属"}});
    FA_fssb window;
    // The code is given with spaces around it, yet the items of A1 are found and saved under the
    // trimmed code.
    window.ChangeCardCode = QStringLiteral(" A1 ");
    window.Load();
    EXPECT_EQ(window.flexgrid1()->TextMatrix(1, 1), QStringLiteral("旧泵"));
    EXPECT_TRUE(window.flexgrid1()->isEnabled());
    window.WriteThrough(1, 1, QStringLiteral("新泵"));
    // Leaving through reject saves as the close button does. The renamed item keeps its quantity
    // of 1, since the other cells of its row were loaded with it.
    window.reject();

    EXPECT_EQ(equipment(), (QStringList{QStringLiteral("B9/别的//"), QStringLiteral("A1/未归属//"), QStringLiteral("A1/新泵/1/")}));
}

// Two windows show A1's equipment; A changes it and closes, then B, still showing the old items,
// types another and closes: B is refused as a 提示 warning and A's equipment stays.
TEST_F(AttachedEquipmentTest, EquipmentAnotherWindowChangedSinceItWasShownIsNotWrittenOver)
{
    // Each case is one change made by the first window, with the rows expected after it closes.
    // Blanking the only name drops that item, so the last case leaves A1 with none.
    const struct {
        const char* what;
        int row, col;
        const char* text;
        QStringList afterA;
    } cases[] = {
        {"item renamed", 1, 1, "A的泵", {"A1/A的泵/1/"}},
        {"item added", 2, 1, "电机", {"A1/旧泵/1/", "A1/电机//"}},
        {"item taken away", 1, 1, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcfssb"));
        testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", "A1"}, {"名称", "旧泵"}, {"数量", "1"}});
        FA_fssb a, b;
        // Both windows load before either one writes, so b still holds the old items when a has
        // saved.
        for (FA_fssb* w : {&a, &b}) {
            w->ChangeCardCode = QStringLiteral("A1");
            w->Load();
        }
        a.WriteThrough(c.row, c.col, QString::fromUtf8(c.text));
        a.CloseButton();
        ASSERT_EQ(equipment(), c.afterA);
        // No case of the first window uses row 3, so b is refused because A1's items have changed
        // as a whole and not because both windows typed in the same row.
        b.WriteThrough(3, 1, QStringLiteral("B的阀"));
        env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
        b.CloseButton();
        EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbExclamation);
        EXPECT_EQ(equipment(), c.afterA);
    }
    // Shown again, B's item is stored beside A's.
    FA_fssb b;
    // The last case above left A1 without items, so the new window starts empty and its item in
    // row 1 is the single one stored.
    b.ChangeCardCode = QStringLiteral("A1");
    b.Load();
    b.WriteThrough(1, 1, QStringLiteral("B的阀"));
    b.CloseButton();
    EXPECT_EQ(equipment(), QStringList{QStringLiteral("A1/B的阀//")});
}

TEST_F(AttachedEquipmentTest, AReductionOnlyShowsTheItems)
{
    FA_fssb window;
    window.ChangeCardCode = QStringLiteral("A1");
    // The mode is set before Load, which leaves the grid disabled for it. With the mode untouched,
    // the earlier test finds the grid enabled.
    window.AppendMode = 2;
    window.Load();
    EXPECT_FALSE(window.flexgrid1()->isEnabled());
}

// The list is filled from the keyboard as a user meets it, opened as the change card opens it: a
// key typed on the grid opens the cell's box and types into it, a click selects a filled text so that
// typing replaces it, and the amount cell opened by a click or an arrow takes the digits typed.
TEST_F(AttachedEquipmentTest, TypingIntoTheCellsAsOpenedByClickKeyAndArrow)
{
    testsupport::InsertRow(QStringLiteral("gdzcfssb"), {{"类别", "A1"}, {"名称", "旧泵"}, {"数量", "1"}});
    bool opened = false;
    env.dialogs().expectModal(QStringLiteral("^FA_fssb$"), [&](QDialog& form) {
        auto& window = static_cast<FA_fssb&>(form);
        testsupport::showActive(&window);
        opened = true;
        ui::FlexGrid* grid = window.flexgrid1();
        const auto click = [grid](int row, int col) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, col)).center());
        };
        // From the grid: the first key typed opens the box and is its first character.
        grid->setFocus();
        // Down moves from the loaded item in row 1 to the empty row 2, where the new name is
        // typed.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClicks(grid, QStringLiteral("m"));
        EXPECT_TRUE(window.Text1()->isVisible());
        QTest::keyClicks(window.Text1(), QStringLiteral("otor"));
        // Three Enters lead from the name in column 1 to the quantity in column 4. They are sent
        // to the focused widget because the open box changes on the way.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(grid->Col(), 4);
        QTest::keyClicks(window.Text2(), QStringLiteral("3"));

        click(1, 1);
        QTest::keyClicks(window.Text1(), QStringLiteral("pump"));
        EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("pump")) << "the clicked name is replaced";
        click(1, 5);
        QTest::keyClicks(window.Text3(), QStringLiteral("15"));
        // The box reads 15.00 straight after the second digit, before it is left, so the digits
        // must land in front of the decimal point.
        EXPECT_EQ(window.Text3()->text(), QStringLiteral("15.00"));
        QTest::keyClick(window.Text3(), Qt::Key_Down);
        QTest::keyClicks(window.Text3(), QStringLiteral("7"));
        EXPECT_EQ(window.Text3()->text(), QStringLiteral("7.00")) << "row 2 reached by the arrow";
        QTest::keyClick(window.Text3(), Qt::Key_Return);
        // Column 5 is the last one, so Enter goes on to the name of the next row.
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(grid->Col(), 1);
        window.CloseButton();
        return int(QDialog::Accepted);
    });
    // The card code is passed by name when the form is opened, and the handler above runs inside
    // this call.
    FormRegistry::ShowByName(QStringLiteral("FA_fssb"), nullptr, {{QStringLiteral("ChangeCardCode"), QStringLiteral("A1")}});
    ASSERT_TRUE(opened);
    // The quantity of 1 stays with the renamed item, as only its name and amount were typed over.
    EXPECT_EQ(equipment(), (QStringList{QStringLiteral("A1/pump/1/15.00"), QStringLiteral("A1/motor/3/7.00")}));
}

} // namespace
