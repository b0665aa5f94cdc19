/*
 * Both refusal checks run in the same transaction as the writes and before the first of them, so
 * returning false leaves kinds, opening amounts, switch and start period as they were.
 */
#include "currentaccounts/store/CurrentAccountStart.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "vouchers/store/basYsyf.h"

namespace CurrentAccountStart {

QString SwitchOn(const std::vector<std::pair<QString, QString>>& kinds, const QByteArray& loaded)
{
    QString refusal;
    mdlDAO::runRetryingTransaction([&] {
        if (vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT sfqywlgl FROM qpls")), false))) {
            refusal = kAlreadyOnMessage;
            return false;
        }
        if (!loadedrecord::Unchanged(kAccountListSql, loaded)) {
            refusal = loadedrecord::kChangedRecordMessage;
            return false;
        }
        // The body can run again on a retry; without this reset, a refusal set by an earlier
        // attempt would be returned although the later one wrote everything.
        refusal.clear();
        for (const auto& [code, kind] : kinds)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET wlsx = %1 WHERE Facctid = %2")
                                   .arg(mdlDAO::QuoteSql(kind), mdlDAO::QuoteSql(code)));
        basYsyf::UpdateOpeningWriteOffState();
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqywlgl = True"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET wlqyn = Ij, wlqyy = Ue"));
        return true;
    });
    return refusal;
}

} // namespace CurrentAccountStart
