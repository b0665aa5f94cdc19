/*
 * Checks the path from a grid snapshot to printed pages. JudgePageNumber cuts the grid into row
 * and column bands, layoutPage turns one page number and those breaks into positioned texts and
 * lines, and printPages sends a sequence of such pages to a surface. The breaks must come from the
 * same grid and page geometry as the job, because layoutPage takes them as given. Most tests build
 * a grid whose cell texts name their own position, so the texts found on a page show which rows
 * and columns landed there.
 */
#include "reports/engine/GridPrintEngine.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/GridOnScreen.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

// A grid of cols × rows cells of the given sizes in twips, the texts "r,c", one header row.
GridSnapshot sizedGrid(int rows, int cols, int colTwips, int rowTwips)
{
    // fromRows takes one string per row with tabs between the cells. The widths and heights are
    // replaced afterwards, one entry per column and per row, so paging depends on the sizes passed
    // in and not on the texts.
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << QStringLiteral("%1,%2").arg(r).arg(c);
        lines << cells.join(u'\t');
    }
    GridSnapshot g = GridSnapshot::fromRows(lines);
    g.colWidth.assign(size_t(cols), colTwips);
    g.rowHeight.assign(size_t(rows), rowTwips);
    return g;
}

PageGeometry a4() { return PageGeometry{}; } // 210 × 297, margins 12.7

PrintJob jobOf(const GridSnapshot& grid)
{
    PrintJob job;
    job.grid = grid;
    job.page = a4();
    job.title = QStringLiteral("测试表");
    job.company = QStringLiteral("测试公司");
    job.date = QStringLiteral("2024年3月");
    return job;
}

} // namespace

TEST(ColumnFitting, WidestTrimmedTextPlusMarginOnlyGrowsByMoreThanTheMargin)
{
    struct Case { const char* name; std::vector<int> widths; int expected; };
    // A text wider than the width so far sets it to the text plus 100. In the second case 500
    // gives 600, 550 stays under that, and 620 gives 720. Empty texts measure 0, which is not
    // above the starting 0, so no margin is added.
    const Case cases[] = {
        {"a wider text within the margin keeps the width", {500, 590}, 600},
        {"each text beyond the margin widens the column", {500, 550, 620}, 720},
        {"narrower texts after the widest change nothing", {620, 100, 300}, 720},
        {"a column of empty texts disappears", {0, 0}, 0},
    };
    for (const Case& c : cases) {
        QStringList texts;
        for (size_t i = 0; i < c.widths.size(); ++i)
            texts << QStringLiteral("  t%1  ").arg(i);
        // The fake measure ignores the text and hands out the widths in order, so it relies on
        // being called once per text, first to last. The blanks around each text let it check that
        // trimming happens before measuring.
        size_t next = 0;
        const auto measure = [&](const QString& text) {
            EXPECT_EQ(text, text.trimmed()) << c.name;
            return c.widths[next++];
        };
        EXPECT_EQ(PUB_Report::fittedColumnWidth(texts, measure), c.expected) << c.name;
    }
}

