// Books made per test through the product's engine.
#include "support/BookFixture.h"

#include "support/TestEngine.h"

#include "platform/app/App.h"
#include "platform/jet/Jet.h"
#include "core/mdlDAO.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

namespace {

QString createBook(const QString& name)
{
    if (!mdlDAO::HasWorkspace()) {
        const QString securityFile = app::appPath(QStringLiteral("System.mdw"));
        if (!QFileInfo::exists(securityFile))
            jet::createSecurityFile(securityFile, QStringLiteral("Tamblin"), QString());
        mdlDAO::OpenWorkgroupSession();
    }
    mdlDAO::workspace().createDatabase(name)->close();
    return name;
}

} // namespace

QString CreateEmptyBookFile(const QString& fileName) { return createBook(newBookName(fileName)); }

QString CreateBookFileInAppFolder(const QString& fileName) { return createBook(app::appPath(fileName)); }

void OpenEmptyBookFile(const QString& path)
{
    // The data layer opens no file without its settings table: the empty book gets one for the
    // opening and loses it again, so that each case creates the tables it needs, that one included.
    {
        auto db = mdlDAO::OpenDatabase(path);
        db->execute(QStringLiteral("CREATE TABLE [qpls3] ([gc] TEXT(50))"));
        mdlDAO::CloseDatabase(db);
    }
    mdlDAO::OpenAccountBook(path);
    if (mdlDAO::IsBookOpen())
        mdlDAO::DropTable(QStringLiteral("qpls"));
}

QString OpenEmptyBook(const QString& fileName)
{
    const QString path = CreateEmptyBookFile(fileName);
    OpenEmptyBookFile(path);
    return path;
}

void CloseBookAndSession()
{
    try {
        if (mdlDAO::IsBookOpen())
            mdlDAO::CloseAccountBook();
    } catch (...) {
    }
    try {
        if (mdlDAO::HasWorkspace())
            mdlDAO::CloseWorkspace();
    } catch (...) {
    }
}

void CreateTable(const QString& table, const QStringList& columns)
{
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [%1] (%2)").arg(table, columns.join(QStringLiteral(", "))));
}

namespace {

QString sqlLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("Null");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("#yyyy-MM-dd#"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("#yyyy-MM-dd HH:mm:ss#"));
    default:
        return mdlDAO::QuoteSql(value.toString());
    }
}

} // namespace

void WritePastTheEngine(const QString& sqliteStatement)
{
    ASSERT_FALSE(onServer()) << "a case that writes past the engine runs on a book file only (CORVANE_SKIP_ON_SERVER)";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(mdlDAO::AcctBook()->name().toUtf8().constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sqliteStatement.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    sqlite3_close(raw);
}

void InsertRow(const QString& table, const QVariantMap& values)
{
    QStringList names;
    QStringList literals;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << QLatin1Char('[') + it.key() + QLatin1Char(']');
        literals << sqlLiteral(it.value());
    }
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                           .arg(table, names.join(QStringLiteral(", ")), literals.join(QStringLiteral(", "))));
}

