// The windows that work on book files: open, delete, backup to the fixed folder, restore, maintenance,
// and the main window's backup to a chosen folder and restore from a file.
#include "bookadmin/SYS_AcctBook_Backup.h"
#include "bookadmin/SYS_AcctBook_Delete.h"
#include "bookadmin/SYS_AcctBook_Maintain.h"
#include "bookadmin/SYS_AcctBook_Open.h"
#include "bookadmin/SYS_AcctBook_Restore.h"
#include "core/BookLock.h"
#include "core/HandOver.h"
#include "core/basFile.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "support/BookFixture.h"
#include "support/FileBytes.h"
#include "support/Keys.h"
#include "support/OtherProgram.h"
#include "support/TestEngine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The identity the tests sign in with. makeBook writes the same pair into a book's rights table,
// so a book made with its default user can be opened; both halves go into mdlGlobal::IsBookUser,
// which checks later that a file still holds its users.
const QString kUser = QStringLiteral("王会计");
const QString kPID = QStringLiteral("PID-1");

// Finds a control by the object name the window gave it. findChild also matches base classes, so W
// can be QWidget when a test only asks whether controls of different kinds are enabled. The
// expectation does not stop the test, but it puts the wrong name in the report before the caller
// uses the null pointer.
template <typename W>
W* child(QObject& window, const char* name)
{
    W* w = window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The texts in row order, so a test can compare the whole list at once or turn a file name into
// its row with indexOf.
QStringList entries(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

class BookFilesTest : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        // These globals and the hand-over object outlive a single test, so they are set again
        // before each one. A chosenBookPath left by an earlier test would otherwise pass for the
        // answer of the window under test.
        mdlGlobal::gstrUserName = kUser;
        mdlGlobal::gstrUserPID = kPID;
        HandOver::current().clear();
    }
    void TearDown() override { testsupport::CloseBookAndSession(); }

    // A closed book file of the application folder whose rights table holds the given user.
    QString makeBook(const QString& fileName, const QString& user = kUser)
    {
        const QString path = testsupport::CreateBookFileInAppFolder(fileName);
        auto db = mdlDAO::OpenDatabase(path);
        // An opening insists on this table and on a row in it: a book whose qpls3 is empty is
        // refused as no book of ours. The single row with an empty ij is enough to get past that
        // check.
        db->execute(QStringLiteral("CREATE TABLE [qpls3] ([ij] TEXT(8))")); // the settings table of a closed book
        db->execute(QStringLiteral("INSERT INTO [qpls3] ([ij]) VALUES ('')"));
        db->execute(QStringLiteral("CREATE TABLE [xyyhglk] ([UserName] TEXT(50), [UserPID] TEXT(50))"));
        // The PID is kPID whatever the user, so a book made for somebody else differs from the
        // signed-in user's book in the name alone. QuoteSql supplies the quotes, which is why the
        // placeholders stand bare in the statement.
        db->execute(QStringLiteral("INSERT INTO [xyyhglk] ([UserName], [UserPID]) VALUES (%1, %2)")
                        .arg(mdlDAO::QuoteSql(user), mdlDAO::QuoteSql(kPID)));
        // Closed before the path is returned, so the window under test meets a file on which this
        // program has no connection left; the tests about busy files rely on the holder being the
        // other program.
        mdlDAO::CloseDatabase(db);
        return path;
    }

    // Takes the book's name without ".qpl" and ends in a slash, so callers append the year
    // directly: 公司 gives Backup/公司/ and then Backup/公司/2024/.
    static QString backupFolder(const QString& book) { return app::appPath(QStringLiteral("Backup/") + book + u'/'); }

    // The copy another program writes to replace the target while it holds it, as a backup or a
    // compaction does; `meanwhile` runs on the copy while it writes, then the program is killed. The
    // copy's path, or empty when the program did not get so far.
    static QString copyOfAWriter(const QString& target, const std::function<void(const QString& copy)>& meanwhile = {})
    {
        testsupport::OtherProgram writer([&target](testsupport::OtherProgram& self) {
            // The hold comes before the copy, in the order of a real replacement. Killed while
            // holding, the program leaves the target's ".lock" file behind, which the deletion
            // test asserts before it goes on.
            const mdlDAO::BookFileHold hold(target);
            auto tmp = basFile::temporaryBeside(target);
            if (!hold.held() || !tmp->open())
                return self.say("");
            // The content is mere filler: what matters is a copy that exists under its temporary
            // name. The flush puts the bytes in the file before the name is told to the waiting
            // test.
            tmp->write(QByteArray(4096, 'x'));
            tmp->flush();
            QFile journal(tmp->fileName() + QStringLiteral("-journal")); // as the engine writes one
            if (journal.open(QIODevice::WriteOnly))
                journal.write("journal");
            journal.close();
            // Told last, after the copy and its journal have been written, so a test that hears a
            // path can look for both at once. The empty answer above stands for a hold or a
            // temporary file that could not be had.
            self.say(tmp->fileName().toUtf8());
            // Waiting here keeps hold and tmp in scope. If the function returned, their
            // destructors would tidy up after themselves and there would be no leftover to test.
            self.hear(60000); // killed meanwhile
        });
        // Blocks until the writer has spoken, so the callback below runs while the writer is still
        // alive and holding its target. The writer ends only when this function returns and the
        // object goes out of scope.
        const QString copy = QString::fromUtf8(writer.hear());
        if (!copy.isEmpty() && meanwhile)
            meanwhile(copy);
        return copy;
    } // killed

    // Backup files of a year, as copies of the book.
    void addBackups(const QString& book, const QString& year, const QStringList& names)
    {
        // The book must exist already, as its bytes become the backups. Each backup therefore
        // carries the book's rights and settings tables and can be opened, checked or restored
        // like the book itself.
        const QByteArray bytes = ReadFileBytes(app::appPath(book + QStringLiteral(".qpl")));
        for (const QString& name : names)
            WriteFileBytes(backupFolder(book) + year + u'/' + name, bytes);
    }
};

} // namespace

// ---------------------------------------------------------------- open

TEST_F(BookFilesTest, OpenWindowWithoutBooksOffersOnlyCancel)
{
    // No book has been made, so the window is built over an empty application folder and has to
    // settle its controls without any selection.
    SYS_AcctBook_Open window;
    for (const char* name : {"cboAccountYear", "lstBakFileList", "chkOpenBakFile", "cmdOpen"})
        EXPECT_FALSE(child<QWidget>(window, name)->isEnabled()) << name;
    EXPECT_TRUE(child<QPushButton>(window, "cmdCancel")->isEnabled());
}

