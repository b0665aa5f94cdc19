// Format against the original's results for the patterns the books use: amounts, quantities, rates,
// numbers with leading zeros and dates.
#include "VbTestSupport.h"

using namespace vb;

namespace {

// Checks the text Format gives for a value and a pattern. Cases of this type feed two
// parameterized suites, one for numbers and one for dates, whose bodies make the same call; the
// instantiations group the cases by subject. The plain tests that follow cross many patterns with
// the same few values, compare the two overloads and pin down the rounding. The rule behind most
// number cases is that a value is first taken as its 15-digit decimal text and then rounded once,
// half away from zero.
struct FormatCase {
    // A variant, because the kind of value matters: numbers, booleans, dates, texts and Null are
    // handled differently under the same pattern.
    QVariant value;
    const char* pattern;
    const char* expected;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// FormatCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << (c.value.isValid() ? c.value.toString().toStdString() : "Null") << " with \"" << c.pattern << '"';
}

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormat, WritesAsTheOriginal)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(c.value, S(c.pattern)), S(c.expected));
}

// A half goes away from zero for both signs, also where the double lies just below it, as with
// 2.675. The minus goes when nothing but zeros is left: -0.001 gives "0.00", yet -0.005 gives
// "-0.01". A carry can add a digit and a separator, as 999.995 becomes "1,000.00". A comma between
// placeholders switches on grouping by thousands wherever it stands, so "##,#0.00" groups like
// "##,##0.00".
INSTANTIATE_TEST_SUITE_P(Amounts, NumberFormat, ::testing::Values(
    FormatCase{1234.5, "##,##0.00", "1,234.50"},
    FormatCase{-1234.5, "##,##0.00", "-1,234.50"},
    FormatCase{0.0, "##,##0.00", "0.00"},
    FormatCase{1234567.891, "##,##0.00", "1,234,567.89"},
    FormatCase{0.005, "##,##0.00", "0.01"},
    FormatCase{-0.005, "##,##0.00", "-0.01"},
    FormatCase{999.995, "##,##0.00", "1,000.00"},
    FormatCase{-999.995, "##,##0.00", "-1,000.00"},
    FormatCase{123456789012.345, "##,##0.00", "123,456,789,012.35"},
    FormatCase{1234.5, "##,#0.00", "1,234.50"},
    FormatCase{12345678, "##,##0", "12,345,678"},
    FormatCase{1234.5, "###0.00", "1234.50"},
    FormatCase{-0.05, "###0.00", "-0.05"},
    FormatCase{0.0, "###0.00", "0.00"},
    FormatCase{1234.5, "#0.00", "1234.50"},
    FormatCase{0.1 + 0.2, "#0.00", "0.30"},
    FormatCase{2.675, "0.00", "2.68"},
    FormatCase{1.005, "0.00", "1.01"},
    FormatCase{-2.675, "0.00", "-2.68"},
    FormatCase{1.015, "##0.00", "1.02"},
    FormatCase{0.125, "##0.00", "0.13"},
    FormatCase{-0.001, "0.00", "0.00"},
    FormatCase{3.0, "0.00元", "3.00元"}));

// "0" forces a digit and "#" does not, so zero under "#" is an empty text. Too few places never
// cut the number: 123 under "00" stays "123". A literal among the places stays put while digits
// fill from the right, giving "000-012". True counts as -1.
INSTANTIATE_TEST_SUITE_P(WholeNumbers, NumberFormat, ::testing::Values(
    FormatCase{-0.5, "0", "-1"},
    FormatCase{0.5, "0", "1"},
    FormatCase{1.5, "0", "2"},
    FormatCase{2.5, "0", "3"},
    FormatCase{-2.5, "0", "-3"},
    FormatCase{0.0, "#", ""},
    FormatCase{0.0, "0", "0"},
    FormatCase{5, "00", "05"},
    FormatCase{123, "00", "123"},
    FormatCase{7, "000", "007"},
    FormatCase{7, "0000", "0007"},
    FormatCase{12, "#000", "012"},
    FormatCase{0.0, "#0", "0"},
    FormatCase{12.6, "#0", "13"},
    FormatCase{0.0, "##0", "0"},
    FormatCase{-7.5, "##0", "-8"},
    FormatCase{1234, "###0", "1234"},
    FormatCase{1e15, "0", "1000000000000000"},
    FormatCase{12, "000-000", "000-012"},
    FormatCase{true, "0", "-1"}));

