/*
 * Prints one page of a grid as bordered cells and, on the grid's last page, can add an empty row
 * that runs down towards the footer. PrintPage keeps one running height from the top margin down.
 * The small helpers supply each text, its alignment and the end of the extra row, which can be
 * worked out once the real rows are drawn.
 */
#include "print/engine/BASE_cssj_Print.h"

#include "print/engine/mdlPPPublic.h"

namespace BASE_cssj_Print {

QString CellPrintText(const QString& gridText)
{
    // The suffix is looked for in a trimmed copy, so spaces after it do not hide a total: "合  计 "
    // comes back whole, while " 合计 " becomes "合计".
    if (gridText.trimmed().endsWith(QStringLiteral("  计")))
        return gridText;
    return gridText.trimmed();
}

int CellAlignment(bool headingRow, int gridAlignment)
{
    if (headingRow)
        return 37;
    return gridAlignment == 1 ? 36 : 38;
}

std::optional<double> FooterRowBottom(double pageHeight, double bottomMargin, double lastRowBottom, double heightEr,
                                      double heightRen)
{
    const double free = pageHeight - bottomMargin - lastRowBottom;
    if (free < 2.2 * heightEr)
        return std::nullopt;
    // With a page of 297, margin 10, last row ending at 250 and both heights 4, free is 37, above
    // the limit of 8.8, and the row ends at 281.8.
    return free + lastRowBottom - 1.3 * heightRen;
}

int PrintPage(printing::Surface& out, const Sheet& sheet, int firstRow, int firstCol, int lastRow, int lastCol)
{
    using printing::mmToTwips;
    out.font = sheet.font;
    const double inset = 0.1 * sheet.font.Size;
    std::vector<double> lefts;
    double x = sheet.left;
    for (int c = firstCol; c <= lastCol; ++c) {
        lefts.push_back(x);
        x += sheet.colWidths[static_cast<size_t>(c)];
    }
    double y = sheet.top;
    auto drawRow = [&](int r, double height) {
        for (int c = firstCol; c <= lastCol; ++c) {
            const double l = lefts[static_cast<size_t>(c - firstCol)];
            // Right and bottom edges are converted from the same sums that give the next cell's
            // left and top, so neighbouring borders fall on the same twip.
            const mdlPPPublic::Rect cell{mmToTwips(l), mmToTwips(y), mmToTwips(l + sheet.colWidths[static_cast<size_t>(c)]),
                                         mmToTwips(y + height)};
            mdlPPPublic::DrawRectangle(out, cell, 1);
            // A negative row number stands for the empty row: borders are drawn, but no row of the
            // sheet is read.
            if (r < 0)
                continue;
            const QString text = CellPrintText(sheet.rows[static_cast<size_t>(r)].value(c));
            const mdlPPPublic::Rect inner{cell.Left + mmToTwips(inset), cell.Top, cell.Right - mmToTwips(inset),
                                          cell.Bottom};
            mdlPPPublic::PrintInRect(out, text, true, inner,
                                     CellAlignment(r < sheet.headingRows, sheet.alignments[static_cast<size_t>(c)]));
        }
        y += height;
    };
    for (int r = firstRow; r <= lastRow; ++r)
        drawRow(r, sheet.rowHeights[static_cast<size_t>(r)]);

    const bool lastPage = static_cast<int>(sheet.rows.size()) == lastRow + 1;
    if (!sheet.extendToFooter || !lastPage)
        return lastRow;
    const double er = out.textHeight(QStringLiteral("儿")) / printing::TwipsPerMm;
    const double ren = out.textHeight(QStringLiteral("人")) / printing::TwipsPerMm;
    const auto bottom = FooterRowBottom(sheet.pageHeight, sheet.bottomMargin, y, er, ren);
    if (!bottom)
        return lastRow;
    out.font = sheet.font;
    drawRow(-1, *bottom - y);
    return lastRow + 1;
}

} // namespace BASE_cssj_Print
