// The amount box's text and caret and every edit the box makes to them. A plain value, so that the
// rules run without a window and a paste can be tried on a copy before it is taken.
//
// Outside text mode the text always has the form SetValue gives it: the value formatted with PreLen
// decimals (grouped by thousands when Commas is on), plus a trailing "*" when the value has more
// integer digits than the box takes.
//
// The value passes through a double, which holds 15 significant digits exactly: whatever IntLen says,
// the box takes no more integer digits than leave room for its decimals within those 15, so a figure
// typed is never a different figure. A digit the integer part has no room for is refused; it never
// moves past the point into the decimals. Positions are the inner field's: selStart counts the characters before the
// caret (the start of the selection), selLength the selected characters.
//
// A rate box keeps its text as typed instead (KeptAsTyped): up to PreLen decimals, never padded nor
// grouped, so that the text a window stores is what the user typed; the same room rules hold.
#pragma once

#include <QString>

namespace ui {

struct AmountSettings {
    // Significant digits a figure keeps through the box's double.
    static constexpr int kExactDigits = 15;

    // Unset, a box takes every integer digit it holds exactly at two decimals: a window whose store
    // allows fewer says so.
    int IntLen = kExactDigits - 2;
    int PreLen = 2;
    bool Commas = false;
    bool Sign = true;
    // The text as typed, with up to PreLen decimals (a rate): no padding of decimals, no grouping, a point
    // typed before any digit reads "0.". Only for a line edit typed through TypeAmounts.
    bool KeptAsTyped = false;
    // With KeptAsTyped: the characters the text may hold in all (its column's width), 0 for no limit,
    // and whether one "%" may close it.
    int Width = 0;
    bool Percent = false;

    // The integer digits typing may produce: IntLen, within what the box holds exactly.
    int integerDigits() const;
};

class AmountText {
public:
    // What a typed character did; a paste is taken only when each of its characters lands where it belongs.
    enum class Typed { Nothing, Ignored, Minus, Point, IntegerDigit, DecimalDigit, Percent };

    // Which of the box's three readings of a text: they differ in a leading "," and the "0" after a "-".
    enum class Reading { Value, TextLet, Editing };

    AmountSettings settings;
    QString text = QStringLiteral("0.00");
    int selStart = 0;
    int selLength = 0;
    bool locked = false;

    // GetValue: 0 when nothing number-like is left, and for a text that is not a number (two points).
    double value() const;
    // SetValue: the text becomes the formatted value; the caret goes to the start, as a field's does
    // when its text is set.
    void setValue(double value);
    // Text let outside text mode.
    void setTextValue(const QString& newText);
    void reformat() { setValue(value()); }

    // A character typed (the box consumes every character; Backspace's own work is done on its key).
    Typed typeCharacter(QChar ch);
    void deleteBackward(); // Backspace
    void deleteForward();  // Delete
    // A pasted or dropped text, typed character by character; refused as a whole (false, nothing
    // changed) when it is not one number or when any of its characters would be dropped or land on the
    // other side of the point.
    bool paste(const QString& pasted);

    static QString normalise(const QString& text, const AmountSettings& settings, Reading reading);
    static double toNumber(const QString& normalised);

private:
    int pointPosition() const; // 1-based, 0 when there is none
    void setEdited(const QString& raw);
    void removeSelection(); // what any typed character does first
    void removeOrZero(int start, int length);
    Typed typeDigit(QChar digit);
    // The text kept as typed.
    bool hasRoom() const;
    void removeKept(int start, int length);
    Typed typeKept(QChar ch);
    Typed typeKeptDigit(QChar digit);
    Typed typeKeptPoint();
};

} // namespace ui
