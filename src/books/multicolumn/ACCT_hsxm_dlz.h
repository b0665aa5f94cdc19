// The auxiliary-item multi-column book "核算项目多栏账": the multi-column ledger of one account taken
// per item of an auxiliary category, with one analysis column per auxiliary sub-account carrying the
// item; it steps from item to item over a range of item codes.
#pragma once

#include "books/multicolumn/MultiColumnLedger.h"

class ACCT_hsxm_dlz_xz;

class ACCT_hsxm_dlz : public books::MultiColumnLedger {
    Q_OBJECT
    Q_PROPERTY(int StartKjqj MEMBER StartKjqj)
    Q_PROPERTY(int EndKjqj MEMBER EndKjqj)
    Q_PROPERTY(QString AccountCode MEMBER AccountCode)
    Q_PROPERTY(QString Hsxm MEMBER Hsxm)
    Q_PROPERTY(QString StartHsxmCode MEMBER StartHsxmCode)
    Q_PROPERTY(QString EndHsxmCode MEMBER EndHsxmCode)
    Q_PROPERTY(bool IsShowFskmOnly MEMBER IsShowFskmOnly)
    Q_PROPERTY(bool IsShowBalance MEMBER IsShowBalance)
public:
    explicit ACCT_hsxm_dlz(QWidget* parent = nullptr);
    ~ACCT_hsxm_dlz() override;

    int StartKjqj = 1;
    int EndKjqj = 1;
    QString AccountCode;
    QString Hsxm;
    QString StartHsxmCode;
    QString EndHsxmCode;
    bool IsShowFskmOnly = false;
    bool IsShowBalance = true;

    void FillPage() override;
    void ExportCurrentAccount() override;
    // Whether one of the item's sub-accounts under the account has a balance brought into the year or a line.
    bool ItemHasData(const QString& item) const;

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void setPrinterExtras(books::BookPrinter& printer) override;
    void showSelectionDialog() override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct SubAccount {
        QString code, name, jd;
        QVariant opening, openingDebit, openingCredit, yearOpening;
    };
    std::vector<SubAccount> subAccountsOf(const QString& item, const QString& period) const;
    bool isItemCode(const QString& code, const QString& item) const;

    int yearOpening_ = 13;
    ACCT_hsxm_dlz_xz* dialog_ = nullptr;
};
