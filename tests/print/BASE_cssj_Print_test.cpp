/*
 * Checks how an opening balance sheet is printed: the text and alignment of single cells, then
 * whole pages drawn on a recording surface. The page test reads both the row number PrintPage
 * returns and the lines it drew.
 */
#include "print/engine/BASE_cssj_Print.h"

#include <gtest/gtest.h>

using namespace BASE_cssj_Print;

TEST(OpeningSheetPrint, OnlyTotalRowsKeepTheirSpaces)
{
    // Two blanks between the characters mark a total row; with one or none the outer blanks are
    // trimmed.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("   合  计"), QStringLiteral("   合  计")},
        {QStringLiteral("合  计  "), QStringLiteral("合  计  ")},
        {QStringLiteral("   银行存款"), QStringLiteral("银行存款")},
        {QStringLiteral(" 合计 "), QStringLiteral("合计")},
        {QStringLiteral("   合 计"), QStringLiteral("合 计")},
    };
    for (const auto& [grid, printed] : cases)
        EXPECT_EQ(CellPrintText(grid), printed) << grid.toStdString();
}

TEST(OpeningSheetPrint, CentredBodyColumnsPrintRightAligned)
{
    // The flag decides for the same grid alignment: 1 becomes 37 with it and 36 without.
    EXPECT_EQ(CellAlignment(true, 1), 37);
    EXPECT_EQ(CellAlignment(false, 1), 36);
    EXPECT_EQ(CellAlignment(false, 4), 38); // the grid's centre
    EXPECT_EQ(CellAlignment(false, 7), 38);
}

TEST(OpeningSheetPrint, TheTableExtendsToTheFooterOnlyOnTheLastPage)
{
    Sheet sheet;
    sheet.font = {QStringLiteral("宋体"), 9};
    sheet.extendToFooter = true;
    for (int r = 0; r < 6; ++r) {
        sheet.rows.push_back({QStringLiteral("科目%1").arg(r), QStringLiteral("100.00")});
        sheet.rowHeights.push_back(8);
    }
    sheet.colWidths = {40, 30};
    sheet.alignments = {1, 7};

    printing::RecordingSurface page1;
    EXPECT_EQ(PrintPage(page1, sheet, 0, 0, 2, 1), 2);
    printing::RecordingSurface page2;
    // Rows 3 to 5 are the sheet's last, so a filler row is added and 6 comes back.
    EXPECT_EQ(PrintPage(page2, sheet, 3, 0, 5, 1), 6);
    const double ren = page2.textHeight(QStringLiteral("人")) / printing::TwipsPerMm;
    int lowest = 0;
    for (const auto& op : page2.ops)
        if (op.kind == printing::RecordingSurface::Op::Line)
            lowest = std::max(lowest, op.y);
    EXPECT_EQ(lowest, printing::mmToTwips(297 - 10 - 1.3 * ren));

    // a last page that reaches nearly to the margin gets no added row
    sheet.rowHeights[5] = 297 - 10 - 10 - 5 * 8 - 1;
    printing::RecordingSurface full;
    EXPECT_EQ(PrintPage(full, sheet, 0, 0, 5, 1), 5);
}
