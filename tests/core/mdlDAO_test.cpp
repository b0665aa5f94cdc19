// The data-access module: text helpers, the workgroup session, the open book with its settings-table
// protocol and lock, the SELECT rule and the lookups.
#include "platform/app/App.h"
#include "core/BookLock.h"
#include "core/SqlHelper.h"
#include "core/mdlDAO.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>

#include <functional>

#include <unistd.h>

namespace {

// Each test gets its own workgroup session. makeBook() creates its files through that session's
// workspace, so books can be made only between SetUp() and TearDown(). No book is open at the
// start; a test that needs one passes the returned path to OpenAccountBook().
class DataAccess : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        // an account without a password keeps these tests free of slow hashes
        jet::createSecurityFile(app::appPath(u"System.mdw"_qs), u"Tamblin"_qs, QString());
        // Comes after the security file is written, because the logon is checked against that
        // file.
        mdlDAO::OpenWorkgroupSession();
    }
    // Several tests finish with their book still open and leave the cleanup to this call.
    void TearDown() override { mdlDAO::CloseWorkspace(); }

    // Runs the statements in the given order in a new database and closes it before handing back
    // the path. The caller thus receives a file at rest, which OpenAccountBook() can lock and
    // whose settings table it can rename.
    QString makeBook(const QString& name, const QStringList& statements)
    {
        const QString path = env.path(name);
        auto db = mdlDAO::workspace().createDatabase(path);
        for (const QString& s : statements)
            db->execute(s);
        db->close();
        return path;
    }
    // A book as a finished session leaves it, with the settings table under its resting name
    // qpls3. The data serves several tests: 'O''Neil' needs quoting, '甲*' holds a wildcard, code
    // 02 is stored before 01 so that table order differs from sorted order, the n values add up to
    // 3, and the table "empty" has no rows.
    QString standardBook()
    {
        return makeBook(u"账套.qpl"_qs, {u"CREATE TABLE qpls3 (kmjs LONG)"_qs, u"INSERT INTO qpls3 VALUES (4)"_qs,
                                         u"CREATE TABLE kehu (code TEXT(10), name TEXT(20), n LONG)"_qs,
                                         u"INSERT INTO kehu VALUES ('02', 'O''Neil', 2)"_qs,
                                         u"INSERT INTO kehu VALUES ('01', '甲*', 1)"_qs,
                                         u"CREATE TABLE empty (x LONG)"_qs});
    }
};

TEST(DataAccessText, QuotingAndFormatting)
{
    // The inner apostrophe is doubled, so the literal ends where the value ends. A null string
    // becomes the empty literal '' and not the word Null.
    EXPECT_EQ(mdlDAO::QuoteSql(u"O'Neil"_qs), u"'O''Neil'"_qs);
    EXPECT_EQ(mdlDAO::QuoteSql(QString()), u"''"_qs);
    EXPECT_EQ(mdlDAO::QuoteSqlComma(u"a"_qs), u"'a', "_qs);
    EXPECT_EQ(mdlDAO::FormatSqlValue(QVariant(12.5)), u"12.5"_qs);
    // Text is trimmed and comes back without quotes; quoting is left to QuoteSql().
    EXPECT_EQ(mdlDAO::FormatSqlValue(QVariant(u"  x "_qs)), u"x"_qs);
    EXPECT_EQ(mdlDAO::FormatSqlValueComma(QVariant(3)), u"3, "_qs);
    // Each wildcard is put in brackets, which makes LIKE take it literally. The opening bracket is
    // itself special and is treated the same way, so "4[5" becomes "4[[]5".
    EXPECT_EQ(mdlDAO::EscapeLike(u"1*2?3#4[5"_qs), u"1[*]2[?]3[#]4[[]5"_qs);
    EXPECT_EQ(mdlDAO::QuoteIdentifier(u"工资 项目"_qs), u"[工资 项目]"_qs);
    // Inside a bracketed name a closing bracket would end the name, so such a name is refused and
    // not escaped. An empty name is refused as well.
    EXPECT_THROW(mdlDAO::QuoteIdentifier(u"a] FROM x; --"_qs), jet::JetError);
    EXPECT_THROW(mdlDAO::QuoteIdentifier(QString()), jet::JetError);
}

