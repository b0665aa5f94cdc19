// One document page drawn on the recording surface: the grid's column lines, the totals row, the cut
// marks, and pages with and without totals.
#include "inventory/JxcPrintLayout.h"

#include "platform/print/Surface.h"

#include <gtest/gtest.h>

namespace {

using namespace JxcPrint;
using printing::RecordingSurface;
using printing::mmToTwips;

LayoutSettings defaults(double s)
{
    LayoutSettings l;
    l.geometry = GeometryFor(PrintInfo{}, QSizeF(200, 287), false, s);
    l.s = s;
    l.rowsPerPage = 5;
    return l;
}

// Eight columns, the fourth an amount, the totals caption over three.
ColumnSet eightColumns()
{
    ColumnSet set;
    set.title = QStringLiteral("采 购 单");
    set.lefts = QStringList{QStringLiteral("单号：")};
    set.rights = QStringList{QStringLiteral("供应商：")};
    for (int c = 1; c <= 8; ++c)
        set.columns.push_back({QStringLiteral("列%1").arg(c), c == 4});
    set.txtSum = 3;
    return set;
}

// One document of `lines` lines over pages of 5 slots, amount 1.00 a line in column 4.
PagePlan plan(int lines)
{
    PagePlan p;
    p.rowsPerPage = 5;
    p.pageCount = (lines + 4) / 5;
    for (int k = 0; k < p.pageCount * 5; ++k) {
        Slot s;
        s.cells = QStringList(8, QString());
        s.totals = QStringList(8, QString());
        if (k < lines) {
            s.cells[0] = QStringLiteral("货%1").arg(k + 1);
            s.cells[3] = QStringLiteral("1.00");
        }
        s.date = QStringLiteral("2024-3-7");
        s.lefts = QStringList{QStringLiteral("CG1")};
        s.rights = QStringList{QStringLiteral("甲")};
        if (p.pageCount > 1)
            s.pageMark = QStringLiteral("(%1/%2)").arg(k / 5 + 1).arg(p.pageCount);
        p.slotRows.push_back(s);
    }
    p.slotRows.back().totals[3] = QStringLiteral("%1.00").arg(lines);
    for (int page = 1; page <= p.pageCount; ++page)
        p.pageStart.push_back(5 * (page - 1) + 1);
    return p;
}

std::vector<RecordingSurface::Op> verticalLines(const RecordingSurface& r)
{
    std::vector<RecordingSurface::Op> v;
    for (const auto& op : r.ops)
        if (op.kind == RecordingSurface::Op::Line && op.x == op.x2 && op.y != op.y2)
            v.push_back(op);
    return v;
}

const RecordingSurface::Op* lineAt(const std::vector<RecordingSurface::Op>& lines, double xMm, int notAtY = -1)
{
    for (const auto& op : lines)
        if (std::abs(op.x - mmToTwips(xMm)) <= 1 && op.y != notAtY)
            return &op;
    return nullptr;
}

TEST(PrintLayout, ColumnsAreOnePointThreeOneAndZeroPointSevenUnitsThenOneEach)
{
    RecordingSurface r;
    const ColumnSet set = eightColumns();
    DrawPage(r, defaults(1), set, plan(3), {}, 0, 0, 1, true);
    const double xg = 10.5, u = 179.0 / 8;
    const auto lines = verticalLines(r);
    for (double edge : {1.3, 2.3, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0})
        EXPECT_NE(lineAt(lines, xg + edge * u), nullptr) << edge;
    EXPECT_EQ(lineAt(lines, xg + 1.0 * u), nullptr);
    EXPECT_EQ(lineAt(lines, xg + 2.0 * u), nullptr);
}

TEST(PrintLayout, TheTotalsCaptionSpansItsColumnsAndOnlyAmountLinesCrossTheTotalsRow)
{
    RecordingSurface r;
    const ColumnSet set = eightColumns();
    DrawPage(r, defaults(1), set, plan(3), {}, 0, 0, 1, true);
    const double xg = 10.5, u = 179.0 / 8;
    for (const auto& op : r.ops) {
        if (op.kind != RecordingSurface::Op::Text || op.text != QStringLiteral("合计："))
            continue;
        const double centre = op.x + printing::textWidthTwips(op.font, op.text) / 2.0;
        EXPECT_NEAR(centre, mmToTwips(xg + 1.5 * u + 0.5), 2);
    }
    const auto lines = verticalLines(r);
    const auto* caption = lineAt(lines, xg + 3 * u);
    const auto* money = lineAt(lines, xg + 4 * u);
    const auto* plain = lineAt(lines, xg + 5 * u);
    ASSERT_TRUE(caption && money && plain);
    EXPECT_EQ(caption->y2, money->y2);
    EXPECT_LT(plain->y2, money->y2);
}

TEST(PrintLayout, ALongDocumentShowsItsTotalsOnItsLastPageOnly)
{
    const ColumnSet set = eightColumns();
    const PagePlan twoPages = plan(7);
    RecordingSurface first, second;
    DrawPage(first, defaults(1), set, twoPages, QStringLiteral("王"), 0, 0, 1, false);
    DrawPage(second, defaults(1), set, twoPages, QStringLiteral("王"), 0, 0, 2, false);
    EXPECT_TRUE(first.texts().contains(QStringLiteral("(1/2)")));
    EXPECT_TRUE(first.texts().contains(QStringLiteral("合计：")));
    EXPECT_FALSE(first.texts().contains(QStringLiteral("7.00")));
    EXPECT_TRUE(second.texts().contains(QStringLiteral("(2/2)")));
    EXPECT_TRUE(second.texts().contains(QStringLiteral("7.00")));
    EXPECT_TRUE(second.texts().contains(QStringLiteral("货7")));
    EXPECT_FALSE(second.texts().contains(QStringLiteral("货5")));
    EXPECT_TRUE(second.texts().contains(QStringLiteral("2024 年 3 月 7 日")));
    EXPECT_TRUE(second.texts().contains(QStringLiteral("业务主管：王")));
}

TEST(PrintLayout, CutMarksAreFourMillimetresAtHalfSize)
{
    LayoutSettings l = defaults(2.5);
    l.cutMarks = true;
    RecordingSurface r;
    DrawPage(r, l, eightColumns(), plan(1), {}, 0, 0, 1, false);
    const int corner = mmToTwips(0.2);
    int marks = 0;
    for (const auto& op : r.ops)
        if (op.kind == RecordingSurface::Op::Line && op.x == corner && op.y == corner) {
            ++marks;
            EXPECT_EQ(std::max(op.x2, op.y2), mmToTwips(4.2));
        }
    EXPECT_EQ(marks, 2);
}

// A text too wide for its column is written smaller only when shrinking is on.
TEST(PrintLayout, ALongGoodsNameShrinksOnlyWhenAsked)
{
    PagePlan p = plan(1);
    const QString name = QStringLiteral("特别长的货物名称特别长的货物名称特别长的货物名称");
    p.slotRows[0].cells[0] = name;
    for (bool shrink : {false, true}) {
        LayoutSettings l = defaults(1);
        l.autoShrink = shrink;
        RecordingSurface r;
        DrawPage(r, l, eightColumns(), p, {}, 0, 0, 1, false);
        double size = 0;
        for (const auto& op : r.ops)
            if (op.kind == RecordingSurface::Op::Text && op.text == name)
                size = op.font.Size;
        if (shrink)
            EXPECT_LT(size, 11);
        else
            EXPECT_EQ(size, 11);
    }
}

TEST(PrintLayout, ADateThatIsNoDateCannotBeDrawn)
{
    PagePlan p = plan(1);
    for (Slot& s : p.slotRows)
        s.date = QStringLiteral("明天");
    RecordingSurface r;
    EXPECT_ANY_THROW(DrawPage(r, defaults(1), eightColumns(), p, {}, 0, 0, 1, false));
}

} // namespace
