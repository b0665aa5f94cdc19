// Board function 202 opens the voucher query window through the main window's one opener.
#include "support/UserTestFixture.h"

#include "core/BookLifeCycle.h"
#include "shell/SYS_Home.h"
#include "support/BookFixture.h"

#include <QDialog>

using namespace usertest;

namespace {

// Drives the main window's board dispatch end to end: the test prepares the fixture's book, has
// the home window open it through the book life cycle, logs a user in, then clicks function 202
// and checks both the modal window and the log. Backup, upgrade and closing-copy steps are
// replaced by stubs, so opening and closing the book does no such work.
class VoucherQueryBoardTest : public UserFixture {
protected:
    void TearDown() override
    {
        home.reset();
        // Set again before close(), so the stubs are in force even if the test stopped before
        // installing them.
        BookLifeCycle::current().setSteps(quietSteps());
        BookLifeCycle::current().close();
        UserFixture::TearDown();
    }

    static BookLifeCycle::Steps quietSteps()
    {
        BookLifeCycle::Steps steps;
        steps.isBackupFile = [](const QString&) { return false; };
        steps.autoBackup = steps.saveLastBook = steps.closingCopy = [](const QString&) {};
        steps.upgrade = [] { return 0; };
        return steps;
    }

    std::unique_ptr<SYS_Home> home = std::make_unique<SYS_Home>();
};

TEST_F(VoucherQueryBoardTest, Function202OpensTheQueryWindowBetweenItsLogLines)
{
    testsupport::CreateSettingsRow({{QStringLiteral("sfqyzt"), false}});
    testsupport::CreateInventorySettingsTable();
    // The settings are written while the fixture's book is open; it is then closed so that
    // OpenBook opens the same path itself.
    mdlDAO::CloseAccountBook();
    BookLifeCycle::current().setSteps(quietSteps());
    ASSERT_TRUE(home->OpenBook(bookPath()));
    addRightsRow(QStringLiteral("张三"), QStringLiteral("PID-ZS"), QString(37, QLatin1Char('1')));
    login(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);

    bool shown = false;
    env.dialogs().expectModal(QStringLiteral("^VCH_cx$"), [&shown](QDialog& window) {
        shown = window.objectName() == QStringLiteral("VCH_cx");
        return int(QDialog::Rejected);
    });
    home->FuncSubClick(202);
    EXPECT_TRUE(shown);
    const QStringList log = logActions();
    ASSERT_GE(log.size(), 2);
    // Only the last two entries count, since earlier steps may log too: with five entries, mid(3)
    // gives the fourth and fifth.
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{QStringLiteral("凭证查询，开始"), QStringLiteral("凭证查询，完成")}));
}

} // namespace
