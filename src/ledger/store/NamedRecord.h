// Records that are their own name (a settlement method, a summary phrase, a staff or item category):
// the stored row a window loaded is found by the name it showed, compared exactly, because the book
// finds names without letter case and another operator's 'ABC' for 'abc' is a change.
#pragma once

#include <QString>
#include <functional>

namespace namedrecord {

// Inside the writing transaction: whether column of table still holds loaded exactly.
bool StoredAsLoaded(const QString& table, const QString& column, const QString& loaded);

// Renames the record loaded to name, or adds name when loaded is empty, in one checked write: refused
// with gone when nothing is stored under loaded, with loadedrecord::kChangedRecordMessage when it is
// stored otherwise, or with check()'s refusal (the duplicate tests, asked there). The refusal, empty
// once written.
QString Store(const QString& table, const QString& column, const QString& loaded, const QString& name,
              const QString& gone, const std::function<QString()>& check);

} // namespace namedrecord
