// What the report builders share in laying out the report window's grid: the header rows, rows
// appended one at a time, coloured summary rows and the amount formats of the reports.
#pragma once

#include "platform/vb/vb.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace ui { class FlexGrid; }

namespace reportgrid {

enum Align { Left, Right };

struct Column {
    Column(QString header, Align align = Left, int spaces = 0, QString group = {})
        : header(std::move(header)), align(align), spaces(spaces), group(std::move(group))
    {
    }
    QString header;  // the text of the last header row
    Align align;
    int spaces;      // initial width in spaces of the grid font; 0 leaves the width to the fitting
    QString group;   // the text of the first header row of a two-row header (empty: as header)
};

// The grid cleared down to its header: one fixed row, or two when a column names a group; the column
// alignments, the header texts and centred header cells.
void ResetGrid(ui::FlexGrid& grid, const std::vector<Column>& columns, bool twoHeaderRows = false);
// A new empty row at the bottom; its index.
int AppendRow(ui::FlexGrid& grid);
void ColourRow(ui::FlexGrid& grid, int row, const QColor& colour);

// The light yellow of the asset reports' grand totals and of the payroll totals.
inline const QColor kAssetTotalYellow{255, 255, 180};
inline const QColor kPayrollTotalYellow{255, 255, 125};

// Null and blank are empty; anything else as it reads.
QString Text(const QVariant& value);
// Not Null, not blank after trimming and not 0 as a number.
bool IsNonZero(const QVariant& value);
// An amount of the books read exactly; Null, blank and text that is no number count 0.
vb::Cents Amount(const QVariant& value);
// "##,##0.00"
QString Grouped(vb::Cents amount);
// "##,##0.00", or empty for 0.
QString GroupedOrEmpty(vb::Cents amount);
// The value as stored when it is non-zero, else empty.
QString StoredIfNonZero(const QVariant& value);
// The amount when the value is non-zero, else 0.
vb::Cents NonZeroAmount(const QVariant& value);
// A share: part × 100 ÷ whole in "###0.00" followed by "%"; empty when the whole is 0.
QString Share(vb::Cents part, vb::Cents whole);

} // namespace reportgrid
