// A figure typed into a box as a bookkeeper types it: the box entered by a click at its left edge, its
// middle or its right end, a double click, Tab or Shift+Tab, then the figure typed or pasted. And what
// the box, or the book after the window's save, must then hold: the figure typed, less the digits
// its integer part or its decimals have no room for.
#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace testsupport {

enum class Entry { LeftEdge, Middle, RightEnd, DoubleClick, Tab, ShiftTab };
const std::vector<Entry>& allEntries();
const char* entryName(Entry entry);
// The box is entered as named; the focus comes from elsewhere (the caller clears it first).
void enterBox(QWidget* field, Entry entry);

struct TypedFigure {
    QString text;
    bool pasted = false; // put on the clipboard and pasted with Ctrl+V, instead of typed
};
// 1500, 1234567.89, thirteen integer digits and a fourteenth, "-0", a paste of "1,234.5".
const std::vector<TypedFigure>& typedFigures();
// Typed or pasted on whatever has the focus, or on the widget given.
void typeFigure(const TypedFigure& figure, QWidget* into = nullptr);

// A box's room: its integer digits, decimals, whether it takes a minus sign, and for a text kept as
// typed the characters it may hold in all (0: no limit).
struct FigureRoom {
    int integerDigits = 13;
    int decimals = 2;
    bool sign = true;
    int width = 0;
};
// The figure a box of that room holds after the figure was typed into it with its figure selected:
// as canonicalFigure gives it. A paste the box refuses leaves what it held.
QString expectedFigure(const TypedFigure& figure, const FigureRoom& room, const QString& held = QStringLiteral("0"));
// A shown or stored figure without grouping, leading zeros, trailing decimal zeros and a sign on zero:
// "1,500.00" and "1500" are both "1500", "-0.00" is "0".
QString canonicalFigure(const QString& shown);

} // namespace testsupport
