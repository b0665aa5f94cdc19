// Texts and colours that every printer object turns out alike: amounts of the book and voucher cells,
// the row labels that stand centred, and the original's BGR colour numbers.
#pragma once

#include "print/engine/CPageSetup.h"

#include <QColor>
#include <QString>
#include <cmath>

namespace printcells {

// Whole cents as "##,##0.00"; an empty cell for zero. The text is read as Val reads it.
QString amountCell(const QString& cents);
// A plain amount text (its leading number) as "##,##0.00"; an empty cell for zero.
QString moneyCell(const QString& amount);
// The text unchanged, or an empty cell when its leading number is zero.
QString textUnlessZero(const QString& text);
// Row labels ("承上月", "本期合计", …) stand centred in whatever column they are.
bool isRowLabel(const QString& text);
// The original's colour number (red in the low byte).
QColor fromVbColour(int bgr);
// The alignment codes of PrintInRect the printers use most: middle-left, -centre and -right.
inline constexpr int kLeft = 36, kCentre = 37, kRight = 38;

// Rounded to the nearest whole number, halves to even, as the printers round positions.
inline int r(double value) { return static_cast<int>(std::nearbyint(value)); }

// The setup's three fonts (main title, auxiliary title, text) with their sizes times the zoom.
void scaledFonts(const CPageSetup& setup, double zoom, printing::StdFont& main, printing::StdFont& aux,
                 printing::StdFont& text);

// Millimetres times a zoom, rounded half to even as the original's CInt.
int zoomed(double mm, double zoom);

} // namespace printcells
