// Conversions and tests of values: Val, CStr, CDbl, CInt, CDate, Round, IsNumeric, Nz and friends.
#include "platform/vb/vb.h"

#include "platform/vb/vbDateValue.h"
#include "platform/vb/vbNumbers.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>

namespace vb {

using namespace detail;

namespace {

// Sorts each QVariant by its stored type and then reads, writes or rounds it by the rule for that
// sort. kindOf makes the choice; CDbl is the common path to a number, and CSng, CInt, CLng, CCur
// and the QVariant forms of Int, Fix, Sgn and Round take over its errors, 94 for Null and 13 for
// what is no number. Texts reach the parsers through CStr, and dates become serials through
// requireDate and serialOf. Writing and rounding work on the decimal digits of a Decimal15, not on
// the binary value. Nothing is kept between calls.
QString standardDescription(int number)
{
    switch (number) {
    case kInvalidArgument: return QStringLiteral("无效的过程调用或参数");
    case kOverflow: return QStringLiteral("溢出");
    case kDivisionByZero: return QStringLiteral("除数为零");
    case kTypeMismatch: return QStringLiteral("类型不匹配");
    case kInvalidUseOfNull: return QStringLiteral("无效使用 Null");
    default: return QStringLiteral("应用程序定义的错误或对象定义的错误");
    }
}

// Other holds the types with no rule of their own: CStr still tries QVariant's toString on them,
// while CDbl and CBool raise 13.
enum class Kind { Null, Boolean, Integer, Real, Text, Date, Other };

// The stored type decides, never the content: the text "12" is Text, and a valid QVariant holding
// an empty QString is Text too, not Null.
Kind kindOf(const QVariant& v)
{
    if (!v.isValid())
        return Kind::Null;
    const int id = v.metaType().id();
    if (isWholeNumberType(id))
        return Kind::Integer;
    switch (id) {
    case QMetaType::Bool: return Kind::Boolean;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return Kind::Real;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar: return Kind::Text;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: return Kind::Date;
    default: return Kind::Other;
    }
}

// Digits written in the original's general number form.
QString writeGeneral(const Decimal15& d, int maxExponent)
{
    // Zero leaves before the sign is written, so the result is never "-0".
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    out.reserve(24);
    if (d.negative)
        out += QLatin1Char('-');
    // pointPos counts the digits before the point: 1234.5 has digits 12345 and pointPos 4, which
    // makes the exponent 3.
    const int exp10 = d.pointPos - 1;
    // With maxExponent 15, 1E+15 takes the exponent form and 0.0001 (exponent -4) is still written
    // out, while 0.00001 becomes "1E-05".
    if (exp10 >= maxExponent || exp10 < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.count > 1) {
            out += QLatin1Char('.');
            for (int i = 1; i < d.count; ++i)
                out += QLatin1Char(d.digits[i]);
        }
        out += exp10 < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        const int a = std::abs(exp10);
        // The exponent has at least two digits.
        if (a < 10)
            out += QLatin1Char('0');
        out += QString::number(a);
        return out;
    }
    // Below 1 the zeros after the point come from pointPos: digit 5 with pointPos -1 gives "0." +
    // "0" + "5", which is 0.05.
    if (d.pointPos <= 0) {
        out += QStringLiteral("0.");
        for (int i = d.pointPos; i < 0; ++i)
            out += QLatin1Char('0');
        for (int i = 0; i < d.count; ++i)
            out += QLatin1Char(d.digits[i]);
        return out;
    }
    // Places beyond the stored digits are filled with zeros: digits 12 with pointPos 4 give
    // "1200".
    for (int i = 0; i < d.pointPos; ++i)
        out += QLatin1Char(i < d.count ? d.digits[i] : '0');
    if (d.count > d.pointPos) {
        out += QLatin1Char('.');
        for (int i = d.pointPos; i < d.count; ++i)
            out += QLatin1Char(d.digits[i]);
    }
    return out;
}

double textToNumber(const QString& text)
{
    double result = 0;
    if (!parseNumber(text, result))
        throw VbError(kTypeMismatch);
    return result;
}

double roundHalfEvenToInteger(double value)
{
    // The default floating-point environment rounds to nearest, ties to even, as the original did.
    return std::nearbyint(value);
}

// Rounds first and tests the range afterwards, so 2147483647.4 passes as 2147483647, while
// 2147483647.5 goes to the even 2147483648 and raises 6. The test must precede the cast, which is
// undefined for a double outside int.
int toInt32(double value)
{
    const double r = roundHalfEvenToInteger(value);
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        throw VbError(kOverflow);
    return static_cast<int>(r);
}

} // namespace

