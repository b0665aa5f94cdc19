// The engine on SQLite: one connection per database, translated statements cached by shape with
// their prepared statements, and the workspace whose transactions span every open database.
#pragma once

#include "platform/jet/EngineDatabase.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/StatementCache.h"

#include <QByteArrayView>
#include <QHash>
#include <QMap>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace jet {

class SchemaTranslations;
class SqliteWorkspace;

// A finalized-on-destruction prepared statement that resets itself when a use ends.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement();
};

// Memory blocks of the held rows. Freed blocks are kept for the next query (up to a bound ready,
// beyond it with their pages left for the system to take back), so reading a large result does not
// map and clear fresh pages every time.
struct BlockRelease {
    void operator()(char* block) const;
};
using Block = std::unique_ptr<char[], BlockRelease>;
constexpr size_t kBlockBytes = 64 * 1024;
Block takeBlock();

// Rows held compactly, each as one record much like the engine's own on disk: a tag byte per cell,
// then its payload (whole numbers as varints, reals in 8 bytes, texts as a length and the UTF-8
// bytes), so Null cells and short texts cost a byte or two. A value becomes a QVariant of its
// column's type only when it is read; the cells of the row read last are located once.
struct ResultSet {
    QStringList names;
    std::vector<int> types;        // field type codes (0 = taken from the values)
    std::vector<qint64> rowids;    // of a recordset that writes back
    int columns = 0;

    enum Kind : quint8 { Null, Integer, Real, Text, Blob, Held };

    size_t rowCount() const { return columns > 0 ? rows_.size() : 0; }
    Kind kind(size_t row, int column) const { return Kind(*cell(row, column)); }
    QVariant value(size_t row, int column) const;
    void set(size_t row, int column, const QVariant& value);
    void replaceRow(size_t row, const std::vector<QVariant>& values);
    // A cell an edit wrote: a whole number or a text's UTF-8 bytes as the file now stores them, so that
    // it reads as a row read afresh; otherwise the value as it was given or read back (Held).
    struct EditedCell {
        Kind kind = Null;
        qint64 integer = 0;
        QByteArrayView text; // Text: the bytes, valid until replaceCells returns
        QVariant value;      // Held
    };
    static EditedCell heldCell(QVariant value); // Null for an empty value
    // The given columns (in ascending order) take the cells; the others keep their encoding.
    void replaceCells(size_t row, const std::vector<int>& changed, std::vector<EditedCell>& cells);
    void appendRow(sqlite3_stmt* stmt, bool utf8File); // the first `columns` result columns
    void appendRow(const std::vector<QVariant>& values);
    // Puts the rows in ascending order of their keys (one a row), keeping the order of equal keys.
    void sortBy(const std::vector<qint64>& keys);

private:
    const quint8* cell(size_t row, int column) const;
    quint8* reserve(size_t bytes);
    const quint8* encodeHeld(const std::vector<QVariant>& values);

    std::vector<const quint8*> rows_;
    std::vector<Block> blocks_;
    size_t used_ = kBlockBytes;                       // bytes used in the last block
    std::vector<std::unique_ptr<quint8[]>> large_;    // rows longer than a quarter of a block
    // values written through a dynaset that are held as given or read back (a whole number or a
    // text stored as bound is a cell of the row); a deque, since an edit of many rows would otherwise
    // move every value held so far each time the vector grows
    std::deque<QVariant> held;
    mutable size_t locatedRow_ = size_t(-1);
    mutable std::vector<const quint8*> located_;
    mutable int locatedCount_ = 0;
};

class SqliteDatabase : public EngineDatabase, public sql::TranslationContext, public std::enable_shared_from_this<SqliteDatabase> {
public:
    SqliteDatabase(SqliteWorkspace* workspace, const QString& path, sqlite3* db);
    ~SqliteDatabase() override;

    QString name() const override { return path_; }
    RecordsetPtr openRecordset(const QString& sql, int type = dbOpenSnapshot) override;
    int execute(const QString& sql) override;
    QVariant scalar(const QString& sql) override;
    PreparedStatementPtr prepare(const QString& sql) override;

    QStringList tableNames() override;
    bool tableExists(const QString& table) override;
    std::vector<Field> fields(const QString& table) override;
    std::vector<std::pair<QString, QStringList>> columnNames() override;
    void createTable(const QString& table, const std::vector<Field>& fields) override;
    void renameTable(const QString& oldName, const QString& newName) override;
    void dropTable(const QString& table) override;
    void addField(const QString& table, const Field& field) override;
    void renameField(const QString& table, const QString& oldName, const QString& newName) override;
    void dropField(const QString& table, const QString& field) override;
    void changeFieldType(const QString& table, const Field& field) override;
    void createQueryDef(const QString& name, const QString& sql) override;
    void dropQueryDef(const QString& name) override;
    void refresh() override;
    void attachExternal(const QString& path) override;
    QString translatedSql(const QString& sql) override;
    QStringList queryPlan(const QString& sql) override;
    void compactInto(const QString& path) override;
    std::optional<qint64> changeStamp() override;
    bool isReadOnly() const override;
    // A database opened again in the workspace is the same connection; it closes with its last holder.
    void close() override;
    bool isOpen() const override { return db_ != nullptr; }
    void addOpen() override { ++opens_; }
    void closeAll() override
    {
        opens_ = 1;
        close();
    }

