// Money in whole cents and scaled quantities and prices: exact reading of stored texts, one rounding
// per product, sums that never drift.
#include "VbTestSupport.h"
#include "platform/vb/vbValExact.h"

using namespace vb;

namespace {

// Checks money held as whole cents (Cents), figures held as units with a number of decimals
// (Scaled), and the lenient exact readers ValExact and ValCents. The usual path is a stored text
// parsed into one of these types, computed with, and written back as text, which is compared with
// a fixed text or with Format. Two rules run through the tests: a result is rounded once, half
// away from zero, and a figure that does not fit raises an overflow error. Cents and units() are
// limited to 64 bits, while Scaled itself holds 128.
struct AmountCase {
    QVariant stored;
    qint64 cents;
};

// Must stay in the namespace of AmountCase for Google Test to find it; an invalid variant is shown
// as Null.
void PrintTo(const AmountCase& c, std::ostream* os)
{
    *os << (c.stored.isValid() ? c.stored.toString().toStdString() : "Null");
}

class StoredAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(StoredAmount, ReadsToTheCent)
{
    EXPECT_EQ(Cents::parse(GetParam().stored).cents(), GetParam().cents);
    // The optional is compared with a plain value, so an empty one fails here too.
    EXPECT_EQ(Cents::tryParse(GetParam().stored), Cents::fromCents(GetParam().cents));
}

// Empty, blank and Null amounts are zero, and brackets mean a negative amount. Rounding looks at
// the whole text once: 0.0049999 is 0, where rounding it to 0.005 on the way would give 1. The
// largest amount has 19 digits, more than a double could carry, so texts must not pass through
// one.
INSTANTIATE_TEST_SUITE_P(Texts, StoredAmount, ::testing::Values(
    AmountCase{V("1234.5"), 123450},
    AmountCase{V("1,234.50"), 123450},
    AmountCase{V("1,234,567.89"), 123456789},
    AmountCase{V(""), 0},
    AmountCase{V("  "), 0},
    AmountCase{Null(), 0},
    AmountCase{V(" -12.3 "), -1230},
    AmountCase{V("+7"), 700},
    AmountCase{V(".5"), 50},
    AmountCase{V("0.005"), 1},
    AmountCase{V("-0.005"), -1},
    AmountCase{V("0.0049999"), 0},
    AmountCase{V("2.675"), 268},
    AmountCase{V("1E+3"), 100000},
    AmountCase{V("(5)"), -500},
    AmountCase{V("92233720368547758.07"), 9223372036854775807LL},
    AmountCase{QVariant(12.345), 1235},
    AmountCase{QVariant(2.675), 268},
    AmountCase{QVariant(-2.675), -268},
    AmountCase{QVariant(0.1 + 0.2), 30},
    AmountCase{QVariant(5), 500},
    AmountCase{QVariant(qint64(-3)), -300}));

TEST(Cents, RefusesTextsThatAreNoAmount)
{
    // Unlike Val, parse does not settle for leading digits: "12abc" is refused as a whole. parse
    // raises, tryParse gives an empty optional.
    for (const char* bad : {"abc", "12abc", "1.2.3", "-", "¥5"}) {
        EXPECT_EQ(errorOf([bad] { Cents::parse(V(bad)); }), kTypeMismatch) << bad;
        EXPECT_FALSE(Cents::tryParse(V(bad)).has_value()) << bad;
    }
    // A proper number that is too large is an overflow, not a type mismatch.
    EXPECT_EQ(errorOf([] { Cents::parse(V("99999999999999999999")); }), kOverflow);
    EXPECT_EQ(errorOf([] { Cents::parse(QDate(2005, 1, 1)); }), kTypeMismatch);
}

TEST(Cents, WritesWithAndWithoutGrouping)
{
    // -5 cents shows that the sign cannot be taken from the whole part, which is 0. The lowest
    // qint64 has no positive counterpart, so writing it must not rely on negating it in 64 bits.
    const struct {
        qint64 cents;
        const char* plain;
        const char* grouped;
    } cases[] = {{123450, "1234.50", "1,234.50"},       {-5, "-0.05", "-0.05"},
                 {0, "0.00", "0.00"},                   {100, "1.00", "1.00"},
                 {-123456789, "-1234567.89", "-1,234,567.89"}, {99999, "999.99", "999.99"},
                 {100000, "1000.00", "1,000.00"},       {std::numeric_limits<qint64>::min(), "-92233720368547758.08",
                                                         "-92,233,720,368,547,758.08"}};
    for (const auto& c : cases) {
        const Cents amount = Cents::fromCents(c.cents);
        EXPECT_EQ(amount.toText(), S(c.plain));
        EXPECT_EQ(amount.toGrouped(), S(c.grouped));
        // The caller supplies the buffer, and the text written into it must match what toGrouped
        // returns.
        FigureChars room;
        EXPECT_EQ(amount.groupedInto(room).toString(), S(c.grouped));
        // The same texts as the runtime's Format with the books' patterns.
        if (c.cents != std::numeric_limits<qint64>::min()) {
            // The lowest amount is left out because its 19 digits do not survive the way through a
            // double.
            EXPECT_EQ(amount.toText(), Format(amount.toDouble(), S("###0.00")));
            EXPECT_EQ(amount.toGrouped(), Format(amount.toDouble(), S("##,##0.00")));
        }
    }
    // Zero becomes an empty text, but a single cent must still be shown.
    EXPECT_EQ(Cents().toTextOrEmpty(), S(""));
    EXPECT_EQ(Cents::fromCents(1).toTextOrEmpty(), S("0.01"));
}

TEST(Cents, SumsDoNotDrift)
{
    // A thousand times ten cents is exactly 100.00, while the same sum in doubles picks up an
    // error with the additions.
    Cents sum;
    double floating = 0;
    for (int i = 0; i < 1000; ++i) {
        sum += Cents::parse(V("0.10"));
        floating += Val(S("0.10"));
    }
    EXPECT_EQ(sum, Cents::parse(V("100.00")));
    EXPECT_NE(floating, 100.0); // what the books must not rely on
    EXPECT_EQ(Cents::parse(V("0.10")) + Cents::parse(V("0.20")), Cents::parse(V("0.30")));
    EXPECT_EQ(Cents::fromCents(500) - Cents::fromCents(700), -Cents::fromCents(200));
    EXPECT_LT(Cents::fromCents(-1), Cents());
    const Cents most = Cents::fromCents(std::numeric_limits<qint64>::max());
    EXPECT_EQ(errorOf([&] { Cents total = most; total += Cents::fromCents(1); }), kOverflow);
    // -most is one above the lowest qint64, so taking off 1 would still fit and 2 does not.
    EXPECT_EQ(errorOf([&] { (void)(-most - Cents::fromCents(2)); }), kOverflow);
}

TEST(Cents, ProductsRoundOnceHalfAwayFromZero)
{
    // 100.00 × 6.8275 is 682.75 and needs no rounding.
    EXPECT_EQ(Cents::fromCents(10000).times(6.8275).cents(), 68275);
    EXPECT_EQ(Cents::fromCents(10000).times(6.82755).cents(), 68276); // 682.755
    // Half a cent becomes a whole one, and one and a half cents become two; the negative case
    // mirrors it.
    EXPECT_EQ(Cents::fromCents(1).times(0.5).cents(), 1);
    EXPECT_EQ(Cents::fromCents(-1).times(0.5).cents(), -1);
    EXPECT_EQ(Cents::fromCents(3).times(0.5).cents(), 2);
    EXPECT_EQ(Cents::fromCents(12345).percent(17).cents(), 2099);   // 20.9865
    EXPECT_EQ(Cents::fromCents(100000).percent(0.35).cents(), 350); // 3.50
    EXPECT_EQ(Cents::fromCents(33333).percent(50).cents(), 16667);  // 166.665
    EXPECT_EQ(Cents::fromCents(-33333).percent(50).cents(), -16667);
    // 1.1 as a double is below 1.1, yet the rate as written is 1.1: 0.15 × 1.1 = 0.165 → 0.17.
    EXPECT_EQ(Cents::fromCents(15).times(1.1).cents(), 17);
    // The same rate as a Scaled must give the same cents as the double.
    EXPECT_EQ(Cents::fromCents(15).times(Scaled::parse(V("1.1"), 4)).cents(), 17);
    EXPECT_EQ(Cents::fromCents(68275).dividedBy(6.8275).cents(), 10000);
    EXPECT_EQ(Cents::fromCents(100).dividedBy(3).cents(), 33);
    EXPECT_EQ(Cents::fromCents(200).dividedBy(3).cents(), 67);
    EXPECT_EQ(Cents::fromCents(-200).dividedBy(3).cents(), -67);
    EXPECT_EQ(Cents::fromCents(100).dividedBy(Scaled::parse(V("0.5"), 2)).cents(), 200);
    // A huge divisor is no error: the quotient simply rounds to zero.
    EXPECT_EQ(Cents::fromCents(1).dividedBy(1e30).cents(), 0);
    EXPECT_EQ(errorOf([] { Cents::fromCents(100).dividedBy(0.0); }), kDivisionByZero);
    // A default Scaled is zero.
    EXPECT_EQ(errorOf([] { Cents::fromCents(100).dividedBy(Scaled()); }), kDivisionByZero);
    EXPECT_EQ(errorOf([] { Cents::fromCents(std::numeric_limits<qint64>::max()).times(2.0); }), kOverflow);
}

TEST(Cents, FromDoublesAsFormatWouldWriteThem)
{
    // The double must be rounded by the same 15-digit rule that Format uses, or a stored amount
    // and its printed text could differ by a cent.
    for (const double v : {2.675, -2.675, 1.005, 0.285, 1234567.125, 0.1 + 0.2, -0.005, 999.995})
        EXPECT_EQ(Cents::fromDouble(v).toText(), Format(v, S("###0.00"))) << v;
    // 1.2345 lies below the half cent and gives 123; 1.235 is exactly on it and gives 124.
    EXPECT_EQ(Cents::fromScaled(Scaled::parse(V("1.2345"), 4)).cents(), 123);
    EXPECT_EQ(Cents::fromScaled(Scaled::parse(V("1.235"), 3)).cents(), 124);
}

TEST(Scaled, ReadsAndWritesWithTheBooksDecimals)
{
    // The units are the value times ten to the decimals: 12345.6, rounded to 12346.
    EXPECT_EQ(Scaled::parse(V("1.23456"), 4).units(), 12346);
    EXPECT_EQ(Scaled::parse(V("1.23456"), 4).toText(), S("1.2346"));
    EXPECT_EQ(Scaled::parse(V("12.5"), 0).toText(), S("13"));
    EXPECT_EQ(Scaled::parse(V("-12.5"), 0).toText(), S("-13"));
    EXPECT_EQ(Scaled::parse(V("1,234.5"), 3).toGrouped(), S("1,234.500"));
    FigureChars room;
    EXPECT_EQ(Scaled::fromUnits(std::numeric_limits<qint64>::min(), 9).groupedInto(room).toString(), S("-9,223,372,036.854775808"));
    EXPECT_EQ(Scaled::parse(V("0.000000001"), 9).toText(), S("0.000000001"));
    EXPECT_EQ(Scaled::parse(V(""), 2).toText(), S("0.00"));
    EXPECT_EQ(Scaled::parse(Null(), 3).toText(), S("0.000"));
    EXPECT_EQ(Scaled::fromDouble(2.0 / 3.0, 6).toText(), S("0.666667"));
    EXPECT_DOUBLE_EQ(Scaled::parse(V("2.68"), 2).toDouble(), 2.68);
    EXPECT_EQ(errorOf([] { Scaled::parse(V("abc"), 2); }), kTypeMismatch);
    EXPECT_FALSE(Scaled::tryParse(V("abc"), 2).has_value());
    // Decimals run from 0 to 9; one step outside on either side is refused.
    EXPECT_EQ(errorOf([] { Scaled::parse(V("1"), 10); }), kInvalidArgument);
    EXPECT_EQ(errorOf([] { Scaled::parse(V("1"), -1); }), kInvalidArgument);
    // The same texts as Format with "0." and the decimals.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        // Without decimals the pattern must have no point either, since "0." would write "13." for
        // 12.5.
        const QString pattern = decimals == 0 ? S("0") : S("0.") + QString(decimals, QLatin1Char('0'));
        // None of these texts has more than 15 digits, so Format, which works on a double, can
        // still agree. The last one is exactly half a unit at nine decimals.
        for (const char* text : {"3.14159265358979", "-2.5", "0", "1234.5678901", "0.0000000005"})
            EXPECT_EQ(Scaled::parse(V(text), decimals).toText(), Format(V(text), pattern)) << text << ' ' << decimals;
    }
}

