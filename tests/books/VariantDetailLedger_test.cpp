// The detail ledgers with quantity or foreign-currency columns: their line rows and running balances,
// the accounts each lists, the line order, the layouts' quantity and price texts and the dialog.
#include "books/standard/ACCT_mxz.h"
#include "books/standard/ACCT_mxz_xz.h"
#include "books/standard/ACCT_rjz.h"
#include "books/standard/ACCT_rjz_xz.h"
#include "ledger/ledgerpage/XAccount.h"
#include "books/variants/ACCT_mxz_sl.h"
#include "books/variants/ACCT_mxz_sl2.h"
#include "books/variants/ACCT_mxz_sl_xz.h"
#include "books/variants/ACCT_mxz_slwb.h"
#include "books/variants/ACCT_mxz_wb.h"
#include "books/variants/ACCT_rjz_wb.h"
#include "books/UIAccount.h"
#include "books/variants/QuantityDrillDown.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/DatePicker.h"
#include "books/CurrencyBook.h"
#include "support/ArgMarkers.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {


// Midnight of a day in 2024, the one year these tests post to. A day the month lacks, such as 30
// for February, makes an invalid QDate and so a line without a usable date.
QDateTime detailDay(int month, int d) { return QDateTime(QDate(2024, month, d), QTime(0, 0)); }
// The zb text that makes an account a quantity book. The quantity ledgers go by it: in the
// quantity-and-currency test 1404 differs from 1403 in this setting and is not listed.
const QString kQuantityDetailBook = QStringLiteral("数量三栏帐");

// The windows keep amounts as whole hundredths, so 3.09 is expected as 309 and 100.00 dollars as
// 10000. Quantities, prices and rates stay texts with a decimal point, so 2.5 is expected as 2.50.
// Mixing up the two scales is the easiest mistake to make when adding a case here.
class DetailVariantTest : public bookstest::CurrencyBookTest {
protected:
    // Unless told otherwise, a line is in the standard currency, counts as a quantity line and has
    // no debit. The voucher number doubles as the day of the month, so a number beyond the month's
    // last day needs its own fdate.
    static void line(const QString& account, int number, const QVariantMap& values, int month = 1)
    {
        QVariantMap row{{QStringLiteral("ue"), QString::number(month)}, {QStringLiteral("fdate"), detailDay(month, number)},
                        {QStringLiteral("fdebit"), QVariant()}, {QStringLiteral("fcyid"), QStringLiteral("RMB")},
                        {QStringLiteral("isquantity"), -1}};
        // The caller's values go in last and replace a default of the same key: passing fcyid USD
        // turns the RMB line into a dollar line. Keys without a default are simply added.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.insert(it.key(), it.value());
        addVoucherLine(account, number, row);
    }

    // The hook runs after the defaults and before FormLoad, so a test can narrow the range or
    // change the order before the rows are built. The window is filled but not shown, and the
    // returned pointer owns it.
    template <class W> static std::unique_ptr<W> load(const std::function<void(W&)>& set = {})
    {
        auto w = std::make_unique<W>();
        // The range is January and February, but a month without lines adds no rows. A test that
        // posts to January alone therefore expects the opening row, its lines and two total rows.
        w->StartKjqj = 1;
        w->EndKjqj = 2;
        w->StartFacctid = QStringLiteral("1001");
        w->EndFacctid = QStringLiteral("9999");
        w->VBwb = QStringLiteral("人民币");
        w->VOriginal = QStringLiteral("美元");
        if (set)
            set(*w);
        w->FormLoad();
        return w;
    }

    // The dollar journal of 1002 from that day of January to its end.
    static void loadJournal(ACCT_rjz_wb& w, int firstDay)
    {
        w.Facctid = QStringLiteral("1002");
        w.VOriginal = QStringLiteral("美元");
        w.StartDate = QDate(2024, 1, firstDay);
        w.EndDate = QDate(2024, 1, 31);
        w.FormLoad();
    }

