// The data step: the model is made in two databases. The rows source holds the base tables and every
// CSV row, with the shapes of the tables the upgrade chain copies from the model; the model itself starts
// as the base tables, is completed by the chain reading the rows source, and then takes the CSV rows,
// which are the authority for every table they name.
#include "bookadmin/store/ModelBuild.h"

#include "bookadmin/store/ModelRows.h"
#include "bookadmin/store/ModelSchema.h"
#include "bookadmin/store/NewAcctBook.h"
#include "bookadmin/store/mdlUpgrade.h"
#include "bookadmin/store/mdlUpgradeSteps.h"
#include "platform/jet/Jet.h"
#include "users/store/UserDAL.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace ModelBuild {

namespace {

// The workgroup user the data-access layer logs in with (mdlDAO's own constant).
const QString kWorkgroupUser = QStringLiteral("Tamblin");

const char* const kChartColumns = "kmdm,sjkm TEXT(30) ZL; kmmc TEXT(100) ZL; kmxz,zbxs TEXT(20) ZL; yefx TEXT(2) ZL";
const char* const kSpecialFormatColumns = "AutoID COUNTER; sFormatCode,sVoucherType TEXT(40); "
                                          "iMarginLeft,iMarginRight,iMarginUp,iMarginDown,iTextRowAmount INTEGER; "
                                          "byForeign BYTE";
// The rest of a voucher design: every column the stationery voucher printer reads.
const char* const kVoucherDesignColumns =
    "iColumnAmount INTEGER; byPrintMainTitle,byPrintSubjectName BIT; "
    "nDoubleLine_Width,nBorder_Width,nTitleRow_Height,nTextRow_Height,nSumRow_Height,nAbstract_Width,nSubject_Width,"
    "nForeign_Width,nExchrate_Width,nDebit_Width,nCredit_Width SINGLE; "
    "sDate_Year_Data,sDate_Year_Title,sDate_Month_Data,sDate_Month_Title,sDate_Day_Data,sDate_Day_Title,"
    "sSubject_Title,sSubject_Data,sNumber_Title,sNumber_Data,sOuterBorder,sManager_Title,sManager_Data,"
    "sChecker_Title,sChecker_Data,sPrepare_Title,sPrepare_Data,sAttachment_Title1,sAttachment_Data,"
    "sAttachment_Title2 TEXT(50) ZL";
// A ledger design: every column the stationery book printer reads.
const char* const kBookDesignColumns =
    "AutoID COUNTER; FormatCode,AccountType TEXT(40); "
    "MarginLeft,MarginRight,MarginUp,MarginDown,DoubleLine_Width,Border_Width,TextTitle_Height,TextRow_Height SINGLE; "
    "IsForeign,IsPrintDoubleLine,IsPrintMonth,IsPrintAccount,IsDoubleLinePerFiveRows BIT; "
    "TextRowTotal,ColTotal,FixedCols,MultiCols INTEGER; "
    "MainTitle,Date_Year_Data,Date_Year_Title,Date_Month_Data,Date_Month_Title,PageNumber_Title,PageNumber_Data,"
    "OuterBorder TEXT(50) ZL; ColsWidth TEXT(255) ZL";

// The shape of a model table that the base schema does not hold, or empty when it is unknown.
QString shapeOf(const QString& table)
{
    using namespace mdlUpgrade::detail;
    // Names are matched in lower case, so the spelling of a CSV file's name does not matter.
    const QString t = table.toLower();
    if (t == u"tradetype")
        return QStringLiteral("TradeID INTEGER NN; TradeName TEXT(50); DispID INTEGER =99");
    // Exactly four characters, km and two digits: km25 matches, while km5 and kmxz do not.
    if (t.size() == 4 && t.startsWith(u"km") && t.at(2).isDigit() && t.at(3).isDigit())
        return QString::fromLatin1(kChartColumns);
    if (t == u"kvjxc")
        return QStringLiteral("F1,F2,F3 TEXT(50); F4 LONG =0");
    if (t == u"qp_va_pagesetup")
        return QString::fromLatin1(kPageSetupColumns) + u';' + QString::fromLatin1(kWidthColumns) +
               QStringLiteral("; TableLineWidth BYTE =1;") + QString::fromLatin1(kPrinterColumns);
    if (t == u"va_pagesetup_special")
        return QString::fromLatin1(kSpecialFormatColumns);
    // The columns of va_pagesetup_special with a title and the printer's design columns added, so
    // a change to kSpecialFormatColumns alters both tables.
    if (t == u"va_pagesetup_special_bak")
        return QString::fromLatin1(kSpecialFormatColumns) + QStringLiteral("; sMainTitle TEXT(50) ZL; ") +
               QString::fromLatin1(kVoucherDesignColumns);
    if (t == u"ac_pagesetup_special_bak")
        return QString::fromLatin1(kBookDesignColumns);
    // Not an error by itself; createShaped turns the empty text into one.
    return {};
}

// Stationery designs the chain copies from the model, shaped before their rows are loaded: a design
// table without a file of rows stays empty.
const QStringList& designTables()
{
    static const QStringList tables{QStringLiteral("va_PageSetup_Special"), QStringLiteral("va_PageSetup_Special_bak"),
                                    QStringLiteral("ac_PageSetup_Special_bak")};
    return tables;
}

// Stops the build when a CSV file names a table whose shape nobody has described. To add such a
// file, give its table a shape in shapeOf first.
void createShaped(jet::Database& db, const QString& table)
{
    const QString shape = shapeOf(table);
    if (shape.isEmpty())
        throw jet::JetError(3078, QStringLiteral("模板数据文件“%1.csv”没有对应的表结构。").arg(table));
    db.createTable(table, mdlUpgrade::detail::parseColumns(shape));
}

// Makes the database that the upgrade chain later reads as its model. Base tables come first, then
// the design tables, then the CSV rows; a table missing by then is created from its shape.
void buildRowsSource(const QString& path, const QString& dataDir, const std::vector<ModelRows::CsvTable>& tables)
{
    auto db = mdlDAO::workspace().createDatabase(path);
    try {
        ModelSchema::CreateBaseTables(*db, dataDir);
        for (const QString& table : designTables())
            createShaped(*db, table);
        for (const auto& table : tables) {
            // Base and design tables are there already and only take rows.
            if (!db->tableExists(table.name))
                createShaped(*db, table.name);
            ModelRows::InsertRows(*db, table);
        }
    } catch (...) {
        // Closed before the error goes on, because BuildModel deletes the file in its own handler.
        db->close();
        throw;
    }
    db->close();
}

// Unlike the other steps, which hold their own database objects, this one works through the book
// that mdlDAO holds open. That is why no other book may be open during a build.
void runChain(const QString& modelFile, const QString& rowsSource)
{
    mdlDAO::OpenAccountBook(modelFile);
    // Whether the opening worked is read from the state of mdlDAO, and its last error supplies the
    // message.
    if (!mdlDAO::IsBookOpen())
        throw jet::JetError(3024, mdlDAO::LastOpenError());
    const int result = mdlUpgrade::UpgradeBook({.modelPath = rowsSource, .unattended = true});
    // The text is fetched and the book closed before the result is tested, so a failed chain
    // leaves no book open either.
    const QString description = mdlUpgrade::LastErrorDescription();
    mdlDAO::CloseAccountBook();
    if (result != 0)
        throw jet::JetError(result, QStringLiteral("模板库升级失败：") + description);
}

// After the chain: the model's own name for the settings table, the tables only the rows source has,
// and the CSV rows in place of whatever the chain wrote into those tables.
void finishModel(const QString& modelFile, const QString& rowsSource, const std::vector<ModelRows::CsvTable>& tables)
{
    auto model = mdlDAO::workspace().openDatabase(modelFile);
    auto source = mdlDAO::workspace().openDatabase(rowsSource, true);
    try {
        // Renamed only when qpls is absent and qpls3 present; a model that already has qpls is
        // left as it is.
        if (!model->tableExists(QStringLiteral("qpls")) && model->tableExists(QStringLiteral("qpls3")))
            model->renameTable(QStringLiteral("qpls3"), QStringLiteral("qpls"));
        // Copies the fields only, not the rows, and passes over the engine's internal tables. It
        // must precede the next loop, which expects each CSV table to exist in the model.
        for (const QString& table : source->tableNames()) {
            if (!table.startsWith(QStringLiteral("sqlite_")) && !table.startsWith(QStringLiteral("MSys")) &&
                !model->tableExists(table))
                model->createTable(table, source->fields(table));
        }
        // Emptying the table first leaves exactly the rows of the file. Without that, rows the
        // chain has already copied from the rows source would be there twice or clash on their
        // keys.
        for (const auto& table : tables) {
            model->execute(QStringLiteral("DELETE FROM ") + mdlDAO::QuoteIdentifier(table.name));
            ModelRows::InsertRows(*model, table);
        }
    } catch (...) {
        source->close();
        model->close();
        throw;
    }
    source->close();
    model->close();
}

// QFile::rename does not overwrite, so the old file is removed first. If that fails, nothing has
// been renamed and both files are still there.
void replaceFile(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) && !QFile::remove(to))
        throw jet::JetError(3051, QStringLiteral("不能替换文件“%1”。").arg(to));
    if (!QFile::rename(from, to))
        throw jet::JetError(3051, QStringLiteral("不能写入文件“%1”。").arg(to));
}

