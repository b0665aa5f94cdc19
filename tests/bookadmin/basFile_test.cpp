// Book files and backups: names and kinds, folder helpers, checked copies that never lose the previous
// copy, automatic backups by interval, compaction and deletion to the trash.
#include "core/basFile.h"
#include "core/BookLock.h"

#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "core/mdlDAO.h"
#include "support/BookFixture.h"
#include "support/TestEngine.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using testsupport::AppFixture;

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// Files other than the expected ones, e.g. temporaries left behind by a failed copy.
QStringList allFiles(const QString& folder)
{
    // Hidden entries are asked for because the temporaries' names begin with a dot and would
    // otherwise be left out on Unix. A folder that does not exist also lists as empty, so an empty
    // result does not prove that the folder was made.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// ---------------------------------------------------------------- names and kinds

TEST_F(AppFixture, BackupFileNameIsTheDateWithoutLeadingZerosTheBookAndTheKind)
{
    // The expected names rest on the fixture's fixed clock, which stands at 2024-03-05 until a
    // test moves it. Month 3 and day 5 appear without a leading zero.
    EXPECT_EQ(basFile::MakeBackupFileName(QStringLiteral("公司"), QStringLiteral("日常备份")),
              QStringLiteral("2024年3月5日-公司-日常备份.qpl"));
    // A kind that is not known adds neither its text nor the extension, so the name ends at the
    // second dash.
    EXPECT_EQ(basFile::MakeBackupFileName(QStringLiteral("公司"), QStringLiteral("无此类别")),
              QStringLiteral("2024年3月5日-公司-"));
    // A two-digit month and day show that the numbers are written in full and not cut to one
    // digit.
    app::setFixedNow(QDateTime(QDate(2024, 11, 12), QTime(9, 0)));
    EXPECT_EQ(basFile::MakeBackupFileName(QStringLiteral("公司"), QStringLiteral("日常备份")),
              QStringLiteral("2024年11月12日-公司-日常备份.qpl"));
}

TEST(basFileNames, IsBackupFileLooksOnlyAtTheTextAfterTheLastDash)
{
    // A known kind after a single dash (a-日常备份.qpl) is refused, yet x-y-年终过账.qpl passes, so the
    // leading part need not be a date. 备份 alone is no kind. The extension is not looked at either:
    // the .xyz name still counts as a backup.
    const std::vector<std::pair<QString, bool>> cases = {
        {QStringLiteral("2024年3月5日-公司-日常备份.qpl"), true},
        {QStringLiteral("/any/folder/2024年3月5日-公司-日常备份.qpl"), true},
        {QStringLiteral("/home/u/公司.qpl"), false},
        {QStringLiteral("/home/u/a-日常备份.qpl"), false},
        {QStringLiteral("/home/u/2024年3月5日-公司-备份.qpl"), false},
        {QStringLiteral("/home/u/x-y-年终过账.qpl"), true},
        {QStringLiteral("/b/2024年3月5日-甲-乙公司-分拆往来单位.qpl"), true},
        {QStringLiteral("/b/2024年3月5日-公司-往来管理升级.xyz"), true},
        {QStringLiteral(""), false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(basFile::IsBackupFile(path), expected) << path.toStdString();
    // The names built here share the shape 1-书-kind. The size check after the loop matters because
    // an empty list of kinds would let the loop pass without testing anything.
    for (const QString& kind : basFile::BackupKinds())
        EXPECT_TRUE(basFile::IsBackupFile(QStringLiteral("/b/1-书-") + kind + QStringLiteral(".qpl"))) << kind.toStdString();
    EXPECT_EQ(basFile::BackupKinds().size(), 10);
}

TEST(basFileNames, PathPartsFollowTheLastSeparator)
{
    // Without a separator there is no file part at all: the result is empty, not the name itself.
    // Callers that may hold a bare name have to allow for that.
    EXPECT_EQ(basFile::GetFileName(QStringLiteral("公司.qpl")), QString());
    EXPECT_EQ(basFile::GetFileName(QStringLiteral("/data/公司.qpl")), QStringLiteral("公司.qpl"));
    EXPECT_EQ(basFile::GetFileName(QStringLiteral("C:\\账套\\公司.qpl")), QStringLiteral("公司.qpl"));
    EXPECT_EQ(basFile::GetFileName(QStringLiteral("/data/")), QString());
    EXPECT_EQ(basFile::GetFolderPart(QStringLiteral("/data/公司.qpl")), QStringLiteral("/data"));
    EXPECT_EQ(basFile::GetFolderPart(QStringLiteral("公司.qpl")), QString());
    EXPECT_EQ(basFile::GetBookBaseName(QStringLiteral("/data/公司.qpl")), QStringLiteral("公司"));
    // An empty folder stays empty, since adding a separator would turn it into the root. Despite
    // the name a forward slash is added, and a path that already ends in one is left alone.
    EXPECT_EQ(basFile::AppendBackslash(QString()), QString());
    EXPECT_EQ(basFile::AppendBackslash(QStringLiteral("/data")), QStringLiteral("/data/"));
    EXPECT_EQ(basFile::AppendBackslash(QStringLiteral("/data/")), QStringLiteral("/data/"));
}

TEST_F(AppFixture, BackupFoldersLieUnderTheApplicationFolder)
{
    // All three folders come back with a closing slash, so a file name can be appended directly.
    // The folder of a single book is named after the file without its extension, here 公司.
    const QString app = env.appFolder() + QLatin1Char('/');
    EXPECT_EQ(basFile::GetAppPath(), app);
    EXPECT_EQ(basFile::GetBackupRoot(), app + QStringLiteral("Backup/"));
    EXPECT_EQ(basFile::GetBookBackupFolder(app + QStringLiteral("公司.qpl")), app + QStringLiteral("Backup/公司/"));
}

TEST(basFileNames, IsValidFileNameRefusesReservedAndExtraCharacters)
{
    EXPECT_TRUE(basFile::IsValidFileName(QStringLiteral("a-b")));
    // The second argument lists further characters to refuse, on top of the reserved ones. The
    // next check shows that it is compared without case: "b" refuses "ABC".
    EXPECT_FALSE(basFile::IsValidFileName(QStringLiteral("a-b"), QStringLiteral("-")));
    EXPECT_FALSE(basFile::IsValidFileName(QStringLiteral("ABC"), QStringLiteral("b")));
    for (const char* bad : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a<b", "a>b", "a|b", "a\"b"})
        EXPECT_FALSE(basFile::IsValidFileName(QString::fromUtf8(bad))) << bad;
}

TEST(basFileNames, VolumeCountIsTheNumberOfCopyBlocks)
{
    // The count is rounded up with blocks of 1440000 bytes: 1440000 bytes fill one block exactly,
    // one byte more needs a second, and an empty file needs none.
    EXPECT_EQ(basFile::GetVolumeCount(0), 0);
    EXPECT_EQ(basFile::GetVolumeCount(1), 1);
    EXPECT_EQ(basFile::GetVolumeCount(1440000), 1);
    EXPECT_EQ(basFile::GetVolumeCount(1440001), 2);
}

TEST(basFileNames, SortsByLeadingNumberKeepingEqualKeysInOrder)
{
    // "x" has no leading number and counts as 0, so it comes first. "2009" and "2009b" have the
    // same key 2009 and must keep the order they came in, which calls for a stable sort.
    QStringList years{QStringLiteral("2010"), QStringLiteral("2009"), QStringLiteral("x"), QStringLiteral("2009b")};
    basFile::SortByValue(years);
    EXPECT_EQ(years, QStringList({"x", "2009", "2009b", "2010"}));

    // Only the date in front is compared: 20240305-b stays ahead of 20240305-a although the rest
    // of the name would sort the other way.
    QStringList files{QStringLiteral("20240305-b"), QStringLiteral("20231231-a"), QStringLiteral("20240305-a")};
    basFile::SortByDatePrefix(files);
    EXPECT_EQ(files, QStringList({"20231231-a", "20240305-b", "20240305-a"}));
}

TEST_F(AppFixture, ListingsAreSortedByNameAndMatchWithoutCase)
{
    for (const char* name : {"乙.qpl", "b.qpl", "A.QPL", "c.txt"})
        WriteFileBytes(env.path(QString::fromUtf8(name)), "x");
    // The later year is made first, so that the sorted result cannot come from the order of
    // creation.
    QDir().mkpath(env.path(QStringLiteral("Backup/2024")));
    QDir().mkpath(env.path(QStringLiteral("Backup/2023")));
    EXPECT_EQ(basFile::ListFiles(env.appFolder(), QStringLiteral("*.qpl")), QStringList({"A.QPL", "b.qpl", "乙.qpl"}));
    EXPECT_EQ(basFile::ListSubfolders(env.path(QStringLiteral("Backup"))), QStringList({"2023", "2024"}));
    // A missing folder gives an empty list, which a caller cannot tell from a folder without
    // matches.
    EXPECT_TRUE(basFile::ListFiles(env.path(QStringLiteral("nowhere")), QStringLiteral("*.qpl")).isEmpty());
}

TEST_F(AppFixture, MakeFolderCreatesAndReportsWhetherTheFolderExists)
{
    EXPECT_TRUE(basFile::MakeFolder(env.path(QStringLiteral("Backup/公司/2024"))));
    // The second call finds the folder there and still reports success; the result tells whether
    // the folder exists, not whether this call made it.
    EXPECT_TRUE(basFile::MakeFolder(env.path(QStringLiteral("Backup/公司/2024"))));
    // A plain file standing where a parent folder is needed makes the creation fail.
    WriteFileBytes(env.path(QStringLiteral("plain")), "x");
    EXPECT_FALSE(basFile::MakeFolder(env.path(QStringLiteral("plain/sub"))));
}

TEST_F(AppFixture, DeleteToRecycleBinMovesTheFileToTheTrash)
{
    // The trash is looked up through XDG_DATA_HOME. Pointing it into the test folder keeps the
    // user's own trash untouched and lets the test read the file back from Trash/files.
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(env.path(QStringLiteral("xdg")));
    qputenv("XDG_DATA_HOME", env.path(QStringLiteral("xdg")).toUtf8());
    const QString file = env.path(QStringLiteral("旧账套.qpl"));
    WriteFileBytes(file, "book");
    EXPECT_EQ(basFile::DeleteToRecycleBin(file), 0);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(ReadFileBytes(env.path(QStringLiteral("xdg/Trash/files/旧账套.qpl"))), QByteArray("book"));
    // The file is already gone, so a second deletion must return an error number instead of 0.
    EXPECT_NE(basFile::DeleteToRecycleBin(file), 0);
    // The variable belongs to the whole process and is put back for the tests that follow. A value
    // that was unset or empty before ends up unset.
    if (previous.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previous);
}

// ---------------------------------------------------------------- copies and backups

class basFileBooks : public AppFixture {
protected:
    void SetUp() override { CORVANE_SKIP_ON_SERVER("the file services copy, check and replace book files byte for byte"); }
    // Runs after a failed assertion as well, so a book left open by one test does not stay open
    // for the next.
    void TearDown() override { testsupport::CloseBookAndSession(); }

    // A closed book 公司.qpl in the application folder with a settings row of 2024 and `rows` filler rows.
    QString makeClosedBook(int rows = 3, const QString& name = QStringLiteral("公司.qpl"))
    {
        const QString path = testsupport::CreateEmptyBookFile(name);
        testsupport::OpenEmptyBookFile(path);
        testsupport::CreateSettingsRow({{QStringLiteral("ij"), QStringLiteral("2024")}, {QStringLiteral("ue"), QStringLiteral("3")}});
        testsupport::CreateTable(QStringLiteral("filler"), {QStringLiteral("n LONG"), QStringLiteral("t MEMO")});
        // One transaction around the inserts spares a commit for each of up to 600 rows.
        mdlDAO::BeginTrans();
        // The size of the book is steered by the row count: 400 rows of 4000 characters are 1.6
        // million characters, more than the 1440000 bytes of one copy block.
        const QString text(4000, QChar(u'账'));
        for (int i = 0; i < rows; ++i)
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO filler (n, t) VALUES (%1, '%2')").arg(i).arg(text));
        mdlDAO::CommitTrans();
        // The tests compare and copy the file of a closed book. Closing also changes the file,
        // since the settings table carries another name while the book is open, so it has to
        // happen before the path is handed out.
        mdlDAO::CloseAccountBook();
        return path;
    }

    // Expects the book closed and leaves it closed. The table is created here, so this can be
    // called once per book.
    void addAutoBackupRow(const QString& book, int intervalDays, const QString& lastBakDate)
    {
        mdlDAO::OpenAccountBook(book);
        testsupport::CreateTable(QStringLiteral("AutoBakInfo"), {QStringLiteral("IntervalDays BYTE"), QStringLiteral("LastBakDate TEXT(50)")});
        testsupport::InsertRow(QStringLiteral("AutoBakInfo"), {{QStringLiteral("IntervalDays"), intervalDays},
                                                              {QStringLiteral("LastBakDate"), lastBakDate}});
        mdlDAO::CloseAccountBook();
    }

    // Opens and closes the book itself and therefore suits only tests that have no book open; the
    // test with an open book reads the date directly.
    QString lastBakDate(const QString& book)
    {
        mdlDAO::OpenAccountBook(book);
        const QString value = mdlDAO::GetScalar(QStringLiteral("SELECT LastBakDate FROM AutoBakInfo")).toString();
        mdlDAO::CloseAccountBook();
        return value;
    }

    QString yearFolder() const { return env.path(QStringLiteral("Backup/公司/2024")); }
    // The name holds the fixture's date of 5 March. A test that moves the clock builds the name of
    // its later backup itself.
    QString autoBackup() const { return yearFolder() + QStringLiteral("/2024年3月5日-公司-按约自动备份.qpl"); }
};

TEST_F(basFileBooks, CopyIsByteForByteAlsoOverSeveralBlocks)
{
    const QString book = makeClosedBook(400);
    // Without this guard a smaller book would still pass, but with a single block, and the joining
    // of blocks would go untested.
    ASSERT_GT(basFile::GetFileLength(book), basFile::kVolumeBytes);
    const QString target = env.path(QStringLiteral("copy.qpl"));
    // The target already exists and is much shorter than the book, so the copy must replace it as
    // a whole.
    WriteFileBytes(target, "an older copy");
    EXPECT_EQ(basFile::CopyBookFile(book, target), 0);
    EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(book));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(basFileBooks, BackupWritesTheKindsFileInTheYearFolderAndSaysSo)
{
    const QString book = makeClosedBook();
    // The answer has to be registered before the call that shows the message. The last argument 1
    // of BackupBook asks for this message of success; with 0 a good backup stays silent.
    env.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK);
    EXPECT_EQ(basFile::BackupBook(book, QStringLiteral("2024"), QStringLiteral("日常备份"), 1), 0);
    EXPECT_EQ(ReadFileBytes(yearFolder() + QStringLiteral("/2024年3月5日-公司-日常备份.qpl")), ReadFileBytes(book));
    EXPECT_EQ(allFiles(yearFolder()), QStringList({"2024年3月5日-公司-日常备份.qpl"}));
}

TEST_F(basFileBooks, FailingCopyLeavesThePreviousBackupIntact)
{
    const QString book = makeClosedBook();
    const QString previous = yearFolder() + QStringLiteral("/2024年3月5日-公司-日常备份.qpl");
    ASSERT_EQ(basFile::BackupBook(book, QStringLiteral("2024"), QStringLiteral("日常备份"), 0), 0);
    // The bytes of the good backup are kept in memory, so that later comparisons do not depend on
    // the book, which is about to be overwritten.
    const QByteArray good = ReadFileBytes(previous);

    // The book file is damaged: the copy is made but fails its check and must not replace the backup.
    WriteFileBytes(book, QByteArray(8192, 'x'));
    env.dialogs().expectMsgBox(QStringLiteral("^文件保存失败！失败原因是："), dialogs::vbOK);
    EXPECT_EQ(basFile::BackupBook(book, QStringLiteral("2024"), QStringLiteral("日常备份"), 1), basFile::kBackupCopyFailed);
    EXPECT_EQ(env.dialogs().recorded().back().title, QStringLiteral("文件备份"));
    EXPECT_EQ(ReadFileBytes(previous), good);
    // The listing includes hidden files, so it also proves that the rejected temporary copy was
    // removed.
    EXPECT_EQ(allFiles(yearFolder()), QStringList({"2024年3月5日-公司-日常备份.qpl"}));

    // The book is gone altogether.
    QFile::remove(book);
    // The message of a failed copy appears here although the last argument is 0; that argument
    // does not silence copy failures.
    env.dialogs().expectMsgBox(QStringLiteral("^文件保存失败！"), dialogs::vbOK);
    EXPECT_EQ(basFile::BackupBook(book, QStringLiteral("2024"), QStringLiteral("日常备份"), 0), basFile::kBackupCopyFailed);
    EXPECT_EQ(ReadFileBytes(previous), good);
}

// Restoring copies only a book: an empty file, or a database without the settings table under any
// name that opening accepts, is refused with the opening's reason and replaces nothing.
TEST_F(basFileBooks, OnlyABookIsCopiedOverABookName)
{
    const QString book = makeClosedBook();
    const QString empty = env.path(QStringLiteral("空.qpl"));
    WriteFileBytes(empty, QByteArray());
    const QString foreign = testsupport::CreateEmptyBookFile(QStringLiteral("别的.qpl"));
    testsupport::OpenEmptyBookFile(foreign);
    testsupport::CreateTable(QStringLiteral("kehu"), {QStringLiteral("dm TEXT(10)")});
    mdlDAO::CloseAccountBook();
    const QString target = env.path(QStringLiteral("恢复.qpl"));
    for (const QString& source : {empty, foreign}) {
        SCOPED_TRACE(source.toStdString());
        // Both sources are tried first without a target and then over an existing one, since a
        // refused copy must neither create the target nor touch it.
        for (const bool earlier : {false, true}) {
            if (earlier)
                WriteFileBytes(target, "an earlier book");
            // The message is matched as a regular expression, so the file name is escaped;
            // otherwise the dot in 空.qpl would match any character.
            env.dialogs().expectMsgBox(QStringLiteral("^文件保存失败！失败原因是：\n文件“%1”不是有效的账套文件（缺少账套设置表）。$")
                                           .arg(QRegularExpression::escape(QFileInfo(source).fileName())),
                                       dialogs::vbOK);
            // CopyBookFile returns the number of the refused opening itself, whereas BackupBook
            // answers a failed copy with kBackupCopyFailed.
            EXPECT_EQ(basFile::CopyBookFile(source, target), 3049);
            EXPECT_EQ(QFileInfo::exists(target), earlier);
            if (earlier) {
                EXPECT_EQ(ReadFileBytes(target), QByteArray("an earlier book"));
            }
        }
        // The next source must again begin without a target, or its first round would find the
        // earlier book and fail.
        QFile::remove(target);
    }
    // a closed book (qpls3) and one copied while open (qpls) are books
    EXPECT_EQ(basFile::CopyBookFile(book, target), 0);
    mdlDAO::OpenAccountBook(book);
    const QString second = env.path(QStringLiteral("恢复二.qpl"));
    EXPECT_EQ(basFile::CopyBookFile(book, second), 0);
    mdlDAO::CloseAccountBook();
    EXPECT_EQ(allFiles(env.appFolder()).filter(QStringLiteral(".tmp")), QStringList());
}

// A book whose header is sound but one of whose pages is not must not become a backup either.
TEST_F(basFileBooks, BookWithADamagedPageIsNotCopied)
{
    const QString book = makeClosedBook(600);
    {
        QFile file(book);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The damage goes to byte 122880, the start of the 31st block of 4096 bytes. The file must
        // reach well beyond it, or the write would lengthen the file instead of spoiling a page in
        // use.
        ASSERT_GT(file.size(), 40 * 4096);
        file.seek(30 * 4096);
        file.write(QByteArray(4096, 'x'));
    }
    env.dialogs().expectMsgBox(QStringLiteral("^文件保存失败！失败原因是："), dialogs::vbOK);
    EXPECT_EQ(basFile::BackupBook(book, QStringLiteral("2024"), QStringLiteral("日常备份"), 0), basFile::kBackupCopyFailed);
    EXPECT_EQ(allFiles(yearFolder()), QStringList());
}

TEST_F(basFileBooks, BackupFolderThatCannotBeMadeStopsBeforeCopying)
{
    const QString book = makeClosedBook();
    WriteFileBytes(env.path(QStringLiteral("Backup")), "a file where the folder should be");
    // No answer is registered yet, so with 0 the failure has to be silent. The same call with 1
    // must show its message.
    EXPECT_EQ(basFile::BackupBook(book, QStringLiteral("2024"), QStringLiteral("日常备份"), 0), basFile::kBackupFolderFailed);
    env.dialogs().expectMsgBox(QStringLiteral("^创建备份目录失败！操作终止！$"), dialogs::vbOK);
    EXPECT_EQ(basFile::BackupBook(book, QStringLiteral("2024"), QStringLiteral("日常备份"), 1), basFile::kBackupFolderFailed);
    EXPECT_EQ(basFile::CopyToBackupRoot(book), basFile::kBackupFolderFailed);
}

TEST_F(basFileBooks, ClosingCopyLiesInTheBackupRoot)
{
    const QString book = makeClosedBook();
    EXPECT_EQ(basFile::CopyToBackupRoot(book), 0);
    // This copy carries no date in its name, so the next closing copy of the same book goes to the
    // same file.
    EXPECT_EQ(ReadFileBytes(env.path(QStringLiteral("Backup/公司备份.qpl"))), ReadFileBytes(book));
}

TEST_F(basFileBooks, AutomaticBackupRunsOnceIntervalDaysHavePassed)
{
    const QString book = makeClosedBook();
    // 2024 is a leap year: one day to 29 February and five more to 5 March make six, one short of
    // the interval. The result is 0 all the same, since "not due" is no error, and the stored date
    // must not move.
    addAutoBackupRow(book, 7, QStringLiteral("2024-02-28")); // six days before 2024-03-05
    EXPECT_EQ(basFile::AutoBackupIfDue(book), 0);
    EXPECT_FALSE(QFileInfo::exists(autoBackup()));
    EXPECT_EQ(lastBakDate(book), QStringLiteral("2024-02-28"));

    app::setFixedNow(QDateTime(QDate(2024, 3, 6), QTime(8, 0))); // seven days
    EXPECT_EQ(basFile::AutoBackupIfDue(book), 0);
    const QString due = yearFolder() + QStringLiteral("/2024年3月6日-公司-按约自动备份.qpl");
    EXPECT_TRUE(QFileInfo::exists(due));
    EXPECT_EQ(lastBakDate(book), QStringLiteral("2024-03-06"));
    // The check opened the book to read and write its date; a book that was closed before must be
    // closed afterwards.
    EXPECT_FALSE(mdlDAO::IsBookOpen());
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(basFileBooks, AutomaticBackupWithIntervalZeroRunsAtEveryOpeningKeepingOneFilePerDay)
{
    const QString book = makeClosedBook();
    // The last backup is dated today, so zero days have passed, and zero is enough for an interval
    // of 0. The second run writes the same name again and leaves one file.
    addAutoBackupRow(book, 0, QStringLiteral("2024-03-05"));
    EXPECT_EQ(basFile::AutoBackupIfDue(book), 0);
    EXPECT_EQ(basFile::AutoBackupIfDue(book), 0);
    EXPECT_EQ(allFiles(yearFolder()), QStringList({"2024年3月5日-公司-按约自动备份.qpl"}));
}

// The opening asks with the book open: the copy is still of the closed file, and the book stays open.
TEST_F(basFileBooks, AutomaticBackupOfTheOpenBookCopiesTheClosedFileAndLeavesTheBookOpen)
{
    const QString book = makeClosedBook();
    addAutoBackupRow(book, 7, QStringLiteral("2024-02-28"));
    mdlDAO::OpenAccountBook(book);
    EXPECT_EQ(basFile::AutoBackupIfDue(book), 0);
    EXPECT_TRUE(mdlDAO::IsBookOpen());
    // Six days are too few, and then not even the year folder may be created.
    EXPECT_FALSE(QFileInfo::exists(yearFolder()));

    app::setFixedNow(QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
    EXPECT_EQ(basFile::AutoBackupIfDue(book), 0);
    ASSERT_TRUE(mdlDAO::IsBookOpen());
    // Both paths are made absolute first, because the database may name its file in another
    // spelling than the test does.
    EXPECT_EQ(QFileInfo(mdlDAO::AcctBook()->name()).absoluteFilePath(), QFileInfo(book).absoluteFilePath());
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT LastBakDate FROM AutoBakInfo")).toString(), QStringLiteral("2024-03-06"));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls")).toString(), QStringLiteral("2024"));
    // The table names tell when the copy was taken: qpls3 is the closed form and qpls the open
    // one. The book must therefore be closed for the copy and opened again afterwards.
    auto copy = mdlDAO::workspace().openDatabase(yearFolder() + QStringLiteral("/2024年3月6日-公司-按约自动备份.qpl"));
    EXPECT_TRUE(copy->tableExists(QStringLiteral("qpls3")));
    EXPECT_FALSE(copy->tableExists(QStringLiteral("qpls")));
    copy->close();
}

