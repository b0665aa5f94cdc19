// What the selection dialogs of the account books and the current accounts share: their rows of
// controls, the OK and Cancel buttons, a raised error shown in the inline label, and opening or
// refreshing the book window.
#pragma once

#include <QApplication>
#include <QVariantMap>
#include <QWidget>
#include <exception>
#include <functional>

class CErrorLabel;
class QDialog;
class QGridLayout;
class QLineEdit;
class QSpinBox;
class QPushButton;

namespace books {

// A caption, then the two controls with "至" (or the text given) between them, each followed by its
// button when there is one.
void addRangeRow(QWidget* dialog, QGridLayout* grid, int& row, const QString& caption, QWidget* first,
                 QWidget* firstButton, QWidget* second, QWidget* secondButton, const QString& between = QStringLiteral("至"));
// The ".." button of a code or item box.
QPushButton* pickerButton(const QString& objectName, QWidget* parent);
// An account-code box: "-", "'" and "|" never enter it, typed or pasted; the dialog filters its
// keys (F3 opens the picker).
QLineEdit* accountCodeBox(QWidget* dialog);
// Up and Down step the level box; true when the key was one of them.
bool stepLevelByKey(int key, QLineEdit* levelBox, QSpinBox* upDown);
// "确定" and "取消" at the right of a row of their own; Cancel rejects the dialog.
void addOkCancel(QDialog* dialog, QGridLayout* grid, int& row, QPushButton*& ok, QPushButton*& cancel);
// The error's number, ":" and its description in the label, as an error.
void showRaisedError(CErrorLabel& label, const std::exception& error);

// The book window of the class that is open, or null.
template <class W> W* loadedWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (auto* window = qobject_cast<W*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// Sets the selection on the open book window and loads it again, or shows a new one with it.
template <class W, class F> W* openBookWindow(F&& setSelection)
{
    W* window = loadedWindow<W>();
    const bool loaded = window != nullptr;
    if (!window) {
        window = new W();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    setSelection(*window);
    if (loaded) {
        window->FormUnLoad();
    } else {
        window->show();
    }
    window->FormLoad();
    return window;
}

// What a selection dialog's OK does with its window: sets its members, then reloads it in place when
// it is open, else shows it modeless and loads it.
template <class W> W* OpenOrRefresh(const std::function<void(W&)>& setMembers)
{
    W* window = loadedWindow<W>();
    const bool loaded = window != nullptr;
    if (!window) {
        window = new W();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    setMembers(*window);
    if (loaded) {
        window->FormUnLoad();
        window->FormLoad();
    } else {
        window->show();
    }
    return window;
}

// The same with the members as the registry's openers hand them over.
template <class W> W* OpenOrRefresh(const QVariantMap& members)
{
    return OpenOrRefresh<W>([&](W& w) {
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            w.setProperty(it.key().toLatin1().constData(), it.value());
    });
}

} // namespace books
