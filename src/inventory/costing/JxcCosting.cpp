// The costing frame: reads a month's lines and layers, hands each item to its method and writes the
// results back. Layer and line values stay texts as stored; arithmetic on them is exact (vb::Scaled)
// and every value is formatted where it is stored, quantities with the book's quantity decimals,
// unit costs with its price decimals and amounts with two.
#include "inventory/costing/JxcCosting.h"
#include "inventory/costing/JxcCostingMethods.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "inventory/store/JxcSql.h"
#include "platform/error/NumberedError.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

namespace JxcCostingFrame {

using namespace JxcCostingWork;
using JxcSql::foldedCode;
using JxcSql::q;

const QString kCostedTypes = QStringLiteral("'J03','J05','J13','J15','J17','J21','J22','J23','J24','J25','J26','J27','J28','J29'");

QString monthFilter(int year, int month, bool posted, const QString& alias = QStringLiteral("a."))
{
    return QStringLiteral("%1[gzbj]%2 AND Year(%1[fsrq])=%3 AND Month(%1[fsrq])=%4")
        .arg(alias, posted ? QStringLiteral("<>0") : QStringLiteral("=0"), QString::number(year), QString::number(month));
}

QString field(const jet::RecordsetPtr& rs, const char* name) { return JxcSql::text(rs, QString::fromLatin1(name)); }

// The month's lines of the costed types in posting order, grouped by item (the lines of goods no
// longer listed under their own code too).
using MonthLines = QHash<QString, QVector<Line>>;
// The items on the month's lines of every type with their methods, in item-code order.
using MonthItems = QList<QPair<QString, QString>>;

QString normalMethod(const QString& stored) { return vb::Trim(stored).toUpper(); }

// One pass over the month's lines with each line's goods: the items and their methods, and the lines to
// cost with what the run writes back by. Lines of goods no longer listed are read for the documents'
// totals but name no item. The statement sorts nothing, so that the engine takes the month's headers
// first and finds their lines by key; the lines are put in posting order here.
void readMonth(int year, int month, bool posted, const QString& onlyItem, MonthItems* items, MonthLines& lines)
{
    QString sql = QStringLiteral(
                      "SELECT b.[hwdm], a.[djlx], a.[dh], a.[fsrq], a.[smallid], a.[cka], a.[ckb], b.[sxh], b.[sl], b.[dj], "
                      "b.[je], b.[pc], b.[zzse], b.[qian], b.rowid, c.[chdm], c.[chjjfs], a.rowid FROM ([jxcgczb] AS a "
                      "INNER JOIN [jxcgcfb] AS b ON a.[djlx]=b.[djlx] AND a.[dh]=b.[dh]) LEFT JOIN [cunhuodaima] AS c "
                      "ON b.[hwdm]=c.[chdm] WHERE %1")
                      .arg(monthFilter(year, month, posted));
    if (!items)
        sql += QStringLiteral(" AND a.[djlx] IN (%1)").arg(kCostedTypes);
    if (!onlyItem.isNull())
        sql += QStringLiteral(" AND b.[hwdm]=") + q(onlyItem);
    static const QSet<QString> costedTypes = [] {
        QSet<QString> types;
        for (const QString& quoted : kCostedTypes.split(u','))
            types.insert(quoted.mid(1, 3));
        return types;
    }();
    QHash<QString, int> itemAt; // folded code: its place in items
    auto rs = mdlDAO::OpenRecordset(sql);
    // The columns by their place in the SELECT above: a hundred thousand lines read eighteen fields each.
    const auto text = [&rs](int column) { return vb::Trim(vb::CStr(vb::Nz(rs->field(column), QString()))); };
    QString lastItem;
    QVector<Line>* itemLines = nullptr;
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = text(0);
        if (items && !vb::IsNull(rs->field(15))) {
            const QString folded = foldedCode(code);
            if (!itemAt.contains(folded)) {
                itemAt.insert(folded, int(items->size()));
                items->append({code, normalMethod(text(16))});
            }
        }
        Line l;
        l.type = text(1).toUpper();
        if (!costedTypes.contains(l.type))
            continue;
        l.dh = vb::CStr(vb::Nz(rs->field(2), QString()));
        l.date = text(3);
        l.smallid = vb::Val(rs->field(4));
        l.cka = text(5);
        l.ckb = text(6);
        l.sxh = QString::number(static_cast<qint64>(vb::Val(rs->field(7))));
        l.sl = text(8);
        l.dj = text(9);
        l.je = text(10);
        l.pc = text(11);
        l.zzse = text(12);
        l.qianStored = text(13);
        l.rowid = rs->field(14).toLongLong();
        l.documentRowid = rs->field(17).toLongLong();
        if (!itemLines || code != lastItem) {
            lastItem = code;
            itemLines = &lines[code];
        }
        itemLines->append(std::move(l));
    }
    for (QVector<Line>& itemLines : lines) {
        std::stable_sort(itemLines.begin(), itemLines.end(), [](const Line& a, const Line& b) {
            return a.smallid != b.smallid ? a.smallid < b.smallid : a.sxh.toLongLong() < b.sxh.toLongLong();
        });
    }
    if (items) {
        std::sort(items->begin(), items->end(), [](const auto& a, const auto& b) { return foldedCode(a.first) < foldedCode(b.first); });
    }
}

