#include "inventory/costing/mdlJXCPublic.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace mdlJXCPublic {

QString GetPriceFormatMask(double value)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [chdjxsws] FROM [jxcinitialize]"));
    if (rs->eof())
        return {};
    const QString setting = vb::Trim(vb::CStr(rs->field(QStringLiteral("chdjxsws"))));
    bool ok = false;
    const int digits = setting.toInt(&ok);
    if (!ok || digits < 0 || digits > 9 || setting.size() != 1)
        return {};
    const QString pattern = digits == 0 ? QStringLiteral("#0") : QStringLiteral("#0.") + QString(digits, QLatin1Char('0'));
    return vb::Format(value, pattern);
}

} // namespace mdlJXCPublic