TEST_F(DataAccess, OpeningRestoresAndClosingHidesTheSettingsTable)
{
    // The settings table changes its name with the state of the book. Here opening turns qpls2
    // into qpls and leaves qpls1 as it is; closing then turns qpls into qpls3, whatever the name
    // was before the open. The lookup of "QPLS" also shows that table names are compared without
    // regard to case.
    const QString path = makeBook(u"old.qpl"_qs, {u"CREATE TABLE qpls2 (kmjs LONG)"_qs, u"CREATE TABLE qpls1 (kmjs LONG)"_qs});
    mdlDAO::OpenAccountBook(path);
    ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    EXPECT_TRUE(mdlDAO::TableExists(u"QPLS"_qs));
    EXPECT_TRUE(mdlDAO::TableExists(u"qpls1"_qs));
    EXPECT_FALSE(mdlDAO::TableExists(u"qpls2"_qs));
    mdlDAO::CloseAccountBook();
    EXPECT_FALSE(mdlDAO::IsBookOpen());
    EXPECT_NO_THROW(mdlDAO::CloseAccountBook()); // no book open: nothing raised

    // OpenDatabase() opens the file as a plain database without the renaming, so the names seen
    // here are those the close left on disk.
    auto db = mdlDAO::OpenDatabase(path);
    EXPECT_TRUE(db->tableExists(u"qpls3"_qs));
    EXPECT_FALSE(db->tableExists(u"qpls"_qs));
    mdlDAO::CloseDatabase(db);
    mdlDAO::CloseDatabase(db); // twice: errors ignored
}

TEST_F(DataAccess, ABookWithBothSettingsTablesIsNotOpened)
{
    // With qpls already present, qpls3 cannot be given that name. The open reports this through
    // LastOpenError() and not by an exception, so callers have to ask IsBookOpen() afterwards.
    const QString path = makeBook(u"both.qpl"_qs, {u"CREATE TABLE qpls (kmjs LONG)"_qs, u"CREATE TABLE qpls3 (kmjs LONG)"_qs});
    EXPECT_NO_THROW(mdlDAO::OpenAccountBook(path));
    EXPECT_FALSE(mdlDAO::IsBookOpen());
    EXPECT_FALSE(mdlDAO::LastOpenError().isEmpty());
    // With no book open, a statement raises an error and is not silently dropped.
    EXPECT_THROW(mdlDAO::ExecuteSql(u"DELETE FROM qpls"_qs), jet::JetError);
    // the lock went with the failed open
    mdlDAO::OpenAccountBook(standardBook());
    EXPECT_TRUE(mdlDAO::IsBookOpen());
}

