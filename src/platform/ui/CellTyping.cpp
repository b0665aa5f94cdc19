#include "platform/ui/CellTyping.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

bool TypesIntoCell(const QKeyEvent& key)
{
    return !key.text().isEmpty() && key.text().at(0).isPrint()
           && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void TypeFirstKey(QWidget* editor, const QKeyEvent& key)
{
    if (!editor)
        return;
    // A copy: the grid's own event is consumed where it was pressed.
    QKeyEvent copy(QEvent::KeyPress, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), ushort(key.count()));
    QCoreApplication::sendEvent(editor, &copy);
}

} // namespace ui
