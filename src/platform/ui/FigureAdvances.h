// The width of a figure from its characters' advances, without shaping it: what the grids and the
// ledger page measure a column's figures by when they widen it to its widest.
#pragma once

#include <QStringView>
#include <QtGlobal>

#include <array>

class QFont;

namespace ui {

// The advances of the characters a figure is made of, in the 64ths of a pixel the text layout adds
// up, -1 for any other; sideBySide where the font sets every two of them as wide as both apart (no
// kerning among them), so that a figure's width is their sum, rounded as the layout rounds it.
struct FigureAdvances {
    std::array<qint64, 256> units;
    bool sideBySide = true;
    static int pixels(qint64 units) { return int((units + 32) >> 6); }
    // The width of a text made of figure characters alone, -1 for another text or where the font
    // does not set them side by side.
    int figurePixels(QStringView text) const;
};

// The figure advances of a font, worked out once for each font (on the GUI thread).
const FigureAdvances& FigureAdvancesOf(const QFont& font);

} // namespace ui
