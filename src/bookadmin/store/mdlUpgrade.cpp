// The upgrade driver, the Version table, the helpers every step shares and the clean-up after each opening.
#include "bookadmin/store/mdlUpgrade.h"

#include "bookadmin/store/mdlUpgradeSteps.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/vb.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <iterator>

namespace mdlUpgrade {

namespace {

UpgradeOptions g_options;
QString g_lastError;

// Restores the default options when the driver leaves, so a step called on its own reads the app's model.
class OptionsScope {
public:
    explicit OptionsScope(const UpgradeOptions& options) { g_options = options; }
    ~OptionsScope() { g_options = {}; }
    OptionsScope(const OptionsScope&) = delete;
    OptionsScope& operator=(const OptionsScope&) = delete;
};

QStringList expandNames(const QString& names)
{
    static const QRegularExpression range(QStringLiteral("^(.*)\\{(\\d+)\\.\\.(\\d+)\\}$"));
    QStringList out;
    for (QString name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        name = name.trimmed();
        const auto m = range.match(name);
        if (!m.hasMatch()) {
            out << name;
            continue;
        }
        for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i)
            out << m.captured(1) + QString::number(i);
    }
    return out;
}

// Splits "NAME-LIST TYPE rest"; bracketed names may hold blanks ("[业 务 员]").
void splitColumnSpec(const QString& item, QString& names, QString& rest)
{
    int i = 0;
    bool inBracket = false;
    for (; i < item.size(); ++i) {
        const QChar c = item.at(i);
        if (c == QLatin1Char('['))
            inBracket = true;
        else if (c == QLatin1Char(']'))
            inBracket = false;
        else if (c == QLatin1Char(' ') && !inBracket)
            break;
    }
    names = item.left(i).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    rest = item.mid(i).trimmed();
}

} // namespace

namespace detail {

StepError::StepError(int number, const QString& description)
    : errors::NumberedError(number, description, QStringLiteral("mdlUpgrade"))
{
}

jet::Field parseType(const QString& typeText)
{
    static const QRegularExpression re(QStringLiteral("^([A-Za-z]+)\\s*(?:\\((\\d+)\\))?$"));
    const auto m = re.match(typeText.trimmed());
    if (!m.hasMatch())
        throw StepError(ErrUnexpected, QStringLiteral("无法识别的字段类型：") + typeText);
    const QString type = m.captured(1).toUpper();
    jet::Field f;
    f.size = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    if (type == u"TEXT" || type == u"CHAR" || type == u"VARCHAR") {
        f.type = jet::dbText;
        if (f.size == 0)
            f.size = 255;
    } else if (type == u"MEMO") {
        f.type = jet::dbMemo;
    } else if (type == u"BIT") {
        f.type = jet::dbBoolean;
        f.defaultValue = 0;
        f.required = true;
    } else if (type == u"BYTE") {
        f.type = jet::dbByte;
    } else if (type == u"INTEGER" || type == u"SHORT" || type == u"SMALLINT") {
        f.type = jet::dbInteger;
    } else if (type == u"LONG") {
        f.type = jet::dbLong;
    } else if (type == u"COUNTER") {
        f.type = jet::dbLong;
        f.autoIncrement = true;
    } else if (type == u"SINGLE") {
        f.type = jet::dbSingle;
    } else if (type == u"DOUBLE") {
        f.type = jet::dbDouble;
    } else if (type == u"CURRENCY") {
        f.type = jet::dbCurrency;
    } else if (type == u"DATETIME") {
        f.type = jet::dbDate;
    } else {
        throw StepError(ErrUnexpected, QStringLiteral("无法识别的字段类型：") + typeText);
    }
    if (f.type != jet::dbText)
        f.size = 0;
    return f;
}

std::vector<jet::Field> parseColumns(const QString& spec)
{
    std::vector<jet::Field> fields;
    for (const QString& rawItem : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString item = rawItem.trimmed();
        if (item.isEmpty())
            continue;
        QString names;
        QString rest;
        splitColumnSpec(item, names, rest);
        const QStringList tokens = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.isEmpty())
            throw StepError(ErrUnexpected, QStringLiteral("字段缺少类型：") + item);
        jet::Field proto = parseType(tokens.first());
        for (int t = 1; t < tokens.size(); ++t) {
            QString tok = tokens.at(t);
            if (tok.startsWith(u"ZL")) {
                proto.allowZeroLength = true;
                tok = tok.mid(2);
                if (tok.isEmpty())
                    continue;
            }
            if (tok == u"NN") {
                proto.required = true;
            } else if (tok.startsWith(QLatin1Char('='))) {
                QString value = tok.mid(1);
                if (value.startsWith(QLatin1Char('\'')))
                    proto.defaultValue = value.mid(1, value.size() - 2);
                else if (proto.type == jet::dbText || proto.type == jet::dbMemo)
                    proto.defaultValue = value;
                else
                    proto.defaultValue = value.toDouble();
            } else {
                throw StepError(ErrUnexpected, QStringLiteral("字段说明有误：") + item);
            }
        }
        for (const QString& name : expandNames(names)) {
            jet::Field f = proto;
            f.name = name;
            fields.push_back(f);
        }
    }
    return fields;
}

