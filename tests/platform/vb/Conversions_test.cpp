// Val, CStr, CDbl, CInt, Round and the value tests against the original's semantics.
#include "VbTestSupport.h"

#include <cmath>

using namespace vb;

namespace {

// Pins down how texts, numbers, dates and Null turn into one another under the Visual Basic
// runtime's rules. Val and CStr run through parameter tables, whose case types carry a value and
// its expected result; the other functions are checked in plain tests. Failures are compared by
// error number through errorOf, which gives 0 when nothing was raised. The functions differ mainly
// in strictness: Val reads as far as it can, CDbl and CDate take a whole text or raise an error.
struct ValCase {
    const char* text;
    double expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. It makes
// a failed case show its text instead of raw bytes.
void PrintTo(const ValCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ValReads : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValReads, AsTheOriginal)
{
    // The comparison is exact, so a decimal text has to give the very double the compiler makes of
    // the same literal.
    EXPECT_EQ(Val(S(GetParam().text)), GetParam().expected);
}

// Blanks, tabs and line feeds are skipped even between digits, so " 1 2 3" is 123, and reading
// ends at the first character that cannot go on the number, so "1,234" is 1. An exponent without
// digits is ignored. Hexadecimal values of four digits are signed 16-bit: &HFFFF is 65535 - 65536
// = -1, while &H10000 stays 65536. An ampersand without a letter means octal, 1 * 8 + 7 = 15.
INSTANTIATE_TEST_SUITE_P(Texts, ValReads, ::testing::Values(
    ValCase{"", 0},
    ValCase{"1,234", 1},
    ValCase{"3,000.00", 3},
    ValCase{"1234.56", 1234.56},
    ValCase{"0.1", 0.1},
    ValCase{"  12", 12},
    ValCase{" 1 2 3", 123},
    ValCase{"1615 198th Street", 1615198},
    ValCase{"\t7", 7},
    ValCase{"1\n2", 12},
    ValCase{"-12.5abc", -12.5},
    ValCase{"  -  3", -3},
    ValCase{"+5", 5},
    ValCase{".5", 0.5},
    ValCase{"-.5", -0.5},
    ValCase{"1e3", 1000},
    ValCase{"1E+3x", 1000},
    ValCase{"2.5e-1", 0.25},
    ValCase{"1d2", 100},
    ValCase{"1e", 1},
    ValCase{"1.2.3", 1.2},
    ValCase{"12-3", 12},
    ValCase{"--1", 0},
    ValCase{"abc", 0},
    ValCase{"12元", 12},
    ValCase{"０１", 0},
    ValCase{"&H10", 16},
    ValCase{"&HFFFF", -1},
    ValCase{"&H8000", -32768},
    ValCase{"&H10000", 65536},
    ValCase{"&O17", 15},
    ValCase{"&17", 15},
    ValCase{"00012", 12}));

TEST(Val, OfValuesKeepsNumbersAndReadsNullAsZero)
{
    EXPECT_EQ(Val(Null()), 0.0);
    EXPECT_EQ(Val(QVariant(2.5)), 2.5);
    EXPECT_EQ(Val(QVariant(7)), 7.0);
    EXPECT_EQ(Val(V("1,234.56")), 1.0);
    // Too large a figure raises an error and does not become infinity.
    EXPECT_EQ(errorOf([] { Val(S("1e999")); }), kOverflow);
}

// A decimal below the smallest double reads as 0, written with or without an exponent, as ValExact
// reads it; a figure beyond the largest stays the original's overflow, however it is written.
TEST(Val, ReadsAFigureBelowTheSmallestDoubleAsZero)
{
    const QString zeros(400, u'0');
    // The first text has its 1 in the 401st decimal place, 1e-401, far below what a double can
    // hold.
    for (const QString& tiny : {QStringLiteral("0.") + zeros + u'1', QStringLiteral("-0.") + zeros + QStringLiteral("25元"),
                                QStringLiteral(".") + zeros + QStringLiteral("1e-5"), QStringLiteral("1e-400")}) {
        SCOPED_TRACE(tiny.left(8).toStdString());
        // The inner check gives the value and the outer one proves that no error was raised on the
        // way.
        EXPECT_EQ(errorOf([&] { EXPECT_EQ(Val(tiny), 0.0); }), 0);
        // CDbl refuses trailing text, so the unit is cut off before the same figure is given to
        // it.
        EXPECT_EQ(errorOf([&] { EXPECT_EQ(CDbl(QVariant(tiny.contains(u'元') ? tiny.chopped(1) : tiny)), 0.0); }), 0);
    }
    // The digits alone would be 1e-401, but the exponent brings them back to exactly 1, so a
    // figure may be called tiny only after its exponent is counted.
    EXPECT_EQ(Val(QStringLiteral("0.") + zeros + QStringLiteral("1e401")), 1.0);
    for (const QString& huge : {QStringLiteral("1") + zeros, QStringLiteral("0.001e400"), QStringLiteral("-1") + zeros + QStringLiteral(".5")}) {
        SCOPED_TRACE(huge.left(8).toStdString());
        EXPECT_EQ(errorOf([&] { Val(huge); }), kOverflow);
    }
}

struct CStrCase {
    QVariant value;
    const char* expected;
};

// Without this a failed case would print the bytes of the QVariant.
void PrintTo(const CStrCase& c, std::ostream* os) { *os << c.value.toString().toStdString(); }

class CStrWrites : public ::testing::TestWithParam<CStrCase> {};

TEST_P(CStrWrites, AsTheOriginal)
{
    EXPECT_EQ(CStr(GetParam().value), S(GetParam().expected));
}

// Doubles are written with at most 15 significant digits, so 0.1 + 0.2 shows as 0.3. The exponent
// form starts at 1E+15 and below 0.0001, with at least two exponent digits. The qint64 is 2^53 +
// 1, which no double holds, so it must not pass through one. A float has to be written by its own
// precision, or 1.1 would show stray digits. A date at midnight leaves out the time.
INSTANTIATE_TEST_SUITE_P(Values, CStrWrites, ::testing::Values(
    CStrCase{0.1, "0.1"},
    CStrCase{1234.5, "1234.5"},
    CStrCase{-3.0, "-3"},
    CStrCase{0.0, "0"},
    CStrCase{-0.0, "0"},
    CStrCase{0.1 + 0.2, "0.3"},
    CStrCase{1.0 / 3.0, "0.333333333333333"},
    CStrCase{2.0 / 3.0, "0.666666666666667"},
    CStrCase{123456789012345.0, "123456789012345"},
    CStrCase{1e15, "1E+15"},
    CStrCase{-1.5e20, "-1.5E+20"},
    CStrCase{1e100, "1E+100"},
    CStrCase{0.0001, "0.0001"},
    CStrCase{0.00001, "1E-05"},
    CStrCase{1.5e-7, "1.5E-07"},
    CStrCase{12, "12"},
    CStrCase{qint64(9007199254740993), "9007199254740993"},
    CStrCase{QVariant(1.1f), "1.1"},
    CStrCase{true, "True"},
    CStrCase{false, "False"},
    CStrCase{QDate(2005, 3, 7), "2005-3-7"},
    CStrCase{DT(2005, 3, 7, 9, 5), "2005-3-7 9:05:00"},
    CStrCase{DT(2005, 3, 7), "2005-3-7"},
    CStrCase{QTime(21, 5, 30), "21:05:30"},
    CStrCase{V("文本 "), "文本 "}));

TEST(CStr, OfNullIsInvalidUseOfNull)
{
    EXPECT_EQ(errorOf([] { CStr(Null()); }), kInvalidUseOfNull);
    EXPECT_EQ(CStr(true), S("True"));
    EXPECT_EQ(CStr(2.5), S("2.5"));
    EXPECT_EQ(CStr(qint64(9007199254740993)), S("9007199254740993"));
    EXPECT_EQ(CStr(qsizetype(12)), S("12"));
    EXPECT_EQ(CStr(-7), S("-7"));
    // As a number True is -1, though CStr writes the word.
    EXPECT_EQ(Format(true, S("0")), S("-1"));
}

TEST(CDbl, AcceptsSeparatorsAndRefusesOtherTexts)
{
    EXPECT_EQ(CDbl(V("1,234.5")), 1234.5);
    EXPECT_EQ(CDbl(V(" 12 ")), 12.0);
    // Brackets mean a negative amount, as in accounts.
    EXPECT_EQ(CDbl(V("(5)")), -5.0);
    EXPECT_EQ(CDbl(V("-0.5")), -0.5);
    EXPECT_EQ(CDbl(V("&H10")), 16.0);
    EXPECT_EQ(CDbl(V("1e3")), 1000.0);
    EXPECT_EQ(CDbl(V("1.")), 1.0);
    EXPECT_EQ(CDbl(true), -1.0);
    // Dates count in days from 30 December 1899, so 1 January 1900 is 2 and 18:00 adds 0.75.
    EXPECT_EQ(CDbl(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(CDbl(DT(1900, 1, 1, 18)), 2.75);
    EXPECT_FLOAT_EQ(CSng(V("1.5")), 1.5f);
    // Unlike Val, CDbl does not settle for a readable start: "12abc" is refused, and so is an
    // empty text.
    for (const char* bad : {"abc", "", "  ", "1.2.3", "12abc", "1,234.5.6", "2005-3-7", "-", "."})
        EXPECT_EQ(errorOf([bad] { CDbl(V(bad)); }), kTypeMismatch) << bad;
    EXPECT_EQ(errorOf([] { CDbl(Null()); }), kInvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CSng(1e300); }), kOverflow);
}

TEST(CIntAndCLng, RoundHalfToEvenAndOverflow)
{
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, and only exact halves do: 2.5001
    // gives 3. The last value lies above the largest int but rounds back into range, so it must
    // not overflow. CInt has the same 32-bit range as CLng here.
    const std::pair<double, int> cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {-1.5, -2},
                                            {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {2147483647.4, 2147483647}};
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CInt(value), expected) << value;
        EXPECT_EQ(CLng(value), expected) << value;
    }
    EXPECT_EQ(CInt(V("2.5")), 2);
    EXPECT_EQ(CInt(V(" 1,234 ")), 1234);
    EXPECT_EQ(CInt(true), -1);
    EXPECT_EQ(errorOf([] { CLng(2147483648.0); }), kOverflow);
    EXPECT_EQ(errorOf([] { CInt(-2147483649.0); }), kOverflow);
    EXPECT_EQ(errorOf([] { CInt(V("x")); }), kTypeMismatch);
}

