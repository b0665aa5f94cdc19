// Reads the base-table definitions of the model database from their SQL files and creates them.
// The files keep the original engine's DDL so they read like the books they describe; the zero-length
// property, which that DDL cannot state, follows one rule for all base tables: text accepts "" (the
// engine's own rule for every text column).
#include "bookadmin/store/ModelSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace ModelSchema {

namespace {

// Reads CREATE TABLE statements into field definitions and, on a second path, runs the same files
// against a database. Both paths begin with SchemaFiles, readFile and SplitStatements.
// ReadBaseTables then passes the statements to ParseCreateTable, which cuts the column list with
// splitTopLevel and has parseColumn read the pieces, while CreateBaseTables sends the statements
// to the engine unparsed. A change to the SQL files must therefore suit both the regular
// expressions here and the engine's dialect. A definition the parser cannot read throws through
// syntaxError.
constexpr int kErrCreateTableSyntax = 3290;

[[noreturn]] void syntaxError(const QString& what, const QString& statement)
{
    throw jet::JetError(kErrCreateTableSyntax, QStringLiteral("CREATE TABLE 语句的语法错误（%1）。").arg(what),
                        jet::kEngineSource, jet::statementDetail(statement.simplified()));
}

// Splits at commas outside parentheses and quotes.
QStringList splitTopLevel(const QString& text)
{
    // For "[a] TEXT (10), [b] BIT" this gives "[a] TEXT (10)" and "[b] BIT". The text after the
    // last comma is added even when it is empty, so a trailing comma produces an empty part that
    // parseColumn rejects.
    QStringList parts;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it and opens it again at once, so the commas
            // after it are still taken as quoted.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << text.mid(start).trimmed();
    return parts;
}

QString unbracket(const QString& name)
{
    if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
        return name.mid(1, name.size() - 2);
    return name;
}

// A column type as the engine's type code; counter marks the names that also make the field an
// autonumber.
struct TypeInfo {
    int type;
    bool counter = false;
};

std::optional<TypeInfo> typeFromName(const QString& word)
{
    // The names follow the SQL dialect, not the constants: INTEGER and LONG both give dbLong,
    // while dbInteger comes from SHORT and SMALLINT.
    static const QHash<QString, TypeInfo> types = {
        {QStringLiteral("TEXT"), {jet::dbText}},        {QStringLiteral("VARCHAR"), {jet::dbText}},
        {QStringLiteral("CHAR"), {jet::dbText}},        {QStringLiteral("MEMO"), {jet::dbMemo}},
        {QStringLiteral("LONGTEXT"), {jet::dbMemo}},    {QStringLiteral("BIT"), {jet::dbBoolean}},
        {QStringLiteral("YESNO"), {jet::dbBoolean}},    {QStringLiteral("LOGICAL"), {jet::dbBoolean}},
        {QStringLiteral("BYTE"), {jet::dbByte}},        {QStringLiteral("SHORT"), {jet::dbInteger}},
        {QStringLiteral("SMALLINT"), {jet::dbInteger}}, {QStringLiteral("LONG"), {jet::dbLong}},
        {QStringLiteral("INTEGER"), {jet::dbLong}},     {QStringLiteral("INT"), {jet::dbLong}},
        {QStringLiteral("SINGLE"), {jet::dbSingle}},    {QStringLiteral("REAL"), {jet::dbSingle}},
        {QStringLiteral("DOUBLE"), {jet::dbDouble}},    {QStringLiteral("FLOAT"), {jet::dbDouble}},
        {QStringLiteral("CURRENCY"), {jet::dbCurrency}}, {QStringLiteral("MONEY"), {jet::dbCurrency}},
        {QStringLiteral("DATETIME"), {jet::dbDate}},    {QStringLiteral("DATE"), {jet::dbDate}},
        {QStringLiteral("COUNTER"), {jet::dbLong, true}}, {QStringLiteral("AUTOINCREMENT"), {jet::dbLong, true}},
    };
    const auto it = types.constFind(word.toUpper());
    if (it == types.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QVariant> parseLiteral(const QString& text)
{
    // Quoted text is tested first so that '0' stays the text 0 and does not become a number. The
    // outer quotes are cut and doubled ones halved: 'it''s' becomes it's.
    if (text.size() >= 2 && (text.front() == QLatin1Char('\'') || text.front() == QLatin1Char('"'))
        && text.back() == text.front()) {
        const QString quote(text.front());
        return QVariant(text.mid(1, text.size() - 2).replace(quote + quote, quote));
    }
    // The dialect's True is stored as the number -1 and False as 0.
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return QVariant(-1);
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return QVariant(0);
    bool ok = false;
    // Whole numbers are tried before fractions, so 0 becomes an integer and 0.5, which toLongLong
    // refuses, a double.
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return QVariant(whole);
    const double number = text.toDouble(&ok);
    if (ok)
        return QVariant(number);
    return std::nullopt;
}

jet::Field parseColumn(const QString& definition, const QString& statement)
{
    // Captures the name, the type word, an optional size and the remaining clauses. "[gc] TEXT
    // (50) NOT NULL" gives [gc], TEXT, 50 and "NOT NULL". A name with spaces matches only in
    // brackets.
    static const QRegularExpression head(
        QStringLiteral(R"(^(\[[^\]]+\]|[^\s\[\]]+)\s+([A-Za-z]+)\s*(?:\(\s*(\d+)\s*\))?\s*(.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression notNull(QStringLiteral(R"(^NOT\s+NULL\b\s*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression defaultClause(
        QStringLiteral(R"(^DEFAULT\s+('(?:[^']|'')*'|"(?:[^"]|"")*"|[-+.\w]+)\s*)"),
        QRegularExpression::CaseInsensitiveOption);

    const auto match = head.match(definition);
    if (!match.hasMatch())
        syntaxError(definition, statement);
    const auto type = typeFromName(match.captured(2));
    if (!type)
        syntaxError(match.captured(2), statement);

    jet::Field field;
    field.name = unbracket(match.captured(1));
    field.type = type->type;
    field.autoIncrement = type->counter;
    // A size is kept for dbText alone, 255 when none is written; for other types a size in
    // parentheses is matched and ignored.
    if (field.type == jet::dbText)
        field.size = match.captured(3).isEmpty() ? 255 : match.captured(3).toInt();
    field.allowZeroLength = field.type == jet::dbText || field.type == jet::dbMemo;

    QString rest = match.captured(4).trimmed();
    // The clauses may stand in either order, because each pass tests the start of the rest and
    // cuts off what matched. "NOT NULL DEFAULT 0" shrinks to "DEFAULT 0" and then to nothing. The
    // loop ends because a rest that matches neither clause throws.
    while (!rest.isEmpty()) {
        if (const auto m = notNull.match(rest); m.hasMatch()) {
            field.required = true;
            rest = rest.mid(m.capturedLength());
        } else if (const auto d = defaultClause.match(rest); d.hasMatch()) {
            const auto value = parseLiteral(d.captured(1));
            if (!value)
                syntaxError(d.captured(1), statement);
            field.defaultValue = *value;
            rest = rest.mid(d.capturedLength());
        } else {
            syntaxError(rest, statement);
        }
    }
    // This runs after the clauses so that a default written in the SQL wins: DEFAULT True stays
    // -1, and 0 is filled in only when no default was given.
    if (field.type == jet::dbBoolean) {
        field.required = true;
        if (!field.defaultValue.isValid())
            field.defaultValue = QVariant(0);
    }
    return field;
}

} // namespace

QStringList SchemaFiles(const QString& dataDir)
{
    // The names are sorted because their order is the order in which tables are returned and
    // statements run. A missing folder gives an empty list.
    const QDir folder(QDir(dataDir).filePath(QStringLiteral("model/schema")));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

QStringList SplitStatements(const QString& text)
{
    QStringList statements;
    QString current;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        // Only lines that begin with -- are dropped; a comment placed after code stays in the
        // statement.
        if (line.isEmpty() || line.startsWith(QLatin1String("--")))
            continue;
        current += line + QLatin1Char('\n');
        // The semicolon must be the last character of the trimmed line. One in the middle of a
        // line does not split, and two statements on one line stay together.
        if (line.endsWith(QLatin1Char(';'))) {
            current.chop(2); // ";\n"
            statements << current.trimmed();
            current.clear();
        }
    }
    // A last statement without a semicolon still counts.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

std::optional<TableSchema> ParseCreateTable(const QString& statement)
{
    static const QRegularExpression create(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(\[[^\]]+\]|[^\s(]+)\s*\((.*)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression createStart(QStringLiteral(R"(^\s*CREATE\s+TABLE\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // The loose pattern decides whether this is a CREATE TABLE at all. Anything else returns
    // nullopt, while a CREATE TABLE that fails the full pattern below is an error and is not
    // skipped silently.
    if (!createStart.match(statement).hasMatch())
        return std::nullopt;
    const auto match = create.match(statement);
    if (!match.hasMatch())
        syntaxError(QStringLiteral("表定义"), statement);

    TableSchema table;
    table.name = unbracket(match.captured(1));
    // The full pattern is greedy up to the last closing parenthesis, so sizes such as (50) remain
    // inside the column list that is split here.
    for (const QString& definition : splitTopLevel(match.captured(2))) {
        // Constraints are refused by name, since parseColumn would otherwise take the word
        // CONSTRAINT for a column name.
        if (definition.startsWith(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive))
            syntaxError(QStringLiteral("基础表不使用约束"), statement);
        table.fields.push_back(parseColumn(definition, statement));
    }
    if (table.fields.empty())
        syntaxError(QStringLiteral("没有字段"), statement);
    return table;
}

namespace {

QString readFile(const QString& path)
{
    // Text mode turns CRLF into LF on reading. A file that cannot be opened raises 3044.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw jet::JetError(3044, QStringLiteral("无法读取模板结构文件：%1").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::vector<TableSchema> ReadBaseTables(const QString& dataDir)
{
    std::vector<TableSchema> tables;
    for (const QString& path : SchemaFiles(dataDir)) {
        for (const QString& statement : SplitStatements(readFile(path))) {
            // Statements other than CREATE TABLE are passed over here, although CreateBaseTables
            // does run them. With no schema files the result is an empty list.
            if (auto table = ParseCreateTable(statement))
                tables.push_back(std::move(*table));
        }
    }
    return tables;
}

void CreateBaseTables(jet::Database& db, const QString& dataDir)
{
    const QStringList files = SchemaFiles(dataDir);
    // Unlike ReadBaseTables, this treats an empty list as an error, since the caller would
    // otherwise go on with a database that has no base tables.
    if (files.isEmpty())
        throw jet::JetError(3044, QStringLiteral("找不到模板结构文件：%1/model/schema").arg(dataDir));
    for (const QString& path : files) {
        for (const QString& statement : SplitStatements(readFile(path))) {
            try {
                db.execute(statement);
            } catch (const jet::JetError& e) {
                // The error is raised again with the file name in front of its description;
                // number, source and detail stay, so callers can still tell errors apart by
                // number.
                throw jet::JetError(e.number(), QFileInfo(path).fileName() + QStringLiteral("：") + e.description(),
                                    e.source(), e.detail());
            }
        }
    }
}

} // namespace ModelSchema
