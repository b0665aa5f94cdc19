// The recording paint device of the drawing tests.
#include "support/RecordingSurface.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRegion>
#include <QTextItem>

namespace testsupport {

namespace {

// Turns the painter's calls into entries in the surface's lists, in device coordinates. Draw calls
// bring only geometry, so pen, brush, transform and clip are remembered from updateState.
class RecordingEngine : public QPaintEngine {
public:
    explicit RecordingEngine(RecordingSurface& surface) : QPaintEngine(QPaintEngine::AllFeatures), surface_(surface) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen_ = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            brush_ = state.brush();
        // Read before the clip, because clipTo maps with transform_: when both change in one
        // update, the clip needs the new transform.
        if (state.state() & QPaintEngine::DirtyTransform)
            transform_ = state.transform();
        if (state.state() & QPaintEngine::DirtyClipEnabled)
            clipOn_ = state.isClipEnabled();
        if (state.state() & QPaintEngine::DirtyClipRegion)
            clipTo(state.clipOperation(), QRectF(state.clipRegion().boundingRect()));
        if (state.state() & QPaintEngine::DirtyClipPath)
            clipTo(state.clipOperation(), state.clipPath().boundingRect());
    }

    // A clip kept as its bounding box on the device, each operation applied as the painter states it.
    void clipTo(Qt::ClipOperation operation, const QRectF& logical)
    {
        // Under a shift by (5, 5), a clip of 10 x 10 at the origin is kept as 10 x 10 at (5, 5). A
        // rotated clip grows to its upright bounding box.
        const QRectF box = transform_.mapRect(logical);
        if (operation == Qt::NoClip)
            clip_ = QRectF();
        else if (operation == Qt::IntersectClip && !clip_.isNull())
            clip_ = clip_.intersected(box);
        else
            clip_ = box;
        // Setting a clip also switches clipping on. Switching it off later keeps clip_, but texts
        // are then recorded with a null clip.
        clipOn_ = operation != Qt::NoClip;
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // The baseline is mapped to the device; the width is the font's own advance at the
        // surface's 96 dpi, not scaled by the transform.
        surface_.texts.append({item.text(), transform_.map(p), pen_.color(), item.font().family(),
                               QFontMetricsF(item.font(), &surface_).horizontalAdvance(item.text()),
                               clipOn_ ? clip_ : QRectF()});
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            surface_.lines.append({transform_.map(lines[i]), pen_.color()});
    }

    // One rectangle can give a fill and four edge lines, clockwise from the top; without a pen it
    // gives the fill alone. A 10 x 5 box at the origin has its right edge at x = 10.
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r = transform_.mapRect(rects[i]);
            if (brush_.style() != Qt::NoBrush)
                surface_.fills.append({r, brush_.color()});
            if (pen_.style() != Qt::NoPen) {
                const QColor c = pen_.color();
                surface_.lines.append({QLineF(r.topLeft(), r.topRight()), c});
                surface_.lines.append({QLineF(r.topRight(), r.bottomRight()), c});
                surface_.lines.append({QLineF(r.bottomRight(), r.bottomLeft()), c});
                surface_.lines.append({QLineF(r.bottomLeft(), r.topLeft()), c});
            }
        }
    }

    // Polygons and pixmaps leave no entry in the lists.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    RecordingSurface& surface_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    QRectF clip_;
    bool clipOn_ = false;
};

} // namespace

RecordingSurface::RecordingSurface(int width, int height)
    : width_(width), height_(height), engine_(std::make_unique<RecordingEngine>(*this))
{
}

// Defined here because the header knows QPaintEngine only by a forward declaration, and unique_ptr
// needs the whole type to delete it.
RecordingSurface::~RecordingSurface() = default;

QPaintEngine* RecordingSurface::paintEngine() const { return engine_.get(); }

int RecordingSurface::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    // 25.4 mm to 96 pixels in whole numbers, multiplied first: 960 pixels give 254 mm, 100 give
    // 26.
    case PdmWidthMM: return width_ * 254 / 960;
    case PdmHeightMM: return height_ * 254 / 960;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

// Only the baseline's start counts, in device coordinates: a text that begins left of the box and
// runs into it is not found.
QList<RecordingSurface::Text> RecordingSurface::textsIn(const QRectF& box) const
{
    QList<Text> found;
    for (const Text& t : texts)
        if (box.contains(t.baseline))
            found.append(t);
    return found;
}

// The bar follows each text, the last one too: "a" and "b" give "a|b|".
QString RecordingSurface::allText() const
{
    QString all;
    for (const Text& t : texts)
        all += t.text + u'|';
    return all;
}

} // namespace testsupport
