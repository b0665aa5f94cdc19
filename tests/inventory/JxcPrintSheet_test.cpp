// A document form's sheet written into the print buffer: the columns of each type, amounts in yuan,
// the rows written and the buffer emptied first.
#include "inventory/printing/JxcPrintBuffer.h"
#include "inventory/sheet/JxcSheetModel.h"

#include "JxcDocumentRows.h"

namespace {

using inventorytest::DocumentRowsTest;
using jxcsheet::JxcSheetModel;

// Each test fills a sheet by hand, runs the fill function and reads the buffer table back as
// joined text, so one string comparison covers every listed column of a row.
class PrintSheetTest : public DocumentRowsTest {
protected:
    static QStringList buffer(const QString& columns)
    {
        return column(QStringLiteral("SELECT %1 FROM [jxcgcb_bak] ORDER BY Val([id]), Val([sxh])").arg(columns));
    }
    // A sheet dated 2024-3-7 by "张三", the header fields given by number.
    static JxcSheetModel sheetWith(std::initializer_list<std::pair<int, const char*>> header)
    {
        // Year and month come from labels 1 and 2 and the day from field 11. The buffer joins them
        // without padding as 2024-3-7. Label 4 comes out as zdr.
        JxcSheetModel sheet;
        sheet.SetCols(12);
        sheet.SetLabel(1, QStringLiteral("2024"));
        sheet.SetLabel(2, QStringLiteral("3"));
        sheet.SetLabel(4, QStringLiteral("张三"));
        sheet.SetTextRect(11, QStringLiteral("7"));
        // The caller's fields are written last, so an entry for field 11 would replace the day set
        // above.
        for (const auto& [n, text] : header)
            sheet.SetTextRect(n, QString::fromUtf8(text));
        return sheet;
    }
    // Fills the row from cell 0. Cells beyond the list are not touched, and an empty string in the
    // list is written as an empty cell.
    static void setRow(JxcSheetModel& sheet, int row, const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            sheet.SetTextArray(row, c, cells[c]);
    }
};

// The invoice sheet of a purchase document: gaps in the line numbers stay, amounts are hundredths
// on the sheet and yuan in the buffer, zero prints blank.
TEST_F(PrintSheetTest, APurchaseDocumentWritesItsFilledLinesWithAmountsInYuan)
{
    // For this type field 2 feeds dh, 4 gysmc, 6 zy, 8 fph, 10 jsramc, 14 djlx and 18 ckamc.
    JxcSheetModel sheet = sheetWith({{2, "CG001"}, {4, "供应商甲"}, {6, "进货"}, {8, "FP9"}, {10, "李四"},
                                     {14, "DD01"}, {18, "一号库"}});
    // Cells 5 and 6 are prices already in yuan and pass through as text, while cells 7 to 10 are
    // whole hundredths: 12345 becomes 123.45 and 100 becomes 1.00. The 0 in cell 8 must come out
    // blank, not as 0.00.
    setRow(sheet, 1, {"螺丝", "M6", "个", "10", "17", "1.00", "1.17", "12345", "0", "100", "12445"});
    setRow(sheet, 2, {"螺母", "M6", "个", "5", "17", "2.00", "2.34", "1000", "170", "", "1170"});
    // Row 3 stays empty, so sxh runs 1, 2, 4: it is the sheet row, not a running count. The amount
    // -5 checks that the sign survives below one yuan, as -0.05.
    setRow(sheet, 4, {"垫圈", "", "个", "1", "", "", "", "-5", "", "", "-5"});
    Kv_Jxc::SheetPrintJob job{QStringLiteral("J02"), QStringLiteral("12"), QStringLiteral("增值税发票"), {}};

    // The result is 1 although three rows are written, so it must not be read as a row count.
    ASSERT_EQ(Kv_Jxc::FillSheetPrintBuffer(sheet, job), 1);
    EXPECT_EQ(buffer(QStringLiteral("[sxh] & '|' & [hwmc] & '|' & [sl] & '|' & [slv] & '|' & [dj] & '|' & [hsdj] & '|' & "
                                    "[je] & '|' & [zzse] & '|' & [cgfy] & '|' & [xj]")),
              (QStringList{QStringLiteral("1|螺丝|10|17|1.00|1.17|123.45||1.00|124.45"),
                           QStringLiteral("2|螺母|5|17|2.00|2.34|10.00|1.70||11.70"),
                           QStringLiteral("4|垫圈|1||||-0.05|||-0.05")}));
    // The header values are repeated on each line's row, hence three equal strings. The job
    // supplies id and fplx; khmc stays empty because a purchase has a supplier, not a customer.
    EXPECT_EQ(buffer(QStringLiteral("[id] & '|' & [dh] & '|' & [fsrq] & '|' & [zy] & '|' & [jsramc] & '|' & [zdr] & '|' & "
                                    "[djlx] & '|' & [fph] & '|' & [fplx] & '|' & [gysmc] & '|' & [ckamc] & '|' & [khmc]")),
              QStringList(3, QStringLiteral("12|CG001|2024-3-7|进货|李四|张三|DD01|FP9|增值税发票|供应商甲|一号库|")));
    // sxh is compared as text here, and exactly one row may carry line number 1.
    EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [jxcgcb_bak] WHERE [sxh]='1'")), QStringList{QStringLiteral("1")});
}

// The receipt's sheet has no tax columns: the same buffer columns come from cells further left.
TEST_F(PrintSheetTest, TheNarrowSheetOfAReceiptFeedsTheSameColumnsFromOtherCells)
{
    // J11 and J17 read quantity, price, goods, expense and total from cells 3 to 7, and J17 adds a
    // batch in cell 8. J14 has ydhsl in cell 3, which pushes the others one to the right: its 4
    // lands in ydhsl and its 3 in sl.
    const struct {
        const char* type;
        QStringList cells;
        const char* expected; // sl|slv|dj|hsdj|je|zzse|cgfy|xj|ydhsl|pc
    } cases[] = {
        {"J11", {"A", "", "个", "3", "2.00", "600", "50", "650"}, "3||2.00||6.00||0.50|6.50||"},
        {"J17", {"A", "", "个", "3", "2.00", "600", "0", "600", "P1"}, "3||2.00||6.00|||6.00||P1"},
        {"J14", {"A", "", "个", "4", "3", "2.00", "600", "0", "600"}, "3||2.00||6.00|||6.00|4|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        JxcSheetModel sheet = sheetWith({{2, "X1"}});
        setRow(sheet, 1, c.cells);
        ASSERT_EQ(Kv_Jxc::FillSheetPrintBuffer(sheet, {QString::fromLatin1(c.type), QStringLiteral("1"),
                                                        QStringLiteral("收据"), {}}),
                  1);
        // All cases use id 1 and nothing is emptied between them, so a single expected row also
        // shows that each call removed the row of the case before.
        EXPECT_EQ(buffer(QStringLiteral("[sl] & '|' & [slv] & '|' & [dj] & '|' & [hsdj] & '|' & [je] & '|' & [zzse] & '|' & "
                                        "[cgfy] & '|' & [xj] & '|' & [ydhsl] & '|' & [pc]")),
                  QStringList{QString::fromUtf8(c.expected)});
    }
}

// Warehouse documents: which cells carry price, cost and batch, and the account with its item.
TEST_F(PrintSheetTest, WarehouseDocumentsTakeTheirOwnCellsAndTheAccountWithItsItem)
{
    // The price and amount pair lands either in dj and je or in danjia and qian, depending on the
    // type. J03 fills the first pair, J13 the second, though both end in 2.50 and 10.00. J27
    // splits them: 2.50 goes to dj and 1000 to qian as 10.00.
    const struct {
        const char* type;
        const char* kind;
        // The notes print this field as ckamc and J21 and J25 print it as bmmc. In the transfer
        // J24 it takes ckamc, and the warehouse of field 4 moves to ckbmc.
        const char* field8; // warehouse of the notes, department, or receiving warehouse of a transfer
        QStringList cells;
        const char* expected; // stype|ydhsl|sl|dj|je|danjia|qian|pc|fph|ckamc|ckbmc|bmmc|kmmc|djlx
    } cases[] = {
        {"J03", "", "库B", {"A", "", "个", "5", "4", "1", "2.50", "1000", "P3"}, "1|5|4|2.50|10.00|||P3||库B|||1403-01|来源"},
        {"J13", "", "库B", {"A", "", "个", "5", "4", "2.50", "1000", "P3"}, "|5|4|||2.50|10.00|P3||库B||||来源"},
        {"J15", "", "库B", {"A", "", "个", "5", "4", "2.50", "1000", "P3"}, "|5|4|2.50|10.00|||P3||库B||||来源"},
        {"J21", "", "部门8", {"A", "", "个", "4", "2.50", "1000", "P3"}, "||4|||2.50|10.00|P3||库A||部门8|1403-01|"},
        {"J25", "盘盈", "部门8", {"A", "", "个", "4", "2.50", "1000", "P3"}, "||4|2.50|10.00|||P3|盘盈|库A||部门8|1403-01|"},
        {"J24", "", "库B", {"A", "", "个", "4", "2.50", "1000", "P3"}, "||4|||2.50|10.00|P3||库B|库A|||"},
        {"J27", "", "", {"A", "", "个", "2.50", "1000"}, "|||2.50|||10.00|||||||"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Every case gets the same header, so a field that a type does not use has to come out
        // blank. Fields 16 and 18 join to 1403-01 in kmmc for J03, J21 and J25 only; in a purchase
        // sheet field 18 is the warehouse.
        JxcSheetModel sheet = sheetWith({{2, "W1"}, {4, "库A"}, {14, "来源"}, {16, "1403"}, {18, "01"}});
        sheet.SetTextRect(8, QString::fromUtf8(c.field8));
        setRow(sheet, 1, c.cells);
        // The third job value is not tied to one column: 盘盈 of J25 arrives in fph, while the
        // purchase test finds its invoice type in fplx.
        ASSERT_EQ(Kv_Jxc::FillSheetPrintBuffer(sheet, {QString::fromLatin1(c.type), QStringLiteral("1"),
                                                        QString::fromUtf8(c.kind), {}}),
                  1);
        EXPECT_EQ(buffer(QStringLiteral("[stype] & '|' & [ydhsl] & '|' & [sl] & '|' & [dj] & '|' & [je] & '|' & [danjia] & '|' & "
                                        "[qian] & '|' & [pc] & '|' & [fph] & '|' & [ckamc] & '|' & [ckbmc] & '|' & [bmmc] & '|' & "
                                        "[kmmc] & '|' & [djlx]")),
                  QStringList{QString::fromUtf8(c.expected)});
    }
}

// An advance is one row whatever the lines hold; a settlement a row per filled line, with the
// payment box as the document's total.
TEST_F(PrintSheetTest, AnAdvanceIsOneRowASettlementOneRowPerLine)
{
    // In this sheet the partner is in field 2 and the document number in field 12, unlike the
    // goods documents, where field 2 holds the number.
    JxcSheetModel sheet = sheetWith({{2, "供应商甲"}, {12, "FK01"}, {8, "FP1"}});
    // Only cell 5 is in hundredths: 5000 prints as 50.00 in zzse, while cells 2 to 4 are already
    // yuan. The buffer columns are reused, so the date of cell 1 is found in sl.
    setRow(sheet, 1, {"CG001", "2024-3-1", "100.00", "20.00", "80.00", "5000"});
    setRow(sheet, 3, {"CG002", "2024-3-2", "60.00", "", "60.00", "6000"});

    // The payment 110.00 is the sum of the lines' 50.00 and 60.00. It is passed in the job and
    // repeated in cgfy on both rows.
    ASSERT_EQ(Kv_Jxc::FillSheetPrintBuffer(sheet, {QStringLiteral("J06"), QStringLiteral("4"), QStringLiteral("应付款"),
                                                    QStringLiteral("110.00")}),
              1);
    EXPECT_EQ(buffer(QStringLiteral("[sxh] & '|' & [dh] & '|' & [gysmc] & '|' & [fplx] & '|' & [cgfy] & '|' & [djlx] & '|' & "
                                    "[sl] & '|' & [dj] & '|' & [hsdj] & '|' & [je] & '|' & [zzse] & '|' & [hwmc]")),
              (QStringList{QStringLiteral("1|FK01|供应商甲|应付款|110.00|CG001|2024-3-1|100.00|20.00|80.00|50.00|"),
                           QStringLiteral("3|FK01|供应商甲|应付款|110.00|CG002|2024-3-2|60.00||60.00|60.00|")}));

    // The sheet still holds its two lines and the type is still J06; the kind 预付款 is what reduces
    // the output to a single row numbered 1.
    ASSERT_EQ(Kv_Jxc::FillSheetPrintBuffer(sheet, {QStringLiteral("J06"), QStringLiteral("4"), QStringLiteral("预付款"),
                                                    QStringLiteral("300.00")}),
              1);
    EXPECT_EQ(buffer(QStringLiteral("[sxh] & '|' & [fplx] & '|' & [cgfy]")), QStringList{QStringLiteral("1|预付款|300.00")});

    // With no lines at all an advance still yields its row. For J16 field 2 goes to khmc instead
    // of gysmc.
    JxcSheetModel empty = sheetWith({{2, "客户乙"}, {12, "SK01"}});
    ASSERT_EQ(Kv_Jxc::FillSheetPrintBuffer(empty, {QStringLiteral("J16"), QStringLiteral("2"), QStringLiteral("预收款"),
                                                    QStringLiteral("50")}),
              1);
    EXPECT_EQ(buffer(QStringLiteral("[sxh] & '|' & [dh] & '|' & [khmc]")), QStringList{QStringLiteral("1|SK01|客户乙")});
}

// Rows left by a job that ended while the dialog was open never print with the next document.
TEST_F(PrintSheetTest, RowsOfAnEarlierJobAreGoneBeforeTheDocumentIsWritten)
{
    addWarehouse(QStringLiteral("01"));
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    document(QStringLiteral("J03"), QStringLiteral("OLD"), 1, {{QStringLiteral("cka"), QStringLiteral("01")}});
    line(QStringLiteral("J03"), QStringLiteral("OLD"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}});
    // The old row comes from the month printing, so the test also covers the two fill functions
    // sharing one table.
    ASSERT_EQ(Kv_Jxc::FillMonthPrintBuffer(QStringLiteral("J03"), QStringLiteral("2024"), QStringLiteral("3"), 0), 1);
    // Without this check the last expectation could pass simply because no old row had ever been
    // there.
    ASSERT_EQ(buffer(QStringLiteral("[dh]")), QStringList{QStringLiteral("OLD")});

    JxcSheetModel sheet = sheetWith({{2, "NEW"}});
    setRow(sheet, 1, {"B", "", "个", "", "1"});
    // The new job has id 2 and the old document id 1, and the query below does not filter by id,
    // so a row left over would show up as OLD.
    ASSERT_EQ(Kv_Jxc::FillSheetPrintBuffer(sheet, {QStringLiteral("J03"), QStringLiteral("2"), {}, {}}), 1);
    EXPECT_EQ(buffer(QStringLiteral("[dh]")), QStringList{QStringLiteral("NEW")});
}

} // namespace
