// Settlement methods apart from the windows.
#include "ledger/store/SettlementMethodEditor.h"

#include "ledger/store/ChartSql.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"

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

// The method is its own record: a rename finds it stored exactly as loaded (the book compares without
// letter case, so another operator's 'ABC' for 'abc' is a change).
QString SettlementMethodEditor::Store()
{
    const auto refusal = [&] {
        if (isChange()) {
            const QString stored = chart::text(mdlDAO::GetScalar(QStringLiteral("SELECT x1 FROM xjsfs WHERE x1=") + chart::q(loadedName_)));
            if (stored.isEmpty())
                return kMethodGone.arg(loadedName_);
            if (stored != loadedName_)
                return loadedrecord::kChangedRecordMessage;
        }
        return Check();
    };
    const QString refused = mdlDAO::runCheckedWrite(refusal, [&] {
        if (isChange())
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE xjsfs SET x1=%1 WHERE x1=%2").arg(chart::q(name), chart::q(loadedName_)));
        else
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xjsfs (x1) VALUES (%1)").arg(chart::q(name)));
    });
    if (!refused.isEmpty())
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
