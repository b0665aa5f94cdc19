// The auxiliary-item books: the item trial balance over a range of months and the item detail
// table with its item list and its drill-down to the detail ledger of an account and item.
#include "books/items/ACCT_hsxm_mxz.h"
#include "books/items/ACCT_hsxm_yeb.h"
#include "books/items/ACCT_hsxm_yeb_xz.h"
#include "books/store/ItemBalanceData.h"
#include "ledger/ledgerpage/XAccount.h"
#include "books/standard/ACCT_mxz.h"
#include "BookLines.h"
#include "support/ArgMarkers.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Checks the trial balance, the detail window and the item list against one small set of books,
// which SetUp builds anew for each test. A debit account and a credit account share the class 客户,
// and the items differ in whether they have a sub-account, stored balances or voucher lines, so an
// expected figure can be traced to an amount entered there. Query results hold one list per
// column, read as rows[column][row], with amounts as text in hundredths: 130.00 reads 13000.
// Windows and dialogs get their fields first, then FormLoad or cmdOK_Click acts on them.
class ItemBooksTest : public booktest::BookLinesTest {
protected:
    void SetUp() override
    {
        BookLinesTest::SetUp();
        addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
        addAccount(QStringLiteral("2203"), QStringLiteral("预收账款"), {},
                   {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}, {QStringLiteral("jd"), QStringLiteral("贷")}});
        // Only the first pair names its type; the other braces convert to it.
        for (const auto& [code, name] : {std::pair{"01", "甲公司"}, {"02", "乙公司"}, {"03", "丙公司"}})
            addCustomer(QString::fromUtf8(code), QString::fromUtf8(name));
        // The stored figures agree with the line entered below: 100.00 at the start of the year
        // plus February's debit of 30.00 gives 130.00 for month 3. Change one and the others must
        // follow.
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("甲公司"),
                      QStringLiteral("客户"), {{QStringLiteral("Z13"), QStringLiteral("100.00")}, {QStringLiteral("Z3"), QStringLiteral("130.00")}});
        addSubAccount(QStringLiteral("2203"), QStringLiteral("预收账款"), QStringLiteral("01"), QStringLiteral("甲公司"),
                      QStringLiteral("客户"), {{QStringLiteral("jd"), QStringLiteral("贷")}, {QStringLiteral("Z3"), QStringLiteral("20.00")}});
        // Neither balances nor lines: this item shows how a sub-account without figures is
        // treated.
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("02"), QStringLiteral("乙公司"),
                      QStringLiteral("客户"));
        itemLine(QStringLiteral("1122-01"), booktest::day(2, 3), 1, QStringLiteral("30.00"), {});
        itemLine(QStringLiteral("2203-01"), booktest::day(3, 3), 2, {}, QStringLiteral("20.00"));
        // 03 has lines but no sub-account: never listed.
        itemLine(QStringLiteral("1122-03"), booktest::day(3, 3), 3, QStringLiteral("5.00"), {});
    }

    static void itemLine(const QString& code, const QDate& date, int number, const QString& debit, const QString& credit)
    {
        // The item code is whatever follows the first dash, so 1122-01 gives 01. The line carries
        // the item in its own fields as well as in the account code, and no sub-account is created
        // for it.
        line(code, date, QStringLiteral("记"), number, debit, credit,
             {{QStringLiteral("fclsname1"), QStringLiteral("客户")}, {QStringLiteral("fobjid1"), code.section(u'-', 1)}});
    }

    // The item range 01 to 03 spans all three customers, so an item absent from a result was left
    // out for its figures or its missing sub-account, not by the range. An empty account takes in
    // both accounts.
    static books::ItemBalanceSelection selection(const QString& account, int first, int last)
    {
        books::ItemBalanceSelection s;
        s.Facctid = account;
        s.StartKjqj = first;
        s.EndKjqj = last;
        s.Hsxm = QStringLiteral("客户");
        s.StartHsxmCode = QStringLiteral("01");
        s.EndHsxmCode = QStringLiteral("03");
        return s;
    }
};

