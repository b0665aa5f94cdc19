// The foreign-currency journal "外币日记账": the cash and bank journal of one account in one foreign
// currency, day by day, with day, month and grand totals and running balances in both currencies.
#pragma once

#include "books/frame/LedgerWindow.h"

#include <QDate>

class ACCT_rjz_wb : public books::LedgerWindow {
    Q_OBJECT
    Q_PROPERTY(QString Facctid MEMBER Facctid)
    Q_PROPERTY(QString VOriginal MEMBER VOriginal)
    Q_PROPERTY(QDate StartDate MEMBER StartDate)
    Q_PROPERTY(QDate EndDate MEMBER EndDate)
    Q_PROPERTY(QString StartJe MEMBER StartJe)
    Q_PROPERTY(QString EndJe MEMBER EndJe)
public:
    explicit ACCT_rjz_wb(QWidget* parent = nullptr);

    QString Facctid;
    QString VOriginal;
    QDate StartDate;
    QDate EndDate;
    QString StartJe;
    QString EndJe;

    void OpenRowVoucher();

protected:
    void readFixedData() override;
    QStringList buildAccountList() override;
    void readAccountRows() override;
    void callLoader(books::BookPrinter& printer) override;
    std::vector<books::ExportColumn> exportColumns() const override;
    void showSelectionDialog() override;
    void showRelatedAccounts() override {}
    void setPrinterExtras(books::BookPrinter& printer) override;
    bool onlyEmptyOpeningRow() const override { return false; }
    std::vector<int> figureTextColumns() const override;

private:
    struct Sums {
        qint64 fcyDebit = 0, fcyCredit = 0, debit = 0, credit = 0;
    };
    QString lineFilter() const;
    // The lines' sums; ranged: only the lines within the typed amount range.
    Sums sumLines(const QString& where, bool ranged = true) const;
    void appendTotal(const QString& caption, const Sums& sums);
    void readOpeningRow();
    void readJournalRows();

    QString currencyCode_, standardName_, jd_;
};
