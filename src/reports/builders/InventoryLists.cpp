/*
 * Builds three inventory lists: goods categories, goods and warehouses. Each builder sets the
 * title, lays out the header, then calls fill with a query and one function per column that makes
 * the cell text from the current record. The header must come first, since fill appends its rows
 * to what the grid already holds. Captions and cell functions are separate lists matched by
 * position alone.
 */
#include "reports/builders/InventoryLists.h"

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/ReportGrid.h"

namespace InventoryLists {

namespace {

// Only the caption of each column is given; its other settings keep their defaults. The alignment
// is set after the reset, because the grid has its new columns only then.
void placeHeader(ui::FlexGrid& grid, const QStringList& headers)
{
    std::vector<reportgrid::Column> columns;
    for (const QString& header : headers)
        columns.push_back({header});
    reportgrid::ResetGrid(grid, columns);
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setColAlignment(c, ui::FlexGrid::flexAlignLeftTop);
}

// The rows of the source, each cell made from the record by its column's function.
using CellOf = std::function<QString(const jet::Recordset&)>;

// cells[c] fills grid column c, so there must not be more functions than captions. An empty result
// leaves the header alone.
void fill(ui::FlexGrid& grid, const QString& sql, const std::vector<CellOf>& cells)
{
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(sql);
    for (; !rs->eof(); rs->moveNext()) {
        const int row = reportgrid::AppendRow(grid);
        for (int c = 0; c < int(cells.size()); ++c)
            grid.setTextMatrix(row, c, cells[size_t(c)](*rs));
    }
    rs->close();
}

// The name is captured by value because the returned function is called later, from fill, when the
// argument may be gone.
CellOf field(const QString& name)
{
    return [name](const jet::Recordset& rs) { return reportgrid::Text(rs.field(name)); };
}

// An account with its auxiliary item as the chart writes such a sub-account: account, "-", item.
CellOf account(const QString& accountField, const QString& itemField)
{
    // The dash appears only with an item: account 5101 with item 02 gives "5101-02", and with an
    // empty item just "5101".
    return [accountField, itemField](const jet::Recordset& rs) {
        const QString item = reportgrid::Text(rs.field(itemField));
        return reportgrid::Text(rs.field(accountField)) + (item.isEmpty() ? QString() : u'-' + item);
    };
}

} // namespace

// The position in the list is the code: "F01" is the first name, "F03" gives "月末加权平均法" and "F06"
// is the last. Reordering the names would change the meaning of stored codes. The comparison is
// exact, so "f03", "F3" or an unknown code gives an empty text.
QString CheckJJFS(const QString& code)
{
    static const QStringList names{QStringLiteral("先进先出法"),     QStringLiteral("后进先出法"),
                                   QStringLiteral("月末加权平均法"), QStringLiteral("移动加权平均法"),
                                   QStringLiteral("个别计价法"),     QStringLiteral("计划成本法")};
    for (int i = 0; i < names.size(); ++i)
        if (code == QStringLiteral("F0%1").arg(i + 1))
            return names[i];
    return {};
}

void MelodyPlacejxcchlb(ui::FlexGrid& grid) { placeHeader(grid, {QStringLiteral("类别代码"), QStringLiteral("类别名称")}); }

// These fifteen captions run in step with the fifteen cell functions in JXCCHDM; a column has to
// be added or moved in both places.
void MelodyPlacejxcchdm(ui::FlexGrid& grid)
{
    placeHeader(grid, {QStringLiteral("货品代码"), QStringLiteral("货品名称"), QStringLiteral("类别名称"),
                       QStringLiteral("规格型号"), QStringLiteral("计量单位"), QStringLiteral("计价方式"),
                       QStringLiteral("最低库存"), QStringLiteral("最高库存"), QStringLiteral("计划单价"),
                       QStringLiteral("销售价"), QStringLiteral("销售性质"), QStringLiteral("销售收入科目"),
                       QStringLiteral("销售成本科目"), QStringLiteral("销项税额科目"), QStringLiteral("存货成本科目")});
}

void MelodyPlacejxccfdd(ui::FlexGrid& grid)
{
    placeHeader(grid, {QStringLiteral("仓库代码"), QStringLiteral("仓库名称"), QStringLiteral("仓库地址")});
}

void JXCCHLB(PUB_Report& report)
{
    report.setReportTitle(QStringLiteral("存货类别表"));
    MelodyPlacejxcchlb(report.flexs());
    fill(report.flexs(), QStringLiteral("SELECT chlbdm, chlbmc FROM cunhuoleibie ORDER BY chlbdm"),
         {field(QStringLiteral("chlbdm")), field(QStringLiteral("chlbmc"))});
}

// The inner join supplies the category's name under the alias categoryName, which the third cell
// reads. It also means that goods whose chlb has no match in cunhuoleibie do not appear in the
// list.
void JXCCHDM(PUB_Report& report)
{
    report.setReportTitle(QStringLiteral("货品信息表"));
    MelodyPlacejxcchdm(report.flexs());
    const auto method = [](const jet::Recordset& rs) { return CheckJJFS(reportgrid::Text(rs.field(QStringLiteral("chjjfs")))); };
    // The cell joins the goods' name and the sales wording: for goods "A" a chsfxs of 1 gives
    // "A用于销售" and 0 gives "A不用于销售". A value that toInt cannot convert counts as 0.
    const auto forSale = [](const jet::Recordset& rs) {
        return reportgrid::Text(rs.field(QStringLiteral("chmc")))
               + (rs.field(QStringLiteral("chsfxs")).toInt() != 0 ? QStringLiteral("用于销售") : QStringLiteral("不用于销售"));
    };
    fill(report.flexs(),
         QStringLiteral("SELECT cunhuodaima.*, cunhuoleibie.chlbmc AS categoryName FROM cunhuodaima INNER JOIN cunhuoleibie "
                        "ON cunhuodaima.chlb = cunhuoleibie.chlbdm ORDER BY cunhuodaima.chdm"),
         {field(QStringLiteral("chdm")), field(QStringLiteral("chmc")), field(QStringLiteral("categoryName")),
          field(QStringLiteral("chggxh")), field(QStringLiteral("chjldw")), method, field(QStringLiteral("chzdkc")),
          field(QStringLiteral("chzgkc")), field(QStringLiteral("chjhdj")), field(QStringLiteral("chxsj")), forSale,
          account(QStringLiteral("chxssrkm"), QStringLiteral("chhsxm1")),
          account(QStringLiteral("chxscbkm"), QStringLiteral("chhsxm2")),
          account(QStringLiteral("chxxsekm"), QStringLiteral("chhsxm3")),
          account(QStringLiteral("chlbdykm"), QStringLiteral("chhsxm"))});
}

void JXCCFDD(PUB_Report& report)
{
    report.setReportTitle(QStringLiteral("仓库信息表"));
    MelodyPlacejxccfdd(report.flexs());
    fill(report.flexs(), QStringLiteral("SELECT ckdm, ckmc, ckdz FROM cangkudingyi ORDER BY ckdm"),
         {field(QStringLiteral("ckdm")), field(QStringLiteral("ckmc")), field(QStringLiteral("ckdz"))});
}

} // namespace InventoryLists
