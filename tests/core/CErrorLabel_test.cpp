// The inline message line of a dialog and the pointer guard.
#include "core/Factory.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using testsupport::AppFixture;

namespace {

// Tests the message line that Factory::NewErrorLabel makes from a label, and the pointer that
// CMouse restores when its scope ends. The fixture gives a test a 300 by 200 dialog without a
// layout, holding a label and a line edit; one test builds its own laid-out dialog instead. A test
// wraps the label first, then calls Show or Clear and reads text, geometry and colours back from
// the widgets. The two pointer tests use no fixture and act on the screen-wide pointer, so they
// begin by setting it and leave it at vbDefault.
class CErrorLabelTest : public AppFixture {
protected:
    CErrorLabelTest() : label(new QLabel(&dialog)), box(new QLineEdit(&dialog)) { dialog.resize(300, 200); }
    // Declared ahead of the two pointers because members are built in this order: the widgets need
    // a finished parent, which then owns and deletes them.
    QDialog dialog;
    QLabel* label;
    QLineEdit* box;
};

} // namespace

TEST_F(CErrorLabelTest, FirstMessageGrowsTheDialogOnceByTheLineHeight)
{
    const auto errorLabel = Factory::NewErrorLabel(label, 300);
    EXPECT_TRUE(label->isHidden());

    errorLabel->Show(QStringLiteral("请输入用户名"));
    EXPECT_EQ(dialog.height(), 220); // 300 twips are 20 pixels
    // The line starts at the old bottom edge, y = 200, and fills exactly the 20 pixels the dialog
    // grew by.
    EXPECT_EQ(label->geometry(), QRect(0, 200, 300, 20));
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("请输入用户名"));

    // The room is already there, so a second message must not grow the dialog again to 240.
    errorLabel->Show(QStringLiteral("请输入正确的用户密码"));
    EXPECT_EQ(dialog.height(), 220);
    EXPECT_EQ(label->text(), QStringLiteral("请输入正确的用户密码"));

    errorLabel->Clear();
    EXPECT_EQ(label->text(), QString());
    EXPECT_TRUE(label->isHidden()) << "no empty bar";
    // Clear hides the label but does not take the room back, so the dialog does not jump between
    // messages.
    EXPECT_EQ(dialog.height(), 220);
}

// In a dialog laid out by a layout the line's room is there before any message, so a message never
// moves the buttons; a message of several lines or a long one grows the line downwards only.
TEST_F(CErrorLabelTest, LaidOutDialogKeepsTheLinesRoomAndNeverMovesItsButtons)
{
    QDialog laidOut;
    auto* layout = new QVBoxLayout(&laidOut);
    layout->addWidget(new QLineEdit(&laidOut));
    auto* ok = new QPushButton(QStringLiteral("确定"), &laidOut);
    layout->addWidget(ok);
    auto* line = new QLabel(&laidOut);
    // Measured before the label is wrapped: until then it is a child outside the layout and adds
    // nothing to the size hint.
    const int withoutLine = laidOut.sizeHint().height();
    const auto errorLabel = Factory::NewErrorLabel(line, 300);
    EXPECT_GE(laidOut.sizeHint().height(), withoutLine + 20);
    laidOut.show();
    // Lets the layout run, so that the places recorded next are the final ones.
    QApplication::processEvents();
    const QRect okPlace = ok->geometry();
    const QSize size = laidOut.size();
    EXPECT_TRUE(line->isHidden());

    errorLabel->Show(QStringLiteral("请输入用户名"));
    QApplication::processEvents();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(ok->geometry(), okPlace);
    EXPECT_EQ(laidOut.size(), size);
    EXPECT_GE(line->y(), okPlace.bottom()) << "the line is at the bottom";
    EXPECT_LE(line->geometry().bottom(), laidOut.height()) << "inside the dialog, not on its border";

    // Two lines and a trailing break: the label has to offer at least two line heights, and more
    // is allowed.
    errorLabel->Show(QStringLiteral("请输入正确的原密码\r\n新密码与确认密码不一致\r\n"));
    QApplication::processEvents();
    EXPECT_GE(line->contentsRect().height(), 2 * QFontMetrics(line->font()).lineSpacing());
    EXPECT_EQ(ok->geometry(), okPlace);

    errorLabel->Show(QStringLiteral("数据库引擎错误。") + QString(400, u'账'));
    QApplication::processEvents();
    EXPECT_EQ(laidOut.width(), size.width()) << "a long message wraps instead of widening the dialog";
    EXPECT_EQ(ok->geometry(), okPlace);

    errorLabel->Clear();
    QApplication::processEvents();
    EXPECT_TRUE(line->isHidden());
    EXPECT_EQ(ok->geometry(), okPlace);
}

