// Values between PostgreSQL's text format and QVariant by the field type, and the server's errors as
// the original engine's numbered errors. Both engines give a caller the same QVariant for the same
// stored value.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

struct pg_result;
struct pg_conn;

namespace jet {

// The field type of a result column that no table column stands behind, from its base type OID.
int pgComputedType(unsigned int typeOid);
// A value read in text format as a column of the given field type shows it (Null handled by the caller).
QVariant pgValue(const char* text, int length, int jetType, unsigned int typeOid);
// The text a value is bound as for a column of the given field type (0 = as it is); nullopt for Null.
// Booleans as -1/0, currency as its exact decimal, dates as the stored ISO text.
std::optional<QByteArray> pgParameter(const QVariant& value, int jetType = 0);
// "12.3400" → 123400 units of 1/10000, exactly; nullopt when the text is no decimal.
std::optional<qint64> pgCurrencyUnits(const char* text, int length);
QString pgUnitsText(qint64 units);

// The SQLSTATE of a failed result ("40001" …), empty when there is none.
QByteArray pgSqlState(const pg_result* result);
// Whether a failure is one another program's work caused and a later try may pass.
bool pgIsConflict(const QByteArray& sqlState);
// What a statement that lost a race to another program says when it cannot run again (3218).
extern const QString kConflictText;
// Raises the JetError for a failed result (or a broken connection when result is null); the server's
// own words and the statement go to the detail only.
[[noreturn]] void raisePg(const pg_conn* conn, const pg_result* result, const QString& statement);

} // namespace jet
