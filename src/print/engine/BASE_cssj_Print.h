// The opening-balance sheet's own page routine: which cell texts keep their spaces, the empty row that
// extends the table to the footer, and where each cell text stands. Lengths are millimetres.
#pragma once

#include "platform/print/Surface.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace BASE_cssj_Print {

// A total row's text ("合  计") keeps every space; every other text is trimmed, indentation included.
QString CellPrintText(const QString& gridText);

// Alignment code of a cell: heading rows centred; body texts from the left for grid alignment 1,
// from the right for every other alignment (a centred grid column prints right-aligned).
int CellAlignment(bool headingRow, int gridAlignment);

// The bottom of the empty row added under the last row of the sheet's last page, or nothing when the
// free height is under 2.2 heights of "儿". heightEr, heightRen: the body font's heights of "儿", "人".
std::optional<double> FooterRowBottom(double pageHeight, double bottomMargin, double lastRowBottom, double heightEr,
                                      double heightRen);

// One page of the grid as the window's print loop hands it over.
struct Sheet {
    std::vector<QStringList> rows;   // the whole grid's texts
    std::vector<double> rowHeights;  // millimetres
    std::vector<double> colWidths;   // millimetres
    std::vector<int> alignments;     // per column, the grid's alignment code
    int headingRows = 1;
    printing::StdFont font;
    double left = 10, top = 10, bottomMargin = 10, pageHeight = 297;
    bool extendToFooter = false;     // "表格打印延伸到页脚"
};

// Prints rows first..last (0-based, inclusive) and columns first..last; returns the last row, one more
// when the table was extended to the footer.
int PrintPage(printing::Surface& out, const Sheet& sheet, int firstRow, int firstCol, int lastRow, int lastCol);

} // namespace BASE_cssj_Print
