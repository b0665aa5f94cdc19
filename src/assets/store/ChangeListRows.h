// The rows the change list shows after a save in the asset change card: the period's unposted change
// records by voucher, their amounts as the card writes them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ChangeListRows {

// 日期 … 净值 of each unposted change record of the period (word, then number as an integer), each cell
// padded by the row's position so that no two changes merge.
QList<QStringList> OfPeriod(const QString& period);

} // namespace ChangeListRows
