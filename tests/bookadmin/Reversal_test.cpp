// Reverse posting and reverse closing on fixtures of posted vouchers and closed months written
// straight into the tables of a book made from the model.
#include "ModelBook.h"
#include "support/OtherClient.h"
#include "bookadmin/SYS_pzgz_Reverse.h"
#include "bookadmin/SYS_qmjz_Reverse.h"
#include "core/ValidationErrors.h"
#include "platform/dialogs/Dialogs.h"
#include "support/BookFixture.h"
#include "users/store/FactoryBll.h"
#include "users/store/UserBLL.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using testsupport::InsertRow;

namespace {

// Runs the two reversal windows against a small book and checks the result by reading the tables
// back with SQL. A test sets the period and closing flags in qpls, adds chart, voucher, asset or
// stock rows, then calls cmdFinish_Click directly. Boxes that the run will raise are announced to
// env.dialogs() beforehand. Where a run must change nothing, the test takes bookState() before and
// after and compares the two texts. Successful runs are checked column by column, because the
// exact text stored in a figure matters.
class ReversalTest : public modelbook::ModelBookTest {
protected:
    void SetUp() override
    {
        ModelBookTest::SetUp();
        openBook();
        // Empties the chart table, so the rows added by account() are the whole chart: figure()
        // searches by Facctid alone and bookState() reads the entire table.
        exec(QStringLiteral("DELETE FROM qpyeyjlj"));
    }

    // The current period June 2024 of a book started in January, January to May closed.
    static void june()
    {
        // Leaves sfjz6, sfncgz and ri as they are. A test that builds June again after a run has
        // changed them must reset them itself, as june6 does in the last test.
        exec(QStringLiteral("UPDATE qpls SET ij='2024', ue='6', ztBeginYear=2024, ztBeginMonth=1, sfjz1=True, sfjz2=True, "
                            "sfjz3=True, sfjz4=True, sfjz5=True"));
    }
    // The keys of figures are column names with the period number at the end, such as fdebit6 for
    // June. The code goes in after the copy, so it wins over a Facctid passed in figures.
    static void account(const QString& code, const QVariantMap& figures)
    {
        QVariantMap row = figures;
        row.insert(QStringLiteral("Facctid"), code);
        row.insert(QStringLiteral("kmname"), code);
        InsertRow(QStringLiteral("qpyeyjlj"), row);
    }
    // The period is year and month as text, such as 202406. The fixed fields are inserted after
    // the copy of more, so period, posted flag and account 101 cannot be overridden through it;
    // fnum, fgroup, fmodule and the like can be added.
    static void voucherLine(const QString& period, bool posted, const QVariantMap& more = {})
    {
        QVariantMap row = more;
        row.insert(QStringLiteral("fperiod"), period);
        row.insert(QStringLiteral("fposted"), posted);
        row.insert(QStringLiteral("facctid"), QStringLiteral("101"));
        InsertRow(QStringLiteral("xpzk"), row);
    }
    // The figure comes back as text, so expectations distinguish "0.00" from "0". The two tools
    // differ in exactly this when they clear a month.
    static QString figure(const QString& code, const QString& column)
    {
        return text(QStringLiteral("SELECT [%1] FROM qpyeyjlj WHERE Facctid='%2'").arg(column, code));
    }
    // The start, period 1 of 2024, lies before June 2024, so fixed assets are already in use in
    // the month these tests reverse.
    static void assetsInUse()
    {
        InsertRow(QStringLiteral("GdzcInitialize"), {{QStringLiteral("BeginYear"), QStringLiteral("2024")},
                                                     {QStringLiteral("BeginUe"), QStringLiteral("1")},
                                                     {QStringLiteral("SFQYGDZC"), true}});
    }
    struct Refusal {
        QString settings; // assignments of qpls made after the reset
        // Passed unchanged to expectMsgBox; the cases put ^ and $ around the whole text.
        QString message;
    };
    // Each case: the settings reset and changed, the window's "完成" refused with the message as a
    // warning, and nothing in the book changed.
    template <typename Window>
    void expectRefusals(const QString& reset, const std::vector<Refusal>& cases)
    {
        for (const Refusal& c : cases) {
            // The reset runs before each case because the updates would otherwise add up:
            // sfjz1=True from one January case would still be set in the next, which expects a
            // different refusal. It does not restore ij and ue, so each case has to name both.
            exec(QStringLiteral("UPDATE qpls SET ") + reset);
            exec(QStringLiteral("UPDATE qpls SET ") + c.settings);
            // Taken after the settings are changed, so a difference found later can come only from
            // the window's run.
            const QString before = bookState();
            Window window;
            // Must be announced before the click, because the box is raised while cmdFinish_Click
            // is still running.
            env.dialogs().expectMsgBox(c.message, dialogs::vbOK);
            window.cmdFinish_Click();
            EXPECT_EQ(bookState(), before) << c.message.toStdString();
            EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbExclamation);
        }
    }
    // Every settings, chart and voucher value the tools may change, as one text to compare before and after.
    static QString bookState()
    {
        // A setting is compared only if it is named in this query. When a tool starts writing
        // another column of qpls, add it here, or the tests for unchanged books will not notice
        // it.
        QString state = text(QStringLiteral("SELECT ij & ue & ri & sfjz5 & sfjz6 & sfjz12 & sfncgz FROM qpls"));
        for (const char* sql : {"SELECT fperiod & fposted & fmodule FROM xpzk", "SELECT * FROM qpyeyjlj",
                                "SELECT jzyf FROM jzmessage1", "SELECT daima & benweibi FROM gdzc6",
                                "SELECT fsrq FROM jxckcgcb", "SELECT lb & pzh6 FROM m4box"}) {
            // Each value is followed by a bar, so the fields 1 and 23 do not read the same as 12
            // and 3. A Null gives "~|" while empty text gives "|", so a change from one to the
            // other also shows.
            auto rs = mdlDAO::OpenRecordset(QString::fromLatin1(sql));
            for (; !rs->eof(); rs->moveNext())
                for (int i = 0; i < rs->fieldCount(); ++i)
                    state += vb::CStr(vb::Nz(rs->field(i), QStringLiteral("~"))) + u'|';
            rs->close();
        }
        return state;
    }
};

} // namespace