TEST_F(BookFilesTest, OpenWindowListsBackupYearsInNumericOrderAndSelectsTheLast)
{
    makeBook(QStringLiteral("公司.qpl"));
    makeBook(QStringLiteral("工厂.qpl"));
    // The years are added out of order, 2010 before 2003 and 2004, so an order of creation would
    // not pass for a sorted list. 2010 gets two backups so that the selected row tells the last
    // one from the first.
    addBackups(QStringLiteral("公司"), QStringLiteral("2010"), {QStringLiteral("2010年1月2日-公司-日常备份.qpl"),
                                                               QStringLiteral("2010年5月1日-公司-年终过账.qpl")});
    addBackups(QStringLiteral("公司"), QStringLiteral("2003"), {QStringLiteral("2003年1月2日-公司-日常备份.qpl")});
    addBackups(QStringLiteral("公司"), QStringLiteral("2004"), {QStringLiteral("2004年1月2日-公司-日常备份.qpl")});

    SYS_AcctBook_Open window;
    auto* books = child<QListWidget>(window, "lstExistFileList");
    auto* years = child<QComboBox>(window, "cboAccountYear");
    auto* backups = child<QListWidget>(window, "lstBakFileList");
    // The row is looked up by name because the test makes no claim about the order of the two
    // books in the list.
    books->setCurrentRow(entries(books).indexOf(QStringLiteral("公司.qpl")));

    // Selecting the book fills the years, the last year is chosen, and that in turn fills the
    // backups. Of the two files of 2010 the later one is current, row 1.
    EXPECT_EQ(entries(years), (QStringList{QStringLiteral("2003"), QStringLiteral("2004"), QStringLiteral("2010")}));
    EXPECT_EQ(years->currentText(), QStringLiteral("2010"));
    EXPECT_EQ(entries(backups).size(), 2);
    EXPECT_EQ(backups->currentRow(), 1);
    EXPECT_TRUE(child<QCheckBox>(window, "chkOpenBakFile")->isEnabled());

    // 工厂 has no backups. Moving to it must empty the year box and also clear and disable the check
    // box; a tick left over from the first book would ask for a backup where there is none.
    books->setCurrentRow(entries(books).indexOf(QStringLiteral("工厂.qpl")));
    EXPECT_EQ(years->count(), 0);
    EXPECT_FALSE(child<QCheckBox>(window, "chkOpenBakFile")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(window, "chkOpenBakFile")->isChecked());
}

TEST_F(BookFilesTest, OpenWindowHandsBackTheChosenBookOrBackup)
{
    const QString book = makeBook(QStringLiteral("公司.qpl"));
    addBackups(QStringLiteral("公司"), QStringLiteral("2024"), {QStringLiteral("2024年3月1日-公司-日常备份.qpl")});
    {
        // Nothing is selected by hand: the window has to start on the only book there is, so a
        // click on open is enough. The block closes this window before the next one is built.
        SYS_AcctBook_Open window;
        window.cmdOpen_Click();
        EXPECT_EQ(HandOver::current().chosenBookPath, book);
    }
    {
        SYS_AcctBook_Open window;
        // With the box ticked the same click hands back the full path of the selected backup in
        // place of the book's, overwriting what the first block left in the shared hand-over
        // object.
        child<QCheckBox>(window, "chkOpenBakFile")->setChecked(true);
        window.cmdOpen_Click();
        EXPECT_EQ(HandOver::current().chosenBookPath,
                  backupFolder(QStringLiteral("公司")) + QStringLiteral("2024/2024年3月1日-公司-日常备份.qpl"));
    }
}

// Another program opening or closing the book writes it under its lock for a moment; one that holds
// the file longer than the check waits is named as busy with it, in the program's words, and the window
// hands nothing back. The moment past, the same book is handed back.
TEST_F(BookFilesTest, OpenWindowTellsABookAnotherProgramIsOpeningOrClosingInItsOwnWords)
{
    const QString book = makeBook(QStringLiteral("公司.qpl"));
    {
        testsupport::OtherProgram opening([&book](testsupport::OtherProgram& self) {
            // Opens the book as the program does and then takes an exclusive transaction through a
            // second connection. In SQLite's rollback-journal mode this keeps other connections
            // from reading, as the writing at an opening or closing does for a moment.
            mdlDAO::OpenAccountBook(book);
            sqlite3* db = nullptr;
            if (!mdlDAO::IsBookOpen() || sqlite3_open(book.toUtf8().constData(), &db) != SQLITE_OK
                || sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
                return self.say("");
            self.say("writing");
            // The lock stays until the test says "done", well past the time the window's check
            // waits, so the outcome does not hang on how fast the machine is.
            self.hear(60000);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            mdlDAO::CloseAccountBook();
            self.say("closed");
        });
        // The window may be built only after this word: before it the lock may not be there yet.
        // An empty word means the other program could not open or lock the book, and the test ends
        // here.
        ASSERT_EQ(opening.hear(), "writing");
        SYS_AcctBook_Open window;
        // Lets the box through without an expectation, so the test can look at the recorded text
        // and icon itself and show the exact wording on a mismatch.
        env.dialogs().allowUnexpected(true);
        window.cmdOpen_Click();
        ASSERT_EQ(env.dialogs().recorded().size(), 1);
        EXPECT_EQ(env.dialogs().recorded().front().text, QStringLiteral("账套【公司.qpl】正在被其他程序打开或关闭，暂时不能读取，请稍后再试！"));
        EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbExclamation);
        EXPECT_TRUE(HandOver::current().chosenBookPath.isEmpty());
        // Releases the other program: it commits, closes its second connection and then the book.
        // "closed" comes after all of that, so from there on the file is free.
        opening.say("done");
        EXPECT_EQ(opening.hear(), "closed");
        EXPECT_EQ(opening.finish(), 0);
    }
    // A new window on the same, now released book: the refusal left nothing behind that would stop
    // a later opening.
    SYS_AcctBook_Open window;
    window.cmdOpen_Click();
    EXPECT_EQ(HandOver::current().chosenBookPath, book);
}

