// The frame of the multi-column books (明细分类多栏账 per account or per auxiliary item): the page in
// layout 9 widened by one analysis column per debit and per credit sub-account, the printer format and
// loader chosen by how many of each there are, the drill-down to a line's voucher and the export with
// one field per analysis column.
#pragma once

#include "books/frame/LedgerWindow.h"
#include "books/store/MultiColumnRows.h"

namespace books {

class MultiColumnLedger : public LedgerWindow {
    Q_OBJECT
public:
    MultiColumnLedger(const FrameValues& values, QWidget* parent);

    void FillPage() override;
    // The voucher of the page's selected row, read-only.
    void OpenRowVoucher();

    int DebitColumns() const { return debitCount_; }
    int CreditColumns() const { return creditCount_; }
    // The printer format the analysis columns give: 20 credit only, 21 debit only, 22 both, 23 none.
    int PrinterFormat() const { return values_.printerFormat; }

protected:
    // Makes the row table of the input; heads and counts go to the page at the next FillPage.
    void applyRows(const MultiColumnInput& input);
    void callLoader(BookPrinter& printer) override;
    std::vector<ExportColumn> exportColumns() const override;
    void setPrinterExtras(BookPrinter& printer) override;
    bool onlyEmptyOpeningRow() const override;
    void showRelatedAccounts() override {}

    QStringList heads_;
    int debitCount_ = 0;
    int creditCount_ = 0;
};

} // namespace books
