// The largest number among texts that stand for numbers (voucher and serial numbers), asked by every
// save that numbers a new voucher: read from an index of the number each text stands for, so that it
// costs the same in a month of ten lines and in one of a hundred thousand.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace jet {

class Database;

// The rows whose key columns each hold one of the texts given, compared as the columns compare.
using KeyValues = std::vector<std::pair<QString, QStringList>>;

// Creates, where missing, the two indexes largestNumber reads: over the key columns, the whole number of
// the texts made of digits alone, and apart from them the few rows whose text is anything else. They use
// the engine's built-in functions only, so that any tool of the engine still reads and writes the file.
// Engines without such indexes are left as they are.
void createNumberIndex(Database& db, const QString& table, const QStringList& keyColumns, const QString& column);

// Max(Val(column)) over the rows the keys select, Null when there are none: the dialect's figure, read
// through the indexes where the engine keeps them and by the dialect's query elsewhere.
QVariant largestNumber(Database& db, const QString& table, const KeyValues& keys, const QString& column);

} // namespace jet
