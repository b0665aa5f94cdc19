// The ledger page: formats and their dimensions, the digit cells of amount columns, paging by keys
// and column resizing by dragging, asserted on the page's state and on a recording canvas.
#include "ledger/ledgerpage/BookFormats.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/ui/KeyCodes.h"

#include <QImage>
#include <algorithm>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using ledgerpage::Box;

// One text the page drew, with its box and colour; RecordingCanvas collects these in drawing
// order, so a test can compare positions, digits and colours without rendering pixels.
struct TextOp {
    Box box;
    QString text;
    QColor colour;
};

// Stands in for the real canvas and keeps what the tests assert on: texts and highlight boxes.
// Fills, frames and lines are dropped, and so are the int and the font passed with a text. Nothing
// is reset between draws, so a test that counts operations takes a fresh canvas.
class RecordingCanvas : public ledgerpage::PageCanvas {
public:
    void fill(const Box&, const QColor&) override {}
    void frame(const Box&, const QColor&) override {}
    void line(int, int, int, int, const QColor&, int) override {}
    void text(const Box& box, const QString& text, int, const QColor& colour, const QFont&) override
    {
        texts.push_back({box, text, colour});
    }
    void highlight(const Box& box) override { highlighted.push_back(box); }
    std::vector<TextOp> texts;
    std::vector<Box> highlighted;
};

// A general-ledger page of 20 lines (the head takes three, so 17 data rows a page).
class PageTest : public ::testing::Test {
protected:
    // Leaves the page without rows of its own choosing: a test calls fill, or setRows and refresh,
    // before it relies on cell rectangles.
    void SetUp() override
    {
        page.resize(900, 534);
        page.setAccountFormat(1);
    }
    // Row 0 is the head, hence the extra row: fill(50) makes 51 rows with the data in 1 to 50. The
    // refresh after setRows lays the page out, writes the head texts and puts the current cell
    // back to row 1, column 3.
    void fill(int dataRows)
    {
        page.setRows(dataRows + 1);
        page.refresh();
    }
    XAccount page;
};

TEST_F(PageTest, AnalysisFormatFollowsItsCountsAndMarksItsDigitColumns)
{
    page.setAccountFormat(9);
    page.setBorrowCount(3);
    page.setLendCount(2);
    // Nine columns of the format itself plus the analysis columns: 9 + 3 + 2 = 14.
    ASSERT_EQ(page.Cols(), 14);
    page.refresh();
    std::vector<int> digits;
    for (int c = 0; c < page.Cols(); ++c)
        if (page.IsNumber(c))
            digits.push_back(c);
    // Columns 5, 6 and 8 belong to the format; 9 to 13 are the five analysis columns that the two
    // counts added.
    EXPECT_EQ(digits, (std::vector<int>{5, 6, 8, 9, 10, 11, 12, 13}));

    page.setCols(3);
    EXPECT_EQ(page.Cols(), 14) << "a format's own column count wins";
    // A negative count is taken as zero, so the three debit columns go and 14 becomes 11.
    page.setBorrowCount(-3);
    EXPECT_EQ(page.BorrowCount(), 0);
    EXPECT_EQ(page.Cols(), 11);
}

// Format 1 has a fixed set of seven columns, so neither setCols nor an analysis count may change
// it; the refused count reads back as 0 rather than being kept for later.
TEST_F(PageTest, FixedFormatsKeepTheirColumnsAndRefuseAnalysisCounts)
{
    page.setCols(20);
    EXPECT_EQ(page.Cols(), 7);
    page.setBorrowCount(5);
    EXPECT_EQ(page.BorrowCount(), 0);
    EXPECT_EQ(page.Cols(), 7);
    EXPECT_EQ(page.AccountCaption(), QStringLiteral("总 分 类 账"));
    EXPECT_EQ(page.FixCols(), 3);
}

