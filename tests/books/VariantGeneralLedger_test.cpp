// The general ledgers with foreign-currency or quantity columns on a small chart: their rows per voucher
// word, the balances brought forward from the matching part of the subtree, the accounts each lists,
// the quantity formatting and the export field names.
#include "ledger/ledgerpage/XAccount.h"
#include "books/variants/ACCT_zz_sl.h"
#include "books/variants/ACCT_zz_sl_xz.h"
#include "books/variants/ACCT_zz_slwb.h"
#include "books/standard/ACCT_zz_xz.h"
#include "books/variants/ACCT_zz_wb.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/vb/vb.h"
#include "books/CurrencyBook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Midnight of a day in 2024, as the voucher date of the lines below.
QDateTime ledgerDay(int month, int d) { return QDateTime(QDate(2024, month, d), QTime(0, 0)); }

// These ledgers fold the lines of a month into one row per voucher word. Amounts are expected in
// hundredths (115.00 is 11500) and quantities as decimal texts (11.50).
class VariantLedgerTest : public bookstest::CurrencyBookTest {
protected:
    // Word and month are explicit here because the rows are grouped by them. The day is 10 plus
    // the voucher number, so a row's date reveals which line it was taken from. There is no
    // isquantity default: a line meant to count passes -1.
    static void line(const QString& account, int month, const QString& word, int number, const QVariantMap& values)
    {
        QVariantMap row{{QStringLiteral("ue"), QString::number(month)}, {QStringLiteral("fgroup"), word},
                        {QStringLiteral("fdate"), ledgerDay(month, 10 + number)}, {QStringLiteral("fdebit"), QVariant()},
                        {QStringLiteral("fcyid"), QStringLiteral("RMB")}};
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        addVoucherLine(account, number, row);
    }

    // The hook runs before FormLoad, so what it sets shapes the rows and the account list. W is
    // named by the caller and not deduced, which is why a plain lambda converts to the hook.
    template <class W> static std::unique_ptr<W> load(int first, int last, const std::function<void(W&)>& set = {})
    {
        auto w = std::make_unique<W>();
        w->resize(1000, 700);
        w->StartKjqj = first;
        w->EndKjqj = last;
        w->StartFacctid = QStringLiteral("1001");
        w->EndFacctid = QStringLiteral("9999");
        w->VBwb = QStringLiteral("人民币");
        w->VOriginal = QStringLiteral("美元");
        if (set)
            set(*w);
        w->FormLoad();
        return w;
    }

    // Takes a list of columns and not a range, so a test can pick out cells that lie apart, such
    // as the two balances.
    static QString row(const books::LedgerWindow& w, int r, std::initializer_list<int> columns)
    {
        return rowOf(w, r, columns);
    }
};

const QString kQuantityBook = QStringLiteral("数量三栏帐");

