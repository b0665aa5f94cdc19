// The frame of the detail ledgers with quantity or foreign-currency columns (数量金额明细账 in two
// layouts, 外币金额明细账, 数量外币金额明细账): one row per voucher line, the drill-down to a line's voucher,
// and the export of the current account or of every account of the selection.
#pragma once

#include "books/frame/LedgerWindow.h"
#include "ledger/ledgerpage/BookDialogs.h"
#include "books/store/VariantDetailLedgerData.h"

#include <memory>

namespace books {

class VariantDetailLedger : public LedgerWindow, public VariantDetailSelection {
    Q_OBJECT
    Q_PROPERTY(int StartKjqj MEMBER StartKjqj)
    Q_PROPERTY(int EndKjqj MEMBER EndKjqj)
    Q_PROPERTY(QString StartFacctid MEMBER StartFacctid)
    Q_PROPERTY(QString EndFacctid MEMBER EndFacctid)
    Q_PROPERTY(QString VBwb MEMBER VBwb)
    Q_PROPERTY(QString VOriginal MEMBER VOriginal)
    Q_PROPERTY(QString MoneyKind MEMBER MoneyKind)
    Q_PROPERTY(QString Hsxm MEMBER Hsxm)
    Q_PROPERTY(QString StartHsxmCode MEMBER StartHsxmCode)
    Q_PROPERTY(QString EndHsxmCode MEMBER EndHsxmCode)
    Q_PROPERTY(QString strOrderby MEMBER strOrderby)
public:
    VariantDetailLedger(DetailKind kind, const FrameValues& values, QWidget* parent);
    ~VariantDetailLedger() override;

    DetailKind Kind() const { return kind_; }
    void OpenRowVoucher();
    // Every listed account's rows in one export; the current account is shown again afterwards.
    void ExportAllAccounts();

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(BookPrinter& printer) override;
    std::vector<ExportColumn> exportColumns() const override;
    void showRelatedAccounts() override;
    void setPrinterExtras(BookPrinter& printer) override;
    bool onlyEmptyOpeningRow() const override;
    std::vector<int> figureTextColumns() const override;
    void closeEvent(QCloseEvent* event) override;

    // The selection dialog of button 4, owned by the window and unloaded with it.
    QDialog* selectionDialog_ = nullptr;
    QString exportAllName_;

private:
    DetailKind kind_;
    std::unique_ptr<VariantDetailLedgerData> data_;
    QString unit_;
};

} // namespace books
