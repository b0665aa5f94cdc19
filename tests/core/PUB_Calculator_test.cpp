// The calculator: entry, chaining and repeated equals, errors and how they end, percent, memory, the
// 14-character limit; the window's keys and the hand-back of the display.
#include "core/PUB_Calculator.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keys as a string: digits and . + - * / = as they are; C clear, E clear entry, B backspace,
// S square root, R reciprocal, % percent, N change sign, l r m p the memory keys MC MR MS M+.
void pressAll(Calculator& calc, const char* keys)
{
    // Stops at the terminating zero, so an empty string presses nothing and leaves a new
    // calculator at its starting "0.".
    for (const char* k = keys; *k; ++k) {
        if (*k >= '0' && *k <= '9') {
            calc.pressDigit(*k - '0');
            continue;
        }
        switch (*k) {
        case '.': calc.press(Calculator::Point); break;
        case '+': calc.press(Calculator::Add); break;
        case '-': calc.press(Calculator::Subtract); break;
        case '*': calc.press(Calculator::Multiply); break;
        case '/': calc.press(Calculator::Divide); break;
        case '=': calc.press(Calculator::Equals); break;
        case 'C': calc.press(Calculator::Clear); break;
        case 'E': calc.press(Calculator::ClearEntry); break;
        case 'B': calc.press(Calculator::Backspace); break;
        case 'S': calc.press(Calculator::SquareRoot); break;
        case 'R': calc.press(Calculator::Reciprocal); break;
        case '%': calc.press(Calculator::Percent); break;
        case 'N': calc.press(Calculator::ChangeSign); break;
        case 'l': calc.press(Calculator::MemoryClear); break;
        case 'r': calc.press(Calculator::MemoryRecall); break;
        case 'm': calc.press(Calculator::MemoryStore); break;
        case 'p': calc.press(Calculator::MemoryAdd); break;
        // FAIL returns from this helper only: the keys left are dropped and the test is marked as
        // failed, but the calling test goes on.
        default: FAIL() << "unknown key " << *k;
        }
    }
}

} // namespace

// Rows with B show that an entry is edited as typed text: 5.00 becomes 5.0, then 5. with its point
// still entered, so a 3 gives 5.3, while one more B gives 0. A result is not editable: 2+3=B stays
// at 5. Entry stops at 14 characters, where a typed point counts: 1234567890.123 is full and a
// further 4 is dropped.
TEST(Calculator, Sequences)
{
    struct Case {
        const char* keys;
        // A whole number carries a trailing point, as in "5."; the error rows hold the message
        // itself.
        const char* display;
    };
    // A second equals repeats the last operation with its right operand: 2+3== goes 5, then 5+3 =
    // 8. Of two operators in a row the later one counts, so 2+*3= is 6. Percent replaces the entry
    // with that share of the left operand and equals then adds nothing: 200+10% shows 200*10/100 =
    // 20 and stays 20, not 220. Without a second entry the operand is its own percentage,
    // 50*50/100 = 25, and without an operation the result is 0.
    const Case cases[] = {
        {"", "0."},
        {"5.00", "5.00"},
        {"5.00B", "5.0"},
        {"5.00BB", "5."},
        {"5.00BB3", "5.3"},
        {"5.00BBB", "0."},
        {"123B", "12."},
        {"2+3=", "5."},
        {"2+3==", "8."},
        {"2+3=4", "4."},
        {"2+3=+4=", "9."},
        {"2+3+", "5."},
        {"2+3+4=", "9."},
        {"2+*3=", "6."},
        {"10-4=", "6."},
        {"1/4=", "0.25"},
        {".5", "0.5"},
        {".5N", "-0.5"},
        {"0.1+0.2=", "0.3"},
        {"5N", "-5."},
        {"9S", "3."},
        {"2S", "1.4142135623731"},
        {"4R", "0.25"},
        {"2+3=B", "5."},
        {"200+10%", "20."},
        {"200+10%=", "20."},
        {"50+%", "25."},
        {"5%", "0."},
        {"12345678901234", "12345678901234."},
        {"123456789012345", "12345678901234."},
        {"1234567890.123", "1234567890.123"},
        {"1234567890.1234", "1234567890.123"},
        {"1/0=", "除数不能为零。"},
        {"1/0=5+", "除数不能为零。"},
        {"1/0=C", "0."},
        {"1/0=E5", "5."},
        {"9NS", "负数不能开方。"},
        {"0R", "除数不能为零。"},
        {"1/0+", "除数不能为零。"},
        {"1/0+5", "5."},
    };
    for (const Case& c : cases) {
        // A new calculator for each row, so no pending operation, memory or error carries over.
        Calculator calc;
        pressAll(calc, c.keys);
        EXPECT_EQ(calc.display(), QString::fromUtf8(c.display)) << c.keys;
    }
}

