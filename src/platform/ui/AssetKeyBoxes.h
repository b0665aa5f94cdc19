// The asset cards' figure boxes. Amount and whole-number boxes type by the amount box's rules
// (ui::TypeAmounts: an amount two decimals, grouped, 13 integer digits; a whole number 8 digits, plain;
// a rate as typed, up to 5 decimals, within the 7 characters its column holds).
// A date box goes through MdlGdzc's date editor: the box is locked for the keyboard, each key goes to
// the editor with the box's text, caret and selection, and the text and caret it returns go back into
// the box. Either way a change counts as the user's own edit (textEdited), so the rules a card hangs
// on its boxes run as they do for typing.
#pragma once

class QKeyEvent;
class QLineEdit;

namespace AssetKeyBoxes {

enum class Editor {
    Amount,        // no minus sign
    SignedAmount,  // a minus sign is accepted
    Integer,       // whole number without a sign
    SignedInteger, // whole number that may be negative
    Rate,          // an exchange rate, kept as typed within its column's 7 characters
    Date,          // "yyyy-mm-dd"
};

// Locks the box and sends its keys to the editor from now on.
void Attach(QLineEdit* box, Editor editor);

// One key pressed in a date box that Attach prepared. False for the keys that the box keeps for itself
// (Enter, Tab, the caret keys and the shortcuts held with Ctrl) and for figure boxes.
bool Type(QLineEdit* box, const QKeyEvent& key);

// One step of an up-down beside a whole-number box: up while the value is below 99999999, down while
// it is above lowest; the new value is written plainly with the caret at its end.
void StepWhole(QLineEdit* box, bool up, long long lowest);

} // namespace AssetKeyBoxes