// Books converted from before receipt dates were kept have no rkrq until a later upgrade step.
bool layersHaveReceiptDates() { return mdlDAO::FieldExists(QStringLiteral("jxckcgcb"), QStringLiteral("rkrq")); }

QHash<QString, QVector<Layer>> readLayers(int month, const QString& onlyItem)
{
    QString sql = QStringLiteral("SELECT [chdm], [ckdm], [sl], [dj], [je], [pc]%1 FROM [jxckcgcb] WHERE [fsrq]=%2")
                      .arg(layersHaveReceiptDates() ? QStringLiteral(", [rkrq]") : QString(), q(QString::number(month)));
    if (!onlyItem.isNull())
        sql += QStringLiteral(" AND [chdm]=") + q(onlyItem);
    QHash<QString, QVector<Layer>> out;
    auto rs = mdlDAO::OpenRecordset(sql);
    // by their place in the SELECT above
    const auto text = [&rs](int column) { return vb::Trim(vb::CStr(vb::Nz(rs->field(column), QString()))); };
    const bool withDates = rs->fieldCount() > 6;
    for (; !rs->eof(); rs->moveNext())
        out[text(0)].append(Layer{text(1), text(2), text(3), text(4), text(5), withDates ? text(6) : QString()});
    return out;
}

// The price adjustments' places in the posting order: they cut the month into the segments of the
// monthly average.
QList<double> readCuts(int year, int month, bool posted)
{
    QList<double> cuts;
    const QString sql = QStringLiteral("SELECT DISTINCT Val(a.[smallid]) AS [n] FROM [jxcgczb] AS a WHERE a.[djlx]='J27' AND ") +
                        monthFilter(year, month, posted);
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        cuts.append(vb::Val(rs->field(QStringLiteral("n"))));
    std::sort(cuts.begin(), cuts.end());
    return cuts;
}

QStringList warehouseOrder()
{
    QStringList codes;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [ckdm] FROM [cangkudingyi] ORDER BY [ckdm]")); !rs->eof(); rs->moveNext())
        codes.append(field(rs, "ckdm"));
    return codes;
}

bool isCostingMethod(const QString& method)
{
    static const QSet<QString> methods{QStringLiteral("F01"), QStringLiteral("F02"), QStringLiteral("F03"),
                                       QStringLiteral("F04"), QStringLiteral("F05")};
    return methods.contains(method);
}

