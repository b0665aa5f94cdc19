// The payroll outputs and their work table.
#include "payroll/store/PayrollReports.h"

#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "payroll/store/WageItems.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace PayrollReports {

namespace {

// The sheet, the summary and the slips share this one table, and each build drops it first, so a
// new output replaces the previous one. Many statements below spell the name out as [L Temp]; a
// change here has to be made there too.
const QString kWork = QStringLiteral("L Temp");
const QString kSubtotal = QStringLiteral("合 计");

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }
QString id(const QString& name) { return mdlDAO::QuoteIdentifier(name); }
// An empty key and the "no key" entry mean the same, so every test of a sort key goes through
// here.
bool isNoKey(const QString& key) { return key.isEmpty() || key.compare(kNoKey, Qt::CaseInsensitive) == 0; }

// A sorter as stored. `found` stays false when there is nothing to read, and `collect` asks for
// groups with subtotals by the first key.
struct Sorter {
    bool found = false;
    QString keys[3];
    bool ascending[3] = {true, true, true};
    bool collect = false;
};

// An empty name, a missing table and an unknown name all end in the same default Sorter with found
// = false, so callers need no separate table check.
Sorter readSorter(const QString& name)
{
    Sorter s;
    if (name.isEmpty() || !mdlDAO::TableExists(QStringLiteral("GZOut Sort")))
        return s;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [GZOut Sort] WHERE SortName = ") + q(name));
    if (rs->eof())
        return s;
    s.found = true;
    const char* keys[] = {"FirstKey", "SecondKey", "ThirdKey"};
    const char* ways[] = {"FirstWay", "SecondWay", "ThirdWay"};
    for (int i = 0; i < 3; ++i) {
        s.keys[i] = rs->field(QString::fromLatin1(keys[i])).toString();
        // A way counts as ascending for any value but 0, since the engine's True reads as -1;
        // CollectFirst below is on only for exactly 1.
        s.ascending[i] = rs->field(QString::fromLatin1(ways[i])).toInt() != 0;
    }
    s.collect = rs->field(QStringLiteral("CollectFirst")).toInt() == 1;
    return s;
}

// The digest handed out on loading and the check before a write both use this text. They must stay
// the same query, or an untouched row would look changed.
QString storedSorterRow(const QString& name)
{
    return QStringLiteral("SELECT SortName, FirstKey, SecondKey, ThirdKey, FirstWay, SecondWay, ThirdWay, CollectFirst "
                          "FROM [GZOut Sort] WHERE SortName = ") + q(name);
}

// Reads the whole row, so a change to any item's tick by someone else counts as a changed record.
QString storedDefinitionRow(const QString& name)
{
    return QStringLiteral("SELECT * FROM [GZOut Report] WHERE ReportName = ") + q(name);
}

QString orderTerm(const Sorter& s, int i) { return id(s.keys[i]) + (s.ascending[i] ? QString() : QStringLiteral(" DESC")); }

// The work table with the chosen columns of the staff table, plus the row order and group key.
void createWorkTable(const QStringList& items, bool withKey)
{
    // The old table goes first because its columns depend on the definition that was last output.
    mdlDAO::DropTable(kWork);
    mdlDAO::TableDef def = mdlDAO::CreateTableDef(kWork);
    for (const QString& item : items) {
        jet::Field f = mdlDAO::GetField(QStringLiteral("zhiyuan"), item);
        // Type and size follow the staff table, but not its constraints: subtotal rows fill only
        // some of the columns, so a required column would refuse them and a default would show up
        // in cells meant to stay empty. The table's one counter is Order ID, added below.
        f.defaultValue = {};
        f.autoIncrement = false;
        f.required = false;
        def.fields.push_back(f);
    }
    // The counter records the order of insertion. lastOrder() and the updates by [Order ID] depend
    // on it to find the rows just added.
    jet::Field order;
    order.name = QStringLiteral("Order ID");
    order.type = jet::dbLong;
    order.autoIncrement = true;
    order.required = true;
    def.fields.push_back(order);
    if (withKey) {
        jet::Field key;
        key.name = QStringLiteral("Key ID");
        key.type = jet::dbText;
        key.size = 50;
        // Groups whose key is unset are marked with an empty text, which the column must accept.
        key.allowZeroLength = true;
        def.fields.push_back(key);
    }
    mdlDAO::AppendTableDef(def);
}