TEST_F(PageTest, ResizingKeepsSurvivingTextsAndWipesColumnSettings)
{
    page.setRows(10);
    page.refresh();
    // Set before the row count changes, because the point is that the change discards them.
    page.setMultiHead(4, true);
    page.setColAlignment(2, 2);
    for (int r = 0; r < 10; ++r)
        page.setTextArray(r, 2, QString::number(r));
    // Rows 0 to 3 survive, so the text "3" is in the last row kept.
    page.setRows(4);
    EXPECT_EQ(page.TextArray(3, 2), QStringLiteral("3"));
    EXPECT_FALSE(page.MultiHead(4)) << "MultiHead must be set after the last change of Rows";
    EXPECT_EQ(page.ColAlignment(2), 0);
    // Growing back brings row 4 as a blank one: texts cut off by the smaller count are gone, not
    // hidden.
    page.setRows(10);
    EXPECT_EQ(page.TextArray(3, 2), QStringLiteral("3"));
    EXPECT_EQ(page.TextArray(4, 2), QString());
}

// A window's table read in place: the page shows it, a write takes that row over with its other
// cells, and Clear or the next source ends the reading.
TEST_F(PageTest, SourcedRowsReadTheWindowTableUntilWrittenOrCleared)
{
    // The outer index is the column and the inner one the data row, so cell (2, 1) is table[1][1],
    // "-250".
    std::vector<QStringList> table{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
                                   {QStringLiteral("100"), QStringLiteral("-250"), QString()},
                                   {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}};
    // Captures the table by reference, so later changes to it show through. Row 1 of the page is
    // entry 0 of a column, and a column or row outside the table gives an empty text, as column 5
    // does below.
    const auto reader = [&table](int row, int col) {
        return col < static_cast<int>(table.size()) && row - 1 < table[col].size() ? table[col][row - 1] : QString();
    };
    fill(3);
    page.setRowSource(1, 3, reader);
    EXPECT_EQ(page.TextArray(2, 0), QStringLiteral("2"));
    EXPECT_EQ(page.TextArray(2, 1), QStringLiteral("-250"));
    EXPECT_EQ(page.TextArray(2, 2), QStringLiteral("乙"));
    EXPECT_EQ(page.TextArray(2, 5), QString());
    EXPECT_EQ(page.TextArray(0, 2), QStringLiteral("摘要")) << "the head row stays the page's own";

    RecordingCanvas canvas;
    page.drawPage(canvas);
    const auto drawn = [&canvas](const QString& text) {
        return std::any_of(canvas.texts.begin(), canvas.texts.end(), [&](const TextOp& op) { return op.text == text; });
    };
    EXPECT_TRUE(drawn(QStringLiteral("丙")));

    // Writing one cell copies the rest of row 2 into the page. The table is changed only
    // afterwards, so "-250" shows that the copy was made at the write, while row 1 still follows
    // the table to "7".
    page.setTextArray(2, 0, QStringLiteral("改"));
    table[1][1] = QStringLiteral("999");
    table[1][0] = QStringLiteral("7");
    EXPECT_EQ(page.TextArray(2, 0), QStringLiteral("改"));
    EXPECT_EQ(page.TextArray(2, 1), QStringLiteral("-250")) << "a written row keeps the cells it had";
    EXPECT_EQ(page.TextArray(1, 1), QStringLiteral("7")) << "other rows still read the table";

    // Drops row 3 and keeps 0 to 2, both the sourced row 1 and the written row 2.
    page.setRows(3);
    EXPECT_EQ(page.TextArray(1, 2), QStringLiteral("甲")) << "rows kept keep their texts";
    EXPECT_EQ(page.TextArray(2, 0), QStringLiteral("改"));
    page.Clear();
    EXPECT_EQ(page.TextArray(1, 0), QString());
    page.setRowSource(1, 2, reader);
    // An empty range with an empty reader ends the reading without putting another source in its
    // place.
    page.setRowSource(0, 0, {});
    EXPECT_EQ(page.TextArray(1, 0), QString());
}

