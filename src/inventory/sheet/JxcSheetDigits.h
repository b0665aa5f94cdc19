// Typing an amount digit by digit on the sheet's paper. An amount cell holds whole cents as text
// ("12345" is 123.45); the caret counts digits from the right: 0 分, 1 角, 2 元, 3 十 and so on.
// The keys are the voucher cells' keys (vouchers/entry/DigitCells.h); the rules differ from the
// voucher's: overwrite keeps the caret where it is and a zero reads "000".
#pragma once

#include <QString>

namespace jxcsheet {

struct DigitEntry {
    QString amount;
    int caret = 2;
    friend bool operator==(const DigitEntry&, const DigitEntry&) = default;
};

// Digit d typed with the caret at c into a cell `width` pixels wide (one digit box per 10 pixels).
DigitEntry TypeAmountDigit(const QString& amount, int caret, int width, int digit, bool insertMode);
// Backspace and Delete alike.
DigitEntry DeleteAmountDigit(const QString& amount, int caret);
// The minus key: the sign changes; a zero stays "000".
QString NegateAmount(const QString& amount);
// The decimal point: one digit right, from 分 to 角.
int CaretAfterPoint(int caret);
// The leftmost digit the caret can stand on: the digits of the amount, at least three.
int LeftmostCaret(const QString& amount);
// Whether a paper key is one the amount cell takes: digits of both keyboards, minus and point.
bool IsAmountEntryKey(int keyCode);

} // namespace jxcsheet