// Item code → method of the items on the month's lines (every type), in item-code order.
MonthItems monthItems(int year, int month, bool posted)
{
    const QString sql = QStringLiteral("SELECT DISTINCT b.[hwdm], c.[chjjfs] FROM ([jxcgczb] AS a INNER JOIN [jxcgcfb] AS b "
                                       "ON a.[djlx]=b.[djlx] AND a.[dh]=b.[dh]) INNER JOIN [cunhuodaima] AS c ON b.[hwdm]=c.[chdm] "
                                       "WHERE %1 ORDER BY b.[hwdm]")
                            .arg(monthFilter(year, month, posted));
    MonthItems items;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        items.append({field(rs, "hwdm"), normalMethod(field(rs, "chjjfs"))});
    return items;
}

void costByMethod(const QString& method, Item& item, const Context& ctx)
{
    if (method == QLatin1String("F01"))
        CostLots(item, ctx, false);
    else if (method == QLatin1String("F02"))
        CostLots(item, ctx, true);
    else if (method == QLatin1String("F03"))
        CostMonthlyAverage(item, ctx);
    else if (method == QLatin1String("F04"))
        CostMovingAverage(item, ctx);
    else if (method == QLatin1String("F05"))
        CostBatches(item, ctx);
}

// Lot and batch layers are stored warehouse by warehouse in code order (a warehouse no longer defined
// loses its layers); lots are numbered afresh, batches keep their numbers. Average rows keep their order.
QVector<Layer> layersToStore(const QString& method, const QVector<Layer>& layers, const QStringList& warehouses)
{
    if (method == QLatin1String("F03") || method == QLatin1String("F04"))
        return layers;
    const bool lots = method != QLatin1String("F05");
    QVector<Layer> out;
    for (const QString& warehouse : warehouses) {
        int number = 0;
        for (const Layer& layer : layers) {
            if (!SameCode(layer.ckdm, warehouse))
                continue;
            Layer stored = layer;
            stored.ckdm = warehouse;
            if (lots)
                stored.pc = QString::number(++number);
            out.append(stored);
        }
    }
    return out;
}

void deleteLayers(const QStringList& items, int month)
{
    constexpr int kChunk = 400;
    for (int i = 0; i < items.size(); i += kChunk) {
        QStringList quoted;
        for (const QString& item : items.mid(i, kChunk))
            quoted << q(item);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb] WHERE [fsrq]=%1 AND [chdm] IN (%2)")
                               .arg(q(QString::number(month)), quoted.join(QLatin1Char(','))));
    }
}

// The writes of a costing run, each kept prepared for its tens of thousands of rows.
class Writer {
public:
    explicit Writer(bool withDates)
        : insertLayer_(mdlDAO::PrepareSql(
              withDates ? QStringLiteral("INSERT INTO [jxckcgcb] ([chdm],[ckdm],[sl],[dj],[je],[pc],[fsrq],[rkrq]) "
                                         "VALUES ('','','','','','','','')")
                        : QStringLiteral("INSERT INTO [jxckcgcb] ([chdm],[ckdm],[sl],[dj],[je],[pc],[fsrq]) VALUES ('','','','','','','')"))),
          withDates_(withDates)
    {
    }

    void insertLayers(const QString& item, int month, const QVector<Layer>& layers)
    {
        const QString fsrq = QString::number(month);
        std::vector<QVariant> values;
        for (const Layer& layer : layers) {
            values = {BoundText(item), BoundText(layer.ckdm), BoundText(layer.sl), BoundText(layer.dj),
                      BoundText(layer.je), BoundText(layer.pc), fsrq};
            if (withDates_)
                values.push_back(BoundText(layer.rkrq));
            insertLayer_->execute(values);
        }
    }

    // The columns costing set on the line, found by its row: a price adjustment's lines share their
    // number, one for each warehouse revalued.
    void writeLine(const Line& line)
    {
        const std::optional<QString>* sets[] = {&line.newDj, &line.newJe, &line.danjia, &line.qian};
        int shape = 0;
        std::vector<QVariant> values;
        for (int k = 0; k < 4; ++k) {
            if (*sets[k]) {
                shape |= 1 << k;
                values.push_back(BoundText(**sets[k]));
            }
        }
        if (shape == 0)
            return;
        values.push_back(line.rowid);
        lineUpdate(shape).execute(values);
    }

