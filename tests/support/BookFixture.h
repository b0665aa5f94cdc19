// A test's own account book: a workgroup session and an empty book file in the test's application
// folder, opened as the open book, plus helpers that create just the tables and rows a case needs.
#pragma once

#include "support/TestEngine.h"
#include "support/TestEnvironment.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace testsupport {

// Opens the workgroup session (when none is open; a security file without password is made when the
// folder has none), creates an empty book on the run's engine (a file in the application folder, or a
// fresh book on the test server: support/TestEngine.h) and opens it as the open book. Returns its name.
QString OpenEmptyBook(const QString& fileName = QStringLiteral("测试账套.qpl"));
// Creates an empty book on the run's engine without opening it as the open book.
QString CreateEmptyBookFile(const QString& fileName);
// Creates an empty book file in the application folder whatever the run's engine, for the cases about
// the folder's files (the windows that list, open, back up and delete them).
QString CreateBookFileInAppFolder(const QString& fileName);
// Opens a file without a settings table as the open book, for cases that make their own tables; it
// stays without one.
void OpenEmptyBookFile(const QString& path);
// Closes the open book and the workgroup session, ignoring errors.
void CloseBookAndSession();

// CREATE TABLE [table] (columns) on the open book; columns in the original dialect ("Facctid TEXT(30)").
void CreateTable(const QString& table, const QStringList& columns);
// INSERT INTO [table] (columns) VALUES (values) as literals of the dialect (Null = QVariant()).
void InsertRow(const QString& table, const QVariantMap& values);
// Runs SQLite's own statement on the open book's file past the engine, as an older program or a
// damaged file left the rows (a date in another form than the engine writes).
void WritePastTheEngine(const QString& sqliteStatement);
// The settings row qpls with every column a book has, holding a new book's values (2005, month 3,
// started 2005-1, code structure 4-2-2-2); values overrides single columns.
void CreateSettingsRow(const QVariantMap& values = {});
// The inventory settings table jxcinitialize with the columns opening a book reads, without a row.
void CreateInventorySettingsTable();
// Chart rows of qpyeyjlj: code, name, parent, and kmbj for auxiliary sub-accounts.
void CreateChartTable();
void AddChartRow(const QString& code, const QString& name, const QString& parent, const QString& category = {});

// A test with a book of its own (opened in SetUp, closed in TearDown).
class BookFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    QString bookPath;
};

} // namespace testsupport
