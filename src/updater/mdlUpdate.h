// The workgroup password updater: after an upgrade it moves the password of the workgroup user in the
// security file of its own folder from either former value to the one the main program opens with.
#pragma once

#include <QString>

namespace mdlUpdate {

// What the program returns: 0 when the file ends on the current password (changed now or before).
enum ExitCode : int {
    Done = 0,
    MissingSettings = 1,
    MissingSecurityFile = 2,
    UnknownPassword = 3,
    SecurityFileError = 4,
};

struct Outcome {
    ExitCode exitCode = Done;
    QString message; // Chinese, for the console; empty when done. Never holds a password.
};

// The three passwords come from the installation's Corvane.ini in `folder`: Workgroup/Password, the
// main program's own setting, and the two former values Workgroup/FormerPassword1 and 2.
Outcome UpdateWorkgroupPassword(const QString& folder);

} // namespace mdlUpdate
