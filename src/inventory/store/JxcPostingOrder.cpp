/*
 * Builds the month's condition on jxcgczb and numbers documents in smallid, in the order given,
 * starting behind the largest number of the month's posted rows (gzbj<>0) of the listed kinds.
 */
#include "inventory/store/JxcPostingOrder.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"
#include "platform/vb/vb.h"

namespace JxcPostingOrder {

const QString kListedTypes = QStringLiteral("'J03','J05','J13','J15','J17','J21','J22','J23','J24','J25','J26','J27','J28','J29'");

QString MonthFilter(int year, int month, const QString& extra)
{
    return QStringLiteral("Year([fsrq])=%1 AND Month([fsrq])=%2 AND %3").arg(QString::number(year), QString::number(month), extra);
}

void Store(int year, int month, const QList<Listed>& documents)
{
    mdlDAO::runInTransaction([&] {
        // Val makes Max compare numbers; as text "9" would beat "10".
        const QVariant largest = mdlDAO::GetScalar(
            QStringLiteral("SELECT Max(Val([smallid])) FROM [jxcgczb] WHERE %1")
                .arg(MonthFilter(year, month, QStringLiteral("[gzbj]<>0 AND [djlx] IN (%1)").arg(kListedTypes))));
        // Null, when nothing is posted yet, counts as 0, so numbering starts at 1; after a largest
        // number of 7 it goes on with 8.
        qint64 n = static_cast<qint64>(vb::Val(vb::Nz(largest, 0)));
        for (const Listed& document : documents)
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [smallid]=%1 WHERE [djlx]=%2 AND Val([id])=%3")
                                   .arg(QString::number(++n), JxcSql::q(document.djlx), vb::CStr(document.id)));
    });
}

} // namespace JxcPostingOrder
