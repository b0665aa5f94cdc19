// The region windows' data work.
#include "ledger/store/RegionServices.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QStringList>

namespace RegionServices {

namespace {

QString q(const QString& value) { return mdlDAO::QuoteSql(value); }

QStringList names(const QString& sql)
{
    QStringList out;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        out << vb::CStr(vb::Nz(rs->field(0), QString()));
    return out;
}

// Whether the candidate parent lies below the region, walking the tree by name level by level.
bool isDescendant(const QString& region, const QString& candidate)
{
    QStringList level{region};
    QStringList seen;
    while (!level.isEmpty()) {
        QStringList quoted;
        for (const QString& n : level)
            quoted << q(n);
        QStringList next;
        for (const QString& child : names(QStringLiteral("SELECT DqMc FROM DiQu WHERE Csy IN (%1)").arg(quoted.join(u','))))
            if (!seen.contains(child, Qt::CaseInsensitive)) { // a stored cycle must not loop for ever
                seen << child;
                next << child;
            }
        if (next.contains(candidate, Qt::CaseInsensitive))
            return true;
        level = next;
    }
    return false;
}

} // namespace

namespace {

QString regionRowSql(int id)
{
    return QStringLiteral("SELECT DqId, DqMc, Csy, CsyId FROM DiQu WHERE DqId = ") + QString::number(id);
}

} // namespace

QByteArray RegionDigest(int id) { return loadedrecord::Fingerprint(regionRowSql(id)); }

namespace {

int regionRefusal(int id, const QString& name, const QString& parentName, int parentId, bool modify, const QByteArray& loaded)
{
    if (modify && !loadedrecord::Unchanged(regionRowSql(id), loaded))
        return kChanged;
    QString taken = QStringLiteral("DqMc = ") + q(name);
    if (modify)
        taken += QStringLiteral(" AND DqId <> ") + QString::number(id);
    if (mdlDAO::RecordExists(QStringLiteral("DiQu"), taken))
        return kNameTaken;
    if ((parentId != 0 || !parentName.isEmpty())
        && !mdlDAO::RecordExists(QStringLiteral("DiQu"),
                                 QStringLiteral("DqId = %1 AND DqMc = %2").arg(QString::number(parentId), q(parentName))))
        return kParentGone;
    if (modify && !parentName.isEmpty()
        && isDescendant(mdlDAO::LookupByNumber(QStringLiteral("DiQu"), QStringLiteral("DqMc"), QStringLiteral("DqId"), id),
                        parentName))
        return kParentBelow;
    return 0;
}

} // namespace

int ModifyDiQu(int& id, const QString& name, const QString& parentName, int parentId, bool modify, QByteArray& loaded)
{
    int refused = 0;
    int newId = id;
    QByteArray stored;
    mdlDAO::runRetryingTransaction([&] {
        if ((refused = regionRefusal(id, name, parentName, parentId, modify, loaded)) != 0)
            return false;
        if (modify) {
            const QString oldName = mdlDAO::LookupByNumber(QStringLiteral("DiQu"), QStringLiteral("DqMc"), QStringLiteral("DqId"), id);
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE DiQu SET DqMc = %1, Csy = %2, CsyId = %3 WHERE DqId = %4")
                                   .arg(q(name), q(parentName), QString::number(parentId), QString::number(id)));
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE DiQu SET Csy = %1 WHERE Csy = %2").arg(q(name), q(oldName)));
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE kehu SET Ssdq = %1 WHERE Ssdq = %2").arg(q(name), q(oldName)));
            stored = RegionDigest(id);
            return true;
        }
        newId = vb::CLng(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT Max(DqId) FROM DiQu")), 0)) + 1;
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO DiQu (DqId, DqMc, Csy, CsyId) VALUES (%1, %2, %3, %4)")
                               .arg(QString::number(newId), q(name), q(parentName), QString::number(parentId)));
        return true;
    });
    if (refused != 0)
        return refused;
    id = newId;
    if (modify)
        loaded = stored;
    return 0;
}

QString CheckRegionDeletable(int id)
{
    if (mdlDAO::RecordExists(QStringLiteral("DiQu"), QStringLiteral("CsyId = ") + QString::number(id)))
        return QStringLiteral("该地区有下级地区不能删除！");
    return {};
}

QString DeleteRegion(int id, const QString& shownName)
{
    const auto refusal = [&] {
        if (mdlDAO::LookupByNumber(QStringLiteral("DiQu"), QStringLiteral("DqMc"), QStringLiteral("DqId"), id) != shownName)
            return loadedrecord::kChangedRecordMessage;
        return CheckRegionDeletable(id);
    };
    return mdlDAO::runCheckedWrite(refusal, [&] {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM DiQu WHERE DqId = ") + QString::number(id));
    });
}

} // namespace RegionServices
