/*
 * Returns the build's version macro, which must be a string literal.
 */
#include "core/Version.h"

namespace shell {
QString versionText() { return QStringLiteral(CORVANE_VERSION); }
}
