// The book's life cycle without any window: each outcome of opening, closing, the transitions it
// refuses, a book held by another program, and the windows that close with the book.
#include "core/BookLifeCycle.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "support/BookFixture.h"
#include "support/FileBytes.h"
#include "BookWindows.h"

#include <QFileInfo>
#include <QLockFile>

// Drives one BookLifeCycle through open, close and markStarted, with recording steps in place of
// the real backup, upgrade and copy. The fixture leaves a filled but closed book at bookPath, so a
// test starts from State::Closed and opens the book itself. The steps append to calls as they run,
// and a test compares that list together with the Outcome, the state, the global path and what the
// book holds on disk. To change an answer, a test sets backupFile, upgrade or duringAutoBackup
// before opening, or hands over other steps with setSteps. The two registrations let the last test
// create its windows by name.
CORVANE_REGISTER_BOOK_FORM(TestLedgerWindow)
CORVANE_REGISTER_FORM(TestToolWindow)

namespace {

using Kind = BookLifeCycle::Outcome::Kind;
using State = BookLifeCycle::State;

class LifeCycle : public testsupport::BookFixture {
protected:
    // The order matters: the fixture's book must still be open while fillOpenBook adds its tables,
    // because those helpers take no path, and it must be closed again before a test hands its path
    // to life.open.
    void SetUp() override
    {
        BookFixture::SetUp();
        fillOpenBook();
        mdlDAO::CloseAccountBook();
        // Cleared so that a path found here later was put there by life.open and is not left over
        // from the fixture.
        mdlGlobal::gstrAcctBookPath.clear();
        // No digit count is -1, so the 2 and 0 expected after opening prove that both were read
        // from the book. With a start value of 0, a skipped read of the Null column would go
        // unnoticed.
        mdlGlobal::gintJxcQtyDigits = mdlGlobal::gintJxcPriceDigits = -1;
        life.setSteps(recordingSteps());
    }
    void TearDown() override
    {
        // Closes whatever book a test left open before the fixture cleans up, which also gives up
        // the lock. The result is ignored, since close returns false when the test has already
        // closed the book.
        life.close();
        BookFixture::TearDown();
    }

    // What a book has after its upgrade that opening reads: settings, inventory settings, the log.
    static void fillOpenBook()
    {
        testsupport::CreateSettingsRow({{QStringLiteral("slxsws"), 3}, {QStringLiteral("djxsws"), 5}});
        testsupport::CreateInventorySettingsTable();
        // The second value is Null on purpose: the first test expects opening to turn it into 0
        // digits.
        testsupport::InsertRow(QStringLiteral("jxcinitialize"),
                               {{QStringLiteral("CHSLXSWS"), 2}, {QStringLiteral("CHDJXSWS"), QVariant()}});
        testsupport::CreateTable(QStringLiteral("SOperationLog"),
                                 {QStringLiteral("FUser TEXT(50)"), QStringLiteral("FAction TEXT(255)"),
                                  QStringLiteral("FDate DATETIME"), QStringLiteral("FTime DATETIME")});
    }

    // A second, closed book beside the first.
    QString makeBook(const QString& fileName)
    {
        // Goes through the one open book that mdlDAO keeps, so call it before life.open, as its
        // CloseAccountBook would otherwise act on the book under test. The path it returns belongs
        // to a closed book, ready for opening.
        const QString path = testsupport::OpenEmptyBook(fileName);
        fillOpenBook();
        mdlDAO::CloseAccountBook();
        return path;
    }

    // How the steps below name a book ("测试账套.qpl" for a file).
    static QString shown(const QString& path) { return QFileInfo(path).fileName(); }

