// Exact currency units and the one rounding rule (half to even at four decimals) they share with CCur.
#include "platform/jet/Currency.h"

#include "platform/vb/vb.h"

#include <cmath>
#include <limits>

namespace jet {

namespace {

[[noreturn]] void overflow() { throw vb::VbError(vb::kOverflow); }

// Callers compute in 128 bits, where the sum or product of two qint64 values cannot overflow, so
// this check sees the true result before it is narrowed.
qint64 narrowed(__int128 units)
{
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        overflow();
    return qint64(units);
}

} // namespace

qint64 currencyUnits(double value)
{
    if (!std::isfinite(value))
        overflow();
    const double units = value * double(kCurrencyScale);
    // Below ten million the nearest unit is CCur's answer unless the value lies near a half unit,
    // where only its 15 significant digits decide.
    if (std::fabs(units) < 1e11) {
        // 1.2345 gives 12345 at once; 0.00005 gives about 0.5, too close to a half, and goes on to
        // CCur.
        const double nearest = std::nearbyint(units);
        if (std::fabs(units - nearest) < 0.25)
            return qint64(nearest);
    }
    const long double rounded = static_cast<long double>(vb::CCur(QVariant(value))) * kCurrencyScale;
    // 2^63 is the first value past qint64's range. The test must come before llroundl, whose
    // result is unspecified out of range.
    if (std::fabs(rounded) >= 9223372036854775808.0L)
        overflow();
    return std::llroundl(rounded);
}

qint64 currencyUnits(const QVariant& value)
{
    switch (value.typeId()) {
    // True counts as -1, which is -10000 units.
    case QMetaType::Bool: return value.toBool() ? -kCurrencyScale : 0;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::Char: case QMetaType::UChar:
        // Integers are scaled without passing through a double, so large ones stay exact or raise
        // the overflow error.
        return multiplyUnits(value.toLongLong(), kCurrencyScale);
    case QMetaType::Double: case QMetaType::Float: return currencyUnits(value.toDouble());
    default: return currencyUnits(vb::CDbl(value));
    }
}

QString storedCurrencyDefault(const QString& sqlLiteral)
{
    QString number = sqlLiteral.trimmed();
    if (number.size() >= 2 && number.startsWith(u'\'') && number.endsWith(u'\''))
        number = number.mid(1, number.size() - 2).trimmed();
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok)
        return sqlLiteral;
    // A whole number avoids the double, which can lose digits above 2^53. “1.5” is not whole and
    // goes through currencyUnits to 15000.
    bool whole = false;
    const qint64 integer = number.toLongLong(&whole);
    return QString::number(whole ? multiplyUnits(integer, kCurrencyScale) : currencyUnits(value));
}

QString currencyDefaultValue(const QString& storedDefault)
{
    bool whole = false;
    const qint64 units = storedDefault.toLongLong(&whole);
    return whole ? vb::CStr(currencyValue(units)) : storedDefault;
}

qint64 addUnits(qint64 a, qint64 b) { return narrowed(__int128(a) + b); }

qint64 subtractUnits(qint64 a, qint64 b) { return narrowed(__int128(a) - b); }

qint64 multiplyUnits(qint64 units, qint64 whole) { return narrowed(__int128(units) * whole); }

qint64 multiplyCurrencies(qint64 a, qint64 b)
{
    const __int128 product = __int128(a) * b;
    __int128 quotient = product / kCurrencyScale;
    const __int128 rest = product % kCurrencyScale;
    // Comparing twice the remainder with the scale finds the half without fractions: 15001 × 5000
    // leaves 7500 and exactly a half, and stays at the even 7500; 15003 × 5000 leaves 7501 and a
    // half, and becomes 7502. The step takes the product's sign because the quotient may be 0.
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    if (twice > kCurrencyScale || (twice == kCurrencyScale && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return narrowed(quotient);
}

} // namespace jet
