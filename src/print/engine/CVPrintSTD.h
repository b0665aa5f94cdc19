// The voucher printer on stationery: every element at the place a voucher design gives it, one voucher
// page a sheet. With IsPrintTable the form's rules and captions are drawn too (plain paper); without,
// only the data go onto the pre-printed form.
#pragma once

#include "print/engine/VoucherPrinter.h"

class CVPrintSTD : public VoucherPrinter {
protected:
    void loadSetup(double s) override;
    int countSheets() const override { return voucherPageCount(); }
    void drawSheet(int sheet) override;

private:
    void drawVoucherPage(int page);

    bool printTable_ = false;
};
