// Exact fractions: what a chain of steps gives is rounded once, half away from zero, where it becomes
// a figure; overflow and division by zero are raised, never a figure that looks right.
#include "platform/vb/vbExact.h"

#include <gtest/gtest.h>

namespace {

using vb::Exact;

Exact exact(const char* text) { return *Exact::parse(QString::fromLatin1(text)); }

TEST(ExactTest, StepsAreExactAndRoundOnce)
{
    const struct {
        Exact value;
        int decimals;
        const char* rounded;
    } cases[] = {
        {exact("5000.15") * exact("0.1") - exact("500"), 2, "0.02"},      // 0.015, a double's 0.01499…
        {exact("1233.50") * exact("0.03") - exact("37"), 2, "0.01"},      // 0.005
        {exact("-1233.50") * exact("0.03") + exact("37"), 2, "-0.01"},    // the half away from zero
        {exact("55500011.64") * exact("33.333333") / exact("100"), 2, "18500003.69"},
        {exact("1") / exact("3") * exact("3"), 2, "1.00"},
        {exact("0.015") / exact("3") * exact("3"), 2, "0.02"},
        {exact("9876543210987.65") * exact("0.000000001"), 9, "9876.543210988"},
        {exact("1.5e3") + exact("2.5E-2"), 3, "1500.025"},
        {Exact::fromDouble(0.1) * Exact::fromInteger(3), 2, "0.30"},      // the 15 digits a double is written with
        {exact("2.5").roundedToInteger(), 0, "3"},
        {exact("-2.5").truncated(), 0, "-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.rounded(c.decimals).toText(), QString::fromLatin1(c.rounded)) << c.rounded;
    EXPECT_TRUE(exact("0.10") == exact("0.1"));
    EXPECT_TRUE(exact("0.1") < exact("0.100000000000000000001"));
}

TEST(ExactTest, TextsThatAreNoPlainNumberAreNotRead)
{
    for (const char* text : {"", "-", ".", "1.2.3", "12a", "1e", "--1"})
        EXPECT_FALSE(Exact::parse(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(Exact::parse(QStringLiteral("1") + QString(40, u'0'))) << "past 128 bits";
}

TEST(ExactTest, DivisionByZeroAndOverflowAreRaised)
{
    const auto number = [](auto step) {
        try {
            step();
        } catch (const vb::VbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { return exact("1") / Exact(); }), vb::kDivisionByZero);
    EXPECT_EQ(number([] { return exact("99999999999999999999") * exact("99999999999999999999"); }), vb::kOverflow);
    EXPECT_EQ(number([] { return exact("99999999999").rounded(9); }), vb::kOverflow) << "past 64-bit units";
}

} // namespace
