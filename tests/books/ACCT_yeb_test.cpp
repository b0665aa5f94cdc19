// The trial balance: the accounts of a range down to a level, the brought-forward, month and
// closing columns by the account's side, the total row, the filters and the export.
#include "ledger/ledgerpage/XAccount.h"
#include "books/standard/ACCT_yeb.h"
#include "books/store/TrialBalanceData.h"
#include "platform/vb/vb.h"
#include "BookLines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TrialBalanceTest : public booktest::BookLinesTest {
protected:
    void SetUp() override
    {
        BookLinesTest::SetUp();
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {},
                   {{QStringLiteral("z13"), QStringLiteral("100.00")}, {QStringLiteral("Z2"), QStringLiteral("150.00")}});
        addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
        addAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"),
                   {{QStringLiteral("Z2"), QStringLiteral("500.00")}});
        addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {},
                   {{QStringLiteral("jd"), QStringLiteral("贷")}, {QStringLiteral("Z2"), QStringLiteral("80.00")}});
        line(QStringLiteral("100201"), booktest::day(3, 4), QStringLiteral("记"), 1, QStringLiteral("60.00"), {});
        line(QStringLiteral("2202"), booktest::day(3, 4), QStringLiteral("记"), 1, QStringLiteral("10.00"), QStringLiteral("25.00"));
        line(QStringLiteral("1001"), booktest::day(2, 4), QStringLiteral("记"), 2, {}, QStringLiteral("5.00"));
    }

    static books::TrialBalanceSelection month(int m, int level = 2)
    {
        books::TrialBalanceSelection s;
        s.PeriodMonthSelected = m;
        s.AcctLevelsSelected = level;
        return s;
    }

    static int rowOf(const std::vector<QStringList>& rows, const QString& code)
    {
        return static_cast<int>(rows[books::tcCode].indexOf(code));
    }
};

TEST_F(TrialBalanceTest, ColumnsFollowTheAccountsSideAndTheTotalCountsEachAccountOnce)
{
    auto s = month(3);
    const auto rows = books::QueryTrialBalance(s);
    EXPECT_EQ(rows[books::tcCode], (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("100201"),
                                         QStringLiteral("2202"), QStringLiteral("合计")}));
    EXPECT_EQ(s.AcctIDBeginSelected, QStringLiteral("1001")) << "an empty bound takes the chart's smallest code";
    // The parent sums its subtree's lines; its brought-forward balance is its own column.
    EXPECT_EQ(cells(rows, rowOf(rows, QStringLiteral("1002")), {books::tcForwardDebit, books::tcMonthDebit, books::tcMonthCredit, books::tcClosingDebit}),
              QStringLiteral("|6000|0|6000"));
    // Closing = brought forward + debit − credit on the debit side.
    EXPECT_EQ(cells(rows, rowOf(rows, QStringLiteral("100201")), {books::tcForwardDebit, books::tcClosingDebit, books::tcClosingCredit}),
              QStringLiteral("50000|56000|"));
    // Credit side: brought forward − debit + credit.
    EXPECT_EQ(cells(rows, rowOf(rows, QStringLiteral("2202")), {books::tcForwardDebit, books::tcForwardCredit, books::tcClosingCredit}),
              QStringLiteral("|8000|9500"));
    // The total takes 1002 and not its child as well: 1001, 1002 and 2202.
    EXPECT_EQ(cells(rows, rowOf(rows, QStringLiteral("合计")), {books::tcForwardDebit, books::tcForwardCredit, books::tcMonthDebit, books::tcMonthCredit}),
              QStringLiteral("15000|8000|7000|2500"));
}

TEST_F(TrialBalanceTest, TheLastCodeBringsItsSubtreeAndJanuaryReadsTheYearOpening)
{
    auto s = month(1);
    s.AcctIDBeginSelected = QStringLiteral("1001");
    s.AcctIDEndSelected = QStringLiteral("1002");
    const auto rows = books::QueryTrialBalance(s);
    EXPECT_EQ(rows[books::tcCode], (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("100201"),
                                         QStringLiteral("合计")}));
    EXPECT_EQ(rows[books::tcForwardDebit].value(0), QStringLiteral("10000"));

    auto top = month(1, 1);
    EXPECT_EQ(books::QueryTrialBalance(top)[books::tcCode].count(QStringLiteral("100201")), 0) << "level 1 stops at four digits";
}

TEST_F(TrialBalanceTest, FiltersDropAccountsWithoutFigures)
{
    addAccount(QStringLiteral("1012"), QStringLiteral("其他货币资金"));
    auto happened = month(3);
    happened.IsDisplayHappenOnly = true;
    EXPECT_EQ(books::QueryTrialBalance(happened)[books::tcCode].count(QStringLiteral("1012")), 0);

    auto thisMonth = month(3);
    thisMonth.IsDisplayBqHappenOnly = true;
    EXPECT_EQ(books::QueryTrialBalance(thisMonth)[books::tcCode],
              (QStringList{QStringLiteral("1002"), QStringLiteral("100201"), QStringLiteral("2202"), QStringLiteral("合计")}));

    // No movement at all in the month: the total row goes too.
    auto empty = month(4);
    empty.IsDisplayBqHappenOnly = true;
    EXPECT_TRUE(books::QueryTrialBalance(empty)[books::tcCode].isEmpty());
}

