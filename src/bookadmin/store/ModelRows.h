// The rows of the model database as readable CSV text (data/model/rows/NAME.csv, one file per table):
// reading a file and inserting its records under the columns its header names.
#pragma once

#include "platform/jet/Jet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace ModelRows {

// One file: the table name (the file's base name), the header and the records. An unquoted empty field
// is Null (an invalid QVariant), a quoted one ("") the empty text; every other field is text.
struct CsvTable {
    QString name;
    QStringList header;
    std::vector<QList<QVariant>> rows;
};

// The CSV files of <dataDir>/model/rows, sorted by name.
QStringList RowFiles(const QString& dataDir);
// The CSV files of <dataDir>/sample/rows: what the sample book holds beyond a new book's rows.
QStringList SampleRowFiles(const QString& dataDir);

// Reads UTF-8 CSV text; raises jet::JetError 3000 naming the file and line for malformed text (a record
// whose field count differs from the header, an unterminated quote, a missing final line feed).
CsvTable ParseCsv(const QString& text, const QString& name);
CsvTable ReadCsv(const QString& path);

// Inserts every record into db's table of the same name under the header's columns; fields go in as
// text and the column's declared type converts them. Raises the engine's error on the first failure.
void InsertRows(jet::Database& db, const CsvTable& table);

} // namespace ModelRows
