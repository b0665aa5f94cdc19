// The voucher tables xpzk (this year), xpzk_Next (next year, entered before the year is closed) and
// lsxpzk (drafts proposed by other modules): one row per voucher line, the header repeated on each row.
//
// A voucher's life, as the rows carry it:
//
//     entered --audit (fchecker set)--> audited --posting (fposted True)--> posted
//        ^                                 |
//        +------unaudit (fchecker Null)----+
//
// Posting takes every unposted line of the month; with the book option idpass it refuses while any of
// them is unaudited. A posted line is never summed again; no routine here clears fposted.
//
// What every stored voucher keeps, whichever module wrote it: no line holds both a debit and a credit,
// the debit and credit totals agree to the cent, and quantities carry at most the book's quantity
// decimals (qpls.slxsws). Every writer runs CheckStoredVouchers on what it wrote before it commits.
#pragma once

#include "platform/vb/vb.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace VoucherTables {

inline const QString kCurrentYear = QStringLiteral("xpzk");
inline const QString kNextYear = QStringLiteral("xpzk_Next");
inline const QString kDrafts = QStringLiteral("lsxpzk");

// The table the entry forms work on now: xpzk_Next while next year's vouchers are entered.
QString EntryTable();
// xpzk for year 0, xpzk_Next for any other value.
QString TableOfYear(int vchYear);

// The voucher words as the book lists them (m4box in stored order). Lists and books order vouchers by
// this rank rather than by the characters of the word (which would put 付 and 收 before 记).
QStringList VoucherWords();
QHash<QString, int> WordRanks();
// An SQL expression that sorts by the rank of the voucher word in column; words the book does not
// list rank after every listed word (follow it by the column itself to order those among themselves).
QString WordOrder(const QString& column);

// A voucher line is unaudited when its auditor is Null or blank.
bool IsUnaudited(const QVariant& checker);

// A stored amount as whole cents: Null and "" are 0; "1,234.50" reads exactly; a text that is no
// number counts as its leading number, as Val reads it, and exactly too.
vb::Cents ReadCents(const QVariant& stored);
// A stored quantity to the book's quantity decimals, by the same rules.
vb::Scaled ReadQuantity(const QVariant& stored, int decimals);

// The book's quantity decimals (qpls.slxsws), 0 to 9.
int QuantityDecimals();

// The number of the error CheckStoredVouchers raises; its description is the message for the user.
inline constexpr int kUnbalancedVoucher = 1020;

// The digit cells of a voucher's amount column (分 to 千万): a figure with more digits would show cut
// off in the entry, the totals and a reopened voucher, so no writer stores one.
inline constexpr int kAmountCells = 10;
bool FitsAmountCells(const vb::Cents& amount, int cells = kAmountCells);

// Inside the writer's transaction, before its commit: the stored lines of every voucher the filter
// selects get their quantities rounded to the book's decimals in place, and a voucher with a line
// holding both amounts, or whose totals differ, raises kUnbalancedVoucher, so that the writer's
// transaction rolls back and nothing of it is kept. So does a line of xpzk or xpzk_Next that names
// what another operator removed: its account or item sub-account, the item's row, its currency (or a
// foreign amount without one) or the voucher word, and one without a voucher number (empty, zero or
// not a whole number); a draft of lsxpzk is checked so once it becomes a voucher. The settlement
// method is stored as typed and checked against nothing. Vouchers are told apart by month, word and number
// (a draft in lsxpzk by its module tag, which the filter names).
void CheckStoredVouchers(const QString& table, const QString& filter);
// The filter of one voucher: word and number as text, month by value.
QString VoucherFilter(int month, const QString& word, const QString& number);

// Appends one line of a voucher that another module generates: the given columns as literals, the
// others their defaults.
void InsertLine(const QVariantMap& columns, const QString& table = kCurrentYear);

} // namespace VoucherTables
