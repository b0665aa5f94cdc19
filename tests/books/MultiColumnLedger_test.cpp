// The multi-column books: the rows worked out from the lines of the analysis columns, the multi-column
// ledger of an account by its sub-accounts and the auxiliary-item book of one item under an account.
#include "books/frame/ACCT_Print_StartPageNumber.h"
#include "ledger/ledgerpage/XAccount.h"
#include "books/multicolumn/ACCT_dlz.h"
#include "books/multicolumn/ACCT_dlz_xz.h"
#include "books/multicolumn/ACCT_hsxm_dlz.h"
#include "books/store/MultiColumnRows.h"
#include "books/variants/BookOpening.h"
#include "platform/dialogs/Dialogs.h"
#include "core/mdlDAO.h"
#include "print/engine/CAPrintDEF.h"
#include "support/ChartBook.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using books::AnalysisColumn;
using books::BookLine;
using charttest::ChartBookTest;

// Midnight of a day in 2024, the year shared by the lines of this file.
QDateTime multiDay(int month, int d) { return QDateTime(QDate(2024, month, d), QTime(0, 0)); }

// The lines of one month share the same date, word and summary, so only the number can put them in
// order. Amounts are whole hundredths: 1000 stands for 10.00.
BookLine bookLine(int month, const QString& number, qint64 debit, qint64 credit)
{
    return {month, multiDay(month, 1), QStringLiteral("记"), number, QStringLiteral("摘要"), debit, credit};
}

// Row r of the columns as "summary|debit|credit|direction|balance|analysis…".
QString rowText(const std::vector<QStringList>& columns, int r)
{
    QStringList out;
    // The table is held column by column, so the row index comes second. The first four columns
    // are skipped; the summary is column 4, the balance column 8, and the analysis columns start
    // at 9.
    for (size_t c = 4; c < columns.size(); ++c)
        out << columns[c][r];
    return out.join(u'|');
}

// The opening 1000 runs through the lines in number order: +1000 (number 2) gives 2000, +3000
// (number 5) gives 5000, -400 (number 7) gives 4600, and February's -700 gives 3900.
TEST(MultiColumnRows, LinesRunInNumberOrderAndTheBalanceRowKeepsEachColumnsOwnSide)
{
    books::MultiColumnInput in;
    in.jd = QStringLiteral("借");
    in.openingCaption = QStringLiteral("承上年");
    in.openingBalance = 1000;
    // Number 7 is put in before number 2 on purpose, so that rows in input order would fail. This
    // is also the one column with an opening of its own, 200.
    AnalysisColumn a{QStringLiteral("660201"), QStringLiteral("工资"), true, 200, 0,
                     {bookLine(1, QStringLiteral("7"), 0, 400), bookLine(1, QStringLiteral("2"), 1000, 0)}};
    AnalysisColumn b{QStringLiteral("660202"), QStringLiteral("差旅费"), true, std::nullopt, 0,
                     {bookLine(1, QStringLiteral("5"), 3000, 0)}};
    // The false makes this a credit column: its credit of 700 appears as a positive 700, while the
    // account's balance falls by it.
    AnalysisColumn c{QStringLiteral("660203"), QStringLiteral("冲减"), false, std::nullopt, 0,
                     {bookLine(2, QStringLiteral("1"), 0, 700)}};
    in.columns = {a, b, c};
    // The account's own lines are handed over separately from the columns, again unsorted: 7, 2,
    // 5, then February's 1.
    in.accountLines = {a.lines[0], a.lines[1], b.lines[0], c.lines[0]};
    in.firstMonth = 1;
    in.lastMonth = 3;
    const auto columns = books::BuildMultiColumnRows(in);
    // Nine fixed columns and three analysis columns.
    ASSERT_EQ(columns.size(), 12u);
    // One opening row, three January lines with three closing rows, one February line with three
    // closing rows: eleven in all.
    ASSERT_EQ(columns[0].size(), 1u + 3 + 3 + 1 + 3) << "March has no lines and no rows";
    EXPECT_EQ(rowText(columns, 0), QStringLiteral("承上年|||借|1000|200||"));
    EXPECT_EQ(rowText(columns, 1), QStringLiteral("摘要|1000|0|借|2000|1000||"));
    EXPECT_EQ(rowText(columns, 2), QStringLiteral("摘要|3000|0|借|5000||3000|"));
    // A credit on a debit column stays out of the analysis column and out of its 余额.
    EXPECT_EQ(rowText(columns, 3), QStringLiteral("摘要|0|400|借|4600|0||"));
    // The third column has no January line: its period total stays blank, while the year's total
    // and the 余额 row below write 0.
    EXPECT_EQ(rowText(columns, 4), QStringLiteral("本期合计|4000|400|借|4600|1000|3000|"));
    EXPECT_EQ(rowText(columns, 5), QStringLiteral("本年累计|4000|400|借|4600|1000|3000|0"));
    // The first column's 1200 is its opening 200 plus the debit of 1000; the credit of 400 lowers
    // only the account's balance.
    EXPECT_EQ(rowText(columns, 6), QStringLiteral("余额|||借|4600|1200|3000|0"));
    EXPECT_EQ(rowText(columns, 7), QStringLiteral("摘要|0|700|借|3900|||700"));
    // Row 10 closes February. The debit columns carry 1200 and 3000 over unchanged, and the credit
    // column now stands at 700.
    EXPECT_EQ(rowText(columns, 10), QStringLiteral("余额|||借|3900|1200|3000|700"));
}

