// The accounting navigation board: its faces by book status, the fixed-asset set-up, the status error,
// and the pressing, hovering and clicking rules that raise the function numbers.
#include "shell/AcctUI.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Collects what a board emits, in order, so a test can compare whole lists. It hears only what is
// raised after it is built, so tests create it once the set-up they don't care about is done. The
// lambdas hold its address: it must not be copied or moved, and the board must emit nothing after
// it is gone.
struct Recorder {
    QList<int> sub, assist;
    // Each entry is {button, shift, x, y}: a right press with Shift at (400, 20) is stored as {2,
    // 1, 400, 20}.
    QList<QList<int>> mouseDown;
    explicit Recorder(NavBoard& board)
    {
        QObject::connect(&board, &NavBoard::FuncSubClick, [this](int n) { sub << n; });
        QObject::connect(&board, &NavBoard::FuncAssistClick, [this](int n) { assist << n; });
        QObject::connect(&board, &NavBoard::MouseDown,
                         [this](int b, int s, int x, int y) { mouseDown << QList<int>{b, s, x, y}; });
    }
};

// Delivers the event synchronously through sendEvent, so the board's state and signals can be
// checked on the next line without running the event loop.
void mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {})
{
    // Qt's convention: the held buttons include the one just pressed, but no longer the one just
    // released.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, mods);
    QApplication::sendEvent(&w, &e);
}

// A hover, with no button held. Qt drops such moves for a widget without mouse tracking, so the
// hover checks also depend on the board having it switched on.
void moveTo(QWidget& w, QPoint at)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(&w, &e);
}

// Sets the statuses first, because modify checks them against each other and picks the face from
// them. Face status 0 goes with account status 2; face 1 with account 2 would raise. It can be
// called again on the same board to change group or leave another face.
void startedBoard(AcctUI& board, int group = 1)
{
    board.setFaceStatus(0);
    board.setDBVersion(1111);
    board.setAccountStatus(2);
    board.modify(group);
}

// The order counts, since QList compares element by element: 211 comes last.
const QList<int> kGroup1Functions{201, 202, 203, 204, 205, 206, 207, 208, 211};

} // namespace

// Account statuses 0 and 3 both give the empty face. Each gets a fresh board, so nothing carries
// over. The click helpers must answer false and emit nothing when their target is not shown.
TEST(AcctUI, NoBookShowsOnlyTheBandsAndBackgrounds)
{
    for (int status : {0, 3}) {
        AcctUI board;
        Recorder events(board);
        board.setAccountStatus(status);
        board.modify(1);
        EXPECT_EQ(board.face(), NavBoard::Face::Empty) << status;
        EXPECT_TRUE(board.visibleFunctions().isEmpty());
        EXPECT_TRUE(board.visibleAssistItems().isEmpty());
        EXPECT_FALSE(board.groupButtonsVisible());
        EXPECT_FALSE(board.clickFunction(201));
        EXPECT_FALSE(board.clickGroup(1));
        EXPECT_TRUE(events.sub.isEmpty());
        EXPECT_EQ(board.itemAt(QPoint(500, 300)).kind, NavBoard::HitKind::Surface);
    }
}

// Account status 1 replaces the group buttons with the set-up picture. Function and assist numbers
// are separate sets: 201 is an assist item here but a function in group 1, which is why the two
// clicks have separate signals.
TEST(AcctUI, BookNotStartedShowsTheSetUpFace)
{
    AcctUI board;
    board.setAccountStatus(1);
    board.modify(1);
    EXPECT_TRUE(board.initPictureVisible());
    EXPECT_FALSE(board.groupButtonsVisible());
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(board.visibleAssistItems(), (QList<int>{103, 201, 202, 203}));
    EXPECT_EQ(board.functionLabel(6), QStringLiteral("启用账套"));
}

TEST(AcctUI, StartedBookShowsTheSelectedGroupPressed)
{
    AcctUI board;
    startedBoard(board);
    EXPECT_TRUE(board.groupButtonsVisible());
    EXPECT_FALSE(board.initPictureVisible());
    EXPECT_EQ(board.pressedGroupButton(), 1);
    EXPECT_EQ(board.CurrentGroup(), 1);
    EXPECT_EQ(board.visibleFunctions(), kGroup1Functions);
    EXPECT_EQ(board.visibleAssistItems(),
              (QList<int>{2001, 2002, 2003, 2004, 2005, 2021, 2023, 2024, 2025, 2026, 2027, 2101, 2102, 2103, 2104,
                          2113, 2121, 2122}));
    // An arrow is a pair of function numbers whose order matters: (202, 204) would not match.
    EXPECT_TRUE(board.visibleArrows().contains(qMakePair(204, 202)));
    EXPECT_FALSE(board.visibleArrows().contains(qMakePair(201, 211))) << "211 stands under 201 without an arrow";
}