TEST_F(BookFilesTest, OpenWindowRefusesAUserWithoutRightsAndAMissingFile)
{
    makeBook(QStringLiteral("公司.qpl"), QStringLiteral("别人"));
    // A path from an earlier choice, put there so the test can tell "left alone" from "cleared": a
    // refused opening must not touch it.
    HandOver::current().chosenBookPath = QStringLiteral("/之前/账套.qpl");
    SYS_AcctBook_Open window;
    env.dialogs().expectMsgBox(QStringLiteral("^您没有打开该账套的权限！$"), dialogs::vbOK);
    window.cmdOpen_Click();
    // The file goes while the window still lists it, so the existence check has to be made at the
    // click and not only when the list is filled.
    QFile::remove(app::appPath(QStringLiteral("公司.qpl")));
    env.dialogs().expectMsgBox(QStringLiteral("^选择的账套文件不存在！$"), dialogs::vbOK);
    window.cmdOpen_Click();
    EXPECT_EQ(HandOver::current().chosenBookPath, QStringLiteral("/之前/账套.qpl"));
    // front() is the first of the two boxes, the one about missing rights; that refusal carries
    // the critical icon.
    EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbCritical);
}

// A file that is no book is named so before its users are read (which would have reported their
// missing table), and one whose settings table has no row before it opens.
TEST_F(BookFilesTest, OpenWindowNamesAFileThatIsNoBookOfOurs)
{
    const QString book = makeBook(QStringLiteral("公司.qpl"));
    HandOver::current().chosenBookPath = QStringLiteral("/之前/账套.qpl");
    // One row for each way a file can fail to be a book: what is spoiled, how, and the cause the
    // message must name. The lambdas capture book by reference and run inside the loop, after the
    // file has been made anew.
    const struct {
        const char* what;
        std::function<void()> spoil;
        const char* cause;
    } cases[] = {
        {"a file of no bytes", [&] { WriteFileBytes(book, {}); }, "文件是空的"},
        {"no users", [&] { auto db = mdlDAO::OpenDatabase(book); db->execute(QStringLiteral("DROP TABLE xyyhglk")); mdlDAO::CloseDatabase(db); },
         "缺少账套用户表"},
        {"no settings row", [&] { auto db = mdlDAO::OpenDatabase(book); db->execute(QStringLiteral("DELETE FROM qpls3")); mdlDAO::CloseDatabase(db); },
         "账套设置表没有记录"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round left a spoiled file under this name, so each round starts from a
        // freshly made book and carries a single defect.
        QFile::remove(book);
        makeBook(QStringLiteral("公司.qpl"));
        c.spoil();
        SYS_AcctBook_Open window;
        // The cause is set into the pattern at %1. The ASCII dot of the file name is escaped,
        // while the full-width brackets and the comma are plain characters to a regular expression
        // and need no escaping.
        env.dialogs().expectMsgBox(QStringLiteral("^文件“公司\\.qpl”不是本软件的账套文件或已经损坏（%1），不能打开。$").arg(QString::fromUtf8(c.cause)),
                                   dialogs::vbOK);
        window.cmdOpen_Click();
        EXPECT_EQ(HandOver::current().chosenBookPath, QStringLiteral("/之前/账套.qpl"));
    }
}

// ---------------------------------------------------------------- delete

TEST_F(BookFilesTest, DeleteWindowWithoutBooksCannotDeleteBooks)
{
    SYS_AcctBook_Delete window;
    // All four choices are tried because each enables the button by a rule of its own; with no
    // book in the folder none of them may offer a deletion.
    for (int choice : {0, 1, 2, 3}) {
        window.setChoice(choice);
        EXPECT_FALSE(child<QPushButton>(window, "cmdDelete")->isEnabled()) << choice;
    }
}

TEST_F(BookFilesTest, DeletingTwoOfFiveBackupsLeavesThree)
{
    makeBook(QStringLiteral("公司.qpl"));
    QStringList names;
    for (int day = 1; day <= 5; ++day)
        names << QStringLiteral("2024年3月%1日-公司-日常备份.qpl").arg(day);
    addBackups(QStringLiteral("公司"), QStringLiteral("2024"), names);

    SYS_AcctBook_Delete window;
    // The window starts on the choice for selected backups, so this test does not set one.
    EXPECT_EQ(window.choice(), SYS_AcctBook_Delete::SelectedBackups);
    auto* files = child<QListWidget>(window, "lstBakFileList");
    // Rows 0 and 3 are not neighbours, so a deletion that shifted rows while it walked the list
    // would take the wrong file or miss one. Of the days 1 to 5 three must remain.
    files->item(0)->setSelected(true);
    files->item(3)->setSelected(true);
    env.dialogs().expectMsgBox(QStringLiteral("^您确实要删除所选择的备份文件吗？$"), dialogs::vbYes);
    window.cmdDelete_Click();

    // The list and the folder are checked apart: the list must be filled anew after the deletion,
    // and the files must really be gone from the disk.
    EXPECT_EQ(entries(files).size(), 3);
    EXPECT_EQ(QDir(backupFolder(QStringLiteral("公司")) + QStringLiteral("2024")).entryList(QDir::Files).size(), 3);
    EXPECT_FALSE(entries(files).contains(names[0]));
    // The second button is the default, so a hasty Enter on the question does not confirm the
    // deletion.
    EXPECT_EQ(env.dialogs().recorded().front().defaultButton, dialogs::vbDefaultButton2);
}

TEST_F(BookFilesTest, DeletingAllYearsLeavesTheBackupFolderEmptyButPresent)
{
    makeBook(QStringLiteral("公司.qpl"));
    addBackups(QStringLiteral("公司"), QStringLiteral("2023"), {QStringLiteral("2023年1月1日-公司-日常备份.qpl")});
    addBackups(QStringLiteral("公司"), QStringLiteral("2024"), {QStringLiteral("2024年1月1日-公司-日常备份.qpl")});
    SYS_AcctBook_Delete window;
    window.setChoice(SYS_AcctBook_Delete::SelectedYears);
    child<QListWidget>(window, "lstBakPeriod")->selectAll();
    env.dialogs().expectMsgBox(QStringLiteral("^您确实要删除所选年度的所有备份文件吗？$"), dialogs::vbYes);
    window.cmdDelete_Click();

    // The year folders go but the book's own folder stays, empty, and the book itself is
    // untouched. With no year left to choose the button turns off.
    EXPECT_TRUE(QFileInfo(backupFolder(QStringLiteral("公司"))).isDir());
    EXPECT_TRUE(QDir(backupFolder(QStringLiteral("公司"))).isEmpty());
    EXPECT_FALSE(child<QPushButton>(window, "cmdDelete")->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(app::appPath(QStringLiteral("公司.qpl"))));
}

TEST_F(BookFilesTest, DeletingTheBookAndItsBackupsStopsAtAFolderHoldingOtherFiles)
{
    makeBook(QStringLiteral("公司.qpl"));
    for (const char* year : {"2022", "2023", "2024"})
        addBackups(QStringLiteral("公司"), QString::fromLatin1(year),
                   {QString::fromLatin1(year) + QStringLiteral("年1月1日-公司-日常备份.qpl")});
    // The note sits in the middle year on purpose: 2022 shows what is deleted before the obstacle,
    // 2023 the obstacle itself, 2024 what is left alone after it.
    WriteFileBytes(backupFolder(QStringLiteral("公司")) + QStringLiteral("2023/说明.txt"), "note");
    WriteFileBytes(app::appPath(QStringLiteral("Backup/公司备份.qpl")), "closing copy");

    SYS_AcctBook_Delete window;
    window.setChoice(SYS_AcctBook_Delete::BookAndAllBackups);
    env.dialogs().expectMsgBox(QStringLiteral("^您确实要删除所选择的主账套及其所有备份文件吗？$"), dialogs::vbYes);
    // Two boxes are expected in this order, first the question and then the failure. This pattern
    // has no anchors, so it only asks that the text contain these words.
    env.dialogs().expectMsgBox(QStringLiteral("无法删除"), dialogs::vbOK);
    window.cmdDelete_Click();

    const QString folder = backupFolder(QStringLiteral("公司"));
    // The years are taken in ascending order: 2022 is gone with its folder, 2023 lost its backup
    // but keeps the note and so the folder, 2024 was not reached. The book and its closing copy
    // come after the backups, so both survive the stop.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("2022")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("2023/说明.txt")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("2023/2023年1月1日-公司-日常备份.qpl")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("2024/2024年1月1日-公司-日常备份.qpl")));
    EXPECT_TRUE(QFileInfo::exists(app::appPath(QStringLiteral("公司.qpl"))));
    EXPECT_TRUE(QFileInfo::exists(app::appPath(QStringLiteral("Backup/公司备份.qpl"))));
    EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbCritical);
}

