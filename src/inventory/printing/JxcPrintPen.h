// Drawing in millimetres on a printing surface with the shrink-to-fit rule of inventory printing:
// shared by the document pages and the registers of a month.
#pragma once

#include "inventory/store/JxcPrintSettings.h"
#include "platform/print/FittedText.h"
#include "platform/print/Surface.h"
#include "platform/ui/FigureText.h"

namespace JxcPrint {

inline int tw(double mm) { return printing::mmToTwips(mm); }
inline double toMm(int twips) { return twips / printing::TwipsPerMm; }

inline printing::StdFont fontOf(const FontSetting& f, double size)
{
    printing::StdFont font;
    font.Name = f.name;
    font.Size = size;
    font.Bold = f.bold;
    return font;
}
inline printing::StdFont fontOf(const FontSetting& f) { return fontOf(f, f.size); }

class Pen {
public:
    Pen(printing::Surface& surface, bool autoShrink) : s_(surface), autoShrink_(autoShrink) {}
    void use(const printing::StdFont& font) { s_.font = font; }
    double width(const QString& text) const { return toMm(s_.textWidth(text)); }
    double height(const QString& text) const { return toMm(s_.textHeight(text)); }
    // Lowers the size a point at a time while the text exceeds a limit (when shrinking is on).
    void shrink(const QString& text, double maxWidth, double maxHeight = -1)
    {
        if (!autoShrink_)
            return;
        while (s_.font.Size > 1 && (width(text) > maxWidth || (maxHeight >= 0 && height(text) > maxHeight)))
            s_.font.Size -= 1;
    }
    // What a cell of maxWidth shows of the text in the font in use: a figure still too wide once
    // shrunk is "#" across the cell, as the grids print it, never drawn over the next cell's rule.
    QString fitted(const QString& text, double maxWidth) const
    {
        return ui::IsFigureText(text) ? printing::fitCellText(text, s_.font, maxWidth, false) : text;
    }
    // Writes at the top-left corner; returns the bottom of the line.
    double text(const QString& text, double x, double y)
    {
        s_.currentX = tw(x);
        s_.currentY = tw(y);
        const double h = height(text);
        s_.print(text);
        return y + h;
    }
    void line(double x1, double y1, double x2, double y2) { s_.line(tw(x1), tw(y1), tw(x2), tw(y2)); }
    void rect(double x1, double y1, double x2, double y2)
    {
        line(x1, y1, x2, y1);
        line(x2, y1, x2, y2);
        line(x2, y2, x1, y2);
        line(x1, y2, x1, y1);
    }
    double size() const { return s_.font.Size; }
    void setSize(double size) { s_.font.Size = size; }

private:
    printing::Surface& s_;
    bool autoShrink_;
};

// Two lines of the given length at each corner of the box, along its edges towards the inside.
inline void cutMarks(Pen& pen, double x1, double y1, double x2, double y2, double length)
{
    pen.line(x1, y1, x1 + length, y1);
    pen.line(x1, y1, x1, y1 + length);
    pen.line(x2, y1, x2 - length, y1);
    pen.line(x2, y1, x2, y1 + length);
    pen.line(x1, y2, x1 + length, y2);
    pen.line(x1, y2, x1, y2 - length);
    pen.line(x2, y2, x2 - length, y2);
    pen.line(x2, y2, x2, y2 - length);
}

} // namespace JxcPrint
