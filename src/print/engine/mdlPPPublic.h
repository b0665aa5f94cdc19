// Drawing and text routines shared by the printer objects, the amount in capitals and the choice of
// printer. Coordinates are twips of the output; texts are measured on the fixed measuring device.
#pragma once

#include "platform/print/Surface.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace mdlPPPublic {

// Left, Top, Right, Bottom, as the original's rectangle.
struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const Rect&) const = default;
};

long long CeilDivide(long long a, long long b);
int PrinterTextWidth(const printing::Surface& output, const QString& text);
int PrinterTextHeight(const printing::Surface& output, const QString& text);
// In black, or in the output's fore colour when asked (the voucher forms of a colour printer).
void DrawRectangle(printing::Surface& output, const Rect& rect, int lineWidth, bool inForeColour = false);
// Alignment codes: 0/32 top-left, 33 top-centre, 34 top-right, 36/37/38 middle, 40/41/42 bottom.
void PrintInRect(printing::Surface& output, const QString& text, bool wholeText, const Rect& rect, int alignment);
void ShrinkFont(printing::Surface& output, const QString& text, int& width, int& height);
void SplitTextToRows(const printing::Surface& output, const QString& text, const Rect& rect, int rows,
                     QStringList& lines, std::vector<Rect>& rects);
// Prints the text in the rectangle, shrinking its font (shrink 1) down to 5 points times the zoom
// until it fits; a figure that does not fit even then prints as "#" across the rectangle.
void FitTextInRect(printing::Surface& output, const QString& text, const Rect& rect, int alignment, double zoom,
                   int shrink, bool wrap);
std::vector<Rect> SplitRectRows(const Rect& rect, int n);
std::vector<Rect> SplitRectColumns(const Rect& rect, int n);
// Every place with its digit and unit: 1234.5 → ￥壹仟贰佰叁拾肆元伍角零分; "" → "".
QString AmountToCapitals(const QString& amount);
// The capitals one character per box from the right: digits and sign at the font size, place units
// two points smaller; shrinks (shrink 1) until the boxes fit, never below 5 × zoom. An empty text
// prints nothing.
void PrintCapitalAmount(printing::Surface& output, const QString& capitals, const Rect& rect, double zoom,
                        int shrink);
// Makes the installed printer of that name (any letter case) current; nothing when none matches.
void SelectPrinterByName(const QString& deviceName);
// The page-setup window for a setup kind, shown modally; its effect is the stored row.
void ShowPageSetupDialog(const QString& setupKind);

} // namespace mdlPPPublic
