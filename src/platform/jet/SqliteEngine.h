// The engine on SQLite: one connection per database, translated statements cached by shape with
// their prepared statements, and the workspace whose transactions span every open database.
#pragma once

#include "platform/jet/Jet.h"
#include "platform/jet/SqlTranslator.h"

#include <QHash>
#include <QMap>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

class SqliteWorkspace;

// A finalized-on-destruction prepared statement that resets itself when a use ends.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement();
};

// Memory blocks of the held rows. Freed blocks are kept for the next query (up to a bound), so
// reading a large result does not fault fresh pages in every time.
struct BlockRelease {
    void operator()(char* block) const;
};
using Block = std::unique_ptr<char[], BlockRelease>;
constexpr size_t kBlockBytes = 64 * 1024;
Block takeBlock();

// Rows held compactly: numbers in place, texts in byte blocks; a value becomes a QVariant of
// its column's type only when it is read. A cell is a kind byte and an 8-byte payload kept in
// separate blocks, 9 bytes in all: fresh memory is what a large result costs most.
struct ResultSet {
    QStringList names;
    std::vector<int> types;        // field type codes (0 = taken from the values)
    std::vector<qint64> rowids;    // of a recordset that writes back
    int columns = 0;

    enum Kind : quint8 { Null, Integer, Real, Text, Blob, Held };

    size_t rowCount() const { return columns > 0 ? cellCount / size_t(columns) : 0; }
    Kind kind(size_t row, int column) const { return kindAt(row * size_t(columns) + size_t(column)); }
    QVariant value(size_t row, int column) const;
    void set(size_t row, int column, const QVariant& value);
    void appendRow(sqlite3_stmt* stmt);   // the first `columns` result columns
    void appendRow(const std::vector<QVariant>& values);

private:
    union Payload {
        qint64 i;
        double d;
        const char* bytes; // a 4-byte length, then the bytes
        quint64 index;     // into held
    };
    static constexpr size_t kKindsPerBlock = kBlockBytes;
    static constexpr size_t kPayloadsPerBlock = kBlockBytes / sizeof(Payload);

    Kind& kindAt(size_t index) const
    {
        return reinterpret_cast<Kind*>(kindBlocks[index / kKindsPerBlock].get())[index % kKindsPerBlock];
    }
    Payload& payloadAt(size_t index) const
    {
        return reinterpret_cast<Payload*>(payloadBlocks[index / kPayloadsPerBlock].get())[index % kPayloadsPerBlock];
    }
    // inline: they run for every cell of a result
    Payload& push(Kind kind)
    {
        const size_t n = cellCount++;
        if (n % kPayloadsPerBlock == 0)
            payloadBlocks.push_back(takeBlock());
        if (n % kKindsPerBlock == 0)
            kindBlocks.push_back(takeBlock());
        reinterpret_cast<Kind*>(kindBlocks.back().get())[n % kKindsPerBlock] = kind;
        return reinterpret_cast<Payload*>(payloadBlocks.back().get())[n % kPayloadsPerBlock];
    }
    const char* store(const char* bytes, quint32 length)
    {
        if (length == 0 || length > kBlockBytes / 4 || textUsed + sizeof length + length > kBlockBytes)
            return storeElsewhere(bytes, length);
        char* to = textBlocks.back().get() + textUsed;
        std::memcpy(to, &length, sizeof length);
        std::memcpy(to + sizeof length, bytes, length);
        textUsed += sizeof length + length;
        return to;
    }
    const char* storeElsewhere(const char* bytes, quint32 length); // empty, large, or in a new block

    std::vector<Block> kindBlocks;
    std::vector<Block> payloadBlocks;
    size_t cellCount = 0;
    std::vector<Block> textBlocks;
    size_t textUsed = kBlockBytes;      // bytes used in the last text block
    std::vector<std::unique_ptr<char[]>> largeTexts;
    std::vector<QVariant> held;         // values written through a dynaset
};

class SqliteDatabase : public Database, public sql::TranslationContext, public std::enable_shared_from_this<SqliteDatabase> {
public:
    SqliteDatabase(SqliteWorkspace* workspace, const QString& path, sqlite3* db);
    ~SqliteDatabase() override;

    QString name() const override { return path_; }
    RecordsetPtr openRecordset(const QString& sql, int type = dbOpenSnapshot) override;
    int execute(const QString& sql) override;
    QVariant scalar(const QString& sql) override;

