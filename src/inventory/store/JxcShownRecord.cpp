#include "inventory/store/JxcShownRecord.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"

namespace JxcShownRecord {

QHash<QString, QByteArray> DigestsByKey(const QString& selectSql)
{
    QHash<QString, QByteArray> digests;
    for (auto rs = mdlDAO::OpenRecordset(selectSql); !rs->eof(); rs->moveNext())
        digests.insert(JxcSql::foldedCode(vb::CStr(vb::Nz(rs->field(0), QString()))), RowOf(*rs));
    return digests;
}

QByteArray RowOf(const jet::Recordset& rs)
{
    loadedrecord::RowDigest digest;
    digest.addRow(rs);
    return digest.result();
}

QByteArray Listed(const QHash<QString, QByteArray>& digests, const QString& key) { return digests.value(JxcSql::foldedCode(key)); }

QString Refusal(const QString& selectSql, const QByteArray& loaded, const QString& gone)
{
    static const QByteArray nothing = loadedrecord::RowDigest().result();
    const QByteArray stored = loadedrecord::Fingerprint(selectSql);
    if (stored == nothing)
        return gone;
    return loaded.isEmpty() || stored == loaded ? QString() : loadedrecord::kChangedRecordMessage;
}

bool StillShown(const QString& selectSql, const QByteArray& loaded)
{
    return Refusal(selectSql, loaded, loadedrecord::kChangedRecordMessage).isEmpty();
}

} // namespace JxcShownRecord
