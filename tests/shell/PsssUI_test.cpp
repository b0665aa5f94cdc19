// The inventory navigation board: its faces, the edition flags that hide pictures at once, the status
// error, and the separate ranges of function and assist numbers.
#include "shell/PsssUI.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

// Leaves the board at face status 1 and account status 5, without naming a group. The order
// matters: the setters only store the pair, and modify() is the call that judges it. The mismatch
// test below sets 0 and 5 and gets its error from modify(), not from a setter.
void startedBoard(PsssUI& board)
{
    board.setFaceStatus(1);
    board.setAccountStatus(5);
    board.modify();
}

void rightPress(QWidget& w, QPoint at)
{
    // sendEvent() delivers the press before it returns and does not take ownership, so the event
    // can live on the stack and a caller can check its counter on the next line.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::RightButton,
                  Qt::RightButton, {});
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(PsssUI, ModuleNotStartedShowsTheSetUpFace)
{
    PsssUI board;
    board.setFaceStatus(1);
    board.setAccountStatus(4);
    board.modify();
    EXPECT_TRUE(board.initPictureVisible());
    EXPECT_FALSE(board.groupButtonsVisible());
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{6001, 6002, 6003, 6004, 6005, 6006}));
    // 6001 to 6005 stand in both lists, so a number alone does not say which kind of item is
    // meant.
    EXPECT_EQ(board.visibleAssistItems(), (QList<int>{6001, 6002, 6003, 6004, 6005, 6011, 6012, 6013}));
}

TEST(PsssUI, NothingToShowAtStatusZero)
{
    PsssUI board;
    board.setFaceStatus(1);
    board.setAccountStatus(0);
    EXPECT_NO_THROW(board.modify());
    EXPECT_EQ(board.face(), NavBoard::Face::Empty);
}

TEST(PsssUI, SimplifiedFlowHidesPurchaseReceiptAndItsArrowAtOnce)
{
    PsssUI board;
    startedBoard(board);
    EXPECT_EQ(board.CurrentGroup(), 0) << "without a group the purchase group is shown first";
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{6101, 6102, 6103, 6104, 6105}));

    // No modify() follows the flag: the setter itself has to refresh the pictures and arrows.
    board.setPsssVersion(1);
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{6101, 6102, 6104, 6105}));
    // With 6103 hidden its incoming arrow goes too, while 6102 to 6104 stays, so the remaining
    // pictures are still linked.
    EXPECT_EQ(board.visibleArrows(), (QList<QPair<int, int>>{{6101, 6102}, {6102, 6104}}));
    EXPECT_FALSE(board.clickFunction(6103));

    board.setPsssVersion(2);
    EXPECT_TRUE(board.visibleArrows().contains(qMakePair(6102, 6103)));
}

TEST(PsssUI, StandaloneShowsPeriodEndClosingInPlaceOfCostTransfer)
{
    PsssUI board;
    startedBoard(board);
    ASSERT_TRUE(board.clickGroup(3));
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{6401, 6402}));
    board.setPsssStandalone(1);
    EXPECT_EQ(board.visibleFunctions(), (QList<int>{6401, 6403}));
    EXPECT_EQ(board.functionLabel(6403), QStringLiteral("期末结账"));
    // The arrow is still listed as 6401 to 6402 although 6402 is hidden and 6403 is drawn there.
    EXPECT_EQ(board.visibleArrows(), (QList<QPair<int, int>>{{6401, 6402}})) << "the arrow leads to the shared place";
}

TEST(PsssUI, MismatchedStatusesResetTheBoardAndRaiseTheError)
{
    PsssUI board;
    startedBoard(board);
    board.setFaceStatus(0);
    board.setAccountStatus(5);
    try {
        board.modify();
        // Reached only when modify() returns normally; without it a missing error would go
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const NavBoardError& e) {
        // The literal exceeds the range of int and is therefore unsigned; the cast gives
        // -2147221503, the signed form number() is compared with.
        EXPECT_EQ(e.number(), int(0x80040001));
        EXPECT_EQ(e.description(), QStringLiteral("界面状态参数与账套状态参数不匹配"));
    }
    EXPECT_EQ(board.AccountStatus(), 0);
    EXPECT_EQ(board.FaceStatus(), 1);
    EXPECT_EQ(board.face(), NavBoard::Face::Empty);
}

TEST(PsssUI, ModifyWithoutAGroupKeepsTheCurrentOne)
{
    PsssUI board;
    startedBoard(board);
    ASSERT_TRUE(board.clickGroup(2));
    board.modify();
    EXPECT_EQ(board.CurrentGroup(), 2);
    EXPECT_EQ(board.pressedGroupButton(), 2);
    EXPECT_EQ(board.visibleFunctions().size(), 7);
    // An unknown group does not keep the current one, 2, but falls back to group 1.
    board.modify(9);
    EXPECT_EQ(board.CurrentGroup(), 1);
}

TEST(PsssUI, FunctionAndAssistNumbersAreSeparateEvents)
{
    PsssUI board;
    startedBoard(board);
    QList<int> sub, assist;
    QObject::connect(&board, &NavBoard::FuncSubClick, [&](int n) { sub << n; });
    QObject::connect(&board, &NavBoard::FuncAssistClick, [&](int n) { assist << n; });
    ASSERT_TRUE(board.clickFunction(6103));
    ASSERT_TRUE(board.clickAssist(6103));
    EXPECT_EQ(sub, QList<int>{6103});
    EXPECT_EQ(assist, QList<int>{6103});
    EXPECT_EQ(board.functionLabel(6103), QStringLiteral("采购入库"));
}

TEST(PsssUI, OnlyTheBackgroundsRaiseMouseDown)
{
    PsssUI board;
    startedBoard(board);
    int presses = 0;
    QObject::connect(&board, &NavBoard::MouseDown, [&](int, int, int, int) { ++presses; });
    const QPoint panelBackground = board.functionRect(6101).topLeft() - QPoint(20, 0);
    // Pins the point to the panel, so that a changed layout fails here and the count of zero below
    // cannot pass for another reason.
    ASSERT_EQ(board.itemAt(panelBackground).kind, NavBoard::HitKind::GroupPanel);
    rightPress(board, panelBackground);
    EXPECT_EQ(presses, 0);
    rightPress(board, QPoint(100, 700));
    EXPECT_EQ(presses, 1);
}
