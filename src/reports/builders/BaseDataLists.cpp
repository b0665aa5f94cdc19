/*
 * Fills a report's grid with one of the base-data lists. Each list is a table of columns (caption,
 * source field, alignment) that drives both the header row and the cells read from each record.
 * FillList is the centre: it picks the columns by the list's name, lays out the grid, runs the
 * query written by sourceOf and passes each field value through cellText. The builders set a title
 * and call it without a condition. List names are compared in lower case, and a name outside the
 * six fixed ones is taken as a user-defined category.
 */
#include "reports/builders/BaseDataLists.h"

#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/ReportGrid.h"

#include <QApplication>

namespace BaseDataLists {

using reportgrid::Column;
using reportgrid::Left;
using reportgrid::Right;

namespace {

// One printed column. Its position in the list is also its grid column, so reordering the entries
// moves caption and data together.
struct ListColumn {
    QString header;
    QString field;
    reportgrid::Align align;
};

const std::vector<ListColumn>& supplierColumns()
{
    static const std::vector<ListColumn> columns{
        {QStringLiteral("代码"), QStringLiteral("DM"), Left},          {QStringLiteral("名称"), QStringLiteral("mc"), Left},
        {QStringLiteral("联系人"), QStringLiteral("lxr"), Left},       {QStringLiteral("电话"), QStringLiteral("dh"), Right},
        {QStringLiteral("传真"), QStringLiteral("CZ"), Right},         {QStringLiteral("邮编"), QStringLiteral("yb"), Right},
        {QStringLiteral("地址"), QStringLiteral("dz"), Left},          {QStringLiteral("开户银行"), QStringLiteral("zzskhyhjzh"), Left},
        {QStringLiteral("银行帐号"), QStringLiteral("yhzh"), Right},   {QStringLiteral("纳税号"), QStringLiteral("zzsswdjh"), Right},
        {QStringLiteral("备注"), QStringLiteral("bz"), Left},          {QStringLiteral("期初应付"), QStringLiteral("qcyf"), Right}};
    return columns;
}

const std::vector<ListColumn>& customerColumns()
{
    static const std::vector<ListColumn> columns{
        {QStringLiteral("代码"), QStringLiteral("DM"), Left},          {QStringLiteral("名称"), QStringLiteral("mc"), Left},
        {QStringLiteral("所属地区"), QStringLiteral("ssdq"), Left},    {QStringLiteral("联系人"), QStringLiteral("lxr"), Left},
        {QStringLiteral("电话"), QStringLiteral("dh"), Right},         {QStringLiteral("传真"), QStringLiteral("CZ"), Right},
        {QStringLiteral("邮编"), QStringLiteral("yb"), Right},         {QStringLiteral("地址"), QStringLiteral("dz"), Left},
        {QStringLiteral("开户银行"), QStringLiteral("zzskhyhjzh"), Left}, {QStringLiteral("银行帐号"), QStringLiteral("yhzh"), Right},
        {QStringLiteral("纳税号"), QStringLiteral("zzsswdjh"), Right}, {QStringLiteral("信誉额度"), QStringLiteral("xyed"), Left},
        {QStringLiteral("备注"), QStringLiteral("bz"), Left},          {QStringLiteral("期初应收"), QStringLiteral("qcys"), Right}};
    return columns;
}

// Here the caption doubles as the field name: the staff table's fields bear these same Chinese
// names, so changing a caption would also change the field that is read.
const std::vector<ListColumn>& staffColumns()
{
    static const std::vector<ListColumn> columns = [] {
        std::vector<ListColumn> all;
        for (const char* name : {"职员代码", "职员姓名", "部门", "职员类别", "性别", "出生日期", "文化程度", "住址", "电话",
                                 "职务", "入职日期", "离职日期"}) {
            // The names are plain char literals, so their bytes must be UTF-8 for the caption to
            // display and the field to be found.
            const QString header = QString::fromUtf8(name);
            all.push_back({header, header, header == QStringLiteral("职务") ? Right : Left});
        }
        return all;
    }();
    return columns;
}

// These fields must also stand in the SELECT that sourceOf writes for "kjkm", which names its
// fields one by one. The other lists select all fields, so there a new column needs an entry in
// its column list only.
const std::vector<ListColumn>& chartColumns()
{
    static const std::vector<ListColumn> columns{
        {QStringLiteral("科目代码"), QStringLiteral("facctid"), Left}, {QStringLiteral("科目名称"), QStringLiteral("kmname"), Left},
        {QStringLiteral("帐簿形式"), QStringLiteral("zb"), Left},      {QStringLiteral("借贷"), QStringLiteral("jd"), Left},
        {QStringLiteral("币别核算"), QStringLiteral("bbhs"), Left},    {QStringLiteral("辅助核算项目"), QStringLiteral("fzhsxm"), Left},
        {QStringLiteral("计量单位"), QStringLiteral("jldw"), Left},    {QStringLiteral("期末调汇"), QStringLiteral("qmth"), Right}};
    return columns;
}

const std::vector<ListColumn>& currencyColumns()
{
    static const std::vector<ListColumn> columns{{QStringLiteral("货币代码"), QStringLiteral("bbdm"), Left},
                                                 {QStringLiteral("货币名称"), QStringLiteral("biming"), Left},
                                                 {QStringLiteral("折算方式"), QStringLiteral("zsfs"), Left}};
    return columns;
}

const std::vector<ListColumn>& departmentColumns()
{
    static const std::vector<ListColumn> columns{{QStringLiteral("部门代码"), QStringLiteral("bmdm"), Left},
                                                 {QStringLiteral("部门名称"), QStringLiteral("bmmc"), Left}};
    return columns;
}

// Built anew on each call and returned by value, since the captions depend on the category: "项目"
// gives "项目代码" and "项目名称".
std::vector<ListColumn> categoryColumns(const QString& category)
{
    return {{category + QStringLiteral("代码"), QStringLiteral("dm"), Left},
            {category + QStringLiteral("名称"), QStringLiteral("mc"), Left}};
}

void placeHeader(ui::FlexGrid& grid, const std::vector<ListColumn>& columns)
{
    std::vector<Column> layout;
    for (const ListColumn& column : columns)
        layout.push_back({column.header, column.align});
    reportgrid::ResetGrid(grid, layout);
}

// Anything but the six fixed names counts as a category, an empty name included. A new fixed list
// must be added both here and in fixedColumns, or it is read as a user-defined table.
bool isCategory(const QString& list)
{
    static const QStringList fixed{QStringLiteral("kjkm"), QStringLiteral("hb"),    QStringLiteral("gys"),
                                   QStringLiteral("kehu"), QStringLiteral("bumen"), QStringLiteral("zhiyuan")};
    return !fixed.contains(list.toLower());
}

const std::vector<ListColumn>& fixedColumns(const QString& list)
{
    const QString name = list.toLower();
    if (name == QStringLiteral("kjkm"))
        return chartColumns();
    if (name == QStringLiteral("hb"))
        return currencyColumns();
    if (name == QStringLiteral("gys"))
        return supplierColumns();
    if (name == QStringLiteral("kehu"))
        return customerColumns();
    if (name == QStringLiteral("bumen"))
        return departmentColumns();
    // Reached for "zhiyuan", but also for any name not tested above, so a caller has to rule out
    // categories with isCategory first, as FillList does.
    return staffColumns();
}

// The currency's name, empty when the account names a currency the book does not have.
QString currencyName(const QVariant& code)
{
    if (code.isNull())
        return {};
    return mdlDAO::LookupByText(QStringLiteral("bibie"), QStringLiteral("biming"), QStringLiteral("bbdm"), code.toString());
}

// Turns a stored value into the text to print. Three columns need more than their plain text: an
// account's currency code becomes the currency's name, its qmth mark is blank when zero, and a
// currency's conversion sign becomes a word. Field names are compared exactly, so they must keep
// the spelling used in the column lists.
QString cellText(const QString& list, const ListColumn& column, const QVariant& value)
{
    const QString name = list.toLower();
    if (name == QStringLiteral("kjkm") && column.field == QStringLiteral("bbhs"))
        return currencyName(value);
    if (name == QStringLiteral("kjkm") && column.field == QStringLiteral("qmth"))
        // A Boolean column: a set mark reads as the original list printed it.
        return reportgrid::IsNonZero(value) ? (value.typeId() == QMetaType::Bool ? QStringLiteral("True") : value.toString()) : QString();
    // Only "*" reads as multiplication; every other value, an empty one included, reads as
    // division.
    if (name == QStringLiteral("hb") && column.field == QStringLiteral("zsfs"))
        return value.toString() == QStringLiteral("*") ? QStringLiteral("乘法") : QStringLiteral("除法");
    return reportgrid::Text(value);
}

// Writes the list's query. The chart's query already has a WHERE, so the condition is added to it
// with AND, while the other queries start their own WHERE. For "hb" and the condition bbdm = 'USD'
// the result is SELECT * FROM [bibie] WHERE bbdm = 'USD'. Only the chart is given an order, by
// facctid; the other lists come in whatever order the database returns.
QString sourceOf(const QString& list, const QString& category, const QString& condition)
{
    const QString name = list.toLower();
    const QString restricted = condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition;
    if (name == QStringLiteral("kjkm"))
        return QStringLiteral("SELECT facctid, kmname, zb, jd, bbhs, fzhsxm, jldw, qmth FROM qpyeyjlj "
                              "WHERE NOT IsNull(facctid) AND IsNull(kmbj)") + restricted + QStringLiteral(" ORDER BY facctid");
    // A user-defined category takes its table from the category argument, not from list; "hb" is
    // kept in bibie; the remaining fixed lists have a table of their own name.
    QString table;
    if (isCategory(name))
        table = mdlDAO::QuoteIdentifier(category);
    else if (name == QStringLiteral("hb"))
        table = QStringLiteral("[bibie]");
    else
        table = u'[' + name + u']';
    return QStringLiteral("SELECT * FROM ") + table + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
}

void setTitle(PUB_Report& report, const QString& title) { report.setReportTitle(title); }

} // namespace

// The field that holds a list's code, spelled for use in SQL text, which is why the staff field
// carries brackets. Suppliers, customers and user-defined categories share dm.
QString CodeField(const QString& list)
{
    const QString name = list.toLower();
    if (name == QStringLiteral("kjkm"))
        return QStringLiteral("facctid");
    if (name == QStringLiteral("hb"))
        return QStringLiteral("bbdm");
    if (name == QStringLiteral("bumen"))
        return QStringLiteral("bmdm");
    if (name == QStringLiteral("zhiyuan"))
        return QStringLiteral("[职员代码]");
    return QStringLiteral("dm");
}

// The chart alone gets two fixed columns, its code and name. FillList goes through this routine
// for "kjkm" so that a refilled grid has them too. The header comes first, since it creates the
// columns being fixed.
void MelodyPlaceKjkm(ui::FlexGrid& grid)
{
    placeHeader(grid, chartColumns());
    grid.setFixedCols(2);
}
void MelodyPlaceHb(ui::FlexGrid& grid) { placeHeader(grid, currencyColumns()); }
void MelodyPlaceGys(ui::FlexGrid& grid) { placeHeader(grid, supplierColumns()); }
void MelodyPlaceKehu(ui::FlexGrid& grid) { placeHeader(grid, customerColumns()); }
void MelodyPlaceBumen(ui::FlexGrid& grid) { placeHeader(grid, departmentColumns()); }
void MelodyPlaceZhiyuan(ui::FlexGrid& grid) { placeHeader(grid, staffColumns()); }
void MelodyPlaceElse(ui::FlexGrid& grid, const QString& category) { placeHeader(grid, categoryColumns(category)); }

// Category matters only for a user-defined list, where it gives the captions and the table; for
// the fixed names it is ignored and may be empty.
void FillList(ui::FlexGrid& grid, const QString& list, const QString& category, const QString& condition)
{
    const bool ownCategory = isCategory(list);
    // A copy rather than a reference, because categoryColumns returns a temporary.
    const std::vector<ListColumn> columns = ownCategory ? categoryColumns(category) : fixedColumns(list);
    if (list.toLower() == QStringLiteral("kjkm"))
        MelodyPlaceKjkm(grid);
    else
        placeHeader(grid, columns);
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(sourceOf(list, category, condition));
    // With no matching record the header stands alone. The index c serves both the grid and the
    // column list, so header and cells must come from the same list.
    for (; !rs->eof(); rs->moveNext()) {
        const int row = reportgrid::AppendRow(grid);
        for (int c = 0; c < int(columns.size()); ++c)
            grid.setTextMatrix(row, c, cellText(list, columns[size_t(c)], rs->field(columns[size_t(c)].field)));
    }
    rs->close();
}

void BuildChartOfAccountsList(PUB_Report& report)
{
    setTitle(report, QStringLiteral("会计科目表"));
    FillList(report.flexs(), QStringLiteral("kjkm"), {});
}

void BuildCurrencyList(PUB_Report& report)
{
    setTitle(report, QStringLiteral("货币明细表"));
    FillList(report.flexs(), QStringLiteral("hb"), {});
}

// The category shapes only the title here, since FillList finds table and captions by "gys": "供应商"
// gives the title "供应商明细表".
void BuildSupplierList(PUB_Report& report, const QString& category)
{
    setTitle(report, category + QStringLiteral("明细表"));
    FillList(report.flexs(), QStringLiteral("gys"), category);
}

void BuildCustomerList(PUB_Report& report, const QString& category)
{
    setTitle(report, category + QStringLiteral("明细表"));
    FillList(report.flexs(), QStringLiteral("kehu"), category);
}

void BuildDepartmentList(PUB_Report& report, const QString& category)
{
    setTitle(report, category + QStringLiteral("明细表"));
    FillList(report.flexs(), QStringLiteral("bumen"), category);
}

void BuildStaffList(PUB_Report& report, const QString& category)
{
    setTitle(report, category + QStringLiteral("明细表"));
    FillList(report.flexs(), QStringLiteral("zhiyuan"), category);
}

// The category text also serves as the list name. As long as it is not one of the fixed names,
// FillList then reads the category's own table with its code and name columns.
void BuildUserCategoryList(PUB_Report& report, const QString& category)
{
    setTitle(report, category + QStringLiteral("明细表"));
    FillList(report.flexs(), category, category);
}

QString ChosenCategory(const PUB_Report& report)
{
    // The items window is read by name: the reports include no window of the ledger.
    for (QWidget* w = report.parentWidget(); w; w = w->parentWidget())
        if (w->inherits("BASE_hsxm"))
            return w->property("CurrentCategory").toString();
    // Fallback when no ancestor is the items window: it may be open as a top-level window. Both
    // inherits and property go by text, so renaming that class or property would still compile but
    // yield an empty category, the same result as when no such window is open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("BASE_hsxm"))
            return w->property("CurrentCategory").toString();
    return {};
}

} // namespace BaseDataLists
