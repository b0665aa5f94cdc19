// Each call opens its own connection to the display named by DISPLAY: Qt's own may be another
// platform (offscreen, Wayland), and these calls are rare (opening a program, closing a book).
#include "platform/app/OtherWindows.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// Xlib's headers define names (None, Bool, Status …) that Qt's own headers use: they come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace app {

namespace {

// A missing or mistyped property must not end the program (Xlib's default handler exits): while
// the connection is open, errors are ignored, and the handler before it comes back afterwards.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Holds one display connection for the length of a scope. The error handler is process-wide, so a
// Connection should live no longer than the calls it serves.
class Connection {
public:
    // The members are initialised in the order they are declared, so the handler is in place
    // before the display is opened.
    Connection() : previous_(XSetErrorHandler(ignoreXError)), display_(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        // Closing comes first, because errors for requests still under way can arrive during the
        // close and must meet the ignoring handler.
        if (display_)
            XCloseDisplay(display_);
        XSetErrorHandler(previous_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }

private:
    XErrorHandler previous_;
    Display* display_;
};

// The items of a window property of 32-bit format (Xlib hands them over as longs).
std::vector<unsigned long> longProperty(Display* display, Window window, const char* name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    // Reads at most 4096 items; a longer list is cut there. A window that has vanished, or a
    // property of another type, gives an empty list, so callers need only test for empty.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actualType,
                           &format, &count, &remaining, &data) == Success
        && data && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.assign(items, items + count);
    }
    // Xlib may hand over a buffer even when the format is not the wanted one, so it is freed
    // outside the check.
    if (data)
        XFree(data);
    return out;
}

// Prefers the UTF-8 title of _NET_WM_NAME, read up to 1024 units of 32 bits (4096 bytes), and
// falls back to the older WM_NAME when that one is missing or empty.
QString title(Display* display, Window window)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    QString out;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &actualType, &format, &count, &remaining, &data)
            == Success
        && data && format == 8)
        out = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    if (data)
        XFree(data);
    if (!out.isEmpty())
        return out;
    XTextProperty text;
    if (XGetWMName(display, window, &text) && text.value) {
        out = QString::fromLocal8Bit(reinterpret_cast<const char*>(text.value), int(text.nitems));
        XFree(text.value);
    }
    return out;
}

bool hasClass(Display* display, Window window, const QString& windowClass)
{
    // Xlib allocates both strings for the caller, so the comparison is finished before they are
    // freed. The whole name must match, not just its start.
    XClassHint hint{nullptr, nullptr};
    if (!XGetClassHint(display, window, &hint))
        return false;
    const bool match = (hint.res_name && windowClass.compare(QString::fromLocal8Bit(hint.res_name), Qt::CaseInsensitive) == 0)
                       || (hint.res_class && windowClass.compare(QString::fromLocal8Bit(hint.res_class), Qt::CaseInsensitive) == 0);
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return match;
}

// Window managers keep _NET_CLIENT_LIST in the order the windows were first mapped, so among
// several matches the oldest window wins.
std::optional<WindowId> firstWindow(const std::vector<unsigned long>& windows, const auto& matches)
{
    for (const unsigned long window : windows)
        if (matches(Window(window)))
            return WindowId(window);
    return std::nullopt;
}

} // namespace

std::optional<WindowId> findOtherWindow(const WindowQuery& query)
{
    const Connection display;
    Display* d = display.get();
    if (!d)
        return std::nullopt;
    const std::vector<unsigned long> clients = longProperty(d, DefaultRootWindow(d), "_NET_CLIENT_LIST", XA_WINDOW);
    // Each criterion goes through the whole list before the next is tried: a process match on the
    // last window beats a class match on the first. When the process owns no listed window, the
    // search goes on with the class.
    if (query.pid > 0)
        if (auto found = firstWindow(clients, [&](Window w) {
                const auto pid = longProperty(d, w, "_NET_WM_PID", XA_CARDINAL);
                return !pid.empty() && qint64(pid.front()) == query.pid;
            }))
            return found;
    if (!query.windowClass.isEmpty())
        if (auto found = firstWindow(clients, [&](Window w) { return hasClass(d, w, query.windowClass); }))
            return found;
    // An empty prefix would match the title of whichever window comes first, hence the check.
    if (!query.titlePrefix.isEmpty())
        return firstWindow(clients, [&](Window w) { return title(d, w).startsWith(query.titlePrefix); });
    return std::nullopt;
}

namespace {
// A request to the window manager about a client window (EWMH: sent to the root window).
bool askWindowManager(WindowId window, const char* message, std::initializer_list<long> data)
{
    // The data array of a client message has room for five longs, so a caller may pass no more
    // than that.
    const Connection display;
    Display* d = display.get();
    if (!d)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Window(window);
    event.xclient.message_type = XInternAtom(d, message, False);
    event.xclient.format = 32;
    int i = 0;
    for (const long value : data)
        event.xclient.data.l[i++] = value;
    // The two masks address the event to the window manager, which listens on the root window with
    // them. A true result means that the request went out, not that the window manager obeyed it.
    const bool sent = XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
    // Xlib buffers requests; this pushes the event out at once.
    XFlush(d);
    return sent;
}

// Looks up an atom on a short connection of its own. Atom numbers belong to the X server, not to
// the connection, so the result still holds on the connection askWindowManager opens afterwards.
// Without a display it is 0, and askWindowManager then fails as well.
long atom(const char* name)
{
    const Connection display;
    return display.get() ? long(XInternAtom(display.get(), name, False)) : 0;
}
} // namespace

bool activateOtherWindow(WindowId window)
{
    // CurrentTime stands in for the time of a user action, which is not known here.
    return askWindowManager(window, "_NET_ACTIVE_WINDOW", {1 /* from an application */, long(CurrentTime)});
}

bool maximizeOtherWindow(WindowId window)
{
    // One message can carry two state atoms, so both directions are maximised in a single request.
    return askWindowManager(window, "_NET_WM_STATE",
                            {1 /* add */, atom("_NET_WM_STATE_MAXIMIZED_VERT"), atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
                             1 /* from an application */});
}

bool otherWindowMaximized(WindowId window)
{
    const Connection display;
    Display* d = display.get();
    if (!d)
        return false;
    // The property lists the states that are set now. A window maximised only in height carries
    // one of the two atoms and so gives false.
    const std::vector<unsigned long> states = longProperty(d, Window(window), "_NET_WM_STATE", XA_ATOM);
    const auto has = [&](const char* name) {
        return std::find(states.begin(), states.end(), XInternAtom(d, name, False)) != states.end();
    };
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

std::optional<WindowId> activeWindow()
{
    const Connection display;
    Display* d = display.get();
    if (!d)
        return std::nullopt;
    const auto active = longProperty(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // A window manager may store window 0 to say that no window is active; that is treated like a
    // missing property.
    if (active.empty() || active.front() == 0)
        return std::nullopt;
    return WindowId(active.front());
}

bool windowManagerRunning()
{
    const Connection display;
    Display* d = display.get();
    return d && !longProperty(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

} // namespace app
