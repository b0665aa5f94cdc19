// Date functions of the runtime: reading date texts, date serials, DateSerial, DateAdd, DateDiff, the clock.
#include "platform/vb/vb.h"

#include "platform/app/App.h"
#include "platform/vb/vbDateValue.h"
#include "platform/vb/vbNumbers.h"

#include <cmath>

namespace vb {

using namespace detail;

namespace {

// Day 0 of the date serials and of the continuous milliseconds. A time without a date is carried
// on this day, and dateText later recognises such a value by it.
const QDate kSerialZero(1899, 12, 30);
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

bool inRange(const QDate& d) { return d.isValid() && d.year() >= kMinYear && d.year() <= kMaxYear; }

class Scanner {
public:
    // Holds only a view, so the text has to outlive the scanner.
    explicit Scanner(QStringView text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    // At the end this gives a null character, so take() with an ordinary character simply fails
    // there and callers need no end test of their own.
    QChar peek() const { return atEnd() ? QChar() : m_text[m_pos]; }
    qsizetype pos() const { return m_pos; }
    void setPos(qsizetype pos) { m_pos = pos; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(m_text[m_pos]))
            ++m_pos;
    }
    bool take(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }
    // Reads 1..maxDigits digits; -1 when none.
    int number(int maxDigits, int* digitsRead = nullptr)
    {
        int value = 0, n = 0;
        while (!atEnd() && n < maxDigits) {
            const char16_t u = m_text[m_pos].unicode();
            if (u < u'0' || u > u'9')
                break;
            value = value * 10 + (u - u'0');
            ++n;
            ++m_pos;
        }
        if (digitsRead)
            *digitsRead = n;
        return n == 0 ? -1 : value;
    }
    // Compares without regard to case and moves on only when the whole word matches, so a failed
    // try leaves the position for the next word.
    bool takeWord(QStringView word)
    {
        if (m_text.mid(m_pos).startsWith(word, Qt::CaseInsensitive)) {
            m_pos += word.size();
            return true;
        }
        return false;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// "2005-3-7", "2005/03/07", "2005.3.7", "2005年3月7日".
bool readDatePart(Scanner& s, QDate& date)
{
    // The start is kept because a time also begins with digits: "12:30" reads here as the number
    // 12, and going back lets readTimePart see its hour again.
    const qsizetype start = s.pos();
    int yearDigits = 0;
    const int year = s.number(4, &yearDigits);
    // Four digits are required, so "05-3-7" is not taken as a date.
    if (yearDigits != 4) {
        s.setPos(start);
        return false;
    }
    const QChar sep = s.peek();
    const bool chinese = sep == QChar(u'年');
    if (!(chinese || sep == QLatin1Char('-') || sep == QLatin1Char('/') || sep == QLatin1Char('.'))) {
        s.setPos(start);
        return false;
    }
    s.take(sep);
    const int month = s.number(2);
    // The second separator must match the first: "2005-3/7" is refused, and 年 calls for 月.
    const QChar sep2 = chinese ? QChar(u'月') : sep;
    if (month < 0 || !s.take(sep2)) {
        s.setPos(start);
        return false;
    }
    const int day = s.number(2);
    if (day < 0) {
        s.setPos(start);
        return false;
    }
    // The closing 日 may be missing: "2005年3月7" reads the same as with it.
    if (chinese)
        s.take(QChar(u'日'));
    date = QDate(year, month, day);
    return inRange(date);
}

// "9:05", "09:05:30", "21:05:30.250", with AM/PM or 上午/下午.
bool readTimePart(Scanner& s, int& msecs)
{
    const int hour = s.number(2);
    if (hour < 0 || !s.take(QLatin1Char(':')))
        return false;
    const int minute = s.number(2);
    if (minute < 0)
        return false;
    int second = 0, millis = 0;
    if (s.take(QLatin1Char(':'))) {
        second = s.number(2);
        if (second < 0)
            return false;
        if (s.take(QLatin1Char('.'))) {
            int digits = 0;
            const int fraction = s.number(3, &digits);
            if (fraction < 0)
                return false;
            // Scales by the digits read, since the number alone loses leading zeros: ".5" is 500
            // ms, while ".05" reads as 5 with two digits and is 50 ms.
            millis = fraction * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
            s.number(9); // finer digits do not count
        }
    }
    s.skipBlanks();
    int h = hour;
    if (s.takeWord(u"AM") || s.takeWord(u"上午")) {
        if (hour < 1 || hour > 12)
            return false;
        // Twelve is the hour that wraps: 12 AM becomes 0, and below 12 PM becomes 12 while 1 PM
        // becomes 13. With such a mark, hours 0 and 13 are refused.
        h = hour % 12;
    } else if (s.takeWord(u"PM") || s.takeWord(u"下午")) {
        if (hour < 1 || hour > 12)
            return false;
        h = hour % 12 + 12;
    }
    // Tested after the AM/PM step, so "24:00" is refused and a result stays below one full day.
    if (h > 23 || minute > 59 || second > 59)
        return false;
    msecs = ((h * 60 + minute) * 60 + second) * 1000 + millis;
    return true;
}

// Months counted from year 0, so that month arithmetic crosses years by itself: January 2005 is
// 24060, December 2004 is 24059.
int monthIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }

// Moves by whole months and keeps the day where the target month has it. 2005-01-31 plus 1 gives
// index 24061, February 2005, and the day becomes 28.
QDate addMonthsClamped(const QDate& d, qint64 months)
{
    const qint64 index = monthIndex(d) + months;
    // Division in C++ cuts toward zero, so negative indexes are shifted first: -1 gives year -1
    // and month 12, not year 0 with a month below 1.
    const qint64 year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = static_cast<int>(index - year * 12) + 1;
    if (year < kMinYear || year > kMaxYear)
        throw VbError(kInvalidArgument);
    const QDate first(static_cast<int>(year), month, 1);
    return QDate(first.year(), month, std::min(d.day(), first.daysInMonth()));
}

QString normalisedInterval(const QString& interval) { return interval.trimmed().toLower(); }

// Sunday = 1 … Saturday = 7, counted from the chosen first day of the week.
int weekdayFrom(const QDate& d, FirstDayOfWeek first)
{
    // Qt numbers Monday 1 to Sunday 7; this turns it into Sunday 1 to Saturday 7.
    const int sundayBased = d.dayOfWeek() % 7 + 1;
    const int start = first == vbUseSystemDayOfWeek ? int(vbSunday) : int(first);
    if (start < 1 || start > 7)
        throw VbError(kInvalidArgument);
    // The added 7 keeps the remainder from going negative. A Wednesday (4) in a week starting on
    // Monday (2) gives (4 - 2 + 7) % 7 + 1 = 3.
    return (sundayBased - start + 7) % 7 + 1;
}

// Rounds down for negative values too, given a positive b: floorDiv(-1, 7) is -1 where plain
// division gives 0. Times before the zero day depend on this.
qint64 floorDiv(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Weeks counted from a fixed start day, for the "ww" interval.
qint64 weekNumberSince(const QDate& d, FirstDayOfWeek first)
{
    const qint64 days = kSerialZero.daysTo(d);
    const int offset = weekdayFrom(d, first) - 1; // days since the week began
    // Going back to the first day of the week puts all seven days on one number, and the next week
    // gets the next one. The number has meaning only in a difference taken with the same first
    // day.
    return floorDiv(days - offset, 7);
}

} // namespace

namespace detail {

QDateTime DateValue::toDateTime() const { return QDateTime(date, QTime::fromMSecsSinceStartOfDay(msecs)); }

// Time runs forwards on both sides of the zero day, unlike in a serial: 1899-12-29 06:00 is
// -86400000 + 21600000 = -64800000 here, but -1.25 as a serial.
qint64 DateValue::continuousMsecs() const { return kSerialZero.daysTo(date) * kMsecsPerDay + msecs; }

DateValue DateValue::fromContinuousMsecs(qint64 ms)
{
    // Rounding down leaves a time of day from 0 to 86399999: -64800000 gives day -1 and 21600000
    // ms, which is 06:00 again.
    const qint64 days = floorDiv(ms, kMsecsPerDay);
    DateValue v{kSerialZero.addDays(days), static_cast<int>(ms - days * kMsecsPerDay)};
    if (!inRange(v.date))
        throw VbError(kInvalidArgument);
    return v;
}

std::optional<DateValue> parseDateText(QStringView text)
{
    Scanner s(text);
    s.skipBlanks();
    // Starts on the zero day at midnight, so a text with only a time keeps that day and one with
    // only a date keeps midnight.
    DateValue v{kSerialZero, 0};
    const bool hasDate = readDatePart(s, v.date);
    if (hasDate) {
        s.skipBlanks();
        // The T between date and time is optional, so "2005-03-07T09:05" and "2005-03-07 09:05"
        // read alike.
        if (s.peek() == QLatin1Char('T') || s.peek() == QLatin1Char('t'))
            s.take(s.peek());
        if (!s.atEnd() && !readTimePart(s, v.msecs))
            return std::nullopt;
    } else if (!readTimePart(s, v.msecs)) {
        return std::nullopt;
    }
    s.skipBlanks();
    // Text left over refuses the whole value, so "9:05 x" is not read as 9:05.
    if (!s.atEnd())
        return std::nullopt;
    return v;
}

bool isDateType(const QVariant& value)
{
    if (!value.isValid())
        return false;
    const int id = value.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

std::optional<DateValue> readDate(const QVariant& value, bool acceptSerial)
{
    if (!value.isValid())
        return std::nullopt;
    switch (value.metaType().id()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() ? std::optional<DateValue>(DateValue{d, 0}) : std::nullopt;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return std::nullopt;
        return DateValue{dt.date(), dt.time().msecsSinceStartOfDay()};
    }
    case QMetaType::QTime: {
        const QTime t = value.toTime();
        return t.isValid() ? std::optional<DateValue>(DateValue{kSerialZero, t.msecsSinceStartOfDay()})
                           : std::nullopt;
    }
    // Texts are read only as dates or times and return here, so a text such as "38418" never
    // reaches the serial reading below.
    case QMetaType::QString: return parseDateText(value.toString());
    case QMetaType::QByteArray: return parseDateText(QString::fromUtf8(value.toByteArray()));
    default: break;
    }
    if (!acceptSerial)
        return std::nullopt;
    bool ok = false;
    // True counts as -1, hence 1899-12-29. A Boolean does not set ok, which is why the next test
    // leaves it out.
    const double serial = value.metaType().id() == QMetaType::Bool ? (value.toBool() ? -1.0 : 0.0)
                                                                    : value.toDouble(&ok);
    if (value.metaType().id() != QMetaType::Bool && !ok)
        return std::nullopt;
    // fromSerial raises for a number out of range; here that only means "not a date", so the error
    // becomes nullopt.
    try {
        return fromSerial(serial);
    } catch (const VbError&) {
        return std::nullopt;
    }
}

DateValue requireDate(const QVariant& value)
{
    if (!value.isValid())
        throw VbError(kInvalidUseOfNull);
    // Serials are turned off here so that a number goes to fromSerial directly and its error 6
    // reaches the caller; readDate would swallow it.
    if (const auto d = readDate(value, false))
        return *d;
    const int id = value.metaType().id();
    // What arrives here with one of these types failed to read as a date, and it must not get a
    // second chance as a number through CDbl.
    if (id == QMetaType::QString || id == QMetaType::QByteArray || isDateType(value))
        throw VbError(kTypeMismatch);
    return fromSerial(CDbl(value)); // numbers and Booleans: 13 from CDbl, 6 out of range
}

double serialOf(const DateValue& v)
{
    const double days = static_cast<double>(kSerialZero.daysTo(v.date));
    const double fraction = static_cast<double>(v.msecs) / kMsecsPerDay;
    // Before the zero day the time is still added forwards: -1.25 is 1899-12-29 06:00.
    return days >= 0 ? days + fraction : days - fraction;
}

DateValue fromSerial(double serial)
{
    // The limits leave room for fractions at both ends: -657434 is 100-01-01 and 2958465 is
    // 9999-12-31. The test also rules out NaN and infinities before the casts.
    if (!std::isfinite(serial) || serial < -657435.0 || serial >= 2958466.0)
        throw VbError(kOverflow);
    double days = std::trunc(serial);
    // The fraction counts forwards whatever the sign: -1.25 gives day -1 and 0.25 of a day, 06:00,
    // which mirrors serialOf.
    qint64 msecs = std::llround(std::fabs(serial - days) * kMsecsPerDay);
    // Rounding to milliseconds can fill a whole day. It then becomes midnight of the next day,
    // which may lie past the last year, so the range is tested again below.
    if (msecs >= kMsecsPerDay) {
        msecs -= kMsecsPerDay;
        days += 1;
    }
    DateValue v{kSerialZero.addDays(static_cast<qint64>(days)), static_cast<int>(msecs)};
    if (!inRange(v.date))
        throw VbError(kOverflow);
    return v;
}

QString dateText(const DateValue& v)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(v.msecs);
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(t.hour())
                             .arg(t.minute(), 2, 10, QLatin1Char('0'))
                             .arg(t.second(), 2, 10, QLatin1Char('0'));
    // Midnight on the zero day therefore prints as "0:00:00", never as a date.
    if (v.date == kSerialZero)
        return time;
    const QString date = QStringLiteral("%1-%2-%3").arg(v.date.year()).arg(v.date.month()).arg(v.date.day());
    return v.msecs == 0 ? date : date + QLatin1Char(' ') + time;
}

} // namespace detail

QDate DateSerial(int year, int month, int day)
{
    // Two-digit years fall between 1930 and 2029: 29 becomes 2029 and 30 becomes 1930.
    if (year >= 0 && year <= 29)
        year += 2000;
    else if (year >= 30 && year <= 99)
        year += 1900;
    // Months outside 1–12 carry into the year: month 14 of 2005 gives index 24073, February 2006.
    // The 64-bit sum cannot overflow for any int arguments.
    const qint64 index = qint64(year) * 12 + (qint64(month) - 1);
    const qint64 y = index >= 0 ? index / 12 : (index - 11) / 12;
    // One year is allowed on either side because the day may still lead back into range:
    // DateSerial(10000, 1, 0) is 9999-12-31.
    if (y < kMinYear - 1 || y > kMaxYear + 1)
        throw VbError(kInvalidArgument);
    const QDate first(static_cast<int>(y), static_cast<int>(index - y * 12) + 1, 1);
    // Counting from the first of the month lets any day number carry: day 0 of March 2005 is
    // February 28.
    const QDate result = first.addDays(qint64(day) - 1);
    if (!inRange(result))
        throw VbError(kInvalidArgument);
    return result;
}

QTime TimeSerial(int hour, int minute, int second)
{
    const qint64 total = (qint64(hour) * 60 + minute) * 60 + second;
    // Keeps only the time of day, dropping whole days: 25 hours give 1:00, and minute -1 gives
    // 23:59 because floorDiv rounds -60 seconds down to day -1.
    const qint64 inDay = total - floorDiv(total, 86400) * 86400;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(inDay * 1000));
}

QDateTime DateAdd(const QString& interval, double number, const QVariant& date)
{
    DateValue v = requireDate(date);
    // In the default rounding mode a half goes to the even number, so 2.5 adds 2 and 3.5 adds 4.
    const double rounded = std::nearbyint(number);
    // The bound keeps the products below inside 64 bits: 1e9 weeks are about 6e17 ms.
    if (std::fabs(rounded) > 1e9)
        throw VbError(kOverflow);
    const qint64 n = static_cast<qint64>(rounded);
    const QString unit = normalisedInterval(interval);
    // Years, quarters and months change only the date and leave the time of day alone; the
    // fixed-length units go through the continuous scale so that times carry into days.
    if (unit == u"yyyy")
        v.date = addMonthsClamped(v.date, n * 12);
    else if (unit == u"q")
        v.date = addMonthsClamped(v.date, n * 3);
    else if (unit == u"m")
        v.date = addMonthsClamped(v.date, n);
    else if (unit == u"y" || unit == u"d" || unit == u"w")
        v = DateValue::fromContinuousMsecs(v.continuousMsecs() + n * kMsecsPerDay);
    else if (unit == u"ww")
        v = DateValue::fromContinuousMsecs(v.continuousMsecs() + n * 7 * kMsecsPerDay);
    else if (unit == u"h")
        v = DateValue::fromContinuousMsecs(v.continuousMsecs() + n * 3600000);
    else if (unit == u"n")
        v = DateValue::fromContinuousMsecs(v.continuousMsecs() + n * 60000);
    else if (unit == u"s")
        v = DateValue::fromContinuousMsecs(v.continuousMsecs() + n * 1000);
    else
        throw VbError(kInvalidArgument);
    return v.toDateTime();
}

qint64 DateDiff(const QString& interval, const QVariant& date1, const QVariant& date2, FirstDayOfWeek firstDayOfWeek)
{
    const DateValue a = requireDate(date1);
    const DateValue b = requireDate(date2);
    const QString unit = normalisedInterval(interval);
    // Counts the year boundaries crossed, not full years: 2004-12-31 to 2005-01-01 is 1. Quarters
    // and months work the same way, and the result is negative when date2 is earlier.
    if (unit == u"yyyy")
        return b.date.year() - a.date.year();
    if (unit == u"q")
        return (b.date.year() * 4 + (b.date.month() - 1) / 3) - (a.date.year() * 4 + (a.date.month() - 1) / 3);
    if (unit == u"m")
        return monthIndex(b.date) - monthIndex(a.date);
    if (unit == u"y" || unit == u"d")
        return a.date.daysTo(b.date);
    // Full stretches of seven days, cut toward zero: 13 days give 1. The "ww" unit instead counts
    // the week starts crossed and is the only one to use firstDayOfWeek.
    if (unit == u"w")
        return a.date.daysTo(b.date) / 7;
    if (unit == u"ww")
        return weekNumberSince(b.date, firstDayOfWeek) - weekNumberSince(a.date, firstDayOfWeek);
    const qint64 ma = a.continuousMsecs(), mb = b.continuousMsecs();
    // Each side is rounded down before subtracting, so clock hours are counted: 9:59 to 10:01 is
    // 1, though only two minutes passed.
    if (unit == u"h")
        return floorDiv(mb, 3600000) - floorDiv(ma, 3600000);
    if (unit == u"n")
        return floorDiv(mb, 60000) - floorDiv(ma, 60000);
    if (unit == u"s")
        return floorDiv(mb, 1000) - floorDiv(ma, 1000);
    throw VbError(kInvalidArgument);
}

int DatePart(const QString& interval, const QVariant& date, FirstDayOfWeek firstDayOfWeek)
{
    const DateValue v = requireDate(date);
    const QString unit = normalisedInterval(interval);
    const QTime t = QTime::fromMSecsSinceStartOfDay(v.msecs);
    if (unit == u"yyyy")
        return v.date.year();
    if (unit == u"q")
        return (v.date.month() - 1) / 3 + 1;
    if (unit == u"m")
        return v.date.month();
    if (unit == u"y")
        return v.date.dayOfYear();
    if (unit == u"d")
        return v.date.day();
    if (unit == u"w")
        return weekdayFrom(v.date, firstDayOfWeek);
    if (unit == u"ww") {
        // Week 1 is the week that holds January 1.
        const QDate jan1(v.date.year(), 1, 1);
        // With weeks starting on Sunday, Saturday 2005-01-01 is in week 1 and the next day already
        // in week 2.
        return static_cast<int>(weekNumberSince(v.date, firstDayOfWeek) - weekNumberSince(jan1, firstDayOfWeek)) + 1;
    }
    if (unit == u"h")
        return t.hour();
    if (unit == u"n")
        return t.minute();
    if (unit == u"s")
        return t.second();
    throw VbError(kInvalidArgument);
}

int Year(const QVariant& date) { return requireDate(date).date.year(); }
int Month(const QVariant& date) { return requireDate(date).date.month(); }
int Day(const QVariant& date) { return requireDate(date).date.day(); }
int Weekday(const QVariant& date, FirstDayOfWeek firstDayOfWeek) { return weekdayFrom(requireDate(date).date, firstDayOfWeek); }
int Hour(const QVariant& date) { return requireDate(date).msecs / 3600000; }
int Minute(const QVariant& date) { return requireDate(date).msecs / 60000 % 60; }
int Second(const QVariant& date) { return requireDate(date).msecs / 1000 % 60; }

// Date, Now, Time and Timer each read the clock anew. Code that needs a matching date and time
// should split one Now(), since midnight may fall between two calls.
QDate Date() { return app::now().date(); }
QDateTime Now() { return app::now(); }
QTime Time() { return app::now().time(); }
// Seconds since midnight with the milliseconds as fraction: 9:00:00.250 is 32400.25.
double Timer() { return app::now().time().msecsSinceStartOfDay() / 1000.0; }

double toDateSerial(const QDateTime& dateTime)
{
    return serialOf(DateValue{dateTime.date(), dateTime.time().msecsSinceStartOfDay()});
}

QDateTime fromDateSerial(double serial) { return fromSerial(serial).toDateTime(); }

} // namespace vb
