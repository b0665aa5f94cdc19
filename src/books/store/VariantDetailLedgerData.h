// The reading of the book behind the detail ledgers with quantity or foreign-currency columns: the
// accounts a selection lists and, per account, the opening row, one row per voucher line of each month
// with running balances, and the month-total and year-to-date rows. Amounts are whole cents; quantities
// stay as stored until the page formats them with the book's decimals.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "platform/vb/vb.h"
#include <vector>

namespace books {

enum class DetailKind {
    Quantity,        // 数量金额明细账, layout 1: quantity group, unit price, amount group
    QuantityPrice,   // layout 2: debit, credit and balance groups of quantity, price and amount
    Foreign,         // 外币金额明细账: foreign and standard groups with the rate between
    QuantityForeign, // 数量外币金额明细账: quantity, foreign and standard groups
};

struct VariantDetailSelection {
    int StartKjqj = 1;
    int EndKjqj = 1;
    QString StartFacctid;
    QString EndFacctid;
    QString VBwb;
    QString VOriginal;
    QString MoneyKind = QStringLiteral("(所有币别)");
    QString Hsxm = QStringLiteral("(所有项目)");
    QString StartHsxmCode;
    QString EndHsxmCode;
    QString strOrderby;
};

class VariantDetailLedgerData {
public:
    VariantDetailLedgerData(DetailKind kind, const VariantDetailSelection& selection) : kind_(kind), sel_(selection) {}

    void ReadBookHeader();
    QStringList BuildAccountList();
    // The account's page columns, opening row first; fullName, direction and unit are the account's.
    std::vector<QStringList> ReadAccount(const QString& code, QString& fullName, QString& direction, QString& unit);

    QString BookName() const { return bookName_; }
    QString YearText() const { return yearText_; }
    static int ColumnCount(DetailKind kind);

private:
    struct Line {
        int month = 0;
        QDateTime date;
        QString word, number, summary;
        QVariant debit, credit, fcyDebit, fcyCredit, qtyDebit, qtyCredit, price, rate;
    };
    struct Row {
        QString month, day, word, number, summary, direction;
        QString qtyDebit, qtyCredit, qtyBalance, price;
        QString fcyDebit, fcyCredit, fcyBalance, rate;
        QString stdDebit, stdCredit, stdBalance;
        QString debitPrice, creditPrice, balancePrice; // layout 2
    };
    struct Totals {
        qint64 debit = 0, credit = 0, fcyDebit = 0, fcyCredit = 0;
        vb::Scaled qtyDebit, qtyCredit;
    };

    bool quantities() const { return kind_ != DetailKind::Foreign; }
    bool foreign() const { return kind_ == DetailKind::Foreign || kind_ == DetailKind::QuantityForeign; }
    bool allCurrencies() const { return sel_.MoneyKind == QStringLiteral("(所有币别)"); }
    QString lineFilter(const QString& code) const;
    std::vector<Line> readLines(const QString& code) const;
    Row openingRow(const QString& code, QString& fullName, QString& direction, QString& unit) const;
    void addLineMovement(Row& row, const Line& line) const;
    Row totalRow(const QString& caption, const Totals& sums, const Row& last) const;
    QStringList columnsOf(const Row& row) const;

    DetailKind kind_;
    VariantDetailSelection sel_;
    QString bookName_, yearText_, stdMoneyCode_, currencyCode_, period_;
    int quantityDecimals_ = 0; // the book's, at which quantities are read and added
};

} // namespace books