    // The lambdas read backupFile, upgrade and duringAutoBackup when they run, so a test may
    // change those members after SetUp without setting the steps again. needsUpgrade and checkBook
    // stay unset, and opening is expected to run the upgrade without them.
    BookLifeCycle::Steps recordingSteps()
    {
        BookLifeCycle::Steps steps;
        // Not recorded in calls, so the expected lists leave this question out.
        steps.isBackupFile = [this](const QString&) { return backupFile; };
        steps.autoBackup = [this](const QString& path) {
            // Recorded before the hook runs, so the call is listed even when the hook closes the
            // book or tries to open another.
            calls << QStringLiteral("autoBackup ") + shown(path);
            if (duringAutoBackup)
                duringAutoBackup();
        };
        steps.upgrade = [this] {
            // Recorded before the member is called, so an upgrade that throws still counts as
            // reached.
            calls << QStringLiteral("upgrade");
            return upgrade();
        };
        steps.saveLastBook = [this](const QString& path) { calls << QStringLiteral("saveLastBook ") + shown(path); };
        steps.closingCopy = [this](const QString& path) {
            // The suffix turns a copy made too early into a failed comparison, because the
            // expected lists name the closing copy without it.
            calls << QStringLiteral("closingCopy ") + shown(path)
                         + (mdlDAO::IsBookOpen() ? QStringLiteral(" (book open)") : QString());
        };
        return steps;
    }

    // The log lines of a book, read from its file whether or not it is open.
    static QStringList logOf(const QString& path)
    {
        // Opens a database handle of its own, so reading the log neither needs nor disturbs the
        // book that life holds.
        auto db = mdlDAO::OpenDatabase(path);
        auto rs = db->openRecordset(QStringLiteral("SELECT FAction FROM SOperationLog"));
        QStringList lines;
        for (; !rs->eof(); rs->moveNext())
            lines << rs->field(0).toString();
        mdlDAO::CloseDatabase(db);
        return lines;
    }
    // A closed book file hides its settings table; a server book, which other programs may have open,
    // keeps it.
    static bool settingsTableAsLeftClosed(const QString& path)
    {
        auto db = mdlDAO::OpenDatabase(path);
        const bool shown = db->tableExists(QStringLiteral("qpls"));
        const bool hidden = db->tableExists(QStringLiteral("qpls3"));
        mdlDAO::CloseDatabase(db);
        // Exactly one of the two names must exist. A file with both qpls and qpls3 gives false, as
        // does a file with neither.
        return jet::isServerBook(path) ? shown && !hidden : hidden && !shown;
    }
    // Nothing locks a server book.
    static bool lockIsFree(const QString& path)
    {
        if (jet::isServerBook(path))
            return true;
        // A second QLockFile on the same path is refused even within one process, so the probe
        // notices the lock that life itself holds. tryLock(0) does not wait, and the probe's
        // destructor releases what it took, so the check leaves no lock behind.
        QLockFile probe(path + QStringLiteral(".lock"));
        return probe.tryLock(0);
    }
    // Looks at bookPath for the table and the lock, so it suits tests that opened that book. Tests
    // that open a book from makeBook check the state themselves.
    void expectClosed()
    {
        EXPECT_EQ(life.state(), State::Closed);
        EXPECT_EQ(life.accountStatus(), 0);
        EXPECT_FALSE(mdlDAO::IsBookOpen());
        EXPECT_TRUE(mdlGlobal::gstrAcctBookPath.isEmpty());
        EXPECT_TRUE(settingsTableAsLeftClosed(bookPath));
        EXPECT_TRUE(lockIsFree(bookPath));
    }

