/*
 * Checks how CAPrintSTD turns ledger texts into grid cells, headings, titles and pages, by drawing
 * on a RecordingSurface and reading back the recorded operations. The steps have a fixed order:
 * AccountFormat and the sub-column counts are set, a loader fills the columns and the grid, then
 * Preview or PrintB lays them out and draws. The fixture keeps its own shared pointers to the page
 * setup and the design, so a test can alter them after SetUp and the next layout follows. Recorded
 * operations pile up, so tests that look at one drawing alone clear paper.ops first.
 */
#include "print/engine/CAPrintSTD.h"

#include "DesignFixtures.h"
#include "PrintFixtures.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using printing::RecordingSurface;
using namespace printtest;

namespace {

class StationeryBookTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        setup = bookSetup();
        setup->IsUseSpecialFormat = 1;
        // Tests start with the table printed; the one without it turns this off again before its
        // first Preview.
        setup->IsPrintTable = 1;
        design = bookDesign();
        book.setPageSetup(setup);
        book.setAccountDesign(design);
        book.setOutput(&paper);
        book.SubjectCode = QStringLiteral("5001");
        book.SubjectName = QStringLiteral("生产成本");
        book.PeriodYear = QStringLiteral("2024");
        book.PeriodMonth = QStringLiteral("3");
    }

    // A multi-column ledger of format 20 with the given credit sub-columns and lines.
    void loadCreditColumns(int subColumns, int lines)
    {
        // The format and the sub-column count are in place before the loader runs, and the count
        // matches both the number of headings and the length of each row in sub.
        book.AccountFormat = 20;
        book.CreditMultiColumns = subColumns;
        QStringList headings;
        for (int k = 1; k <= subColumns; ++k)
            headings << QStringLiteral("科目%1").arg(k);
        CAPrintSTD::Table sub;
        for (int i = 0; i < lines; ++i) {
            // Sub-column k holds k * 100 on each line. Amounts are handed over in hundredths, so
            // sub-column 7 gets 700 and prints 7.00, and a printed amount tells which sub-column
            // it came from.
            QStringList row;
            for (int k = 1; k <= subColumns; ++k)
                row << QString::number(k * 100);
            sub.push_back(row);
        }
        // The same "1" serves for the date, the voucher number and the plain amounts, so the
        // voucher cell reads 记-1.
        const QStringList t = repeated(QStringLiteral("1"), lines);
        book.ReadDataforOneDebitSomeCredit(t, t, repeated(QStringLiteral("记"), lines), t,
                                           repeated(QStringLiteral("领料"), lines), t, t,
                                           repeated(QStringLiteral("借"), lines), t, sub, headings);
    }

    int xOf(const QString& text) const { return textX(paper, text); }

    std::shared_ptr<CPageSetup> setup;
    std::shared_ptr<CAccountDesign> design;
    CAPrintSTD book;
    // The flag is false for the surface that Preview draws on; the printing test builds its own
    // with true.
    RecordingSurface paper{false};
};

} // namespace