TEST_F(CErrorLabelTest, ErrorsAreRedAndNoticesBlue)
{
    const auto errorLabel = Factory::NewErrorLabel(label, 300);
    // The last argument alone picks the colour here: false gives the blue of a notice, true the
    // red of an error.
    errorLabel->Show(QStringLiteral("已保存"), nullptr, false, false);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    errorLabel->Show(QStringLiteral("保存失败"), nullptr, false, true);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(CErrorLabelTest, WithoutAUsableLabelTheMessageGoesToABox)
{
    // The pattern is tied only to the start of the message, so the brackets further on need no
    // escaping.
    env.dialogs().expectMsgBox(QStringLiteral("^用户名限长"), dialogs::vbOK);
    const auto errorLabel = Factory::NewErrorLabel(nullptr, 300);
    errorLabel->Show(QStringLiteral("用户名限长 8个英文字符(或 4个汉字)"));
    ASSERT_EQ(env.dialogs().recorded().size(), 1);
    EXPECT_EQ(env.dialogs().recorded().front().title, QStringLiteral("错误提示"));
    EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbCritical);

    QLabel orphan; // a label in no dialog has no container to grow
    env.dialogs().expectMsgBox(QStringLiteral("^无容器$"), dialogs::vbOK);
    Factory::NewErrorLabel(&orphan, 300)->Show(QStringLiteral("无容器"));
}

TEST_F(CErrorLabelTest, ControlConcernedGetsItsTextSelected)
{
    box->setText(QStringLiteral("zhangsan"));
    // Moves the cursor away from the end with nothing selected, so the selection found below can
    // only come from Show.
    box->setCursorPosition(0);
    Factory::NewErrorLabel(label, 300)->Show(QStringLiteral("用户名 [zhangsan] 已经存在，请重新输入"), box, true);
    EXPECT_EQ(box->selectedText(), QStringLiteral("zhangsan"));
}

TEST(CMouseTest, GuardRestoresThePointerAlsoWhenTheRoutineFails)
{
    SetScreenMousePointer(vbDefault);
    try {
        auto mouse = Factory::NewMouse(vbHourglass);
        EXPECT_EQ(ScreenMousePointer(), vbHourglass);
        // Fatal on purpose, since the next line dereferences the cursor.
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Leaving the try block destroys the guard, so the pointer is back before the checks below
        // run.
        throw std::runtime_error("查询失败");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ScreenMousePointer(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(CMouseTest, SecondSetPointerKeepsTheFirstSavedPointer)
{
    SetScreenMousePointer(vbArrow);
    {
        CMouse mouse;
        // Only this call saves a pointer, vbArrow. If each call saved anew, the third would keep
        // the vbDefault set by the second, and the scope would end on that instead of the arrow.
        mouse.SetPointer(vbHourglass);
        mouse.SetPointer(vbDefault);
        mouse.SetPointer(vbHourglass);
    }
    EXPECT_EQ(ScreenMousePointer(), vbArrow);
    // Ends the test without an override cursor, which would otherwise stay for the tests after it.
    SetScreenMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