// ---------------------------------------------------------------- reverse posting

TEST_F(ReversalTest, ReversePostingZeroesTheMonthAndTakesTheYearToDateOfThePreviousPeriod)
{
    june();
    // The figures agree with one another: May's debit 500 plus June's 100 gives 600, and the
    // balance goes from 300 to 400. Undoing June must therefore bring fdebit6 back to 500.00. The
    // blanks around fcredit5 check that padding in the stored text is not carried into fcredit6.
    account(QStringLiteral("101"), {{QStringLiteral("fdebit5"), QStringLiteral("500.00")},
                                    {QStringLiteral("fcredit5"), QStringLiteral(" 200.00 ")},
                                    {QStringLiteral("z5"), QStringLiteral("300.00")},
                                    {QStringLiteral("fydebit6"), QStringLiteral("100.00")},
                                    {QStringLiteral("fdebit6"), QStringLiteral("600.00")},
                                    {QStringLiteral("fcredit6"), QStringLiteral("200.00")},
                                    {QStringLiteral("z6"), QStringLiteral("400.00")},
                                    {QStringLiteral("sydebit6"), QStringLiteral("3")},
                                    {QStringLiteral("s6"), QStringLiteral("3")}});
    // No amount is stored in fdebit5 here, so the year-to-date debit of June has to become "0"
    // rather than keep 50.00.
    account(QStringLiteral("102"), {{QStringLiteral("fdebit5"), QString()},
                                    {QStringLiteral("fydebit6"), QStringLiteral("50.00")},
                                    {QStringLiteral("fdebit6"), QStringLiteral("50.00")},
                                    {QStringLiteral("z6"), QStringLiteral("50.00")}});
    // Two posted lines in June and one in May: the run has to unpost both June lines and leave the
    // May line posted.
    voucherLine(QStringLiteral("202406"), true);
    voucherLine(QStringLiteral("202406"), true);
    voucherLine(QStringLiteral("202405"), true);

    SYS_pzgz_Reverse window;
    window.cmdFinish_Click();

    // The month's own movements and the balances are cleared to "0.00", including columns the
    // fixture did not fill, such as fycredit6.
    for (const char* column : {"fydebit6", "fycredit6", "sydebit6", "sycredit6", "ywdebit6", "ywcredit6", "z6", "s6", "w6"})
        EXPECT_EQ(figure(QStringLiteral("101"), QString::fromLatin1(column)), QStringLiteral("0.00")) << column;
    EXPECT_EQ(figure(QStringLiteral("101"), QStringLiteral("fdebit6")), QStringLiteral("500.00"));
    EXPECT_EQ(figure(QStringLiteral("101"), QStringLiteral("fcredit6")), QStringLiteral("200.00"));
    // sdebit5 was not filled for this account, and a year-to-date figure taken from an empty
    // source is "0", not the "0.00" of the cleared columns.
    EXPECT_EQ(figure(QStringLiteral("101"), QStringLiteral("sdebit6")), QStringLiteral("0"));
    EXPECT_EQ(figure(QStringLiteral("102"), QStringLiteral("fdebit6")), QStringLiteral("0"));
    EXPECT_EQ(figure(QStringLiteral("101"), QStringLiteral("z5")), QStringLiteral("300.00"));
    // The two counts work together: one posted line remains in the whole table, and it is the one
    // of May.
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("fposted<>0")), 1);
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("fposted<>0 AND fperiod='202405'")), 1);
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
}