QString columnList(const QStringList& items)
{
    QStringList quoted;
    for (const QString& item : items)
        quoted << id(item);
    return quoted.join(u',');
}

// An empty table gives 0, which is below the counter's first value, so a test for [Order ID] > 0
// takes in every row.
int lastOrder()
{
    const QVariant v = mdlDAO::GetScalar(QStringLiteral("SELECT Max([Order ID]) FROM [L Temp]"));
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

// Target columns and selected fields are paired by position, so `items` and `fieldList` must come
// from the same definition in the same order. `order` is either empty or a complete clause with
// its leading space.
void insertStaff(const QStringList& items, const QString& fieldList, const QString& where, const QString& order)
{
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] (%1) SELECT %2 FROM [zhiyuan] WHERE %3%4")
                           .arg(columnList(items), fieldList, where, order));
}

// The subtotal row of a group: the sums of its number items, "合 计" in the first column.
void appendSubtotal(const QString& definition, const QStringList& items, const QString& where)
{
    // Both lists come from the same definition, because the sums are inserted into these columns
    // by position. A sum without GROUP BY yields exactly one row, the subtotal.
    const QStringList numbers = ChosenItems(definition, true);
    const QString sums = mdlGlobal::GetPayrollSumList(definition, QStringLiteral("zhiyuan"));
    if (!sums.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] (%1) SELECT %2 FROM [zhiyuan] WHERE %3")
                               .arg(columnList(numbers), sums, where));
    else if (lastOrder() == 0)
        return;
    else
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] (%1) VALUES (Null)").arg(id(items.first())));
    // The label can only go into a text column, so a currency first column gets a number in its
    // place. The update has to follow the insert directly, as lastOrder() finds the subtotal only
    // while it is the newest row.
    const bool numberFirst = mdlDAO::GetField(kWork, items.first()).type == jet::dbCurrency;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [L Temp] SET %1 = %2 WHERE [Order ID] = %3")
                           .arg(id(items.first()), numberFirst ? QStringLiteral("-999999999") : q(kSubtotal),
                                QString::number(lastOrder())));
}

// Builds the sheet one group at a time: it lists the distinct values of the first key, then for
// each value inserts its staff rows, adds the subtotal and stamps both with the key. The order of
// the groups comes from the DISTINCT query, the order inside a group from the second and third
// keys.
void buildGroupedSheet(const QString& definition, const QStringList& items, const QString& fieldList, const Sorter& s,
                       const QString& sorterName)
{
    const QString staff = WageItems::StaffCondition();
    const QString key = id(s.keys[0]);
    const int keyType = mdlDAO::GetField(QStringLiteral("zhiyuan"), s.keys[0]).type;
    QVariantList values;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT %1 FROM [zhiyuan] WHERE %2 ORDER BY %1%3")
                                             .arg(key, staff, s.ascending[0] ? QString() : QStringLiteral(" DESC")));
         !rs->eof(); rs->moveNext())
        values << rs->field(0);
    createWorkTable(items, true);
    // Without staff rows, or with a key that is neither text nor currency, the staff go in as one
    // plain list: no subtotals, no sort clause, and Key ID left unset.
    if (values.isEmpty() || (keyType != jet::dbText && keyType != jet::dbCurrency)) {
        insertStaff(items, fieldList, staff, {});
        return;
    }
    const QString subOrder = BuildSubSortOrder(sorterName);
    for (const QVariant& v : values) {
        // DISTINCT returns the rows without a key as one Null value. They need IsNull, because a
        // comparison with Null matches no row and these staff would drop out of the sheet.
        const bool unset = !v.isValid() || v.isNull();
        // The literal has to suit the column's type: a currency value is written bare, a text
        // value quoted.
        const QString group = unset ? QStringLiteral("IsNull(%1)").arg(key)
                                    : key + u'=' + (keyType == jet::dbCurrency ? vb::Cents::fromDouble(v.toDouble()).toText() : q(v.toString()));
        const QString where = u'(' + group + QStringLiteral(") AND ") + staff;
        // Taken before the inserts so that the update below reaches exactly this group. With last
        // = 12 and five staff rows, the rows get 13 to 17 and the subtotal 18, and the key is
        // written to 13 through 18.
        const int last = lastOrder();
        insertStaff(items, fieldList, where, subOrder);
        appendSubtotal(definition, items, where);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [L Temp] SET [Key ID] = %1 WHERE [Order ID] > %2")
                               .arg(q(unset ? QString() : v.toString()), QString::number(last)));
    }
}

} // namespace

