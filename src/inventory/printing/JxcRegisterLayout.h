// One page of a register of a month: corner marks, title with its double underline, company, page
// label and period line, the double frame, the heading band, the ruled lines and the footer, in the
// column layout of the register's family. Screen and paper draw the same page but for a few shifts.
#pragma once

#include "inventory/printing/JxcRegisterPlan.h"

namespace printing { class Surface; }

namespace JxcRegister {

// The register title of a document type ("销售出库单资料"); empty for a type no register serves.
QString TitleOf(const QString& type);

// Draws page `page` (from 1) with its top-left corner at (x0, y0), millimetres at the register's
// scale; `paper` draws as the printer does. Leaves the page's row height in reg.rowHeight and returns
// the pitch of the ruled rows, or that row height when it is smaller (infinite for a type without a
// layout, whose page stays blank).
double DrawRegisterPage(printing::Surface& surface, Register& reg, double x0, double y0, int page, bool paper);

} // namespace JxcRegister