// January has no earlier month in the same year, so the year-to-date figure comes from column 13:
// fdebit1 goes from 90.00 to the 70.00 held in fdebit13.
TEST_F(ReversalTest, ReversePostingInJanuaryTakesTheYearOpening)
{
    // The year is one after the start year, so this January is not the start period and the
    // closing tests apply to it.
    exec(QStringLiteral("UPDATE qpls SET ij='2025', ue='1', ztBeginYear=2024, ztBeginMonth=1"));
    account(QStringLiteral("101"), {{QStringLiteral("fdebit13"), QStringLiteral("70.00")},
                                    {QStringLiteral("fdebit1"), QStringLiteral("90.00")}});
    voucherLine(QStringLiteral("202501"), true);
    SYS_pzgz_Reverse window;
    window.cmdFinish_Click();
    EXPECT_EQ(figure(QStringLiteral("101"), QStringLiteral("fdebit1")), QStringLiteral("70.00"));
}

TEST_F(ReversalTest, ReversePostingRefusesClosedOrUnorderedMonthsAndMonthsWithoutPostedVouchers)
{
    account(QStringLiteral("101"), {{QStringLiteral("z6"), QStringLiteral("400.00")}});
    // June 2024 and January 2025 have posted lines, so those cases cannot be refused for want of
    // one. July has just an unposted line, which leads the last case to that refusal.
    voucherLine(QStringLiteral("202406"), true);
    voucherLine(QStringLiteral("202501"), true);
    voucherLine(QStringLiteral("202407"), false);
    // Each case breaks one condition. For June, sfjz6=True means the month itself is closed, and
    // sfjz5=False means the month before is still open. The July case sets sfjz6=True so that the
    // order of closing is right and the run gets as far as looking for posted vouchers.
    expectRefusals<SYS_pzgz_Reverse>(
        QStringLiteral("ztBeginYear=2024, ztBeginMonth=1, sfjz1=False, sfjz5=True, sfjz6=False, sfncgz=False"),
        {
            {QStringLiteral("ij='2025', ue='1', sfjz1=True"), QStringLiteral("^当前月已经结账，不能进行反过账！$")},
            {QStringLiteral("ij='2025', ue='1', sfncgz=True"), QStringLiteral("^请先进行年初过账！$")},
            {QStringLiteral("ij='2024', ue='6', sfjz6=True"), QStringLiteral("^当前月已经结账，不能进行反过账！$")},
            {QStringLiteral("ij='2024', ue='6', sfjz5=False"), QStringLiteral("^请先顺序结账！$")},
            {QStringLiteral("ij='2024', ue='7', sfjz6=True"), QStringLiteral("^本期间没有凭证过账！$")},
        });
}

// With sfjz1=True a January 2025 run is refused as already closed. Here year and month equal
// ztBeginYear and ztBeginMonth, so the same flag does not stop the run and the line is unposted.
TEST_F(ReversalTest, ReversePostingInTheStartPeriodSkipsTheClosingTests)
{
    exec(QStringLiteral("UPDATE qpls SET ij='2024', ue='1', ztBeginYear=2024, ztBeginMonth=1, sfjz1=True"));
    voucherLine(QStringLiteral("202401"), true);
    SYS_pzgz_Reverse window;
    window.cmdFinish_Click();
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("fposted<>0")), 0);
}

