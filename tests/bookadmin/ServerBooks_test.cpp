// Books on a database server: the lines of Corvane.ini that list them, the book lists that show them,
// and, on the test server, the copy of a book file onto it, its backup as a file, its compaction,
// the wizard making a book there and the opening that takes no file lock.
#include "bookadmin/BackupListing.h"
#include "bookadmin/store/NewAcctBook.h"
#include "bookadmin/SYS_AcctBook_Create.h"
#include "bookadmin/SYS_AcctBook_Restore.h"
#include "bookadmin/store/ServerBooks.h"
#include "bookadmin/store/mdlUpgrade.h"
#include "core/FormRegistry.h"
#include "core/basFile.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/DatabaseFile.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "ModelBook.h"
#include "support/BookFixture.h"
#include "support/TestEngine.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSet>
#include <QSettings>

namespace {

void writeIni(const QByteArray& text)
{
    QFile ini(app::appPath(QStringLiteral("Corvane.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(text);
}

class ServerBookListTest : public testsupport::AppFixture {};

TEST_F(ServerBookListTest, HandWrittenLinesAreListedInTheirOrderAfterTheFiles)
{
    writeIni("[Workgroup]\nPassword=abc\n\n[ServerBooks]\n"
             "Server=postgresql://corvane@db.example.com:5432/corvane\n"
             "Book10=postgresql://corvane@db.example.com:5432/corvane?schema=分公司\n"
             "Book2=postgresql://corvane@db.example.com:5432/corvane?schema=%E6%80%BB%E5%85%AC%E5%8F%B8\n"
             "Book3=/home/a/不是服务器.qpl\n"
             "Book4=postgresql://corvane:secret@db.example.com/corvane?schema=x\n");
    for (const char* file : {"乙.qpl", "甲.qpl"})
        QFile(app::appPath(QString::fromUtf8(file))).open(QIODevice::WriteOnly);

    const QString head = QStringLiteral("postgresql://corvane@db.example.com:5432/corvane?schema=");
    const QString main = head + QStringLiteral("%E6%80%BB%E5%85%AC%E5%8F%B8");
    const QString branch = head + QStringLiteral("%E5%88%86%E5%85%AC%E5%8F%B8");
    EXPECT_EQ(ServerBooks::Names(), (QStringList{main, branch}));
    EXPECT_EQ(ServerBooks::Server()->toString(), QStringLiteral("postgresql://corvane@db.example.com:5432/corvane"));

    const QString mainCaption = QStringLiteral("总公司（服务器：db.example.com:5432/corvane）");
    const QStringList listed = BackupListing::Books();
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed.mid(2), (QStringList{mainCaption, QStringLiteral("分公司（服务器：db.example.com:5432/corvane）")}));
    EXPECT_EQ(BackupListing::BookFiles().size(), 2); // the list the deletion offers
    EXPECT_EQ(BackupListing::BookPath(mainCaption), main);
    EXPECT_EQ(BackupListing::BookPath(listed.first()), app::appPath(listed.first()));

    // A server book's backups are filed under its own name, as a file's are.
    EXPECT_EQ(basFile::GetBookBackupFolder(main), basFile::GetBackupRoot() + QStringLiteral("总公司/"));
}

TEST_F(ServerBookListTest, AddingWritesOneLineAndKeepsTheOtherSettings)
{
    writeIni("[Workgroup]\nPassword=abc\n");
    const QString a = QStringLiteral("postgresql://db1/books?schema=%E7%94%B2");
    const QString b = QStringLiteral("postgresql:///books?host=db1&schema=%E4%B9%99"); // the same server, another form
    ServerBooks::Add(a);
    ServerBooks::Add(a);
    ServerBooks::Add(b);
    EXPECT_EQ(ServerBooks::Names(), (QStringList{a, QStringLiteral("postgresql://db1/books?schema=%E4%B9%99")}));
    const QSettings ini(app::appPath(QStringLiteral("Corvane.ini")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Workgroup/Password")).toString(), QStringLiteral("abc"));
    EXPECT_EQ(ini.value(QStringLiteral("ServerBooks/Book2")).toString(), QStringLiteral("postgresql://db1/books?schema=%E4%B9%99"));
    EXPECT_FALSE(ServerBooks::Server().has_value());
}

TEST_F(ServerBookListTest, WindowsForLooking)
{
    const QByteArray folder = qgetenv("CORVANE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set CORVANE_SHOTS to a folder to look at the windows";
    writeIni("[ServerBooks]\nServer=postgresql://corvane@db.example.com:5432/corvane\n"
             "Book1=postgresql://corvane@db.example.com:5432/corvane?schema=总公司\n");
    QFile(app::appPath(QStringLiteral("甲公司.qpl"))).open(QIODevice::WriteOnly);
    QDir().mkpath(basFile::GetBackupRoot() + QStringLiteral("甲公司/2024"));
    QFile(basFile::GetBackupRoot() + QStringLiteral("甲公司/2024/2024年3月5日-甲公司-日常备份.qpl")).open(QIODevice::WriteOnly);
    for (const char* name : {"SYS_AcctBook_Open", "SYS_AcctBook_Restore"}) {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QString::fromLatin1(name));
        ASSERT_TRUE(window);
        window->show();
        window->grab().save(QString::fromLocal8Bit(folder) + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
}

// ---------------------------------------------------------------- on the test server

class ServerBookTest : public modelbook::ModelBookTest {
protected:
    void SetUp() override
    {
        if (testsupport::testServer().isEmpty())
            GTEST_SKIP() << "no test server: CORVANE_TEST_PG is unset";
        ModelBookTest::SetUp();
        writeIni(QByteArray("[ServerBooks]\nServer=") + testsupport::testServer().toUtf8() + '\n');
    }

    // A book file made from the model, closed.
    static QString bookFile(const QString& fileName)
    {
        NewAcctBook::BookSpec spec;
        spec.fileName = fileName;
        spec.bookName = QStringLiteral("测试单位");
        spec.levels = 3;
        spec.lengths = {4, 2, 2, 0, 0, 0};
        spec.startYear = 2024;
        spec.startMonth = 1;
        spec.industryPosition = 0;
        spec.tradeId = 1;
        spec.userName = mdlGlobal::gstrUserName;
        spec.userPID = mdlGlobal::gstrUserPID;
        NewAcctBook::CreateBook(spec);
        return NewAcctBook::BookPath(fileName);
    }

    // Every row of a table as text, in stored order.
    static QStringList rows(const QString& book, const QString& sql)
    {
        auto db = mdlDAO::workspace().openDatabase(book, true);
        QStringList out;
        auto rs = db->openRecordset(sql);
        for (; !rs->eof(); rs->moveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->fieldCount(); ++i)
                fields << vb::Nz(rs->field(i), QStringLiteral("<null>")).toString();
            out << fields.join(u'|');
        }
        rs->close();
        db->close();
        return out;
    }

    static QStringList lowered(QStringList names)
    {
        for (QString& n : names)
            n = n.toLower();
        names.sort();
        return names;
    }

    static QStringList tables(const QString& book)
    {
        auto db = mdlDAO::workspace().openDatabase(book, true);
        QStringList out;
        for (const QString& t : db->tableNames())
            if (!t.startsWith(QStringLiteral("sqlite_")))
                out << t;
        db->close();
        return lowered(out);
    }
};

TEST_F(ServerBookTest, ACopiedFileHoldsTheSameTablesRowsKeysAndSavedQueries)
{
    const QString file = bookFile(QStringLiteral("源账"));
    const QString server = testsupport::newServerBookName(QStringLiteral("复制"));
    ASSERT_NO_THROW(ServerBooks::CopyFileToServer(file, server));

    EXPECT_EQ(tables(server), tables(file));
    for (const QString& sql : {QStringLiteral("SELECT [facctid], [kmname], [sjkm], [jd], [kmxz] FROM [qpyeyjlj]"),
                               QStringLiteral("SELECT * FROM [qpls]"), QStringLiteral("SELECT * FROM [xyyhglk]"),
                               QStringLiteral("SELECT [TradeID], [TradeName] FROM [TradeType] ORDER BY [TradeID]")})
        EXPECT_EQ(rows(server, sql), rows(file, sql)) << sql.toStdString();

    auto db = mdlDAO::workspace().openDatabase(server);
    const QString firstTrade = db->scalar(QStringLiteral("SELECT TOP 1 [TradeID] FROM [TradeType]")).toString();
    try {
        db->execute(QStringLiteral("INSERT INTO [TradeType] ([TradeID], [TradeName]) VALUES (%1, '重复')").arg(firstTrade));
        ADD_FAILURE() << "the unique key of TradeType was not copied";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3022);
    }
    EXPECT_NO_THROW(db->openRecordset(QStringLiteral("SELECT * FROM [CON_Execution]"))->close());
    db->close();

    // A second copy under the same name is refused and leaves the first as it was.
    try {
        ServerBooks::CopyFileToServer(file, server);
        ADD_FAILURE() << "a second book of the same name was made";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), NewAcctBook::kErrBookExists);
    }
    EXPECT_EQ(rows(server, QStringLiteral("SELECT * FROM [qpls]")), rows(file, QStringLiteral("SELECT * FROM [qpls]")));
}

// Every write keeps every index: a copied book opened by the program holds each of its indexes once.
TEST_F(ServerBookTest, ACopiedBookOpenedByTheProgramHoldsEachIndexOnce)
{
    const QString server = testsupport::newServerBookName(QStringLiteral("索引"));
    ASSERT_NO_THROW(ServerBooks::CopyFileToServer(bookFile(QStringLiteral("源账")), server));
    mdlDAO::OpenAccountBook(server);
    ASSERT_EQ(mdlUpgrade::UpgradeBook(), 0);
    mdlDAO::CloseAccountBook();

    const QString copy = app::appFolder() + QStringLiteral("/索引副本.qpl");
    auto db = mdlDAO::workspace().openDatabase(server, true);
    db->compactInto(copy);
    db->close();
    QSet<QString> seen;
    int lookups = 0;
    for (const jet::FileIndex& index : jet::indexesOfFile(copy)) {
        const QString key = (index.table + u':' + index.columns.join(u',')).toLower();
        EXPECT_FALSE(seen.contains(key)) << "a second index on " << key.toStdString() << ": " << index.name.toStdString();
        seen.insert(key);
        lookups += key == QStringLiteral("xpzk:ue,fgroup,fnum");
    }
    EXPECT_EQ(lookups, 1) << "the voucher number look-up index is missing";
}

TEST_F(ServerBookTest, BackupOfAServerBookIsAnOrdinaryBookFileWithItsRows)
{
    const QString server = testsupport::newServerBookName(QStringLiteral("备份"));
    ASSERT_NO_THROW(ServerBooks::CopyFileToServer(bookFile(QStringLiteral("源账")), server));
    mdlDAO::OpenAccountBook(server);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [gc] = '备份后的单位'"));
    mdlDAO::CloseAccountBook();

    ASSERT_EQ(basFile::BackupBook(server, QStringLiteral("2024"), QStringLiteral("日常备份"), 0), 0);
    const QString folder = basFile::GetBookBackupFolder(server) + QStringLiteral("2024/");
    const QStringList copies = basFile::ListFiles(folder, QStringLiteral("*.qpl"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().endsWith(QStringLiteral("-日常备份.qpl"))) << copies.first().toStdString();
    const QString copy = folder + copies.first();
    EXPECT_FALSE(jet::isServerBook(copy));
    EXPECT_EQ(rows(copy, QStringLiteral("SELECT [gc] FROM [qpls]")), QStringList{QStringLiteral("备份后的单位")});
    EXPECT_EQ(rows(copy, QStringLiteral("SELECT [facctid] FROM [qpyeyjlj]")),
              rows(server, QStringLiteral("SELECT [facctid] FROM [qpyeyjlj]")));

    EXPECT_EQ(basFile::CompactBook(server), 0); // the server's own compaction, the book unchanged
    EXPECT_EQ(rows(server, QStringLiteral("SELECT [gc] FROM [qpls]")), QStringList{QStringLiteral("备份后的单位")});
}

// A server book is shared: no lock file is made for it, and its settings table keeps its name when
// one program closes it, so another program that has it open goes on reading it.
TEST_F(ServerBookTest, OpeningAServerBookTakesNoFileLockAndClosingLeavesItsSettingsTable)
{
    const QString server = testsupport::newServerBookName(QStringLiteral("共享"));
    ASSERT_NO_THROW(ServerBooks::CopyFileToServer(bookFile(QStringLiteral("源账")), server));
    const QStringList before = QDir(app::appFolder()).entryList(QDir::Files | QDir::Hidden);
    mdlDAO::OpenAccountBook(server);
    ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    EXPECT_EQ(QDir(app::appFolder()).entryList(QDir::Files | QDir::Hidden), before);
    mdlDAO::CloseAccountBook();
    auto db = mdlDAO::workspace().openDatabase(server, true);
    EXPECT_TRUE(db->tableExists(QStringLiteral("qpls")));
    EXPECT_FALSE(db->tableExists(QStringLiteral("qpls3")));
    db->close();
}

TEST_F(ServerBookTest, TheWizardMakesTheBookOnTheServerAndListsIt)
{
    const QString title = jet::ServerBookName::parse(testsupport::newServerBookName(QStringLiteral("向导")))->schema;
    SYS_AcctBook_Create wizard;
    auto* onServer = wizard.findChild<QCheckBox*>(QStringLiteral("chkOnServer"));
    ASSERT_TRUE(onServer);
    wizard.SetOnServer(true);
    wizard.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"))->setText(title);
    wizard.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("服务器单位"));
    wizard.findChild<QLineEdit*>(QStringLiteral("Text11"))->setText(QStringLiteral("主管"));
    env.dialogs().expectMsgBox(QStringLiteral("您的账套启用期间"), dialogs::vbYes);
    for (int i = 0; i <= SYS_AcctBook_Create::kLastPage; ++i)
        wizard.Forward();
    ASSERT_TRUE(wizard.errorText().isEmpty()) << wizard.errorText().toStdString();
    const QString made = wizard.newBookPath();
    ASSERT_TRUE(jet::isServerBook(made)) << made.toStdString();
    EXPECT_EQ(jet::ServerBookName::parse(made)->schema, title);
    EXPECT_EQ(ServerBooks::Names(), QStringList{made});
    EXPECT_TRUE(BackupListing::Books().contains(ServerBooks::Caption(made)));
    EXPECT_FALSE(QFile::exists(app::appPath(title + QStringLiteral(".qpl")))); // no file beside it
    EXPECT_TRUE(mdlGlobal::IsBookUser(made, mdlGlobal::gstrUserName, mdlGlobal::gstrUserPID));

    // The name is taken now: the first page refuses it.
    SYS_AcctBook_Create again;
    again.SetOnServer(true);
    again.findChild<QLineEdit*>(QStringLiteral("txtAccountFileName"))->setText(title);
    again.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("服务器单位"));
    again.CheckPage(1);
    EXPECT_TRUE(again.pageRefused());
    EXPECT_TRUE(again.errorText().startsWith(QStringLiteral("输入的账套文件名已经使用"))) << again.errorText().toStdString();
}

// Which books the server holds is asked of the server: a book that another workstation put there (so
// not in this one's Corvane.ini) keeps its name, and a line left by a book dropped since does not.
TEST_F(ServerBookTest, TheRestoreOntoTheServerAsksTheServerWhichBooksItHolds)
{
    const QString file = bookFile(QStringLiteral("源账"));
    const QString backup = QStringLiteral("2024年3月1日-源账-日常备份.qpl");
    QDir().mkpath(basFile::GetBackupRoot() + QStringLiteral("源账/2024"));
    ASSERT_TRUE(QFile::copy(file, basFile::GetBackupRoot() + QStringLiteral("源账/2024/") + backup));
    const QString elsewhere = testsupport::newServerBookName(QStringLiteral("别处"));
    const QString dropped = testsupport::newServerBookName(QStringLiteral("已删"));
    for (const QString& book : {elsewhere, dropped})
        testsupport::dropServerBookAfterTest(book);
    ASSERT_NO_THROW(ServerBooks::CopyFileToServer(file, elsewhere));
    mdlDAO::OpenAccountBook(elsewhere);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [gc] = '别处的单位'"));
    mdlDAO::CloseAccountBook();
    ServerBooks::Add(dropped);

    const struct {
        const char* what;
        QString book;
        std::vector<std::pair<QString, int>> boxes;
        QString company; // the book's company afterwards
    } cases[] = {
        {"made by another workstation", elsewhere, {{QStringLiteral("^输入的文件名已经被使用，请重新输入！$"), dialogs::vbOK}},
         QStringLiteral("别处的单位")},
        {"listed but dropped", dropped,
         {{QStringLiteral("^您的操作："), dialogs::vbYes}, {QStringLiteral("^账套成功恢复！$"), dialogs::vbOK}},
         QStringLiteral("测试单位")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SYS_AcctBook_Restore window;
        window.SetToServer(true);
        window.findChild<QLineEdit*>(QStringLiteral("txtFileTitle"))->setText(jet::ServerBookName::parse(c.book)->schema);
        for (const auto& [box, answer] : c.boxes)
            env.dialogs().expectMsgBox(box, answer);
        window.cmdRestore_Click();
        EXPECT_EQ(rows(c.book, QStringLiteral("SELECT [gc] FROM [qpls]")), QStringList{c.company});
    }
    EXPECT_EQ(ServerBooks::Names(), QStringList{dropped});
}

} // namespace
