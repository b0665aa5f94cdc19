// The current-account ledger: the rows of an account with their write-off state, the write-off of a
// line against marked partners, the write-off history with its deletion, and the pages of the ledger,
// the write-off and the aging windows laid out over their windows.
#include "CurrentAccountFixture.h"

#include "currentaccounts/CA_AcctAge_Analyse.h"
#include "currentaccounts/CA_hx.h"
#include "currentaccounts/CA_hx_History.h"
#include "currentaccounts/CA_mxz.h"
#include "currentaccounts/CA_mxz_xz.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/app/App.h"
#include "support/LedgerPageCover.h"

#include <QCheckBox>
#include <memory>

using catest::kReceivable;

namespace {

// Books voucher lines on the receivable account, opens CA_mxz for a chosen period and compares its
// rows, marks and remaining amounts with the figures expected. Write-offs come either straight
// from settle() or through the CA_hx dialog, and land in hexiao_guanxibiao, from which the ledger
// derives its marks. Modal dialogs and message boxes are scripted in advance, since the key
// handlers run them to the end before returning. Amounts are booked in units but shown and settled
// in hundredths, so "100" appears as 10000. Row 0 of a page is its heading, so page row n shows
// Rows()[n - 1].
class LedgerTest : public catest::CurrentAccountTest {
protected:
    // The selection has to be in place before FormLoad, which builds the rows from it.
    std::unique_ptr<CA_mxz> open(const CurrentAccountBook::Selection& selection)
    {
        auto ledger = std::make_unique<CA_mxz>();
        ledger->Selection = selection;
        ledger->FormLoad();
        return ledger;
    }

    // Summary, debit, credit, balance and mark of every row.
    static QStringList rowsOf(const CA_mxz& ledger)
    {
        QStringList out;
        for (const CA_mxz::Row& r : ledger.Rows())
            out << QStringList{r.summary, r.debit, r.credit, r.balance, r.mark}.join(u'|');
        return out;
    }

