// The warehouse stock summary. The posted lines of the span are read in one query for the whole
// category and grouped by item here; the closing stock is opening + receipts − issues of the row.
// A transfer within one warehouse moves nothing and is left out everywhere.
#include "inventory/reports/JxcStockSummary.h"

#include "inventory/reports/JxcReportCells.h"
#include "inventory/reports/JxcReportFigures.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/store/JxcSql.h"
#include "platform/ui/FlexGrid.h"

#include <QHash>
#include <QSet>
#include <optional>

// Named rather than anonymous: the sources are compiled in unity batches.
namespace StockSummaryParts {

using vb::Cents;
using vb::Scaled;
using JxcReportFigures::amountCell;
using JxcReportFigures::amountOf;
using JxcReportFigures::quantityOf;
using JxcReportCells::CellLookup;
using JxcReportCells::LastText;
using JxcReportCells::RowCells;

// A line's figures: a plain stored number from the engine's bytes, anything else as Val reads it.
Scaled quantityOf(const RowCells& cells, int column)
{
    if (const auto plain = cells.plain(column))
        return plain->rescaled(JxcReportFigures::kQuantityDecimals);
    return quantityOf(cells.field(column));
}
Cents amountOf(const RowCells& cells, int column)
{
    if (const auto plain = cells.plain(column))
        return Cents::fromScaled(*plain);
    return amountOf(cells.field(column));
}

// What a posted line does to the stock, by its document type.
enum class Kind { Receipt, Issue, MaterialReturn, Transfer, PriceAdjustment, None };

// The kind of a type as the statement returns it (trimmed, upper case): J03, J15, J23, J25 and J28
// receive; J05, J13, J17, J21, J26 and J29 issue.
Kind kindOf(const QString& type)
{
    if (type.size() != 3 || type.at(0) != u'J' || !type.at(1).isDigit() || !type.at(2).isDigit())
        return Kind::None;
    switch ((type.at(1).unicode() - u'0') * 10 + (type.at(2).unicode() - u'0')) {
    case 3: case 15: case 23: case 25: case 28: return Kind::Receipt;
    case 5: case 13: case 17: case 21: case 26: case 29: return Kind::Issue;
    case 22: return Kind::MaterialReturn;
    case 24: return Kind::Transfer;
    case 27: return Kind::PriceAdjustment;
    default: return Kind::None;
    }
}

// What the span moved of one item.
struct Movement {
    bool moved = false;
    Scaled inQuantity, outQuantity;
    Cents inAmount, outAmount;
};

// One posted line as the summary needs it: the warehouses only where a warehouse was chosen or the
// line is a transfer, the line's quantity and the one amount its kind counts (je for receipts and
// returns, qian, what posting valued it at, otherwise).
struct StockLine {
    Kind kind = Kind::None;
    QString warehouseIn, warehouseOut, lineWarehouse;
    Scaled quantity;
    Cents amount;
};

// Applies one posted line for the chosen warehouse (empty for all) to the item's movement.
// takesLayersBack: the item's method takes a material return's layers back (F03, F04).
void apply(Movement& m, const StockLine& line, bool takesLayersBack, const QString& warehouse)
{
    if (line.kind == Kind::Transfer) {
        if (line.warehouseIn == line.warehouseOut)
            return;
        if (!warehouse.isEmpty() && warehouse != line.warehouseIn && warehouse != line.warehouseOut)
            return;
        m.moved = true;
        if (warehouse.isEmpty() || warehouse == line.warehouseIn) {
            m.inQuantity += line.quantity;
            m.inAmount += line.amount;
        }
        if (warehouse.isEmpty() || warehouse == line.warehouseOut) {
            m.outQuantity += line.quantity;
            m.outAmount += line.amount;
        }
        return;
    }
    if (!warehouse.isEmpty() && (line.warehouseIn == warehouse || line.warehouseOut == warehouse))
        m.moved = true;
    if (!warehouse.isEmpty() && line.lineWarehouse != warehouse)
        return;
    m.moved = true;
    switch (line.kind) {
    case Kind::Receipt:
        m.inQuantity += line.quantity;
        m.inAmount += line.amount;
        break;
    case Kind::MaterialReturn:
        // A material return lowers the issues where the issue cost came from layers taken back.
        if (takesLayersBack) {
            m.outQuantity -= line.quantity;
            m.outAmount -= line.amount;
        } else {
            m.inQuantity += line.quantity;
            m.inAmount += line.amount;
        }
        break;
    case Kind::Issue:
        m.outQuantity += line.quantity;
        m.outAmount += line.amount;
        break;
    case Kind::PriceAdjustment: m.inAmount += line.amount; break;
    case Kind::Transfer:
    case Kind::None: break;
    }
}

QString conditions(const QStringList& parts)
{
    QString joined = parts.join(QString());
    return joined.isEmpty() ? QStringLiteral("1=1") : joined.chopped(5);
}

struct Item {
    QString code, name, model, unit, method;
    std::optional<QString> stored; // the code as stored, untrimmed, for matching the lines' codes as the engine does
};

std::vector<Item> itemsOf(const JxcReportRequest& request)
{
    const QString sql = QStringLiteral("SELECT [chdm], [chmc], [chggxh], [chjldw], [chjjfs] FROM [cunhuodaima] WHERE %1 ORDER BY [chdm]")
                            .arg(conditions({request.categoryFilter(QStringLiteral("[chlb]")), request.itemRangeFilter(QStringLiteral("[chdm]"))}));
    std::vector<Item> items;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QVariant code = rs->field(0);
        items.push_back({JxcSql::text(rs, QStringLiteral("chdm")), JxcSql::text(rs, QStringLiteral("chmc")),
                         JxcSql::text(rs, QStringLiteral("chggxh")), JxcSql::text(rs, QStringLiteral("chjldw")),
                         JxcSql::text(rs, QStringLiteral("chjjfs")).toUpper(), code.isNull() ? std::nullopt : std::optional(vb::CStr(code))});
    }
    return items;
}