class MultiColumnBookTest : public ChartBookTest {
protected:
    // Lines already in the book are removed, so the row counts below come from the test's own
    // lines. These fall in January, hence the first month of 1.
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ztBeginMonth = 1"));
    }

    // The number serves as the day of January too, so it must lie between 1 and 31. Values given
    // by the caller are inserted last and replace a default of the same key, such as the null
    // fdebit.
    static void line(const QString& account, int number, const QVariantMap& values)
    {
        QVariantMap fields{{QStringLiteral("ue"), QStringLiteral("1")}, {QStringLiteral("fdate"), multiDay(1, number)},
                        {QStringLiteral("fdebit"), QVariant()}};
        // The account is the part before the first dash: "1122-01" gives 1122, and a code without
        // a dash such as 660203 stays whole.
        fields.insert(QStringLiteral("facctid"), account.section(u'-', 0, 0));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            fields.insert(it.key(), it.value());
        addVoucherLine(account, number, fields);
    }
};

TEST_F(MultiColumnBookTest, DebitSubAccountsOnlyPrintWithTheDebitLayout)
{
    addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"), {}, {{QStringLiteral("zb"), QStringLiteral("多栏帐")}});
    for (const auto& [code, name] : {std::pair{"660201", "工资"}, {"660202", "差旅费"}, {"660203", "办公费"}})
        addAccount(QString::fromLatin1(code), QString::fromUtf8(name), QStringLiteral("6602"));
    // Entered as 9, 2, 5 so that the order of the rows cannot come from the order of entry.
    line(QStringLiteral("660203"), 9, {{QStringLiteral("fdebit"), QStringLiteral("5.00")}});
    line(QStringLiteral("660201"), 2, {{QStringLiteral("fdebit"), QStringLiteral("10.00")}});
    line(QStringLiteral("660202"), 5, {{QStringLiteral("fdebit"), QStringLiteral("30.00")}});

    ACCT_dlz_xz dialog;
    // Only 6602 is marked 多栏帐, and the dialog must already stand on it, since the test picks no
    // account itself.
    ASSERT_EQ(dialog.cboAcctCode->currentText(), QStringLiteral("6602----管理费用"));
    dialog.cboPeriod[0]->setCurrentIndex(0);
    dialog.cboPeriod[1]->setCurrentIndex(0);
    dialog.cmdOK_Click();
    auto* w = books::loadedWindow<ACCT_dlz>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentAccount(), QStringLiteral("6602"));
    EXPECT_EQ(w->DebitColumns(), 3);
    EXPECT_EQ(w->CreditColumns(), 0);
    const auto& t = w->RowTable();
    // Opening, three lines and three closing rows.
    ASSERT_EQ(w->RowCount(), 7);
    EXPECT_EQ((QStringList{t[3][1], t[3][2], t[3][3]}), (QStringList{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9")}));
    // Running balance in hundredths: 10.00, then 30.00 more is 40.00, then 5.00 more is 45.00.
    EXPECT_EQ((QStringList{t[8][1], t[8][2], t[8][3]}), (QStringList{QStringLiteral("1000"), QStringLiteral("4000"), QStringLiteral("4500")}));
    // Column 9 is the first analysis column, so column 10 heads the second sub-account, 660202.
    EXPECT_EQ(w->XAccount1->TextArray(0, 10), QStringLiteral("差旅费"));
    EXPECT_TRUE(w->XAccount1->MultiHead(10));

    // The page number is asked for by a modal dialog during PreviewBook, so the answer must be in
    // place before that call.
    env.dialogs().expectModal(QStringLiteral("ACCT_Print_StartPageNumber"), [](QDialog& dialog) {
        auto& ask = static_cast<ACCT_Print_StartPageNumber&>(dialog);
        ask.txtPageNumber->setText(QStringLiteral("3"));
        ask.cmdOK_Click();
        return int(QDialog::Accepted);
    });
    w->PreviewBook();
    // The cast gives null when the preview is of another type, and the assertion then stops the
    // test before the pointer is used.
    auto* printer = dynamic_cast<CAPrintDEF*>(w->PreviewObject());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->AccountFormat, 21);
    EXPECT_EQ(printer->DebitMultiColumns, 3);
    w->close();
}

// 660202 has an opening of 8.00 but no line and is dropped. 660201 has no line of its own either,
// yet stays because of the 10.00 on 66020101 below it.
TEST_F(MultiColumnBookTest, ShowOnlyUsedSubAccountsDropsOneWithoutLinesEvenWithABalance)
{
    addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"), {}, {{QStringLiteral("zb"), QStringLiteral("多栏帐")}});
    addAccount(QStringLiteral("660201"), QStringLiteral("工资"), QStringLiteral("6602"));
    addAccount(QStringLiteral("660202"), QStringLiteral("差旅费"), QStringLiteral("6602"), {{QStringLiteral("z13"), QStringLiteral("8.00")}});
    addAccount(QStringLiteral("66020101"), QStringLiteral("奖金"), QStringLiteral("660201"));
    line(QStringLiteral("66020101"), 1, {{QStringLiteral("fdebit"), QStringLiteral("10.00")}});
    ACCT_dlz w;
    // The window is used without its dialog, so the account and the switch have to be set before
    // FormLoad reads the book.
    w.Facctid = QStringLiteral("6602");
    w.IsShowFskmOnly = true;
    w.FormLoad();
    ASSERT_EQ(w.DebitColumns(), 1) << "the sub-account collects its whole subtree";
    EXPECT_EQ(w.RowTable()[9][1], QStringLiteral("1000"));
}

// Item 01 holds 100.00 and item 0101 holds 50.00. Matching by the beginning of the code would put
// both on the page of 01 and show 15000 instead of 10000.
TEST_F(MultiColumnBookTest, ItemBookKeepsAnItemApartFromOneWhoseCodeBeginsWithIt)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("zb"), QStringLiteral("多栏帐")}});
    addCustomer(QStringLiteral("01"), QStringLiteral("甲"));
    addCustomer(QStringLiteral("0101"), QStringLiteral("乙"));
    addCustomer(QStringLiteral("02"), QStringLiteral("丙"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("甲"), QStringLiteral("客户"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("0101"), QStringLiteral("乙"), QStringLiteral("客户"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("02"), QStringLiteral("丙"), QStringLiteral("客户"));
    const QVariantMap customer{{QStringLiteral("fclsname1"), QStringLiteral("客户")}};
    // Each call fills a copy, so the shared customer map keeps only the item class.
    auto with = [&](const char* debit) {
        QVariantMap v = customer;
        v.insert(QStringLiteral("fdebit"), QString::fromLatin1(debit));
        return v;
    };
    line(QStringLiteral("1122-01"), 1, with("100.00"));
    line(QStringLiteral("1122-0101"), 2, with("50.00"));

    ACCT_hsxm_dlz w;
    w.AccountCode = QStringLiteral("1122");
    w.Hsxm = QStringLiteral("客户");
    // As text 0101 sorts between 01 and 02, so the range takes in all three customers; 02 falls
    // away only for want of data.
    w.StartHsxmCode = QStringLiteral("01");
    w.EndHsxmCode = QStringLiteral("02");
    w.FormLoad();
    EXPECT_EQ(w.AccountList(), (QStringList{QStringLiteral("01"), QStringLiteral("0101")})) << "丙 has no data";
    // Opening, one line and three closing rows.
    ASSERT_EQ(w.RowCount(), 5);
    const auto& t = w.RowTable();
    // Debit of the line, of the period and of the year, then the year's total in the analysis
    // column: one line of 100.00 must give 10000 in all four cells.
    EXPECT_EQ((QStringList{t[5][1], t[5][2], t[5][3], t[9][3]}),
              (QStringList{QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000"), QStringLiteral("10000")}));
    // In this book the page's account field carries the item class, and the name field the item's
    // code and name.
    EXPECT_EQ(w.XAccount1->Facctid(), QStringLiteral("客户"));
    EXPECT_EQ(w.XAccount1->KmName(), QStringLiteral("(01)甲"));
    EXPECT_EQ(w.XAccount1->TextArray(0, 9), QStringLiteral("应收账款"));
    // Moving on reloads the row table for 0101, whose period total is its own 50.00.
    w.GoNextAccount();
    EXPECT_EQ(w.RowTable()[5][2], QStringLiteral("5000"));
}

// Two accounts, 112201 and 112202, bear the name 货款 for the same item. The page keeps them as two
// columns, but the export cannot go by a name that occurs twice.
TEST_F(MultiColumnBookTest, ItemExportStopsOnTwoColumnsOfOneName)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("zb"), QStringLiteral("多栏帐")}});
    addCustomer(QStringLiteral("01"), QStringLiteral("甲"));
    for (const char* sub : {"112201", "112202"})
        addSubAccount(QString::fromLatin1(sub), QStringLiteral("货款"), QStringLiteral("01"), QStringLiteral("甲"),
                      QStringLiteral("客户"), {{QStringLiteral("z13"), QStringLiteral("1.00")}});
    ACCT_hsxm_dlz w;
    w.AccountCode = QStringLiteral("1122");
    w.Hsxm = QStringLiteral("客户");
    // The same code at both ends limits the book to the one item.
    w.StartHsxmCode = w.EndHsxmCode = QStringLiteral("01");
    w.FormLoad();
    ASSERT_EQ(w.DebitColumns(), 2);
    // Balance of the opening row: 1.00 from each of the two accounts makes 200 hundredths.
    EXPECT_EQ(w.RowTable()[8][0], QStringLiteral("200")) << "the opening adds every sub-account of the item";
    // The message must name the shared heading so that the user knows which accounts to rename.
    env.dialogs().expectMsgBox(QStringLiteral("明细科目有多个【货款】，请修改成不同名称再进行导出！"), dialogs::vbOK);
    w.ExportCurrentAccount();
}

} // namespace
