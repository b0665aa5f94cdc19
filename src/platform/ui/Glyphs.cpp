// Line glyphs of the navigation boards and the navigation control, each drawn on a 48 x 48 grid with one round pen.
#include "platform/ui/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace ui {

namespace {

// Two short strokes of 7 units run back from the tip, each turned 0.5 radian (about 29 degrees)
// off the direction towards `from`. Only that direction counts, so the distance of `from` does not
// change the head's size. The shaft is not drawn here: callers draw it themselves.
void arrowHead(QPainter& p, QPointF tip, QPointF from)
{
    const QLineF line(tip, from);
    const double angle = qDegreesToRadians(line.angle());
    const double size = 7;
    for (double turn : {0.5, -0.5}) {
        const double a = angle + turn;
        // QLineF::angle() counts counter-clockwise while y grows downwards here, hence the minus
        // before the sine. For a tip at (40, 17) and `from` at (8, 17) the angle is 180 degrees,
        // and the strokes end near (33.9, 20.4) and (33.9, 13.6), behind the tip.
        p.drawLine(tip, tip + QPointF(std::cos(a) * size, -std::sin(a) * size));
    }
}

// The front face spans (10, 20) to (38, 40), and the edges behind it are added as single lines,
// leaving out those a solid box would hide. Box, BoxIn and BoxOut share it, and the arrows of the
// last two are placed by these coordinates.
void box3d(QPainter& p)
{
    p.drawRect(QRectF(10, 20, 28, 20));
    p.drawLine(QPointF(10, 20), QPointF(16, 13));
    p.drawLine(QPointF(38, 20), QPointF(42, 13));
    p.drawLine(QPointF(16, 13), QPointF(42, 13));
    p.drawLine(QPointF(42, 13), QPointF(42, 33));
    p.drawLine(QPointF(38, 40), QPointF(42, 33));
}

// A page outline with its top right corner cut off, shared by Pen and Doc, which add their own
// strokes over it.
void document(QPainter& p)
{
    QPainterPath page;
    page.moveTo(12, 6);
    page.lineTo(30, 6);
    page.lineTo(37, 13);
    page.lineTo(37, 42);
    page.lineTo(12, 42);
    // Closing draws the left edge and joins it to the first corner; a plain line back to the start
    // would leave two line ends there instead of a join.
    page.closeSubpath();
    p.drawPath(page);
}

} // namespace

