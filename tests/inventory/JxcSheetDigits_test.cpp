// Amounts typed digit by digit on the sheet: insert and overwrite, the caret around the point,
// deleting, the sign, and a full column refusing a further digit.
#include "inventory/sheet/JxcSheetDigits.h"

#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace jxcsheet;

TEST(JxcSheetDigits, TypingFollowsTheCaret)
{
    const struct {
        const char* amount;
        int caret;
        int digit;
        bool insert;
        int width;
        const char* result;
        int caretAfter;
    } cases[] = {
        {"000", 2, 1, true, 90, "100", 2},          // 1.00
        {"100", 2, 2, true, 90, "1200", 2},         // 12.00
        {"1200", 2, 3, true, 90, "12300", 2},       // 123.00
        {"12300", 1, 4, true, 90, "12340", 0},      // 123.40, caret to 分
        {"12340", 0, 5, true, 90, "12345", 1},      // 123.45, caret back to 角
        {"12345", 2, 6, true, 90, "123645", 2},     // 1236.45
        {"12345", 4, 7, false, 90, "72345", 4},     // overwrite the hundreds, caret stays
        {"123456789", 2, 1, true, 90, "123456789", 2}, // a tenth digit does not fit 9 boxes
        {"123456789", 2, 1, true, 95, "1234567189", 2}, // half a box more takes it
        {"-12345", 2, 9, true, 90, "-123945", 2},
        {"", 0, 0, false, 90, "000", 0},            // a zero reads "000"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const DigitEntry r = TypeAmountDigit(QString::fromLatin1(c.amount), c.caret, c.width, c.digit, c.insert);
        EXPECT_EQ(r.amount, QString::fromLatin1(c.result));
        EXPECT_EQ(r.caret, c.caretAfter);
    }
}

TEST(JxcSheetDigits, DeletingSignAndPointMoveTheRightDigits)
{
    EXPECT_EQ(DeleteAmountDigit(QStringLiteral("12345"), 3), (DigitEntry{QStringLiteral("1345"), 3}));
    EXPECT_EQ(DeleteAmountDigit(QStringLiteral("12345"), 1), (DigitEntry{QStringLiteral("12305"), 0}));
    EXPECT_EQ(DeleteAmountDigit(QStringLiteral("12345"), 0), (DigitEntry{QStringLiteral("12340"), 1}));
    // Deleting the leftmost digit puts the caret on the new leftmost one.
    EXPECT_EQ(DeleteAmountDigit(QStringLiteral("12345"), 4), (DigitEntry{QStringLiteral("2345"), 3}));
    EXPECT_EQ(DeleteAmountDigit(QStringLiteral("100"), 2), (DigitEntry{QStringLiteral("000"), 2}));
    EXPECT_EQ(DeleteAmountDigit(QStringLiteral("-12345"), 3).amount, QStringLiteral("-1345"));

    EXPECT_EQ(NegateAmount(QStringLiteral("12345")), QStringLiteral("-12345"));
    EXPECT_EQ(NegateAmount(QStringLiteral("-12345")), QStringLiteral("12345"));
    EXPECT_EQ(NegateAmount(QStringLiteral("000")), QStringLiteral("000"));
    EXPECT_EQ(CaretAfterPoint(2), 1);
    EXPECT_EQ(CaretAfterPoint(1), 0);
    EXPECT_EQ(CaretAfterPoint(0), 1);
    EXPECT_EQ(LeftmostCaret(QString()), 2);
    EXPECT_EQ(LeftmostCaret(QStringLiteral("-12345")), 4);

    for (int key : {ui::vbKey0, ui::vbKey9, ui::vbKeyNumpad9, ui::vbKeySubtract, ui::vbKeyMinus, ui::vbKeyDecimal,
                    ui::vbKeyPeriod})
        EXPECT_TRUE(IsAmountEntryKey(key)) << key;
    EXPECT_FALSE(IsAmountEntryKey(ui::vbKeyA));
}

} // namespace