// The posted stock lines of the span folded into the movement of each item, in the items' order.
// The statement joins no item table: each line's stored code is matched against the items' stored
// codes as the engine's join compares them (NOCASE), and the line counts for the items whose trimmed
// code is its trimmed code without case, as the stock ledger counts it, so every line is tested once
// here instead of looked up and its category read in the engine.
std::vector<Movement> movementsOf(const JxcReportRequest& request, const std::vector<Item>& items)
{
    QSet<QString> joined; // stored codes of the items, folded as NOCASE compares them
    QHash<QString, int> firstOf; // trimmed code, folded: the first item of it
    std::vector<int> nextOf(items.size(), -1); // the next item of the same trimmed code
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const Item& item = items[size_t(i)];
        if (item.stored)
            joined.insert(JxcSql::foldedCode(*item.stored));
        const QString key = JxcSql::foldedCode(item.code);
        const auto found = firstOf.constFind(key);
        if (found != firstOf.constEnd())
            nextOf[size_t(i)] = *found;
        firstOf.insert(key, i);
    }
    std::vector<Movement> movements(items.size());
    if (items.empty())
        return movements;
    std::vector<bool> takesLayersBack(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        takesLayersBack[i] = items[i].method == QStringLiteral("F03") || items[i].method == QStringLiteral("F04");

    const QString sql =
        QStringLiteral("SELECT jxcgcfb.[hwdm] AS [hwdm], jxcgczb.[djlx] AS [djlx], jxcgczb.[cka] AS [cka], jxcgczb.[ckb] AS [ckb], "
                       "jxcgcfb.[sl] AS [sl], jxcgcfb.[je] AS [je], jxcgcfb.[qian] AS [qian] "
                       "FROM [jxcgczb] INNER JOIN [jxcgcfb] ON jxcgczb.[djlx]=jxcgcfb.[djlx] AND jxcgczb.[dh]=jxcgcfb.[dh] WHERE %1")
            .arg(conditions({QStringLiteral("jxcgczb.[gzbj]=True and "),
                             QStringLiteral("jxcgczb.[djlx] IN ('J03','J15','J23','J25','J28','J05','J13','J17','J21','J26','J29','J22','J24','J27') and "),
                             request.monthFilter(QStringLiteral("jxcgczb.[fsrq]")), request.itemRangeFilter(QStringLiteral("jxcgcfb.[hwdm]"))}));
    // Only sums are taken, so the statement sorts nothing and the engine reads the headers first; read
    // once, front to back, from the engine's bytes, so no line is held.
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenForwardOnly);
    const RowCells cells(*rs);
    const QString& warehouse = request.warehouse;
    // the first item of each stored code met, -1 for none (a Null code joins nothing)
    CellLookup itemOf([&](const QString& stored) {
        const auto first = firstOf.constFind(JxcSql::foldedCode(vb::Trim(stored)));
        return joined.contains(JxcSql::foldedCode(stored)) && first != firstOf.constEnd() ? *first : -1;
    });
    // a document's texts, the same on each of its lines
    LastText types, warehousesIn, warehousesOut;
    Kind kind = Kind::None;
    for (; !rs->eof(); rs->moveNext()) {
        const int item = itemOf(cells, 0);
        if (item < 0)
            continue;
        const QString& type = types(cells, 1);
        if (types.changed())
            kind = kindOf(type.toUpper());
        StockLine line;
        line.kind = kind;
        if (kind == Kind::Transfer || !warehouse.isEmpty()) {
            line.warehouseIn = warehousesIn(cells, 2);
            line.warehouseOut = warehousesOut(cells, 3);
        }
        // A price adjustment keeps one line per item and warehouse, its warehouse in sl.
        const bool adjustment = kind == Kind::PriceAdjustment;
        if (!warehouse.isEmpty())
            line.lineWarehouse = adjustment ? cells.text(4) : line.warehouseIn;
        if (!adjustment)
            line.quantity = quantityOf(cells, 4);
        line.amount = amountOf(cells, kind == Kind::Receipt || kind == Kind::MaterialReturn ? 5 : 6);
        for (int i = item; i >= 0; i = nextOf[size_t(i)])
            apply(movements[size_t(i)], line, takesLayersBack[size_t(i)], warehouse);
    }
    return movements;
}