TEST_F(ItemBooksTest, ItemTrialBalanceSumsTheItemsSubAccountsAndLines)
{
    const auto rows = books::QueryItemBalances(selection(QStringLiteral("1"), 1, 3));
    EXPECT_EQ(rows[books::icCode], (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("合计")}));
    EXPECT_EQ(rows[books::icName].value(0), QStringLiteral("甲公司"));
    // 01 under 1122 only (the range's account): debit balances, February's line in the months.
    EXPECT_EQ(cells(rows, 0, {books::icForwardDebit, books::icForwardCredit, books::icMonthDebit, books::icYearDebit, books::icClosingDebit, books::icClosingCredit}),
              QStringLiteral("10000||3000|3000|13000|"));
    // 02 has a sub-account and nothing else.
    EXPECT_EQ(cells(rows, 1, {books::icForwardDebit, books::icMonthDebit, books::icYearDebit, books::icClosingDebit}), QStringLiteral("0||0|0"));

    // Both accounts: 01's credit side comes from 2203.
    const auto all = books::QueryItemBalances(selection(QString(), 3, 3));
    // The two sides are not netted: 130.00 debit on 1122 and 20.00 credit on 2203 stay apart
    // instead of becoming 110.00 debit.
    EXPECT_EQ(cells(all, 0, {books::icMonthCredit, books::icClosingDebit, books::icClosingCredit}), QStringLiteral("2000|13000|2000"));
    // The total also leaves out the 5.00 of item 03; otherwise the debit would be 13500.
    EXPECT_EQ(cells(all, 2, {books::icClosingDebit, books::icClosingCredit}), QStringLiteral("13000|2000"));
}

TEST_F(ItemBooksTest, ZeroFiltersLookAtTheYearToDateAndTheClosingBalance)
{
    auto s = selection(QStringLiteral("1122"), 3, 3);
    // 1122-01 has no line in March itself. It stays because February's 30.00 counts in the year to
    // date, while 02 drops out.
    s.IsDisplayHappen = true;
    EXPECT_EQ(books::QueryItemBalances(s)[books::icCode], (QStringList{QStringLiteral("01"), QStringLiteral("合计")}));
    // Switched off again so that the closing balance alone decides: 130.00 keeps 01, zero removes
    // 02.
    s.IsDisplayHappen = false;
    s.IsDisplayRest = true;
    EXPECT_EQ(books::QueryItemBalances(s)[books::icCode], (QStringList{QStringLiteral("01"), QStringLiteral("合计")}));
}

TEST_F(ItemBooksTest, TheItemTrialBalancePageShowsTheMonthSpanAndTheDialogRefusesAnUnknownAccount)
{
    ACCT_hsxm_yeb window;
    // The window derives from the selection, so assigning through the base fills its range fields
    // in one step. This has to come before FormLoad.
    static_cast<books::ItemBalanceSelection&>(window) = selection(QStringLiteral("1122"), 1, 3);
    window.FormLoad();
    EXPECT_EQ(window.XAccount1->XmTime(), QStringLiteral("2024年1月-2024年3月"));
    EXPECT_EQ(window.XAccount1->TextArray(1, books::icCode), QStringLiteral("01"));
    // A span of one month is written once, without the dash.
    EXPECT_EQ(books::MonthSpanText(QStringLiteral("2024"), 3, 3), QStringLiteral("2024年3月"));

    ACCT_hsxm_yeb_xz dialog;
    dialog.txtAcctCode->setText(QStringLiteral("9999"));
    dialog.cmdOK_Click();
    EXPECT_EQ(dialog.lblInfoError->text(), QStringLiteral("请指定正确的科目代码..."));
    // Still null although the window above is alive: one constructed directly does not count as
    // loaded, so this sees only what the dialog would have opened.
    EXPECT_EQ(ACCT_hsxm_yeb::Loaded(), nullptr);
}

TEST_F(ItemBooksTest, ItemListTakesItemsWithFiguresUpToTheMonth)
{
    // 01 has balances; 02 nothing; 03 has no sub-account.
    EXPECT_EQ(books::BuildItemList(QStringLiteral("客户"), QStringLiteral("01"), QStringLiteral("03"), 1, QStringLiteral("(所有币别)")),
              QStringList{QStringLiteral("01")});
    // Clears the balances of item 01 under both accounts, leaving voucher lines as its only
    // figures. The first of them is in February, hence nothing for month 1 and 01 for month 2.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET Z13 = Null, Z3 = Null WHERE Facctid LIKE '*-01'"));
    // Only lines after the month: not listed; up to the month: listed.
    EXPECT_TRUE(books::BuildItemList(QStringLiteral("客户"), QStringLiteral("01"), QStringLiteral("03"), 1,
                              QStringLiteral("(所有币别)")).isEmpty());
    EXPECT_EQ(books::BuildItemList(QStringLiteral("客户"), QStringLiteral("01"), QStringLiteral("03"), 2, QStringLiteral("(所有币别)")),
              QStringList{QStringLiteral("01")});
}

