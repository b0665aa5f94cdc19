// An asset's attached equipment and its edit copy.
#include "assets/store/AssetEquipment.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/OperatorTables.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"

namespace AssetEquipment {

namespace {

const QStringList kEquipmentColumns = {QStringLiteral("名称"), QStringLiteral("规格"), QStringLiteral("单位"),
                                       QStringLiteral("数量"), QStringLiteral("金额")};

QString equipmentColumnList()
{
    QStringList quoted;
    for (const QString& c : kEquipmentColumns)
        quoted << mdlDAO::QuoteIdentifier(c);
    return quoted.join(u',');
}

QString storedEquipmentRows(const QString& code)
{
    const QString columns = equipmentColumnList();
    return QStringLiteral("SELECT %1 FROM gdzcfssb WHERE 类别 = %2 ORDER BY %1").arg(columns, mdlDAO::QuoteSql(code));
}

// The edit copy from the rows, then the target's rows of the asset replaced by its named items.
void writeEquipment(const QString& target, const QString& code, const std::vector<QStringList>& rows, bool batched)
{
    const QString columns = equipmentColumnList();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM lsgdzcfssb"));
    for (const QStringList& row : rows) {
        QStringList values;
        for (int c = 0; c < kEquipmentColumns.size(); ++c)
            values << mdlDAO::QuoteSql(row.value(c));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO lsgdzcfssb (%1) VALUES (%2)").arg(columns, values.join(u',')));
    }
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE 类别 = %2").arg(target, mdlDAO::QuoteSql(code)));
    // In the batch a row without a name stands for the asset, so that equipment all taken away is
    // taken away from the book too.
    if (batched)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (类别) VALUES (%2)").arg(target, mdlDAO::QuoteSql(code)));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (类别, %2) SELECT %3, %2 FROM lsgdzcfssb WHERE 名称 <> ''")
                           .arg(target, columns, mdlDAO::QuoteSql(code)));
    if (!batched)
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzcfssb SET 类别 = ") + mdlDAO::QuoteSql(code)
                           + QStringLiteral(" WHERE 类别 IS NULL OR 类别 = ''"));
}

} // namespace

QByteArray Digest(const QString& code) { return loadedrecord::Fingerprint(storedEquipmentRows(code)); }

QString Store(const QString& code, const QByteArray& loaded, const std::vector<QStringList>& rows)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            return loadedrecord::Unchanged(storedEquipmentRows(code), loaded) ? QString() : loadedrecord::kChangedRecordMessage;
        },
        [&] { writeEquipment(QStringLiteral("gdzcfssb"), code, rows, false); });
}

void StoreInBatch(const QString& code, const std::vector<QStringList>& rows)
{
    mdlDAO::Transaction transaction;
    writeEquipment(mdlDAO::QuoteIdentifier(OperatorTables::kPendingAssetEquipment), code, rows, true);
    transaction.Commit();
}

} // namespace AssetEquipment