// Does nothing when the table is there, so it can be called again at will. Reading copes without
// the table, but SaveSorter does not create it, so this has to have run before a sorter is saved.
void EnsureSorterTable()
{
    if (mdlDAO::TableExists(QStringLiteral("GZOut Sort")))
        return;
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [GZOut Sort] (SortName TEXT(80), FirstKey TEXT(50), SecondKey TEXT(50), "
                                      "ThirdKey TEXT(50), FirstWay BIT, SecondWay BIT, ThirdWay BIT, CollectFirst INTEGER)"));
}

// An unknown name gives a row with that name, no keys and every way ascending. The digest in
// `loaded` is what SaveSorter expects back when the row is edited.
SorterRow ReadSorter(const QString& name)
{
    const Sorter s = readSorter(name);
    SorterRow row;
    row.name = name;
    for (int i = 0; i < 3 && s.found; ++i) {
        row.keys[i] = s.keys[i];
        row.ascending[i] = s.ascending[i];
    }
    row.collectFirst = s.collect;
    row.loaded = SorterDigest(name);
    return row;
}

// Without the table the result is the digest of no rows at all, so the caller gets an ordinary
// digest instead of an error.
QByteArray SorterDigest(const QString& name)
{
    if (!mdlDAO::TableExists(QStringLiteral("GZOut Sort")))
        return loadedrecord::RowDigest().result();
    return loadedrecord::Fingerprint(storedSorterRow(name));
}

// Returns the message to show, or an empty text. The name and main key are checked before the
// database is touched; the checks that depend on stored rows are the first function handed to
// runCheckedWrite, and the statements are the second.
QString SaveSorter(bool add, const QString& oldName, const QByteArray& loaded, const SorterRow& sorter)
{
    QString name = sorter.name;
    // Trailing spaces are cut before the name is tested or compared, so a name made only of spaces
    // ends up empty and is refused.
    while (name.endsWith(u' '))
        name.chop(1);
    if (name.isEmpty())
        return QStringLiteral("请输入排序器名称！");
    if (isNoKey(sorter.keys[0]))
        return QStringLiteral("请选择主关键字！");
    const auto way = [](bool ascending) { return ascending ? QStringLiteral("True") : QStringLiteral("False"); };
    const QString values = QStringLiteral("SortName = %1, FirstKey = %2, SecondKey = %3, ThirdKey = %4, FirstWay = %5, "
                                          "SecondWay = %6, ThirdWay = %7, CollectFirst = %8")
                               .arg(q(name), q(sorter.keys[0]), q(sorter.keys[1]), q(sorter.keys[2]), way(sorter.ascending[0]),
                                    way(sorter.ascending[1]), way(sorter.ascending[2]),
                                    QString::number(sorter.collectFirst ? 1 : 0));
    return mdlDAO::runCheckedWrite(
        [&] {
            // An edit without a digest is refused like a changed row, so a caller that forgets to
            // pass `loaded` cannot overwrite anything.
            if (!add && (loaded.isEmpty() || !loadedrecord::Unchanged(storedSorterRow(oldName), loaded)))
                return loadedrecord::kChangedRecordMessage;
            // The name is looked up only when it is new. An edit that keeps it, or changes only
            // its case, would otherwise find its own row and be refused as a duplicate.
            if ((add || name.compare(oldName, Qt::CaseInsensitive) != 0)
                && mdlDAO::ValueExists(QStringLiteral("GZOut Sort"), QStringLiteral("SortName"), name))
                return QStringLiteral("相同的排序器名称已经存在，请您换一个！");
            return QString();
        },
        [&] {
            // A new sorter is first inserted with its name alone, and the shared UPDATE then fills
            // it. An edit finds its row by the old name, because the same statement may be
            // changing SortName.
            if (add)
                mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [GZOut Sort] (SortName) VALUES (%1)").arg(q(name)));
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Sort] SET %1 WHERE SortName = %2").arg(values, q(add ? name : oldName)));
        });
}

