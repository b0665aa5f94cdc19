// The original runtime's value, number, date and text functions, with its semantics, in one place.
// The SQL engine registers the same functions, so a query and the code around it agree to the cent.
#pragma once

#include "platform/error/NumberedError.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

namespace vb {

// Values are QVariant; Null is an invalid QVariant. Dates are QDateTime (a QDate is accepted as a date).
// Date serials count days from 1899-12-30 as the original did (CDbl of a date, CDate of a number).

// ---- Errors: the original's run-time error numbers, shown by callers in the shared error box.
enum ErrorNumber : int {
    kInvalidArgument = 5,   // 无效的过程调用或参数
    kOverflow = 6,          // 溢出
    kDivisionByZero = 11,   // 除数为零
    kTypeMismatch = 13,     // 类型不匹配
    kInvalidUseOfNull = 94, // 无效使用 Null
};

class VbError : public errors::NumberedError {
public:
    VbError(int number, const QString& description);
    explicit VbError(int number); // with the standard description of the number
};

enum CompareMethod : int { vbBinaryCompare = 0, vbTextCompare = 1 };
enum FirstDayOfWeek : int { vbUseSystemDayOfWeek = 0, vbSunday = 1, vbMonday = 2 };

// ---- Conversions
// Sign, digits, one point, an exponent (E or D), &H/&O; blanks, tabs and line feeds are skipped
// anywhere; stops at anything else: Val("1,234") = 1, Val("") = 0, Val("  1 2.5x") = 12.5.
double Val(const QString& text);
double Val(const QVariant& value); // Null → 0, numbers as they are, texts as above
// Numbers: up to 15 significant digits, no trailing zeros, exponent only below 1E-04 or from 1E+15
// ("0.1", "-3", "1E+15"). Booleans "True"/"False". Dates stand in for the Chinese short date:
// "2005-3-7", with a time "2005-3-7 9:05:00", a time alone "9:05:00". Null raises 94.
QString CStr(const QVariant& value);
QString CStr(double value);
QString CStr(bool value);
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString CStr(T value) // whole numbers exactly, beyond the 15 digits of a double
{
    return QString::number(value);
}
// Numbers, Booleans (True = -1), dates (their serial) and numeric texts ("1,234.5", " 12 ", "(5)",
// "&H10", "1e3"); any other text raises 13, Null raises 94.
double CDbl(const QVariant& value);
float CSng(const QVariant& value);
// Half to even (CInt(2.5) = 2, CInt(3.5) = 4). 16-bit values of the original are 32-bit here, so CInt
// and CLng share the range of int32; outside it raises 6.
int CInt(const QVariant& value);
int CLng(const QVariant& value);
// Four decimals, half to even, as the original's currency type.
double CCur(const QVariant& value);
// Non-zero numbers are True; "True"/"False" in any case; numeric texts by value; others raise 13.
bool CBool(const QVariant& value);
// Returns a QDateTime. Accepts dates, date serials and the date texts of stored books ("2005-3-7",
// "2005-03-07", "2005/3/7", "2005.3.7", "2005年3月7日", each with an optional time after a blank,
// ISO "yyyy-mm-ddThh:mm:ss", a time alone "9:05" / "9:05:30"). Others raise 13; Null raises 94.
QVariant CDate(const QVariant& value);
// The same reading without raising: nullopt for Null and for what CDate would refuse.
std::optional<QDateTime> toDateTime(const QVariant& value);

// Int rounds toward minus infinity, Fix toward zero. The QVariant forms keep Null as Null.
double Int(double value);
double Fix(double value);
QVariant Int(const QVariant& value);
QVariant Fix(const QVariant& value);
QVariant Abs(const QVariant& value);
double Abs(double value);
int Sgn(double value);
QVariant Sgn(const QVariant& value);
// Half to even at the given decimals, decided on the value written with 15 significant digits.
double Round(double value, int decimals = 0);
QVariant Round(const QVariant& value, int decimals = 0);

bool IsNumeric(const QVariant& value); // what CDbl accepts; Null, dates and "" are not numeric
bool IsDate(const QVariant& value);    // what CDate accepts
bool IsNull(const QVariant& value);
// Nz with one argument gives "" for Null (the engine's zero-length string).
QVariant Nz(const QVariant& value);
QVariant Nz(const QVariant& value, const QVariant& valueIfNull);
QVariant IIf(bool condition, const QVariant& truePart, const QVariant& falsePart);
QVariant IIf(const QVariant& condition, const QVariant& truePart, const QVariant& falsePart); // Null is false

// ---- Format
// Numeric patterns: 0 # , . % E+ literal text ("…", \c, other characters), up to four ; sections
// (positive;negative;zero;Null). Rounded half away from zero on the value written with 15 significant
// digits: Format(2.675, "0.00") = "2.68", Format(-0.5, "0") = "-1", Format(0, "#") = "". A negative
// value that rounds to nothing is written without its sign: Format(-0.001, "0.00") = "0.00".
// Date patterns: yyyy yy q m mm mmm mmmm d dd ddd dddd w h hh n nn s ss AM/PM, any case; "m" after
// h/hh means minutes as in the original. Numeric texts format as numbers, date texts with a date
// pattern as dates; other texts are returned unchanged. Named: "General Number", "Fixed", "Standard",
// "Percent", "Short Date", "Long Date", "Short Time", "Long Time", "Yes/No", "True/False", "On/Off".
// Format(Null, …) = ""; Format(x) = CStr(x). Parsed patterns are cached.
QString Format(const QVariant& value, const QString& pattern = QString());
QString Format(double value, const QString& pattern);
QString Format(bool value, const QString& pattern); // True is -1 as in the original
template <std::integral T>
    requires(!std::same_as<T, bool>)
QString Format(T value, const QString& pattern)
{
    return Format(static_cast<double>(value), pattern);
}

// ---- Strings (positions are 1-based; a negative length or a start below 1 raises 5)
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);
QString Mid(const QString& text, int start); // start past the end gives ""
QString Mid(const QString& text, int start, int length);
int Len(const QString& text);
int LenB(const QString& text); // bytes in the original code page: 2 for every non-ASCII character
// Position of the first match from start, 0 when none; an empty sought text gives start.
int InStr(const QString& text, const QString& sought);
int InStr(int start, const QString& text, const QString& sought, CompareMethod compare = vbBinaryCompare);
// Searched backwards from start (-1: from the end).
int InStrRev(const QString& text, const QString& sought, int start = -1,
             CompareMethod compare = vbBinaryCompare);