TEST(GridPaging, TwoPagesWideAndThreeLongGiveSixPagesNumberedAcrossFirst)
{
    // Usable: 210 − 12.7 − 6 = 191.3 mm across; 297 − 12.7 − 16.53315 − 12.7 ≈ 255 mm down.
    // Columns of 60 mm: three to a band. Rows of 80 mm: three on page 1, then the header and two rows.
    const GridSnapshot grid = sizedGrid(7, 6, int(60 * TwipsPerMm), int(80 * TwipsPerMm));
    const PageBreaks b = JudgePageNumber(grid, a4(), false);
    // The breaks are first indexes of bands, with the column or row count as the end mark. Across,
    // 3 × 60 = 180 mm fits in 191.3 and a fourth column does not. Down, rows 0–2 take 240 mm;
    // later pages spend 80 mm on the repeated header, which leaves room for rows 3–4 and then 5–6.
    EXPECT_EQ(b.cb, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(b.rb, (std::vector<int>{0, 3, 5, 7}));
    ASSERT_EQ(b.columnBands(), 2);
    ASSERT_EQ(b.rowBands(), 3);
    EXPECT_EQ(b.pageCount(), 6);
    // Pages count from 1, bands from 0. With two column bands, page 2 is still in the first row
    // band but one band to the right, and page 3 starts the second row band at the left.
    EXPECT_EQ(b.rowBandOf(2), 0);
    EXPECT_EQ(b.columnBandOf(2), 1);
    EXPECT_EQ(b.rowBandOf(3), 1);
    EXPECT_EQ(b.columnBandOf(3), 0);
}

TEST(GridPaging, ColumnWiderThanTheUsableWidthStandsAlone)
{
    GridSnapshot grid = sizedGrid(2, 3, int(50 * TwipsPerMm), 300);
    // 200 mm exceeds the usable 191.3, so no break can make this column fit. It must still get a
    // band, with a break before and after it, or paging would drop it or never move on.
    grid.colWidth[1] = int(200 * TwipsPerMm);
    EXPECT_EQ(JudgePageNumber(grid, a4(), false).cb, (std::vector<int>{0, 1, 2, 3}));
}

TEST(GridPaging, DepartmentPagingBreaksAfterTheTotalWithOneBlankOnly)
{
    // Row 2 has one blank inside the total's text and row 4 has two. Only the first ends a
    // department, so the break falls at 3 and none at 5. Without department paging the six rows
    // stay on one page.
    GridSnapshot grid = GridSnapshot::fromRows({QStringLiteral("部门\t金额"), QStringLiteral("张三\t1"),
                                                QStringLiteral("合 计\t1"), QStringLiteral("李四\t2"),
                                                QStringLiteral("合  计\t2"), QStringLiteral("王五\t3")});
    EXPECT_EQ(JudgePageNumber(grid, a4(), true).rb, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(JudgePageNumber(grid, a4(), false).rb, (std::vector<int>{0, 6}));
}

TEST(GridPrintRun, PageRangeOrderFollowsCollation)
{
    // The arguments are first page, last page, copies and collation. Uncollated copies of a page
    // follow each other; collated ones repeat the whole range.
    EXPECT_EQ(printSequence(2, 3, 2, false), (std::vector<int>{2, 2, 3, 3}));
    EXPECT_EQ(printSequence(2, 3, 2, true), (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(printSequence(1, 1, 1, true), (std::vector<int>{1}));
}

TEST(GridPrintRun, EveryPageOnASheetOfItsOwn)
{
    const PrintJob job = jobOf(sizedGrid(7, 6, int(60 * TwipsPerMm), int(80 * TwipsPerMm)));
    const PageBreaks b = JudgePageNumber(job.grid, job.page, false);
    printing::RecordingSurface printer(true);
    printPages(printer, job, b, printSequence(2, 3, 2, false));
    // The sequence is 2, 2, 3, 3, so two pages in two copies make four sheets. The surface numbers
    // its sheets from 1: sheets 1 and 2 are both page 2 (columns 3–5 of the first rows), sheet 3
    // is page 3 (row 3 from column 0).
    EXPECT_EQ(printer.pageCount(), 4);
    EXPECT_TRUE(printer.texts(1).contains(QStringLiteral("1,3")));
    EXPECT_TRUE(printer.texts(2).contains(QStringLiteral("1,3")));
    EXPECT_TRUE(printer.texts(3).contains(QStringLiteral("3,0")));
    EXPECT_FALSE(printer.texts(3).contains(QStringLiteral("3,3")));
}

TEST(GridPageLayout, LowerPagesRepeatTheHeaderRowsButNotTheFirstColumns)
{
    const PrintJob job = jobOf(sizedGrid(7, 6, int(60 * TwipsPerMm), int(80 * TwipsPerMm)));
    const PageBreaks b = JudgePageNumber(job.grid, job.page, false);
    const PageModel page4 = layoutPage(job, b, 4, DrawTarget{}); // rows 3–4, columns 3–5
    const QStringList texts = page4.textStrings();
    EXPECT_TRUE(texts.contains(QStringLiteral("0,3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("4,5")));
    EXPECT_FALSE(texts.contains(QStringLiteral("3,0")));
    EXPECT_FALSE(texts.contains(QStringLiteral("0,0")));
    EXPECT_FALSE(texts.contains(QStringLiteral("1,3")));
    // find gives a pointer that is dereferenced below, so a missing cell has to stop the test
    // here.
    ASSERT_TRUE(page4.find(QStringLiteral("0,3")) && page4.find(QStringLiteral("3,3")));
    EXPECT_LT(page4.find(QStringLiteral("0,3"))->y, page4.find(QStringLiteral("3,3"))->y);
    // The header sits directly above the band's first row.
    EXPECT_NEAR(page4.find(QStringLiteral("3,3"))->y - page4.find(QStringLiteral("0,3"))->y, 80, 0.01);
}

TEST(GridPageLayout, HeaderOnThePagesAcrossTheFirstRowsUnlessEveryPageIsAskedPageNumbersAlways)
{
    PrintJob job = jobOf(sizedGrid(7, 6, int(60 * TwipsPerMm), int(80 * TwipsPerMm)));
    // check3 turns on the page numbers and check1, set further down, repeats the header on the
    // lower pages. With two column bands, pages 1 and 2 lie across the first rows, while page 3
    // begins the second row band and so loses company and reviewer lines but keeps its number.
    job.settings.check3 = true;
    const PageBreaks b = JudgePageNumber(job.grid, job.page, false);
    const QStringList first = layoutPage(job, b, 1, DrawTarget{}).textStrings();
    const QStringList second = layoutPage(job, b, 2, DrawTarget{}).textStrings();
    const QStringList third = layoutPage(job, b, 3, DrawTarget{}).textStrings();
    for (const QString& t : {QStringLiteral("制表单位：测试公司"), QStringLiteral("审核人："), QStringLiteral("测试表")}) {
        EXPECT_TRUE(first.contains(t)) << t.toStdString();
        EXPECT_TRUE(second.contains(t)) << t.toStdString();
    }
    EXPECT_FALSE(third.contains(QStringLiteral("制表单位：测试公司")));
    EXPECT_FALSE(third.contains(QStringLiteral("审核人：")));
    EXPECT_TRUE(third.contains(QStringLiteral("第 3 页")));
    job.settings.check1 = true;
    EXPECT_TRUE(layoutPage(job, b, 3, DrawTarget{}).textStrings().contains(QStringLiteral("制表日期：2024年3月")));
}

TEST(GridPageLayout, KeyColumnsStandAtTheLeftOfEveryPageAcross)
{
    ui::FlexGrid source;
    // The number of fixed columns in the window's grid is what becomes the number of key columns
    // in print, so snapshotOf must carry it over.
    source.setCols(6);
    source.setRows(7);
    source.setFixedCols(1);
    EXPECT_EQ(snapshotOf(source).fixedCols, 1);

    GridSnapshot grid = sizedGrid(7, 6, int(60 * TwipsPerMm), int(80 * TwipsPerMm));
    grid.fixedCols = 1;
    const PrintJob job = jobOf(grid);
    // 191.3 mm across: 0–2 on page 1, then the key column with 3–4, then with 5.
    const PageBreaks b = JudgePageNumber(grid, job.page, false);
    EXPECT_EQ(b.cb, (std::vector<int>{0, 3, 5, 6}));
    EXPECT_EQ(b.keyCols, 1);
    const PageModel second = layoutPage(job, b, 2, DrawTarget{});
    const QStringList texts = second.textStrings();
    for (const char* cell : {"0,0", "1,0", "2,0", "0,3", "1,3", "2,4"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(cell))) << cell;
    // Column 2 belongs to page 1 and is no key column, so it must not come along with column 0.
    EXPECT_FALSE(texts.contains(QStringLiteral("1,2")));
    EXPECT_LT(second.find(QStringLiteral("1,0"))->x, second.find(QStringLiteral("1,3"))->x);
    EXPECT_NEAR(second.find(QStringLiteral("1,0"))->y, second.find(QStringLiteral("1,3"))->y, 0.01);
    EXPECT_TRUE(texts.contains(QStringLiteral("测试表")));
    const QStringList third = layoutPage(job, b, 3, DrawTarget{}).textStrings();
    EXPECT_TRUE(third.contains(QStringLiteral("1,0")) && third.contains(QStringLiteral("1,5")));
    EXPECT_FALSE(layoutPage(job, b, 1, DrawTarget{}).textStrings().contains(QStringLiteral("1,5")));

    // Key columns that leave no room for the widest other column are not repeated.
    grid.colWidth[0] = int(150 * TwipsPerMm);
    // A key column of 150 mm leaves 191.3 − 150 = 41.3 mm, less than the 60 mm of the other
    // columns. Repeating it would leave no room to print them beside it.
    EXPECT_EQ(JudgePageNumber(grid, job.page, false).keyCols, 0);
}

TEST(GridPageLayout, GroupHeadingSpansItsSubColumnsAndStartsAgainOnTheNextSidePage)
{
    // The second argument makes the first two rows header rows. Equal neighbouring header texts
    // merge, A across columns 0–2 and E down both rows, so each is expected once and not per cell.
    GridSnapshot grid = GridSnapshot::fromRows(
        {QStringLiteral("A\tA\tA\tE"), QStringLiteral("B\tC\tD\tE"), QStringLiteral("1\t2\t3\t4")}, 2);
    const PrintJob job = jobOf(grid);
    const PageBreaks whole = JudgePageNumber(grid, job.page, false);
    const PageModel one = layoutPage(job, whole, 1, DrawTarget{});
    EXPECT_EQ(one.textStrings().count(QStringLiteral("A")), 1);
    EXPECT_EQ(one.textStrings().count(QStringLiteral("E")), 1);
    // A centred over its three sub-columns, E centred over both header rows.
    const double x0 = one.find(QStringLiteral("B"))->x;
    EXPECT_GT(one.find(QStringLiteral("A"))->x, x0);
    EXPECT_GT(one.find(QStringLiteral("E"))->y, one.find(QStringLiteral("A"))->y);

    PageBreaks split = whole;
    // This break cuts through the A group, leaving columns 0–1 on page 1 and column 2 with E on
    // page 2. The heading has to be drawn again over the part on page 2, or D would stand there
    // without its group.
    split.cb = {0, 2, 4};
    EXPECT_EQ(layoutPage(job, split, 1, DrawTarget{}).textStrings().count(QStringLiteral("A")), 1);
    const QStringList second = layoutPage(job, split, 2, DrawTarget{}).textStrings();
    EXPECT_TRUE(second.contains(QStringLiteral("A")));
    EXPECT_TRUE(second.contains(QStringLiteral("D")));
}

// A text too long for its cell keeps its first characters; a figure too long for it is printed as "#"
// across the cell, never part of its digits (wherever its column aligns), and a figure that fits whole.
TEST(GridPageLayout, TextTooLongForItsCellIsCutAndAFigureIsPrintedWholeOrAsFill)
{
    GridSnapshot grid = GridSnapshot::fromRows({QStringLiteral("金额\t其他\t名称\t短"),
                                                QStringLiteral("1,234,567,890,123.00\t-1234567890123\t甲乙丙丁戊己庚辛\t1,500.00")});
    grid.colWidth = {600, 600, 600, 1200};
    grid.colAlignment = {7, 6, 1, 7};
    const PrintJob job = jobOf(grid);
    const PageModel page = layoutPage(job, JudgePageNumber(grid, job.page, false), 1, DrawTarget{});
    const double cellWidth = 600 / TwipsPerMm;
    // Collects the body row by position: below the header's line, which leaves out title and
    // header, and above the grid's bottom edge, which leaves out the footer. The texts are then
    // indexed by column, so the count is asserted first.
    QStringList shown;
    for (const PageModel::Text& t : page.texts)
        if (t.y > page.find(QStringLiteral("金额"))->y && t.y < page.lastBottom)
            shown << t.text;
    ASSERT_EQ(shown.size(), 4);
    for (const int figure : {0, 1}) {
        // An empty string would equal a fill of length 0 in the next check, so emptiness is ruled
        // out separately.
        EXPECT_FALSE(shown[figure].isEmpty());
        EXPECT_EQ(shown[figure], QString(shown[figure].size(), u'#')) << shown[figure].toStdString();
    }
    EXPECT_TRUE(QStringLiteral("甲乙丙丁戊己庚辛").startsWith(shown[2]) && shown[2].size() < 8);
    EXPECT_EQ(shown[3], QStringLiteral("1,500.00"));
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(textWidth(job.settings.body, shown[i]), cellWidth);
    // Alignment 7 ends 0.5 from the right edge.
    const PageModel::Text* amount = page.find(shown[0]);
    // The grid is shifted right from the left margin by half of o, a tenth of the body font size,
    // so the cell's right edge is x0 plus its width.
    const double o = 0.1 * job.settings.body.Size;
    const double x0 = job.page.leftMm + o / 2;
    EXPECT_NEAR(amount->x + textWidth(job.settings.body, shown[0]), x0 + cellWidth - 0.5, 0.01);
}

// A padded total too wide with its blanks loses the blanks, not its words: "小  计", never "小".
TEST(GridPageLayout, PaddedTotalTooWideForItsCellLosesItsBlanksFirst)
{
    const printing::StdFont font{QStringLiteral("SimSun"), 9};
    const QString padded = QStringLiteral("   小  计 ");
    // The room lies between the two widths: the trimmed words fit with 0.2 to spare, the padded
    // text does not.
    const double room = textWidth(font, QStringLiteral("小  计")) + 0.2;
    ASSERT_GT(textWidth(font, padded), room);
    // Starts as true so that the check below proves fitCellText clears it: losing outer blanks
    // does not count as a cut. The blanks between the two characters belong to the text and stay.
    bool cut = true;
    EXPECT_EQ(fitCellText(padded, font, room, true, &cut), QStringLiteral("小  计"));
    EXPECT_FALSE(cut);
    EXPECT_EQ(fitCellText(padded, font, room, false), QStringLiteral("小  计"));
}

TEST(GridPageLayout, ReportWindowKeepsIndentedTotalsAndTrimsOtherTexts)
{
    GridSnapshot grid = GridSnapshot::fromRows({QStringLiteral("名称"), QStringLiteral("  合  计"),
                                                QStringLiteral("  现金  ")});
    grid.colWidth = {3000};
    PrintJob job = jobOf(grid);
    // In this variant blanks around ordinary texts are trimmed, while a total keeps its indent.
    // The Preview variant below has to keep the total's indent as well.
    job.variant = EngineVariant::ReportWindow;
    const QStringList texts = layoutPage(job, JudgePageNumber(grid, job.page, false), 1, DrawTarget{}).textStrings();
    EXPECT_TRUE(texts.contains(QStringLiteral("  合  计")));
    EXPECT_TRUE(texts.contains(QStringLiteral("现金")));
    job.variant = EngineVariant::Preview;
    EXPECT_TRUE(layoutPage(job, JudgePageNumber(grid, job.page, false), 1, DrawTarget{})
                    .textStrings()
                    .contains(QStringLiteral("  合  计")));
}

TEST(GridPageLayout, RulingDownToTheFooterAndTheOuterFrameOfThePrinter)
{
    const GridSnapshot grid = sizedGrid(3, 2, 1000, 300);
    PrintJob job = jobOf(grid);
    const PageBreaks b = JudgePageNumber(grid, job.page, false);
    const PageModel plain = layoutPage(job, b, 1, DrawTarget{});
    // This target stands for the screen preview, the default one for paper. Both are laid out from
    // the same breaks, so the four extra lines can come only from the target.
    const PageModel preview = layoutPage(job, b, 1, DrawTarget{false, 1, job.page.heightMm});
    EXPECT_EQ(plain.lines.size(), preview.lines.size() + 4) << "four frame lines on paper only";
    const double o = 0.1 * job.settings.body.Size;
    EXPECT_NEAR(plain.find(QStringLiteral("审核人："))->y, plain.lastBottom + o, 1e-9);

    job.settings.check2 = true;
    const PageModel ruled = layoutPage(job, b, 1, DrawTarget{});
    // With check2 the ruling runs on past the last row to a fixed height: the sheet less both
    // vertical margins and 1.3 text heights. The footer keeps its distance o below that bottom
    // instead of following the last row.
    const double expected = job.page.heightMm - job.page.downMm - job.page.upMm
                            - 1.3 * textHeight(job.settings.body, QStringLiteral("人"));
    EXPECT_NEAR(ruled.lastBottom, expected, 1e-9);
    // The grid has two columns, and each extra cell adds four lines.
    EXPECT_EQ(ruled.lines.size(), plain.lines.size() + 2 * 4) << "one extra cell per column";
    EXPECT_NEAR(ruled.find(QStringLiteral("审核人："))->y, expected + o, 1e-9);
}
