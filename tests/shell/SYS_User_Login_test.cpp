// The login: the order of its checks, the choice of the book and the hand-over to the main window.
#include "platform/dialogs/Dialogs.h"
#include "users/store/Permission.h"
#include "shell/SYS_User_Login.h"
#include "shell/Module1.h"
#include "shell/SingleInstance.h"
#include "users/store/FactoryBll.h"
#include "users/store/UserBLL.h"
#include "users/store/UserDAL.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "support/TestEnvironment.h"
#include "support/Keys.h"
#include "support/UserTestFixture.h"
#include "support/TestEngine.h"
#include "bookadmin/store/ServerBooks.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include "platform/app/App.h"

using usertest::kAdmin;

namespace {

// Runs the login window against a security file, an ini file and books made for each test. SetUp
// stores one administrator; a test may add users or books in a workspace session of its own,
// closes that session, and then goes through loadWindow, typeLogin and cmdOK_Click. The main
// window is replaced by a callback that notes the book path and counts its calls, so a refused
// login shows as a count that has not moved. The tests without this fixture cover the choice of
// the book and the single running instance.
class LoginTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        const QString password = QStringLiteral("workgroup-test");
        // The same password goes into the security file and the ini file; if the two differ,
        // opening the workgroup fails with error 3029.
        jet::createSecurityFile(env.path(QStringLiteral("System.mdw")), QStringLiteral("Tamblin"), password);
        QSettings ini(app::appPath(QStringLiteral("Corvane.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Workgroup/Password"), password);
        // Writes the value to disk before the session below is opened; the settings object itself
        // lives until the end of SetUp.
        ini.sync();
        mdlDAO::OpenWorkgroupSession();
        auto security = mdlDAO::OpenDatabase(env.path(QStringLiteral("System.mdw")));
        security->execute(UserDAL::SecurityTableSql());
        // A clear-text password as an older file kept it: no hash to compute in every test.
        security->execute(QStringLiteral(
            "INSERT INTO [Security] (FUser, FPID, FPwd, FAdmin) VALUES ('系统管理员', 'PID-A', 'secret', True)"));
        mdlDAO::CloseDatabase(security);
        // Ends the session used for preparation, so that Form_Load opens the workspace itself.
        mdlDAO::CloseWorkspace();
    }
    void TearDown() override
    {
        // The window goes before the workspace it used. The globals outlive the fixture and would
        // otherwise carry a user or a book into the next test.
        login.reset();
        mdlDAO::CloseWorkspace();
        mdlGlobal::gstrUserName.clear();
        mdlGlobal::gstrUserPID.clear();
        mdlGlobal::gstrAcctBookPath.clear();
    }

    QString makeBook(const QString& name, bool withRightsRow)
    {
        // Needs an open workspace, so callers open a session first. Without the rights row the
        // table exists but is empty, and the login refuses the user for that book. The full path
        // is returned, while the login box lists only the file name.
        const QString path = env.path(name);
        auto book = mdlDAO::workspace().createDatabase(path);
        book->execute(Permission::TableSql());
        if (withRightsRow)
            book->execute(QStringLiteral("INSERT INTO [xyyhglk] (UserName, UserPID) VALUES ('系统管理员', 'PID-A')"));
        mdlDAO::CloseDatabase(book);
        return path;
    }

    void loadWindow()
    {
        login = std::make_unique<SYS_User_Login>();
        // A fatal assertion needs a function returning void, which is why the window is left in
        // the login member instead of being returned.
        ASSERT_TRUE(login->Form_Load());
        login->setDisplayMainWindow([this] {
            // The path is copied at the moment the main window would open, so the test sees what
            // was handed over and not a later value of the global.
            shownBook = mdlGlobal::gstrAcctBookPath;
            ++displays;
            return 1;
        });
    }

    void typeLogin(const QString& user, const QString& password, const QString& book = {})
    {
        // Sets the edit text instead of picking an entry, so names missing from the list can be
        // tried too. An empty book leaves the choice to the command line, the last book or the
        // default.
        login->cboUserName()->setEditText(user);
        login->txtPassword()->setText(password);
        login->cboAcctBook()->setEditText(book);
    }

    std::unique_ptr<SYS_User_Login> login;
    QString shownBook;
    // Not reset by loadWindow: it adds up over all windows opened within one test.
    int displays = 0;
};

} // namespace

