/*
 * Draws a document page from top to bottom in millimetres and judges whether given settings leave
 * it legible. DrawPage takes its texts from the page's slots, and the positions follow from the
 * measured heights of what is written above. PageFault sends an empty trial document through the
 * same DrawPage onto a recording surface and judges the row pitch it returns; SettingsFault does
 * so with a made-up column set. A change to the drawing therefore changes the check with it.
 */
#include "inventory/printing/JxcPrintLayout.h"

#include "inventory/printing/JxcPrintPen.h"
#include "platform/print/Surface.h"
#include "platform/vb/vb.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace JxcPrint {

std::optional<QString> DateLine(const QString& date)
{
    // The pattern is open at the end, so a time after the day is ignored, and toInt drops leading
    // zeros: "2024-03-07 0:00:00" gives "2024 年 3 月 7 日".
    static const QRegularExpression ymd(QStringLiteral("^\\s*(\\d{1,4})\\D(\\d{1,2})\\D(\\d{1,2})"));
    const auto m = ymd.match(date);
    if (!m.hasMatch())
        return std::nullopt;
    return QStringLiteral("%1 年 %2 月 %3 日").arg(m.captured(1).toInt()).arg(m.captured(2).toInt()).arg(m.captured(3).toInt());
}

// The uneven widths of the first three columns add up to 3, so from edge 3 on the edge equals the
// column number and DrawPage may write c * u for it.
double ColumnEdge(int c)
{
    switch (c) {
    case 0:
        return 0;
    case 1:
        return 1.3;
    case 2:
        return 2.3;
    default:
        return c;
    }
}

