#include "assets/store/ChangeListRows.h"

#include "assets/store/AssetTables.h"
#include "assets/store/ChangeRecords.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>


namespace ChangeListRows {

using ChangeRecords::Col;
using ChangeRecords::IsoDate;
using ChangeRecords::NonZero;
using ChangeRecords::RowOf;

QList<QStringList> OfPeriod(const QString& period)
{
    QList<QStringList> rows;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("select * from gdzcmxb where fposted=false and fperiod=%1 order by pzzz,cint(pzzh)").arg(mdlDAO::QuoteSql(period)));
    QHash<QString, bool> increases; // a change method's direction, asked once per method
    for (int p = 0; !rs->eof(); rs->moveNext(), ++p) {
        const QVariantMap r = RowOf(*rs);
        const QString pad(p, u' ');
        QStringList cells(11);
        cells[0] = IsoDate(Col(r, "rzrq")) + pad;
        cells[1] = Col(r, "pzzz").trimmed() + u'-' + Col(r, "pzzh").trimmed() + pad;
        cells[2] = Col(r, "zhaiyao") + pad;
        cells[3] = Col(r, "daima") + pad;
        cells[4] = Col(r, "mingcheng") + pad;
        cells[5] = Col(r, "bdfs") + pad;
        const QString kind = AssetTables::ChangeKind(Col(r, "bdfs"));
        const auto grouped = [&](const char* c) {
            const vb::Cents v = vb::ValCents(QString(Col(r, c)).remove(u','));
            return (v < vb::Cents() ? -v : v).toGrouped();
        };
        if (kind == QStringLiteral("增加")) {
            cells[6] = pad + Col(r, "benweibi");
            if (NonZero(Col(r, "dfljzj")))
                cells[9] = pad + Col(r, "dfljzj");
        } else if (kind == QStringLiteral("减少")) {
            cells[7] = pad + Col(r, "dfbenweibi");
            if (NonZero(Col(r, "ljzj")))
                cells[8] = pad + Col(r, "ljzj");
        } else {
            const QString method = AssetTables::ChangeMethod(Col(r, "bdfs"));
            auto known = increases.constFind(method);
            if (known == increases.cend())
                known = increases.insert(method, vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT style FROM gdzcbdb WHERE name = ")
                                                                                        + mdlDAO::QuoteSql(method)),
                                                                  false)));
            const bool increase = *known;
            if (increase)
                cells[6] = pad + grouped("benweibi");
            else
                cells[7] = pad + grouped("dfbenweibi");
            if (increase && NonZero(Col(r, "dfljzj")))
                cells[9] = pad + grouped("dfljzj");
            if (!increase && NonZero(Col(r, "ljzj")))
                cells[8] = pad + grouped("ljzj");
        }
        if (NonZero(Col(r, "jingzhi")))
            cells[10] = pad + grouped("jingzhi");
        rows << cells;
    }
    return rows;
}

} // namespace ChangeListRows
