// How a selection dialog hands its values to its book window: the open window of the class is
// reloaded in place, otherwise a new one is shown modeless (and loads as it shows).
#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>

namespace books {

// The open window of the class, or null.
template <class W> W* LoadedWindow()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (auto* window = qobject_cast<W*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// What a selection dialog's OK does with its window: sets its members, then reloads it in place when
// it is open, else shows it modeless and loads it.
template <class W> W* OpenOrRefresh(const std::function<void(W&)>& setMembers)
{
    W* window = LoadedWindow<W>();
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

} // namespace books
