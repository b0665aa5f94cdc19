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
// 查看 and the five rights that need it (录入, 修改, 删除, 审核, 打印 are x0 … x4).
inline constexpr int kViewRight = 5;
inline constexpr int kLastEntryRight = 4;

// Writes, in one retrying transaction, only the rights the window changed from what it loaded
// (loaded → rights): a right another operator granted or revoked meanwhile keeps his value. Where the
// two changes meet on 查看, this save's own change wins and the other side follows it (a right of the
// five ticked here ticks 查看; 查看 unticked here unticks the five). A user without a row gets one
// with every column. Gives the rights as stored after the save. Errors reach the caller.
QString Save(const QString& userName, const QString& userPID, const QString& loaded, const QString& rights);

} // namespace Permission
