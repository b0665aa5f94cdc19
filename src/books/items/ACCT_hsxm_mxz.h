// The auxiliary-item detail table "核算项明细表": one item at a time, one row per account under which
// it has a sub-account for one month, with the total row; steps through the items of the selection
// and opens the detail ledger of a row's account for the item.
#pragma once

#include "books/frame/LedgerWindow.h"

class ACCT_hsxm_mxz_xz;

class ACCT_hsxm_mxz : public books::LedgerWindow {
    Q_OBJECT
    Q_PROPERTY(int StartKjqj MEMBER StartKjqj)
    Q_PROPERTY(QString Hsxm MEMBER Hsxm)
    Q_PROPERTY(QString StartHsxmCode MEMBER StartHsxmCode)
    Q_PROPERTY(QString EndHsxmCode MEMBER EndHsxmCode)
    Q_PROPERTY(QString MoneyKind MEMBER MoneyKind)
public:
    explicit ACCT_hsxm_mxz(QWidget* parent = nullptr);
    ~ACCT_hsxm_mxz() override;

    static ACCT_hsxm_mxz* Loaded();
    ACCT_hsxm_mxz_xz& SelectionDialog();

    void FillPage() override;
    void ExportCurrentAccount() override;
    void OpenRowDetailLedger();
    void ExportAllItems();

    int StartKjqj = 1;
    QString Hsxm;
    QString StartHsxmCode;
    QString EndHsxmCode;
    QString MoneyKind = QStringLiteral("(所有币别)");

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(books::BookPrinter& printer) override;
    void setPrinterExtras(books::BookPrinter& printer) override;
    std::vector<books::ExportColumn> exportColumns() const override { return {}; }
    void showSelectionDialog() override;
    void showRelatedAccounts() override { OpenRowDetailLedger(); }
    bool onlyEmptyOpeningRow() const override { return RowCount() == 0; }

private:
    QString itemHeading() const;
    QString itemName_;
};