// Copies left by a killed backup or compaction go when their folder is next written; nothing else does.
// A copy is a leftover when its writer's lock on it is free, never by its age alone: an empty unlocked
// copy made in the last minute waits (its writer locks it just after making it, before writing), and
// what holds the file the copy was to replace does not count. (A copy a running writer holds: BookFileWindows_test.)
TEST_F(basFileBooks, StaleTemporaryCopiesAreRemovedWhenTheirFolderIsNextWritten)
{
    const QString book = makeClosedBook();
    const QString running = QStringLiteral("2024年3月5日-公司-年终过账.qpl");
    ASSERT_TRUE(QDir().mkpath(yearFolder()));
    // its target held as another program's backup holds it, but the copy's own lock is free
    const mdlDAO::BookFileHold writerInYear(yearFolder() + u'/' + running);
    ASSERT_TRUE(writerInYear.held());
    // A temporary counts as one only if its name starts with a dot and has six characters between
    // ".qpl." and ".tmp". The last three rows each miss a part of that pattern and stay, however
    // old they are.
    const struct {
        const char* name;
        int ageHours; // 0: written just now
        bool kept;
        const char* bytes = "left over";
    } cases[] = {
        {".2024年3月5日-公司-日常备份.qpl.Ab12Cd.tmp", 5, false},
        {".公司.qpl.x9Y8z7.tmp", 30 * 24, false},
        {".2024年3月5日-公司-日常备份.qpl.Zz99Yy.tmp", 0, false},       // written, its lock free: its writer is gone
        {".2024年3月5日-公司-日常备份.qpl.Mm77Nn.tmp", 0, true, ""},    // its writer may be about to lock it
        {".2024年3月5日-公司-日常备份.qpl.Pp88Qq.tmp", 5, false, ""},
        {".2024年3月5日-公司-年终过账.qpl.Rr55Tt.tmp", 0, false},       // its target held, its lock free
        {".2024年3月5日-公司-年终过账.qpl.Jj44Kk.tmp-journal", 0, false}, // a journal without its copy
        {"notes.tmp", 5, true},
        {".公司.qpl.short.tmp", 5, true},
        {"公司.qpl.Ab12Cd.tmp", 5, true},
    };
    // The same files are laid in both folders because two calls clean them: the backup its year
    // folder, the compaction the folder of the book.
    for (const QString& folder : {yearFolder(), env.appFolder()}) {
        for (const auto& c : cases) {
            const QString path = folder + u'/' + QString::fromUtf8(c.name);
            WriteFileBytes(path, c.bytes);
            if (c.ageHours > 0) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                // The time is set after the content is written, since writing would bring it back
                // to the present.
                file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * c.ageHours), QFileDevice::FileModificationTime);
            }
        }
    }
    EXPECT_EQ(basFile::BackupBook(book, QStringLiteral("2024"), QStringLiteral("日常备份"), 0), 0);
    EXPECT_EQ(basFile::CompactBook(book), 0);
    for (const QString& folder : {yearFolder(), env.appFolder()})
        for (const auto& c : cases)
            EXPECT_EQ(QFileInfo::exists(folder + u'/' + QString::fromUtf8(c.name)), c.kept) << c.name;
}

