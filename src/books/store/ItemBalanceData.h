// The auxiliary-item books' reading of the book: an item's figures are the sums over its item
// sub-accounts (account code, "-", item code) and over the voucher lines that carry the item. The
// trial balance of items lists one row per item under an account; the item detail table one row
// per account of one item. Amounts are whole cents in text cells; a currency other than the
// standard one reads the foreign columns.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace books {

struct ItemBalanceSelection {
    int StartKjqj = 1;
    int EndKjqj = 1;
    QString Facctid;
    QString Hsxm;
    QString StartHsxmCode;
    QString EndHsxmCode;
    QString MoneyKind = QStringLiteral("(所有币别)");
    bool IsDisplayRest = false;
    bool IsDisplayHappen = false;
};

// The ten columns: code, name, then debit and credit of the balance brought forward, the movement,
// the year to date and the closing balance.
enum ItemColumn {
    icCode,
    icName,
    icForwardDebit,
    icForwardCredit,
    icMonthDebit,
    icMonthCredit,
    icYearDebit,
    icYearCredit,
    icClosingDebit,
    icClosingCredit
};

// One row per item of the class and range that has a sub-account under the account, then "合计";
// the filter of the selection applied afterwards.
std::vector<QStringList> QueryItemBalances(const ItemBalanceSelection& selection);

// The items of the class and range that have figures in the year up to the month, by code.
QStringList BuildItemList(const QString& category, const QString& firstItem, const QString& lastItem, int month,
                          const QString& moneyKind);
// One row per account under which the item has a sub-account, then "合计"; all-zero rows dropped.
std::vector<QStringList> QueryItemAccounts(const QString& category, const QString& item, int month,
                                           const QString& moneyKind);
// The item's name in its class's table, empty when not found.
QString ItemName(const QString& category, const QString& item);
// The year, "年", the month and "月"; a range of months gives both ends joined by "-".
QString MonthSpanText(const QString& year, int firstMonth, int lastMonth);

} // namespace books
