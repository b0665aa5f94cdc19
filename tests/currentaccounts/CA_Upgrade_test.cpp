// Switching current-account management on: kinds passed down to sub-accounts, the stored kinds, start
// period and opening write-off amounts, and the backup taken first.
#include "CurrentAccountFixture.h"

#include "core/FormRegistry.h"
#include "core/HandOver.h"
#include "core/LoadedRecord.h"
#include "currentaccounts/CA_Upgrade.h"
#include "currentaccounts/store/CurrentAccountStart.h"
#include "platform/app/App.h"

#include <QDirIterator>
#include <functional>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Puts the book in the state before the switch, with management off and no kind stored, then
// drives CA_Upgrade through its methods or its button and reads the result back from the grid,
// qpls and qpyeyjlj. Kinds are picked by grid row, spread to the accounts below and are stored
// once Upgrade() has been confirmed. Expected message boxes are queued before the call that raises
// them, in the order they appear. The outcome comes back through HandOver's moduleResult, shared
// state that SetUp presets. ProposedKind is checked by itself, without a book.
class UpgradeTest : public catest::CurrentAccountTest {
protected:
    void SetUp() override
    {
        CurrentAccountTest::SetUp();
        // Start year and month are set to Null, which joins into text as nothing: a book still off
        // reads "0||", and a year or month found later was written by an upgrade.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqywlgl = False, wlqyn = Null, wlqyy = Null"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET wlsx = ''"));
        const QVariantMap current{{QStringLiteral("kmxz"), QStringLiteral("往来科目")}};
        // 1122 gets two shapes of child, the longer code 112201 and the sub-account 1122-01. 1123
        // is no child of it, so a kind that spread too far would show there.
        addAccount(QStringLiteral("112201"), QStringLiteral("甲公司"), QStringLiteral("1122"), current);
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("客户一"),
                      QStringLiteral("客户"), current);
        addAccount(QStringLiteral("1123"), QStringLiteral("预付账款"), {}, current);
        // Preset to the good outcome, so a "Fail" read later was set by the window under test.
        HandOver::current().moduleResult = QStringLiteral("Succeed");
    }

    // Reads code and kind from columns 0 and 2. Grid items count from 0 but chooseKind counts rows
    // from 1, so the first entry here is chooseKind's row 1.
    static QStringList kinds(const CA_Upgrade& window)
    {
        QStringList out;
        for (int r = 0; r < window.grdCAList->rowCount(); ++r)
            out << window.grdCAList->item(r, 0)->text() + u'=' + window.grdCAList->item(r, 2)->text();
        return out;
    }

    // Searches the whole application folder, subfolders included, and matches on the full path. A
    // backup left there by an earlier run would be counted too.
    static QStringList backups()
    {
        QStringList out;
        QDirIterator it(app::appPath(QString()), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString name = it.next(); name.contains(QStringLiteral("往来管理升级")))
                out << name;
        return out;
    }
};

TEST_F(UpgradeTest, AKindPassesToTheLongerCodesBelowItOnly)
{
    CA_Upgrade window;
    // Row 1 is 1122. Both children take its new kind, while 1123 keeps the 预付账款 proposed when the
    // window was built.
    window.chooseKind(1, QStringLiteral("预收账款"));
    EXPECT_EQ(kinds(window), (QStringList{QStringLiteral("1122=预收账款"), QStringLiteral("1122-01=预收账款"),
                                          QStringLiteral("112201=预收账款"), QStringLiteral("1123=预付账款")}));
    EXPECT_EQ(window.lblShow->text(), QStringLiteral("科目【1122】的往来类别选定为：预收账款"));
}

