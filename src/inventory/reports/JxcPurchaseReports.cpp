// The purchase reports. Each reads the selected lines in one query ordered by its key and groups them
// here, which gives the figures of a query per key in one pass; amounts are whole cents and
// quantities exact decimals, so a purchase and an equal return leave exactly nothing.
#include "inventory/reports/JxcPurchaseReports.h"

#include "inventory/documents/JxcInvoiceKind.h"
#include "inventory/reports/JxcReportFigures.h"
#include "inventory/reports/JxcReportWindow.h"
#include "inventory/store/JxcSql.h"
#include "inventory/store/KvJxc.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QDate>
#include <optional>

// Named rather than anonymous: the sources are compiled in unity batches.
namespace PurchaseReportParts {

using vb::Cents;
using vb::Scaled;

// These two alignment codes go straight to setColAlignment: alignColumns gives text columns the
// left one and figures the right one.
constexpr int kLeft = 1;
constexpr int kRight = 7;
// The parentheses matter, because this text is joined to the other conditions with "and". Without
// them the "or" would let J04 lines through whatever their date or item. It has no trailing " and
// ", so it must come last in the WHERE clause.
const QString kPurchaseTypes = QStringLiteral("(jxcgczb.djlx='J02' or jxcgczb.djlx='J04')");

using JxcReportFigures::amountCell;
using JxcReportFigures::amountOf;
using JxcReportFigures::quantityOf;

// With emptyWhenZero a zero gives an empty cell, otherwise it is formatted like any other
// quantity. The exact decimal is passed on as text, so it does not go through a double here.
QString quantityCell(const FrmReport& report, const Scaled& quantity, bool emptyWhenZero)
{
    if (emptyWhenZero && quantity.isZero())
        return {};
    return FrmReport::strSQLA1(report.strSLXSWS, quantity.toText());
}

QString field(const jet::RecordsetPtr& rs, const char* name) { return JxcSql::text(rs, QString::fromLatin1(name)); }

// The four amounts of a line in column order: goods, input tax, expenses, total.
struct Amounts {
    Cents goods, tax, expenses, total;

