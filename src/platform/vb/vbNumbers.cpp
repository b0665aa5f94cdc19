// Number helpers of the runtime: 15-digit decimals, exact rounding and the readings of numeric text.
#include "platform/vb/vbNumbers.h"

#include "platform/vb/vb.h"

#include <QMetaType>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace vb::detail {

std::int64_t Decimal15::mantissa() const
{
    std::int64_t m = 0;
    for (int i = 0; i < count; ++i)
        m = m * 10 + (digits[i] - '0');
    return negative ? -m : m;
}

Decimal15 toDecimal15(double value)
{
    if (!std::isfinite(value))
        throw VbError(kOverflow);
    Decimal15 d;
    if (value == 0.0)
        return d;
    d.negative = value < 0;
    char buf[40];
    // "d.dddddddddddddde±xx": 15 significant digits, correctly rounded from the binary value.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const char* p = buf;
    d.digits[d.count++] = *p++;
    if (*p == '.')
        ++p;
    while (p < res.ptr && *p != 'e')
        d.digits[d.count++] = *p++;
    int exponent = 0;
    if (p < res.ptr && *p == 'e') {
        ++p;
        std::from_chars(p + (*p == '+' ? 1 : 0), res.ptr, exponent);
    }
    d.pointPos = exponent + 1;
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    return d;
}

void roundDecimal(Decimal15& d, int decimals, bool halfToEven)
{
    if (d.isZero())
        return;
    const int keep = d.pointPos + decimals;
    if (keep >= d.count)
        return;
    bool up = false;
    if (keep >= 0) {
        const char next = d.digits[keep];
        if (next > '5')
            up = true;
        else if (next == '5') {
            const bool exactHalf = keep + 1 == d.count; // no trailing zeros are kept
            if (!halfToEven || !exactHalf)
                up = true;
            else
                up = keep > 0 && ((d.digits[keep - 1] - '0') % 2 == 1);
        }
    }
    if (keep <= 0 && !up) {
        d.count = 0;
        d.negative = false;
        return;
    }
    if (keep <= 0) {
        // Rounds up to one unit of the last kept place: 0.5 → 1, 0.05 at one decimal → 0.1.
        d.count = 1;
        d.digits[0] = '1';
        d.pointPos = -decimals + 1;
        return;
    }
    d.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits[0] = '1';
            d.count = 1;
            ++d.pointPos;
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
    if (d.count == 0)
        d.negative = false;
}

double fromDecimal(const Decimal15& d)
{
    if (d.isZero())
        return 0.0;
    char buf[48];
    int n = 0;
    if (d.negative)
        buf[n++] = '-';
    for (int i = 0; i < d.count; ++i)
        buf[n++] = d.digits[i];
    buf[n++] = 'e';
    const auto res = std::to_chars(buf + n, buf + sizeof buf, d.mantissaExponent());
    double value = 0;
    std::from_chars(buf, res.ptr, value);
    return value;
}

