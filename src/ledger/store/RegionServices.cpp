// The region windows' data work.
#include "ledger/store/RegionServices.h"

#include "core/Transaction.h"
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

int ModifyDiQu(int& id, const QString& name, const QString& parentName, int parentId, bool modify)
{
    QString taken = QStringLiteral("DqMc = ") + q(name);
    if (modify)
        taken += QStringLiteral(" AND DqId <> ") + QString::number(id);
    if (mdlDAO::RecordExists(QStringLiteral("DiQu"), taken))
        return kNameTaken;
    mdlDAO::Transaction transaction;
    if (modify) {
        const QString oldName = mdlDAO::LookupByNumber(QStringLiteral("DiQu"), QStringLiteral("DqMc"), QStringLiteral("DqId"), id);
        if (!parentName.isEmpty() && isDescendant(oldName, parentName))
            return kParentBelow;
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE DiQu SET DqMc = %1, Csy = %2, CsyId = %3 WHERE DqId = %4")
                               .arg(q(name), q(parentName), QString::number(parentId), QString::number(id)));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE DiQu SET Csy = %1 WHERE Csy = %2").arg(q(name), q(oldName)));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE kehu SET Ssdq = %1 WHERE Ssdq = %2").arg(q(name), q(oldName)));
        transaction.Commit();
        return 0;
    }
    id = vb::CLng(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT Max(DqId) FROM DiQu")), 0)) + 1;
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO DiQu (DqId, DqMc, Csy, CsyId) VALUES (%1, %2, %3, %4)")
                           .arg(QString::number(id), q(name), q(parentName), QString::number(parentId)));
    transaction.Commit();
    return 0;
}

QString CheckRegionDeletable(int id)
{
    if (mdlDAO::RecordExists(QStringLiteral("DiQu"), QStringLiteral("CsyId = ") + QString::number(id)))
        return QStringLiteral("该地区有下级地区不能删除！");
    return {};
}

} // namespace RegionServices
