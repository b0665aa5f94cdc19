// One door for every write: a table of the book is written only by its subsystem's rules (the store,
// `engine/`, `inventory/costing/`), where the write can check inside its transaction what it acts on.
// A window or module that writes a book table itself is named here with file and line. The work tables
// that belong to one operator (print buffers, report rows, drafts: the connection's own on a server
// book) are listed, and so are the files whose writes are still to move; a new write anywhere else fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace bookwrites {

const QString kSourceRoot = QStringLiteral(CORVANE_DATA_DIR "/../src");

// The code above the stores: every subsystem and the program. The core and the platform are what the
// stores stand on (the data layer, the operator's tables, the log), not windows over the book.
const QStringList kScannedFolders = {
    QStringLiteral("users"),     QStringLiteral("print"),     QStringLiteral("reports"),
    QStringLiteral("ledger"),    QStringLiteral("vouchers"),  QStringLiteral("assets"),
    QStringLiteral("contracts"), QStringLiteral("inventory"), QStringLiteral("currentaccounts"),
    QStringLiteral("payroll"),   QStringLiteral("periodend"), QStringLiteral("bookadmin"),
    QStringLiteral("books"),     QStringLiteral("shell"),
};
const QStringList kRulesFolders = {QStringLiteral("store"), QStringLiteral("engine"), QStringLiteral("costing")};

// A table one operator fills and reads, by its name and by the constants the code names it with.
struct WorkTable {
    QString name;
    QStringList namedBy;
};

const QList<WorkTable> kOperatorTables = {
    {QStringLiteral("V Temp"), {QStringLiteral("basVoucherPrint::kWorkTable")}}, // the vouchers to print
    {QStringLiteral("KV Temp"), {}},                                             // the report window's rows
    {QStringLiteral("L Temp"), {}},                                              // the payroll sheets
    {QStringLiteral("jxcgcb_bak"), {}},                                          // the inventory print buffer
    {QStringLiteral("cztj"), {QStringLiteral("BASE_hsxm_Filter::kWorkTable")}},  // the item filter
    {QStringLiteral("lsgdzcfssb"), {}},  // an asset card's equipment while it is edited
    {QStringLiteral("lsxpzk"), {}},      // voucher drafts under a module or document code
};

// Files that still write book tables themselves, each with what it writes: they are to move into their
// stores, as the others did. A file leaves this list when its last such write has moved (the test then
// asks for it to be taken off); a write in any other file fails at once.
const QMap<QString, QString> kStillToMove = {
    {QStringLiteral("assets/AssetOpeners.cpp"), QStringLiteral("the start of the asset module: gdzc0, the month's cards, gdzcInitialize")},
    {QStringLiteral("assets/FA_zcbd_qc.cpp"), QStringLiteral("the opening card: gdzc0 and its equipment")},
    {QStringLiteral("bookadmin/SYS_pzgz_Reverse.cpp"), QStringLiteral("the reverse posting: xpzk, gdzcmxb, the cards, qpyeyjlj")},
    {QStringLiteral("bookadmin/SYS_qmjz_Reverse.cpp"), QStringLiteral("the reverse closing: qpls, xpzk, the cards, qpyeyjlj, jzmessage1, jxckcgcb")},
    {QStringLiteral("inventory/lists/JxcVoid.cpp"), QStringLiteral("the void and restore window: jxcgczb")},
    {QStringLiteral("ledger/items/ItemEditor.cpp"), QStringLiteral("the item editor: the tables of the own item categories")},
};

// A piece of a statement: the text of a string literal, or the code between literals.
struct Piece {
    bool literal = false;
    QString text;
    int line = 0;
};
using Statement = QList<Piece>;

