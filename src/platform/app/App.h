// The application folder, the clock seam, the hourglass pointer and letting window messages run.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace app {

// CORVANE_HOME when set, else the folder of the executable.
QString appFolder();
// Joins a file name to the application folder.
QString appPath(const QString& fileName);

// Today and now. Tests fix them; several rules depend on the current date.
QDateTime now();
QDate today();
void setFixedNow(std::optional<QDateTime> fixed);

// Lets pending window messages run during a long inline job.
void DoEvents();

// Shows the hourglass while alive; restores the previous pointer on scope exit.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace app
