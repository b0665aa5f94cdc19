// The printing procedure every printer object shares: hourglass, the setup's printer and paper, the
// sheets of a range with a new page between them, the end of the document, and the two messages.
#pragma once

#include "print/engine/CPageSetup.h"

#include <exception>
#include <functional>

namespace printing { class Surface; }

namespace printjob {

// Runs prepare (reading the setup at printing scale), then draws sheets from..to on output with
// drawSheet; false after the message when anything fails. Pages already sent stay sent; an
// unfinished job on the system printer is dropped.
bool PrintSheets(printing::Surface& output, const CPageSetup& setup, int from, int to,
                 const std::function<void(int)>& drawSheet, const std::function<void()>& prepare = {});

// A failure before the printer is set up (reading the setup): its own description, then false.
void ReportFailure(const std::exception& error);

// The dotted cut lines right of and below a form at (x0, y0) on a sheet of several forms, where more
// than 2 mm (times the zoom) of paper remains; all lengths in zoomed millimetres. Line style and width
// come back as they were, also when drawing fails.
void DrawCutLines(printing::Surface& output, double paperW, double paperH, double formW, double formH, double x0,
                  double y0, double zoom);

} // namespace printjob