    // Both ends of the column range are included. RowTable is indexed by column first and row
    // second, and row 0 is the balance brought forward. An empty cell leaves nothing between its
    // bars, so a text that slips into a neighbouring column fails the comparison.
    static QString row(const books::LedgerWindow& w, int r, int from, int to)
    {
        QStringList out;
        for (int c = from; c <= to; ++c)
            out << w.RowTable()[c][r];
        return out.join(u'|');
    }
};

TEST_F(DetailVariantTest, QuantityLayoutOneRunsBothBalancesAndRoundsThePriceToTwoDecimals)
{
    // Four display digits make the rounding visible: 1.23456 is first rounded to 1.23 and then
    // written as 1.2300. With two display digits the expected text could not tell rounding from
    // formatting.
    mdlGlobal::gintPriceDigits = 4;
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), kQuantityDetailBook}, {QStringLiteral("jldw"), QStringLiteral("kg")},
                {QStringLiteral("s13"), QStringLiteral("4")}, {QStringLiteral("z13"), QStringLiteral("0")}});
    line(QStringLiteral("1403"), 1, {{QStringLiteral("sdebit"), QStringLiteral("2.5")}, {QStringLiteral("fprice"), QStringLiteral("1.23456")},
                                     {QStringLiteral("fdebit"), QStringLiteral("3.09")}});
    line(QStringLiteral("1403"), 2, {{QStringLiteral("scredit"), QStringLiteral("1")}, {QStringLiteral("fcredit"), QStringLiteral("1.00")}}, 2);
    auto w = load<ACCT_mxz_sl>();
    // One opening row, then for January its line, the period total and the year to date, and the
    // same three for February: 1 + 3 + 3 = 7.
    ASSERT_EQ(w->RowCount(), 7);
    EXPECT_EQ(row(*w, 0, 4, 13), QStringLiteral("承上年||||4.00|||||0")) << "no direction without an amount balance";
    // The quantity balance goes 4 + 2.5 = 6.50 while the amount balance goes 0 + 3.09 = 309. The
    // two run apart, and the direction appears once the amount is no longer zero.
    EXPECT_EQ(row(*w, 1, 2, 13), QStringLiteral("记|1||2.50||借|6.50|1.2300|309||借|309"));
    EXPECT_EQ(row(*w, 2, 4, 13), QStringLiteral("本期合计|2.50|0.00|借|6.50||309|0|借|309"));
    // February carries on from January's closing balances: 6.50 - 1 = 5.50 in quantity and 309 -
    // 100 = 209 in amount. The line has no price, so that cell stays empty.
    EXPECT_EQ(row(*w, 4, 5, 13), QStringLiteral("|1.00|借|5.50|||100|借|209"));
    EXPECT_EQ(row(*w, 6, 4, 6), QStringLiteral("本年累计|2.50|1.00")) << "the year to date counts January too";
    EXPECT_EQ(w->XAccount1->QuantityUnit(), QStringLiteral("kg"));
}

TEST_F(DetailVariantTest, QuantityLedgersListDetailAccountsOfTheRangeAndItsLastCode)
{
    for (const char* code : {"1403", "140301", "140302", "1404"})
        addAccount(QString::fromLatin1(code), QStringLiteral("材料"), QString::fromLatin1(code).size() > 4 ? QStringLiteral("1403") : QString(),
                   {{QStringLiteral("zb"), kQuantityDetailBook}, {QStringLiteral("z13"), QStringLiteral("1.00")}});
    // This account has an opening quantity of 9 but neither an opening amount nor a line, which
    // sets it apart from the others.
    addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), {},
               {{QStringLiteral("zb"), kQuantityDetailBook}, {QStringLiteral("s13"), QStringLiteral("9")}});
    auto w = load<ACCT_mxz_sl>([](ACCT_mxz_sl& l) {
        l.StartFacctid = QStringLiteral("1000");
        l.EndFacctid = QStringLiteral("1403");
    });
    // 1403 is the end of the range, yet its children 140301 and 140302 are listed in its place
    // because it is not a detail account itself. 1404 lies beyond the end.
    EXPECT_EQ(w->AccountList(), (QStringList{QStringLiteral("140301"), QStringLiteral("140302")}));
    // The default range reaches 9999, so the range cannot be the reason for 1405 being absent.
    auto all = load<ACCT_mxz_sl>();
    EXPECT_FALSE(all->AccountList().contains(QStringLiteral("1405"))) << "a quantity balance alone does not list it";
}

