// A stand-in for the external report program in tests: one top-level window on the X display, with
// the title, class and process id that toolkits set. It notes each start in the file named by
// REPORT_STAND_IN_LOG and ends when its window is closed, or after a minute at the latest.
// Arguments: the book path; "--class=NAME" and "--title=TEXT" make it another program's window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void setTitle(Display* display, Window window, const std::string& title)
{
    XStoreName(display, window, title.c_str());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), XInternAtom(display, "UTF8_STRING", False),
                    8, PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
}

} // namespace

int main(int argc, char** argv)
{
    std::string windowClass = baseName(argv[0]);
    std::string title = "Corvane报表";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--class=", 0) == 0)
            windowClass = arg.substr(8);
        else if (arg.rfind("--title=", 0) == 0)
            title = arg.substr(8);
        else
            title += " - " + baseName(arg);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 200, 1,
                                              BlackPixel(display, 0), WhitePixel(display, 0));
    setTitle(display, window, title);
    std::string className = windowClass;
    XClassHint hint{windowClass.data(), className.data()};
    XSetClassHint(display, window, &hint);
    const long pid = long(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);
    // The start is noted before the window is shown: a test that has seen the window then finds the note.
    if (const char* log = std::getenv("REPORT_STAND_IN_LOG"))
        if (FILE* file = std::fopen(log, "a")) {
            std::fprintf(file, "%s %ld\n", windowClass.c_str(), pid);
            std::fclose(file);
        }
    XMapWindow(display, window);
    XFlush(display);

    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == deleteWindow) {
                XCloseDisplay(display);
                return 0;
            }
        }
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        timeval wait{0, 200000};
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
    }
    XCloseDisplay(display);
    return 0;
}