TEST(StationeryBookLoaders, EachFormatFillsItsColumns)
{
    const QStringList one = {QStringLiteral("3")};
    {
        CAPrintSTD book;
        book.AccountFormat = 1;
        book.ReadDataforGeneral(one, one, {QStringLiteral("本期合计")}, {QStringLiteral("123456")},
                                {QStringLiteral("0")}, {QStringLiteral("借")}, {QStringLiteral("123456")});
        // Amounts come in as hundredths: 123456 becomes 1,234.56 with a thousands separator, while
        // 0 becomes an empty cell and not 0.00.
        EXPECT_EQ(book.Grid()[0], (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("本期合计"),
                                               QStringLiteral("1,234.56"), QString(), QStringLiteral("借"),
                                               QStringLiteral("1,234.56")}));
    }
    // The list and the journal are held to the same nine cells. The journal is also handed 支票 and
    // No.8, yet cell 4 is expected to be empty for it too.
    for (int format : {10, 50}) {
        CAPrintSTD book;
        book.AccountFormat = format;
        if (format == 10)
            book.ReadDataforList(one, one, {QStringLiteral("记")}, {QStringLiteral("15")}, {QStringLiteral("付款")},
                                 {QStringLiteral("100")}, {QString()}, {QStringLiteral("借")}, {QStringLiteral("-250")});
        else
            book.ReadDataforJournal(one, one, {QStringLiteral("记")}, {QStringLiteral("15")}, {QStringLiteral("付款")},
                                    {QStringLiteral("支票")}, {QStringLiteral("No.8")}, {QStringLiteral("100")},
                                    {QString()}, {QStringLiteral("借")}, {QStringLiteral("-250")});
        EXPECT_EQ(book.Grid()[0], (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("记-15"),
                                               QStringLiteral("付款"), QString(), QStringLiteral("1.00"), QString(),
                                               QStringLiteral("借"), QStringLiteral("-2.50")}))
            << format;
    }
    {
        CAPrintSTD book;
        book.AccountFormat = 23;
        book.ReadDataforNoDebitNoCredit(one, one, {QStringLiteral("记")}, {QStringLiteral("15")}, one, one, one, one,
                                        one);
        // Format 23 joins the voucher word and number without the dash that formats 10 and 50 put
        // between them.
        EXPECT_EQ(book.Grid()[0][2], QStringLiteral("记15"));
        EXPECT_EQ(book.Columns().size(), 8u);
    }
    {
        CAPrintSTD book;
        book.AccountFormat = 12;
        // Quantities and prices are decimal texts, not hundredths: 12.50 stays as it is, while the
        // amount 500 becomes 5.00. Zero prints as empty in both notations, 0.00 and 0.
        const QStringList q = {QStringLiteral("0.00")}, p = {QStringLiteral("12.50")};
        book.ReadDataforListQuantity2(one, one, {QStringLiteral("记")}, {QStringLiteral("2")}, one, q, p,
                                      {QStringLiteral("500")}, p, q, {QString()}, one, p, p, {QStringLiteral("0")});
        EXPECT_EQ(book.Grid()[0].mid(4), (QStringList{QString(), QStringLiteral("12.50"), QStringLiteral("5.00"),
                                                      QStringLiteral("12.50"), QString(), QString(),
                                                      QStringLiteral("12.50"), QStringLiteral("12.50"), QString()}));
    }
    {
        CAPrintSTD book;
        book.AccountFormat = 30;
        // The last row is a total with no name. It has to come out as plain 合计, without the
        // brackets that the coded rows get.
        const QStringList codes = {QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("合计")};
        const QStringList names = {QStringLiteral("库存现金"), QStringLiteral("银行存款"), QString()};
        const QStringList amounts = repeated(QStringLiteral("100"), 3);
        book.ReadDataforGeneralBalance(codes, names, amounts, amounts, amounts, amounts, amounts, amounts, amounts,
                                       amounts, amounts, amounts);
        EXPECT_EQ(book.Grid()[0][0], QStringLiteral("[1001]库存现金"));
        EXPECT_EQ(book.Grid()[1][0], QStringLiteral("[1002]银行存款"));
        EXPECT_EQ(book.Grid()[2][0], QStringLiteral("合计"));
        EXPECT_EQ(book.Grid()[2][6], QStringLiteral("1.00"));
    }
    {
        CAPrintSTD book;
        book.AccountFormat = 22;
        book.DebitMultiColumns = 1;
        book.CreditMultiColumns = 2;
        book.ReadDataforSomeDebitSomeCredit(one, one, one, one, one, one, one, one, one, {{QStringLiteral("100")}},
                                            {QStringLiteral("材料")},
                                            {{QStringLiteral("200"), QStringLiteral("0")}},
                                            {QStringLiteral("工资"), QStringLiteral("福利")});
        // Eight fixed columns, one debit and two credit sub-columns make 11, so the debit heading
        // is at index 8 and the credit ones at 9 and 10. The assertion ends the test before the
        // indexing below could run past a shorter list.
        ASSERT_EQ(book.Columns().size(), 11u);
        EXPECT_EQ(book.Columns()[8].heading, QStringLiteral("材料"));
        EXPECT_EQ(book.Columns()[10].heading, QStringLiteral("福利"));
        EXPECT_EQ(book.Grid()[0].mid(8), (QStringList{QStringLiteral("1.00"), QStringLiteral("2.00"), QString()}));
    }
}

TEST_F(StationeryBookTest, TitleIsTheAccountUpToItsDashAndTheBooksWord)
{
    struct Case {
        int format;
        QString name, title;
    };
    // The first name loses everything from its dash on before 明细账 is added. Format 30 leaves the
    // account name out of its title altogether.
    const std::vector<Case> cases = {
        {10, QStringLiteral("银行存款-工商银行"), QStringLiteral("银行存款明细账")},
        {50, QStringLiteral("库存现金"), QStringLiteral("库存现金日记账")},
        {1, QStringLiteral("应收账款"), QStringLiteral("应收账款总分类账")},
        {30, QStringLiteral("应收账款"), QStringLiteral("总账余额表")},
    };
    // One book serves the cases in turn, so each load has to replace the columns and rows of the
    // format before it.
    for (const Case& c : cases) {
        book.AccountFormat = c.format;
        book.SubjectName = c.name;
        const QStringList t = repeated(QStringLiteral("1"), 1);
        // Format 50 goes through ReadDataforList as well, because the title depends on
        // AccountFormat and not on which of these loaders ran.
        if (c.format == 30)
            book.ReadDataforGeneralBalance(t, t, t, t, t, t, t, t, t, t, t, t);
        else if (c.format == 1)
            book.ReadDataforGeneral(t, t, t, t, t, t, t);
        else
            book.ReadDataforList(t, t, t, t, t, t, t, t, t);
        ASSERT_TRUE(book.Preview()) << c.format;
        EXPECT_EQ(book.MainTitle(), c.title);
        EXPECT_TRUE(paper.texts().contains(c.title));
    }
}

