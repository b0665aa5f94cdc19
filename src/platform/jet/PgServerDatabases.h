// Whole databases of a PostgreSQL server, for test fixtures and benchmarks that need many copies of
// one book: a book is copied onto the server once, into a database of its own, and every copy after
// that is a new database made from that one as its template, inside the server (a fraction of a
// second instead of a copy of every row through the client). The program's own books use only the
// list of the books a server holds.
//
// `server` is a server book's name or a libpq URI; its database is where the statements run, so it
// must be none of the databases made, copied or dropped here.
#pragma once

#include <QString>
#include <QStringList>

namespace jet {

// Makes an empty database (UTF-8, C collation, as the test server's own) and returns the name of the
// server with that database and no book.
QString createServerDatabase(const QString& server, const QString& database);
// Makes `database` a copy of `templateDatabase`, books, rows, counters and saved queries alike, and
// returns its name as above. No program may have the template open meanwhile (the server refuses).
QString copyServerDatabase(const QString& server, const QString& templateDatabase, const QString& database);
// Drops the database with every book in it, closing the connections still open to it; missing is fine.
void dropServerDatabase(const QString& server, const QString& database);
// The books the server's database holds, by its catalog: the names of its schemas that hold a book's
// settings table (under any of the names an opening gives it), in the server's order of names.
QStringList serverBookSchemas(const QString& server);
// Drops one book (its schema, with every table, counter and saved query in it) from its database;
// missing is fine. Waits a few seconds at most for a program that still has the book open.
void dropServerBook(const QString& book);

} // namespace jet
