// The holders a reader of many voucher lines keeps its lines and texts in: what goes in comes out
// unchanged and in order however far they grow.
#include "books/store/LineTexts.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>

namespace {

struct HeldLine {
    int month = 0;
    std::optional<qint64> debit;
    quint32 summary = 0;
};

TEST(GrowingLines, KeepsEveryLineInOrderAcrossGrowth)
{
    books::GrowingLines<HeldLine> lines;
    EXPECT_TRUE(lines.empty());
    constexpr int kCount = 70000; // many growths past the first block
    for (int k = 0; k < kCount; ++k) {
        HeldLine& line = lines.emplace_back();
        EXPECT_EQ(line.month, 0); // a new line starts as its type's default
        EXPECT_FALSE(line.debit);
        line.month = k % 12 + 1;
        if (k % 3)
            line.debit = qint64(k) * 100;
        line.summary = quint32(kCount - k);
    }
    ASSERT_EQ(lines.size(), size_t(kCount));
    for (int k = 0; k < kCount; ++k) {
        const HeldLine& line = lines[size_t(k)];
        ASSERT_EQ(line.month, k % 12 + 1) << k;
        ASSERT_EQ(line.debit, k % 3 ? std::optional<qint64>(qint64(k) * 100) : std::nullopt) << k;
        ASSERT_EQ(line.summary, quint32(kCount - k)) << k;
    }
    // sorted in place as any contiguous range
    std::sort(lines.begin(), lines.end(), [](const HeldLine& a, const HeldLine& b) { return a.summary < b.summary; });
    EXPECT_EQ(lines[0].summary, 1u);
    EXPECT_EQ(lines[size_t(kCount) - 1].summary, quint32(kCount));

    lines.clear();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(lines.emplace_back().month, 0); // a line made again after clearing starts afresh
}

TEST(TextIds, NumbersEachDistinctTextOnceAndGivesItBack)
{
    books::TextIds ids;
    EXPECT_EQ(ids.id(QByteArrayView("")), books::TextIds::kEmpty);
    std::vector<quint32> first;
    for (int k = 0; k < 5000; ++k)
        first.push_back(ids.id(QByteArrayView(QByteArray::number(k) + "号")));
    for (int k = 4999; k >= 0; --k) // met again out of their order: the same numbers
        ASSERT_EQ(ids.id(QByteArrayView(QByteArray::number(k) + "号")), first[size_t(k)]) << k;
    ids.makeTexts();
    for (int k = 0; k < 5000; ++k)
        ASSERT_EQ(ids.text(first[size_t(k)]), QString::number(k) + QStringLiteral("号")) << k;
    EXPECT_EQ(ids.text(books::TextIds::kEmpty), QString());
}

} // namespace
