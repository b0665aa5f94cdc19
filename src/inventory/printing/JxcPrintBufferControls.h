// The inventory's copy of a grid on screen into the export work table: the part of JxcPrintBuffer
// that works on a control.
#pragma once

#include <QString>

namespace ui { class FlexGrid; }

namespace Kv_Jxc {

// Copies the grid into [KV Temp] under the captions of its header row (with two header rows an
// unmerged column joins both texts); an empty or repeated caption is skipped. Returns the export's
// field list, empty when no caption was usable; errors go to the shared error box.
QString ExportGridToTemp(const ui::FlexGrid& grid);

} // namespace Kv_Jxc