double DrawPage(printing::Surface& surface, const LayoutSettings& layout, const ColumnSet& set, const PagePlan& plan,
                const QString& supervisor, double x0, double y0, int page, bool printer)
{
    const PageGeometry& g = layout.geometry;
    const double s = layout.s;
    // Half a millimetre at the scale: the gap between double lines and between a rule and its
    // text.
    const double K = 0.5 / s;
    const double Aw = g.area.width(), Ah = g.area.height();
    const double Wi = Aw - g.left - g.right;
    const double Wg = Wi - 1 / s;
    const double xg = x0 + g.left + K;
    const int R = layout.rowsPerPage;
    const int cols = int(set.columns.size());
    const double u = Wg / cols;
    const int r1 = plan.pageStart.at(std::size_t(page - 1));
    const int rN = r1 + R - 1;
    // slot returns by value; binding to a const reference keeps the copy alive to the end of the
    // function.
    const Slot& first = plan.slot(r1);
    const Slot& last = plan.slot(rN);
    const double right = x0 + Aw - g.right;
    Pen pen(surface, layout.autoShrink);
    const printing::StdFont body = fontOf(g.text, g.text.size);

    if (layout.cutMarks)
        cutMarks(pen, x0 + K, y0 + K, x0 + Aw - K, y0 + Ah - K, std::round(10 / s));

    pen.use(fontOf(g.mainTitle, g.mainTitle.size));
    const double titleWidth = pen.width(set.title);
    const double titleX = x0 + g.left + Wi / 2 - titleWidth / 2;
    const double hTitle = pen.height(set.title);
    const double y1 = pen.text(set.title, titleX, y0 + g.up);
    pen.line(titleX - 1 / s, y1, titleX + titleWidth + 1 / s, y1);
    pen.line(titleX - 1 / s, y1 + K, titleX + titleWidth + 1 / s, y1 + K);

    pen.use(fontOf(g.auxiTitle, g.auxiTitle.size));
    const double hSub = pen.height(plan.companyName);
    const double subBottom = pen.text(plan.companyName, x0 + g.left + Wi / 2 - pen.width(plan.companyName) / 2, y1 + 2 * K);
    const auto dateLine = DateLine(first.date);
    // By now the title and company are on the surface, so a raise here leaves a half-drawn page
    // for the caller to abandon.
    if (!dateLine)
        throw std::runtime_error("the document date is no date");
    const QString& date = *dateLine;
    const double hDate = pen.height(date);
    pen.text(date, x0 + g.left + Wi / 2 - pen.width(date) / 2, subBottom + K);

    // paper writes the mark in the subtitle font and the labels in its face at the body size
    pen.use(printer ? fontOf(g.auxiTitle, g.auxiTitle.size) : body);
    // Measured on a fixed text so that a one-page document, whose mark is empty, reserves the same
    // height.
    const double hMark = pen.height(QStringLiteral("汉字"));
    const double markBottom = pen.text(first.pageMark, right - pen.width(first.pageMark), y1);
    const printing::StdFont labelFont = printer ? fontOf(g.auxiTitle, g.text.size) : body;
    double yL = markBottom + 4 / s;
    double lastLabelBottom = markBottom;
    double hLastLabel = hMark;
    // Selects the label font anew for each text because shrink leaves the size lowered. The last
    // call decides where the frame begins, through lastLabelBottom, and the room for the footer,
    // through hLastLabel.
    auto label = [&](const QString& text, double limit, bool alignRight, double top) {
        pen.use(labelFont);
        pen.shrink(text, limit);
        const double h = pen.height(text);
        const double bottom = pen.text(text, alignRight ? right - pen.width(text) : x0 + g.left, top);
        lastLabelBottom = bottom;
        hLastLabel = h;
        return bottom;
    };
    double y = yL;
    for (int i = 0; i < set.rights.size(); ++i)
        y = label(set.rights[i] + first.rights.value(i), Wg * 4 / 11, true, y) + K;
    // Both sides start at yL; the left side runs last, so its last label sets the frame's top, and
    // the right side does so when there are no left captions.
    y = yL;
    for (int i = 0; i < set.lefts.size(); ++i)
        y = label(set.lefts[i] + first.lefts.value(i), Wg * 6 / 11, false, y) + K;

    const double used = g.up + g.down + hTitle + 1.029165858218828 / s + hSub + K + hDate + K + hMark + hLastLabel;
    // rh is an estimate from the measured heights and sizes the heading band at 1.5 rh; the body
    // rows get their real pitch Z below from what the frame leaves.
    const double rh = (Ah - used - 2.5 / s) / (R + 3);
    const double yT = lastLabelBottom + 1 / s;
    pen.use(body);
    const double yB = y0 + Ah - g.down - hLastLabel;
    pen.rect(x0 + g.left, yT, right, yB);
    pen.rect(xg, yT + K, right - K, yB - K);
    const double yg = yT + K;

    const double hHan = pen.height(QStringLiteral("汉字"));
    pen.rect(xg, yg, xg + Wg, yg + 1.5 * rh);
    for (int c = 1; c <= cols; ++c) {
        const QString& name = set.columns[std::size_t(c - 1)].title;
        const double width = (ColumnEdge(c) - ColumnEdge(c - 1)) * u;
        pen.use(body);
        pen.shrink(name, width, 2 * rh);
        pen.text(name, xg + ColumnEdge(c - 1) * u + width / 2 - pen.width(name) / 2, yg + 0.75 * rh - hHan / 2);
    }
    // R body rows and the totals row share the rest equally: 60 mm with R = 5 gives 10 mm each.
    const double Z = ((yB - K) - yg - 1.5 * rh) / (R + 1);
    const double gridTop = yg + 1.5 * rh;
    for (int j = 1; j <= R + 1; ++j)
        pen.line(xg, gridTop + j * Z, right - K, gridTop + j * Z);
    for (int c = 1; c <= cols; ++c) {
        // Rules that stop after the body rows leave the totals row open, so the caption has one
        // cell up to column txtSum.
        const bool throughTotals = c == set.txtSum || (c > 1 && set.columns[std::size_t(c - 1)].money);
        pen.line(xg + ColumnEdge(c) * u, yg, xg + ColumnEdge(c) * u, gridTop + (throughTotals ? R + 1 : R) * Z);
    }
    for (int j = 1; j <= R; ++j) {
        const Slot& row = plan.slot(r1 + j - 1);
        const double top = gridTop + (j - 1) * Z + Z / 2 - hHan / 2;
        for (int c = 1; c <= cols; ++c) {
            const QString text = row.cells.value(c - 1);
            if (text.isEmpty())
                continue;
            const double width = (ColumnEdge(c) - ColumnEdge(c - 1)) * u;
            pen.use(body);
            // the room between the cell's rules once the text stands off them
            const double room = width - 2 * K;
            pen.shrink(text, room, 2 * (Z - K));
            const QString cell = pen.fitted(text, room);
            const double w = pen.width(cell);
            // Column 1 starts at the left, 2 and 3 are centred, the rest end at their right edge c
            // * u.
            double x = 0;
            if (c == 1)
                x = xg + K;
            else if (c <= 3)
                x = xg + ColumnEdge(c - 1) * u + (width - w) / 2 + K;
            else
                x = xg + c * u - w - K;
            pen.text(cell, x, top);
        }
    }
    const double totalsTop = gridTop + R * Z + Z / 2 - hHan / 2;
    const QString caption = QStringLiteral("合计：");
    pen.use(body);
    pen.shrink(caption, set.txtSum * u - K, Z - K);
    const double hTotals = pen.height(caption);
    pen.text(caption, xg + (set.txtSum * u - pen.width(caption)) / 2 + K, totalsTop);
    // The footer is placed by the height of the last total written, or of the caption when the
    // page shows no total.
    double hLastTotal = hTotals;
    for (int c = 1; c <= cols; ++c) {
        const QString sum = last.totals.value(c - 1);
        if (!set.columns[std::size_t(c - 1)].money || sum.isEmpty())
            continue;
        pen.use(body);
        pen.shrink(sum, u - K, Z - K);
        const QString total = pen.fitted(sum, u - K);
        hLastTotal = pen.height(total);
        pen.text(total, xg + c * u - K - pen.width(total), totalsTop);
    }

    const QString footer[3] = {QStringLiteral("业务主管：") + supervisor, QStringLiteral("经手人：") + last.handler,
                               QStringLiteral("制单人：") + last.preparer};
    pen.use(body);
    // One sample text sets the size for all three signatures, so they stay alike whatever the
    // lengths of the names.
    pen.shrink(QStringLiteral("标标：标标标"), (Wg - 10 / s) / 3);
    for (int k = 0; k < 3; ++k)
        pen.text(footer[k], x0 + g.left + 10 / s + (Wi - 10 / s) * k / 3, y0 + Ah - g.down - hLastTotal + 1.5 / s);
    pen.use(body);
    // The smaller one is returned so that a cramped heading counts as much as cramped rows.
    return std::min(Z, rh);
}

