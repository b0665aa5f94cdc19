// The general ledger on a small chart: its rows per voucher word with running balances and totals,
// the accounts it lists, stepping, printing every account and the export of the page.
#include "books/frame/ACCT_Print_StartPageNumber.h"
#include "books/standard/ACCT_zz.h"
#include "books/standard/ACCT_zz_xz.h"
#include "core/mdlDAO.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/print/Printers.h"
#include "platform/vb/vb.h"
#include "support/ChartBook.h"
#include "support/UnnamedPdfPrinter.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using charttest::ChartBookTest;

// Drives the general ledger window on a chart database whose voucher lines each test sets up
// itself. SetUp leaves one cash account, 1001, with an opening of 1000.00 and three January lines.
// A test adds what else it needs, and only then calls load(), which sets the selection and runs
// FormLoad. Results are read back from the row table, where amounts are texts in whole cents, and
// from the page control XAccount1. The print, export and dialog tests queue their answers in
// env.dialogs() before the call that opens the box.
QDateTime day(int month, int d) { return QDateTime(QDate(2024, month, d), QTime(0, 0)); }

// The tests count on the figures of SetUp: 1000.00 opening, 230.00 debit and 50.00 credit in
// January, so 1180.00 at its end. Changing one of them shifts the expected balances of several
// tests.
class GeneralLedgerTest : public ChartBookTest {
protected:
    // Runs after the base fixture's own SetUp, so that the deletion and the update act on the book
    // it has prepared.
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        // A book started in January of its year, so that no amounts stand before its start.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ztBeginMonth = 1"));
        // z13 holds the balance brought into the year: the January ledger shows it as 承上年 with
        // 100000 cents.
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{QStringLiteral("z13"), QStringLiteral("1000.00")}});
        // January: 记1 Dr 200 and 记2 Cr 50 dated apart, 收1 Dr 30.
        line(QStringLiteral("1001"), 1, QStringLiteral("记"), 1, QStringLiteral("200.00"), {}, day(1, 20));
        // Voucher 2 is dated ten days before voucher 1 on purpose, so that the highest number and
        // the latest date lie on different lines.
        line(QStringLiteral("1001"), 1, QStringLiteral("记"), 2, {}, QStringLiteral("50.00"), day(1, 10));
        line(QStringLiteral("1001"), 1, QStringLiteral("收"), 1, QStringLiteral("30.00"), {}, day(1, 31));
    }

    // The month and the date are stored separately and neither is derived from the other, so a
    // caller has to pass a month that agrees with its date. An empty QVariant for debit or credit
    // leaves that side without an amount.
    static void line(const QString& account, int month, const QString& word, int number, const QVariant& debit,
                     const QVariant& credit, const QDateTime& date)
    {
        addVoucherLine(account, number,
                       {{QStringLiteral("ue"), QString::number(month)}, {QStringLiteral("fgroup"), word},
                        {QStringLiteral("fdebit"), debit}, {QStringLiteral("fcredit"), credit},
                        {QStringLiteral("fcyid"), QStringLiteral("RMB")}, {QStringLiteral("fdate"), date}});
    }

    // The window loaded as its dialog's OK leaves it.
    std::unique_ptr<ACCT_zz> load(int first, int last, const QString& from = {}, const QString& to = {})
    {
        // The selection has to be complete before FormLoad, which builds the account list and the
        // first page from it. Empty bounds widen the range to 1001 through 9999.
        auto window = std::make_unique<ACCT_zz>();
        window->resize(1000, 700);
        window->StartKjqj = first;
        window->EndKjqj = last;
        window->StartFacctid = from.isEmpty() ? QStringLiteral("1001") : from;
        window->EndFacctid = to.isEmpty() ? QStringLiteral("9999") : to;
        window->Kmjb = 1;
        window->FormLoad();
        return window;
    }

    // Row r of the row table as "summary|debit|credit|direction|balance".
    static QString row(const ACCT_zz& w, int r)
    {
        // The table is indexed by column first, then by row. Columns 0 and 1, the month and the
        // day, are left out here and checked on their own.
        const auto& t = w.RowTable();
        return QStringList{t[2][r], t[3][r], t[4][r], t[5][r], t[6][r]}.join(u'|');
    }
};

