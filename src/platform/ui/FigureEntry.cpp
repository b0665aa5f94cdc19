#include "platform/ui/FigureEntry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

namespace ui {

namespace figureentry {

bool entersSelected(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

class EntryFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // The line edit's own handling selects on Tab already; the press that follows a click is
            // taken below.
            entry_.focusIn(field, static_cast<QFocusEvent*>(event)->reason());
            return false;
        case QEvent::FocusOut: entry_.focusOut(); return false;
        case QEvent::MouseButtonPress: return entry_.mousePress(static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove: return entry_.mouseMove();
        case QEvent::MouseButtonRelease: return entry_.mouseRelease(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick: return entry_.doubleClick(field);
        default: return false;
        }
    }

private:
    FigureEntry entry_;
};

} // namespace figureentry

void FigureEntry::focusIn(QLineEdit* field, Qt::FocusReason reason)
{
    if (!figureentry::entersSelected(reason))
        return;
    field->selectAll();
    clickEntering_ = reason == Qt::MouseFocusReason;
}

bool FigureEntry::mousePress(QMouseEvent* event)
{
    const bool entering = std::exchange(clickEntering_, false);
    if (!entering || event->button() != Qt::LeftButton)
        return false;
    pressHeld_ = true; // the press that brought the focus keeps the figure selected
    return true;
}

bool FigureEntry::mouseRelease(QMouseEvent* event)
{
    return std::exchange(pressHeld_, false) && event->button() == Qt::LeftButton;
}

bool FigureEntry::doubleClick(QLineEdit* field)
{
    field->selectAll(); // the whole figure, not the "00" a word selection would take
    return true;
}

void EnterFigureSelected(QLineEdit* field)
{
    field->installEventFilter(new figureentry::EntryFilter(field));
}

} // namespace ui
