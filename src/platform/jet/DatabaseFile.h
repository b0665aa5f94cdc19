// Checks and compaction of closed database files, for the file services that copy and rewrite books.
// They work on the file alone, outside any workspace, so no transaction or open book is involved.
#pragma once

#include <QString>

namespace jet {

// The engine's integrity check of a closed database file: "ok", or the first problems it reports.
// Raises JetError 3024 when the file is missing and 3049 when it cannot be read as a database.
QString checkDatabaseFile(const QString& path);

// Writes a compacted copy of the closed database file source into target, which must not exist or be
// empty. Raises JetError on failure; source is never changed.
void compactDatabaseFile(const QString& source, const QString& target);

} // namespace jet
