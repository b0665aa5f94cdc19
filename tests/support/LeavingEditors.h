// The ways out of an editing window that holds typing, each with each answer to "数据已经改变，是否保存？":
// an editor opened as its opener opens it (modally, through the dialogs seam), one box typed into with
// real keys, and left by Esc, the close box or its 关闭/取消 button.
#pragma once

#include "support/TestEnvironment.h"

#include <QString>

#include <functional>

class QDialog;
class QLineEdit;

namespace testsupport {

struct LeavingEditor {
    const char* name; // the editor's class, as the dialogs seam sees it shown modally
    // Opens the editor from its opener as the user does.
    std::function<void()> open;
    std::function<QLineEdit*(QDialog&)> box;
    const char* typed; // the start of each text typed
    // Whether the typed text is what the book (or the opener, for an editor that hands over) holds now.
    std::function<bool(const QString&)> stored;
};

// Opens the editor, shows it and runs work on it; the editor is gone once this returns.
void OnLeavingEditor(TestEnvironment& env, const LeavingEditor& e, const std::function<void(QDialog&)>& work);

// Unchanged, each way out closes without a question; typed into, each way out asks, and 取消 keeps the
// editor and the typing, 否 closes it with nothing stored, 是 stores what was typed.
void CheckEveryWayOut(TestEnvironment& env, const LeavingEditor& e);

} // namespace testsupport