TEST_F(VariantLedgerTest, QuantityLedgerGivesOneRowPerWordAndMonthWithTotals)
{
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), kQuantityBook}, {QStringLiteral("jldw"), QStringLiteral("吨")},
                {QStringLiteral("z13"), QStringLiteral("100.00")}, {QStringLiteral("s13"), QStringLiteral("10")}});
    // Quantity and amount move in step at 10.00 a unit, as in the opening of 10 for 100.00. Each
    // expected amount balance is therefore ten times the quantity balance, which makes the rows
    // below easy to check.
    const QVariantMap in{{QStringLiteral("fdebit"), QStringLiteral("20.00")}, {QStringLiteral("sdebit"), QStringLiteral("2")},
                         {QStringLiteral("isquantity"), -1}};
    const QVariantMap out{{QStringLiteral("fcredit"), QStringLiteral("5.00")}, {QStringLiteral("scredit"), QStringLiteral("0.5")},
                          {QStringLiteral("isquantity"), -1}};
    // January: 记 1 and 3, 收 2; February: 记 1. A line without a quantity does not count.
    line(QStringLiteral("1403"), 1, QStringLiteral("记"), 1, in);
    line(QStringLiteral("1403"), 1, QStringLiteral("记"), 3, out);
    line(QStringLiteral("1403"), 1, QStringLiteral("收"), 2, in);
    line(QStringLiteral("1403"), 2, QStringLiteral("记"), 1, out);
    // Its 999.00 must stay out of the sums, and its number 4 must not stretch February's range,
    // which still reads 1-1.
    line(QStringLiteral("1403"), 2, QStringLiteral("记"), 4, {{QStringLiteral("fdebit"), QStringLiteral("999.00")}});

    auto w = load<ACCT_zz_sl>(1, 2);
    ASSERT_EQ(w->CurrentAccount(), QStringLiteral("1403"));
    ASSERT_EQ(w->RowCount(), 8) << "1 + (2 words + 2) + (1 word + 2)";
    // One more than RowCount, because the page counts its heading as a row.
    EXPECT_EQ(w->XAccount1->Rows(), 9);
    const std::initializer_list<int> cols{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(row(*w, 0, cols), QStringLiteral("承上年|||借|10.00||||借|10000"));
    // Vouchers 1 and 3 share a row: 10 + 2 - 0.5 = 11.50 and 100.00 + 20.00 - 5.00 = 115.00. The
    // range gives the lowest and highest number of the word; number 2 belongs to the other word
    // and is not missing.
    EXPECT_EQ(row(*w, 1, cols), QStringLiteral("依记账凭证(1-3)号|2.00|0.50|借|11.50||2000|500|借|11500"));
    EXPECT_EQ(row(*w, 2, cols), QStringLiteral("依收款凭证(2-2)号|2.00|0.00|借|13.50||2000|0|借|13500"));
    EXPECT_EQ(row(*w, 3, cols), QStringLiteral("本期合计|4.00|0.50|借|13.50||4000|500|借|13500"));
    EXPECT_EQ(row(*w, 4, cols), QStringLiteral("本年累计|4.00|0.50|借|13.50||4000|500|借|13500"));
    // The sums start again at zero for February while the balance runs on: 13.50 - 0.50 = 13.00.
    EXPECT_EQ(row(*w, 5, cols), QStringLiteral("依记账凭证(1-1)号|0.00|0.50|借|13.00||0|500|借|13000"));
    // January and February together: the outgoing quantity is 0.50 + 0.50 = 1.00 and the outgoing
    // amount 5.00 + 5.00 = 10.00.
    EXPECT_EQ(row(*w, 7, cols), QStringLiteral("本年累计|4.00|1.00|借|13.00||4000|1000|借|13000"));
    // The word row is dated by its highest-numbered line.
    EXPECT_EQ(row(*w, 1, {0, 1}), QStringLiteral("1|13"));
    for (const QString& price : w->RowTable()[7])
        EXPECT_TRUE(price.isEmpty()) << "the unit price is never filled";
    EXPECT_EQ(w->XAccount1->QuantityUnit(), QStringLiteral("吨"));
    // The page's row 2 is row 1 of the table, again because of the heading.
    EXPECT_EQ(w->XAccount1->TextArray(2, 3), QStringLiteral("2.00"));
}