TEST_F(StationeryBookTest, SubColumnGroupsComeAfterEachOtherForEveryDataPage)
{
    // With ten rows to a page, the 15 lines need two data pages.
    design->TextRowTotal = 10;
    loadCreditColumns(14, 15);
    ASSERT_TRUE(book.Preview());
    // The first entry ends the eight fixed columns. The 14 sub-columns follow in groups of six,
    // six and two: 8 + 6 = 14, 14 + 6 = 20, 20 + 2 = 22.
    EXPECT_EQ(book.GroupEnds(), (std::vector<int>{8, 14, 20, 22}));
    // Three groups for each of two data pages.
    ASSERT_EQ(book.TotalPage(), 6);
    QStringList expected;
    for (int p = 1; p <= 6; ++p)
        expected << QStringLiteral("第%1-6页").arg(p);
    EXPECT_EQ(book.PageLabels(), expected);
    const std::vector<std::pair<int, int>> order = {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(book.PageMap(p), order[static_cast<size_t>(p - 1)]) << p;
    EXPECT_TRUE(paper.texts().contains(QStringLiteral("第1-6页")));
}

TEST_F(StationeryBookTest, LaterGroupsRepeatTheDesignsSubColumnWidthsAfterColumnEight)
{
    // Eight sub-columns split into six and two, so even a single line of data takes two pages.
    loadCreditColumns(8, 1);
    ASSERT_TRUE(book.Preview());
    const QStringList page1 = paper.texts();
    // The positions on page 1 are taken now, because the clear below discards them.
    const int firstSubX = xOf(QStringLiteral("科目1"));
    const int secondSubX = xOf(QStringLiteral("科目2"));
    paper.ops.clear();
    book.NextPage();
    const QStringList page2 = paper.texts();
    for (const QString& text : {QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("余额"),
                                QStringLiteral("科目1"), QStringLiteral("科目6")})
        EXPECT_TRUE(page1.contains(text)) << text.toStdString();
    // The repeated voucher number ties a line on page 2 to its line on page 1. The abstract, the
    // plain debit and the balance are printed with the first group only.
    EXPECT_TRUE(page2.contains(QStringLiteral("凭证号")));
    for (const QString& text : {QStringLiteral("摘要"), QStringLiteral("借方"), QStringLiteral("余额"),
                                QStringLiteral("领料"), QStringLiteral("科目6")})
        EXPECT_FALSE(page2.contains(text)) << text.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("贷")));
    EXPECT_TRUE(page2.contains(QStringLiteral("贷")));
    // Sub-columns 7 and 8 take the first two places with the design's widths of columns 9 and 10.
    EXPECT_EQ(xOf(QStringLiteral("科目7")), firstSubX);
    EXPECT_EQ(xOf(QStringLiteral("科目8")), secondSubX);
    EXPECT_TRUE(page2.contains(QStringLiteral("7.00")));
    EXPECT_TRUE(page2.contains(QStringLiteral("8.00")));
}

TEST_F(StationeryBookTest, WithoutTheTableOnlyDataAndVariableHeadingsArePrinted)
{
    setup->IsPrintTable = 0;
    // The double line under the title has its own switch, so it must be off as well for the line
    // count to reach zero.
    design->IsPrintDoubleLine = false;
    loadCreditColumns(2, 1);
    ASSERT_TRUE(book.Preview());
    const QStringList t = paper.texts();
    EXPECT_EQ(lineCount(paper), 0);
    for (const QString& text : {QStringLiteral("生产成本多栏账"), QStringLiteral("2024"), QStringLiteral("3"),
                                QStringLiteral("科目代码：5001"), QStringLiteral("科目名称：生产成本"),
                                QStringLiteral("第1-1页"), QStringLiteral("科目1"), QStringLiteral("贷"),
                                QStringLiteral("领料"), QStringLiteral("记-1")})
        EXPECT_TRUE(t.contains(text)) << text.toStdString();
    // The split is not simply caption against value: 科目代码： and 科目名称： are still printed together
    // with their values, while 年, 月 and 页号： are left out.
    for (const QString& text : {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("页号："),
                                QStringLiteral("日期"), QStringLiteral("摘要"), QStringLiteral("借方")})
        EXPECT_FALSE(t.contains(text)) << text.toStdString();

    // The loaded rows are kept, so a changed design needs just another Preview. The clear makes
    // the count cover that second drawing alone.
    design->IsPrintDoubleLine = true;
    paper.ops.clear();
    ASSERT_TRUE(book.Preview());
    EXPECT_EQ(lineCount(paper), 8); // the two title lines, each a rectangle of zero height
}