TEST(CCur, KeepsFourDecimalsHalfToEven)
{
    // In ten-thousandths this is 12345.5, which goes up to the even 12346; the next is 12344.5 and
    // goes down to 12344.
    EXPECT_EQ(CCur(1.23455), 1.2346);
    EXPECT_EQ(CCur(1.23445), 1.2344);
    EXPECT_EQ(CCur(V("1,234.56789")), 1234.5679);
    EXPECT_EQ(errorOf([] { CCur(1e16); }), kOverflow);
}

TEST(CBool, ReadsNumbersAndTheWordsOfTheRuntime)
{
    EXPECT_TRUE(CBool(-1));
    // Any value but zero is true, so a fraction must not be rounded to a whole number first.
    EXPECT_TRUE(CBool(0.5));
    EXPECT_FALSE(CBool(0));
    EXPECT_TRUE(CBool(V("True")));
    EXPECT_TRUE(CBool(V("true")));
    EXPECT_FALSE(CBool(V("False")));
    EXPECT_TRUE(CBool(V("2")));
    EXPECT_FALSE(CBool(V("0")));
    EXPECT_EQ(errorOf([] { CBool(V("是")); }), kTypeMismatch);
    EXPECT_EQ(errorOf([] { CBool(Null()); }), kInvalidUseOfNull);
}

