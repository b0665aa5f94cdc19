// Qt's keys to the original's key codes: the table both directions read.
#include "platform/ui/KeyCodes.h"

#include <QKeyEvent>

namespace ui {
namespace {

// Translates Qt keys, modifiers and mouse buttons into the numeric codes that KeyCodes.h names,
// and key codes back into Qt keys. Digits, letters and function keys are converted by their
// distance from the first of their range; the remaining keys come from two tables, the keypad one
// being asked first. The way back reads the same tables, so the order of their entries decides
// which Qt key a shared code returns. 0 means that there is no counterpart.
struct KeyPair {
    int qt;
    int code;
};

// Keys other than letters, digits and function keys; the unshifted key of a pair comes first so that
// the reverse look-up finds it.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Tab, vbKeyTab}, {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Clear, vbKeyClear}, {Qt::Key_Return, vbKeyReturn}, {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift}, {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause}, {Qt::Key_CapsLock, vbKeyCapital}, {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace}, {Qt::Key_PageUp, vbKeyPageUp}, {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd}, {Qt::Key_Home, vbKeyHome}, {Qt::Key_Left, vbKeyLeft}, {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight}, {Qt::Key_Down, vbKeyDown}, {Qt::Key_Print, vbKeySnapshot},
    {Qt::Key_Insert, vbKeyInsert}, {Qt::Key_Delete, vbKeyDelete}, {Qt::Key_Help, vbKeyHelp},
    {Qt::Key_Menu, vbKeyApps}, {Qt::Key_NumLock, vbKeyNumlock}, {Qt::Key_ScrollLock, vbKeyScrollLock},
    {Qt::Key_Semicolon, vbKeySemicolon}, {Qt::Key_Colon, vbKeySemicolon},
    {Qt::Key_Equal, vbKeyEqual}, {Qt::Key_Plus, vbKeyEqual},
    {Qt::Key_Comma, vbKeyComma}, {Qt::Key_Less, vbKeyComma},
    {Qt::Key_Minus, vbKeyMinus}, {Qt::Key_Underscore, vbKeyMinus},
    {Qt::Key_Period, vbKeyPeriod}, {Qt::Key_Greater, vbKeyPeriod},
    {Qt::Key_Slash, vbKeySlash}, {Qt::Key_Question, vbKeySlash},
    {Qt::Key_QuoteLeft, vbKeyBackquote}, {Qt::Key_AsciiTilde, vbKeyBackquote},
    {Qt::Key_BracketLeft, vbKeyLeftBracket}, {Qt::Key_BraceLeft, vbKeyLeftBracket},
    {Qt::Key_Backslash, vbKeyBackslash}, {Qt::Key_Bar, vbKeyBackslash},
    {Qt::Key_BracketRight, vbKeyRightBracket}, {Qt::Key_BraceRight, vbKeyRightBracket},
    {Qt::Key_Apostrophe, vbKeyQuote}, {Qt::Key_QuoteDbl, vbKeyQuote},
    // Shifted digits of the US keyboard stand on the digit keys.
    {Qt::Key_ParenRight, vbKey0}, {Qt::Key_Exclam, vbKey0 + 1}, {Qt::Key_At, vbKey0 + 2},
    {Qt::Key_NumberSign, vbKey0 + 3}, {Qt::Key_Dollar, vbKey0 + 4}, {Qt::Key_Percent, vbKey0 + 5},
    {Qt::Key_AsciiCircum, vbKey0 + 6}, {Qt::Key_Ampersand, vbKey0 + 7}, {Qt::Key_Asterisk, vbKey0 + 8},
    {Qt::Key_ParenLeft, vbKey0 + 9},
};

// Keys that have codes of their own on the keypad.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, vbKeyMultiply}, {Qt::Key_Plus, vbKeyAdd}, {Qt::Key_Minus, vbKeySubtract},
    {Qt::Key_Period, vbKeyDecimal}, {Qt::Key_Comma, vbKeySeparator}, {Qt::Key_Slash, vbKeyDivide},
};

// The first match wins, and 0 marks a miss, so no table entry may use 0 as its code.
int lookUp(const KeyPair* begin, const KeyPair* end, int qtKey)
{
    for (auto* p = begin; p != end; ++p)
        if (p->qt == qtKey)
            return p->code;
    return 0;
}

} // namespace

// The keypad flag separates keys that Qt gives the same number: Plus on the keypad is vbKeyAdd,
// elsewhere vbKeyEqual. Letters need no care for Shift, since Qt reports the same key for "a" and
// "A".
int keyCodeFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? vbKeyNumpad0 : vbKey0) + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vbKeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return vbKeyF1 + (qtKey - Qt::Key_F1);
    if (keypad) {
        // A miss falls through to the general table, which is how Enter on the keypad still gets
        // vbKeyReturn.
        if (int code = lookUp(std::begin(kKeypadKeys), std::end(kKeypadKeys), qtKey))
            return code;
    }
    return lookUp(std::begin(kKeys), std::end(kKeys), qtKey);
}

int keyCode(const QKeyEvent& event) { return keyCodeFromQt(event.key(), event.modifiers()); }

// Not a full inverse, as the modifiers are lost: vbKeyNumpad0 + 5 and vbKey0 + 5 both give
// Qt::Key_5, and a caller that needs the keypad must add its modifier. The digit range is tested
// before the tables, so vbKey0 + 1 gives Key_1 and not Key_Exclam.
int qtKeyFromKeyCode(int code)
{
    if (code >= vbKey0 && code <= vbKey9)
        return Qt::Key_0 + (code - vbKey0);
    if (code >= vbKeyNumpad0 && code <= vbKeyNumpad9)
        return Qt::Key_0 + (code - vbKeyNumpad0);
    if (code >= vbKeyA && code <= vbKeyZ)
        return Qt::Key_A + (code - vbKeyA);
    if (code >= vbKeyF1 && code <= vbKeyF16)
        return Qt::Key_F1 + (code - vbKeyF1);
    for (const auto& p : kKeypadKeys)
        if (p.code == code)
            return p.qt;
    // Several keys share a code here, and the earliest entry is returned: Key_Return before
    // Key_Enter, Key_Tab before Key_Backtab.
    for (const auto& p : kKeys)
        if (p.code == code)
            return p.qt;
    return 0;
}

// Combines the masks, so Shift with Ctrl gives vbShiftMask | vbCtrlMask. Other modifiers, such as
// Meta and the keypad flag, leave no trace.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        state |= vbShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        state |= vbCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier))
        state |= vbAltMask;
    return state;
}

int keyAscii(const QKeyEvent& event)
{
    // These keys get fixed codes whatever text the event carries, which may be empty in an event
    // built by hand.
    switch (event.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event.text();
    // Gives the first UTF-16 unit, so the result can exceed 127: "é" gives 233. A key without
    // text, such as a bare Shift, gives 0.
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

int mouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// Builds on mouseButtonCode so that single buttons and held combinations use the same codes: left
// and right together give vbLeftButton | vbRightButton. Further buttons, such as the side ones,
// are left out.
int mouseButtonState(Qt::MouseButtons buttons)
{
    int state = 0;
    for (auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons.testFlag(b))
            state |= mouseButtonCode(b);
    return state;
}

} // namespace ui
