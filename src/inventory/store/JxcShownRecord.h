// What an inventory window showed of a stored master record (a warehouse, a category, a payment or
// change type, a summary phrase, a cash or bank account, a document account setting), so that its
// save or delete can ask inside the writing transaction whether the record still reads as shown.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace jet { class Recordset; }

namespace JxcShownRecord {

// The digest (loadedrecord) of each row the statement reads, by its first column's text folded as
// the engine compares codes: what a list keeps of the rows it shows, read before the list's own rows
// so that a change made meanwhile shows at the write. Each equals the Fingerprint of a statement that
// reads that row alone with the same columns.
QHash<QString, QByteArray> DigestsByKey(const QString& selectSql);
// The digest of the listed row of key, empty when the list holds none.
QByteArray Listed(const QHash<QString, QByteArray>& digests, const QString& key);

// The digest of the recordset's current row, as a list keeps it of the row it shows.
QByteArray RowOf(const jet::Recordset& rs);

// Inside the write: the statement still reads a record and, unless loaded is empty (not taken), the
// record reads as it did when loaded.
bool StillShown(const QString& selectSql, const QByteArray& loaded);
// The same as a refusal: gone when the statement reads nothing, loadedrecord::kChangedRecordMessage
// when it reads otherwise than loaded, empty when the record is as shown.
QString Refusal(const QString& selectSql, const QByteArray& loaded, const QString& gone);

} // namespace JxcShownRecord
