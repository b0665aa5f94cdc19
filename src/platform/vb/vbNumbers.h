// Internal number helpers of the runtime: a double as the 15 significant digits the original wrote,
// exact scaled-integer rounding, and the two readings of numeric text (Val's and CDbl's).
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace vb::detail {

using Wide = __int128;

// value = ±0.d1d2…dn × 10^pointPos; n = 0 means zero. No trailing zeros in the digits.
struct Decimal15 {
    bool negative = false;
    int count = 0;
    int pointPos = 0;
    char digits[20] = {};

    bool isZero() const { return count == 0; }
    // The digits as an integer mantissa and the power of ten it is scaled by.
    std::int64_t mantissa() const;
    int mantissaExponent() const { return pointPos - count; }
};

// Raises overflow (6) for infinities and NaN.
Decimal15 toDecimal15(double value);

// Rounds the decimal to `decimals` places after the point: half away from zero, or half to even.
void roundDecimal(Decimal15& value, int decimals, bool halfToEven);
double fromDecimal(const Decimal15& value);

// value × 10^power rounded half away from zero; raises 6 when the result leaves int64.
std::int64_t scaleRound(Wide value, int power);
// numerator / denominator rounded half away from zero; raises 11 for a zero denominator, 6 on overflow.
std::int64_t divideRound(Wide numerator, Wide denominator);
Wide pow10Wide(int power); // 0 ≤ power ≤ 38
// The same three in the whole wide range: 6 only when the result leaves it.
Wide scaleRoundWide(Wide value, int power);
Wide divideRoundWide(Wide numerator, Wide denominator);
// x × y / z rounded once, half away from zero, through a 256-bit product: exact for every operand.
Wide mulDivRound(Wide x, Wide y, Wide z);

// Val: blanks, tabs and line feeds are skipped anywhere; stops at the first other character.
double parseVal(QStringView text);
// What parseVal reads, in units of 10^-decimals rounded half away from zero, without a double.
// Raises 6 past the range of the wide units.
Wide parseValUnits(QStringView text, int decimals);
// CDbl's reading of a text; false when it is not a number. Raises 6 when the number is out of range.
bool parseNumber(QStringView text, double& result);
// Plain decimal text ("-1,234.567") read exactly into units of 10^-decimals, rounded half away from
// zero. Returns false when the text is not of that plain form (exponents, &H, …: callers fall back to
// parseNumber). Raises 6 past the range of the wide units.
bool parseDecimalExact(QStringView text, int decimals, Wide& units, bool& isEmpty);

// CStr of a double: up to 15 significant digits, exponent form below 1E-04 and from 1E+15.
QString numberText(double value);
QString numberText(float value);

// Int, UInt, Short, Long, LongLong and their unsigned kinds: the whole-number types every reading of a
// value takes as a number. The character types are left to each caller.
bool isWholeNumberType(int metaTypeId);

// Blanks the runtime trims: space only.
inline bool isBlank(QChar c) { return c == QLatin1Char(' '); }

} // namespace vb::detail
