// The stored filters of the user-defined account summary ([User Filter]) and the summary they give:
// a cross-table of one month's movements of the lowest accounts below a top-level account, one axis
// the leaf names (or item names), the other their parent accounts.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace books {

struct FilterEntry {
    QString code; // empty for an entry that is only a name
    QString name;
    bool shown = true;
};

struct UserFilter {
    QString name;
    QString facctid; // the top-level account
    QString fixCols;
    std::vector<FilterEntry> rows;
    std::vector<FilterEntry> cols;
};

struct SummaryGrid {
    QStringList rowNames, colNames;
    std::vector<QStringList> cells; // [row][column], "#0.00", empty for 0
    int fixCols = 0;
};

namespace UserFilterStore {

// Creates [User Filter] when the book lacks it; false when it had to be created.
bool EnsureTable();
QStringList FilterNames();
bool Exists(const QString& name);
UserFilter Load(const QString& name);
// Writes the filter in one transaction, replacing the rows of oldName (a filter being changed).
void Save(const UserFilter& filter, const QString& oldName = {});
void Remove(const QString& name);
// The entries the chart gives below the top-level account: leaf names as rows, their parents as columns.
void BuildEntries(const QString& topCode, std::vector<FilterEntry>& rows, std::vector<FilterEntry>& cols);
SummaryGrid Summarize(const QString& name, int month);

} // namespace UserFilterStore

} // namespace books
