// Plain controls the windows build in code: text boxes that refuse characters as typed and as pasted
// (a validator rather than a key filter), and buttons that Enter in another control does not press.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

inline void RefuseCharacters(QLineEdit* box, const QString& refused)
{
    const QString pattern = QStringLiteral("[^") + QRegularExpression::escape(refused) + QStringLiteral("]*");
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
}

// Whether the focus an editor over a grid cell lost went somewhere else than into the editor's own
// drop-down list, which takes the focus as it opens. An editor hidden then takes its open list with it
// and leaves the keyboard on no control, so the next Esc closes the window instead of the list.
inline bool FocusLeftEditor(const QWidget* editor, const QFocusEvent& event)
{
    if (event.reason() == Qt::PopupFocusReason)
        return false;
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == editor)
            return false;
    return true;
}

inline QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// A box whose whole text is selected whenever it gets the focus, by Tab or by a click, so that what
// is typed replaces it. The click's own caret comes first: the selection follows once it is placed.
inline void SelectAllOnFocus(QLineEdit* box)
{
    class Selector : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::FocusIn)
                QTimer::singleShot(0, watched, [box = static_cast<QLineEdit*>(watched)] {
                    if (box->hasFocus())
                        box->selectAll();
                });
            return false;
        }
    };
    box->installEventFilter(new Selector(box));
}

// Puts a window at the size its layout asks into the bottom-right corner of the screen's work area, where
// a few small editors open beside the window they serve; its frame, known once it is shown, is placed
// again then so that the frame too stays on the screen. Qt centres it no more once it was moved.
inline void PlaceAtScreenBottomRight(QWidget* window)
{
    const auto place = [](QWidget* w) {
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            const QSize outer = w->frameGeometry().size();
            w->move(area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height());
        }
    };
    class OnFirstShow : public QObject {
    public:
        OnFirstShow(QWidget* w, void (*placeIt)(QWidget*)) : QObject(w), placeIt_(placeIt) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Show) {
                placeIt_(static_cast<QWidget*>(watched));
                deleteLater();
            }
            return false;
        }

    private:
        void (*placeIt_)(QWidget*);
    };
    window->adjustSize();
    place(window);
    window->installEventFilter(new OnFirstShow(window, place));
}

// Enter in a box of the window presses none of these buttons (a button with the focus still takes
// Space).
inline void NoDefaultButtons(QWidget* window)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

} // namespace ui
