// How costing reads the figures stored as texts on lines and layers: the leading decimal number with
// the decimals it shows, anything else zero.
#include "inventory/costing/JxcCostingMethods.h"

#include <gtest/gtest.h>

namespace {

using JxcCostingWork::ReadNumber;

TEST(StockFigures, ReadsTheLeadingNumberWithItsDecimals)
{
    struct Case {
        const char* text;
        qint64 units;
        int decimals;
    };
    const Case cases[] = {
        {"12.50", 1250, 2},       {"  -3 ", -3, 0},         {"+.5", 5, 1},          {"-.25", -25, 2},
        {"5.", 5, 0},             {"007.10", 710, 2},       {"-0.00", 0, 2},        {"12.5元", 125, 1},
        {"1.2.3", 12, 1},         {"1e5", 1, 0},            {"3 4", 3, 0},          {"0.333", 333, 3},
        {"123456789012345678", 123456789012345678, 0},      {"0.000000001", 1, 9},
        {"", 0, 0},               {" ", 0, 0},              {".", 0, 0},            {"-", 0, 0},
        {"+-1", 0, 0},            {"abc", 0, 0},            {"PVQ", 0, 0},          {"-.", 0, 0},
    };
    for (const Case& c : cases) {
        const vb::Scaled read = ReadNumber(QString::fromUtf8(c.text));
        EXPECT_EQ(read.units(), c.units) << c.text;
        EXPECT_EQ(read.decimals(), c.decimals) << c.text;
    }
    // full-width digits are no digits here
    EXPECT_TRUE(ReadNumber(QStringLiteral("１２")).isZero());
}

TEST(StockFigures, LongFiguresAreRoundedByTheExactReader)
{
    // past nine decimals the figure is rounded to nine as vb::Scaled::parse rounds it; past the range it raises
    for (const char* text : {"1.0000000005", "-2.1234567894", "0.99999999999"}) {
        const QString number = QString::fromLatin1(text);
        const vb::Scaled read = ReadNumber(number + QStringLiteral(" "));
        const vb::Scaled exact = vb::Scaled::parse(number, 9);
        EXPECT_EQ(read.units(), exact.units()) << text;
        EXPECT_EQ(read.decimals(), 9) << text;
    }
    EXPECT_EQ(ReadNumber(QStringLiteral("1234567890123456789.5")).toText(), QStringLiteral("1234567890123456789.5"));
    EXPECT_ANY_THROW(ReadNumber(QString(40, u'9')));
}

} // namespace
