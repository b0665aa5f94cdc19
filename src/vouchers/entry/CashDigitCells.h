// Digit-by-digit entry of the line amount and the foreign amount of a receipt or payment voucher,
// over the model: the digit rules are those of DigitCells; this adds the sign lengths, the minus key,
// Delete/Backspace and the conversion of the foreign amount into the line amount.
#pragma once

#include "vouchers/store/CashVoucherModel.h"

#include <QString>

namespace voucherentry {

// The active digit field: its line, the cell under the cursor (0 = 分) and its number of cells.
struct DigitField {
    int line = 0;
    int DigitPos = 2;
    int cells = 12;
};

struct DigitInput {
    bool refresh = false; // the key reached the routine: redraw the field and the total
    bool dirty = false;   // a digit or minus was typed (gblnVoucherDirty)
};

// A key in the line amount: InputlendIntergerData / InputBorrowIntergerData (insert) and their
// …AtNotInsertStaus twins (overwrite). The window calls it only for an editable voucher.
DigitInput InputAmountKey(CashVoucherLines& cash, DigitField& field, int KeyCode, int Shift, bool InsertStatus);

// A key in the foreign amount: InputOriginalIntergerData / …AtNotInsertStaus. A line without a
// currency or in the home currency (BwbName) takes no key and is not converted.
DigitInput InputOriginalKey(CashVoucherLines& cash, DigitField& field, int KeyCode, int Shift, bool InsertStatus,
                            const QString& BwbName);

// Delete or Backspace in the line amount / the foreign amount; true when a digit went.
bool DeleteAmountDigit(CashVoucherLines& cash, const DigitField& field);
bool DeleteOriginalDigit(CashVoucherLines& cash, const DigitField& field, const QString& BwbName);

// The line amount recomputed from the foreign amount and the rate by the line's Zsfs ("*" or "/");
// any other mode leaves it.
void ConvertOriginal(CashVoucherLines& cash, int line);

} // namespace voucherentry
