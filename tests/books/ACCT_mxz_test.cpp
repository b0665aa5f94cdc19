// The detail ledger: which accounts a selection lists, the rows of one account with running
// balance, month totals and year to date, the order of lines, and the dialog's hand-over.
#include "ledger/ledgerpage/XAccount.h"
#include "books/standard/ACCT_mxz.h"
#include "books/standard/ACCT_mxz_xz.h"
#include "books/store/DetailLedgerData.h"
#include "BookLines.h"
#include "support/TestEngine.h"
#include "vouchers/store/VoucherTables.h"

#include <QAction>
#include <QComboBox>
#include <QToolBar>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using namespace Qt::StringLiterals;

class DetailLedgerTest : public booktest::BookLinesTest {
protected:
    // 1122 kept by customers with items 01 and 02, each with lines in March.
    void receivables()
    {
        addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
        addCustomer(QStringLiteral("01"), QStringLiteral("甲公司"));
        addCustomer(QStringLiteral("02"), QStringLiteral("乙公司"));
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("甲公司"),
                      QStringLiteral("客户"));
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("02"), QStringLiteral("乙公司"),
                      QStringLiteral("客户"));
        const QVariantMap customer01{{QStringLiteral("fclsname1"), QStringLiteral("客户")}, {QStringLiteral("fobjid1"), QStringLiteral("01")}};
        const QVariantMap customer02{{QStringLiteral("fclsname1"), QStringLiteral("客户")}, {QStringLiteral("fobjid1"), QStringLiteral("02")}};
        line(QStringLiteral("1122-01"), booktest::day(3, 5), QStringLiteral("记"), 1, QStringLiteral("100.00"), {}, customer01);
        line(QStringLiteral("1122-02"), booktest::day(3, 6), QStringLiteral("记"), 2, QStringLiteral("40.00"), {}, customer02);
    }

    static books::DetailLedgerSelection range(const QString& from, const QString& to, int first, int last,
                                       const QString& items = books::kAllItems)
    {
        books::DetailLedgerSelection s;
        s.StartFacctid = from;
        s.EndFacctid = to;
        s.StartKjqj = first;
        s.EndKjqj = last;
        s.Hsxm = items;
        return s;
    }

    static std::vector<QStringList> rowsOf(const books::DetailLedgerSelection& s, const QString& code)
    {
        books::DetailLedgerData data(s);
        data.ReadBookHeader();
        QString name, direction;
        return data.ReadAccount(code, name, direction);
    }

    static QStringList listOf(const books::DetailLedgerSelection& s)
    {
        books::DetailLedgerData data(s);
        data.ReadBookHeader();
        return data.BuildAccountList();
    }
};

TEST_F(DetailLedgerTest, EveryItemListsEachItemSubAccountAndNotTheAccountItself)
{
    receivables();
    EXPECT_EQ(listOf(range(QStringLiteral("1122"), QStringLiteral("1122"), 3, 3)),
              (QStringList{QStringLiteral("1122-01"), QStringLiteral("1122-02")}));

    // "(无)": the account once, with the lines of both items.
    const auto none = range(QStringLiteral("1122"), QStringLiteral("1122"), 3, 3, books::kNoItems);
    ASSERT_EQ(listOf(none), QStringList{QStringLiteral("1122")});
    const auto rows = rowsOf(none, QStringLiteral("1122"));
    ASSERT_EQ(rows[books::dcSummary].size(), 5);
    EXPECT_EQ(cells(rows, 3, {books::dcSummary, books::dcDebit, books::dcBalance}), QStringLiteral("本期合计|14000|14000"));

    // A class and an item range: only that item's sub-account.
    auto oneItem = range(QStringLiteral("1122"), QStringLiteral("1122"), 3, 3, QStringLiteral("客户"));
    oneItem.StartHsxmCode = oneItem.EndHsxmCode = QStringLiteral("02");
    EXPECT_EQ(listOf(oneItem), QStringList{QStringLiteral("1122-02")});
}