// A percent sign multiplies by 100 before rounding, so 0.123456 keeps four decimals as "12.3456%".
// The point of the pattern is written even with no digits after it: "13." and "1.". In scientific
// form the mantissa is what gets rounded, 1.2345 to "1.23".
INSTANTIATE_TEST_SUITE_P(QuantitiesAndRates, NumberFormat, ::testing::Values(
    FormatCase{6.82755, "###0.0000", "6.8276"},
    FormatCase{-6.82755, "###0.0000", "-6.8276"},
    FormatCase{0.0, "###0.0000", "0.0000"},
    FormatCase{0.123456789, "#0.000000000", "0.123456789"},
    FormatCase{1.0 / 3.0, "#0.000000000", "0.333333333"},
    FormatCase{2.0 / 3.0, "###0.000000000", "0.666666667"},
    FormatCase{12.34567, "##0.0000", "12.3457"},
    FormatCase{0.0525, "0.0000%", "5.2500%"},
    FormatCase{0.123456, "0.0000%", "12.3456%"},
    FormatCase{-0.0525, "0.0000%", "-5.2500%"},
    FormatCase{1, "0%", "100%"},
    FormatCase{12.5, "0.", "13."},
    FormatCase{12.5, "0.0", "12.5"},
    FormatCase{1, "#.##", "1."},
    FormatCase{0.5, "#.##", ".5"},
    FormatCase{1.25, "0.0#", "1.25"},
    FormatCase{1.2, "0.0#", "1.2"},
    FormatCase{1234.5, "0.00E+00", "1.23E+03"},
    FormatCase{0.000123, "0.00E+00", "1.23E-04"},
    FormatCase{1234.5, "Standard", "1,234.50"},
    FormatCase{1234.5, "Fixed", "1234.50"},
    FormatCase{0.5, "Percent", "50.00%"}));

// The sections serve positive, negative, zero and Null in that order. A negative section receives
// the value without its sign, so the brackets or the minus must be part of the section. If it is
// empty, the first section is used with a minus. A zero section of two quotes writes nothing.
INSTANTIATE_TEST_SUITE_P(Sections, NumberFormat, ::testing::Values(
    FormatCase{5, "0.00;(0.00)", "5.00"},
    FormatCase{-5, "0.00;(0.00)", "(5.00)"},
    FormatCase{0, "0.00;(0.00);\"零\"", "零"},
    FormatCase{-5, "0.00;;\"零\"", "-5.00"},
    FormatCase{Null(), "0.00;(0.00);0;\"空\"", "空"},
    FormatCase{0, "#,##0.00;-#,##0.00;\"\"", ""}));

// A text that reads as a number is formatted as one, after blanks and separators are dropped; any
// other text comes back unchanged. Null gives an empty text, with or without a pattern. With an
// empty pattern a number is written in its shortest 15-digit form, so 0.1 + 0.2 is "0.3".
INSTANTIATE_TEST_SUITE_P(TextsAndNull, NumberFormat, ::testing::Values(
    FormatCase{V("1234.5"), "##,##0.00", "1,234.50"},
    FormatCase{V("1,234.5"), "###0.00", "1234.50"},
    FormatCase{V(" -3 "), "0.00", "-3.00"},
    FormatCase{V("abc"), "0.00", "abc"},
    FormatCase{V(""), "0.00", ""},
    FormatCase{Null(), "0.00", ""},
    FormatCase{Null(), "", ""},
    FormatCase{12345, "", "12345"},
    FormatCase{0.1 + 0.2, "", "0.3"},
    FormatCase{V("文本"), "", "文本"}));

// Adds nothing to NumberFormat but a name of its own, which lets the date cases be filtered and
// reported apart.
class DateFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DateFormat, WritesAsTheOriginal)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(Format(c.value, S(c.pattern)), S(c.expected));
}

