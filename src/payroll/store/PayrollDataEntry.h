// The data work of payroll data entry: the input filters (GZIn Filter), the grid's query and
// columns, the writing of one changed cell, the staff search and the editor's moves.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace PayrollDataEntry {

inline const QString kAllItems = QStringLiteral("所有项目");

// The filters in table order.
QStringList FilterNames();
// Saves a filter (add, or change of the one named oldName); the message of the refusal, or empty.
QString SaveFilter(bool add, const QString& oldName, const QString& name, const QStringList& chosenItems);
void DeleteFilter(const QString& name);
// The items a filter shows, in item order; every item for kAllItems. Code and name are not included.
QStringList FilterItems(const QString& filter);

// The grid's query over the staff taking part in payroll; nullopt when the filter shows no item.
std::optional<QString> DataSource(const QString& filter);

struct Column {
    enum Type { Number, Text, Other };
    QString name;
    Type type = Other;
    bool readOnly = false; // fixed items: base items and those the last payroll run assigned
};
struct Grid {
    std::vector<Column> columns;
    std::vector<std::vector<QVariant>> rows;
    // Per row, the digest (loadedrecord) of the staff member's row as the grid read or last wrote it.
    std::vector<QByteArray> digests;
};
Grid LoadGrid(const QString& dataSource);
// A cell as the grid shows it: numbers "##0.00" with 0 shown empty, texts as stored, Null empty.
QString CellText(const QVariant& value, Column::Type type);
// Writes a cell's text (trailing blanks cut) to the staff member's row at once.
void WriteCell(const QString& staffCode, const Column& column, const QString& text);
// The save of a cell the grid shows (row and column from 0), in one transaction: refused with nothing
// written when the staff member's row no longer reads as the grid showed it (another operator changed
// it); else the cell is written (WriteCell) and the grid's row and its digest become what is stored.
// The refusal (loadedrecord::kChangedRecordMessage), empty once written.
QString SaveCell(Grid& grid, int row, int column, const QString& text);

// The first row after fromRow whose name begins with the text (its wildcards * ? # apply), or -1.
int FindStaff(const QStringList& names, int fromRow, const QString& text);

// The editor's moves (rows and columns from 0; the first two columns are fixed).
enum class Move { Enter, PageUp, PageDown, Up, Down };
struct Cell {
    int row;
    int column;
};
Cell MoveCell(Move move, Cell from, int rowCount, int columnCount, const std::vector<Column>& columns);

} // namespace PayrollDataEntry
