// The state of the CAPS and NUM lock keys, as far as the platform tells it. Qt reports no lock state;
// under X11 (XWayland included) the keyboard extension of the X server does.
#pragma once

#include <QObject>
#include <optional>

namespace ui {

struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
    bool operator==(const LockKeyState&) const = default;
};

// The keys' state now, or nothing where the platform does not report it (offscreen, native Wayland).
std::optional<LockKeyState> lockKeyState();

// Announces the keys' state whenever it may have changed: after a lock key went down or up in this
// program and whenever the program becomes active again (the keys may have changed elsewhere).
class LockKeyWatcher : public QObject {
    Q_OBJECT
public:
    explicit LockKeyWatcher(QObject* parent = nullptr);
    ~LockKeyWatcher() override;

signals:
    // Raised only where the platform reports the state, and only when it differs from the last one.
    void changed(ui::LockKeyState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    std::optional<LockKeyState> last_;
};

} // namespace ui