    // Declared before the members its steps refer to. Those steps hold a pointer to the fixture,
    // so they must run while it exists, which the close in TearDown sees to.
    BookLifeCycle life;
    QStringList calls;
    bool backupFile = false;
    // Returning 0 means that the upgrade succeeded. Tests put in a nonzero code or a throw to make
    // opening fail at this point.
    std::function<int()> upgrade = [] { return 0; };
    // Empty unless a test sets it, which is why the step tests it before the call. It runs in the
    // middle of life.open, after the book has been opened and before the upgrade.
    std::function<void()> duringAutoBackup;
};

TEST_F(LifeCycle, OpeningRunsTheStepsInOrderAndTakesTheStatusFromTheBook)
{
    // The start flag stored in the book decides both results: True gives State::Started with
    // status 2, False gives State::Upgraded with status 1.
    const struct {
        bool started;
        State state;
        int status;
    } cases[] = {{true, State::Started, 2}, {false, State::Upgraded, 1}};
    for (const auto& c : cases) {
        // The flag is written past life, through the data layer, and the book is closed again so
        // that life.open finds it as a user's closed book would be.
        mdlDAO::OpenAccountBook(bookPath);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqyzt = %1").arg(c.started ? "True" : "False"));
        // Empties the log for this pass. Without it the second pass would find the first pass's
        // four lines as well as its own.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM SOperationLog"));
        mdlDAO::CloseAccountBook();
        // The close at the end of the previous pass recorded its own steps, which must not count
        // towards this opening.
        calls.clear();

        const auto outcome = life.open(bookPath);

        EXPECT_EQ(outcome.kind, Kind::Opened) << c.started;
        EXPECT_TRUE(outcome.succeeded());
        EXPECT_TRUE(outcome.message.isEmpty());
        EXPECT_EQ(life.state(), c.state);
        EXPECT_EQ(life.accountStatus(), c.status);
        // Compared before closing, so the list holds the opening steps alone: the backup comes
        // first, while the book is still as it was before the upgrade.
        EXPECT_EQ(calls, QStringList({QStringLiteral("autoBackup ") + shown(bookPath), QStringLiteral("upgrade")}));
        EXPECT_TRUE(mdlDAO::IsBookOpen());
        // While the book is open its settings table goes by its working name, whichever name a
        // closed file gives it.
        EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("qpls")));
        EXPECT_EQ(mdlGlobal::gstrAcctBookPath, bookPath);
        EXPECT_EQ(life.path(), bookPath);
        EXPECT_EQ(mdlGlobal::gintQtyDigits, 3);
        EXPECT_EQ(mdlGlobal::gintPriceDigits, 5);
        EXPECT_EQ(mdlGlobal::gintJxcQtyDigits, 2);
        EXPECT_EQ(mdlGlobal::gintJxcPriceDigits, 0); // Null reads as 0
        EXPECT_TRUE(life.close());
        // Read after the close, so that the closing pair of lines is in the book too. Each action
        // logs its start and then its result.
        EXPECT_EQ(logOf(bookPath), QStringList({QStringLiteral("打开账套，开始"), QStringLiteral("打开账套，成功"),
                                                QStringLiteral("关闭账套，开始"), QStringLiteral("关闭账套，成功")}));
    }
}

// The closing copy reads the closed file with the book's lock still held, so that no program opening
// the book at that moment writes the file under the copy; the lock goes after it.
TEST_F(LifeCycle, ClosingRemembersTheBookThenCopiesItOnceClosed)
{
    ASSERT_EQ(life.open(bookPath).kind, Kind::Opened);
    calls.clear();
    BookLifeCycle::Steps steps = recordingSteps();
    bool lockedDuringCopy = false;
    // Keeps the recording of the usual step and adds a lock probe at the moment of the copy, the
    // one time at which the file is closed but still locked.
    steps.closingCopy = [&](const QString& path) {
        calls << QStringLiteral("closingCopy ") + shown(path) + (mdlDAO::IsBookOpen() ? QStringLiteral(" (book open)") : QString());
        lockedDuringCopy = !lockIsFree(path);
    };
    // Set while the book is open: closing uses the steps in force when it runs, not those the book
    // was opened with.
    life.setSteps(steps);

    EXPECT_TRUE(life.close());

    // For a server book lockIsFree gives true, so lockedDuringCopy stays false and the expected
    // value is false too. For a file the lock must still be held, so both are true.
    EXPECT_EQ(lockedDuringCopy, !jet::isServerBook(bookPath));
    EXPECT_EQ(calls, QStringList({QStringLiteral("saveLastBook ") + shown(bookPath), QStringLiteral("closingCopy ") + shown(bookPath)}));
    expectClosed();
    EXPECT_TRUE(life.path().isEmpty());
}

TEST_F(LifeCycle, ClosingGoesOnWhenItsStepsFail)
{
    ASSERT_EQ(life.open(bookPath).kind, Kind::Opened);
    auto steps = recordingSteps();
    // Both steps throw, so close has to get past each of them. An error in remembering or copying
    // must not leave the book open, its settings table unhidden or its lock held.
    steps.saveLastBook = [](const QString&) { throw jet::JetError(3044, QStringLiteral("路径无效")); };
    steps.closingCopy = [](const QString&) { throw jet::JetError(3044, QStringLiteral("路径无效")); };
    life.setSteps(steps);

    EXPECT_TRUE(life.close());

    expectClosed();
}

