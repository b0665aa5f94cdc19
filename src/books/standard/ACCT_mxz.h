// The detail ledger "明细账": per detail account (or item sub-account), the balance brought forward,
// one row per voucher line with the running balance, and each month's total and year to date.
#pragma once

#include "books/frame/LedgerWindow.h"
#include "books/store/DetailLedgerData.h"

#include <QVariantMap>
#include <memory>

class ACCT_mxz_xz;

class ACCT_mxz : public books::LedgerWindow, public books::DetailLedgerSelection {
    Q_OBJECT
    Q_PROPERTY(int StartKjqj MEMBER StartKjqj)
    Q_PROPERTY(int EndKjqj MEMBER EndKjqj)
    Q_PROPERTY(QString StartFacctid MEMBER StartFacctid)
    Q_PROPERTY(QString EndFacctid MEMBER EndFacctid)
    Q_PROPERTY(QString MoneyKind MEMBER MoneyKind)
    Q_PROPERTY(QString Hsxm MEMBER Hsxm)
    Q_PROPERTY(QString StartHsxmCode MEMBER StartHsxmCode)
    Q_PROPERTY(QString EndHsxmCode MEMBER EndHsxmCode)
    Q_PROPERTY(QString strOrderby MEMBER strOrderby)
public:
    explicit ACCT_mxz(QWidget* parent = nullptr);
    ~ACCT_mxz() override;

    // The open detail ledger, or null.
    static ACCT_mxz* Loaded();
    // Sets the members on the open detail ledger and reloads it, or shows a new one with them.
    static ACCT_mxz* Open(const QVariantMap& members);
    void Reload();
    ACCT_mxz_xz& SelectionDialog();

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(books::BookPrinter& printer) override;
    std::vector<books::ExportColumn> exportColumns() const override;
    void showSelectionDialog() override;
    void showRelatedAccounts() override;
    bool onlyEmptyOpeningRow() const override;

private:
    std::unique_ptr<books::DetailLedgerData> data_;
};