// As the original: the result begins at start; count -1 replaces all.
QString Replace(const QString& text, const QString& find, const QString& replaceWith, int start = 1,
                int count = -1, CompareMethod compare = vbBinaryCompare);
QString Trim(const QString& text); // blanks (spaces) only, not tabs or line breaks
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString UCase(const QString& text);
QString LCase(const QString& text);
QString Space(int count);
QString String(int count, QChar character);
QString String(int count, const QString& character); // its first character; "" raises 5
int StrComp(const QString& a, const QString& b, CompareMethod compare = vbBinaryCompare); // -1, 0, 1
QStringList Split(const QString& text, const QString& delimiter = QStringLiteral(" "), int limit = -1,
                  CompareMethod compare = vbBinaryCompare); // Split("") is empty
QString Join(const QStringList& parts, const QString& delimiter = QStringLiteral(" "));
// Chr/Asc speak the original's Chinese code page (GBK): Asc("中") is negative as the 16-bit original
// gave; AscW/ChrW speak Unicode.
QString Chr(int code);
int Asc(const QString& text);
QString ChrW(int code);
int AscW(const QString& text);
// The original's Str: a leading blank for a number that is not negative, no zero before the point.
QString Str(double value);

// ---- Dates
// Two-digit years 0–29 mean 2000–2029 and 30–99 mean 1930–1999; months and days roll over
// (DateSerial(2005, 13, 1) = 2006-1-1, DateSerial(2005, 3, 0) = 2005-2-28). Outside 100–9999 raises 5.
QDate DateSerial(int year, int month, int day);
QTime TimeSerial(int hour, int minute, int second); // wraps within the day: (0, 0, -1) is 23:59:59
// Intervals: "yyyy" "q" "m" "y" "d" "w" "ww" "h" "n" "s" (any case). Adding months keeps the day
// within the new month (2004-1-31 + 1 month = 2004-2-29).
QDateTime DateAdd(const QString& interval, double number, const QVariant& date);
// Counts boundaries crossed between the two dates, as the original: DateDiff("m", 1-31, 2-1) = 1.
qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2,
                FirstDayOfWeek firstDayOfWeek = vbSunday);
