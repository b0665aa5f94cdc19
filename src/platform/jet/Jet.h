// The engine layer: workspace, databases, recordsets and table definitions that accept the
// original engine's SQL dialect and run it on SQLite. Nothing above this folder sees SQLite.
#pragma once

#include "platform/error/NumberedError.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace jet {

// The source that every engine error names, as the original engine did.
inline const QString kEngineSource = QStringLiteral("DAO.Database");

// An engine error with the original's number (3021 no current record, 3022 duplicate key,
// 3078 table not found, 3265 item not found, 3061/3075 syntax …).
// The detail holds SQLite's own text and the statement, for the log.
class JetError : public errors::NumberedError {
public:
    JetError(int number, const QString& description, const QString& source = kEngineSource,
             const QString& detail = {});
};

// The detail of an error that a statement raised: the statement itself.
QString statementDetail(const QString& sql);

// A forward-only recordset reads its rows once as the engine yields them, holding none (ForwardRecordset.h).
enum RecordsetType : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

enum FieldType : int {
    dbBoolean = 1, dbByte = 2, dbInteger = 3, dbLong = 4, dbCurrency = 5, dbSingle = 6, dbDouble = 7,
    dbDate = 8, dbText = 10, dbMemo = 12,
};

struct Field {
    QString name;
    int type = dbText;
    int size = 0;              // texts: 1…255; 0 = engine default
    QVariant defaultValue;     // invalid = none
    bool allowZeroLength = false;
    bool required = false;
    bool autoIncrement = false;
};

class Database;

// What each program's connection to a server book keeps apart from every other's: book tables of which
// the connection has a copy of its own under the same name (empty at first, the book's columns), and
// tables that only connections have. Statements, the catalog and the schema operations on these names
// reach the connection's own table; the book's table of that name is only the shape later connections
// copy. A file is one operator's: it keeps its tables as they are.
struct SessionTables {
    QStringList copies;
    std::vector<std::pair<QString, std::vector<Field>>> own;
    // Tables only connections have, each with the columns of a book table (own name, book table): a
    // work table that holds rows of the book's table before they are written into it.
    std::vector<std::pair<QString, QString>> shapedLike;
};

// Rows held in memory, or read once (dbOpenForwardOnly). A dynaset over one table writes
// addNew/edit/update/remove back by rowid.
class Recordset {
public:
    virtual ~Recordset() = default;

    virtual bool eof() const = 0;
    virtual bool bof() const = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual void move(int rows) = 0;
    virtual int recordCount() const = 0;
    virtual int absolutePosition() const = 0; // -1 when at bof/eof
    // Back to the first row for another pass. moveFirst raises 3021 on a set without rows; an empty
    // set read again is simply at its end, so a loop over it runs no time.
    void rewind()
    {
        if (recordCount() > 0)
            moveFirst();
    }

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int index) const = 0;
    virtual int fieldType(int index) const = 0;
    virtual int fieldIndex(const QString& name) const = 0; // -1 when missing (case-insensitive)
    // Value of the current row; raises 3021 without a current row, 3265 for an unknown field.
    virtual QVariant field(const QString& name) const = 0;
    virtual QVariant field(int index) const = 0;
    // The UTF-8 bytes of a text cell of the current row as the engine holds them, valid until the
    // recordset moves; none when the cell holds no text or the recordset keeps no such bytes (the
    // reader then takes field). For readers of many rows that look at a text before making it one.
    virtual std::optional<QByteArrayView> fieldBytes(int) const { return std::nullopt; }
    // The whole number a cell of the current row holds as the engine's integer (a row number, a count;
    // a Boolean as its stored -1 or 0), none when it holds another kind, is currency or a date, or the
    // recordset keeps no such values (the reader then takes field).
    virtual std::optional<qint64> fieldWhole(int) const { return std::nullopt; }

    // Dynaset editing: addNew/edit, setField…, update (or cancelUpdate); remove deletes the current row.
    virtual void addNew() = 0;
    virtual void edit() = 0;
    virtual void setField(const QString& name, const QVariant& value) = 0;
    virtual void update() = 0;
    virtual void cancelUpdate() = 0;
    virtual void remove() = 0;

    // criteria in the dialect of a WHERE clause, evaluated against the held rows.
    virtual void findFirst(const QString& criteria) = 0;
    virtual void findNext(const QString& criteria) = 0;
    virtual void findLast(const QString& criteria) = 0;
    virtual void findPrevious(const QString& criteria) = 0;
    virtual bool noMatch() const = 0;

    virtual void close() = 0;
};
using RecordsetPtr = std::unique_ptr<Recordset>;

