// The name of a book kept on a database server, as the book list, Corvane.ini and the engine write it:
// postgresql://[USER@]HOST[:PORT]/DATABASE?schema=BOOK. It never holds a password: libpq's password
// file or the operator's own login supplies one.
#pragma once

#include <QString>
#include <optional>

namespace jet {

struct ServerBookName {
    QString host;     // a host name, or the folder of the server's Unix socket ("/run/postgresql")
    int port = 0;     // 0: libpq's default
    QString database;
    QString user;     // empty: the operator's own login
    QString schema;   // the book; empty for a server alone

    // Reads a book's name, or a libpq URI that gives host, port and user as parameters
    // ("postgresql:///db?host=/tmp/pg&port=5432&user=x"); nullopt when it is neither, or names a password.
    static std::optional<ServerBookName> parse(const QString& name);
    // The canonical name: the one form every list and log shows.
    QString toString() const;
    // The same server with another book.
    ServerBookName withSchema(const QString& book) const;
    // "HOST:PORT/DATABASE" for captions; a socket folder is shown as "本机".
    QString serverCaption() const;
};

} // namespace jet