// Adds to what the new book already holds; unlike finishModel it deletes nothing, so it is meant
// to run once on a fresh book.
void addSampleRows(const QString& bookPath, const QString& dataDir)
{
    auto book = mdlDAO::workspace().openDatabase(bookPath);
    try {
        for (const QString& file : ModelRows::SampleRowFiles(dataDir))
            ModelRows::InsertRows(*book, ModelRows::ReadCsv(file));
    } catch (...) {
        book->close();
        throw;
    }
    book->close();
}

// The upper bound is excluded, so the code runs from 10000000 to 99999998 and has eight digits
// without padding.
QString newSecurityCode()
{
    return QString::number(QRandomGenerator::system()->bounded(10000000u, 99999999u));
}

} // namespace

// Runs the steps in a fixed order: read the CSV files, fill the rows source, create the base
// tables, run the chain, finish, replace. The files are parsed before any database is created, so
// a bad one is found early.
void BuildModel(const QString& dataDir, const QString& modelPath)
{
    // Both working files stand beside the model, so the final rename stays within one folder. What
    // an interrupted build left under these names is removed before starting.
    const QString rowsSource = modelPath + QStringLiteral(".rows.tmp");
    const QString building = modelPath + QStringLiteral(".tmp");
    for (const QString& leftover : {rowsSource, building})
        QFile::remove(leftover);
    try {
        std::vector<ModelRows::CsvTable> tables;
        for (const QString& file : ModelRows::RowFiles(dataDir))
            tables.push_back(ModelRows::ReadCsv(file));
        if (tables.empty())
            throw jet::JetError(3024, QStringLiteral("没有找到模板数据文件（%1/model/rows）。").arg(dataDir));
        buildRowsSource(rowsSource, dataDir, tables);
        {
            // The inner block lets go of this database object before runChain opens the same file
            // as a book.
            auto db = mdlDAO::workspace().createDatabase(building);
            try {
                ModelSchema::CreateBaseTables(*db, dataDir);
            } catch (...) {
                db->close();
                throw;
            }
            db->close();
        }
        runChain(building, rowsSource);
        finishModel(building, rowsSource, tables);
        QFile::remove(rowsSource);
        // The earlier model is untouched until here; a failure in any step above only costs the
        // working files.
        replaceFile(building, modelPath);
    } catch (...) {
        QFile::remove(rowsSource);
        QFile::remove(building);
        QFile::remove(building + QStringLiteral(".lock"));
        throw;
    }
}

