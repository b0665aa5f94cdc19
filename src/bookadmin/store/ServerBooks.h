// Books kept on a database server: where the program finds them (Corvane.ini of the application
// folder), how the book windows show them, and the copy of a book file into a new book on the server,
// by which the new-book wizard and the restore put books there.
#pragma once

#include "platform/jet/ServerBookName.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ServerBooks {

// The server that new and restored books go to (the line Server= of [ServerBooks]), or nullopt.
std::optional<jet::ServerBookName> Server();
// The server books listed (the lines Book…= of [ServerBooks]), in the order of their lines; lines that
// name no server book are left out (and logged).
QStringList Names();
// Adds a line for the book unless it is listed already.
void Add(const QString& name);
// Whether the server of the name holds a book under that name now, letters in any case, by the
// server's own catalog: another workstation's book is not in this one's Corvane.ini, and a line may
// name a book that is gone. Raises the engine's error when the server cannot be reached.
bool HeldByServer(const QString& name);

// What a book list shows for a server book: "总公司（服务器：db1:5432/corvane）".
QString Caption(const QString& name);
// The server book shown under that caption, or empty.
QString NameOfCaption(const QString& caption);
// The book's own name: the schema of a server book, the file name without ".qpl" of a file.
QString BookTitle(const QString& name);

// Copies a closed book file into a new book named `name` on its server: every table with its
// fields, rows and indexes, and the saved queries, in one transaction, so that a failure leaves no
// book of that name. Raises 3204 when the server holds a book of that name, else the engine's error.
// Needs the workgroup session.
void CopyFileToServer(const QString& file, const QString& name);
// A restore onto the server: the copy, then the book's line in Corvane.ini.
void RestoreOntoServer(const QString& file, const QString& name);

} // namespace ServerBooks
