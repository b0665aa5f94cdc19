// The cost layers outside the posting run: re-costing a posted month, and the year roll that makes
// December's layers the new year's opening ("13") and month 1, with the opening stock (jxckcyeb)
// summed from them. Neither begins a transaction; the caller's holds the whole change.
#include "inventory/costing/JxcCosting.h"
#include "inventory/costing/JxcCostingMethods.h"
#include "inventory/store/JxcLayers.h"
#include "inventory/costing/mdlJXCPublic.h"

#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"

#include <algorithm>

namespace JxcCostingYear {

using namespace JxcCostingWork;
using JxcSql::q;

// js takes the summed quantity and jz the summed value of one warehouse, as text ready for the
// jxckcyeb columns of the same names.
struct OpeningRow {
    QString ckdm, js, jz;
};

// One item's opening layers after the roll's tidying, and its opening-stock rows.
struct Rolled {
    // What store() writes for one item. The two lists need not match: a layer can stand without an
    // opening row, as the zero batches do.
    QVector<Layer> layers;
    QVector<OpeningRow> opening;
};

// Both figures must be zero. A layer of quantity 0 that still carries 0.05 of value is kept, so
// that value is not lost in the roll. Text that is no number reads as 0, so a blank layer counts
// as empty.
bool isEmptyLayer(const Layer& layer) { return ReadNumber(layer.sl).isZero() && ReadNumber(layer.je).isZero(); }

// Carries number 1, so it stands as the warehouse's first lot or batch. The date stays unset and
// is written as empty text.
Layer zeroLayer(const QString& warehouse)
{
    return Layer{warehouse, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QString()};
}

// Lots: empty ones go, the rest are numbered 1, 2, … per warehouse; a warehouse left without a lot
// keeps a zero lot. Warehouses the item never had get nothing; layers of undefined warehouses stay.
Rolled renumberLots(const QVector<Layer>& layers, const QStringList& warehouses)
{
    // Layers whose warehouse is not in the list are copied first, with their old numbers and even
    // when empty. They get no opening row, so their figures do not enter jxckcyeb.
    Rolled out;
    for (const Layer& layer : layers) {
        if (!std::any_of(warehouses.cbegin(), warehouses.cend(), [&](const QString& w) { return SameCode(w, layer.ckdm); }))
            out.layers.append(layer);
    }
    for (const QString& warehouse : warehouses) {
        QVector<Layer> own;
        for (const Layer& layer : layers) {
            if (SameCode(layer.ckdm, warehouse))
                own.append(layer);
        }
        if (own.isEmpty())
            continue;
        // Compared as numbers, so lot 10 follows lot 9, which text order would reverse. The sort
        // is stable: lots with equal numbers keep the order in which they were read.
        std::stable_sort(own.begin(), own.end(), [](const Layer& a, const Layer& b) { return ReadNumber(a.pc) < ReadNumber(b.pc); });
        vb::Scaled quantity, value;
        int n = 0;
        for (Layer layer : own) {
            quantity += ReadNumber(layer.sl);
            value += ReadNumber(layer.je);
            if (isEmptyLayer(layer))
                continue;
            // Numbers close up over the dropped lots: 2, 5 and 7 with 5 empty become 1 and 2. The
            // loop variable is a copy, so the layers passed in keep their numbers.
            layer.pc = QString::number(++n);
            out.layers.append(layer);
        }
        // Written even when every lot was empty; the warehouse then has an opening row of zero
        // beside its zero lot.
        out.opening.append(OpeningRow{warehouse, PlainNumber(quantity), PlainNumber(value)});
        if (n == 0)
            out.layers.append(zeroLayer(warehouse));
    }
    return out;
}

// Batches: empty ones go; every warehouse gets its opening stock summed from its batches, or a zero
// batch 1 where it holds none.
Rolled tidyBatches(const QVector<Layer>& layers, const QStringList& warehouses)
{
    // Unlike lots, batches keep their own numbers. Empty ones are dropped first, whatever their
    // warehouse, so the sums below run over the remaining batches only.
    Rolled out;
    for (const Layer& layer : layers) {
        if (!isEmptyLayer(layer))
            out.layers.append(layer);
    }
    for (const QString& warehouse : warehouses) {
        vb::Scaled quantity, value;
        bool any = false;
        for (const Layer& layer : out.layers) {
            if (SameCode(layer.ckdm, warehouse)) {
                quantity += ReadNumber(layer.sl);
                value += ReadNumber(layer.je);
                any = true;
            }
        }
        // The presence of a batch decides, not the sum: batches of 5 and -5 still give an opening
        // row of quantity 0. A warehouse without batches gets the zero batch but no opening row.
        if (any)
            out.opening.append(OpeningRow{warehouse, PlainNumber(quantity), PlainNumber(value)});
        else
            out.layers.append(zeroLayer(warehouse));
    }
    return out;
}

// Copies each layer's quantity and value as stored into one opening row, without summing or
// reformatting. The layers stay unchanged, which is why rollItems tells store() to leave them in
// place.
Rolled averageOpening(const QVector<Layer>& layers)
{
    Rolled out{layers, {}};
    for (const Layer& layer : layers)
        out.opening.append(OpeningRow{layer.ckdm, layer.sl, layer.je});
    return out;
}

QStringList warehouses()
{
    QStringList codes;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm] FROM [cangkudingyi] ORDER BY [ckdm]")); !rs->eof(); rs->moveNext())
        codes.append(JxcSql::text(rs, QStringLiteral("ckdm")));
    return codes;
}

