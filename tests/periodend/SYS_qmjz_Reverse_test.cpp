// "反结账" as the operator meets it: the window opens in its password box, and what is typed goes there.
#include "support/Keys.h"
#include "support/VoucherBook.h"

#include "core/FormRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

class ReverseClosingWindowTest : public vouchertest::VoucherBookTest {};

TEST_F(ReverseClosingWindowTest, OpensInThePasswordBoxAndEnterStillPressesFinish)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("SYS_qmjz_Reverse"));
    ASSERT_TRUE(window);
    testsupport::showActive(window.get());
    auto* password = window->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    ASSERT_TRUE(password);
    EXPECT_EQ(QApplication::focusWidget(), password);
    testsupport::typeOnFocus(QStringLiteral("abc"));
    EXPECT_EQ(password->text(), QStringLiteral("abc"));
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("cmdFinish"))->isDefault());
}

} // namespace
