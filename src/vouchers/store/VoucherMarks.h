// The voucher hand-over: whoever wants a voucher shown in an entry window marks it, and the window
// loads the marked voucher's rows. On a file the mark is the Sign column of the voucher table, as the
// book has always kept it; on a server book it is a row of the operator's own table (the connection's,
// OperatorTables::kVoucherMarks), so that one operator's mark never moves another's window, and marking
// writes no row that others read or lock.
#pragma once

#include <QString>

namespace VoucherMarks {

// Marks the voucher (month, word, number) of the voucher table (xpzk or xpzk_Next) in place of the
// operator's earlier mark on that table; the count of the voucher's lines.
int MarkVoucher(const QString& table, int month, const QString& word, const QString& number);

// Takes the operator's mark away when it is on that voucher.
void UnmarkVoucher(const QString& table, int month, const QString& word, const QString& number);

// A condition over the voucher table that holds on the rows of the voucher the operator marked, and on
// none when he marked none.
QString MarkedRows(const QString& table);

} // namespace VoucherMarks