QString BuildSecurityFile(const QString& path, const QString& workgroupPassword)
{
    jet::createSecurityFile(path, kWorkgroupUser, workgroupPassword);
    // A workspace of its own, not the one from mdlDAO, so this function does not depend on that
    // session.
    auto workspace = jet::createWorkspace();
    auto db = workspace->openDatabase(path);
    QString code;
    try {
        if (!db->tableExists(QStringLiteral("Security")))
            db->execute(UserDAL::SecurityTableSql());
        const QVariant users = db->scalar(QStringLiteral("SELECT COUNT(*) FROM [Security]"));
        // The administrator is added only to an empty table, so running this again on an existing
        // file keeps its users and their codes.
        if (users.toInt() == 0) {
            db->execute(QStringLiteral("INSERT INTO [Security] (FUser, FPID, FAdmin) VALUES (%1, %2, True)")
                            .arg(mdlDAO::QuoteSql(kAdministrator), mdlDAO::QuoteSql(newSecurityCode())));
        }
        // Read back from the table, because an existing administrator keeps his earlier code and
        // no new one is made for him.
        code = db->scalar(QStringLiteral("SELECT [FPID] FROM [Security] WHERE [FUser]=") +
                          mdlDAO::QuoteSql(kAdministrator))
                   .toString();
    } catch (...) {
        db->close();
        workspace->close();
        throw;
    }
    db->close();
    workspace->close();
    return code;
}

void BuildSampleBook(const QString& folder, const QString& modelPath, const QString& adminPID, int startYear,
                     const QString& dataDir)
{
    NewAcctBook::BookSpec spec;
    spec.fileName = kSampleBookName;
    spec.bookName = QStringLiteral("江南百货商贸有限公司");
    spec.controller = QStringLiteral("王会计");
    spec.levels = 4;
    // Digits per level. With four levels the full codes are 4, 6, 8 and 10 digits long, and the
    // last two places stay 0.
    spec.lengths = {4, 2, 2, 2, 0, 0};
    spec.startYear = startYear;
    spec.startMonth = 1;
    spec.tradeId = 25;
    spec.userName = kAdministrator;
    spec.userPID = adminPID;
    // The book needs the industry's place in the model's list as well as its id, so the list is
    // searched for 25. A position still below zero means the model lacks it.
    const auto industries = NewAcctBook::ReadIndustries(modelPath);
    for (size_t i = 0; i < industries.size(); ++i) {
        if (industries[i].tradeId == spec.tradeId)
            spec.industryPosition = int(i);
    }
    if (spec.industryPosition < 0)
        throw jet::JetError(3078, QStringLiteral("模板库中没有行业25。"));
    // The old sample book is removed only after the industry is found, so a model without it
    // leaves the old book in place.
    const QString path = NewAcctBook::BookPath(spec.fileName, folder);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw jet::JetError(3051, QStringLiteral("不能替换文件“%1”。").arg(path));
    try {
        NewAcctBook::CreateBook(spec, modelPath, folder);
    } catch (const std::exception& error) {
        // Keeps the number, source and detail of the original error and only puts the context in
        // front of its description. The sample rows are added outside this handler, so their
        // errors pass unchanged.
        const mdlGlobal::RuntimeError failure = mdlGlobal::DescribeError(error);
        throw jet::JetError(failure.number, QStringLiteral("不能建立例子账套：") + failure.description, failure.source,
                            failure.detail);
    }
    addSampleRows(path, dataDir);
}

} // namespace ModelBuild
