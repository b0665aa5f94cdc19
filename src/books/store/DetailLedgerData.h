// The detail ledger's reading of the book: the detail accounts (or item sub-accounts) a selection
// lists and, per account, the balance brought forward, one row per voucher line with the running
// balance, and after each month with lines its month total and year to date. Every saved line of
// xpzk counts, posted or not; amounts are whole cents. Other books that list an account's lines use
// LineFilter and ReadAccount.
#pragma once

#include "books/store/BookCells.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace books {

struct DetailLedgerSelection {
    int StartKjqj = 1;
    int EndKjqj = 1;
    QString StartFacctid;
    QString EndFacctid;
    QString MoneyKind = kAllCurrencies;
    QString Hsxm = kAllItems;
    QString StartHsxmCode;
    QString EndHsxmCode;
    QString strOrderby;
};

// The nine page columns: month, day, word, number, summary, debit, credit, direction, balance.
enum DetailColumn { dcMonth, dcDay, dcWord, dcNumber, dcSummary, dcDebit, dcCredit, dcDirection, dcBalance };

class DetailLedgerData {
public:
    explicit DetailLedgerData(const DetailLedgerSelection& selection) : sel_(selection) {}

    void ReadBookHeader();
    QStringList BuildAccountList();
    // The account's rows (nine columns); fullName and direction are the account's own.
    std::vector<QStringList> ReadAccount(const QString& code, QString& fullName, QString& direction) const;

    // The condition on xpzk that picks the account's lines under the selection's item class and
    // currency, without a month.
    QString LineFilter(const QString& code) const;

    QString BookName() const { return bookName_; }
    QString YearText() const { return yearText_; }
    QString StdMoneyCode() const { return stdMoneyCode_; }

private:
    bool allCurrencies() const { return sel_.MoneyKind == kAllCurrencies; }
    QString accountRangeSql(const QString& column) const;

    DetailLedgerSelection sel_;
    QString bookName_, yearText_, stdMoneyCode_;
    QString openingColumns_[3];
};

} // namespace books
