// The main window: opening a book that fails its upgrade, the status it switches, the rights test of
// the dispatch, leaving, and the list of functions still waiting for their windows.
#include "support/UserTestFixture.h"

#include "bookadmin/store/ServerBooks.h"
#include "core/BookLifeCycle.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/app/OtherWindows.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "platform/ui/LockKeys.h"
#include "shell/AcctUI.h"
#include "shell/SYS_Home.h"
#include "support/BookFixture.h"
#include "support/TestEngine.h"

#include <QApplication>
#include <QAction>
#include <QDialog>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

using namespace usertest;

namespace {

// The window is a member and so is created with the fixture object, before SetUp() runs. A test
// that does not call openBook() or OpenBook() works with a window that has opened no book itself,
// even though the fixture's database is already open for SQL and the log.
class HomeTest : public UserFixture {
protected:
    void TearDown() override
    {
        // The window goes first, while the book and the base fixture it may use still exist. The
        // quiet steps are set again before close(), so that closing runs these and not whatever
        // steps a test left behind.
        home.reset();
        BookLifeCycle::current().setSteps(quietSteps());
        BookLifeCycle::current().close();
        UserFixture::TearDown();
    }

    // Steps that leave the book as it is: no backups, nothing to upgrade, no last book.
    static BookLifeCycle::Steps quietSteps()
    {
        BookLifeCycle::Steps steps;
        steps.isBackupFile = [](const QString&) { return false; };
        // One empty function serves the three steps through the chained assignment. A step not set
        // in this method keeps the default that Steps gives it.
        steps.autoBackup = steps.saveLastBook = steps.closingCopy = [](const QString&) {};
        steps.upgrade = [] { return 0; };
        return steps;
    }

    // Opens the fixture's book through the window, as a book whose ledger is not started.
    void openBook()
    {
        // False here is what leads to account status 1 below; the fixed-asset test writes True
        // instead and gets status 2.
        testsupport::CreateSettingsRow({{QStringLiteral("sfqyzt"), false}});
        testsupport::CreateInventorySettingsTable();
        // The rows above are written through the connection the fixture holds. It is closed only
        // now, so that OpenBook() opens the file itself and finds them in place.
        mdlDAO::CloseAccountBook();
        BookLifeCycle::current().setSteps(quietSteps());
        // A failed ASSERT leaves only this helper. The calling test goes on, so its later failures
        // may merely follow from this one.
        ASSERT_TRUE(home->OpenBook(bookPath()));
        ASSERT_EQ(home->mAccountStatus(), 1);
    }

    std::unique_ptr<SYS_Home> home = std::make_unique<SYS_Home>();
};

} // namespace

TEST_F(HomeTest, BoardItemWithoutTheRightIsRefusedAndNotLogged)
{
    addRightsRow(kAdmin, QStringLiteral("PID-ADMIN"), QStringLiteral("11111111100"));
    addRightsRow(QStringLiteral("张三"), QStringLiteral("PID-ZS"), QStringLiteral("111111111"));
    login(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);
    // The digits of the rights string stand for x0, x1 and so on, so nine of them end at x8. The
    // right under test, x9, is therefore withdrawn explicitly.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x9]=False WHERE [UserName]='张三'"));
    // Counted after the set-up, so that a difference at the end can only come from the click.
    const int logRows = logActions().size();

    // The text is a regular expression: ^ and $ demand the whole message, while a pattern without
    // them, as in the next test, matches a part of it. The second argument is the button the
    // scripted user presses.
    env.dialogs().expectMsgBox(QStringLiteral("^对不起，您没有查询【明细账】的权限！$"), dialogs::vbOK);
    home->FuncAssistClick(2002);

    EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbExclamation);
    EXPECT_EQ(logActions().size(), logRows);
}

TEST_F(HomeTest, RightTestWithoutARowShowsTheErrorBoxAndKeepsTheBook)
{
    openBook();
    // This user has no rights row, so the right test ends in an error instead of a plain refusal.
    // The checks below show that such an error leaves the book open and the menu usable.
    login(QStringLiteral("无此人"), QStringLiteral("PID-X"), false);
    env.dialogs().expectMsgBox(QStringLiteral("错误代码: "), dialogs::vbOK);
    home->FuncSubClick(202);
    EXPECT_TRUE(home->isEnabled());
    EXPECT_TRUE(mdlDAO::IsBookOpen());
    EXPECT_EQ(home->mAccountStatus(), 1);
    EXPECT_EQ(mdlGlobal::gstrAcctBookPath, bookPath());
    EXPECT_TRUE(home->menuAction(QStringLiteral("mnuFileClose"))->isEnabled());
}

TEST_F(HomeTest, AdministratorOnlyMenuRefusesOthers)
{
    // No rights row is added for this user: the refusal has to come from the administrator check
    // and its own message.
    login(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);
    env.dialogs().expectMsgBox(QStringLiteral("^只有【系统管理员】才可以反结账！$"), dialogs::vbOK);
    home->MenuClick(QStringLiteral("mnuToolUnclose"));
}

// Enabling and the year-end run from the board and the menu, each with the checks of its own opener.
TEST_F(HomeTest, EnablingFromTheBoardIsForAdministratorsAndACancelKeepsTheBookNotStarted)
{
    openBook();
    login(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);
    env.dialogs().expectMsgBox(QStringLiteral("^只有【系统管理员】才可以启用账套！$"), dialogs::vbOK);
    home->FuncSubClick(6);
    EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbExclamation);

    // Flips the flag directly instead of logging in again, so the second click differs from the
    // first in this one condition.
    mdlGlobal::gblnIsAdmin = true;
    env.dialogs().expectMsgBox(QStringLiteral("^启用账套后"), dialogs::vbNo);
    home->FuncSubClick(6);
    EXPECT_EQ(home->mAccountStatus(), 1);
    // The last two log lines are compared: answering No to the question still leaves a start line,
    // paired with a cancel line.
    EXPECT_EQ(logActions().mid(logActions().size() - 2),
              (QStringList{QStringLiteral("启用账套，开始"), QStringLiteral("启用账套，取消")}));
}