// A backup killed while it wrote a new backup leaves its copy and the target's lock file behind (the
// target itself was never written); a program that meets them later takes them for what they are, and
// the book and all its backups go, folders included.
TEST_F(BookFilesTest, WhatAKilledBackupLeftStopsNoDeletion)
{
    makeBook(QStringLiteral("公司.qpl"));
    addBackups(QStringLiteral("公司"), QStringLiteral("2024"), {QStringLiteral("2024年1月1日-公司-日常备份.qpl")});
    // A backup of a later day that does not exist yet: only its lock file and the copy beside it
    // will be found in the year folder, next to the real backup of January.
    const QString target = backupFolder(QStringLiteral("公司")) + QStringLiteral("2024/2024年2月1日-公司-日常备份.qpl");
    const QString copy = copyOfAWriter(target); // the backup is killed holding its target
    // Without these three checks the test could pass with nothing left over at all, and would then
    // prove no more than an ordinary deletion.
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_TRUE(QFileInfo::exists(target + QStringLiteral(".lock")));
    ASSERT_TRUE(QFileInfo::exists(copy));

    SYS_AcctBook_Delete window;
    window.setChoice(SYS_AcctBook_Delete::BookAndAllBackups);
    env.dialogs().expectMsgBox(QStringLiteral("^您确实要删除所选择的主账套及其所有备份文件吗？$"), dialogs::vbYes);
    window.cmdDelete_Click();

    // One box means the question alone; a leftover taken for a foreign file would have brought a
    // failure box as in the test above. The texts are printed to show which box came in addition.
    EXPECT_EQ(env.dialogs().recorded().size(), 1) << env.dialogs().texts().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(backupFolder(QStringLiteral("公司"))));
    EXPECT_FALSE(QFileInfo::exists(app::appPath(QStringLiteral("公司.qpl"))));
}

// A compaction killed while it wrote its copy leaves the copy beside the book. While its writer runs
// the copy stays, however long ago it was last written (a long check reads it only) and whichever
// program sweeps the folder, also one started after the copy was written; once its writer is gone,
// whichever program next meets the copy removes it, also one that was already running before.
TEST_F(BookFilesTest, ACopyAKilledCompactionLeftGoesOnceItsWriterIsGone)
{
    const QString book = makeBook(QStringLiteral("公司.qpl"));
    // Sets the modification time back, for 5 hours by 18000 seconds. The file must be open for
    // setFileTime to work. ASSERT_TRUE returns from this lambda only, so a failure here is
    // recorded while the caller goes on.
    const auto lastWrittenHoursAgo = [](const QString& path, int hours) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hours), QFileDevice::FileModificationTime);
    };
    // The callback runs while the writer is alive. Three things that might sweep the folder happen
    // in it, and the copy and its journal must outlast all three.
    const QString copy = copyOfAWriter(book, [&](const QString& running) {
        ASSERT_TRUE(QFileInfo::exists(running));
        // Both files are made to look abandoned. A sweep that judged by age would remove them
        // here, under a program that is still at work.
        lastWrittenHoursAgo(running, 5);
        lastWrittenHoursAgo(running + QStringLiteral("-journal"), 5);
        // The first sweep, by a program that was already running when the copy was written.
        basFile::RemoveLeftoverCopies(book);
        // a program started after the copy was written sweeps the folder too
        testsupport::OtherProgram later([&](testsupport::OtherProgram& self) {
            basFile::RemoveLeftovers(QFileInfo(book).absolutePath());
            self.say("swept");
        });
        // Waits for the sweep to be over before the files are looked at; otherwise they might be
        // found merely because the other program had not started yet.
        EXPECT_EQ(later.hear(), "swept");
        EXPECT_EQ(later.finish(), 0);
        auto another = basFile::temporaryBeside(book); // a copy of its own beside the same book
        EXPECT_TRUE(QFileInfo::exists(running)) << "removed from under its running writer";
        EXPECT_TRUE(QFileInfo::exists(running + QStringLiteral("-journal"))) << "its journal removed";
    }); // killed
    ASSERT_TRUE(QFileInfo::exists(copy));
    // The same call that spared the copy before now has to remove it: nothing has changed but the
    // end of its writer. The journal goes with the copy, the book stays.
    basFile::RemoveLeftoverCopies(book);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-journal")));
    EXPECT_TRUE(QFileInfo::exists(book));
}