// Every case below draws in grid units, 0 to 48 both ways, and the painter's transform brings them
// to the box. Nothing clips to the box, so a stroke, with half its pen width, has to stay inside
// the grid by its own coordinates.
void paintGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& ink)
{
    // Transform, pen, brush and render hint all change below; the restore at the end gives the
    // caller's back, so a case must leave by break and not by return.
    p.save();
    // The move comes before the scaling, since the corner is in the caller's units and would
    // otherwise be scaled too.
    p.translate(box.topLeft());
    // Width and height scale apart, so a box that is not square stretches the glyph.
    p.scale(box.width() / 48.0, box.height() / 48.0);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen width is in grid units and scales with the glyph: in a box of 24 x 24 the 3 becomes
    // 1.5. The round cap is also what makes each drawPoint below a round dot as wide as the pen.
    QPen pen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // Without this a brush set by the caller would fill the closed shapes and cover strokes drawn
    // before them.
    p.setBrush(Qt::NoBrush);

    switch (glyph) {
    case Glyph::Coins:
        // From the bottom up, at y 30, 22 and 14: each ellipse is 10 high and the step is 8, so
        // neighbours overlap by 2.
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(10, 30 - i * 8, 28, 10));
        break;
    case Glyph::Globe:
        p.drawEllipse(QRectF(8, 8, 32, 32));
        p.drawEllipse(QRectF(17, 8, 14, 32));
        p.drawLine(QPointF(8, 24), QPointF(40, 24));
        break;
    case Glyph::Tree:
        p.drawRect(QRectF(18, 6, 12, 9));
        p.drawRect(QRectF(6, 33, 12, 9));
        p.drawRect(QRectF(30, 33, 12, 9));
        p.drawLine(QPointF(24, 15), QPointF(24, 24));
        p.drawLine(QPointF(12, 24), QPointF(36, 24));
        p.drawLine(QPointF(12, 24), QPointF(12, 33));
        p.drawLine(QPointF(36, 24), QPointF(36, 33));
        break;
    case Glyph::List:
        for (int i = 0; i < 4; ++i) {
            p.drawPoint(QPointF(10, 12 + i * 8));
            p.drawLine(QPointF(17, 12 + i * 8), QPointF(39, 12 + i * 8));
        }
        break;
    case Glyph::Ledger:
        p.drawRect(QRectF(9, 8, 30, 34));
        p.drawLine(QPointF(15, 8), QPointF(15, 42));
        p.drawLine(QPointF(20, 17), QPointF(33, 17));
        p.drawLine(QPointF(20, 25), QPointF(33, 25));
        break;
    case Glyph::Power:
        // QPainter takes arc angles in sixteenths of a degree, counter-clockwise from three
        // o'clock. This one starts at 60 degrees and runs 300 clockwise to 120, leaving the gap at
        // the top for the upright stroke.
        p.drawArc(QRectF(9, 10, 30, 30), 60 * 16, -300 * 16);
        p.drawLine(QPointF(24, 6), QPointF(24, 24));
        break;
    case Glyph::Gear:
        p.drawEllipse(QRectF(16, 16, 16, 16));
        // Eight teeth, 45 degrees apart, from radius 11 to 17 about the centre (24, 24). With half
        // the pen width on either side, their inner ends just meet the outline of the hub of
        // radius 8.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(QPointF(24 + std::cos(a) * 11, 24 + std::sin(a) * 11),
                       QPointF(24 + std::cos(a) * 17, 24 + std::sin(a) * 17));
        }
        break;
    case Glyph::Quote:
        p.drawRoundedRect(QRectF(7, 9, 34, 24), 4, 4);
        p.drawLine(QPointF(15, 33), QPointF(13, 41));
        p.drawLine(QPointF(13, 41), QPointF(23, 33));
        p.drawLine(QPointF(14, 18), QPointF(34, 18));
        p.drawLine(QPointF(14, 25), QPointF(28, 25));
        break;
    case Glyph::Calendar:
        p.drawRect(QRectF(8, 11, 32, 29));
        p.drawLine(QPointF(8, 19), QPointF(40, 19));
        p.drawLine(QPointF(16, 6), QPointF(16, 14));
        p.drawLine(QPointF(32, 6), QPointF(32, 14));
        for (int i = 0; i < 3; ++i)
            p.drawPoint(QPointF(16 + i * 8, 29));
        break;
    case Glyph::Pen:
        document(p);
        p.drawLine(QPointF(22, 34), QPointF(42, 14));
        p.drawLine(QPointF(17, 20), QPointF(27, 20));
        break;
    case Glyph::Search:
        p.drawEllipse(QRectF(8, 8, 22, 22));
        p.drawLine(QPointF(27, 27), QPointF(40, 40));
        break;
    case Glyph::Check:
        p.drawRoundedRect(QRectF(8, 8, 32, 32), 5, 5);
        p.drawPolyline(QPolygonF({QPointF(15, 24), QPointF(22, 31), QPointF(34, 16)}));
        break;
    case Glyph::Exchange:
        p.drawLine(QPointF(8, 17), QPointF(38, 17));
        arrowHead(p, QPointF(40, 17), QPointF(8, 17));
        p.drawLine(QPointF(10, 31), QPointF(40, 31));
        arrowHead(p, QPointF(8, 31), QPointF(40, 31));
        break;
    case Glyph::Cycle:
        // Two arcs of 150 degrees on one circle, from 30 to 180 and from 210 to 360, leave two
        // gaps of 30. The heads sit where each arc starts, near (37, 16) and (11, 32), and point
        // clockwise into the gaps.
        p.drawArc(QRectF(9, 9, 30, 30), 30 * 16, 150 * 16);
        p.drawArc(QRectF(9, 9, 30, 30), 210 * 16, 150 * 16);
        arrowHead(p, QPointF(37, 16), QPointF(33, 9));
        arrowHead(p, QPointF(11, 32), QPointF(15, 39));
        break;
    case Glyph::Chart:
        p.drawLine(QPointF(8, 40), QPointF(40, 40));
        p.drawLine(QPointF(14, 40), QPointF(14, 26));
        p.drawLine(QPointF(22, 40), QPointF(22, 14));
        p.drawLine(QPointF(30, 40), QPointF(30, 21));
        p.drawLine(QPointF(38, 40), QPointF(38, 9));
        break;
    case Glyph::Lock:
        p.drawRoundedRect(QRectF(10, 21, 28, 20), 3, 3);
        // The upper half of an ellipse whose middle is at y 19; the two short lines carry its ends
        // down to the body's top edge at y 21.
        p.drawArc(QRectF(15, 7, 18, 24), 0, 180 * 16);
        p.drawLine(QPointF(15, 19), QPointF(15, 21));
        p.drawLine(QPointF(33, 19), QPointF(33, 21));
        p.drawLine(QPointF(24, 28), QPointF(24, 34));
        break;
    case Glyph::Forward:
        p.drawPolyline(QPolygonF({QPointF(10, 10), QPointF(24, 24), QPointF(10, 38)}));
        p.drawPolyline(QPolygonF({QPointF(24, 10), QPointF(38, 24), QPointF(24, 38)}));
        break;
    case Glyph::Clock:
        p.drawEllipse(QRectF(8, 8, 32, 32));
        p.drawPolyline(QPolygonF({QPointF(24, 14), QPointF(24, 24), QPointF(32, 29)}));
        break;
    case Glyph::Warning:
        p.drawPolygon(QPolygonF({QPointF(24, 7), QPointF(42, 39), QPointF(6, 39)}));
        p.drawLine(QPointF(24, 18), QPointF(24, 28));
        p.drawPoint(QPointF(24, 34));
        break;
    case Glyph::Calculator:
        p.drawRoundedRect(QRectF(11, 6, 26, 36), 3, 3);
        p.drawRect(QRectF(16, 11, 16, 8));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawPoint(QPointF(17 + c * 7, 25 + r * 6));
        break;
    // The braces give the path its own scope: without them the later case labels would jump past
    // its initialisation, which C++ does not allow.
    case Glyph::Formula: {
        QPainterPath f;
        f.moveTo(24, 9);
        f.cubicTo(17, 7, 17, 14, 16, 22);
        f.lineTo(13, 40);
        p.drawPath(f);
        p.drawLine(QPointF(10, 21), QPointF(23, 21));
        p.drawLine(QPointF(26, 24), QPointF(39, 38));
        p.drawLine(QPointF(39, 24), QPointF(26, 38));
        break;
    }
    case Glyph::People:
        p.drawEllipse(QRectF(11, 8, 12, 12));
        p.drawArc(QRectF(6, 23, 22, 22), 0, 180 * 16);
        p.drawEllipse(QRectF(27, 12, 10, 10));
        p.drawArc(QRectF(25, 25, 16, 16), 0, 180 * 16);
        break;
    case Glyph::Pie:
        p.drawEllipse(QRectF(8, 8, 32, 32));
        p.drawLine(QPointF(24, 24), QPointF(24, 8));
        p.drawLine(QPointF(24, 24), QPointF(38, 31));
        p.drawLine(QPointF(24, 24), QPointF(11, 33));
        break;
    case Glyph::Box: box3d(p); break;
    case Glyph::Gauge:
        p.drawArc(QRectF(7, 12, 34, 34), 0, 180 * 16);
        p.drawLine(QPointF(7, 29), QPointF(41, 29));
        p.drawLine(QPointF(24, 29), QPointF(33, 18));
        break;
    case Glyph::Decline:
        p.drawLine(QPointF(8, 8), QPointF(8, 40));
        p.drawLine(QPointF(8, 40), QPointF(40, 40));
        p.drawPolyline(QPolygonF({QPointF(12, 12), QPointF(20, 22), QPointF(28, 26), QPointF(38, 34)}));
        // Taking the last segment's start as `from` keeps the head in line with the slope of the
        // curve's end.
        arrowHead(p, QPointF(38, 34), QPointF(28, 26));
        break;
    case Glyph::Cart:
        // One open line from the handle round the basket; it ends at (13, 15), by the slanted
        // side, so the basket looks closed without a line back to the handle.
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(11, 9), QPointF(16, 31), QPointF(37, 31), QPointF(41, 15),
                                  QPointF(13, 15)}));
        p.drawEllipse(QRectF(15, 35, 5, 5));
        p.drawEllipse(QRectF(32, 35, 5, 5));
        break;
    case Glyph::Barcode:
        for (int i = 0; i < 8; ++i) {
            // A copy, so that each bar starts from the common pen. Bars 0, 3 and 6 are 3.5 wide
            // and the others 1.5; flat caps end them all at y 10 and 38, where round caps would
            // make the wide ones longer.
            QPen bar = pen;
            bar.setWidthF(i % 3 == 0 ? 3.5 : 1.5);
            bar.setCapStyle(Qt::FlatCap);
            p.setPen(bar);
            p.drawLine(QPointF(9 + i * 4.3, 10), QPointF(9 + i * 4.3, 38));
        }
        break;
    case Glyph::Warehouse:
        p.drawPolyline(QPolygonF({QPointF(6, 20), QPointF(24, 8), QPointF(42, 20)}));
        p.drawPolyline(QPolygonF({QPointF(10, 18), QPointF(10, 40), QPointF(38, 40), QPointF(38, 18)}));
        p.drawRect(QRectF(18, 26, 12, 14));
        break;
    case Glyph::Info:
        p.drawEllipse(QRectF(8, 8, 32, 32));
        p.drawPoint(QPointF(24, 16));
        p.drawLine(QPointF(24, 22), QPointF(24, 33));
        break;
    case Glyph::Doc:
        document(p);
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(17, 18 + i * 7), QPointF(32, 18 + i * 7));
        break;
    case Glyph::Truck:
        p.drawRect(QRectF(5, 13, 24, 20));
        // The cab starts and ends on x 29, the right edge of the load's rectangle, which serves as
        // its fourth side.
        p.drawPolyline(QPolygonF({QPointF(29, 19), QPointF(37, 19), QPointF(43, 26), QPointF(43, 33), QPointF(29, 33)}));
        p.drawEllipse(QRectF(10, 33, 7, 7));
        p.drawEllipse(QRectF(32, 33, 7, 7));
        break;
    case Glyph::BoxIn:
        box3d(p);
        p.drawLine(QPointF(24, 2), QPointF(24, 28));
        arrowHead(p, QPointF(24, 30), QPointF(24, 2));
        break;
    case Glyph::BoxOut:
        box3d(p);
        p.drawLine(QPointF(24, 32), QPointF(24, 4));
        arrowHead(p, QPointF(24, 3), QPointF(24, 32));
        break;
    case Glyph::Money:
        p.drawRect(QRectF(5, 13, 38, 22));
        p.drawEllipse(QRectF(18, 18, 12, 12));
        p.drawPoint(QPointF(11, 24));
        p.drawPoint(QPointF(37, 24));
        break;
    case Glyph::Return:
        p.drawPolyline(QPolygonF({QPointF(38, 38), QPointF(38, 22)}));
        // The half circle has its ends at y 22, at x 38 and x 14, where the two upright lines meet
        // it.
        p.drawArc(QRectF(14, 10, 24, 24), 0, 180 * 16);
        p.drawLine(QPointF(14, 22), QPointF(14, 30));
        arrowHead(p, QPointF(14, 32), QPointF(14, 22));
        break;
    case Glyph::Clipboard:
        p.drawRoundedRect(QRectF(10, 9, 28, 33), 3, 3);
        p.drawRect(QRectF(18, 5, 12, 7));
        p.drawPolyline(QPolygonF({QPointF(16, 25), QPointF(21, 30), QPointF(32, 19)}));
        break;
    case Glyph::Tag:
        p.drawPolygon(QPolygonF({QPointF(8, 8), QPointF(24, 8), QPointF(42, 26), QPointF(26, 42), QPointF(8, 24)}));
        p.drawEllipse(QRectF(13, 13, 6, 6));
        break;
    case Glyph::Card:
        p.drawRoundedRect(QRectF(5, 11, 38, 26), 3, 3);
        p.drawLine(QPointF(5, 19), QPointF(43, 19));
        p.drawLine(QPointF(11, 29), QPointF(22, 29));
        break;
    }
    p.restore();
}

} // namespace ui
