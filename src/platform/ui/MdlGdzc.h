// Stateless helpers for boxes that hold amounts, whole numbers and dates, and two value helpers the
// whole system shares. A key editor never keeps anything: the box's owner hands it the key, the text,
// caret and selection, and writes the text and caret it returns back into a box locked for typing.
#pragma once

#include <QString>
#include <QVariant>

namespace MdlGdzc {

// ---- Amount boxes ("##,##0.00"): the three members differ only in their length limit.
// KeyCode is set to 0 when the key is consumed or refused.
void EditAmountKey(int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength, QString& NewText,
                   int& NewSelStart, bool AllowNegative);
void EditShortAmountKey(int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength, QString& NewText,
                        int& NewSelStart, bool AllowNegative);
void EditLongAmountKey(int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength, QString& NewText,
                       int& NewSelStart, bool AllowNegative);
// The amount editor with a limit of its own (the attached-equipment amount cell takes 12 characters).
void EditAmountKeyLimited(int limit, int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength,
                          QString& NewText, int& NewSelStart, bool AllowNegative);

// ---- Whole-number boxes: at most 8 characters, 9 with a leading "-".
void EditIntegerKey(int& KeyCode, int Shift, const QString& Text, int SelStart, int SelLength, QString& NewText,
                    int& NewSelStart, bool AllowNegative);

// ---- Date boxes "yyyy-mm-dd"
void EditDateKey(int& KeyCode, int& SelStart, int SelLength, const QString& Text, QString& NewText, int& NewSelStart);
// One step of the year, month or day under the caret; the year bounds 1000 and 9999 are told in a box.
void StepDateUp(const QString& Text, int SelStart, QString& NewText, int& NewSelStart);
void StepDateDown(const QString& Text, int SelStart, QString& NewText, int& NewSelStart);

// ---- Value helpers
// "28" … "31"; raises 13 for a year or month that is not a date.
QString GetDaysInMonth(const QString& Year, const QString& Month);
// False for Null and blank text; raises 13 for other text that is not a number.
bool IsNonZero(const QVariant& value);

// ---- Pieces of the editors
void AmountPlusKey(const QString& Text, int SelLength, QString& NewText, int& NewSelStart);
void AmountMinusKey(QString& Text, int SelLength, int& SelStart);
void IntegerPlusKey(const QString& Text, int SelLength, int SelStart, QString& NewText, int& NewSelStart);
void IntegerMinusKey(const QString& Text, int SelLength, int SelStart, QString& NewText, int& NewSelStart);
// Digits and points in their order, with a "-" in front when the text begins with one.
QString KeepDigits(const QString& Text);
int CountChar(QChar Ch, const QString& Text);
// The text laid out again as "##,##0.00" from its digits (a leading "-" stays, also on zero).
QString RelayAmount(const QString& Text);

} // namespace MdlGdzc