bool isCosted(const QString& method)
{
    static const QStringList methods{QStringLiteral("F01"), QStringLiteral("F02"), QStringLiteral("F03"), QStringLiteral("F04"),
                                     QStringLiteral("F05")};
    return methods.contains(method);
}

// Gives the cells from (row, col) to (rowSel, colSel) their own alignment; the current cell and the
// fill style stay as they were.
void alignCells(ui::FlexGrid& grid, int row, int col, int rowSel, int colSel, int code)
{
    const int keptRow = grid.Row(), keptCol = grid.Col(), keptFill = grid.FillStyle();
    grid.setRow(row);
    grid.setCol(col);
    grid.setRowSel(rowSel);
    grid.setColSel(colSel);
    grid.setFillStyle(ui::FlexGrid::flexFillRepeat);
    grid.setCellAlignment(code);
    grid.setFillStyle(keptFill);
    grid.setRow(keptRow);
    grid.setCol(keptCol);
}

void prepareGrid(FrmReport& report)
{
    ui::FlexGrid& grid = *report.FGrid;
    grid.setRows(3);
    grid.setFixedRows(2);
    const QStringList upper{QStringLiteral("货品代码"), QStringLiteral("货品名称"), QStringLiteral("货品规格"), QStringLiteral("单位"),
                            QStringLiteral("上期结存"), QStringLiteral("上期结存"), QStringLiteral("本期收入"), QStringLiteral("本期收入"),
                            QStringLiteral("本期发出"), QStringLiteral("本期发出"), QStringLiteral("本期结存"), QStringLiteral("本期结存")};
    QStringList lower = upper.mid(0, 4);
    for (int i = 0; i < 4; ++i)
        lower << QStringLiteral("数量") << QStringLiteral("金额");
    report.SheZhiFgrid(upper, 12, true, lower);
    grid.setMergeCells(ui::FlexGrid::flexMergeRestrictRows);
    grid.setMergeRow(0, true);
    for (int c = 0; c < 4; ++c)
        grid.setMergeCol(c, true);
    grid.setRowHeight(0, 350);
    grid.setRowHeight(1, 350);
    // code and name stay in view and stand again on every printed page across
    grid.setFixedCols(2);
    for (int c = 0; c < 12; ++c)
        grid.setColAlignment(c, c < 4 ? 1 : 7);
    for (int c = 0; c < 12; ++c)
        grid.setTextMatrix(2, c, QString());
}

} // namespace StockSummaryParts

namespace JxcStockSummary {

using namespace StockSummaryParts;

void ReportKCHZB(FrmReport& report)
{
    prepareGrid(report);
    ui::FlexGrid& grid = *report.FGrid;
    const JxcReportRequest& request = report.request();
    const std::vector<Item> items = itemsOf(request);
    const std::vector<Movement> movements = movementsOf(request, items);
    const auto openings = report.OpeningStocks();
    const auto quantityCell = [&report](const Scaled& q) { return q.isZero() ? QString() : FrmReport::strSQLA1(report.strSLXSWS, q); };
    Cents totals[4];
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const Movement& m = movements[i];
        const bool opening = report.TakeOpening(openings, item.code);
        if (!m.moved && !opening)
            continue;
        const int row = grid.Rows() - 1;
        const QString head[] = {item.code, item.name, item.model, item.unit};
        for (int c = 0; c < 4; ++c)
            grid.setTextMatrix(row, c, head[c]);
        if (isCosted(item.method)) {
            const Scaled openQuantity = quantityOf(report.openingQuantity);
            const Cents openAmount = amountOf(report.openingAmount);
            const Scaled quantities[] = {openQuantity, m.inQuantity, m.outQuantity, openQuantity + m.inQuantity - m.outQuantity};
            const Cents amounts[] = {openAmount, m.inAmount, m.outAmount, openAmount + m.inAmount - m.outAmount};
            for (int i = 0; i < 4; ++i) {
                grid.setTextMatrix(row, 4 + 2 * i, quantityCell(quantities[i]));
                grid.setTextMatrix(row, 5 + 2 * i, amountCell(amounts[i]));
                totals[i] += amounts[i];
            }
        }
        grid.setRows(grid.Rows() + 1);
    }
    const int last = grid.Rows() - 1;
    grid.setTextMatrix(last, 0, QStringLiteral("合  计"));
    // in the key columns the items' codes and names stand left as in the other head columns, the total centred
    if (last > grid.FixedRows())
        alignCells(grid, grid.FixedRows(), 0, last - 1, 1, ui::FlexGrid::flexAlignLeftCenter);
    alignCells(grid, last, 0, last, 0, ui::FlexGrid::flexAlignCenterCenter);
    for (int i = 0; i < 4; ++i)
        grid.setTextMatrix(last, 5 + 2 * i, totals[i].toGrouped());
}

} // namespace JxcStockSummary

namespace StockSummaryParts {

const bool registered = (FrmReport::RegisterBuilder(QStringLiteral("仓库库存汇总表"), &JxcStockSummary::ReportKCHZB), true);

} // namespace StockSummaryParts
