/*
 * Lays out the payroll work table [L Temp] in the report window's grid, as a detailed sheet or as
 * a summary. Both kinds read the table through workRows and end in fillGrid, which drops the key
 * columns, formats amounts and colours total rows. With department paging on, the sheet keeps a
 * list of departments and an index in the report window, and the flip buttons show one
 * department's rows at a time. Without paging, a grand total row is first added to the table
 * itself, so it has to be there before the rows are read.
 */
#include "reports/builders/PayrollSheets.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/store/WageItems.h"
#include "platform/ui/FlexGrid.h"
#include "reports/PUB_Report.h"
#include "reports/builders/ReportGrid.h"

#include <QAction>
#include <QRegularExpression>

namespace PayrollSheets {

namespace {

const QString kWork = QStringLiteral("[L Temp]");
const QString kTotal = QStringLiteral("合 计");
const QString kGrandTotal = QStringLiteral("总 计");
// A currency column cannot hold "合 计", so a total row carries this number in its first column
// instead; fillGrid replaces it with the label.
constexpr double kNumericTotalMark = -999999999;

struct SheetColumn {
    int field = 0;
    bool currency = false;
};

// Maps grid columns to recordset fields, since the skipped key fields shift the numbering: for
// Order ID, Key ID, a name and an amount, grid columns 0 and 1 are fields 2 and 3.
std::vector<SheetColumn> sheetColumns(const jet::Recordset& rows, bool keepKey)
{
    std::vector<SheetColumn> columns;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const QString name = rows.fieldName(i);
        if (name.compare(QStringLiteral("Order ID"), Qt::CaseInsensitive) == 0
            || (!keepKey && name.compare(QStringLiteral("Key ID"), Qt::CaseInsensitive) == 0))
            continue;
        columns.push_back({i, rows.fieldType(i) == jet::dbCurrency});
    }
    return columns;
}

QString cellText(const QVariant& value, bool currency)
{
    if (value.isNull())
        return {};
    if (!currency)
        return value.toString();
    const QString text = vb::Cents::fromDouble(value.toDouble()).toGrouped();
    // Tested after conversion to cents, so 0.004 is left blank as well as 0.
    return text == QStringLiteral("0.00") ? QString() : text;
}

// Which data rows are total rows: in a grouped sheet each "合 计" (or the number mark), otherwise
// the grand total in the last row only.
enum class Totals { Marked, LastRow, SummaryLastRow };

// Fills the grid in passes: header, data rows, white background, then total rows. The colouring
// reads the text of column 0, so the labels must be in place before it.
void fillGrid(ui::FlexGrid& grid, jet::Recordset& rows, bool keepKey, Totals totals)
{
    const std::vector<SheetColumn> columns = sheetColumns(rows, keepKey);
    grid.setRows(1);
    grid.setSelectionMode(ui::FlexGrid::flexSelectionByRow);
    std::vector<reportgrid::Column> layout;
    for (const SheetColumn& c : columns)
        layout.push_back({rows.fieldName(c.field), c.currency ? reportgrid::Right : reportgrid::Left});
    reportgrid::ResetGrid(grid, layout);
    // Without data only the header is left; the code further down relies on at least one data row.
    if (rows.eof() || columns.empty()) {
        grid.setRow(0);
        grid.setCol(0);
        return;
    }
    // A sheet with a single column is widened to two for a moment, so that its only column can be
    // made the fixed one.
    if (columns.size() == 1) {
        grid.setCols(2);
        grid.setFixedCols(1);
        grid.setCols(1);
    } else {
        grid.setFixedCols(1);
    }
    for (; !rows.eof(); rows.moveNext()) {
        const int row = reportgrid::AppendRow(grid);
        for (int c = 0; c < int(columns.size()); ++c)
            grid.setTextMatrix(row, c, cellText(rows.field(columns[size_t(c)].field), columns[size_t(c)].currency));
        // Writing the label here also lets the colouring pass below recognise the row, as that
        // pass compares text.
        if (totals == Totals::Marked && columns.front().currency
            && !rows.field(columns.front().field).isNull()
            && rows.field(columns.front().field).toDouble() == kNumericTotalMark)
            grid.setTextMatrix(row, 0, kTotal);
    }
    // The colour setter works on the current cell, hence the cursor moves. Column 0 is the fixed
    // one and is given the same white as the data.
    for (int row = 1; row < grid.Rows(); ++row) {
        grid.setRow(row);
        grid.setCol(0);
        grid.setCellBackColor(Qt::white);
    }
    const int last = grid.Rows() - 1;
    for (int row = 1; row < grid.Rows(); ++row) {
        // With five data rows, Marked colours only those labelled "合 计", LastRow colours row 5 and
        // any earlier row with that label, and SummaryLastRow colours row 5 alone.
        const bool examined = totals == Totals::Marked || (totals == Totals::LastRow && row < last);
        const bool total = (examined && grid.TextMatrix(row, 0) == kTotal) || (totals != Totals::Marked && row == last);
        if (total)
            reportgrid::ColourRow(grid, row, reportgrid::kPayrollTotalYellow);
    }
    // A number first column cannot hold the grand total's label; the grid shows it all the same.
    if (totals == Totals::LastRow && columns.front().currency)
        grid.setTextMatrix(last, 0, kGrandTotal);
    // Colouring has moved the cursor; it goes back to the first data row.
    grid.setRow(1);
    grid.setCol(0);
}

// The order by [Order ID] matters: fillGrid takes the last row for the grand total of an ungrouped
// sheet. The "ALL DEPT." value is no key in the table but means no filter.
jet::RecordsetPtr workRows(const QString& department = kAllDepartments)
{
    QString sql = QStringLiteral("SELECT * FROM ") + kWork;
    if (department != kAllDepartments)
        sql += QStringLiteral(" WHERE [Key ID] = ") + mdlDAO::QuoteSql(department);
    return mdlDAO::OpenRecordset(sql + QStringLiteral(" ORDER BY [Order ID]"));
}

// Skips the same two key columns as the sheet's grid, so the label goes into the column that is
// shown first.
QString firstColumnName()
{
    const auto fields = mdlDAO::GetFields(QStringLiteral("L Temp"));
    for (const jet::Field& f : fields)
        if (f.name.compare(QStringLiteral("Order ID"), Qt::CaseInsensitive) != 0
            && f.name.compare(QStringLiteral("Key ID"), Qt::CaseInsensitive) != 0)
            return f.name;
    return {};
}

// Every type but currency counts as text here; a table with nothing but key columns gives false.
bool firstColumnIsText()
{
    const QString first = firstColumnName();
    return !first.isEmpty() && mdlDAO::GetField(QStringLiteral("L Temp"), first).type != jet::dbCurrency;
}

// The grand total of an ungrouped sheet: the sums over the staff in the payroll, "总 计" in front.
void appendGrandTotal(const QString& reportName)
{
    const QString sums = mdlGlobal::GetPayrollSumList(reportName, QStringLiteral("zhiyuan"));
    const QString first = firstColumnName();
    if (first.isEmpty())
        return;
    // With nothing to sum a row is added all the same, because fillGrid colours the last row as
    // the total. If the first column is currency the row holds Null, and the grid supplies the
    // label.
    if (sums.isEmpty()) {
        if (firstColumnIsText())
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] (%1) VALUES (%2)")
                                   .arg(mdlDAO::QuoteIdentifier(first), mdlDAO::QuoteSql(kGrandTotal)));
        else
            mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] (%1) VALUES (Null)").arg(mdlDAO::QuoteIdentifier(first)));
        return;
    }
    QStringList items;
    // The insert needs its target columns in the order of the sums. They are taken from the
    // aliases: "Sum(x) AS [A], Sum(y) AS [B]" gives [A],[B].
    static const QRegularExpression named(QStringLiteral(" AS (\\[[^\\]]+\\])"));
    for (auto it = named.globalMatch(sums); it.hasNext();)
        items << it.next().captured(1);
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] (%1) SELECT %2 FROM [zhiyuan] WHERE %3")
                           .arg(items.join(u','), sums, WageItems::StaffCondition()));
    // The new row is found by the highest [Order ID], so this update has to follow the insert
    // directly. A currency first column is left alone, as it cannot take the label.
    if (firstColumnIsText())
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [L Temp] SET %1 = %2 WHERE [Order ID] = (SELECT Max([Order ID]) FROM [L Temp])")
                               .arg(mdlDAO::QuoteIdentifier(first), mdlDAO::QuoteSql(kGrandTotal)));
}