int DatePart(const QString& interval, const QVariant& date, FirstDayOfWeek firstDayOfWeek = vbSunday);
// These read a date the way CDate does (raise 13 on a non-date, 94 on Null).
int Year(const QVariant& date);
int Month(const QVariant& date);
int Day(const QVariant& date);
int Weekday(const QVariant& date, FirstDayOfWeek firstDayOfWeek = vbSunday); // Sunday = 1 by default
int Hour(const QVariant& date);
int Minute(const QVariant& date);
int Second(const QVariant& date);
// The clock seam (app::now()).
QDate Date();
QDateTime Now();
QTime Time();
double Timer(); // seconds since midnight
// Date serials (days from 1899-12-30, the time as the fraction).
double toDateSerial(const QDateTime& dateTime);
QDateTime fromDateSerial(double serial);

// ---- Money and other scaled numbers
namespace detail {
using Wide = __int128; // the units of a scaled number; products and quotients go wider still
}

// Room for one figure's text written without a QString (39 digits, 12 separators, the point and the
// sign), for writers of many figures; the text stands in it until the next figure is written.
struct FigureChars {
    char16_t chars[56];
};

// A count of units of 10^-decimals: quantities, prices and unit costs with the book's 0–9 decimals.
// The count is 128 bits wide, so that every figure a book holds (13 integer digits of an amount, a
// unit cost of such an amount at nine decimals, a product of a quantity and a rate at all their
// decimals) and every step computed from them is held whole; only a result past ±1.7 × 10^38 units
// raises 6. Texts are read as CDbl reads them ("1,234.50"); "" and Null read as 0. Every step that
// narrows rounds once, half away from zero.
class Scaled {
public:
    constexpr Scaled() = default;
    static constexpr Scaled fromUnits(qint64 units, int decimals) { return Scaled(detail::Wide(units), decimals); }
    static constexpr Scaled fromWideUnits(detail::Wide units, int decimals) { return Scaled(units, decimals); }
    // Raises 13 on a text that is not a number, 6 past the range, 5 for decimals outside 0–9.
    static Scaled parse(const QVariant& stored, int decimals);
    static std::optional<Scaled> tryParse(const QVariant& stored, int decimals);
    static Scaled fromDouble(double value, int decimals); // via 15 significant digits

    // The units as a 64-bit count; raises 6 for a figure whose units need more (wideUnits holds every one).
    qint64 units() const;
    detail::Wide wideUnits() const { return m_units; }
    bool fitsInt64() const { return m_units >= INT64_MIN && m_units <= INT64_MAX; }
    int decimals() const { return m_decimals; }
    bool isZero() const { return m_units == 0; }
    double toDouble() const;
    Scaled rescaled(int decimals) const;
    QString toText() const;    // "###0.00…" with the decimals; "0" style when decimals is 0
    QString toGrouped() const; // "##,##0.00…"
    QStringView groupedInto(FigureChars& room) const; // toGrouped's text, written into room