TEST_F(HomeTest, YearEndNeedsItsRightAndAClosedDecember)
{
    openBook();
    // 37 digits of 1 grant x0 to x36, so x13, withdrawn below, is the one right this user lacks.
    addRightsRow(QStringLiteral("张三"), QStringLiteral("PID-ZS"), QString(37, QLatin1Char('1')));
    login(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);
    const int logRows = logActions().size();

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x13]=False WHERE [UserName]='张三'"));
    env.dialogs().expectMsgBox(QStringLiteral("^对不起，您没有【年终过账】的权限！$"), dialogs::vbOK);
    home->FuncSubClick(208);

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x13]=True WHERE [UserName]='张三'"));
    struct Case {
        int month;
        bool decemberClosed;
    };
    // Each case breaks one half of the condition: month 11 with December closed, then month 12
    // with December still open. Both must end in the same message.
    for (const Case c : {Case{11, true}, Case{12, false}}) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [ue]='%1', [sfjz12]=%2")
                               .arg(c.month)
                               .arg(c.decemberClosed ? QStringLiteral("True") : QStringLiteral("False")));
        env.dialogs().expectMsgBox(QStringLiteral("^当前会计期间为12月，并且12月已结账，才可以进行年终过账！$"), dialogs::vbOK);
        // The refusal for the missing right was tried through the board's number 208; the period
        // check is tried through the menu, so both entries are covered.
        home->MenuClick(QStringLiteral("mnuYearEnd"));
    }
    // Neither the refused right nor the two wrong periods may leave a log line.
    EXPECT_EQ(logActions().size(), logRows);
}

TEST_F(HomeTest, PayrollFunctionNeedsThePayrollTableAfterTheRight)
{
    // With the rights granted, the missing payroll table is what stops function 402, which shows
    // that the table is checked after the right.
    addRightsRow(kAdmin, QStringLiteral("PID-ADMIN"), QString(37, QLatin1Char('1')));
    const int logRows = logActions().size();
    env.dialogs().expectMsgBox(QStringLiteral("^您还没有进行工资项目定义，无法进行此项操作！$"), dialogs::vbOK);
    home->FuncSubClick(402);
    EXPECT_EQ(logActions().size(), logRows);
}

