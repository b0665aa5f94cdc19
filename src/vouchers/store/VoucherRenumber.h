// Renumbering the vouchers of a word in a month and moving them to another word, with the voucher
// references of the fixed-asset, inventory, payroll and write-off tables following in one transaction.
#pragma once

#include "vouchers/store/VoucherQueryOps.h"

namespace VoucherRenumber {

// The lowest and highest number of the word in the month; both empty when it has none.
struct NumberRange {
    QString first;
    QString last;
};
NumberRange RangeOfWord(const VoucherQueryOps::QueryView& view, const QString& word, int month);
// Distinct numbers of the word in the month from a to b: the renumbered range ends at s + count − 1.
int CountNumbersInRange(const VoucherQueryOps::QueryView& view, const QString& word, int month, int a, int b);
// The other words a voucher of this word may move to: same type, general and transfer together.
QStringList WordsForChange(const QString& word);

// Vouchers a…b of the word get s, s+1, … in the order of their old numbers. A number another voucher
// already has stops it and undoes all: takenNumber and "n号凭证已经存在不能整理！".
VoucherQueryOps::OpResult CoordinateCredence(const VoucherQueryOps::QueryView& view, const QString& word, int a,
                                             int b, int s, int month);
// Moves vouchers a…b of the word in the month to the new word, with their numbers.
VoucherQueryOps::OpResult ChangeVoucherWord(const VoucherQueryOps::QueryView& view, const QString& oldWord,
                                            const QString& newWord, int a, int b, int month);

} // namespace VoucherRenumber
