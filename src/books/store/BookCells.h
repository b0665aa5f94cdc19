// Small conversions the book windows share: stored values to whole cents and cell texts, the code
// part of an item sub-account, the sums of cents kept in the row tables' text cells, and the fields
// a page column exports to.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace books {

// A page column's export field: "日期" joins the month and day columns.
struct ExportColumn {
    QString name;
    std::vector<int> columns;
    bool amount = false;
    bool quantity = false; // a number field filled with the cell's text as it stands
};

inline const QString kDebitDirection = QStringLiteral("借");
inline const QString kCreditDirection = QStringLiteral("贷");
inline const QString kAllCurrencies = QStringLiteral("(所有币别)");
inline const QString kAllItems = QStringLiteral("(所有项目)");
inline const QString kNoItems = QStringLiteral("(无)");

// A stored amount in whole cents; none for Null or an empty text.
std::optional<qint64> storedCents(const QVariant& stored);
// The same for a stored text given as its UTF-8 bytes.
std::optional<qint64> storedCents(QByteArrayView utf8);
// The cents of a plain amount text ("-12", "3.5", "1234.56": at most two decimals, fifteen digits),
// which is what its Val gives; none for any other text, the empty one included.
std::optional<qint64> plainStoredCents(QByteArrayView utf8);
// The cents as a cell's number text, empty for none.
QString centsCell(const std::optional<qint64>& cents);
// A cell's whole cents, read exactly (a count of cents past 2^53 is no double's); an empty cell counts as 0.
qint64 cellCents(const QString& cell);
QString storedText(const QVariant& stored);
// A cell of whole cents as the page shows it, through "##0"; an empty cell stays empty.
QString pageAmount(const QString& cell);
// A cell of whole cents as exported: units with two decimals, empty for zero or nothing.
QString exportAmount(const QString& cell);
// The part of an item sub-account code before its first "-" (the whole code when it has none).
QString accountPart(const QString& code);
// The part after the first "-", empty when there is none.
QString itemPart(const QString& code);
// Whether every listed column of row r holds zero (or nothing).
bool cellsAreZero(const std::vector<QStringList>& rows, int r, std::initializer_list<int> columns);
// Removes row r from every column.
void removeRow(std::vector<QStringList>& rows, int r);

} // namespace books
