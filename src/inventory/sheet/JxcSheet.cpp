// Paints the sheet from its model in the order the paper is built: frame, title, head, grid, totals,
// line numbers, stamps, then the caret and the drag marker. Nothing here reads a book.
#include "inventory/sheet/JxcSheet.h"
#include "platform/ui/WholeFigures.h"

#include <QFontMetrics>
#include <QPainter>

namespace jxcsheet {
namespace {

const QColor kDarkBlue(0, 0, 127);
// Grey separates the digit boxes of an amount column; the lines that mark the cents and the
// thousands are in kDarkBlue instead, see paintAmountHeads.
const QColor kGuide(192, 192, 192);
const QColor kLineNumber(127, 127, 127);
const QColor kNegative(255, 0, 0);
const QColor kShadow(125, 125, 125);
const QColor kWrittenOff(0, 200, 0);
const QColor kTerminated(200, 0, 0);

// Given in pixels, so drawFitted shrinks it in pixels. It is the font paintEvent starts with; a
// painter that switches to another sets this one back before it ends, because the next draws with
// whatever is set.
QFont standardFont()
{
    QFont f(QStringLiteral("system"));
    f.setPixelSize(12);
    return f;
}

// Given in points, so its pixelSize() is not positive and drawFitted counts its sizes in points.
QFont kaiFont(int pointSize, bool bold = false)
{
    QFont f(QStringLiteral("楷体_GB2312"), pointSize);
    f.setBold(bold);
    return f;
}

void underline(QPainter& p, const Box& field)
{
    p.setPen(Qt::black);
    p.drawLine(field.left - 1, field.bottom, field.right, field.bottom);
}

// A header text too wide for its box shrinks in 宋体 down to size 8, then splits into two lines.
// Sizes count in the units the font was given in: the standard font is 12 pixels.
void drawFitted(QPainter& p, const Box& box, const QString& text, Qt::Alignment align)
{
    QFont font = p.font();
    const bool pixels = font.pixelSize() > 0;
    int size = pixels ? font.pixelSize() : font.pointSize();
    // The first step already changes the family and drops any bold, so a text that fits at once
    // keeps its own font. From 12 pixels there are at most four steps, 11 down to 8.
    while (QFontMetrics(font).horizontalAdvance(text) > box.width() && size > 8) {
        --size;
        font = QFont(QStringLiteral("宋体"));
        if (pixels)
            font.setPixelSize(size);
        else
            font.setPointSize(size);
    }
    // The caller's font comes back at the end, so a text that had to shrink doesn't make the
    // following fields small.
    p.save();
    p.setFont(font);
    const QFontMetrics fm(font);
    if (fm.horizontalAdvance(text) <= box.width()) {
        p.drawText(box.rect(), int(align | Qt::AlignVCenter), text);
    } else {
        // cut is the number of leading characters that still fit on the upper line; the rest goes
        // below. The break falls between any two characters, not at words. If not even one fits,
        // cut stays 0 and the whole text stands on the lower line.
        int cut = 0;
        while (cut < text.size() && fm.horizontalAdvance(text.left(cut + 1)) <= box.width())
            ++cut;
        // With an odd height the lower line gets the extra pixel: 21 gives 10 above and 11 below.
        const int half = box.height() / 2;
        p.drawText(QRect(box.left, box.top, box.width(), half), int(align | Qt::AlignVCenter), text.left(cut));
        p.drawText(QRect(box.left, box.top + half, box.width(), box.height() - half), int(align | Qt::AlignVCenter),
                   text.mid(cut));
    }
    p.restore();
}

} // namespace

// The geometry is worked out once from the widget's size and handed to each painter, so all of
// them share the same edges. Later painters cover earlier ones, which is why the caret and the
// drag marker come last. A model without columns still gets its white ground and frame.
void JxcSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const SheetGeometry g = GeometryFor(size());
    p.setFont(standardFont());
    paintPaper(p, g);
    if (m_model.Cols() == 0)
        return; // nothing to draw until the form has its columns
    paintTitle(p, g);
    paintHead(p, g);
    paintGrid(p, g);
    paintLineNumbers(p, g);
    paintStamps(p, g);
    paintInputMarks(p, g);
}