// `listed` is the digest taken when the row was shown; a row edited since then, or a call without
// a digest, gets the message instead of a deletion.
QString DeleteSorter(const QString& name, const QByteArray& listed)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            return listed.isEmpty() || !loadedrecord::Unchanged(storedSorterRow(name), listed) ? loadedrecord::kChangedRecordMessage
                                                                                            : QString();
        },
        [&] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [GZOut Sort] WHERE SortName = ") + q(name)); });
}

QByteArray DefinitionDigest(const QString& name) { return loadedrecord::Fingerprint(storedDefinitionRow(name)); }

// Saves the ticks of a definition and, if wanted, its new name. Each item in `listed` is set to
// True or False depending on whether `chosen` holds it; columns outside `listed` keep their stored
// value.
QString SaveDefinition(const QString& loadedName, const QByteArray& loaded, const QString& name, const QStringList& listed,
                       const QStringList& chosen, bool firstMayBeNumber)
{
    QStringList sets = {QStringLiteral("ReportName = ") + q(name)};
    for (const QString& item : listed)
        sets << id(item) + (chosen.contains(item) ? QStringLiteral(" = True") : QStringLiteral(" = False"));
    return mdlDAO::runCheckedWrite(
        [&] {
            if (loaded.isEmpty() || !loadedrecord::Unchanged(storedDefinitionRow(loadedName), loaded))
                return loadedrecord::kChangedRecordMessage;
            if (name.compare(loadedName, Qt::CaseInsensitive) != 0
                && mdlDAO::ValueExists(QStringLiteral("GZOut Report"), QStringLiteral("ReportName"), name))
                return QStringLiteral("相同的过滤器名称已经存在，请重新输入！");
            // The first entry of `chosen` is taken as the first column, so the caller must pass
            // the list in column order. The item types are read here, at the time of the write,
            // rather than taken from the caller.
            if (!firstMayBeNumber && !chosen.isEmpty()) {
                const auto items = WageItems::ReadItemList();
                const WageItems::Item* first = WageItems::FindItem(items, chosen.first());
                if (first && first->type == WageItems::kNumber)
                    return kFirstColumnNumberMessage;
            }
            return QString();
        },
        [&] {
            mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Report] SET %1 WHERE ReportName = %2")
                                   .arg(sets.join(QStringLiteral(", ")), q(loadedName)));
        });
}

// The order of the result is that of the item list, not of the table's columns or of the ticking,
// and it fixes the column order of each output. An item with no column in the definition table
// counts as not chosen, and an unknown definition gives an empty list.
QStringList ChosenItems(const QString& definition, bool numbersOnly)
{
    QStringList chosen;
    auto row = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [GZOut Report] WHERE ReportName = ") + q(definition));
    if (row->eof())
        return chosen;
    for (const WageItems::Item& item : WageItems::ReadItemList()) {
        if (row->fieldIndex(item.name) < 0 || row->field(item.name).toInt() == 0)
            continue;
        if (!numbersOnly || item.type == WageItems::kNumber)
            chosen << item.name;
    }
    return chosen;
}

