// Writes a table of texts (a header row and data rows) into the export formats the system offers:
// Excel workbooks (.xlsx), dBASE/FoxPro files (.dbf with a GBK .cpg), Paradox tables (.db, texts in
// GBK), text with its Schema.ini and an HTML page. Every file is written in a private folder beside the target and renamed onto the chosen
// path, so a failed export leaves the user's old file as it was and no half-written one.
#pragma once

#include "platform/error/NumberedError.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace exporting {

// A numeric column's cells hold the number in fixed notation with the column's decimals ("1234.50")
// or nothing; a date column's cells hold "yyyy-MM-dd" or nothing; every other cell is text.
struct Table {
    static constexpr int kText = -1;
    static constexpr int kDate = -2; // only a database table keeps it as a date; the others write the text
    QStringList headers;
    std::vector<QStringList> rows;
    // Per column, the decimals of a numeric column or kText; a column without an entry is text.
    std::vector<int> decimals;
    // Per column, the type the source declares, when it has one: a database file takes its field type
    // from it, so that every export of one source has the same fields whatever values it holds.
    enum class Declared { Unknown, Money, Number, DateTime };
    std::vector<Declared> declared;

    int decimalsOf(int column) const { return column < int(decimals.size()) ? decimals[size_t(column)] : kText; }
    Declared declaredOf(int column) const { return column < int(declared.size()) ? declared[size_t(column)] : Declared::Unknown; }
    bool isNumber(int column) const { return decimalsOf(column) >= 0; }
};

// dBASE III/IV/5 and FoxPro 2.x all read the character and numeric fields that Dbf writes.
enum class Format { Xlsx, Text, Html, Dbf, Paradox3, Paradox4, Paradox5 };

// An export that failed; the description is Chinese and may be shown.
class ExportError : public errors::NumberedError {
public:
    explicit ExportError(const QString& description);
};

// sheetName names the worksheet of an Excel file (at most 31 characters, none of []:*?/\).
// Returns the path written: the given one, with the format's extension added when it has none.
QString writeTable(Format format, const QString& path, const Table& table, const QString& sheetName = {});

// The GBK bytes of a text: database files keep their texts in that code page.
QByteArray gbkBytes(const QString& text);
// The text shortened by whole characters to at most maxBytes GBK bytes (0 = no limit).
QString cutToGbkBytes(QString text, int maxBytes);

// The path with the format's extension (".xlsx", ".txt", ".html", ".dbf", ".db") when it ends without one.
QString withExtension(Format format, const QString& path);

// Whether a number cell ("-1234.50") reads back from a binary double as the same figure: at most 15
// significant digits, the most a double gives back whatever the figure. A longer figure is written
// as a number only where the format keeps its digits as text (dBASE), else as its text.
bool doubleHoldsFigure(const QString& cell);
// Whether every figure of a numeric column is so held: a format that types a whole column (a database
// field, Schema.ini) types it as text when one figure is not.
bool doublesHoldColumn(const Table& table, int column);

// The decimals a column of these numbers needs: at least two, as amounts are written "0.00".
int decimalsFor(const std::vector<double>& values);

// Column names that a format accepts, one per header and none twice: characters the format cannot
// hold become "_", empty names become "列n", a name already taken gets "_2", "_3"…; maxBytes (GBK
// bytes, 0 = no limit) shortens them first.
QStringList uniqueColumnNames(const QStringList& headers, int maxBytes = 0);

} // namespace exporting
