// The inventory settings' own rules: the category code structure and the typed VAT rate.
#include "inventory/store/JxcSettings.h"

#include <gtest/gtest.h>

namespace {

using JxcSettings::CodeStructure;

// Each row holds the lengths as typed and what must come out of them. `cumulative` always has six
// entries: past the last level in use the running sum repeats, so 4, 3, 2 on three levels gives 4,
// 7, 9, 9, 9, 9 and a total of 9.
struct StructureCase {
    int levels;
    std::array<int, 6> lengths;
    std::array<int, 6> cumulative;
    const char* bmbm;
    int total;
};

TEST(JxcCodeStructure, CumulativeLengthsAndDigitText)
{
    const StructureCase cases[] = {
        {6, {3, 2, 2, 2, 2, 2}, {3, 5, 7, 9, 11, 13}, "322222", 13},
        {3, {4, 3, 2, 0, 0, 0}, {4, 7, 9, 9, 9, 9}, "432", 9},
        {1, {9, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9}, "9", 9},
        // Lengths left in the boxes beyond the count do not count.
        {2, {9, 7, 5, 5, 0, 0}, {9, 16, 16, 16, 16, 16}, "97", 16},
    };
    for (const StructureCase& c : cases) {
        CodeStructure code;
        code.levels = c.levels;
        code.lengths = c.lengths;
        EXPECT_EQ(code.cumulative(), c.cumulative) << c.bmbm;
        EXPECT_EQ(code.bmbm(), QString::fromLatin1(c.bmbm));
        EXPECT_EQ(code.total(), c.total) << c.bmbm;
    }
}

// The old length 4 of levels two and three is not kept: they go back to 2, and the levels beyond
// the new count become 0. The dashed form lists the levels in use.
TEST(JxcCodeStructure, NewLevelCountKeepsLevelOneAndResetsTheRest)
{
    CodeStructure code;
    code.lengths = {5, 4, 4, 4, 4, 4};
    code.setLevels(3);
    EXPECT_EQ(code.lengths, (std::array<int, 6>{5, 2, 2, 0, 0, 0}));
    EXPECT_EQ(code.dashed(), QStringLiteral("5-2-2"));
}

// A rate comes back either as text or as an error, with the other left empty. One percent sign is
// accepted, at the end. Further decimals are cut, not rounded: 3.123456 gives 3.1234, where
// rounding would give 3.1235. `number()` is the same text without the sign.
TEST(JxcTaxRate, TypedRatesAreNormalisedOrRefused)
{
    const QString tooLarge = QStringLiteral("税率不能大于或等于1000%");
    const QString badFormat = QStringLiteral("您输入的格式有错误,请重新输入!");
    const struct {
        const char* typed;
        QString text;
        QString error;
    } cases[] = {
        {"17", QStringLiteral("17.0000%"), {}},
        {"13.5", QStringLiteral("13.5000%"), {}},
        {"3.123456%", QStringLiteral("3.1234%"), {}},
        {"3.1%", QStringLiteral("3.1000%"), {}},
        {"999.99", QStringLiteral("999.9900%"), {}},
        {"", {}, QStringLiteral("请您输入税率!")},
        {"1000", {}, tooLarge},
        {"1000%", {}, tooLarge},
        {"%5", {}, badFormat},
        {"5%5", {}, badFormat},
        {"%", {}, badFormat},
        // A pasted text that the keys would not have let through.
        {"5'; DROP", {}, badFormat},
        {"1.2.3", {}, badFormat},
    };
    for (const auto& c : cases) {
        const JxcSettings::RateCheck rate = JxcSettings::NormalizeTaxRate(QString::fromLatin1(c.typed));
        EXPECT_EQ(rate.text, c.text) << c.typed;
        EXPECT_EQ(rate.error, c.error) << c.typed;
    }
    EXPECT_EQ(JxcSettings::NormalizeTaxRate(QStringLiteral("17")).number(), QStringLiteral("17.0000"));
}

} // namespace