void createTable(const QString& table, const QString& columnSpec)
{
    mdlDAO::TableDef def = mdlDAO::CreateTableDef(table);
    def.fields = parseColumns(columnSpec);
    mdlDAO::AppendTableDef(def);
    mdlDAO::RefreshTableDefs();
}

// Adds the columns the table lacks and answers the ones it already had.
static std::vector<jet::Field> addMissingColumns(const QString& table, const QString& columnSpec)
{
    std::vector<jet::Field> present;
    for (const jet::Field& f : parseColumns(columnSpec)) {
        if (mdlDAO::FieldExists(table, f.name))
            present.push_back(f);
        else
            mdlDAO::AddField(table, f.name, f.type, f.type == jet::dbText ? f.size : -1, f.defaultValue,
                             f.allowZeroLength);
    }
    return present;
}

void addColumns(const QString& table, const QString& columnSpec)
{
    // A column the book already has keeps its definition: the step's own test decided that it runs.
    addMissingColumns(table, columnSpec);
}

void addColumnsWithDefaultsInEveryRow(const QString& table, const QString& columnSpec)
{
    // A column added here reads its default in every existing row without touching them; only a
    // column the table already had is set, in one pass.
    QStringList sets;
    for (const jet::Field& f : addMissingColumns(table, columnSpec)) {
        const bool text = f.type == jet::dbText || f.type == jet::dbMemo;
        const QString value = text ? mdlDAO::QuoteSql(vb::CStr(f.defaultValue)) : QString::number(vb::Val(f.defaultValue));
        sets << QLatin1Char('[') + f.name + QStringLiteral("]=") + value;
    }
    mdlDAO::RefreshTableDefs();
    if (!sets.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [%1] SET %2").arg(table, sets.join(QStringLiteral(", "))));
}

QString sqlLiteral(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    return mdlDAO::QuoteSql(vb::CStr(value));
}

QString bracketList(const QStringList& names)
{
    QStringList out;
    out.reserve(names.size());
    for (const QString& n : names)
        out << QLatin1Char('[') + n + QLatin1Char(']');
    return out.join(QStringLiteral(", "));
}

void createPrimaryKey(const QString& table, const QString& constraintName, const QStringList& columns)
{
    mdlDAO::ExecuteSql(QStringLiteral("CREATE UNIQUE INDEX [%1] ON [%2] (%3)")
                           .arg(constraintName, table, bracketList(columns)));
}

QString modelPath()
{
    return g_options.modelPath.isEmpty() ? app::appPath(QStringLiteral("Corvane.MDL")) : g_options.modelPath;
}

QString inModel()
{
    return QStringLiteral(" IN ") + mdlDAO::QuoteSql(modelPath());
}

void attachModel(const QStringList& tables)
{
    for (const QString& t : tables) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM [%1]").arg(t) + inModel());
        rs->close();
    }
}

bool unattended()
{
    return g_options.unattended;
}

void clearFailure()
{
    g_lastError.clear();
}

int recordFailure(const std::exception& error)
{
    const mdlGlobal::RuntimeError failure = mdlGlobal::ReportError(error);
    g_lastError = failure.description;
    return dynamic_cast<const errors::NumberedError*>(&error) ? failure.number : ErrUnexpected;
}

int runStep(const std::function<bool()>& done, const std::function<void()>& body, const StepOptions& options)
{
    try {
        if (done && done())
            return 0;
        attachModel(options.modelTables);
        // A step decides from what it reads inside its transaction, so a step that lost a race on a
        // server book is rolled back whole and safe to run again.
        if (options.transaction)
            mdlDAO::runRetryingTransaction([&body] {
                body();
                return true;
            });
        else
            body();
        return 0;
    } catch (const std::exception& e) {
        const int number = recordFailure(e);
        const bool ours = dynamic_cast<const StepError*>(&e) != nullptr;
        if ((options.showErrorBox || (options.showOwnErrors && ours)) && !unattended())
            dialogs::MsgBox(g_lastError, dialogs::vbCritical, dialogs::defaultTitle());
        return number;
    }
}