TEST_F(VariantLedgerTest, ForeignLedgerSumsTheMatchingLeavesOfTheSubtreeForItsOpening)
{
    // The parent's balance deliberately disagrees with its children, so the opening shows whether
    // it was read from the parent or summed from the leaves.
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("z13"), QStringLiteral("9999.00")}});
    addAccount(QStringLiteral("100201"), QStringLiteral("美元户"), QStringLiteral("1002"),
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("z13"), QStringLiteral("700.00")},
                {QStringLiteral("w13"), QStringLiteral("100.00")}});
    // A credit-side leaf: its positive balance counts against the debit-side parent. The opening
    // is 700.00 - 70.00 = 630.00 and 100.00 - 10.00 = 90.00 dollars.
    addAccount(QStringLiteral("100202"), QStringLiteral("透支户"), QStringLiteral("1002"),
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("jd"), QStringLiteral("贷")},
                {QStringLiteral("z13"), QStringLiteral("70.00")}, {QStringLiteral("w13"), QStringLiteral("10.00")}});
    addAccount(QStringLiteral("100203"), QStringLiteral("人民币户"), QStringLiteral("1002"),
               {{QStringLiteral("z13"), QStringLiteral("5000.00")}});
    line(QStringLiteral("100201"), 1, QStringLiteral("记"), 1,
         {{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("fdebit"), QStringLiteral("69.00")},
          {QStringLiteral("ffcyamtborrow"), QStringLiteral("10.00")}, {QStringLiteral("fexchrate"), QStringLiteral("6.9")}});
    // A line in the standard currency below the same parent. It adds nothing to the word row and
    // does not extend its range to voucher 2.
    line(QStringLiteral("100203"), 1, QStringLiteral("记"), 2, {{QStringLiteral("fdebit"), QStringLiteral("1.00")}});

    auto w = load<ACCT_zz_wb>(1, 1);
    ASSERT_EQ(w->AccountList(), (QStringList{QStringLiteral("1002")})) << "level 1 only";
    const std::initializer_list<int> cols{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The parent's own 9999 and the standard-currency leaf do not count; the credit leaf subtracts.
    EXPECT_EQ(row(*w, 0, cols), QStringLiteral("承上年|||借|9000||||借|63000"));
    // The leaf's line is reported under the parent: 90 + 10 = 100 dollars and 630.00 + 69.00 =
    // 699.00. The rate cell holds the line's own 6.9.
    EXPECT_EQ(row(*w, 1, cols), QStringLiteral("依记账凭证(1-1)号|1000|0|借|10000|6.9|6900|0|借|69900"));
    EXPECT_EQ(w->XAccount1->ForeignMoney(), QStringLiteral("美元"));
}

TEST_F(VariantLedgerTest, OpeningRowShowsNoDirectionWithoutAStandardBalance)
{
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), kQuantityBook}, {QStringLiteral("s13"), QStringLiteral("3")}, {QStringLiteral("z13"), QStringLiteral("0")}});
    line(QStringLiteral("1403"), 1, QStringLiteral("记"), 1,
         {{QStringLiteral("fdebit"), QStringLiteral("1.00")}, {QStringLiteral("isquantity"), -1}});
    auto w = load<ACCT_zz_sl>(1, 1, [](ACCT_zz_sl& l) { l.MoneyKind = QStringLiteral("人民币"); });
    // Three units are brought forward with an amount of zero. Both direction cells stay empty, the
    // quantity's too, although that balance is not zero.
    EXPECT_EQ(row(*w, 0, {5, 6, 10, 11}), QStringLiteral("|3.00||0"));
}

TEST_F(VariantLedgerTest, AccountWithoutASideShowsNoBalances)
{
    // With jd empty there is no side to count a balance from, so neither the opening 8.00 nor the
    // debit of 1.00 can be given a sign.
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), kQuantityBook}, {QStringLiteral("jd"), QString()}, {QStringLiteral("z13"), QStringLiteral("8.00")}});
    line(QStringLiteral("1403"), 1, QStringLiteral("记"), 1,
         {{QStringLiteral("fdebit"), QStringLiteral("1.00")}, {QStringLiteral("isquantity"), -1}});
    auto w = load<ACCT_zz_sl>(1, 1, [](ACCT_zz_sl& l) { l.MoneyKind = QStringLiteral("人民币"); });
    ASSERT_EQ(w->RowCount(), 4);
    // The opening row, the word row and both totals leave the quantity balance and the amount
    // balance empty, not zero.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(row(*w, r, {6, 11}), QStringLiteral("|")) << r;
}

