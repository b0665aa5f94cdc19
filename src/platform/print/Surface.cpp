#include "platform/print/Surface.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace printing {

namespace {

// 1440 dots per inch: one device pixel is one twip.
const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(1440 / 0.0254));
        image.setDotsPerMeterY(qRound(1440 / 0.0254));
        return image;
    }();
    return device;
}

struct FontKey {
    QString name;
    double size;
    bool bold, italic;
    bool operator==(const FontKey&) const = default;
};
size_t qHash(const FontKey& k, size_t seed = 0) { return ::qHash(k.name, seed) ^ ::qHash(k.size) ^ (k.bold << 1) ^ k.italic; }

const QFontMetricsF& metricsFor(const StdFont& font)
{
    static QHash<FontKey, std::shared_ptr<QFontMetricsF>> cache;
    const FontKey key{font.Name, font.Size, font.Bold, font.Italic};
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(toQFont(font), &measuringDevice()));
    return **it;
}

} // namespace

int mmToTwips(double mm) { return static_cast<int>(std::round(mm * TwipsPerMm)); }

QFont toQFont(const StdFont& font)
{
    QFont f(font.Name.isEmpty() ? QStringLiteral("宋体") : font.Name);
    f.setPointSizeF(font.Size > 0 ? font.Size : 9);
    f.setBold(font.Bold || font.Weight >= 700);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.Strikethrough);
    return f;
}

int textWidthTwips(const StdFont& font, const QString& text)
{
    return static_cast<int>(std::round(metricsFor(font).horizontalAdvance(text)));
}

int textHeightTwips(const StdFont& font, const QString& text)
{
    Q_UNUSED(text) // the original's TextHeight is the font's line height, one line
    return static_cast<int>(std::round(metricsFor(font).height()));
}

void Surface::copyStateTo(Surface& other) const
{
    other.font = font;
    other.foreColor = foreColor;
    other.drawWidth = drawWidth;
    other.dotted = dotted;
    other.currentX = currentX;
    other.currentY = currentY;
}

void ForwardingSurface::line(int x1, int y1, int x2, int y2)
{
    Surface& to = target();
    copyStateTo(to);
    to.line(x1, y1, x2, y2);
    currentX = x2;
    currentY = y2;
}

void ForwardingSurface::print(const QString& text)
{
    Surface& to = target();
    copyStateTo(to);
    to.print(text);
    currentX = to.currentX;
}

// ---- PainterSurface

PainterSurface::PainterSurface(QPainter& painter, double devicePixelsPerTwip, bool printer)
    : painter_(painter), scale_(devicePixelsPerTwip), printer_(printer)
{
}

void PainterSurface::clear(int widthTwips, int heightTwips)
{
    width_ = widthTwips;
    height_ = heightTwips;
    painter_.save();
    painter_.resetTransform();
    painter_.fillRect(QRectF(0, 0, widthTwips * scale_, heightTwips * scale_), Qt::white);
    painter_.restore();
}

void PainterSurface::newPage()
{
    if (qprinter_)
        qprinter_->newPage();
}

void PainterSurface::endDoc() {}

void PainterSurface::applyPen()
{
    QPen pen(foreColor);
    // The printer's line width is in its pixels; at 600 dpi a pixel is 2.4 twips.
    pen.setWidthF(printer_ ? std::max(1, drawWidth) * 2.4 * scale_ : 1.0);
    pen.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(pen);
}

void PainterSurface::line(int x1, int y1, int x2, int y2)
{
    applyPen();
    painter_.drawLine(QPointF(x1 * scale_, y1 * scale_), QPointF(x2 * scale_, y2 * scale_));
    currentX = x2;
    currentY = y2;
}

void PainterSurface::print(const QString& text)
{
    if (!text.isEmpty()) {
        const QFontMetricsF& m = metricsFor(font);
        // The painter sizes the font by its device's resolution, as the twips are scaled to it.
        painter_.setFont(toQFont(font));
        painter_.setPen(foreColor);
        painter_.drawText(QPointF(currentX * scale_, (currentY + m.ascent()) * scale_), text);
    }
    currentX += textWidth(text);
}

// ---- ImageSurface

ImageSurface::ImageSurface() = default;
ImageSurface::~ImageSurface()
{
    inner_.reset();
    if (qpainter_)
        qpainter_->end();
}

Surface& ImageSurface::target()
{
    if (!inner_)
        clear(1, 1);
    return *inner_;
}

void ImageSurface::clear(int widthTwips, int heightTwips)
{
    inner_.reset();
    if (qpainter_)
        qpainter_->end();
    qpainter_.reset();
    width_ = widthTwips;
    height_ = heightTwips;
    image_ = QImage(std::max(1, widthTwips / 15), std::max(1, heightTwips / 15), QImage::Format_RGB32);
    image_.setDotsPerMeterX(3780); // 96 dpi: 15 twips a pixel
    image_.setDotsPerMeterY(3780);
    image_.fill(Qt::white);
    qpainter_ = std::make_unique<QPainter>(&image_);
    qpainter_->setRenderHint(QPainter::Antialiasing, false);
    qpainter_->setRenderHint(QPainter::TextAntialiasing, true);
    inner_ = std::make_unique<PainterSurface>(*qpainter_, 1.0 / 15, false);
}

// ---- RecordingSurface

void RecordingSurface::clear(int widthTwips, int heightTwips)
{
    width_ = widthTwips;
    height_ = heightTwips;
    record(Op::Clear).x = widthTwips;
    ops.back().y = heightTwips;
}

void RecordingSurface::newPage() { record(Op::NewPage); }
void RecordingSurface::endDoc() { record(Op::EndDoc); }

RecordingSurface::Op& RecordingSurface::record(Op::Kind kind)
{
    Op op;
    op.kind = kind;
    op.x = currentX;
    op.y = currentY;
    op.font = font;
    op.drawWidth = drawWidth;
    op.dotted = dotted;
    op.colour = foreColor;
    ops.push_back(op);
    return ops.back();
}

void RecordingSurface::line(int x1, int y1, int x2, int y2)
{
    Op& op = record(Op::Line);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    currentX = x2;
    currentY = y2;
}

void RecordingSurface::print(const QString& text)
{
    record(Op::Text).text = text;
    currentX += textWidth(text);
}

QStringList RecordingSurface::texts(int page) const
{
    QStringList out;
    int current = 1;
    bool started = false;
    for (const Op& op : ops) {
        if (op.kind == Op::NewPage || (op.kind == Op::Clear && started))
            ++current;
        if (op.kind == Op::Text || op.kind == Op::Line)
            started = true;
        if (op.kind == Op::Text && !op.text.isEmpty() && (page == 0 || page == current))
            out << op.text;
    }
    return out;
}

int RecordingSurface::pageCount() const
{
    int pages = 0;
    bool drawn = false;
    for (const Op& op : ops) {
        if ((op.kind == Op::NewPage || op.kind == Op::Clear) && drawn) {
            ++pages;
            drawn = false;
        }
        if (op.kind == Op::Text || op.kind == Op::Line)
            drawn = true;
    }
    return pages + (drawn ? 1 : 0);
}

} // namespace printing
