// What the grid print engine reads of a grid on screen.
#include "reports/GridOnScreen.h"

#include "platform/ui/FlexGrid.h"

#include <QFont>

namespace reports {

GridSnapshot snapshotOf(const ui::FlexGrid& grid)
{
    GridSnapshot s;
    s.rows = grid.Rows();
    s.cols = grid.Cols();
    s.fixedRows = grid.FixedRows();
    s.fixedCols = grid.FixedCols();
    for (int c = 0; c < s.cols; ++c) {
        s.colWidth.push_back(grid.ColWidth(c));
        s.colAlignment.push_back(grid.ColAlignment(c));
    }
    for (int r = 0; r < s.rows; ++r) {
        s.rowHeight.push_back(grid.RowHeight(r));
        QStringList row;
        for (int c = 0; c < s.cols; ++c) {
            row << grid.TextMatrix(r, c);
            // a cell's own alignment, in the key columns as in the others; the title rows print centred
            if (const int a = grid.ownAlignmentOf(r, c); r >= s.fixedRows && a >= 0 && a != grid.ColAlignment(c))
                s.cellAlignment[{r, c}] = a;
        }
        s.text.push_back(row);
    }
    return s;
}

void applyBodyFont(ui::FlexGrid& grid, const printing::StdFont& font)
{
    QFont f = printing::toQFont(font);
    grid.setFont(f);
}

} // namespace reports