// Follows the balance in cents: 100000 + 20000 - 5000 = 115000 after the two 记 vouchers, then +
// 3000 = 118000 after 收1. Both total rows repeat that last balance, and as January is the first
// month, the period and the year to date agree.
TEST_F(GeneralLedgerTest, OneRowPerVoucherWordWithRunningBalanceAndTotals)
{
    auto w = load(1, 1);
    ASSERT_EQ(w->CurrentAccount(), QStringLiteral("1001"));
    ASSERT_EQ(w->RowCount(), 5);
    EXPECT_EQ(row(*w, 0), QStringLiteral("承上年|||借|100000"));
    EXPECT_EQ(row(*w, 1), QStringLiteral("依记(1-2)号|20000|5000|借|115000"));
    EXPECT_EQ(row(*w, 2), QStringLiteral("依收(1-1)号|3000|0|借|118000"));
    EXPECT_EQ(row(*w, 3), QStringLiteral("本期合计|23000|5000|借|118000"));
    EXPECT_EQ(row(*w, 4), QStringLiteral("本年累计|23000|5000|借|118000"));
    // The word row is dated by its highest-numbered line, not its latest date.
    EXPECT_EQ(w->RowTable()[0][1], QStringLiteral("1"));
    // Voucher 2 is dated the 10th; voucher 1, with the lower number, is dated the 20th.
    EXPECT_EQ(w->RowTable()[1][1], QStringLiteral("10"));
    // The page holds the same rows below its head.
    EXPECT_EQ(w->XAccount1->Rows(), 6);
    // One head row shifts the page down by one, so page row 2 is table row 1.
    EXPECT_EQ(w->XAccount1->TextArray(2, 2), QStringLiteral("依记(1-2)号"));
    EXPECT_EQ(w->XAccount1->TextArray(2, 6), QStringLiteral("115000"));
    EXPECT_EQ(w->XAccount1->Facctid(), QStringLiteral("1001"));
}

// With jd set to 贷 the balance is credit minus debit. A lone debit of 80.00 on a zero opening
// gives 0 - 8000 = -8000, and the direction stays 贷 instead of turning into 借 with 8000.
TEST_F(GeneralLedgerTest, CreditAccountBalanceRunsTheOtherWayAndShowsNegativeNotTheOtherSide)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("jd"), QStringLiteral("贷")}});
    line(QStringLiteral("2202"), 1, QStringLiteral("记"), 3, QStringLiteral("80.00"), {}, day(1, 5));
    auto w = load(1, 1, QStringLiteral("2202"), QStringLiteral("2202"));
    ASSERT_EQ(w->CurrentAccount(), QStringLiteral("2202"));
    EXPECT_EQ(row(*w, 1), QStringLiteral("依记(3-3)号|8000|0|贷|-8000"));
}

TEST_F(GeneralLedgerTest, YearToDateOfALaterMonthIncludesTheMonthsBeforeTheRange)
{
    line(QStringLiteral("1001"), 2, QStringLiteral("记"), 1, QStringLiteral("10.00"), {}, day(2, 3));
    // The stored January figures are made to agree with the lines of SetUp: 1000.00 + 200.00 -
    // 50.00 + 30.00 = 1180.00.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z1 = '1180.00', fdebit1 = '230.00', fcredit1 = '50.00' "
                                      "WHERE Facctid = '1001'"));
    auto w = load(2, 2);
    ASSERT_EQ(w->RowCount(), 4);
    // Unlike the opening row of January, this one also carries debit and credit, the sums of the
    // year so far.
    EXPECT_EQ(row(*w, 0), QStringLiteral("承上月(未结帐)|23000|5000|借|118000"));
    EXPECT_EQ(row(*w, 1), QStringLiteral("依记(1-1)号|1000|0|借|119000"));
    // 23000 from January plus 1000 from February gives the 24000 debit; the credit stays at
    // January's 5000.
    EXPECT_EQ(row(*w, 3), QStringLiteral("本年累计|24000|5000|借|119000"));
}

// An opening balance alone is enough to be listed, as 1012 shows. 1002 and the sub-account 100101
// have neither an opening nor a line of their own.
TEST_F(GeneralLedgerTest, AccountsWithoutOpeningOrLinesAreNotListed)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    addAccount(QStringLiteral("1012"), QStringLiteral("其他货币资金"), {}, {{QStringLiteral("z13"), QStringLiteral("5.00")}});
    addAccount(QStringLiteral("100101"), QStringLiteral("零用金"), QStringLiteral("1001"));
    auto w = load(1, 1);
    EXPECT_EQ(w->AccountList(), (QStringList{QStringLiteral("1001"), QStringLiteral("1012")}));
}