    // Needs the aliases je, zzse, cgfy and xj in the query. The total is the stored xj and is not
    // recomputed from the other three, so the total column adds up xj values on its own.
    static Amounts of(const jet::RecordsetPtr& rs)
    {
        return {amountOf(rs->field(QStringLiteral("je"))), amountOf(rs->field(QStringLiteral("zzse"))),
                amountOf(rs->field(QStringLiteral("cgfy"))), amountOf(rs->field(QStringLiteral("xj")))};
    }
    Amounts negated() const { return {-goods, -tax, -expenses, -total}; }
    Amounts& operator+=(const Amounts& o)
    {
        goods += o.goods;
        tax += o.tax;
        expenses += o.expenses;
        total += o.total;
        return *this;
    }
    // Fills four neighbouring columns starting at firstColumn, so a report's titles must end with
    // goods, tax, expenses and total in that order.
    void write(ui::FlexGrid& grid, int row, int firstColumn) const
    {
        const Cents* values[] = {&goods, &tax, &expenses, &total};
        for (int i = 0; i < 4; ++i)
            grid.setTextMatrix(row, firstColumn + i, amountCell(*values[i]));
    }
};

// The comparison ignores case. Any type other than J04 counts as a purchase, which holds because
// selection lets only J02 and J04 through.
bool isReturn(const jet::RecordsetPtr& rs) { return field(rs, "djlx").toUpper() == QStringLiteral("J04"); }

// The key decides which extra tables are joined. In the summaries it also decides which party or
// staff condition applies.
enum class Key { Supplier, Item, Staff };

// The selected lines: purchases and returns of the period, items that exist, in the item range and
// category; `conditions` are the condition fragments the report honours, each ending in " and ".
QString selection(const FrmReport& report, const QString& columns, bool joinSupplier, bool joinStaff, const QString& conditions,
                  const QString& order)
{
    const JxcReportRequest& request = report.request();
    // Lines are matched to their header by type and number together, so a purchase and a return
    // with the same number do not pick up each other's lines.
    QString from = QStringLiteral("([jxcgczb] INNER JOIN [jxcgcfb] ON jxcgczb.[djlx]=jxcgcfb.[djlx] AND jxcgczb.[dh]=jxcgcfb.[dh]) "
                                  "INNER JOIN [cunhuodaima] ON jxcgcfb.[hwdm]=cunhuodaima.[chdm]");
    // Access SQL wants nested joins in parentheses, so each further join wraps the text built so
    // far. These are inner joins: a document whose supplier or staff code has no master record
    // drops out of the report.
    if (joinSupplier)
        from = QStringLiteral("(%1) INNER JOIN [gys] ON jxcgczb.[gys]=gys.[dm]").arg(from);
    if (joinStaff)
        from = QStringLiteral("(%1) INNER JOIN [zhiyuan] ON jxcgczb.[jsra]=zhiyuan.[职员代码]").arg(from);
    // Each filter is placed directly before the next, so a filter that restricts anything has to
    // bring its own closing " and ". The type test ends the chain.
    const QString where = conditions + request.categoryFilter(QStringLiteral("cunhuodaima.[chlb]")) +
                          request.itemRangeFilter(QStringLiteral("cunhuodaima.[chdm]")) +
                          request.dateFilter(QStringLiteral("jxcgczb.[fsrq]")) + kPurchaseTypes;
    // All four texts go into one arg call, which replaces the markers in a single pass. With
    // chained calls, a "%1" inside a filter value would be taken for a marker.
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(columns, from, where, order);
}

// Walks the columns the grid has now, so call it after the titles and any extra columns are set.
void alignColumns(ui::FlexGrid& grid, int textColumns)
{
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setColAlignment(c, c < textColumns ? kLeft : kRight);
}

// ---- summaries

struct SummaryShape {
    // The fields must agree with each other. Titles number one key, nameCount names, one quantity
    // if wanted and four amounts: the item summary has 1 + 2 + 1 + 4 = 8, the supplier summary 1 +
    // 1 + 4 = 6.
    Key key;
    QStringList titles;
    // Serves both as the selected key and as the sort order, which is what keeps the lines of one
    // key together.
    QString keyColumn;
    // The columns must be aliased n0, n1 and so on up to nameCount - 1, since buildSummary reads
    // them back by those names.
    QString nameColumns; // selected after the key, shown after it
    int nameCount;
    bool quantity;
};

// Makes one row per key in a single pass: a change of key closes the open row and starts the next.
// The last grid row is always the blank one to write into; finishRow adds a new one, and the final
// blank row takes the grand total. With no lines at all, the total row is still written, with zero
// sums.
void buildSummary(FrmReport& report, const SummaryShape& shape)
{
    ui::FlexGrid& grid = *report.FGrid;
    report.SheZhiFgrid(shape.titles, int(shape.titles.size()));
    const int textColumns = 1 + shape.nameCount;
    alignColumns(grid, textColumns);
    const JxcReportRequest& request = report.request();
    // Stays empty for the item summary, which therefore covers all suppliers and staff.
    QString conditions;
    if (shape.key == Key::Supplier)
        conditions = request.partyFilter();
    else if (shape.key == Key::Staff)
        conditions = request.salesmanFilter();
    const QString sql = selection(report,
                                  QStringLiteral("%1 AS [k], %2, jxcgczb.[djlx] AS [djlx], jxcgcfb.[sl] AS [sl], jxcgcfb.[je] AS [je], "
                                                 "jxcgcfb.[zzse] AS [zzse], jxcgcfb.[cgfy] AS [cgfy], jxcgcfb.[xj] AS [xj]")
                                      .arg(shape.keyColumn, shape.nameColumns),
                                  shape.key == Key::Supplier, shape.key == Key::Staff, conditions, shape.keyColumn);
    // For the item summary this is 3 + 1 = 4, with the quantity in column 3. For the supplier and
    // staff summaries it is 2.
    const int firstAmount = textColumns + (shape.quantity ? 1 : 0);
    Amounts total;
    Scaled totalQuantity;
    Amounts rowSums;
    Scaled rowQuantity;
    // Being optional, it tells "no row open yet" from an empty key, so a first line with a blank
    // code still opens its own row.
    std::optional<QString> current;
    // Writes the sums of the open key and adds them to the grand total. It does nothing before the
    // first line, so the loop can call it at every key change.
    const auto finishRow = [&] {
        if (!current)
            return;
        const int row = grid.Rows() - 1;
        if (shape.quantity)
            grid.setTextMatrix(row, textColumns, quantityCell(report, rowQuantity, true));
        rowSums.write(grid, row, firstAmount);
        total += rowSums;
        totalQuantity += rowQuantity;
        grid.setRows(grid.Rows() + 1);
    };
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString key = field(rs, "k");
        // Names are taken from the first line of a key only. The previous row must be finished
        // before the sums are reset, or its figures would be lost.
        if (!current || *current != key) {
            finishRow();
            current = key;
            rowSums = {};
            rowQuantity = {};
            const int row = grid.Rows() - 1;
            grid.setTextMatrix(row, 0, key);
            for (int i = 0; i < shape.nameCount; ++i)
                grid.setTextMatrix(row, 1 + i, JxcSql::text(rs, QStringLiteral("n%1").arg(i)));
        }
        const bool back = isReturn(rs);
        const Amounts line = Amounts::of(rs);
        // Returns are subtracted: a purchase of 100.00 and a return of 30.00 leave 70.00. A key
        // whose returns cancel its purchases keeps its row, with zero sums.
        rowSums += back ? line.negated() : line;
        const Scaled quantity = quantityOf(rs->field(QStringLiteral("sl")));
        rowQuantity += back ? -quantity : quantity;
    }
    // No key change follows the last line, so the last key is closed here. This also adds the
    // blank row that the total needs.
    finishRow();
    const int last = grid.Rows() - 1;
    // The label stands in the name column, and the code column of the total row stays empty.
    grid.setTextMatrix(last, 1, QStringLiteral("合  计"));
    if (shape.quantity)
        grid.setTextMatrix(last, textColumns, quantityCell(report, totalQuantity, true));
    total.write(grid, last, firstAmount);
}

