// The rights rows of the open book (xyyhglk): one row per user and security code, one Boolean
// column per right, x0 to x36. The rights travel as a text of "1"/"0" characters in column order.
#pragma once

#include <QString>

namespace Permission {

inline constexpr int kRightCount = 37;

// The table as every book holds it, in the engine's dialect.
QString TableSql();

// count characters, "1" where column x<i> is True; all "0" when the user has no row.
QString GetAll(const QString& userName, const QString& userPID, int count = kRightCount);
// Updates the user's row, or inserts one with every column when there is none. Errors reach the caller.
void Save(const QString& userName, const QString& userPID, const QString& rights);

} // namespace Permission