// The same group 4 shows either its set-up panel or its working functions, depending on the flag.
// The flag is set before modify, and after changing it the test calls modify again before reading
// the board.
TEST(AcctUI, FixedAssetGroupOffersItsSetUpUntilTheAssetsAreStarted)
{
    AcctUI board;
    board.setIsFAStarted(false);
    startedBoard(board, 4);
    EXPECT_EQ(board.pressedGroupButton(), 4);
    EXPECT_EQ(board.shownPanel(), NavBoard::FASetupPanel);
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{501, 502}));
    EXPECT_EQ(board.visibleAssistItems(), (QList<int>{5001, 5002, 5003, 5004, 5011, 5012, 5013, 5021}));

    board.setIsFAStarted(true);
    board.modify(4);
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{511, 512, 513, 514}));
    EXPECT_EQ(board.visibleAssistItems().first(), 5101);
    EXPECT_EQ(board.visibleAssistItems().size(), 17);
}

// Groups run from 0 to 5, so 6 and -1 are the nearest values outside the range and 9 lies further
// out; they all fall back to group 1, not to the nearest valid group.
TEST(AcctUI, GroupOutsideTheSixSelectsGroupOne)
{
    AcctUI board;
    for (int group : {9, -1, 6}) {
        startedBoard(board, group);
        EXPECT_EQ(board.CurrentGroup(), 1) << group;
        EXPECT_EQ(board.pressedGroupButton(), 1);
    }
}

// The board is started first, so group 1's functions are showing and the reset has something to
// clear. The state is read after the catch: modify must leave both statuses at 0 and the face
// empty even though it throws.
TEST(AcctUI, MismatchedStatusesResetTheBoardAndRaiseTheError)
{
    struct Case {
        int face, account;
    };
    for (const Case c : {Case{0, 4}, Case{0, 5}, Case{1, 2}, Case{1, 0}}) {
        AcctUI board;
        startedBoard(board);
        board.setFaceStatus(c.face);
        board.setAccountStatus(c.account);
        try {
            board.modify(1);
            // Doesn't stop the test, so the remaining pairs are still tried.
            ADD_FAILURE() << "no error for face " << c.face << " account " << c.account;
        } catch (const NavBoardError& e) {
            // The cast matters: the literal doesn't fit a signed 32-bit int, and the number is the
            // negative -2147221503.
            EXPECT_EQ(e.number(), int(0x80040001));
            EXPECT_EQ(e.source(), QStringLiteral("XAcctUI"));
            EXPECT_EQ(e.description(), QStringLiteral("界面状态参数与账套状态参数不匹配"));
        }
        EXPECT_EQ(board.AccountStatus(), 0);
        EXPECT_EQ(board.FaceStatus(), 0);
        EXPECT_EQ(board.face(), NavBoard::Face::Empty);
        EXPECT_TRUE(board.visibleFunctions().isEmpty());
    }
}

TEST(AcctUI, FunctionPictureRaisesItsNumberOnRelease)
{
    AcctUI board;
    startedBoard(board);
    Recorder events(board);
    ASSERT_TRUE(board.clickFunction(202));
    EXPECT_EQ(events.sub, QList<int>{202});

    // Pressed, the picture sits one pixel (15 twips) lower; released anywhere, it raises its number.
    const QRect rest = board.functionRect(203);
    // The resting rectangle is read before this press, because functionRect reports the shifted
    // position while the picture is down.
    mouse(board, QEvent::MouseButtonPress, rest.center(), Qt::LeftButton);
    EXPECT_EQ(board.functionRect(203), rest.translated(0, 1));
    // (5, 5) is well away from the picture, so the release acts on the remembered press, not on
    // what lies under the mouse.
    mouse(board, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(board.functionRect(203), rest);
    EXPECT_EQ(events.sub, (QList<int>{202, 203}));

    // With Shift, or with another button, nothing happens.
    mouse(board, QEvent::MouseButtonPress, rest.center(), Qt::LeftButton, Qt::ShiftModifier);
    mouse(board, QEvent::MouseButtonRelease, rest.center(), Qt::LeftButton, Qt::ShiftModifier);
    mouse(board, QEvent::MouseButtonPress, rest.center(), Qt::RightButton);
    mouse(board, QEvent::MouseButtonRelease, rest.center(), Qt::RightButton);
    EXPECT_EQ(events.sub, (QList<int>{202, 203}));
    EXPECT_TRUE(events.mouseDown.isEmpty()) << "a function picture raises no MouseDown";
}

TEST(AcctUI, AssistItemsHoverBlueAndRaiseTheirNumber)
{
    AcctUI board;
    startedBoard(board);
    Recorder events(board);
    ASSERT_TRUE(board.clickAssist(2002));
    EXPECT_EQ(events.assist, QList<int>{2002});
    EXPECT_TRUE(events.sub.isEmpty());

    moveTo(board, board.assistRect(2001).center());
    EXPECT_EQ(board.hoveredAssist(), 2001);
    moveTo(board, board.assistRect(2021).center());
    EXPECT_EQ(board.hoveredAssist(), 2021);
    // No assist item lies at this point; the last one hovered keeps its highlight until another
    // takes it.
    moveTo(board, QPoint(5, 300));
    EXPECT_EQ(board.hoveredAssist(), 2021) << "leaving an item does not reset it";
}

// Press and release do different work: the press moves only the button's picture, the release
// switches the group and its functions. clickGroup at the end does the whole change in one call.
TEST(AcctUI, GroupButtonPressesOnPressAndShowsTheGroupOnRelease)
{
    AcctUI board;
    startedBoard(board);
    const QPoint button3 = board.groupButtonRect(3).center();
    mouse(board, QEvent::MouseButtonPress, button3, Qt::LeftButton);
    EXPECT_EQ(board.pressedGroupButton(), 3);
    EXPECT_EQ(board.CurrentGroup(), 1) << "the group changes only on release";
    mouse(board, QEvent::MouseButtonRelease, button3, Qt::LeftButton);
    EXPECT_EQ(board.CurrentGroup(), 3);
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{401, 402, 403}));

    mouse(board, QEvent::MouseButtonPress, board.groupButtonRect(0).center(), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(board.pressedGroupButton(), 3) << "a press with Shift changes nothing";

    ASSERT_TRUE(board.clickGroup(5));
    EXPECT_EQ(board.visibleFunctions(), QList<int>{601});
    EXPECT_EQ(board.visibleAssistItems(), QList<int>{6001});
}

