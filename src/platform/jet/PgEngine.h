// The engine on PostgreSQL: a book is a schema of a server's database, reached over one libpq
// connection per open book. Statements of the dialect are translated for the server once per shape
// and kept as server-side prepared statements; values go as bound text parameters.
//
// Transactions: the workspace's outermost level is a SERIALIZABLE transaction, inner levels are
// savepoints. Inside a transaction each statement runs under a savepoint of its own, so a failing
// statement undoes only itself, as on SQLite; the server would otherwise abort the whole transaction.
// A write that ends on any failure (AllOrNothing.h) runs its statements without one.
// Outside one, a statement that lost a serialization race is run again (bounded).
//
// A lost connection (a restarted server, a terminated backend, a cut network) is found before the next
// statement or by its failure. Outside a transaction the book connects again to the same schema, and
// the session is set up as at opening (setUpSession); inside one, every statement and the commit are
// refused until the workspace rolls the level back, and the statement after that connects again.
#pragma once

#include "platform/jet/EngineDatabase.h"
#include "platform/jet/JetTypes.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/StatementCache.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace jet {

class SqliteDatabase;

struct PgResultFree {
    void operator()(pg_result* result) const;
};
using PgResult = std::unique_ptr<pg_result, PgResultFree>;

// Rows of a result converted once to the values callers see.
struct PgRows {
    QStringList names;
    std::vector<int> types;
    std::vector<std::vector<QVariant>> rows;
    std::vector<qint64> rowids; // of a recordset that writes back
};

// The result columns as callers see them, and how each cell converts: a computed numeric column is
// typed by value (whole or not), its field type that of its first value.
struct PgColumns {
    QStringList names;
    std::vector<int> types;
    std::vector<unsigned int> oids;
    std::vector<bool> byValue;
};

// A cell of a result row as callers see it, Null an invalid QVariant.
QVariant pgCell(pg_result* result, int row, int column, const PgColumns& columns);

// Parameters in libpq's text format: one optional text a parameter, nullopt for Null.
using PgParameters = std::vector<std::optional<QByteArray>>;

class PgDatabase : public EngineDatabase, public sql::TranslationContext, public std::enable_shared_from_this<PgDatabase> {
public:
    PgDatabase(const QString& name, pg_conn* conn, const QString& schema, bool readOnly);
    // What every session of the book needs before its first statement, on opening and on every
    // reconnection: the transaction and lock rules, the bounds after which the server ends a session
    // that stops answering or sits idle in a transaction, the book's search path, the operator's name.
    void setUpSession();
    ~PgDatabase() override;

    QString name() const override { return name_; }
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
    std::optional<qint64> changeStamp() override;
    void setSessionTables(const SessionTables& tables) override;
    // Writes the book as an ordinary SQLite book file: tables, rows in table order, indexes, saved
    // queries. This is a server book's backup.
    void compactInto(const QString& path) override;
    void close() override;
    bool isOpen() const override { return conn_ != nullptr; }

    void beginLevel(int newLevel) override;
    void commitLevel(int level) override;
    void rollbackLevel(int level) override;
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
    sql::Target target() const override { return sql::Target::Postgres; }
    QString storedName(const QString& table) override;
    QString tableSchemaSql(const QString& table) override;
    // The table as a statement names it: with the book's schema, or pg_temp for a session table.
    QString qualified(const QString& table) const;

    struct Prepared {
        sql::Plan plan;
        QByteArray serverName;   // of the server-side prepared statement, empty until prepared
        int parameterCount = 0;
        std::vector<unsigned int> parameterTypes;
        QStringList externalTables; // "extN"."t" copied into pg_temp before each run
        int session = -1;           // the connection serverName was prepared on
    };
    // The translations a process keeps for the connections to books of one catalog.
    struct SharedTranslations;
    void createSchema();
    // For the recordsets, prepared statements and tryExclusiveRun.
    const QString& schema() const { return schema_; }
    bool readOnly() const { return readOnly_; }
    // Runs one statement with text parameters under the statement rules above; raises on failure.
    PgResult run(const QString& text, const PgParameters& parameters = {}, const QString& statement = {});
    PgResult runPrepared(Prepared& p, const PgParameters& parameters, const QString& sql);
    // Runs it once per row of parameters, many to a round trip under one statement savepoint.
    void runPreparedEach(Prepared& p, const std::vector<PgParameters>& rows, const QString& sql);
    // Inside a transaction, the rows of an INSERT whose values COPY data can carry (Plan::copyValues)
    // go as one COPY under one statement savepoint: all of them or, on a failure, none. False, with
    // nothing sent, when it cannot: outside a transaction, a single row, or a row holding a Boolean or
    // date in a form that only the server's own conversion reads.
    bool copyRows(const Prepared& p, const std::vector<PgParameters>& rows, const QString& sql);
    std::shared_ptr<Prepared> translateFor(const QString& sql, const sql::TokenList& tokens, bool inlineAll = false);
    void ensureExternals(const Prepared& p);
    // The first maxRows rows (all when negative); the rowid column, when there is one, is the last.
    PgRows readRows(pg_result* result, bool rowidColumn, int maxRows = -1);
    PgColumns readColumns(pg_result* result, bool rowidColumn);
    // The field types of a table's columns by lower-case name (for a dynaset's writes).
    int columnType(const QString& table, const QString& column);
    void requireOpen() const;

