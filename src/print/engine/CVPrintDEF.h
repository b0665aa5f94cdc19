// The voucher printer in the program-drawn layout: title, header lines, a ruled table of the voucher
// page's lines, a totals row with the amount in capitals and a signature footer; with arrangement,
// several voucher pages on one sheet with cut lines between them.
#pragma once

#include "print/engine/VoucherPrinter.h"

class CVPrintDEF : public VoucherPrinter {
public:
    // The columns of a voucher page: what a column shows and how many width units it takes.
    enum class Col { Abstract, Subject, Quantity, Price, Currency, Original, Rate, Debit, Credit };
    struct Column {
        Col what;
        int units;
    };
    // The columns for a kind and a format, and N, the units across; none outside formats 0..3.
    static std::vector<Column> ColumnsFor(int kind, int format, int& units);
    // Voucher pages across and down one sheet (1 × 1 without arrangement).
    int Across() const { return across_; }
    int Down() const { return down_; }

protected:
    void loadSetup(double s) override;
    int countSheets() const override;
    void drawSheet(int sheet) override;

private:
    void drawVoucherPage(int page, int x0, int y0);

    int formW_ = 0, formH_ = 0, upM_ = 0, downM_ = 0, leftM_ = 0, rightM_ = 0;
    bool paperArea_ = false, cutLines_ = false, arrange_ = false, oldStyle_ = false;
    mutable int across_ = 1, down_ = 1;
};
