// One printed page of an inventory document: title with its double underline, company, date, page
// mark, header labels, the ruled grid with its caption and totals rows, and the signature footer.
// Lengths are millimetres already divided by the scale divisor; the surface draws in twips.
#pragma once

#include "inventory/printing/JxcPrintGathering.h"
#include "inventory/store/JxcPrintSettings.h"

#include <optional>

namespace printing { class Surface; }

namespace JxcPrint {

// What the page drawer needs beside the page plan: the geometry at the scale, the switches.
struct LayoutSettings {
    PageGeometry geometry;
    double s = 1;
    int rowsPerPage = 5;
    bool autoShrink = false;
    bool cutMarks = false;
};

// Column c (from 1) spans edge(c - 1) to edge(c) in units of the grid width / Cols: 1.3, 1, 0.7, then 1.
double ColumnEdge(int c);

// The printed date line of a document date ("2024-3-7" → "2024 年 3 月 7 日"); nullopt for no date.
std::optional<QString> DateLine(const QString& date);

// Draws page `page` (from 1) with its top-left corner at (x0, y0); `printer` writes the page mark and
// the labels in the subtitle face as paper does. Returns the pitch of the ruled body rows, or the
// row height of the heading band when that is smaller. A date that is no date raises.
double DrawPage(printing::Surface& surface, const LayoutSettings& layout, const ColumnSet& set, const PagePlan& plan,
                const QString& supervisor, double x0, double y0, int page, bool printer);

// Why the pages of `set` cannot print legibly on paper with these settings (full size), in Chinese;
// nullopt when they can. Judged on a page drawn as paper gets it.
std::optional<QString> PageFault(const LayoutSettings& paper, const ColumnSet& set);
// The same for settings about to be saved: judged on the fullest document page (three header labels
// on each side) on the printer's paper.
std::optional<QString> SettingsFault(const PrintInfo& info, QSizeF printable, bool landscape);

} // namespace JxcPrint