    // The book's write turn (a session lock of the server), see tryWriteTurn in Jet.h. While it is held
    // the server also ends the session when it sits idle outside a transaction past the session bound.
    bool tryTurn(const QByteArray& key, const QString& operatorName);
    void joinTurnQueue(const QByteArray& key, const QString& operatorName);
    bool turnCame(int waitMs);
    void leaveTurnQueue();
    void endTurn(const QByteArray& key);
    QString turnHolder(const QByteArray& key);
    // How many times the book connected again since it was opened.
    int reconnections() const { return session_; }
    // The statements of the open transaction without a savepoint each, while the count is above zero
    // (AllOrNothing.h).
    void beginAllOrNothing() { ++allOrNothing_; }
    void endAllOrNothing() { --allOrNothing_; }

private:
    struct TableColumn {
        QString name;
        ColumnType type;
    };
    struct RelationTypes {
        QString name;
        QHash<int, ColumnType> types; // by attnum; type 0 = none of ours
    };
    struct CatalogRelation {
        unsigned int oid = 0;
        QString name;
        std::vector<std::pair<int, QString>> columns; // attnum, format_type, the hidden rowid included
        QStringList columnNames;
        bool baseTable = false; // a table, not a view
    };

    std::shared_ptr<Prepared> lookup(const QString& sql, const sql::TokenList& tokens);
    // The statement's translation for this connection: one that another connection of the process made
    // under the same catalog and session tables, else a new one, kept for them.
    std::shared_ptr<Prepared> translated(const QString& sql, const sql::TokenList& tokens);
    SharedTranslations* sharedTranslations();
    PgParameters literalParameters(const Prepared& p, const sql::TokenList& tokens, const QString& sql);
    PgResult attempt(const std::function<int()>& queue, const QString& statement, bool repeatable = false);
    bool sessionGone();
    void ensureSession();
    void reconnect();
    void forgetSession();
    [[noreturn]] void raiseFailure(const pg_result* result, const QString& statement);
    bool withStatementSavepoints() const { return allOrNothing_ == 0 || !inTransaction_; }
    // A statement that failed without its savepoint broke the transaction: the failure is kept and
    // raised again for every statement until a rollback mends it.
    [[noreturn]] void raiseBreaking(const pg_result* result, const QString& statement);
    void refuseWhileBroken() const;
    PgResult sendPipelined(const std::function<int()>& queue, bool savepoint, bool& savepointFailed);
    void copyExternalTable(const QString& path, const QString& schema, const QString& table);
    void clearCache();
    PgResult exec(const QString& sql); // a raw statement outside the statement rules, errors raised
    // A catalog query whose $1 is the schema of `table` (the book's when empty), then the values.
    PgResult catalog(const char* sql, const QStringList& values, const QString& table = {});
    QString schemaOf(const QString& table) const;
    // Runs a change of a session table's columns; on a copy that still has the book's columns it is made
    // to the book's table as well, so that the connections opened later copy the changed columns.
    template <typename F> void changeColumns(const QString& table, F&& change);
    void copyBookTable(const QString& table);
    // Whether this connection makes the book's table behind a session table (none there yet), once the
    // turn of other connections making it is over; inside a transaction.
    bool takeShapeTurn(const QString& table);
    // Makes this connection's own tables (SessionTables): the copies of the book's tables, empty, and
    // the tables only connections have. Part of setUpSession, since the server drops a connection's
    // tables with it.
    void makeSessionTables();
    // A table of the connection's alone, empty, with the columns of the book's table `model` (none
    // when the book has no such table).
    void shapeLikeBookTable(const QString& table, const QString& model);
    bool ownTable(const QString& table) const { return !bookTables_ && sessionNames_.contains(table.toLower()); }
    template <typename F> void onBookTables(F&& body);
    void forgetCatalog();
    void runSchemaStatement(const QString& sql, const sql::TokenList& tokens, const sql::Plan& plan);
    const std::vector<TableColumn>& tableColumns(const QString& table);
    const RelationTypes& relationTypes(unsigned int tableOid);
    const CatalogRelation* catalogRelation(const QString& table);
    const CatalogRelation* catalogRelation(unsigned int oid);
    void loadCatalog();
    template <typename F> void inOwnTransaction(F&& body);
    PgRows runTransform(const sql::Plan& plan, const PgParameters& parameters, const QString& sql);
    int runSelectInto(const Prepared& p, const PgParameters& parameters, const QString& sql);
    void runSchema(const sql::Plan& plan);
    void vacuum();
    void checkTable(const QString& table);
    void requireField(const QString& table, const QString& field);
    QString fieldDeclaration(const Field& field, bool forAlter);
    void createView(const QString& name, const QString& text);
    void copyTableInto(SqliteDatabase& file, const QString& table);
    void copyBookInto(const QString& path);
    void releaseStatementSavepoint();