Row& Row::set(const QString& column, const QString& sqlValue)
{
    columns << column;
    values << sqlValue;
    return *this;
}

Row& Row::text(const QString& column, const QString& value)
{
    return set(column, mdlDAO::QuoteSql(value));
}

Row& Row::num(const QString& column, double value)
{
    return set(column, QString::number(value, 'g', 15));
}

void insertRow(const QString& table, const Row& row)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                           .arg(table, bracketList(row.columns), row.values.join(QStringLiteral(", "))));
}

QStringList ymszCopyColumns(bool withRowHeight)
{
    QStringList cols{QStringLiteral("left"),          QStringLiteral("right"),       QStringLiteral("up"),
                     QStringLiteral("down"),          QStringLiteral("check1"),      QStringLiteral("check2"),
                     QStringLiteral("check3"),        QStringLiteral("called"),      QStringLiteral("fontname"),
                     QStringLiteral("fontbold"),      QStringLiteral("fontsize"),    QStringLiteral("fontitalic"),
                     QStringLiteral("fontstrikethru"), QStringLiteral("color"),      QStringLiteral("fontunderline"),
                     QStringLiteral("tfontname"),     QStringLiteral("tfontsize"),   QStringLiteral("tfontbold"),
                     QStringLiteral("tfontunderline"), QStringLiteral("tfontstrikethru"), QStringLiteral("tcolor"),
                     QStringLiteral("tfontitalic"),   QStringLiteral("optcminch")};
    if (withRowHeight)
        cols << QStringLiteral("rowheight");
    return cols;
}

void copyYmszRow(const QString& source, const QString& name, const QString& tableName, bool withRowHeight)
{
    const QStringList cols = ymszCopyColumns(withRowHeight);
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [ymsz] ([name], [tablename], %1) SELECT %2, %3, %1 FROM [ymsz] "
                                      "WHERE [name]=%4")
                           .arg(bracketList(cols), mdlDAO::QuoteSql(name), mdlDAO::QuoteSql(tableName),
                                mdlDAO::QuoteSql(source)));
}

void copyYmszRowFromCzrz(const QString& name, const QString& tableName, bool withRowHeight)
{
    copyYmszRow(QStringLiteral("czrz"), name, tableName, withRowHeight);
}

} // namespace detail

using namespace detail;

QString LastErrorDescription()
{
    return g_lastError;
}

// A failed commit reports its own error: rolling back after it would replace that error with 3034.
void CreateVersionTable()
{
    mdlDAO::runInTransaction([] {
        createTable(QStringLiteral("Version"), QStringLiteral("Major,Minor,Revision INTEGER"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [Version] ([Major], [Minor], [Revision]) VALUES (5, 12, 0)"));
    });
}

int GetRevision()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [Revision] FROM [Version]"));
    return static_cast<int>(vb::Val(rs->field(0)));
}

void SetCurrentRevision()
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [Version] SET [Revision]=%1").arg(kCurrentRevision));
}

bool BelowCurrentRevision()
{
    return !mdlDAO::TableExists(QStringLiteral("Version"))
           || vb::Val(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [Revision] FROM [Version]")), 0)) < kCurrentRevision;
}

bool NeedsUpgrade()
{
    if (!mdlDAO::TableExists(QStringLiteral("Version"))) {
        CreateVersionTable();
        return true;
    }
    return GetRevision() < kCurrentRevision;
}

void AddTextFields(const QString& table, const QStringList& fields)
{
    for (const QString& f : fields)
        mdlDAO::AddField(table, f, jet::dbText, 50, QString(), true);
}

void ChangeColumnType(const QString& table, const QString& column, const QString& typeText, bool allowZeroLength)
{
    const jet::Field type = parseType(typeText);
    const int size = type.type == jet::dbText ? type.size : -1;
    // The column ends last with its values, as the six statements of the original left it, from one
    // rebuild of the table: their four passes over the rows took seconds on a large voucher table.
    mdlDAO::ChangeFieldType(table, column, type.type, size, allowZeroLength);
    mdlDAO::RefreshTableDefs();
}

int DeleteOldCostCarryForwards()
{
    try {
        const int year = static_cast<int>(vb::Val(mdlGlobal::GetPeriodText(1).left(4)));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [Djlx]='结转存货成本' AND "
                                          "Year(CDate([fsrq]))<>%1")
                               .arg(year));
        return 0;
    } catch (const std::exception& e) {
        return recordFailure(e);
    }
}