TEST_F(VariantLedgerTest, YearToDateAddsWhatTheBookHeldBeforeItsStart)
{
    // The book starts in March, so the months before it have no vouchers in it. What happened in
    // them is known only from the figures stored with the account.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ztBeginMonth = 3, ij = 2024, ztBeginYear = 2024"));
    // The fields numbered 2 hold the debit sums and the balance up to February, the month before
    // the start.
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), kQuantityBook}, {QStringLiteral("fdebit2"), QStringLiteral("50.00")},
                {QStringLiteral("sdebit2"), QStringLiteral("5")}, {QStringLiteral("z2"), QStringLiteral("50.00")}});
    line(QStringLiteral("1403"), 3, QStringLiteral("记"), 1,
         {{QStringLiteral("fdebit"), QStringLiteral("10.00")}, {QStringLiteral("sdebit"), QStringLiteral("1")},
          {QStringLiteral("isquantity"), -1}});
    auto w = load<ACCT_zz_sl>(3, 3);
    ASSERT_EQ(w->RowCount(), 4);
    // The one March line is added to the stored sums: 5 + 1 = 6.00 in quantity and 50.00 + 10.00 =
    // 60.00 in amount. Counting vouchers alone would give 1.00 and 1000.
    EXPECT_EQ(row(*w, 3, {2, 3, 8}), QStringLiteral("本年累计|6.00|6000"));
}

TEST_F(VariantLedgerTest, EachKindListsItsOwnAccounts)
{
    // The three accounts have the same settings, so each of the three ledgers could show any of
    // them. What differs between the lists comes from the range and the level.
    for (const char* code : {"1403", "140301", "1404"})
        addAccount(QString::fromLatin1(code), QStringLiteral("材料"), {},
                   {{QStringLiteral("zb"), kQuantityBook}, {QStringLiteral("bbhs"), QStringLiteral("美元")},
                    {QStringLiteral("z13"), QStringLiteral("1.00")}});
    addSubAccount(QStringLiteral("1403"), QStringLiteral("材料"), QStringLiteral("01"), QStringLiteral("甲"),
                  QStringLiteral("客户"), {{QStringLiteral("zb"), kQuantityBook}, {QStringLiteral("z13"), QStringLiteral("1.00")}});
    // Generic, because the three window types each need the same range set on their own members.
    auto range = [](auto& l) {
        l.StartFacctid = QStringLiteral("1000");
        l.EndFacctid = QStringLiteral("1403");
    };
    auto sl = load<ACCT_zz_sl>(1, 1, range);
    EXPECT_EQ(sl->AccountList(), (QStringList{QStringLiteral("1403"), QStringLiteral("140301")}))
        << "sub-accounts of the last code belong, item sub-accounts never";
    auto slwb = load<ACCT_zz_slwb>(1, 1, range);
    // 140301 is left out here although its book, currency and balance equal those of 1403.
    EXPECT_EQ(slwb->AccountList(), (QStringList{QStringLiteral("1403")}));
    auto wb = load<ACCT_zz_wb>(1, 1, [&](ACCT_zz_wb& l) {
        range(l);
        // Level 2 lets 140301 in. Without it this ledger lists level 1 alone, as the test with the
        // 1002 subtree shows.
        l.Kmjb = QStringLiteral("2");
    });
    EXPECT_EQ(wb->AccountList(), (QStringList{QStringLiteral("1403"), QStringLiteral("140301")}));
}

TEST_F(VariantLedgerTest, ExportNamesTheStandardGroupApartWhenBothCurrenciesShareAName)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("z13"), QStringLiteral("1.00")}});
    // Gives the standard currency the name of the foreign one, so both groups of columns would get
    // equal field names. The standard group is told apart by a blank before its closing bracket.
    auto w = load<ACCT_zz_wb>(1, 1, [](ACCT_zz_wb& l) { l.VBwb = QStringLiteral("美元"); });
    // The handler has to be registered before the export starts, since the dialog is modal and the
    // call returns only after it closes. Rejected ends it without exporting.
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [](QDialog& dialog) {
        EXPECT_EQ(dialog.property("mstrFieldList").toString(),
                  QStringLiteral("[会计科目],[日期],[摘要],[(美元)借方],[(美元)贷方],[(美元)借贷方向],[(美元)余额],[汇率],"
                                 "[(美元 )借方],[(美元 )贷方],[(美元 )借贷方向],[(美元 )余额]"));
        EXPECT_EQ(dialog.property("mstrDeptName").toString(), QStringLiteral("外币总分类帐"));
        return int(QDialog::Rejected);
    });
    w->ExportCurrentAccount();
}