TEST_F(DetailLedgerTest, ListsAccountsWithABalanceOrLinesAndSkipsParents)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{QStringLiteral("z2"), QStringLiteral("50.00")}});
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    addAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"));
    addAccount(QStringLiteral("1012"), QStringLiteral("其他货币资金"));
    line(QStringLiteral("100201"), booktest::day(3, 1), QStringLiteral("记"), 1, QStringLiteral("10.00"), {});
    // A line after the range's last month still lists nothing by itself.
    line(QStringLiteral("1012"), booktest::day(4, 1), QStringLiteral("记"), 2, QStringLiteral("10.00"), {});
    EXPECT_EQ(listOf(range(QStringLiteral("1001"), QStringLiteral("1012"), 3, 3)),
              (QStringList{QStringLiteral("1001"), QStringLiteral("100201")}));

    // Opening balance only: the opening row and nothing else.
    const auto rows = rowsOf(range(QStringLiteral("1001"), QStringLiteral("1001"), 3, 3), QStringLiteral("1001"));
    ASSERT_EQ(rows[books::dcSummary].size(), 1);
    EXPECT_EQ(cells(rows, 0, {books::dcSummary, books::dcDirection, books::dcBalance}), QStringLiteral("承上月(未结帐)|借|5000"));
}

TEST_F(DetailLedgerTest, RowsRunTheBalanceAndCloseEachMonthWithTotalAndYearToDate)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {},
               {{QStringLiteral("jd"), QStringLiteral("贷")}, {QStringLiteral("z13"), QStringLiteral("500.00")}});
    line(QStringLiteral("2202"), booktest::day(1, 8), QStringLiteral("记"), 1, {}, QStringLiteral("200.00"));
    line(QStringLiteral("2202"), booktest::day(1, 9), QStringLiteral("记"), 2, QStringLiteral("50.00"), {});
    // A month without lines makes no rows; March's year to date adds January's.
    line(QStringLiteral("2202"), booktest::day(3, 2), QStringLiteral("记"), 1, QStringLiteral("800.00"), {});

    const auto rows = rowsOf(range(QStringLiteral("2202"), QStringLiteral("2202"), 1, 3), QStringLiteral("2202"));
    ASSERT_EQ(rows[0].size(), 8);
    EXPECT_EQ(cells(rows, 0, {books::dcSummary, books::dcDirection, books::dcBalance}), QStringLiteral("承上年|贷|50000"));
    EXPECT_EQ(cells(rows, 1, {books::dcMonth, books::dcDay, books::dcDebit, books::dcCredit, books::dcBalance}), QStringLiteral("1|8||20000|70000"));
    EXPECT_EQ(cells(rows, 2, {books::dcDebit, books::dcCredit, books::dcBalance}), QStringLiteral("5000||65000"));
    EXPECT_EQ(cells(rows, 3, {books::dcSummary, books::dcDebit, books::dcCredit, books::dcDirection, books::dcBalance}), QStringLiteral("本期合计|5000|20000|贷|65000"));
    EXPECT_EQ(cells(rows, 4, {books::dcSummary, books::dcDebit, books::dcCredit, books::dcBalance}), QStringLiteral("本年累计|5000|20000|65000"));
    // A balance on the other side stays in the account's direction, negative.
    EXPECT_EQ(cells(rows, 5, {books::dcMonth, books::dcDebit, books::dcDirection, books::dcBalance}), QStringLiteral("3|80000|贷|-15000"));
    EXPECT_EQ(cells(rows, 7, {books::dcSummary, books::dcDebit, books::dcCredit, books::dcBalance}), QStringLiteral("本年累计|85000|20000|-15000"));
}

TEST_F(DetailLedgerTest, LinesComeInVoucherNumberOrderUnlessOrderedByDate)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    line(QStringLiteral("1001"), booktest::day(3, 20), QStringLiteral("记"), 2, QStringLiteral("1.00"), {});
    line(QStringLiteral("1001"), booktest::day(3, 5), QStringLiteral("记"), 3, QStringLiteral("2.00"), {});
    line(QStringLiteral("1001"), booktest::day(3, 5), QStringLiteral("记"), 10, QStringLiteral("3.00"), {});
    auto s = range(QStringLiteral("1001"), QStringLiteral("1001"), 3, 3);
    EXPECT_EQ(rowsOf(s, QStringLiteral("1001"))[books::dcNumber].mid(1, 3),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("10")}));
    s.strOrderby = QStringLiteral("Data-Pz");
    EXPECT_EQ(rowsOf(s, QStringLiteral("1001"))[books::dcNumber].mid(1, 3),
              (QStringList{QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("2")}));
}