    // Sums keep the larger number of decimals.
    Scaled operator-() const;
    friend Scaled operator+(const Scaled& a, const Scaled& b);
    friend Scaled operator-(const Scaled& a, const Scaled& b);
    Scaled& operator+=(const Scaled& other) { return *this = *this + other; }
    Scaled& operator-=(const Scaled& other) { return *this = *this - other; }
    friend bool operator==(const Scaled& a, const Scaled& b);
    friend std::strong_ordering operator<=>(const Scaled& a, const Scaled& b);

private:
    constexpr Scaled(detail::Wide units, int decimals) : m_units(units), m_decimals(decimals) {}
    detail::Wide m_units = 0;
    int m_decimals = 0;
};

// Product and quotient of the exact operands, rounded once to the given decimals, half away from zero
// (price = amount / quantity …), computed through intermediates wider than the units, so that only a
// result that Scaled cannot hold raises 6; division by zero raises 11.
Scaled multiply(const Scaled& a, const Scaled& b, int decimals);
Scaled divide(const Scaled& a, const Scaled& b, int decimals);

// Whole cents: the amounts of the books. Sums and comparisons never go through floating point.
class Cents {
public:
    constexpr Cents() = default;
    static constexpr Cents fromCents(qint64 cents) { return Cents(cents); }
    // "1234.5", "1,234.50", " -12.3 " read exactly; "" and Null are 0; more than two decimals round
    // half away from zero; "abc" raises 13 (tryParse gives nullopt).
    static Cents parse(const QVariant& stored);
    static std::optional<Cents> tryParse(const QVariant& stored);
    static Cents fromDouble(double value); // via 15 significant digits, half away from zero
    static Cents fromScaled(const Scaled& value); // rounded to the cent; 6 past the range of Cents

    qint64 cents() const { return m_cents; }
    bool isZero() const { return m_cents == 0; }
    double toDouble() const;
    Scaled toScaled() const { return Scaled::fromUnits(m_cents, 2); }
    QString toText() const;    // "###0.00": "1234.50", "-0.05", "0.00"
    QString toGrouped() const; // "##,##0.00": "1,234.50"
    QStringView groupedInto(FigureChars& room) const; // toGrouped's text, written into room
    QString toTextOrEmpty() const; // toText, but "" for zero (how the books store a zero figure)

    // One rounding to the cent, half away from zero: rate 6.8275 or a rate text read exactly.
    Cents times(double factor) const;
    Cents times(const Scaled& factor) const;
    Cents percent(double percentage) const; // times(percentage / 100) exactly
    Cents dividedBy(double divisor) const;  // the "/" direction of a currency rate; 0 raises 11
    Cents dividedBy(const Scaled& divisor) const;

    // Sums past the range of int64 raise 6 rather than wrap.
    Cents operator-() const { return Cents(checked(0, m_cents, true)); }
    friend Cents operator+(Cents a, Cents b) { return Cents(checked(a.m_cents, b.m_cents, false)); }
    friend Cents operator-(Cents a, Cents b) { return Cents(checked(a.m_cents, b.m_cents, true)); }
    Cents& operator+=(Cents other) { return *this = *this + other; }
    Cents& operator-=(Cents other) { return *this = *this - other; }
    friend bool operator==(Cents a, Cents b) = default;
    friend auto operator<=>(Cents a, Cents b) = default;

private:
    constexpr explicit Cents(qint64 cents) : m_cents(cents) {}
    static qint64 checked(qint64 a, qint64 b, bool subtract)
    {
        qint64 r = 0;
        if (subtract ? __builtin_sub_overflow(a, b, &r) : __builtin_add_overflow(a, b, &r))
            throw VbError(kOverflow);
        return r;
    }
    qint64 m_cents = 0;
};

// ---- By name, for the SQL engine: the function named (any case) applied to arguments with the
// engine's Null rules (most functions give Null for a Null argument; Nz, IsNull, IIf, Format do not).
// Unknown names and wrong argument counts raise 5.
QVariant callFunction(const QString& name, const QVariantList& arguments);
bool isFunction(const QString& name);

} // namespace vb
