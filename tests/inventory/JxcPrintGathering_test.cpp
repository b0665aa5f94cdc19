// The print job read from the buffer into pages of row slots: pagination, page marks, amounts and
// their totals to the cent, the order of documents and lines.
#include "inventory/printing/JxcPrintGathering.h"

#include "InventoryBook.h"

#include <gtest/gtest.h>

namespace {

using namespace JxcPrint;

// Fills the print buffer table jxcgcb_bak with small documents, gathers them into a page plan with
// GatherPages, and reads the plan back slot by slot. The fixture's helpers stack: document()
// writes its lines through bufferRow(), and set() gives the column set that tells GatherPages what
// to read. Rows must be in the buffer before GatherPages runs, since a plan holds what was
// gathered at that call. Slots are numbered from 1 across the whole plan, so a slot number fixes
// both the page and the row on it.
class PrintGatheringTest : public inventorytest::InventoryBookTest {
protected:
    // A minimal set: goods name, quantity and one amount column.
    static ColumnSet set(const QString& filter = {})
    {
        ColumnSet s;
        s.documentFilter = filter;
        s.lefts = QStringList{QStringLiteral("单号：")};
        s.rights = QStringList{QStringLiteral("供应商：")};
        s.headerColumns = QStringLiteral("fsrq,jsramc,zdr,dh,zy,zy,gysmc,fph,fph").split(u',');
        // The flag marks an amount column. In these tests only 金额, cell index 2, is formatted as
        // money and totalled, so the amount and total checks read index 2.
        s.columns = {{QStringLiteral("货物名称"), false}, {QStringLiteral("数量"), false}, {QStringLiteral("金额"), true}};
        s.txtSum = 1;
        s.gridColumns = QStringLiteral("hwmc,sl,je").split(u',');
        return s;
    }
    // The id doubles as the day of the date and sxh as the suffix of the goods name, so a slot's
    // content shows which row it came from: id 2 with sxh 25 gives 2024-3-2 and 货25.
    static void bufferRow(const QString& dh, qint64 id, int sxh, const QVariant& je = QStringLiteral("1.00"),
                          const QString& sl = QStringLiteral("1"))
    {
        testsupport::InsertRow(QStringLiteral("jxcgcb_bak"),
                               {{QStringLiteral("dh"), dh}, {QStringLiteral("id"), QString::number(id)},
                                {QStringLiteral("sxh"), QString::number(sxh)}, {QStringLiteral("hwmc"), QStringLiteral("货%1").arg(sxh)},
                                {QStringLiteral("sl"), sl}, {QStringLiteral("je"), je},
                                {QStringLiteral("fsrq"), QStringLiteral("2024-3-%1").arg(id)},
                                {QStringLiteral("gysmc"), QStringLiteral("供应商") + dh}});
    }
    static void document(const QString& dh, qint64 id, int lines)
    {
        for (int t = 1; t <= lines; ++t)
            bufferRow(dh, id, t);
    }
};

TEST_F(PrintGatheringTest, EveryDocumentStartsOnANewPageAndFillsWholePages)
{
    document(QStringLiteral("A"), 1, 3);
    document(QStringLiteral("B"), 2, 25);
    const PagePlan plan = GatherPages(set(), 10);
    EXPECT_EQ(plan.docNumbers, (QStringList{"A", "B"}));
    EXPECT_EQ(plan.pageCount, 4);
    // Each entry is the first slot of a page. A's 3 lines take one page of 10, so B starts at 11,
    // and its 25 lines need three pages, starting at 11, 21 and 31.
    EXPECT_EQ(plan.pageStart, (std::vector<int>{1, 11, 21, 31}));
    ASSERT_EQ(plan.slotCount(), 40);
    EXPECT_EQ(plan.slot(3).cells.value(0), QStringLiteral("货3"));
    EXPECT_TRUE(plan.slot(4).cells.value(0).isEmpty());
    // A document that fits on one page carries no mark at all, not (1/1).
    EXPECT_EQ(plan.slot(1).pageMark, QString());
    EXPECT_EQ(plan.slot(11).pageMark, QStringLiteral("(1/3)"));
    EXPECT_EQ(plan.slot(30).pageMark, QStringLiteral("(2/3)"));
    EXPECT_EQ(plan.slot(40).pageMark, QStringLiteral("(3/3)"));
    EXPECT_EQ(plan.slot(35).cells.value(0), QStringLiteral("货25"));
    // A filler slot still has one empty cell per column, so code that indexes cells by column
    // works on it too.
    for (int k = 36; k <= 40; ++k)
        EXPECT_EQ(plan.slot(k).cells, QStringList(3, QString())) << k;
    EXPECT_EQ(plan.slot(10).totals.value(2), QStringLiteral("3.00"));
    EXPECT_EQ(plan.slot(40).totals.value(2), QStringLiteral("25.00"));
    // Slot 20 ends B's first page, where the totals must stay blank although the document has
    // some.
    EXPECT_EQ(plan.slot(20).totals.value(2), QString());
    EXPECT_EQ(plan.slot(40).rights, QStringList{QStringLiteral("供应商B")});
    EXPECT_EQ(plan.slot(21).date, QStringLiteral("2024-3-2"));
}

// A month of one-line documents holds its lines, not the empty rows that fill its pages: the same
// model at 5 and at 9999 rows per page, the empty rows made only when a page asks for them.
TEST_F(PrintGatheringTest, AMonthHoldsItsLinesWhateverTheRowsPerPage)
{
    for (int d = 1; d <= 60; ++d)
        document(QStringLiteral("D%1").arg(d), d, 1);
    // Counts the lines really stored, as opposed to slotCount(), which includes the filler.
    const auto heldLines = [](const PagePlan& plan) {
        std::size_t lines = 0;
        for (const DocumentRows& document : plan.documents())
            lines += document.lines.size();
        return lines;
    };
    for (int rows : {5, 9999}) {
        SCOPED_TRACE(rows);
        const PagePlan plan = GatherPages(set(), rows);
        EXPECT_EQ(plan.pageCount, 60);
        EXPECT_EQ(plan.documents().size(), 60u);
        EXPECT_EQ(heldLines(plan), 60u);
        EXPECT_EQ(plan.pageStart.size(), 60u);
        EXPECT_EQ(plan.slotCount(), 60 * rows);
        const int last = plan.slotCount();
        // The first slot of the last page, which holds the single line of D60. At 5 rows per page
        // the last slot is 300 and this one is 296.
        EXPECT_EQ(plan.slot(last - rows + 1).cells.value(0), QStringLiteral("货1"));
        EXPECT_EQ(plan.slot(last).cells, QStringList(3, QString()));
        EXPECT_EQ(plan.slot(last).totals.value(2), QStringLiteral("1.00"));
        EXPECT_EQ(plan.slot(last).rights, QStringList{QStringLiteral("供应商D60")});
        // Slots are made on demand, so a number past the end has to be refused, not answered with
        // one more empty row.
        EXPECT_ANY_THROW(plan.slot(last + 1));
    }
}

TEST_F(PrintGatheringTest, TheTotalsStandOnTheLastPageOnly)
{
    document(QStringLiteral("A"), 1, 7);
    const PagePlan plan = GatherPages(set(), 5);
    EXPECT_EQ(plan.pageCount, 2);
    EXPECT_EQ(plan.slot(1).pageMark, QStringLiteral("(1/2)"));
    EXPECT_EQ(plan.slot(6).pageMark, QStringLiteral("(2/2)"));
    EXPECT_EQ(plan.slot(5).totals, QStringList(3, QString()));
    EXPECT_EQ(plan.slot(10).totals.value(2), QStringLiteral("7.00"));

    // more rows per page re-paginate: one page, no mark
    const PagePlan wider = GatherPages(set(), 10);
    EXPECT_EQ(wider.pageCount, 1);
    EXPECT_EQ(wider.slot(1).pageMark, QString());
}

// The total adds the amounts as printed: two decimals each, in cents.
TEST_F(PrintGatheringTest, AmountsPrintWithTwoDecimalsAndTotalWhatIsPrinted)
{
    // Zero and Null print as blanks. The printed amounts 12.50 - 2.25 + 1.23 + 1.23 make 12.71,
    // while the stored values add up to 12.718 and would round to 12.72; the two 1.234 rows are
    // there to tell these apart.
    const struct {
        QVariant stored;
        const char* printed;
    } cells[] = {{QStringLiteral("0"), ""},         {QStringLiteral("0.00"), ""}, {QVariant(), ""},
                 {QStringLiteral("12.5"), "12.50"}, {QStringLiteral("-2.25"), "-2.25"}, {QStringLiteral("1.234"), "1.23"},
                 {QStringLiteral("1.234"), "1.23"}};
    int sxh = 0;
    for (const auto& c : cells)
        bufferRow(QStringLiteral("A"), 1, ++sxh, c.stored, QStringLiteral("3.0000"));
    const PagePlan plan = GatherPages(set(), 10);
    for (int t = 0; t < int(std::size(cells)); ++t) {
        EXPECT_EQ(plan.slot(t + 1).cells.value(2), QString::fromLatin1(cells[t].printed)) << t;
        // The quantity is no amount column, so its stored text passes through with all four
        // decimals.
        EXPECT_EQ(plan.slot(t + 1).cells.value(1), QStringLiteral("3.0000"));
    }
    EXPECT_EQ(plan.slot(10).totals.value(2), QStringLiteral("12.71"));
}

TEST_F(PrintGatheringTest, DocumentsFollowTheirNumericIdAndLinesTheirNumericOrderWithoutGaps)
{
    bufferRow(QStringLiteral("TEN"), 10, 1);
    bufferRow(QStringLiteral("NINE"), 9, 10);
    bufferRow(QStringLiteral("NINE"), 9, 2);
    bufferRow(QStringLiteral("NINE"), 9, 1);
    const PagePlan plan = GatherPages(set(), 5);
    EXPECT_EQ(plan.docNumbers, (QStringList{"NINE", "TEN"}));
    EXPECT_EQ(plan.slot(1).cells.value(0), QStringLiteral("货1"));
    EXPECT_EQ(plan.slot(2).cells.value(0), QStringLiteral("货2"));
    EXPECT_EQ(plan.slot(3).cells.value(0), QStringLiteral("货10"));
    EXPECT_EQ(plan.slot(6).cells.value(0), QStringLiteral("货1"));
    EXPECT_EQ(plan.slot(6).date, QStringLiteral("2024-3-10"));

    // The filter is a piece of SQL condition that brings its own leading "and"; val() makes it
    // compare the ids as numbers.
    const PagePlan ranged = GatherPages(set(QStringLiteral(" and val(id)>=10 and val(id)<=10")), 5);
    EXPECT_EQ(ranged.docNumbers, QStringList{QStringLiteral("TEN")});
    EXPECT_EQ(ranged.pageCount, 1);
}

TEST_F(PrintGatheringTest, RowsPerPageBelowOneCannotPaginate)
{
    document(QStringLiteral("A"), 1, 1);
    EXPECT_THROW(GatherPages(set(), 0), RowsPerPageError);
    EXPECT_THROW(GatherPages(set(), -1), RowsPerPageError);
}

TEST_F(PrintGatheringTest, TheCompanyNameIsTheSubtitleAndMayBeEmpty)
{
    document(QStringLiteral("A"), 1, 1);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [gc]='某某公司'"));
    EXPECT_EQ(GatherPages(set(), 5).companyName, QStringLiteral("某某公司"));
    // With no row in the table the name comes back empty and the job is still gathered.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [qpls]"));
    EXPECT_EQ(GatherPages(set(), 5).companyName, QString());
}

} // namespace
