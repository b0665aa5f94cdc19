// The small shared routines: list filling, ordering, dates, status texts, key locks, combo and
// level boxes and code texts.
#include "platform/vb/vb.h"
#include "core/CMouse.h"
#include "core/PUB_Display.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlPUB.h"
#include "support/BookFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

using namespace testsupport;

// Calls the mdlPUB and UIPublic helpers directly on plain values and local widgets, then checks
// the result or reads the changed arguments and widgets back. Only the test that fills lists and
// combos needs a database, so it alone runs on a book fixture. The status text test touches state
// that outlives it, the installed panel function and the screen pointer, and puts both back before
// it ends.
TEST(MdlPUBTest, MonthEndAndOrdering)
{
    EXPECT_EQ(mdlPUB::GetMonthEnd(QDate(2004, 2, 15)), QDate(2004, 2, 29));
    EXPECT_EQ(mdlPUB::GetMonthEnd(QDate(2005, 1, 31)), QDate(2005, 1, 31));
    EXPECT_EQ(mdlPUB::GetMonthEnd(QDate(2005, 12, 1)), QDate(2005, 12, 31));

    QString a = QStringLiteral("2001"), b = QStringLiteral("1001");
    mdlPUB::OrderTexts(a, b);
    EXPECT_EQ(a, QStringLiteral("1001"));
    EXPECT_EQ(b, QStringLiteral("2001"));
    QString lower = QStringLiteral("a"), upper = QStringLiteral("B"); // by character codes: "B" < "a"
    mdlPUB::OrderTexts(lower, upper);
    EXPECT_EQ(lower, QStringLiteral("B"));

    int low = 5, high = 2;
    mdlPUB::OrderIntegers(low, high);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 5);
}

TEST(MdlPUBTest, TableQueryLeavesOutEmptyFilterAndOrder)
{
    // Table and field names are put in brackets, while filter and order are passed through as
    // written, so the caller must supply valid SQL for those two.
    EXPECT_EQ(mdlPUB::BuildTableQuery(QStringLiteral("m4box"), QStringLiteral("pzz"), {}, {}),
              QStringLiteral("SELECT [pzz] FROM [m4box]"));
    EXPECT_EQ(mdlPUB::BuildTableQuery(QStringLiteral("bibie"), QStringLiteral("dm"), QStringLiteral("dm<>'RMB'"),
                                      QStringLiteral("dm")),
              QStringLiteral("SELECT [dm] FROM [bibie] WHERE dm<>'RMB' ORDER BY dm"));
    EXPECT_EQ(mdlPUB::PrefixAppTitle(QStringLiteral("凭证录入")), QStringLiteral("Corvane财务软件 - 凭证录入"));
}

TEST(MdlPUBTest, StatusTextGoesToTheInstalledPanelAndReadyRestoresThePointer)
{
    QString panel;
    // The function holds a reference to the local string, so it must be taken out again before
    // this test returns.
    mdlPUB::SetStatusPanel([&panel](const QString& text) { panel = text; });
    mdlPUB::SetStatusText(QStringLiteral("正在过账..."), true);
    EXPECT_EQ(panel, QStringLiteral("正在过账..."));
    EXPECT_EQ(ScreenMousePointer(), vbHourglass);
    mdlPUB::SetStatusReady();
    EXPECT_EQ(panel, QStringLiteral("就绪"));
    EXPECT_EQ(ScreenMousePointer(), vbDefault);
    // An empty function removes the panel; a later status text would otherwise write to a string
    // that no longer exists.
    mdlPUB::SetStatusPanel({});
    mdlPUB::SetStatusReady(); // no panel: nothing happens
}

// Adds nothing to the fixture; it only gives the test that needs a book a suite of its own.
class MdlPUBBookTest : public BookFixture {};

