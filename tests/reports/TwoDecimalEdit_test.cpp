/*
 * Tests the rules of a box that holds a length with two decimals, without any widget:
 * twoDecimalKey turns a Qt key into a small number, and press applies that to the text, cursor and
 * selection. The unit conversion on the same two-decimal texts is checked last.
 */
#include "reports/TwoDecimalEdit.h"

#include <gtest/gtest.h>

using reports::TwoDecimalEdit;

TEST(TwoDecimalBox, EachKeyKeepsTwoDecimalsInPlace)
{
    struct Case {
        const char* name;
        QString text;
        int cursor;
        // Characters selected from the cursor on; 0 means no selection.
        int selLength;
        int key;
        // The whole text afterwards. The point and both decimals are always there, so deleting a
        // decimal leaves 0 in its place.
        QString expected;
        int expectedCursor;
    };
    // Digits are passed as their own value, 0 to 9. For example, 4 at cursor 2 of 12.50 skips the
    // point, overwrites the 5 and ends at 4, behind the new digit.
    const Case cases[] = {
        {"a digit at the start of a one-digit integer is inserted", "1.27", 0, 0, 5, "51.27", 1},
        {"backspace behind the only integer digit leaves 0", "1.27", 1, 0, TwoDecimalEdit::Backspace, "0.27", 0},
        {"delete in front of a decimal zeroes it", "1.27", 2, 0, TwoDecimalEdit::Delete, "1.07", 3},
        {"a digit in front of a decimal overwrites it", "1.27", 2, 0, 3, "1.37", 3},
        {"a digit replaces the integer 0 at the start", "0.50", 0, 0, 7, "7.50", 1},
        {"a 0 at the start is ignored", "1.27", 0, 0, 0, "1.27", 0},
        {"two integer digits are the most: the next overwrites", "12.50", 0, 0, 9, "92.50", 1},
        {"a digit at the point jumps over it", "12.50", 2, 0, 4, "12.40", 4},
        {"a digit at the end does nothing", "1.27", 4, 0, 8, "1.27", 4},
        {"the point key moves behind the point", "1.27", 1, 0, TwoDecimalEdit::Point, "1.27", 2},
        {"the point key elsewhere does nothing", "1.27", 3, 0, TwoDecimalEdit::Point, "1.27", 3},
        {"delete in front of the point moves over it", "1.27", 1, 0, TwoDecimalEdit::Delete, "1.27", 2},
        {"delete of the only integer digit", "5.27", 0, 0, TwoDecimalEdit::Delete, "0.27", 2},
        {"delete of one of two integer digits", "51.27", 0, 0, TwoDecimalEdit::Delete, "1.27", 0},
        {"backspace directly behind the point only moves", "1.27", 2, 0, TwoDecimalEdit::Backspace, "1.27", 1},
        {"backspace behind a decimal zeroes it", "1.27", 4, 0, TwoDecimalEdit::Backspace, "1.20", 3},
        {"backspace at the start does nothing", "1.27", 0, 0, TwoDecimalEdit::Backspace, "1.27", 0},
        {"a selection across the point is cleared", "12.34", 1, 3, TwoDecimalEdit::Delete, "1.04", 1},
        {"a digit over a whole selection", "12.34", 0, 5, 6, "6.00", 1},
    };
    for (const Case& c : cases) {
        TwoDecimalEdit edit;
        edit.text = c.text;
        edit.cursor = c.cursor;
        edit.selStart = c.cursor;
        edit.selLength = c.selLength;
        // Returns true even where nothing changes, as for a digit at the end: the key is known and
        // handled.
        EXPECT_TRUE(edit.press(c.key)) << c.name;
        EXPECT_EQ(edit.text, c.expected) << c.name;
        EXPECT_EQ(edit.cursor, c.expectedCursor) << c.name;
    }
}

TEST(TwoDecimalBox, OtherKeysAreDiscarded)
{
    TwoDecimalEdit edit;
    edit.text = QStringLiteral("1.27");
    edit.cursor = 2;
    int key = 0;
    EXPECT_FALSE(reports::twoDecimalKey(Qt::Key_A, QStringLiteral("a"), key));
    EXPECT_FALSE(reports::twoDecimalKey(Qt::Key_Minus, QStringLiteral("-"), key));
    // 42 is neither a digit nor an editing key, so press returns false and leaves the text alone.
    EXPECT_FALSE(edit.press(42));
    EXPECT_EQ(edit.text, QStringLiteral("1.27"));
    ASSERT_TRUE(reports::twoDecimalKey(Qt::Key_7, QStringLiteral("7"), key));
    EXPECT_EQ(key, 7);
}

TEST(TwoDecimalBox, CentimetresToInchesAndBackKeepTheValues)
{
    // The flag names the target unit, true for centimetres. 0.61 / 2.54 rounds to 0.24, and 0.24 *
    // 2.54 = 0.6096 rounds back to 0.61, so rounding loses nothing here.
    for (const QString& cm : {QStringLiteral("1.27"), QStringLiteral("0.61")}) {
        const QString inches = reports::convertLength(cm, false);
        EXPECT_EQ(reports::convertLength(inches, true), cm);
    }
    EXPECT_EQ(reports::convertLength(QStringLiteral("1.27"), false), QStringLiteral("0.50"));
    EXPECT_EQ(reports::convertLength(QString(), true), QString());
}