TEST_F(LoginTest, MissingSecurityFileEndsTheProgramWithItsMessage)
{
    QFile::remove(env.path(QStringLiteral("System.mdw")));
    env.dialogs().expectMsgBox(QStringLiteral("^未找到系统安全库，请检查软件安装目录是否正常！$"), dialogs::vbOK);
    SYS_User_Login window;
    EXPECT_FALSE(window.Form_Load());
    // The box has to carry the critical icon, which the expected text alone does not check.
    EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbCritical);
}

TEST_F(LoginTest, ListsTheUsersAndTheBooksOfTheFolder)
{
    mdlDAO::OpenWorkgroupSession();
    // Made in reverse order, so the listing has to sort them to put the a book first.
    makeBook(QStringLiteral("b账套.qpl"), true);
    makeBook(QStringLiteral("a账套.qpl"), true);
    mdlDAO::CloseWorkspace();
    loadWindow();
    EXPECT_EQ(login->cboUserName()->itemText(0), kAdmin);
    ASSERT_EQ(login->cboAcctBook()->count(), 2);
    EXPECT_EQ(login->cboAcctBook()->itemText(0), QStringLiteral("a账套.qpl"));
    // Books are offered but none is preselected; a preselected one would take precedence over the
    // user's last book.
    EXPECT_EQ(login->cboAcctBook()->currentText(), QString());
}

TEST_F(LoginTest, BookNameWithAColonIsRefusedBeforeTheUserIsTested)
{
    loadWindow();
    // The user is unknown as well, so the single recorded box proves that the book name is checked
    // first.
    typeLogin(QStringLiteral("无此人"), QString(), QStringLiteral("a:b"));
    env.dialogs().expectMsgBox(QStringLiteral("^文件名中不可以含有下列字符\n\\\\ / : \\* \\? \" < > \\|$"), dialogs::vbOK);
    EXPECT_FALSE(login->cmdOK_Click());
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
    EXPECT_EQ(displays, 0);
}

TEST_F(LoginTest, UnknownUserAndWrongPasswordKeepTheWindow)
{
    loadWindow();
    // Each attempt has one wrong field: an unknown name with a valid password, then a known name
    // with a wrong one. Both run in the same window, which has to stay usable after a refusal.
    typeLogin(QStringLiteral("无此人"), QStringLiteral("secret"));
    env.dialogs().expectMsgBox(QStringLiteral("请指定正确的用户名"), dialogs::vbOK);
    EXPECT_FALSE(login->cmdOK_Click());
    typeLogin(kAdmin, QStringLiteral("wrong"));
    env.dialogs().expectMsgBox(QStringLiteral("请输入正确的用户密码"), dialogs::vbOK);
    EXPECT_FALSE(login->cmdOK_Click());
    EXPECT_EQ(displays, 0);
}

TEST_F(LoginTest, DeletedLastBookOpensTheMainWindowWithNoBookAndNoRightsCheck)
{
    // The last book holds no rights row for the user: while it exists, the rights check refuses it.
    mdlDAO::OpenWorkgroupSession();
    const QString lastBook = makeBook(QStringLiteral("上次账套.qpl"), false);
    auto security = mdlDAO::OpenDatabase(env.path(QStringLiteral("System.mdw")));
    // The last book is stored with its full path. The book box stays empty below, so this path is
    // the one the login picks.
    security->execute(QStringLiteral("UPDATE [Security] SET [FLastDB]=%1 WHERE [FUser]='系统管理员'")
                          .arg(mdlDAO::QuoteSql(lastBook)));
    mdlDAO::CloseDatabase(security);
    mdlDAO::CloseWorkspace();
    loadWindow();
    typeLogin(kAdmin, QStringLiteral("secret"));
    // This refusal shows that the last book really is the one chosen; without it, the success
    // after the file is deleted would prove little.
    env.dialogs().expectMsgBox(QStringLiteral("^用户 \\[系统管理员\\] 没有权限访问此账套!"), dialogs::vbOK);
    EXPECT_FALSE(login->cmdOK_Click());
    EXPECT_EQ(displays, 0);

    ASSERT_TRUE(QFile::remove(lastBook));
    // The count is taken after the refusal, so any further box in the second attempt is noticed.
    const auto boxesBefore = env.dialogs().recorded().size();
    EXPECT_TRUE(login->cmdOK_Click());
    EXPECT_EQ(displays, 1);
    // The path of the deleted file is not passed on: the main window opens with an empty one.
    EXPECT_EQ(shownBook, QString());
    EXPECT_TRUE(login->LoginCompleted());
    EXPECT_EQ(mdlGlobal::gstrUserName, kAdmin);
    EXPECT_EQ(env.dialogs().recorded().size(), boxesBefore);
    EXPECT_FALSE(QFile::exists(lastBook)) << "no rights check opened the missing file";
}

