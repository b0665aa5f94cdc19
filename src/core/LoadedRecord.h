// What a window loaded of a stored record, so that its save, audit or delete can tell inside the
// writing transaction whether another operator changed the record since (optimistic concurrency).
// No column is added to the book: the comparison is of the stored rows themselves, so every writer,
// old or new, counts as a change without having to bump anything.
#pragma once

#include "platform/jet/Jet.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QVariant>

#include <string>
#include <vector>

namespace loadedrecord {

// The digest of rows fed one at a time, as Fingerprint reads them: for a reader that meets the rows
// of many records in one pass (a list, a grid) and keeps a digest per record, equal to the
// Fingerprint of a statement that reads one record's rows with the same columns in the same order.
class RowDigest {
public:
    RowDigest();
    // Every field of the recordset's current row from firstColumn on, in column order.
    void addRow(const jet::Recordset& rs, int firstColumn = 0);
    // The values of one row read elsewhere, in column order.
    void addRow(const std::vector<QVariant>& values);
    // The digest of the rows added; the object is spent.
    QByteArray result();

private:
    QCryptographicHash hash_;
    std::string row_; // the bytes of the row being added, its room kept from row to row
    qint64 rows_ = 0;
};

// A digest of every value of every row the statement reads, in the order it reads them; an empty
// result has a digest of its own. The statement names its columns and orders its rows, so that the
// same stored record always gives the same digest; a column that merely marks a row for one
// operator (a hand-over mark) is left out of it.
QByteArray Fingerprint(const QString& selectSql);

// The digest of exactly this one row: what Fingerprint gives a statement that reads it alone.
QByteArray RowFingerprint(const std::vector<QVariant>& values);

// Inside the writing transaction: the statement still reads what it read when the record was
// loaded. An empty digest (nothing was taken) counts as unchanged, so a caller that did not load
// the record is not refused.
bool Unchanged(const QString& selectSql, const QByteArray& loaded);

// The refusal of a save over a record another operator changed since the window showed it.
inline const QString kChangedRecordMessage =
    QStringLiteral("此记录已被其他用户修改，请重新打开后再修改！");

} // namespace loadedrecord