TEST_F(ReversalTest, ReversePostingReturnsTheMonthsAssetCardsAndChangesOfThatPeriodOnly)
{
    june();
    assetsInUse();
    // Without a posted voucher in the month the run would be refused before it reached the assets.
    voucherLine(QStringLiteral("202406"), true);
    InsertRow(QStringLiteral("gdzcmxb"), {{QStringLiteral("daima"), QStringLiteral("A1")},
                                          {QStringLiteral("rzrq"), QStringLiteral("2024-6-5")},
                                          {QStringLiteral("fperiod"), QStringLiteral("202406")},
                                          {QStringLiteral("fposted"), true}});
    // Same month, but a year earlier. It must stay posted, which shows that the period is matched
    // with its year and not by month number alone.
    InsertRow(QStringLiteral("gdzcmxb"), {{QStringLiteral("daima"), QStringLiteral("A2")},
                                          {QStringLiteral("rzrq"), QStringLiteral("2023-6-5")},
                                          {QStringLiteral("fperiod"), QStringLiteral("202306")},
                                          {QStringLiteral("fposted"), true}});
    // A card with an opening value is set back to its opening figures: benweibi 1200 to 1000 and
    // ljzj 50 to 40.
    InsertRow(QStringLiteral("gdzc6"), {{QStringLiteral("daima"), QStringLiteral("A1")},
                                        {QStringLiteral("benweibi"), QStringLiteral("1200")},
                                        {QStringLiteral("qcbenweibi"), QStringLiteral("1000")},
                                        {QStringLiteral("ljzj"), QStringLiteral("50")},
                                        {QStringLiteral("qcljzj"), QStringLiteral("40")}});
    // N1 has an opening value of 0 and N2 has Null. Both count as cards without an opening and are
    // removed from gdzc6, so A1 is the one row left.
    InsertRow(QStringLiteral("gdzc6"), {{QStringLiteral("daima"), QStringLiteral("N1")},
                                        {QStringLiteral("benweibi"), QStringLiteral("800")},
                                        {QStringLiteral("qcbenweibi"), QStringLiteral("0")}});
    InsertRow(QStringLiteral("gdzc6"), {{QStringLiteral("daima"), QStringLiteral("N2")},
                                        {QStringLiteral("benweibi"), QStringLiteral("300")},
                                        {QStringLiteral("qcbenweibi"), QVariant()}});

    SYS_pzgz_Reverse window;
    window.cmdFinish_Click();

    EXPECT_EQ(text(QStringLiteral("SELECT daima FROM gdzcmxb WHERE fposted<>0")), QStringLiteral("A2"));
    EXPECT_EQ(count(QStringLiteral("gdzc6")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT benweibi & '|' & ljzj FROM gdzc6")), QStringLiteral("1000|40"));
}

TEST_F(ReversalTest, CancellingReversePostingLeavesTheBookAsItWas)
{
    june();
    account(QStringLiteral("101"), {{QStringLiteral("fdebit6"), QStringLiteral("600.00")},
                                    {QStringLiteral("z6"), QStringLiteral("400.00")}});
    voucherLine(QStringLiteral("202406"), true);
    const QString before = bookState();
    SYS_pzgz_Reverse window;
    // The click below is a direct call, so this zero timer can fire only once the window handles
    // events during its work. The cancel thus arrives in the middle of the run. The timer is tied
    // to the window and is dropped if the window goes first.
    QTimer::singleShot(0, &window, [&] { window.cmdCancel_Click(); });
    // vbOK confirms the cancel; the last test answers the same question with vbCancel to let the
    // work go on.
    env.dialogs().expectMsgBox(QStringLiteral("^真的要取消反过账吗？$"), dialogs::vbOK);
    window.cmdFinish_Click();
    EXPECT_EQ(bookState(), before);
    EXPECT_EQ(window.result(), int(QDialog::Rejected));
    EXPECT_FALSE(window.isRunning());
    // A question must not be open while the transaction is, since other operators would then have
    // to wait for the answer. The last test depends on this: there another client writes to the
    // book while the box is up.
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << "asked outside the work's transaction: " << box.text.toStdString();
}

// ---------------------------------------------------------------- reverse closing

TEST_F(ReversalTest, ReverseClosingFromJuneReopensMayAndZeroesJune)
{
    june();
    // Fills all the period columns listed for both months, 12.00 in June and 7.00 in May, so a
    // column that is forgotten or cleared in the wrong month shows up by name.
    QVariantMap figures;
    for (const char* column : {"fydebit", "sydebit", "ywdebit", "fycredit", "sycredit", "ywcredit", "fdebit", "sdebit", "wdebit",
                               "fcredit", "scredit", "wcredit", "z", "s", "w"}) {
        figures.insert(QString::fromLatin1(column) + u'6', QStringLiteral("12.00"));
        figures.insert(QString::fromLatin1(column) + u'5', QStringLiteral("7.00"));
    }
    account(QStringLiteral("101"), figures);
    account(QStringLiteral("102"), figures);
    InsertRow(QStringLiteral("jzmessage1"), {{QStringLiteral("jzyf"), QStringLiteral("4")}});
    InsertRow(QStringLiteral("jzmessage1"), {{QStringLiteral("jzyf"), QStringLiteral("5")}});
    // An unposted voucher in the month being left does not stop reverse closing; a posted one
    // does, as ReverseClosingRefusals shows.
    voucherLine(QStringLiteral("202406"), false);

    SYS_qmjz_Reverse window;
    window.cmdFinish_Click();

    // Checks the second account, so the run must have gone past the first row. June is cleared to
    // "0" here, not to the "0.00" that reverse posting writes.
    for (const QString& column : figures.keys())
        EXPECT_EQ(figure(QStringLiteral("102"), column), column.endsWith(u'6') ? QStringLiteral("0") : QStringLiteral("7.00"))
            << column.toStdString();
    // True is joined into the text as -1 and False as 0: the period is back at 5, May is open
    // again and April stays closed.
    EXPECT_EQ(text(QStringLiteral("SELECT ue & '|' & sfjz5 & '|' & sfjz4 FROM qpls")), QStringLiteral("5|0|-1"));
    EXPECT_EQ(text(QStringLiteral("SELECT jzyf FROM jzmessage1")), QStringLiteral("4"));
    EXPECT_EQ(count(QStringLiteral("jzmessage1")), 1);
}

// With sfncgz set, the current period is still December although December is closed. The run
// clears sfjz12 and sfncgz, and ue stays 12 because there is no move back to November.
TEST_F(ReversalTest, ReverseClosingWithTheYearEndPostingDueReopensDecemberOnly)
{
    exec(QStringLiteral("UPDATE qpls SET ij='2024', ue='12', ztBeginYear=2024, ztBeginMonth=1, sfncgz=True, sfjz1=True, "
                        "sfjz2=True, sfjz3=True, sfjz4=True, sfjz5=True, sfjz6=True, sfjz7=True, sfjz8=True, sfjz9=True, "
                        "sfjz10=True, sfjz11=True, sfjz12=True"));
    account(QStringLiteral("101"), {{QStringLiteral("z12"), QStringLiteral("5.00")}, {QStringLiteral("fdebit12"), QStringLiteral("5.00")}});
    InsertRow(QStringLiteral("jzmessage1"), {{QStringLiteral("jzyf"), QStringLiteral("12")}});
    InsertRow(QStringLiteral("jzmessage1"), {{QStringLiteral("jzyf"), QStringLiteral("11")}});
    // A posted voucher is no obstacle here, because December remains the current period and its
    // figures are kept: z12 is still 5.00 afterwards.
    voucherLine(QStringLiteral("202412"), true);

    SYS_qmjz_Reverse window;
    window.cmdFinish_Click();

    EXPECT_EQ(text(QStringLiteral("SELECT ue & '|' & sfjz12 & '|' & sfncgz & '|' & sfjz11 FROM qpls")), QStringLiteral("12|0|0|-1"));
    EXPECT_EQ(figure(QStringLiteral("101"), QStringLiteral("z12")), QStringLiteral("5.00"));
    EXPECT_EQ(text(QStringLiteral("SELECT jzyf FROM jzmessage1")), QStringLiteral("11"));
}

TEST_F(ReversalTest, ReverseClosingRefusals)
{
    account(QStringLiteral("101"), {{QStringLiteral("z6"), QStringLiteral("1.00")}});
    // The posted line is in July, so the June and March cases meet their own refusals and the last
    // case alone runs into this one.
    voucherLine(QStringLiteral("202407"), true);
    InsertRow(QStringLiteral("jzmessage1"), {{QStringLiteral("jzyf"), QStringLiteral("5")}});
    const QString acrossPeriods = QStringLiteral("^不能跨期间反结账，请先调整会计期间！$");
    // The June cases show two separate conditions: sfjz5=False leaves no closed month to reopen,
    // while sfjz6=True means the chosen period is itself closed. The July case sets sfjz6=True to
    // pass the first of these and is then stopped by the posted line of 202407.
    expectRefusals<SYS_qmjz_Reverse>(
        QStringLiteral("ztBeginYear=2024, ztBeginMonth=1, sfjz1=False, sfjz4=False, sfjz5=True, sfjz6=False, sfncgz=False"),
        {
            {QStringLiteral("ij='2025', ue='1'"), QStringLiteral("^已到年初，不能进行反结账。$")},
            {QStringLiteral("ij='2025', ue='1', sfjz1=True"), acrossPeriods},
            {QStringLiteral("ij='2024', ue='3', ztBeginMonth=3"), QStringLiteral("^已是账套启用期间，不能进行反结账！$")},
            {QStringLiteral("ij='2024', ue='3', ztBeginMonth=3, sfjz4=True"), acrossPeriods},
            {QStringLiteral("ij='2024', ue='6', sfjz5=False"), QStringLiteral("^上月未结账，不能进行反结账。$")},
            {QStringLiteral("ij='2024', ue='6', sfjz6=True"), acrossPeriods},
            {QStringLiteral("ij='2024', ue='7', sfjz6=True"), QStringLiteral("^本期已有凭证过账，请先进行反过账！$")},
        });
}

TEST_F(ReversalTest, ReverseClosingRefusesAPostedInventoryDocumentOfTheMonth)
{
    june();
    // The date lies in June and GZBJ is set. The settings are those with which reverse closing
    // from June succeeds above, so this document is what causes the refusal.
    InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("R001")},
                                          {QStringLiteral("DJLX"), QStringLiteral("J01")},
                                          {QStringLiteral("FSRQ"), QStringLiteral("2024-6-3")},
                                          {QStringLiteral("GZBJ"), true}});
    const QString before = bookState();
    SYS_qmjz_Reverse window;
    env.dialogs().expectMsgBox(QStringLiteral("^本期进销存已有单据过账，请先进行进销存反过账！$"), dialogs::vbOK);
    window.cmdFinish_Click();
    EXPECT_EQ(bookState(), before);
}

