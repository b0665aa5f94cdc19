/*
 * Builds the SQL that fills and clears rows of jxckcgcb for a warehouse or an item. The public
 * functions take their months from RebuildMonths and pass each row to one insert helper, whose
 * optional batch argument separates batch layers from average layers. The two rebuilds copy the
 * item's opening stock from jxckcyeb into each month they write, so movements of later months are
 * not part of the result. No function here opens a transaction, so a caller that needs a delete
 * and its inserts to hold together must supply one.
 */
#include "inventory/store/JxcLayers.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"
#include "inventory/costing/mdlJXCPublic.h"
#include "inventory/store/JxcOpenLines.h"
#include "platform/vb/vb.h"

#include <algorithm>
#include <optional>


namespace JxcLayers {

namespace {


// A batch of nullopt leaves the pc column out of the statement altogether, which is how average
// layers are written, while "0" or "1" adds both the column and its value. All values go into one
// arg call, so a "%1" inside an item code is not taken for a placeholder.
void insertLayer(const QString& item, const QString& warehouse, const QString& sl, const QString& dj, const QString& je,
                 const std::optional<QString>& batch, int month)
{
    const QString pc = batch ? QStringLiteral(", [pc]") : QString();
    const QString pcValue = batch ? QStringLiteral(", ") + JxcSql::q(*batch) : QString();
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxckcgcb] ([chdm], [ckdm], [sl], [dj], [je], [fsrq]%1) "
                                      "VALUES (%2, %3, %4, %5, %6, %7%8)")
                           .arg(pc, JxcSql::q(item), JxcSql::q(warehouse), JxcSql::q(sl), JxcSql::q(dj), JxcSql::q(je), JxcSql::q(QString::number(month)), pcValue));
}

QStringList warehouses() { return JxcSql::column(QStringLiteral("SELECT [ckdm] FROM [cangkudingyi] ORDER BY [ckdm]")); }

// The unit cost of an opening row in the module's price decimals as a plain number without trailing
// zeros, "0" without a quantity.
QString unitCost(const QString& quantity, const QString& value)
{
    const std::optional<vb::Scaled> cost = mdlJXCPublic::UnitCost(quantity, value);
    return cost ? KvJxc::OpenLines::quantityText(*cost) : QStringLiteral("0");
}

struct OpeningRow {
    QString warehouse;
    QString js;
    QString jz;
};

// Rows with zero quantity and value are returned too; the callers decide whether those get a
// layer. The figures stay text, so js and jz reach the layer's sl and je unchanged.
QList<OpeningRow> openingStock(const QString& item)
{
    QList<OpeningRow> rows;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm], [js], [jz] FROM [jxckcyeb] WHERE [chdm]=") + JxcSql::q(item));
    for (; !rs->eof(); rs->moveNext())
        rows << OpeningRow{vb::CStr(rs->field(0)), vb::CStr(rs->field(1)), vb::CStr(rs->field(2))};
    return rows;
}

} // namespace

bool IsModuleStarted()
{
    return vb::CBool(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [sfqyjxc] FROM [jxcinitialize]")), false));
}

bool IsAverageMethod(const QString& method)
{
    return method.compare(QStringLiteral("F03"), Qt::CaseInsensitive) == 0
           || method.compare(QStringLiteral("F04"), Qt::CaseInsensitive) == 0;
}

// With the book in month 5, a start in month 3 of the same year gives 5, 4, 3, 2, and a start in
// month 1 gives 5, 4, 3, 2, 1, 13.
QList<int> RebuildMonths()
{
    auto period = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ij], [ue] FROM [qpls]"));
    const int year = int(vb::Val(period->field(0)));
    const int month = int(vb::Val(period->field(1)));
    period->close();
    auto start = mdlDAO::OpenRecordset(QStringLiteral("SELECT [beginyear], [beginue] FROM [jxcinitialize]"));
    const int startYear = start->eof() ? year : int(vb::Val(start->field(0)));
    // A blank or zero start month counts as 1, so the lists below do not run down to month 0.
    const int startMonth = start->eof() ? 1 : std::max(1, int(vb::Val(start->field(1))));
    start->close();
    QList<int> months;
    if (startYear != year) {
        for (int m = month; m >= 1; --m)
            months << m;
        // A start in another year makes the whole current year count, down to the opening month
        // 13.
        months << 13;
    } else if (month < startMonth) {
        // The book has not reached the start month yet: a start in month 4 with the book in month
        // 2 gives 4 and 3.
        months << startMonth << (startMonth == 1 ? 13 : startMonth - 1);
    } else {
        for (int m = month; m >= startMonth; --m)
            months << m;
        months << (startMonth == 1 ? 13 : startMonth - 1);
    }
    return months;
}

// Existing rows are not looked for, so the warehouse must not have layers yet.
void CFDDADD(const QString& warehouse)
{
    const QStringList items =
        JxcSql::column(QStringLiteral("SELECT [chdm] FROM [cunhuodaima] WHERE [chjjfs] IN ('F01','F02','F05') ORDER BY [chdm]"));
    for (int month : RebuildMonths())
        for (const QString& item : items)
            insertLayer(item, warehouse, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                        month);
}

// The item's method is not tested here; the caller must pass only batch-valued items.
void CHDMADD(const QString& item)
{
    const QStringList stores = warehouses();
    for (int month : RebuildMonths())
        for (const QString& warehouse : stores)
            insertLayer(item, warehouse, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                        month);
}

void AddDateGcb(const QString& item)
{
    const bool started = IsModuleStarted();
    const QList<int> months = started ? RebuildMonths() : QList<int>{13};
    const QList<OpeningRow> opening = openingStock(item);
    const QStringList stores = warehouses();
    for (int month : months) {
        // Only the months being rebuilt are cleared; layers under other months stay.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb] WHERE [chdm]=%1 AND [fsrq]=%2")
                               .arg(JxcSql::q(item), JxcSql::q(QString::number(month))));
        for (const OpeningRow& row : opening)
            if (vb::Val(row.js) != 0 || vb::Val(row.jz) != 0)
                insertLayer(item, row.warehouse, row.js, unitCost(row.js, row.jz), row.jz,
                            QStringLiteral("1"), month);
        if (!started)
            continue;
        // This must follow the opening rows: a warehouse that just received batch "1" is skipped,
        // and only one left without a layer gets the empty batch "0".
        for (const QString& warehouse : stores)
            if (!mdlDAO::RecordExists(QStringLiteral("jxckcgcb"), QStringLiteral("[chdm]=%1 AND [ckdm]=%2 AND [fsrq]=%3")
                                                                      .arg(JxcSql::q(item), JxcSql::q(warehouse), JxcSql::q(QString::number(month)))))
                insertLayer(item, warehouse, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("0"), month);
    }
}

void DelDateGcb(const QString& item)
{
    // Unlike AddDateGcb, this clears the item's layers of all months. Before the module starts
    // none are put back, because JxcModuleStart::Start lays the average layers from the opening
    // stock itself.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb] WHERE [chdm]=") + JxcSql::q(item));
    if (!IsModuleStarted())
        return;
    const QList<OpeningRow> opening = openingStock(item);
    for (int month : RebuildMonths())
        for (const OpeningRow& row : opening)
            insertLayer(item, row.warehouse, row.js, unitCost(row.js, row.jz), row.jz, std::nullopt, month);
}

} // namespace JxcLayers