// Splits a source text into statements (at `;`, `{` and `}` outside literals), dropping comments and
// preprocessor lines. A literal's escapes are read as the compiler reads the plain ones.
QList<Statement> statementsOf(const QString& text)
{
    QList<Statement> statements;
    Statement current;
    QString code;
    int line = 1;
    int codeLine = 1;
    auto flushCode = [&] {
        if (!code.trimmed().isEmpty())
            current.append({false, code, codeLine});
        code.clear();
    };
    auto endStatement = [&] {
        flushCode();
        if (!current.isEmpty())
            statements.append(current);
        current.clear();
    };
    const qsizetype n = text.size();
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (lineStart && c == u'#') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'\n') {
            ++line;
            lineStart = true;
            code += c;
            ++i;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (c == u'/' && next == u'/') {
            while (i < n && text[i] != u'\n')
                ++i;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += int(text.mid(i, stop - i).count(u'\n'));
            i = stop;
            continue;
        }
        if (c == u'R' && next == u'"' && (i == 0 || !text[i - 1].isLetterOrNumber())) {
            const qsizetype open = text.indexOf(u'(', i + 2);
            const QString close = u')' + text.mid(i + 2, open - i - 2) + u'"';
            const qsizetype end = text.indexOf(close, open);
            flushCode();
            current.append({true, text.mid(open + 1, end - open - 1), line});
            line += int(text.mid(i, end + close.size() - i).count(u'\n'));
            i = end + close.size();
            codeLine = line;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            QString literal;
            qsizetype j = i + 1;
            for (; j < n && text[j] != c && text[j] != u'\n'; ++j) {
                if (text[j] == u'\\' && j + 1 < n)
                    ++j;
                literal += text[j];
            }
            if (c == u'"') {
                flushCode();
                current.append({true, literal, line});
                codeLine = line;
            } else {
                code += QStringLiteral("' '");
            }
            i = j + 1;
            continue;
        }
        if (c == u';' || c == u'{' || c == u'}') {
            endStatement();
            codeLine = line;
            ++i;
            continue;
        }
        if (code.trimmed().isEmpty())
            codeLine = line;
        code += c;
        ++i;
    }
    endStatement();
    return statements;
}

const QString kNamedByCode = QStringLiteral("§");

// The statement as SQL: its literals as they stand, any code between them as one mark (a name or value
// the code supplies), the wrappers of literals left out.
QString sqlOf(const Statement& statement)
{
    static const QRegularExpression wrappers(
        QStringLiteral(R"(\b(QStringLiteral|QLatin1String|QString|QLatin1StringView)\b|\bu8?\b|\b_s\b|\b_L1\b|[()+\s])"));
    QString sql;
    for (const Piece& piece : statement) {
        if (piece.literal)
            sql += piece.text;
        else if (!QString(piece.text).remove(wrappers).isEmpty())
            sql += QStringLiteral(" %1 ").arg(kNamedByCode);
    }
    return sql;
}

QString codeOf(const Statement& statement)
{
    QString code;
    for (const Piece& piece : statement)
        code += piece.literal ? QStringLiteral("\"\"") : piece.text;
    return code;
}

// The table a SQL text names, without its brackets or quotes; empty when code supplies the name.
QString tableName(const QString& named)
{
    if (named.contains(kNamedByCode) || named.contains(u'%'))
        return {};
    QString name = named;
    if (name.startsWith(u'[') || name.startsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name.trimmed();
}

const QString kTable = QStringLiteral(R"((\[[^\]]*\]|"[^"]*"|§|[\w%]+))");

// The tables a statement's SQL writes, each with the line of its verb. An empty name: code names it.
// The tree writes its SQL keywords in capitals, which tells them from words of a message.
QList<std::pair<QString, int>> writtenBySql(const Statement& statement)
{
    static const QList<QRegularExpression> verbs = [] {
        QList<QRegularExpression> list;
        const QStringList patterns = {
            QStringLiteral(R"(\bINSERT\s+INTO\s+%1)"),
            QStringLiteral(R"(\bUPDATE\s+%1(?=.*\bSET\b))"),
            QStringLiteral(R"(\bDELETE\s+(?:\*\s+)?FROM\s+%1)"),
            QStringLiteral(R"(\bSELECT\b(?:(?!\bFROM\b).)*?\bINTO\s+%1)"),
            QStringLiteral(R"(\b(?:DROP|ALTER|CREATE)\s+TABLE\s+%1)"),
            QStringLiteral(R"(\b(?:CREATE\s+(?:UNIQUE\s+)?|DROP\s+)INDEX\s+(?:\[[^\]]*\]|\S+)\s+ON\s+%1)"),
        };
        for (const QString& p : patterns)
            list.append(QRegularExpression(p.arg(kTable), QRegularExpression::DotMatchesEverythingOption));
        return list;
    }();
    QList<std::pair<QString, int>> found;
    const QString sql = sqlOf(statement);
    for (const QRegularExpression& verb : verbs) {
        auto it = verb.globalMatch(sql);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // The line of the literal that holds the verb.
            int line = statement.first().line;
            qsizetype at = 0;
            for (const Piece& piece : statement)
                if (piece.literal) {
                    const qsizetype start = sql.indexOf(piece.text, at);
                    if (start >= 0 && start <= m.capturedStart()) {
                        line = piece.line;
                        at = start;
                    }
                }
            found.append({tableName(m.captured(1)), line});
        }
    }
    return found;
}