void JxcSheet::paintPaper(QPainter& p, const SheetGeometry& g) const
{
    const Box& f = g.frame;
    p.setPen(Qt::black);
    p.drawRect(QRect(f.left, f.top, f.width(), f.height()));
    // The shadow strips start 7 pixels past the top and left corners, so the shadow seems to fall
    // down and to the right.
    p.fillRect(QRect(f.right + 1, f.top + 7, 2, f.height() - 5), kShadow);
    p.fillRect(QRect(f.left + 7, f.bottom + 1, f.width() - 5, 2), kShadow);
}

void JxcSheet::paintTitle(QPainter& p, const SheetGeometry& g) const
{
    const QString title = m_model.LabChr(0);
    const QFont font = kaiFont(22, true);
    const QFontMetrics fm(font);
    const int width = fm.horizontalAdvance(title);
    // Type 47 has its title 27 pixels nearer to the grid than the other types.
    const int top = m_model.CredenceType() == 47 ? g.T - 100 : g.T - 127;
    // The title is centred on half the grid's width plus 20; g.L itself is not added. A grid 800
    // wide with a title of 200 puts the left edge at 400 - 100 + 20 = 320.
    const QRect box((g.R - g.L) / 2 - width / 2 + 20, top, width, fm.height());
    p.setFont(font);
    p.setPen(kDarkBlue);
    p.drawText(box, Qt::AlignCenter, title);
    p.fillRect(QRectF(box.left() - 5, box.bottom() + 3, width + 10, 0.4), kDarkBlue);
    p.fillRect(QRectF(box.left() - 5, box.bottom() + 5, width + 10, 0.4), kDarkBlue);
    p.setFont(standardFont());
}

// The layout decides what appears: a position whose box is empty is left out. Captions are read
// from the odd positions, while the field loop tries every position from 2 on, odd ones included,
// since position 11 is a field too.
void JxcSheet::paintHead(QPainter& p, const SheetGeometry& g) const
{
    const int mode = m_model.CredenceType();
    const HeadLayout h = LayOutHeadBoxes(mode, g, m_model.jxcEdition);
    p.setPen(kDarkBlue);
    for (const FixedText& t : h.texts)
        p.drawText(t.box.rect(), Qt::AlignCenter, t.text);
    for (int i = 1; i < kHeaderPositions; i += 2) {
        const Box& label = h.label[size_t(i)];
        if (label.isEmpty())
            continue;
        // The item label of the stock sheets stands right-aligned and reads "核算项目:" when unnamed.
        const bool itemLabel = i == 17 && !h.field[16].isEmpty() && !h.field[18].isEmpty() && mode >= 41;
        if (itemLabel)
            p.drawText(label.rect(), Qt::AlignRight | Qt::AlignVCenter, m_model.ItemLabelText(17));
        else
            p.drawText(label.rect(), Qt::AlignCenter, m_model.LabChr(i));
    }
    p.setPen(Qt::black);
    for (int i = 1; i <= 4; ++i)
        p.drawText(h.drawnLabel[size_t(i)].rect(), Qt::AlignCenter, m_model.Label(i));
    for (int i = 2; i <= kHeaderPositions; ++i) {
        const Box& field = h.field[size_t(i)];
        if (field.isEmpty())
            continue;
        p.setPen(Qt::black);
        // Position 11 is centred at its full size; the other fields go through drawFitted and may
        // shrink or split.
        if (i == 11)
            p.drawText(field.rect(), Qt::AlignCenter, m_model.TextRect(i));
        else
            drawFitted(p, field, m_model.TextRect(i), Qt::AlignLeft);
        underline(p, field);
    }
}