TEST(Scaled, ComparesAndSumsAcrossDecimals)
{
    const Scaled a = Scaled::parse(V("1.5"), 1);
    const Scaled b = Scaled::parse(V("1.50"), 2);
    // Equality goes by value, not by units: 15 at one decimal equals 150 at two.
    EXPECT_EQ(a, b);
    // A sum or difference takes the larger number of decimals of its two sides, so nothing is
    // rounded away.
    EXPECT_EQ((a + Scaled::parse(V("0.25"), 2)).toText(), S("1.75"));
    EXPECT_EQ((a - Scaled::parse(V("2"), 0)).toText(), S("-0.5"));
    EXPECT_LT(Scaled::parse(V("1.499"), 3), a);
    EXPECT_GT(Scaled::parse(V("1.501"), 3), a);
    EXPECT_EQ(a.rescaled(3).toText(), S("1.500"));
    // Going to fewer decimals rounds half away from zero, for both signs.
    EXPECT_EQ(Scaled::parse(V("1.25"), 2).rescaled(1).toText(), S("1.3"));
    EXPECT_EQ(Scaled::parse(V("-1.25"), 2).rescaled(1).toText(), S("-1.3"));
}

TEST(Scaled, AmountFromQuantityAndPriceAndPriceFromAmount)
{
    const Scaled quantity = Scaled::parse(V("3.5"), 2);
    const Scaled price = Scaled::parse(V("1.333"), 3);
    EXPECT_EQ(multiply(quantity, price, 2).toText(), S("4.67")); // 4.6655
    EXPECT_EQ(multiply(-quantity, price, 2).toText(), S("-4.67"));
    // The product is held in full as 4.665500000 and rounded once, on the way to cents.
    EXPECT_EQ(Cents::fromScaled(multiply(quantity, price, 9)).cents(), 467);
    EXPECT_EQ(divide(Scaled::parse(V("10.00"), 2), Scaled::parse(V("3"), 0), 4).toText(), S("3.3333"));
    EXPECT_EQ(divide(Scaled::parse(V("20.00"), 2), Scaled::parse(V("3"), 0), 4).toText(), S("6.6667"));
    EXPECT_EQ(divide(Scaled::parse(V("1"), 0), Scaled::parse(V("0.003"), 3), 2).toText(), S("333.33"));
    // 246.9 rounds to 247; the nine decimals of the divisor must not change the value of the
    // quotient.
    EXPECT_EQ(divide(Scaled::parse(V("123.45"), 2), Scaled::parse(V("0.5"), 9), 0).toText(), S("247"));
    EXPECT_EQ(errorOf([] { divide(Scaled::parse(V("1"), 0), Scaled(), 2); }), kDivisionByZero);
}