namespace {
// 10^0 … 10^38, every power the wide type holds: figures of reports and postings are rescaled by the
// hundred thousand, each through a power.
constexpr std::array<Wide, 39> kPowersOfTen = [] {
    std::array<Wide, 39> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();
} // namespace

Wide pow10Wide(int power)
{
    return kPowersOfTen[size_t(power)];
}

namespace {
constexpr Wide kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr Wide kInt64Min = std::numeric_limits<std::int64_t>::min();
// Largest magnitude that may still be multiplied by 10 inside the wide type.
constexpr Wide kWideTenth = (~static_cast<unsigned __int128>(0) >> 1) / 10;

// The largest magnitude that 10^p times still fits in 64 bits, for p up to 18.
constexpr std::array<std::int64_t, 19> kLargestToScale = [] {
    std::array<std::int64_t, 19> largest{};
    for (size_t p = 0; p < largest.size(); ++p)
        largest[p] = std::numeric_limits<std::int64_t>::max() / std::int64_t(kPowersOfTen[p]);
    return largest;
}();

std::int64_t narrow(Wide value)
{
    if (value > kInt64Max || value < kInt64Min)
        throw VbError(kOverflow);
    return static_cast<std::int64_t>(value);
}
} // namespace

std::int64_t divideRound(Wide numerator, Wide denominator)
{
    if (denominator == 0)
        throw VbError(kDivisionByZero);
    // Both within 64 bits (the smallest int64 aside, whose negation is not), as figures mostly are:
    // the same rounding in the machine's own division, which a wide division costs many times over.
    if (numerator > kInt64Min && numerator <= kInt64Max && denominator > kInt64Min && denominator <= kInt64Max) {
        std::int64_t n = std::int64_t(numerator), d = std::int64_t(denominator);
        if (d < 0) {
            n = -n;
            d = -d;
        }
        std::int64_t q = n / d;
        const std::int64_t r = n % d;
        const std::int64_t absR = r < 0 ? -r : r;
        if (absR >= d - absR)
            q += n < 0 ? -1 : 1;
        return q;
    }
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide q = numerator / denominator;
    const Wide r = numerator % denominator;
    const Wide absR = r < 0 ? -r : r;
    if (absR >= denominator - absR) // 2|r| ≥ d without overflow
        q += numerator < 0 ? -1 : 1;
    return narrow(q);
}

std::int64_t scaleRound(Wide value, int power)
{
    if (power >= 0) {
        // what the steps below leave when no step overflows
        if (power < int(kLargestToScale.size()) && value >= -kLargestToScale[size_t(power)] && value <= kLargestToScale[size_t(power)])
            return std::int64_t(value) * std::int64_t(kPowersOfTen[size_t(power)]);
        for (int i = 0; i < power; ++i) {
            if (value > kWideTenth || value < -kWideTenth)
                throw VbError(kOverflow);
            value *= 10;
            if (value > kInt64Max || value < kInt64Min)
                throw VbError(kOverflow);
        }
        return narrow(value);
    }
    if (-power > 38)
        return 0; // a wide value is below 10^39, so at most 0.17 of a unit remains
    return divideRound(value, pow10Wide(-power));
}

namespace {
using UWide = unsigned __int128;
constexpr Wide kWideMax = Wide(~UWide(0) >> 1);
constexpr UWide kWideMinMagnitude = UWide(kWideMax) + 1;

UWide magnitudeOf(Wide value) { return value < 0 ? UWide(0) - UWide(value) : UWide(value); }

// A signed result from its magnitude; 6 when the magnitude is past what the sign allows.
Wide signedOf(UWide magnitude, bool negative)
{
    if (magnitude > (negative ? kWideMinMagnitude : UWide(kWideMax)))
        throw VbError(kOverflow);
    return negative ? Wide(UWide(0) - magnitude) : Wide(magnitude);
}

// The quotient of magnitudes rounded half away from zero: one more when twice the remainder reaches
// the divisor. The divisor is at most 2^127, so twice a remainder below it still fits.
UWide roundedQuotient(UWide quotient, UWide remainder, UWide divisor)
{
    if (remainder >= divisor - remainder) {
        if (quotient == ~UWide(0))
            throw VbError(kOverflow);
        ++quotient;
    }
    return quotient;
}

// hi:lo / divisor for hi < divisor ≤ 2^127, bit by bit: the long way for products past 128 bits,
// which figures reach only at their very largest.
UWide divideLong(UWide hi, UWide lo, UWide divisor, UWide& remainder)
{
    UWide q = 0, r = hi;
    for (int bit = 127; bit >= 0; --bit) {
        r = (r << 1) | ((lo >> bit) & 1);
        if (r >= divisor) {
            r -= divisor;
            q |= UWide(1) << bit;
        }
    }
    remainder = r;
    return q;
}

// The full 256-bit product of two magnitudes below 2^128.
void multiplyLong(UWide a, UWide b, UWide& hi, UWide& lo)
{
    const UWide mask = ~std::uint64_t(0);
    const UWide a0 = a & mask, a1 = a >> 64, b0 = b & mask, b1 = b >> 64;
    const UWide p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const UWide middle = (p00 >> 64) + (p01 & mask) + (p10 & mask);
    lo = (p00 & mask) | (middle << 64);
    hi = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
}
} // namespace

Wide divideRoundWide(Wide numerator, Wide denominator)
{
    // figures mostly fit in 64 bits: the machine's own division, as divideRound takes it
    if (numerator > kInt64Min && numerator <= kInt64Max && denominator > kInt64Min && denominator <= kInt64Max)
        return divideRound(numerator, denominator);
    if (denominator == 0)
        throw VbError(kDivisionByZero);
    const UWide n = magnitudeOf(numerator), d = magnitudeOf(denominator);
    return signedOf(roundedQuotient(n / d, n % d, d), (numerator < 0) != (denominator < 0));
}

Wide scaleRoundWide(Wide value, int power)
{
    if (value == 0)
        return 0;
    if (power >= 0) {
        Wide result = 0;
        if (power > 38 || __builtin_mul_overflow(value, pow10Wide(power), &result))
            throw VbError(kOverflow);
        return result;
    }
    if (-power > 38)
        return 0; // below 1.7 × 10^38, so less than half of 10^39 remains
    return divideRoundWide(value, pow10Wide(-power));
}

Wide mulDivRound(Wide x, Wide y, Wide z)
{
    if (z == 0)
        throw VbError(kDivisionByZero);
    Wide product = 0;
    if (!__builtin_mul_overflow(x, y, &product))
        return divideRoundWide(product, z);
    const bool negative = ((x < 0) != (y < 0)) != (z < 0);
    const UWide d = magnitudeOf(z);
    UWide hi = 0, lo = 0;
    multiplyLong(magnitudeOf(x), magnitudeOf(y), hi, lo);
    if (hi >= d)
        throw VbError(kOverflow); // the quotient needs more than 128 bits
    UWide remainder = 0;
    const UWide q = divideLong(hi, lo, d, remainder);
    return signedOf(roundedQuotient(q, remainder, d), negative);
}

namespace {

bool isValBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n';
}

// Val's sign and digits, and one point where allowed, passing over its blanks: appends them to out and
// leaves pos on the first character that cannot continue the number. True when a digit was read.
bool readValDigits(QStringView text, qsizetype& pos, bool allowPoint, std::string& out)
{
    bool sawSign = false, sawPoint = false, sawDigit = false;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (isValBlank(c))
            continue;
        const char16_t u = c.unicode();
        if ((u == u'+' || u == u'-') && !sawSign && !sawDigit && !sawPoint) {
            sawSign = true;
            if (u == u'-')
                out.push_back('-');
        } else if (u >= u'0' && u <= u'9') {
            sawDigit = true;
            out.push_back(static_cast<char>(u));
        } else if (allowPoint && u == u'.' && !sawPoint) {
            sawPoint = true;
            out.push_back('.');
        } else {
            break;
        }
    }
    return sawDigit;
}

