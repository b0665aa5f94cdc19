// The stored filters of the user-defined account summary ([User Filter]) and the summary they give:
// a cross-table of one month's movements of the lowest accounts below a top-level account, one axis
// the leaf names (or item names), the other their parent accounts.
#pragma once

#include <QByteArray>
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
    // The digest of the filter's stored rows as Load read them; empty for a filter not yet stored.
    QByteArray loaded;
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
// The digest of the stored rows of the filter, as Load takes it: what a list keeps of each name it shows.
QByteArray Digest(const QString& name);
// Writes the filter in one retrying transaction, replacing the rows of the filter loaded (a filter
// being changed; a new one is a UserFilter with no name). Refused, nothing written, when the loaded
// filter is no longer stored as it was loaded (changed, renamed or deleted since), when the name is
// another filter's, or when its top-level account is no longer in the chart. Gives the refusal, empty
// once written.
QString Save(const UserFilter& filter, const UserFilter& loaded);
// Deletes the filter the list showed under name with the digest it listed; refused when the stored
// filter is no longer that one. Gives the refusal, empty once deleted.
QString Remove(const QString& name, const QByteArray& listed);
// The entries the chart gives below the top-level account: leaf names as rows, their parents as columns.
void BuildEntries(const QString& topCode, std::vector<FilterEntry>& rows, std::vector<FilterEntry>& cols);
SummaryGrid Summarize(const QString& name, int month);

} // namespace UserFilterStore

} // namespace books
