// Reading a stored receipt or payment voucher (the marked rows, or a module's draft) into the model:
// the rows without an amount on the header side become lines 0, 1, … in the numeric order of Fcash,
// the first row with one becomes the fixed line -1.
#pragma once

#include "vouchers/store/CashVoucherModel.h"

#include <QString>

namespace voucherentry {

struct CashLoad {
    int CredenceLineCount = 0; // entry rows read
    bool IsWideFormat = false; // a row carries a foreign amount (ForeignMode)
    bool fixedFound = false;
    // More than one row carries an amount on the header side: the voucher does not fit the form, which
    // holds one cash or bank line, so the window shows it view-only rather than lose rows on a save.
    bool severalHeaderRows = false;
    // More entry rows than the lines 0 … 210 hold: the rest is not loaded, so a save would lose it.
    bool tooManyLines = false;

    bool mustViewOnly() const { return severalHeaderRows || tooManyLines; }
};

// Loads the rows marked Sign = True, or the lsxpzk rows of the module key when it is not empty. With
// no entry row the header keeps its values; the fixed line is still read when present. Sets Posted,
// StoredModule (not for a draft), the preparer, modifier and auditor, and LoadedVnumber.
CashLoad PassData(const QString& moduleKey, VoucherHeader& header, CashVoucherLines& cash);

} // namespace voucherentry