TEST(IntFixAbsSgn, FollowTheRuntime)
{
    // Int goes down to the next lower whole number, Fix cuts towards zero, so they part only on
    // negative fractions.
    EXPECT_EQ(Int(-2.5), -3.0);
    EXPECT_EQ(Fix(-2.5), -2.0);
    EXPECT_EQ(Int(2.7), 2.0);
    EXPECT_EQ(Int(V("-1.5")).toDouble(), -2.0);
    // Null passes through as Null here, where the C conversions raise an error.
    EXPECT_FALSE(Int(Null()).isValid());
    EXPECT_FALSE(Fix(Null()).isValid());
    EXPECT_EQ(Abs(-2.5), 2.5);
    EXPECT_EQ(Abs(V("-3")).toDouble(), 3.0);
    EXPECT_EQ(Abs(QVariant(-4)).toLongLong(), 4);
    EXPECT_FALSE(Abs(Null()).isValid());
    EXPECT_EQ(Sgn(-0.1), -1);
    EXPECT_EQ(Sgn(0.0), 0);
    EXPECT_EQ(Sgn(V("7")).toInt(), 1);
}

TEST(Round, HalfToEvenOnTheValueWrittenWithFifteenDigits)
{
    // The double nearest to 2.675 is slightly below it, but with 15 digits it reads 2.675 exactly,
    // a tie that goes to the even 2.68. By the same rule 1.005 gives 1.00, while 1.0051 is past
    // the half and gives 1.01.
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {{2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.5, 0, 0}, {2.675, 2, 2.68}, {2.665, 2, 2.66},
                 {0.125, 2, 0.12}, {1.005, 2, 1.0}, {1.0051, 2, 1.01}, {-1.235, 2, -1.24}, {1234.5678, 3, 1234.568},
                 {9.995, 2, 10.0}, {0.0, 2, 0.0}};
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value, c.decimals), c.expected) << c.value << " at " << c.decimals;
    EXPECT_FALSE(Round(Null(), 2).isValid());
    EXPECT_EQ(Round(V("2.345"), 2).toDouble(), 2.34);
    EXPECT_EQ(errorOf([] { Round(1.5, -1); }), kInvalidArgument);
}