TEST(UpgradeProposal, TheNameTellsTheKindElseTheStandardCode)
{
    // 1221 其他应收款 is settled by its name. 华东公司 names no kind, so 112205 falls back on the start of
    // its code, 1122, and becomes 应收账款. 1811 matches neither way and stays empty, which leaves the
    // choice to the user.
    const struct {
        const char* code;
        const char* name;
        const char* kind;
    } cases[] = {{"1122", "应收账款", "应收账款"}, {"1123", "预付账款", "预付账款"}, {"2202", "应付账款", "应付账款"},
                 {"2203", "预收账款", "预收账款"}, {"1221", "其他应收款", "应收账款"}, {"2241", "其他应付款", "应付账款"},
                 {"1131", "应收账款", "应收账款"}, {"2131", "预收账款", "预收账款"}, {"112205", "华东公司", "应收账款"},
                 {"220301", "老客户", "预收账款"},  {"1811", "内部往来", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CA_Upgrade::ProposedKind(QString::fromLatin1(c.code), QString::fromUtf8(c.name)), QString::fromUtf8(c.kind))
            << c.code << " " << c.name;
}

// The window opened by name on a usual chart proposes every kind, so that 升级 works at once as its
// hint says; a kind already stored is kept, and a sub-account follows its parent.
TEST_F(UpgradeTest, UpgradeWorksAtOnceOnTheProposedKinds)
{
    const QVariantMap current{{QStringLiteral("kmxz"), QStringLiteral("往来科目")}};
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, current);
    addAccount(QStringLiteral("220201"), QStringLiteral("乙公司"), QStringLiteral("2202"), current);
    addAccount(QStringLiteral("2203"), QStringLiteral("预收账款"), {}, current);
    addAccount(QStringLiteral("2241"), QStringLiteral("其他应付款"), {}, current);
    // The stored kind contradicts both name and code of 2203, which would propose 预收账款. Finding
    // 应付账款 after the upgrade therefore proves that a stored kind wins over the proposal.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET wlsx = '应付账款' WHERE Facctid = '2203'"));
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("CA_Upgrade"));
    ASSERT_TRUE(window);
    window->show();
    // Queued before the click, because the click runs the whole upgrade, question included, before
    // it returns.
    boxes.expectMsgBox(QStringLiteral("真的要进行升级吗？"), dialogs::vbYes);
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdUpgrade")), Qt::LeftButton);

    EXPECT_EQ(HandOver::current().moduleResult, QStringLiteral("Succeed"));
    // Joining with '' turns the yes/no field into text, where True reads as -1 and False as 0.
    EXPECT_EQ(text(QStringLiteral("SELECT sfqywlgl & '' FROM qpls")), QStringLiteral("-1"));
    const struct {
        const char* code;
        const char* kind;
    } stored[] = {{"1122", "应收账款"}, {"1122-01", "应收账款"}, {"1123", "预付账款"}, {"2202", "应付账款"},
                  {"220201", "应付账款"}, {"2203", "应付账款"}, {"2241", "应付账款"}};
    for (const auto& s : stored)
        EXPECT_EQ(balance(QString::fromLatin1(s.code), QStringLiteral("wlsx")), QString::fromUtf8(s.kind)) << s.code;
}

