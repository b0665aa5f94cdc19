// The one way the system reaches its data: the workspace of the run, the open account book,
// SQL in the original dialect, transactions and the table and field routines.
#pragma once

#include "platform/jet/Jet.h"
#include "platform/jet/NumberIndex.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace mdlDAO {

QString FormatSqlValue(const QVariant& value);
QString FormatSqlValueComma(const QVariant& value);
QString QuoteSql(const QString& text);
// A value as a literal of the dialect: Null, a quoted text, -1/0, a number or a #date#.
QString SqlLiteral(const QVariant& value);
QString QuoteSqlComma(const QString& text);
// A LIKE pattern that matches text literally, for building find and "begins with" tests from typed or
// stored text. Control characters are dropped; a text of more than 255 characters raises 3000 with a
// Chinese message.
QString EscapeLike(const QString& text);
// A table or column name from data, checked and put in brackets.
QString QuoteIdentifier(const QString& name);

void OpenWorkgroupSession();
void CloseWorkspace();
jet::Workspace& workspace();       // raises when no session is open
bool HasWorkspace();

void BeginTrans();
void CommitTrans();
void Rollback();
// Runs the work in one Transaction (core/Transaction.h): committed when it returns, rolled back when it
// raises. The work's own failure is raised again; a failure of the rollback is only logged, as it is not
// the one to report.
void runInTransaction(const std::function<void()>& work);
// The engine's number for a transaction that another operator's won over: a serialization failure or
// a deadlock on a server book, a lock held too long on a file.
inline constexpr int kConflictError = 3218;
inline constexpr int kTransactionAttempts = 8;
// A save whose operator gave up waiting for the book's write turn (held by another program's save):
// nothing was written. The engine's number for a row locked by another user.
inline constexpr int kTurnGivenUpError = 3260;
// The engine's number for a server connection that broke; its text says what became of the work.
inline constexpr int kConnectionLostError = 3043;
// A store's write that may race with other operators on a server book, in one Transaction: committed
// when the work returns true, rolled back when it returns false (a refusal or a cancel) or raises; gives
// whether it committed. When the work is the outermost level and fails with kConflictError, it is rolled
// back and run again from the start, after a short pause of random length, up to kTransactionAttempts
// runs in all; the last conflict is raised. So a race ends in a success or in the store's own refusal,
// read from the rows the winner left. The work must be safe to repeat: it decides from what it reads
// inside, and sets nothing outside the book that a second run would not set again. Inside an enclosing
// transaction it runs once: the whole enclosing work is what must run again, so the conflict goes up.
// On a server book each run waits for the book's write turn first (jet::tryWriteTurn), behind a window
// that names the operator who holds it and lets this one give up (kTurnGivenUpError): the stores'
// writes run one after another and rarely need running again.
bool runRetryingTransaction(const std::function<bool()>& work);
// A routine that must not run twice at once on one book (costing, carry-forward, closing): the work of
// runRetryingTransaction, under the right to run `key` (jet::tryExclusiveRun) held over all its runs.
// nullopt, with nothing run, when another program runs it now; otherwise whether it committed.
std::optional<bool> runExclusiveRetryingTransaction(const QString& key, const std::function<bool()>& work);

jet::DatabasePtr OpenDatabase(const QString& path);
void CloseDatabase(const jet::DatabasePtr& db);

// The table-definition routines of the original, on the open book.
struct TableDef {
    QString name;
    std::vector<jet::Field> fields;
};
TableDef CreateTableDef(const QString& name);
void AppendTableDef(const TableDef& def);
void RenameTable(const QString& oldName, const QString& newName);
void DropTable(const QString& name);
void RefreshTableDefs();
void CreateQueryDef(const QString& name, const QString& sql);
void DropQueryDef(const QString& name);
std::vector<jet::Field> GetFields(const QString& table);
jet::Field GetField(const QString& table, const QString& field);
jet::Field GetField(const QString& table, int index);
void AddField(const QString& table, const QString& field, int type, int size = -1,
              const QVariant& defaultValue = {}, bool allowZeroLength = false);
