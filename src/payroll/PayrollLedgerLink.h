// What the wage-cost allocation needs of the ledger: account checks, names and natures, and the
// writing of one voucher into xpzk. These stand in for the shared voucher writer and account checks
// of the inventory store, and are to be switched to them when they land.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <vector>

namespace PayrollLedgerLink {

// 0 usable; -10 empty code; -1 not in the chart; -2 has sub-accounts; -20 a fixed-asset or
// accumulated-depreciation account; -4 its auxiliary class is gone; -5 the item is not in the class.
// An account without auxiliary class empties klass and itemCode.
int CheckAccountCode(const QString& code, QString& klass, QString& itemCode);
// The posting form of an allocation side: code becomes "account-item" and fullName gets the item's
// name when the account carries an auxiliary class. Refusals show their warning and return false.
bool CheckPostingAccount(QString& code, QString& klass, QString& itemCode, QString& fullName, QString& itemName,
                         const QString& label);
QString GetAccountFullName(const QString& code);
// The account's auxiliary class, empty when it has none.
QString AuxClassOf(const QString& code);
// Name of an auxiliary item, empty when the class does not hold the code.
QString AuxItemName(const QString& klass, const QString& itemCode, bool* found = nullptr);
QString GetAccountNature(const QString& code);
bool IsCashOrBankAccount(const QString& postingCode);
bool IsQuantityAccount(const QString& postingCode);
QString GetCurrencyName();

constexpr int kMaxVoucherLines = 211;
constexpr int kMonthClosed = 257;

struct VoucherLine {
    QString postingCode;
    QString fullName;
    QString klass;
    vb::Cents debit;
    vb::Cents credit;
    QString currencyName;
    QString summary;
    bool cashOrBank = false;
    bool quantity = false;
    // Quantity and unit price of a quantity-account line as stored texts; empty on other lines.
    QString quantityText;
    QString priceText;
};

struct VoucherHeader {
    QString word;
    QString preparer;
    int year = 0;
    int month = 0;
    int day = 0;
    QString userItem1;
    QString userItem2;
};

// Writes the voucher with the word's next number of the month, in one transaction. Returns minus the
// number; kMonthClosed for a closed month; the index of a line whose account can no longer take it.
int WriteVoucher(const VoucherHeader& header, const std::vector<VoucherLine>& lines);

} // namespace PayrollLedgerLink
