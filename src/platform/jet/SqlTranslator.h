// Translates one statement of the original dialect into SQLite or PostgreSQL. Literal values outside
// structural places become numbered parameters (?N on SQLite, $N on PostgreSQL, = literal N-1), so
// texts that differ only in values share a translation and a prepared statement.
#pragma once

#include "platform/jet/SqlTokenizer.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace jet::sql {

// The engine a statement is translated for.
enum class Target { Sqlite, Postgres };

enum class PlanKind {
    Query,      // a SELECT: rows
    Statement,  // INSERT/UPDATE/DELETE: rows affected
    SelectInto, // SELECT … INTO: a new table from a query
    Transform,  // TRANSFORM … PIVOT: a crosstab, built in two steps
    Schema,     // CREATE/ALTER/DROP
};

// How a value of a plain INSERT … VALUES reaches its column on the server, for rows sent as COPY data
// instead of one run a row: a bound literal as it is bound (Plain), one the column reads inline in the
// forms the data layer binds (Boolean: -1/0; Date: a plain date or the stored form of a date whose day
// every month has), or Null.
struct CopyValue {
    enum class Form { Plain, Boolean, Date, Null };
    Form form = Form::Plain;
    int literal = -1; // the ordinal of the bound literal; -1 for Null
};

struct Plan {
    PlanKind kind = PlanKind::Query;
    QString sql;                    // SQLite text
    QStringList extraSql;           // run after sql in the same savepoint (schema helpers)
    std::vector<int> boundLiterals; // literals bound as parameters (?N, N = ordinal + 1)
    // Bound literals written into a TEXT(n) column: (ordinal, n), measured when bound.
    std::vector<std::pair<int, int>> literalWidths;
    bool rowidColumn = false;       // the last result column is the rowid of `table`
    // Length of the " ORDER BY <table>.rowid" that ends `sql` to keep table order, 0 when none. A reader
    // that restores table order itself runs `sql` without it and sorts only when the rows it got are
    // not already in rowid order.
    int tableOrderSuffix = 0;
    QString table;                  // the single table of a plain SELECT / the target of a write
    // PostgreSQL, an INSERT … VALUES whose every value is a CopyValue: "COPY <target> (<columns>) FROM
    // STDIN" and the value of each column; empty otherwise.
    QString copySql;
    std::vector<CopyValue> copyValues;
    QStringList externals;          // files named by IN '<file>'
    bool writesSchema = false;

    // SELECT … INTO: the SELECT to fill `table` with.
    // TRANSFORM: sql = "SELECT <row headings>", the rest below.
    QString transformAggregate;     // e.g. "sum"
    bool transformUnits = false;    // the argument is in currency units: the cells are read back as values
    QString transformArgument;      // the aggregated expression
    QString transformPivot;         // the pivot expression
    QString transformFromWhere;     // " FROM … WHERE …"
    QString transformGroupTail;     // " GROUP BY … HAVING … ORDER BY …"
    QStringList transformValues;    // SQL literals of a fixed IN (…) list, empty = distinct values
};

// What the translator asks of the database it translates for.
class TranslationContext {
public:
    virtual ~TranslationContext() = default;
    virtual bool isBaseTable(const QString& name) = 0;
    // The schema name under which an external file (IN '<file>') is attached.
    virtual QString externalSchema(const QString& path) = 0;
    // The columns of a table in order with their field type codes; empty when it is no table.
    virtual std::vector<std::pair<QString, int>> columnTypes(const QString& table) = 0;
    // The declared width of a TEXT(n) column; 0 when it is no sized text (or no such column).
    virtual int textWidth(const QString& table, const QString& column) = 0;
    virtual Target target() const { return Target::Sqlite; }
    // The stored spelling of a table or view: PostgreSQL tells quoted names apart by case, the
    // original did not. The name as written when there is no such table.
    virtual QString storedName(const QString& table) { return table; }
    // The schema a statement names the table with, as SQL; empty when the search path finds it. A table
    // that is the connection's own (a server's pg_temp) is named with it, so that a statement never
    // reaches the book's table of that name.
    virtual QString tableSchemaSql(const QString&) { return {}; }
};

// Raises JetError (3075 syntax, 3142 text after the statement, 3085 unknown function, 3129 invalid
// statement) quoting the statement. inlineAll keeps every literal in the text (views).
Plan translate(const QString& statement, const TokenList& tokens, TranslationContext& context, bool inlineAll = false);

// #date# literal as the stored ISO text "yyyy-mm-dd hh:mm:ss"; empty when it is no date.
QString dateLiteralToIso(const QString& inside);
QString quoteName(const QString& name);
QString quoteText(const QString& text);

// "abc*" → the Jet pattern as SQLite LIKE pattern when it has only * and ? wildcards; escapes set
// when % or _ occur literally. Returns false when the pattern needs the engine's own matcher.
bool likePatternToSqlite(const QString& jetPattern, QString& sqlitePattern, bool& needsEscape);
// The original's LIKE: * ? # [abc] [!a-z], case-insensitive.
bool jetLike(const QString& text, const QString& pattern);

} // namespace jet::sql
