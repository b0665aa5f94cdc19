// Settlement methods apart from the windows.
#include "ledger/store/SettlementMethodEditor.h"

#include "ledger/store/ChartSql.h"
#include "ledger/store/NamedRecord.h"

namespace {
constexpr int kMaxBytes = 10; // five Chinese characters in the Chinese code page
}

QString SettlementMethodEditor::Check(bool* error, const std::function<bool(const QString&)>& taken) const
{
    if (name == loadedName_)
        return {};
    const bool tooLong = vb::LenB(name) > kMaxBytes;
    if (error)
        *error = tooLong;
    if (tooLong)
        return QStringLiteral("结算方式名称不能超过5个汉字或10个字符！");
    const bool exists = taken ? taken(name)
                              : mdlDAO::RecordExists(QStringLiteral("xjsfs"), QStringLiteral("x1=") + chart::q(vb::RTrim(name)));
    if (exists)
        return QStringLiteral("结算方式名称【%1】已经存在，请重新输入！").arg(name);
    return {};
}

QString SettlementMethodEditor::Store()
{
    if (const QString refused = namedrecord::Store(QStringLiteral("xjsfs"), QStringLiteral("x1"), loadedName_, name,
                                                   kMethodGone.arg(loadedName_), [&] { return Check(); });
        !refused.isEmpty())
        return refused;
    if (isChange())
        loadedName_ = name;
    else
        name.clear();
    return {};
}

bool SettlementMethodEditor::DeleteMethod(const QString& name)
{
    return mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xjsfs WHERE x1=") + chart::q(name)) > 0;
}
