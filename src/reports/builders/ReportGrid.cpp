/*
 * Gives the report builders a common way to set up a grid, append and colour rows, and turn stored
 * values into amounts and text. A builder calls ResetGrid first, which leaves only the header, and
 * then adds rows with AppendRow and fills them by the returned index. Amounts are held in cents
 * and shares are worked out exactly, so rounding happens only in the final text.
 */
#include "reports/builders/ReportGrid.h"

#include "platform/print/Surface.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vbExact.h"

namespace reportgrid {

void ResetGrid(ui::FlexGrid& grid, const std::vector<Column>& columns, bool twoHeaderRows)
{
    const int headerRows = twoHeaderRows ? 2 : 1;
    // The order matters: fixed columns go first so that any column count fits, and one spare row
    // exists while the header rows are fixed. Cutting back to the header then drops the old data.
    grid.setFixedCols(0);
    grid.setRows(headerRows + 1);
    grid.setFixedRows(headerRows);
    grid.setRows(headerRows);
    grid.setCols(int(columns.size()));
    const printing::StdFont font{grid.font().family(), grid.font().pointSizeF()};
    for (int c = 0; c < int(columns.size()); ++c) {
        const Column& column = columns[size_t(c)];
        grid.setColAlignment(c, column.align == Right ? ui::FlexGrid::flexAlignRightCenter : ui::FlexGrid::flexAlignLeftCenter);
        grid.setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        // A column without a group repeats its header in both rows.
        if (twoHeaderRows)
            grid.setTextMatrix(0, c, column.group.isEmpty() ? column.header : column.group);
        grid.setTextMatrix(headerRows - 1, c, column.header);
        if (column.spaces > 0)
            grid.setColWidth(c, printing::textWidthTwips(font, QString(column.spaces, u' ')));
    }
}

int AppendRow(ui::FlexGrid& grid)
{
    grid.setRows(grid.Rows() + 1);
    return grid.Rows() - 1;
}

void ColourRow(ui::FlexGrid& grid, int row, const QColor& colour)
{
    const int fill = grid.FillStyle();
    // Single fill keeps each colour to the current cell, whatever the grid was set to. The
    // caller's style is restored, but the cursor stays in the row's last cell.
    grid.setFillStyle(ui::FlexGrid::flexFillSingle);
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setRow(row);
        grid.setCol(c);
        grid.setCellBackColor(colour);
    }
    grid.setFillStyle(fill);
}

QString Text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

bool IsNonZero(const QVariant& value)
{
    // Booleans go first, since the text "true" would read as the number 0 below.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return false;
    return vb::Val(value.toString()) != 0.0;
}

vb::Cents Amount(const QVariant& value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    return vb::Cents::tryParse(value.toString().trimmed()).value_or(vb::Cents{});
}

QString StoredIfNonZero(const QVariant& value) { return IsNonZero(value) ? value.toString() : QString(); }

vb::Cents NonZeroAmount(const QVariant& value) { return IsNonZero(value) ? Amount(value) : vb::Cents{}; }

QString Grouped(vb::Cents amount) { return amount.toGrouped(); }

QString GroupedOrEmpty(vb::Cents amount) { return amount.isZero() ? QString() : amount.toGrouped(); }

QString Share(vb::Cents part, vb::Cents whole)
{
    if (whole.isZero())
        return {};
    // Multiplies before dividing and rounds last: 1.00 of 3.00 gives "33.33%".
    return (vb::Exact::fromCents(part) * vb::Exact::fromInteger(100) / vb::Exact::fromCents(whole)).rounded(2).toText() + u'%';
}

} // namespace reportgrid
