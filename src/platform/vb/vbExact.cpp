// Exact rationals: each operation reduces its result by the common divisor, so that the figures of a
// formula (cents, percentages, a few divisions) stay far inside 128 bits.
#include "platform/vb/vbExact.h"

#include "platform/vb/vbNumbers.h"

#include <algorithm>
#include <limits>

namespace vb {

namespace exactsteps {

using Int = Exact::Int;

// Must not return: after an overflow r holds only the wrapped low bits, and mul and add would hand
// it on as a result.
[[noreturn]] void overflow() { throw VbError(kOverflow); }

Int mul(Int a, Int b)
{
    Int r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

Int add(Int a, Int b)
{
    Int r;
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

Int absolute(Int a) { return a < 0 ? -a : a; }

// Euclid's algorithm on the absolute values. With one argument zero it gives the other, so
// reduced() turns 0/40 into 0/1.
Int gcd(Int a, Int b)
{
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Int pow10(int power)
{
    // 10^38 is the largest power of ten that a signed 128-bit integer holds.
    if (power < 0 || power > 38)
        overflow();
    return detail::pow10Wide(power);
}

} // namespace exactsteps


// Gives each value a single form: lowest terms, the sign in the numerator, zero as 0/1. operator==
// compares the fields directly and isInteger() tests for denominator 1, so both depend on it.
Exact Exact::reduced(Int num, Int den)
{
    if (den == 0)
        throw VbError(kDivisionByZero);
    if (den < 0) {
        num = exactsteps::mul(num, -1);
        den = exactsteps::mul(den, -1);
    }
    const Int g = exactsteps::gcd(num, den);
    return g > 1 ? Exact(num / g, den / g) : Exact(num, den);
}

// 1250 units with 2 decimals become 1250/100, reduced to 25/2.
Exact Exact::fromScaled(const Scaled& value) { return reduced(value.units(), exactsteps::pow10(value.decimals())); }

Exact Exact::fromDouble(double value)
{
    const detail::Decimal15 d = detail::toDecimal15(value);
    if (d.isZero())
        return {};
    const int e = d.mantissaExponent();
    // A positive exponent multiplies the numerator, a negative one becomes the denominator. An
    // exponent beyond 38 either way raises overflow in pow10.
    return e >= 0 ? reduced(exactsteps::mul(d.mantissa(), exactsteps::pow10(e)), 1) : reduced(d.mantissa(), exactsteps::pow10(-e));
}

std::optional<Exact> Exact::parse(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    Int digits = 0;
    int scale = 0, count = 0;
    bool point = false;
    try {
        for (; i < n; ++i) {
            const QChar c = text[i];
            if (c == u'.' && !point) {
                point = true;
            } else if (c >= u'0' && c <= u'9') {
                // The point is left out of the digits and only counted in scale: "1.50" gives 150
                // with scale 2, hence 3/2.
                digits = exactsteps::add(exactsteps::mul(digits, 10), c.unicode() - u'0');
                scale += point ? 1 : 0;
                ++count;
            } else {
                break;
            }
        }
        // At least one digit is needed on either side of the point: ".5" and "5." pass, "." does
        // not.
        if (count == 0)
            return std::nullopt;
        int exponent = 0;
        if (i < n && (text[i] == u'e' || text[i] == u'E')) {
            ++i;
            bool minus = false;
            if (i < n && (text[i] == u'-' || text[i] == u'+'))
                minus = text[i++] == u'-';
            int expDigits = 0;
            for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++expDigits)
                exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), 1000);
            if (expDigits == 0)
                return std::nullopt;
            exponent = minus ? -exponent : exponent;
        }
        if (i != n)
            return std::nullopt;
        // "1.5e3" has digits 15, scale 1 and exponent 3, so the power is 2 and the value 1500.
        const int power = exponent - scale;
        const Int signedDigits = negative ? -digits : digits;
        // Zero returns before pow10, so "0e999" is 0 and not a failure.
        if (digits == 0)
            return Exact();
        return power >= 0 ? reduced(exactsteps::mul(signedDigits, exactsteps::pow10(power)), 1) : reduced(signedDigits, exactsteps::pow10(-power));
    } catch (const VbError&) {
        return std::nullopt;
    }
}

double Exact::toDouble() const
{
    // Whole part and remainder are converted apart. Both carry the sign of the numerator: -7/2 is
    // -3 plus -0.5.
    const Int whole = num_ / den_;
    const Int rest = num_ % den_;
    return double(static_cast<long double>(whole) + static_cast<long double>(rest) / static_cast<long double>(den_));
}

Scaled Exact::rounded(int decimals) const
{
    if (decimals < 0 || decimals > 9)
        throw VbError(5);
    const Int whole = num_ / den_;
    Int rest = exactsteps::absolute(num_ % den_);
    Int fraction = 0;
    // Long division, one decimal per turn. 107/40 (2.675) to 2 decimals leaves 27, then gives
    // digits 6 and 7 with 20 left.
    for (int k = 0; k < decimals; ++k) {
        rest = exactsteps::mul(rest, 10);
        fraction = fraction * 10 + rest / den_;
        rest %= den_;
    }
    // Comparing with den_ - rest avoids doubling rest, which could overflow. With 20 left of 40
    // the fraction 67 becomes 68, so the result is 2.68.
    if (rest >= den_ - rest) // the half rounds away from zero
        ++fraction;
    // Adding the fraction to the scaled whole lets a round-up carry: 0.999 to 2 decimals gives
    // fraction 100, which is 1.00.
    const Int magnitude = exactsteps::add(exactsteps::mul(exactsteps::absolute(whole), exactsteps::pow10(decimals)), fraction);
    // The sign comes from num_ because the whole part loses it for values such as -1/4.
    const Int units = num_ < 0 ? -magnitude : magnitude;
    if (units > std::numeric_limits<qint64>::max() || units < -std::numeric_limits<qint64>::max())
        exactsteps::overflow();
    return Scaled::fromUnits(qint64(units), decimals);
}

Exact Exact::roundedToInteger() const
{
    // Goes through 64-bit units, so a larger whole number raises 6 here, while truncated() stays
    // in 128 bits.
    const Scaled whole = rounded(0);
    return fromInteger(whole.units());
}

Exact Exact::operator-() const { return Exact(exactsteps::mul(num_, -1), den_); }

Exact operator+(const Exact& a, const Exact& b)
{
    // Uses the least common denominator to keep the products small: 1/6 + 1/4 has g = 2, giving (2
    // + 3) / 12 = 5/12.
    const Exact::Int g = exactsteps::gcd(a.den_, b.den_);
    const Exact::Int num = exactsteps::add(exactsteps::mul(a.num_, b.den_ / g), exactsteps::mul(b.num_, a.den_ / g));
    return Exact::reduced(num, exactsteps::mul(a.den_ / g, b.den_));
}

Exact operator*(const Exact& a, const Exact& b)
{
    // Cancels crosswise before multiplying, so products that would reduce anyway do not overflow
    // on the way: 4/9 × 3/8 becomes 1/3 × 1/2.
    const Exact::Int g1 = exactsteps::gcd(a.num_, b.den_);
    const Exact::Int g2 = exactsteps::gcd(b.num_, a.den_);
    const Exact::Int n1 = g1 > 1 ? a.num_ / g1 : a.num_, d2 = g1 > 1 ? b.den_ / g1 : b.den_;
    const Exact::Int n2 = g2 > 1 ? b.num_ / g2 : b.num_, d1 = g2 > 1 ? a.den_ / g2 : a.den_;
    return Exact::reduced(exactsteps::mul(n1, n2), exactsteps::mul(d1, d2));
}

Exact operator/(const Exact& a, const Exact& b)
{
    if (b.num_ == 0)
        throw VbError(kDivisionByZero);
    // The reciprocal passes through reduced() to move a minus sign back to the numerator: dividing
    // by -2/3 multiplies by -3/2.
    return a * Exact::reduced(b.den_, b.num_);
}

std::strong_ordering operator<=>(const Exact& a, const Exact& b)
{
    try {
        // The difference is exact, so 1/3 ranks above 0.333333333333333 instead of equal to it.
        const int s = (a - b).sign();
        return s < 0 ? std::strong_ordering::less : (s > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    } catch (const VbError&) {
        // so far apart that their difference leaves 128 bits: their doubles tell them apart
        return a.toDouble() < b.toDouble() ? std::strong_ordering::less : std::strong_ordering::greater;
    }
}

} // namespace vb