    // TranslationContext
    bool isBaseTable(const QString& name) override;
    QString externalSchema(const QString& path) override;
    std::vector<std::pair<QString, int>> columnTypes(const QString& table) override;
    int textWidth(const QString& table, const QString& column) override;

    // For the workspace and the recordsets.
    sqlite3* handle() const { return db_; }
    void exec(const QString& sql); // a raw SQLite statement, errors raised
    void beginLevel(int newLevel) override;
    void commitLevel(int level) override;
    void rollbackLevel(int level) override;
    // Evaluates a WHERE-clause criteria against rows of named columns (recordset find).
    std::shared_ptr<Statement> prepareCriteria(const QString& criteria, const QStringList& columns);

private:
    struct Prepared {
        sql::Plan plan;
        std::unique_ptr<Statement> stmt;
        std::unique_ptr<Statement> unordered; // without the table-order suffix, for whole results
        bool busy = false;
    };
    void requireOpen() const;
    std::shared_ptr<Prepared> lookup(const QString& sql, const sql::TokenList& tokens);
    // The plan of a statement not translated on this connection yet: the one kept for this schema,
    // else translated here and kept for it.
    sql::Plan translateShared(const QString& sql, const sql::TokenList& tokens);
    void followSchema();
    void forgetSchema();
    QByteArray catalogText();
    void readCatalogNames();
    sqlite3_stmt* statementOf(Prepared& p, const QString& sql, bool ownOrder = false);
    void bindLiterals(sqlite3_stmt* stmt, const sql::Plan& plan, const sql::TokenList& tokens, const QString& sql);
    void ensureExternals(const sql::Plan& plan);
    void clearCache();
    std::vector<std::pair<QString, int>> readColumnTypes(const QString& table, QHash<QString, int>& widths);
    // The names and types of a statement's result columns, without rows.
    ResultSet resultColumns(sqlite3_stmt* stmt, bool rowidColumn);
    ResultSet runQuery(sqlite3_stmt* stmt, const QString& sql, bool rowidColumn, bool keepRowids, int maxRows,
                       bool ownOrder = false);
    RecordsetPtr openForwardOnly(const std::shared_ptr<Prepared>& p, const sql::TokenList& tokens, const QString& sql);
    ResultSet runCached(Prepared& p, const sql::TokenList& tokens, const QString& sql, bool keepRowids, int maxRows);
    ResultSet runTransform(const sql::Plan& plan, const QString& sql);
    int runSelectInto(const sql::Plan& plan, const sql::TokenList& tokens, const QString& sql);
    void runSchema(const sql::Plan& plan, const QString& sql);
    template <typename F> void inSavepoint(F&& body);
    void checkTable(const QString& table);
    void requireField(const QString& table, const QString& field); // the table has it, or error 3265
    QStringList schemaTexts(const char* sql, const QString& table); // the first column, table bound as ?1
    QString fieldDeclaration(const Field& field, bool forAlter);

    SqliteWorkspace* workspace_;
    QString path_;
    sqlite3* db_;
    int opens_ = 1;
    StatementCache<Prepared> cache_;
    QHash<QString, std::vector<std::pair<QString, int>>> columnTypes_; // by lower-case table name
    QHash<QString, QHash<QString, int>> textWidths_; // lower-case table → lower-case column → TEXT(n)
    // The tables (true) and views (false) of the file by their names folded as the engine folds
    // them (ASCII only), read in one pass; empty until read.
    QHash<QString, bool> catalogNames_;
    bool catalogNamesRead_ = false;
    // The schema version at which the schema was read into the members above and shared_ (-1: to
    // be read again before the next use), and the translations of the schema as it read then.
    qint64 seenVersion_ = -1;
    std::shared_ptr<SchemaTranslations> shared_;
    std::unique_ptr<Statement> schemaVersion_;
    bool namedExternal_ = false; // the translation under way asked for an external file's schema
    QMap<QString, QString> externals_; // absolute path → schema name
    QSet<QString> attached_;
    bool utf8_ = true; // the file keeps its texts in UTF-8
};

// The workspace of either engine: files open on SQLite, server books (jet::isServerBook) on the server;
// its transaction levels span every database open in it, of both kinds.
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
    DatabasePtr openServer(const QString& name, bool create, bool readOnly);
    void endLevel(void (EngineDatabase::*end)(int));
    void rollbackAfterFailedCommit(EngineDatabase& db);
    std::vector<std::shared_ptr<EngineDatabase>> openDatabases();
    std::vector<std::weak_ptr<EngineDatabase>> databases_;
    int level_ = 0;
};

// Registers the original's functions (jet_*) on a connection.
void registerFunctions(sqlite3* db);

} // namespace jet
