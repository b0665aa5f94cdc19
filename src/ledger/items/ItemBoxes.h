// Controls of the item windows. The characters a code, a name or a region may not hold are refused
// as typed and as pasted, since "-" splits sub-account codes and "'" and "|" end fields.
#pragma once

#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"

#include <functional>

namespace itemboxes {

using ui::NamedButton;
using ui::RefuseCharacters;

// The save button of a one-name editor: enabled while the name holds more than blanks, and pressed by
// Enter in the name box only then.
inline void BindNameToSave(QLineEdit* name, QPushButton* save, const std::function<void()>& onSave)
{
    QObject::connect(name, &QLineEdit::textChanged, save,
                     [save](const QString& text) { save->setEnabled(!vb::RTrim(text).isEmpty()); });
    QObject::connect(name, &QLineEdit::returnPressed, save, [save, onSave] {
        if (save->isEnabled())
            onSave();
    });
    QObject::connect(save, &QPushButton::clicked, save, [onSave] { onSave(); });
}

} // namespace itemboxes
