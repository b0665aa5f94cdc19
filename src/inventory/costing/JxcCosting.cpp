// The costing frame: reads a month's lines and layers, hands each item to its method and writes the
// results back. Layer and line values stay texts as stored; arithmetic on them is exact (vb::Scaled)
// and every value is formatted where it is stored, quantities with the book's quantity decimals,
// unit costs with its price decimals and amounts with two.
#include "inventory/costing/JxcCosting.h"
#include "inventory/costing/JxcCostingMethods.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcSql.h"
#include "platform/error/NumberedError.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// The month's lines of the costed types in posting order, grouped by item's folded code (the lines
// of goods no longer listed under their own code too): a code in any case is the one item.
using MonthLines = QHash<QString, QVector<Line>>;
// The items on the month's lines of every type with their methods, in item-code order.
using MonthItems = QList<QPair<QString, QString>>;

QString normalMethod(const QString& stored) { return vb::Trim(stored).toUpper(); }

// The cells of a forward read's current row as the costing keeps them: a text is made from the
// engine's bytes where it gives them (not in a date column, which field makes a date of), else
// through field. A month holds a hundred thousand lines whose figures, warehouses and dates repeat:
// each distinct short text is made once and shared, so the lines held take no string of their own.
class Cells {
public:
    explicit Cells(const jet::Recordset& rs) : rs_(rs), last_(size_t(rs.fieldCount()))
    {
        for (int c = 0; c < rs.fieldCount(); ++c)
            byBytes_.push_back(rs.fieldType(c) != jet::dbDate);
    }
    // The stored text without its surrounding blanks; Null reads as empty.
    QString text(int column)
    {
        if (const auto utf8 = bytes(column)) {
            const std::string_view key(utf8->data(), size_t(utf8->size()));
            Last& last = last_[size_t(column)];
            if (!last.known || key != last.bytes) {
                last.text = shared(key, *utf8);
                last.bytes.assign(key);
                last.known = true;
            }
            return last.text;
        }
        last_[size_t(column)].known = false;
        return vb::Trim(vb::CStr(vb::Nz(rs_.field(column), QString())));
    }
    // The stored text as it is, blanks included, and whether it has blanks around it.
    QString raw(int column) const
    {
        if (const auto utf8 = bytes(column))
            return QString::fromUtf8(*utf8);
        return vb::CStr(vb::Nz(rs_.field(column), QString()));
    }
    bool padded(int column) const
    {
        if (const auto utf8 = bytes(column))
            return !utf8->isEmpty() && (utf8->front() == ' ' || utf8->back() == ' ');
        const QString stored = raw(column);
        return stored.startsWith(u' ') || stored.endsWith(u' ');
    }
    bool isNull(int column) const { return !bytes(column) && vb::IsNull(rs_.field(column)); }
    // A line number as the text of the whole number Val reads.
    QString number(int column)
    {
        const auto n = static_cast<qint64>(vb::Val(rs_.field(column)));
        if (n < 0 || n >= kNumbers)
            return QString::number(n);
        if (numbers_.isEmpty())
            numbers_.resize(kNumbers);
        QString& known = numbers_[n];
        if (known.isNull())
            known = QString::number(n);
        return known;
    }

private:
    static constexpr size_t kShared = 24; // codes, figures, dates; longer texts rarely recur
    static constexpr size_t kPooled = 1 << 16;
    static constexpr qint64 kNumbers = 256;
    struct Last {
        std::string bytes;
        QString text;
        bool known = false;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };

    std::optional<QByteArrayView> bytes(int column) const
    {
        return byBytes_[size_t(column)] ? rs_.fieldBytes(column) : std::nullopt;
    }
    QString shared(std::string_view key, QByteArrayView utf8)
    {
        if (key.size() > kShared)
            return vb::Trim(QString::fromUtf8(utf8));
        if (const auto it = pool_.find(key); it != pool_.end())
            return it->second;
        QString made = vb::Trim(QString::fromUtf8(utf8));
        if (pool_.size() < kPooled) // a month of figures that never recur stops filling it
            pool_.emplace(std::string(key), made);
        return made;
    }

    const jet::Recordset& rs_;
    std::vector<bool> byBytes_;
    std::vector<Last> last_;
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> pool_;
    QVector<QString> numbers_;
};

