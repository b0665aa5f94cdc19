// The cash and bank journal "日记账": one account's lines day by day over a date range, with day,
// month and grand totals and the running balance.
#pragma once

#include "books/frame/LedgerWindow.h"
#include "books/store/JournalData.h"

class ACCT_rjz_xz;

class ACCT_rjz : public books::LedgerWindow, public books::JournalSelection {
    Q_OBJECT
    Q_PROPERTY(QString Facctid MEMBER Facctid)
    Q_PROPERTY(QString MoneyKind MEMBER MoneyKind)
    Q_PROPERTY(QDate StartDate MEMBER StartDate)
    Q_PROPERTY(QDate EndDate MEMBER EndDate)
    Q_PROPERTY(QString StartJe MEMBER StartJe)
    Q_PROPERTY(QString EndJe MEMBER EndJe)
public:
    explicit ACCT_rjz(QWidget* parent = nullptr);
    ~ACCT_rjz() override;

    static ACCT_rjz* Loaded();
    ACCT_rjz_xz& SelectionDialog();

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(books::BookPrinter& printer) override;
    std::vector<books::ExportColumn> exportColumns() const override;
    void showSelectionDialog() override;
    void showRelatedAccounts() override {}
    bool onlyEmptyOpeningRow() const override { return false; }

private:
};