// The closing copy of a book another program opens at that moment: the copy does not read a file
// another program writes, and says why it made none in the program's own words, never that the file
// is no database. A check that meets a passing lock of another program waits for it as an opening does.
TEST_F(BookFilesTest, ACopyOfABookAnotherProgramHasOpenSaysSoAndOneThatMeetsAPassingLockWaits)
{
    const QString book = makeBook(QStringLiteral("公司.qpl"));
    const QString closingCopy = app::appPath(QStringLiteral("Backup/公司备份.qpl"));
    {
        testsupport::OtherProgram opener([&book](testsupport::OtherProgram& self) {
            mdlDAO::OpenAccountBook(book);
            // On failure the program sends its own error text in place of "open", so the assertion
            // below shows why the book could not be opened.
            self.say(mdlDAO::IsBookOpen() ? "open" : mdlDAO::LastOpenError().toUtf8());
            self.hear();
            mdlDAO::CloseAccountBook();
            self.say("closed");
        });
        ASSERT_EQ(opener.hear(), "open");
        env.dialogs().allowUnexpected(true);
        // The book is open in the other program but not locked against reading, so this refusal
        // comes from the book being in use and not from a failed read.
        EXPECT_EQ(basFile::CopyToBackupRoot(book), basFile::kBackupCopyFailed);
        ASSERT_EQ(env.dialogs().recorded().size(), 1);
        EXPECT_EQ(env.dialogs().recorded().front().text, QStringLiteral("账套【公司.qpl】正在被其他用户使用，不能复制！"));
        EXPECT_FALSE(QFileInfo::exists(closingCopy));
        // The opener waits for any word before it closes the book. The block ends only after
        // "closed" and a clean exit, so the lock tests below start with a free file.
        opener.say("close");
        EXPECT_EQ(opener.hear(), "closed");
        EXPECT_EQ(opener.finish(), 0);
    }

    // a lock held for a moment (as an opening's rename of the settings table holds it), then one held
    // beyond the time an opening waits
    for (const int heldMs : {800, 6000}) {
        SCOPED_TRACE(heldMs);
        // The 800 ms round leaves a closing copy and might have left recorded boxes. Both are
        // cleared, since the next round claims that no copy exists and that exactly one box was
        // shown.
        QFile::remove(closingCopy);
        env.dialogs().clear();
        testsupport::OtherProgram locker([&book, heldMs](testsupport::OtherProgram& self) {
            sqlite3* db = nullptr;
            if (sqlite3_open(book.toUtf8().constData(), &db) != SQLITE_OK || sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
                return self.say("");
            // Said once the lock is held, and the sleep starts after it: the copy begins at about
            // the start of the held time. usleep counts microseconds, so 800 becomes 800000.
            self.say("locked");
            ::usleep(useconds_t(heldMs) * 1000);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        ASSERT_EQ(locker.hear(), "locked");
        env.dialogs().allowUnexpected(true);
        const int result = basFile::CopyToBackupRoot(book);
        if (heldMs < 3000) {
            EXPECT_EQ(result, 0);
            EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'\n').toStdString();
            // Looks the user up in the copy, which shows that it is a complete, readable book and
            // not only a file of the right name.
            EXPECT_TRUE(mdlGlobal::IsBookUser(closingCopy, kUser, kPID));
        } else {
            EXPECT_EQ(result, basFile::kBackupCopyFailed);
            ASSERT_EQ(env.dialogs().recorded().size(), 1);
            const QString text = env.dialogs().recorded().front().text;
            // The message must put the failure down to the other program. Saying that the file
            // cannot be read as a database would send the user looking for damage in a sound book.
            EXPECT_TRUE(text.contains(QStringLiteral("正被另一个程序使用"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("作为数据库读取"))) << text.toStdString();
            EXPECT_FALSE(QFileInfo::exists(closingCopy));
        }
        EXPECT_EQ(locker.finish(), 0);
    }
}

TEST_F(BookFilesTest, DeletingTheMainBookAsksWithItsNameAndNoKeepsIt)
{
    makeBook(QStringLiteral("公司.qpl"));
    addBackups(QStringLiteral("公司"), QStringLiteral("2024"), {QStringLiteral("2024年1月1日-公司-日常备份.qpl")});
    SYS_AcctBook_Delete window;
    // Only the book is chosen, so the question names it and its backup must outlast the deletion.
    window.setChoice(SYS_AcctBook_Delete::MainBookOnly);
    // Answered with No first. The same window is then asked again with Yes, so a refused deletion
    // must leave the list and the selection usable.
    env.dialogs().expectMsgBox(QStringLiteral("^您确实要删除主账套【公司.qpl】吗？$"), dialogs::vbNo);
    window.cmdDelete_Click();
    EXPECT_TRUE(QFileInfo::exists(app::appPath(QStringLiteral("公司.qpl"))));

    env.dialogs().expectMsgBox(QStringLiteral("^您确实要删除主账套【公司.qpl】吗？$"), dialogs::vbYes);
    window.cmdDelete_Click();
    EXPECT_FALSE(QFileInfo::exists(app::appPath(QStringLiteral("公司.qpl"))));
    EXPECT_TRUE(QFileInfo::exists(backupFolder(QStringLiteral("公司")) + QStringLiteral("2024/2024年1月1日-公司-日常备份.qpl")));
    // The window's list is read anew after the deletion and no longer offers the file.
    EXPECT_EQ(child<QListWidget>(window, "lstExistFileList")->count(), 0);
}

// ---------------------------------------------------------------- backup to the fixed folder

TEST_F(BookFilesTest, BackupWindowCopiesIntoTheYearFolderAndListsTheNewBackup)
{
    const QString book = makeBook(QStringLiteral("公司.qpl"));
    SYS_AcctBook_Backup window;
    // The window takes its task through these members, and Form_Load works from them, so they have
    // to be set before it is called.
    window.pstrAccountFileName = book;
    window.pstrAccountYear = QStringLiteral("2024");
    window.pstrBakStatus = QStringLiteral("日常备份");
    window.Form_Load();
    EXPECT_TRUE(window.listedFiles().isEmpty());

    env.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK);
    window.cmdBackup_Click();

    // The path is put together from the three members and the day: the folder from the book's name
    // and pstrAccountYear, the file name from the date, the book's name and pstrBakStatus, joined
    // by "-".
    const QString copy = backupFolder(QStringLiteral("公司")) + QStringLiteral("2024/2024年3月5日-公司-日常备份.qpl");
    // Compared byte for byte: a backup is a true copy of the book. The new name must also appear
    // in the window's list without the window being opened again.
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(book));
    EXPECT_EQ(window.displayText(), QStringLiteral("账套备份完成！"));
    EXPECT_EQ(window.listedFiles(), QStringList{QStringLiteral("2024年3月5日-公司-日常备份.qpl")});
}

// ---------------------------------------------------------------- restore from the fixed folder

TEST_F(BookFilesTest, RestoreWindowWithoutBackupsOffersOnlyCancel)
{
    SYS_AcctBook_Restore window;
    for (const char* name : {"cboAccountYear", "lstBakFileList", "txtFileTitle", "lstAutoBakFileList",
                             "chkIsFromAutoBakFile", "chkIsMainFile", "cmdRestore"})
        EXPECT_FALSE(child<QWidget>(window, name)->isEnabled()) << name;
}

TEST_F(BookFilesTest, RestoreRefusesBadNamesBeforeCopying)
{
    makeBook(QStringLiteral("公司.qpl"));
    addBackups(QStringLiteral("公司"), QStringLiteral("2024"), {QStringLiteral("2024年3月1日-公司-日常备份.qpl")});
    // Kept to show at the end that no refused attempt wrote over the working book, above all the
    // one that typed its own name.
    const QByteArray working = ReadFileBytes(app::appPath(QStringLiteral("公司.qpl")));
    SYS_AcctBook_Restore window;
    auto* name = child<QLineEdit>(window, "txtFileTitle");
    // Names that are empty or blank count as no name. "-" is refused like "?"; it is also the sign
    // that separates the parts of a backup's name. The last case is the name of the existing book,
    // typed without ".qpl".
    const std::vector<std::pair<QString, QString>> cases = {
        {QString(), QStringLiteral("^请输入恢复后的文件名！$")},
        {QStringLiteral("  "), QStringLiteral("^请输入恢复后的文件名！$")},
        {QStringLiteral("a-b"), QStringLiteral("^文件名中不可以含有下列字符\r\n")},
        {QStringLiteral("a?b"), QStringLiteral("^文件名中不可以含有下列字符\r\n")},
        {QStringLiteral("公司"), QStringLiteral("^输入的文件名已经被使用，请重新输入！$")},
    };
    // One window takes all the names in turn, so each refusal must leave it ready for the next
    // try. Exactly one box is expected for each, which means the question before the copying is
    // not reached.
    for (const auto& [typed, message] : cases) {
        name->setText(typed);
        env.dialogs().expectMsgBox(message, dialogs::vbOK);
        window.cmdRestore_Click();
    }
    EXPECT_EQ(ReadFileBytes(app::appPath(QStringLiteral("公司.qpl"))), working);
    // No other book has appeared beside 公司.qpl, so nothing was copied under any of the refused
    // names.
    EXPECT_EQ(QDir(app::appFolder()).entryList({QStringLiteral("*.qpl")}, QDir::Files), QStringList{QStringLiteral("公司.qpl")});
}

TEST_F(BookFilesTest, RestoreAsMainBookTakesOverTheBackupFolder)
{
    makeBook(QStringLiteral("公司.qpl"));
    addBackups(QStringLiteral("公司"), QStringLiteral("2024"), {QStringLiteral("2024年3月1日-公司-日常备份.qpl")});
    SYS_AcctBook_Restore window;
    // As the main book the restored file takes the old book's place as owner of the backups:
    // Backup/公司 becomes Backup/公司新.
    child<QCheckBox>(window, "chkIsMainFile")->setChecked(true);
    // The blanks around the name are meant: the question below must name 公司新.qpl, so the text is
    // trimmed before it is used.
    child<QLineEdit>(window, "txtFileTitle")->setText(QStringLiteral(" 公司新 "));
    env.dialogs().expectMsgBox(QStringLiteral("^您的操作：\r\n\r\n1.选择的备份文件是：【2024年3月1日-公司-日常备份.qpl】；\r\n"
                                              "2.恢复后的账套文件是：【公司新.qpl】；\r\n3.作为主账套恢复；\r\n\r\n"
                                              "确认操作选【是】，取消操作选【否】$"),
                               dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^账套成功恢复！$"), dialogs::vbOK);
    window.cmdRestore_Click();

    EXPECT_TRUE(QFileInfo::exists(app::appPath(QStringLiteral("公司新.qpl"))));
    EXPECT_TRUE(QFileInfo::exists(backupFolder(QStringLiteral("公司新")) + QStringLiteral("2024/2024年3月1日-公司-日常备份.qpl")));
    // The folder is moved, not copied: the backup is found under the new name and the old folder
    // is gone.
    EXPECT_FALSE(QFileInfo::exists(backupFolder(QStringLiteral("公司"))));
    EXPECT_EQ(env.dialogs().recorded().front().title, QStringLiteral("账套恢复"));
}

TEST_F(BookFilesTest, RestoreFromTheClosingCopyFollowsTheClosingCopyList)
{
    makeBook(QStringLiteral("公司.qpl"));
    // Makes an empty folder for the book and, on the way, the Backup folder above it, without
    // which the copy on the next line would fail, as QFile::copy makes no folders.
    QDir().mkpath(backupFolder(QStringLiteral("公司")));
    QFile::copy(app::appPath(QStringLiteral("公司.qpl")), app::appPath(QStringLiteral("Backup/公司备份.qpl")));
    SYS_AcctBook_Restore window;
    // There is a closing copy but no backup of any year, so as long as the year lists are the
    // source there is nothing to restore.
    EXPECT_FALSE(child<QPushButton>(window, "cmdRestore")->isEnabled());
    child<QCheckBox>(window, "chkIsFromAutoBakFile")->setChecked(true);
    // setChecked emits toggled but not clicked, so the click handler is called by hand, as a
    // user's click would have it run.
    window.chkIsFromAutoBakFile_Click();
    EXPECT_TRUE(child<QPushButton>(window, "cmdRestore")->isEnabled());

    child<QLineEdit>(window, "txtFileTitle")->setText(QStringLiteral("恢复的公司"));
    env.dialogs().expectMsgBox(QStringLiteral("不作为主账套恢复"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^账套成功恢复！$"), dialogs::vbOK);
    window.cmdRestore_Click();
    EXPECT_EQ(ReadFileBytes(app::appPath(QStringLiteral("恢复的公司.qpl"))), ReadFileBytes(app::appPath(QStringLiteral("公司.qpl"))));
    // Not restored as the main book, so the backup folder stays with the book it belonged to.
    EXPECT_TRUE(QFileInfo::exists(backupFolder(QStringLiteral("公司"))));
}

TEST_F(BookFilesTest, FailedRestoreCopyLeavesNoBookAndTheWindowOpen)
{
    makeBook(QStringLiteral("公司.qpl"));
    // The file has the name of a backup but no database in it, so the window lists it and the
    // failure comes only at the copying, after the question has been answered.
    WriteFileBytes(backupFolder(QStringLiteral("公司")) + QStringLiteral("2024/2024年3月1日-公司-日常备份.qpl"), "not a book");
    SYS_AcctBook_Restore window;
    child<QLineEdit>(window, "txtFileTitle")->setText(QStringLiteral("新账套"));
    env.dialogs().expectMsgBox(QStringLiteral("您的操作"), dialogs::vbYes);
    // The wording of that box is the copy's affair and is not pinned down here; the test holds
    // only to what the window shows and leaves behind.
    env.dialogs().allowUnexpected(true); // the copy's own failure box
    window.cmdRestore_Click();
    EXPECT_EQ(window.displayText(), QStringLiteral("账套恢复失败！"));
    // A half-made 新账套.qpl would be offered as a book the next time, so a failed copy must leave
    // nothing under the chosen name.
    EXPECT_FALSE(QFileInfo::exists(app::appPath(QStringLiteral("新账套.qpl"))));
    EXPECT_EQ(window.result(), 0);
}

// ---------------------------------------------------------------- maintenance

TEST_F(BookFilesTest, MaintenanceCaptionFollowsTheActionAndNeedsABook)
{
    // The number 7 stands for an action the window does not know: it shows "*" and must not fall
    // back to one of the real actions. With no book in the folder the button stays off for the
    // known actions too.
    const std::vector<std::pair<int, QString>> cases = {
        {SYS_AcctBook_Maintain::Compact, QStringLiteral("压缩")},
        {SYS_AcctBook_Maintain::Tidy, QStringLiteral("整理")},
        {7, QStringLiteral("*")},
    };
    for (const auto& [action, caption] : cases) {
        SYS_AcctBook_Maintain window;
        window.mamFunction = action;
        window.Form_Load();
        EXPECT_EQ(window.actionButton()->text(), caption);
        EXPECT_FALSE(window.actionButton()->isEnabled());
    }
}

TEST_F(BookFilesTest, CompactingAndTidyingKeepTheBookReadable)
{
    const QString book = makeBook(QStringLiteral("公司.qpl"));
    // Both actions run one after the other on the same file, so tidying starts from the result of
    // compacting. The user lookup after each shows that the replaced file still holds its rights
    // table.
    for (int action : {SYS_AcctBook_Maintain::Compact, SYS_AcctBook_Maintain::Tidy}) {
        SYS_AcctBook_Maintain window;
        window.mamFunction = action;
        window.Form_Load();
        env.dialogs().expectMsgBox(QStringLiteral("^账套维护成功！$"), dialogs::vbOK);
        window.cmdAction_Click();
        EXPECT_TRUE(mdlGlobal::IsBookUser(book, kUser, kPID));
    }
    SYS_AcctBook_Maintain window;
    // Neither compacting nor tidying. A book is there to work on, so the message comes from the
    // unknown action alone, and the click does no maintenance.
    window.mamFunction = 2;
    window.Form_Load();
    env.dialogs().expectMsgBox(QStringLiteral("^尚未指定要进行的维护操作！$"), dialogs::vbOK);
    window.cmdAction_Click();
}

// ---------------------------------------------------------------- a book another program has open

// Another program opens the file (a book, or a backup opened as one) and adds a user before the window
// acts on it and another after: the window refuses and names the file, the file stays with both users;
// once that program has closed it, the same action goes through.
TEST_F(BookFilesTest, AFileAnotherProgramHasOpenIsNeitherCompactedNorDeletedAndKeepsWhatItWrote)
{
    CORVANE_SKIP_ON_SERVER("the lock of a book file");
    const QString backup = QStringLiteral("2024年1月1日-公司-日常备份.qpl");
    // The table drives two windows through one number: below 10 it is a maintenance action, from
    // 10 on a deletion's choice. question is null for maintenance, which asks nothing first, and
    // the loop also uses it to tell a deletion from maintenance.
    const struct {
        const char* name;
        int action; // a maintenance action, or a deletion's choice + 10
        bool onBackup;
        const char* question;
        const char* refusal;
    } cases[] = {
        {"压缩", SYS_AcctBook_Maintain::Compact, false, nullptr, "^账套【公司.qpl】正在被其他用户使用，不能压缩！$"},
        {"整理", SYS_AcctBook_Maintain::Tidy, false, nullptr, "^账套【公司.qpl】正在被其他用户使用，不能整理！$"},
        {"仅删除主账套", 10 + SYS_AcctBook_Delete::MainBookOnly, false, "^您确实要删除主账套【公司.qpl】吗？$",
         "^账套【公司.qpl】正在被其他用户使用，不能删除！$"},
        {"删除主账套及其所有备份", 10 + SYS_AcctBook_Delete::BookAndAllBackups, false, "^您确实要删除所选择的主账套及其所有备份文件吗？$",
         "^账套【公司.qpl】正在被其他用户使用，不能删除！$"},
        {"删除所选备份", 10 + SYS_AcctBook_Delete::SelectedBackups, true, "^您确实要删除所选择的备份文件吗？$",
         "^账套【2024年1月1日-公司-日常备份.qpl】正在被其他用户使用，不能删除！$"},
    };
    // Builds a new window for each call, so its lists show the folder as it is now. It works for
    // the refused and for the successful attempt alike.
    const auto act = [&backup](int action) {
        if (action < 10) {
            SYS_AcctBook_Maintain window;
            window.mamFunction = action;
            window.Form_Load();
            window.cmdAction_Click();
            return;
        }
        SYS_AcctBook_Delete window;
        window.setChoice(action - 10);
        // The selection counts only for the choice that deletes selected backups; for the others
        // it does no harm. The list may be empty, hence the check before first().
        const auto backups = child<QListWidget>(window, "lstBakFileList")->findItems(backup, Qt::MatchExactly);
        if (!backups.isEmpty())
            backups.first()->setSelected(true);
        window.cmdDelete_Click();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString book = makeBook(QStringLiteral("公司.qpl"));
        addBackups(QStringLiteral("公司"), QStringLiteral("2024"), {backup});
        // The file the other program opens, and so the one the refusal must name: the backup in
        // the last case, the book in the others.
        const QString held = c.onBackup ? backupFolder(QStringLiteral("公司")) + QStringLiteral("2024/") + backup : book;
        testsupport::OtherProgram other([&held](testsupport::OtherProgram& self) {
            // Writes through the book this program has opened. The PID is the text of kPID, so the
            // test can look the added users up with the same constant.
            const auto addUser = [](const char* name) {
                mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xyyhglk (UserName, UserPID) VALUES (%1, 'PID-1')")
                                       .arg(mdlDAO::QuoteSql(QString::fromUtf8(name))));
            };
            mdlDAO::OpenAccountBook(held);
            if (!mdlDAO::IsBookOpen())
                return self.say("not opened");
            // Written before "open" is said, so this user is already in the file when the window
            // tries to act on it.
            addUser("张出纳");
            self.say("open");
            if (self.hear() != "write")
                return;
            addUser("李会计");
            mdlDAO::CloseAccountBook();
            self.say("closed");
        });
        ASSERT_EQ(other.hear(), "open");
        if (c.question)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.question), dialogs::vbYes);
        // The question, where there is one, still comes first and is answered with Yes; the busy
        // file is noticed only afterwards, when the deletion is really tried.
        env.dialogs().expectMsgBox(QString::fromUtf8(c.refusal), dialogs::vbOK);
        act(c.action);
        // The second user is written after the refusal. If the window had replaced or removed the
        // file all the same, this row would be lost and the lookup below would miss it.
        other.say("write");
        EXPECT_EQ(other.hear(), "closed");
        EXPECT_EQ(other.finish(), 0);

        // Both files are checked in each case. When the book and all its backups were to go, the
        // busy book must have stopped the deletion before its backups were touched.
        for (const QString& path : {book, backupFolder(QStringLiteral("公司")) + QStringLiteral("2024/") + backup})
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        for (const QString& user : {kUser, QStringLiteral("张出纳"), QStringLiteral("李会计")})
            EXPECT_TRUE(mdlGlobal::IsBookUser(held, user, kPID)) << user.toStdString();
        // The other program has closed the file and the window has given up its attempt, so
        // neither may leave a lock file lying beside it.
        EXPECT_FALSE(QFileInfo::exists(held + QStringLiteral(".lock")));

        // the other program gone, the file is the window's to compact or delete
        if (c.question)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.question), dialogs::vbYes);
        else
            env.dialogs().expectMsgBox(QStringLiteral("^账套维护成功！$"), dialogs::vbOK);
        act(c.action);
        // A deletion has removed the file, so it must not exist; compacting or tidying has kept
        // it, so it must. !c.question is true for maintenance alone.
        EXPECT_EQ(QFileInfo::exists(held), !c.question);
        // Clears what this round left, so that makeBook and addBackups start afresh. After a
        // deletion the file may be gone already; QFile::remove then simply returns false.
        QFile::remove(book);
        QDir(backupFolder(QStringLiteral("公司"))).removeRecursively();
    }
}

