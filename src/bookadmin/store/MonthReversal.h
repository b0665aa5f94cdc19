// The writes of the two administrator tools that take a month back: reverse posting (反过账) returns the
// month's vouchers, balances and asset cards to their state before posting; reverse closing (反结账)
// reopens the last closed month. Each runs inside the tool's one transaction, after its checks.
#pragma once

#include <QString>
#include <QStringList>

namespace MonthReversal {

// The card fields that posting changes, each with an opening twin prefixed "qc".
const QStringList& CardFields();

// ---- Reverse posting of month (1 … 12) of period key "yyyymm"; previousMonth 13 is the year opening.
void ReverseAssetPosting(const QString& periodKey, int month);
void ReverseBalances(int month, int previousMonth);
void UnpostVouchers(const QString& periodKey);

// ---- Reverse closing
// The condition of the month's depreciation voucher in xpzk.
QString DepreciationVoucher(const QString& periodKey);
// Deletes the month's depreciation voucher (its word's last number follows) and the month's asset cards.
void DropAssetMonth(const QString& periodKey, int month);
// The fixed assets' day of the period goes back to the first.
void ResetAssetDay();
// December's year-end posting is due again, or the month before becomes the current open month with
// the month's figures, the closing record and the cost snapshot gone.
void ReopenMonth(int year, int month, bool yearEndDue);
// Drops the inventory cost-layer snapshot of a month, unless the inventory module started later.
void DropCostSnapshot(int year, int month);

} // namespace MonthReversal
