#include "inventory/KvJxc.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <QHash>

namespace KvJxc {

// The inventory documents are not kept by this program yet: there is nothing to carry over.
void CarryOverOpenDocuments() {}

bool IsJoinedWithLedger()
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [SFJHZW] FROM [jxcinitialize]"));
    if (rs->eof())
        return false;
    const QVariant joined = rs->field(QStringLiteral("SFJHZW"));
    return !joined.isValid() || joined.isNull() || vb::CBool(joined);
}

QString GetPartyClass(const QString& role)
{
    static const QHash<QString, int> icons{{QStringLiteral("供应商"), 6}, {QStringLiteral("客户"), 2},
                                           {QStringLiteral("部门"), 3}, {QStringLiteral("职员"), 1}};
    const auto icon = icons.constFind(role);
    const QString filter = icon != icons.constEnd() ? QStringLiteral("[icon]='%1'").arg(*icon)
                                                    : QStringLiteral("[lb]=") + mdlDAO::QuoteSql(role);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [lb] FROM [leibie] WHERE ") + filter);
    return rs->eof() ? QString() : vb::CStr(rs->field(QStringLiteral("lb")));
}

} // namespace KvJxc