TEST_F(DataAccess, AFileWithoutItsSettingsTableIsNotOpenedAsABook)
{
    // The message holds a %1 that is filled in the loop with the bare file name, without its
    // folder.
    struct Case {
        const char* what;
        QString path;
        QString message;
    };
    // Opening for writing and closing at once leaves a file that exists but holds no bytes.
    QFile zeroBytes(env.path(u"空文件.qpl"_qs));
    ASSERT_TRUE(zeroBytes.open(QIODevice::WriteOnly));
    zeroBytes.close();
    const Case cases[] = {
        {"a file of no bytes", zeroBytes.fileName(), u"文件“%1”不是本软件的账套文件或已经损坏（文件是空的），不能打开。"_qs},
        {"a database without qpls", makeBook(u"半成品.qpl"_qs, {u"CREATE TABLE kehu (code TEXT(10))"_qs}),
         u"文件“%1”不是本软件的账套文件或已经损坏（缺少账套设置表），不能打开。"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NO_THROW(mdlDAO::OpenAccountBook(c.path));
        EXPECT_FALSE(mdlDAO::IsBookOpen());
        EXPECT_EQ(mdlDAO::LastOpenError(),
                  c.message.arg(QFileInfo(c.path).fileName()));
        // The lock file lies beside the book under the book's name plus ".lock". A refused open
        // must not leave one behind.
        EXPECT_FALSE(QFile::exists(c.path + u".lock"_qs));
    }
    // nothing was renamed in the refused file
    auto db = mdlDAO::OpenDatabase(cases[1].path);
    // The filter finds any table name containing "qpls" in either case, so an empty list also
    // rules out a settings table created by the refused open.
    EXPECT_EQ(db->tableNames().filter(u"qpls"_qs, Qt::CaseInsensitive), QStringList());
    mdlDAO::CloseDatabase(db);
    mdlDAO::OpenAccountBook(standardBook());
    EXPECT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
}

TEST_F(DataAccess, ABookHeldByAnotherProgramIsNotOpened)
{
    const QString path = standardBook();
    {
        // Stands in for the other program. The lock ends with this block, when the object is
        // destroyed.
        QLockFile other(path + u".lock"_qs);
        // A timeout of 0 means one attempt without waiting.
        ASSERT_TRUE(other.tryLock(0));
        mdlDAO::OpenAccountBook(path);
        EXPECT_FALSE(mdlDAO::IsBookOpen());
        EXPECT_TRUE(mdlDAO::LastOpenError().contains(u"另一个程序"_qs)) << mdlDAO::LastOpenError().toStdString();
    }
    // a lock left by a program that no longer runs is taken over
    QFile stale(path + u".lock"_qs);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // This is the layout QLockFile writes: process id, application name and host name, one to a
    // line. The host must be this machine, because a process can be looked up only locally, and
    // the id is so high that no running process is expected to have it. Only then does the lock
    // count as left behind.
    stale.write(QByteArray("2147483000\n") + QCoreApplication::applicationName().toUtf8() + '\n'
                + QSysInfo::machineHostName().toUtf8() + '\n');
    stale.close();
    mdlDAO::OpenAccountBook(path);
    EXPECT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    // The refusal above set an error text; a successful open has to clear it.
    EXPECT_TRUE(mdlDAO::LastOpenError().isEmpty());
    mdlDAO::CloseAccountBook();
    EXPECT_FALSE(QFile::exists(path + u".lock"_qs));
}

// Another program that opened the book through a symbolic or a hard link holds the same book: the
// lock follows the file, whatever name either side typed.
TEST_F(DataAccess, ABookHeldThroughAnotherNameIsNotOpened)
{
    const QString path = standardBook();
    const QString symlink = env.path(u"捷径.qpl"_qs);
    const QString hardLink = env.path(u"硬链接.qpl"_qs);
    ASSERT_TRUE(QFile::link(path, symlink));
    // QFile::link() makes symbolic links on Unix, so the hard link takes the system call, with
    // both paths converted to the byte form the file system uses.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()), 0);
    struct Case {
        const char* what;
        QString held;   // the name the other program opened
        QString opened; // the name typed here
    };
    const Case cases[] = {
        {"other through the symlink", symlink, path},
        {"other through the hard link", hardLink, path},
        {"here through the symlink", path, symlink},
        {"here through the hard link", path, hardLink},
        {"hard link against symlink", hardLink, symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Lives only in this block, which plays the time the other program has the book open.
            // Its end releases the lock, and the open that follows depends on that.
            mdlDAO::BookLock other;
            ASSERT_EQ(other.tryLock(c.held), mdlDAO::BookLock::Result::Taken);
            mdlDAO::OpenAccountBook(c.opened);
            EXPECT_FALSE(mdlDAO::IsBookOpen());
            // Tells a refusal by the lock from a damaged or missing file. The message names the
            // file as it was typed here, not as the other side opened it.
            EXPECT_TRUE(mdlDAO::LastOpenRefusedByLock());
            EXPECT_EQ(mdlDAO::LastOpenError(),
                      u"账套“%1”已被另一个程序打开，不能同时打开。"_qs.arg(QFileInfo(c.opened).fileName()));
        }
        mdlDAO::OpenAccountBook(c.opened); // free again once the other program lets go
        EXPECT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
        mdlDAO::BookLock other;
        // The roles are now reversed: the book opened here holds the lock, and the other name is
        // turned away until CloseAccountBook(). The last attempt takes the lock, and the end of
        // the pass frees it for the next case.
        EXPECT_EQ(other.tryLock(c.held), mdlDAO::BookLock::Result::HeldElsewhere);
        mdlDAO::CloseAccountBook();
        EXPECT_EQ(other.tryLock(c.held), mdlDAO::BookLock::Result::Taken);
    }
}

TEST_F(DataAccess, OpenRecordsetTakesAnythingButSelectAsATableName)
{
    mdlDAO::OpenAccountBook(standardBook());
    // Leading blanks and small letters do not keep a SELECT from being recognised.
    auto rs = mdlDAO::OpenRecordset(u"   select code from kehu where n = 1"_qs);
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(0).toString(), u"01"_qs);
    auto all = mdlDAO::OpenRecordset(u"kehu"_qs);
    EXPECT_EQ(all->recordCount(), 2);
    EXPECT_EQ(all->field(u"code"_qs).toString(), u"02"_qs); // table order
    // The brackets are not stripped, so this looks for a table whose name includes them. The
    // TRANSFORM statement below does contain a SELECT but does not begin with one, so it is taken
    // as a table name too and fails.
    EXPECT_THROW(mdlDAO::OpenRecordset(u"[kehu]"_qs), jet::JetError);
    EXPECT_THROW(mdlDAO::OpenRecordset(u"TRANSFORM Sum(n) SELECT code FROM kehu GROUP BY code PIVOT name"_qs), jet::JetError);
}