TEST_F(UpgradeTest, UpgradeStoresKindsStartPeriodAndOpeningsAfterABackup)
{
    // z4 is the balance carried into May. With May as the start period the upgrade copies it to
    // wlqcs, so 300 here must come back as 300 there.
    setBalance(QStringLiteral("1122-01"), {{QStringLiteral("z4"), QStringLiteral("300")}});
    CA_Upgrade window;
    window.chooseKind(1, QStringLiteral("应收账款"));
    // Row 4 is 1123: the list runs 1122, 1122-01, 112201, 1123. Adding an account with a lower
    // code to SetUp would shift these row numbers.
    window.chooseKind(4, QStringLiteral("预付账款"));
    boxes.expectMsgBox(QStringLiteral("真的要进行升级吗？"), dialogs::vbYes);
    ASSERT_TRUE(window.Upgrade());

    EXPECT_EQ(HandOver::current().moduleResult, QStringLiteral("Succeed"));
    EXPECT_EQ(text(QStringLiteral("SELECT sfqywlgl & '|' & wlqyn & '|' & wlqyy FROM qpls")), QStringLiteral("-1|2024|5"));
    EXPECT_EQ(balance(QStringLiteral("1122-01"), QStringLiteral("wlsx")), QStringLiteral("应收账款"));
    EXPECT_EQ(balance(QStringLiteral("1123"), QStringLiteral("wlsx")), QStringLiteral("预付账款"));
    EXPECT_EQ(balance(QStringLiteral("1122-01"), QStringLiteral("wlqcs")), QStringLiteral("300"));
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(UpgradeTest, AnAccountWithoutKindStopsTheUpgradeAndCancelReportsFailure)
{
    // Neither the name nor the code of 1811 yields a proposal, so its kind is still empty when the
    // upgrade starts.
    addAccount(QStringLiteral("1811"), QStringLiteral("内部往来"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    CA_Upgrade window;
    window.chooseKind(1, QStringLiteral("应收账款"));
    // No confirmation is queued: the missing kind is found before the question is asked, and so
    // before the backup and any write.
    boxes.expectMsgBox(QStringLiteral("请选择会计科目【1811：内部往来】的往来类别！"), dialogs::vbOK);
    EXPECT_FALSE(window.Upgrade());
    EXPECT_EQ(text(QStringLiteral("SELECT sfqywlgl & '' FROM qpls")), QStringLiteral("0"));
    EXPECT_TRUE(backups().isEmpty());

    window.Cancel();
    EXPECT_EQ(HandOver::current().moduleResult, QStringLiteral("Fail"));
}

// What another operator did while the window was open, and the upgrade's refusal: nothing is written.
TEST_F(UpgradeTest, AnUpgradeOverAChangedBookIsRefused)
{
    // Each case carries the change made meanwhile, the message expected for it and the qpls text
    // afterwards. The rename leaves "0||", as nobody switched management on.
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QString refusal;
        QString settings; // qpls afterwards
    } cases[] = {
        {"switched on by another window", [] {
             CA_Upgrade other;
             other.chooseKind(1, QStringLiteral("应收账款"));
             other.chooseKind(4, QStringLiteral("预付账款"));
             EXPECT_TRUE(other.Upgrade());
         },
         CurrentAccountStart::kAlreadyOnMessage, QStringLiteral("-1|2024|5")},
        {"an account renamed", [] { mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmname = '应收货款' WHERE Facctid = '1122'")); },
         loadedrecord::kChangedRecordMessage, QStringLiteral("0||")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole loop and the first case leaves management on, so each
        // round clears the switch and the kinds again. The rename is not undone, so a case added
        // after it would start with 1122 renamed.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqywlgl = False, wlqyn = Null, wlqyy = Null"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET wlsx = ''"));
        CA_Upgrade window;
        window.chooseKind(1, QStringLiteral("应收账款"));
        window.chooseKind(4, QStringLiteral("应付账款"));
        // The change runs from inside the confirmation box, after this window has loaded its
        // accounts and before it writes.
        boxes.expectMsgBox(QStringLiteral("真的要进行升级吗？"), dialogs::vbYes, c.meanwhile);
        // The other window asks the same question while the first is still open, so a second Yes
        // is needed, queued between the first question and the refusal.
        if (c.refusal == CurrentAccountStart::kAlreadyOnMessage)
            boxes.expectMsgBox(QStringLiteral("真的要进行升级吗？"), dialogs::vbYes);
        boxes.expectMsgBox(QRegularExpression::escape(c.refusal), dialogs::vbOK);
        EXPECT_FALSE(window.Upgrade());
        EXPECT_EQ(HandOver::current().moduleResult, QStringLiteral("Fail"));
        EXPECT_EQ(text(QStringLiteral("SELECT sfqywlgl & '|' & wlqyn & '|' & wlqyy FROM qpls")), c.settings);
        // This window chose 应付账款 for 1123 and the other one 预付账款, so finding 应付账款 would mean the
        // refused upgrade had written its kinds.
        EXPECT_NE(balance(QStringLiteral("1123"), QStringLiteral("wlsx")), QStringLiteral("应付账款"));
    }
}

} // namespace
