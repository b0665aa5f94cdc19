// Stateless helpers for date boxes, and two value helpers the whole system shares. The date editor never
// keeps anything: the box's owner hands it the key, the text, caret and selection, and writes the text
// and caret it returns back into a box locked for typing. Figure boxes type by the amount box's rules
// (ui::AmountKeys).
#pragma once

#include <QString>
#include <QVariant>

namespace MdlGdzc {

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

} // namespace MdlGdzc