TEST_F(VariantLedgerTest, QuantityExportKeepsTheQuantitiesAsThePageShowsThem)
{
    mdlGlobal::gintQtyDigits = 3;
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), kQuantityBook}, {QStringLiteral("z13"), QStringLiteral("1.00")}, {QStringLiteral("s13"), QStringLiteral("1.25")}});
    auto w = load<ACCT_zz_sl>(1, 1);
    // Filled inside the handler and compared after the export, so a dialog that never came up
    // fails the test too: the list would still be empty.
    QStringList balances;
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.property("mstrFieldList").toString(),
                  QStringLiteral("[会计科目],[日期],[摘要],[借方数量],[贷方数量],[借贷],[数量结余],[单价],[借方金额],"
                                 "[贷方金额],[借贷方向],[余额]"));
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [数量结余], [余额] FROM [KV Temp]")); !rs->eof();
             rs->moveNext())
            balances << vb::CStr(rs->field(0)) + u'|' + vb::CStr(rs->field(1));
        return int(QDialog::Rejected);
    });
    w->ExportCurrentAccount();
    // The account has no lines, so the opening row is the only record. The quantity arrives as
    // 1.25, and the amount as 1 and not as the 100 hundredths the ledger's table uses.
    EXPECT_EQ(balances, (QStringList{QStringLiteral("1.25|1")}));
}

TEST_F(VariantLedgerTest, DialogOpensTheQuantityAndCurrencyLedgerForAForeignCurrency)
{
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), kQuantityBook}, {QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("z13"), QStringLiteral("1.00")}});
    ACCT_zz_sl_xz dialog;
    ASSERT_EQ(dialog.cboCurrency->itemText(2), QStringLiteral("美元"));
    dialog.cboPeriod[0]->setCurrentIndex(0);
    dialog.cboPeriod[1]->setCurrentIndex(0);
    // No account has this code. The dialog is not expected to refuse it but to start from the
    // first account of the chart.
    dialog.txtAcctCode[0]->setText(QStringLiteral("9999"));
    dialog.cboCurrency->setCurrentIndex(2);
    dialog.cmdOK_Click();
    auto* w = books::loadedWindow<ACCT_zz_slwb>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->VOriginal, QStringLiteral("美元"));
    EXPECT_EQ(w->VBwb, QStringLiteral("人民币"));
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("1403")) << "an unknown first code widens to the chart's first";
    // The plain quantity ledger must not open beside it, so the choice of currency leads to one
    // window only.
    EXPECT_EQ(books::loadedWindow<ACCT_zz_sl>(), nullptr);
    w->close();
}

TEST_F(VariantLedgerTest, GeneralLedgerDialogHandsAForeignCurrencyToTheForeignLedger)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("z13"), QStringLiteral("1.00")}});
    ACCT_zz_xz dialog;
    dialog.cboPeriod[0]->setCurrentIndex(0);
    dialog.cboPeriod[1]->setCurrentIndex(0);
    // The level and the check box are set to values the window has to take over. A dialog that
    // opened the right ledger but dropped its settings would fail below.
    dialog.txtAcctLevel->setText(QStringLiteral("2"));
    dialog.chkIncludeFzhs->setChecked(true);
    dialog.cboCurrency->setCurrentIndex(2);
    dialog.cmdOK_Click();
    // The window is closed at the end by the test because the dialog opened it and no local
    // pointer owns it.
    auto* w = books::loadedWindow<ACCT_zz_wb>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Kmjb, QStringLiteral("2"));
    EXPECT_TRUE(w->IsIncludeFzhs);
    EXPECT_EQ(w->VOriginal, QStringLiteral("美元"));
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("1002")) << "loaded as it showed";
    w->close();
}

} // namespace
