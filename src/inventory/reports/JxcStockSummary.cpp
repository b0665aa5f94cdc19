// The warehouse stock summary. The posted lines of the span are read in one query for the whole
// category and grouped by item here; the closing stock is opening + receipts − issues of the row.
// A transfer within one warehouse moves nothing and is left out everywhere.
#include "inventory/reports/JxcStockSummary.h"

#include "inventory/reports/JxcReportFigures.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/store/JxcSql.h"
#include "platform/ui/FlexGrid.h"

#include <QHash>

// Named rather than anonymous: the sources are compiled in unity batches.
namespace StockSummaryParts {

using vb::Cents;
using vb::Scaled;
using JxcReportFigures::amountCell;
using JxcReportFigures::amountOf;
using JxcReportFigures::quantityOf;

const QStringList kReceipts{QStringLiteral("J03"), QStringLiteral("J15"), QStringLiteral("J23"), QStringLiteral("J25"), QStringLiteral("J28")};
const QStringList kIssues{QStringLiteral("J05"), QStringLiteral("J13"), QStringLiteral("J17"),
                          QStringLiteral("J21"), QStringLiteral("J26"), QStringLiteral("J29")};

// What the span moved of one item.
struct Movement {
    bool moved = false;
    Scaled inQuantity, outQuantity;
    Cents inAmount, outAmount;
};

struct StockLine {
    QString type, warehouseIn, warehouseOut, lineWarehouse;
    Scaled quantity;
    Cents amount; // je
    Cents cost;   // qian, what posting valued the line at
};

// Applies one posted line for the chosen warehouse (empty for all) to the item's movement.
void apply(Movement& m, const StockLine& line, const QString& method, const QString& warehouse)
{
    const QString& type = line.type;
    if (type == QStringLiteral("J24")) {
        if (line.warehouseIn == line.warehouseOut)
            return;
        if (!warehouse.isEmpty() && warehouse != line.warehouseIn && warehouse != line.warehouseOut)
            return;
        m.moved = true;
        if (warehouse.isEmpty() || warehouse == line.warehouseIn) {
            m.inQuantity += line.quantity;
            m.inAmount += line.cost;
        }
        if (warehouse.isEmpty() || warehouse == line.warehouseOut) {
            m.outQuantity += line.quantity;
            m.outAmount += line.cost;
        }
        return;
    }
    if (!warehouse.isEmpty() && (line.warehouseIn == warehouse || line.warehouseOut == warehouse))
        m.moved = true;
    if (!warehouse.isEmpty() && line.lineWarehouse != warehouse)
        return;
    m.moved = true;
    if (kReceipts.contains(type)) {
        m.inQuantity += line.quantity;
        m.inAmount += line.amount;
    } else if (type == QStringLiteral("J22")) {
        // A material return lowers the issues where the issue cost came from layers taken back.
        if (method == QStringLiteral("F03") || method == QStringLiteral("F04")) {
            m.outQuantity -= line.quantity;
            m.outAmount -= line.amount;
        } else {
            m.inQuantity += line.quantity;
            m.inAmount += line.amount;
        }
    } else if (kIssues.contains(type)) {
        m.outQuantity += line.quantity;
        m.outAmount += line.cost;
    } else if (type == QStringLiteral("J27")) {
        m.inAmount += line.cost;
    }
}

QString conditions(const QStringList& parts)
{
    QString joined = parts.join(QString());
    return joined.isEmpty() ? QStringLiteral("1=1") : joined.chopped(5);
}

struct Item {
    QString code, name, model, unit, method;
};

std::vector<Item> itemsOf(const JxcReportRequest& request)
{
    const QString sql = QStringLiteral("SELECT [chdm], [chmc], [chggxh], [chjldw], [chjjfs] FROM [cunhuodaima] WHERE %1 ORDER BY [chdm]")
                            .arg(conditions({request.categoryFilter(QStringLiteral("[chlb]")), request.itemRangeFilter(QStringLiteral("[chdm]"))}));
    std::vector<Item> items;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        items.push_back({JxcSql::text(rs, QStringLiteral("chdm")), JxcSql::text(rs, QStringLiteral("chmc")),
                         JxcSql::text(rs, QStringLiteral("chggxh")), JxcSql::text(rs, QStringLiteral("chjldw")),
                         JxcSql::text(rs, QStringLiteral("chjjfs")).toUpper()});
    return items;
}

// The posted stock lines of the span of the items selected, by item code.
QHash<QString, std::vector<StockLine>> linesOf(const JxcReportRequest& request)
{
    QStringList types = kReceipts + kIssues;
    types << QStringLiteral("J22") << QStringLiteral("J24") << QStringLiteral("J27");
    QStringList quoted;
    for (const QString& t : types)
        quoted << JxcSql::q(t);
    const QString sql =
        QStringLiteral("SELECT jxcgcfb.[hwdm] AS [hwdm], jxcgczb.[djlx] AS [djlx], jxcgczb.[cka] AS [cka], jxcgczb.[ckb] AS [ckb], "
                       "jxcgcfb.[sl] AS [sl], jxcgcfb.[je] AS [je], jxcgcfb.[qian] AS [qian] "
                       "FROM ([jxcgczb] INNER JOIN [jxcgcfb] ON jxcgczb.[djlx]=jxcgcfb.[djlx] AND jxcgczb.[dh]=jxcgcfb.[dh]) "
                       "INNER JOIN [cunhuodaima] ON jxcgcfb.[hwdm]=cunhuodaima.[chdm] WHERE %1")
            .arg(conditions({QStringLiteral("jxcgczb.[gzbj]=True and "), QStringLiteral("jxcgczb.[djlx] IN (") + quoted.join(u',') + QStringLiteral(") and "),
                             request.monthFilter(QStringLiteral("jxcgczb.[fsrq]")), request.categoryFilter(QStringLiteral("cunhuodaima.[chlb]")),
                             request.itemRangeFilter(QStringLiteral("cunhuodaima.[chdm]"))}));
    // Only sums are taken, so the statement sorts nothing and the engine reads the headers first.
    QHash<QString, std::vector<StockLine>> lines;
    auto rs = mdlDAO::OpenRecordset(sql);
    // by their place in the SELECT above
    const auto text = [&rs](int column) { return vb::Trim(vb::CStr(vb::Nz(rs->field(column), QString()))); };
    for (; !rs->eof(); rs->moveNext()) {
        StockLine line;
        line.type = text(1).toUpper();
        line.warehouseIn = text(2);
        line.warehouseOut = text(3);
        // A price adjustment keeps one line per item and warehouse, its warehouse in sl.
        const bool adjustment = line.type == QStringLiteral("J27");
        line.lineWarehouse = adjustment ? text(4) : line.warehouseIn;
        if (!adjustment)
            line.quantity = quantityOf(rs->field(4));
        line.amount = amountOf(rs->field(5));
        line.cost = amountOf(rs->field(6));
        lines[text(0)].push_back(line);
    }
    return lines;
}

bool isCosted(const QString& method)
{
    static const QStringList methods{QStringLiteral("F01"), QStringLiteral("F02"), QStringLiteral("F03"), QStringLiteral("F04"),
                                     QStringLiteral("F05")};
    return methods.contains(method);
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
    const QHash<QString, std::vector<StockLine>> lines = linesOf(request);
    const auto openings = report.OpeningStocks();
    const auto quantityCell = [&report](const Scaled& q) { return q.isZero() ? QString() : FrmReport::strSQLA1(report.strSLXSWS, q); };
    Cents totals[4];
    for (const Item& item : itemsOf(request)) {
        Movement m;
        const auto found = lines.constFind(item.code);
        if (found != lines.constEnd())
            for (const StockLine& line : *found)
                apply(m, line, item.method, request.warehouse);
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
    for (int i = 0; i < 4; ++i)
        grid.setTextMatrix(last, 5 + 2 * i, totals[i].toGrouped());
}

} // namespace JxcStockSummary

namespace StockSummaryParts {

const bool registered = (FrmReport::RegisterBuilder(QStringLiteral("仓库库存汇总表"), &JxcStockSummary::ReportKCHZB), true);

} // namespace StockSummaryParts