// Lines of one number in different words follow the book's list of words (m4box), not the words'
// characters, whichever way the ledger is ordered.
TEST_F(DetailLedgerTest, LinesOfOneNumberFollowTheBooksOrderOfWords)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    for (const QString& word : {QStringLiteral("收"), QStringLiteral("付")})
        testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), word}, {QStringLiteral("pzlbsx"), word + QStringLiteral("款凭证")}});
    for (const QString& word : {QStringLiteral("付"), QStringLiteral("收"), QStringLiteral("记")})
        line(QStringLiteral("1001"), booktest::day(3, 5), word, 1, QStringLiteral("1.00"), {});
    auto s = range(QStringLiteral("1001"), QStringLiteral("1001"), 3, 3);
    for (const QString& order : {QString(), QStringLiteral("Data-Pz")}) {
        s.strOrderby = order;
        EXPECT_EQ(rowsOf(s, QStringLiteral("1001"))[books::dcWord].mid(1, 3),
                  (QStringList{QStringLiteral("记"), QStringLiteral("收"), QStringLiteral("付")}))
            << order.toStdString();
    }
}

// Months, numbers, words, dates and cash marks stored in other than their plain forms, and lines
// whose keys are all equal: the ledger lists them as the engine's own sort of the same keys does,
// whichever way it is ordered, also where a key is stored as a number past the engine.
TEST_F(DetailLedgerTest, OddStoredKeysKeepTheEnginesOrder)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    for (const QString& word : {QStringLiteral("收"), QStringLiteral("b")})
        testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), word}, {QStringLiteral("pzlbsx"), word + QStringLiteral("凭证")}});
    struct Line {
        QVariant month, number, word, date, cash;
        QString account = QStringLiteral("1001");
    };
    const QVariant none;
    const auto at = [](int m, int d) { return QVariant(QDateTime(booktest::day(m, d), QTime(0, 0))); };
    const Line lines[] = {
        {u"3"_s, u"10"_s, u"记"_s, at(3, 5), none},
        {u"3"_s, u"9"_s, u"记"_s, at(3, 5), none},     // 9 before 10
        {u"03"_s, u" 2"_s, u"收"_s, at(3, 6), none},   // month 3 too, its number read past the blank
        {u" 3"_s, u"2a"_s, u"B"_s, at(3, 6), none},    // the word b without case
        {u"3.0"_s, u"2"_s, u"付"_s, at(3, 4), none},   // a word of no rank, after the ranked ones
        {u"2.5"_s, u"1"_s, u"记"_s, at(2, 2), none},   // between February and March
        {u"12"_s, u"7"_s, u"a"_s, at(12, 1), none},
        {u"12"_s, u"7"_s, u"Z"_s, at(12, 1), none},    // after a without case, before it by bytes
        {u"12"_s, u"-1"_s, none, at(12, 3), none},
        {u"12"_s, none, u""_s, at(12, 2), u"2"_s},     // no number first
        {u"12"_s, u"&H10"_s, u"记"_s, none, u"10"_s},  // no date
        {u"12"_s, u"1e2"_s, u"记"_s, at(12, 1), u" 1"_s},
        {u"12"_s, u"16"_s, u"记"_s, at(12, 1), u"2"_s},
        {u"12"_s, u"16"_s, u"记"_s, at(12, 1), none},
        {u"9"_s, u"5"_s, u"记"_s, at(9, 1), none, u"100101"_s}, // lines of equal keys: one stored as 09,
        {u"9"_s, u"5"_s, u"记"_s, at(9, 1), none},                 // two of a sub-account, which the
        {u"09"_s, u"5"_s, u"记"_s, at(9, 1), none},                // account's ledger without items lists
        {u"9"_s, u"5"_s, u"记"_s, at(9, 1), none, u"100101"_s},
        {u"9"_s, u"5"_s, u"记"_s, at(9, 1), none},
        {u"10"_s, u"5"_s, u"记"_s, at(9, 30), none},   // October after September
        {u"1"_s, u"3"_s, u"记"_s, at(1, 20), none},
        {u"1"_s, u"4"_s, u"记"_s, at(1, 3), none},
        {u"x"_s, u"1"_s, u"记"_s, at(1, 1), none},     // month 0, before the range
        {none, u"1"_s, u"记"_s, at(1, 1), none},       // no month
    };
    for (int i = 0; i < int(std::size(lines)); ++i)
        line(lines[i].account, booktest::day(1, 1), QStringLiteral("记"), 1, QStringLiteral("1.00"), {},
             {{QStringLiteral("ue"), lines[i].month}, {QStringLiteral("fnum"), lines[i].number},
              {QStringLiteral("fgroup"), lines[i].word}, {QStringLiteral("fdate"), lines[i].date},
              {QStringLiteral("fcash"), lines[i].cash}, {QStringLiteral("fexp"), QStringLiteral("L%1").arg(i)}});

    const auto check = [&](const char* what) {
        const QString words = VoucherTables::WordOrder(QStringLiteral("fgroup"));
        for (const auto& [items, lineFilter, count] : {std::tuple{books::kAllItems, u"Facctid1 = '1001'"_s, 20},
                                                       std::tuple{books::kNoItems, u"Facctid1 LIKE '1001*'"_s, 22}})
        for (const QString& order : {QString(), QStringLiteral("Data-Pz")}) {
            const QString keys = order.isEmpty() ? QStringLiteral("Val(fnum), %1, fgroup, Fdate, Val(Fcash)").arg(words)
                                                 : QStringLiteral("Fdate, Val(fnum), %1, fgroup, Val(Fcash)").arg(words);
            const QStringList expected = column(QStringLiteral("SELECT fexp FROM xpzk WHERE %1 AND Val(ue) "
                                                               "BETWEEN 1 AND 12 ORDER BY Val(ue), %2").arg(lineFilter, keys));
            ASSERT_EQ(expected.size(), count) << what;
            auto s = range(QStringLiteral("1001"), QStringLiteral("1001"), 1, 12, items);
            s.strOrderby = order;
            const auto rows = rowsOf(s, QStringLiteral("1001"));
            QStringList shown;
            for (const QString& summary : rows[books::dcSummary])
                if (summary.startsWith(u'L'))
                    shown << summary;
            EXPECT_EQ(shown.join(u' ').toStdString(), expected.join(u' ').toStdString()) << what << " " << order.toStdString();
        }
    };
    check("as the engine writes them");
    if (testsupport::onServer())
        return;
    testsupport::WritePastTheEngine(QStringLiteral("UPDATE xpzk SET fdate = '2024-3-16' WHERE fexp = 'L1'"));
    check("a date in another form");
    testsupport::WritePastTheEngine(QStringLiteral("UPDATE xpzk SET fdate = 45000 WHERE fexp = 'L0'"));
    check("a date stored as a number");
}

