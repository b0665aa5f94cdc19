// Top-level windows of other programs on the X11 (or XWayland) display, through the window manager's
// client list (EWMH). Without an X display (a native Wayland session without XWayland, or none at
// all) nothing is found and nothing is raised.
#pragma once

#include <QString>
#include <optional>

namespace app {

// What identifies another program's window, tried in this order: the process that owns it
// (_NET_WM_PID), then its window class (either half of WM_CLASS, case ignored), then the start of
// its title. An empty criterion is skipped.
struct WindowQuery {
    qint64 pid = 0;
    QString windowClass;
    QString titlePrefix;
};

using WindowId = unsigned long;

std::optional<WindowId> findOtherWindow(const WindowQuery& query);
// Asks the window manager to bring the window to the front and give it the focus; false when there
// is no X display or the request could not be sent.
bool activateOtherWindow(WindowId window);
// Asks the window manager to maximise the window (_NET_WM_STATE); false as activateOtherWindow.
bool maximizeOtherWindow(WindowId window);
// Whether the window manager keeps the window maximised both ways.
bool otherWindowMaximized(WindowId window);
// The window the window manager calls active (_NET_ACTIVE_WINDOW), if any.
std::optional<WindowId> activeWindow();
// Whether an EWMH window manager runs on the display (_NET_SUPPORTING_WM_CHECK): only then is there a
// client list to search and a window manager to ask.
bool windowManagerRunning();

} // namespace app