// "m" is the month unless it follows the hours, where it is the minutes; "n" is the minutes
// anywhere. Digits in a pattern are literal, so "yyyy-12-dd" writes 12 for a March date. With an
// AM/PM mark the hour runs from 12 to 11, making 0:30 "12:30", and the mark keeps the pattern's
// case. A number under a date pattern is a serial.
INSTANTIATE_TEST_SUITE_P(Dates, DateFormat, ::testing::Values(
    FormatCase{QDate(2005, 3, 7), "yyyy-mm-dd", "2005-03-07"},
    FormatCase{QDate(2005, 3, 7), "YYYY-MM-DD", "2005-03-07"},
    FormatCase{QDate(2005, 3, 7), "yyyy-m-d", "2005-3-7"},
    FormatCase{QDate(2005, 3, 7), "YYYY-M-D", "2005-3-7"},
    FormatCase{QDate(2005, 3, 7), "yyyymmdd", "20050307"},
    FormatCase{QDate(2005, 3, 7), "YYYYMMDD", "20050307"},
    FormatCase{QDate(2005, 3, 7), "yyyymm", "200503"},
    FormatCase{QDate(2005, 3, 7), "yy", "05"},
    FormatCase{QDate(2005, 3, 7), "mm", "03"},
    FormatCase{QDate(2005, 11, 7), "q", "4"},
    FormatCase{QDate(2005, 3, 7), "yyyy年mm月dd日", "2005年03月07日"},
    FormatCase{QDate(2005, 3, 7), "yyyy\"年\"m\"月\"d\"日\"", "2005年3月7日"},
    FormatCase{QDate(2005, 3, 7), "yyyy-12-dd", "2005-12-07"},
    FormatCase{DT(2005, 3, 7, 9, 5, 3), "yyyy-mm-dd hh:mm:ss", "2005-03-07 09:05:03"},
    FormatCase{DT(2005, 3, 7, 9, 5, 3), "hh:nn:ss", "09:05:03"},
    FormatCase{DT(2005, 3, 7, 9, 5, 3), "h:n:s", "9:5:3"},
    FormatCase{DT(2005, 3, 7, 14, 30), "hh:nn AM/PM", "02:30 PM"},
    FormatCase{DT(2005, 3, 7, 0, 30), "h:nn am/pm", "12:30 am"},
    FormatCase{V("2005-3-7"), "yyyy-mm-dd", "2005-03-07"},
    FormatCase{V("2005年3月7日"), "YYYY-MM-DD", "2005-03-07"},
    FormatCase{V("2005/3/7 8:00:00"), "yyyy-mm-dd hh:mm", "2005-03-07 08:00"},
    FormatCase{38418, "yyyy-mm-dd", "2005-03-07"},
    FormatCase{V("abc"), "yyyy-mm-dd", "abc"},
    FormatCase{Null(), "yyyy-mm-dd", ""},
    FormatCase{QDate(2005, 3, 7), "", "2005-3-7"},
    FormatCase{QDate(2005, 3, 7), "Short Date", "2005-3-7"},
    FormatCase{QDate(2005, 3, 7), "Long Date", "2005年3月7日"},
    FormatCase{QDate(2024, 3, 5), "dddd", "星期二"},
    FormatCase{QDate(2024, 3, 5), "w", "3"}));

// Each pattern of the books with a positive, a negative, a zero and half-cent values.
TEST(FormatNumber, PatternsOfTheBooksOverSignsZeroAndHalfCents)
{
    const double values[] = {1234.565, -1234.565, 0.0, 0.005, -0.005};
    // The section is chosen by the value before rounding. Under "#,##0;-#,##0;\"-\"" 0.005
    // therefore gives "0" and -0.005 gives "-0", while an exact zero gives "-". With a single
    // section the minus of a result rounded to zero is dropped.
    const struct {
        const char* pattern;
        // In the order of values above; a new value needs a new column here and a new bound in the
        // loop.
        const char* expected[5];
    } rows[] = {
        {"0", {"1235", "-1235", "0", "0", "0"}},
        {"#", {"1235", "-1235", "", "", ""}},
        {"00", {"1235", "-1235", "00", "00", "00"}},
        {"000", {"1235", "-1235", "000", "000", "000"}},
        {"0000", {"1235", "-1235", "0000", "0000", "0000"}},
        {"#0", {"1235", "-1235", "0", "0", "0"}},
        {"##0", {"1235", "-1235", "0", "0", "0"}},
        {"###0", {"1235", "-1235", "0", "0", "0"}},
        {"##,##0", {"1,235", "-1,235", "0", "0", "0"}},
        {"0.00", {"1234.57", "-1234.57", "0.00", "0.01", "-0.01"}},
        {"#0.00", {"1234.57", "-1234.57", "0.00", "0.01", "-0.01"}},
        {"##0.00", {"1234.57", "-1234.57", "0.00", "0.01", "-0.01"}},
        {"###0.00", {"1234.57", "-1234.57", "0.00", "0.01", "-0.01"}},
        {"##,##0.00", {"1,234.57", "-1,234.57", "0.00", "0.01", "-0.01"}},
        {"###0.0000", {"1234.5650", "-1234.5650", "0.0000", "0.0050", "-0.0050"}},
        {"#0.000000000", {"1234.565000000", "-1234.565000000", "0.000000000", "0.005000000", "-0.005000000"}},
        {"0.0000%", {"123456.5000%", "-123456.5000%", "0.0000%", "0.5000%", "-0.5000%"}},
        {"0.00;(0.00);\"零\"", {"1234.57", "(1234.57)", "零", "0.01", "(0.01)"}},
        {"#,##0;-#,##0;\"-\"", {"1,235", "-1,235", "-", "0", "-0"}},
    };
    for (const auto& row : rows)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Format(values[i], S(row.pattern)), S(row.expected[i])) << row.pattern << " of " << values[i];
}