// Figures within 64 bits take a short way, larger ones the wide one: both round half away from zero
// and overflow at the same figure.
TEST(Scaled, RescalesAndDividesAlikeWithinAndBeyondSixtyFourBits)
{
    // most / 1000 is the largest whole number that still fits into 64 bits with three more
    // decimals. One more, 9223372036854776, needs the wider units and must come out just as exact.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    EXPECT_EQ(Scaled::fromUnits(most / 1000, 0).rescaled(3).units(), most / 1000 * 1000);
    EXPECT_EQ(Scaled::fromUnits(-(most / 1000), 0).rescaled(3).units(), -(most / 1000 * 1000));
    EXPECT_EQ(Scaled::fromUnits(most / 1000 + 1, 0).rescaled(3).toText(), S("9223372036854776.000"));
    EXPECT_EQ(Scaled::fromUnits(-(most / 1000) - 1, 0).rescaled(3).toText(), S("-9223372036854776.000"));
    EXPECT_EQ((Scaled::fromUnits(most, 0) + Scaled::fromUnits(1, 0)).toText(), S("9223372036854775808"));
    const struct {
        qint64 a, b;
        int bDecimals;
        // Rounded by size, with the sign taken from both sides: 5 / 2 is 3, -5 / 2 is -3 and -8 /
        // 3 is -3. With nine decimals 2'000'000'000 stands for 2, so the last row is again 2.5.
        qint64 quotient; // in whole units
    } cases[] = {
        {5, 2, 0, 3},   {-5, 2, 0, -3}, {5, -2, 0, -3}, {-5, -2, 0, 3}, {7, 3, 0, 2}, {-8, 3, 0, -3}, {0, 7, 0, 0},
        // a numerator beyond 64 bits once brought to the divisor's decimals
        {9'000'000'000'000'000'000, 3'000'000'000, 9, 3'000'000'000'000'000'000},
        {-9'000'000'000'000'000'000, 2'000'000'000, 9, -4'500'000'000'000'000'000},
        {5, 2'000'000'000, 9, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(divide(Scaled::fromUnits(c.a, 0), Scaled::fromUnits(c.b, c.bDecimals), 0).units(), c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(Scaled::fromUnits(-12345, 4).rescaled(2).units(), -123); // -1.2345
    // Exactly on the half, so it moves away from zero, whereas -1.2345 above is still short of it.
    EXPECT_EQ(Scaled::fromUnits(-12350, 4).rescaled(2).units(), -124); // -1.2350
}

// The largest value of the units (and its negation) as a text.
constexpr const char* kMostUnits = "170141183460469231731687303715884105727";
// The units can go one lower still, to -2^127; the range test further down builds that value by
// subtraction.
constexpr const char* kLeastUnits = "-170141183460469231731687303715884105727";

// Products and quotients of exact operands, each rounded once half away from zero, on both sides of
// 2^63 (in the operands, the intermediate or the result) and of the units' own 2^127; null: 溢出.
TEST(Scaled, MultipliesAndDividesExactlyAtEveryEdge)
{
    // The first row multiplies 15000000000 by 682751234 units, about 1.02e19 and past 2^63,
    // although the result is small. 0.05 × 0.49999999 is 0.0249999995 and must give 0.02; rounding
    // it to eight decimals first would make it 0.02500000 and then 0.03. Half of the largest units
    // ends in .5 and so rounds up to a figure ending in 864.
    const struct {
        const char* a;
        int aDecimals;
        char op;
        const char* b;
        int bDecimals;
        int decimals;
        // A null pointer means that the operation must raise an overflow.
        const char* expected;
    } cases[] = {
        // the intermediate past 2^63, the result well inside
        {"150000000.00", 2, '*', "6.82751234", 8, 2, "1024126851.00"},
        {"150000000.01", 2, '*', "6.82751234", 8, 8, "1024126851.06827512"},
        {"-150000000.00", 2, '*', "6.82751234", 8, 2, "-1024126851.00"},
        // half cents, past 2^63 and within it, both signs
        {"0.05", 2, '*', "0.5", 1, 2, "0.03"},
        {"-0.05", 2, '*', "0.5", 1, 2, "-0.03"},
        {"0.05", 2, '*', "0.49999999", 8, 2, "0.02"},
        {"9999999999999.99", 2, '*', "0.50000000", 8, 2, "5000000000000.00"},
        {"-9999999999999.99", 2, '*', "0.50000000", 8, 2, "-5000000000000.00"},
        {"9999999999999.99", 2, '*', "0.49999999", 8, 2, "4999999900000.00"},
        // results past 2^63 units: a 13-digit amount at nine decimals
        {"9876543210987.65", 2, '*', "1", 0, 9, "9876543210987.650000000"},
        {"9300000000.00", 2, '/', "1", 0, 9, "9300000000.000000000"},
        {"9876543210987.65", 2, '/', "3", 0, 9, "3292181070329.216666667"},
        {"-9876543210987.65", 2, '/', "3", 0, 9, "-3292181070329.216666667"},
        {"9876543210987.65", 2, '/', "-3", 0, 9, "-3292181070329.216666667"},
        {"9876543210987.65", 2, '/', "0.000001", 6, 0, "9876543210987650000"},
        // quotient halves with the numerator brought past 2^63, and the cut quotient's way (k < 0)
        {"0.05", 2, '/', "2", 0, 2, "0.03"},
        {"-0.05", 2, '/', "2", 0, 2, "-0.03"},
        {"9999999999999.99", 2, '/', "2.000000000", 9, 2, "5000000000000.00"},
        {"-9999999999999.99", 2, '/', "2.000000000", 9, 2, "-5000000000000.00"},
        {"9876543210987.650000000", 9, '/', "2", 0, 0, "4938271605494"},
        {"-9876543210987.650000000", 9, '/', "2", 0, 0, "-4938271605494"},
        {"5.499999999", 9, '/', "1", 0, 0, "5"},
        {"-5.500000000", 9, '/', "1", 0, 0, "-6"},
        // the product or the numerator past 128 bits while the result is held
        {kMostUnits, 0, '*', "0.5", 1, 0, "85070591730234615865843651857942052864"},
        {kLeastUnits, 0, '*', "0.5", 1, 0, "-85070591730234615865843651857942052864"},
        {kMostUnits, 0, '*', "-0.49999999", 8, 0, "-85070590028822781261151334541069015705"},
        {kMostUnits, 0, '/', "2.0", 1, 0, "85070591730234615865843651857942052864"},
        {kMostUnits, 0, '*', "1", 0, 0, kMostUnits},
        {kLeastUnits, 0, '/', "1", 0, 0, kLeastUnits},
        // results the units cannot hold
        {kMostUnits, 0, '*', "2", 0, 0, nullptr},
        {kMostUnits, 0, '/', "0.5", 1, 0, nullptr},
        {kMostUnits, 0, '/', "-0.5", 1, 0, nullptr},
        {kMostUnits, 0, '*', "1", 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + ' ' + c.op + ' ' + c.b);
        // Both operands are read before compute runs, so an overflow expected below comes from the
        // operation and not from the reading.
        const Scaled a = Scaled::parse(V(c.a), c.aDecimals), b = Scaled::parse(V(c.b), c.bDecimals);
        const auto compute = [&] { return c.op == '*' ? multiply(a, b, c.decimals) : divide(a, b, c.decimals); };
        if (!c.expected) {
            EXPECT_EQ(errorOf([&] { (void)compute(); }), kOverflow);
            continue;
        }
        EXPECT_EQ(compute().toText(), S(c.expected));
        // A quotient depends on the order of its operands, so this check is for products.
        if (c.op == '*') {
            EXPECT_EQ(multiply(b, a, c.decimals).toText(), S(c.expected)) << "the same product either way";
        }
    }
}

// Reading, rescaling, summing and comparing hold every figure of the units' range; past it they raise 6,
// as does a narrowing to 64 bits or to cents of a figure that needs more.
TEST(Scaled, HoldsEveryFigureOfItsRangeAndRefusesPastIt)
{
    const Scaled most = Scaled::parse(V(kMostUnits), 0);
    // Reached by subtraction, because the positive counterpart, 2^127, does not fit into the
    // units.
    const Scaled least = Scaled::fromWideUnits(-most.wideUnits() - 1, 0);
    EXPECT_EQ(Scaled::parse(V("9876543210987.65"), 9).toText(), S("9876543210987.650000000"));
    // ValExact skips the unit of measure after the number, and the figure keeps all its digits at
    // nine decimals.
    EXPECT_EQ(ValExact(V("9876543210987.65元"), 9).toText(), S("9876543210987.650000000"));
    FigureChars room;
    // The text is the negated maximum, one above the true lowest value.
    EXPECT_EQ(Scaled::parse(V(kLeastUnits), 0), least + Scaled::fromUnits(1, 0));
    EXPECT_EQ(Scaled::fromWideUnits(least.wideUnits(), 9).groupedInto(room).toString(),
              S("-170,141,183,460,469,231,731,687,303,715.884105728"));
    EXPECT_EQ(least.toGrouped(), S("-170,141,183,460,469,231,731,687,303,715,884,105,728"));
    EXPECT_EQ(Scaled::parse(V("0.05"), 2).toGrouped(), S("0.05"));
    EXPECT_EQ(Scaled::parse(V("9300000000"), 9).rescaled(2).toText(), S("9300000000.00"));
    EXPECT_EQ(Scaled::parse(V("0.000000005"), 9).rescaled(8).toText(), S("0.00000001"));
    EXPECT_EQ(Scaled::parse(V("-0.000000005"), 9).rescaled(8).toText(), S("-0.00000001"));
    // The largest units that can still take one more decimal, which multiplies them by ten; one
    // more in the next check overflows.
    EXPECT_EQ(Scaled::fromWideUnits(most.wideUnits() / 10, 0).rescaled(1).wideUnits(), most.wideUnits() / 10 * 10);
    EXPECT_EQ(errorOf([&] { (void)Scaled::fromWideUnits(most.wideUnits() / 10 + 1, 0).rescaled(1); }), kOverflow);
    EXPECT_EQ(errorOf([&] { (void)Scaled::parse(V("170141183460469231731687303715884105728"), 0); }), kOverflow);
    EXPECT_EQ(errorOf([&] { (void)(most + Scaled::fromUnits(1, 0)); }), kOverflow);
    EXPECT_EQ(errorOf([&] { (void)(least - Scaled::fromUnits(1, 0)); }), kOverflow);
    // The size of the lowest value is one more than the maximum, so it cannot be negated.
    EXPECT_EQ(errorOf([&] { (void)-least; }), kOverflow);
    // Adding 0.1 first brings the maximum to one decimal, which takes ten times its units.
    EXPECT_EQ(errorOf([&] { (void)(most + Scaled::fromUnits(1, 1)); }), kOverflow);
    // a comparison holds where one side cannot be brought to the other's decimals
    EXPECT_GT(most, Scaled::fromUnits(1, 9));
    // Bringing the lowest value to nine decimals would overflow, yet the comparison must answer
    // and not raise.
    EXPECT_LT(least, Scaled::fromUnits(-1, 9));
    EXPECT_LT(Scaled::fromUnits(1, 9), most);
    // At nine decimals the left side has 9.3e18 units, just past 64 bits.
    EXPECT_EQ(Scaled::parse(V("9300000000"), 9), Scaled::parse(V("9300000000"), 0));
    // Rescaling drops a billionth, and the comparison must still see it.
    EXPECT_LT(Scaled::parse(V("9300000000.000000001"), 9).rescaled(0), Scaled::parse(V("9300000000.000000001"), 9));
    // the 64-bit count and cents narrow exactly or raise
    constexpr qint64 int64Most = std::numeric_limits<qint64>::max();
    EXPECT_EQ(Scaled::fromUnits(int64Most, 9).units(), int64Most);
    // The sum itself is valid, as its text in the next check shows; it is units() that raises,
    // since it narrows to 64 bits.
    EXPECT_EQ(errorOf([] { (void)(Scaled::fromUnits(int64Most, 9) + Scaled::fromUnits(1, 9)).units(); }), kOverflow);
    EXPECT_EQ((Scaled::fromUnits(int64Most, 9) + Scaled::fromUnits(1, 9)).toText(), S("9223372036.854775808"));
    EXPECT_EQ(Cents::fromScaled(Scaled::fromUnits(int64Most, 2)).cents(), int64Most);
    // One cent past the largest amount.
    EXPECT_EQ(errorOf([] { (void)Cents::fromScaled(Scaled::fromUnits(int64Most, 2) + Scaled::fromUnits(1, 2)); }), kOverflow);
    EXPECT_EQ(Cents::fromCents(1500000000000).times(Scaled::parse(V("6.82751234"), 8)).toText(), S("102412685100.00"));
    // The exact quotient is 4999999999999.995, a half cent, so it rounds up to the full figure.
    EXPECT_EQ(Cents::fromCents(999999999999999).dividedBy(Scaled::parse(V("2.000000000"), 9)).toText(), S("5000000000000.00"));
}

} // namespace

namespace {

// Val's reading of texts that are not plain decimals, to the cent without its double: a 17-digit
// figure's double keeps only 15 of them, and 0.285 is 0.28499999999999998 as a double.
TEST(ValExact, ReadsWhatValReadsExactly)
{
    // Reading stops at the first character that cannot belong to the number, and what has no
    // digits is zero, not an error. "D" marks an exponent like "E", so "25D-3" is 0.025 and rounds
    // to 0.03; "&H10" is hexadecimal for 16. The 19-digit integer must come through digit for
    // digit, which a double could not do.
    const struct {
        QVariant value;
        int decimals;
        const char* expected;
    } cases[] = {
        {V("0.285元"), 2, "0.29"},
        {V("-0.285 "), 2, "-0.29"},
        {V("1234567890123.45元"), 2, "1234567890123.45"},
        {V("12345678901234.565kg"), 2, "12345678901234.57"},
        {V(" 1 234.565 x"), 2, "1234.57"}, // blanks inside, as Val skips them
        {V("1,234"), 2, "1.00"},            // Val stops at the comma
        {V("1.5E2元"), 2, "150.00"},
        {V("25D-3"), 2, "0.03"},
        {V("&H10"), 2, "16.00"},
        {V("0.0049"), 2, "0.00"},
        {V("0.005x"), 2, "0.01"},
        {V(".5x"), 0, "1"},
        {V("-."), 2, "0.00"},
        {V("abc"), 2, "0.00"},
        {V(""), 2, "0.00"},
        {Null(), 2, "0.00"},
        {QVariant(qint64(1234567890123456789)), 0, "1234567890123456789"},
        {QVariant(2.5), 0, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.isValid() ? c.value.toString().toStdString() : "Null");
        EXPECT_EQ(ValExact(c.value, c.decimals).toText(), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(ValCents(V("12345678901234.565kg")), Cents::fromCents(1234567890123457));
    // With 15 digits the double stands for 12345678901234.6, which ends in 60 cents and not 57.
    EXPECT_NE(Cents::fromDouble(Val(V("12345678901234.565kg"))), ValCents(V("12345678901234.565kg")))
        << "the double rounds it wrongly";
    // Being lenient about the text after the number does not extend to its size: a figure too
    // large for cents still raises.
    EXPECT_THROW(ValCents(V("99999999999999999999元")), VbError);
}

} // namespace
