// The work table [KV Temp] through which a window hands rows to the export window: dropped, created
// anew with the caller's fields and filled in one transaction.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace reports {

struct TempField {
    QString name;
    // A double column, an empty value stored as Null; a text column when one of its figures has more
    // than the 15 significant digits a double holds, so that its digits reach the export as they are.
    bool number = false;
    int size = 50;       // text columns
};

// Writes the rows (one text per field, "Order ID" added as the row's number counting from firstOrder)
// and returns the export field list: each name bracketed, joined by commas, without "Order ID".
QString WriteKvTemp(const std::vector<TempField>& fields, const std::vector<QStringList>& rows, int firstOrder = 1);

} // namespace reports