// A call that runs a statement it is given (1), one that writes the table it names (2), and a
// dynaset's write-back through its receiver (3): the calls a window would write with.
const QRegularExpression kWritingCall(QStringLiteral(
    R"re((?:mdlDAO::|->|\.)(?:(ExecuteSql|ExecuteNonQuery|PrepareSql|execute|executeEach)|)re"
    R"re((InsertRow|AppendTableDef|DropTable|AddField|RenameTable|RenameField|DropField|ChangeFieldType|)re"
    R"re(CreateQueryDef|DropQueryDef|createTable|dropTable|renameTable|addField|dropField|renameField))\s*\(|)re"
    R"re((\bdbOpenDynaset\b)|(\w+)\s*->\s*(?:addNew|edit)\s*\(\s*\))re"));

struct Write {
    QString path;
    int line = 0;
    QString table;     // empty: named by code
    QString statement; // the code, for a table the code names
    QString where() const
    {
        return QStringLiteral("%1:%2 writes %3").arg(path, QString::number(line),
                                                     table.isEmpty() ? QStringLiteral("a table named by code: ") +
                                                                           statement.simplified().left(160)
                                                                     : table);
    }
};

// The statement before `index` that gives `name` its value, if any.
const Statement* assignmentOf(const QList<Statement>& statements, qsizetype index, const QString& name)
{
    const QRegularExpression gives(QStringLiteral(R"re(\b%1\s*(?:=[^=]|\((?!\s*\))|\{))re").arg(name));
    for (qsizetype i = index - 1; i >= 0 && i >= index - 80; --i)
        if (gives.match(codeOf(statements[i])).hasMatch())
            return &statements[i];
    return nullptr;
}

// A table a call writes, and the code that named it (for a table the code names).
struct Target {
    QString table;
    QString code;
};

QList<Target> tablesOfCall(const QList<Statement>& statements, qsizetype index, const QRegularExpressionMatch& call,
                           int depth);

// The tables the value of `name` writes, by the statement that made it.
QList<Target> tablesOfValue(const QList<Statement>& statements, qsizetype index, const QString& name, int depth)
{
    const Statement* made = name.isEmpty() || depth > 3 ? nullptr : assignmentOf(statements, index, name);
    if (!made)
        return {{QString(), codeOf(statements[index])}};
    const QList<std::pair<QString, int>> bySql = writtenBySql(*made);
    QList<Target> tables;
    for (const auto& [table, line] : bySql)
        tables.append({table, codeOf(*made)});
    if (!tables.isEmpty())
        return tables;
    const qsizetype at = made - statements.constData();
    const QRegularExpressionMatch inner = kWritingCall.match(codeOf(*made));
    if (inner.hasMatch())
        return tablesOfCall(statements, at, inner, depth + 1);
    for (const Piece& piece : *made)
        if (piece.literal && !piece.text.trimmed().isEmpty())
            return {{tableName(piece.text), codeOf(*made)}};
    // A recordset a function of the same file opens: the dynaset that function opens.
    static const QRegularExpression byFunction(QStringLiteral(R"re(=\s*(?:\w+::)*(\w+)\s*\()re"));
    const QRegularExpressionMatch function = byFunction.match(codeOf(*made));
    if (function.hasMatch()) {
        const QRegularExpression header(
            QStringLiteral(R"re(\b%1\s*\([^;]*\)\s*(?:const\s*)?$)re").arg(function.captured(1)));
        for (qsizetype j = 0; j < statements.size(); ++j)
            if (header.match(codeOf(statements[j])).hasMatch())
                for (qsizetype k = j + 1; k < statements.size() && k <= j + 40; ++k) {
                    const QRegularExpressionMatch opens = kWritingCall.match(codeOf(statements[k]));
                    if (opens.hasMatch() && !opens.captured(3).isEmpty())
                        return tablesOfCall(statements, k, opens, depth + 1);
                }
    }
    return {{QString(), codeOf(*made)}};
}