TEST_F(LifeCycle, ABackupFileSkipsTheAutomaticBackupWarnsAndIsNeitherRememberedNorCopied)
{
    backupFile = true;

    const auto outcome = life.open(bookPath);

    // The warning travels with a successful outcome: a caller has to show the message even though
    // the book is open.
    EXPECT_EQ(outcome.kind, Kind::Opened);
    EXPECT_EQ(outcome.message, QStringLiteral("您现在打开的是备份文件，原则上只能查看数据。\n"
                                              "如果要进行正常的业务处理，请重新打开主工作账套。"));
    EXPECT_EQ(outcome.icon, dialogs::vbExclamation);
    EXPECT_TRUE(life.close());
    // Covers the whole run from opening to closing, so the missing entries show that neither the
    // backup, the remembering nor the closing copy took place.
    EXPECT_EQ(calls, QStringList({QStringLiteral("upgrade")}));
}

TEST_F(LifeCycle, AFailedUpgradeClosesTheBookAgain)
{
    // A code returned by the upgrade, as opposed to an exception, gives UpgradeFailed with a fixed
    // message in which the number does not appear.
    upgrade = [] { return 1030; };

    const auto outcome = life.open(bookPath);

    EXPECT_EQ(outcome.kind, Kind::UpgradeFailed);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.message, QStringLiteral("账套升级失败！请与软件供应商联系..."));
    EXPECT_EQ(outcome.icon, dialogs::vbCritical);
    expectClosed();
    // The opening logs its failure before the book goes, and no closing lines follow, since this
    // is an opening undone and not an ordinary close.
    EXPECT_EQ(logOf(bookPath), QStringList({QStringLiteral("打开账套，开始"), QStringLiteral("打开账套，失败")}));
    // a closed book is neither remembered nor copied
    EXPECT_EQ(calls, QStringList({QStringLiteral("autoBackup ") + shown(bookPath), QStringLiteral("upgrade")}));
}

TEST_F(LifeCycle, AnErrorWhileOpeningShowsItsNumberAndClosesTheBook)
{
    // The return type must be written out: a body that just throws would be deduced as void and
    // would not fit std::function<int()>.
    upgrade = []() -> int { throw jet::JetError(3078, QStringLiteral("找不到输入表或查询“jxcinitialize”。")); };

    const auto outcome = life.open(bookPath);

    EXPECT_EQ(outcome.kind, Kind::Failed);
    // The message is the error's number, a colon and its text, so error 3078 gives "3078:"
    // followed by the description. A thrown error is Failed, which tells it from a code that the
    // upgrade returns.
    EXPECT_EQ(outcome.message, QStringLiteral("3078:找不到输入表或查询“jxcinitialize”。"));
    EXPECT_EQ(outcome.icon, dialogs::vbCritical);
    expectClosed();
    EXPECT_EQ(logOf(bookPath).constLast(), QStringLiteral("打开账套，失败"));
}

TEST_F(LifeCycle, ABookHeldByAnotherProgramIsNamedAndNotUpgraded)
{
    CORVANE_SKIP_ON_SERVER("the lock of a book file; a server book is open in several programs by design");
    {
        // Stands in for the other program. It lives in an inner block so that its destructor
        // releases the lock before the second open below, which then has to succeed with the same
        // life object.
        QLockFile other(bookPath + QStringLiteral(".lock"));
        ASSERT_TRUE(other.tryLock(0));

        const auto outcome = life.open(bookPath);

        EXPECT_EQ(outcome.kind, Kind::LockRefused);
        EXPECT_EQ(outcome.message, QStringLiteral("账套“测试账套.qpl”已被另一个程序打开，不能同时打开。"));
        EXPECT_EQ(outcome.icon, dialogs::vbExclamation);
        EXPECT_EQ(life.state(), State::Closed);
        EXPECT_FALSE(mdlDAO::IsBookOpen());
        EXPECT_FALSE(calls.contains(QStringLiteral("upgrade")));
    }
    // once the other program lets go, the book opens
    EXPECT_EQ(life.open(bookPath).kind, Kind::Opened);
}

