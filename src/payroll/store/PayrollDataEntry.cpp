// Payroll data entry: filters, grid data and cell writes.
#include "payroll/store/PayrollDataEntry.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "payroll/store/WageItems.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/vb/vb.h"

namespace PayrollDataEntry {

namespace {

const QString kFilters = QStringLiteral("GZIn Filter");
constexpr int kPageRows = 21;

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

bool isCodeOrName(const QString& name)
{
    return name == QStringLiteral("职员代码") || name == QStringLiteral("职员姓名");
}

// The grid's columns of one staff member's row, as the grid's query reads them.
QString staffRowSql(const std::vector<Column>& columns, const QString& staffCode)
{
    // The columns follow the grid's order, because the row digests are compared over the values in
    // that order.
    QStringList names;
    for (const Column& c : columns)
        names << mdlDAO::QuoteIdentifier(c.name);
    return QStringLiteral("SELECT %1 FROM [zhiyuan] WHERE [职员代码] = %2").arg(names.join(u','), q(staffCode));
}

} // namespace

QStringList FilterNames()
{
    QStringList names;
    if (!mdlDAO::TableExists(kFilters))
        return names;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT FilterName FROM [GZIn Filter]")); !rs->eof(); rs->moveNext())
        names << rs->field(0).toString();
    return names;
}

QString SaveFilter(bool add, const QString& oldName, const QString& rawName, const QStringList& chosenItems)
{
    const QString name = rawName.trimmed();
    if (name.isEmpty())
        return QStringLiteral("请输入过滤器名称！");
    if (chosenItems.isEmpty())
        return QStringLiteral("您必须选择一到多个项目！");
    // A change that alters only upper and lower case is not a rename. Without this, turning
    // "Bonus" into "BONUS" could be refused because the filter finds its own row.
    const bool renamed = add || name.compare(oldName, Qt::CaseInsensitive) != 0;
    if (renamed && mdlDAO::ValueExists(kFilters, QStringLiteral("FilterName"), name))
        return QStringLiteral("相同的过滤器名称已经存在，请重新输入！");
    QStringList sets = {QStringLiteral("FilterName = ") + q(name)};
    // Each item that has a column in the filter table is set to True or False, so the update
    // replaces the former choice entirely. Items without such a column are passed over.
    for (const WageItems::Item& item : WageItems::ReadItemList())
        if (mdlDAO::FieldExists(kFilters, item.name))
            sets << mdlDAO::QuoteIdentifier(item.name) + (chosenItems.contains(item.name, Qt::CaseInsensitive)
                                                               ? QStringLiteral(" = True") : QStringLiteral(" = False"));
    // A new filter is first inserted with its name only; the update below then fills in the items
    // for both modes.
    if (add)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [GZIn Filter] (FilterName) VALUES (%1)").arg(q(name)));
    // The row is looked up under the name it has before this statement: the new one after an
    // insert, the old one on a change, since the update itself sets FilterName.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZIn Filter] SET %1 WHERE FilterName = %2")
                           .arg(sets.join(QStringLiteral(", ")), q(add ? name : oldName)));
    return {};
}

void DeleteFilter(const QString& name)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [GZIn Filter] WHERE FilterName = ") + q(name));
}

QStringList FilterItems(const QString& filter)
{
    QStringList names;
    const auto items = WageItems::ReadItemList();
    const bool all = filter == kAllItems;
    jet::RecordsetPtr row;
    if (!all) {
        row = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [GZIn Filter] WHERE FilterName = ") + q(filter));
        // A filter name that is not in the table gives an empty list, not an error.
        if (row->eof())
            return names;
    }
    for (const WageItems::Item& item : items) {
        if (isCodeOrName(item.name))
            continue;
        // The row is opened only for a named filter, so "all" has to be tested first; for
        // kAllItems the row pointer is unset.
        if (all || (mdlDAO::FieldExists(kFilters, item.name) && row->field(item.name).toInt() != 0))
            names << item.name;
    }
    return names;
}

std::optional<QString> DataSource(const QString& filter)
{
    const QStringList items = FilterItems(filter);
    // The all-items entry is exempt: even without any item it yields a query with code and name.
    if (filter != kAllItems && items.isEmpty())
        return std::nullopt;
    // Code and name must stay the first two columns. SaveCell takes the staff code from column 0,
    // and MoveCell continues a new row at column 2.
    QStringList columns = {QStringLiteral("[职员代码]"), QStringLiteral("[职员姓名]")};
    for (const QString& item : items)
        columns << mdlDAO::QuoteIdentifier(item);
    return QStringLiteral("SELECT %1 FROM [zhiyuan] WHERE %2 ORDER BY [职员代码];")
        .arg(columns.join(u','), WageItems::StaffCondition());
}