// A quantity or price column grows to its widest text in any row, the window's sourced rows and the
// page's own alike, and stays so through every layout until the page is filled again; a column wider
// than its texts and an amount's digit cells keep their widths.
TEST_F(PageTest, WidenedTextColumnsShowTheirWidestFigureWholeThroughEveryLayout)
{
    page.setAccountFormat(7); // the quantity detail ledger: quantities 5, 6, 8 and the price 9, 70 wide
    const QString widest = QStringLiteral("-1234567.123456");
    std::vector<QStringList> table(14, QStringList(3));
    table[5] = QStringList{QStringLiteral("1"), widest, QStringLiteral("本期合计")};
    table[8] = QStringList{QStringLiteral("0.000000000000"), QString(), QString()}; // a zero, drawn blank
    table[9] = QStringList{QStringLiteral("1.5"), QStringLiteral("2"), QString()};
    table[10] = QStringList{QStringLiteral("100"), QString(), QString()};
    page.setRows(4);
    page.setRowSource(1, 3, [&table](int row, int col) {
        return col < static_cast<int>(table.size()) && row - 1 < table[col].size() ? table[col][row - 1] : QString();
    });
    // Takes row 3 over from the source, so column 6 has its widest text in a row of the page's
    // own, while column 5 has it in sourced row 2.
    page.setTextArray(3, 6, QStringLiteral("98765432.12"));
    // Called before the first layout; the widths must still hold after the refresh that follows.
    page.WidenToContents({5, 6, 9, 10});
    page.refresh();
    // Gives the first text drawn for a cell, or an empty one when nothing is drawn. Comparing it
    // with the stored text tells whether the figure was shown whole.
    const auto shown = [this](int row, int col) {
        RecordingCanvas canvas;
        page.drawCellText(canvas, row, col, page.TextArray(row, col));
        return canvas.texts.empty() ? QString() : canvas.texts.front().text;
    };
    EXPECT_EQ(shown(2, 5), widest);
    EXPECT_EQ(shown(3, 6), QStringLiteral("98765432.12"));
    EXPECT_GT(page.ColWidth(5), page.ColWidth(6)) << "each column as wide as its own widest";
    EXPECT_EQ(page.ColWidth(9), 70);
    // The zero in column 8 has many decimals but is drawn blank, so it must not widen the column.
    page.WidenToContents({8});
    EXPECT_EQ(page.ColWidth(8), 70);
    EXPECT_EQ(page.ColWidth(10), ledgerpage::kAmountColumnWidth);
    const int widened = page.ColWidth(5);
    page.resize(1200, 534);
    page.refresh();
    EXPECT_EQ(page.ColWidth(5), widened);

    // once laid out, a column widens at once
    page.setTextArray(1, 8, widest);
    // Proves the figure does not fit at the format's width; otherwise the check after widening
    // would show nothing.
    EXPECT_NE(shown(1, 8), widest);
    page.WidenToContents({8});
    // The same figure as in column 5 gives the same width. The next column's left edge has to move
    // along with it, without another refresh.
    EXPECT_EQ(page.ColWidth(8), widened);
    EXPECT_EQ(page.CellRect(1, 9).left, page.CellRect(1, 8).right);
    EXPECT_EQ(shown(1, 8), widest);

    // A refresh alone kept the widened columns above; with a new row count before it they fall
    // back to the format's 70.
    page.setRows(3);
    page.refresh();
    EXPECT_EQ(page.ColWidth(5), 70) << "a page filled anew has the format's widths until widened again";
}

// A head text written by a window lasts until the next refresh, which restores the format's own.
// The current cell returns to the first data row and to column 3, the first one after the three
// fixed columns.
TEST_F(PageTest, RefreshRewritesTheFormatHeadsAndResetsTheCurrentCell)
{
    fill(3);
    page.setTextArray(0, 2, QStringLiteral("窗口的标题"));
    page.setRow(3);
    page.refresh();
    EXPECT_EQ(page.TextArray(0, 2), QStringLiteral("摘要"));
    EXPECT_EQ(page.Row(), 1);
    EXPECT_EQ(page.Col(), 3);
}

