// One document page drawn on the recording surface: the grid's column lines, the totals row, the cut
// marks, and pages with and without totals.
#include "inventory/printing/JxcPrintLayout.h"

#include "platform/print/Surface.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace JxcPrint;
using printing::RecordingSurface;
using printing::mmToTwips;

// Draws single pages with DrawPage onto a RecordingSurface and then searches the recorded
// operations for lines and texts. The helpers build the inputs in memory, with no database:
// defaults() gives the settings for a reduction s, eightColumns() the column set and plan() a page
// plan of one document. Positions are worked out in millimetres and compared in twips, with a
// small tolerance where rounding may differ. The columns of eightColumns() and the cells of plan()
// have to agree, as both put the amount in the fourth column.
LayoutSettings defaults(double s)
{
    LayoutSettings l;
    // The printable area is 200 by 287 mm. GeometryFor divides the lengths by s, so s = 1 is full
    // size and 2.5 gives a page 80 mm wide.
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

// One document of `lines` lines over pages of 5 slots, amount 1.00 a line in column 4; the first
// line's goods name and the date may be given.
PagePlan plan(int lines, const QString& firstName = {}, const QString& date = QStringLiteral("2024-3-7"))
{
    PagePlan p;
    p.rowsPerPage = 5;
    p.columnCount = 8;
    DocumentRows document;
    for (int k = 0; k < lines; ++k) {
        QStringList cells(8, QString());
        // Only the first line takes the given name; the others stay 货2, 货3 and so on, which lets a
        // test tell lines apart by their text.
        cells[0] = k == 0 && !firstName.isEmpty() ? firstName : QStringLiteral("货%1").arg(k + 1);
        cells[3] = QStringLiteral("1.00");
        document.lines.push_back(cells);
    }
    document.totals = QStringList(8, QString());
    // Written by hand to match the lines of 1.00 each: 7 lines give 7.00. Changing the amount in
    // the cells means changing this too.
    document.totals[3] = QStringLiteral("%1.00").arg(lines);
    document.date = date;
    document.lefts = QStringList{QStringLiteral("CG1")};
    document.rights = QStringList{QStringLiteral("甲")};
    p.addDocument(document);
    return p;
}

// Comparing the heights as well leaves out zero-length lines, which would otherwise count as
// vertical.
std::vector<RecordingSurface::Op> verticalLines(const RecordingSurface& r)
{
    std::vector<RecordingSurface::Op> v;
    for (const auto& op : r.ops)
        if (op.kind == RecordingSurface::Op::Line && op.x == op.x2 && op.y != op.y2)
            v.push_back(op);
    return v;
}

// Finds the first line within one twip of a position given in millimetres. The result points into
// the vector passed in, so that vector must outlive it; the tests keep it in a local for this
// reason.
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
    // The grid runs half a millimetre inside the 10 mm margins: 200 - 2 * 10.5 = 179 mm, so a unit
    // u is 22.375 mm. The first three columns take 1.3 + 1 + 0.7 = 3 units, and from the third
    // edge on the edges fall on whole units.
    const double xg = 10.5, u = 179.0 / 8;
    const auto lines = verticalLines(r);
    for (double edge : {1.3, 2.3, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0})
        EXPECT_NE(lineAt(lines, xg + edge * u), nullptr) << edge;
    // Three equal first columns would put lines at 1 and 2 units; finding none there shows that
    // the widths really differ.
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
        // A text operation records its left edge, so half the measured width is added to get the
        // centre.
        const double centre = op.x + printing::textWidthTwips(op.font, op.text) / 2.0;
        // The caption spans three columns of 3 units together, so its middle is 1.5 units in: 10.5
        // + 33.5625 + 0.5 = 44.5625 mm.
        EXPECT_NEAR(centre, mmToTwips(xg + 1.5 * u + 0.5), 2);
    }
    const auto lines = verticalLines(r);
    // The edges at 3 and 4 units enclose the amount column, and their lines run down through the
    // totals row. The edge at 5 units lies between two plain columns, and its line ends higher up.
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
    // The caption is drawn on both pages; what the first page lacks is the amount.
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
    // A mark starts 0.2 mm from the corner and is 4 mm long, so it ends at 4.2 mm.
    const int corner = mmToTwips(0.2);
    int marks = 0;
    for (const auto& op : r.ops)
        if (op.kind == RecordingSurface::Op::Line && op.x == corner && op.y == corner) {
            ++marks;
            // One arm runs across and the other down. The larger end coordinate is the far end in
            // both cases, since the other one stays at 0.2 mm.
            EXPECT_EQ(std::max(op.x2, op.y2), mmToTwips(4.2));
        }
    EXPECT_EQ(marks, 2);
}