TEST_F(DetailVariantTest, DefaultOrderIsByNumberThenWordAndDateOrderByDateFirst)
{
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {}, {{QStringLiteral("zb"), kQuantityDetailBook}});
    // The lines are added in an order that matches neither expected result, and the dates (3rd,
    // 5th, 9th) run exactly against the number order. A ledger that kept the insertion order would
    // fail both checks.
    line(QStringLiteral("1403"), 2, {{QStringLiteral("fgroup"), QStringLiteral("收")}, {QStringLiteral("fdate"), detailDay(1, 3)}});
    line(QStringLiteral("1403"), 1, {{QStringLiteral("fgroup"), QStringLiteral("记")}, {QStringLiteral("fdate"), detailDay(1, 9)}});
    line(QStringLiteral("1403"), 1, {{QStringLiteral("fgroup"), QStringLiteral("收")}, {QStringLiteral("fdate"), detailDay(1, 5)}});
    auto byNumber = load<ACCT_mxz_sl>();
    // Reads word and number of rows 1 to 3. Row 0 is the opening row and has no voucher.
    auto vouchers = [](const books::LedgerWindow& w) {
        return QStringList{w.RowTable()[2][1] + w.RowTable()[3][1], w.RowTable()[2][2] + w.RowTable()[3][2],
                           w.RowTable()[2][3] + w.RowTable()[3][3]};
    };
    // Words of one number in the book's order of words: 记 is listed, 收 is not.
    EXPECT_EQ(vouchers(*byNumber), (QStringList{QStringLiteral("记1"), QStringLiteral("收1"), QStringLiteral("收2")}));
    auto byDate = load<ACCT_mxz_sl>([](ACCT_mxz_sl& l) { l.strOrderby = QStringLiteral("Data-Pz"); });
    EXPECT_EQ(vouchers(*byDate), (QStringList{QStringLiteral("收2"), QStringLiteral("收1"), QStringLiteral("记1")}));
}

TEST_F(DetailVariantTest, LayoutTwoCountsAQuantityWhateverItsAmount)
{
    // With one quantity digit the quantities read 2.0 and 5.0, while the prices keep their two
    // decimals.
    mdlGlobal::gintQtyDigits = 1;
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {},
               {{QStringLiteral("zb"), kQuantityDetailBook}, {QStringLiteral("s13"), QStringLiteral("2")}, {QStringLiteral("z13"), QStringLiteral("10.00")}});
    line(QStringLiteral("1403"), 1, {{QStringLiteral("sdebit"), QStringLiteral("3")}, {QStringLiteral("fdebit"), QStringLiteral("15.00")},
                                     {QStringLiteral("fprice"), QStringLiteral("5")}});
    line(QStringLiteral("1403"), 2, {{QStringLiteral("sdebit"), QStringLiteral("1")}, {QStringLiteral("fdebit"), QStringLiteral("0")}});
    auto w = load<ACCT_mxz_sl2>();
    ASSERT_EQ(w->RowCount(), 5);
    // This layout has a price beside each quantity, and the balance's price is worked out from the
    // balance: 10.00 / 2 = 5.00.
    EXPECT_EQ(row(*w, 0, 5, 14), QStringLiteral("||||||借|2.0|5.00|1000"));
    EXPECT_EQ(row(*w, 1, 5, 14), QStringLiteral("3.0|5.00|1500||||借|5.0|5.00|2500"));
    // The line brings in one unit for nothing. The quantity still grows from 5 to 6 while the
    // amount stays at 25.00, so the balance's price falls to 25.00 / 6 = 4.17.
    EXPECT_EQ(row(*w, 2, 5, 14), QStringLiteral("1.0||0||||借|6.0|4.17|2500"));
    // The total's price is an average as well: 15.00 over 3 + 1 units is 3.75. Nothing went out,
    // so the outgoing quantity is 0.0 and its price stays empty instead of dividing by zero.
    EXPECT_EQ(row(*w, 3, 4, 14), QStringLiteral("本期合计|4.0|3.75|1500|0.0||0|借|6.0|4.17|2500"));
}