// Lines read in a few runs each in order (vouchers saved late) and in many (every line after the one
// it comes before): either way the ledger lists them by number.
TEST_F(DetailLedgerTest, LinesReadOutOfOrderComeByNumber)
{
    QList<int> expected;
    for (int n = 1; n <= 200; ++n)
        expected << n;
    const std::pair<const char*, int (*)(int)> orders[] = {
        {"three runs", [](int i) { return i < 100 ? 101 + i : i < 150 ? 51 + (i - 100) : 1 + (i - 150); }},
        {"every line a run", [](int i) { return 200 - i; }}};
    for (int m = 0; m < 2; ++m) {
        const auto& [what, numberAt] = orders[m];
        const QString code = QStringLiteral("100%1").arg(m + 1);
        addAccount(code, QStringLiteral("现金%1").arg(m));
        for (int i = 0; i < 200; ++i)
            line(code, booktest::day(3 + m, 5), QStringLiteral("记"), numberAt(i), QStringLiteral("1.00"), {});
        const auto rows = rowsOf(range(code, code, 3 + m, 3 + m), code);
        QList<int> shown;
        for (const QString& number : rows[books::dcNumber])
            if (!number.isEmpty())
                shown << number.toInt();
        EXPECT_EQ(shown, expected) << what;
    }
}

// Summaries and numbers that come back after other lines, more of them than the first table of
// texts holds, and lines without a summary (Null or empty): every line shows its own.
TEST_F(DetailLedgerTest, RepeatedTextsShowOnEveryLine)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    QStringList summaries, numbers;
    for (int i = 0; i < 300; ++i) {
        const QString summary = i % 7 == 3 ? QString() : QStringLiteral("摘要%1").arg(i % 150);
        const QVariant stored = i % 7 != 3 ? QVariant(summary) : i % 2 ? QVariant() : QVariant(QString(u""_s));
        line(QStringLiteral("1001"), booktest::day(3, 5), QStringLiteral("记"), i / 2 + 1, QStringLiteral("1.00"), {},
             {{QStringLiteral("fexp"), stored}});
        summaries << summary;
        numbers << QString::number(i / 2 + 1);
    }
    const auto rows = rowsOf(range(QStringLiteral("1001"), QStringLiteral("1001"), 3, 3), QStringLiteral("1001"));
    ASSERT_EQ(rows[books::dcSummary].size(), 303);
    EXPECT_EQ(rows[books::dcSummary].mid(1, 300).join(u'|').toStdString(), summaries.join(u'|').toStdString());
    EXPECT_EQ(rows[books::dcNumber].mid(1, 300), numbers);
}