// The clause begins with a space so that it can be appended directly to a WHERE condition. Without
// a first key there is no clause at all; a missing second key is skipped and the third still
// counts.
QString BuildSortOrder(const QString& sorter)
{
    const Sorter s = readSorter(sorter);
    if (!s.found || isNoKey(s.keys[0]))
        return {};
    QString order = QStringLiteral(" ORDER BY ") + orderTerm(s, 0);
    for (int i = 1; i < 3; ++i)
        if (!isNoKey(s.keys[i]))
            order += u',' + orderTerm(s, i);
    return order;
}

// The order inside one group, where the first key is the same on every row and would sort nothing.
// It takes a second key to give a clause; a third key alone gives none.
QString BuildSubSortOrder(const QString& sorter)
{
    const Sorter s = readSorter(sorter);
    if (!s.found || isNoKey(s.keys[0]) || isNoKey(s.keys[1]))
        return {};
    QString order = QStringLiteral(" ORDER BY ") + orderTerm(s, 1);
    if (!isNoKey(s.keys[2]))
        order += u',' + orderTerm(s, 2);
    return order;
}

void BuildPayrollSheet(const QString& definition, const QString& sorter)
{
    // This global outlives the call, so it is cleared first; otherwise a sheet grouped by
    // department would leave it set for the next one. It is turned on again only when the grouping
    // key is the department.
    mdlGlobal::gblnPayDeptPaging = false;
    const QStringList items = ChosenItems(definition);
    const QString fieldList = mdlGlobal::GetPayrollFieldList(definition, QStringLiteral("zhiyuan"));
    const QString staff = WageItems::StaffCondition();
    const Sorter s = readSorter(sorter);
    // Dropping, creating and filling the table form one transaction, committed only after the last
    // row is in.
    mdlDAO::Transaction transaction;
    if (!s.found) {
        createWorkTable(items, true);
        insertStaff(items, fieldList, staff, QStringLiteral(" ORDER BY [职员代码]"));
    } else if (!s.collect) {
        createWorkTable(items, true);
        insertStaff(items, fieldList, staff, BuildSortOrder(sorter));
    } else {
        mdlGlobal::gblnPayDeptPaging = s.keys[0].compare(QStringLiteral("部门"), Qt::CaseInsensitive) == 0;
        buildGroupedSheet(definition, items, fieldList, s, sorter);
    }
    transaction.Commit();
}

// One row per department with the sums of the chosen number items, then a grand total. The total
// is summed from the work table itself, so it must be inserted after the department rows and
// before anything else is added.
void BuildPayrollSummary(const QString& definition)
{
    const QStringList numbers = ChosenItems(definition, true);
    const QString sums = mdlGlobal::GetPayrollSumList(definition, QStringLiteral("zhiyuan"));
    mdlDAO::Transaction transaction;
    createWorkTable(QStringList{QStringLiteral("部门")} + numbers, false);
    const QString columns = columnList(QStringList{QStringLiteral("部门")} + numbers);
    // The comma belongs to the sums and is left out with them; a definition without number items
    // still lists its departments.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] (%1) SELECT [zhiyuan].[部门]%2 FROM [zhiyuan] WHERE %3 GROUP BY [部门]")
                           .arg(columns, sums.isEmpty() ? QString() : u',' + sums, WageItems::StaffCondition()));
    // The grand total is its own last row, also when there is nothing to sum: a department's row
    // never takes its place.
    if (sums.isEmpty())
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] ([部门]) VALUES ('总计')"));
    else
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [L Temp] ([部门], %1) SELECT '总计', %2 FROM [L Temp]")
                               .arg(columnList(numbers), mdlGlobal::GetPayrollSumList(definition, kWork)));
    transaction.Commit();
}

// Returns the number of slips, one per staff row. SELECT INTO creates the table itself, so it must
// not exist beforehand, and the result has neither Order ID nor Key ID. `rangeFilter` is joined on
// with AND, which is why BuildRangeFilter puts its result in parentheses.
int BuildPaySlips(const QString& definition, const QString& rangeFilter, const QString& orderBy)
{
    const QStringList items = ChosenItems(definition);
    mdlDAO::Transaction transaction;
    mdlDAO::DropTable(kWork);
    QString where = WageItems::StaffCondition();
    if (!rangeFilter.isEmpty())
        where += QStringLiteral(" AND ") + rangeFilter;
    mdlDAO::ExecuteSql(QStringLiteral("SELECT %1 INTO [L Temp] FROM [zhiyuan] WHERE %2%3")
                           .arg(mdlGlobal::GetPayrollFieldList(definition, QStringLiteral("zhiyuan")), where, orderBy));
    transaction.Commit();
    return mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM [L Temp]")).toInt();
}