TEST_F(DetailVariantTest, ForeignLedgerShowsItsCurrencyOnlyWithTheOpeningRate)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("z13"), QStringLiteral("700.00")},
                {QStringLiteral("w13"), QStringLiteral("100.00")}});
    line(QStringLiteral("1002"), 1, {{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("fdebit"), QStringLiteral("69.00")},
                                     {QStringLiteral("ffcyamtborrow"), QStringLiteral("10.00")}, {QStringLiteral("fexchrate"), QStringLiteral("6.9")}});
    // The same account also gets a line in the standard currency. Were it counted, the balance
    // would be 500.00 higher and the ledger one row longer.
    line(QStringLiteral("1002"), 2, {{QStringLiteral("fdebit"), QStringLiteral("500.00")}});
    auto w = load<ACCT_mxz_wb>();
    ASSERT_EQ(w->AccountList(), (QStringList{QStringLiteral("1002")}));
    ASSERT_EQ(w->RowCount(), 4) << "the standard-currency line is not shown";
    // The opening rate is derived from the two opening balances: 700.00 / 100.00 = 7.0000.
    EXPECT_EQ(row(*w, 0, 5, 13), QStringLiteral("||借|10000|7.0000|||借|70000"));
    // A line shows its own rate, 6.9000, and not the average of the new balance, which would be
    // 769.00 / 110.00. The standard amount is added as posted: 700.00 + 69.00 = 769.00.
    EXPECT_EQ(row(*w, 1, 5, 13), QStringLiteral("1000||借|11000|6.9000|6900||借|76900"));
    EXPECT_EQ(w->XAccount1->ForeignMoney(), QStringLiteral("美元"));
}

TEST_F(DetailVariantTest, ForeignLedgerWithoutItemsTakesTheItemLinesIntoTheAccount)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("bbhs"), QStringLiteral("美元")}});
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("甲"),
                  QStringLiteral("客户"), {{QStringLiteral("bbhs"), QStringLiteral("美元")}});
    const QVariantMap usd{{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("ffcyamtborrow"), QStringLiteral("1.00")}};
    // The line is posted to the item sub-account alone, so a figure that turns up under 1122 can
    // only come from there.
    line(QStringLiteral("1122-01"), 1, usd);
    auto items = load<ACCT_mxz_wb>();
    EXPECT_EQ(items->AccountList(), (QStringList{QStringLiteral("1122-01")}));
    // Setting Hsxm to 无 in brackets drops the item sub-accounts from the list. 1122 then stands
    // for them, and its first line shows the dollar posted to 1122-01 as 100.
    auto none = load<ACCT_mxz_wb>([](ACCT_mxz_wb& l) { l.Hsxm = QStringLiteral("(无)"); });
    ASSERT_EQ(none->AccountList(), (QStringList{QStringLiteral("1122")}));
    EXPECT_EQ(none->RowTable()[5][1], QStringLiteral("100"));
}