TEST_F(HomeTest, BookWhoseUpgradeFailsLeavesTheWindowWithoutABook)
{
    // No model database in the application folder: the chain cannot complete this book.
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE qpls (ij LONG, ue LONG)"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpls (ij, ue) VALUES (2024, 3)"));
    mdlDAO::CloseAccountBook();
    // Emptied beforehand, so that the empty path checked below shows that the failed opening did
    // not leave its own path behind.
    mdlGlobal::gstrAcctBookPath.clear();

    env.dialogs().expectMsgBox(QStringLiteral("^账套升级失败！请与软件供应商联系\\.\\.\\.$"), dialogs::vbOK);
    env.dialogs().allowUnexpected(true); // the automatic backup may report its own state
    EXPECT_FALSE(home->OpenBook(bookPath()));

    EXPECT_EQ(home->mAccountStatus(), 0);
    EXPECT_EQ(home->windowTitle(), QStringLiteral("Corvane财务软件-功能窗口(未打开账套)"));
    EXPECT_TRUE(mdlGlobal::gstrAcctBookPath.isEmpty());
    // The menu items that work on a book file without opening it stay usable after the failure;
    // those that need an open book, in the next loop, are disabled.
    for (const char* key : {"mnuFileCompact", "mnuFileTidy", "mnuFileDelete"})
        EXPECT_TRUE(home->menuAction(QString::fromLatin1(key))->isEnabled()) << key;
    for (const char* key : {"mnuFileClose", "mnuTool", "mnuCon", "mnuUserRight"})
        EXPECT_FALSE(home->menuAction(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_FALSE(mdlDAO::IsBookOpen());

    // Looks into the file directly. The failure comes after the chain has already replaced qpls by
    // qpls3, and that step is not taken back.
    auto book = mdlDAO::OpenDatabase(bookPath());
    EXPECT_TRUE(book->tableExists(QStringLiteral("qpls3")));
    EXPECT_FALSE(book->tableExists(QStringLiteral("qpls")));
    mdlDAO::CloseDatabase(book);
}

TEST_F(HomeTest, ABookHeldByAnotherProgramIsNamedNotReportedAsAFailedUpgrade)
{
    mdlDAO::CloseAccountBook();
    mdlGlobal::gstrAcctBookPath.clear();
    // The lock file is the book's path with .lock added. The object has to live until OpenBook()
    // returns, because its destructor releases the lock; tryLock(0) takes it without waiting.
    QLockFile other(bookPath() + QStringLiteral(".lock"));
    ASSERT_TRUE(other.tryLock(0));

    env.dialogs().expectMsgBox(QStringLiteral("^账套“测试账套\\.qpl”已被另一个程序打开，不能同时打开。$"), dialogs::vbOK);
    EXPECT_FALSE(home->OpenBook(bookPath()));

    EXPECT_EQ(home->mAccountStatus(), 0);
    EXPECT_EQ(home->windowTitle(), QStringLiteral("Corvane财务软件-功能窗口(未打开账套)"));
    EXPECT_FALSE(mdlDAO::IsBookOpen());
}

TEST_F(HomeTest, EmptyPathOpensNothingAndShowsTheNoBookFace)
{
    mdlDAO::CloseAccountBook();
    // True means that nothing failed, not that a book is open: an empty path succeeds and leaves
    // status 0, whereas a failed upgrade returns false.
    EXPECT_TRUE(home->OpenBook(QString()));
    EXPECT_EQ(home->mAccountStatus(), 0);
    EXPECT_EQ(home->board()->AccountStatus(), 0);
    EXPECT_EQ(home->panelText(QStringLiteral("Operator")), kAdmin);
    EXPECT_EQ(home->panelText(QStringLiteral("Period")), QString());
    EXPECT_EQ(home->panelText(QStringLiteral("State")), QStringLiteral("就绪"));
}

// Another operator closes the month while this program shows the book: the period panel follows
// when the main window comes to the front again (after any window it opened, or from another program).
TEST_F(HomeTest, ThePeriodPanelFollowsAMonthClosedElsewhereWhenTheWindowIsActivated)
{
    openBook();
    ASSERT_EQ(home->panelText(QStringLiteral("Period")), QStringLiteral("2005年3月"));
    // Changes the month in the table without telling the window, as another program would.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ue=4"));
    EXPECT_EQ(home->panelText(QStringLiteral("Period")), QStringLiteral("2005年3月")) << "nothing read yet";
    // The activation is sent by hand, so the test does not depend on the platform really bringing
    // a window to the front.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(home.get(), &activate);
    EXPECT_EQ(home->panelText(QStringLiteral("Period")), QStringLiteral("2005年4月"));
}

// Another operator starts the fixed assets while this program shows its board: the fixed-asset group
// reads the book again each time it is shown, and a start pressed on a board that still offered it
// says the module is started and shows the started group.
TEST_F(HomeTest, TheFixedAssetGroupSeesAStartOfAnotherOperator)
{
    // The ledger is marked as started, giving status 2, which is why openBook() with its status 1
    // is not used.
    testsupport::CreateSettingsRow({{QStringLiteral("sfqyzt"), true}});
    testsupport::CreateInventorySettingsTable();
    // The table is created without a row, which the board takes as fixed assets not started: group
    // 4 then shows the set-up panel.
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE GdzcInitialize (beginYear TEXT(4), beginUe TEXT(2), sfqygdzc YESNO)"));
    mdlDAO::CloseAccountBook();
    BookLifeCycle::current().setSteps(quietSteps());
    ASSERT_TRUE(home->OpenBook(bookPath()));
    ASSERT_EQ(home->mAccountStatus(), 2);
    addRightsRow(QStringLiteral("张三"), QStringLiteral("PID-ZS"), QString(37, QLatin1Char('1')));
    login(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);
    AcctUI& board = *home->board();
    board.resize(board.sizeHint());
    // Deletes before inserting, so that one row remains however often it is called; the test calls
    // it twice.
    const auto startedElsewhere = [] {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO GdzcInitialize (beginYear, beginUe, sfqygdzc) VALUES ('2005', '3', True)"));
    };

    ASSERT_TRUE(board.clickGroup(4));
    EXPECT_EQ(board.shownPanel(), NavBoard::FASetupPanel);
    startedElsewhere();
    // Group 4 is already shown, so the board goes to group 1 and back to make it show the group
    // anew and read the book again.
    ASSERT_TRUE(board.clickGroup(1));
    ASSERT_TRUE(board.clickGroup(4));
    EXPECT_EQ(board.shownPanel(), 4);
    EXPECT_TRUE(board.visibleFunctions().contains(511));

    // The board still offers the start: the start says why it does nothing, and the group follows the book.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GdzcInitialize"));
    // Brings the set-up panel back after the row is gone. The start written next is not announced
    // to the board, which leaves it offering a start the book already has.
    home->RefreshStatus(4);
    ASSERT_EQ(board.shownPanel(), NavBoard::FASetupPanel);
    startedElsewhere();
    env.dialogs().expectMsgBox(QStringLiteral("^如有固定资产初始数据"), dialogs::vbYes);
    // Expected after the question is answered with Yes: the start checks the book once more after
    // the confirmation and not only when the panel is drawn.
    env.dialogs().expectMsgBox(QStringLiteral("^固定资产已被其他用户启用！$"), dialogs::vbOK);
    home->FuncSubClick(502);
    EXPECT_EQ(env.dialogs().recorded().back().title, QStringLiteral("提示"));
    EXPECT_EQ(board.shownPanel(), 4);
}

TEST_F(HomeTest, LeavingWithNoWhileABookIsOpenLogsTheCancel)
{
    openBook();
    env.dialogs().expectMsgBox(QStringLiteral("^真的要退出Corvane财务软件吗？$"), dialogs::vbNo);
    EXPECT_FALSE(home->Leave());
    // The preset button is the second one, No, so pressing Enter by habit does not leave the
    // program.
    EXPECT_EQ(env.dialogs().recorded().front().defaultButton, dialogs::vbDefaultButton2);
    EXPECT_EQ(logActions().constLast(), QStringLiteral("关闭账套，取消"));
}

TEST_F(HomeTest, LeavingWithNoAndNoBookWritesNothing)
{
    // openBook() is not called: the database holding the log is open, but the window has opened no
    // book. Emptying the log first lets the final check see any line the refusal writes.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [SOperationLog]"));
    env.dialogs().expectMsgBox(QStringLiteral("真的要退出"), dialogs::vbNo);
    EXPECT_FALSE(home->Leave());
    EXPECT_TRUE(logActions().isEmpty());
}

TEST_F(HomeTest, AFunctionWithoutItsWindowSaysItIsNotAvailable)
{
    const int logRows = logActions().size();
    env.dialogs().expectMsgBox(QStringLiteral("^此功能尚未提供。$"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^【期末调汇】功能尚未提供。$"), dialogs::vbOK);
    // An empty name gives the general sentence; a name is put into 【】 in the second one.
    home->showNotAvailable(QString());
    home->showNotAvailable(QStringLiteral("期末调汇"));
    ASSERT_EQ(env.dialogs().recorded().size(), 2);
    EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbInformation);
    EXPECT_EQ(logActions().size(), logRows);
}

TEST_F(HomeTest, BalanceTransferAsksTheRightToEnterVouchers)
{
    // The leading 0 withholds x0, the right to enter vouchers, and the 36 digits after it grant x1
    // to x36.
    addRightsRow(kAdmin, QStringLiteral("PID-ADMIN"), QStringLiteral("0") + QString(36, QLatin1Char('1')));
    env.dialogs().expectMsgBox(QStringLiteral("^对不起，您没有凭证【录入】的权限！$"), dialogs::vbOK);
    home->MenuClick(QStringLiteral("mnuToolTransfer"));

    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x0]=True"));
    QString shown;
    // The function acts as the user while the window is up, and its return value is the dialog's
    // result. The title is captured by reference and checked afterwards, so a window that was not
    // opened would leave it empty and fail the test.
    env.dialogs().expectModal(QStringLiteral("TOOL_Balance_Transfer"), [&shown](QDialog& window) {
        shown = window.windowTitle();
        return int(QDialog::Rejected);
    });
    home->MenuClick(QStringLiteral("mnuToolTransfer"));
    EXPECT_EQ(shown, QStringLiteral("结转科目余额"));
}

TEST_F(HomeTest, UnlistedNumbersDoNothing)
{
    // The last value is 10100. None of these numbers may open a window or show a message, even
    // though 6001 is an assist item on the inventory board.
    for (int n : {4102, 4103, 3201, 6001, 101 + 9999})
        home->FuncAssistClick(n);
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

// The ledger and other book windows that closing a book must close: each says so where it registers
// (CORVANE_REGISTER_BOOK_FORM); this list checks those that are built.
TEST(SYS_HomeBookWindows, EveryBuiltBookWindowClosesWithTheBook)
{
    for (const char* name :
         {"ACCT_mxz", "ACCT_mxz_wb", "ACCT_zz", "ACCT_zz_wb", "ACCT_dlz", "ACCT_mxz_sl", "ACCT_mxz_slwb", "ACCT_zz_sl",
          "ACCT_zz_slwb", "ACCT_yeb", "ACCT_rjz", "ACCT_rjz_wb", "ACCT_mxz_sl2", "ACCT_hsxm_yeb", "ACCT_hsxm_mxz",
          "ACCT_hsxm_dlz", "CA_mxz", "CA_AcctAge_Analyse", "CON_table_show", "FA_mxz"}) {
        const QString form = QString::fromLatin1(name);
        // A name that is not registered is passed over, so an entry in the list is checked only if
        // it matches the registered name exactly.
        if (FormRegistry::IsRegistered(form)) {
            EXPECT_TRUE(FormRegistry::ClosesWithBook(form)) << name;
        }
    }
}

TEST_F(HomeTest, Function202OpensTheVoucherQueryBetweenItsLogLines)
{
    openBook();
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
    // The closing line says 完成 although the dialog was rejected: it records that the window was
    // shown and left, not what was done in it.
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{QStringLiteral("凭证查询，开始"), QStringLiteral("凭证查询，完成")}));
}