    void writeTotal(qint64 documentRowid, const vb::Cents& total)
    {
        if (!updateTotal_)
            updateTotal_ = mdlDAO::PrepareSql(QStringLiteral("UPDATE [jxcgczb] SET [zhj]='' WHERE rowid=0"));
        updateTotal_->execute({QString::number(total.cents()), documentRowid});
    }

private:
    jet::PreparedStatement& lineUpdate(int shape)
    {
        jet::PreparedStatementPtr& kept = lineUpdates_[size_t(shape)];
        if (!kept) {
            static const char* const columns[] = {"[dj]=''", "[je]=''", "[danjia]=''", "[qian]=''"};
            QStringList sets;
            for (int k = 0; k < 4; ++k) {
                if (shape & (1 << k))
                    sets << QString::fromLatin1(columns[k]);
            }
            kept = mdlDAO::PrepareSql(QStringLiteral("UPDATE [jxcgcfb] SET %1 WHERE rowid=0").arg(sets.join(u',')));
        }
        return *kept;
    }

    jet::PreparedStatementPtr insertLayer_;
    bool withDates_;
    std::array<jet::PreparedStatementPtr, 16> lineUpdates_;
    jet::PreparedStatementPtr updateTotal_;
};

// Costs the items given (code, method) over the month's lines read and writes the results back; the
// lines of the items costed are taken from `lines` into the items returned.
QList<Item> costItems(const MonthItems& items, MonthLines& lines, int year, int month, bool posted, const QString& onlyItem,
                      Writer& writer)
{
    if (std::none_of(items.cbegin(), items.cend(), [](const auto& item) { return isCostingMethod(item.second); }))
        return {};
    Context ctx;
    ctx.digits = JxcCosting::Digits::Read();
    if (!ctx.digits.ok())
        throw errors::NumberedError(5, JxcCosting::PostingRefusal(year, month), QStringLiteral("mdlJXCPublic"));
    ctx.cuts = readCuts(year, month, posted);
    auto layers = readLayers(month, onlyItem);
    const QStringList warehouses = warehouseOrder();

    QList<Item> costed;
    QStringList codes;
    for (const auto& [code, method] : items) {
        if (!isCostingMethod(method))
            continue;
        Item item{code, method, layers.take(code), lines.take(code)};
        costByMethod(method, item, ctx);
        costed.append(std::move(item));
        codes.append(code);
    }
    deleteLayers(codes, month);
    for (const Item& item : costed) {
        writer.insertLayers(item.code, month, layersToStore(item.method, item.layers, warehouses));
        for (const Line& line : item.lines)
            writer.writeLine(line);
    }
    return costed;
}

void costMonth(int year, int month, bool posted)
{
    MonthItems items;
    MonthLines lines;
    readMonth(year, month, posted, QString(), &items, lines);
    Writer writer(layersHaveReceiptDates());
    costItems(items, lines, year, month, posted, QString(), writer);
}

void costOneItem(const QString& item, const QString& method, int month, bool posted, const QString& year)
{
    const int y = static_cast<int>(vb::Val(year));
    MonthLines lines;
    readMonth(y, month, posted, item, nullptr, lines);
    Writer writer(layersHaveReceiptDates());
    costItems({{item, method}}, lines, y, month, posted, item, writer);
}

