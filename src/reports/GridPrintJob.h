// A print job of the current report put together from its settings row, its grid, the book's company
// and period, and the current printer's sheet: what the preview and the report window's printing hand
// to the engine.
#pragma once

#include "reports/engine/GridPrintEngine.h"

namespace ui { class FlexGrid; }

namespace reports {

// The current printer's sheet in millimetres (orientation applied), with the settings' margins.
PageGeometry printerPage(const GridReportSettings& settings);

// The book's company name gc and the date text of its current period (qpls).
struct BookHeader {
    QString company;
    QString year;
    QString month;
};
BookHeader readBookHeader();

// Whether the current printer's page holds this grid with the settings' margins and fonts: the first
// problem found, or an empty text. The page is the full sheet, except for the voucher list (key
// "kjflb"), whose window checks the printer's printable area.
QString pageFitProblem(const ui::FlexGrid& grid, const GridReportSettings& settings);

// title: the page title; the preview's variant writes the month without a leading zero, the report
// window's with two digits.
PrintJob makePrintJob(const GridReportSettings& settings, const ui::FlexGrid& grid, const QString& title,
                      EngineVariant variant);

// Asks for the pages and copies of a job with n pages and prints them; false when cancelled.
bool printWithDialog(const PrintJob& job, const PageBreaks& breaks);

} // namespace reports