// Every board function and menu item opens its target: nothing is left waiting for a window.
TEST(SYS_HomeDispatch, NoEntryIsLeftUnwired)
{
    const QStringList actual = SYS_Home::UnwiredEntries();
    EXPECT_TRUE(actual.isEmpty()) << actual.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------- the report program (206)

namespace {

// Gives the administrator every right up to x36 on an open book, so that function 206 reaches the
// program itself unless a test takes the right or the program away.
class ReportProgramTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        openBook();
        addRightsRow(kAdmin, QStringLiteral("PID-ADMIN"), QString(37, QLatin1Char('1')));
    }
    // A stand-in report program that writes its arguments beside itself, says so, and runs until its
    // input closes.
    QString installProgram(bool executable = true)
    {
        const QString file = env.path(QStringLiteral("CorvaneReport"));
        QFile script(file);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments and the first one, then prints a line, so
        // a reader of that line knows the file is complete. exec lets cat take over the process:
        // the id stays the same, and it ends once its input is closed.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/report-args.txt\"\n"
                     "echo started\nexec cat > /dev/null\n");
        // Closed before it is started: this flushes the text, and Linux refuses to execute a file
        // that is still open for writing.
        script.close();
        // Owner read and write only; without the added execute bit the file exists but cannot be
        // started, which is the second failure case below.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        script.setPermissions(permissions);
        return file;
    }
    // Keeps the lines of the report function in their order and drops the rest, so tests can
    // compare whole lists whatever else was logged.
    QStringList reportLog()
    {
        QStringList out;
        for (const QString& action : logActions())
            if (action.startsWith(QStringLiteral("报表输出")))
                out << action;
        return out;
    }
};

} // namespace

TEST_F(ReportProgramTest, WithoutTheRightNothingStarts)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x10]=False"));
    // The program is installed and could be started, so the missing right alone explains why
    // nothing runs.
    installProgram();
    env.dialogs().expectMsgBox(QStringLiteral("^对不起，您没有【报表】输出的权限！$"), dialogs::vbOK);
    home->FuncSubClick(206);
    EXPECT_EQ(home->reportProcess(), nullptr);
    EXPECT_TRUE(reportLog().isEmpty());
}

TEST_F(ReportProgramTest, AMissingOrUnstartableProgramIsReportedAndLoggedAsFailed)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    // The order matters: the first case needs the folder without the program, and the file
    // installed by the second one stays there.
    const std::vector<Case> cases = {
        {"missing", [] {}, QStringLiteral("报表主文件不存在！您可能需要重新安装应用程序...")},
        {"not executable", [this] { installProgram(false); }, QStringLiteral("调用应用程序失败！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the complete report log, so the lines of the case before must go
        // first.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [SOperationLog]"));
        c.arrange();
        // The message ends in dots, which a regular expression would read as any character;
        // escaping makes them literal.
        env.dialogs().expectMsgBox(QStringLiteral("^") + QRegularExpression::escape(c.message) + u'$', dialogs::vbOK);
        home->FuncSubClick(206);
        EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbCritical);
        EXPECT_EQ(reportLog(), (QStringList{QStringLiteral("报表输出，开始"), QStringLiteral("报表输出，失败")}));
        EXPECT_EQ(home->reportProcess(), nullptr);
    }
}

