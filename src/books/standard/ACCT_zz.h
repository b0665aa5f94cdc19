// The general ledger "总分类账": per account, the balance brought forward, one row per voucher word
// (or fascicule) of each month with the running balance, then the month total and the year to date.
#pragma once

#include "books/frame/LedgerWindow.h"
#include "books/store/GeneralLedgerData.h"

#include <memory>

class ACCT_zz_xz;

// The public variables its dialog sets are those of the selection it derives from.
class ACCT_zz : public books::LedgerWindow, public books::GeneralLedgerSelection {
    Q_OBJECT
    Q_PROPERTY(int StartKjqj MEMBER StartKjqj)
    Q_PROPERTY(int EndKjqj MEMBER EndKjqj)
    Q_PROPERTY(QString StartFacctid MEMBER StartFacctid)
    Q_PROPERTY(QString EndFacctid MEMBER EndFacctid)
    Q_PROPERTY(int Kmjb MEMBER Kmjb)
    Q_PROPERTY(bool IsIncludeFzhs MEMBER IsIncludeFzhs)
    Q_PROPERTY(QString MoneyKind MEMBER MoneyKind)
    Q_PROPERTY(bool IsShowBySection MEMBER IsShowBySection)
public:
    explicit ACCT_zz(QWidget* parent = nullptr);
    ~ACCT_zz() override;

    // The open general ledger, or null.
    static ACCT_zz* Loaded();
    // The window's own selection dialog, made on first use and kept with its values.
    ACCT_zz_xz& SelectionDialog();

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(books::BookPrinter& printer) override;
    std::vector<books::ExportColumn> exportColumns() const override;
    void showSelectionDialog() override;
    void showRelatedAccounts() override;
    void setPrinterExtras(books::BookPrinter& printer) override;
    bool onlyEmptyOpeningRow() const override;
    void preparePrintAll() override;
    void finishPrintAll() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<books::GeneralLedgerData> data_;
    ACCT_zz_xz* dialog_ = nullptr;
};
