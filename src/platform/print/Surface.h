// The drawing surface of the printers: the original's picture and printer operations in twips, over
// a QPainter (preview image, PDF or a real printer) or a recorder for tests. Every text is measured on
// one fixed 1440-dpi device, so a twip is a device unit there and preview and paper break text alike.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QPrinter;

namespace printing {

inline constexpr double TwipsPerMm = 56.7; // the factor the printers use, not 1440 / 25.4

// Millimetres to whole twips, rounded half away from zero.
int mmToTwips(double mm);

// The original's font object: what a page setup stores of a font.
struct StdFont {
    QString Name;
    double Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int Charset = 134; // GB2312
    int Weight = 400;
    bool operator==(const StdFont&) const = default;
};

// The Qt font drawn for it (the family is mapped by the desktop's substitutions).
QFont toQFont(const StdFont& font);

// Width and height in twips of a text in a font, on the fixed measuring device.
int textWidthTwips(const StdFont& font, const QString& text);
int textHeightTwips(const StdFont& font, const QString& text);

class Surface {
public:
    virtual ~Surface() = default;

    virtual bool isPrinter() const = 0;
    // The preview picture: cleared and sized to the page, in twips.
    virtual void clear(int widthTwips, int heightTwips) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Prints at the current position (its top-left corner); the position moves to the text's end.
    virtual void print(const QString& text) = 0;

    int width() const { return width_; }
    int height() const { return height_; }

    StdFont font;
    QColor foreColor = Qt::black;
    int drawWidth = 1;    // line width in device pixels of the original's printer
    bool dotted = false;  // the dotted line style
    int currentX = 0;
    int currentY = 0;

    int textWidth(const QString& text) const { return textWidthTwips(font, text); }
    int textHeight(const QString& text) const { return textHeightTwips(font, text); }
    // Font, colour, line style and position, handed to a surface drawn through.
    void copyStateTo(Surface& other) const;

protected:
    int width_ = 0;
    int height_ = 0;
};

// Draws through another surface, handing it this one's state before every operation.
class ForwardingSurface : public Surface {
public:
    void line(int x1, int y1, int x2, int y2) override;
    void print(const QString& text) override;

protected:
    virtual Surface& target() = 0;
};

// Draws on a paint device through a painter scaled from twips to device pixels.
class PainterSurface : public Surface {
public:
    // The painter must be active on a device; the surface does not own it.
    PainterSurface(QPainter& painter, double devicePixelsPerTwip, bool printer);
    bool isPrinter() const override { return printer_; }
    void clear(int widthTwips, int heightTwips) override;
    void newPage() override;
    void endDoc() override;
    void line(int x1, int y1, int x2, int y2) override;
    void print(const QString& text) override;

    // Set by the owner of a printer so that newPage can start a sheet.
    void setPrinter(QPrinter* printer) { qprinter_ = printer; }

private:
    void applyPen();
    QPainter& painter_;
    double scale_;
    bool printer_;
    QPrinter* qprinter_ = nullptr;
};

// The preview picture: an image of the page at the screen's 15 twips a pixel.
class ImageSurface : public ForwardingSurface {
public:
    ImageSurface();
    ~ImageSurface() override;
    bool isPrinter() const override { return false; }
    void clear(int widthTwips, int heightTwips) override;
    void newPage() override {}
    void endDoc() override {}
    const QImage& image() const { return image_; }

protected:
    Surface& target() override;

private:
    QImage image_;
    std::unique_ptr<QPainter> qpainter_;
    std::unique_ptr<PainterSurface> inner_;
};

// Records every operation; what tests assert on instead of pixels.
class RecordingSurface : public Surface {
public:
    struct Op {
        enum Kind { Clear, NewPage, EndDoc, Line, Text } kind = Text;
        int x = 0, y = 0, x2 = 0, y2 = 0;
        QString text;
        StdFont font;
        int drawWidth = 1;
        bool dotted = false;
        QColor colour = Qt::black;
    };
    explicit RecordingSurface(bool printer = true) : printer_(printer) {}
    bool isPrinter() const override { return printer_; }
    void clear(int widthTwips, int heightTwips) override;
    void newPage() override;
    void endDoc() override;
    void line(int x1, int y1, int x2, int y2) override;
    void print(const QString& text) override;

    std::vector<Op> ops;
    // The texts printed, in order; on one page (1-based, pages split by NewPage or Clear) when given.
    QStringList texts(int page = 0) const;
    int pageCount() const;

private:
    Op& record(Op::Kind kind);
    bool printer_;
};

} // namespace printing