TEST(FormatNumber, DoubleOverloadAgreesWithTheVariantOne)
{
    // The bare double picks one overload and the QVariant the other. Neither side is a fixed text,
    // so this proves agreement; the tables check the texts themselves.
    for (const double v : {0.0, 2.675, -1234.565, 1e-7, 98765.4321})
        for (const char* p : {"##,##0.00", "0.0000%", "#0", "###0.0000"})
            EXPECT_EQ(Format(v, S(p)), Format(QVariant(v), S(p))) << v << ' ' << p;
}

TEST(FormatNumber, RoundingIsOnTheValueWrittenWithFifteenDigits)
{
    // The double nearest 1.005 lies below it, yet written with 15 digits it is 1.00500000000000.
    EXPECT_EQ(Format(1.005, S("0.00")), S("1.01"));
    // These ten digits all fit into the 15, so the value stays below the half and rounds down.
    EXPECT_EQ(Format(1.004999999, S("0.00")), S("1.00"));
    EXPECT_EQ(Format(0.285, S("0.00")), S("0.29"));
    EXPECT_EQ(Format(1234567.125, S("##,##0.00")), S("1,234,567.13"));
}

TEST(FormatNumber, ExamplesFromTheBooks)
{
    // Amount box: "##,##0" or "####0" with the decimals appended.
    EXPECT_EQ(Format(1234.5, S("##,##0.00")), S("1,234.50"));
    EXPECT_EQ(Format(0, S("####0.00")), S("0.00"));
    EXPECT_EQ(Format(1000000, S("##,##0.00")), S("1,000,000.00"));
    // Totals that differ only beyond the cent balance; those that differ in it do not.
    EXPECT_EQ(Format(100.004, S("0.00")), Format(100.001, S("0.00")));
    // 100.01 against 100.00.
    EXPECT_NE(Format(100.005, S("0.00")), Format(100.001, S("0.00")));
    // Reversing a stored figure's sign.
    EXPECT_EQ(Format(-Val(S("1234.5")), S("##0.00")), S("-1234.50"));
    EXPECT_EQ(Format(-Val(S("-0.5")), S("##0.00")), S("0.50"));
    // The empty half of a voucher-date range on the summary print.
    EXPECT_EQ(Format(0, S("0000.00.00")), S("0000.00.00"));
    EXPECT_EQ(Format(3, S("00")), S("03"));
    // Len(Format(field)) = 0 tests for an empty or Null text.
    EXPECT_EQ(Format(Null()).size(), 0);
    EXPECT_EQ(Format(V("")).size(), 0);
}

TEST(FormatNumber, MoneySumsFormatLikeTheirCents)
{
    // Ten times 0.1 in floating point is 0.9999999999999999; formatting hides that as the original did.
    double sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += 0.1;
    EXPECT_EQ(Format(sum, S("###0.00")), S("1.00"));
    // The general form is also limited to 15 digits, in which the sum is 1.
    EXPECT_EQ(Format(sum, S("")), S("1"));
}

} // namespace
