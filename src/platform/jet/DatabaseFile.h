// The integrity check of a closed database file, for the file services that copy and rewrite books.
// It works on the file alone, outside any workspace, so no transaction or open book is involved.
#pragma once

#include <QString>

namespace jet {

// The engine's integrity check of a closed database file: "ok", or the first problems it reports.
// Raises JetError 3024 when the file is missing and 3049 when it cannot be read as a database.
QString checkDatabaseFile(const QString& path);

} // namespace jet