// ---- details

struct DetailShape {
    // Only adds the staff join and the staff name; the supplier is joined for every detail report
    // because its name is always selected.
    Key key;
    QStringList titles;
    QString keyColumn;
    // Comes ready-made from the report and must be empty or end in " and ", because selection puts
    // more conditions right after it.
    QString conditions;
};

// One grid row of a detail line; the cells each report shows, by their column.
using LineWriter = std::function<void(ui::FlexGrid&, int row, const jet::RecordsetPtr&, bool isReturn)>;

// Writes one row per document line, a total row after each key and a grand total at the end. Two
// keys with two lines and one line give 2 + 1 + 1 + 1 + 1 = 6 rows. The writer fills the cells
// left of amountColumn, which must be the title count less 4, for example 13 - 4 = 9. A
// quantityColumn of -1 leaves quantities out of the group totals.
void buildDetail(FrmReport& report, const DetailShape& shape, int amountColumn, int textColumns, const LineWriter& writeLine,
                 int quantityColumn = -1)
{
    ui::FlexGrid& grid = *report.FGrid;
    report.ClearSum(true);
    const int titled = int(shape.titles.size());
    report.SheZhiFgrid(shape.titles, titled);
    // Two zero-width columns behind the titled ones carry the type and id of each line's document.
    // Total rows leave them unset, which tells them apart from document lines.
    grid.setCols(titled + 2);
    grid.setColWidth(titled, 0);
    grid.setColWidth(titled + 1, 0);
    alignColumns(grid, textColumns);
    // The sort goes by key, then lszd3, then sxh. Val makes the last two numeric, so 10 follows 9,
    // and Nz turns a Null lszd3 into text that Val accepts. The staff name brings its own trailing
    // comma and is selected only when zhiyuan is joined.
    const QString sql = selection(
        report,
        QStringLiteral("%1 AS [k], jxcgczb.[djlx] AS [djlx], jxcgczb.[id] AS [id], jxcgczb.[fsrq] AS [fsrq], jxcgczb.[dh] AS [dh], "
                       "cunhuodaima.[chdm] AS [chdm], cunhuodaima.[chmc] AS [chmc], cunhuodaima.[chjldw] AS [chjldw], gys.[mc] AS [gysmc], %2"
                       "jxcgcfb.[sl] AS [sl], jxcgcfb.[dj] AS [dj], jxcgcfb.[slv] AS [slv], jxcgcfb.[je] AS [je], jxcgcfb.[zzse] AS [zzse], "
                       "jxcgcfb.[cgfy] AS [cgfy], jxcgcfb.[xj] AS [xj]")
            .arg(shape.keyColumn, shape.key == Key::Staff ? QStringLiteral("zhiyuan.[职员姓名] AS [zymc], ") : QString()),
        true, shape.key == Key::Staff, shape.conditions,
        QStringLiteral("%1, Val(Nz(jxcgczb.[lszd3],'')), Val(jxcgcfb.[sxh])").arg(shape.keyColumn));
    auto rs = mdlDAO::OpenRecordset(sql);
    // Without lines the grid keeps just its fixed rows and gets no total row, unlike the
    // summaries.
    if (rs->eof()) {
        grid.setRows(grid.FixedRows());
        return;
    }
    Amounts grand;
    Amounts group;
    Scaled groupQuantity;
    std::optional<QString> current;
    // Closes a group in the current blank row, adds it to the grand total and appends the blank
    // row that the next line or the grand total will use.
    const auto finishGroup = [&] {
        if (!current)
            return;
        const int row = grid.Rows() - 1;
        grid.setTextMatrix(row, 0, QStringLiteral("合  计"));
        if (quantityColumn >= 0)
            grid.setTextMatrix(row, quantityColumn, quantityCell(report, groupQuantity, true));
        group.write(grid, row, amountColumn);
        grand += group;
        grid.setRows(grid.Rows() + 1);
    };
    for (; !rs->eof(); rs->moveNext()) {
        const QString key = field(rs, "k");
        // The old group's total has to be written before the sums are cleared and before the new
        // line takes the blank row.
        if (!current || *current != key) {
            finishGroup();
            current = key;
            group = {};
            groupQuantity = {};
        }
        const int row = grid.Rows() - 1;
        const bool back = isReturn(rs);
        writeLine(grid, row, rs, back);
        // The same signed amounts are shown and summed, so each group total equals the sum of the
        // rows above it.
        const Amounts line = back ? Amounts::of(rs).negated() : Amounts::of(rs);
        line.write(grid, row, amountColumn);
        group += line;
        // Summed for every report, though shown only where a quantityColumn was given.
        const Scaled quantity = quantityOf(rs->field(QStringLiteral("sl")));
        groupQuantity += back ? -quantity : quantity;
        grid.setTextMatrix(row, titled, field(rs, "djlx"));
        grid.setTextMatrix(row, titled + 1, field(rs, "id"));
        grid.setRows(grid.Rows() + 1);
    }
    finishGroup();
    // finishGroup has just added this row. The grand total carries amounts only, no quantity.
    const int last = grid.Rows() - 1;
    grid.setTextMatrix(last, 0, QStringLiteral("总 合 计"));
    grand.write(grid, last, amountColumn);
}