// ---------------------------------------------------------------- keys

// Enter in a list, a box or on a choice presses none of the buttons: it would back up, ask to delete,
// compact or ask to restore what happens to be selected.
TEST_F(BookFilesTest, EnterInTheFileWindowsPressesNoButton)
{
    const QString book = makeBook(QStringLiteral("公司.qpl"));
    addBackups(QStringLiteral("公司"), QStringLiteral("2024"), {QStringLiteral("2024年3月1日-公司-日常备份.qpl")});
    // The state to compare with at the end, where a button pressed unnoticed would show as a
    // changed book.
    const QByteArray bytes = ReadFileBytes(book);

    SYS_AcctBook_Backup backup;
    backup.pstrAccountFileName = book;
    backup.pstrAccountYear = QStringLiteral("2024");
    backup.pstrBakStatus = QStringLiteral("日常备份");
    // The helper returns the buttons that Enter pressed while each of the given controls had the
    // focus; the empty text means none, and a failure shows which one it was.
    EXPECT_EQ(testsupport::buttonsPressedByEnter(
                  &backup, {child<QWidget>(backup, "lstBakFileList"), child<QWidget>(backup, "chkCompact"),
                            child<QWidget>(backup, "txtCurrentDate")}),
              "");
    backup.close();

    SYS_AcctBook_Delete erase;
    EXPECT_EQ(testsupport::buttonsPressedByEnter(
                  &erase, {child<QWidget>(erase, "lstExistFileList"), child<QWidget>(erase, "cboBakPeriod"),
                           child<QWidget>(erase, "lstBakFileList"), child<QWidget>(erase, "optChoose1")}),
              "");
    erase.close();

    SYS_AcctBook_Maintain maintain;
    maintain.mamFunction = SYS_AcctBook_Maintain::Compact;
    EXPECT_EQ(testsupport::buttonsPressedByEnter(&maintain, {child<QWidget>(maintain, "lstExistFiles")}),
              "");
    maintain.close();

    SYS_AcctBook_Restore restore;
    // A valid, unused name, so that a restore set off by Enter would get past the name checks and
    // reach its question.
    child<QLineEdit>(restore, "txtFileTitle")->setText(QStringLiteral("公司新"));
    EXPECT_EQ(testsupport::buttonsPressedByEnter(
                  &restore, {child<QWidget>(restore, "lstExistFileList"), child<QWidget>(restore, "cboAccountYear"),
                             child<QWidget>(restore, "lstBakFileList"), child<QWidget>(restore, "chkIsMainFile"),
                             child<QWidget>(restore, "txtFileTitle")}),
              "");
    restore.close();

    // What counts in the end is the disk: the book is unchanged, no second book was restored
    // beside it, and the year folder still holds its single backup.
    EXPECT_EQ(ReadFileBytes(book), bytes);
    EXPECT_EQ(QDir(app::appFolder()).entryList({QStringLiteral("*.qpl")}, QDir::Files), QStringList{QStringLiteral("公司.qpl")});
    EXPECT_EQ(QDir(backupFolder(QStringLiteral("公司")) + QStringLiteral("2024")).entryList(QDir::Files).size(), 1);
}

