// How the original's column types are declared on PostgreSQL, and read back. Every type the layer
// creates is a domain of schema corvane_ext (or a plain type whose name says the field type), so that
// a column's field type can be told from its declared type alone, as on SQLite.
#pragma once

#include "platform/jet/JetTypes.h"

#include <QString>

namespace jet {

// The schema that holds the engine's functions and domains, created once per database.
inline constexpr char kPgExtSchema[] = "corvane_ext";
// The hidden first column of every table: table order, and the key a dynaset edits by. Never shown
// by fields() nor by SELECT *.
inline constexpr char kPgRowidColumn[] = "jet_rowid";

// The PostgreSQL declaration of a field type, without NOT NULL/DEFAULT:
// TEXT(n) corvane_ext.jet_text<n> (citext, width checked), MEMO corvane_ext.jet_memo, BIT
// corvane_ext.jet_bit (-1/0), BYTE smallint, INTEGER integer, LONG bigint, COUNTER
// corvane_ext.jet_counter, CURRENCY numeric(19,4), SINGLE real, DOUBLE double precision,
// DATETIME corvane_ext.jet_datetime (text "yyyy-mm-dd hh:mm:ss"), LONGBINARY bytea.
QString pgDeclForType(int type, int size, bool counter = false);
// The field type of a declared type as format_type() writes it ("corvane_ext.jet_text50",
// "jet_memo", "numeric(19,4)", "double precision" …); type 0 when it is none of ours.
ColumnType pgTypeFromDecl(const QString& declared);

} // namespace jet
