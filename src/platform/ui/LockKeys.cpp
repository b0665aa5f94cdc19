// Lock keys from the X keyboard extension: the locked modifiers of the core keyboard. Caps Lock is the
// Lock modifier; Num Lock is whichever modifier the keyboard map gives the Num_Lock key.
#include "platform/ui/LockKeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

// Xlib's headers define names (None, Bool, KeyPress …) that Qt's own headers use: they come last.
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease

namespace ui {

std::optional<LockKeyState> lockKeyState()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != 0) // Success is 0
        return std::nullopt;
    const unsigned numMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    return LockKeyState{(state.locked_mods & LockMask) != 0, numMask != 0 && (state.locked_mods & numMask) == numMask};
}

LockKeyWatcher::LockKeyWatcher(QObject* parent) : QObject(parent)
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    last_ = lockKeyState();
}

LockKeyWatcher::~LockKeyWatcher()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool LockKeyWatcher::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
            refresh();
        break;
    }
    case QEvent::ApplicationActivate: refresh(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void LockKeyWatcher::refresh()
{
    const std::optional<LockKeyState> now = lockKeyState();
    if (!now || now == last_)
        return;
    last_ = now;
    emit changed(*now);
}

} // namespace ui
