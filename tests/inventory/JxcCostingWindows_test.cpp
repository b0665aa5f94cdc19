// The posting wizard (KV_过帐) and the reverse-posting window (KV_反过帐) opened by name on a real
// book of March 2024: the period rule, the posting order, the run and its messages, the undo.
#include "inventory/posting/JxcPostingWizard.h"
#include "inventory/posting/JxcReversePosting.h"

#include "InventoryBook.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

using inventorytest::InventoryBookTest;

// Each test fills the document tables, opens a window through the form registry by its name and
// drives it by calling its methods directly. A message box is expected, together with its answer,
// before the call that raises it, because the answer has to be ready when the box comes up. The
// outcome is read back by SQL: jxcgczb holds one header for a document, with gzbj as its posted
// flag, and jxcgcfb holds the lines. SetUp leaves March 2024 as a month that the period rule lets
// through.
class PostingWindowTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("1"));
        setPeriod(2024, 3);
        // Without sfjz2 the period rule refuses March with the message about closing in order, as
        // the second case of the period test shows. The value -1 is how a true Yes/No field is
        // stored.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz1]=-1, [sfjz2]=-1"));
        addWarehouse(QStringLiteral("A"));
        addItem(QStringLiteral("001"), QStringLiteral("F01"));
    }
    // Ownership moves from the registry's QDialog pointer to one of the window's own type, so
    // release() gives up the first owner before the second takes over and the dialog is deleted
    // once. The checks are EXPECT, since ASSERT can't be used in a function that returns a value.
    template <typename Window>
    static std::unique_ptr<Window> open(const QString& name)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(name);
        EXPECT_TRUE(window) << name.toStdString();
        auto* typed = dynamic_cast<Window*>(window.get());
        EXPECT_TRUE(typed);
        window.release();
        return std::unique_ptr<Window>(typed);
    }
    // Writes a header and its single line: one unit of item 001 in warehouse A, dated 8 March
    // 2024. Here id and smallid are given separately, because the tests on posting order need
    // numbers with gaps.
    static void document(const QString& type, const QString& number, int id, int smallid, bool posted, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("id"), id},
                        {QStringLiteral("fsrq"), QStringLiteral("2024-3-8")}, {QStringLiteral("smallid"), smallid},
                        {QStringLiteral("gzbj"), posted}, {QStringLiteral("cka"), QStringLiteral("A")}};
        // Inserting into a QVariantMap replaces the value of a key that is already there, so extra
        // can override a default column as well as add one.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgczb"), row);
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type},
                                                          {QStringLiteral("sxh"), 1}, {QStringLiteral("hwdm"), QStringLiteral("001")},
                                                          {QStringLiteral("sl"), QStringLiteral("1")}});
    }
    static QString smallid(const QString& number)
    {
        return text(QStringLiteral("SELECT [smallid] FROM [jxcgczb] WHERE [dh]=%1").arg(mdlDAO::QuoteSql(number)));
    }
    // Cuts an entry down to the word before its first blank and the text after its first bar, so
    // whatever stands between them does not matter to the comparison. An entry that starts with
    // 销售出库单 and a blank and has S1 after the bar becomes 销售出库单|S1.
    static QStringList listed(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text().section(QLatin1Char(' '), 0, 0) + QLatin1Char('|') + list.item(i)->text().section(QLatin1Char('|'), 1);
        return out;
    }
};