// The tables a writing call acts on, when its own statement holds no SQL verb.
QList<Target> tablesOfCall(const QList<Statement>& statements, qsizetype index, const QRegularExpressionMatch& call,
                           int depth = 0)
{
    const Statement& statement = statements[index];
    static const QRegularExpression leadingName(QStringLiteral(R"re(^\s*(\w+)\s*(?:[,)]|\.arg\b))re"));
    const QString after = codeOf(statement).mid(call.capturedEnd());
    if (!call.captured(4).isEmpty())
        return tablesOfValue(statements, index, call.captured(4), depth);
    if (!call.captured(1).isEmpty()) {
        const QRegularExpressionMatch m = leadingName.match(after);
        return tablesOfValue(statements, index, m.hasMatch() ? m.captured(1) : QString(), depth);
    }
    // The source of a dynaset's SELECT, or the table it opens; the table a call takes by name.
    static const QRegularExpression from(QStringLiteral(R"(\bFROM\s+%1)").arg(kTable));
    const QRegularExpressionMatch source = from.match(sqlOf(statement));
    if (!call.captured(3).isEmpty() && source.hasMatch())
        return {{tableName(source.captured(1)), codeOf(statement)}};
    const qsizetype literalsBefore = call.captured(3).isEmpty()
                                         ? codeOf(statement).left(call.capturedEnd()).count(QStringLiteral("\"\""))
                                         : 0;
    qsizetype seen = 0;
    for (const Piece& piece : statement)
        if (piece.literal && seen++ == literalsBefore)
            return {{tableName(piece.text), codeOf(statement)}};
    const QRegularExpressionMatch m = leadingName.match(after);
    return tablesOfValue(statements, index, m.hasMatch() ? m.captured(1) : QString(), depth);
}

// Every write a file's statements make of a table.
QList<Write> writesOf(const QString& path, const QString& text)
{
    QList<Write> writes;
    const QList<Statement> statements = statementsOf(text);
    for (qsizetype i = 0; i < statements.size(); ++i) {
        const Statement& statement = statements[i];
        const QString code = codeOf(statement);
        const QList<std::pair<QString, int>> bySql = writtenBySql(statement);
        for (const auto& [table, line] : bySql)
            writes.append({path, line, table, code});
        if (!bySql.isEmpty())
            continue;
        auto calls = kWritingCall.globalMatch(code);
        while (calls.hasNext()) {
            const QRegularExpressionMatch call = calls.next();
            const int line = statement.first().line + int(code.left(call.capturedStart()).count(u'\n'));
            for (const Target& target : tablesOfCall(statements, i, call))
                writes.append({path, line, target.table, target.code});
        }
    }
    return writes;
}

// Whether the write is of a table that belongs to one operator.
bool ofOperatorTable(const Write& write)
{
    for (const WorkTable& work : kOperatorTables) {
        if (!write.table.isEmpty() && write.table.compare(work.name, Qt::CaseInsensitive) == 0)
            return true;
        if (write.table.isEmpty())
            for (const QString& constant : work.namedBy)
                if (write.statement.contains(constant) ||
                    write.statement.contains(constant.section(QStringLiteral("::"), -1)))
                    return true;
    }
    return false;
}

bool inRulesFolder(const QString& path)
{
    const QStringList folders = path.split(u'/').mid(1, path.count(u'/') - 1);
    for (const QString& folder : folders)
        if (kRulesFolders.contains(folder))
            return true;
    return false;
}

