// Drill-down between books: a ledger line's voucher opened read-only in the window of its word's
// type with only its lines marked, a voucher's other accounts, and an account's detail ledger.
#include "books/UIAccount.h"
#include "books/standard/ACCT_mxz.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "vouchers/store/VoucherMarks.h"
#include "BookLines.h"

#include <QDialog>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Voucher 1 has two lines, a debit on 1001 and a credit on 6001; voucher 2 has a single line on
// 1001.
class DrillDownTest : public booktest::BookLinesTest {
protected:
    void SetUp() override
    {
        BookLinesTest::SetUp();
        // Emptied first, so that 收 is the only known word; the test of an unknown word relies on 转
        // being absent.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO m4box (lb, pzlbsx) VALUES ('收', '收款凭证')"));
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
        line(QStringLiteral("1001"), booktest::day(3, 5), QStringLiteral("收"), 1, QStringLiteral("10.00"), {});
        line(QStringLiteral("6001"), booktest::day(3, 5), QStringLiteral("收"), 1, {}, QStringLiteral("10.00"));
        // This line is marked from the start, as if left over from earlier use. It shows whether
        // opening voucher 1 clears old marks, and whether a refused call leaves them alone.
        line(QStringLiteral("1001"), booktest::day(3, 6), QStringLiteral("收"), 2, QStringLiteral("20.00"), {},
             {{QStringLiteral("sign"), true}});
    }
};

TEST_F(DrillDownTest, AReceiptVoucherOpensReadOnlyWithOnlyItsLinesMarked)
{
    bool readOnly = false;
    QString word, form;
    QStringList marked;
    // The name is a pattern, anchored so that a window whose name merely contains it does not
    // match.
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_sk$"), [&](QDialog& shown) {
        form = shown.objectName();
        readOnly = shown.property("ControlInput").toBool();
        word = shown.property("CredenceWord").toString();
        // The marks are read while the voucher window is up, which is when it depends on them.
        marked = column(QStringLiteral("SELECT facctid1 FROM xpzk WHERE ") + VoucherMarks::MarkedRows(QStringLiteral("xpzk"))
                        + QStringLiteral(" ORDER BY facctid1"));
        return int(QDialog::Rejected);
    });
    UIAccount::OpenVoucher(QStringLiteral("3"), QStringLiteral("收"), QStringLiteral("1"));
    EXPECT_EQ(form, QStringLiteral("VCH_lr_sk"));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(word, QStringLiteral("收"));
    // Had the mark on voucher 2 survived, 1001 would stand here twice.
    EXPECT_EQ(marked, (QStringList{QStringLiteral("1001"), QStringLiteral("6001")}));
    EXPECT_TRUE(mdlGlobal::gblnOpenVoucher);
}

TEST_F(DrillDownTest, ARowWithoutNumberOrAnUnknownWordOpensNothing)
{
    UIAccount::OpenVoucher(QStringLiteral("3"), QStringLiteral("收"), QString());
    // The one mark left is that of voucher 2: without a number the call returns before touching
    // any marks.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE sign <> 0")), QStringLiteral("1"));
    UIAccount::OpenVoucher(QStringLiteral("3"), QStringLiteral("转"), QStringLiteral("2"));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

// In voucher 2 the only account is the one asked about, so there is nothing to list. Voucher 1
// also has 6001, which replaces the old content of the list.
TEST_F(DrillDownTest, TheVouchersOtherAccountsAreListedAndAnAccountOpensItsDetailLedger)
{
    QListWidget list;
    // A placeholder entry, to tell a list left alone from one that was emptied.
    QStringList codes{QStringLiteral("keep")};
    UIAccount::GetContraAccounts(QStringLiteral("3"), QStringLiteral("收"), QStringLiteral("2"), QStringLiteral("1001"), codes,
                                 &list);
    EXPECT_EQ(codes, QStringList{QStringLiteral("keep")}) << "a voucher with one account leaves the list";
    UIAccount::GetContraAccounts(QStringLiteral("3"), QStringLiteral("收"), QStringLiteral("1"), QStringLiteral("1001"), codes,
                                 &list);
    EXPECT_EQ(codes, QStringList{QStringLiteral("6001")});
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("6001--主营业务收入"));

    UIAccount::OpenDetailLedger(QStringLiteral("6001"), 3, 3);
    ACCT_mxz* ledger = ACCT_mxz::Loaded();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->CurrentAccount(), QStringLiteral("6001"));
    // Opened by account alone, the ledger has its auxiliary item set to none.
    EXPECT_EQ(ledger->Hsxm, QStringLiteral("(无)"));
    // Open already: reloaded with the new account.
    UIAccount::OpenDetailLedger(QStringLiteral("1001"), 3, 3);
    // The same pointer proves that the open window was reused and no second one was made.
    EXPECT_EQ(ACCT_mxz::Loaded(), ledger);
    EXPECT_EQ(ledger->CurrentAccount(), QStringLiteral("1001"));
    ledger->close();
}

} // namespace