namespace detail {

QString numberText(double value) { return writeGeneral(toDecimal15(value), 15); }

QString numberText(float value)
{
    if (!std::isfinite(value))
        throw VbError(kOverflow);
    char buf[32];
    // Six decimals in scientific form are seven significant digits, what a float can carry. Read
    // back as a double, 0.1f is 0.1 again; widened directly it would show as 0.100000001490116.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    double shortest = 0;
    std::from_chars(buf, res.ptr, shortest);
    Decimal15 d = toDecimal15(shortest);
    // A float turns to the exponent form from 1E+07 on, a double only from 1E+15.
    return writeGeneral(d, 7);
}

} // namespace detail

VbError::VbError(int number, const QString& description)
    : errors::NumberedError(number, description, QStringLiteral("Corvane"))
{
}

VbError::VbError(int number) : VbError(number, standardDescription(number)) {}

double Val(const QString& text) { return parseVal(text); }

// Unlike CDbl, gives 0 for Null instead of raising. A date is written as text first and read up to
// its first foreign character, so 2005-3-7 gives 2005 and not its serial.
double Val(const QVariant& value)
{
    switch (kindOf(value)) {
    case Kind::Null: return 0.0;
    case Kind::Boolean: return value.toBool() ? -1.0 : 0.0;
    case Kind::Integer:
    case Kind::Real: return value.toDouble();
    default: return parseVal(CStr(value));
    }
}

QString CStr(double value) { return numberText(value); }
QString CStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString CStr(const QVariant& value)
{
    switch (kindOf(value)) {
    case Kind::Null: throw VbError(kInvalidUseOfNull);
    case Kind::Boolean: return CStr(value.toBool());
    // Written by QVariant itself and not by way of a double, so a 64-bit number keeps all its
    // digits.
    case Kind::Integer: return value.toString();
    case Kind::Real:
        // A float must not be widened here, or the digits it never held would appear in the text.
        if (value.metaType().id() == QMetaType::Float)
            return numberText(value.toFloat());
        return numberText(value.toDouble());
    case Kind::Text:
        if (value.metaType().id() == QMetaType::QByteArray)
            return QString::fromUtf8(value.toByteArray());
        return value.toString();
    case Kind::Date: return dateText(requireDate(value));
    case Kind::Other: return value.toString();
    }
    return QString();
}

// True counts as -1. CStr brings byte arrays and single characters to a QString first, so one
// parser serves all kinds of text.
double CDbl(const QVariant& value)
{
    switch (kindOf(value)) {
    case Kind::Null: throw VbError(kInvalidUseOfNull);
    case Kind::Boolean: return value.toBool() ? -1.0 : 0.0;
    case Kind::Integer:
    case Kind::Real: return value.toDouble();
    case Kind::Text: return textToNumber(CStr(value));
    case Kind::Date: return serialOf(requireDate(value));
    case Kind::Other: break;
    }
    throw VbError(kTypeMismatch);
}

float CSng(const QVariant& value)
{
    const double d = CDbl(value);
    // Tested before the cast, since converting a double beyond float's range is undefined.
    if (std::fabs(d) > FLT_MAX)
        throw VbError(kOverflow);
    return static_cast<float>(d);
}

int CInt(const QVariant& value) { return toInt32(CDbl(value)); }
int CLng(const QVariant& value) { return toInt32(CDbl(value)); }

double CCur(const QVariant& value)
{
    const double d = CDbl(value);
    if (std::fabs(d) > 922337203685477.5807)
        throw VbError(kOverflow);
    // The range is tested on the unrounded value. Ties go to the even digit: 0.00005 gives 0 and
    // 0.00015 gives 0.0002.
    return Round(d, 4);
}

bool CBool(const QVariant& value)
{
    switch (kindOf(value)) {
    case Kind::Null: throw VbError(kInvalidUseOfNull);
    case Kind::Boolean: return value.toBool();
    case Kind::Integer:
    case Kind::Real: return value.toDouble() != 0.0;
    case Kind::Text: {
        // The words are compared without surrounding blanks and in any case; every other text must
        // be a number, so "0" is False and "abc" raises 13.
        const QString text = CStr(value).trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return textToNumber(text) != 0.0;
    }
    // A date is True unless its serial is 0, which is midnight of 1899-12-30.
    case Kind::Date: return serialOf(requireDate(value)) != 0.0;
    case Kind::Other: break;
    }
    throw VbError(kTypeMismatch);
}