TEST_F(DetailVariantTest, ForeignLedgerListsTheContraAccountsOfARowsVoucherAndOpensEach)
{
    const QVariantMap usd{{QStringLiteral("bbhs"), QStringLiteral("美元")}};
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, usd);
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, usd);
    addAccount(QStringLiteral("6603"), QStringLiteral("财务费用"));
    // Voucher 1 has three lines that balance: 69.00 debit against 60.00 and 9.00 credit. Seen from
    // any one of its accounts, the other two are the contra accounts.
    line(QStringLiteral("1002"), 1, {{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("fdebit"), QStringLiteral("69.00")},
                                     {QStringLiteral("ffcyamtborrow"), QStringLiteral("10.00")}});
    line(QStringLiteral("1122"), 1, {{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("fcredit"), QStringLiteral("60.00")},
                                     {QStringLiteral("ffcyamtlend"), QStringLiteral("10.00")}});
    line(QStringLiteral("6603"), 1, {{QStringLiteral("fcredit"), QStringLiteral("9.00")}});
    line(QStringLiteral("6603"), 2, {{QStringLiteral("fdebit"), QStringLiteral("1.00")}}); // another voucher: not a contra account

    UIAccount::OpenDetailLedger(QStringLiteral("1002"), 1, 2);
    auto* w = books::loadedWindow<ACCT_mxz_wb>();
    ASSERT_NE(w, nullptr);
    auto* list = w->findChild<QListWidget*>(QStringLiteral("LstDfkm"));
    ASSERT_NE(list, nullptr);
    const auto listed = [list] {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    ASSERT_TRUE(w->button(5)->isEnabled());
    // XAccount1 counts its heading as row 0, so its row 1 is row 0 of RowTable and its row 2 is
    // the first voucher line.
    w->XAccount1->setRow(1); // the opening row has no voucher
    w->button(5)->trigger();
    // isHidden tells whether the list itself was hidden, whatever the state of its window.
    // isVisible would also be false merely because a parent is not shown.
    EXPECT_TRUE(list->isHidden());

    w->XAccount1->setRow(2); // the line of voucher 1
    w->button(5)->trigger();
    ASSERT_FALSE(list->isHidden());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1122--应收账款"), QStringLiteral("6603--财务费用")}));

    // The signal is emitted directly, so the test needs no mouse position or visible item.
    emit list->itemClicked(list->item(0)); // kept in dollars: this window shows it
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("1122"));
    EXPECT_EQ(w->RowTable()[6][1], QStringLiteral("1000"));

    // The same voucher is now looked at from 1122, so the list has to be built anew: 1002 takes
    // the place of 1122.
    w->XAccount1->setRow(2);
    w->button(5)->trigger();
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("1002--银行存款"), QStringLiteral("6603--财务费用")}));
    emit list->itemClicked(list->item(1)); // kept in the standard currency: the detail ledger shows it
    auto* standard = books::loadedWindow<ACCT_mxz>();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->CurrentAccount(), QStringLiteral("6603"));
    standard->close();
    w->close();

    // The quantity-and-currency ledger offers no list: its button 5 does nothing.
    auto both = load<ACCT_mxz_slwb>();
    EXPECT_FALSE(both->button(5)->isEnabled());
    both->XAccount1->setRow(2);
    // The handler is called directly as well, because triggering a disabled action would show
    // nothing about what the handler itself does.
    both->ToolbarClick(5);
    EXPECT_TRUE(both->findChild<QListWidget*>(QStringLiteral("LstDfkm"))->isHidden());
}

