// The account module's helpers that work on a control: the key filter of the partner boxes and the
// font of a caption.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace mAccount {

// Key-down filter of the partner code and name boxes: refuses "-", "'" and "|".
void BlockCodeKeys(QLineEdit* box, int keyCode, int shift);
// The font, else "楷体", else "宋体"; never raises.
void SetControlFont(QWidget* control, const QString& fontName, int fontSize, bool bold);

} // namespace mAccount
