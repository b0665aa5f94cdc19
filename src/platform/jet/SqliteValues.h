// Values between SQLite and QVariant by the column's declared type, and SQLite errors as the
// original engine's numbered errors.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace jet {

// A result column as the callers see it: Boolean columns give bool, DATETIME columns QDateTime,
// CURRENCY doubles at four decimals, whole numbers int (qlonglong when wider), Null an invalid QVariant.
QVariant columnValue(sqlite3_stmt* stmt, int column, int jetType);
QVariant integerValue(qint64 value, int jetType);
QVariant realValue(double value, int jetType);
QVariant textValue(const char* utf8, int bytes, int jetType);
// Binds a value for a column of the given type (0 = as it is): bool as -1/0, dates as ISO text.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, int jetType = 0);
// The whole number bindValue binds for the value, when it binds one (Booleans, currency, integers).
std::optional<qint64> boundInteger(const QVariant& value, int jetType);
QVariant fromSqliteValue(sqlite3_value* value);
void setResult(sqlite3_context* context, const QVariant& value);

QString isoDateTime(const QDateTime& dateTime);
// The value a DATETIME column keeps, whoever writes it: "yyyy-mm-dd hh:mm:ss" for anything that reads
// as a date ("2026-1-15", a QDate, a serial number), Null and an empty text as they are. Any other
// text raises 3464, as the original engine refused it.
QVariant storedDate(const QVariant& value);
QVariant parseIsoDateTime(const QString& text); // QDateTime, or the text when it is no ISO date
// The date of an ISO text "yyyy-mm-dd[ hh:mm:ss]" read by its digits, an invalid date for any other
// text. No local date-time is made, so no time-zone lookup: large reads of dates stay cheap.
QDate parseIsoDate(const QString& text);
QDate parseIsoDate(QByteArrayView utf8); // the same, read from the text's UTF-8 bytes
// What the engine's Val gives in SQL for a stored text, read from its UTF-8 bytes.
double valOfText(QByteArrayView utf8);

// A text longer than its TEXT(n) column, as the original engine reported it.
constexpr int kFieldTooSmall = 3163;
inline QString fieldTooSmallText() { return QStringLiteral("字段太小，不能接受所要添加的数据的数量。"); }

// Raises the JetError for an SQLite result code of the connection; the statement is quoted.
[[noreturn]] void raiseSqlite(sqlite3* db, int rc, const QString& statement);

} // namespace jet