TEST_F(DetailVariantTest, TheVoucherButtonOpensTheRowsVoucherOnce)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO m4box (lb, pzlbsx) VALUES ('记', '记帐凭证')"));
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("bbhs"), QStringLiteral("美元")}});
    line(QStringLiteral("1002"), 1, {{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("ffcyamtborrow"), QStringLiteral("1.00")}});
    auto ledger = load<ACCT_mxz_wb>();
    ACCT_rjz_wb journal;
    loadJournal(journal, 1);
    // The casts give both pointers the base type; a braced list of two different pointer types
    // could not be deduced for the loop. The journal and the ledger then go through the same
    // steps.
    for (books::LedgerWindow* w : {static_cast<books::LedgerWindow*>(ledger.get()), static_cast<books::LedgerWindow*>(&journal)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        int voucherRow = 0;
        // Column 3 holds the voucher number. The search starts below the heading and stops at the
        // first match, so it does not depend on how many opening rows a window has.
        for (int r = 1; r < w->XAccount1->Rows() && voucherRow == 0; ++r)
            if (w->XAccount1->TextArray(r, 3) == QStringLiteral("1"))
                voucherRow = r;
        ASSERT_NE(voucherRow, 0);
        w->XAccount1->setRow(voucherRow);
        int shown = 0;
        env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [&shown](QDialog&) {
            ++shown;
            return int(QDialog::Rejected);
        });
        w->button(6)->trigger(); // a second showing would be a modal nobody expects
        // The counter catches the opposite failure: a button that opens nothing leaves it at 0.
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(DetailVariantTest, QuantityCurrencyLedgerKeepsQuantitiesUnscaled)
{
    addAccount(QStringLiteral("1403"), QStringLiteral("进口材料"), {},
               {{QStringLiteral("zb"), kQuantityDetailBook}, {QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("z13"), QStringLiteral("1.00")}});
    // Like 1403 this account has the dollar and an opening amount, but no quantity book.
    addAccount(QStringLiteral("1404"), QStringLiteral("外币材料"), {},
               {{QStringLiteral("bbhs"), QStringLiteral("美元")}, {QStringLiteral("z13"), QStringLiteral("1.00")}});
    line(QStringLiteral("1403"), 1, {{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("sdebit"), QStringLiteral("2.5")},
                                     {QStringLiteral("ffcyamtborrow"), QStringLiteral("3.00")}});
    auto w = load<ACCT_mxz_slwb>();
    ASSERT_EQ(w->AccountList(), (QStringList{QStringLiteral("1403")})) << "not a quantity book: not listed";
    // The amounts here are the foreign ones: 3.00 dollars appear as 300, and the opening 1.00 in
    // the standard currency is not part of the balance. The quantity stays 2.50 and does not
    // become 250.
    EXPECT_EQ(row(*w, 1, 5, 13), QStringLiteral("2.50||借|2.50||300||借|300"));
}

TEST_F(DetailVariantTest, DialogRefusesTheSecondLayoutForAForeignCurrency)
{
    ACCT_mxz_sl_xz dialog;
    ASSERT_EQ(dialog.cboCurrency->itemText(2), QStringLiteral("美元"));
    // Entry 2 of the currency box is the dollar and entry 1 of the style box is layout two, which
    // has no foreign columns.
    dialog.cboCurrency->setCurrentIndex(2);
    dialog.cboStyle->setCurrentIndex(1);
    env.dialogs().expectMsgBox(QStringLiteral("格式2只能查询本位币，查询外币请选择格式1。"), dialogs::vbOK);
    dialog.cmdOK_Click();
    EXPECT_EQ(books::loadedWindow<ACCT_mxz_sl2>(), nullptr);
    EXPECT_EQ(books::loadedWindow<ACCT_mxz_slwb>(), nullptr);

    // The refusal leaves the dialog usable: after going back to layout one, the same dialog opens
    // the ledger with the dollar still chosen.
    dialog.cboStyle->setCurrentIndex(0);
    dialog.cmdOK_Click();
    auto* w = books::loadedWindow<ACCT_mxz_slwb>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->VOriginal, QStringLiteral("美元"));
    w->close();
}

TEST_F(DetailVariantTest, DetailDialogOpensTheForeignLedgerModelessForAForeignCurrency)
{
    ACCT_mxz_xz dialog;
    ASSERT_EQ(dialog.cboCurrency->itemText(2), QStringLiteral("美元"));
    dialog.cboCurrency->setCurrentIndex(2);
    dialog.cmdOK_Click(); // a modal window would fail here: the scripted dialogs expect none
    auto* w = books::loadedWindow<ACCT_mxz_wb>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->VOriginal, QStringLiteral("美元"));
    // Entry 1 of the box is the standard currency. Its name has to reach the window too, since the
    // ledger has columns for both currencies.
    EXPECT_EQ(w->VBwb, dialog.cboCurrency->itemText(1));
    EXPECT_EQ(books::loadedWindow<ACCT_mxz>(), nullptr);
    w->close();
}