// A text too wide for its column is written smaller only when shrinking is on.
TEST(PrintLayout, ALongGoodsNameShrinksOnlyWhenAsked)
{
    const QString name = QStringLiteral("特别长的货物名称特别长的货物名称特别长的货物名称");
    const PagePlan p = plan(1, name);
    // Both rounds draw the same plan, so the switch alone accounts for a difference in size.
    // Without it the name keeps the default 11 points.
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

// Settings on a sheet of 210 by 297 mm: those that leave the body rows too narrow for their font, or
// no room at all, are refused with the reason; an accepted one draws the fullest page with every line
// on its area and its ruled rows at least as far apart as its body font needs.
TEST(PrintLayout, SettingsAreRefusedUnlessEveryBodyRowIsLegible)
{
    // A row must be as high as its font, points * 25.4 / 72: 11 points need 3.9 mm and 30 points
    // 10.6 mm. Very small fonts meet a floor instead: 5 points would need only 1.8 mm, yet the
    // message asks for 3.0.
    const struct {
        const char* name;
        std::function<void(PrintInfo&)> change;
        const char* refusal; // empty: accepted
    } cases[] = {
        {"the defaults", [](PrintInfo&) {}, ""},
        {"thirty rows", [](PrintInfo& i) { i.textRowAmount = 30; }, ""},
        {"a small font on many rows", [](PrintInfo& i) { i.textRowAmount = 45; i.text.size = 8; }, ""},
        {"9999 rows", [](PrintInfo& i) { i.textRowAmount = 9999; }, "正文每行只有0.0毫米高，11磅的正文字体至少需要3.9毫米"},
        {"too many rows for the font", [](PrintInfo& i) { i.textRowAmount = 60; }, "正文每行只有"},
        {"a minute font on very many rows", [](PrintInfo& i) { i.textRowAmount = 100; i.text.size = 5; }, "至少需要3.0毫米"},
        {"margins of 130 and 120", [](PrintInfo& i) { i.upMargin = 130; i.downMargin = 120; }, "边距和字体占满了打印区域"},
        {"a body font of 200 points", [](PrintInfo& i) { i.text.size = 200; }, "边距和字体占满了打印区域"},
        {"twenty rows of a 30 point font", [](PrintInfo& i) { i.textRowAmount = 20; i.text.size = 30; }, "30磅的正文字体至少需要10.6毫米"},
        {"a title of 600 points", [](PrintInfo& i) { i.mainTitle.size = 600; }, "正文每行只有0.3毫米高"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintInfo info;
        c.change(info);
        // The result is optional: a value is the message of the refusal, and no value means that
        // the settings are accepted.
        const auto fault = SettingsFault(info, QSizeF(210, 297), false);
        if (*c.refusal) {
            ASSERT_TRUE(fault);
            EXPECT_TRUE(fault->contains(QString::fromUtf8(c.refusal))) << fault->toStdString();
            continue;
        }
        ASSERT_FALSE(fault) << fault->toStdString();
        LayoutSettings paper;
        paper.geometry = GeometryFor(info, QSizeF(210, 297), false, 1);
        paper.rowsPerPage = info.textRowAmount;
        RecordingSurface r;
        DrawPage(r, paper, eightColumns(), plan(info.textRowAmount), {}, 0, 0, 1, true);
        std::vector<int> ruled; // the heights of the horizontal lines starting at the grid's left edge
        for (const auto& op : r.ops) {
            EXPECT_GE(std::min(op.y, op.y2), 0);
            EXPECT_LE(std::max(op.y, op.y2), mmToTwips(paper.geometry.area.height()));
            // Only lines that start at the grid's left edge count as row rules; this leaves out
            // shorter lines elsewhere on the page.
            if (op.kind == RecordingSurface::Op::Line && op.y == op.y2 && op.x == mmToTwips(10.5))
                ruled.push_back(op.y);
        }
        std::sort(ruled.begin(), ruled.end());
        // Rules no more than one twip apart count as one, so a border drawn twice does not look
        // like a row without height. This works on neighbours, hence the sort before it.
        ruled.erase(std::unique(ruled.begin(), ruled.end(), [](int a, int b) { return b - a <= 1; }), ruled.end());
        ASSERT_GE(ruled.size(), std::size_t(info.textRowAmount));
        // The same need as in the refusals: the height of the font, but never less than the
        // minimum pitch. For 8 points the font height is 2.8 mm.
        const double needed = std::max(kMinimumRowPitchMm, info.text.size * 25.4 / 72);
        // One twip is allowed for the rounding of each rule to whole twips.
        for (std::size_t k = 1; k < ruled.size(); ++k)
            EXPECT_GE(ruled[k] - ruled[k - 1], mmToTwips(needed) - 1) << k;
    }
}

TEST(PrintLayout, ADateThatIsNoDateCannotBeDrawn)
{
    // The plan takes any text as a date, since it is read as a date only when the page is drawn;
    // the exception therefore comes from DrawPage.
    const PagePlan p = plan(1, {}, QStringLiteral("明天"));
    RecordingSurface r;
    EXPECT_ANY_THROW(DrawPage(r, defaults(1), eightColumns(), p, {}, 0, 0, 1, false));
}

} // namespace