int CreateUserFilterTable()
{
    return runStep(nullptr, [] {
        createTable(QStringLiteral("User Filter"),
                    QStringLiteral("FilterName,facctid,FixCols,ID,Dm,Mc,Show,RowOrCol TEXT(50) ZL=''"));
    });
}

// The engine lists no indexes: the statement is tried in a savepoint and an index of that name that is
// already there (the engine's "object exists") counts as done.
constexpr int kObjectExists = 3010;
static void createIndexIfMissing(const QString& name, const QString& table, const QStringList& columns)
{
    try {
        mdlDAO::Transaction transaction;
        mdlDAO::ExecuteSql(QStringLiteral("CREATE INDEX [%1] ON [%2] (%3)").arg(name, table, bracketList(columns)));
        transaction.Commit();
    } catch (const jet::JetError& e) {
        if (e.number() != kObjectExists)
            throw;
    }
}

int CreateLookupIndexes()
{
    struct Index {
        const char* name;
        const char* table;
        const char* columns;
    };
    static const Index indexes[] = {
        {"Facctid", "qpyeyjlj", "Facctid"},
        {"sjkm", "qpyeyjlj", "sjkm"},
        {"ue_Fgroup_Fnum", "xpzk", "ue,Fgroup,Fnum"},
        // The month's serials, read here alone rather than from every line of the month.
        {"ue_fserialno", "xpzk", "ue,fserialno"},
        {"Facctid1_ue", "xpzk", "Facctid1,ue"},
        {"fperiod", "xpzk", "fperiod"},
        // The inventory documents are found by type and number or id, and by the number they draw on.
        {"jxcgczb_djlx_dh", "jxcgczb", "djlx,dh"},
        {"jxcgczb_djlx_id", "jxcgczb", "djlx,id"},
        {"jxcgczb_ydh", "jxcgczb", "ydh"},
        {"jxcgcfb_djlx_dh", "jxcgcfb", "djlx,dh"},
        {"jxcgcfb_yddh", "jxcgcfb", "yddh"},
        // A batch's stock is summed from every line of its goods and batch (a transfer checks 199 of them).
        {"jxcgcfb_hwdm_pc", "jxcgcfb", "hwdm,pc"},
        // The stock reports look up each item's layers of one month, item after item.
        {"jxckcgcb_chdm_fsrq", "jxckcgcb", "chdm,fsrq"},
    };
    return runStep(nullptr, [] {
        for (const Index& ix : indexes)
            createIndexIfMissing(QString::fromLatin1(ix.name), QString::fromLatin1(ix.table),
                                 QString::fromLatin1(ix.columns).split(QLatin1Char(',')));
        // A generated voucher takes the month's next number and serial from the largest ones: kept in
        // order of the numbers they stand for, they are read without reading the month.
        mdlDAO::CreateNumberIndex(QStringLiteral("xpzk"), {QStringLiteral("ue"), QStringLiteral("Fgroup")}, QStringLiteral("Fnum"));
        mdlDAO::CreateNumberIndex(QStringLiteral("xpzk"), {QStringLiteral("ue")}, QStringLiteral("fserialno"));
    });
}