TEST_F(MdlPUBBookTest, ListsAndCombosFilledFromTheBook)
{
    CreateTable(QStringLiteral("m4box"), {QStringLiteral("pzz TEXT(4)"), QStringLiteral("xh INTEGER")});
    // Inserted against the order of xh, 2 before 1, so that the sorted result below cannot be mere
    // insertion order.
    InsertRow(QStringLiteral("m4box"), {{QStringLiteral("pzz"), QStringLiteral("转")}, {QStringLiteral("xh"), 2}});
    InsertRow(QStringLiteral("m4box"), {{QStringLiteral("pzz"), QStringLiteral("记")}, {QStringLiteral("xh"), 1}});

    QComboBox box;
    box.addItem(QStringLiteral("旧"));
    // The final true empties the box first, so the old entry goes and three remain: the fixed
    // first entry and the two rows by xh.
    mdlPUB::FillComboFromTable(&box, QStringLiteral("m4box"), QStringLiteral("pzz"), {}, QStringLiteral("xh"),
                               QStringLiteral("(全部)"), true);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0), QStringLiteral("(全部)"));
    EXPECT_EQ(box.itemText(1), QStringLiteral("记"));
    EXPECT_EQ(box.itemText(2), QStringLiteral("转"));

    QListWidget list;
    list.addItem(QStringLiteral("留下"));
    // With false the existing entry stays at index 0, and the one row that passes the filter is
    // appended at index 1.
    mdlPUB::FillListFromTable(&list, QStringLiteral("m4box"), QStringLiteral("pzz"), QStringLiteral("xh=2"), {}, false);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), QStringLiteral("转"));

    // An invalid QVariant stands for Null, which must raise an error when it reaches the list
    // rather than become a blank entry.
    InsertRow(QStringLiteral("m4box"), {{QStringLiteral("pzz"), QVariant()}, {QStringLiteral("xh"), 3}});
    try {
        mdlPUB::FillListFromSql(&list, QStringLiteral("SELECT pzz FROM m4box"), true);
        ADD_FAILURE() << "a Null was added";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::kInvalidUseOfNull);
    }
}

TEST(UIPublicTest, CodeAndNameTexts)
{
    EXPECT_EQ(UIPublic::GetCodeNameText(QStringLiteral("1001"), QStringLiteral("现金")), QStringLiteral("1001----现金"));
    // The code is whatever stands before the first dash, so one dash or four give the same 1001. A
    // text without a dash has no code part and throws instead of coming back whole.
    EXPECT_EQ(UIPublic::GetCodePart(QStringLiteral("1001-现金")), QStringLiteral("1001"));
    EXPECT_EQ(UIPublic::GetCodePart(QStringLiteral("1001----现金")), QStringLiteral("1001"));
    EXPECT_THROW(UIPublic::GetCodePart(QStringLiteral("1001现金")), vb::VbError);
}

TEST(UIPublicTest, SpecialKeysLockTheBoxOnlyWhileTheyArePressed)
{
    // The shift value is compared as a whole: 220 locks with 1 but not with 3, and 189 and 222
    // lock with 0 but not with 1.
    const struct {
        int key, shift;
        bool locked;
    } cases[] = {
        {189, 0, true},  {222, 0, true},  {220, 1, true}, {189, 1, false},
        {222, 1, false}, {220, 0, false}, {220, 3, false}, {65, 0, false},
    };
    // Shared by all cases on purpose: after 220 with shift 1 has locked it, 189 with shift 1 must
    // unlock it again.
    QLineEdit box;
    for (const auto& c : cases) {
        UIPublic::LockSpecialKeys(&box, c.key, c.shift);
        EXPECT_EQ(box.isReadOnly(), c.locked) << c.key << "/" << c.shift;
    }
}

TEST(UIPublicTest, ComboTextFallsBackToTheFirstEntryOfAFixedList)
{
    QComboBox fixed;
    fixed.addItems({QStringLiteral("借"), QStringLiteral("贷")});
    UIPublic::SelectComboText(&fixed, QStringLiteral("贷"));
    EXPECT_EQ(fixed.currentText(), QStringLiteral("贷"));
    // The text is not in the list, so the first entry is selected, replacing the second one chosen
    // before.
    UIPublic::SelectComboText(&fixed, QStringLiteral("平"));
    EXPECT_EQ(fixed.currentIndex(), 0);

    // With no entry to fall back on, nothing is selected and the index stays at -1.
    QComboBox empty;
    UIPublic::SelectComboText(&empty, QStringLiteral("平"));
    EXPECT_EQ(empty.currentIndex(), -1);

    QComboBox editable;
    editable.setEditable(true);
    UIPublic::SelectComboText(&editable, QStringLiteral("任意"));
    EXPECT_EQ(editable.currentText(), QStringLiteral("任意"));
}

