// The chart-of-accounts tests' book.
#include "support/ChartBook.h"

#include "bookadmin/ModelBuild.h"
#include "bookadmin/NewAcctBook.h"
#include "bookadmin/ServerBooks.h"
#include "platform/app/App.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QFile>
#include <QTemporaryDir>

namespace charttest {

namespace {

const QString kPID = QStringLiteral("12345678");

QString cachedBook()
{
    static QTemporaryDir folder;
    static QString path;
    if (path.isEmpty()) {
        const QString model = folder.filePath(QStringLiteral("Corvane.MDL"));
        ModelBuild::BuildModel(testsupport::kDataDir, model);
        NewAcctBook::BookSpec spec;
        spec.fileName = QStringLiteral("科目测试");
        spec.bookName = QStringLiteral("测试单位");
        spec.controller = QStringLiteral("王会计");
        spec.levels = 3;
        spec.lengths = {4, 2, 2, 0, 0, 0};
        spec.startYear = 2024;
        spec.startMonth = 3;
        spec.userName = kAdmin;
        spec.userPID = kPID;
        NewAcctBook::CreateBook(spec, model, folder.path());
        path = NewAcctBook::BookPath(spec.fileName, folder.path());
    }
    return path;
}

} // namespace

void ChartBookTest::SetUp()
{
    ModelBuild::BuildSecurityFile(app::appPath(QStringLiteral("System.mdw")), QString());
    mdlDAO::OpenWorkgroupSession();
    QString book;
    if (testsupport::onServer()) {
        ASSERT_NO_THROW(book = testsupport::newServerBookFromFile(cachedBook(), ServerBooks::CopyFileToServer));
    } else {
        book = app::appPath(QStringLiteral("科目测试.qpl"));
        ASSERT_TRUE(QFile::copy(cachedBook(), book));
        QFile(book).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    mdlDAO::OpenAccountBook(book);
    ASSERT_TRUE(mdlDAO::IsBookOpen()) << mdlDAO::LastOpenError().toStdString();
    mdlGlobal::gstrUserName = kAdmin;
    mdlGlobal::gstrUserPID = kPID;
    mdlGlobal::gstrAcctBookPath = book;
    mdlGlobal::gstrPickResult.clear();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE NOT IsNull(Facctid)"));
}

void ChartBookTest::TearDown()
{
    mdlGlobal::gstrAcctBookPath.clear();
    testsupport::CloseBookAndSession();
}

void ChartBookTest::mergeColumns(QVariantMap& row, const QVariantMap& extra)
{
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        row.removeIf([&](const auto& kept) { return kept.key().compare(it.key(), Qt::CaseInsensitive) == 0; });
        row.insert(it.key(), it.value());
    }
}

void ChartBookTest::addAccount(const QString& code, const QString& name, const QString& parent, const QVariantMap& extra)
{
    QVariantMap row{{QStringLiteral("Facctid"), code},        {QStringLiteral("kmname"), name},
                    {QStringLiteral("zb"), QStringLiteral("三栏帐")}, {QStringLiteral("kmxz"), QStringLiteral("普通科目")},
                    {QStringLiteral("fzhsxm"), QStringLiteral("(无)")}, {QStringLiteral("jd"), QStringLiteral("借")},
                    {QStringLiteral("bbhs"), QStringLiteral("no")},   {QStringLiteral("jldw"), QString()}};
    if (!parent.isEmpty())
        row.insert(QStringLiteral("sjkm"), parent);
    mergeColumns(row, extra);
    testsupport::InsertRow(QStringLiteral("qpyeyjlj"), row);
}

void ChartBookTest::addSubAccount(const QString& account, const QString& accountName, const QString& itemCode,
                                  const QString& itemName, const QString& category, const QVariantMap& extra)
{
    QVariantMap row{{QStringLiteral("Facctid"), account + u'-' + itemCode},
                    {QStringLiteral("kmname"), accountName + u'-' + itemName},
                    {QStringLiteral("kmbj"), category},
                    {QStringLiteral("sjkm"), account},
                    {QStringLiteral("jd"), QStringLiteral("借")},
                    {QStringLiteral("bbhs"), QStringLiteral("no")}};
    mergeColumns(row, extra);
    testsupport::InsertRow(QStringLiteral("qpyeyjlj"), row);
}

void ChartBookTest::addBankAndReceivables()
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    addAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"));
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
}

void ChartBookTest::addCustomer(const QString& code, const QString& name)
{
    testsupport::InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), code}, {QStringLiteral("mc"), name}});
}

void ChartBookTest::addVoucherLine(const QString& account, int number, const QVariantMap& extra, const QString& table)
{
    QVariantMap row{{QStringLiteral("fdate"), QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
                    {QStringLiteral("fperiod"), QStringLiteral("202403")},
                    {QStringLiteral("ue"), QStringLiteral("3")},
                    {QStringLiteral("fgroup"), QStringLiteral("记")},
                    {QStringLiteral("fnum"), QString::number(number)},
                    {QStringLiteral("facctid"), account},
                    {QStringLiteral("facctid1"), account},
                    {QStringLiteral("kmname"), QStringLiteral("旧名")},
                    {QStringLiteral("fdebit"), QStringLiteral("100.00")}};
    mergeColumns(row, extra);
    testsupport::InsertRow(table, row);
}

QVariant ChartBookTest::scalar(const QString& sql) { return mdlDAO::GetScalar(sql); }

QString ChartBookTest::text(const QString& sql) { return vb::CStr(vb::Nz(scalar(sql), QStringLiteral("<null>"))); }

QStringList ChartBookTest::column(const QString& sql)
{
    QStringList out;
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext())
        out << vb::CStr(vb::Nz(rs->field(0), QStringLiteral("<null>")));
    rs->close();
    return out;
}

QStringList ChartBookTest::chartCodes()
{
    return column(QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE NOT IsNull(Facctid) ORDER BY Facctid"));
}

} // namespace charttest