TEST_F(ReversalTest, ReverseClosingNeedsTheOperatorsPassword)
{
    june();
    ValidationErrors errors;
    // Stops the test if the password cannot be stored, since the refusal of a wrong one would then
    // prove nothing.
    ASSERT_TRUE(FactoryBll::NewUserBLL()->SetFirstPassword(mdlGlobal::gstrUserName, QStringLiteral("mima123"),
                                                           QStringLiteral("mima123"), errors));
    const QString before = bookState();
    SYS_qmjz_Reverse window;
    window.setPassword(QStringLiteral("wrong"));
    env.dialogs().expectMsgBox(QStringLiteral("请输入正确的用户密码"), dialogs::vbOK);
    window.cmdFinish_Click();
    EXPECT_EQ(bookState(), before);

    // The same window is used again, so a refused password must leave it able to run a second
    // time.
    window.setPassword(QStringLiteral("mima123"));
    window.cmdFinish_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT ue FROM qpls")), QStringLiteral("5"));
}

TEST_F(ReversalTest, ReverseClosingDropsTheDepreciationVoucherOnlyWhenTheUserAgrees)
{
    june();
    assetsInUse();
    // A day other than 1, so that the reset of ri to 1 at the end can be seen.
    exec(QStringLiteral("UPDATE qpls SET ri=15"));
    voucherLine(QStringLiteral("202406"), false, {{QStringLiteral("fmodule"), QStringLiteral("FD")}, {QStringLiteral("fgroup"), QStringLiteral("记")},
                                                  {QStringLiteral("fnum"), QStringLiteral("12")}, {QStringLiteral("ue"), QStringLiteral("6")}});
    // Numbers 9 and 10 remain once voucher 12 is gone. The counter pzh6 must fall to 10, the
    // highest by value; compared as text, "9" would come out above "10".
    voucherLine(QStringLiteral("202406"), false, {{QStringLiteral("fgroup"), QStringLiteral("记")},
                                                  {QStringLiteral("fnum"), QStringLiteral("9")}, {QStringLiteral("ue"), QStringLiteral("6")}});
    voucherLine(QStringLiteral("202406"), false, {{QStringLiteral("fgroup"), QStringLiteral("记")},
                                                  {QStringLiteral("fnum"), QStringLiteral("10")}, {QStringLiteral("ue"), QStringLiteral("6")}});
    exec(QStringLiteral("DELETE FROM m4box"));
    InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QStringLiteral("记")}, {QStringLiteral("pzh6"), 12}});
    InsertRow(QStringLiteral("gdzc6"), {{QStringLiteral("daima"), QStringLiteral("A1")}});
    const QString question = QStringLiteral("^本期已计提折旧，反结账将删除本期计提折旧凭证，是否继续？$");

    const QString before = bookState();
    {
        // The first window lives in its own block and is gone before the second attempt. Answering
        // no must keep the voucher, the counter, the card and the day, all of which bookState()
        // covers.
        SYS_qmjz_Reverse window;
        env.dialogs().expectMsgBox(question, dialogs::vbNo);
        window.cmdFinish_Click();
        EXPECT_EQ(window.result(), int(QDialog::Rejected));
    }
    EXPECT_EQ(bookState(), before);

    SYS_qmjz_Reverse window;
    env.dialogs().expectMsgBox(question, dialogs::vbYes);
    window.cmdFinish_Click();
    // The voucher marked FD goes, and the two ordinary ones stay.
    EXPECT_EQ(count(QStringLiteral("xpzk"), QStringLiteral("fmodule='FD'")), 0);
    EXPECT_EQ(count(QStringLiteral("xpzk")), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT pzh6 FROM m4box")), QStringLiteral("10"));
    EXPECT_EQ(count(QStringLiteral("gdzc6")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT ri & '|' & ue FROM qpls")), QStringLiteral("1|5"));
    // The recorded boxes are not cleared between the two attempts, so this covers both the refused
    // and the accepted question.
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << "asked outside the work's transaction: " << box.text.toStdString();
}

TEST_F(ReversalTest, ReverseClosingDropsTheCostSnapshotOfTheMonthItLeaves)
{
    june();
    InsertRow(QStringLiteral("jxcinitialize"), {{QStringLiteral("sfqyjxc"), true},
                                                {QStringLiteral("beginyear"), QStringLiteral("2024")},
                                                {QStringLiteral("beginue"), QStringLiteral("1")}});
    // FSRQ holds the month number as text here, not a date. Leaving June must delete the row of 6
    // and keep that of 5.
    for (const char* month : {"5", "6"})
        InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("CHDM"), QStringLiteral("C1")}, {QStringLiteral("CKDM"), QStringLiteral("K1")},
                                               {QStringLiteral("SL"), QStringLiteral("1")}, {QStringLiteral("DJ"), QStringLiteral("2")},
                                               {QStringLiteral("JE"), QStringLiteral("2")}, {QStringLiteral("FSRQ"), QString::fromLatin1(month)}});
    SYS_qmjz_Reverse window;
    window.cmdFinish_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT fsrq FROM jxckcgcb")), QStringLiteral("5"));
    EXPECT_EQ(count(QStringLiteral("jxckcgcb")), 1);
}

