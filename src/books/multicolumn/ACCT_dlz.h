// The multi-column ledger "多栏账": one multi-column account over a range of months, analysed by its
// direct sub-accounts, debit-side ones as debit columns and credit-side ones as credit columns.
#pragma once

#include "books/multicolumn/MultiColumnLedger.h"

class ACCT_dlz_xz;

class ACCT_dlz : public books::MultiColumnLedger {
    Q_OBJECT
    Q_PROPERTY(int StartKjqj MEMBER StartKjqj)
    Q_PROPERTY(int EndKjqj MEMBER EndKjqj)
    Q_PROPERTY(QString Facctid MEMBER Facctid)
    Q_PROPERTY(bool IsShowFskmOnly MEMBER IsShowFskmOnly)
    Q_PROPERTY(bool IsShowBalance MEMBER IsShowBalance)
public:
    explicit ACCT_dlz(QWidget* parent = nullptr);
    ~ACCT_dlz() override;

    int StartKjqj = 1;
    int EndKjqj = 1;
    QString Facctid;
    bool IsShowFskmOnly = false;
    bool IsShowBalance = true;
    // The codes of the dialog's account list, which stepping and printing walk.
    QStringList DialogAccounts;

    void ExportCurrentAccount() override;
    // Prints the current account and the listed accounts below it.
    void PrintLowerLevelAccounts();
    ACCT_dlz_xz& SelectionDialog();

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    QString firstAccount() const override { return Facctid; }
    void readAccountRows() override;
    void showSelectionDialog() override;
    void closeEvent(QCloseEvent* event) override;

private:
    ACCT_dlz_xz* dialog_ = nullptr;
};
