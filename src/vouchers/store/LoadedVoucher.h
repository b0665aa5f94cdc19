// What a window loaded of a stored voucher, so that its save, audit or delete can tell inside the
// writing transaction whether another operator changed the voucher since (core/LoadedRecord). The
// digest is of the voucher's stored rows themselves, so any writer's change counts.
#pragma once

#include <QByteArray>
#include <QString>

namespace LoadedVoucher {

// The refusal of a write over a voucher another operator changed since the window showed it.
inline const QString kChangedMessage = QStringLiteral("此凭证已被其他用户修改，请重新打开后再修改！");

// The rows of the voucher table that meet the condition (one voucher's), in line order, with every
// column but the hand-over mark: on a file opening a voucher writes Sign, which changes nothing of it.
QString RowsSql(const QString& table, const QString& condition);

// The digest of those rows (loadedrecord::Fingerprint).
QByteArray Digest(const QString& table, const QString& condition);

// Inside the writing transaction: the rows still read as they did when the digest was taken. No digest
// (nothing was loaded) counts as unchanged.
bool Unchanged(const QString& table, const QString& condition, const QByteArray& loaded);

} // namespace LoadedVoucher