void CreateSettingsRow(const QVariantMap& values)
{
    QStringList columns{QStringLiteral("gc TEXT(50)"),       QStringLiteral("kmjs INTEGER"),
                        QStringLiteral("kmcd INTEGER"),      QStringLiteral("ij TEXT(4)"),
                        QStringLiteral("ue TEXT(2)"),        QStringLiteral("ri INTEGER"),
                        QStringLiteral("ztBeginYear INTEGER"), QStringLiteral("ztBeginMonth INTEGER"),
                        QStringLiteral("sfqyzt BIT"),        QStringLiteral("sfncgz BIT"),
                        QStringLiteral("idpass BIT"),        QStringLiteral("modiidword BIT"),
                        QStringLiteral("insertSL TEXT(50)"), QStringLiteral("bbdm TEXT(3)"),
                        QStringLiteral("biming TEXT(6)"),    QStringLiteral("kjmonitor TEXT(8)"),
                        QStringLiteral("slxsws SMALLINT"),   QStringLiteral("djxsws SMALLINT"),
                        QStringLiteral("hlxsws SMALLINT"),   QStringLiteral("TradeID SMALLINT"),
                        QStringLiteral("sfqywlgl BIT"),      QStringLiteral("wlqyn TEXT(8)"),
                        QStringLiteral("wlqyy TEXT(4)"),     QStringLiteral("ttimmee TEXT(2)")};
    QVariantMap row{{QStringLiteral("gc"), QStringLiteral("测试单位")},
                    {QStringLiteral("kmjs"), 4},
                    {QStringLiteral("kmcd"), 10},
                    {QStringLiteral("ij"), QStringLiteral("2005")},
                    {QStringLiteral("ue"), QStringLiteral("3")},
                    {QStringLiteral("ri"), 1},
                    {QStringLiteral("ztBeginYear"), 2005},
                    {QStringLiteral("ztBeginMonth"), 1},
                    {QStringLiteral("sfqyzt"), true},
                    {QStringLiteral("sfncgz"), false},
                    {QStringLiteral("idpass"), true},
                    {QStringLiteral("modiidword"), false},
                    {QStringLiteral("insertSL"), QStringLiteral("0")},
                    {QStringLiteral("bbdm"), QStringLiteral("RMB")},
                    {QStringLiteral("biming"), QStringLiteral("人民币")},
                    {QStringLiteral("kjmonitor"), QStringLiteral("王会计")},
                    {QStringLiteral("slxsws"), 4},
                    {QStringLiteral("djxsws"), 2},
                    {QStringLiteral("hlxsws"), 4},
                    {QStringLiteral("TradeID"), 1},
                    {QStringLiteral("sfqywlgl"), false},
                    {QStringLiteral("wlqyn"), QVariant()},
                    {QStringLiteral("wlqyy"), QVariant()},
                    {QStringLiteral("ttimmee"), QVariant()}};
    const int lengths[6] = {4, 2, 2, 2, 0, 0};
    int total = 0;
    for (int level = 1; level <= 6; ++level) {
        total += lengths[level - 1];
        columns << QStringLiteral("km%1 INTEGER").arg(level) << QStringLiteral("kmcd%1 INTEGER").arg(level);
        row.insert(QStringLiteral("km%1").arg(level), lengths[level - 1]);
        row.insert(QStringLiteral("kmcd%1").arg(level), total);
    }
    for (int month = 1; month <= 12; ++month) {
        columns << QStringLiteral("sfjz%1 BIT").arg(month);
        row.insert(QStringLiteral("sfjz%1").arg(month), false);
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.insert(it.key(), it.value());
    CreateTable(QStringLiteral("qpls"), columns);
    InsertRow(QStringLiteral("qpls"), row);
}

void CreateChartTable()
{
    QStringList columns{QStringLiteral("Facctid TEXT(30)"), QStringLiteral("kmname TEXT(100)"),
                        QStringLiteral("sjkm TEXT(30)"), QStringLiteral("kmbj TEXT(20)"), QStringLiteral("jd TEXT(2)")};
    for (int period = 1; period <= 13; ++period) {
        for (const char* prefix : {"Fdebit", "Fcredit", "sdebit", "scredit", "wdebit", "wcredit"})
            columns << QStringLiteral("%1%2 TEXT(20)").arg(QLatin1String(prefix)).arg(period);
    }
    CreateTable(QStringLiteral("qpyeyjlj"), columns);
}

void CreateInventorySettingsTable()
{
    CreateTable(QStringLiteral("jxcinitialize"),
                {QStringLiteral("sfqyjxc BIT"), QStringLiteral("CHSLXSWS SMALLINT"), QStringLiteral("CHDJXSWS SMALLINT"),
                 QStringLiteral("beginyear INTEGER"), QStringLiteral("beginue INTEGER"), QStringLiteral("Edition TEXT(10)")});
}

void AddChartRow(const QString& code, const QString& name, const QString& parent, const QString& category)
{
    InsertRow(QStringLiteral("qpyeyjlj"),
              {{QStringLiteral("Facctid"), code},
               {QStringLiteral("kmname"), name},
               {QStringLiteral("sjkm"), parent.isEmpty() ? QVariant() : QVariant(parent)},
               {QStringLiteral("kmbj"), category.isEmpty() ? QVariant() : QVariant(category)}});
}

void BookFixture::SetUp() { bookPath = OpenEmptyBook(); }

void BookFixture::TearDown() { CloseBookAndSession(); }

} // namespace testsupport
