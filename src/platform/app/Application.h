// The program's application object. Every event passes through its dispatch, which is where an
// exception thrown by any handler ends: it is reported (the shared error box, the detail in the log)
// and the program goes on with the window still usable. The first show of a window is also where its
// load step runs (LoadedForm), whoever opened it.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace app {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Who tells the user about an exception that reached the dispatch. The core sets the shared error
// box; until then the exception is only written to the log.
using ErrorReporter = std::function<void(std::exception_ptr)>;
void setErrorReporter(ErrorReporter reporter);
// Reports an exception as the dispatch does. An exception raised while one is being reported (a box
// that repaints a failing window) goes to the log only, so boxes never pile up.
void reportUnhandled(std::exception_ptr error);

} // namespace app