TEST_F(TrialBalanceTest, YearToDateAndYearOpeningColumnsWhenAsked)
{
    auto s = month(3);
    s.IsDisplaySumHappen = true;
    s.IsDisplayNcs = true;
    const auto rows = books::QueryTrialBalance(s);
    const int cash = rowOf(rows, QStringLiteral("1001"));
    EXPECT_EQ(cells(rows, cash, {books::tcOpeningDebit, books::tcYearDebit, books::tcYearCredit}), QStringLiteral("10000|0|500"));
    // the month's and the year's sums come from one pass: an account moved only in February has no
    // March movement, one moved in March has it in both
    EXPECT_EQ(cells(rows, cash, {books::tcMonthDebit, books::tcMonthCredit}), QStringLiteral("|"));
    EXPECT_EQ(cells(rows, rowOf(rows, QStringLiteral("2202")),
                    {books::tcMonthDebit, books::tcMonthCredit, books::tcYearDebit, books::tcYearCredit}),
              QStringLiteral("1000|2500|1000|2500"));
}

TEST_F(TrialBalanceTest, LinesCountInTheMonthTheirStoredMonthNamesByVal)
{
    // March and the year to date of 1001 (a credit of 5.00 in February from the set-up), with lines
    // whose month and amounts are stored in every form a line may hold them
    const QVariant none;
    const struct {
        QVariant month, debit, credit;
    } lines[] = {
        {u"03"_s, u"10.00"_s, none}, // March
        {u" 3"_s, u"1.5"_s, u""_s},  // March, past the blank
        {u"3"_s, none, none},        // March, without figures
        {u"2.5"_s, u"2"_s, none},    // before March: the year only
        {u"x"_s, none, u"0.25"_s},   // month 0: the year only
        {none, u"7"_s, none},        // no month: nowhere
        {u"4"_s, u"100"_s, none},    // after March
    };
    for (const auto& l : lines)
        line(QStringLiteral("1001"), booktest::day(3, 1), QStringLiteral("记"), 9, {}, {},
             {{QStringLiteral("ue"), l.month}, {QStringLiteral("fdebit"), l.debit}, {QStringLiteral("fcredit"), l.credit}});
    const auto figures = [&] {
        auto s = month(3);
        s.IsDisplaySumHappen = true;
        const auto rows = books::QueryTrialBalance(s);
        return cells(rows, rowOf(rows, QStringLiteral("1001")),
                     {books::tcMonthDebit, books::tcMonthCredit, books::tcYearDebit, books::tcYearCredit});
    };
    EXPECT_EQ(figures(), QStringLiteral("1150|0|1350|525"));
    // a figure of more decimals than cents is summed as Val reads it and rounded once
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fcredit = '0.254' WHERE ue = 'x'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fdebit = '0.003' WHERE ue = '3' AND fdebit IS NULL"));
    EXPECT_EQ(figures(), QStringLiteral("1150|0|1350|525"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fdebit = '0.004' WHERE ue = '2.5'"));
    EXPECT_EQ(figures(), QStringLiteral("1150|0|1151|525"));
}

TEST_F(TrialBalanceTest, ThePageShowsOneEmptyRowWithoutAccountsAndTheExportWritesUnits)
{
    ACCT_yeb window;
    window.PeriodMonthSelected = 3;
    window.AcctIDBeginSelected = QStringLiteral("9001");
    window.AcctIDEndSelected = QStringLiteral("9002");
    window.AcctLevelsSelected = 2;
    window.FormLoad();
    EXPECT_EQ(window.XAccount1->Rows(), 2);
    EXPECT_EQ(window.RowCount(), 0);
    window.PreviewBook();
    EXPECT_EQ(window.PreviewObject(), nullptr);

    window.AcctIDBeginSelected.clear();
    window.AcctIDEndSelected.clear();
    window.Redisplay();
    QString fields;
    QStringList closing;
    env.dialogs().expectModal(QStringLiteral("PUB_Data_Export"), [&](QDialog& dialog) {
        fields = dialog.property("mstrFieldList").toString();
        EXPECT_EQ(dialog.property("mstrDeptName").toString(), QStringLiteral("总帐余额表"));
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [KV Temp] ORDER BY Val([Order ID])"));
             !rs->eof(); rs->moveNext())
            closing << vb::CStr(vb::Nz(rs->field(QStringLiteral("期末余额贷方")), QString()));
        return int(QDialog::Rejected);
    });
    window.ExportCurrentAccount();
    EXPECT_EQ(fields, QStringLiteral("[科目代码],[科目名称],[期初余额借方],[期初余额贷方],[本期发生额借方],[本期发生额贷方],"
                                     "[期末余额借方],[期末余额贷方]"));
    ASSERT_EQ(closing.size(), 5);
    EXPECT_EQ(closing[0], QString()) << "a zero or empty amount exports empty";
    EXPECT_EQ(closing[3], QStringLiteral("95"));
}

} // namespace
