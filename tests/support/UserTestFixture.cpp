// The user tests' security file and book.
#include "support/UserTestFixture.h"

#include "platform/app/App.h"
#include "support/BookFixture.h"

#include <QFile>
#include <QSettings>

namespace usertest {

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

// A file already at the path is removed first, so the database starts empty.
jet::DatabasePtr createDatabase(const QString& path)
{
    QFile::remove(path);
    return mdlDAO::workspace().createDatabase(path);
}

// One workgroup session serves every test of a suite: each session costs two password hashes.
void openSessionOnce(const QString& securityPath)
{
    // The session outlives the test that opened it, although that test's folder does not. Later
    // tests of the suite return here, until TearDownTestSuite closes the workspace.
    if (mdlDAO::HasWorkspace())
        return;
    const QString password = QStringLiteral("workgroup-test");
    jet::createSecurityFile(securityPath, QStringLiteral("Tamblin"), password);
    QSettings ini(app::appPath(QStringLiteral("Corvane.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Workgroup/Password"), password);
    // OpenWorkgroupSession is given no password, so it has to be in the ini file by then;
    // QSettings may hold a value in memory until sync writes it.
    ini.sync();
    mdlDAO::OpenWorkgroupSession();
}

void createBookTables(const jet::DatabasePtr& book)
{
    book->execute(Permission::TableSql());
    book->execute(QStringLiteral(
        "CREATE TABLE [SOperationLog] ([FUser] TEXT(50), [FAction] TEXT(255), [FDate] DATETIME, [FTime] DATETIME)"));
}

} // namespace

void UserFixture::TearDownTestSuite() { mdlDAO::CloseWorkspace(); }

void UserFixture::SetUp()
{
    openSessionOnce(securityPath());
    // The suite's first test finds the file openSessionOnce has just made. Later tests have a new
    // folder and skip that step, so they get a newly created database here.
    security_ = QFile::exists(securityPath()) ? mdlDAO::OpenDatabase(securityPath()) : createDatabase(securityPath());
    security_->execute(UserDAL::SecurityTableSql());
    {
        auto book = createDatabase(bookPath());
        createBookTables(book);
        // The tables are made over a connection of their own, which is closed before the same file
        // is opened as the account book.
        mdlDAO::CloseDatabase(book);
    }
    testsupport::OpenEmptyBookFile(bookPath());
    mdlGlobal::gstrAcctBookPath = bookPath();
    addUser(kAdmin, QStringLiteral("PID-ADMIN"), true);
    addUser(QStringLiteral("张三"), QStringLiteral("PID-ZS"), false);
    login(kAdmin, QStringLiteral("PID-ADMIN"), true);
}

// The book and the security file are closed here, before the fixture's destruction removes the
// temporary folder they lie in. The globals are process-wide and would otherwise carry this test's
// user into the next.
void UserFixture::TearDown()
{
    mdlDAO::CloseAccountBook();
    mdlDAO::CloseDatabase(security_);
    security_.reset();
    mdlGlobal::gstrUserName.clear();
    mdlGlobal::gstrUserPID.clear();
    mdlGlobal::gblnIsAdmin = false;
    mdlGlobal::gstrAcctBookPath.clear();
}

void UserFixture::addUser(const QString& name, const QString& userPID, bool isAdmin, const QVariant& storedPassword)
{
    // Only a QVariant without a value writes Null. One holding a QString, even a null QString like
    // the default argument, is not null to QVariant and is written as quoted text.
    const QString password = storedPassword.isNull() ? QStringLiteral("Null") : q(storedPassword.toString());
    security_->execute(QStringLiteral("INSERT INTO [Security] (FUser, FPID, FPwd, FAdmin) VALUES (%1, %2, %3, %4)")
                           .arg(q(name), q(userPID), password, isAdmin ? QStringLiteral("True") : QStringLiteral("False")));
}

QVariant UserFixture::storedPassword(const QString& name)
{
    return security_->scalar(QStringLiteral("SELECT FPwd FROM Security WHERE FUser=") + q(name));
}

QVariant UserFixture::securityValue(const QString& name, const QString& column)
{
    // The column name goes into the statement as given; only the user name is quoted.
    return security_->scalar(QStringLiteral("SELECT [%1] FROM Security WHERE FUser=").arg(column) + q(name));
}

// Written as given, past the rights store, so that a case can hold a row the windows would not write.
void UserFixture::addRightsRow(const QString& name, const QString& userPID, const QString& rights)
{
    const QString stored = q(UserDAL::NormalName(name));
    const QString where = QStringLiteral(" WHERE [UserName]=%1 AND [UserPID]=%2").arg(stored, q(userPID));
    // An earlier row for the same name and code goes first, so the case is left with exactly the
    // row given.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xyyhglk]") + where);
    QString columns = QStringLiteral("[UserName], [UserPID]");
    QString values = stored + QStringLiteral(", ") + q(userPID);
    // The position in the text picks the column: "101" writes x0 True, x1 False and x2 True. A
    // character other than "1" counts as False, and columns past the end of the text are not named
    // in the INSERT.
    for (int i = 0; i < rights.size(); ++i) {
        columns += QStringLiteral(", [x%1]").arg(i);
        values += rights.at(i) == u'1' ? QStringLiteral(", True") : QStringLiteral(", False");
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [xyyhglk] (%1) VALUES (%2)").arg(columns, values));
}

// Counts over all codes of that name. The name is compared as given, without the NormalName step
// of addRightsRow.
int UserFixture::rightsRowCount(const QString& name)
{
    return mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM [xyyhglk] WHERE [UserName]=") + q(name)).toInt();
}

// The query asks for no order, and an empty log gives an empty list.
QStringList UserFixture::logActions()
{
    QStringList actions;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [FAction] FROM [SOperationLog]"));
    for (; !rs->eof(); rs->moveNext())
        actions << rs->field(0).toString();
    rs->close();
    return actions;
}

// Sets the globals only; neither the password nor the Security table is consulted, so a case can
// sign in a user who has no row.
void UserFixture::login(const QString& name, const QString& userPID, bool isAdmin)
{
    mdlGlobal::gstrUserName = name;
    mdlGlobal::gstrUserPID = userPID;
    mdlGlobal::gblnIsAdmin = isAdmin;
}

// Works on its own connection and leaves the open account book alone. Each user gets x0 and no
// other right named, and the book is closed before its path is returned, ready for the case to
// open.
QString UserFixture::makeBook(const QString& fileName, const QList<QPair<QString, QString>>& users)
{
    const QString path = env.path(fileName);
    auto book = createDatabase(path);
    createBookTables(book);
    for (const auto& [name, userPID] : users) {
        book->execute(QStringLiteral("INSERT INTO [xyyhglk] (UserName, UserPID, x0) VALUES (%1, %2, True)")
                          .arg(q(name), q(userPID)));
    }
    mdlDAO::CloseDatabase(book);
    return path;
}

} // namespace usertest