TEST(Calculator, ErrorsEndOnlyWithClearKeys)
{
    Calculator calc;
    pressAll(calc, "1/0=");
    EXPECT_TRUE(calc.inError());
    EXPECT_FALSE(calc.showsNumber());
    // Covers digits, operators, functions and the memory keys in one go. The empty memory
    // indicator proves that m and p were ignored as well, not just that the message stayed.
    pressAll(calc, "5+S.Nrmp%B");
    EXPECT_EQ(calc.display(), "除数不能为零。");
    EXPECT_EQ(calc.memoryIndicator(), "");
    pressAll(calc, "E");
    EXPECT_FALSE(calc.inError());
    EXPECT_TRUE(calc.showsNumber());

    // Division by zero while chaining only shows the message.
    pressAll(calc, "C1/0+");
    // The two states differ: the display holds no number, yet input is not locked. That is why
    // 1/0+5 shows 5. in the table above, while 1/0=5+ keeps its message.
    EXPECT_FALSE(calc.inError());
    EXPECT_FALSE(calc.showsNumber());
}

TEST(Calculator, OverflowIsAnError)
{
    Calculator calc;
    // The first product is about 1e28, and each further equals multiplies by about 1e14 again.
    pressAll(calc, "99999999999999*99999999999999=");
    // The bound keeps the test from hanging if no error ever comes. Thirty more presses would
    // reach about 1e448, far beyond the 1.8e308 a double can hold.
    for (int i = 0; i < 30 && !calc.inError(); ++i)
        pressAll(calc, "=");
    EXPECT_TRUE(calc.inError());
    EXPECT_EQ(calc.display(), "结果太大。");
}

TEST(Calculator, Memory)
{
    Calculator calc;
    pressAll(calc, "5m");
    EXPECT_EQ(calc.memoryIndicator(), "  M");
    pressAll(calc, "C");
    EXPECT_EQ(calc.memoryIndicator(), "  M"); // C keeps the memory
    // Recalling 5 afterwards shows that storing a zero display neither overwrites nor empties the
    // memory.
    pressAll(calc, "m"); // the display is 0: the memory stays
    pressAll(calc, "r");
    EXPECT_EQ(calc.display(), "5.");
    // M+ adds the displayed 3 to the stored 5, giving 8; the 3 is still the left operand, so the
    // recall makes it 3 + 8 = 11.
    pressAll(calc, "C3p+r=");
    EXPECT_EQ(calc.display(), "11.");
    pressAll(calc, "l");
    EXPECT_EQ(calc.memoryIndicator(), "");
    // Recalling an empty memory gives zero, not an error.
    pressAll(calc, "Cr");
    EXPECT_EQ(calc.display(), "0.");
}