// The lines of one item in posting order: by the document's place, then the line's number. The read
// gives them in the order of their documents, mostly sorted already.
void putInPostingOrder(QVector<Line>& lines)
{
    std::vector<std::pair<double, qint64>> keys;
    keys.reserve(size_t(lines.size()));
    for (const Line& line : lines)
        keys.emplace_back(line.smallid, line.sxh.toLongLong());
    if (std::is_sorted(keys.cbegin(), keys.cend()))
        return;
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    QVector<Line> sorted;
    sorted.reserve(lines.size());
    for (int i : order)
        sorted.append(std::move(lines[i]));
    lines = std::move(sorted);
}

// One pass over the month's lines with each line's goods: the items and their methods, and the lines to
// cost with what the run writes back by. Lines of goods no longer listed are read for the documents'
// totals but name no item. The statement sorts nothing, so that the engine takes the month's headers
// first and finds their lines by key; the lines are put in posting order here.
void readMonth(int year, int month, bool posted, const QString& onlyItem, MonthItems* items, MonthLines& lines)
{
    QString sql = QStringLiteral(
                      "SELECT b.[hwdm], a.[djlx], a.[fsrq], a.[smallid], a.[cka], a.[ckb], b.[sxh], b.[sl], b.[dj], "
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
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenForwardOnly);
    // The columns by their place in the SELECT above: a hundred thousand lines read seventeen fields each.
    Cells cells(*rs);
    QString lastItem, lastListed, lastType, lastUpper;
    QVector<Line>* itemLines = nullptr;
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = cells.text(0);
        if (items && code != lastListed && !cells.isNull(14)) {
            const QString folded = foldedCode(code);
            if (!itemAt.contains(folded)) {
                itemAt.insert(folded, int(items->size()));
                items->append({code, normalMethod(cells.text(15))});
            }
            lastListed = code;
        }
        const QString type = cells.text(1);
        if (type != lastType) {
            lastType = type;
            lastUpper = type.toUpper();
        }
        if (!costedTypes.contains(lastUpper))
            continue;
        Line l;
        l.type = lastUpper;
        l.date = cells.text(2);
        l.smallid = vb::Val(rs->field(3));
        l.cka = cells.text(4);
        l.ckb = cells.text(5);
        l.sxh = cells.number(6);
        l.sl = cells.text(7);
        l.dj = cells.text(8);
        l.je = cells.text(9);
        l.pc = cells.text(10);
        l.zzse = cells.text(11);
        l.qianStored = cells.text(12);
        l.rowid = rs->field(13).toLongLong();
        l.documentRowid = rs->field(16).toLongLong();
        if (!itemLines || code != lastItem) {
            lastItem = code;
            itemLines = &lines[foldedCode(code)];
        }
        itemLines->append(std::move(l));
    }
    for (QVector<Line>& itemLines : lines)
        putInPostingOrder(itemLines);
    if (items) {
        std::sort(items->begin(), items->end(), [](const auto& a, const auto& b) { return foldedCode(a.first) < foldedCode(b.first); });
    }
}

// Books converted from before receipt dates were kept have no rkrq until a later upgrade step.
bool layersHaveReceiptDates() { return mdlDAO::FieldExists(QStringLiteral("jxckcgcb"), QStringLiteral("rkrq")); }

// A row of the month's layers as read: where it is and the code it holds.
struct StoredLayer {
    qint64 rowid = 0;
    QString chdm; // as stored, blanks included
};

// The month's layers as stored and the rows that hold them, in table order, by the item's folded
// code: the layers of every spelling of an item's code are its.
struct MonthLayers {
    QHash<QString, QVector<Layer>> layers;
    QHash<QString, std::vector<StoredLayer>> rows;
};

MonthLayers readLayers(int month, const QString& onlyItem)
{
    QString sql = QStringLiteral("SELECT [chdm], [ckdm], [sl], [dj], [je], [pc], rowid%1 FROM [jxckcgcb] WHERE [fsrq]=%2")
                      .arg(layersHaveReceiptDates() ? QStringLiteral(", [rkrq]") : QString(), q(QString::number(month)));
    if (!onlyItem.isNull())
        sql += QStringLiteral(" AND [chdm]=") + q(onlyItem);
    MonthLayers out;
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenForwardOnly);
    // by their place in the SELECT above
    Cells cells(*rs);
    const bool withDates = rs->fieldCount() > 7;
    for (; !rs->eof(); rs->moveNext()) {
        const QString code = cells.text(0);
        const QString folded = foldedCode(code);
        out.layers[folded].append(Layer{cells.text(1), cells.text(2), cells.text(3), cells.text(4), cells.text(5),
                                      withDates ? cells.text(7) : QString()});
        out.rows[folded].push_back(StoredLayer{rs->field(6).toLongLong(), cells.padded(0) ? cells.raw(0) : code});
    }
    for (std::vector<StoredLayer>& rows : out.rows)
        std::sort(rows.begin(), rows.end(), [](const StoredLayer& a, const StoredLayer& b) { return a.rowid < b.rowid; });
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