// The totals (zhj, in cents) of the month's issue documents from their lines as costing left them:
// what a line stores after the run, its cost (qian) or for a material return its amount (je).
void writeTotals(const QList<Item>& costed, const MonthLines& uncosted, Writer& writer)
{
    static const QSet<QString> byCost{QStringLiteral("J05"), QStringLiteral("J13"), QStringLiteral("J21"), QStringLiteral("J24"),
                                      QStringLiteral("J26"), QStringLiteral("J27"), QStringLiteral("J29")};
    QHash<qint64, vb::Cents> totals;
    const auto add = [&](const Line& line) {
        if (line.type == QLatin1String("J22"))
            totals[line.documentRowid] += vb::Cents::fromScaled(ReadNumber(line.newJe ? *line.newJe : line.je));
        else if (byCost.contains(line.type))
            totals[line.documentRowid] += vb::Cents::fromScaled(ReadNumber(line.qian ? *line.qian : line.qianStored));
    };
    for (const Item& item : costed)
        std::for_each(item.lines.cbegin(), item.lines.cend(), add);
    for (const QVector<Line>& lines : uncosted)
        std::for_each(lines.cbegin(), lines.cend(), add);
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
        writer.writeTotal(it.key(), it.value());
}

} // namespace JxcCostingFrame

namespace JxcCostingWork {

void WriteDocumentTotals(int year, int month, bool posted, const QString& types, const QString& column)
{
    using JxcCostingFrame::monthFilter;
    const QString sql = QStringLiteral("SELECT a.[djlx], a.[dh], b.[%1] AS [v] FROM [jxcgczb] AS a INNER JOIN [jxcgcfb] AS b "
                                       "ON a.[djlx]=b.[djlx] AND a.[dh]=b.[dh] WHERE %2 AND a.[djlx] IN (%3)")
                            .arg(column, monthFilter(year, month, posted), types);
    QHash<QPair<QString, QString>, vb::Cents> totals;
    auto rs = mdlDAO::OpenRecordset(sql);
    // by their place in the SELECT above
    for (; !rs->eof(); rs->moveNext()) {
        const auto key = qMakePair(vb::CStr(rs->field(0)), vb::CStr(rs->field(1)));
        totals[key] += vb::Cents::fromScaled(ReadNumber(vb::Trim(vb::CStr(vb::Nz(rs->field(2), QString())))));
    }
    const auto update = mdlDAO::PrepareSql(QStringLiteral("UPDATE [jxcgczb] SET [zhj]='' WHERE [djlx]='' AND [dh]=''"));
    for (auto it = totals.cbegin(); it != totals.cend(); ++it) {
        update->execute({QString::number(it.value().cents()), BoundText(it.key().first),
                         BoundText(it.key().second)});
    }
}

} // namespace JxcCostingWork

namespace JxcCosting {

using namespace JxcCostingFrame;

int readDigits(const QString& column)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [%1] FROM [jxcinitialize]").arg(column));
    if (rs->eof())
        return -1;
    const QString setting = JxcSql::text(rs, column);
    if (setting.size() != 1 || !setting.at(0).isDigit() || setting.at(0).unicode() > u'9')
        return -1;
    return setting.toInt();
}

Digits Digits::Read()
{
    return Digits{readDigits(QStringLiteral("chslxsws")), readDigits(QStringLiteral("chdjxsws"))};
}

// The refusal for the month's items as monthItems lists them, so a posting reads them only once.
QString refusalFor(const QList<QPair<QString, QString>>& items)
{
    const Digits digits = Digits::Read();
    if (digits.quantity < 0)
        return QStringLiteral("存货数量小数位数的设置不在0至9之间，不能过账！请先在进销存初始设置中改正。");
    if (digits.price < 0)
        return QStringLiteral("存货单价小数位数的设置不在0至9之间，不能过账！请先在进销存初始设置中改正。");
    QStringList unpriced;
    for (const auto& [code, method] : items) {
        if (!isCostingMethod(method))
            unpriced << code;
    }
    if (!unpriced.isEmpty())
        return QStringLiteral("下列存货没有设置计价方法，不能过账：\n") + unpriced.join(QStringLiteral("、"));
    return {};
}

QString PostingRefusal(int year, int month) { return refusalFor(monthItems(year, month, false)); }