QString typeText(bool isReturn) { return isReturn ? QStringLiteral("采购退货") : QStringLiteral("采购单据"); }

// Turns a return's quantity around, so a stored 5 shows as -5, with the same sign rule as the
// group quantity in buildDetail.
QString signedQuantity(const FrmReport& report, const jet::RecordsetPtr& rs, bool isReturn, bool emptyWhenZero)
{
    const Scaled quantity = quantityOf(rs->field(QStringLiteral("sl")));
    return quantityCell(report, isReturn ? -quantity : quantity, emptyWhenZero);
}

// The price goes through Val instead of the exact decimal type; it is only displayed and enters no
// sum. Returns show it with its stored sign.
QString priceCell(const FrmReport& report, const jet::RecordsetPtr& rs)
{
    return FrmReport::strSQLA1(report.strDJXSWS, vb::CStr(vb::Val(rs->field(QStringLiteral("dj")))));
}

// Shown as stored and not scaled, so a rate of 17 appears as 17.0000.
QString rateCell(const jet::RecordsetPtr& rs) { return vb::Format(vb::Val(rs->field(QStringLiteral("slv"))), QStringLiteral("##,##0.0000")); }

// ---- document lists

// Header totals such as jkhj and zhj are kept in cents.
Cents storedCents(const QVariant& stored) { return Cents::fromCents(vb::ValExact(stored, 0).units()); }

