// A chart test book (2024, period March) with helpers that write contract categories, contracts,
// fulfilment lines and contract voucher lines straight into their tables.
#pragma once

#include "support/BookFixture.h"
#include "support/ChartBook.h"

#include "core/mdlDAO.h"

namespace contracttest {

// Each helper inserts one row and runs none of the contract rules, so a test can set up states
// that a save might refuse, such as a contract whose category does not exist. Rows are tied
// together by plain text: a contract names its category, and lines and vouchers name the contract
// code. The caller keeps these in step.
class ContractBookTest : public charttest::ChartBookTest {
protected:
    // Kind 0 makes the contracts of the category receivable, kind 1 payable.
    static void addCategory(const QString& name, int kind)
    {
        testsupport::InsertRow(QStringLiteral("CON_type"),
                               {{QStringLiteral("ty_name"), name}, {QStringLiteral("type"), kind}, {QStringLiteral("kmcode"), QString()}});
    }

    // An open contract registered on 2024-3-1 with the given total; extra columns override.
    static void addContract(const QString& code, const QString& category, const QVariantMap& extra = {})
    {
        // A final price of 0.00 stands for a contract not yet settled.
        QVariantMap row{{QStringLiteral("typename"), category}, {QStringLiteral("code"), code},
                        {QStringLiteral("name"), QStringLiteral("合同") + code}, {QStringLiteral("writedate"), QStringLiteral("2024-3-1")},
                        {QStringLiteral("Othername"), QStringLiteral("甲公司")}, {QStringLiteral("signdate"), QStringLiteral("2024-3-2")},
                        {QStringLiteral("startdate"), QStringLiteral("2024-3-1")}, {QStringLiteral("enddate"), QStringLiteral("2024-12-31")},
                        {QStringLiteral("isno"), 0}, {QStringLiteral("Budget"), QStringLiteral("0.00")},
                        {QStringLiteral("final"), QStringLiteral("0.00")}, {QStringLiteral("Deposit"), QStringLiteral("0.00")},
                        {QStringLiteral("Total"), QStringLiteral("0.00")}, {QStringLiteral("maker"), QStringLiteral("张三")}};
        // An extra value replaces the default under the same key. Keys are case-sensitive, so a
        // column must be spelled as above, "final" but "Total"; another spelling would add a
        // second entry beside the default.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("CON_table"), row);
    }

    // Debit and credit are stored as given, whatever the kind: the debit is the invoiced side for
    // kind 0 and the settled side for kind 1. A voucherInfo text marks a line carried from an
    // earlier year, an empty one a line entered by hand.
    static void addCash(const QString& code, const QString& date, const QString& debit, const QString& credit,
                        const QString& voucherInfo = {})
    {
        testsupport::InsertRow(QStringLiteral("CON_cash"),
                               {{QStringLiteral("htcode"), code}, {QStringLiteral("fdate"), date}, {QStringLiteral("fexp"), QStringLiteral("摘要")},
                                {QStringLiteral("pzinfo"), voucherInfo}, {QStringLiteral("otherfacctid"), QString()},
                                {QStringLiteral("fdebit"), debit}, {QStringLiteral("fcredit"), credit},
                                {QStringLiteral("fpreparer"), QStringLiteral("张三")}, {QStringLiteral("htisno"), 0}});
    }

    // A voucher line naming the contract, in xpzk or xpzk_Next.
    static void addContractVoucher(const QString& code, int number, const QString& debit, const QString& credit,
                                   const QString& table = QStringLiteral("xpzk"))
    {
        // The contract code in htcode is what makes this voucher line count for the contract.
        addVoucherLine(QStringLiteral("1002"), number,
                       {{QStringLiteral("htcode"), code}, {QStringLiteral("fdebit"), debit}, {QStringLiteral("fcredit"), credit},
                        {QStringLiteral("fdate1"), QStringLiteral("2024-3-31")}},
                       table);
    }
};

} // namespace contracttest