// ---------------------------------------------------------------- another operator while a question waits

// A question of either tool waits while another operator changes the book; after the answer the tool
// asks its checks again inside the work and refuses with its own words, the book as the other left it.
TEST_F(ReversalTest, WhatAnotherOperatorDidWhileAQuestionWaitedIsCheckedAgain)
{
    struct Case {
        const char* what;
        bool closing;          // reverse closing, else reverse posting
        bool depreciation;     // a depreciation voucher of June is there before the start
        bool cancelDuringWork; // the question is the cancel's ("真的要取消…吗？"), answered "go on"
        const char* meanwhile; // the other operator's statement
        // Plain text without anchors; ^ and $ are added when the box is announced.
        const char* refusal;
    };
    // The voucher with fnum 2 is unposted at the start, so posting it breaks a condition that held
    // when the run began. In the second case the depreciation voucher appears after the point
    // where the user would have been asked about it, so the run has to refuse instead of deleting
    // it unasked. In the last case the other operator has unposted the vouchers first and nothing
    // is left to reverse.
    const Case cases[] = {
        {"ClosingCancelQuestionThenAPosting", true, false, true, "UPDATE xpzk SET fposted=True WHERE fnum='2'",
         "本期已有凭证过账，请先进行反过账！"},
        {"ClosingCancelQuestionThenADepreciationVoucher", true, false, true,
         "INSERT INTO xpzk (fperiod, fposted, facctid, fmodule, fgroup, fnum, ue) VALUES ('202406', False, '101', 'FD', '记', '3', '6')",
         "本期的计提折旧凭证已被其他用户生成，请重新反结账！"},
        {"ClosingDepreciationQuestionThenAPosting", true, true, false, "UPDATE xpzk SET fposted=True WHERE fnum='2'",
         "本期已有凭证过账，请先进行反过账！"},
        {"PostingCancelQuestionThenAClosing", false, false, true, "UPDATE qpls SET sfjz6=True", "当前月已经结账，不能进行反过账！"},
        {"PostingCancelQuestionThenAReversePosting", false, false, true, "UPDATE xpzk SET fposted=False",
         "本期间没有凭证过账！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the same starting book again and again, so it must undo whatever a previous case
        // or the other operator left, including sfjz6, which one case sets and june() does not
        // touch.
        const auto june6 = [&c] {
            exec(QStringLiteral("DELETE FROM xpzk"));
            exec(QStringLiteral("DELETE FROM qpyeyjlj"));
            exec(QStringLiteral("DELETE FROM GdzcInitialize"));
            exec(QStringLiteral("UPDATE qpls SET sfjz6=False, sfncgz=False, ri=15"));
            june();
            assetsInUse();
            account(QStringLiteral("101"), {{QStringLiteral("fdebit6"), QStringLiteral("600.00")}, {QStringLiteral("z6"), QStringLiteral("400.00")}});
            // Voucher 1 is posted for reverse posting, which needs a posted line, and unposted for
            // reverse closing, which refuses one.
            voucherLine(QStringLiteral("202406"), !c.closing, {{QStringLiteral("fgroup"), QStringLiteral("记")}, {QStringLiteral("fnum"), QStringLiteral("1")}});
            voucherLine(QStringLiteral("202406"), false, {{QStringLiteral("fgroup"), QStringLiteral("记")}, {QStringLiteral("fnum"), QStringLiteral("2")}});
            if (c.depreciation)
                voucherLine(QStringLiteral("202406"), false, {{QStringLiteral("fmodule"), QStringLiteral("FD")}, {QStringLiteral("fnum"), QStringLiteral("3")}});
        };
        // Writes through a second client on the same book file and requires the write to succeed
        // at once, which it could not if the waiting tool still held a lock. A failed ASSERT_TRUE
        // leaves this lambda only, but still marks the test as failed.
        const auto meanwhile = [&c] { ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QString::fromUtf8(c.meanwhile))); };
        // A rehearsal without any window: the other operator's change is applied to the fresh book
        // and the outcome recorded, then the book is rebuilt. The real run must end in this same
        // state, with the other's change kept and none of the tool's own.
        june6();
        meanwhile();
        const QString asTheOtherLeftIt = bookState();
        june6();

        // The pointer owns the window, while finish keeps a plain pointer to the concrete type for
        // its cmdFinish_Click. finish may therefore be called only as long as window holds the
        // object.
        std::unique_ptr<ReversalWindow> window;
        std::function<void()> finish;
        if (c.closing) {
            auto* closing = new SYS_qmjz_Reverse;
            window.reset(closing);
            finish = [closing] { closing->cmdFinish_Click(); };
        } else {
            auto* posting = new SYS_pzgz_Reverse;
            window.reset(posting);
            finish = [posting] { posting->cmdFinish_Click(); };
        }
        // The other operator's write is passed as the action to run while this question is open,
        // before the yes takes effect.
        if (c.depreciation)
            env.dialogs().expectMsgBox(QStringLiteral("^本期已计提折旧"), dialogs::vbYes, meanwhile);
        if (c.cancelDuringWork) {
            QTimer::singleShot(0, window.get(), [&window] { window->cmdCancel_Click(); });
            // vbCancel turns the cancel down, so the work resumes after the other operator's
            // change and has to repeat its checks.
            env.dialogs().expectMsgBox(c.closing ? QStringLiteral("^真的要取消反结账吗？$") : QStringLiteral("^真的要取消反过账吗？$"),
                                       dialogs::vbCancel, meanwhile);
        }
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.refusal) + u'$', dialogs::vbOK);
        finish();
        EXPECT_EQ(bookState(), asTheOtherLeftIt);
        EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbExclamation);
        EXPECT_FALSE(window->isRunning());
        for (const testsupport::RecordedBox& box : env.dialogs().recorded())
            EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
        // Drops this case's boxes, so that last() and the loop above see just those of the next
        // one.
        env.dialogs().clear();
    }
}
