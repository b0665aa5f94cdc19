// A choice is checked against the stored header inside the write: a document deleted since it was
// listed, or whose id now belongs to another number, is never written.
#include "inventory/store/JxcVoidFlags.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"

namespace JxcVoidFlags {

using JxcSql::q;

void WriteFlag(const QString& djlx, qint64 id, bool voided)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [ddzz]=%1 WHERE [djlx]=%2 AND [id]=%3")
                           .arg(voided ? QStringLiteral("True") : QStringLiteral("False"), q(djlx), QString::number(id)));
}

namespace {

struct StoredFlag {
    bool found = false;
    bool voided = false;
};

StoredFlag storedFlag(const QString& djlx, const Choice& choice)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ddzz] FROM [jxcgczb] WHERE [djlx]=%1 AND [id]=%2 AND [dh]=%3")
                                        .arg(q(djlx), QString::number(choice.id), q(choice.number)));
    if (rs->eof())
        return {};
    const QVariant flag = rs->field(0);
    return {true, flag.isValid() && !flag.isNull() && vb::CBool(flag)};
}

} // namespace

QString Write(const QString& djlx, const QList<Choice>& choices, const FlagWriter& write)
{
    QString refusal;
    mdlDAO::runRetryingTransaction([&] {
        refusal.clear();
        for (const Choice& choice : choices) {
            if (choice.voided == choice.listedVoided)
                continue;
            const StoredFlag stored = storedFlag(djlx, choice);
            if (!stored.found) {
                refusal = QStringLiteral("单据【%1】已被其他用户删除，不能保存！").arg(choice.number);
                return false;
            }
            if (stored.voided != choice.voided)
                write(djlx, choice.id, choice.voided);
        }
        return true;
    });
    return refusal;
}

} // namespace JxcVoidFlags
