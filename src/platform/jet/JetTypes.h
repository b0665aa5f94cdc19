// The original's column types and how they are declared in SQLite so that they can be read back:
// the declared type keeps the original's name (TEXT(50), BIT, CURRENCY …), text columns are NOCASE.
#pragma once

#include <QString>

namespace jet {

struct Field;

struct ColumnType {
    int type = 0;       // field type code (dbText …); 0 = none declared
    int size = 0;       // texts: the declared size
    bool counter = false;
};

// A type name of the dialect ("TEXT", "VARCHAR", "LONG", "YESNO" …) with its size; type 0 when unknown.
ColumnType typeFromJetName(const QString& name, int size);
// The declared type read back from SQLite ("TEXT(50)", "BIT", "INTEGER" …).
ColumnType typeFromDecl(const QString& decl);
// The SQLite declaration of a field type, collation included, without NOT NULL/DEFAULT.
QString declForType(int type, int size);
bool isTextType(int type);
// The SQL literal of a field's default value as either engine declares it ("= empty" of a text is ''),
// empty when there is none; a CURRENCY default in units when the engine stores units.
QString defaultSql(const Field& field, bool currencyInUnits);
// The type name the original reported for the code (for messages).
QString jetTypeName(int type);

} // namespace jet