TEST_F(LifeCycle, TheBooksCheckRefusesItBeforeAnyWriteAndAgainAfterTheChainThatBroughtItUp)
{
    CORVANE_SKIP_ON_SERVER("the bytes of a book file");
    const QString missing = QStringLiteral("账套缺少一个字段");
    const struct {
        const char* what;
        // Counted from 1 and compared with the check's running count. In the third case the value
        // is 2 but the check runs once, so the refusal does not come and the book opens.
        int refuseAtCall; // the check's call that refuses: 1 before writing, 2 after the chain
        bool belowRevision; // the chain has steps to run on the book
        bool refused;
        int checks;
    } cases[] = {{"before anything is written", 1, true, true, 1},
                 {"after the chain", 2, true, true, 2},
                 // a book already at the revision is checked before the chain, which only adds to it
                 {"a book at the revision, once", 2, false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int checks = 0;
        // The lambda is called on the spot, which gives each case its own steps with the count
        // starting at 0.
        life.setSteps([&] {
            BookLifeCycle::Steps steps = recordingSteps();
            steps.needsUpgrade = [&] { return c.belowRevision; };
            steps.checkBook = [&](jet::Database& book) {
                // The check is handed the opened book itself and must be able to read its tables,
                // not just learn its path.
                EXPECT_TRUE(book.tableExists(QStringLiteral("jxcinitialize")));
                return ++checks == c.refuseAtCall ? missing : QString();
            };
            return steps;
        }());
        calls.clear();
        // Taken anew in each pass, because an earlier case may have changed the file through its
        // log lines.
        const QByteArray before = testsupport::ReadFileBytes(bookPath);

        const auto outcome = life.open(bookPath);

        EXPECT_EQ(checks, c.checks);
        if (!c.refused) {
            EXPECT_EQ(outcome.kind, Kind::Opened);
            // Leaves the book closed and unlocked, as the refused cases do.
            life.close();
            continue;
        }
        EXPECT_EQ(outcome.kind, Kind::UpgradeFailed);
        EXPECT_EQ(outcome.message, missing);
        EXPECT_EQ(outcome.icon, dialogs::vbCritical);
        // A refusal at the first call must come before the chain, one at the second call after it.
        // Together with the byte comparison below, this shows that a book refused at once is left
        // exactly as it was.
        EXPECT_EQ(calls.contains(QStringLiteral("upgrade")), c.refuseAtCall == 2);
        expectClosed();
        if (c.refuseAtCall == 1)
            EXPECT_EQ(testsupport::ReadFileBytes(bookPath), before);
    }
}

TEST_F(LifeCycle, AFullDiskThatStopsTheChainIsNamed)
{
    // This code is told apart from other upgrade failures: the outcome is still UpgradeFailed, but
    // the message speaks of the disk and not of a failed upgrade.
    upgrade = [] { return mdlDAO::kErrDiskFull; };

    const auto outcome = life.open(bookPath);

    EXPECT_EQ(outcome.kind, Kind::UpgradeFailed);
    // the free room in the message is the disk's at that moment
    const QString said = testsupport::onServer() ? mdlDAO::DiskFullMessage(bookPath)
                                                 : mdlDAO::DiskFullMessage(bookPath).section(u'（', 0, 0);
    // For a file, section keeps the text before the first full-width bracket, so a free-space
    // figure that moves between the two calls cannot break the comparison. For a server book the
    // whole message is compared.
    EXPECT_TRUE(outcome.message.startsWith(said)) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("磁盘已满"))) << outcome.message.toStdString();
    expectClosed();
}