TEST_F(basFileBooks, AutomaticBackupOfABookWithoutItsTableReturnsTheErrorAndLeavesTheBookClosed)
{
    const QString book = makeClosedBook();
    // A missing table must come back as an error number and not pass for "not due", which is 0.
    // The year folder stays absent because the date is needed before anything is copied.
    EXPECT_NE(basFile::AutoBackupIfDue(book), 0);
    EXPECT_FALSE(mdlDAO::IsBookOpen());
    EXPECT_FALSE(QFileInfo::exists(yearFolder()));
}

TEST_F(basFileBooks, CompactionShrinksTheBookAndKeepsItsRows)
{
    const QString book = makeClosedBook(600);
    mdlDAO::OpenAccountBook(book);
    // Ten of the 600 rows remain. The length is taken after the deletion, so the shrinking
    // measured below is the work of the compaction alone.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM filler WHERE n >= 10"));
    mdlDAO::CloseAccountBook();
    const qint64 before = basFile::GetFileLength(book);

    EXPECT_EQ(basFile::CompactBook(book), 0);
    EXPECT_LT(basFile::GetFileLength(book), before / 4);
    EXPECT_EQ(allFiles(env.appFolder()).filter(QStringLiteral(".tmp")), QStringList());
    mdlDAO::OpenAccountBook(book);
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM filler")).toInt(), 10);
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT ij FROM qpls")).toString(), QStringLiteral("2024"));
    mdlDAO::CloseAccountBook();
}

TEST_F(basFileBooks, FailedCompactionReportsItselfAndLeavesTheFileAsItWas)
{
    const QString damaged = env.path(QStringLiteral("坏账套.qpl"));
    WriteFileBytes(damaged, QByteArray(4096, 'x'));
    // The pattern accepts any text that is not empty, as the wording comes from the engine; the
    // title is checked separately below.
    env.dialogs().expectMsgBox(QStringLiteral("."), dialogs::vbOK);
    EXPECT_NE(basFile::DefragBook(damaged), 0);
    EXPECT_EQ(env.dialogs().recorded().back().title, QStringLiteral("Corvane财务软件"));
    // The comparison byte for byte shows that the failed compaction worked on a temporary copy, or
    // at least put nothing in place of the book.
    EXPECT_EQ(ReadFileBytes(damaged), QByteArray(4096, 'x'));
    EXPECT_EQ(allFiles(env.appFolder()).filter(QStringLiteral(".tmp")), QStringList());
}