TEST_F(PostingWindowTest, PeriodRuleRefusesClosedOutOfOrderAndEarlyMonths)
{
    struct Case {
        const char* beginYear;
        const char* beginMonth;
        int month;
        const char* closed; // months closed, as "sfjzN" columns
        const char* expected;
    };
    // The start month counts together with its year: May 2023 lies before March 2024 and lets it
    // through, May 2024 lies after it and refuses. That fourth case has February open too, yet
    // gets the message about the start, so the start is checked before the closing order. In the
    // third case January is open and March is still allowed, so just the month before is looked
    // at.
    const Case cases[] = {
        {"2023", "5", 1, "sfjz1", "当前月已结账，故不可%1！"},
        {"2023", "5", 3, "", "顺序结账，才可%1！"},
        {"2023", "5", 3, "sfjz2", ""},
        {"2024", "5", 3, "", "当前月小于进销存启用期间，故不可%1！"},
        {"2024", "1", 3, "sfjz2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINYEAR]=%1, [BEGINUE]=%2")
                               .arg(mdlDAO::QuoteSql(QString::fromLatin1(c.beginYear)), mdlDAO::QuoteSql(QString::fromLatin1(c.beginMonth))));
        // The three flags are cleared in every round, otherwise a month closed for one case would
        // still be closed in the next.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [ue]='%1', [ztbeginMonth]='1', [sfjz1]=0, [sfjz2]=0, [sfjz3]=0").arg(c.month));
        // An empty name would give the column [] and break the statement, so a case without a
        // closed month skips the update.
        if (*c.closed)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [%1]=-1").arg(QString::fromLatin1(c.closed)));
        // Posting and reverse posting share one rule and differ just in the word put into the
        // message.
        for (const char* verb : {"过账", "反过账"}) {
            const auto verdict = JxcPostingPeriod::Check(QString::fromUtf8(verb));
            const QString expected = QString::fromUtf8(c.expected).arg(QString::fromUtf8(verb));
            EXPECT_EQ(verdict.allowed, expected.isEmpty());
            EXPECT_EQ(verdict.message, *c.expected ? expected : QString());
        }
    }
}

// The posted documents hold 1, 2 and 7, so the new numbers start at 8, after the highest of them.
// Counting the posted documents would give 4 and place the new ones before P3.
TEST_F(PostingWindowTest, StoringTheOrderNumbersAfterThePostedDocuments)
{
    document(QStringLiteral("J03"), QStringLiteral("P1"), 1, 1, true);
    document(QStringLiteral("J03"), QStringLiteral("P2"), 2, 2, true);
    document(QStringLiteral("J13"), QStringLiteral("P3"), 1, 7, true);
    // R1 is a simplified document in a book whose own Edition is not set here, so the list shows
    // the long name.
    document(QStringLiteral("J15"), QStringLiteral("R1"), 1, 3, false, {{QStringLiteral("Edition"), 1}});
    document(QStringLiteral("J13"), QStringLiteral("S1"), 2, 4, false);
    auto wizard = open<JxcPostingWizard>(QStringLiteral("KV_过帐"));

    wizard->Forward();
    // The list follows smallid, 3 before 4, and leaves out the three posted documents.
    EXPECT_EQ(listed(*wizard->List1), (QStringList{QStringLiteral("销售退货入库单|R1"), QStringLiteral("销售出库单|S1")}));
    wizard->MovePostingRow(0); // the first row does not move up, but the order counts as changed
    EXPECT_TRUE(wizard->Changed());
    // Moving the second row up puts S1 ahead of R1, so S1 gets 8 and R1 gets 9 when the order is
    // stored.
    wizard->MovePostingRow(1);
    // Leaving the page with a changed order raises this question; answering yes is what writes the
    // new numbers.
    env.dialogs().expectMsgBox(QStringLiteral("^是否保存所做的修改？$"), dialogs::vbYes);
    wizard->Forward();

    EXPECT_EQ(wizard->Page(), 3);
    EXPECT_EQ(smallid(QStringLiteral("S1")), QStringLiteral("8"));
    EXPECT_EQ(smallid(QStringLiteral("R1")), QStringLiteral("9"));
    EXPECT_EQ(smallid(QStringLiteral("P3")), QStringLiteral("7"));
}

TEST_F(PostingWindowTest, SimplifiedNamesOnlyWhenBookAndDocumentAreSimplified)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=1"));
    document(QStringLiteral("J15"), QStringLiteral("R1"), 1, 1, false, {{QStringLiteral("Edition"), 1}});
    document(QStringLiteral("J15"), QStringLiteral("R2"), 2, 2, false);
    auto wizard = open<JxcPostingWizard>(QStringLiteral("KV_过帐"));

    wizard->Forward();

    EXPECT_EQ(listed(*wizard->List1), (QStringList{QStringLiteral("销售退货单|R1"), QStringLiteral("销售退货入库单|R2")}));
}

