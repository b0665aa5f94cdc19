// An asset's attached equipment (gdzcfssb, the rows of one asset by its code in 类别): the edit copy
// lsgdzcfssb that the equipment window writes each typed key into, and the asset's rows replaced by
// the named items of the copy when the window closes.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace AssetEquipment {

// The digest (core/LoadedRecord) of the asset's stored rows: every column the window writes, one order.
QByteArray Digest(const QString& code);

// Rebuilds the edit copy from the rows (名称 规格 单位 数量 金额 each) and replaces the asset's
// stored rows by its named items, loose items (without a code) taking the asset's code, in one
// transaction: refused with kChangedRecordMessage, nothing written, when the asset's stored rows
// are no longer those loaded (their Digest when the window read them). Empty once written.
QString Store(const QString& code, const QByteArray& loaded, const std::vector<QStringList>& rows);

// The same into the change card's batch (the operator's own table, written into the book by the
// card's confirmation): a row without a name stands for the asset.
void StoreInBatch(const QString& code, const std::vector<QStringList>& rows);

} // namespace AssetEquipment