// The texts come first, then the totals, the ruling and the amount heads, and the outer border
// last, so that lines lie over texts and the border over the ends of the lines.
void JxcSheet::paintGrid(QPainter& p, const SheetGeometry& g) const
{
    const JxcSheetModel& m = m_model;
    const int gridRight = m.GridRight(g);
    // Cells, row by row, while they lie within the grid box.
    for (int row = 0; row < m.Rows(); ++row) {
        if (m.RowHeight(row) == 0)
            continue;
        const Box first = m.CellRect(g, row, 0);
        // Looser than the test on each cell below, which skips a row once its bottom passes g.B +
        // 2. With g.B at 500 a bottom of 502 is drawn, 503 to 515 is skipped, and 516 ends the
        // loop. The header row is exempt from both.
        if (first.bottom + 5 >= g.B + 20 + 1 && row > 0)
            break;
        // Right edge of the last visible column; paintAmount lets no digit box reach left of it.
        // Hidden columns don't move it.
        int prevRight = g.L;
        for (int col = 0; col < m.Cols(); ++col) {
            const Box cell = m.CellRect(g, row, col);
            if (cell.left >= g.R)
                break;
            if (cell.width() == 0)
                continue;
            const QString text = m.TextArray(row, col);
            if (row > 0 && (cell.top + 2 < g.T + kHeaderRowHeight || cell.bottom - 2 > g.B))
                continue;
            if (m.IsNumber(col) && row > 0) {
                const bool caret = m.InFrame && m.Row == row && m.Col == col;
                paintAmount(p, g, cell, prevRight, text, caret);
            } else if (!text.isEmpty() && text != QLatin1String("000")) {
                // The caption of an amount column keeps to the top 26 pixels, because
                // paintAmountHeads draws its rule there and the digit labels below it.
                const int captionBottom = m.IsNumber(col) ? cell.top + 26 : cell.bottom - 1;
                const QRect box(QPoint(cell.left + 1, cell.top), QPoint(std::min(cell.right - 2, g.R - 1), captionBottom));
                p.setPen(row == 0 ? kDarkBlue : Qt::black);
                const int align = row == 0 || col == 1 || col == 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
                // a quantity or price too wide for its cell is "#" across it, never clipped
                p.drawText(box, align, row == 0 ? text : ui::WholeText(text, p.fontMetrics(), box.width()));
            }
            prevRight = cell.right;
        }
    }
    paintTotals(p, g);
    // Row lines, then column lines; the amount columns' lines run on through the totals row.
    p.setPen(Qt::black);
    // Heights are added up from g.T and hidden rows add nothing. A line that would fall on g.B or
    // lower is not drawn here; the boxes of paintTotals rule that edge.
    int y = g.T;
    for (int row = 0; row < m.Rows(); ++row) {
        if (m.RowHeight(row) == 0)
            continue;
        y += m.RowHeight(row);
        if (y >= g.B)
            break;
        p.drawLine(g.L, y, gridRight, y);
    }
    int x = g.L;
    for (int col = 0; col < m.Cols(); ++col) {
        if (m.ColWidth(col) == 0)
            continue;
        x += m.ColWidth(col);
        if (x >= g.R)
            break;
        // The line stands at the column's right edge, so it also runs on when the next column is
        // an amount: with amounts in column 5 only, the lines after 4 and 5 both reach the totals'
        // foot. For the last column IsNumber is asked about index Cols().
        const bool toTotals = m.IsNumber(col) || m.IsNumber(col + 1);
        p.drawLine(x, g.T, x, toTotals ? g.B + 20 : g.B);
    }
    paintAmountHeads(p, g);
    p.setPen(Qt::black);
    p.drawRect(QRect(g.L, g.T, g.R - g.L, g.B + 20 - g.T));
}

