// Reads back an xlsx file that an export wrote, with Python's zip and XML readers rather than the
// library that wrote it.
#pragma once

#include <QStringList>

namespace testsupport {

// "sheet:<name>" lines, then one line per row of the first sheet with its cells joined by "|".
QStringList readXlsx(const QString& path);
// The same with each cell's kind: "s:text" for a text, "n:value@number format" for a number.
QStringList readXlsxTyped(const QString& path);

} // namespace testsupport