// The one document is posted already. The order is left untouched on the way, so no question about
// saving is expected before the third Forward, which starts the run and ends with the dialog
// accepted.
TEST_F(PostingWindowTest, NothingToPostIsSaid)
{
    document(QStringLiteral("J13"), QStringLiteral("S1"), 1, 1, true);
    auto wizard = open<JxcPostingWizard>(QStringLiteral("KV_过帐"));
    wizard->Forward();
    wizard->Forward();
    env.dialogs().expectMsgBox(QStringLiteral("^本月没有需要过账的单据！$"), dialogs::vbOK);

    wizard->Forward();

    EXPECT_EQ(wizard->result(), QDialog::Accepted);
}

TEST_F(PostingWindowTest, PostingCostsAndMarksTheMonth)
{
    // In the layer table fsrq holds the month number as text, not a date as it does in the
    // headers.
    testsupport::InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("chdm"), QStringLiteral("001")}, {QStringLiteral("ckdm"), QStringLiteral("A")},
                                                        {QStringLiteral("sl"), QStringLiteral("5")}, {QStringLiteral("dj"), QStringLiteral("10")},
                                                        {QStringLiteral("je"), QStringLiteral("50.00")}, {QStringLiteral("pc"), QStringLiteral("1")},
                                                        {QStringLiteral("fsrq"), QStringLiteral("3")}});
    document(QStringLiteral("J13"), QStringLiteral("S1"), 1, 1, false);
    auto wizard = open<JxcPostingWizard>(QStringLiteral("KV_过帐"));
    wizard->Forward();
    wizard->Forward();
    env.dialogs().expectMsgBox(QStringLiteral("^过账完毕！$"), dialogs::vbOK);

    wizard->Forward();

    EXPECT_EQ(env.dialogs().recorded().value(0).icon, dialogs::vbInformation) << "a finished posting is news, not a warning";
    EXPECT_EQ(text(QStringLiteral("SELECT [danjia] & '/' & [qian] FROM [jxcgcfb] WHERE [dh]='S1'")), QStringLiteral("10.00/10.00"));
    // Joined with & the flag reads -1 or 0, while selected alone it reads True or False; the tests
    // use both forms. The total zhj is in cents, so 10.00 is stored as 1000.
    EXPECT_EQ(text(QStringLiteral("SELECT [gzbj] & '/' & [zhj] FROM [jxcgczb] WHERE [dh]='S1'")), QStringLiteral("-1/1000"));
}

// S1 holds a line of 001, which has a method, and a line of 002, which has none. The pattern wants
// 002 directly after the line break, so 001 must not be listed, and the whole document stays
// unposted.
TEST_F(PostingWindowTest, AnItemWithoutAMethodStopsPostingWithItsCode)
{
    addItem(QStringLiteral("002"), QStringLiteral("F06"));
    document(QStringLiteral("J13"), QStringLiteral("S1"), 1, 1, false);
    testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("dh"), QStringLiteral("S1")}, {QStringLiteral("djlx"), QStringLiteral("J13")},
                                                      {QStringLiteral("sxh"), 2}, {QStringLiteral("hwdm"), QStringLiteral("002")},
                                                      {QStringLiteral("sl"), QStringLiteral("1")}});
    auto wizard = open<JxcPostingWizard>(QStringLiteral("KV_过帐"));
    wizard->Forward();
    wizard->Forward();
    env.dialogs().expectMsgBox(QStringLiteral("没有设置计价方法.*\\n002$"), dialogs::vbOK);

    wizard->Forward();

    EXPECT_EQ(text(QStringLiteral("SELECT [gzbj] FROM [jxcgczb] WHERE [dh]='S1'")), QStringLiteral("False"));
}

TEST_F(PostingWindowTest, ReversePostingNeedsAPostedDocument)
{
    document(QStringLiteral("J13"), QStringLiteral("S1"), 1, 1, false);
    auto window = open<JxcReversePosting>(QStringLiteral("KV_反过帐"));
    env.dialogs().expectMsgBox(QStringLiteral("^本期间没有单据过账！$"), dialogs::vbOK);

    window->Reverse();
}