// Draws the rule under each amount caption, the digit lines down through the totals row and the
// label over each digit box. Boxes are 10 pixels wide and counted from the right edge, as in
// paintAmount, so labels, lines and digits stay in step only while both use the same width.
void JxcSheet::paintAmountHeads(QPainter& p, const SheetGeometry& g) const
{
    const JxcSheetModel& m = m_model;
    p.setFont(kaiFont(9));
    int prevRight = g.L;
    for (int col = 0; col < m.Cols(); ++col) {
        const Box head = m.CellRect(g, 0, col);
        if (m.IsNumber(col) && head.width() > 0 && head.left < g.R) {
            const int right = head.right;
            const int ruleY = head.top + 26;
            p.setPen(Qt::black);
            p.drawLine(head.left, ruleY, std::min(right, g.R), ruleY);
            const int n = DigitBoxCount(head.width());
            for (int j = 1; j < n; ++j) {
                const int gx = right - 10 * j;
                if (gx >= g.R)
                    continue;
                // j is the number of digits right of the line. The line at 2 sets off the cents,
                // and every third one after it groups thousands: with n = 11 the dark lines are at
                // 2, 5 and 8, with n = 5 only at 2.
                const bool place = (j == 2 && n > 2) || (n > 5 && j > 2 && (j - 2) % 3 == 0);
                p.setPen(place ? kDarkBlue : kGuide);
                p.drawLine(gx, ruleY + 1, gx, g.B + 20);
            }
            p.setPen(kDarkBlue);
            for (int j = 0; j < n; ++j) {
                // The leftmost box may be narrower than 10 pixels; it stops at the column before.
                const int left = std::max(right - 10 * (j + 1), prevRight);
                if (left >= g.R)
                    continue;
                p.drawText(QRect(QPoint(left, ruleY), QPoint(right - 10 * j, head.bottom)), Qt::AlignCenter,
                           QString(DigitLabel(j)));
            }
        }
        if (head.width() > 0)
            prevRight = head.right;
    }
    p.setFont(standardFont());
}

// Writes one character to a box, the last one at the right edge. With cell.right at 300, "1250"
// puts 0 in 290 to 300, 5 in 280 to 290, 2 in 270 to 280 and 1 in 260 to 270. The pen is left red
// or black, so callers set their own before drawing on.
void JxcSheet::paintAmount(QPainter& p, const SheetGeometry& g, const Box& cell, int prevRight,
                           const QString& text, bool caret) const
{
    const AmountFace face = FaceOfAmount(text, caret);
    if (face.digits.isEmpty())
        return;
    // A remainder gets a box of its own: a width of 90 gives 9 boxes, 94 gives 9 + 1 = 10.
    const int boxes = int(cell.width() / 10.0 + 0.5) + (cell.width() % 10 != 0 ? 1 : 0);
    const QString shown = ui::DigitCellsText(face.digits, boxes);
    p.setPen(face.negative ? kNegative : Qt::black);
    for (int j = 0; j < shown.size(); ++j) {
        const int left = std::max(cell.right - 10 * (j + 1), prevRight);
        const int right = cell.right - 10 * j;
        // Boxes are visited from right to left, so one beyond the grid's right border is passed
        // over and those further left are still drawn.
        if (left >= g.R - 1)
            continue;
        p.drawText(QRect(QPoint(left, cell.top), QPoint(right, cell.bottom - 1)), Qt::AlignCenter,
                   QString(shown.at(shown.size() - 1 - j)));
    }
}

