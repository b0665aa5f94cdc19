#include "platform/print/FittedText.h"

#include "platform/ui/FigureText.h"

namespace printing {

namespace {

double widthMm(const StdFont& font, const QString& text) { return textWidthTwips(font, text) / TwipsPerMm; }

} // namespace

QString fitCellText(const QString& text, const StdFont& font, double width, bool keepStart, bool* cut)
{
    int k = 0;
    double total = 0;
    while (k < text.size()) {
        total += widthMm(font, text.mid(k, 1));
        if (total >= width)
            break;
        ++k;
    }
    const bool wasCut = k < text.size();
    if (wasCut) { // the padding blanks go first, as on screen
        if (const QString bare = text.trimmed(); bare.size() < text.size())
            return fitCellText(bare, font, width, keepStart, cut);
    }
    if (cut)
        *cut = wasCut;
    if (!wasCut)
        return text;
    // A figure is printed whole or not at all: one too wide for its cell is "#" across it, as on screen.
    if (ui::IsFigureText(text)) {
        const double mark = widthMm(font, QStringLiteral("#"));
        int marks = 0;
        while (mark > 0 && (marks + 1) * mark < width)
            ++marks;
        return QString(marks, u'#');
    }
    return keepStart ? text.left(k) : text.right(k);
}

} // namespace printing
