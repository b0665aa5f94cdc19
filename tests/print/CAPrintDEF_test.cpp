/*
 * Exercises the account book printer from loading to drawn pages. A loader turns parallel text
 * arrays into grid rows and columns according to AccountFormat; PrintB, PrintA or Preview then
 * divides them into pages by rows and by column groups and draws them on the output surface. The
 * loader tests read the grid directly, while the others search the recorded operations for labels,
 * texts and lines. Settings such as the format and rows per page are in place before the call that
 * uses them.
 */
#include "print/engine/CAPrintDEF.h"

#include "PrintFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using printing::RecordingSurface;
using namespace printtest;

namespace {

// Gives each test a book with a page setup and a recording surface as its output. The loader tests
// do without it because they never draw.
class BookPrinterTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        book.setPageSetup(bookSetup());
        book.setOutput(&paper);
    }
    CAPrintDEF book;
    RecordingSurface paper{true};
};

} // namespace

TEST(BookLoaders, AmountsAreCentsFormattedAndZeroIsEmpty)
{
    CAPrintDEF book;
    book.AccountFormat = 1;
    const QStringList amounts = {QStringLiteral("123456"), QStringLiteral("-50"), QStringLiteral("0"), QString(),
                                 QStringLiteral("-0"), QStringLiteral("-12345")};
    // The input is whole cents: "123456" becomes "1,234.56" and "-50" becomes "-0.50". "0", "-0"
    // and a null text all leave the cell empty.
    const QStringList shown = {QStringLiteral("1,234.56"), QStringLiteral("-0.50"), QString(), QString(), QString(),
                               QStringLiteral("-123.45")};
    const int n = static_cast<int>(amounts.size());
    book.ReadDataforGeneral(repeated(QStringLiteral("1"), n), repeated(QStringLiteral("2"), n),
                            repeated(QStringLiteral("摘要"), n), amounts, amounts, repeated(QStringLiteral("借"), n),
                            amounts);
    ASSERT_EQ(book.Grid().size(), amounts.size());
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(book.Grid()[k][3], shown[k]) << k;
        EXPECT_EQ(book.Grid()[k][6], shown[k]) << k;
        EXPECT_EQ(book.Grid()[k][5], QStringLiteral("借"));
    }
}

TEST(BookLoaders, QuantitiesStayAsGivenUnlessZero)
{
    CAPrintDEF book;
    book.AccountFormat = 11;
    // Quantities are not cents: "7.5000" keeps its four decimals, and only a zero is blanked.
    const QStringList q = {QStringLiteral("0.0000"), QStringLiteral("7.5000")};
    const QStringList t = repeated(QStringLiteral("x"), 2);
    book.ReadDataforListQuantity(t, t, t, t, t, q, q, t, q, q, t, t, t, t);
    EXPECT_EQ(book.Grid()[0][5], QString());
    EXPECT_EQ(book.Grid()[1][5], QStringLiteral("7.5000"));
    EXPECT_EQ(book.Columns().size(), 14u);
}