// Stepping back from the first account or on from the last one keeps the current account; it
// neither wraps round nor clears the page.
TEST_F(GeneralLedgerTest, StepsStopAtTheEndsOfTheList)
{
    addAccount(QStringLiteral("1012"), QStringLiteral("其他货币资金"), {}, {{QStringLiteral("z13"), QStringLiteral("5.00")}});
    auto w = load(1, 1);
    w->GoPreviousAccount();
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("1001"));
    w->GoLastAccount();
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("1012"));
    EXPECT_EQ(row(*w, 0), QStringLiteral("承上年|||借|500"));
    w->GoNextAccount();
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("1012"));
    w->GoFirstAccount();
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("1001"));
}

// No account lies in the range, so the table has no rows while the page still keeps one row below
// its head. Stepping and previewing then have to return without opening any box.
TEST_F(GeneralLedgerTest, EmptySelectionShowsAnEmptyPage)
{
    auto w = load(1, 1, QStringLiteral("5001"), QStringLiteral("5999"));
    EXPECT_TRUE(w->CurrentAccount().isEmpty());
    EXPECT_EQ(w->RowCount(), 0);
    EXPECT_EQ(w->XAccount1->Rows(), 2);
    w->GoNextAccount();
    w->PreviewBook();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(GeneralLedgerTest, PrintAllSkipsZeroOpeningOnlyAccountsAndNumbersPagesOn)
{
    // 1002 is listed for its January line but has nothing in February: one zero opening row.
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    line(QStringLiteral("1002"), 1, QStringLiteral("记"), 9, QStringLiteral("1.00"), {}, day(1, 9));
    // z1 is the balance at the end of January, which opens February. With 5.00 there, 1012 is
    // printed although it has no line in the month.
    addAccount(QStringLiteral("1012"), QStringLiteral("其他货币资金"), {}, {{QStringLiteral("z1"), QStringLiteral("5.00")}});
    line(QStringLiteral("1001"), 2, QStringLiteral("记"), 1, QStringLiteral("10.00"), {}, day(2, 3));
    auto w = load(2, 2);
    ASSERT_EQ(w->AccountList().size(), 3);
    w->GoLastAccount();

    // This is a reference to the shared printer settings, so the device and file set here are the
    // ones the print run uses.
    printing::PrinterSettings& printer = printing::currentPrinter();
    printer.deviceName = printing::pdfPrinterName();
    printer.outputFile = env.path(QStringLiteral("总账.pdf"));
    env.dialogs().expectModal(QStringLiteral("ACCT_Print_StartPageNumber"), [](QDialog& dialog) {
        // The cast is unchecked and relies on the class name passed to expectModal being that of
        // this type.
        auto& ask = static_cast<ACCT_Print_StartPageNumber&>(dialog);
        ask.txtPageNumber->setText(QStringLiteral("5"));
        ask.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    w->PrintAllAccounts();

    // Three accounts are listed, but 1002 is passed over and takes no page number: 1001 gets page
    // 5, 1012 gets page 6, and 7 is next.
    EXPECT_EQ(w->PrintedAccounts(), 2);
    EXPECT_EQ(w->NextPageNumber(), 7) << "one page each, numbered 5 and 6";
    EXPECT_TRUE(QFile::exists(printer.outputFile));
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("1012")) << "the account shown before comes back";
    EXPECT_EQ(w->XAccount1->Facctid(), QStringLiteral("1012"));
}

// Every account to the PDF printer whose file choice is cancelled: asked once for the whole run, no
// box follows, and the account shown before comes back.
TEST_F(GeneralLedgerTest, ACancelledPdfFileEndsPrintAllQuietly)
{
    addAccount(QStringLiteral("1012"), QStringLiteral("其他货币资金"), {}, {{QStringLiteral("z1"), QStringLiteral("5.00")}});
    line(QStringLiteral("1001"), 2, QStringLiteral("记"), 1, QStringLiteral("10.00"), {}, day(2, 3));
    auto w = load(2, 2);
    // At least two accounts are needed, or the run could not show that the file is asked for only
    // once.
    ASSERT_GE(w->AccountList().size(), 2);
    w->GoLastAccount();
    const QString shown = w->CurrentAccount();

    // Kept as a named local so that it lives until the end of the test, through the whole print
    // run.
    const testsupport::UnnamedPdfPrinter pdf;
    env.dialogs().expectModal(QStringLiteral("ACCT_Print_StartPageNumber"), [](QDialog& dialog) {
        static_cast<ACCT_Print_StartPageNumber&>(dialog).cmdOK_Click();
        return int(QDialog::Accepted);
    });
    env.dialogs().expectFile(std::nullopt);
    w->PrintAllAccounts();

    // The two boxes are the start page and the file choice; a second file question or a message
    // would raise the count.
    EXPECT_EQ(env.dialogs().recorded().size(), 2);
    EXPECT_FALSE(printing::SystemPrinter().jobOpen());
    EXPECT_EQ(w->CurrentAccount(), shown);
}

TEST_F(GeneralLedgerTest, CancelledStartPagePrintsNothing)
{
    auto w = load(1, 1);
    env.dialogs().expectModal(QStringLiteral("ACCT_Print_StartPageNumber"), [](QDialog& dialog) {
        static_cast<ACCT_Print_StartPageNumber&>(dialog).cmdCancel_Click();
        return int(QDialog::Rejected);
    });
    w->PrintAllAccounts();
    EXPECT_EQ(w->PrintedAccounts(), 0);
}

// setText bypasses the field's validator, so the empty text reaches cmdOK_Click and is refused
// there with StartPage still at 1. insert() does validate, and refuses "a1" as a whole, its digit
// included.
TEST_F(GeneralLedgerTest, StartPageRefusesATextThatIsNoNumber)
{
    ACCT_Print_StartPageNumber ask;
    ask.txtPageNumber->setText(QString());
    env.dialogs().expectMsgBox(QStringLiteral("请输入正确的起始页码"), dialogs::vbOK);
    ask.cmdOK_Click();
    EXPECT_EQ(ask.StartPage, 1);
    ask.txtPageNumber->insert(QStringLiteral("a1"));
    EXPECT_EQ(ask.txtPageNumber->text(), QString()) << "letters cannot be typed";
}

TEST_F(GeneralLedgerTest, ExportWritesThePageInUnitsWithEmptyZeros)
{
    // Replaces the 1000.00 opening by one with cents, before load() reads it, to show that 12345
    // is exported as 123.45.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z13 = '123.45' WHERE Facctid = '1001'"));
    auto w = load(1, 1);
    QStringList dates, debits, credits, balances, accounts;
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.property("mstrFieldList").toString(),
                  QStringLiteral("[会计科目],[日期],[摘要],[借方],[贷方],[借贷],[余额]"));
        EXPECT_EQ(dialog.property("mstrDeptName").toString(), QStringLiteral("总分类帐"));
        // The rows are read while the export box is open. Val orders them by number; as texts, 10
        // would come before 2.
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [KV Temp] ORDER BY Val([Order ID])"));
        for (; !rs->eof(); rs->moveNext()) {
            // Nz turns a Null into an empty text, so the checks below treat Null and empty alike.
            accounts << vb::CStr(vb::Nz(rs->field(QStringLiteral("会计科目")), QString()));
            dates << vb::CStr(vb::Nz(rs->field(QStringLiteral("日期")), QString()));
            debits << vb::CStr(vb::Nz(rs->field(QStringLiteral("借方")), QString()));
            credits << vb::CStr(vb::Nz(rs->field(QStringLiteral("贷方")), QString()));
            balances << vb::CStr(vb::Nz(rs->field(QStringLiteral("余额")), QString()));
        }
        return int(QDialog::Rejected);
    });
    w->ExportCurrentAccount();
    // The lists are filled only inside the handler, so this also stops the test if the box never
    // opened.
    ASSERT_EQ(dates.size(), 5);
    EXPECT_EQ(accounts[0], QStringLiteral("[1001]库存现金"));
    EXPECT_EQ(dates[0], QString());
    EXPECT_EQ(balances[0], QStringLiteral("123.45"));
    EXPECT_EQ(debits[0], QString());
    EXPECT_EQ(dates[2], QStringLiteral("2024年1月31日"));
    EXPECT_EQ(credits[2], QString()) << "a zero amount exports empty, not 0.00";
    // The period's debit, 200.00 + 30.00, is written without trailing decimals.
    EXPECT_EQ(debits[3], QStringLiteral("230"));
}

// The first period is set to 12 and the second to the first entry of its list, so the dialog has
// to swap them before it opens the ledger.
TEST_F(GeneralLedgerTest, DialogOrdersTheRangesAndOpensTheLedger)
{
    ACCT_zz_xz dialog;
    dialog.cboPeriod[0]->setCurrentText(QStringLiteral("12"));
    dialog.cboPeriod[1]->setCurrentIndex(0);
    dialog.txtAcctCode[0]->setText(QStringLiteral("1001"));
    dialog.txtAcctCode[1]->setText(QStringLiteral("1001"));
    dialog.cmdOK_Click();
    ACCT_zz* window = ACCT_zz::Loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_LE(window->StartKjqj, window->EndKjqj);
    EXPECT_EQ(window->EndKjqj, 12);
    EXPECT_EQ(window->CurrentAccount(), QStringLiteral("1001"));
    // The dialog opened this window and no unique_ptr holds it as with load(), so the test closes
    // it itself.
    window->close();
}

} // namespace
