/*
 * Checks the helpers that put amounts and texts into the cells of a printed page. The drawing
 * helpers write to a recording surface that keeps one entry per text drawn, with its position and
 * font, and the tests read those entries instead of pixels. Expected positions come from the
 * surface's own text measures, so they do not depend on fixed glyph widths. The surface's font is
 * shared state: a helper may shrink it while drawing but has to put the size back.
 */
#include "print/engine/mdlPPPublic.h"

#include <gtest/gtest.h>

using namespace mdlPPPublic;
using printing::RecordingSurface;

TEST(AmountToCapitals, EveryPlaceKeepsItsDigitAndUnit)
{
    // Every place from the highest digit down to 分 is written with its unit, zeros included, and 元
    // is the highest place when the whole part is zero. The sign follows ￥. The third decimal
    // rounds half up on the decimal digits: 1.005 gives 1.01, although the nearest binary double
    // lies just below 1.005. Text that is no number gives an empty string.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("1234.5"), QStringLiteral("￥壹仟贰佰叁拾肆元伍角零分")},
        {QStringLiteral("0.05"), QStringLiteral("￥零元零角伍分")},
        {QStringLiteral("100"), QStringLiteral("￥壹佰零拾零元零角零分")},
        {QStringLiteral("1000"), QStringLiteral("￥壹仟零佰零拾零元零角零分")},
        {QStringLiteral("-12.3"), QStringLiteral("￥负壹拾贰元叁角零分")},
        {QStringLiteral("-468.80"), QStringLiteral("￥负肆佰陆拾捌元捌角零分")},
        {QStringLiteral("-0.5"), QStringLiteral("￥负零元伍角零分")},
        {QStringLiteral("123456789"), QStringLiteral("￥壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元零角零分")},
        {QStringLiteral("1234567890123.45"), QStringLiteral("￥壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零仟壹佰贰拾叁元肆角伍分")},
        {QStringLiteral("1.005"), QStringLiteral("￥壹元零角壹分")},
        {QStringLiteral("abc"), QString()},
        {QStringLiteral(""), QString()},
        {QStringLiteral("   "), QString()},
    };
    for (const auto& [amount, capitals] : cases)
        EXPECT_EQ(AmountToCapitals(amount), capitals) << amount.toStdString();
}

// A remainder of 1 already adds a whole unit (11 = 2 × 5 + 1 gives 3), while an exact division
// must not gain one.
TEST(PrintUtilities, CeilDivideRoundsUpOnlyWithARemainder)
{
    EXPECT_EQ(CeilDivide(10, 5), 2);
    EXPECT_EQ(CeilDivide(11, 5), 3);
    EXPECT_EQ(CeilDivide(31, 30), 2);
}

TEST(PrintUtilities, AlignmentCodesPlaceTheTextInTheRectangle)
{
    RecordingSurface out;
    out.font = {QStringLiteral("宋体"), 9};
    const QString text = QStringLiteral("合计");
    const int w = out.textWidth(text), h = out.textHeight(text);
    const Rect r{1000, 2000, 5000, 3000};
    // The rectangle is 4000 wide and 1000 high. By these positions 36 puts the text left and 37 in
    // the centre, both at mid height, 42 puts it at the bottom right and 33 at the top centre.
    const std::vector<std::tuple<int, int, int>> cases = {
        {36, 1000, 2000 + (1000 - h) / 2}, {37, 1000 + (4000 - w) / 2, 2000 + (1000 - h) / 2},
        {42, 5000 - w, 3000 - h},          {33, 1000 + (4000 - w) / 2, 2000},
    };
    for (const auto& [code, x, y] : cases) {
        // Cleared for each code, so that the single entry checked belongs to this call.
        out.ops.clear();
        PrintInRect(out, text, true, r, code);
        ASSERT_EQ(out.ops.size(), 1u);
        EXPECT_EQ(out.ops[0].x, x) << code;
        EXPECT_EQ(out.ops[0].y, y) << code;
    }
}

TEST(PrintUtilities, FitTextShrinksOnlyWhenAskedAndRestoresTheSize)
{
    RecordingSurface out;
    out.font = {QStringLiteral("宋体"), 9};
    const QString longText = QStringLiteral("这是一段远远超过单元格宽度的摘要文字，再长一些也不能缩到最小字号以下");
    const Rect narrow{0, 0, 1500, 400};

    FitTextInRect(out, longText, narrow, 36, 1, 0, false);
    EXPECT_EQ(out.ops.back().font.Size, 9); // unshrunk
    // At zoom 0.5 the floor is 5 × 0.5 = 2.5 points, or 50 twips a character. The 34 characters
    // still need about 1700 twips, more than the 1500 there are, so shrinking stops at the floor.
    FitTextInRect(out, longText, narrow, 36, 0.5, 1, false);
    EXPECT_EQ(out.ops.back().font.Size, 2.5); // never below 5 × zoom
    FitTextInRect(out, QStringLiteral("1"), narrow, 36, 1, 1, false);
    EXPECT_EQ(out.ops.back().font.Size, 9); // fits as it is
    // The shrunk size shows in the recorded entries only; the surface itself is back at 9.
    EXPECT_EQ(out.font.Size, 9);
}