// An account past the size from which the ledger gives memory back after reading: the window's page
// shows every row of the account's reading, the same numbers and summaries coming back month after
// month, and the account stepped away from and back to reads the same.
TEST_F(DetailLedgerTest, ALargeAccountShowsEveryLineOnItsPage)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    constexpr int kPerMonth = 5100; // two months of them: past the large read
    mdlDAO::runInTransaction([&] {
        for (int month = 1; month <= 2; ++month)
            for (int n = 1; n <= kPerMonth; ++n)
                line(QStringLiteral("1001"), booktest::day(month, n % 28 + 1), QStringLiteral("记"), n,
                     n % 2 ? QStringLiteral("%1.25").arg(n) : QString(), n % 2 ? QString() : QStringLiteral("1.00"),
                     {{QStringLiteral("fexp"), QStringLiteral("摘要%1").arg(n % 1000)}});
    });
    line(QStringLiteral("1002"), booktest::day(1, 3), QStringLiteral("记"), 1, QStringLiteral("9.00"), {});

    ACCT_mxz window;
    window.StartKjqj = 1;
    window.EndKjqj = 2;
    window.StartFacctid = QStringLiteral("1001");
    window.EndFacctid = QStringLiteral("1002");
    window.FormLoad();
    ASSERT_EQ(window.CurrentAccount(), QStringLiteral("1001"));
    const std::vector<QStringList> page = window.RowTable();
    ASSERT_EQ(window.RowCount(), 1 + 2 * (kPerMonth + 2));
    EXPECT_EQ(page, rowsOf(range(QStringLiteral("1001"), QStringLiteral("1002"), 1, 2), QStringLiteral("1001")));
    QStringList numbers, summaries;
    for (int n = 1; n <= kPerMonth; ++n) {
        numbers << QString::number(n);
        summaries << QStringLiteral("摘要%1").arg(n % 1000);
    }
    for (int month = 0; month < 2; ++month) {
        const int first = 1 + month * (kPerMonth + 2);
        EXPECT_EQ(page[books::dcNumber].mid(first, kPerMonth), numbers) << month;
        EXPECT_EQ(page[books::dcSummary].mid(first, kPerMonth), summaries) << month;
        // the page's rows begin under its heading
        EXPECT_EQ(window.XAccount1->TextArray(1 + first + kPerMonth, books::dcSummary), QStringLiteral("本期合计"));
    }
    // debits of 1.25 + 3.25 + ... over the odd numbers, a credit of 1.00 on each even one
    const qint64 debit = 2 * (qint64(kPerMonth / 2) * kPerMonth / 2 * 100 + kPerMonth / 2 * 25);
    const qint64 credit = 2 * (kPerMonth / 2) * 100;
    EXPECT_EQ(cells(page, window.RowCount() - 1, {books::dcSummary, books::dcDebit, books::dcCredit, books::dcBalance}),
              QStringLiteral("本年累计|%1|%2|%3").arg(debit).arg(credit).arg(debit - credit));
    EXPECT_EQ(window.XAccount1->TextArray(window.RowCount(), books::dcSummary), QStringLiteral("本年累计"));

    window.GoNextAccount();
    ASSERT_EQ(window.CurrentAccount(), QStringLiteral("1002"));
    EXPECT_EQ(window.RowCount(), 4);
    window.GoPreviousAccount();
    EXPECT_EQ(window.RowTable(), page);
}

