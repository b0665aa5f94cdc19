// The posting wizard: its pages, a posting run from the window, and Cancel before and during the run.
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "vouchers/VCH_gz.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using vouchertest::VoucherBookTest;

namespace {

class VCH_gzTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addAccount(QStringLiteral("100101"), QStringLiteral("人民币"), QStringLiteral("1001"));
        addLine(1, QStringLiteral("100101"), QStringLiteral("100.00"), QString());
    }
    static void toLastPage(VCH_gz& wizard)
    {
        wizard.Command2Click();
        wizard.Command2Click();
        ASSERT_EQ(wizard.Page(), 3);
    }
    static QString posted() { return text(QStringLiteral("SELECT fposted FROM xpzk")); }
    testsupport::ScriptedDialogs boxes;
};

TEST_F(VCH_gzTest, PagesStepBackAndForthAndPageTwoAlwaysOffersTheStopRule)
{
    VCH_gz wizard;
    EXPECT_EQ(wizard.Page(), 1);
    wizard.Command1Click();
    EXPECT_EQ(wizard.Page(), 1);
    wizard.Command2Click();
    wizard.findChildren<QRadioButton*>().at(2)->setChecked(true);
    EXPECT_EQ(wizard.ChosenRule(), PostingRun::Continuity::Allow);
    wizard.Command2Click();
    wizard.Command1Click();
    EXPECT_EQ(wizard.Page(), 2);
    EXPECT_EQ(wizard.ChosenRule(), PostingRun::Continuity::Stop);
}

TEST_F(VCH_gzTest, FinishPostsTheMonthAndCloses)
{
    VCH_gz wizard;
    toLastPage(wizard);
    wizard.Command2Click();
    EXPECT_EQ(wizard.result(), int(QDialog::Accepted));
    EXPECT_EQ(posted(), QStringLiteral("True"));
    EXPECT_EQ(balance(QStringLiteral("1001"), QStringLiteral("z5")), QStringLiteral("100.00"));
}

TEST_F(VCH_gzTest, ARefusedPostingLeavesTheWizardOnItsLastPage)
{
    setSettings({{QStringLiteral("sfjz4"), false}});
    boxes.expectMsgBox(QStringLiteral("顺序结账，才可过账。"), dialogs::vbOK);
    VCH_gz wizard;
    toLastPage(wizard);
    wizard.Command2Click();
    EXPECT_EQ(wizard.Page(), 3);
    EXPECT_EQ(wizard.result(), 0);
    EXPECT_EQ(posted(), QStringLiteral("False"));
}

TEST_F(VCH_gzTest, CancelBeforeTheTransactionClosesWithoutPosting)
{
    VCH_gz wizard;
    toLastPage(wizard);
    QTimer::singleShot(0, &wizard, [&wizard] { wizard.Command3Click(); });
    wizard.Command2Click();
    EXPECT_EQ(wizard.result(), int(QDialog::Rejected));
    EXPECT_EQ(posted(), QStringLiteral("False"));
    EXPECT_TRUE(boxes.recorded().isEmpty());
}

// Clicks Cancel at the first progress point inside the posting transaction, answering the question,
// which comes once that transaction has rolled back.
int cancelDuringPosting(VCH_gz& wizard, testsupport::ScriptedDialogs& boxes, int answer)
{
    boxes.expectMsgBox(QStringLiteral("^真的要取消过账操作吗？$"), answer);
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, &wizard, [&] {
        if (wizard.IsPosting()) {
            watcher.stop();
            wizard.Command3Click();
        }
    });
    watcher.start(0);
    wizard.Command2Click();
    for (const testsupport::RecordedBox& box : boxes.recorded())
        EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
    return wizard.result();
}

TEST_F(VCH_gzTest, CancelAnsweredYesRollsThePostingBack)
{
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("qpyeyjlj")});
    VCH_gz wizard;
    toLastPage(wizard);
    EXPECT_EQ(cancelDuringPosting(wizard, boxes, dialogs::vbYes), int(QDialog::Rejected));
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("qpyeyjlj")}), before);
}

TEST_F(VCH_gzTest, CancelAnsweredNoLetsThePostingFinish)
{
    VCH_gz wizard;
    toLastPage(wizard);
    EXPECT_EQ(cancelDuringPosting(wizard, boxes, dialogs::vbNo), int(QDialog::Accepted));
    EXPECT_EQ(posted(), QStringLiteral("True"));
}

TEST_F(VCH_gzTest, PagesForLooking)
{
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the pages";
    VCH_gz wizard;
    wizard.show();
    for (int page = 1; page <= 3; ++page) {
        wizard.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/VCH_gz_%1.png").arg(page));
        wizard.Command2Click();
        if (page == 2)
            break;
    }
    wizard.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/VCH_gz_3.png"));
}

} // namespace