// Lists headers of one document type by number, without joining the lines, so the item range and
// category do not apply here. The caller adds the header columns it needs; both filters stand
// before the type test and must close with " and ".
QString documentHeaders(const FrmReport& report, const QString& type, const QString& columns)
{
    const JxcReportRequest& request = report.request();
    return QStringLiteral("SELECT DISTINCT gys.[mc] AS [gysmc], jxcgczb.[id] AS [id], jxcgczb.[dh] AS [dh], jxcgczb.[fsrq] AS [fsrq], %1 "
                          "FROM [jxcgczb] INNER JOIN [gys] ON jxcgczb.[gys]=gys.[dm] WHERE %2%3jxcgczb.[djlx]=%4 ORDER BY jxcgczb.[dh]")
        .arg(columns, request.partyFilter(), request.dateFilter(QStringLiteral("jxcgczb.[fsrq]")), JxcSql::q(type));
}

} // namespace PurchaseReportParts

namespace JxcPurchaseReports {

using namespace PurchaseReportParts;

// Two text columns are followed by the four amounts from column 2. Each supplier gets one net row
// of purchases less returns.
void ReportCgGYSghhzb(FrmReport& report)
{
    buildSummary(report, {Key::Supplier,
                          {QStringLiteral("供应商代码"), QStringLiteral("供应商名称"), QStringLiteral("进货货款"), QStringLiteral("进项税额"),
                           QStringLiteral("采购费用"), QStringLiteral("合    计")},
                          QStringLiteral("jxcgczb.[gys]"),
                          QStringLiteral("gys.[mc] AS [n0]"),
                          1,
                          false});
}

// Grouped by the jsra code of the document header; the join to zhiyuan supplies the name and
// leaves out documents whose code is not found there.
void ReportCgYWYCGhzb(FrmReport& report)
{
    buildSummary(report, {Key::Staff,
                          {QStringLiteral("职员代码"), QStringLiteral("职员姓名"), QStringLiteral("进货货款"), QStringLiteral("进项税额"),
                           QStringLiteral("采购费用"), QStringLiteral("合    计")},
                          QStringLiteral("jxcgczb.[jsra]"),
                          QStringLiteral("zhiyuan.[职员姓名] AS [n0]"),
                          1,
                          false});
}

// The only summary with a quantity: each row is a single item, so its quantities can be added.
// Columns 0 to 2 are text, 3 is the quantity and 4 to 7 are amounts.
void ReportCgSPCGhzb(FrmReport& report)
{
    buildSummary(report, {Key::Item,
                          {QStringLiteral("货物代码"), QStringLiteral("货物名称"), QStringLiteral("单位"), QStringLiteral("数量"),
                           QStringLiteral("进项货款"), QStringLiteral("进项税额"), QStringLiteral("采购费用"), QStringLiteral("合    计")},
                          QStringLiteral("cunhuodaima.[chdm]"),
                          QStringLiteral("cunhuodaima.[chmc] AS [n0], cunhuodaima.[chjldw] AS [n1]"),
                          2,
                          true});
}

void ReportCgGYSghmxb(FrmReport& report)
{
    const JxcReportRequest& request = report.request();
    const DetailShape shape{Key::Supplier,
                            {QStringLiteral("供应商名称"), QStringLiteral("单位"), QStringLiteral("单据类型"), QStringLiteral("开单日期"),
                             QStringLiteral("单号"), QStringLiteral("存货名称"), QStringLiteral("数量"), QStringLiteral("单价"),
                             QStringLiteral("税率(%)"), QStringLiteral("进项货款"), QStringLiteral("进项税额"), QStringLiteral("采购费用"),
                             QStringLiteral("合    计")},
                            QStringLiteral("jxcgczb.[gys]"),
                            request.partyFilter() + request.docTypeFilter()};
    // Amounts start at column 9 and the first six columns are text, so quantity, price and rate
    // are aligned right. No quantity column is passed, since a supplier's group can mix items and
    // units.
    buildDetail(report, shape, 9, 6, [&report](ui::FlexGrid& grid, int row, const jet::RecordsetPtr& rs, bool back) {
        grid.setTextMatrix(row, 0, field(rs, "gysmc"));
        grid.setTextMatrix(row, 1, field(rs, "chjldw"));
        grid.setTextMatrix(row, 2, typeText(back));
        grid.setTextMatrix(row, 3, field(rs, "fsrq"));
        grid.setTextMatrix(row, 4, field(rs, "dh"));
        grid.setTextMatrix(row, 5, field(rs, "chmc"));
        grid.setTextMatrix(row, 6, signedQuantity(report, rs, back, true));
        grid.setTextMatrix(row, 7, priceCell(report, rs));
        grid.setTextMatrix(row, 8, rateCell(rs));
    });
}

void ReportCgSPCGmxb(FrmReport& report)
{
    const JxcReportRequest& request = report.request();
    const DetailShape shape{Key::Item,
                            {QStringLiteral("货物代码"), QStringLiteral("货物名称"), QStringLiteral("单位"), QStringLiteral("单据类型"),
                             QStringLiteral("开单日期"), QStringLiteral("单号"), QStringLiteral("供应商名称"), QStringLiteral("数量"),
                             QStringLiteral("单价"), QStringLiteral("税率(%)"), QStringLiteral("进货货款"), QStringLiteral("进项税额"),
                             QStringLiteral("采购费用"), QStringLiteral("价税合计")},
                            QStringLiteral("cunhuodaima.[chdm]"),
                            request.partyFilter() + request.docTypeFilter()};
    // Amounts start at column 10. Each group is one item, so the quantity in column 7 is totalled
    // as well; the final 7 must match the column the writer uses for it.
    buildDetail(
        report, shape, 10, 7,
        [&report](ui::FlexGrid& grid, int row, const jet::RecordsetPtr& rs, bool back) {
            grid.setTextMatrix(row, 0, field(rs, "chdm"));
            grid.setTextMatrix(row, 1, field(rs, "chmc"));
            grid.setTextMatrix(row, 2, field(rs, "chjldw"));
            grid.setTextMatrix(row, 3, typeText(back));
            grid.setTextMatrix(row, 4, field(rs, "fsrq"));
            grid.setTextMatrix(row, 5, field(rs, "dh"));
            grid.setTextMatrix(row, 6, field(rs, "gysmc"));
            // A zero quantity is formatted here rather than left blank, unlike in the supplier
            // detail.
            grid.setTextMatrix(row, 7, signedQuantity(report, rs, back, false));
            grid.setTextMatrix(row, 8, priceCell(report, rs));
            grid.setTextMatrix(row, 9, rateCell(rs));
        },
        7);
}

void ReportCgYWYCGmxb(FrmReport& report)
{
    const JxcReportRequest& request = report.request();
    const DetailShape shape{Key::Staff,
                            {QStringLiteral("职员名称"), QStringLiteral("单据类型"), QStringLiteral("开单日期"), QStringLiteral("单号"),
                             QStringLiteral("供应商名称"), QStringLiteral("进货货款"), QStringLiteral("进项税额"), QStringLiteral("采购费用"),
                             QStringLiteral("合    计")},
                            QStringLiteral("jxcgczb.[jsra]"),
                            request.docTypeFilter() + request.salesmanFilter() + request.partyFilter()};
    // All five text columns come first and the amounts follow at once, so both numbers are 5. Rows
    // are still one per document line: a document with three lines takes three rows, although no
    // item is shown.
    buildDetail(report, shape, 5, 5, [](ui::FlexGrid& grid, int row, const jet::RecordsetPtr& rs, bool back) {
        grid.setTextMatrix(row, 0, field(rs, "zymc"));
        grid.setTextMatrix(row, 1, typeText(back));
        grid.setTextMatrix(row, 2, field(rs, "fsrq"));
        grid.setTextMatrix(row, 3, field(rs, "dh"));
        grid.setTextMatrix(row, 4, field(rs, "gysmc"));
    });
}

void ReportCgCGDDB(FrmReport& report)
{
    ui::FlexGrid& grid = *report.FGrid;
    const QStringList titles{QStringLiteral("供应商名称"), QStringLiteral("开单日期"), QStringLiteral("单号"), QStringLiteral("金额"),
                             QStringLiteral("状态")};
    report.SheZhiFgrid(titles, int(titles.size()));
    alignColumns(grid, 3);
    // alignColumns put everything from column 3 on the right; the status is text and goes back to
    // the left, leaving only the amount on the right.
    grid.setColAlignment(4, kLeft);
    const QString sql = documentHeaders(report, QStringLiteral("J01"), QStringLiteral("jxcgczb.[jkhj] AS [jkhj], jxcgczb.[ddzz] AS [ddzz]"));
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const int row = grid.Rows() - 1;
        grid.setTextMatrix(row, 0, field(rs, "gysmc"));
        grid.setTextMatrix(row, 1, field(rs, "fsrq"));
        grid.setTextMatrix(row, 2, field(rs, "dh"));
        // The stored figure is a count of cents, so 12345 stands for 123.45.
        grid.setTextMatrix(row, 3, amountCell(storedCents(rs->field(QStringLiteral("jkhj")))));
        QString status;
        // Termination is tested first: a terminated order shows as terminated even if fully drawn,
        // and the lookup in the purchase documents is skipped for it.
        if (vb::Val(rs->field(QStringLiteral("ddzz"))) != 0)
            status = QStringLiteral("订单已终止");
        else if (KvJxc::IsFullyDrawn(QStringLiteral("J01"), QStringLiteral("J02"), field(rs, "id")))
            status = QStringLiteral("订单已完成");
        else
            status = QStringLiteral("订单未完成");
        grid.setTextMatrix(row, 4, status);
        grid.setRows(grid.Rows() + 1);
    }
    // The loop leaves one blank row behind the last order, and this list has no total to fill it.
    // With one fixed row and one blank row at the start, one order makes 3 rows, cut to 2; with no
    // orders the count stays 2 and nothing is removed.
    if (grid.Rows() > grid.FixedRows() + 1)
        grid.setRows(grid.Rows() - 1);
}

