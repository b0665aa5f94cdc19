// The month's work of the assets depreciated by workload (工作量法) in the month's card table: each
// figure typed is stored at once over the one the window showed, and the close lowers each asset's
// remaining work by it.
#pragma once

#include <QByteArray>
#include <QString>

namespace MonthWorkload {

// The statement of one listed asset's month work (code and uegzl), whose digest the window keeps
// for each row it lists (core/LoadedRecord): the same values a listing row holds.
QString ShownWorkSql(const QString& table, const QString& code);
// Stores `work` as the asset's month work. Refused, writing nothing, when the stored row no longer
// reads as `shown` (another operator typed another figure, or the asset is reduced, recoded or no
// longer by workload); `shown` becomes the digest of what was stored.
QString StoreWork(const QString& table, const QString& code, const QString& work, QByteArray& shown);
// Each asset's remaining work becomes its opening remaining work less the month's, in one
// transaction: the refusal of the first asset whose month's work is above its total or its remaining
// work (nothing written), empty once all were lowered.
QString LowerRemainingWork(const QString& table);
// A month's work typed as 0 is stored as none (Null), as the window leaves it.
void ClearZeroWork(const QString& table);

} // namespace MonthWorkload
