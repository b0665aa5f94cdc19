// One voucher word of m4box.
#include "ledger/store/CVoucherType.h"

#include "ledger/store/ChartSql.h"

namespace {

// The column name is pasted between brackets without quoting, so it must be a fixed name, as both
// callers pass. Each call runs its own query; nothing is kept in the object.
QString columnOfName(const QString& column, const QString& fullName)
{
    return chart::text(mdlDAO::GetScalar(QStringLiteral("SELECT [%1] FROM [m4box] WHERE [pzlbmc]=%2").arg(column, chart::q(fullName))));
}

} // namespace

QString CVoucherType::getAbbreviation() const { return columnOfName(QStringLiteral("lb"), fullName_); }

QString CVoucherType::getAttribute() const { return columnOfName(QStringLiteral("pzlbsx"), fullName_); }

QList<CVoucherType> CVoucherType::getAllFullName()
{
    QList<CVoucherType> types;
    // Words without a full name are left out because the getters find their row by that name
    // alone. The objects carry only the name.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [pzlbmc] FROM [m4box] WHERE NOT IsNull([pzlbmc])"), jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext()) {
        CVoucherType type;
        type.setFullName(chart::text(rs->field(0)));
        types.append(type);
    }
    return types;
}