class Workspace;

// A value bound to a prepared statement as the engine holds it, made without a QVariant: Null, a whole
// number, or a text as UTF-8 bytes that stay valid until the statement has run.
struct BoundCell {
    enum class Kind : unsigned char { Null, Whole, Text };
    Kind kind = Kind::Null;
    qint64 whole = 0;
    QByteArrayView text;

    static BoundCell of(qint64 value) { return {Kind::Whole, value, {}}; }
    static BoundCell of(QByteArrayView utf8) { return {Kind::Text, 0, utf8}; }
    QVariant toVariant() const;
};

// A write statement of the dialect kept prepared, to be run many times with new values. Each literal of
// its text marks a parameter, of the literal's kind; execute binds the values in the order of the
// literals and never splices them into the text. Texts longer than their TEXT(n) column raise 3163 as
// the literals would.
class PreparedStatement {
public:
    virtual ~PreparedStatement() = default;
    // Rows affected; raises 3061 when the count of values is not that of the literals.
    virtual int execute(const std::vector<QVariant>& values) = 0;
    // Runs it once for each row of values, in order, raising the first failure; rows before a failing
    // one may stay, so a caller wanting all or none runs it in a transaction. An engine may send the
    // runs together (a server in few round trips).
    virtual void executeEach(const std::vector<std::vector<QVariant>>& rows)
    {
        for (const auto& values : rows)
            execute(values);
    }
    // The same with the values as the engine's own: `count` cells. An engine that binds them directly
    // does so; the others take them as values.
    virtual int executeCells(const BoundCell* cells, size_t count);
    // executeEach of rows of `width` cells each, one after another in `cells`.
    virtual void executeEachCells(const std::vector<BoundCell>& cells, size_t width);
};
using PreparedStatementPtr = std::unique_ptr<PreparedStatement>;

// One database file. Statements are in the original's dialect.
class Database {
public:
    virtual ~Database() = default;
    virtual QString name() const = 0;                 // the file path
    virtual RecordsetPtr openRecordset(const QString& sql, int type = dbOpenSnapshot) = 0;
    virtual int execute(const QString& sql) = 0;      // rows affected; atomic
    virtual QVariant scalar(const QString& sql) = 0;  // first field of first row, or Null
    // An INSERT, UPDATE or DELETE whose every literal can be bound (raises 3001 otherwise, 3065 for a
    // query); it runs on this database while it is open.
    virtual PreparedStatementPtr prepare(const QString& sql) = 0;

    // Schema (names compare case-insensitively).
    virtual QStringList tableNames() = 0;             // tables, system tables included
    virtual bool tableExists(const QString& table) = 0;
    virtual std::vector<Field> fields(const QString& table) = 0; // raises 3078 for a missing table
    // Every table of tableNames() with its column names in order, read from the catalog at once: what
    // a check of the whole book asks, rather than fields() of each table.
    virtual std::vector<std::pair<QString, QStringList>> columnNames() = 0;
    virtual void createTable(const QString& table, const std::vector<Field>& fields) = 0;
    virtual void renameTable(const QString& oldName, const QString& newName) = 0;
    virtual void dropTable(const QString& table) = 0;
    virtual void addField(const QString& table, const Field& field) = 0;
    virtual void renameField(const QString& table, const QString& oldName, const QString& newName) = 0;
    virtual void dropField(const QString& table, const QString& field) = 0;
    // Gives the field a new type (nullable, no default), keeping its values and name; the field moves
    // to the end of the table. The table is rebuilt once, with its indexes and triggers.
    virtual void changeFieldType(const QString& table, const Field& field) = 0;
    virtual void createQueryDef(const QString& name, const QString& sql) = 0;
    virtual void dropQueryDef(const QString& name) = 0;
    virtual void refresh() = 0;