TEST_F(LifeCycle, AFileThatDoesNotOpenSurfacesAsTheUpgradeFailure)
{
    CORVANE_SKIP_ON_SERVER("two settings tables come only from a file's hidden settings table");
    const QString path = makeBook(QStringLiteral("两个设置表.qpl"));
    // makeBook has closed the book, so its settings table now carries the hidden name and a table
    // called qpls can be created next to it.
    auto db = mdlDAO::OpenDatabase(path);
    db->execute(QStringLiteral("CREATE TABLE qpls (kmjs LONG)")); // beside qpls3: the data layer refuses it
    mdlDAO::CloseDatabase(db);

    const auto outcome = life.open(path);

    EXPECT_EQ(outcome.kind, Kind::UpgradeFailed);
    EXPECT_EQ(outcome.message, QStringLiteral("账套升级失败！请与软件供应商联系..."));
    // The generic upgrade message appears although no upgrade ran: the book was already refused
    // when it was opened.
    EXPECT_FALSE(calls.contains(QStringLiteral("upgrade")));
    EXPECT_EQ(life.state(), State::Closed);
}

TEST_F(LifeCycle, AFileWithoutItsSettingsTableIsNamedAsNoBook)
{
    const QString path = makeBook(QStringLiteral("半成品.qpl"));
    auto db = mdlDAO::OpenDatabase(path);
    // The table to drop is the one a closed book carries, which is qpls on a server and qpls3 in a
    // file.
    db->execute(testsupport::onServer() ? QStringLiteral("DROP TABLE qpls") : QStringLiteral("DROP TABLE qpls3"));
    mdlDAO::CloseDatabase(db);

    const auto outcome = life.open(path);

    EXPECT_EQ(outcome.kind, Kind::UpgradeFailed);
    // Unlike a book with two settings tables, one with none gets a message of its own that names
    // the file or the server schema.
    EXPECT_EQ(outcome.message, testsupport::onServer()
                                   ? QStringLiteral("服务器上的“%1”不是本软件的账套或已经损坏（缺少账套设置表），不能打开。").arg(jet::serverBookSchema(path))
                                   : QStringLiteral("文件“半成品.qpl”不是本软件的账套文件或已经损坏（缺少账套设置表），不能打开。"));
    EXPECT_EQ(outcome.icon, dialogs::vbCritical);
    EXPECT_FALSE(calls.contains(QStringLiteral("upgrade")));
    EXPECT_EQ(life.state(), State::Closed);
    EXPECT_FALSE(mdlDAO::IsBookOpen());
}

TEST_F(LifeCycle, OpeningAnotherBookClosesTheFirstOne)
{
    const QString second = makeBook(QStringLiteral("第二账套.qpl"));
    ASSERT_EQ(life.open(bookPath).kind, Kind::Opened);
    calls.clear();

    EXPECT_EQ(life.open(second).kind, Kind::Opened);

    // The first book is remembered and copied before the second is touched, so the two books'
    // steps do not mix.
    EXPECT_EQ(calls, QStringList({QStringLiteral("saveLastBook ") + shown(bookPath), QStringLiteral("closingCopy ") + shown(bookPath),
                                  QStringLiteral("autoBackup ") + shown(second), QStringLiteral("upgrade")}));
    EXPECT_EQ(mdlGlobal::gstrAcctBookPath, second);
    EXPECT_TRUE(settingsTableAsLeftClosed(bookPath));
    EXPECT_TRUE(lockIsFree(bookPath));
}

TEST_F(LifeCycle, AnEmptyPathOpensNothing)
{
    const auto outcome = life.open(QString());
    EXPECT_EQ(outcome.kind, Kind::NoBook);
    // With nothing open, an empty path counts as success with no book. The same call while a book
    // is open is Refused, as a later test shows.
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(life.state(), State::Closed);
}

TEST_F(LifeCycle, StartingTheLedgerMovesANotStartedBookOn)
{
    // The settings row from the fixture is that of a started book, so the flag has to be cleared
    // before opening to reach State::Upgraded.
    mdlDAO::OpenAccountBook(bookPath);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqyzt = False"));
    mdlDAO::CloseAccountBook();
    ASSERT_EQ(life.open(bookPath).kind, Kind::Opened);
    ASSERT_EQ(life.state(), State::Upgraded);

    EXPECT_TRUE(life.markStarted());

    EXPECT_EQ(life.state(), State::Started);
    EXPECT_EQ(life.accountStatus(), 2);
    // The refused second call is how a caller learns that the ledger was already started.
    EXPECT_FALSE(life.markStarted()); // once started, there is nothing further to start
}