TEST_F(ReportProgramTest, TheProgramGetsTheBookPathAndGuardsTheBookWhileItRuns)
{
    installProgram();
    const QString realPath = mdlGlobal::gstrAcctBookPath;
    // Blanks, both kinds of quotes and Chinese characters in one path: it must arrive as a single
    // argument, neither split nor unquoted. The script only writes it down, so no such file has to
    // exist.
    const QString oddPath = env.path(QStringLiteral("我的 \"账套\" 'a b'.qpl"));
    mdlGlobal::gstrAcctBookPath = oddPath;
    home->FuncSubClick(206);
    // The odd path is needed only for the start. The real one is back before closing the book is
    // tried further down.
    mdlGlobal::gstrAcctBookPath = realPath;
    QProcess* program = home->reportProcess();
    ASSERT_NE(program, nullptr);
    // The script prints its line after writing the file, so waiting for output ensures that the
    // arguments can be read.
    ASSERT_TRUE(program->waitForReadyRead());
    QFile args(env.path(QStringLiteral("report-args.txt")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The leading 1 is the argument count, the second line the path unchanged.
    EXPECT_EQ(QString::fromUtf8(args.readAll()), QStringLiteral("1\n") + oddPath + u'\n');
    // 完成 is logged while the program is still running: it stands for a successful start, not for
    // the end of the report.
    EXPECT_EQ(reportLog(), (QStringList{QStringLiteral("报表输出，开始"), QStringLiteral("报表输出，完成")}));

    // A second click keeps the same process, adds no log line and shows no message.
    home->FuncSubClick(206);
    EXPECT_EQ(home->reportProcess(), program);
    EXPECT_EQ(reportLog().size(), 2);
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());

    env.dialogs().expectMsgBox(QStringLiteral("^【Corvane报表】正在运行，请先关闭！$"), dialogs::vbOK);
    home->FileClose();
    EXPECT_TRUE(mdlDAO::IsBookOpen());

    // End of input ends cat and with it the program; afterwards the window must no longer regard
    // it as running.
    program->closeWriteChannel();
    ASSERT_TRUE(program->waitForFinished());
    EXPECT_EQ(home->reportProcess(), nullptr);
    EXPECT_FALSE(home->IsReportProgramRunning(false));
}

namespace {

// An X display of the test's own, Xvfb with the openbox window manager, for as long as the object
// lives: DISPLAY points at it meanwhile, so programs started from here show their windows there.
class XSession {
public:
    // Reports trouble through why_ instead of failing, so that tests can be skipped on a machine
    // without these programs. whyNot() returning null means that the server runs and the window
    // manager handles windows.
    XSession()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (server.isEmpty()) {
            why_ = "Xvfb is not installed";
            return;
        }
        // -displayfd 1 sends the display number to standard output, which is the pipe this object
        // reads.
        xvfb_.start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                             QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                             QStringLiteral("-noreset")});
        // Xvfb writes the number of the display it took once it accepts clients. Without -noreset it
        // resets whenever its last client leaves, and the short connections that look for the window
        // manager below would make it drop the window manager's own connection while it starts.
        if (!xvfb_.waitForStarted(5000) || !QTest::qWaitFor([this] { return xvfb_.canReadLine(); }, 10000)) {
            why_ = "Xvfb did not start";
            return;
        }
        if (qEnvironmentVariableIsSet("DISPLAY"))
            previous_ = qgetenv("DISPLAY");
        // The server's line, for example "5" and a line break, becomes ":5". This has to happen
        // before openbox is started, since a child process takes over the environment as it is at
        // its start.
        qputenv("DISPLAY", ":" + xvfb_.readLine().trimmed());
        displaySet_ = true;
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        // A window mapped before the window manager has taken the display may never reach its client list.
        if (!wm_.waitForStarted(5000) || !QTest::qWaitFor([] { return app::windowManagerRunning(); }, 10000))
            why_ = "openbox did not start";
        else if (!managesWindows())
            why_ = "openbox took the display but managed no window";
    }
    // Ends both processes and then puts DISPLAY back. If the constructor gave up before changing
    // the variable, it is left alone; if there was none before, previous_ is null and the variable
    // is removed again.
    ~XSession()
    {
        // The window manager goes before the server it is connected to.
        for (QProcess* p : {&wm_, &xvfb_}) {
            p->kill();
            p->waitForFinished(5000);
        }
        if (!displaySet_)
            return;
        if (previous_.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", previous_);
    }
    const char* whyNot() const { return why_; }

private:
    // openbox announces itself before it handles the windows mapped meanwhile, and a window mapped in
    // between may stay outside its client list for good: the display is ready once a probe window of
    // our own reaches that list. A probe that does not is replaced, until a deadline.
    static bool managesWindows()
    {
        // The limit is looked at between probes, so one begun shortly before it still runs through
        // its own waits.
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            QProcess probe;
            probe.start(QStringLiteral(REPORT_STAND_IN), {QStringLiteral("--class=corvane_probe"), QStringLiteral("--title=probe")});
            const bool managed = probe.waitForStarted(5000) && QTest::qWaitFor([] {
                return app::findOtherWindow({0, QStringLiteral("corvane_probe"), {}}).has_value();
            }, 2000);
            probe.kill();
            probe.waitForFinished(5000);
            // Success also requires the killed probe's window to leave the list, so that later
            // searches do not meet it. If it is still listed after five seconds, the display
            // counts as not ready.
            if (managed)
                return QTest::qWaitFor([] { return !app::findOtherWindow({0, QStringLiteral("corvane_probe"), {}}); }, 5000);
        }
        return false;
    }

    QProcess xvfb_;
    QProcess wm_;
    QByteArray previous_;
    const char* why_ = nullptr;
    bool displaySet_ = false;
};