QVariant CDate(const QVariant& value) { return requireDate(value).toDateTime(); }

// Uses readDate, whose empty result stands for a refusal, where CDate uses requireDate, which
// raises.
std::optional<QDateTime> toDateTime(const QVariant& value)
{
    try {
        if (const auto d = readDate(value))
            return d->toDateTime();
    } catch (const VbError&) {
        // a serial outside the years the runtime knows is no date
    }
    return std::nullopt;
}

// The two differ below zero: Int(-2.5) is -3, Fix(-2.5) is -2.
double Int(double value) { return std::floor(value); }
double Fix(double value) { return std::trunc(value); }

namespace {
// Null stays Null and a whole number comes back in its own type, since a double would lose digits
// past 2^53. Everything else goes through CDbl, so the text "2.7" works and "abc" raises 13.
template <typename F> QVariant onNumber(const QVariant& value, F f)
{
    if (!value.isValid())
        return QVariant();
    if (kindOf(value) == Kind::Integer)
        return value;
    return f(CDbl(value));
}
} // namespace

QVariant Int(const QVariant& value) { return onNumber(value, [](double d) { return QVariant(Int(d)); }); }
QVariant Fix(const QVariant& value) { return onNumber(value, [](double d) { return QVariant(Fix(d)); }); }

double Abs(double value) { return std::fabs(value); }

QVariant Abs(const QVariant& value)
{
    // Handled before onNumber, which would hand a negative whole number back unchanged.
    if (kindOf(value) == Kind::Integer)
        return QVariant(std::llabs(value.toLongLong()));
    return onNumber(value, [](double d) { return QVariant(std::fabs(d)); });
}

int Sgn(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

QVariant Sgn(const QVariant& value)
{
    // Tested here because CDbl would raise 94 for Null.
    if (!value.isValid())
        return QVariant();
    return QVariant(Sgn(CDbl(value)));
}

double Round(double value, int decimals)
{
    if (decimals < 0)
        throw VbError(kInvalidArgument);
    // Rounding the decimal digits makes ties what the reader sees: 2.675 to two decimals gives
    // 2.68 and 2.665 gives 2.66, although neither is exact in binary.
    Decimal15 d = toDecimal15(value);
    roundDecimal(d, decimals, true);
    return fromDecimal(d);
}

QVariant Round(const QVariant& value, int decimals)
{
    if (!value.isValid())
        return QVariant();
    // A whole number has nothing to round, but negative decimals are still refused with 5, as for
    // a double.
    if (kindOf(value) == Kind::Integer) {
        if (decimals < 0)
            throw VbError(kInvalidArgument);
        return value;
    }
    return QVariant(Round(CDbl(value), decimals));
}

// Dates are not numeric here even though CDbl turns them into serials.
bool IsNumeric(const QVariant& value)
{
    switch (kindOf(value)) {
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Real: return true;
    case Kind::Text: {
        double ignored = 0;
        try {
            return parseNumber(CStr(value), ignored);
        } catch (const VbError&) {
            return true; // a number too large for a double is still written as a number
        }
    }
    default: return false;
    }
}

// Only date types and date texts count; a plain number gives False, even one that could be read as
// a serial.
bool IsDate(const QVariant& value)
{
    const Kind kind = kindOf(value);
    if (kind == Kind::Date)
        return true;
    if (kind != Kind::Text)
        return false;
    return parseDateText(CStr(value)).has_value();
}

bool IsNull(const QVariant& value) { return !value.isValid(); }

QVariant Nz(const QVariant& value) { return value.isValid() ? value : QVariant(QStringLiteral("")); }
// The substitute is returned as it is, so a Null valueIfNull gives Null.
QVariant Nz(const QVariant& value, const QVariant& valueIfNull) { return value.isValid() ? value : valueIfNull; }

QVariant IIf(bool condition, const QVariant& truePart, const QVariant& falsePart)
{
    return condition ? truePart : falsePart;
}

QVariant IIf(const QVariant& condition, const QVariant& truePart, const QVariant& falsePart)
{
    // Validity comes first because CBool raises 94 for Null; this way Null picks falsePart. The
    // bool result selects the overload above, so the call does not recurse.
    return IIf(condition.isValid() && CBool(condition), truePart, falsePart);
}

} // namespace vb
