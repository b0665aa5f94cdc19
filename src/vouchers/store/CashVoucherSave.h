// Writing a receipt or payment voucher: one row per filled entry line (Fcash = line + 1) and one row
// for the fixed cash or bank line (Fcash 0) that carries the lines' total on the header side.
//
// The whole save runs in one transaction: the replaced rows of a stored voucher, its write-off links,
// the renumbered fixed-asset changes and the word's last number in m4box go together or not at all.
#pragma once

#include "vouchers/store/CashVoucherModel.h"
#include "vouchers/store/VoucherSave.h"

namespace voucherentry {

// Writes the voucher in one transaction. A stored voucher (request.stored) first loses its write-off
// links, looked up by the number it was loaded with; a draft (request.draftTag) replaces its rows in
// lsxpzk and leaves the links alone. Sets StoredModule for a draft and Fpreparer as stored. A database failure is raised after
// rollback, leaving the book as it was. As the transfer voucher's save, it runs again when it loses a
// race with another operator, and refuses a closed month or a stored voucher changed meanwhile (the
// refusal is returned and nothing is written).
std::optional<DraftRefusal> SaveVoucher(VoucherHeader& header, const CashVoucherLines& cash, const SaveRequest& request);

// The rows of the voucher, inside the caller's transaction: the marked rows of a stored voucher are
// replaced, a new voucher takes the month's next serial number, a draft goes to lsxpzk.
void SaveCredenceToDatabase(VoucherHeader& header, const CashVoucherLines& cash, const SaveRequest& request);

// The foreign amount the fixed line stores: the total of the lines' foreign amounts when its cash or
// bank account is kept in a foreign currency, else 0.
qint64 FixedLineForeignTotal(const CashVoucherLines& cash);

} // namespace voucherentry
