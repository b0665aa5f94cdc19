// Another operator may start the module, close the month or move the period while the start's
// questions wait; the write then refuses rather than start twice or in a period nobody was asked about.
#include "assets/store/AssetModuleStart.h"

#include "assets/store/AssetTables.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace AssetModuleStart {

namespace {

QString startRefusal(int year, int month)
{
    if (AssetTables::ModuleStarted())
        return QStringLiteral("固定资产已被其他用户启用！");
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue], [sfjz%1] FROM [qpls]").arg(month));
    if (rs->eof() || int(vb::Val(rs->field(0))) != year || int(vb::Val(rs->field(1))) != month)
        return QStringLiteral("会计期间已被其他用户改变，请重新启用固定资产！");
    if (vb::CBool(vb::Nz(rs->field(2), false)))
        return QStringLiteral("本期已经结账，不能启用固定资产！");
    return {};
}

} // namespace

QString Start(int year, int month)
{
    const QString table = AssetTables::CardTable(month);
    QString refusal;
    mdlDAO::runRetryingTransaction([&] {
        refusal = startRefusal(year, month);
        if (!refusal.isEmpty())
            return false;
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" SELECT * FROM gdzc0"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc0"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET [qcbenweibi]=[benweibi], qcdfljzj=dfljzj"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzcInitialize"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gdzcInitialize (beginYear, beginUe, sfqygdzc) VALUES ('%1', '%2', True)")
                               .arg(QString::number(year), QString::number(month)));
        return true;
    });
    return refusal;
}

} // namespace AssetModuleStart