void RenameField(const QString& table, const QString& field, const QString& newName);
void DropField(const QString& table, const QString& field);
// A new type for an existing field (nullable, no default); it keeps its values and moves to the end.
void ChangeFieldType(const QString& table, const QString& field, int type, int size = -1, bool allowZeroLength = false);

int ExecuteSql(const QString& sql);
// A write statement on the open book kept prepared for many runs: each literal of its text marks a
// value bound at every run (jet::PreparedStatement), e.g. "UPDATE [t] SET [a]='' WHERE [k]=0".
jet::PreparedStatementPtr PrepareSql(const QString& sql);
// Appends one row: the given columns as literals (SqlLiteral), the others their defaults.
void InsertRow(const QString& table, const QVariantMap& columns);
// A SELECT statement as it is; any other text is a table name, read whole ("SELECT * FROM [name]").
QString selectStatementFor(const QString& sqlOrTable);
jet::RecordsetPtr OpenRecordset(const QString& sqlOrTable, int type = jet::dbOpenSnapshot);
QVariant GetScalar(const QString& sql);
// A row when the table has one the filter takes (WHERE 1=1 for an empty filter), the table name checked.
QString ExistsStatement(const QString& table, const QString& filter);
bool RecordExists(const QString& table, const QString& filter);
bool ValueExists(const QString& table, const QString& field, const QString& value);
QString LookupByText(const QString& table, const QString& field, const QString& keyField, const QString& key);
QString LookupByNumber(const QString& table, const QString& field, const QString& keyField, double key);
// Max(Val(column)) over the rows whose key columns hold one of the texts given (Null when none), read
// from the index CreateNumberIndex keeps where the engine has one (jet/NumberIndex.h).
QVariant LargestNumber(const QString& table, const jet::KeyValues& keys, const QString& column);
void CreateNumberIndex(const QString& table, const QStringList& keyColumns, const QString& column);
bool TableExists(const QString& table);
bool FieldExists(const QString& table, const QString& field);

void RestoreSettingsTable();
void HideSettingsTable();
// Why a book file must not be opened, asked of it after the built-in checks and before anything is
// written to it; empty: open it.
using BookVetting = std::function<QString(jet::Database& book)>;
void OpenAccountBook(const QString& path);
void OpenAccountBook(const QString& path, const BookVetting& vet);
// Why the file is no book of this program or a damaged one (empty, another program's database, no
// settings table or row, no users), empty when it is a book; reads the file only.
QString WhyNoBookFile(const QString& path);
// Why the open database is no book to work in: no settings table or no row in it (the model and a
// half-made book have none), or a revision table without its row. The book's life cycle asks it
// before anything is written.
QString WhyNoBookToWorkIn(jet::Database& db);
// What the user is told when the disk of the book is full.
QString DiskFullMessage(const QString& path);
// The engine's number for a full disk.
inline constexpr int kErrDiskFull = 3035;
void CloseAccountBook();
// Closes the open book as CloseAccountBook does but keeps a file's lock, so that no other program opens
// the file before this one has copied or replaced it and opened it again: OpenAccountBook of the same
// book keeps the lock, any other opening and CloseAccountBook let it go.
void CloseAccountBookKeepingLock();

jet::DatabasePtr AcctBook();       // the open book, or null
bool IsBookOpen();
// Why the last OpenAccountBook left no book open (locked by another program, missing file, no settings
// table, settings table rename failed); empty after a successful open.
QString LastOpenError();
// Whether that was because the book's lock could not be taken (another program holds the book, or
// its folder takes no lock file): a cause the user can act on, unlike a file that does not open.
bool LastOpenRefusedByLock();
// Whether the file itself was refused, for the cause LastOpenError names: no book of this program or a
// damaged one, a file that cannot be written, a full disk, or the caller's vetting.
bool LastOpenRefusedTheFile();

} // namespace mdlDAO