std::optional<QString> PageFault(const LayoutSettings& paper, const ColumnSet& set)
{
    if (paper.rowsPerPage < 1)
        return std::nullopt; // no pages at all: the start refuses that itself
    PagePlan trial;
    // addDocument computes with rowsPerPage, so it is set first; the document without lines takes
    // exactly one page.
    trial.rowsPerPage = paper.rowsPerPage;
    trial.columnCount = int(set.columns.size());
    DocumentRows document;
    // Stands for any valid date; without one DrawPage would raise.
    document.date = QStringLiteral("2000-1-1");
    document.lefts = QStringList(set.lefts.size(), QString());
    document.rights = QStringList(set.rights.size(), QString());
    trial.addDocument(document);
    printing::RecordingSurface surface(true);
    const double pitch = DrawPage(surface, paper, set, trial, {}, 0, 0, 1, true);
    return RowPitchFault(pitch, paper.geometry.text);
}

std::optional<QString> SettingsFault(const PrintInfo& info, QSizeF printable, bool landscape)
{
    LayoutSettings paper;
    paper.geometry = GeometryFor(info, printable, landscape, 1);
    paper.rowsPerPage = info.textRowAmount;
    paper.autoShrink = info.isAutoShrinkFont == 1;
    ColumnSet fullest;
    fullest.title = QStringLiteral("单 据");
    fullest.lefts = QStringList(3, QStringLiteral("单号："));
    fullest.rights = QStringList(3, QStringLiteral("单号："));
    for (int c = 1; c <= 8; ++c)
        fullest.columns.push_back({QString(), c == 8});
    fullest.txtSum = 1;
    return PageFault(paper, fullest);
}

} // namespace JxcPrint
