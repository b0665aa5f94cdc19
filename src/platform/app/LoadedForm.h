// The one way a window gets from opened to loaded. A window whose load step needs what its opener
// hands over (its members) derives from LoadedForm and does that work in Form_Load. The step runs once,
// after the members are set and before the window is first shown, however it was opened: by name
// through the form registry, modally through the dialogs seam, or shown by its owner.
#pragma once

class QWidget;

namespace app {

class LoadedForm {
public:
    virtual ~LoadedForm() = default;

    bool IsLoaded() const { return loaded_; }
    // Runs Form_Load the first time; later calls do nothing, also after a load that raised (the
    // error was reported then, and running it again would only repeat it).
    void EnsureLoaded();

protected:
    virtual void Form_Load() = 0;

private:
    bool started_ = false;
    bool loaded_ = false;
};

// The load step of a window, when it has one.
void EnsureLoaded(QWidget& window);
bool HasLoadStep(const QWidget& window);
// True once a window with a load step has finished it; a window without one is loaded when built.
bool IsLoaded(const QWidget& window);

} // namespace app