    QStringList tableNames() override;
    bool tableExists(const QString& table) override;
    std::vector<Field> fields(const QString& table) override;
    void createTable(const QString& table, const std::vector<Field>& fields) override;
    void renameTable(const QString& oldName, const QString& newName) override;
    void dropTable(const QString& table) override;
    void addField(const QString& table, const Field& field) override;
    void renameField(const QString& table, const QString& oldName, const QString& newName) override;
    void dropField(const QString& table, const QString& field) override;
    void createQueryDef(const QString& name, const QString& sql) override;
    void dropQueryDef(const QString& name) override;
    void refresh() override;
    void attachExternal(const QString& path) override;
    QString translatedSql(const QString& sql) override;
    QStringList queryPlan(const QString& sql) override;
    void compactInto(const QString& path) override;
    // A database opened again in the workspace is the same connection; it closes with its last holder.
    void close() override;
    bool isOpen() const override { return db_ != nullptr; }
    void addOpen() { ++opens_; }
    void closeAll() { opens_ = 1; close(); }

    // TranslationContext
    bool isBaseTable(const QString& name) override;
    QString externalSchema(const QString& path) override;
    std::vector<std::pair<QString, int>> columnTypes(const QString& table) override;

    // For the workspace and the recordsets.
    sqlite3* handle() const { return db_; }
    void exec(const QString& sql); // a raw SQLite statement, errors raised
    void joinTransaction(int levels);
    void beginLevel(int newLevel);
    void commitLevel(int level);
    void rollbackLevel(int level);
    // Evaluates a WHERE-clause criteria against rows of named columns (recordset find).
    std::shared_ptr<Statement> prepareCriteria(const QString& criteria, const QStringList& columns);

private:
    struct Prepared {
        sql::Plan plan;
        std::unique_ptr<Statement> stmt;
        bool busy = false;
    };
    struct Shape {
        std::vector<int> inlined; // literal ordinals kept in the text
        QHash<QString, std::shared_ptr<Prepared>> variants;
    };

    void requireOpen() const;
    std::shared_ptr<Prepared> lookup(const QString& sql, const sql::TokenList& tokens);
    sqlite3_stmt* statementOf(Prepared& p, const QString& sql);
    void bindLiterals(sqlite3_stmt* stmt, const sql::Plan& plan, const sql::TokenList& tokens, const QString& sql);
    void ensureExternals(const sql::Plan& plan);
    void clearCache();
    std::vector<std::pair<QString, int>> readColumnTypes(const QString& table);
    ResultSet runQuery(sqlite3_stmt* stmt, const QString& sql, bool rowidColumn, bool keepRowids, int maxRows);
    ResultSet runCached(Prepared& p, const sql::TokenList& tokens, const QString& sql, bool keepRowids, int maxRows);
    ResultSet runTransform(const sql::Plan& plan, const QString& sql);
    int runSelectInto(const sql::Plan& plan, const sql::TokenList& tokens, const QString& sql);
    void runSchema(const sql::Plan& plan, const QString& sql);
    template <typename F> void inSavepoint(F&& body);
    void checkTable(const QString& table);
    void requireField(const QString& table, const QString& field); // the table has it, or error 3265
    QString fieldDeclaration(const Field& field, bool forAlter);

    SqliteWorkspace* workspace_;
    QString path_;
    sqlite3* db_;
    int opens_ = 1;
    QHash<QString, Shape> cache_;
    QHash<QString, std::vector<std::pair<QString, int>>> columnTypes_; // by lower-case table name
    int cachedStatements_ = 0;
    QMap<QString, QString> externals_; // absolute path → schema name
    QSet<QString> attached_;
};

class SqliteWorkspace : public Workspace {
public:
    ~SqliteWorkspace() override;
    DatabasePtr openDatabase(const QString& path, bool readOnly = false) override;
    DatabasePtr createDatabase(const QString& path) override;
    void beginTrans() override;
    void commitTrans() override;
    void rollback() override;
    int transactionLevel() const override { return level_; }
    void close() override;

private:
    DatabasePtr openFile(const QString& path, int flags);
    void endLevel(void (SqliteDatabase::*end)(int));
    void rollbackAfterFailedCommit(SqliteDatabase& db);
    std::vector<std::shared_ptr<SqliteDatabase>> openDatabases();
    std::vector<std::weak_ptr<SqliteDatabase>> databases_;
    int level_ = 0;
};

// Registers the original's functions (jet_*) on a connection.
void registerFunctions(sqlite3* db);

} // namespace jet
