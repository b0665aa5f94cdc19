// The benchmarks on a PostgreSQL server: the server CORVANE_BENCH_PG names (a libpq URI such as
// postgresql:///corvane_test?host=/tmp/pg&port=54329&user=corvane), the switch that makes a program
// time its job on a server book (CORVANE_BENCH_ENGINE=postgresql), the books of a run, and the floors'
// own connection past the data layer.
//
// A run's book is made as on a file, copied once onto the server through the product's own copy
// (ServerBooks::CopyFileToServer, which the wizard and the restore use) into a database of its own, and
// opened there once as the program does. Every timed run then gets a fresh database cloned from it by
// the server (CREATE DATABASE … TEMPLATE), so the job and its floor start from the same bytes. The
// user needs the right to create databases; every database made is dropped at the end, unless
// CORVANE_BENCH_KEEP is set (to look at them afterwards). CORVANE_BENCH_PG_LOG=1 has the server log
// every statement of the job's book with its duration (the server's log_min_duration_statement).
#pragma once

#include "BenchBook.h"

#include "bookadmin/store/ServerBooks.h"
#include "platform/jet/PgTypes.h"
#include "platform/jet/ServerBookName.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace serverbench {

// Whether this run times its jobs on a server book.
inline bool onServer()
{
    const char* engine = std::getenv("CORVANE_BENCH_ENGINE");
    return engine && QString::fromLocal8Bit(engine).compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
}

// The server of the run; raises when it is not named or cannot be read.
inline jet::ServerBookName server()
{
    const char* given = std::getenv("CORVANE_BENCH_PG");
    const auto parsed = given ? jet::ServerBookName::parse(QString::fromLocal8Bit(given)) : std::nullopt;
    if (!parsed)
        throw std::runtime_error("CORVANE_BENCH_ENGINE=postgresql needs CORVANE_BENCH_PG, a libpq URI of the server");
    return *parsed;
}

// A figure's name with the engine it ran on, so that run_all.sh keeps a server's lines apart.
inline std::string named(const char* what) { return onServer() ? std::string(what) + " (server)" : std::string(what); }

struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// One libpq connection, set up as the engine sets up a book's: the same isolation for every
// transaction, the book's schema first on the search path, then the engine's functions.
class Connection {
public:
    explicit Connection(const jet::ServerBookName& book)
    {
        jet::ServerBookName server = book;
        server.schema.clear();
        conn_ = PQconnectdb(server.toString().toUtf8().constData());
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error("cannot connect to the server: " + std::string(PQerrorMessage(conn_)));
        PQsetClientEncoding(conn_, "UTF8");
        exec("SET default_transaction_isolation = 'serializable'; SET client_min_messages = warning; "
             "SET DateStyle = 'ISO, YMD'; SET extra_float_digits = 3");
        if (!book.schema.isEmpty())
            exec("SET search_path = \"" + book.schema.toStdString() + "\", " + std::string(jet::kPgExtSchema));
    }
    explicit Connection(const QString& bookName) : Connection(*jet::ServerBookName::parse(bookName)) {}
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    PGconn* get() const { return conn_; }

    // Runs statements as one simple query; raises with the server's message on failure.
    void exec(const std::string& sql) { check(PQexec(conn_, sql.c_str()), sql); }
    Result query(const std::string& sql) { return check(PQexec(conn_, sql.c_str()), sql); }

    Result check(PGresult* r, const std::string& sql)
    {
        Result result(r);
        const auto status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(std::string(PQresultErrorMessage(r)) + " in " + sql.substr(0, 400));
        return result;
    }

private:
    PGconn* conn_ = nullptr;
};

// Rows read from one book to be written into another, each value as text (nullopt for Null).
struct Rows {
    std::vector<std::string> columns;
    std::vector<std::vector<std::optional<std::string>>> values;
};

// The rows of a query as text. jet_rowid, the engine's hidden row number, is left out.
inline Rows readRows(Connection& db, const std::string& select)
{
    Result r = db.query(select);
    Rows rows;
    std::vector<int> kept;
    for (int c = 0; c < PQnfields(r.get()); ++c)
        if (std::string(PQfname(r.get(), c)) != jet::kPgRowidColumn) {
            kept.push_back(c);
            rows.columns.emplace_back(PQfname(r.get(), c));
        }
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        auto& row = rows.values.emplace_back();
        for (int c : kept)
            row.push_back(PQgetisnull(r.get(), i, c) ? std::nullopt : std::optional<std::string>(PQgetvalue(r.get(), i, c)));
    }
    return rows;
}

// The rows' columns quoted, as an INSERT or COPY names them.
inline std::string columnList(const Rows& rows)
{
    std::string names;
    for (size_t i = 0; i < rows.columns.size(); ++i)
        names += (i ? ", \"" : "\"") + rows.columns[i] + "\"";
    return names;
}