    // Gives the partner's voucher number, the amount settled and what the partner has left. The
    // last part is empty for relations made by settle(), as these tests show.
    static QStringList relations()
    {
        return column(QStringLiteral("SELECT pnumy & '/' & pzxyje & '/' & everyonehxje FROM hexiao_guanxibiao"));
    }
};

TEST_F(LedgerTest, WrittenOffLinesLeaveThePageAndItsTotalsWhenTheyAreExcluded)
{
    setBalance(kReceivable, {{QStringLiteral("z4"), QStringLiteral("200")}});
    line(1, QStringLiteral("100"), {});
    line(2, {}, QStringLiteral("100"));
    line(3, QStringLiteral("50"), {});
    // 10000 is 100.00, the full amount of both lines, so both get the mark.
    settle(1, 2, 10000);
    auto ledger = open(may());

    // The balance runs 200 + 100 - 100 + 50 = 250.00, and the totals count all three lines.
    EXPECT_EQ(rowsOf(*ledger), (QStringList{QStringLiteral("承上月|0|0|20000|"), QStringLiteral("第1号|10000||30000|*"),
                                            QStringLiteral("第2号||10000|20000|*"), QStringLiteral("第3号|5000||25000|"),
                                            QStringLiteral("本期合计|15000|10000|25000|")}));

    ledger->setIncludeWrittenOff(false);
    EXPECT_EQ(rowsOf(*ledger), (QStringList{QStringLiteral("承上月|0|0|20000|"), QStringLiteral("第3号|5000||25000|"),
                                            QStringLiteral("本期合计|5000|0|25000|")}));
}

TEST_F(LedgerTest, TheOpeningWriteOffRowStandsFirstInTheStartMonthWithoutDateOrVoucher)
{
    // The start month must equal the month shown, or the opening row would not belong on this
    // page.
    setSettings({{QStringLiteral("wlqyy"), QStringLiteral("5")}});
    setBalance(kReceivable, {{QStringLiteral("wlqcs"), QStringLiteral("500")}});
    auto ledger = open(may());

    ASSERT_EQ(ledger->Rows().size(), 1u);
    const CA_mxz::Row& opening = ledger->Rows().front();
    EXPECT_EQ(opening.summary, QStringLiteral("初始化数据"));
    EXPECT_EQ(opening.balance, QStringLiteral("50000"));
    EXPECT_EQ(opening.debit, QStringLiteral("50000"));
    EXPECT_EQ(opening.remainingDebit, QStringLiteral("50000"));
    // Column 4 holds the summary and is checked separately below; these columns must stay blank
    // because the opening amount has no voucher behind it.
    for (int c : {1, 2, 3, 5, 6})
        EXPECT_TRUE(ledger->XAccount1->TextArray(1, c).isEmpty()) << c;
    EXPECT_EQ(ledger->XAccount1->TextArray(1, 4), QStringLiteral("初始化数据"));
}

TEST_F(LedgerTest, AVoucherOfAnEarlierYearIsNotOpened)
{
    // Moves the start of management back to December 2023, so that the ledger may reach last
    // year's line in old_xpzk.
    setSettings({{QStringLiteral("wlqyn"), QStringLiteral("2023")}, {QStringLiteral("wlqyy"), QStringLiteral("12")}});
    addVoucherLine(kReceivable, 7,
                   {{QStringLiteral("fdate"), QDateTime(QDate(2023, 12, 5), QTime())}, {QStringLiteral("fcash"), QStringLiteral("1")},
                    {QStringLiteral("fexp"), QStringLiteral("去年")}},
                   QStringLiteral("old_xpzk"));
    auto selection = may();
    selection.StartDate = QDate(2023, 12, 1);
    auto ledger = open(selection);
    ASSERT_GE(ledger->Rows().size(), 2u);
    ASSERT_EQ(ledger->Rows()[1].summary, QStringLiteral("去年"));

    boxes.expectMsgBox(QStringLiteral("当年账套不能查看往年的凭证！"), dialogs::vbOK);
    // Page row 2 is Rows()[1], the 2023 voucher, as row 1 is the one brought forward.
    ledger->XAccount1->setRow(2);
    ledger->WhenPressCredenceKey();
}

TEST_F(LedgerTest, AWriteOffSettlesMarkedLinesInPageOrderUntilTheLineIsUsedUp)
{
    // The debit of 100.00 meets credits of 30, 120 and 10. The first takes 30, the second the
    // remaining 70 and keeps 50 open, and nothing is left for the third.
    line(1, QStringLiteral("100"), {});
    line(2, {}, QStringLiteral("30"));
    line(3, {}, QStringLiteral("120"));
    line(4, {}, QStringLiteral("10"));
    auto ledger = open(may());
    boxes.expectModal(QStringLiteral("CA_hx"), [](QDialog& dialog) {
        auto& window = static_cast<CA_hx&>(dialog);
        // The x line itself first, then the credits in voucher order.
        EXPECT_EQ(window.Candidates().size(), 4u);
        // Row 1 is the line being settled, so the partners start at row 2.
        for (int row : {2, 3, 4})
            window.ToggleMark(row);
        window.WhenPressSaveKey();
        return int(QDialog::Accepted);
    });
    ledger->XAccount1->setRow(2);
    ledger->WhenPressCheckKey();

    // Voucher 4 was marked but has no relation, as the line was used up before its turn came.
    EXPECT_EQ(relations(), (QStringList{QStringLiteral("2/3000/0"), QStringLiteral("3/7000/5000")}));
    // The debit part is empty because voucher 3 is a credit line. Its 12000 is the full amount of
    // the voucher, not the 7000 settled.
    EXPECT_EQ(text(QStringLiteral("SELECT pzyjfje & '|' & pzydfje & '|' & hexiaokjkm & '|' & l3 & '|' & l4 FROM "
                                  "hexiao_guanxibiao WHERE pnumy = '3'")),
              QStringLiteral("|12000|1122|第1号|第3号"));
    // The ledger reloaded: the x line is settled, the 120.00 line keeps 50.00 open.
    EXPECT_EQ(ledger->Rows()[1].mark, QStringLiteral("*"));
    EXPECT_EQ(ledger->Rows()[3].remainingCredit, QStringLiteral("5000"));
}

TEST_F(LedgerTest, TheWriteOffDayIsTodayButNotPastTheEndOfThePeriodMonth)
{
    // The 31st does not exist in April, so the day has to be cut back to 30 for a write-off in
    // that period.
    app::setFixedNow(QDateTime(QDate(2024, 5, 31), QTime(9, 0)));
    setSettings({{QStringLiteral("ue"), 4}}); // April has 30 days
    line(1, QStringLiteral("100"), {});
    line(2, {}, QStringLiteral("100"));
    auto ledger = open(may());
    boxes.expectModal(QStringLiteral("CA_hx"), [](QDialog& dialog) {
        auto& window = static_cast<CA_hx&>(dialog);
        window.ToggleMark(2);
        window.WhenPressSaveKey();
        return int(QDialog::Accepted);
    });
    ledger->XAccount1->setRow(2);
    ledger->WhenPressCheckKey();
    // The fixed time belongs to the application, not to this test, so it is released before
    // leaving.
    app::setFixedNow(std::nullopt);
    // Day and month follow the period, 30 and 4, not today's 31 May. jsperson holds another date,
    // 2024-5-10, which follows neither.
    EXPECT_EQ(text(QStringLiteral("SELECT hxday & '|' & hexyearmonthday & '|' & hxmonth & '|' & jsperson FROM hexiao_guanxibiao")),
              QStringLiteral("2024-4-30|30|4|2024-5-10"));
}

TEST_F(LedgerTest, AFullyWrittenOffLineIsRefusedForAnotherWriteOff)
{
    line(1, QStringLiteral("100"), {});
    line(2, {}, QStringLiteral("100"));
    settle(1, 2, 10000);
    auto ledger = open(may());
    boxes.expectMsgBox(QStringLiteral("您所选择的凭证已经核销完毕！"), dialogs::vbOK);
    ledger->XAccount1->setRow(2);
    ledger->WhenPressCheckKey();
    // Total and brought-forward rows take no write-off at all.
    for (int row : {1, 4}) {
        // Row 1 is the one brought forward and row 4 the total below the two lines. No box or
        // dialog is queued for them, as the key must do nothing there.
        ledger->XAccount1->setRow(row);
        ledger->WhenPressCheckKey();
    }
}

TEST_F(LedgerTest, HistoryDeletesAWriteOffOfThisYearButNotOneOfAnEarlierYear)
{
    line(1, QStringLiteral("100"), {});
    line(2, {}, QStringLiteral("30"));
    line(3, {}, QStringLiteral("70"));
    // 30.00 settled in 2023 and 70.00 by the next call together use up the 100.00 debit, hence the
    // mark before the deletion.
    settle(1, 2, 3000, QStringLiteral("2023-12-20"));
    settle(1, 3, 7000);
    auto ledger = open(may());
    ASSERT_EQ(ledger->Rows()[1].mark, QStringLiteral("*"));

    // The answers are queued in the order the dialog below asks for them: the refusal for row 1,
    // then the question for row 2.
    boxes.expectMsgBox(QStringLiteral("不能删除往年进行的核销业务！"), dialogs::vbOK);
    boxes.expectMsgBox(QStringLiteral("您是否确定删除这条核销关系吗？"), dialogs::vbYes);
    boxes.expectModal(QStringLiteral("CA_hx_History"), [](QDialog& dialog) {
        auto& window = static_cast<CA_hx_History&>(dialog);
        EXPECT_EQ(window.Entries().size(), 2u);
        window.XAccount1->setRow(1); // the write-off of 2023 comes first
        window.WhenPressDeleKey();
        window.XAccount1->setRow(2);
        window.WhenPressDeleKey();
        EXPECT_EQ(window.Entries().size(), 1u);
        return int(QDialog::Rejected);
    });
    ledger->XAccount1->setRow(2);
    ledger->WhenPressHistoryKey();

    // The relation of 2023 survives. With the 70.00 released again the line loses its mark and has
    // 100 - 30 = 70.00 open, although the dialog itself returned Rejected.
    EXPECT_EQ(relations(), QStringList{QStringLiteral("2/3000/")});
    EXPECT_EQ(ledger->Rows()[1].mark, QString());
    EXPECT_EQ(ledger->Rows()[1].remainingDebit, QStringLiteral("7000"));
}

TEST_F(LedgerTest, ExportWritesAmountsInUnitsAndLeavesZerosEmpty)
{
    line(1, QStringLiteral("100.5"), {});
    auto ledger = open(may());
    ledger->New_lsb();
    // Nz makes an empty amount visible as 'null', which tells it from a stored 0. Val sorts the
    // order numbers by value, since as text "10" would come before "2".
    EXPECT_EQ(column(QStringLiteral("SELECT [会计科目] & '|' & [摘要] & '|' & Nz([借方], 'null') & '|' & Nz([贷方], 'null') "
                                    "FROM [KV Temp] ORDER BY Val([Order ID])")),
              (QStringList{QStringLiteral("[1122]应收账款|承上月|null|null"), QStringLiteral("[1122]应收账款|第1号|100.5|null"),
                           QStringLiteral("[1122]应收账款|本期合计|100.5|null")}));
}

// Each window is opened as the user opens it: the ledger and the aging analysis from the query
// dialog's 确定, the write-off from the ledger's 核销 on a line.
TEST_F(LedgerTest, EveryCurrentAccountWindowShowsItsPageOverTheWindowAndFollowsAResize)
{
    using testsupport::PageCoversWindow;
    using testsupport::settleWindow;
    for (int n = 1; n <= 30; ++n)
        line(n, n % 3 == 0 ? QString() : QStringLiteral("10"), n % 3 == 0 ? QStringLiteral("10") : QString());
    const auto followsResizes = [](QDialog& window, const XAccount& page) {
        EXPECT_TRUE(PageCoversWindow(window, page)) << "as opened";
        EXPECT_GT(page.Rows(), 1);
        // Back to the normal state first, so that the size set next applies to a window that is
        // not maximized.
        window.setWindowState(Qt::WindowNoState);
        window.resize(760, 480);
        settleWindow();
        EXPECT_TRUE(PageCoversWindow(window, page)) << "after a resize";
    };

    {
        // The query lives in this block alone. The ledger it opens outlasts it and is picked up
        // afterwards through Loaded().
        CA_mxz_xz query;
        query.cmdOK_Click();
    }
    CA_mxz* ledger = CA_mxz::Loaded();
    ASSERT_NE(ledger, nullptr);
    settleWindow();
    {
        SCOPED_TRACE("往来明细账");
        followsResizes(*ledger, *ledger->XAccount1);
    }

    // The checks inside the callback count for nothing if the dialog never opens, so the flag
    // proves that they ran.
    bool writeOffShown = false;
    boxes.expectModal(QStringLiteral("CA_hx"), [&](QDialog& dialog) {
        SCOPED_TRACE("往来核销");
        dialog.show(); // what the modal run does first
        settleWindow();
        followsResizes(dialog, *static_cast<CA_hx&>(dialog).XAccount1);
        writeOffShown = true;
        dialog.hide();
        return int(QDialog::Rejected);
    });
    ledger->XAccount1->setRow(2);
    ledger->WhenPressCheckKey();
    EXPECT_TRUE(writeOffShown);
    // The pointer is not used after this. Letting the close finish keeps the ledger out of the way
    // of the aging window.
    ledger->close();
    settleWindow();

    {
        CA_mxz_xz query;
        // With this box ticked the same button opens the aging analysis instead of the ledger.
        query.chkAnalysis->setChecked(true);
        query.cmdOK_Click();
    }
    CA_AcctAge_Analyse* aging = CA_AcctAge_Analyse::Loaded();
    ASSERT_NE(aging, nullptr);
    settleWindow();
    {
        SCOPED_TRACE("账龄分析表");
        followsResizes(*aging, *aging->XAccount1);
    }
    aging->close();
    settleWindow();
}

} // namespace
