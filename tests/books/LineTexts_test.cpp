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

// Counts that keep the block on the heap, and that take it past the size where it is mapped and then
// moved by its pages.
TEST(GrowingLines, KeepsEveryLineInOrderAcrossGrowth)
{
    for (const int count : {70000, 2500000}) {
        SCOPED_TRACE(count);
        books::GrowingLines<HeldLine> lines;
        EXPECT_TRUE(lines.empty());
        for (int k = 0; k < count; ++k) {
            HeldLine& line = lines.emplace_back();
            ASSERT_EQ(line.month, 0); // a new line starts as its type's default
            ASSERT_FALSE(line.debit);
            line.month = k % 12 + 1;
            if (k % 3)
                line.debit = qint64(k) * 100;
            line.summary = quint32(count - k);
        }
        ASSERT_EQ(lines.size(), size_t(count));
        for (int k = 0; k < count; ++k) {
            const HeldLine& line = lines[size_t(k)];
            ASSERT_EQ(line.month, k % 12 + 1) << k;
            ASSERT_EQ(line.debit, k % 3 ? std::optional<qint64>(qint64(k) * 100) : std::nullopt) << k;
            ASSERT_EQ(line.summary, quint32(count - k)) << k;
        }
        // sorted in place as any contiguous range
        std::sort(lines.begin(), lines.end(), [](const HeldLine& a, const HeldLine& b) { return a.summary < b.summary; });
        EXPECT_EQ(lines[0].summary, 1u);
        EXPECT_EQ(lines[size_t(count) - 1].summary, quint32(count));

        lines.clear();
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(lines.emplace_back().month, 0); // a line made again after clearing starts afresh
    }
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
    // met again in the order first met, then every other one with new texts between: the same
    // numbers, and a new text a number of its own however near it falls to a known one
    std::vector<std::pair<quint32, int>> later;
    for (int pass = 0; pass < 2; ++pass)
        for (int k = pass; k < 5000; k += 1 + pass) {
            ASSERT_EQ(ids.id(QByteArrayView(QByteArray::number(k) + "号")), first[size_t(k)]) << pass << ' ' << k;
            if (pass == 1 && k % 100 == 1) {
                later.emplace_back(ids.id(QByteArrayView(QByteArray::number(k) + "号之后")), k);
                ASSERT_EQ(later.back().first, quint32(first.size() + later.size())) << k;
            }
        }
    for (const auto& [id, k] : later)
        ASSERT_EQ(ids.id(QByteArrayView(QByteArray::number(k) + "号之后")), id) << k;
    ids.makeTexts();
    for (int k = 0; k < 5000; ++k)
        ASSERT_EQ(ids.text(first[size_t(k)]), QString::number(k) + QStringLiteral("号")) << k;
    for (const auto& [id, k] : later)
        ASSERT_EQ(ids.text(id), QString::number(k) + QStringLiteral("号之后")) << k;
    EXPECT_EQ(ids.text(books::TextIds::kEmpty), QString());
}

} // namespace
