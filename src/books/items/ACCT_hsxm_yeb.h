// The auxiliary-item trial balance "核算项目余额表": one row per item of a class under an account over
// a range of months, with the total row "合计", on one page.
#pragma once

#include "books/frame/LedgerWindow.h"
#include "books/store/ItemBalanceData.h"

class ACCT_hsxm_yeb_xz;

class ACCT_hsxm_yeb : public books::LedgerWindow, public books::ItemBalanceSelection {
    Q_OBJECT
    Q_PROPERTY(int StartKjqj MEMBER StartKjqj)
    Q_PROPERTY(int EndKjqj MEMBER EndKjqj)
    Q_PROPERTY(QString Facctid MEMBER Facctid)
    Q_PROPERTY(QString Hsxm MEMBER Hsxm)
    Q_PROPERTY(QString StartHsxmCode MEMBER StartHsxmCode)
    Q_PROPERTY(QString EndHsxmCode MEMBER EndHsxmCode)
    Q_PROPERTY(QString MoneyKind MEMBER MoneyKind)
    Q_PROPERTY(bool IsDisplayRest MEMBER IsDisplayRest)
    Q_PROPERTY(bool IsDisplayHappen MEMBER IsDisplayHappen)
public:
    explicit ACCT_hsxm_yeb(QWidget* parent = nullptr);
    ~ACCT_hsxm_yeb() override;

    static ACCT_hsxm_yeb* Loaded();
    ACCT_hsxm_yeb_xz& SelectionDialog();

    void FillPage() override;
    void ExportCurrentAccount() override;

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(books::BookPrinter& printer) override;
    void setPrinterExtras(books::BookPrinter& printer) override;
    std::vector<books::ExportColumn> exportColumns() const override { return {}; }
    void showSelectionDialog() override;
    void showRelatedAccounts() override {}
    bool onlyEmptyOpeningRow() const override { return false; }

private:
};