    // Attaches another database file read-only for the IN '<file>' clause. Statements naming a file
    // attach it themselves when no transaction is open; inside one it must have been attached before.
    virtual void attachExternal(const QString& path) = 0;
    // The statement as the engine runs it, and the engine's plan for it (for tests and diagnosis). A
    // server plans with sequential scans priced out, as it would for a table too large to read whole.
    virtual QString translatedSql(const QString& sql) = 0;
    virtual QStringList queryPlan(const QString& sql) = 0;
    // Copies the database into a new, compacted file (compaction and backups).
    virtual void compactInto(const QString& path) = 0;
    // A number that stays the same exactly while no row of the file has changed, through this connection
    // or any other; a job that read rows earlier knows by it that they are still as read. None when the
    // engine cannot tell, and the rows must be read again.
    virtual std::optional<qint64> changeStamp() { return std::nullopt; }
    // Makes the tables the connection's own from now on (see SessionTables); a server makes them on
    // every connection it opens for the book. Nothing on a file.
    virtual void setSessionTables(const SessionTables&) {}
    // Whether the engine can only read the file (it opened it for reading alone, or the file or its
    // folder takes no writes: a read-only file, mount or attribute).
    virtual bool isReadOnly() const { return false; }

    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};
using DatabasePtr = std::shared_ptr<Database>;

// The one workspace of a run. Transactions cover every database open in it; inner levels are savepoints.
class Workspace {
public:
    virtual ~Workspace() = default;
    virtual DatabasePtr openDatabase(const QString& path, bool readOnly = false) = 0;
    // Creates a new, empty database file (raises 3204 when the file exists) and opens it.
    virtual DatabasePtr createDatabase(const QString& path) = 0;
    virtual void beginTrans() = 0;
    virtual void commitTrans() = 0;
    virtual void rollback() = 0;
    virtual int transactionLevel() const = 0;
    virtual void close() = 0;
};

// Whether a book's name is a server book ("postgresql://[USER@]HOST[:PORT]/DATABASE?schema=BOOK") rather
// than a file path. The workspace opens and creates either by the name alone.
bool isServerBook(const QString& name);
// The name of book `book` (a schema) on the server a libpq URI names; the book is percent-encoded.
QString serverBookName(const QString& serverUri, const QString& book);
// The book (schema) a server book's name holds, percent-decoded; empty for a file path.
QString serverBookSchema(const QString& name);

// Takes the right to run a routine that must not run twice at once on one book (costing, carry-forward,
// closing) until endExclusiveRun; false when another program holds it now. Taken before the routine's
// write waits for its turn, so a second run is refused at once rather than run after the first. On a
// file it is always true: the file lock already keeps others out.
bool tryExclusiveRun(Database& db, const QString& key);
void endExclusiveRun(Database& db, const QString& key);

// The stores' writes on one server book run one after another: tryWriteTurn takes the book's turn when
// no other program holds it (false when one does; writeTurnHolder then names its operator when the
// server can tell, else is empty), endWriteTurn gives it back. Take it outside any transaction: the
// transaction that follows then starts after the previous write committed, reads what it left and
// does not lose a race to it. The server gives a turn back with a session that ends, also one it ends
// because it sat idle or stopped answering past serverSessionBoundMs(). Always true on a file.
bool tryWriteTurn(Database& db, const QString& operatorName);
QString writeTurnHolder(Database& db);
void endWriteTurn(Database& db);
// Waiting for the turn keeps the program's place in the server's queue, so that the turn goes round in
// the order the programs asked for it: joinWriteTurnQueue asks and returns at once, writeTurnCame waits
// up to waitMs for the answer (true once the turn is held), leaveWriteTurnQueue withdraws the request
// and gives back a turn that came meanwhile. A statement run on the book while the request waits
// withdraws it first; writeTurnCame then asks again.
void joinWriteTurnQueue(Database& db, const QString& operatorName);
bool writeTurnCame(Database& db, int waitMs);
void leaveWriteTurnQueue(Database& db);

// The operator this program works for, named to the server with every book's session (its
// application_name), so that other programs waiting for him can say whom they wait for.
void setServerOperator(const QString& name);

// Creates a workspace; with a security file, the workgroup user and password are checked against it
// (a wrong password raises the engine's error).
std::unique_ptr<Workspace> createWorkspace(const QString& securityFile = {}, const QString& user = {},
                                           const QString& password = {});

// Writes a new security file holding the workgroup account (user and a salted Argon2id hash of the
// password); an existing file gets the account added or its password replaced.
void createSecurityFile(const QString& path, const QString& user, const QString& password);

} // namespace jet