TEST_F(StationeryBookTest, EveryFifthRowLeavesARuleWidthBeforeTheNext)
{
    design->IsDoubleLinePerFiveRows = true;
    book.AccountFormat = 1;
    QStringList abstracts;
    for (int i = 1; i <= 7; ++i)
        abstracts << QStringLiteral("行%1").arg(i);
    const QStringList t = repeated(QStringLiteral("1"), 7);
    book.ReadDataforGeneral(t, t, abstracts, t, t, t, t);
    ASSERT_TRUE(book.Preview());
    auto yOf = [&](const QString& text) { return textY(paper, text); };
    // At 1440 units to the inch, 7 mm is 7 / 25.4 * 1440 = 396.9, rounded to 397, and 0.5 mm is
    // 28.3, rounded to 28.
    const int h = 397, w = 28; // 7 mm and 0.5 mm
    EXPECT_EQ(yOf(QStringLiteral("行5")) - yOf(QStringLiteral("行4")), h);
    // The step from row 5 to row 6 alone grows, to 397 + 28 = 425; the steps on either side of it
    // stay at 397.
    EXPECT_EQ(yOf(QStringLiteral("行6")) - yOf(QStringLiteral("行5")), h + w);
    EXPECT_EQ(yOf(QStringLiteral("行7")) - yOf(QStringLiteral("行6")), h);
}

TEST_F(StationeryBookTest, RowLabelsAreCentredInTheirColumn)
{
    // One width for each of the seven columns of format 1. The third is wide enough to tell
    // centred text from left-aligned text.
    design->setColsWidth(QStringLiteral("8,8,40,20,20,8,20"));
    book.AccountFormat = 1;
    book.ReadDataforGeneral(repeated(QStringLiteral("1"), 2), repeated(QStringLiteral("1"), 2),
                            {QStringLiteral("本期合计"), QStringLiteral("领料")}, repeated(QString(), 2),
                            repeated(QString(), 2), repeated(QString(), 2), repeated(QString(), 2));
    ASSERT_TRUE(book.Preview());
    // In the 40 mm 摘要 column "领料" keeps to the left, the label stands in the middle.
    const int labelX = xOf(QStringLiteral("本期合计"));
    const int plainX = xOf(QStringLiteral("领料"));
    // The column is about 2268 units wide, so a margin of 500 is more than a left-aligned text
    // would be set in, but less than half the column.
    EXPECT_GT(labelX, plainX + 500);
}

TEST_F(StationeryBookTest, DesignsThatCannotBeLaidOutGiveNoPreview)
{
    loadCreditColumns(2, 1);
    design->MultiCols = 0;
    EXPECT_FALSE(book.Preview());
    // Each bad value is put right before the next is tried, so every refusal has a single cause.
    design->MultiCols = 6;
    design->TextRowTotal = 0;
    EXPECT_FALSE(book.Preview());
    design->TextRowTotal = 30;
    // Three widths cannot serve the ten columns of this book, eight fixed ones and two
    // sub-columns.
    design->setColsWidth(QStringLiteral("8,8,15"));
    EXPECT_FALSE(book.Preview());

    // This book gets a surface, a setup and a fresh design, since the fixture's design now has the
    // short width list. All it lacks is data.
    CAPrintSTD empty;
    empty.setOutput(&paper);
    empty.setPageSetup(setup);
    empty.setAccountDesign(bookDesign());
    EXPECT_FALSE(empty.Preview()); // no loader has run
}

TEST_F(StationeryBookTest, PrintingSendsEveryPageAtPrinterScale)
{
    RecordingSurface printer{true};
    book.setOutput(&printer);
    book.setScaleQuotiety(1);
    design->TextRowTotal = 10;
    // Two groups (six and two sub-columns) times two data pages (ten lines and one) give the four
    // pages expected below.
    loadCreditColumns(8, 11);
    ASSERT_TRUE(book.PrintB());
    EXPECT_EQ(book.TotalPage(), 4);
    // TotalPage comes from the layout and pageCount from what reached the surface; their agreement
    // shows that no page was dropped or sent twice.
    EXPECT_EQ(printer.pageCount(), 4);
    EXPECT_TRUE(printer.texts(4).contains(QStringLiteral("第4-4页")));
}