// The rows in one multi-row INSERT (the server's limit of 65,535 parameters allowing), with untyped
// text parameters (the columns decide their types).
inline void insertRowsAtOnce(Connection& db, const std::string& table, const Rows& rows)
{
    if (rows.values.empty())
        return;
    const std::string names = columnList(rows);
    const size_t perStatement = std::max<size_t>(1, 65535 / rows.columns.size());
    for (size_t first = 0; first < rows.values.size(); first += perStatement) {
        const size_t end = std::min(rows.values.size(), first + perStatement);
        std::string sql = "INSERT INTO \"" + table + "\" (" + names + ") VALUES ";
        std::vector<const char*> values;
        for (size_t r = first; r < end; ++r) {
            sql += r > first ? ", (" : "(";
            for (size_t i = 0; i < rows.columns.size(); ++i) {
                values.push_back(rows.values[r][i] ? rows.values[r][i]->c_str() : nullptr);
                sql += (i ? ", $" : "$") + std::to_string(values.size());
            }
            sql += ')';
        }
        db.check(PQexecParams(db.get(), sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0), sql);
    }
}

// The same rows through COPY in its text form: one statement a table, the rows streamed after it.
inline void copyRows(Connection& db, const std::string& table, const Rows& rows)
{
    if (rows.values.empty())
        return;
    const std::string names = columnList(rows);
    const std::string sql = "COPY \"" + table + "\" (" + names + ") FROM STDIN";
    Result started(PQexec(db.get(), sql.c_str()));
    if (PQresultStatus(started.get()) != PGRES_COPY_IN)
        throw std::runtime_error(std::string(PQerrorMessage(db.get())) + " in " + sql);
    std::string data;
    for (const auto& row : rows.values) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i)
                data += '\t';
            if (!row[i]) {
                data += "\\N";
                continue;
            }
            for (const char c : *row[i]) {
                switch (c) {
                case '\\': data += "\\\\"; break;
                case '\t': data += "\\t"; break;
                case '\n': data += "\\n"; break;
                case '\r': data += "\\r"; break;
                default: data += c;
                }
            }
        }
        data += '\n';
    }
    if (PQputCopyData(db.get(), data.data(), int(data.size())) != 1 || PQputCopyEnd(db.get(), nullptr) != 1)
        throw std::runtime_error(std::string(PQerrorMessage(db.get())) + " in " + sql);
    db.check(PQgetResult(db.get()), sql);
    while (PGresult* extra = PQgetResult(db.get()))
        PQclear(extra);
}

// The server databases of one program run: the master book and its clones, dropped at the end.
class Books {
public:
    explicit Books(const char* program)
        : server_(server()), prefix_(QStringLiteral("corvane_bench_%1_%2").arg(QString::fromLatin1(program)).arg(QCoreApplication::applicationPid()))
    {
    }
    ~Books()
    {
        if (std::getenv("CORVANE_BENCH_KEEP")) {
            std::fprintf(stderr, "kept on the server: %s\n", qPrintable(made_.join(u' ')));
            return;
        }
        try {
            Connection admin(server_);
            for (const QString& database : made_)
                admin.exec("DROP DATABASE IF EXISTS \"" + database.toStdString() + "\" WITH (FORCE)");
        } catch (const std::exception& e) {
            std::fprintf(stderr, "could not drop the run's databases: %s\n", e.what());
        }
    }
    Books(const Books&) = delete;
    Books& operator=(const Books&) = delete;

    // Copies the closed book file onto the server through the product's copy and opens it once as the
    // program does; the master of every clone.
    QString master(const QString& file)
    {
        const QString name = create(QStringLiteral("master"), {});
        const double copied = benchrun::seconds([&] {
            ServerBooks::CopyFileToServer(file, name);
            benchrun::openOnceAsTheProgram(name);
        });
        std::fprintf(stderr, "book copied onto the server and opened once in %.1f s\n", copied);
        // a book in use has its statistics (the server's autovacuum gathers them): so has every clone
        Connection(*jet::ServerBookName::parse(name)).exec("ANALYZE");
        return name;
    }

    // A fresh clone of the master under its own database, made by the server (not timed). Its files
    // reach the disk before any timed run, as a book in use has long been written: else the kernel
    // writes the clone's pages back while a job or its floor is timed.
    QString clone(const QString& label)
    {
        const QString book = create(label, prefix_ + QStringLiteral("_master"));
        ::sync();
        return book;
    }

private:
    QString create(const QString& label, const QString& from)
    {
        const QString database = prefix_ + u'_' + label;
        Connection admin(server_);
        admin.exec("DROP DATABASE IF EXISTS \"" + database.toStdString() + "\" WITH (FORCE)");
        admin.exec("CREATE DATABASE \"" + database.toStdString() + "\""
                   + (from.isEmpty() ? std::string() : " TEMPLATE \"" + from.toStdString() + "\" STRATEGY FILE_COPY"));
        if (!made_.contains(database))
            made_ << database;
        if (label == u"job" && std::getenv("CORVANE_BENCH_PG_LOG"))
            admin.exec("ALTER DATABASE \"" + database.toStdString() + "\" SET log_min_duration_statement = 0");
        jet::ServerBookName book = server_;
        book.database = database;
        book.schema = QStringLiteral("book");
        return book.toString();
    }

    jet::ServerBookName server_;
    QString prefix_;
    QStringList made_;
};

} // namespace serverbench