TEST(PUB_Calculator, KeysPressTheirButtons)
{
    struct Case {
        QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys;
        const char* display;
    };
    using K = QPair<Qt::Key, Qt::KeyboardModifiers>;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Modifiers matter for some keys: R alone is the reciprocal, 4 to 0.25, while Ctrl+R recalls
    // the memory. The last row also shows that Escape clears the display but leaves the stored 4.
    // Keypad keys arrive with their own modifier and must work like the main ones.
    const Case cases[] = {
        {{K(Qt::Key_1, none), K(Qt::Key_2, none), K(Qt::Key_Backspace, none)}, "1."},
        {{K(Qt::Key_7, Qt::KeypadModifier), K(Qt::Key_Plus, Qt::KeypadModifier), K(Qt::Key_2, none),
          K(Qt::Key_Enter, Qt::KeypadModifier)},
         "9."},
        {{K(Qt::Key_9, none), K(Qt::Key_At, Qt::ShiftModifier)}, "3."},
        {{K(Qt::Key_6, none), K(Qt::Key_Asterisk, Qt::ShiftModifier), K(Qt::Key_7, none), K(Qt::Key_Equal, none)},
         "42."},
        {{K(Qt::Key_8, none), K(Qt::Key_Slash, none), K(Qt::Key_2, none), K(Qt::Key_Return, none)}, "4."},
        {{K(Qt::Key_5, none), K(Qt::Key_Minus, none), K(Qt::Key_7, none), K(Qt::Key_Return, none)}, "-2."},
        {{K(Qt::Key_4, none), K(Qt::Key_R, none)}, "0.25"},
        {{K(Qt::Key_4, none), K(Qt::Key_F9, none)}, "-4."},
        {{K(Qt::Key_4, none), K(Qt::Key_Period, none), K(Qt::Key_5, none), K(Qt::Key_Delete, none)}, "0."},
        {{K(Qt::Key_4, none), K(Qt::Key_Escape, none)}, "0."},
        {{K(Qt::Key_4, none), K(Qt::Key_M, Qt::ControlModifier), K(Qt::Key_Escape, none),
          K(Qt::Key_R, Qt::ControlModifier)},
         "4."},
    };
    for (const Case& c : cases) {
        PUB_Calculator window;
        // The keys are sent to the Equals button, not to the window, so each has to find its own
        // button even when another one receives it.
        for (const auto& [key, modifiers] : c.keys)
            QTest::keyClick(window.button(Calculator::Equals), key, modifiers);
        EXPECT_EQ(window.display(), QString::fromUtf8(c.display));
        EXPECT_FALSE(window.IsConfirm()); // Escape and Enter never close the window
    }
}

TEST(PUB_Calculator, GoHandsBackTheDisplay)
{
    PUB_Calculator window;
    EXPECT_EQ(window.windowTitle(), "Corvane软件(计算器)");
    EXPECT_EQ(window.display(), "0.");
    // The value goes back as the text on display, so the typed last zero survives: 12.50, not
    // 12.5.
    for (const int b : {Calculator::One, Calculator::Two, Calculator::Point, Calculator::Five, Calculator::Zero})
        window.button(b)->click();
    window.goButton()->click();
    EXPECT_TRUE(window.IsConfirm());
    EXPECT_EQ(window.sValue(), "12.50");
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(PUB_Calculator, MessageIsNeverHandedBack)
{
    PUB_Calculator window;
    for (const int b : {Calculator::One, Calculator::Divide, Calculator::Zero, Calculator::Equals})
        window.button(b)->click();
    EXPECT_EQ(window.display(), "除数不能为零。");
    EXPECT_FALSE(window.goButton()->isEnabled());
    // Clicking a disabled button does nothing in Qt, so the window stays unconfirmed and the
    // message cannot reach the caller as a value.
    window.goButton()->click();
    EXPECT_FALSE(window.IsConfirm());
    window.button(Calculator::Clear)->click();
    EXPECT_TRUE(window.goButton()->isEnabled());
}

TEST(PUB_Calculator, MemoryIndicatorFollowsTheMemory)
{
    PUB_Calculator window;
    // A digit comes first because storing a display of 0 would leave the memory empty and the
    // indicator blank.
    window.button(Calculator::Seven)->click();
    window.button(Calculator::MemoryStore)->click();
    EXPECT_EQ(window.memoryIndicator(), "  M");
    window.button(Calculator::MemoryClear)->click();
    EXPECT_EQ(window.memoryIndicator(), "");
}
