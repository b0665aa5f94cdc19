// Money and other scaled numbers: whole units in 64-bit integers, rounded once, half away from zero.
#include "platform/vb/vb.h"

#include "platform/vb/vbNumbers.h"
#include "platform/vb/vbValExact.h"

#include <iterator>

namespace vb {

using namespace detail;

namespace {

void requireDecimals(int decimals)
{
    if (decimals < 0 || decimals > 9)
        throw VbError(kInvalidArgument);
}

std::int64_t unitsOfDouble(double value, int decimals)
{
    const Decimal15 d = toDecimal15(value);
    return scaleRound(d.mantissa(), d.mantissaExponent() + decimals);
}

std::int64_t unitsOfVariant(const QVariant& stored, int decimals)
{
    if (!stored.isValid())
        return 0;
    switch (stored.metaType().id()) {
    case QMetaType::Bool: return scaleRound(stored.toBool() ? -1 : 0, decimals);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: return scaleRound(stored.toLongLong(), decimals);
    case QMetaType::Double:
    case QMetaType::Float: return unitsOfDouble(stored.toDouble(), decimals);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = stored.toString();
        std::int64_t units = 0;
        bool empty = false;
        if (parseDecimalExact(text, decimals, units, empty))
            return units;
        double number = 0;
        if (parseNumber(text, number)) // "1E+3", "(12.5)", "&H10"
            return unitsOfDouble(number, decimals);
        throw VbError(kTypeMismatch);
    }
    default: throw VbError(kTypeMismatch);
    }
}

// Written from the last digit back into one buffer: the ledgers and the posting write hundreds of
// thousands of figures, and a text built piece by piece costs an allocation per piece. Returns where
// the text begins; it ends at the room's end.
char16_t* writeUnitsInto(FigureChars& room, std::int64_t units, int decimals, bool grouped)
{
    requireDecimals(decimals);
    const bool negative = units < 0;
    // the unsigned form also covers the smallest int64
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(units) : static_cast<unsigned long long>(units);
    char16_t* const end = std::end(room.chars);
    char16_t* p = end;
    for (int i = 0; i < decimals; ++i) {
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    if (decimals > 0)
        *--p = u'.';
    int whole = 0;
    do {
        if (grouped && whole > 0 && whole % 3 == 0)
            *--p = u',';
        *--p = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
        ++whole;
    } while (magnitude != 0);
    if (negative)
        *--p = u'-';
    return p;
}

QStringView viewOf(FigureChars& room, const char16_t* begin) { return QStringView(begin, std::end(room.chars)); }

QString writeUnits(std::int64_t units, int decimals, bool grouped)
{
    FigureChars room;
    return viewOf(room, writeUnitsInto(room, units, decimals, grouped)).toString();
}

// Both values in units of the larger number of decimals, in the wide type so nothing overflows.
std::pair<Wide, Wide> aligned(const Scaled& a, const Scaled& b)
{
    const int decimals = std::max(a.decimals(), b.decimals());
    return {Wide(a.units()) * pow10Wide(decimals - a.decimals()), Wide(b.units()) * pow10Wide(decimals - b.decimals())};
}

} // namespace

Scaled Scaled::parse(const QVariant& stored, int decimals)
{
    requireDecimals(decimals);
    return Scaled(unitsOfVariant(stored, decimals), decimals);
}

std::optional<Scaled> Scaled::tryParse(const QVariant& stored, int decimals)
{
    requireDecimals(decimals);
    try {
        return parse(stored, decimals);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

Scaled Scaled::fromDouble(double value, int decimals)
{
    requireDecimals(decimals);
    return Scaled(unitsOfDouble(value, decimals), decimals);
}

double Scaled::toDouble() const
{
    // Both operands are exact and the division is correctly rounded: 268 / 100 is the double of 2.68.
    return static_cast<double>(m_units) / static_cast<double>(pow10Wide(m_decimals));
}

Scaled Scaled::rescaled(int decimals) const
{
    requireDecimals(decimals);
    return Scaled(scaleRound(m_units, decimals - m_decimals), decimals);
}

QString Scaled::toText() const { return writeUnits(m_units, m_decimals, false); }
QString Scaled::toGrouped() const { return writeUnits(m_units, m_decimals, true); }
QStringView Scaled::groupedInto(FigureChars& room) const { return viewOf(room, writeUnitsInto(room, m_units, m_decimals, true)); }

Scaled operator+(const Scaled& a, const Scaled& b)
{
    const auto [x, y] = aligned(a, b);
    return Scaled(scaleRound(x + y, 0), std::max(a.m_decimals, b.m_decimals));
}

Scaled operator-(const Scaled& a, const Scaled& b)
{
    const auto [x, y] = aligned(a, b);
    return Scaled(scaleRound(x - y, 0), std::max(a.m_decimals, b.m_decimals));
}

bool operator==(const Scaled& a, const Scaled& b)
{
    const auto [x, y] = aligned(a, b);
    return x == y;
}

std::strong_ordering operator<=>(const Scaled& a, const Scaled& b)
{
    const auto [x, y] = aligned(a, b);
    return x < y ? std::strong_ordering::less : (x > y ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Scaled multiply(const Scaled& a, const Scaled& b, int decimals)
{
    requireDecimals(decimals);
    const Wide product = Wide(a.units()) * Wide(b.units());
    return Scaled::fromUnits(scaleRound(product, decimals - a.decimals() - b.decimals()), decimals);
}

Scaled divide(const Scaled& a, const Scaled& b, int decimals)
{
    requireDecimals(decimals);
    if (b.units() == 0)
        throw VbError(kDivisionByZero);
    const int k = decimals + b.decimals() - a.decimals();
    const Wide numerator = Wide(a.units()) * (k > 0 ? pow10Wide(k) : Wide(1));
    const Wide denominator = Wide(b.units()) * (k < 0 ? pow10Wide(-k) : Wide(1));
    return Scaled::fromUnits(divideRound(numerator, denominator), decimals);
}

Cents Cents::parse(const QVariant& stored) { return Cents(unitsOfVariant(stored, 2)); }

std::optional<Cents> Cents::tryParse(const QVariant& stored)
{
    try {
        return parse(stored);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

Cents Cents::fromDouble(double value) { return Cents(unitsOfDouble(value, 2)); }
Cents Cents::fromScaled(const Scaled& value) { return Cents(value.rescaled(2).units()); }

Scaled ValExact(const QVariant& value, int decimals)
{
    requireDecimals(decimals);
    if (!value.isValid() || value.isNull())
        return Scaled::fromUnits(0, decimals);
    switch (value.metaType().id()) {
    case QMetaType::QString: return Scaled::fromUnits(parseValUnits(value.toString(), decimals), decimals);
    case QMetaType::QByteArray: return Scaled::fromUnits(parseValUnits(QString::fromUtf8(value.toByteArray()), decimals), decimals);
    case QMetaType::Double:
    case QMetaType::Float: return Scaled::fromDouble(value.toDouble(), decimals);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: return Scaled::parse(value, decimals);
    default: return Scaled::fromUnits(parseValUnits(CStr(value), decimals), decimals);
    }
}

Cents ValCents(const QVariant& value) { return Cents::fromScaled(ValExact(value, 2)); }

double Cents::toDouble() const { return static_cast<double>(m_cents) / 100.0; }
QString Cents::toText() const { return writeUnits(m_cents, 2, false); }
QString Cents::toGrouped() const { return writeUnits(m_cents, 2, true); }
QStringView Cents::groupedInto(FigureChars& room) const { return viewOf(room, writeUnitsInto(room, m_cents, 2, true)); }
QString Cents::toTextOrEmpty() const { return m_cents == 0 ? QStringLiteral("") : toText(); }

Cents Cents::times(double factor) const
{
    const Decimal15 d = toDecimal15(factor);
    return Cents(scaleRound(Wide(m_cents) * d.mantissa(), d.mantissaExponent()));
}

Cents Cents::times(const Scaled& factor) const
{
    return Cents(scaleRound(Wide(m_cents) * factor.units(), -factor.decimals()));
}

Cents Cents::percent(double percentage) const
{
    const Decimal15 d = toDecimal15(percentage);
    return Cents(scaleRound(Wide(m_cents) * d.mantissa(), d.mantissaExponent() - 2));
}

Cents Cents::dividedBy(double divisor) const
{
    const Decimal15 d = toDecimal15(divisor);
    if (d.isZero())
        throw VbError(kDivisionByZero);
    // cents / (m × 10^e) = cents × 10^-e / m
    const int e = d.mantissaExponent();
    if (e >= 0) {
        if (e > 22)
            return Cents(0); // the divisor exceeds 10^22: no cent is left
        return Cents(divideRound(Wide(m_cents), Wide(d.mantissa()) * pow10Wide(e)));
    }
    Wide numerator = m_cents;
    for (int i = 0; i < -e; ++i) {
        numerator *= 10;
        if (numerator > Wide(1) << 100 || numerator < -(Wide(1) << 100))
            throw VbError(kOverflow);
    }
    return Cents(divideRound(numerator, d.mantissa()));
}

Cents Cents::dividedBy(const Scaled& divisor) const
{
    if (divisor.units() == 0)
        throw VbError(kDivisionByZero);
    return Cents(divideRound(Wide(m_cents) * pow10Wide(divisor.decimals()), divisor.units()));
}

} // namespace vb
