// What a printed cell shows of its text, for every paper that prints cells: the grid print engine, the
// document pen of the inventory printing and the voucher and book printers. A figure is printed whole
// or, where its cell cannot hold it, as "#" across the cell, never part of its digits.
#pragma once

#include "platform/print/Surface.h"

#include <QString>

namespace printing {

// The text a cell shows once fitted into a width in millimetres, and whether it was cut: the blanks it
// is padded with go first; then the first characters (keepStart) or the last ones; a figure that does
// not fit is "#" across the width, never part of its digits.
QString fitCellText(const QString& text, const StdFont& font, double width, bool keepStart, bool* cut = nullptr);

} // namespace printing
