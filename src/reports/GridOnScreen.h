// What the grid print engine reads of a grid on screen, and the report's body font put on it.
#pragma once

#include "reports/engine/GridPrintEngine.h"
#include "reports/engine/GridReportSettings.h"

namespace ui { class FlexGrid; }

namespace reports {

// The grid's sizes in twips, its texts and its column alignments.
GridSnapshot snapshotOf(const ui::FlexGrid& grid);
// The grid font of a report applied to a grid: name, size and styles, not the colour.
void applyBodyFont(ui::FlexGrid& grid, const printing::StdFont& font);

} // namespace reports
