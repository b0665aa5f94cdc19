// An exact rational number for the formula languages (the transfer formulas, payroll formulas) and
// for products of several figures (a line's quantity × price × rate): every step is exact, so that
// a result is rounded once, where it becomes a figure, half away from zero.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <QStringView>
#include <compare>
#include <optional>

namespace vb {

// numerator / denominator in 128 bits, kept reduced with a positive denominator. A step whose result
// leaves 128 bits raises overflow (6), a division by zero raises 11: neither is ever a figure that
// looks right.
class Exact {
public:
    using Int = __int128;

    constexpr Exact() = default;
    static Exact fromInteger(qint64 value) { return Exact(value, 1); }
    static Exact fromScaled(const Scaled& value);
    static Exact fromCents(const Cents& value) { return fromScaled(value.toScaled()); }
    // The 15 significant digits a double is written with, as the original read a double back.
    static Exact fromDouble(double value);
    // Plain decimal text: an optional sign, digits with an optional point, an optional exponent;
    // blanks around it. Nothing for any other text or a figure outside 128 bits.
    static std::optional<Exact> parse(QStringView text);

    bool isZero() const { return num_ == 0; }
    int sign() const { return num_ < 0 ? -1 : (num_ > 0 ? 1 : 0); }
    bool isInteger() const { return den_ == 1; }
    double toDouble() const;
    // Rounded once to the decimals (0–9), half away from zero; 6 outside 64-bit units.
    Scaled rounded(int decimals) const;
    Cents toCents() const { return Cents::fromScaled(rounded(2)); }
    // Toward zero, and half away from zero, to a whole number.
    Exact truncated() const { return Exact(num_ / den_, 1); }
    Exact roundedToInteger() const;

    Exact operator-() const;
    friend Exact operator+(const Exact& a, const Exact& b);
    friend Exact operator-(const Exact& a, const Exact& b) { return a + -b; }
    friend Exact operator*(const Exact& a, const Exact& b);
    friend Exact operator/(const Exact& a, const Exact& b);
    friend bool operator==(const Exact& a, const Exact& b) { return a.num_ == b.num_ && a.den_ == b.den_; }
    friend std::strong_ordering operator<=>(const Exact& a, const Exact& b);

private:
    constexpr Exact(Int num, Int den) : num_(num), den_(den) {}
    static Exact reduced(Int num, Int den);
    Int num_ = 0;
    Int den_ = 1;
};

} // namespace vb