// The date box beside the backup button takes digits, "." and "m", as typed, and nothing else.
TEST_F(BookFilesTest, TheBackupDateBoxTakesOnlyItsKeys)
{
    SYS_AcctBook_Backup backup;
    backup.pstrAccountFileName = makeBook(QStringLiteral("公司.qpl"));
    backup.pstrAccountYear = QStringLiteral("2024");
    // The helpers below send keys to whatever has the focus, so the window must be shown and
    // active before the date box can take it.
    testsupport::showActive(&backup);
    auto* date = child<QLineEdit>(backup, "txtCurrentDate");
    date->setFocus();
    // With everything selected the first accepted key replaces the old text, so the result does
    // not depend on the date the box held before.
    date->selectAll();
    // "x" and "-" are dropped and the rest stays in order: 2024.x3-m becomes 2024.3m. A refused
    // key must not end the typing either, as "3" and "m" follow one.
    testsupport::typeOnFocus(QStringLiteral("2024.x3-m"));
    EXPECT_EQ(date->text(), QStringLiteral("2024.3m"));
    // Backspace is no character to be typed but must still get through the filter, or a wrong date
    // could not be corrected: 2024.3m becomes 2024.3.
    testsupport::keyOnFocus(Qt::Key_Backspace);
    EXPECT_EQ(date->text(), QStringLiteral("2024.3"));
}
