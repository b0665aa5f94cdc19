#include "inventory/store/JxcShownRecord.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"

namespace JxcShownRecord {

QHash<QString, QByteArray> DigestsByKey(const QString& selectSql)
{
    QHash<QString, QByteArray> digests;
    for (auto rs = mdlDAO::OpenRecordset(selectSql); !rs->eof(); rs->moveNext()) {
        loadedrecord::RowDigest digest;
        digest.addRow(*rs);
        digests.insert(JxcSql::foldedCode(vb::CStr(vb::Nz(rs->field(0), QString()))), digest.result());
    }
    return digests;
}

QByteArray Listed(const QHash<QString, QByteArray>& digests, const QString& key) { return digests.value(JxcSql::foldedCode(key)); }

bool StillShown(const QString& selectSql, const QByteArray& loaded)
{
    static const QByteArray nothing = loadedrecord::RowDigest().result();
    const QByteArray stored = loadedrecord::Fingerprint(selectSql);
    return stored != nothing && (loaded.isEmpty() || stored == loaded);
}

} // namespace JxcShownRecord