// Dates that an earlier writer stored in another form than the engine keeps ("2026-1-15" in
// xpzk.fdate) are written again through the engine, which stores them in its one form, so that every
// reader's comparison of dates holds. A text that reads as no date is left as it stands. Every write
// since goes through the engine, so the book is marked once done and never scanned again.
int NormaliseStoredDates()
{
    return runStep(nullptr, [] {
        const jet::DatabasePtr book = mdlDAO::AcctBook();
        for (const QString& table : book->tableNames()) {
            if (table.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
                continue;
            for (const jet::Field& field : mdlDAO::GetFields(table)) {
                if (field.type != jet::dbDate)
                    continue;
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET %2=%2 WHERE Len(%2)<>19 AND IsDate(%2)")
                                       .arg(mdlDAO::QuoteIdentifier(table), mdlDAO::QuoteIdentifier(field.name)));
            }
        }
        if (!mdlDAO::FieldExists(QStringLiteral("Version"), kDatesNormalisedMark))
            addColumns(QStringLiteral("Version"), kDatesNormalisedMark + QStringLiteral(" BIT"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [Version] SET %1=True").arg(mdlDAO::QuoteIdentifier(kDatesNormalisedMark)));
    });
}

bool StoredDatesNormalised()
{
    const jet::DatabasePtr book = mdlDAO::AcctBook();
    const std::vector<jet::Field> fields = book->fields(QStringLiteral("Version"));
    const bool marked = std::any_of(fields.begin(), fields.end(), [](const jet::Field& f) {
        return f.name.compare(kDatesNormalisedMark, Qt::CaseInsensitive) == 0;
    });
    return marked
           && vb::CBool(vb::Nz(book->scalar(QStringLiteral("SELECT %1 FROM [Version]").arg(mdlDAO::QuoteIdentifier(kDatesNormalisedMark))), 0));
}

namespace {

struct CatalogTable {
    QString name;
    QStringList columns;
};

bool isSettingsTable(const QString& name)
{
    static const QRegularExpression settings(QStringLiteral("^qpls[123]?$"), QRegularExpression::CaseInsensitiveOption);
    return settings.match(name).hasMatch();
}

// Tables the chain keeps for itself (Version: it reads and extends it) or that the engine keeps.
bool checkedTable(const QString& name)
{
    return !name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) && name.compare(u"Version", Qt::CaseInsensitive) != 0
           && !isSettingsTable(name);
}

// The model's tables and columns, read once per model file: the check runs at every opening.
const std::vector<CatalogTable>& modelCatalog(const QString& path)
{
    static QString readPath;
    static QDateTime readStamp;
    static std::vector<CatalogTable> tables;
    const QFileInfo model(path);
    if (readPath == path && readStamp == model.lastModified() && !tables.empty())
        return tables;
    tables.clear();
    auto workspace = jet::createWorkspace();
    auto db = workspace->openDatabase(path, true);
    for (const QString& name : db->tableNames()) {
        if (!checkedTable(name))
            continue;
        CatalogTable table{name, {}};
        for (const jet::Field& f : db->fields(name))
            table.columns << f.name;
        tables.push_back(std::move(table));
    }
    db->close();
    workspace->close();
    readPath = path;
    readStamp = model.lastModified();
    return tables;
}

QString bookShownName(const jet::Database& book)
{
    return jet::isServerBook(book.name()) ? jet::serverBookSchema(book.name()) : QFileInfo(book.name()).fileName();
}

QString incompleteBook(const jet::Database& book, const QString& missing)
{
    return QStringLiteral("账套“%1”不完整：%2，不能打开。\n请用备份恢复账套，或与软件供应商联系。").arg(bookShownName(book), missing);
}

} // namespace

QString MissingSchemaPart(jet::Database& book)
{
    if (!book.tableExists(QStringLiteral("Version")))
        return {};
    if (vb::Val(vb::Nz(book.scalar(QStringLiteral("SELECT [Revision] FROM [Version]")), 0)) < kCurrentRevision)
        return {};
    if (!QFileInfo(modelPath()).isFile())
        return {}; // the chain's own steps say that the model is missing
    struct Stored {
        QString name; // the book's own spelling
        QSet<QString> columns; // upper case
    };
    QHash<QString, Stored> tables; // upper-case name -> the book's table
    for (const auto& [name, columns] : book.columnNames()) {
        Stored& stored = tables[name.toUpper()];
        stored.name = name;
        for (const QString& column : columns)
            stored.columns.insert(column.toUpper());
    }
    for (const CatalogTable& wanted : modelCatalog(modelPath())) {
        const auto found = tables.constFind(wanted.name.toUpper());
        if (found == tables.constEnd())
            return incompleteBook(book, QStringLiteral("缺少数据表“%1”").arg(wanted.name));
        for (const QString& column : wanted.columns)
            if (!found->columns.contains(column.toUpper()))
                return incompleteBook(book, QStringLiteral("数据表“%1”缺少字段“%2”").arg(found->name, column));
    }
    return {};
}

namespace {

using StepFn = int (*)();

struct ChainStep {
    int number;
    StepFn run; // null for step 11
};

const ChainStep kChain[] = {
    {1, UpgradeInventoryTables},     {2, UpgradeInventoryLedger},      {3, AddAccountMnemonic},
    {4, CreatePageSetupTable},       {5, AddPageSetupWidths},          {6, CreateWageAllocationTable},
    {7, AddRightsColumns},           {8, AddCashFlowPageRow},          {9, AddDecimalSettings},
    {10, CreateOpeningAssetTables},  {11, nullptr},                    {12, CreateCurrentAccountTables},
    {13, AddUserItemColumns},        {14, AllowEmptyCategoryAccount},  {15, AddItemMnemonic},
    {16, CreateNextYearVoucherTable}, {17, AddTransferFormulaColumns}, {18, AddTableLineWidth},
    {19, AddRateDecimals},           {20, AddRowHeight},               {21, AddItemBookPageRows},
    {22, AddIndustries},             {23, AddPrinterSettings},         {24, WidenSummaryColumns},
    {25, ReloadSpecialVoucherFormats}, {26, RefreshReportPageRows},    {27, LoadSpecialBookFormats},
    {28, AddCarryForwardNumber},     {29, AddDepreciationSummaryRow},  {30, CreateContractTables},
    {31, AddDraftContractColumns},   {32, AddArchiveContractColumns},  {33, CopyCategoryAccounts},
    {34, AddAssetChangeListRow},     {35, CreateLookupIndexes},       {36, NormaliseStoredDates},
    {37, AddEarlierReturnsColumn},
};

// Step 11 has no result of its own; the split must have happened for the book to go on.
int runSplitStep()
{
    SplitCustomersIfNeeded();
    if (!mdlDAO::IsBookOpen() || !mdlDAO::FieldExists(QStringLiteral("kehu"), QStringLiteral("Qcys"))) {
        g_lastError = QStringLiteral("往来单位尚未分拆为客户与供应商，账套不能升级。");
        return ErrSplitNotDone;
    }
    return 0;
}

int resultOf(const std::function<int()>& work)
{
    try {
        return work();
    } catch (const std::exception& e) {
        return recordFailure(e);
    }
}

// The engine attaches the model only outside a transaction, so a run of steps attaches it first. When
// it cannot, the steps run alone and the first that reads the model reports why.
bool attachModelFile()
{
    try {
        const jet::DatabasePtr book = mdlDAO::AcctBook();
        if (!book)
            return false;
        book->attachExternal(modelPath());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Runs the steps, then (when finishing) sets the current revision and cleans up, in one transaction in
// which each step's own is a savepoint: a failing step is undone whole and the steps before it are
// committed, as when every step committed alone, but the book is written and synced once for the run.
int runSteps(const ChainStep* first, const ChainStep* last, bool finishing)
{
    const auto finish = [] {
        SetCurrentRevision();
        if (const int result = WidenPrintBuffer())
            return result;
        return DeleteOldCostCarryForwards();
    };
    if (!attachModelFile()) {
        for (const ChainStep* step = first; step != last; ++step)
            if (const int result = step->run())
                return result;
        return finishing ? finish() : 0;
    }
    mdlDAO::Transaction run;
    int result = 0;
    for (const ChainStep* step = first; step != last && result == 0; ++step)
        result = resultOf(step->run);
    if (result == 0 && finishing)
        result = resultOf(finish);
    try {
        run.Commit();
    } catch (const std::exception&) {
        if (result == 0)
            throw;
        // The step's failure is the one to tell: the engine may have ended the whole run with it.
        errors::logDropped("committing the upgrade steps before a failed one");
    }
    return result;
}

} // namespace

int UpgradeBook()
{
    return UpgradeBook(UpgradeOptions{});
}

int UpgradeBook(const UpgradeOptions& options)
{
    OptionsScope scope(options);
    clearFailure();
    try {
        if (!NeedsUpgrade()) {
            // What was added or widened after a book reached the current revision reaches it here.
            if (const int result = CreateLookupIndexes(); result != 0)
                return result;
            if (const int result = AddEarlierReturnsColumn(); result != 0)
                return result;
            if (const int result = WidenPrintBuffer(); result != 0)
                return result;
            if (!StoredDatesNormalised())
                if (const int result = NormaliseStoredDates(); result != 0)
                    return result;
            return DeleteOldCostCarryForwards();
        }
        // The split may close and reopen the book and show its window: it runs between two runs of steps.
        const ChainStep* const split = std::find_if(std::begin(kChain), std::end(kChain),
                                                    [](const ChainStep& step) { return !step.run; });
        if (const int result = runSteps(std::begin(kChain), split, false))
            return result;
        if (const int result = runSplitStep())
            return result;
        return runSteps(split + 1, std::end(kChain), true);
    } catch (const std::exception& e) {
        return recordFailure(e);
    }
}

} // namespace mdlUpgrade