// The stand-in report program shows a window whose class is its file name and whose title begins
// with the report program's title.
class ReportWindowTest : public ReportProgramTest {
protected:
    // The display is a member and was set up with the object, so DISPLAY is already in place. The
    // base set-up runs before the possible skip because TearDown() runs after a skip as well and
    // expects it to have happened.
    void SetUp() override
    {
        ReportProgramTest::SetUp();
        if (x.whyNot())
            GTEST_SKIP() << "no X display: " << x.whyNot();
        // Started programs inherit this variable, so runs from the main window and runs from
        // startDirectly() are recorded in the same file.
        qputenv("REPORT_STAND_IN_LOG", QFile::encodeName(env.path(QStringLiteral("starts.txt"))));
        settings::SaveSetting(QStringLiteral("Corvane"), QStringLiteral("Report"), QStringLiteral("Program"),
                              QStringLiteral(REPORT_STAND_IN));
    }
    void TearDown() override
    {
        for (const auto& p : started) {
            p->kill();
            p->waitForFinished(5000);
        }
        // The process is ended here because the base TearDown() destroys the window that hands out
        // this pointer. The test on home covers a window that is already gone.
        if (QProcess* program = home ? home->reportProcess() : nullptr) {
            program->kill();
            program->waitForFinished(5000);
        }
        qunsetenv("REPORT_STAND_IN_LOG");
        ReportProgramTest::TearDown();
    }
    // Another run of the stand-in, not started by the main window.
    void startDirectly(const QStringList& arguments)
    {
        // QProcess can be neither copied nor moved, so the vector holds pointers; keeping them
        // lets TearDown() end each run.
        started.push_back(std::make_unique<QProcess>());
        started.back()->start(QStringLiteral(REPORT_STAND_IN), arguments);
        ASSERT_TRUE(started.back()->waitForStarted(5000));
    }
    static std::optional<app::WindowId> waitForWindow(const app::WindowQuery& query)
    {
        std::optional<app::WindowId> window;
        // The condition stores its latest answer, so the window returned is the very one that
        // ended the wait. After ten seconds without one the result is empty.
        if (!QTest::qWaitFor([&] { return (window = app::findOtherWindow(query)).has_value(); }, 10000))
            return std::nullopt;
        return window;
    }
    static bool becomesActive(app::WindowId window)
    {
        // Activation passes through the window manager and takes effect later, so the active
        // window is polled instead of read once.
        return QTest::qWaitFor([&] { return app::activeWindow() == window; }, 5000);
    }
    QStringList starts() const
    {
        QFile file(env.path(QStringLiteral("starts.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }
    // Declared before the processes and so destroyed after them: the display outlives the programs
    // that draw on it.
    XSession x;
    std::vector<std::unique_ptr<QProcess>> started;
};

} // namespace

TEST_F(ReportWindowTest, RunningProgramIsRaisedInsteadOfStartedAgain)
{
    home->FuncSubClick(206);
    ASSERT_NE(home->reportProcess(), nullptr);
    // Searches by process id, which tells this run's window from that of any other run of the same
    // program.
    const auto report = waitForWindow({home->reportProcess()->processId(), {}, {}});
    ASSERT_TRUE(report) << "the stand-in's window never reached the window manager's client list";
    EXPECT_TRUE(QTest::qWaitFor([&] { return app::otherWindowMaximized(*report); }, 5000)) << "the program starts maximised";

    // A second window takes the front, since raising the report window could not be observed if it
    // were still the active one.
    startDirectly({QStringLiteral("--class=notepad"), QStringLiteral("--title=记事本")});
    const auto other = waitForWindow({0, QStringLiteral("notepad"), {}});
    ASSERT_TRUE(other);
    ASSERT_TRUE(app::activateOtherWindow(*other));
    ASSERT_TRUE(becomesActive(*other));

    QProcess* first = home->reportProcess();
    // The second click must bring the existing window forward: same process, no third start and no
    // further log lines.
    home->FuncSubClick(206);
    EXPECT_TRUE(becomesActive(*report));
    EXPECT_EQ(home->reportProcess(), first);
    EXPECT_EQ(starts().size(), 2) << starts().join(u';').toStdString(); // the report program and the other one
    EXPECT_EQ(reportLog(), (QStringList{QStringLiteral("报表输出，开始"), QStringLiteral("报表输出，完成")}));
}

TEST_F(ReportWindowTest, RunStartedBeforeThisProgramIsFoundByItsWindow)
{
    // Checked before the direct start, so that the later true can only come from that run.
    EXPECT_FALSE(home->IsReportProgramRunning(false));
    startDirectly({bookPath()});
    ASSERT_TRUE(waitForWindow({0, QStringLiteral("report_stand_in"), {}}));
    // The main window holds no process object for this run and has to recognise it by its window.
    EXPECT_TRUE(home->IsReportProgramRunning(false));

    env.dialogs().expectMsgBox(QStringLiteral("^【Corvane报表】正在运行，请先关闭！$"), dialogs::vbOK);
    home->FileClose();
    EXPECT_TRUE(mdlDAO::IsBookOpen());

    home->FuncSubClick(206);
    // The click neither starts a program of its own nor adopts the foreign one, and it logs
    // nothing.
    EXPECT_EQ(home->reportProcess(), nullptr);
    EXPECT_TRUE(reportLog().isEmpty());
    EXPECT_EQ(starts().size(), 1);
}

// ---------------------------------------------------------------- backups to and restores from chosen places

TEST_F(HomeTest, BackupToFixedFolderShowsTheBackupWindowWhileTheBookIsClosed)
{
    openBook();
    // The checks inside run while the backup window is up: the book must be closed for that time,
    // and open again once MenuClick() has returned, even though the backup was cancelled.
    env.dialogs().expectModal(QStringLiteral("SYS_AcctBook_Backup"), [this](QDialog& window) {
        EXPECT_FALSE(mdlDAO::IsBookOpen());
        EXPECT_EQ(window.property("pstrAccountFileName").toString(), bookPath());
        EXPECT_EQ(window.property("pstrAccountYear").toString(), QStringLiteral("2005"));
        EXPECT_EQ(window.property("pstrBakStatus").toString(), QStringLiteral("日常备份"));
        return int(QDialog::Rejected);
    });
    home->MenuClick(QStringLiteral("mnuFileBackupFixed"));
    EXPECT_TRUE(mdlDAO::IsBookOpen());
}

TEST_F(HomeTest, BackupToAChosenFolderNamesTheCopyByDateAndAsksBeforeReplacingIt)
{
    openBook();
    const QString folder = env.path(QStringLiteral("U盘"));
    QDir().mkpath(folder);
    // The copy is named after the date, a dot and the book's file name, so a second backup on the
    // same day meets the first one.
    const QString copy = folder + QStringLiteral("/20240305.测试账套.qpl");

    env.dialogs().expectFolder(folder);
    env.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK);
    home->MenuClick(QStringLiteral("mnuFileBackupChosen"));
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_TRUE(mdlDAO::IsBookOpen());

    const qint64 size = QFileInfo(copy).size();
    env.dialogs().expectFolder(folder);
    // No is answered, so the existing copy stays and no success message is expected.
    env.dialogs().expectMsgBox(QStringLiteral("^您指定的目录下有同名备份文件存在，是否覆盖？$"), dialogs::vbNo);
    home->MenuClick(QStringLiteral("mnuFileBackupChosen"));
    EXPECT_EQ(QFileInfo(copy).size(), size);
    EXPECT_TRUE(mdlDAO::IsBookOpen());
    EXPECT_EQ(env.dialogs().recorded().last().defaultButton, dialogs::vbDefaultButton2);

    // An empty answer means the folder dialog was cancelled; no message may follow.
    env.dialogs().expectFolder(std::nullopt);
    home->MenuClick(QStringLiteral("mnuFileBackupChosen"));
}

TEST_F(HomeTest, RestoreFromAFileGoesIntoTheApplicationFolderUnderANewName)
{
    openBook();
    const QString source = env.path(QStringLiteral("外部/20240305.测试账套.qpl"));
    QDir().mkpath(QFileInfo(source).absolutePath());
    ASSERT_TRUE(QFile::copy(bookPath(), source));
    // The chosen targets all lie in this subfolder, but the restored book must land in the
    // application folder under the chosen file name only.
    const QString elsewhere = env.path(QStringLiteral("外部/"));
    struct Case {
        QString answer;
        QString message;
    };
    // The first name is that of the fixture's own book and so is taken, the second contains a
    // character that is refused, and the third goes through.
    const std::vector<Case> cases = {
        {elsewhere + QStringLiteral("测试账套.qpl"), QStringLiteral("^您输入的恢复后账套文件名已经使用，请删除现有账套文件或重新输入文件名！$")},
        {elsewhere + QStringLiteral("a-b.qpl"), QStringLiteral("^文件名中不可以含有下列字符")},
        {elsewhere + QStringLiteral("恢复的账套.qpl"), QStringLiteral("^账套恢复成功！$")},
    };
    for (const Case& c : cases) {
        // Two file dialogs follow each other: the backup to read, then the name to restore it
        // under.
        env.dialogs().expectFile(source);
        env.dialogs().expectFile(c.answer);
        env.dialogs().expectMsgBox(c.message, dialogs::vbOK);
        home->MenuClick(QStringLiteral("mnuFileRestoreChosen"));
    }
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("恢复的账套.qpl"))));
    EXPECT_FALSE(QFileInfo::exists(elsewhere + QStringLiteral("恢复的账套.qpl")));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("a-b.qpl"))));
    // Restoring does not switch books: the one open before stays the current one.
    EXPECT_EQ(mdlGlobal::gstrAcctBookPath, bookPath());

    env.dialogs().expectFile(std::nullopt);
    home->MenuClick(QStringLiteral("mnuFileRestoreChosen"));
}

