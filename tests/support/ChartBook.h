// A real book for the chart-of-accounts tests: made once per test binary from the model by the
// product's own code (structure 4-2-2, March 2024, not started), copied fresh for every test and
// emptied of its preset chart, so that a case adds only the accounts and uses it needs.
#pragma once

#include "support/BookFixture.h"

#include <QStringList>
#include <QVariantMap>

namespace charttest {

inline const QString kAdmin = QStringLiteral("系统管理员");

class ChartBookTest : public testsupport::AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A real account (kmbj Null) with the settings a new account gets by default; extra columns override.
    static void addAccount(const QString& code, const QString& name, const QString& parent = {},
                           const QVariantMap& extra = {});
    // An auxiliary sub-account "{account}-{item}" of the category.
    static void addSubAccount(const QString& account, const QString& accountName, const QString& itemCode,
                              const QString& itemName, const QString& category, const QVariantMap& extra = {});
    // 1002 银行存款 with its sub-account 100201 工商银行, and 1122 应收账款 kept by customer.
    static void addBankAndReceivables();
    static void addCustomer(const QString& code, const QString& name);
    // One voucher line of xpzk (or another voucher table) on the account.
    static void addVoucherLine(const QString& account, int number, const QVariantMap& extra = {},
                               const QString& table = QStringLiteral("xpzk"));

    // Adds the extra columns to a row; names are the book's whatever their case, so an extra "Fzhsxm"
    // replaces the default "fzhsxm" rather than naming the column twice.
    static void mergeColumns(QVariantMap& row, const QVariantMap& extra);

    static QVariant scalar(const QString& sql);
    static QString text(const QString& sql);
    // The first column of every row, Null as "<null>".
    static QStringList column(const QString& sql);
    static QStringList chartCodes();
};

} // namespace charttest