TEST(BookLoaders, AnalysisColumnsFollowTheDebitColumnsWithTheirHeadings)
{
    CAPrintDEF book;
    book.AccountFormat = 22;
    book.DebitMultiColumns = 2;
    book.CreditMultiColumns = 3;
    const QStringList t = {QStringLiteral("x")};
    // Each inner list is one grid row with a cell for each analysis column. Nine leading columns
    // come first, then two debit columns at index 9 and 10 and three credit columns at 11 to 13,
    // 14 in all. So the "200" lands at index 10 and the "500" at 13.
    book.ReadDataforSomeDebitSomeCredit(t, t, t, t, t, t, t, t, t, {{QStringLiteral("100"), QStringLiteral("200")}},
                                        {QStringLiteral("工资"), QStringLiteral("福利")},
                                        {{QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500")}},
                                        {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    ASSERT_EQ(book.Columns().size(), 14u);
    EXPECT_EQ(book.Columns()[9].title, QStringLiteral("工资"));
    EXPECT_EQ(book.Columns()[11].title, QStringLiteral("甲"));
    EXPECT_EQ(book.Grid()[0][10], QStringLiteral("2.00"));
    EXPECT_EQ(book.Grid()[0][13], QStringLiteral("5.00"));
}

TEST(BookLoaders, AuxiliaryBalancePutsCumulativeBeforeClosing)
{
    CAPrintDEF book;
    book.AccountFormat = 80;
    auto one = [](const char* v) { return QStringList{QString::fromLatin1(v)}; };
    // The arguments do not follow the order of the columns: the pair starting with "900" is passed
    // before the one starting with "700", but the grid shows 7.00 at index 6 and 9.00 at index 8.
    book.ReadDataforHsxmYeb(one("01"), one("甲"), one("100"), one("0"), one("200"), one("0"), one("900"), one("0"),
                            one("700"), one("0"));
    EXPECT_EQ(book.Grid()[0][6], QStringLiteral("7.00"));
    EXPECT_EQ(book.Grid()[0][8], QStringLiteral("9.00"));
}

TEST(BookLoaders, GeneralBalanceReadsOnlyThePairsShown)
{
    CAPrintDEF book;
    book.AccountFormat = 30;
    book.GeneralBalanceFormat = 0;
    const QStringList code = {QStringLiteral("1001")};
    const QStringList none; // never read for format 0
    // Empty arrays are accepted here because this format shows only code, name and one pair of
    // amounts. An array that is read must match the others in length, as the next test shows.
    book.ReadDataforGeneralBalance(code, {QStringLiteral("现金")}, none, none, none, none, {QStringLiteral("500")},
                                   {QStringLiteral("0")}, none, none, none, none);
    ASSERT_EQ(book.Columns().size(), 4u);
    EXPECT_EQ(book.Grid()[0][2], QStringLiteral("5.00"));
}

TEST(BookLoaders, AShorterArrayIsRefused)
{
    CAPrintDEF book;
    book.AccountFormat = 40;
    // The second array has one element where the others have two, and the loader throws instead of
    // filling the gap.
    EXPECT_ANY_THROW(book.ReadDataforVoucherCollect({QStringLiteral("a"), QStringLiteral("b")},
                                                    {QStringLiteral("1")}, {QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(BookPrinterTest, OneLineMoreThanAPageMakesASecondBlock)
{
    loadDetailLedger(book, 31);
    ASSERT_TRUE(book.PrintB());
    EXPECT_EQ(book.TotalPage(), 2);
    ASSERT_EQ(book.Pages().size(), 2u);
    // The first number of a label counts the blocks of rows, the second the column groups within a
    // block. All columns fit side by side here, so the second stays 1.
    EXPECT_EQ(book.Pages()[0].label, QStringLiteral("第1 - 1页"));
    EXPECT_EQ(book.Pages()[1].label, QStringLiteral("第2 - 1页"));
    EXPECT_EQ(paper.pageCount(), 2);
    EXPECT_TRUE(paper.texts(2).contains(QStringLiteral("第2 - 1页")));
    EXPECT_EQ(paper.texts(2).count(QStringLiteral("1,234.56")), 2); // the one line of the second block
    EXPECT_EQ(book.HeaderTexts()[0], QStringLiteral("银行存款明细账"));
}

TEST_F(BookPrinterTest, RunningNumbersContinueFromTheStartPageNumber)
{
    book.PageSetup().TextRowAmount = 10;
    loadDetailLedger(book, 30);
    // Thirty lines at 10 to a page make three pages, numbered 5, 6 and 7. Printing leaves the next
    // free number, 8, in StartPageNumber, so a second run goes on from there without being set
    // again.
    book.StartPageNumber = 5;
    ASSERT_TRUE(book.PrintB());
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(paper.texts(page).contains(QStringLiteral("总第 %1 页").arg(page + 4))) << page;
    EXPECT_EQ(book.StartPageNumber, 8);
    // Drops the first run's recording, so that the text found on page 1 can only come from the
    // second run.
    paper.ops.clear();
    ASSERT_TRUE(book.PrintB());
    EXPECT_TRUE(paper.texts(1).contains(QStringLiteral("总第 8 页")));
}

TEST_F(BookPrinterTest, TotalPagesInTheLabelWhenAsked)
{
    book.PageSetup().IsAccountPrintTotalPage = 1;
    book.PageSetup().TextRowAmount = 10;
    loadDetailLedger(book, 15);
    ASSERT_TRUE(book.Preview());
    // With the setting on, each number is followed by its total: 15 lines at 10 to a page make two
    // blocks, in one column group.
    EXPECT_EQ(book.Pages()[0].label, QStringLiteral("第1/2 - 1/1页"));
}

TEST_F(BookPrinterTest, AutomaticArrangementTilesSmallPagesOnASheet)
{
    CPageSetup& ps = book.PageSetup();
    ps.setPaperWidth(210);
    ps.setPaperHeight(297);
    ps.IsUsePaperAvailableArea = 0;
    // Half the paper's width and about half its height, so four logical pages fit on a sheet. Ten
    // lines at two to a page make five logical pages, hence two sheets.
    ps.setSpecificWidth(105);
    ps.setSpecificHeight(148);
    ps.IsAutoArrange = 1;
    ps.TextRowAmount = 2;
    ps.AbstractWidth = 4;
    ps.SumWidth = 6;
    loadDetailLedger(book, 10); // 5 logical pages
    ASSERT_TRUE(book.Preview());
    // With pages tiled, TotalPage counts sheets and not logical pages.
    EXPECT_EQ(book.TotalPage(), 2);
    paper.ops.clear();
    // The range is in sheets too: sheet 2 holds only logical page 5, since pages 1 to 4 fill the
    // first.
    ASSERT_TRUE(book.PrintA(2, 2));
    const QStringList texts = paper.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("第5 - 1页")));
    EXPECT_FALSE(texts.contains(QStringLiteral("第4 - 1页")));
    // page 5 stands at the top left of the sheet
    const auto label = std::find_if(paper.ops.begin(), paper.ops.end(),
                                    [](const auto& op) { return op.text == QStringLiteral("第5 - 1页"); });
    EXPECT_LT(label->x, printing::mmToTwips(105));
    EXPECT_LT(label->y, printing::mmToTwips(148));
}

TEST_F(BookPrinterTest, PagesLargerThanThePaperGoOneToASheet)
{
    CPageSetup& ps = book.PageSetup();
    ps.IsUsePaperAvailableArea = 0;
    ps.setSpecificWidth(250);
    ps.IsAutoArrange = 1;
    ps.TextRowAmount = 10;
    loadDetailLedger(book, 25);
    ASSERT_TRUE(book.Preview());
    // Arrangement is switched on, but no two such pages fit on one sheet, so the 25 lines give
    // three pages on three sheets.
    EXPECT_EQ(book.TotalPage(), 3);
}

TEST_F(BookPrinterTest, ColumnsThatDoNotFitRefuseAtOnce)
{
    testsupport::ScriptedDialogs boxes;
    // The expected box and its answer are scripted before the call that raises it.
    boxes.expectMsgBox(QStringLiteral("页面太窄，请调整打印设置！"), dialogs::vbOK);
    book.PageSetup().AbstractWidth = 200;
    loadDetailLedger(book, 3);
    const int before = book.StartPageNumber;
    EXPECT_FALSE(book.Preview());
    // The refusal comes before any numbering or drawing: the start number is unchanged and the
    // surface is empty.
    EXPECT_EQ(book.StartPageNumber, before);
    EXPECT_TRUE(paper.ops.empty());
}

TEST_F(BookPrinterTest, ALaterColumnWiderThanTheRoomIsTooNarrowToo)
{
    testsupport::ScriptedDialogs boxes;
    boxes.expectMsgBox(QStringLiteral("页面太窄，请调整打印设置！"), dialogs::vbOK);
    // format 11: a narrow quantity column first, then amount columns wider than the room beside the leading ones
    book.PageSetup().AmountWidth = 2;
    book.PageSetup().SumWidth = 120;
    book.AccountFormat = 11;
    const QStringList t = {QStringLiteral("1")};
    book.ReadDataforListQuantity(t, t, t, t, t, t, t, t, t, t, t, t, t, t);
    // PrintB refuses with the same message as Preview.
    EXPECT_FALSE(book.PrintB());
}

TEST_F(BookPrinterTest, RowsPerPageZeroIsRefusedAndAutomaticFillsTheHeight)
{
    {
        // The scripted dialogs live only in this inner block; the automatic case below expects no
        // box.
        testsupport::ScriptedDialogs boxes;
        boxes.expectMsgBox(QStringLiteral("每页行数不能为零"), dialogs::vbOK);
        book.PageSetup().TextRowAmount = 0;
        loadDetailLedger(book, 3);
        EXPECT_FALSE(book.Preview());
    }
    // -1 lets the printer work out the rows from the page height, where 0 is refused.
    book.PageSetup().TextRowAmount = -1;
    loadDetailLedger(book, 100);
    ASSERT_TRUE(book.Preview());
    EXPECT_GT(book.RowsPerPage(), 30);
    // Rounds up, so that a partly filled last page counts: with 40 rows to a page, (100 + 39) / 40
    // gives 3.
    EXPECT_EQ(book.TotalPage(), (100 + book.RowsPerPage() - 1) / book.RowsPerPage());
}

TEST_F(BookPrinterTest, NarrowPagesRepeatTheLeadingColumnsAndCaptionOnlyTheirGroup)
{
    book.PageSetup().setSpecificWidth(150);
    book.PageSetup().IsUsePaperAvailableArea = 0;
    book.AccountFormat = 20;
    book.CreditMultiColumns = 8;
    const QStringList t = {QStringLiteral("1")};
    CAPrintDEF::Table sub = {repeated(QStringLiteral("100"), 8)};
    QStringList headings;
    for (int i = 1; i <= 8; ++i)
        headings << QStringLiteral("项目%1").arg(i);
    book.ReadDataforOneDebitSomeCredit(t, t, t, t, t, t, t, t, t, sub, headings);
    ASSERT_TRUE(book.PrintB());
    const auto& seg = book.Segments();
    // The entries are boundaries: the group on a page runs from the column after seg[page - 1] up
    // to seg[page], counted from 1. Three entries therefore mean at least two groups, without
    // which no repeated columns could be seen. The single grid row makes one block, so recorded
    // page and group number agree.
    ASSERT_GE(seg.size(), 3u);
    for (int page = 1; page <= static_cast<int>(seg.size()) - 1; ++page) {
        const QStringList texts = paper.texts(page);
        EXPECT_TRUE(texts.contains(QStringLiteral("摘要"))) << page;
        EXPECT_TRUE(texts.contains(QStringLiteral("凭证"))) << page;
        // "贷方" is the header of column 7 where that column is shown, and the caption over the analysis
        // columns only where some of them are.
        const bool holdsColumn7 = seg[page - 1] < 7 && seg[page] >= 7;
        // The analysis columns begin at column 10, after the nine leading ones. A group from
        // boundary 6 to 10 would hold columns 7 to 10 and show the word twice; one from 10 to 13
        // would show it once.
        const bool holdsAnalysis = seg[page] >= 10;
        EXPECT_EQ(texts.count(QStringLiteral("贷方")), int(holdsColumn7) + int(holdsAnalysis)) << page;
    }
}

TEST_F(BookPrinterTest, SpecialTextsAreCentredOthersFollowTheColumn)
{
    book.AccountFormat = 10;
    const QStringList t = {QStringLiteral("1"), QStringLiteral("1")};
    // The two texts differ only in a trailing blank. The exact word is centred, while the one with
    // the blank follows its column's alignment.
    book.ReadDataforList(t, t, t, t, {QStringLiteral("合计"), QStringLiteral("合计 ")}, t, t, t, t);
    ASSERT_TRUE(book.PrintB());
    std::vector<int> xs;
    for (const auto& op : paper.ops)
        if (op.text.startsWith(QStringLiteral("合计")))
            xs.push_back(op.x);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_GT(xs[0], xs[1]); // centred lies right of the left-aligned one
}

TEST_F(BookPrinterTest, VoucherSummaryHeaderLines)
{
    book.AccountFormat = 40;
    book.VoucherKey = QStringLiteral("记");
    book.VoucherVolume = QStringLiteral("1");
    // Both ranges are given as one text and split at the hyphen for the header lines below.
    book.setVoucherDate(QStringLiteral("2024.01.01-2024.01.31"));
    book.setVouCherNumber(QStringLiteral("1-25"));
    book.AttachmentTotal = 7;
    book.ReadDataforVoucherCollect({QStringLiteral("现金")}, {QStringLiteral("100")}, {QStringLiteral("0")});
    ASSERT_TRUE(book.Preview());
    const QStringList h = book.HeaderTexts();
    EXPECT_EQ(h[0], QStringLiteral("凭证汇总表"));
    EXPECT_EQ(h[1], QStringLiteral("记字第1册"));
    EXPECT_EQ(h[2], QStringLiteral("起止日期：自2024.01.01至2024.01.31止"));
    EXPECT_EQ(h[3], QStringLiteral("凭证号数：自 1至 25止     附单据数：7"));
}

TEST(BookPrinterRanges, EmptySidesOfARangeAreFilled)
{
    CAPrintDEF book;
    // A missing side is filled with zeros in the form of its kind: a dotted date here, four digits
    // for the voucher number below.
    book.setVoucherDate(QStringLiteral("-2024.01.31"));
    EXPECT_EQ(book.VoucherDate(), QStringLiteral("0000.00.00-2024.01.31"));
    book.setVouCherNumber(QStringLiteral("3-"));
    EXPECT_EQ(book.VouCherNumber(), QStringLiteral("3-0000"));
}

TEST_F(BookPrinterTest, ZoomKeepsTheLayoutAndDrawsOnThePreview)
{
    RecordingSurface preview(false);
    // Replaces the fixture's paper, so everything the book draws in this test lands on this
    // surface.
    book.setOutput(&preview);
    book.setScaleQuotiety(0.5);
    book.PageSetup().TextRowAmount = 10;
    loadDetailLedger(book, 25);
    ASSERT_TRUE(book.Preview());
    ASSERT_EQ(preview.ops.front().kind, RecordingSurface::Op::Clear);
    EXPECT_EQ(preview.ops.front().x, printing::mmToTwips(104)); // 209 × 0.5, half to even
    const int pages = book.TotalPage();
    book.setScaleQuotiety(1);
    // Setting the scale is followed by Zoom, which draws the current page again. The page count
    // must not change, because the division into pages does not depend on the scale.
    book.Zoom();
    EXPECT_EQ(book.TotalPage(), pages);
    EXPECT_EQ(preview.ops.back().kind, RecordingSurface::Op::Text);
    book.NextPage();
    EXPECT_EQ(book.CurrentPage(), 2);
    // This is the third drawing on the surface, after those of Preview and Zoom, hence index 3 for
    // logical page 2.
    EXPECT_TRUE(preview.texts(3).contains(QStringLiteral("第2 - 1页")));
}

TEST_F(BookPrinterTest, CutLinesMarkOnlyEdgesThatLeaveRoomBeside)
{
    CPageSetup& ps = book.PageSetup();
    ps.IsCutoutLine = 1;
    ps.IsUsePaperAvailableArea = 0;
    ps.setSpecificHeight(150);
    ps.TextRowAmount = 10;
    loadDetailLedger(book, 5);
    // Counts whatever the surface holds at the time of the call, so the recording is cleared
    // before the second print. A line whose two x values are equal is vertical.
    auto dottedLines = [&] {
        int vertical = 0, horizontal = 0;
        for (const auto& op : paper.ops)
            if (op.kind == RecordingSurface::Op::Line && op.dotted)
                (op.x == op.x2 ? vertical : horizontal) += 1;
        return std::pair(vertical, horizontal);
    };
    ASSERT_TRUE(book.PrintB()); // as wide as the paper, half its height
    // The page leaves no room at its side but does below, so one horizontal cut line is drawn and
    // no vertical one.
    EXPECT_EQ(dottedLines(), std::pair(0, 1));
    paper.ops.clear();
    ps.IsUsePaperAvailableArea = 1; // the whole area: never
    ASSERT_TRUE(book.PrintB());
    EXPECT_EQ(dottedLines(), std::pair(0, 0));
}