// The writes of a costing run, each kept prepared for its tens of thousands of rows.
class Writer {
public:
    explicit Writer(bool withDates) : withDates_(withDates) {}

    // The item's month-end layers into the rows that held its layers at the beginning, in table order:
    // a row is rewritten in place where one is left, added after them where the item has more
    // layers, and deleted where it has fewer. The rows keep the order of the layers as a fresh
    // write would, and an unchanged code leaves the table's index as it is.
    void storeLayers(const QString& item, int month, const QVector<Layer>& layers, const std::vector<StoredLayer>& rows)
    {
        const size_t kept = std::min(rows.size(), size_t(layers.size()));
        for (size_t k = 0; k < kept; ++k)
            rewriteLayer(item, layers[qsizetype(k)], rows[k]);
        for (qsizetype k = qsizetype(kept); k < layers.size(); ++k)
            insertLayer(item, month, layers[k]);
        for (size_t k = kept; k < rows.size(); ++k)
            prepared(deleteLayer_, QStringLiteral("DELETE FROM [jxckcgcb] WHERE rowid=0")).execute({rows[k].rowid});
    }

    // The columns costing set on the line, found by its row: a price adjustment's lines share their
    // number, one for each warehouse revalued.
    void writeLine(const Line& line)
    {
        const std::optional<QString>* sets[] = {&line.newDj, &line.newJe, &line.danjia, &line.qian};
        int shape = 0;
        values_.clear();
        for (int k = 0; k < 4; ++k) {
            if (*sets[k]) {
                shape |= 1 << k;
                values_.push_back(BoundText(**sets[k]));
            }
        }
        if (shape == 0)
            return;
        values_.push_back(line.rowid);
        lineUpdate(shape).execute(values_);
    }

    // The document's total with its posted mark, so that the month's marking passes it by.
    void writeTotalAndMark(qint64 documentRowid, const vb::Cents& total)
    {
        prepared(updateTotal_, QStringLiteral("UPDATE [jxcgczb] SET [zhj]='', [gzbj]=True WHERE rowid=0"))
            .execute({QString::number(total.cents()), documentRowid});
    }

private:
    static jet::PreparedStatement& prepared(jet::PreparedStatementPtr& kept, const QString& sql)
    {
        if (!kept)
            kept = mdlDAO::PrepareSql(sql);
        return *kept;
    }

    void insertLayer(const QString& item, int month, const Layer& layer)
    {
        values_ = {BoundText(item), BoundText(layer.ckdm), BoundText(layer.sl), BoundText(layer.dj), BoundText(layer.je),
                   BoundText(layer.pc), QString::number(month)};
        if (withDates_)
            values_.push_back(BoundText(layer.rkrq));
        prepared(insertLayer_, withDates_ ? QStringLiteral("INSERT INTO [jxckcgcb] ([chdm],[ckdm],[sl],[dj],[je],[pc],[fsrq],[rkrq]) "
                                                           "VALUES ('','','','','','','','')")
                                          : QStringLiteral("INSERT INTO [jxckcgcb] ([chdm],[ckdm],[sl],[dj],[je],[pc],[fsrq]) "
                                                           "VALUES ('','','','','','','')"))
            .execute(values_);
    }

    void rewriteLayer(const QString& item, const Layer& layer, const StoredLayer& row)
    {
        const bool recode = row.chdm != item; // another spelling, or blanks the read left off
        values_ = {BoundText(layer.ckdm), BoundText(layer.sl), BoundText(layer.dj), BoundText(layer.je), BoundText(layer.pc)};
        if (withDates_)
            values_.push_back(BoundText(layer.rkrq));
        if (recode)
            values_.push_back(BoundText(item));
        values_.push_back(row.rowid);
        jet::PreparedStatementPtr& kept = rewriteLayer_[recode ? 1 : 0];
        if (!kept) {
            QString sets = QStringLiteral("[ckdm]='',[sl]='',[dj]='',[je]='',[pc]=''");
            if (withDates_)
                sets += QStringLiteral(",[rkrq]=''");
            if (recode)
                sets += QStringLiteral(",[chdm]=''");
            kept = mdlDAO::PrepareSql(QStringLiteral("UPDATE [jxckcgcb] SET %1 WHERE rowid=0").arg(sets));
        }
        kept->execute(values_);
    }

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