// The totals row is the 20 pixels below g.B. Its caption spans the columns before labelColumn, cut
// off at g.R; the second box is left out when no grid remains to the right of it.
void JxcSheet::paintTotals(QPainter& p, const SheetGeometry& g) const
{
    const JxcSheetModel& m = m_model;
    const int labelColumn = TotalsLabelColumn(m.CredenceType());
    int labelRight = g.L;
    for (int col = 0; col < std::min(labelColumn, m.Cols()); ++col)
        labelRight += m.ColWidth(col);
    labelRight = std::min(labelRight, g.R);
    const int gridRight = m.GridRight(g);
    p.setPen(Qt::black);
    p.drawRect(QRect(g.L, g.B, labelRight - g.L, 20));
    p.drawText(QRect(g.L, g.B, labelRight - g.L, 20), Qt::AlignCenter, QStringLiteral("合计"));
    if (gridRight > labelRight)
        p.drawRect(QRect(labelRight, g.B, gridRight - labelRight, 20));
    int prevRight = g.L;
    for (int col = 0; col < m.Cols(); ++col) {
        // Only the horizontal edges of the header cell are used; top and bottom are those of the
        // totals row. A column without a total is skipped but still moves prevRight.
        const Box head = m.CellRect(g, 0, col);
        const std::optional<vb::Cents> total = m.ColumnTotal(col);
        // The total goes in as whole cents, so 12.50 becomes "1250" and its last two digits fall
        // under the cents boxes.
        if (total && head.width() > 0)
            paintAmount(p, g, Box{head.left, g.B, head.right, g.B + 20}, prevRight, QString::number(total->cents()),
                        false);
        if (head.width() > 0)
            prevRight = head.right;
    }
}

void JxcSheet::paintLineNumbers(QPainter& p, const SheetGeometry& g) const
{
    p.setFont(kaiFont(9));
    p.setPen(kLineNumber);
    for (int row : JxcSheetModel::LineNumbersAround(m_model.Row, m_model.Rows())) {
        const Box b = m_model.LineNumberRect(g, row);
        // The same limits as for the cells in paintGrid, so a number never stands beside a row
        // whose cells are not drawn.
        if (m_model.RowHeight(row) == 0 || b.top + 2 < g.T + kHeaderRowHeight || b.bottom - 2 > g.B)
            continue;
        p.drawText(b.rect(), Qt::AlignRight | Qt::AlignVCenter, QString::number(row));
    }
    p.setFont(standardFont());
}

// The digit caret in its look for the entry mode, and the marker of a column being dragged.
void JxcSheet::paintInputMarks(QPainter& p, const SheetGeometry& g) const
{
    if (m_caretShown && m_caretBlinkOn) {
        const Box c = m_model.CaretRect(g);
        if (!c.isEmpty()) {
            // In insert mode a bar 2 pixels high leaves the digit visible; otherwise a filled
            // block covers it while the blink is on.
            if (m_model.insertMode)
                p.fillRect(QRect(c.left, c.bottom - 2, c.width(), 2), Qt::black);
            else
                p.fillRect(c.rect(), kDarkBlue);
        }
    }
    if (m_dragging)
        p.fillRect(QRect(m_dragX, g.T, 2, m_dragHeight), Qt::black);
}

// The two stamps sit at opposite ends of the frame, so a sheet that is both written off and
// terminated shows both.
void JxcSheet::paintStamps(QPainter& p, const SheetGeometry& g) const
{
    const auto stamp = [&p](const QRect& box, const QColor& colour, const QString& text) {
        p.setPen(QPen(colour, 3));
        // Drawn one pixel inside the box to make room for the pen, which is 3 wide.
        p.drawEllipse(box.adjusted(1, 1, -1, -1));
        p.setPen(colour);
        p.drawText(box, Qt::AlignCenter, text);
    };
    if (m_model.writtenOff)
        stamp(QRect(QPoint(g.frame.right - 110, 38), QPoint(g.frame.right - 20, 72)), kWrittenOff,
              QStringLiteral("此单已核销"));
    if (m_model.terminated)
        stamp(QRect(QPoint(g.frame.left + 20, 38), QPoint(g.frame.left + 110, 72)), kTerminated,
              QStringLiteral("终止执行"));
    if (!m_model.invoiceKind.isEmpty()) {
        p.setFont(kaiFont(10));
        p.setPen(kDarkBlue);
        // The kind of invoice stands below the frame, in a box 200 wide ending at its right edge.
        // From 10 points it can shrink by two steps before it splits.
        drawFitted(p, Box{g.frame.right - 200, g.frame.bottom + 5, g.frame.right, g.frame.bottom + 25},
                   m_model.invoiceKind, Qt::AlignRight);
        p.setFont(standardFont());
    }
}

} // namespace jxcsheet
