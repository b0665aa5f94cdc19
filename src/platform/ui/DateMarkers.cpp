/*
 * Marks the date part under the caret with two small widgets laid over the box's window. Place
 * picks the part from the caret, and follow turns it into pixel positions, which Show and a move
 * or resize of the box work out again. Blink only changes the bar's stacking order, so it may run
 * while the marks are hidden.
 */
#include "platform/ui/DateMarkers.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QStyle>

namespace datemarkers {

class Mark : public QWidget {
public:
    Mark(QWidget* parent, bool arrow) : QWidget(parent), arrow_(arrow)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor colour = palette().color(QPalette::Highlight);
        if (!arrow_) {
            p.fillRect(rect(), colour);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The arrow reaches 4 pixels to either side of its middle, so follow gives the marks a
        // width of at least 8.
        const int mid = width() / 2;
        p.drawPolygon(QPolygon({QPoint(mid, 0), QPoint(mid + 4, height()), QPoint(mid - 4, height())}));
    }

private:
    bool arrow_;
};

// Positions in yyyy-mm-dd: the year is 4 characters from 0, the month 2 from 5, the day 2 from 8.
int partStart(DateMarkers::Part part) { return part == DateMarkers::Year ? 0 : part == DateMarkers::Month ? 5 : 8; }
int partLength(DateMarkers::Part part) { return part == DateMarkers::Year ? 4 : 2; }

} // namespace datemarkers

DateMarkers::DateMarkers(QLineEdit* box) : QObject(box), box_(box)
{
    // The window is looked up once, here, so the box must already stand in its final window when
    // the markers are made.
    Picture1 = new datemarkers::Mark(box->window(), false);
    Picture2 = new datemarkers::Mark(box->window(), true);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture2->setObjectName(QStringLiteral("Picture2"));
    box->installEventFilter(this);
}

DateMarkers::Part DateMarkers::PartAt(int caret) { return caret < 5 ? Year : caret < 8 ? Month : Day; }

void DateMarkers::Place()
{
    part_ = PartAt(box_->cursorPosition());
    follow();
}

// Lays both marks under the part's digits as the box draws them now (the marks live on the box's
// window, so that the arrow under the box is not cut off by a container of the box).
void DateMarkers::follow()
{
    const QFontMetrics metrics = box_->fontMetrics();
    const QString text = box_->text();
    const int frame = box_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box_);
    const QRect g(box_->mapTo(Picture1->parentWidget(), QPoint(0, 0)), box_->size());
    const int textLeft = g.left() + frame + box_->textMargins().left() + 2;
    // With the month chosen, the marks start after the width of "yyyy-" and are as wide as the two
    // digits.
    const int left = textLeft + metrics.horizontalAdvance(text.left(datemarkers::partStart(part_)));
    const int width = std::max(8, metrics.horizontalAdvance(text.mid(datemarkers::partStart(part_), datemarkers::partLength(part_))));
    const int baseline = g.top() + (g.height() + metrics.height()) / 2;
    // Kept above the box's lower frame when the font is too tall for the box.
    Picture1->setGeometry(left, std::min(baseline, g.bottom() - frame - 2), width, 2);
    Picture2->setGeometry(left, g.bottom() + 1, width, 5);
}

void DateMarkers::Show()
{
    follow();
    Picture1->show();
    Picture2->show();
}

void DateMarkers::Hide()
{
    Picture1->hide();
    Picture2->hide();
}

void DateMarkers::Blink(bool blinkstate)
{
    if (blinkstate)
        Picture1->lower();
    else
        Picture1->raise();
}

bool DateMarkers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == box_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        follow();
    return QObject::eventFilter(watched, event);
}
