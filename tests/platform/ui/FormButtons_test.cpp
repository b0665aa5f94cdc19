// Enter in a window's boxes presses no button, while Enter on the button that has the focus presses
// it, as Space does.
#include "platform/ui/FormControls.h"
#include "support/Keys.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Members initialise in declaration order, so the window must stay first: it is the parent that
// owns and deletes the box and both buttons.
struct Form {
    QDialog window;
    // Creation order is also the Tab order: box, first, confirm.
    QLineEdit* box = new QLineEdit(&window);
    QPushButton* first = ui::NamedButton(QStringLiteral("标题"), QStringLiteral("CmdFont"), &window);
    QPushButton* confirm = ui::NamedButton(QStringLiteral("确定"), QStringLiteral("CmdOK"), &window);
    int firstClicks = 0;
    int confirmClicks = 0;
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(first);
        layout->addWidget(confirm);
        QObject::connect(first, &QPushButton::clicked, [this] { ++firstClicks; });
        QObject::connect(confirm, &QPushButton::clicked, [this] { ++confirmClicks; });
        testsupport::showActive(&window);
        box->setFocus();
    }
};

TEST(FormButtons, EnterPressesOnlyTheFocusedButton)
{
    // The keypad's Enter arrives with KeypadModifier set, so a check for no modifiers at all would
    // miss it.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } enters[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& enter : enters) {
        Form form;
        testsupport::keyOnFocus(enter.key, enter.modifiers);
        // A QDialog by default passes Enter in a line edit on to an auto-default button; the sum
        // stays 0 only if neither was clicked.
        EXPECT_EQ(form.firstClicks + form.confirmClicks, 0) << "Enter in the box";

        testsupport::keyOnFocus(Qt::Key_Tab);
        testsupport::keyOnFocus(Qt::Key_Tab);
        ASSERT_TRUE(form.confirm->hasFocus());
        testsupport::keyOnFocus(enter.key, enter.modifiers);
        // Exactly 1 also rules out the button and the dialog both acting on the same key.
        EXPECT_EQ(form.confirmClicks, 1);
        EXPECT_EQ(form.firstClicks, 0);
    }
}

TEST(FormButtons, ControlEnterOnAButtonPressesNothing)
{
    Form form;
    // With focus already here, plain Return would click, so the zero depends on Control.
    form.confirm->setFocus();
    testsupport::keyOnFocus(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form.confirmClicks, 0);
}

} // namespace
