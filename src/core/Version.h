// The program's version, from the build.
#pragma once
#include <QString>

namespace shell {
QString versionText();
}
