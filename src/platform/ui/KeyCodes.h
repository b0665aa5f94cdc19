// The original's key codes, shift masks and mouse-button codes, and the one map from Qt's keys to them,
// so that key and mouse handlers can test the codes the way the windows' rules state them.
#pragma once

#include <Qt>

class QKeyEvent;

namespace ui {

enum KeyCode : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyClear = 12, vbKeyReturn = 13,
    vbKeyShift = 16, vbKeyControl = 17, vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20,
    vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40,
    vbKeyPrint = 42, vbKeySnapshot = 44, vbKeyInsert = 45, vbKeyDelete = 46, vbKeyHelp = 47,
    vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90, vbKeyApps = 93,
    vbKeyNumpad0 = 96, vbKeyNumpad9 = 105,
    vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySeparator = 108, vbKeySubtract = 109, vbKeyDecimal = 110,
    vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF12 = 123, vbKeyF16 = 127,
    vbKeyNumlock = 144, vbKeyScrollLock = 145,
    // Punctuation keys: the original has no names for them, only the codes of the US keyboard.
    vbKeySemicolon = 186, vbKeyEqual = 187, vbKeyComma = 188, vbKeyMinus = 189, vbKeyPeriod = 190,
    vbKeySlash = 191, vbKeyBackquote = 192, vbKeyLeftBracket = 219, vbKeyBackslash = 220,
    vbKeyRightBracket = 221, vbKeyQuote = 222,
};

enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum MouseButtonCode : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The code of the physical key: shifted characters ("!", "_", "|") give the code of their unshifted key,
// keypad keys give the keypad codes. 0 for keys the original has no code for.
int keyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
int keyCode(const QKeyEvent& event);

// The Qt key of a code (the unshifted key; keypad codes need Qt::KeypadModifier besides). 0 when unknown.
int qtKeyFromKeyCode(int code);

int shiftState(Qt::KeyboardModifiers modifiers);

// The character code a key-press handler sees: 8 backspace, 9 tab, 13 enter, 27 escape, else the
// UTF-16 unit of the typed text; 0 for keys that type nothing.
int keyAscii(const QKeyEvent& event);

int mouseButtonCode(Qt::MouseButton button);
int mouseButtonState(Qt::MouseButtons buttons);

} // namespace ui