TEST_F(DetailVariantTest, ForeignJournalTotalsTheRangeByDayMonthAndWhole)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}, {QStringLiteral("z13"), QStringLiteral("700.00")},
                {QStringLiteral("w13"), QStringLiteral("100.00")}});
    const QString usd = QStringLiteral("USD");
    // Sets the day apart from the voucher number, so that number 9 can fall on the 3rd and number
    // 1 on the 5th. It also marks the line as not a quantity line, to show that the journal does
    // not depend on that.
    auto at = [&](int number, int dayOfMonth, QVariantMap values) {
        values.insert(QStringLiteral("fdate"), detailDay(1, dayOfMonth));
        values.insert(QStringLiteral("isquantity"), 0);
        line(QStringLiteral("1002"), number, values);
    };
    at(9, 3, {{QStringLiteral("fcyid"), usd}, {QStringLiteral("fdebit"), QStringLiteral("69.00")}, {QStringLiteral("ffcyamtborrow"), QStringLiteral("10.00")}});
    at(2, 5, {{QStringLiteral("fcyid"), usd}, {QStringLiteral("fcredit"), QStringLiteral("6.90")}});
    at(1, 5, {{QStringLiteral("fcyid"), usd}, {QStringLiteral("fdebit"), QStringLiteral("138.00")},
              {QStringLiteral("ffcyamtborrow"), QStringLiteral("20.00")}, {QStringLiteral("fexchrate"), QStringLiteral("6.9")}});
    at(3, 20, {{QStringLiteral("fcyid"), usd}, {QStringLiteral("fdebit"), QStringLiteral("69.00")}, {QStringLiteral("ffcyamtborrow"), QStringLiteral("10.00")}});
    // A standard-currency line on a day inside the range. Its 1000.00 must not turn up in any row
    // or total.
    at(4, 5, {{QStringLiteral("fdebit"), QStringLiteral("1000.00")}});

    ACCT_rjz_wb w;
    loadJournal(w, 5);
    // Opening, two lines and a day total for the 5th, one line and a day total for the 20th, then
    // the period total and the grand total: 8 rows.
    ASSERT_EQ(w.RowCount(), 8);
    auto journal = [&](int r) { return row(w, r, 3, 15); };
    // The line of the 3rd lies before the start and goes into the opening: 100.00 + 10.00 = 110.00
    // dollars and 700.00 + 69.00 = 769.00.
    EXPECT_EQ(journal(0), QStringLiteral("|昨日余额|||0|0||11000||0|0|借|76900"));
    // Voucher 1 comes before voucher 2 within the day although it was added later. The balances
    // become 110 + 20 = 130 dollars and 769 + 138 = 907.
    EXPECT_EQ(journal(1), QStringLiteral("1||||2000|0|借|13000|6.9|13800|0|借|90700"));
    EXPECT_EQ(journal(2), QStringLiteral("2||||0|0|借|13000||0|690|借|90010")) << "no foreign amount: 0, balance kept";
    EXPECT_EQ(journal(3), QStringLiteral("|本日合计|||2000|0|借|13000||13800|690|借|90010"));
    // The period total covers the 5th to the 31st: 20 + 10 = 30 dollars. The grand total below
    // adds the 10 of the 3rd and gives 40, while both rows end on the same balance.
    EXPECT_EQ(journal(6), QStringLiteral("|本期合计|||3000|0|借|14000||20700|690|借|96910"));
    EXPECT_EQ(journal(7), QStringLiteral("|合计|||4000|0|借|14000||27600|690|借|96910"))
        << "every line of the currency up to the end date, the 3rd before the start too";

    ACCT_rjz_wb whole;
    loadJournal(whole, 1);
    EXPECT_EQ(row(whole, whole.RowCount() - 1, 3, 15), journal(7)) << "from the 1st: the same grand total";
    ACCT_rjz_wb ranged;
    // Only the 138.00 line reaches 100, so the total shows 2000 and 13800. The opening is not
    // filtered: the balance of 130.00 dollars still holds the 10.00 whose line came to just 69.00.
    ranged.StartJe = QStringLiteral("100");
    loadJournal(ranged, 5);
    EXPECT_EQ(row(ranged, ranged.RowCount() - 1, 3, 15), QStringLiteral("|合计|||2000|0|借|13000||13800|0|借|90700"))
        << "the amount range holds for the grand total too";
}

// The journal dialog refuses a range without a start or an end whatever the currency: a foreign one
// opened an empty journal on an engine error.
TEST_F(DetailVariantTest, JournalDialogRefusesAMissingDateForEveryCurrency)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
    // Each missing date is tried with currency entries 1 and 2. The patterns are anchored, so the
    // start and end messages cannot pass for each other.
    const struct {
        int currency;
        bool startMissing;
        const char* message;
    } cases[] = {{1, true, "^请输入正确的起始日期！$"}, {2, true, "^请输入正确的起始日期！$"},
                 {1, false, "^请输入正确终止的日期！$"}, {2, false, "^请输入正确终止的日期！$"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ACCT_rjz_xz dialog;
        dialog.cboCurrency->setCurrentIndex(c.currency);
        (c.startMissing ? dialog.dpDateBegin : dialog.dpDateEnd)->clear();
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        dialog.cmdOK_Click();
        // Stops here if no box was recorded, because last() must not be called on an empty list.
        ASSERT_FALSE(env.dialogs().recorded().isEmpty());
        EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbCritical);
        EXPECT_EQ(books::loadedWindow<ACCT_rjz_wb>(), nullptr);
        EXPECT_EQ(ACCT_rjz::Loaded(), nullptr);
    }
}

