// What the upgrade steps share: column lists written as text, the step pattern (test, transaction,
// roll back and return the error number) and the reading of the model database through IN '…'.
#pragma once

#include "platform/error/NumberedError.h"
#include "platform/jet/Jet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace mdlUpgrade::detail {

// A failure of our own with a number and a text for the user.
class StepError : public errors::NumberedError {
public:
    StepError(int number, const QString& description);
};

// Columns as "NAME TYPE [NN] [ZL] [=default]; …". Several names may share one spec ("A,B TEXT(50)"),
// and "X{1..6}" stands for X1 … X6. TYPE is TEXT(n), MEMO, BIT, BYTE, INTEGER, SHORT, SMALLINT, LONG,
// SINGLE, DOUBLE, CURRENCY, DATETIME or COUNTER. NN: required; ZL: zero length allowed; ='' an empty
// text default, ='0' a text "0", =4 a number. Boolean columns are always NOT NULL DEFAULT 0.
std::vector<jet::Field> parseColumns(const QString& spec);
// The type part alone: "TEXT(120)", "SINGLE".
jet::Field parseType(const QString& typeText);

void createTable(const QString& table, const QString& columnSpec);
void addColumns(const QString& table, const QString& columnSpec);
// The columns, with every existing row holding each column's default afterwards.
void addColumnsWithDefaultsInEveryRow(const QString& table, const QString& columnSpec);
// The original's primary key constraint, kept as a unique index of that name.
void createPrimaryKey(const QString& table, const QString& constraintName, const QStringList& columns);

// SQL text of the model database: " IN '<path>'" with the path through QuoteSql.
QString inModel();
QString modelPath();
// Makes the engine attach the model before a transaction starts; a missing model or table fails here.
void attachModel(const QStringList& tables);
bool unattended();

struct StepOptions {
    bool transaction = true;
    bool showErrorBox = false;      // steps 12 and 13 show the error's description themselves
    bool showOwnErrors = false;     // a StepError of ours is told in an error box
    QStringList modelTables = {};   // model tables the step reads
};

// The shared pattern: done() true → 0; else the body in a transaction; an error rolls back and gives
// its number.
int runStep(const std::function<bool()>& done, const std::function<void()>& body, const StepOptions& options = {});

// Records the description of a failure for LastErrorDescription and answers its number.
int recordFailure(const std::exception& error);
void clearFailure();

// A row insert from column/value pairs; values are SQL literals already.
struct Row {
    QStringList columns;
    QStringList values;
    Row& set(const QString& column, const QString& sqlValue);
    Row& text(const QString& column, const QString& value); // quoted
    Row& num(const QString& column, double value);
};
void insertRow(const QString& table, const Row& row);

// The columns of the book's ymsz rows copied from the row 'czrz' (page settings of reports).
QStringList ymszCopyColumns(bool withRowHeight);
// Inserts a ymsz row named name/tablename copied from the row named source; nothing when there is none.
void copyYmszRow(const QString& source, const QString& name, const QString& tableName, bool withRowHeight);
void copyYmszRowFromCzrz(const QString& name, const QString& tableName, bool withRowHeight);

// The columns of a voucher-line table (xpzk's layout) without pUserItem and sUserItem, which follow.
extern const char* const kVoucherLineColumns;
extern const char* const kVoucherUserItemColumns;

// A value as an SQL literal: NULL, or the text quoted.
QString sqlLiteral(const QVariant& value);

// A page-setup row of qp_va_PageSetup as the steps insert it.
struct PageSetupStyle {
    bool accountBook = false;        // account-book layout (text 9 pt, 30 rows) instead of a voucher's
    QString mainTitleFont = QStringLiteral("宋体");
    QList<int> widths = {};          // the seven column widths, when set
    bool tableLineWidth = false;     // TableLineWidth 1
    bool spares = true;              // Spare1 … Spare5 '0'
};
Row pageSetupRow(const QString& cType, const PageSetupStyle& style);
// The columns of qp_va_PageSetup as step 4 creates them, the widths of step 5, the printer columns of step 23.
extern const char* const kPageSetupColumns;
extern const char* const kWidthColumns;
extern const char* const kPrinterColumns;

// "[a], [b], …" with every name bracketed.
QString bracketList(const QStringList& names);

} // namespace mdlUpgrade::detail
