// The month copy of stored documents into the print buffer jxcgcb_bak, and the inventory's copy of a
// grid on screen into the export work table.
#pragma once

#include <QString>

namespace ui { class FlexGrid; }

namespace Kv_Jxc {

// Replaces the buffer's rows by every document of the type dated in that year and month whose posted
// flag matches (posted 1 or 0): one row per line (payments and receipts: per settled document, one
// row per advance), header values on every row. A master row that is gone prints as an empty name.
// 1 when written; 0 after a database failure, the buffer then left as it was.
int FillMonthPrintBuffer(const QString& djlx, const QString& year, const QString& month, int posted);

// Copies the grid into [KV Temp] under the captions of its header row (with two header rows an
// unmerged column joins both texts); an empty or repeated caption is skipped. Returns the export's
// field list, empty when no caption was usable; errors go to the shared error box.
QString ExportGridToTemp(const ui::FlexGrid& grid);

} // namespace Kv_Jxc