// The item is hidden before the board is started, so the setting has to survive modify building
// group 2's list. A hidden item can't be clicked through the helper either.
TEST(AcctUI, HiddenAssistItemStaysHidden)
{
    AcctUI board;
    board.HideAssist(3011);
    startedBoard(board, 2);
    EXPECT_EQ(board.visibleAssistItems(), (QList<int>{3001, 3002, 3003, 3004, 3101, 3102, 3201}));
    EXPECT_FALSE(board.clickAssist(3011));
}

TEST(AcctUI, MouseDownComesFromBackgroundsAndGroupPanelsOnly)
{
    AcctUI board;
    board.setAccountStatus(1);
    board.modify(1);
    Recorder events(board);
    const QRect setupPicture = board.functionRect(5);
    // 40 pixels right of and below the picture's corner, to land on the panel beside it and not on
    // the picture.
    mouse(board, QEvent::MouseButtonPress, setupPicture.bottomRight() + QPoint(40, 40), Qt::RightButton);
    mouse(board, QEvent::MouseButtonPress, QPoint(60, 300), Qt::RightButton); // the 账套初始化 picture
    EXPECT_TRUE(events.mouseDown.isEmpty()) << "the set-up panel and picture raise nothing";

    mouse(board, QEvent::MouseButtonPress, QPoint(400, 20), Qt::RightButton, Qt::ShiftModifier);
    ASSERT_EQ(events.mouseDown.size(), 1);
    EXPECT_EQ(events.mouseDown[0], (QList<int>{2, 1, 400, 20}));

    // The same board goes from the set-up face to group 2, and the recorder keeps counting: one
    // entry so far, two after the press on the panel.
    startedBoard(board, 2);
    const QRect picture = board.functionRect(301);
    mouse(board, QEvent::MouseButtonPress, picture.topLeft() - QPoint(30, 0), Qt::RightButton);
    EXPECT_EQ(board.itemAt(picture.topLeft() - QPoint(30, 0)).kind, NavBoard::HitKind::GroupPanel);
    EXPECT_EQ(events.mouseDown.size(), 2) << "a group's function panel raises MouseDown";
}

// The board is never shown, so Qt holds back its resize event, yet the rectangles must already
// match the new size. Function 201 lands at (317, 154) and assist item 2001 at (999, 192). Group
// buttons are 35 high and 40 apart: button 1 would rest at 191 but is pressed, hence 192.
TEST(AcctUI, LayoutFollowsTheBoardSize)
{
    AcctUI board;
    startedBoard(board);
    board.resize(1200, 800);
    // Right area 988 wide: function part 662, assist part 326; panels 10 and 8 pixels below its top.
    EXPECT_EQ(board.functionRect(201), QRect(212 + 79 + 26, 136 + 10 + 8, 80, 80));
    EXPECT_EQ(board.assistRect(2001).topLeft(), QPoint(212 + 662 + 71 + 54, 136 + 8 + 48));
    EXPECT_EQ(board.groupButtonRect(0), QRect(20, 151, 172, 35));
    EXPECT_EQ(board.groupButtonRect(1), QRect(20, 191 + 1, 172, 35)) << "the pressed picture stands 1 pixel lower";
}