// Lists each purchase document whose invoiced and paid amounts differ. The paid amount is looked
// up per document, so the run makes one lookup for every J02 header in the selection.
void ReportCGWFDJ(FrmReport& report)
{
    ui::FlexGrid& grid = *report.FGrid;
    const QStringList titles{QStringLiteral("供应商名称"), QStringLiteral("发生日期"), QStringLiteral("单号"), QStringLiteral("发票类型"),
                             QStringLiteral("开单金额"), QStringLiteral("已付金额"), QStringLiteral("欠款金额")};
    report.SheZhiFgrid(titles, int(titles.size()));
    alignColumns(grid, 4);
    Cents invoicedSum, paidSum, owedSum;
    const QString sql = documentHeaders(report, QStringLiteral("J02"), QStringLiteral("jxcgczb.[zhj] AS [zhj], jxcgczb.[fplx] AS [fplx]"));
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const Cents invoiced = storedCents(rs->field(QStringLiteral("zhj")));
        const QDate date = vb::CDate(rs->field(QStringLiteral("fsrq"))).toDate();
        const Cents paid = amountOf(KvJxc::GetPaidAmount(QStringLiteral("J02"), field(rs, "id"), date));
        // The comparison is exact because both sides are whole cents. Settled documents are left
        // out of the sums too. An overpaid one stays: 100.00 invoiced and 120.00 paid shows -20.00
        // and lowers the total owed.
        if (invoiced == paid)
            continue;
        const Cents owed = invoiced - paid;
        const int row = grid.Rows() - 1;
        grid.setTextMatrix(row, 0, field(rs, "gysmc"));
        grid.setTextMatrix(row, 1, field(rs, "fsrq"));
        grid.setTextMatrix(row, 2, field(rs, "dh"));
        grid.setTextMatrix(row, 3, JxcInvoiceKind::KindText(rs->field(QStringLiteral("fplx"))));
        grid.setTextMatrix(row, 4, amountCell(invoiced));
        grid.setTextMatrix(row, 5, amountCell(paid));
        // Never zero here, because equal amounts were skipped above.
        grid.setTextMatrix(row, 6, owed.toGrouped());
        invoicedSum += invoiced;
        paidSum += paid;
        owedSum += owed;
        grid.setRows(grid.Rows() + 1);
    }
    // The blank row after the last document takes the totals, so the total row appears even when
    // nothing is unpaid.
    const int last = grid.Rows() - 1;
    grid.setTextMatrix(last, 0, QStringLiteral("合  计"));
    grid.setTextMatrix(last, 4, amountCell(invoicedSum));
    grid.setTextMatrix(last, 5, amountCell(paidSum));
    grid.setTextMatrix(last, 6, amountCell(owedSum));
}

} // namespace JxcPurchaseReports

namespace PurchaseReportParts {

// The value itself has no meaning; initialising it runs the lambda while the program's static
// objects are set up. RegisterBuilder must therefore work that early, without relying on globals
// of other sources that may not be constructed yet.
const bool registered = [] {
    using namespace JxcPurchaseReports;
    // The title is the key under which a report is registered, so changing a text here changes the
    // name it is found by. A new report needs its entry in this table. The texts are read as
    // UTF-8, so the source must be compiled with that encoding.
    const std::pair<const char*, void (*)(FrmReport&)> builders[] = {
        {"供应商供货汇总表", &ReportCgGYSghhzb}, {"供应商供货明细表", &ReportCgGYSghmxb}, {"商品采购汇总表", &ReportCgSPCGhzb},
        {"商品采购明细表", &ReportCgSPCGmxb},   {"业务员采购汇总表", &ReportCgYWYCGhzb}, {"业务员采购明细表", &ReportCgYWYCGmxb},
        {"采购订单", &ReportCgCGDDB},           {"采购未付单据", &ReportCGWFDJ},
    };
    for (const auto& [title, builder] : builders)
        FrmReport::RegisterBuilder(QString::fromUtf8(title), builder);
    return true;
}();

} // namespace PurchaseReportParts