// The page's month and day come from the stored date whatever form SQL left it in; a line
// without a date shows neither.
TEST_F(DetailLedgerTest, LinesShowTheMonthAndDayOfTheirStoredDate)
{
    CORVANE_SKIP_ON_SERVER("dates written past the engine, as an older program left them in a file");
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    line(QStringLiteral("1001"), booktest::day(3, 5), QStringLiteral("记"), 1, QStringLiteral("1.00"), {});
    line(QStringLiteral("1001"), booktest::day(3, 6), QStringLiteral("记"), 2, QStringLiteral("2.00"), {});
    line(QStringLiteral("1001"), booktest::day(3, 7), QStringLiteral("记"), 3, QStringLiteral("3.00"), {});
    line(QStringLiteral("1001"), booktest::day(3, 8), QStringLiteral("记"), 4, QStringLiteral("4.00"), {});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fdate = '2024-3-16' WHERE fnum = '2'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fdate = Null WHERE fnum = '3'"));
    testsupport::WritePastTheEngine(QStringLiteral("UPDATE xpzk SET fdate = '2024-02-30 00:00:00' WHERE fnum = '4'"));

    const auto rows = rowsOf(range(QStringLiteral("1001"), QStringLiteral("1001"), 3, 3), QStringLiteral("1001"));
    QStringList shown;
    for (int r = 1; r <= 4; ++r)
        shown << cells(rows, r, {books::dcMonth, books::dcDay, books::dcNumber});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("3|5|1"), QStringLiteral("3|16|2"), QStringLiteral("||3"),
                                  QStringLiteral("||4")}));
}

TEST_F(DetailLedgerTest, DialogHandsTheSelectionToTheWindowAndStepsThroughTheAccounts)
{
    receivables();
    ACCT_mxz_xz dialog;
    dialog.cboPeriod[0]->setCurrentText(QStringLiteral("3"));
    dialog.cboPeriod[1]->setCurrentText(QStringLiteral("3"));
    dialog.txtAcctCode[0]->setText(QStringLiteral("1122"));
    dialog.txtAcctCode[1]->setText(QStringLiteral("1122"));
    dialog.optOrderBy[1]->setChecked(true);
    dialog.cmdOK_Click();
    ACCT_mxz* window = ACCT_mxz::Loaded();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->strOrderby, QStringLiteral("Data-Pz"));
    EXPECT_EQ(window->Hsxm, books::kAllItems);
    EXPECT_EQ(window->CurrentAccount(), QStringLiteral("1122-01"));
    EXPECT_EQ(window->XAccount1->TextArray(2, books::dcSummary), QString());
    window->GoNextAccount();
    EXPECT_EQ(window->CurrentAccount(), QStringLiteral("1122-02"));
    window->GoNextAccount();
    EXPECT_EQ(window->CurrentAccount(), QStringLiteral("1122-02"));
    // The buttons carry their captions; button 1 closes and says so.
    const QList<QAction*> actions = window->Toolbar1->actions();
    ASSERT_EQ(actions.size(), 12);
    const std::tuple<int, const char*, const char*> buttons[] = {
        {0, "关闭", "关闭"}, {2, "设置", "打印设置"}, {4, "对方", "对方科目明细帐"}, {11, "全导", "导出过滤范围内所有科目"}};
    for (const auto& [index, caption, tip] : buttons) {
        EXPECT_EQ(actions[index]->text(), QString::fromUtf8(caption));
        EXPECT_EQ(actions[index]->toolTip(), QString::fromUtf8(tip));
    }
    window->close();
}

TEST_F(DetailLedgerTest, ExportOfAllAccountsNumbersTheRowsOfEveryAccountAndKeepsTheCurrentOne)
{
    receivables();
    auto window = std::make_unique<ACCT_mxz>();
    window->StartKjqj = window->EndKjqj = 3;
    window->StartFacctid = window->EndFacctid = QStringLiteral("1122");
    window->FormLoad();
    window->GoLastAccount();
    QStringList accounts, debits;
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [&](QDialog& dialog) {
        EXPECT_EQ(dialog.property("mstrDeptName").toString(), QStringLiteral("明细帐"));
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [KV Temp] ORDER BY Val([Order ID])"));
             !rs->eof(); rs->moveNext()) {
            accounts << rs->field(QStringLiteral("会计科目")).toString();
            debits << rs->field(QStringLiteral("借方")).toString();
        }
        return int(QDialog::Rejected);
    });
    window->ToolbarClick(12);
    ASSERT_EQ(accounts.size(), 8);
    EXPECT_TRUE(accounts[0].startsWith(QStringLiteral("[1122-01]")));
    EXPECT_TRUE(accounts[4].startsWith(QStringLiteral("[1122-02]")));
    EXPECT_EQ(debits[5].toDouble(), 40.0);
    EXPECT_EQ(window->CurrentAccount(), QStringLiteral("1122-02"));
    EXPECT_EQ(window->RowTable()[books::dcDebit].value(1), QStringLiteral("4000"));
}

} // namespace