// The workspace's error reaches the operator in the shared error box, and the program ends.
TEST_F(LoginTest, AWorkgroupThatCannotBeOpenedIsReportedAndEndsTheProgram)
{
    struct Case {
        const char* what;
        QString iniPassword;
        QString account; // the workgroup account the security file holds
    };
    // A wrong password and an unknown account have to give the same number and text, so the
    // message does not tell which of the two was wrong.
    const Case cases[] = {
        {"wrong workgroup password", QStringLiteral("别的密码"), QStringLiteral("Tamblin")},
        {"security file without the workgroup account", QStringLiteral("workgroup-test"), QStringLiteral("别人")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary settings object is destroyed at the end of this statement, which writes
        // the value to the file before Form_Load reads it.
        QSettings(app::appPath(QStringLiteral("Corvane.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("Workgroup/Password"), c.iniPassword);
        if (c.account != QStringLiteral("Tamblin")) {
            QFile::remove(env.path(QStringLiteral("System.mdw")));
            // The new file has no [Security] table; none is needed, as the login fails on opening
            // the workgroup, before any user is read.
            jet::createSecurityFile(env.path(QStringLiteral("System.mdw")), c.account, QStringLiteral("workgroup-test"));
        }
        env.dialogs().expectMsgBox(QStringLiteral("^错误代码: 3029\r\n错误描述: 不是有效的帐号名称或密码。$"), dialogs::vbOK);
        SYS_User_Login window;
        EXPECT_FALSE(window.Form_Load());
        // Guards the call to back() below, which must not run on an empty list.
        ASSERT_FALSE(env.dialogs().recorded().empty());
        EXPECT_EQ(env.dialogs().recorded().back().icon, dialogs::vbCritical);
        // A failed opening must not leave a half-made workspace behind.
        EXPECT_FALSE(mdlDAO::HasWorkspace());
    }
}

TEST_F(LoginTest, UserWithoutARightsRowStaysInTheLogin)
{
    mdlDAO::OpenWorkgroupSession();
    makeBook(QStringLiteral("账套.qpl"), false);
    mdlDAO::CloseWorkspace();
    loadWindow();
    // Name and password are right, so the refusal can only come from the empty rights table.
    typeLogin(kAdmin, QStringLiteral("secret"), QStringLiteral("账套.qpl"));
    env.dialogs().expectMsgBox(QStringLiteral("^用户 \\[系统管理员\\] 没有权限访问此账套!"), dialogs::vbOK);
    EXPECT_FALSE(login->cmdOK_Click());
    EXPECT_EQ(displays, 0);
}

TEST_F(LoginTest, ChosenBookWithARightsRowIsHandedToTheMainWindow)
{
    mdlDAO::OpenWorkgroupSession();
    const QString path = makeBook(QStringLiteral("账套.qpl"), true);
    mdlDAO::CloseWorkspace();
    loadWindow();
    typeLogin(kAdmin, QStringLiteral("secret"), QStringLiteral("账套.qpl"));
    EXPECT_TRUE(login->cmdOK_Click());
    // The bare file name was typed; the main window receives the full path.
    EXPECT_EQ(shownBook, path);
}

// Enter walks user → password → 确定 and only Enter on 确定 logs in: a user without a password is not
// sent into the first-password window by the Enter that ends the name.
TEST_F(LoginTest, EnterWalksToTheOKButtonBeforeItLogsIn)
{
    mdlDAO::OpenWorkgroupSession();
    auto security = mdlDAO::OpenDatabase(env.path(QStringLiteral("System.mdw")));
    // The empty FPwd marks a user who still has to set a password, the one for whom a login
    // started too early would open another window.
    security->execute(QStringLiteral("INSERT INTO [Security] (FUser, FPID, FPwd, FAdmin) VALUES ('新人', 'PID-N', '', False)"));
    mdlDAO::CloseDatabase(security);
    mdlDAO::CloseWorkspace();
    for (const QString& user : {kAdmin, QStringLiteral("新人")}) {
        SCOPED_TRACE(user.toStdString());
        loadWindow();
        // Focus exists only in an active window; without this, focusWidget() could be null.
        testsupport::showActive(login.get());
        login->cboUserName()->setFocus();
        login->cboUserName()->setEditText(user);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Sent to the widget that holds the focus, because an editable combo box takes its typing
        // in an inner line edit.
        testsupport::pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), login->txtPassword());
        login->txtPassword()->setText(user == kAdmin ? QStringLiteral("secret") : QString());
        // Key_Enter is the key of the number pad and Key_Return that of the main block; both have
        // to move the focus on.
        testsupport::pressKey(QApplication::focusWidget(), Qt::Key_Enter);
        // The cast gives null if the focus went to anything but a button.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->text(), QStringLiteral("确定"));
        // Two presses so far and no login: the focus rests on the button and no window has asked
        // for a first password.
        EXPECT_EQ(displays, 0);
        EXPECT_TRUE(env.dialogs().recorded().isEmpty());
        EXPECT_EQ(login->cboUserName()->currentText(), user) << "the name stays as typed";
        // Window and workspace are given up before the next user gets a new window.
        login.reset();
        mdlDAO::CloseWorkspace();
    }
    loadWindow();
    testsupport::showActive(login.get());
    typeLogin(kAdmin, QStringLiteral("secret"));
    login->txtPassword()->setFocus();
    // The first press only moves from the password to the button, the second one on the button
    // logs in, so displays goes from 0 to 1.
    testsupport::pressKey(login->txtPassword(), Qt::Key_Return);
    testsupport::pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(displays, 1);
}

TEST(LoginChooseBook, RulesInOrder)
{
    const QString folder = QStringLiteral("/app/");
    struct Case { QString box, commandLine, last, expected; };
    // Each case empties the source that won the one before: box, command line, last book, default
    // file. Names from the box and the default get the folder in front, while the other two are
    // full paths already. The command line loses its quotes: "/x/乙.qpl" in quotes becomes the bare
    // path.
    const Case cases[] = {
        {QStringLiteral("甲.qpl"), QStringLiteral("\"/x/乙.qpl\""), QStringLiteral("/y/丙.qpl"), QStringLiteral("/app/甲.qpl")},
        {QString(), QStringLiteral("\"/x/乙.qpl\""), QStringLiteral("/y/丙.qpl"), QStringLiteral("/x/乙.qpl")},
        {QString(), QString(), QStringLiteral("/y/丙.qpl"), QStringLiteral("/y/丙.qpl")},
        {QString(), QString(), QString(), QStringLiteral("/app/Corvane例子.qpl")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SYS_User_Login::ChooseBook(folder, c.box, c.commandLine, c.last), c.expected) << c.expected.toStdString();
}

// A second start brings the running window forward as it was: maximized stays maximized, and a
// minimized one comes back to the state it had before.
TEST(SingleInstanceTest, TheRunningWindowComesForwardInItsOwnState)
{
    const struct {
        Qt::WindowStates before;
        Qt::WindowStates after;
    } cases[] = {{Qt::WindowMaximized, Qt::WindowMaximized},
                 {Qt::WindowNoState, Qt::WindowNoState},
                 {Qt::WindowMaximized | Qt::WindowMinimized, Qt::WindowMaximized},
                 {Qt::WindowMinimized, Qt::WindowNoState}};
    for (const auto& c : cases) {
        QWidget window;
        window.setWindowState(c.before);
        window.show();
        Module1::BringForward(window);
        // The active flag is masked out because the window system decides on it. In the third case
        // only the minimized flag is dropped, so the window comes back maximized.
        EXPECT_EQ(window.windowState() & ~Qt::WindowActive, c.after) << int(c.before);
        EXPECT_TRUE(window.isVisible());
    }
}

TEST(SingleInstanceTest, SecondStartFindsTheFirstAndAsksItForward)
{
    // The process number keeps test runs at the same time, or a program already running, from
    // being taken for the first instance.
    const QString key = QStringLiteral("corvane-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    ASSERT_TRUE(first.isPrimary());
    int asked = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&asked] { ++asked; });
    SingleInstance second(key);
    EXPECT_FALSE(second.isPrimary());
    // The request arrives through the event loop; wait for it, bounded.
    const QDeadlineTimer deadline(5000);
    // Each pass handles events for at most about 20 ms, and the loop ends as soon as the request
    // arrives, so the five seconds are spent only on a failure.
    while (asked == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(asked, 1);
}

// A user without a password who types one at his first login sets that password: the box that sets
// a first password opens holding it, and once it is confirmed he is logged in with it. Cancelling the
// box logs nobody in and sets nothing.
TEST_F(LoginTest, APasswordTypedAtTheFirstLoginIsTheOneSet)
{
    mdlDAO::OpenWorkgroupSession();
    auto security = mdlDAO::OpenDatabase(env.path(QStringLiteral("System.mdw")));
    security->execute(QStringLiteral("INSERT INTO [Security] (FUser, FPID, FPwd, FAdmin) VALUES ('新人', 'PID-N', '', False)"));
    mdlDAO::CloseDatabase(security);
    mdlDAO::CloseWorkspace();
    // Cancelling comes first: once the password is confirmed and stored, the user has one and the
    // box for a first password would no longer open.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
        loadWindow();
        typeLogin(QStringLiteral("新人"), QStringLiteral("Neu-7"));
        QString preset;
        env.dialogs().expectModal(QStringLiteral("^SYS_User_Pwd_Modify$"), [&](QDialog& form) {
            // The fields are found by object name, so renaming them in that form breaks this test.
            // The preset is copied here, while the form is still alive.
            preset = form.findChild<QLineEdit*>(QStringLiteral("txtNewPwd"))->text();
            if (!confirmed)
                return int(QDialog::Rejected);
            form.findChild<QLineEdit*>(QStringLiteral("txtConfirmPwd"))->setText(QStringLiteral("Neu-7"));
            form.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return form.result();
        });
        EXPECT_EQ(login->cmdOK_Click(), confirmed);
        EXPECT_EQ(preset, QStringLiteral("Neu-7"));
        // Still 0 after the cancelled round, then 1 after the confirmed one, as the counter runs
        // through both.
        EXPECT_EQ(displays, confirmed ? 1 : 0);
        ValidationErrors errors;
        const auto bll = FactoryBll::NewUserBLL();
        // Asks the store and not the window. After cancelling, the typed password is not valid and
        // one must still be set; after confirming, both answers are reversed.
        EXPECT_EQ(bll->ValidatePassword(QStringLiteral("新人"), QStringLiteral("Neu-7"), errors), confirmed);
        EXPECT_EQ(bll->MustSetPassword(QStringLiteral("新人"), errors), !confirmed);
    }
}

// The book box offers a listed server book only while its server holds it: a line of Corvane.ini
// for a book not made yet is left out.
TEST_F(LoginTest, TheBookBoxOffersOnlyTheServerBooksTheServerHolds)
{
    // Skips before anything is made, so without a server there is nothing to clear away.
    if (testsupport::testServer().isEmpty())
        GTEST_SKIP() << "no test server: CORVANE_TEST_PG is unset";
    mdlDAO::OpenWorkgroupSession();
    const QString file = makeBook(QStringLiteral("a账套.qpl"), true);
    {
        auto book = mdlDAO::OpenDatabase(file);
        book->execute(QStringLiteral("CREATE TABLE [qpls] ([ue] LONG)")); // a server book is known by its settings
        // The book is closed before its file is copied to the server.
        mdlDAO::CloseDatabase(book);
    }
    const QString held = testsupport::newServerBookName(QStringLiteral("登录列表"));
    // Registered before the copy, so the book is dropped even if a later step fails.
    testsupport::dropServerBookAfterTest(held);
    ServerBooks::CopyFileToServer(file, held);
    const QString notMade = testsupport::newServerBookName(QStringLiteral("未建"));
    // Both names are listed, but only the held one was copied to the server; the difference in the
    // box can come only from asking the server.
    ServerBooks::Add(notMade);
    ServerBooks::Add(held);
    mdlDAO::CloseWorkspace();

    loadWindow();
    QStringList offered;
    for (int i = 0; i < login->cboAcctBook()->count(); ++i)
        offered << login->cboAcctBook()->itemText(i);
    // The file comes first, then the server book under its caption instead of its raw name.
    // Comparing the whole list also shows that the book not made is absent.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("a账套.qpl"), ServerBooks::Caption(held)}));
}
