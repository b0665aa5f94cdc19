/*
 * Maps party roles to auxiliary classes and back, and looks up whether settings and accounts are
 * in place, warning the user where something is missing. GetPartyClass and GetClassRole read the
 * same icon numbers of leibie in opposite directions, so a changed number has to change in both.
 * Each lookup queries the database anew. CheckSettlementAccount also depends on gstrJxcAcctCode,
 * which must hold the party's code before a per-party setting is checked.
 */
#include "inventory/KvJxc.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/JxcSql.h"
#include "inventory/Kv_Jxc.h"
#include "ledger/setup/mAccount.h"
#include "platform/dialogs/Dialogs.h"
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
    // A missing settings row means not joined, while a row with a Null flag means joined; the Null
    // tests come first so that CBool gets a real value only.
    const QVariant joined = rs->field(QStringLiteral("SFJHZW"));
    return !joined.isValid() || joined.isNull() || vb::CBool(joined);
}

QString GetPartyClass(const QString& role)
{
    static const QHash<QString, int> icons{{QStringLiteral("供应商"), 6}, {QStringLiteral("客户"), 2},
                                           {QStringLiteral("部门"), 3}, {QStringLiteral("职员"), 1}};
    const auto icon = icons.constFind(role);
    // 供应商 searches for icon '6' whatever the class is called; a role outside the table is matched
    // against the class name itself.
    const QString filter = icon != icons.constEnd() ? QStringLiteral("[icon]='%1'").arg(*icon)
                                                    : QStringLiteral("[lb]=") + mdlDAO::QuoteSql(role);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [lb] FROM [leibie] WHERE ") + filter);
    return rs->eof() ? QString() : vb::CStr(rs->field(QStringLiteral("lb")));
}

QString GetClassRole(const QString& klass)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [icon] FROM [leibie] WHERE [lb]=") + mdlDAO::QuoteSql(klass));
    if (rs->eof())
        return {};
    // Val reads the icon as a number, so text without a leading number gives 0 and falls to the
    // class name.
    switch (int(vb::Val(rs->field(QStringLiteral("icon"))))) {
    case 1: return QStringLiteral("职员");
    case 6: return QStringLiteral("供应商");
    case 2: return QStringLiteral("客户");
    case 3: return QStringLiteral("部门");
    default: return klass;
    }
}

QString AuxItemNameOrWarn(const QString& klass, const QString& itemCode)
{
    if (itemCode.isEmpty())
        return {};
    QString name;
    bool found = false;
    mAccount::GetAuxItemName(klass, itemCode, name, found);
    if (found)
        return name;
    // A class with icon 6 warns "供应商代码错误！"; one missing from leibie has an empty role, leaving
    // just "代码错误！".
    dialogs::MsgBox(GetClassRole(klass) + QStringLiteral("代码错误！"), dialogs::vbExclamation);
    return {};
}

bool CheckSettlementAccount(const QString& setting, const QString& djlx, bool readOnly)
{
    // A row whose account is empty counts as no account.
    QString filter = QStringLiteral("[djlx]=") + JxcSql::q(setting) + QStringLiteral(" AND [kjkm]<>''");
    if (Kv_Jxc::IsSupplierSetting(setting))
        filter += QStringLiteral(" AND [gys]=") + JxcSql::q(mdlGlobal::gstrJxcAcctCode);
    else if (Kv_Jxc::IsCustomerSetting(setting))
        filter += QStringLiteral(" AND [LSZD2]=") + JxcSql::q(mdlGlobal::gstrJxcAcctCode);
    if (mdlDAO::RecordExists(QStringLiteral("jxcgczb"), filter))
        return true;
    dialogs::MsgBox(QStringLiteral("请指定") + setting + QStringLiteral("！"), dialogs::vbExclamation);
    FormRegistry::ShowByName(QStringLiteral("Kv_会计科目"), nullptr,
                             {{QStringLiteral("KjkmName"), setting}, {QStringLiteral("ReadOnly"), readOnly},
                              {QStringLiteral("Djlx"), djlx}});
    // False is returned whatever happens in the dialog, so the caller has to check again.
    return false;
}

// The document entry forms are not built yet: ShowByName announces that they are not there.
void ShowDocument(const QString& djlx, long id)
{
    FormRegistry::ShowByName(QStringLiteral("Kv_") + djlx, nullptr,
                             {{QStringLiteral("DocumentId"), QVariant::fromValue(qlonglong(id))},
                              {QStringLiteral("ViewOnly"), true}});
}

} // namespace KvJxc
