// The CURRENCY type as the original engine kept it: a 64-bit count of units of 1/10000. A CURRENCY
// column stores its units as an INTEGER; SQL on such columns adds, subtracts, multiplies by whole
// numbers and sums the units, so payroll totals and stock values never drift by a float's error.
#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace jet {

constexpr qint64 kCurrencyScale = 10000;

// The units of a number rounded to four decimals, half to even as CCur rounds; raises vb::VbError 6
// outside the type's range (±922337203685477.5807).
qint64 currencyUnits(double value);
// Texts as CDbl reads them, whole numbers exactly, Booleans as -1/0; raises vb::VbError 13 or 6.
qint64 currencyUnits(const QVariant& value);
// The double nearest to the exact value, which compares equal to the same literal written in code.
inline double currencyValue(qint64 units) { return double(units) / double(kCurrencyScale); }

// A column default as SQL: a number written in units, anything else as it is.
QString storedCurrencyDefault(const QString& sqlLiteral);
// The default a CURRENCY column declares, as the number it stands for ("15000" is "1.5").
QString currencyDefaultValue(const QString& storedDefault);

// Exact arithmetic on units; each raises vb::VbError 6 rather than wrap.
qint64 addUnits(qint64 a, qint64 b);
qint64 subtractUnits(qint64 a, qint64 b);
qint64 multiplyUnits(qint64 units, qint64 whole);
qint64 multiplyCurrencies(qint64 a, qint64 b); // rounded once to the unit, half to even

} // namespace jet