TEST(UIPublicTest, ListTooltipFollowsTheItemUnderThePointer)
{
    QListWidget list;
    // Tall enough that y = 280 is still inside the list but far below its two rows.
    list.resize(200, 300);
    list.addItems({QStringLiteral("1001 现金"), QStringLiteral("1002 银行存款")});
    list.show();
    const QRect first = list.visualItemRect(list.item(0));
    // The position is expected in twips, 15 to a pixel, so the pixel centre of the first row is
    // multiplied by 15.
    UIPublic::ShowListTooltip(&list, 0, 0, first.center().x() * 15, first.center().y() * 15);
    EXPECT_EQ(list.toolTip(), QStringLiteral("1001 现金"));
    UIPublic::ShowListTooltip(&list, 0, 0, 10 * 15, 280 * 15); // below the last item
    EXPECT_EQ(list.toolTip(), QString());
}

TEST(UIPublicTest, LevelBoxStepsWithinTheUpDownRange)
{
    QLineEdit level;
    QSpinBox upDown;
    UIPublic::InitLevelBox(&level, &upDown, 1, 3);
    EXPECT_EQ(level.text(), QStringLiteral("1"));
    // Already at the lower bound of 1, so a step down changes nothing.
    UIPublic::StepLevelBoxDown(&level, &upDown);
    EXPECT_EQ(level.text(), QStringLiteral("1"));
    UIPublic::StepLevelBoxUp(&level, &upDown);
    UIPublic::StepLevelBoxUp(&level, &upDown);
    // Three steps up from 1 go to 2, to 3, and then stay at the upper bound of 3.
    UIPublic::StepLevelBoxUp(&level, &upDown);
    EXPECT_EQ(level.text(), QStringLiteral("3"));
    UIPublic::StepLevelBoxDown(&level, &upDown);
    EXPECT_EQ(level.text(), QStringLiteral("2"));
    // A blank box means no level is chosen, and stepping leaves it blank rather than starting at
    // 1.
    level.setText(QStringLiteral(" "));
    UIPublic::StepLevelBoxUp(&level, &upDown);
    EXPECT_EQ(level.text(), QStringLiteral(" "));
}

TEST(UIPublicTest, RangesComeSmallerFirst)
{
    QComboBox first, second;
    first.setEditable(true);
    second.setEditable(true);
    first.setEditText(QStringLiteral("3"));
    second.setEditText(QStringLiteral("1"));
    // Levels are returned as integers, in ascending order whichever box holds the larger one.
    EXPECT_EQ(UIPublic::GetLevelRange(&first, &second), std::make_pair(1, 3));
    first.setEditText(QStringLiteral("1122"));
    second.setEditText(QStringLiteral("1001"));
    // Here the range stays text, so codes come back exactly as entered.
    EXPECT_EQ(UIPublic::GetComboRange(&first, &second),
              std::make_pair(QStringLiteral("1001"), QStringLiteral("1122")));
}

TEST(UIPublicTest, FormIconAndCaption)
{
    EXPECT_FALSE(UIPublic::AppIcon().isNull());
    QWidget form;
    form.setWindowTitle(QStringLiteral("科目设置"));
    // The title must be set before this call, because the prefix is put in front of the title the
    // form already has.
    UIPublic::SetFormCaption(&form);
    UIPublic::SetFormIcon(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Corvane财务软件 - 科目设置"));
    EXPECT_FALSE(form.windowIcon().isNull());
}

TEST(PUB_DisplayTest, ShowInfoShowsTheTextWithoutBlocking)
{
    PUB_Display display;
    // Has to return at once: were the window run as a modal dialog, the checks below would wait
    // for someone to close it.
    display.ShowInfo(QStringLiteral("正在打开账套，请稍候..."));
    EXPECT_TRUE(display.isVisible());
    EXPECT_FALSE(display.isModal());
    EXPECT_EQ(display.text(), QStringLiteral("正在打开账套，请稍候..."));
}