Grid LoadGrid(const QString& dataSource)
{
    Grid grid;
    const QStringList fixed = WageItems::FixedItemNames();
    auto rs = mdlDAO::OpenRecordset(dataSource);
    for (int i = 0; i < rs->fieldCount(); ++i) {
        Column c;
        c.name = rs->fieldName(i);
        // The type comes from the definition of the staff table. Only currency fields become
        // Number, which decides how CellText shows a value and how WriteCell puts it into SQL.
        const int type = mdlDAO::GetField(QStringLiteral("zhiyuan"), c.name).type;
        c.type = type == jet::dbCurrency ? Column::Number : type == jet::dbText ? Column::Text : Column::Other;
        c.readOnly = fixed.contains(c.name, Qt::CaseInsensitive);
        grid.columns.push_back(c);
    }
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<QVariant> row;
        for (size_t i = 0; i < grid.columns.size(); ++i)
            row.push_back(rs->field(int(i)));
        // The digest has to be taken before the row is moved into the grid, since the local vector
        // no longer holds the values afterwards.
        grid.digests.push_back(loadedrecord::RowFingerprint(row));
        grid.rows.push_back(std::move(row));
    }
    return grid;
}

QString CellText(const QVariant& value, Column::Type type)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (type != Column::Number)
        return value.toString();
    const vb::Cents cents = vb::Cents::fromDouble(value.toDouble());
    // The value is brought to cents before the zero test, so an amount that comes to no cents is
    // shown empty like a true zero.
    return cents.isZero() ? QString() : cents.toText();
}

void WriteCell(const QString& staffCode, const Column& column, const QString& rawText)
{
    QString text = rawText;
    // Only blanks at the end are cut; leading blanks and other white space stay in the text.
    while (text.endsWith(u' '))
        text.chop(1);
    // A number goes into the statement unquoted, but only as the text Cents produces, never as
    // typed. An emptied number cell stores 0, the counterpart of CellText showing 0 as empty.
    const QString value = column.type == Column::Number
        ? (text.isEmpty() ? QStringLiteral("0") : vb::Cents::parse(text).toText())
        : q(text);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [zhiyuan] SET %1 = %2 WHERE [职员代码] = %3")
                           .arg(mdlDAO::QuoteIdentifier(column.name), value, q(staffCode)));
}

// Row and column must lie within the loaded grid, as they are used as indexes unchecked.
QString SaveCell(Grid& grid, int row, int column, const QString& text)
{
    const QString staffCode = grid.rows[size_t(row)][0].toString();
    const QString sql = staffRowSql(grid.columns, staffCode);
    std::vector<QVariant> stored;
    const QString refusal = mdlDAO::runCheckedWrite(
        [&] { return loadedrecord::Unchanged(sql, grid.digests[size_t(row)]) ? QString() : loadedrecord::kChangedRecordMessage; },
        [&] {
            WriteCell(staffCode, grid.columns[size_t(column)], text);
            // Cleared first so that values do not pile up if the write body is run more than once.
            stored.clear();
            // The row is read back because the stored value can differ from the typed text, for
            // example in its blanks or decimals.
            auto rs = mdlDAO::OpenRecordset(sql);
            for (int i = 0; !rs->eof() && i < rs->fieldCount(); ++i)
                stored.push_back(rs->field(i));
        });
    // If the row could not be read back completely, the grid keeps its old values and digest.
    if (refusal.isEmpty() && stored.size() == grid.columns.size()) {
        // The digest is computed before the move empties the vector; with it the next save of this
        // row is compared against the present state.
        grid.digests[size_t(row)] = loadedrecord::RowFingerprint(stored);
        grid.rows[size_t(row)] = std::move(stored);
    }
    return refusal;
}

int FindStaff(const QStringList& names, int fromRow, const QString& text)
{
    // The search starts below fromRow and does not wrap: -1 covers the whole list, and from row 0
    // of three names only rows 1 and 2 are tested.
    for (int row = fromRow + 1; row < names.size(); ++row)
        if (jet::sql::jetLike(names[row], text + u'*'))
            return row;
    return -1;
}

Cell MoveCell(Move move, Cell from, int rowCount, int columnCount, const std::vector<Column>& columns)
{
    const int lastRow = rowCount - 1;
    switch (move) {
    case Move::PageUp:
        // Paging stops at the ends instead of wrapping: with 40 rows, row 30 goes up to 9 and down
        // to 39.
        return {qMax(0, from.row - kPageRows), from.column};
    case Move::PageDown:
        return {qMin(lastRow, from.row + kPageRows), from.column};
    case Move::Up:
        // Single steps wrap around, from the first row to the last and, for Down, back again.
        return {from.row == 0 ? lastRow : from.row - 1, from.column};
    case Move::Down:
        return {from.row == lastRow ? 0 : from.row + 1, from.column};
    case Move::Enter:
        break;
    }
    // Enter: the next editable cell to the right, continuing on the next row from the first item column.
    Cell cell = from;
    // Each pass goes one cell forward, so the loop ends at the last cell at the latest, whether
    // that is editable or not. With four columns and column 3 read-only, Enter at row 0, column 2
    // passes column 3 and lands on row 1, column 2.
    for (;;) {
        if (cell.column + 1 < columnCount) {
            ++cell.column;
        } else if (cell.row < lastRow) {
            ++cell.row;
            cell.column = 2;
        } else {
            return cell;
        }
        if (!columns[size_t(cell.column)].readOnly)
            return cell;
    }
}

} // namespace PayrollDataEntry