TEST_F(ItemBooksTest, ItemListFindsTheLinesOfAClassHoldingArgumentMarkers)
{
    // Without balances the item can be found only through its lines, which is the lookup that has
    // to cope with the class name.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET Z13 = Null, Z3 = Null WHERE Facctid LIKE '*-01'"));
    QString previous = QStringLiteral("客户");
    for (const QString& name : testsupport::argMarkerNames()) {
        // Both values go into one arg call, which substitutes them in a single pass. Chained calls
        // would replace a marker inside the name just inserted.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET Kmbj = %1 WHERE Kmbj = %2").arg(mdlDAO::QuoteSql(name), mdlDAO::QuoteSql(previous)));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET FclsName1 = %1 WHERE FclsName1 = %2").arg(mdlDAO::QuoteSql(name), mdlDAO::QuoteSql(previous)));
        // Each round renames from the name left by the round before; without this the next updates
        // would match no rows.
        previous = name;
        EXPECT_EQ(books::BuildItemList(name, QStringLiteral("01"), QStringLiteral("03"), 2, QStringLiteral("(所有币别)")),
                  QStringList{QStringLiteral("01")})
            << name.toStdString();
    }
}

TEST_F(ItemBooksTest, ItemDetailRowsPerAccountAndADoubleClickOpensTheDetailLedgerOfTheItem)
{
    ACCT_hsxm_mxz window;
    window.StartKjqj = 3;
    window.Hsxm = QStringLiteral("客户");
    window.StartHsxmCode = QStringLiteral("01");
    window.EndHsxmCode = QStringLiteral("03");
    window.FormLoad();
    // Of the range 01 to 03 only 01 remains: 02 has no figures and 03 no sub-account.
    ASSERT_EQ(window.AccountList(), QStringList{QStringLiteral("01")});
    EXPECT_EQ(window.XAccount1->XmName(), QStringLiteral("客户：01-甲公司"));
    EXPECT_EQ(window.RowTable()[books::icCode], (QStringList{QStringLiteral("1122"), QStringLiteral("2203"), QStringLiteral("合计")}));
    EXPECT_EQ(cells(window.RowTable(), 1, {books::icName, books::icMonthCredit, books::icClosingCredit}), QStringLiteral("预收账款|2000|2000"));

    // The total row has no name: nothing opens.
    window.XAccount1->setRow(3);
    window.OpenRowDetailLedger();
    EXPECT_EQ(ACCT_mxz::Loaded(), nullptr);

    // Page row 1 is account 1122. Together with the item shown, it should lead the ledger to
    // 1122-01.
    window.XAccount1->setRow(1);
    window.OpenRowDetailLedger();
    ACCT_mxz* ledger = ACCT_mxz::Loaded();
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(ledger->Hsxm, QStringLiteral("客户"));
    EXPECT_EQ(ledger->StartHsxmCode, QStringLiteral("01"));
    EXPECT_EQ(ledger->StartFacctid, QStringLiteral("1122"));
    EXPECT_EQ(ledger->StartKjqj, 3);
    EXPECT_EQ(ledger->CurrentAccount(), QStringLiteral("1122-01"));
    ledger->close();
}

TEST_F(ItemBooksTest, AnItemDetailWithoutItemsShowsTheClassAlone)
{
    ACCT_hsxm_mxz window;
    window.StartKjqj = 3;
    window.Hsxm = QStringLiteral("客户");
    window.StartHsxmCode = QStringLiteral("05");
    window.EndHsxmCode = QStringLiteral("09");
    window.FormLoad();
    EXPECT_EQ(window.XAccount1->XmName(), QStringLiteral("客户："));
    EXPECT_EQ(window.XAccount1->Rows(), 2);
    // With an empty item list, stepping forward must leave the current item empty.
    window.GoNextAccount();
    EXPECT_EQ(window.CurrentAccount(), QString());
}

} // namespace
