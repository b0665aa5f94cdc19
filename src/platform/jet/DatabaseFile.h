// The integrity check of a closed database file, for the file services that copy and rewrite books.
// It works on the file alone, outside any workspace, so no transaction or open book is involved.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace jet {

enum class FileCheck {
    Full,      // every page, row and index entry
    Structure, // every page and row, without matching index entries to rows: a fifth of the time
};

// The engine's integrity check of a closed database file: "ok", or the first problems it reports.
// Raises JetError 3024 when the file is missing and 3049 when it cannot be read as a database.
QString checkDatabaseFile(const QString& path, FileCheck depth = FileCheck::Full);
// The first of the tables (in the order given, names without case) that the closed file holds, or an
// empty text; raises as checkDatabaseFile.
QString firstTableOfFile(const QString& path, const QStringList& tables);

// An index a statement of the dialect made (CREATE [UNIQUE] INDEX), as a copy of the book on another
// engine makes it again; the engine's own automatic indexes are not listed.
struct FileIndex {
    QString name;
    QString table;
    QStringList columns;
    bool unique = false;
};
// The file's indexes of whole columns, in the order they were made.
std::vector<FileIndex> indexesOfFile(const QString& path);
// The saved queries (views) of the closed file, by name.
QStringList viewsOfFile(const QString& path);

} // namespace jet
