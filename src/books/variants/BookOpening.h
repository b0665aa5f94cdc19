// How a selection dialog hands its values to its book window: the open window of the class is
// reloaded in place, otherwise a new one is shown modeless (and loads as it shows).
#pragma once

#include "books/frame/BookDialogs.h"

#include <QVariantMap>
#include <functional>

namespace books {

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
