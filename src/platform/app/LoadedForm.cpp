/*
 * Runs a window's load step at most once and records whether it finished.
 */
#include "platform/app/LoadedForm.h"

#include <QWidget>

namespace app {

void LoadedForm::EnsureLoaded()
{
    if (started_)
        return;
    // Set before the call, so that a Form_Load which leads back here does not start a second time;
    // loaded_ follows only on success.
    started_ = true;
    Form_Load();
    loaded_ = true;
}

void EnsureLoaded(QWidget& window)
{
    if (auto* form = dynamic_cast<LoadedForm*>(&window))
        form->EnsureLoaded();
}

bool HasLoadStep(const QWidget& window) { return dynamic_cast<const LoadedForm*>(&window) != nullptr; }

bool IsLoaded(const QWidget& window)
{
    const auto* form = dynamic_cast<const LoadedForm*>(&window);
    return !form || form->IsLoaded();
}

} // namespace app