// Groups the layers of period '13' by item code. A null onlyItem reads all items; an empty string
// that is not null still filters, for the empty code.
QHash<QString, QVector<Layer>> openingLayers(const QString& onlyItem)
{
    QString sql = QStringLiteral("SELECT [chdm], [ckdm], [sl], [dj], [je], [pc], [rkrq] FROM [jxckcgcb] WHERE [fsrq]='13'");
    if (!onlyItem.isNull())
        sql += QStringLiteral(" AND [chdm]=") + q(onlyItem);
    QHash<QString, QVector<Layer>> out;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        auto f = [&](const char* name) { return JxcSql::text(rs, QString::fromLatin1(name)); };
        out[f("chdm")].append(Layer{f("ckdm"), f("sl"), f("dj"), f("je"), f("pc"), f("rkrq")});
    }
    return out;
}

// Deletes in groups of 400 codes to bound the length of each statement: 1000 items take three, of
// 400, 400 and 200. The filter goes directly before [chdm], so one that is not empty must end in
// "AND ". An empty item list runs nothing.
void deleteForItems(const QString& table, const QString& filter, const QStringList& items)
{
    constexpr int kChunk = 400;
    for (int i = 0; i < items.size(); i += kChunk) {
        QStringList quoted;
        for (const QString& item : items.mid(i, kChunk))
            quoted << q(item);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1] WHERE %2[chdm] IN (%3)").arg(table, filter, quoted.join(QLatin1Char(','))));
    }
}

// Replaces the opening layers and the opening stock of the items with their rolled state.
void store(const QList<QPair<QString, Rolled>>& rolled, bool layersChanged)
{
    // The old rows of all the items go before any new one is written. An item whose rolled state
    // is empty therefore ends up without rows.
    QStringList items;
    for (const auto& [item, r] : rolled)
        items << item;
    deleteForItems(QStringLiteral("jxckcyeb"), QString(), items);
    if (layersChanged)
        deleteForItems(QStringLiteral("jxckcgcb"), QStringLiteral("[fsrq]='13' AND "), items);
    // The literals in VALUES mark the places of the bound values. execute() passes one for each in
    // column order, '13' included, so columns, literals and arguments must change together.
    const auto insertOpening = mdlDAO::PrepareSql(QStringLiteral("INSERT INTO [jxckcyeb] ([chdm],[ckdm],[js],[jz]) VALUES ('','','','')"));
    const auto insertLayer = layersChanged ? mdlDAO::PrepareSql(QStringLiteral("INSERT INTO [jxckcgcb] ([chdm],[ckdm],[sl],[dj],[je],[pc],[fsrq],[rkrq]) "
                                                                                "VALUES ('','','','','','','13','')"))
                                           : nullptr;
    for (const auto& [item, r] : rolled) {
        for (const OpeningRow& row : r.opening)
            insertOpening->execute({BoundText(item), BoundText(row.ckdm), BoundText(row.js), BoundText(row.jz)});
        if (!insertLayer)
            continue;
        for (const Layer& layer : r.layers) {
            insertLayer->execute({BoundText(item), BoundText(layer.ckdm), BoundText(layer.sl), BoundText(layer.dj),
                                  BoundText(layer.je), BoundText(layer.pc), QStringLiteral("13"), BoundText(layer.rkrq)});
        }
    }
}

