// The shared copier of a grid on screen into the work table [KV Temp] that the export window reads:
// one text column per distinct caption and the running line number [Order ID].
#pragma once

#include <QStringList>
#include <vector>

namespace ui { class FlexGrid; }

namespace reports {

// Re-creates [KV Temp] from the grid's captions (row 0; with two header rows the two texts joined
// when they differ) and copies every row below the header into it, [Order ID] holding the grid row
// number plus 1. A repeated caption is copied once. Captions become column names through one map that
// replaces what a name cannot hold. Returns the field list of the export: the bracketed names,
// joined by ",".
QString ExportGridToTemp(const ui::FlexGrid& grid);

// The same for rows of texts under distinct captions, [Order ID] counting on from firstOrder.
QString ExportRowsToTemp(const QStringList& captions, const std::vector<QStringList>& rows, int firstOrder = 1);

} // namespace reports
