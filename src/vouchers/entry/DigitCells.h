// Digit-by-digit entry of an amount into the digit cells of an amount column, and the small amount
// rules around it: sign, delete, normalising on leave, foreign conversion, calculator cents and the
// moves of a pop-up list. Amounts are cents as text ("00" is empty);
// position 0 is the 分 digit, counted from the right.
#pragma once

#include "platform/vb/vbExact.h"

#include <QString>
#include <optional>

namespace voucherentry {

struct DigitKey {
    QString amount;
    int cursor = 0;
    bool changed = false;
    // The typed digit leaves this side non-zero, so the line's other side is emptied: a line never
    // holds both a debit and a credit.
    bool clearsOtherSide = false;
};

// The keys an amount cell takes, each without modifier: the digits of the main keyboard and the
// numeric pad, and minus of both; DigitOfKey gives the digit of a digit key.
bool IsAmountDigitKey(int keyCode);
bool IsAmountMinusKey(int keyCode);
int DigitOfKey(int keyCode);
// The decimal point of both keyboards, which puts the cursor on the 角 cell.
bool IsDecimalPointKey(int keyCode);

// Digit d typed with the cursor at c into a cell of `cells` digit cells, in insert or overwrite mode.
DigitKey TypeDigit(const QString& amount, int cursor, int cells, int digit, bool insertMode);
// The number of digits of an amount, its sign not counted ("" counts as "00").
int DigitCount(const QString& amount);
// The leading "-" put in front or taken away.
QString ToggleSign(const QString& amount);
// Delete or Backspace with the cursor at c; the text unchanged when the cursor stands left of the digits.
QString DeleteDigit(const QString& amount, int cursor);
// The amount as a left cell keeps it: no leading zeros, "00" for zero.
QString ClearZero(const QString& amount);

// A decimal text typed without sign ("6.8275", ".5", "5.") as its exact value; nothing for any other
// text, or for more than 18 digits, which no rate or quantity typed has: a foreign amount times or
// over such a rate is then held whole.
std::optional<vb::Exact> ParseDecimal(const QString& text);

// The line amount of a foreign amount at a rate, "*" multiplying and "/" dividing: nullopt-like
// empty text for any other direction. A zero or empty rate gives "00".
QString ConvertedAmount(const QString& foreign, const QString& rate, const QString& direction);
// Whether the converted value equals the amount exactly (no rounding); true for another direction.
bool ConversionMatches(const QString& foreign, const QString& rate, const QString& direction, const QString& amount);

// Typed numbers of the header boxes: ASCII digits only (at least one), and the text without its
// leading zeros ("007" gives "7").
bool AllDigits(const QString& text);
QString WithoutLeadingZeros(QString text);

// The calculator's display as whole cents, the third decimal rounding half up: "12.345" gives 1235.
qint64 CalculatorCents(const QString& display);

// The selection of a list after Up (-1), Down (+1), Page Up or Page Down from an editor; a page is
// `rows` items (12; the cash and bank list shows 6).
struct ListPosition {
    int selected = -1;
    int top = 0;
};
inline constexpr int ListRows = 12;
ListPosition MoveInList(int count, ListPosition from, int key, int rows = ListRows);

} // namespace voucherentry