TEST_F(DataAccess, ExistenceAndLookups)
{
    mdlDAO::OpenAccountBook(standardBook());
    // An empty condition asks whether the table has any row at all.
    EXPECT_TRUE(mdlDAO::RecordExists(u"kehu"_qs, QString()));
    EXPECT_FALSE(mdlDAO::RecordExists(u"empty"_qs, QString()));
    EXPECT_TRUE(mdlDAO::RecordExists(u"kehu"_qs, u"n > 1"_qs));
    EXPECT_FALSE(mdlDAO::RecordExists(u"kehu"_qs, u"n > 2"_qs));
    EXPECT_TRUE(mdlDAO::ValueExists(u"kehu"_qs, u"name"_qs, u"O'Neil"_qs));
    // The whole text is compared as one value. Pasted in unquoted, its OR part would be true for
    // every row and the answer would be yes.
    EXPECT_FALSE(mdlDAO::ValueExists(u"kehu"_qs, u"name"_qs, u"x' OR '1'='1"_qs));
    EXPECT_EQ(mdlDAO::LookupByText(u"kehu"_qs, u"name"_qs, u"code"_qs, u"01"_qs), u"甲*"_qs);
    // A key that is not found gives an empty string and no error, so the result alone does not
    // tell a missing row from an empty field.
    EXPECT_EQ(mdlDAO::LookupByText(u"kehu"_qs, u"name"_qs, u"code"_qs, u"99"_qs), QString());
    EXPECT_EQ(mdlDAO::LookupByNumber(u"kehu"_qs, u"code"_qs, u"n"_qs, 2), u"02"_qs);
    EXPECT_EQ(mdlDAO::GetScalar(u"SELECT Sum(n) FROM kehu"_qs).toInt(), 3);
    // No row gives an invalid QVariant, which a caller can tell from a stored value.
    EXPECT_FALSE(mdlDAO::GetScalar(u"SELECT n FROM kehu WHERE code = 'x'"_qs).isValid());
    // a typed prefix is matched literally
    const QString typed = u"甲*"_qs;
    // The order of the steps matters: escape first, then add the wildcard, then quote. "甲*"
    // becomes "甲[*]" and then "甲[*]*", whose last star also matches nothing, so the name "甲*"
    // itself is found. Adding the star before escaping would make it literal as well.
    EXPECT_EQ(mdlDAO::OpenRecordset(u"SELECT code FROM kehu WHERE name LIKE "_qs + mdlDAO::QuoteSql(mdlDAO::EscapeLike(typed) + u"*"_qs))
                  ->recordCount(), 1);
    // The result is the number of rows changed, here both rows of kehu.
    EXPECT_EQ(mdlDAO::ExecuteSql(u"UPDATE kehu SET n = n + 1"_qs), 2);
}

