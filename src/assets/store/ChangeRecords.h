// How the asset change records (gdzcmxb and the change card's batch, which has its columns) are read:
// a row as a map of its lower-cased column names, a stored figure that counts as zero, a stored date
// as "yyyy-mm-dd". The change card and the rows the change list shows after it read them alike.
#pragma once

#include "platform/jet/Jet.h"

#include <QString>
#include <QVariantMap>

namespace ChangeRecords {

QVariantMap RowOf(const jet::Recordset& rs);
// The text of a column of RowOf's map, "" for Null.
QString Col(const QVariantMap& row, const char* name);
// Blank and Null count as zero.
bool NonZero(const QString& stored);
// "yyyy-mm-dd" of a stored date however its parts were written; a text without three parts, trimmed.
QString IsoDate(const QString& date);

} // namespace ChangeRecords
