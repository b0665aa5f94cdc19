// The screen pointer kept as one value and shown through Qt's override cursor.
#include "core/CMouse.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {

int g_screenPointer = vbDefault;
bool g_overrideSet = false;

Qt::CursorShape shapeOf(int pointer)
{
    switch (pointer) {
    case vbHourglass:
        return Qt::WaitCursor;
    case 3: // I-beam
        return Qt::IBeamCursor;
    case 2: // cross
        return Qt::CrossCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

int ScreenMousePointer() { return g_screenPointer; }

void SetScreenMousePointer(int pointer)
{
    g_screenPointer = pointer;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // One override cursor at most, so the pointer is a value, not a stack: setting the default
    // once undoes any number of hourglasses.
    if (pointer == vbDefault) {
        if (g_overrideSet)
            QGuiApplication::restoreOverrideCursor();
        g_overrideSet = false;
    } else if (g_overrideSet) {
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(pointer)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(pointer)));
        g_overrideSet = true;
    }
}

CMouse::~CMouse()
{
    if (saved_)
        SetScreenMousePointer(savedPointer_);
}

void CMouse::SetPointer(int pointer)
{
    if (!saved_) {
        savedPointer_ = ScreenMousePointer();
        saved_ = true;
    }
    SetScreenMousePointer(pointer);
}
