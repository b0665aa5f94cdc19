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

Wide unitsOfDouble(double value, int decimals)
{
    const Decimal15 d = toDecimal15(value);
    return scaleRoundWide(d.mantissa(), d.mantissaExponent() + decimals);
}

Wide unitsOfVariant(const QVariant& stored, int decimals)
{
    if (!stored.isValid())
        return 0;
    switch (stored.metaType().id()) {
    case QMetaType::Bool: return scaleRoundWide(stored.toBool() ? -1 : 0, decimals);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: return scaleRoundWide(stored.toLongLong(), decimals);
    case QMetaType::Double:
    case QMetaType::Float: return unitsOfDouble(stored.toDouble(), decimals);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString text = stored.toString();
        Wide units = 0;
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
char16_t* writeUnitsInto(FigureChars& room, Wide units, int decimals, bool grouped)
{
    requireDecimals(decimals);
    const bool negative = units < 0;
    // the unsigned form also covers the smallest value
    unsigned __int128 wide = negative ? 0 - static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    char16_t* p = std::end(room.chars);
    int digits = 0; // written so far, the decimals first
    const auto put = [&](int digit) {
        if (digits == decimals && decimals > 0)
            *--p = u'.';
        const int whole = digits - decimals;
        if (grouped && whole > 0 && whole % 3 == 0)
            *--p = u',';
        *--p = char16_t(u'0' + digit);
        ++digits;
    };
    // the machine's own division once the magnitude fits in 64 bits, as nearly every figure does
    for (; wide > ~std::uint64_t(0); wide /= 10)
        put(int(wide % 10));
    for (std::uint64_t magnitude = std::uint64_t(wide); digits <= decimals || magnitude != 0; magnitude /= 10)
        put(int(magnitude % 10));
    if (negative)
        *--p = u'-';
    return p;
}

QStringView viewOf(FigureChars& room, const char16_t* begin) { return QStringView(begin, std::end(room.chars)); }

QString writeUnits(Wide units, int decimals, bool grouped)
{
    FigureChars room;
    return viewOf(room, writeUnitsInto(room, units, decimals, grouped)).toString();
}

// Both values in units of the larger number of decimals; 6 when one cannot be held so.
std::pair<Wide, Wide> aligned(const Scaled& a, const Scaled& b)
{
    const int decimals = std::max(a.decimals(), b.decimals());
    return {scaleRoundWide(a.wideUnits(), decimals - a.decimals()), scaleRoundWide(b.wideUnits(), decimals - b.decimals())};
}

Wide checkedSum(Wide a, Wide b, bool subtract)
{
    Wide r = 0;
    if (subtract ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r))
        throw VbError(kOverflow);
    return r;
}

// a against b without bringing both to one scale when that cannot be held: a value too large for
// the finer scale is larger in magnitude than any value held at it.
std::strong_ordering compareScaled(const Scaled& a, const Scaled& b)
{
    const int decimals = std::max(a.decimals(), b.decimals());
    Wide x = 0, y = 0;
    const bool xOver = __builtin_mul_overflow(a.wideUnits(), pow10Wide(decimals - a.decimals()), &x);
    const bool yOver = __builtin_mul_overflow(b.wideUnits(), pow10Wide(decimals - b.decimals()), &y);
    if (xOver)
        return a.wideUnits() < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    if (yOver)
        return b.wideUnits() < 0 ? std::strong_ordering::greater : std::strong_ordering::less;
    return x <=> y;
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

qint64 Scaled::units() const
{
    if (!fitsInt64())
        throw VbError(kOverflow);
    return static_cast<qint64>(m_units);
}

double Scaled::toDouble() const
{
    // Both operands are exact and the division is correctly rounded: 268 / 100 is the double of 2.68.
    return static_cast<double>(m_units) / static_cast<double>(pow10Wide(m_decimals));
}

Scaled Scaled::rescaled(int decimals) const
{
    requireDecimals(decimals);
    return Scaled(scaleRoundWide(m_units, decimals - m_decimals), decimals);
}

QString Scaled::toText() const { return writeUnits(m_units, m_decimals, false); }
QString Scaled::toGrouped() const { return writeUnits(m_units, m_decimals, true); }
QStringView Scaled::groupedInto(FigureChars& room) const { return viewOf(room, writeUnitsInto(room, m_units, m_decimals, true)); }

Scaled Scaled::operator-() const { return Scaled(checkedSum(0, m_units, true), m_decimals); }

Scaled operator+(const Scaled& a, const Scaled& b)
{
    if (a.m_decimals == b.m_decimals)
        return Scaled(checkedSum(a.m_units, b.m_units, false), a.m_decimals);
    const auto [x, y] = aligned(a, b);
    return Scaled(checkedSum(x, y, false), std::max(a.m_decimals, b.m_decimals));
}

Scaled operator-(const Scaled& a, const Scaled& b)
{
    if (a.m_decimals == b.m_decimals)
        return Scaled(checkedSum(a.m_units, b.m_units, true), a.m_decimals);
    const auto [x, y] = aligned(a, b);
    return Scaled(checkedSum(x, y, true), std::max(a.m_decimals, b.m_decimals));
}

bool operator==(const Scaled& a, const Scaled& b) { return compareScaled(a, b) == 0; }

std::strong_ordering operator<=>(const Scaled& a, const Scaled& b) { return compareScaled(a, b); }

// a × b has a.decimals + b.decimals; the result keeps `decimals` of them, so the product is scaled by
// 10^(decimals − a.decimals − b.decimals): up by whole powers, or down through one rounded division.
Scaled multiply(const Scaled& a, const Scaled& b, int decimals)
{
    requireDecimals(decimals);
    const int k = decimals - a.decimals() - b.decimals();
    if (k >= 0)
        return Scaled::fromWideUnits(scaleRoundWide(mulDivRound(a.wideUnits(), b.wideUnits(), 1), k), decimals);
    return Scaled::fromWideUnits(mulDivRound(a.wideUnits(), b.wideUnits(), pow10Wide(-k)), decimals);
}

// a / b in units of 10^-decimals is a × 10^k / b with k = decimals + b.decimals − a.decimals. For a
// negative k the whole quotient a / b, cut toward zero, is divided by 10^-k with one rounding: the
// part cut off is less than one of its units, and half of 10^-k is a whole number, so it never
// decides the rounding.
Scaled divide(const Scaled& a, const Scaled& b, int decimals)
{
    requireDecimals(decimals);
    if (b.isZero())
        throw VbError(kDivisionByZero);
    const int k = decimals + b.decimals() - a.decimals();
    if (k >= 0)
        return Scaled::fromWideUnits(mulDivRound(a.wideUnits(), pow10Wide(k), b.wideUnits()), decimals);
    const Wide whole = b.wideUnits() == -1 ? checkedSum(0, a.wideUnits(), true) : a.wideUnits() / b.wideUnits();
    return Scaled::fromWideUnits(divideRoundWide(whole, pow10Wide(-k)), decimals);
}

namespace {
qint64 narrowCents(Wide cents)
{
    if (cents > INT64_MAX || cents < INT64_MIN)
        throw VbError(kOverflow);
    return static_cast<qint64>(cents);
}
} // namespace

Cents Cents::parse(const QVariant& stored) { return Cents(narrowCents(unitsOfVariant(stored, 2))); }

std::optional<Cents> Cents::tryParse(const QVariant& stored)
{
    try {
        return parse(stored);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

Cents Cents::fromDouble(double value) { return Cents(narrowCents(unitsOfDouble(value, 2))); }
Cents Cents::fromScaled(const Scaled& value) { return Cents(narrowCents(value.rescaled(2).wideUnits())); }

Scaled ValExact(const QVariant& value, int decimals)
{
    requireDecimals(decimals);
    if (!value.isValid() || value.isNull())
        return Scaled::fromUnits(0, decimals);
    switch (value.metaType().id()) {
    case QMetaType::QString: return Scaled::fromWideUnits(parseValUnits(value.toString(), decimals), decimals);
    case QMetaType::QByteArray: return Scaled::fromWideUnits(parseValUnits(QString::fromUtf8(value.toByteArray()), decimals), decimals);
    case QMetaType::Double:
    case QMetaType::Float: return Scaled::fromDouble(value.toDouble(), decimals);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: return Scaled::parse(value, decimals);
    default: return Scaled::fromWideUnits(parseValUnits(CStr(value), decimals), decimals);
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
    return Cents(narrowCents(mulDivRound(m_cents, factor.wideUnits(), pow10Wide(factor.decimals()))));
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
    if (divisor.isZero())
        throw VbError(kDivisionByZero);
    return Cents(narrowCents(mulDivRound(m_cents, pow10Wide(divisor.decimals()), divisor.wideUnits())));
}

} // namespace vb
