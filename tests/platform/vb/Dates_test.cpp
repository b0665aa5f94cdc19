// Date functions: roll-over, month ends, leap years (2000 is one, 1900 and 2100 are not), serials and
// the clock seam.
#include "VbTestSupport.h"

#include "platform/app/App.h"
#include "support/TestEnvironment.h"

using namespace vb;

namespace {

// Compares the date functions with results worked out by hand. Most tests hold a table of inputs
// and expected values and run every row through one loop, so a new case is a new row. Error cases
// run inside errorOf, which hands back the error number to compare. One test walks whole years and
// sends each day through several functions and back, so that they also check one another. The last
// test depends on the clock and therefore installs a TestEnvironment with a fixed moment before it
// calls anything.
TEST(DateSerial, RollsOverMonthsAndDays)
{
    // Month and day are offsets that carry into the next larger part. Day 0 is the day before the
    // first, month 0 the December before, and month 25 of 2005 is January 2007. Two-digit years
    // get their century before the carry: 29 is 2029 and 30 is 1930, so {99, 13, 1} starts from
    // 1999 and ends on 2000-1-1.
    const struct {
        int y, m, d;
        QDate expected;
    } cases[] = {
        {2005, 13, 1, QDate(2006, 1, 1)},   {2005, 3, 0, QDate(2005, 2, 28)},  {2004, 3, 0, QDate(2004, 2, 29)},
        {2000, 3, 0, QDate(2000, 2, 29)},   {1900, 3, 0, QDate(1900, 2, 28)},  {2100, 3, 0, QDate(2100, 2, 28)},
        {2005, 0, 1, QDate(2004, 12, 1)},   {2005, -1, 1, QDate(2004, 11, 1)}, {2005, 1, 32, QDate(2005, 2, 1)},
        {2005, 1, 0, QDate(2004, 12, 31)},  {2005, 12, 32, QDate(2006, 1, 1)}, {2005, 25, 1, QDate(2007, 1, 1)},
        {2005, 3, -1, QDate(2005, 2, 27)},  {5, 1, 1, QDate(2005, 1, 1)},      {29, 6, 30, QDate(2029, 6, 30)},
        {30, 1, 1, QDate(1930, 1, 1)},      {99, 13, 1, QDate(2000, 1, 1)},    {2005, 2, 29, QDate(2005, 3, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d;
    EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), kInvalidArgument);
    // The arguments look in range one by one, but day 32 of December rolls into year 10000, so the
    // range must be checked on the rolled result.
    EXPECT_EQ(errorOf([] { DateSerial(9999, 12, 32); }), kInvalidArgument);
}

TEST(DateAdd, KeepsTheDayWithinTheNewMonth)
{
    // Months, quarters and years keep the day unless the new month is too short: 2005-11-30 plus
    // one quarter lands in February and becomes the 28th. "d", "y" and "w" each add single days,
    // "ww" adds seven.
    const struct {
        const char* interval;
        // A fraction is rounded to a whole count first, a half going to the even neighbour: 1.5
        // and 2.5 both add two days.
        double n;
        QDateTime from, expected;
    } cases[] = {
        {"m", 1, DT(2004, 1, 31), DT(2004, 2, 29)},    {"m", 1, DT(2005, 1, 31), DT(2005, 2, 28)},
        {"m", 1, DT(2000, 1, 31), DT(2000, 2, 29)},    {"m", 1, DT(1900, 1, 31), DT(1900, 2, 28)},
        {"m", 1, DT(2100, 1, 31), DT(2100, 2, 28)},    {"m", -1, DT(2005, 3, 31), DT(2005, 2, 28)},
        {"m", 12, DT(2005, 3, 31), DT(2006, 3, 31)},   {"m", -3, DT(2005, 1, 15), DT(2004, 10, 15)},
        {"yyyy", 1, DT(2000, 2, 29), DT(2001, 2, 28)}, {"yyyy", 4, DT(2000, 2, 29), DT(2004, 2, 29)},
        {"q", 1, DT(2005, 11, 30), DT(2006, 2, 28)},   {"d", 1, DT(2000, 2, 28), DT(2000, 2, 29)},
        {"d", 1, DT(1900, 2, 28), DT(1900, 3, 1)},     {"d", 1, DT(2100, 2, 28), DT(2100, 3, 1)},
        {"d", -1, DT(2005, 3, 1), DT(2005, 2, 28)},    {"d", 1, DT(2005, 12, 31, 8), DT(2006, 1, 1, 8)},
        {"y", 2, DT(2005, 3, 7), DT(2005, 3, 9)},      {"w", 2, DT(2005, 3, 7), DT(2005, 3, 9)},
        {"ww", 1, DT(2005, 2, 25), DT(2005, 3, 4)},    {"h", 25, DT(2005, 3, 7), DT(2005, 3, 8, 1)},
        {"n", -1, DT(2005, 3, 7), DT(2005, 3, 6, 23, 59)}, {"s", 61, DT(2005, 3, 7), DT(2005, 3, 7, 0, 1, 1)},
        {"D", 1.5, DT(2005, 3, 7), DT(2005, 3, 9)},    {"d", 2.5, DT(2005, 3, 7), DT(2005, 3, 9)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateAdd(S(c.interval), c.n, c.from), c.expected) << c.interval << ' ' << c.n;
    EXPECT_EQ(DateAdd(S("m"), 1, V("2005-1-31")), DT(2005, 2, 28));
    EXPECT_EQ(errorOf([] { DateAdd(S("x"), 1, DT(2005, 1, 1)); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { DateAdd(S("yyyy"), 1, DT(9999, 1, 1)); }), kInvalidArgument);
    // An unreadable date is a type mismatch, while an unknown interval or a result past year 9999
    // is an invalid argument.
    EXPECT_EQ(errorOf([] { DateAdd(S("d"), 1, V("abc")); }), kTypeMismatch);
}

TEST(DateDiff, CountsTheBoundariesCrossed)
{
    // What counts is the calendar boundary, not the time elapsed: 23:00 to 01:00 is one "d", and
    // 31 December to 1 January one "yyyy". "w" counts full weeks, so the 13 days from 1 to 14
    // March give 1. "ww" counts Sundays reached: Saturday 2024-3-2 to Sunday 2024-3-3 is 1, and
    // from that Sunday to the next Saturday is 0.
    const struct {
        const char* interval;
        QVariant a, b;
        // Negative when b lies before a; March 2005 to March 2004 is -12 whatever the days of the
        // month.
        qint64 expected;
    } cases[] = {
        {"d", DT(2000, 2, 28), DT(2000, 3, 1), 2},      {"d", DT(1900, 2, 28), DT(1900, 3, 1), 1},
        {"d", DT(2100, 2, 28), DT(2100, 3, 1), 1},      {"d", DT(2005, 3, 1), DT(2005, 2, 1), -28},
        {"d", DT(2005, 1, 1, 23), DT(2005, 1, 2, 1), 1}, {"d", V("2004-1-1"), V("2005-1-1"), 366},
        {"m", DT(2005, 1, 31), DT(2005, 2, 1), 1},      {"m", DT(2005, 3, 7), DT(2004, 3, 31), -12},
        {"m", DT(2005, 3, 1), DT(2005, 3, 31), 0},      {"yyyy", DT(2005, 12, 31), DT(2006, 1, 1), 1},
        {"yyyy", DT(2005, 1, 1), DT(2005, 12, 31), 0},  {"q", DT(2005, 3, 31), DT(2005, 4, 1), 1},
        {"h", V("10:59"), V("11:01"), 1},               {"n", DT(2005, 1, 1, 10, 0, 59), DT(2005, 1, 1, 10, 1), 1},
        {"s", DT(2005, 1, 1), DT(2005, 1, 2), 86400},   {"w", DT(2005, 3, 1), DT(2005, 3, 14), 1},
        {"ww", DT(2024, 3, 2), DT(2024, 3, 3), 1},       {"ww", DT(2024, 3, 3), DT(2024, 3, 9), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateDiff(S(c.interval), c.a, c.b), c.expected) << c.interval << ' ' << CStr(c.a).toStdString();
    EXPECT_EQ(errorOf([] { DateDiff(S("d"), Null(), DT(2005, 1, 1)); }), kInvalidUseOfNull);
}

TEST(DateParts, ReadAnyFormOfDate)
{
    // One moment in three forms; the parts read must not depend on the form.
    const QVariant forms[] = {V("2024-3-5 14:07:09"), V("2024年3月5日 14:07:09"), DT(2024, 3, 5, 14, 7, 9)};
    for (const QVariant& v : forms) {
        EXPECT_EQ(Year(v), 2024);
        EXPECT_EQ(Month(v), 3);
        EXPECT_EQ(Day(v), 5);
        EXPECT_EQ(Hour(v), 14);
        EXPECT_EQ(Minute(v), 7);
        EXPECT_EQ(Second(v), 9);
        EXPECT_EQ(Weekday(v), 3); // a Tuesday
        // The number depends on the first day of the week: Tuesday is 3 counted from Sunday, the
        // default, and 2 from Monday.
        EXPECT_EQ(Weekday(v, vbMonday), 2);
        EXPECT_EQ(DatePart(S("q"), v), 1);
        // 31 + 29 + 5, so the leap day is counted.
        EXPECT_EQ(DatePart(S("y"), v), 65);
        EXPECT_EQ(DatePart(S("w"), v), 3);
        // Week 1 holds 1 January and weeks start on Sunday. In 2024 week 1 ends on 6 January,
        // which makes 3 to 9 March week 10.
        EXPECT_EQ(DatePart(S("ww"), v), 10);
        EXPECT_EQ(DatePart(S("yyyy"), v), 2024);
        EXPECT_EQ(DatePart(S("n"), v), 7);
    }
    // A plain number is taken as a date serial; 38418 is 2005-3-7.
    EXPECT_EQ(Year(38418), 2005);
    EXPECT_EQ(DatePart(S("ww"), QDate(2005, 1, 1)), 1);
    EXPECT_EQ(DatePart(S("ww"), QDate(2005, 1, 2)), 2); // 2005-1-1 is a Saturday
    EXPECT_EQ(errorOf([] { Year(V("abc")); }), kTypeMismatch);
    EXPECT_EQ(errorOf([] { Month(Null()); }), kInvalidUseOfNull);
    EXPECT_EQ(errorOf([] { DatePart(S("x"), DT(2005, 1, 1)); }), kInvalidArgument);
}

TEST(DateSerials, CountFromTheOriginalsZeroDay)
{
    EXPECT_EQ(toDateSerial(DT(1899, 12, 30)), 0.0);
    EXPECT_EQ(toDateSerial(DT(1900, 1, 1)), 2.0);
    EXPECT_EQ(toDateSerial(DT(2005, 3, 7)), 38418.0);
    EXPECT_EQ(toDateSerial(DT(2005, 3, 7, 18)), 38418.75);
    // Before the zero day the time still counts forwards from the day.
    EXPECT_EQ(toDateSerial(DT(1899, 12, 29, 6)), -1.25);
    // The whole part picks the day, -1 for 1899-12-29, and the fraction's size adds six hours to
    // it. Adding -1.25 days directly would give 18:00 on 1899-12-28 instead.
    EXPECT_EQ(fromDateSerial(-1.25), DT(1899, 12, 29, 6));
    EXPECT_EQ(fromDateSerial(38418.5), DT(2005, 3, 7, 12));
    EXPECT_EQ(errorOf([] { fromDateSerial(1e8); }), kOverflow);
}

TEST(DateRoundTrips, AcrossMonthEndsAndLeapYears)
{
    for (const int year : {1900, 2000, 2004, 2005, 2100}) {
        // The walk includes 31 December, whose next day falls in the following year.
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            const QDateTime dt(d, QTime(0, 0));
            const QDateTime next = DateAdd(S("d"), 1, dt);
            // ASSERT ends the test at the first wrong day, so one fault does not repeat itself for
            // the rest of the years.
            ASSERT_EQ(next.date(), d.addDays(1)) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(DateDiff(S("d"), dt, next), 1);
            // Stored texts in every form read back to the same day.
            ASSERT_EQ(CDate(Format(dt, S("yyyy-mm-dd"))).toDateTime(), dt);
            ASSERT_EQ(CDate(Format(dt, S("yyyy-m-d"))).toDateTime(), dt);
            ASSERT_EQ(CDate(Format(dt, S("yyyy年m月d日"))).toDateTime(), dt);
            ASSERT_EQ(CDate(CStr(dt)).toDateTime(), dt);
            // Midnight has a whole serial, which a double holds exactly, so plain equality is
            // enough.
            ASSERT_EQ(fromDateSerial(toDateSerial(dt)), dt);
            ASSERT_EQ(DateSerial(year, d.month(), d.day()), d);
            // The last day of the month is the day before the first of the next.
            if (d.day() == d.daysInMonth()) {
                // In December this asks for day 0 of month 13, so both carries work together: on
                // to January, then back to the 31st.
                ASSERT_EQ(DateSerial(year, d.month() + 1, 0), d);
            }
        }
    }
    EXPECT_EQ(DateSerial(2000, 2, 29), QDate(2000, 2, 29));
    EXPECT_EQ(DateSerial(1900, 2, 29), QDate(1900, 3, 1));
    EXPECT_EQ(DateSerial(2100, 2, 29), QDate(2100, 3, 1));
}

TEST(TimeSerial, WrapsWithinTheDay)
{
    EXPECT_EQ(TimeSerial(9, 5, 30), QTime(9, 5, 30));
    EXPECT_EQ(TimeSerial(9, 65, 0), QTime(10, 5, 0));
    // There is no date to borrow from, so one second before midnight wraps to the end of the day.
    EXPECT_EQ(TimeSerial(0, 0, -1), QTime(23, 59, 59));
}

TEST(Clock, ReadsTheSeam)
{
    testsupport::TestEnvironment env(DT(2024, 3, 5, 10, 0, 30));
    EXPECT_EQ(Date(), QDate(2024, 3, 5));
    EXPECT_EQ(Now(), DT(2024, 3, 5, 10, 0, 30));
    EXPECT_EQ(Time(), QTime(10, 0, 30));
    // Seconds since midnight: 10 × 3600 + 30.
    EXPECT_EQ(Timer(), 36030.0);
    // The first "mm" is the month, 03; the one after "hh" is the minutes, 00.
    EXPECT_EQ(Format(Now(), S("yyyy-mm-dd hh:mm:ss")), S("2024-03-05 10:00:30"));
}

} // namespace
