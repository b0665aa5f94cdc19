// The report window's grid as texts, for the builder tests.
#pragma once

#include "platform/ui/FlexGrid.h"

#include <QColor>
#include <QStringList>

namespace buildertest {

// Every row of the grid, its cells joined by "|", trailing blanks of each cell cut.
inline QStringList gridRows(const ui::FlexGrid& grid)
{
    QStringList rows;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c).trimmed();
        rows << cells.join(u'|');
    }
    return rows;
}

inline QColor cellColour(ui::FlexGrid& grid, int row, int col)
{
    grid.setRow(row);
    grid.setCol(col);
    return grid.CellBackColor();
}

} // namespace buildertest