// A figure is printed whole, shrunk where it must be, or as "#" across its cell where even the smallest
// size cannot hold it: never over the next cell's rule. A text of words keeps its characters.
TEST(PrintUtilities, FitTextPrintsAFigureTooWideAtTheSmallestSizeAsHashesAcrossItsCell)
{
    RecordingSurface out;
    out.font = {QStringLiteral("宋体"), 9};
    const Rect narrow{0, 0, 600, 400};
    // A second surface does the measuring, so that the font of the surface under test is never
    // changed by the test itself.
    RecordingSurface measure;
    const auto printedWidth = [&] {
        measure.font = out.ops.back().font;
        return measure.textWidth(out.ops.back().text);
    };

    FitTextInRect(out, QStringLiteral("1,234.56"), narrow, 38, 1, 1, false);
    EXPECT_EQ(out.ops.back().text, QStringLiteral("1,234.56"));
    EXPECT_LE(printedWidth(), narrow.Right - narrow.Left);

    // Twenty characters of about 50 twips each at 5 points need some 1000 twips, and the cell has
    // 600. The shorter figure above needs only about 400 at that size.
    FitTextInRect(out, QStringLiteral("1,234,567,890,123.45"), narrow, 38, 1, 1, false);
    const QString hashes = out.ops.back().text;
    ASSERT_FALSE(hashes.isEmpty());
    EXPECT_EQ(hashes, QString(hashes.size(), u'#'));
    EXPECT_GE(out.ops.back().x, narrow.Left);
    EXPECT_LE(out.ops.back().x + printedWidth(), narrow.Right);

    const QString words = QStringLiteral("这是一段远远超过单元格宽度的摘要文字");
    FitTextInRect(out, words, narrow, 36, 1, 1, false);
    EXPECT_EQ(out.ops.back().text, words);
    EXPECT_EQ(out.font.Size, 9);
}

TEST(PrintUtilities, SplitTextToRowsBreaksAtTheRowWidth)
{
    RecordingSurface out;
    out.font = {QStringLiteral("宋体"), 9};
    const QString text = QStringLiteral("一二三四五六七八九十");
    const int charWidth = out.textWidth(QStringLiteral("一"));
    QStringList lines;
    std::vector<Rect> rects;
    // The extra twip leaves room for four characters but not a fifth, so ten characters split 4 +
    // 4 + 2. The height of 900 over 3 rows puts the second row at 300.
    SplitTextToRows(out, text, {0, 0, charWidth * 4 + 1, 900}, 3, lines, rects);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("一二三四"), QStringLiteral("五六七八"), QStringLiteral("九十")}));
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[1].Top, 300);
}

TEST(PrintUtilities, CapitalsStandOneABoxWithSmallerPlaceUnitsEndingAtTheRight)
{
    RecordingSurface out;
    out.font = {QStringLiteral("宋体"), 12};
    const QString capitals = AmountToCapitals(QStringLiteral("1234.5"));
    const Rect cell{0, 0, 20000, 600};
    PrintCapitalAmount(out, capitals, cell, 1, 1);
    ASSERT_EQ(out.ops.size(), static_cast<size_t>(capitals.size()));
    for (int i = 0; i < capitals.size(); ++i) {
        const auto& op = out.ops[static_cast<size_t>(i)];
        EXPECT_EQ(op.text, capitals.mid(i, 1));
        // Character 1 and the even ones (the sign and the digits) at full size, the units two smaller.
        EXPECT_EQ(op.font.Size, i == 0 || (i + 1) % 2 == 0 ? 12 : 10) << i;
        if (i > 0) {
            EXPECT_GT(op.x, out.ops[static_cast<size_t>(i - 1)].x);
        }
    }
    const auto& last = out.ops.back();
    // The last character must end at least 15 twips, one pixel at 96 dpi, before the right edge of
    // the cell.
    EXPECT_LE(last.x + printing::textWidthTwips(last.font, last.text), 20000 - 15);
    EXPECT_EQ(out.font.Size, 12);

    // A negative amount: the sign at full size like the digits, the units still small.
    RecordingSurface negative;
    negative.font = {QStringLiteral("宋体"), 12};
    // The sign takes one position and moves all digits and units along by one, so sizes picked by
    // odd or even position alone would swap here.
    PrintCapitalAmount(negative, AmountToCapitals(QStringLiteral("-468.80")), cell, 1, 1);
    QString small;
    for (const auto& op : negative.ops)
        if (op.font.Size == 10)
            small += op.text;
    EXPECT_EQ(small, QStringLiteral("佰拾元角分"));

    // A narrow cell shrinks the characters, never below 5 × zoom, and the size comes back.
    RecordingSurface narrow;
    narrow.font = {QStringLiteral("宋体"), 12};
    PrintCapitalAmount(narrow, capitals, {0, 0, 300, 600}, 0.5, 1);
    for (const auto& op : narrow.ops)
        EXPECT_GE(op.font.Size, 0.5);
    EXPECT_LT(narrow.ops[1].font.Size, 12);
    EXPECT_EQ(narrow.font.Size, 12);

    RecordingSurface empty;
    // An empty string is what AmountToCapitals gives for text that is no number; nothing is drawn
    // for it.
    PrintCapitalAmount(empty, QString(), cell, 1, 1);
    EXPECT_TRUE(empty.ops.empty());
}