    bool withDates_;
    std::vector<QVariant> values_; // the row in hand, its room kept from row to row
    jet::PreparedStatementPtr insertLayer_;
    std::array<jet::PreparedStatementPtr, 2> rewriteLayer_; // keeping the code, and setting it
    jet::PreparedStatementPtr deleteLayer_;
    std::array<jet::PreparedStatementPtr, 16> lineUpdates_;
    jet::PreparedStatementPtr updateTotal_;
};

// The lines an item's costing changed, by their row, taken while the item's lines are at hand: a
// month holds hundreds of thousands of lines, and a second pass over them all (or a sort that reads
// each line's row through its pointer) would fetch them from memory again.
using ChangedLines = std::vector<std::pair<qint64, const Line*>>;

void takeChangedLines(const Item& item, ChangedLines& changed)
{
    for (const Line& line : item.lines) {
        if (line.newDj || line.newJe || line.danjia || line.qian)
            changed.emplace_back(line.rowid, &line);
    }
}

// The costs onto the lines in table order: a month's lines lie all over the table, and writing them
// item by item would take its pages into the cache and out again many times over. A row read twice
// (a document number stored twice) takes what its last reading wrote, as it did item by item.
void writeLines(ChangedLines& changed, Writer& writer)
{
    std::stable_sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rowid, line] : changed)
        writer.writeLine(*line);
}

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
    MonthLayers stored = readLayers(month, onlyItem);
    const QStringList warehouses = warehouseOrder();

    QList<Item> costed;
    ChangedLines changed;
    for (const auto& [code, method] : items) {
        if (!isCostingMethod(method))
            continue;
        const QString folded = foldedCode(code);
        Item item{code, method, stored.layers.take(folded), lines.take(folded)};
        costByMethod(method, item, ctx);
        writer.storeLayers(item.code, month, layersToStore(item.method, item.layers, warehouses), stored.rows.take(folded));
        // the lines stay where they are when the item moves into the list
        takeChangedLines(item, changed);
        costed.append(std::move(item));
    }
    writeLines(changed, writer);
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
// what a line stores after the run, its cost (qian) or for a material return its amount (je). A
// document is marked posted with its total, in the one rewrite of its row.
void writeTotals(const QList<Item>& costed, const MonthLines& uncosted, Writer& writer)
{
    static const QSet<QString> byCost{QStringLiteral("J05"), QStringLiteral("J13"), QStringLiteral("J21"), QStringLiteral("J24"),
                                      QStringLiteral("J26"), QStringLiteral("J27"), QStringLiteral("J29")};
    std::map<qint64, vb::Cents> totals; // by row, written in table order
    const auto addTo = [&](const Line& line, const QString& item) {
        const QString* figure = line.type == QLatin1String("J22") ? (line.newJe ? &*line.newJe : &line.je)
                                : byCost.contains(line.type)      ? (line.qian ? &*line.qian : &line.qianStored)
                                                                  : nullptr;
        if (!figure)
            return;
        try {
            totals[line.documentRowid] += vb::Cents::fromScaled(ReadNumber(*figure));
        } catch (const vb::VbError& error) {
            // a total the column's cents cannot hold: the run stops and its transaction writes nothing
            if (error.number() != vb::kOverflow)
                throw;
            throw mdlGlobal::Refusal(vb::kOverflow,
                                     QStringLiteral("存货%1所在单据的金额合计超出了能够保存的范围，本月没有过账。").arg(item),
                                     QStringLiteral("KV_过帐"));
        }
    };
    for (const Item& item : costed)
        for (const Line& line : item.lines)
            addTo(line, item.code);
    for (auto it = uncosted.cbegin(); it != uncosted.cend(); ++it)
        for (const Line& line : it.value())
            addTo(line, it.key());
    for (const auto& [document, total] : totals)
        writer.writeTotalAndMark(document, total);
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