bool HasUnpostedDocuments(int year, int month)
{
    return mdlDAO::RecordExists(
        QStringLiteral("jxcgczb"),
        QStringLiteral("%1 AND [djlx] IN ('J01','J02','J03','J04','J05','J06','J11','J12','J13','J14','J15','J16','J17',"
                       "'J21','J22','J23','J24','J25','J26','J27','J28','J29')")
            .arg(monthFilter(year, month, false, QString())));
}

vb::Cents PostedIssueCost(int year, int month)
{
    const QString sql = QStringLiteral("SELECT b.[qian] FROM [jxcgczb] AS a INNER JOIN [jxcgcfb] AS b ON a.[djlx]=b.[djlx] "
                                       "AND a.[dh]=b.[dh] WHERE %1 AND a.[djlx] IN ('J05','J13','J21','J26','J29','J27')")
                            .arg(monthFilter(year, month, true));
    vb::Cents sum;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        sum += vb::Cents::fromScaled(ReadNumber(JxcSql::text(rs, QStringLiteral("qian"))));
    return sum;
}

void CopyLayersToMonth(int fromMonth, int toMonth)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [jxckcgcb] ([fsrq],[chdm],[sl],[dj],[je],[ckdm],[pc]) "
                                      "SELECT %1,[chdm],[sl],[dj],[je],[ckdm],[pc] FROM [jxckcgcb] WHERE [fsrq]=%2")
                           .arg(q(QString::number(toMonth)), q(QString::number(fromMonth))));
}

void CostMonth(int year, int month, bool posted) { costMonth(year, month, posted); }

void postMonthInTransaction(int year, int month)
{
    MonthItems items;
    MonthLines lines;
    readMonth(year, month, false, QString(), &items, lines);
    const QString refusal = refusalFor(items);
    if (!refusal.isEmpty())
        throw errors::NumberedError(5, refusal, QStringLiteral("KV_过帐"));
    Writer writer(layersHaveReceiptDates());
    const QList<Item> costed = costItems(items, lines, year, month, false, QString(), writer);
    writeTotals(costed, lines, writer);
    // Only the documents: the carry-forward rows that share the table keep their own flags.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [gzbj]=True WHERE %1 AND [djlx] IN (%2)")
                           .arg(monthFilter(year, month, false, QString()),
                                QStringLiteral("'J01','J02','J03','J04','J05','J06','J07','J08','J09','J10','J11','J12','J13',"
                                               "'J14','J15','J16','J17','J18','J19','J20','J21','J22','J23','J24','J25','J26',"
                                               "'J27','J28','J29'")));
}

void PostMonth(int year, int month)
{
    // The items are read inside the run, so that documents another operator saves meanwhile are either
    // costed and marked here or left for the next run; two runs at once would cost the same documents twice.
    const auto ran = mdlDAO::runExclusiveRetryingTransaction(QStringLiteral("inventory costing"), [&] {
        postMonthInTransaction(year, month);
        return true;
    });
    if (!ran)
        throw errors::NumberedError(5, QStringLiteral("其他用户正在进行进销存过账，请稍后再试！"), QStringLiteral("KV_过帐"));
}

} // namespace JxcCosting

namespace mdlJXCPublic {

void CostItemFifo(const QString& item, int month, bool posted, const QString& year)
{
    JxcCostingFrame::costOneItem(item, QStringLiteral("F01"), month, posted, year);
}
void CostItemLifo(const QString& item, int month, bool posted, const QString& year)
{
    JxcCostingFrame::costOneItem(item, QStringLiteral("F02"), month, posted, year);
}
void CostItemMonthlyAverage(const QString& item, int month, bool posted, const QString& year)
{
    JxcCostingFrame::costOneItem(item, QStringLiteral("F03"), month, posted, year);
}
void CostItemMovingAverage(const QString& item, int month, bool posted, const QString& year)
{
    JxcCostingFrame::costOneItem(item, QStringLiteral("F04"), month, posted, year);
}
void CostItemByBatch(const QString& item, int month, bool posted, const QString& year)
{
    JxcCostingFrame::costOneItem(item, QStringLiteral("F05"), month, posted, year);
}

} // namespace mdlJXCPublic