// Vouchers 5 and 6 belong to March 2024 and voucher 7 to March 2023. If voucher 7 were counted,
// the list would have three rows and the first message would speak of a posted voucher instead of
// a checked one.
TEST_F(PostingWindowTest, CheckedCarryForwardVouchersStopTheUndoPostedFirst)
{
    document(QStringLiteral("J13"), QStringLiteral("S1"), 1, 1, true, {{QStringLiteral("zhj"), QStringLiteral("1000")}});
    for (int number : {5, 6}) {
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("kv%1").arg(number)},
                                                          {QStringLiteral("djlx"), QStringLiteral("结转存货成本")},
                                                          {QStringLiteral("fsrq"), QStringLiteral("2024-3-31")},
                                                          {QStringLiteral("pzlx"), QStringLiteral("记")},
                                                          {QStringLiteral("pzh"), QString::number(number)}});
    }
    // The same word and number in March of another year is not this month's voucher.
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("kv7")}, {QStringLiteral("djlx"), QStringLiteral("结转存货成本")},
                                                      {QStringLiteral("fsrq"), QStringLiteral("2023-3-31")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
                                                      {QStringLiteral("pzh"), QStringLiteral("7")}});
    addVoucherLine(QStringLiteral("1001"), 5, {{QStringLiteral("fchecker"), QStringLiteral("张三")}});
    addVoucherLine(QStringLiteral("1001"), 7, {{QStringLiteral("fposted"), true}, {QStringLiteral("fchecker"), QStringLiteral("张三")}});

    auto window = open<JxcReversePosting>(QStringLiteral("KV_反过帐"));
    // This has to be an ASSERT, because item(0) of an empty list is null and the next line reads
    // through it.
    ASSERT_EQ(window->List1->count(), 2);
    EXPECT_EQ(window->List1->item(0)->text(), QStringLiteral("存货成本:   记 - 5"));
    // With the box ticked the window does not ask whether to keep the vouchers, as it does in the
    // next test, but looks at whether they are checked or posted.
    window->chkDelet->setChecked(true);
    env.dialogs().expectMsgBox(QStringLiteral("^结转存货成本生成的凭证已审核，进销存不能反过账！$"), dialogs::vbOK);
    window->Reverse();
    EXPECT_EQ(text(QStringLiteral("SELECT [gzbj] FROM [jxcgczb] WHERE [dh]='S1'")), QStringLiteral("True"));

    // Voucher 5 is still checked and has the lower number, yet the message now names the posted
    // state, so posted vouchers are looked for before checked ones.
    addVoucherLine(QStringLiteral("1001"), 6, {{QStringLiteral("fposted"), true}});
    auto again = open<JxcReversePosting>(QStringLiteral("KV_反过帐"));
    again->chkDelet->setChecked(true);
    env.dialogs().expectMsgBox(QStringLiteral("^结转存货成本生成的凭证已过账，进销存不能反过账！$"), dialogs::vbOK);
    again->Reverse();
    EXPECT_EQ(text(QStringLiteral("SELECT [gzbj] FROM [jxcgczb] WHERE [dh]='S1'")), QStringLiteral("True"));
}

// The box stays unticked here. Answering no has to leave S1 posted, and answering yes carries the
// undo through to its closing message.
TEST_F(PostingWindowTest, KeepingCarryForwardVouchersIsAskedFirst)
{
    document(QStringLiteral("J13"), QStringLiteral("S1"), 1, 1, true, {{QStringLiteral("zhj"), QStringLiteral("1000")}});
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("kv")}, {QStringLiteral("djlx"), QStringLiteral("结转存货成本")},
                                                      {QStringLiteral("fsrq"), QStringLiteral("2024-3-31")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
                                                      {QStringLiteral("pzh"), QStringLiteral("5")}});
    auto window = open<JxcReversePosting>(QStringLiteral("KV_反过帐"));
    env.dialogs().expectMsgBox(QStringLiteral("是否保留这些凭证继续反过账？$"), dialogs::vbNo);
    window->Reverse();
    EXPECT_EQ(text(QStringLiteral("SELECT [gzbj] FROM [jxcgczb] WHERE [dh]='S1'")), QStringLiteral("True"));

    auto again = open<JxcReversePosting>(QStringLiteral("KV_反过帐"));
    env.dialogs().expectMsgBox(QStringLiteral("是否保留这些凭证继续反过账？$"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^反过账完毕！$"), dialogs::vbOK);
    again->Reverse();
    // The undo empties zhj as well as clearing the flag; a total set to zero would read 0/0.
    EXPECT_EQ(text(QStringLiteral("SELECT [gzbj] & '/' & Nz([zhj],'') FROM [jxcgczb] WHERE [dh]='S1'")), QStringLiteral("0/"));
}

} // namespace