TEST(IsNumeric, IsWhatCDblAccepts)
{
    for (const char* yes : {"12", "1,234.5", " 3 ", "1e5", "-0.5", "(5)", "&H1F"})
        EXPECT_TRUE(IsNumeric(V(yes))) << yes;
    for (const char* no : {"", " ", "abc", "2005-3-7", "12abc", "1.2.3"})
        EXPECT_FALSE(IsNumeric(V(no))) << no;
    EXPECT_TRUE(IsNumeric(2.5));
    EXPECT_TRUE(IsNumeric(true));
    EXPECT_FALSE(IsNumeric(Null()));
    // A date is not numeric, although CDbl would turn it into its day number.
    EXPECT_FALSE(IsNumeric(QDate(2005, 3, 7)));
}

TEST(IsDateAndCDate, ReadTheDateTextsOfStoredBooks)
{
    const QDateTime march7 = DT(2005, 3, 7);
    for (const char* text : {"2005-3-7", "2005-03-07", "2005/3/7", "2005.3.7", "2005年3月7日", " 2005-3-7 "}) {
        EXPECT_TRUE(IsDate(V(text))) << text;
        EXPECT_EQ(CDate(V(text)).toDateTime(), march7) << text;
    }
    const QDateTime withTime = DT(2005, 3, 7, 9, 5, 30);
    for (const char* text : {"2005-3-7 9:05:30", "2005-03-07 09:05:30", "2005-03-07T09:05:30", "2005/3/7  9:05:30",
                             "2005年3月7日 9:05:30", "2005-3-7 9:05:30 AM"})
        EXPECT_EQ(CDate(V(text)).toDateTime(), withTime) << text;
    EXPECT_EQ(CDate(V("2005-3-7 9:05 PM")).toDateTime(), DT(2005, 3, 7, 21, 5));
    EXPECT_EQ(CDate(V("2005-3-7 12:00 AM")).toDateTime(), DT(2005, 3, 7, 0, 0));
    // A time alone falls on day zero of the calendar, 30 December 1899.
    EXPECT_EQ(CDate(V("9:05")).toDateTime(), DT(1899, 12, 30, 9, 5));
    // A number is taken as days from that same day zero.
    EXPECT_EQ(CDate(38418).toDateTime(), march7);
    EXPECT_EQ(CDate(QDate(2005, 3, 7)).toDateTime(), march7);

    // Mixed separators, two-digit years, a missing day and hour 24 are all refused. The text
    // "38418" fails too, although the number 38418 converts.
    for (const char* bad : {"2005-2-29", "2005-13-1", "2005-3-7 24:00", "2005-3", "05-3-7", "abc", "", "38418",
                            "2005-3/7", "2005-3-7x"}) {
        EXPECT_FALSE(IsDate(V(bad))) << bad;
        EXPECT_EQ(errorOf([bad] { CDate(V(bad)); }), kTypeMismatch) << bad;
    }
    EXPECT_TRUE(IsDate(V("2004-2-29")));
    EXPECT_TRUE(IsDate(V("2000-2-29")));
    EXPECT_FALSE(IsDate(V("1900-2-29")));
    EXPECT_FALSE(IsDate(V("2100-2-29")));
    // IsDate says no to a plain number even though CDate accepts it, so it is no full test of what
    // CDate takes.
    EXPECT_FALSE(IsDate(38418));
    EXPECT_FALSE(IsDate(Null()));
    EXPECT_EQ(errorOf([] { CDate(Null()); }), kInvalidUseOfNull);
    EXPECT_EQ(errorOf([] { CDate(1e9); }), kOverflow);
    // toDateTime reports an unreadable text by an empty result, for callers that do not want an
    // error raised.
    EXPECT_FALSE(toDateTime(V("abc")).has_value());
    EXPECT_EQ(toDateTime(V("2005-3-7")), march7);
}

