// What every fixed-asset routine shares about the asset tables: the month's card table, the kind and
// method of a change text, the flat chart copy kjkm, the reading of stored amounts and the accounts
// of kind 固定资产 and 累计折旧.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <QVariant>

namespace AssetTables {

// "gdzc" and the month without a leading zero; month 0 names the opening cards.
QString CardTable(int month);

// A change text is a two-character kind, a full-width colon and the method's name.
QString ChangeKind(const QString& bdfs);   // "增加", "减少" or "其他"
QString ChangeMethod(const QString& bdfs); // from the fourth character on

// Empties kjkm and fills it again from the chart, every row copied.
void RefillKjkm();
// An account of kjkm that no ordinary account names as its parent.
bool IsDetailAccountInKjkm(const QString& code);

// Stored amounts are written "###0.00"; older rows may carry thousands separators, read here too.
vb::Cents ParseAmount(const QVariant& stored);

// The first chart account of the kind in table order ("" when there is none): the 累计折旧 account a
// depreciation or change voucher credits, the 固定资产 account whose currency setting others follow.
QString FirstAccountOfKind(const QString& kind);

// A stored value as text, "" for Null.
QString TextOf(const QVariant& value);

// The book has started its fixed-asset module (a GdzcInitialize row with SFQYGDZC true).
bool ModuleStarted();

// The work left to a workload (工作量法) asset whose expected total becomes `total`: the work already
// recorded against the stored total (stored total less stored remaining, never below none) stays
// recorded, and what is left is never below none. Work remaining never exceeds the total, whatever
// the months formula of the time-based methods gives.
qint64 RemainingWork(qint64 total, qint64 storedTotal, qint64 storedRemaining);
inline const QString kWorkloadMethod = QStringLiteral("工作量法");
inline const QString kRemainingWorkAboveTotalMessage = QStringLiteral("剩余工作量不能大于预计工作总量！");

// The refusal of a write over asset changes another operator made since a window showed them.
inline const QString kChangedCardMessage = QStringLiteral("此卡片已被其他用户修改，请重新打开后再修改！");
// The unposted change records of one voucher (word, number) of a period, in stored order, with every
// column but newrecord, the mark an open card sets on the records it edits: the statement a window
// that shows them fingerprints (core/LoadedRecord) and its write asks again.
QString VoucherChangesSql(const QString& word, const QString& number, const QString& period);

} // namespace AssetTables
