// The base tables of the model database, read from the readable SQL in <data>/model/schema and created in a
// database. They are the shape of a book before the upgrade chain; the chain adds everything newer.
#pragma once

#include "platform/jet/Jet.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ModelSchema {

struct TableSchema {
    QString name;
    std::vector<jet::Field> fields;
};

// The schema files of the data folder (<dataDir>/model/schema/*.sql), sorted by name.
QStringList SchemaFiles(const QString& dataDir);

// The statements of a file: a statement ends with ';' at the end of a line; "--" starts a comment.
QStringList SplitStatements(const QString& text);

// A CREATE TABLE statement in the original dialect as field definitions, or nullopt for any other
// statement. Every text and memo column accepts the empty text (the base tables' rule); BIT columns are
// required with default 0. Raises jet::JetError 3290 for a CREATE TABLE it cannot read.
std::optional<TableSchema> ParseCreateTable(const QString& statement);

// Every table defined by the schema files, in file and statement order.
std::vector<TableSchema> ReadBaseTables(const QString& dataDir);

// Creates every base table in db by running the statements of the schema files in name order through the
// engine's dialect. Raises the engine's error of the first failing statement, naming the file.
void CreateBaseTables(jet::Database& db, const QString& dataDir);

} // namespace ModelSchema