TEST_F(LifeCycle, TransitionsOutsideTheDiagramAreRefusedAndChangeNothing)
{
    // with no book
    EXPECT_FALSE(life.close());
    EXPECT_FALSE(life.markStarted());
    EXPECT_EQ(life.state(), State::Closed);
    EXPECT_TRUE(calls.isEmpty());

    // an empty path while a book is open leaves that book open
    ASSERT_EQ(life.open(bookPath).kind, Kind::Opened);
    calls.clear();
    const auto outcome = life.open(QString());
    EXPECT_EQ(outcome.kind, Kind::Refused);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(life.state(), State::Started);
    EXPECT_TRUE(mdlDAO::IsBookOpen());
    EXPECT_EQ(mdlGlobal::gstrAcctBookPath, bookPath);
    EXPECT_TRUE(calls.isEmpty());
}

// The backup's test reads the book the opening has just opened, rather than opening it once more.
TEST_F(LifeCycle, TheAutomaticBackupIsAskedOfTheOpenBookWhichMustBeOpenAfterIt)
{
    bool openDuringBackup = false;
    duringAutoBackup = [&] { openDuringBackup = mdlDAO::IsBookOpen(); };
    EXPECT_EQ(life.open(bookPath).kind, Kind::Opened);
    EXPECT_TRUE(openDuringBackup);
    EXPECT_TRUE(life.close());

    calls.clear();
    duringAutoBackup = [] { mdlDAO::CloseAccountBook(); }; // a backup that could not open the book again
    // If the backup step leaves the book closed, opening has to stop there, since the upgrade
    // would have no book to work on.
    EXPECT_EQ(life.open(bookPath).kind, Kind::UpgradeFailed);
    EXPECT_FALSE(calls.contains(QStringLiteral("upgrade")));
    EXPECT_EQ(life.state(), State::Closed);
}

TEST_F(LifeCycle, NothingOpensOrClosesWhileAnOpenIsUnderWay)
{
    const QString second = makeBook(QStringLiteral("第二账套.qpl"));
    // Both start with the opposite of the expected answer, so the test also fails if the hook does
    // not run.
    Kind nestedOpen = Kind::Opened;
    bool nestedClose = true;
    duringAutoBackup = [&] {
        // State::Open lasts from the opening of the file to the end of the upgrade. During that
        // time a step that calls back into life must be turned away.
        EXPECT_EQ(life.state(), State::Open);
        nestedOpen = life.open(second).kind;
        nestedClose = life.close();
    };

    EXPECT_EQ(life.open(bookPath).kind, Kind::Opened);

    EXPECT_EQ(nestedOpen, Kind::Refused);
    EXPECT_FALSE(nestedClose);
    EXPECT_EQ(mdlGlobal::gstrAcctBookPath, bookPath);
    // The refused nested open must not leave the second book locked.
    EXPECT_TRUE(lockIsFree(second));
}

TEST_F(LifeCycle, ClosingTheBookClosesItsWindowsAndNoOthers)
{
    // Checks the premise first: the two registration macros must differ in whether a window closes
    // with the book, or the result below would prove nothing.
    ASSERT_TRUE(FormRegistry::ClosesWithBook(QStringLiteral("TestLedgerWindow")));
    ASSERT_FALSE(FormRegistry::ClosesWithBook(QStringLiteral("TestToolWindow")));
    ASSERT_EQ(life.open(bookPath).kind, Kind::Opened);
    // The test owns both windows, so they outlive the close and can still be asked whether they
    // are visible.
    std::unique_ptr<QDialog> ledger = FormRegistry::Create(QStringLiteral("TestLedgerWindow"));
    std::unique_ptr<QDialog> tool = FormRegistry::Create(QStringLiteral("TestToolWindow"));
    // Both must be shown first, because a window that was not shown would count as hidden whether
    // or not the book closed it.
    ledger->show();
    tool->show();

    EXPECT_TRUE(life.close());

    EXPECT_FALSE(ledger->isVisible());
    EXPECT_TRUE(tool->isVisible());
}

} // namespace