// ---------------------------------------------------------------- digit cells

std::vector<TextOp> digitsDrawn(XAccount& page, const QString& text)
{
    // Draws the text as if it stood in row 1, column 3, an amount column of format 1, without
    // storing it in the page.
    RecordingCanvas canvas;
    page.drawCellText(canvas, 1, 3, text);
    return canvas.texts;
}

TEST_F(PageTest, NegativeAmountIsDrawnRedOneDigitPerCellFromTheCents)
{
    fill(2);
    const Box cell = page.CellRect(1, 3);
    ASSERT_EQ(cell.right - cell.left, ledgerpage::kAmountColumnWidth);
    // The amount is in cents: -2500.75 is passed as "-250075". The minus sign takes no cell and
    // shows only as red, which leaves six operations.
    const auto ops = digitsDrawn(page, QStringLiteral("-250075"));
    ASSERT_EQ(ops.size(), 6u);
    const QString expected = QStringLiteral("570052"); // 分 角 元 十 百 千
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ops[i].text, expected.mid(i, 1)) << i;
        // Cells are 10 apart, counted from the right edge: the first digit starts at right - 12,
        // the sixth at right - 62.
        EXPECT_EQ(ops[i].box.left, cell.right - 10 * i - 12) << i;
        EXPECT_EQ(ops[i].colour, ledgerpage::kRed);
    }
    EXPECT_EQ(digitsDrawn(page, QStringLiteral("1")).front().colour, ledgerpage::kInk);
}

TEST_F(PageTest, ZeroEmptyAndNonNumericAmountsDrawNothing)
{
    fill(2);
    for (const QString& text : {QStringLiteral("0"), QStringLiteral("abc"), QString()})
        EXPECT_TRUE(digitsDrawn(page, text).empty()) << text.toStdString();
}

// An amount column holds every figure the book stores, 13 integer digits and the cents, negative too;
// a figure its cells cannot hold (a column narrowed by hand) fills them with "#", never its last digits.
TEST_F(PageTest, AmountIsDrawnWholeOrAsHashesAcrossItsCells)
{
    fill(2);
    const struct {
        const char* cents;
        int width; // 0: the column as laid out
        const char* drawn; // from 分 leftwards
    } cases[] = {
        {"123456789012345", 0, "543210987654321"},
        {"-999999999999999", 0, "999999999999999"},
        {"123456789012", 124, "210987654321"},
        {"1234567890123", 124, "############"},
    };
    for (const auto& c : cases) {
        // The narrowed width stays on the page for later cases, so those that use the laid-out
        // width have to come first.
        if (c.width) { // narrowed by dragging its border, as a user does
            const Box debit = page.CellRect(1, 3);
            page.pageMouseMove(debit.right, debit.top + 5);
            page.pageMouseDown(ui::vbLeftButton, 0, debit.right, debit.top + 5);
            // The release point is 3 past the wanted width and is cut back to whole cells: 127
            // becomes 124, which is 12 cells of 10 plus 4. Twelve digits fit there; thirteen give
            // twelve hashes.
            page.pageMouseUp(ui::vbLeftButton, 0, debit.left + c.width + 3, debit.top + 5);
            ASSERT_EQ(page.ColWidth(3), c.width);
        }
        QString drawn;
        // Digits arrive from the right, so the joined text is the amount reversed.
        for (const TextOp& op : digitsDrawn(page, QString::fromLatin1(c.cents)))
            drawn += op.text;
        EXPECT_EQ(drawn, QString::fromLatin1(c.drawn)) << c.cents << " in " << c.width;
    }
}

