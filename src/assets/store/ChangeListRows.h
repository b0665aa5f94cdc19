// The rows the change list shows after a save in the asset change card: the period's unposted change
// records by voucher, their amounts as the card writes them.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ChangeListRows {

// 日期 … 净值 of each unposted change record of the period (word, then number as an integer), each cell
// padded by the row's position so that no two changes merge.
QList<QStringList> OfPeriod(const QString& period);

// Why the voucher (word, number) of the period and its changes may not be deleted: an audited voucher,
// or an asset it added that later changes reduced or changed; empty when it may go.
QString DeletionRefusal(const QString& word, const QString& number, const QString& period);
// In one retrying transaction: the voucher's changes are still as the list showed them (`listed`, the
// digest of AssetTables::VoucherChangesSql) and may go, then they go with the voucher, the equipment
// of the assets it added, and the word's number of `month` set back. The refusal, empty once deleted.
QString DeleteVoucher(const QString& word, const QString& number, const QString& period, const QByteArray& listed,
                      int month);

} // namespace ChangeListRows
