// The automatic transfer tests' book: the voucher-test book (May 2024, March and April closed,
// quantities with two decimals) with helpers for definitions and accounts with balances.
#pragma once

#include "support/VoucherBook.h"

#include <QStringList>
#include <QVariantMap>

namespace transfertest {

// One zzmx line: kmid, hsxm, debit, credit, persent, hsxml, amount formula, quantity formula.
struct Line {
    Line(QString kmid_, QString hsxm_ = {}, QString debit_ = {}, QString credit_ = {},
         QString persent_ = QStringLiteral("100"), QString hsxml_ = {}, QString amountFormula_ = {},
         QString quantityFormula_ = {})
        : kmid(std::move(kmid_)), hsxm(std::move(hsxm_)), debit(std::move(debit_)), credit(std::move(credit_)),
          persent(std::move(persent_)), hsxml(std::move(hsxml_)), amountFormula(std::move(amountFormula_)),
          quantityFormula(std::move(quantityFormula_))
    {
    }
    QString kmid, hsxm, debit, credit, persent, hsxml, amountFormula, quantityFormula;
};

class TransferBookTest : public vouchertest::VoucherBookTest {
protected:
    void SetUp() override;

    static void addDefinition(const QString& name, const QString& word, const QString& summary, const std::vector<Line>& lines);
    // An account with direction and columns (z5 …) given as stored text.
    static void addAccountWith(const QString& code, const QString& direction, const QVariantMap& columns = {},
                               const QString& parent = {});
    // An item sub-account "{account}-{item}" of 部门 with direction and columns.
    static void addItemAccount(const QString& account, const QString& item, const QString& direction,
                               const QVariantMap& columns = {});
    static void setWordNumber(const QString& word, int month, int number);
    // Voucher lines of the month, "fcash|facctid1|fdebit|fcredit" in line order.
    static QStringList voucherLines();
};

} // namespace transfertest
