// Reads back an xlsx file that an export wrote, with Python's zip and XML readers rather than the
// library that wrote it.
#pragma once

#include <QStringList>

namespace testsupport {

// "sheet:<name>" lines, then one line per row of the first sheet with its cells joined by "|".
QStringList readXlsx(const QString& path);

} // namespace testsupport