void setPayrollTitle(PUB_Report& report) { report.setReportTitle(report.strReportNameT + QStringLiteral("输出")); }

// Back is disabled at the first department and forward at the last: with three departments, index
// 2 leaves only back enabled.
void refreshFlipButtons(PUB_Report& report)
{
    report.cmdFlip(0)->setEnabled(report.payrollDeptIndex > 0);
    report.cmdFlip(1)->setEnabled(report.payrollDeptIndex < report.payrollDepartments.size() - 1);
}

// The actions live as long as the window while sheets are built repeatedly; a second connection
// would make one click flip two departments.
void wirePayrollButtons(PUB_Report& report)
{
    if (report.property("payrollButtonsWired").toBool())
        return;
    report.setProperty("payrollButtonsWired", true);
    QObject::connect(report.cmdFlipSwitch(), &QAction::triggered, &report, [&report] { FlipSwitch(report); });
    QObject::connect(report.cmdFlip(0), &QAction::triggered, &report, [&report] { Flip(report, -1); });
    QObject::connect(report.cmdFlip(1), &QAction::triggered, &report, [&report] { Flip(report, 1); });
}

} // namespace

void FillPayrollGrid(ui::FlexGrid& grid, jet::Recordset& rows, bool grouped)
{
    fillGrid(grid, rows, false, grouped ? Totals::Marked : Totals::LastRow);
}

