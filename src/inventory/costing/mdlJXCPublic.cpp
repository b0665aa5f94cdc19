/*
 * Derives a unit cost from stored quantity and amount texts, rounding to the decimals setting that
 * it reads from jxcinitialize on every call.
 */
#include "inventory/costing/mdlJXCPublic.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcNumberEdit.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

namespace mdlJXCPublic {

std::optional<vb::Scaled> UnitCost(const QString& quantity, const QString& amount)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdjxsws] FROM [jxcinitialize]"));
    if (rs->eof())
        return std::nullopt;
    const QString setting = vb::Trim(vb::CStr(rs->field(QStringLiteral("chdjxsws"))));
    bool ok = false;
    const int digits = setting.toInt(&ok);
    // The length test also refuses texts such as "05" or "+5", which toInt would accept.
    if (!ok || digits < 0 || digits > 9 || setting.size() != 1)
        return std::nullopt;
    return KvJxc::LineUnitPrice(vb::ValCents(amount), quantity, digits).value_or(vb::Scaled::fromUnits(0, digits));
}

} // namespace mdlJXCPublic