// A table or field name holding a bracket would close the bracket and go on as SQL of its own.
TEST_F(DataAccess, NamesThatWouldChangeTheStatementAreRefused)
{
    const QString book = standardBook();
    mdlDAO::OpenAccountBook(book);
    SqlHelper helper;
    helper.Init(book);
    // Put between brackets this reads [empty] UNION SELECT 1 FROM [kehu], a valid statement that
    // finds rows although the table "empty" has none.
    const QString closing = u"empty] UNION SELECT 1 FROM [kehu"_qs;
    // As a field this would give [name] IS NOT NULL OR [name] = ..., a condition that holds for
    // rows whatever value is looked for.
    const QString field = u"name] IS NOT NULL OR [name"_qs;
    struct Case {
        const char* routine;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"RecordExists", [&] { mdlDAO::RecordExists(closing, QString()); }},
        {"ValueExists table", [&] { mdlDAO::ValueExists(closing, u"x"_qs, u"1"_qs); }},
        {"ValueExists field", [&] { mdlDAO::ValueExists(u"kehu"_qs, field, u"无"_qs); }},
        {"LookupByText field", [&] { mdlDAO::LookupByText(u"kehu"_qs, u"name] FROM [kehu] --"_qs, u"code"_qs, u"01"_qs); }},
        {"LookupByText key field", [&] { mdlDAO::LookupByText(u"kehu"_qs, u"name"_qs, field, u"99"_qs); }},
        {"LookupByText table", [&] { mdlDAO::LookupByText(closing, u"x"_qs, u"x"_qs, u"1"_qs); }},
        {"LookupByNumber key field", [&] { mdlDAO::LookupByNumber(u"kehu"_qs, u"code"_qs, field, 7); }},
        {"HasRows", [&] { helper.HasRows(closing, QString()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        // Stays 0 when nothing is raised, so a routine that accepts the name shows up as a
        // mismatch and the remaining cases still run.
        int number = 0;
        try {
            c.call();
        } catch (const jet::JetError& e) {
            number = e.number();
        }
        EXPECT_EQ(number, 3125);
    }
    // ordinary names, Chinese and with blanks, still work
    EXPECT_TRUE(mdlDAO::ValueExists(u"kehu"_qs, u"name"_qs, u"O'Neil"_qs));
    // A condition made up of blanks counts as no condition.
    EXPECT_TRUE(helper.HasRows(u"kehu"_qs, u"  "_qs));
}

TEST_F(DataAccess, TableAndFieldRoutines)
{
    mdlDAO::OpenAccountBook(standardBook());
    // This only describes the table. It comes into being with AppendTableDef(), after the first
    // field has been put into the definition.
    auto def = mdlDAO::CreateTableDef(u"新表"_qs);
    jet::Field code;
    code.name = u"代码"_qs;
    code.size = 12;
    def.fields.push_back(code);
    mdlDAO::AppendTableDef(def);
    mdlDAO::AddField(u"新表"_qs, u"金额"_qs, jet::dbCurrency);
    mdlDAO::AddField(u"新表"_qs, u"名称"_qs, jet::dbText, 40, u"无"_qs, true);
    mdlDAO::AddField(u"新表"_qs, u"标志"_qs, jet::dbBoolean);
    EXPECT_EQ(mdlDAO::GetField(u"新表"_qs, u"名称"_qs).size, 40);
    // Positions count from 0: 代码 is 0 and 金额, the first field added later, is 1.
    EXPECT_EQ(mdlDAO::GetField(u"新表"_qs, 1).type, jet::dbCurrency);
    EXPECT_EQ(mdlDAO::GetFields(u"新表"_qs).size(), 4u);
    EXPECT_TRUE(mdlDAO::FieldExists(u"新表"_qs, u"金额"_qs));
    // A missing table is an error here and not a plain "no".
    EXPECT_THROW(mdlDAO::FieldExists(u"没有"_qs, u"x"_qs), jet::JetError);
    // Only 代码 is given, so the lookup below reads the default that AddField() set for 名称.
    mdlDAO::ExecuteSql(u"INSERT INTO 新表 (代码) VALUES ('1')"_qs);
    EXPECT_EQ(mdlDAO::LookupByText(u"新表"_qs, u"名称"_qs, u"代码"_qs, u"1"_qs), u"无"_qs);
    mdlDAO::RenameField(u"新表"_qs, u"金额"_qs, u"je"_qs);
    mdlDAO::DropField(u"新表"_qs, u"名称"_qs);
    EXPECT_FALSE(mdlDAO::FieldExists(u"新表"_qs, u"名称"_qs));
    mdlDAO::RenameTable(u"新表"_qs, u"新表2"_qs);
    // A stored query is opened by its bare name, just like a table.
    mdlDAO::CreateQueryDef(u"查询"_qs, u"SELECT * FROM 新表2"_qs);
    EXPECT_EQ(mdlDAO::OpenRecordset(u"查询"_qs)->recordCount(), 1);
    mdlDAO::DropQueryDef(u"查询"_qs);
    mdlDAO::DropTable(u"新表2"_qs);
    EXPECT_NO_THROW(mdlDAO::DropTable(u"新表2"_qs)); // a missing table is no error
    EXPECT_FALSE(mdlDAO::TableExists(u"新表2"_qs));
}

TEST_F(DataAccess, WorkspaceTransactionSpansTheHelpersDatabase)
{
    mdlDAO::OpenAccountBook(standardBook());
    const QString other = makeBook(u"other.qpl"_qs, {u"CREATE TABLE t (x LONG)"_qs});
    SqlHelper helper;
    helper.Init(other);
    // The transaction belongs to the workspace and not to one database, so it also covers what the
    // helper writes to the second file.
    mdlDAO::BeginTrans();
    mdlDAO::ExecuteSql(u"DELETE FROM kehu"_qs);
    EXPECT_EQ(helper.ExecuteNonQuery(u"INSERT INTO t VALUES (1)"_qs), 1);
    // Undoes both statements: the two rows of kehu are back and t is empty again.
    mdlDAO::Rollback();
    EXPECT_EQ(mdlDAO::GetScalar(u"SELECT Count(*) FROM kehu"_qs).toInt(), 2);
    EXPECT_FALSE(helper.HasRows(u"t"_qs, u"   "_qs));
    // Begun and committed through the helper this time. Since the 1 was rolled back, the 2 is the
    // only row, which the scalar and the count below rely on.
    helper.BeginTrans();
    helper.ExecuteNonQuery(u"INSERT INTO t VALUES (2)"_qs);
    helper.CommitTrans();
    EXPECT_TRUE(helper.HasRows(u"t"_qs, u"x = 2  "_qs));
    EXPECT_EQ(helper.ExecuteScalar(u"SELECT x FROM t"_qs).toInt(), 2);
    EXPECT_EQ(helper.ExecuteReader(u"t"_qs)->recordCount(), 1);
}

TEST_F(DataAccess, SqlHelperRaisesTheOpenError)
{
    SqlHelper helper;
    try {
        // Init() throws when the file cannot be opened, whereas OpenAccountBook() keeps its
        // failure in LastOpenError(). Reaching the next line means that no error was raised.
        helper.Init(env.path(u"missing.mdw"_qs));
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3024);
    }
}

// Does not use the DataAccess fixture, whose SetUp() would already have opened a session on an
// account without a password.
TEST(DataAccessWorkgroup, PasswordComesFromTheInstallationSettings)
{
    testsupport::TestEnvironment env;
    jet::createSecurityFile(app::appPath(u"System.mdw"_qs), u"Tamblin"_qs, u"装机密码"_qs);
    {
        // The block matters: QSettings writes its changes out at the latest when it is destroyed,
        // so the file is complete before the session reads the password.
        QSettings ini(app::appPath(u"Corvane.ini"_qs), QSettings::IniFormat);
        ini.setValue(u"Workgroup/Password"_qs, u"装机密码"_qs);
    }
    EXPECT_NO_THROW(mdlDAO::OpenWorkgroupSession());
    EXPECT_TRUE(mdlDAO::HasWorkspace());
    mdlDAO::CloseWorkspace();
    EXPECT_FALSE(mdlDAO::HasWorkspace());
    {
        QSettings ini(app::appPath(u"Corvane.ini"_qs), QSettings::IniFormat);
        ini.setValue(u"Workgroup/Password"_qs, u"别的"_qs);
    }
    try {
        // The setting no longer agrees with the security file, so the logon fails. A failed logon
        // must leave no workspace behind, and asking for one then raises an error.
        mdlDAO::OpenWorkgroupSession();
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3029);
    }
    EXPECT_FALSE(mdlDAO::HasWorkspace());
    EXPECT_THROW(mdlDAO::workspace(), jet::JetError);
}

} // namespace