QString BuildRangeFilter(const QString& department1, const QString& department2, const QString& staff1,
                         const QString& staff2)
{
    // Either end may be left open, and both ends are included. The bounds are quoted, so codes
    // compare as texts: "10" comes before "9".
    const auto part = [](const QString& column, const QString& from, const QString& to) -> QString {
        if (!from.isEmpty() && !to.isEmpty())
            return QStringLiteral("(%1>=%2 AND %1<=%3)").arg(column, q(from), q(to));
        if (!from.isEmpty())
            return QStringLiteral("(%1>=%2)").arg(column, q(from));
        if (!to.isEmpty())
            return QStringLiteral("(%1<=%2)").arg(column, q(to));
        return {};
    };
    const QString departments = part(QStringLiteral("[部门代码]"), department1, department2);
    const QString staff = part(QStringLiteral("[职员代码]"), staff1, staff2);
    if (departments.isEmpty() && staff.isEmpty())
        return {};
    if (!departments.isEmpty() && !staff.isEmpty())
        return u'(' + departments + QStringLiteral(" AND ") + staff + u')';
    // Exactly one of the two parts is filled at this point, so joining them just gives that one.
    return u'(' + departments + staff + u')';
}

namespace {
// These are in the same unit as the printable width and height passed in. The margin is taken off
// on both sides, and a row of fields is two cells high.
constexpr double kMargin = 15;
constexpr double kCellWidth = 25;
constexpr int kCellHeight = 5;
constexpr int kCutGap = 4;
} // namespace

// The smallest paper accepted is 60 wide and 40 high: 30 for the margins, plus room for one cell
// of 25 across and one pair of cells of 5 down.
bool PaperLargeEnough(double printableWidth, double printableHeight)
{
    return printableHeight - 2 * kMargin >= 10 && printableWidth - 2 * kMargin >= 30;
}

// Divides with rounding up for rows and pages, and down for what fits. For 210 by 297 with 20
// fields and 30 slips: 180 / 25 gives 7 cells per row, 20 fields take 3 rows, a slip is 3 * 2 * 5
// + 4 = 34 high, 267 / 34 gives 7 slips per page, and 30 slips take 5 pages.
SlipLayout ComputeSlipLayout(double printableWidth, double printableHeight, int fields, int slips)
{
    SlipLayout l;
    l.cellsPerRow = int(std::floor((printableWidth - 2 * kMargin) / kCellWidth));
    // Paper too narrow for one cell stops here, before the division by cellsPerRow; the remaining
    // fields keep their defaults.
    if (l.cellsPerRow <= 0)
        return l;
    l.rowsPerSlip = (fields + l.cellsPerRow - 1) / l.cellsPerRow;
    l.slipHeight = l.rowsPerSlip * 2 * kCellHeight + kCutGap;
    l.slipsPerPage = int(std::floor((printableHeight - 2 * kMargin) / l.slipHeight));
    // Zero pages means that not even one slip fits the height, which happens when there are many
    // fields on low paper.
    l.pages = l.slipsPerPage > 0 ? (slips + l.slipsPerPage - 1) / l.slipsPerPage : 0;
    return l;
}

// Cuts the text to 12 columns, counting a character above 0x7F as two. Six Chinese characters just
// fit; three Latin letters and five Chinese characters would take 13, so the last one is dropped.
QString FitSlipText(const QString& text)
{
    int width = 0;
    for (int i = 0; i < text.size(); ++i) {
        width += text.at(i).unicode() > 0x7F ? 2 : 1;
        if (width > 12)
            return text.left(i);
    }
    return text;
}

} // namespace PayrollReports
