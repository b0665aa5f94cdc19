// The key map and the twips conversions that every window's handlers rely on.
#include "platform/ui/KeyCodes.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace ui;

// Checks the translation of Qt keys, modifiers, typed text and mouse buttons into the numeric
// codes that handlers compare, and of twips into pixels. Most of it is tables of input and
// expected number. Key codes are tested both ways, from Qt to the code and back, while typed
// characters are tested apart from them, since a code names a key and not what it writes.
TEST(KeyCodes, QtKeysMapToTheOriginalCodes)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        int code;
    };
    // The modifiers matter as much as the key: 5 is 53 in the top row and 101 with the keypad
    // modifier. Letters keep the code of the capital with or without Shift. Qt reports a shifted
    // key by its character, so the exclamation mark has to be led back to the 1 key, 49. A key
    // with no counterpart gives 0.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_F1, Qt::NoModifier, 112},
        {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_Z, Qt::ShiftModifier, 90},
        {Qt::Key_5, Qt::NoModifier, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Left, Qt::NoModifier, 37},
        {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Delete, Qt::NoModifier, 46},
        // Punctuation gives the physical key, shifted or not.
        {Qt::Key_Minus, Qt::NoModifier, 189},
        {Qt::Key_Underscore, Qt::ShiftModifier, 189},
        {Qt::Key_Apostrophe, Qt::NoModifier, 222},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 222},
        {Qt::Key_Backslash, Qt::NoModifier, 220},
        {Qt::Key_Bar, Qt::ShiftModifier, 220},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_ParenRight, Qt::ShiftModifier, 48},
        // The keypad has codes of its own.
        {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_Period, Qt::KeypadModifier, 110},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.qtKey, c.mods);
        EXPECT_EQ(keyCode(event), c.code) << "Qt key 0x" << std::hex << c.qtKey;
    }
}

TEST(KeyCodes, ReverseMapGivesTheUnshiftedKey)
{
    for (int code : {13, 27, 37, 46, 48, 57, 65, 90, 112, 189, 220, 222}) {
        const int qtKey = qtKeyFromKeyCode(code);
        // 0 means that no Qt key was found, so the test stops here before converting it back.
        ASSERT_NE(qtKey, 0) << code;
        EXPECT_EQ(keyCodeFromQt(qtKey, Qt::NoModifier), code) << code;
    }
    // The keypad is lost on the way back: the code of keypad 3 gives the plain Key_3, which
    // without the keypad modifier would map to 51. That is why keypad codes are not in the round
    // trip above.
    EXPECT_EQ(qtKeyFromKeyCode(vbKeyNumpad0 + 3), int(Qt::Key_3));
    EXPECT_EQ(qtKeyFromKeyCode(9999), 0);
}

TEST(KeyCodes, ShiftStateAndTypedCharacters)
{
    EXPECT_EQ(shiftState(Qt::NoModifier), 0);
    EXPECT_EQ(shiftState(Qt::ShiftModifier), vbShiftMask);
    // Shift, Ctrl and Alt add up as bits, 1 + 2 + 4 = 7; the keypad modifier adds nothing.
    EXPECT_EQ(shiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(shiftState(Qt::KeypadModifier), 0);

    EXPECT_EQ(keyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"))), 13);
    // This event has no text, so the 8 must come from the key itself. F2 without text gives 0.
    EXPECT_EQ(keyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier)), 8);
    EXPECT_EQ(keyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"))), 65);
    EXPECT_EQ(keyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("账"))),
              int(QChar(u'账').unicode()));
    EXPECT_EQ(keyAscii(QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier)), 0);
}

TEST(KeyCodes, MouseButtons)
{
    EXPECT_EQ(mouseButtonCode(Qt::LeftButton), vbLeftButton);
    EXPECT_EQ(mouseButtonCode(Qt::RightButton), vbRightButton);
    // The state is a mask of all the buttons held, left 1 plus middle 4.
    EXPECT_EQ(mouseButtonState(Qt::LeftButton | Qt::MiddleButton), 5);
}

TEST(Twips, FifteenTwipsToThePixelRoundedToNearest)
{
    // 7 twips are 0.47 of a pixel and give 0, 8 are 0.53 and give 1; negative values round the
    // same way about zero. Halves cannot occur, as 15 is odd.
    const std::pair<int, int> cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {1200, 80}, {500, 33}, {-8, -1}, {-7, 0}};
    for (auto [twips, pixels] : cases)
        EXPECT_EQ(twipsToPixels(twips), pixels) << twips;
    EXPECT_EQ(pixelsToTwips(80), 1200);
    // Position and size are converted alike: 390 / 15 = 26, 210 / 15 = 14, 1200 / 15 = 80.
    EXPECT_EQ(twipsToPixels(QRect(390, 210, 1200, 1200)), QRect(26, 14, 80, 80));
}