// The text without the spaces and tabs at either end.
QStringView trimSpacesAndTabs(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// &H / &O literals as the original: 16-bit when they fit, else 32-bit, both signed.
bool readRadixLiteral(QStringView text, qsizetype& pos, bool skipBlanks, double& result, bool& complete)
{
    if (pos >= text.size() || text[pos] != QLatin1Char('&'))
        return false;
    qsizetype p = pos + 1;
    int radix = 8;
    if (p < text.size() && (text[p] == QLatin1Char('H') || text[p] == QLatin1Char('h'))) {
        radix = 16;
        ++p;
    } else if (p < text.size() && (text[p] == QLatin1Char('O') || text[p] == QLatin1Char('o'))) {
        ++p;
    }
    std::uint64_t v = 0;
    int digits = 0;
    for (; p < text.size(); ++p) {
        const QChar c = text[p];
        if (skipBlanks && isValBlank(c))
            continue;
        int digit = -1;
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (radix == 16 && u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (radix == 16 && u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0 || digit >= radix)
            break;
        v = v * radix + digit;
        if (v > 0xFFFFFFFFull)
            throw VbError(kOverflow);
        ++digits;
    }
    pos = p;
    complete = digits > 0;
    if (v <= 0xFFFF)
        result = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    else
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

// Whether a number written as [-]digits[.digits][e[-]digits] that the double cannot hold is below its
// smallest (its first significant digit stands after the point, the exponent counted in), rather than
// beyond its largest: "0.000…01" with hundreds of zeros is as small as "1e-400".
bool belowSmallestDouble(const std::string& buffer)
{
    const auto e = buffer.find('e');
    const std::string mantissa = buffer.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        const bool negative = e + 1 < buffer.size() && buffer[e + 1] == '-';
        for (size_t i = e + (negative ? 2 : 1); i < buffer.size(); ++i)
            exponent = std::min<long long>(exponent * 10 + (buffer[i] - '0'), 1'000'000'000);
        if (negative)
            exponent = -exponent;
    }
    const auto point = mantissa.find('.');
    const auto first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return true;
    // the power of ten of the first significant digit
    const long long integerEnd = point == std::string::npos ? (long long)mantissa.size() : (long long)point;
    const long long place = (long long)first < integerEnd ? integerEnd - (long long)first - 1 : integerEnd - (long long)first;
    return place + exponent < 0;
}

double convertBuffer(const std::string& buffer)
{
    double value = 0;
    const auto res = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero, as ValExact reads it; overflow is the original's error 6.
        if (belowSmallestDouble(buffer))
            return 0.0;
        throw VbError(kOverflow);
    }
    if (!std::isfinite(value))
        throw VbError(kOverflow);
    return value;
}

} // namespace

bool isWholeNumberType(int metaTypeId)
{
    switch (metaTypeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return true;
    default: return false;
    }
}

namespace {

// What Val reads of a text, passing over blanks: an &H/&O literal's value, or the number's sign,
// digits and point, and the exponent's sign and digits when digits follow its letter.
struct ValText {
    bool radix = false;
    double radixValue = 0;
    std::string number; // empty when no digit was read; most numbers fit its own buffer
    std::string exponent;
};

ValText readValText(QStringView text)
{
    ValText out;
    qsizetype pos = 0;
    while (pos < text.size() && isValBlank(text[pos]))
        ++pos;
    bool complete = false;
    if (readRadixLiteral(text, pos, true, out.radixValue, complete)) {
        out.radix = true;
        return out;
    }
    if (!readValDigits(text, pos, true, out.number)) {
        out.number.clear();
        return out;
    }
    if (pos < text.size()) {
        const char16_t u = text[pos].unicode();
        if (u == u'e' || u == u'E' || u == u'd' || u == u'D') {
            qsizetype p = pos + 1;
            if (!readValDigits(text, p, false, out.exponent))
                out.exponent.clear();
        }
    }
    return out;
}

} // namespace

double parseVal(QStringView text)
{
    ValText val = readValText(text); // Val runs once per row of large reads
    if (val.radix)
        return val.radixValue;
    if (val.number.empty())
        return 0.0;
    std::string& buf = val.number;
    if (!val.exponent.empty())
        buf += 'e' + val.exponent;
    if (buf == "-" || buf == "." || buf == "-.")
        return 0.0;
    if (buf.back() == '.')
        buf.pop_back();
    return convertBuffer(buf);
}

Wide parseValUnits(QStringView text, int decimals)
{
    const ValText val = readValText(text);
    if (val.radix)
        return scaleRoundWide(static_cast<std::int64_t>(val.radixValue), decimals);
    if (val.number.empty())
        return 0;
    const std::string& number = val.number;
    long exponent = 0;
    if (!val.exponent.empty()) {
        const bool negative = val.exponent.front() == '-';
        for (const char c : val.exponent)
            if (c != '-')
                exponent = std::min(exponent * 10 + (c - '0'), 100000L); // past any int64 either way
        if (negative)
            exponent = -exponent;
    }
    // The significant digits, and how many of them stand before the point (before the exponent).
    const bool negative = number.front() == '-';
    std::string digits;
    long wholeDigits = 0;
    bool point = false;
    for (const char c : number) {
        if (c == '-')
            continue;
        if (c == '.') {
            point = true;
            continue;
        }
        if (digits.empty() && c == '0') {
            if (point)
                --wholeDigits;
            continue;
        }
        digits.push_back(c);
        if (!point)
            ++wholeDigits;
    }
    // The units are the first `kept` digits, the next one rounding half away from zero.
    const long kept = wholeDigits + exponent + decimals;
    if (digits.empty() || kept < 0)
        return 0;
    Wide value = 0;
    for (long i = 0; i < kept; ++i) {
        if (value > kWideTenth)
            throw VbError(kOverflow);
        value = value * 10 + (i < static_cast<long>(digits.size()) ? digits[size_t(i)] - '0' : 0);
        if (value < 0)
            throw VbError(kOverflow);
    }
    if (kept < static_cast<long>(digits.size()) && digits[size_t(kept)] >= '5') {
        if (value == kWideMax)
            throw VbError(kOverflow);
        ++value;
    }
    return negative ? -value : value;
}

bool parseNumber(QStringView text, double& result)
{
    QStringView s = trimSpacesAndTabs(text);
    if (s.isEmpty())
        return false;

    if (s[0] == QLatin1Char('&')) {
        qsizetype pos = 0;
        bool complete = false;
        readRadixLiteral(s, pos, false, result, complete);
        return complete && pos == s.size();
    }

    bool negative = false;
    if (s.size() >= 2 && s.front() == QLatin1Char('(') && s.back() == QLatin1Char(')')) {
        negative = true;
        s = s.mid(1, s.size() - 2);
    }
    std::string buf;
    buf.reserve(32);
    qsizetype pos = 0;
    if (pos < s.size() && (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-'))) {
        if (s[pos] == QLatin1Char('-')) {
            if (negative)
                return false;
            negative = true;
        }
        ++pos;
    }
    if (negative)
        buf.push_back('-');
    bool sawDigit = false;
    for (; pos < s.size(); ++pos) {
        const char16_t u = s[pos].unicode();
        if (u >= u'0' && u <= u'9') {
            sawDigit = true;
            buf.push_back(static_cast<char>(u));
        } else if (u == u',' && sawDigit) {
            continue; // thousands separators within the whole part
        } else {
            break;
        }
    }
    if (pos < s.size() && s[pos] == QLatin1Char('.')) {
        buf.push_back('.');
        for (++pos; pos < s.size(); ++pos) {
            const char16_t u = s[pos].unicode();
            if (u < u'0' || u > u'9')
                break;
            sawDigit = true;
            buf.push_back(static_cast<char>(u));
        }
    }
    if (!sawDigit)
        return false;
    if (pos < s.size()) {
        const char16_t u = s[pos].unicode();
        if (u != u'e' && u != u'E' && u != u'd' && u != u'D')
            return false;
        buf.push_back('e');
        ++pos;
        if (pos < s.size() && (s[pos] == QLatin1Char('+') || s[pos] == QLatin1Char('-'))) {
            if (s[pos] == QLatin1Char('-'))
                buf.push_back('-');
            ++pos;
        }
        bool expDigit = false;
        for (; pos < s.size(); ++pos) {
            const char16_t e = s[pos].unicode();
            if (e < u'0' || e > u'9')
                return false;
            expDigit = true;
            buf.push_back(static_cast<char>(e));
        }
        if (!expDigit)
            return false;
    }
    if (buf.back() == '.')
        buf.pop_back();
    result = convertBuffer(buf);
    return true;
}

namespace {
// value × 10 + digit for a magnitude, raising 6 past the wide range.
Wide timesTenPlus(Wide value, int digit)
{
    if (value > kWideTenth)
        throw VbError(kOverflow);
    value = value * 10 + digit;
    if (value < 0)
        throw VbError(kOverflow);
    return value;
}
} // namespace

bool parseDecimalExact(QStringView text, int decimals, Wide& units, bool& isEmpty)
{
    const QStringView s = trimSpacesAndTabs(text);
    const qsizetype end = s.size();
    isEmpty = end == 0;
    if (isEmpty) {
        units = 0;
        return true;
    }
    qsizetype pos = 0;
    bool negative = false;
    if (s[pos] == QLatin1Char('-') || s[pos] == QLatin1Char('+')) {
        negative = s[pos] == QLatin1Char('-');
        ++pos;
    }
    Wide value = 0;
    bool sawDigit = false;
    for (; pos < end; ++pos) {
        const char16_t u = s[pos].unicode();
        if (u >= u'0' && u <= u'9') {
            sawDigit = true;
            value = timesTenPlus(value, u - u'0');
        } else if (u == u',' && sawDigit) {
            continue;
        } else {
            break;
        }
    }
    int fraction = 0;
    bool roundUp = false;
    if (pos < end && s[pos] == QLatin1Char('.')) {
        for (++pos; pos < end; ++pos) {
            const char16_t u = s[pos].unicode();
            if (u < u'0' || u > u'9')
                break;
            sawDigit = true;
            if (fraction < decimals) {
                value = timesTenPlus(value, u - u'0');
                ++fraction;
            } else if (fraction == decimals) {
                roundUp = u >= u'5'; // the first dropped digit decides, half away from zero
                ++fraction;
            }
        }
    }
    if (!sawDigit || pos != end)
        return false;
    for (int i = std::min(fraction, decimals); i < decimals; ++i)
        value = timesTenPlus(value, 0);
    if (roundUp) {
        if (value == kWideMax)
            throw VbError(kOverflow);
        ++value;
    }
    units = negative ? -value : value;
    return true;
}

} // namespace vb::detail