enum class RollKind { Lots, Average, Batches, None };

// Ignores case and surrounding blanks, so " f05" is Batches. An unknown method gives None, which
// no roll asks for, so such an item is passed over.
RollKind kindOf(const QString& method)
{
    const QString m = vb::Trim(method).toUpper();
    if (m == QLatin1String("F01") || m == QLatin1String("F02"))
        return RollKind::Lots;
    if (m == QLatin1String("F03") || m == QLatin1String("F04"))
        return RollKind::Average;
    if (m == QLatin1String("F05"))
        return RollKind::Batches;
    return RollKind::None;
}

// Tidies the opening layers of the items of one kind (all items when `onlyItem` is null).
void rollItems(RollKind kind, const QString& onlyItem)
{
    QString sql = QStringLiteral("SELECT [chdm], [chjjfs] FROM [cunhuodaima]");
    if (!onlyItem.isNull())
        sql += QStringLiteral(" WHERE [chdm]=") + q(onlyItem);
    sql += QStringLiteral(" ORDER BY [chdm]");
    // The layers and warehouses are read up front, and store() runs only after the item loop, so
    // nothing is deleted while it is still being read.
    const auto layers = openingLayers(onlyItem);
    const QStringList stores = warehouses();
    QList<QPair<QString, Rolled>> rolled;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString item = JxcSql::text(rs, QStringLiteral("chdm"));
        if (kindOf(JxcSql::text(rs, QStringLiteral("chjjfs"))) != kind)
            continue;
        // An item without layers gives an empty list. As lots it then gets nothing, but as batches
        // it gets a zero batch in every warehouse.
        const QVector<Layer> own = layers.value(item);
        if (kind == RollKind::Lots)
            rolled.append({item, renumberLots(own, stores)});
        else if (kind == RollKind::Batches)
            rolled.append({item, tidyBatches(own, stores)});
        else
            rolled.append({item, averageOpening(own)});
    }
    store(rolled, kind != RollKind::Average);
}

} // namespace JxcCostingYear

namespace mdlJXCPublic {

using namespace JxcCostingYear;

void RecostPostedMonth(int month, const QString& year)
{
    const int y = static_cast<int>(vb::Val(year));
    // Costing comes first because the document totals are summed from the qian it writes on the
    // lines.
    JxcCosting::CostMonth(y, month, true);
    // The returns and cash sales keep their totals: only what re-costing changes is summed again.
    WriteDocumentTotals(y, month, true, QStringLiteral("'J05','J13','J21','J24','J26','J27','J29'"), QStringLiteral("qian"));
}

void RenumberLayersForNewYear(const QString& item) { rollItems(RollKind::Lots, item); }

void TidyBatchLayersForNewYear(const QString& item) { rollItems(RollKind::Batches, item); }

void RollCostLayersToNewYear(const QString& /*closedYear*/)
{
    if (!JxcLayers::IsModuleStarted())
        return;
    // The order matters: the other periods must go before '12' is relabelled '13', or the second
    // deletion would take December's layers as well.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb] WHERE [fsrq]='13'"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb] WHERE [fsrq]<>'12'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxckcgcb] SET [fsrq]='13'"));
    // These read the layers under '13', so they must follow the relabelling. An item has one
    // method and falls into at most one of the three passes, so their order among themselves is
    // free.
    rollItems(RollKind::Lots, QString());
    rollItems(RollKind::Average, QString());
    rollItems(RollKind::Batches, QString());
    // Comes last so that month 1 copies the tidied layers. No filter is needed, since every row
    // carries '13' at this point.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxckcgcb] ([fsrq],[chdm],[sl],[dj],[je],[ckdm],[pc]) "
                                      "SELECT '1',[chdm],[sl],[dj],[je],[ckdm],[pc] FROM [jxckcgcb]"));
}

} // namespace mdlJXCPublic