// Where the office names a server, the restore from a chosen file offers it, as the fixed-folder
// restore does: 是 puts the book on the server under the name typed and lists it, once; 否 restores a
// file as before.
TEST_F(HomeTest, RestoreFromAFileOffersTheOfficesServer)
{
    if (testsupport::testServer().isEmpty())
        GTEST_SKIP() << "no test server: CORVANE_TEST_PG is unset";
    openBook();
    const QString source = env.path(QStringLiteral("外部/20240305.测试账套.qpl"));
    QDir().mkpath(QFileInfo(source).absolutePath());
    ASSERT_TRUE(QFile::copy(bookPath(), source));
    {
        // The inner block ends the life of the settings object, which writes the file, before the
        // menu command looks for the server.
        QSettings ini(app::appPath(QStringLiteral("Corvane.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("ServerBooks/Server"), testsupport::testServer());
    }
    const QString book = testsupport::newServerBookName(QStringLiteral("恢复到服务器"));
    // Registered before the book exists, so it is dropped even if the test stops half way.
    testsupport::dropServerBookAfterTest(book);
    // book is the complete name of the server book; typed is its schema part, which is what a user
    // enters.
    const QString typed = jet::ServerBookName::parse(book)->schema;
    const QString where = QStringLiteral("^是否恢复到数据库服务器上（服务器：");
    // The server book's name is typed into a box; the local book's file is chosen in a file dialog.
    const struct {
        int answer;
        QString name;
        QString told;
    } cases[] = {
        {dialogs::vbYes, typed, QStringLiteral("^账套恢复成功！$")},
        {dialogs::vbYes, QStringLiteral(" ") + typed + QStringLiteral(" "), QStringLiteral("^您输入的恢复后账套文件名已经使用")},
        {dialogs::vbNo, env.path(QStringLiteral("外部/本机的账套.qpl")), QStringLiteral("^账套恢复成功！$")},
    };
    // The order matters: the second case types the name of the first with blanks around it and is
    // told that it is in use, so the blanks do not make it a new name. The third answers No and is
    // asked for a local file instead.
    for (const auto& c : cases) {
        env.dialogs().expectFile(source);
        env.dialogs().expectMsgBox(where, c.answer);
        if (c.answer == dialogs::vbYes)
            env.dialogs().expectInputBox(QStringLiteral("^请输入恢复后的账套名称"), c.name);
        else
            env.dialogs().expectFile(c.name);
        env.dialogs().expectMsgBox(c.told, dialogs::vbOK);
        home->MenuClick(QStringLiteral("mnuFileRestoreChosen"));
    }
    env.dialogs().expectFile(source);
    env.dialogs().expectMsgBox(where, dialogs::vbYes);
    env.dialogs().expectInputBox(QStringLiteral("^请输入恢复后的账套名称"), std::nullopt);
    home->MenuClick(QStringLiteral("mnuFileRestoreChosen")); // a cancelled name restores nothing
    // Three answers of Yes leave one book in the list: one restored, one refused as taken and one
    // cancelled.
    EXPECT_EQ(ServerBooks::Names(), QStringList{book});
    // The book restored to the server must not leave a local file as well.
    EXPECT_FALSE(QFileInfo::exists(app::appPath(typed + QStringLiteral(".qpl"))));
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("本机的账套.qpl"))));
    auto restored = mdlDAO::workspace().openDatabase(book, true);
    EXPECT_TRUE(restored->tableExists(QStringLiteral("xyyhglk")));
    restored->close();

    env.dialogs().expectFile(source);
    // Cancel, unlike No, ends the restore at this question: neither a name nor a file is asked
    // for.
    env.dialogs().expectMsgBox(where, dialogs::vbCancel);
    home->MenuClick(QStringLiteral("mnuFileRestoreChosen"));
}

