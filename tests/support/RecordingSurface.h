// A paint device that records what a QPainter draws on it (texts with their pen colour, lines and
// filled boxes; a text with its width and the clip it was drawn in), measured like a 96-dpi screen, so drawing code can be checked without pixels.
#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>

namespace testsupport {

class RecordingSurface : public QPaintDevice {
public:
    struct Text {
        QString text;
        QPointF baseline; // left end of the baseline
        QColor colour;
        QString family;
        double width = 0; // the text's advance in its font
        QRectF clip;      // the painter's clip when the text was drawn, null without one
    };
    struct Line {
        QLineF line;
        QColor colour;
    };
    struct Fill {
        QRectF rect;
        QColor colour;
    };

    RecordingSurface(int width, int height);
    ~RecordingSurface() override;

    QPaintEngine* paintEngine() const override;

    QList<Text> texts;
    QList<Line> lines;
    QList<Fill> fills;

    // The texts whose baseline starts inside the box.
    QList<Text> textsIn(const QRectF& box) const;
    // Every text joined in drawing order, for failure messages and simple containment checks.
    QString allText() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int width_;
    int height_;
    std::unique_ptr<QPaintEngine> engine_;
};

} // namespace testsupport