QList<Write> writesOutsideStores()
{
    QList<Write> writes;
    const QDir base(kSourceRoot);
    for (const QString& folder : kScannedFolders) {
        QDirIterator files(base.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            const QString path = base.relativeFilePath(file.fileName());
            if (inRulesFolder(path) || !file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            writes += writesOf(path, QString::fromUtf8(file.readAll()));
        }
    }
    return writes;
}

TEST(BookWrites, EveryWriteOfABookTableIsInItsStore)
{
    QStringList outside;
    QSet<QString> stillWriting;
    for (const Write& write : writesOutsideStores()) {
        if (ofOperatorTable(write))
            continue;
        if (kStillToMove.contains(write.path))
            stillWriting.insert(write.path);
        else
            outside.append(write.where());
    }
    EXPECT_TRUE(outside.isEmpty()) << "written outside a store:\n" << outside.join(u'\n').toStdString();
    QStringList moved;
    for (auto it = kStillToMove.constBegin(); it != kStillToMove.constEnd(); ++it)
        if (!stillWriting.contains(it.key()))
            moved.append(it.key());
    EXPECT_TRUE(moved.isEmpty()) << "no longer writes a book table, take it off kStillToMove:\n"
                                 << moved.join(u'\n').toStdString();
}

// The scanner itself: each form a write takes in the code, and what is no write.
TEST(BookWrites, FindsEachFormOfAWrite)
{
    struct Case {
        const char* code;
        QStringList tables; // "" for a table named by code
    };
    const Case cases[] = {
        {R"c(mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [gdzc0] WHERE a = 1"));)c", {QStringLiteral("gdzc0")}},
        {R"c(mdlDAO::ExecuteSql(u"DELETE * FROM jxcgczb"_s);)c", {QStringLiteral("jxcgczb")}},
        {R"c(mdlDAO::ExecuteSql(QStringLiteral("UPDATE ymsz SET called = ") +
               QStringLiteral("False"));)c",
         {QStringLiteral("ymsz")}},
        {R"c(QString sql = QStringLiteral("INSERT INTO [L Temp] (a) VALUES (1)");)c", {QStringLiteral("L Temp")}},
        {R"c(const QString s = QStringLiteral("SELECT a INTO [%1] FROM xpzk").arg(t);)c", {QString()}},
        {R"c(mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET a = 1"));)c", {QString()}},
        {R"c(mdlDAO::ExecuteSql(QStringLiteral("CREATE INDEX [i] ON [qpls] ([a])"));)c", {QStringLiteral("qpls")}},
        {R"c(mdlDAO::DropTable(QStringLiteral("KV Temp"));)c", {QStringLiteral("KV Temp")}},
        {R"c(auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [VPrintInfo]"), jet::dbOpenDynaset);)c",
         {QStringLiteral("VPrintInfo")}},
        {R"c(auto rs = mdlDAO::OpenRecordset(QStringLiteral("lsgdzcfssb"), jet::dbOpenDynaset);)c",
         {QStringLiteral("lsgdzcfssb")}},
        // The text and the call that runs it.
        {"QString sql = QStringLiteral(\"UPDATE qpls SET a = 1\");\nmdlDAO::ExecuteSql(sql);",
         {QStringLiteral("qpls"), QStringLiteral("qpls")}},
        {"auto def = mdlDAO::CreateTableDef(QStringLiteral(\"cztj\"));\nmdlDAO::AppendTableDef(def);",
         {QStringLiteral("cztj")}},
        {"mdlDAO::ExecuteSql(store::Statement());", {QString()}},
        {R"c(auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM xpzk"));)c", {}},
        {R"c(box->setText(QStringLiteral("先 update 账簿, 再 set"));)c", {}},
        {"// mdlDAO::ExecuteSql(QStringLiteral(\"DELETE FROM xpzk\"));", {}},
        {"grid_->update(); rs->moveNext();", {}},
    };
    for (const Case& c : cases) {
        QStringList tables;
        for (const Write& write : writesOf(QStringLiteral("x.cpp"), QString::fromUtf8(c.code)))
            tables.append(write.table);
        EXPECT_EQ(tables, c.tables) << c.code;
    }
}

TEST(BookWrites, NamesTheLineOfTheWrite)
{
    const QList<Write> writes = writesOf(QStringLiteral("assets/X.cpp"),
                                         QStringLiteral("void f()\n{\n    int a = 1;\n    mdlDAO::ExecuteSql(\n"
                                                        "        QStringLiteral(\"DELETE FROM gdzc0\"));\n}\n"));
    ASSERT_EQ(writes.size(), 1);
    EXPECT_EQ(writes.first().where(), QStringLiteral("assets/X.cpp:5 writes gdzc0"));
}

} // namespace bookwrites