// Unlike the sheet, the summary keeps the [Key ID] column.
void FillPayrollSummaryGrid(ui::FlexGrid& grid, jet::Recordset& rows) { fillGrid(grid, rows, true, Totals::SummaryLastRow); }

void ShowPayrollDepartment(PUB_Report& report, const QString& department)
{
    const jet::RecordsetPtr rows = workRows(department);
    FillPayrollGrid(report.flexs(), *rows, mdlGlobal::gblnPayDeptPaging);
    report.DefineCellWidth();
}

// The button's text is the state: "A" while all departments are shown, "S" while a single one is.
// A click goes to the other view, and any other text does nothing. The department index is kept,
// so returning to the single view shows the department last seen.
void FlipSwitch(PUB_Report& report)
{
    QAction* flipSwitch = report.cmdFlipSwitch();
    if (flipSwitch->text() == QStringLiteral("A")) {
        flipSwitch->setText(QStringLiteral("S"));
        flipSwitch->setToolTip(QStringLiteral("按单一部门显示"));
        report.cmdFlip(0)->setVisible(true);
        report.cmdFlip(1)->setVisible(true);
        refreshFlipButtons(report);
        ShowPayrollDepartment(report, report.payrollDepartments.value(report.payrollDeptIndex));
    } else if (flipSwitch->text() == QStringLiteral("S")) {
        flipSwitch->setText(QStringLiteral("A"));
        flipSwitch->setToolTip(QStringLiteral("按所有部门显示"));
        report.cmdFlip(0)->setVisible(false);
        report.cmdFlip(1)->setVisible(false);
        ShowPayrollDepartment(report, kAllDepartments);
    }
}

void Flip(PUB_Report& report, int direction)
{
    const int index = report.payrollDeptIndex + direction;
    // Steps past either end are ignored, which keeps the index valid for the list.
    if (index < 0 || index >= report.payrollDepartments.size())
        return;
    report.payrollDeptIndex = index;
    refreshFlipButtons(report);
    ShowPayrollDepartment(report, report.payrollDepartments.value(index));
}

void BuildPayrollSheet(PUB_Report& report)
{
    setPayrollTitle(report);
    wirePayrollButtons(report);
    // A font change lays the whole work table out again; it must not add another grand total.
    report.fontRefill = [&report] {
        const jet::RecordsetPtr rows = workRows();
        FillPayrollGrid(report.flexs(), *rows, mdlGlobal::gblnPayDeptPaging);
    };
    if (mdlGlobal::gblnPayDeptPaging) {
        report.payrollDepartments.clear();
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT [Key ID] FROM [L Temp]")); !rs->eof(); rs->moveNext())
            report.payrollDepartments << reportgrid::Text(rs->field(0));
        // An empty work table still gets one entry, so the list has a front to show below.
        if (report.payrollDepartments.isEmpty())
            report.payrollDepartments << kAllDepartments;
        report.payrollDeptIndex = 0;
        if (report.payrollDepartments.size() > 1) {
            // Setting "A" and then switching once opens the sheet on the first department, with
            // the flip buttons shown and set to the right state.
            report.cmdFlipSwitch()->setText(QStringLiteral("A"));
            report.cmdFlipSwitch()->setVisible(true);
            FlipSwitch(report);
        } else {
            ShowPayrollDepartment(report, report.payrollDepartments.front());
        }
        return;
    }
    // Adds a row to [L Temp], so it must come before workRows reads the table.
    appendGrandTotal(report.strReportNameT);
    const jet::RecordsetPtr rows = workRows();
    FillPayrollGrid(report.flexs(), *rows, false);
}

// No total is added here; the last row already in [L Temp] is coloured as the total.
void BuildPayrollSummary(PUB_Report& report)
{
    setPayrollTitle(report);
    report.fontRefill = [&report] {
        const jet::RecordsetPtr rows = workRows();
        FillPayrollSummaryGrid(report.flexs(), *rows);
    };
    const jet::RecordsetPtr rows = workRows();
    FillPayrollSummaryGrid(report.flexs(), *rows);
}

} // namespace PayrollSheets