    QString name_;
    pg_conn* conn_;
    QString schema_;
    bool readOnly_;
    int opens_ = 1;
    int session_ = 0;            // reconnections so far; a prepared statement of an earlier one is gone
    bool inTransaction_ = false; // level 1 is open on this connection
    bool turnHeld_ = false;
    bool turnQueued_ = false;    // a request for the turn waits in the server's queue, unanswered
    bool turnWanted_ = false;    // between joining the queue and the turn's coming or the wait's end
    QByteArray turnKey_;
    bool gone_ = false;          // the server ended the session: only a new connection goes on
    QString operator_;           // the application_name of the session
    int nextStatement_ = 0;
    QByteArray lastState_; // SQLSTATE of the last failed statement
    bool statementSavepoint_ = false; // one is open since the last statement that succeeded
    int allOrNothing_ = 0;            // AllOrNothing guards alive
    std::optional<JetError> broken_;  // the failure that broke the open transaction, until its rollback
    StatementCache<Prepared> cache_;
    QByteArray catalogDigest_; // of catalog_ as read, without the oids that differ between connections
    std::shared_ptr<SharedTranslations> shared_; // those of catalogDigest_ and the session tables' names
    int catalogQueries_ = 0; // catalog reads so far (loadCatalog's among them) and answers kept from them
    QHash<QString, std::vector<TableColumn>> tableColumns_; // by lower-case name
    bool catalogOfTransaction_ = false; // catalog_ was read inside the transaction still open
    QHash<QString, bool> baseTables_; // isBaseTable's answers inside the current transaction, by lower-case name
    QHash<unsigned int, RelationTypes> relationTypes_;
    // The book's tables and views with their columns, read in one query at the first need and kept,
    // like the caches above, until the schema changes.
    std::optional<std::vector<CatalogRelation>> catalog_;
    QHash<QString, std::vector<size_t>> catalogByName_; // lower-case name → relations in oid order
    QMap<QString, QString> externals_; // absolute path → schema name
    std::vector<QByteArray> stamps_;    // the server snapshots changeStamp last saw, their numbers by position
    qint64 stampBase_ = 0;              // the number of stamps_[0]
    SessionTables sessionTables_;
    QSet<QString> sessionNames_;   // lower case
    QSet<QString> copyNames_;      // lower case: those of the book's tables
    QSet<QString> copies_;         // session tables that still have the columns of the book's table
    QString tempSchema_;           // the server's name of this connection's pg_temp
    bool bookTables_ = false;      // while changing the book's table behind a copy
};

// The statements that make `column` of `table` a counter: a sequence owned by the column as its default,
// and the trigger (corvane_ext.jet_counter_fill, installed by the engine) that moves the sequence past a
// value written into the column.
QStringList pgCounterSql(const QString& schema, const QString& table, const QString& column);

// Opens the book a server book's name names (with create, one whose schema is still to be made by
// createSchema: refused with 3204 when it exists), installing the engine's functions into the database when they are missing or older. A book
// opened read-only refuses every write with 3027.
std::shared_ptr<PgDatabase> openServerDatabase(const QString& name, bool create, bool readOnly = false);

// How long the server lets a session sit idle in a transaction (or idle outside one while it holds the
// write turn), and how long a connection may stop answering (TCP keep-alives, tcp_user_timeout) before
// it is closed: 30 s, or CORVANE_SERVER_SESSION_BOUND_MS.
int serverSessionBoundMs();
// How long a statement waits for a lock another program holds (a row, a table) before it counts as a
// lost race: 10 s; CORVANE_SERVER_LOCK_WAIT_MS.
int serverLockWaitMs();

} // namespace jet