// The trailing space in the second text is enough to lose the red: the comparison does not trim.
TEST_F(PageTest, SpecialRowTextsAreRedAndOnlyOnExactMatch)
{
    fill(2);
    RecordingCanvas canvas;
    page.drawCellText(canvas, 1, 2, QStringLiteral("合计"));
    page.drawCellText(canvas, 1, 2, QStringLiteral("合计 "));
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].colour, ledgerpage::kRed);
    EXPECT_EQ(canvas.texts[1].colour, QColor(Qt::black));
}

TEST_F(PageTest, DirectionHeadIsSplitIntoTwoLines)
{
    fill(2);
    RecordingCanvas canvas;
    page.drawCellText(canvas, 0, 5, QStringLiteral("借贷"));
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].text, QStringLiteral("借"));
    EXPECT_EQ(canvas.texts[1].text, QStringLiteral("贷"));
    EXPECT_LT(canvas.texts[0].box.bottom, canvas.texts[1].box.top);
}

TEST_F(PageTest, ClickInAFixedColumnHighlightsTheRestOfTheRow)
{
    fill(2);
    // Column 2 is the last fixed column. It becomes the current one, but the highlight covers the
    // free columns 3 to 6 in a single box.
    const Box summary = page.CellRect(1, 2);
    page.pageMouseDown(ui::vbLeftButton, 0, summary.left + 5, summary.top + 5);
    EXPECT_EQ(page.Row(), 1);
    EXPECT_EQ(page.Col(), 2);
    RecordingCanvas canvas;
    page.drawPage(canvas);
    ASSERT_EQ(canvas.highlighted.size(), 1u);
    EXPECT_EQ(canvas.highlighted[0].left, page.CellRect(1, 3).left);
    EXPECT_EQ(canvas.highlighted[0].right, page.CellRect(1, 6).right);
}

// The current cell is marked, not blacked out: the paper under it is tinted and the digits drawn
// on it keep their ink.
TEST(PageHighlight, DigitsUnderTheCurrentCellKeepTheirColour)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ledgerpage::PainterCanvas canvas(painter);
    canvas.fill({0, 0, 40, 20}, Qt::white);
    canvas.line(10, 2, 10, 18, ledgerpage::kInk, 1);
    canvas.line(20, 2, 20, 18, ledgerpage::kRed, 1);
    canvas.highlight({0, 0, 40, 20});
    // Painting is finished before the pixels are read.
    painter.end();
    EXPECT_EQ(QColor(image.pixel(10, 10)), ledgerpage::kInk);
    // Only the red channel is compared, so this leaves open whether the tint changes the green and
    // blue of a red digit.
    EXPECT_EQ(QColor(image.pixel(20, 10)).red(), 255);
    EXPECT_EQ(QColor(image.pixel(30, 10)), ledgerpage::kHighlight) << "the paper is tinted";
}

// ---------------------------------------------------------------- paging and input

TEST_F(PageTest, PageDownHidesAPageOfRowsAndStopsAtTheLastPage)
{
    fill(50);
    ASSERT_EQ(page.LinesPerPage(), 20);
    // 50 data rows at 17 a page need three pages, the last one not full.
    EXPECT_EQ(page.PageCounts(), 3);
    EXPECT_EQ(page.pageCount(), 1);
    // The page is not shown in this test, so plain isVisible would be false; isVisibleTo asks
    // whether the bar would appear along with its parent.
    EXPECT_TRUE(page.VS->isVisibleTo(&page));

    page.pageKeyDown(ui::vbKeyPageDown, 0);
    // Paging hides rows by giving them height 0: rows 1 to 17 go and 18 becomes the first on view.
    EXPECT_EQ(page.Row(), 18);
    EXPECT_EQ(page.RowHeight(17), 0);
    EXPECT_EQ(page.RowHeight(18), 20);
    EXPECT_EQ(page.pageCount(), 2);

    page.pageKeyDown(ui::vbKeyPageDown, 0);
    // A full step would land on 35, but the last page is kept full: 50 - 17 + 1 = 34.
    EXPECT_EQ(page.Row(), 34);
    EXPECT_EQ(page.RowHeight(33), 0);
    EXPECT_EQ(page.RowHeight(34), 20);

    page.pageKeyDown(ui::vbKeyPageDown, 0);
    EXPECT_EQ(page.Row(), 34);
    EXPECT_EQ(page.RowHeight(34), 20);

    // Page Up restores a whole page from the bottom of the hidden rows: 33 down to 17.
    page.pageKeyDown(ui::vbKeyPageUp, 0);
    // The 17 rows restored start at 17, not at 18 where the first Page Down stopped, because
    // paging back counts from the clamped last page.
    EXPECT_EQ(page.Row(), 17);
    EXPECT_EQ(page.RowHeight(16), 0);
    EXPECT_EQ(page.RowHeight(17), 20);
}

