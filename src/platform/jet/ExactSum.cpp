// jet_sum on SQLite: the exact decimal sum of a Sum's addends (see ExactSum.h).
#include "platform/jet/ExactSum.h"

#include "platform/jet/SqliteValues.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbNumbers.h"

#include <cmath>
#include <sqlite3.h>

namespace jet {

namespace {

using Wide = __int128;

// Decimals an addend keeps: a figure has at most 9, a double's 15 digits of a small number more;
// past this an addend rounds half away from zero (a difference below 10^-18 of a figure).
constexpr int kMaxScale = 18;

constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

Wide power10(int n) { return vb::detail::pow10Wide(n); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// |value| of a Wide as its decimal digits, most significant first.
QByteArray digitsOf(Wide value)
{
    unsigned __int128 magnitude = value < 0 ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    char buffer[48];
    int at = sizeof buffer;
    do {
        buffer[--at] = char('0' + int(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return QByteArray(buffer + at, int(sizeof buffer) - at);
}

} // namespace

void DecimalSum::addApproximately(long double value)
{
    if (!inexact_) {
        approximate_ = static_cast<long double>(units_) / static_cast<long double>(power10(scale_));
        inexact_ = true;
    }
    approximate_ += value;
}

void DecimalSum::add(Wide units, int scale)
{
    any_ = true;
    Wide sum = 0;
    if (scale == scale_ && !inexact_ && !__builtin_add_overflow(units_, units, &sum)) {
        units_ = sum; // the addends of one column mostly have the decimals of the one before
        return;
    }
    const auto approximately = [&] { addApproximately(static_cast<long double>(units) / static_cast<long double>(power10(scale))); };
    if (inexact_)
        return approximately();
    Wide aligned = units;
    if (scale > scale_) {
        Wide widened = 0;
        if (__builtin_mul_overflow(units_, power10(scale - scale_), &widened))
            return approximately();
        units_ = widened;
        scale_ = scale;
    } else if (scale < scale_ && __builtin_mul_overflow(units, power10(scale_ - scale), &aligned)) {
        return approximately();
    }
    if (__builtin_add_overflow(units_, aligned, &sum))
        return approximately();
    units_ = sum;
}

void DecimalSum::addDouble(double value)
{
    if (!std::isfinite(value)) {
        any_ = true;
        addApproximately(value);
        return;
    }
    // Most doubles of a book are figures of a few decimals: the one whose decimal of at most 15 digits
    // gives the double back is its 15-digit decimal, since no two such decimals share a double.
    static constexpr int kScales[] = {2, 0, 1, 3, 4, 5, 6, 7, 8, 9};
    for (const int scale : kScales) {
        const double scaled = value * kPowers[scale];
        if (!(std::fabs(scaled) < 1e15))
            continue;
        const double whole = static_cast<double>(static_cast<qint64>(scaled + (scaled < 0 ? -0.5 : 0.5)));
        if (whole / kPowers[scale] == value) {
            add(static_cast<qint64>(whole), scale);
            return;
        }
    }
    const vb::detail::Decimal15 d = vb::detail::toDecimal15(value);
    const int scale = -d.mantissaExponent();
    const Wide m = d.mantissa();
    if (scale > kMaxScale) { // rounded half away from zero to kMaxScale decimals
        const int drop = scale - kMaxScale;
        if (drop > 38)
            return add(0, 0);
        const Wide half = power10(drop) / 2;
        add(m < 0 ? -((-m + half) / power10(drop)) : (m + half) / power10(drop), kMaxScale);
    } else if (scale < 0) {
        if (-scale > 23) { // past 10^38
            any_ = true;
            return addApproximately(value);
        }
        add(m * power10(-scale), 0);
    } else {
        add(m, scale);
    }
}

bool DecimalSum::addPlainText(const char* text, int bytes)
{
    while (bytes > 0 && isBlank(text[bytes - 1]))
        --bytes;
    int i = 0;
    while (i < bytes && isBlank(text[i]))
        ++i;
    if (i == bytes) {
        add(0, 0);
        return true;
    }
    const bool negative = text[i] == '-';
    if (negative)
        ++i;
    Wide units = 0;
    int scale = 0, significant = 0;
    bool point = false, before = false, after = false, roundUp = false, past = false;
    for (; i < bytes; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point || !before)
                return false;
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        (point ? after : before) = true;
        if (point && scale == kMaxScale) { // the first digit past kMaxScale decides the rounding
            roundUp = roundUp || (!past && c >= '5');
            past = true;
            continue;
        }
        if ((units != 0 || c != '0') && ++significant > 36)
            return false;
        units = units * 10 + (c - '0');
        if (point)
            ++scale;
    }
    if (!before || (point && !after))
        return false;
    if (roundUp)
        ++units;
    add(negative ? -units : units, scale);
    return true;
}

QByteArray DecimalSum::text() const
{
    if (inexact_)
        return QByteArray::number(double(approximate_), 'g', 17);
    Wide units = units_;
    int scale = scale_;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    QByteArray digits = digitsOf(units);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QByteArray(scale - int(digits.size()) + 1, '0'));
        digits.insert(digits.size() - scale, '.');
    }
    if (units < 0)
        digits.prepend('-');
    return digits;
}

std::optional<double> DecimalSum::asDouble() const
{
    if (inexact_)
        return double(approximate_);
    Wide units = units_;
    int scale = scale_;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (units >= Wide(1000000000000000) || units <= -Wide(1000000000000000))
        return std::nullopt;
    // both exact in a double, and the quotient rounded once: the nearest double of the decimal
    return static_cast<double>(static_cast<qint64>(units)) / static_cast<double>(static_cast<qint64>(power10(scale)));
}

bool decimalFitsDouble(const char* text, int length)
{
    // zeros at the end of the decimals are no digits of the value, those of a whole part are
    int significant = 0, zerosAfterPoint = 0;
    bool started = false, point = false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '.')
            point = true;
        if (c < '0' || c > '9' || (!started && c == '0'))
            continue;
        started = true;
        if (point && c == '0') {
            ++zerosAfterPoint;
            continue;
        }
        significant += zerosAfterPoint + 1;
        zerosAfterPoint = 0;
    }
    return significant <= 15;
}

namespace {

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* sum = static_cast<DecimalSum*>(sqlite3_aggregate_context(ctx, sizeof(DecimalSum)));
    if (!sum) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: sum->addWhole(sqlite3_value_int64(v)); return;
    case SQLITE_FLOAT: sum->addDouble(sqlite3_value_double(v)); return;
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int bytes = sqlite3_value_bytes(v);
        if (sum->addPlainText(text, bytes))
            return;
        try {
            sum->addDouble(valOfText(QByteArrayView(text, bytes)));
        } catch (const errors::NumberedError& e) {
            const QByteArray m = QStringLiteral("vb:%1:%2").arg(e.number()).arg(e.description()).toUtf8();
            sqlite3_result_error(ctx, m.constData(), int(m.size()));
        }
    }
    }
}

void sumFinal(sqlite3_context* ctx)
{
    const auto* sum = static_cast<const DecimalSum*>(sqlite3_aggregate_context(ctx, 0));
    if (!sum || sum->empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto d = sum->asDouble()) {
        sqlite3_result_double(ctx, *d);
        return;
    }
    const QByteArray text = sum->text();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

void registerExactSum(sqlite3* db)
{
    sqlite3_create_function_v2(db, "jet_sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, nullptr,
                               sumStep, sumFinal, nullptr);
}

} // namespace jet