// The caption names the open book as the book lists do: a server book by its name and server, never
// by its connection text.
TEST(HomeCaption, NamesTheBookNotItsConnection)
{
    EXPECT_EQ(SYS_Home::OpenBookCaption(QStringLiteral("/home/a/公司.qpl")), QStringLiteral("Corvane财务软件 - 功能窗口(/home/a/公司.qpl)"));
    // The server book's name is the decoded schema parameter. Host, port and database are kept,
    // while the user name is left out.
    EXPECT_EQ(SYS_Home::OpenBookCaption(QStringLiteral("postgresql://corvane@db.example.com:5432/corvane?schema=%E6%80%BB%E5%85%AC%E5%8F%B8")),
              QStringLiteral("Corvane财务软件 - 功能窗口(总公司（服务器：db.example.com:5432/corvane）)"));
}

// Where the platform reports the lock keys the panels follow them; where it does not (as here,
// offscreen) they keep their text.
TEST_F(HomeTest, LockKeyPanelsFollowTheKeysWhereThePlatformReportsThem)
{
    auto* caps = home->findChild<QLabel*>(QStringLiteral("CapsLock"));
    auto* num = home->findChild<QLabel*>(QStringLiteral("NumLock"));
    ASSERT_NE(caps, nullptr);
    ASSERT_NE(num, nullptr);
    EXPECT_FALSE(ui::lockKeyState().has_value()) << "the offscreen platform reports no keys";
    EXPECT_EQ(home->panelText(QStringLiteral("CapsLock")), QStringLiteral("CAPS"));
    EXPECT_EQ(home->panelText(QStringLiteral("NumLock")), QStringLiteral("NUM"));
    EXPECT_TRUE(caps->isEnabled());

    // The first value is Caps Lock, the second Num Lock; a key that is off shows as a disabled
    // panel with its text unchanged.
    home->ShowLockKeys(ui::LockKeyState{true, false});
    EXPECT_TRUE(caps->isEnabled());
    EXPECT_FALSE(num->isEnabled());
    home->ShowLockKeys(ui::LockKeyState{false, true});
    EXPECT_FALSE(caps->isEnabled());
    EXPECT_TRUE(num->isEnabled());
    // An empty state must not reset the panels: Caps Lock stays disabled from the call before.
    home->ShowLockKeys(std::nullopt);
    EXPECT_FALSE(caps->isEnabled()) << "nothing reported, nothing changed";
    EXPECT_EQ(home->panelText(QStringLiteral("CapsLock")), QStringLiteral("CAPS"));
}

TEST_F(HomeTest, FirstStartFillsTheScreenAndLaterStartsComeBackWhereTheWindowWasLeft)
{
    // No place has been saved yet, and the window is maximised.
    home->RestorePlace();
    EXPECT_TRUE(home->windowState().testFlag(Qt::WindowMaximized));

    auto placed = std::make_unique<SYS_Home>();
    placed->setGeometry(60, 50, 700, 500);
    placed->SavePlace();
    // The saving window is gone before the next one is made, so the size can only come from the
    // stored settings.
    placed.reset();
    auto again = std::make_unique<SYS_Home>();
    again->RestorePlace();
    EXPECT_FALSE(again->windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(again->geometry().size(), QSize(700, 500));
}

// ---------------------------------------------------------------- the inventory module's opener

TEST_F(HomeTest, InventoryModuleOnABookWithoutSettingsBacksUpFirstEvenWhenTheWizardIsCancelled)
{
    openBook();
    testsupport::CreateTable(QStringLiteral("m4box"), {QStringLiteral("lb TEXT(50)"), QStringLiteral("pzlbsx TEXT(50)")});
    env.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK);
    // The wizard is cancelled, yet the backup made before it has to remain.
    env.dialogs().expectModal(QStringLiteral("FrmJxcchushihua"), [](QDialog&) { return int(QDialog::Rejected); });
    home->FuncSubClick(601);
    EXPECT_EQ(mdlGlobal::gintCostMethodDefault, 3);
    QStringList backups;
    // Searches all subfolders, so the test does not fix where the backup goes, only that one file
    // carries this mark in its name.
    for (QDirIterator it(env.path(QString()), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        if (QString name = QFileInfo(it.next()).fileName(); name.contains(QStringLiteral("进销存初始化前")))
            backups << name;
    EXPECT_EQ(backups.size(), 1);
    EXPECT_TRUE(mdlDAO::IsBookOpen());
    // The module window is not shown while the book has no settings row: no further modal was expected.
}