TEST_F(PageTest, ShortPageHasOnePageAndNoScrollBar)
{
    fill(5);
    EXPECT_EQ(page.PageCounts(), 1);
    EXPECT_EQ(page.pageCount(), 1);
    EXPECT_FALSE(page.VS->isVisibleTo(&page));
}

TEST_F(PageTest, ArrowsStopAtTheFirstDataRowAndTheFirstFreeColumn)
{
    fill(5);
    page.pageKeyDown(ui::vbKeyUp, 0);
    page.pageKeyDown(ui::vbKeyLeft, 0);
    EXPECT_EQ(page.Row(), 1);
    EXPECT_EQ(page.Col(), 3);
    page.pageKeyDown(ui::vbKeyDown, 0);
    page.pageKeyDown(ui::vbKeyRight, 0);
    EXPECT_EQ(page.Row(), 2);
    EXPECT_EQ(page.Col(), 4);
}

TEST_F(PageTest, DraggingABorderGivesWholeDigitCells)
{
    struct Case {
        int offset;
        int width;
    };
    // Released 37 from the column's left edge, the width is cut to three cells, 3 * 10 + 4 = 34.
    // At 3 no cell fits and 4 remains. Left of the column's own edge, at -9, the column has its
    // standard width.
    for (const Case& c : {Case{37, 34}, Case{3, 4}, Case{-9, ledgerpage::kAmountColumnWidth}}) {
        fill(5);
        const Box debit = page.CellRect(2, 3);
        // Hovering over the border brings up the resize cursor; the assertion stops the test if
        // the press would not land on a border.
        page.pageMouseMove(debit.right, debit.top + 5);
        ASSERT_TRUE(page.IsResizeCursor());
        QSignalSpy down(&page, &XAccount::MouseDown);
        page.pageMouseDown(ui::vbLeftButton, 0, debit.right, debit.top + 5);
        EXPECT_EQ(down.count(), 1);
        page.pageMouseUp(ui::vbLeftButton, 0, debit.left + c.offset, debit.top + 5);
        EXPECT_EQ(page.ColWidth(3), c.width) << c.offset;
    }
}

TEST_F(PageTest, PressBelowTheLastRowSelectsItAndReportsTheMouse)
{
    fill(3);
    QSignalSpy down(&page, &XAccount::MouseDown);
    const Box debit = page.CellRect(1, 4);
    // Three rows leave empty grid beneath them. The press selects the last row, and although its x
    // lies in column 4 the current column remains 3.
    page.pageMouseDown(ui::vbLeftButton, 0, debit.left + 5, page.Grid().bottom - 5);
    EXPECT_EQ(page.Row(), 3);
    EXPECT_EQ(page.Col(), 3) << "the column stays";
    EXPECT_EQ(down.count(), 1);

    page.pageMouseDown(ui::vbLeftButton, 0, debit.left + 5, debit.top + 5);
    EXPECT_EQ(page.Row(), 1);
    EXPECT_EQ(down.count(), 1) << "a press in a cell raises no MouseDown";
}

} // namespace
