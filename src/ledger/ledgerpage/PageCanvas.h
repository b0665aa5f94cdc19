// What the ledger page draws with: rectangles, lines, text in a box and the current-cell highlight.
// The widget paints on a QPainter; tests record the calls.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace ledgerpage {

// Edges as the page computes them: left and top inside, right and bottom outside.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    QRect rect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const Box&) const = default;
};

inline const QColor kInk(0, 127, 0);
inline const QColor kRed(255, 0, 0);
// The current cell: a pale yellow over the paper (lighter than every colour drawn on it) with an edge.
inline const QColor kHighlight(255, 236, 150);
inline const QColor kHighlightEdge(200, 150, 0);

class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    virtual void fill(const Box& box, const QColor& colour) = 0;
    virtual void frame(const Box& box, const QColor& colour) = 0;
    virtual void line(int x1, int y1, int x2, int y2, const QColor& colour, int width) = 0;
    // One line of text in the box; flags are Qt alignment flags.
    virtual void text(const Box& box, const QString& text, int flags, const QColor& colour, const QFont& font) = 0;
    // Marks the current cell's area; what is drawn beneath stays readable.
    virtual void highlight(const Box& box) = 0;
};

class PainterCanvas : public PageCanvas {
public:
    explicit PainterCanvas(QPainter& painter) : painter_(painter) {}
    void fill(const Box& box, const QColor& colour) override;
    void frame(const Box& box, const QColor& colour) override;
    void line(int x1, int y1, int x2, int y2, const QColor& colour, int width) override;
    void text(const Box& box, const QString& text, int flags, const QColor& colour, const QFont& font) override;
    void highlight(const Box& box) override;

private:
    QPainter& painter_;
};

} // namespace ledgerpage
