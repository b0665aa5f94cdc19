/*
 * Places, shrinks and wraps text in rectangles, draws outlines, spells amounts in capitals and
 * switches the current printer. The text routines all end in PrintInRect, which turns an alignment
 * code into a print position; FitTextInRect and PrintCapitalAmount first lower the font size of
 * the output until the text fits. The output is shared state: they measure with whatever font it
 * holds at the moment, so the size must be set before measuring, and they put the caller's size
 * back at the end.
 */
#include "print/engine/mdlPPPublic.h"

#include "platform/print/FittedText.h"
#include "platform/print/Printers.h"
#include "platform/ui/FigureText.h"
#include "platform/vb/vb.h"

namespace mdlPPPublic {

// Rounds up for a of 0 or more and b above 0: 7 by 3 gives 2 + 1 = 3, 6 by 3 gives 2.
long long CeilDivide(long long a, long long b) { return a / b + (a % b != 0 ? 1 : 0); }

int PrinterTextWidth(const printing::Surface& output, const QString& text) { return output.textWidth(text); }
int PrinterTextHeight(const printing::Surface& output, const QString& text) { return output.textHeight(text); }

// The line width is applied on a printer only; another surface keeps its own. Width and fore
// colour are put back afterwards, as later drawing uses the same surface.
void DrawRectangle(printing::Surface& output, const Rect& r, int lineWidth, bool inForeColour)
{
    const int saved = output.drawWidth;
    if (output.isPrinter())
        output.drawWidth = lineWidth;
    const QColor colour = output.foreColor;
    if (!inForeColour)
        output.foreColor = Qt::black;
    output.line(r.Left, r.Top, r.Right, r.Top);
    output.line(r.Right, r.Top, r.Right, r.Bottom);
    output.line(r.Right, r.Bottom, r.Left, r.Bottom);
    output.line(r.Left, r.Bottom, r.Left, r.Top);
    output.foreColor = colour;
    output.drawWidth = saved;
}

// Nothing is clipped or shrunk here. A text wider than the rectangle sticks out, on both sides
// when centred: width 140 in a box from 0 to 100 starts at -20. With wholeText false an empty
// string is printed at the position.
void PrintInRect(printing::Surface& output, const QString& text, bool wholeText, const Rect& r, int alignment)
{
    const int w = output.textWidth(text);
    const int h = output.textHeight(text);
    const int midX = r.Left + (r.Right - r.Left - w) / 2;
    const int midY = r.Top + (r.Bottom - r.Top - h) / 2;
    switch (alignment) {
    case 0: case 32: output.currentX = r.Left; output.currentY = r.Top; break;
    case 33: output.currentX = midX; output.currentY = r.Top; break;
    case 34: output.currentX = r.Right - w; output.currentY = r.Top; break;
    case 36: output.currentX = r.Left; output.currentY = midY; break;
    case 37: output.currentX = midX; output.currentY = midY; break;
    case 38: output.currentX = r.Right - w; output.currentY = midY; break;
    case 40: output.currentX = r.Left; output.currentY = r.Bottom - h; break;
    case 41: output.currentX = midX; output.currentY = r.Bottom - h; break;
    case 42: output.currentX = r.Right - w; output.currentY = r.Bottom - h; break;
    // An unlisted code leaves the print position where the previous output put it.
    default: break;
    }
    output.print(wholeText ? text : QString());
}

void ShrinkFont(printing::Surface& output, const QString& text, int& width, int& height)
{
    output.font.Size -= 1;
    width = output.textWidth(text);
    height = output.textHeight(text);
}

// From two rows up, each row takes as many characters as fit the width, and the next goes on from
// there. With room for 100 and five characters of 30 each, the fourth would make 120, so row one
// gets three and row two the other two. Rows left over when the text has run out get empty
// strings, which keeps lines and rects the same length.
void SplitTextToRows(const printing::Surface& output, const QString& text, const Rect& rect, int rows,
                     QStringList& lines, std::vector<Rect>& rects)
{
    lines = QStringList();
    rects.clear();
    if (rows < 1)
        return;
    if (rows == 1) {
        lines << text;
        rects.push_back(rect);
        return;
    }
    rects = SplitRectRows(rect, rows);
    const int room = rect.Right - rect.Left;
    qsizetype start = 0;
    for (int i = 0; i < rows; ++i) {
        QString line;
        for (qsizetype len = 1; start + len <= text.size(); ++len) {
            const QString piece = text.mid(start, len);
            if (start + len == text.size()) {
                line = piece;
                start = text.size();
                break;
            }
            if (output.textWidth(piece) > room) {
                line = piece.left(len - 1);
                start += len - 1;
                break;
            }
        }
        lines << line;
    }
}

// The text keeps 15 twips clear of the left and right edges. With shrink other than 1 it is
// printed at the current size and wrap has no effect.
void FitTextInRect(printing::Surface& output, const QString& text, const Rect& rect, int alignment, double zoom,
                   int shrink, bool wrap)
{
    const Rect cell{rect.Left + 15, rect.Top, rect.Right - 15, rect.Bottom};
    const double savedSize = output.font.Size;
    if (shrink != 1) {
        PrintInRect(output, text, true, cell, alignment);
        output.font.Size = savedSize;
        return;
    }
    const int W = cell.Right - cell.Left;
    const int H = cell.Bottom - cell.Top;
    int w = output.textWidth(text);
    int h = output.textHeight(text);
    const double minimum = 5 * zoom;
    // Takes one point off and measures again; false means the minimum is reached and the loops
    // must stop. From 9 points at zoom 1 the sizes are 8, 7, 6 and 5. From 5.5 the step to 4.5 is
    // raised back to 5, while w and h still belong to 4.5, which is why the figure test further
    // down measures afresh.
    auto shrinkOnce = [&] {
        ShrinkFont(output, text, w, h);
        if (output.font.Size <= minimum) {
            output.font.Size = minimum;
            return false;
        }
        return true;
    };
    if (wrap) {
        int lines = 1;
        while (w >= W || h >= H) {
            // Breaking into lines is tried before each shrink, once the height holds at least two.
            // For a cell of 1000 by 500, a text 2500 wide and 200 high needs 3 lines, 600 in all,
            // so the font shrinks; at 1900 by 160 it needs 2 lines, 320 in all, and the loop ends.
            if (H >= h && h > 0 && H / h > 1) {
                const int needed = static_cast<int>(CeilDivide(w, std::max(1, W)));
                if (needed * h <= H) {
                    lines = needed;
                    break;
                }
            }
            if (!shrinkOnce())
                break;
        }
        QStringList parts;
        std::vector<Rect> boxes;
        SplitTextToRows(output, text, cell, lines, parts, boxes);
        for (int i = 0; i < parts.size(); ++i)
            PrintInRect(output, parts[i], true, boxes[static_cast<size_t>(i)], alignment);
    } else {
        while (W < w || H < h)
            if (!shrinkOnce())
                break;
        // A figure still too wide at the smallest size is "#" across its cell, as every paper prints
        // it, never drawn over the next cell's rule.
        const bool tooWide = ui::IsFigureText(text) && output.textWidth(text) > W;
        PrintInRect(output, tooWide ? printing::fitCellText(text, output.font, W / printing::TwipsPerMm, false) : text, true,
                    cell, alignment);
    }
    output.font.Size = savedSize;
}

// The step is a whole number, so a remainder stays free at the bottom: a height of 100 in 3 rows
// gives steps of 33 and ends at 99. For n below 1 the result is empty, and max keeps the division
// valid. SplitRectColumns works the same way across the width.
std::vector<Rect> SplitRectRows(const Rect& r, int n)
{
    std::vector<Rect> out;
    const int step = (r.Bottom - r.Top) / std::max(1, n);
    for (int i = 1; i <= n; ++i)
        out.push_back({r.Left, r.Top + step * (i - 1), r.Right, r.Top + step * i});
    return out;
}

std::vector<Rect> SplitRectColumns(const Rect& r, int n)
{
    std::vector<Rect> out;
    const int step = (r.Right - r.Left) / std::max(1, n);
    for (int i = 1; i <= n; ++i)
        out.push_back({r.Left + step * (i - 1), r.Top, r.Left + step * i, r.Bottom});
    return out;
}

namespace {

// Read from the right, one unit for each character of an amount with two decimals. The 点 is never
// written; it only holds the place of the decimal point so that the digits before it meet their
// own units.
const QString& placeUnits()
{
    static const QString units = QStringLiteral("亿仟佰拾万仟佰拾亿仟佰拾万仟佰拾亿仟佰拾万仟佰拾亿仟佰拾万仟佰拾元点角分");
    return units;
}

} // namespace

QString AmountToCapitals(const QString& amount)
{
    const QString trimmed = amount.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString& units = placeUnits();
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    // read digit for digit and rounded once to the cent: a 13-digit amount has more digits than a
    // double rounds right
    const std::optional<vb::Cents> cents = vb::Cents::tryParse(trimmed);
    if (!cents)
        return {};
    const QString formatted = cents->toText();
    QString result;
    int count = 0;
    // Walks from the cents leftwards, with count as the distance from the end. For 1234.50 the 0
    // takes 分, the 5 takes 角, the point is passed over but still counted, and the 4 takes 元. Zeros
    // are written with their unit as well. For -12.00 the sign ends the walk, giving ￥负壹拾贰元零角零分.
    for (qsizetype i = formatted.size() - 1; i >= 0; --i, ++count) {
        const QChar c = formatted[i];
        if (c == QLatin1Char('.'))
            continue;
        // The sign stands before the first digit and takes no place of its own.
        if (c == QLatin1Char('-')) {
            result.prepend(QStringLiteral("负"));
            break;
        }
        const int unitIndex = units.size() - 1 - count;
        if (unitIndex < 0)
            break; // beyond 32 integer digits there is no place to write
        QString pair = units.mid(unitIndex, 1);
        pair.prepend(digits.mid(c.digitValue(), 1));
        result.prepend(pair);
    }
    return QStringLiteral("￥") + result;
}

void PrintCapitalAmount(printing::Surface& output, const QString& capitals, const Rect& rect, double zoom,
                        int shrink)
{
    if (capitals.isEmpty())
        return;
    const int n = static_cast<int>(capitals.size());
    const Rect cell{rect.Left + 15, rect.Top, rect.Right - 15, rect.Bottom};
    const double savedSize = output.font.Size;
    double size = savedSize;
    const QString sample = QStringLiteral("标");
    // Measures a place unit two points below the current size, then sets the size back, because
    // the measurements that follow expect the large font. It captures size by reference and so
    // follows the shrinking.
    auto smallWidth = [&] {
        output.font.Size = size - 2;
        const int width = output.textWidth(sample);
        output.font.Size = size;
        return width;
    };
    int g = output.textHeight(capitals);
    int big = output.textWidth(sample);
    int small = smallWidth();
    if (shrink == 1) {
        while (cell.Right - cell.Left < (big + small) * (n / 2) || g > cell.Bottom - cell.Top) {
            size -= 1;
            output.font.Size = size;
            g = output.textHeight(capitals);
            big = output.textWidth(sample);
            // The limit is tested on the size of the units: from 9 points at zoom 1 the loop tries
            // 8, then 7, where the units would come to 5, and settles on size 5.
            if (size - 2 <= 5 * zoom) {
                size = 5 * zoom;
                output.font.Size = size;
                small = smallWidth();
                break;
            }
            small = smallWidth();
        }
    }
    // Boxes from the right: place units small, the digits, the sign and "￥" big.
    const auto isUnit = [&capitals](int i) { return placeUnits().contains(capitals[i - 1]); };
    // One common bottom edge for all boxes, so that large and small characters stand on the same
    // line. In a cell from 0 to 400 with a text height of 200 it lies at 300, which centres the
    // large ones.
    const int bottom = cell.Top + (cell.Bottom - cell.Top) / 2 + g / 2;
    std::vector<Rect> boxes(static_cast<size_t>(n));
    int right = cell.Right;
    for (int i = n; i >= 1; --i) {
        const int width = isUnit(i) ? small : big;
        boxes[static_cast<size_t>(i - 1)] = {right - width, cell.Top, right, bottom};
        right -= width;
    }
    for (int i = 1; i <= n; ++i) {
        output.font.Size = isUnit(i) ? size - 2 : size;
        PrintInRect(output, capitals.mid(i - 1, 1), true, boxes[static_cast<size_t>(i - 1)], 41);
    }
    output.font.Size = savedSize;
}

void SelectPrinterByName(const QString& deviceName)
{
    if (deviceName.isEmpty())
        return;
    printing::PrinterSettings& current = printing::currentPrinter();
    // Returning here leaves the paper source alone when the printer is already the current one.
    if (current.deviceName.toUpper() == deviceName.toUpper())
        return;
    for (const QString& name : printing::installedPrinters())
        if (name.toUpper() == deviceName.toUpper()) {
            current.deviceName = name;
            current.paperSource.clear(); // a tray of the printer left behind
            return;
        }
}

} // namespace mdlPPPublic