TEST_F(DetailVariantTest, ForeignJournalOpensWithTheLinesOfACurrencyCodeHoldingArgumentMarkers)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {},
               {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}, {QStringLiteral("z13"), QStringLiteral("700.00")},
                {QStringLiteral("w13"), QStringLiteral("100.00")}});
    line(QStringLiteral("1002"), 9, {{QStringLiteral("fdate"), detailDay(1, 3)}, {QStringLiteral("isquantity"), 0},
                                     {QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("fdebit"), QStringLiteral("69.00")},
                                     {QStringLiteral("ffcyamtborrow"), QStringLiteral("10.00")}});
    QString previous = QStringLiteral("USD");
    for (const QString& code : testsupport::argMarkerNames()) {
        // The two-argument arg fills both places in one pass. With chained calls, a marker inside
        // the first code would be replaced by the second value. The lines are renamed together
        // with the currency, so they still belong to it.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE bibie SET bbdm = %1 WHERE bbdm = %2").arg(mdlDAO::QuoteSql(code), mdlDAO::QuoteSql(previous)));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fcyid = %1 WHERE fcyid = %2").arg(mdlDAO::QuoteSql(code), mdlDAO::QuoteSql(previous)));
        previous = code;
        ACCT_rjz_wb w;
        // The journal is still asked for the dollar by its name; only the code behind the name has
        // changed.
        loadJournal(w, 5);
        ASSERT_GE(w.RowCount(), 1);
        // The opening contains the line of the 3rd, so it reads 11000 and 76900 only if the query
        // found that line by the marker code. With the stored balances alone it would be 10000 and
        // 70000.
        EXPECT_EQ(row(w, 0, 3, 15), QStringLiteral("|昨日余额|||0|0||11000||0|0|借|76900")) << code.toStdString();
    }
}

TEST_F(DetailVariantTest, QuantityDrillDownPicksTheLedgerByTheCurrencyOfTheFirstLine)
{
    // Both accounts are set up alike, dollar included, so the account's own currency cannot be
    // what picks the window. Only the currency of their lines differs.
    for (const char* code : {"1403", "1404"})
        addAccount(QString::fromLatin1(code), QStringLiteral("材料"), {},
                   {{QStringLiteral("zb"), kQuantityDetailBook}, {QStringLiteral("bbhs"), QStringLiteral("美元")}});
    line(QStringLiteral("1403"), 1, {{QStringLiteral("sdebit"), QStringLiteral("1")}});
    line(QStringLiteral("1404"), 2, {{QStringLiteral("fcyid"), QStringLiteral("USD")}, {QStringLiteral("sdebit"), QStringLiteral("1")}});
    books::OpenQtyLedger(QStringLiteral("1405"), 1, 1);
    EXPECT_EQ(books::loadedWindow<ACCT_mxz_sl>(), nullptr) << "no lines: nothing opens";

    books::OpenQtyLedger(QStringLiteral("1403"), 1, 1);
    auto* standard = books::loadedWindow<ACCT_mxz_sl>();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->CurrentAccount(), QStringLiteral("1403"));
    EXPECT_EQ(standard->VBwb, QStringLiteral("人民币"));

    books::OpenQtyLedger(QStringLiteral("1404"), 1, 1);
    auto* foreign = books::loadedWindow<ACCT_mxz_slwb>();
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->VOriginal, QStringLiteral("美元"));
    // The opening row, the one dollar line and the two total rows of January.
    EXPECT_EQ(foreign->RowCount(), 4);
    standard->close();
    foreign->close();
}

} // namespace
