/*
 * Builds the model database once into a static temporary folder, then gives each test its own copy
 * beside a newly built security file. SetUp must run first, because openBook takes the user name
 * and PID for the new book from the globals set there. openBook creates the book, opens it and
 * records its path; exec, text and count then work on that open book through mdlDAO until TearDown
 * closes it.
 */
#include "ModelBook.h"

#include "bookadmin/ModelBuild.h"
#include "bookadmin/NewAcctBook.h"
#include "bookadmin/ServerBooks.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/vb/vb.h"
#include "support/BookFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace modelbook {

QString CachedModel()
{
    static QTemporaryDir folder;
    static QString path;
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("Corvane.MDL"));
        ModelBuild::BuildModel(testsupport::kDataDir, path);
    }
    return path;
}

void ModelBookTest::SetUp()
{
    ModelBuild::BuildSecurityFile(app::appPath(QStringLiteral("System.mdw")), QString());
    mdlDAO::OpenWorkgroupSession();
    // QFile::copy refuses to overwrite, so a model file already in the application folder stops
    // the test here.
    ASSERT_TRUE(QFile::copy(CachedModel(), app::appPath(QStringLiteral("Corvane.MDL"))));
    mdlGlobal::gstrUserName = ModelBuild::kAdministrator;
    mdlGlobal::gstrUserPID = QStringLiteral("12345678");
    mdlGlobal::gblnIsAdmin = true;
}

void ModelBookTest::TearDown()
{
    testsupport::CloseBookAndSession();
    mdlGlobal::gstrAcctBookPath.clear();
}

QString ModelBookTest::openBook(const std::array<int, 6>& lengths, int levels, const QString& fileName)
{
    NewAcctBook::BookSpec spec;
    spec.fileName = fileName;
    spec.bookName = QStringLiteral("测试单位");
    spec.levels = levels;
    spec.lengths = lengths;
    spec.startYear = 2024;
    spec.startMonth = 1;
    spec.userName = mdlGlobal::gstrUserName;
    spec.userPID = mdlGlobal::gstrUserPID;
    EXPECT_NO_THROW(NewAcctBook::CreateBook(spec));
    QString path = NewAcctBook::BookPath(spec.fileName);
    if (testsupport::onServer()) {
        // A server run swaps the file path for that of a server book. The key passed along joins
        // name, levels and lengths, for example "工具测试 3 3 2 2 0 0 0".
        QStringList sameAs{fileName, QString::number(levels)};
        for (int length : lengths)
            sameAs << QString::number(length);
        const QString file = path;
        EXPECT_NO_THROW(path = testsupport::newServerBookFromFile(file, ServerBooks::CopyFileToServer, sameAs.join(u' ')));
    }
    mdlDAO::OpenAccountBook(path);
    mdlGlobal::gstrAcctBookPath = path;
    return path;
}

void ModelBookTest::exec(const QString& sql) { mdlDAO::ExecuteSql(sql); }

// Null and empty text both come back as an empty string.
QString ModelBookTest::text(const QString& sql) { return vb::CStr(vb::Nz(mdlDAO::GetScalar(sql), QString())); }

int ModelBookTest::count(const QString& table, const QString& where)
{
    return vb::CInt(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(table) +
                                      (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where)));
}

} // namespace modelbook