TEST(NullHandling, NzIIfAndIsNull)
{
    EXPECT_TRUE(IsNull(Null()));
    EXPECT_FALSE(IsNull(V("")));
    // Without a second argument Null becomes an empty text, which is itself not Null.
    EXPECT_EQ(Nz(Null()), QVariant(QStringLiteral("")));
    EXPECT_EQ(Nz(Null(), 0).toInt(), 0);
    EXPECT_EQ(Nz(V("a"), 0), V("a"));
    EXPECT_EQ(IIf(true, V("a"), V("b")), V("a"));
    // A Null condition picks the second value and raises nothing; the text "0" below counts as
    // false as well.
    EXPECT_EQ(IIf(Null(), V("a"), V("b")), V("b"));
    EXPECT_EQ(IIf(QVariant(-1), V("a"), V("b")), V("a"));
    EXPECT_EQ(IIf(V("0"), V("a"), V("b")), V("b"));
}

TEST(VbError, CarriesTheNumberAndTheChineseDescription)
{
    const VbError mismatch(kTypeMismatch);
    EXPECT_EQ(mismatch.number(), 13);
    EXPECT_EQ(mismatch.description(), S("类型不匹配"));
    // what() gives the same description as UTF-8 bytes, as the literal has them.
    EXPECT_STREQ(mismatch.what(), "类型不匹配");
    EXPECT_EQ(VbError(kOverflow).description(), S("溢出"));
    EXPECT_EQ(VbError(kInvalidArgument).description(), S("无效的过程调用或参数"));
    // A description passed in replaces the standard one for that number.
    EXPECT_EQ(VbError(5, S("自定义")).description(), S("自定义"));
}

} // namespace
