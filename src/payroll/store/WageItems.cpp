// Wage items and the tables that follow them.
#include "payroll/store/WageItems.h"

#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

namespace WageItems {

namespace {

const QString kStaff = QStringLiteral("zhiyuan");
const QString kFilters = QStringLiteral("GZIn Filter");
const QString kReports = QStringLiteral("GZOut Report");
const QString kSorters = QStringLiteral("GZOut Sort");
const QString kOrder = QStringLiteral("GZFld Order");
const QString kFixed = QStringLiteral("GZFixedItem");
constexpr int kTypeColumn = 33;

QString id(const QString& name) { return mdlDAO::QuoteIdentifier(name); }
QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

jet::Field textField(const QString& name, int size)
{
    // Zero-length text is allowed so that an empty string can be stored as well as Null.
    jet::Field f;
    f.name = name;
    f.type = jet::dbText;
    f.size = size;
    f.allowZeroLength = true;
    return f;
}

jet::Field flagField(const QString& name)
{
    jet::Field f;
    f.name = name;
    f.type = jet::dbBoolean;
    // The default of 0 matters to addFlagColumn(), whose inserts name only the key column and so
    // leave the flag off.
    f.defaultValue = 0;
    return f;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A number item holds 0 from the start when it is added, but keeps no values when an item changes to it.
void addStaffColumn(const QString& name, const QString& type, bool asNewItem)
{
    // Base items have their own columns in zhiyuan and do not get one here. With no staff table
    // there is nothing to extend, and the call does nothing.
    if (IsBaseItem(name) || !mdlDAO::TableExists(kStaff))
        return;
    if (type == kNumber) {
        mdlDAO::AddField(kStaff, name, jet::dbCurrency, -1, 0);
        // The engine gives existing rows the default; a retyped item starts without values.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [zhiyuan] SET %1 = %2").arg(id(name), asNewItem ? QStringLiteral("0") : QStringLiteral("Null")));
    } else {
        mdlDAO::AddField(kStaff, name, jet::dbText, asNewItem ? 50 : 60, {}, true);
    }
}

void dropStaffColumn(const QString& name)
{
    // Base columns are never dropped, and a column that is already gone is passed over, so
    // ChangeWageItem() can call this with any old name.
    if (!IsBaseItem(name) && mdlDAO::FieldExists(kStaff, name))
        mdlDAO::DropField(kStaff, name);
}

void addFlagColumn(const QString& table, const QString& keyColumn, const QStringList& rows, const QString& item)
{
    // The given rows are used only when the table has to be made. An existing table keeps its rows
    // and gains just the new flag, switched off.
    if (mdlDAO::TableExists(table)) {
        mdlDAO::AddField(table, item, jet::dbBoolean, -1, 0);
        return;
    }
    mdlDAO::TableDef def = mdlDAO::CreateTableDef(table);
    def.fields = {textField(keyColumn, 40), flagField(item)};
    mdlDAO::AppendTableDef(def);
    for (const QString& row : rows)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(id(table), id(keyColumn), q(row)));
}

void renameFlagColumn(const QString& table, const QString& oldName, const QString& newName)
{
    // A missing table or column is no error here, because the book may not have made its filters
    // or reports yet.
    if (mdlDAO::TableExists(table) && mdlDAO::FieldExists(table, oldName))
        mdlDAO::RenameField(table, oldName, newName);
}

void dropFlagColumn(const QString& table, const QString& name)
{
    if (mdlDAO::TableExists(table) && mdlDAO::FieldExists(table, name))
        mdlDAO::DropField(table, name);
}

void renameSortKeys(const QString& oldName, const QString& newName)
{
    if (!mdlDAO::TableExists(kSorters))
        return;
    // An item can stand in any of the three key positions, so each column is updated by itself.
    for (const char* key : {"FirstKey", "SecondKey", "ThirdKey"})
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Sort] SET [%1] = %2 WHERE [%1] = %3")
                               .arg(QLatin1String(key), q(newName), q(oldName)));
}

// A removed key lets the keys after it move up; a sorter left with no key at all disappears.
void shiftSortKeys(const QString& name)
{
    if (!mdlDAO::TableExists(kSorters))
        return;
    const QString none = q(QStringLiteral("(无)"));
    // SQL takes the right-hand values from the row as it was, so keys A, B, C without A become B,
    // C, (无). Each sort direction moves with its key, and the freed third place goes back to
    // ascending.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Sort] SET FirstKey = SecondKey, FirstWay = SecondWay, "
                                      "SecondKey = ThirdKey, SecondWay = ThirdWay, ThirdKey = %1, ThirdWay = True "
                                      "WHERE FirstKey = %2").arg(none, q(name)));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Sort] SET SecondKey = ThirdKey, SecondWay = ThirdWay, "
                                      "ThirdKey = %1, ThirdWay = True WHERE SecondKey = %2").arg(none, q(name)));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Sort] SET ThirdKey = %1, ThirdWay = True WHERE ThirdKey = %2")
                           .arg(none, q(name)));
    // This has to follow the three shifts: a sorter with only the removed key has just become
    // empty. It deletes every sorter without keys, not only those that held this item.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [GZOut Sort] WHERE FirstKey = %1 AND SecondKey = %1 AND ThirdKey = %1")
                           .arg(none));
}

} // namespace

QString StaffCondition()
{
    // In SQL a comparison with Null is not true, so without the IsNull part staff who have no
    // category would drop out. The outer brackets let the condition be joined to others with AND.
    return QStringLiteral("([职员类别] <> %1 OR [职员类别] = '' OR IsNull([职员类别]))").arg(q(kNotInPayroll));
}

const QStringList& BaseItems()
{
    // Columns with these names are neither added, renamed nor dropped by the item functions below.
    // EnsureFixedItemTable() inserts them in this order.
    static const QStringList items = {
        QStringLiteral("职员代码"), QStringLiteral("职员姓名"), QStringLiteral("部门代码"), QStringLiteral("部门"),
        QStringLiteral("职员类别"), QStringLiteral("性别"),     QStringLiteral("出生日期"), QStringLiteral("文化程度"),
        QStringLiteral("住址"),     QStringLiteral("电话"),     QStringLiteral("职务"),     QStringLiteral("入职日期"),
        QStringLiteral("离职日期")};
    return items;
}

bool IsBaseItem(const QString& name) { return BaseItems().contains(name, Qt::CaseInsensitive); }

int NameWidth(const QString& name) { return vb::LenB(name); }

QString NameFault(const QString& name)
{
    // The blank is refused because ParseEntry() ends a name at its first blank; a name with one
    // inside would be read back cut short.
    static const QString refused = QStringLiteral(" !'.[]`|");
    QString trimmed = name;
    // Trailing blanks are forgiven, but only in this copy: the caller's name is not trimmed.
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    if (trimmed.isEmpty())
        return QStringLiteral("请输入项目名称！");
    // A Chinese character counts as 2, so six of them make 12 and pass, while seven make 14 and
    // are refused.
    if (NameWidth(trimmed) >= 13)
        return QStringLiteral("项目名称不能超过12个字符或6个汉字！");
    // The box refuses these keys; a pasted name must not bring them in either, since names become columns.
    for (const QChar c : trimmed)
        if (refused.contains(c) || c.unicode() < 0x20)
            return QStringLiteral("项目名称不能包含字符“%1”！").arg(c);
    return {};
}

QString EntryText(const Item& item)
{
    // The type starts at a fixed width: a name 8 units wide gets 33 - 8 = 25 blanks. At least one
    // blank stays even after a very wide name, since ParseEntry() needs it to find the end.
    const int blanks = qMax(1, kTypeColumn - NameWidth(item.name));
    // An item without a type gets two blanks in its place, so the last two characters are not part
    // of the name.
    const QString type = item.type.isEmpty() ? QStringLiteral("  ") : item.type;
    return item.name + QString(blanks, u' ') + type;
}

Item ParseEntry(const QString& entry)
{
    Item item;
    const int blank = entry.indexOf(u' ');
    item.name = blank < 0 ? entry : entry.left(blank);
    // Reads back what EntryText() wrote: the name up to the first blank, the type from the last
    // two characters. Two blanks, or any unknown type, become an empty type.
    item.type = entry.right(2).trimmed();
    if (item.type != kNumber && item.type != kText)
        item.type.clear();
    return item;
}

std::vector<Item> ReadItemList()
{
    std::vector<Item> items;
    if (!mdlDAO::TableExists(kOrder))
        return items;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT FieldName FROM [GZFld Order]")); !rs->eof(); rs->moveNext())
        items.push_back(ParseEntry(rs->field(QStringLiteral("FieldName")).toString()));
    return items;
}

void WriteItemList(const std::vector<Item>& items)
{
    if (mdlDAO::TableExists(kOrder)) {
        // The whole list is replaced by separate statements, so a caller that must not leave it
        // half written needs a transaction around the call. The order of insertion counts too:
        // ItemListDigest() reads by rowid, so reordering the same items gives another digest.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [GZFld Order]"));
    } else {
        mdlDAO::TableDef def = mdlDAO::CreateTableDef(kOrder);
        def.fields = {textField(QStringLiteral("FieldName"), 50)};
        mdlDAO::AppendTableDef(def);
    }
    for (const Item& item : items)
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [GZFld Order] (FieldName) VALUES (%1)").arg(q(EntryText(item))));
}

const Item* FindItem(const std::vector<Item>& items, const QString& name)
{
    // The pointer leads into the caller's vector and is valid only until that vector changes; it
    // is null when no name matches.
    for (const Item& item : items)
        if (sameName(item.name, name))
            return &item;
    return nullptr;
}

void EnsureFixedItemTable()
{
    // A table already there is left as it is, even when rows have been removed from it.
    if (mdlDAO::TableExists(kFixed))
        return;
    mdlDAO::TableDef def = mdlDAO::CreateTableDef(kFixed);
    def.fields = {textField(QStringLiteral("ItemName"), 50), flagField(QStringLiteral("Source"))};
    mdlDAO::AppendTableDef(def);
    for (const QString& item : BaseItems())
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO GZFixedItem (ItemName, Source) VALUES (%1, True)").arg(q(item)));
}

QStringList FixedItemNames()
{
    QStringList names;
    if (!mdlDAO::TableExists(kFixed))
        return names;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ItemName FROM GZFixedItem")); !rs->eof(); rs->moveNext())
        names << rs->field(QStringLiteral("ItemName")).toString();
    return names;
}

QByteArray ItemListDigest()
{
    // A book without the list has a digest of its own, so that a list made meanwhile counts as a change.
    if (!mdlDAO::TableExists(kOrder))
        return QByteArrayLiteral("no item list");
    return loadedrecord::Fingerprint(QStringLiteral("SELECT FieldName FROM [GZFld Order] ORDER BY rowid"));
}

QString ApplyItemSteps(const QByteArray& loadedList, const std::vector<ItemStep>& steps)
{
    // Compared before anything is altered, so steps worked out from an outdated list are not
    // applied to a newer one.
    if (ItemListDigest() != loadedList)
        return QStringLiteral("工资项目已被其他用户修改，请重新打开核算办法后再修改！");
    const bool staffTable = mdlDAO::TableExists(QStringLiteral("zhiyuan"));
    const auto hasColumn = [](const QString& name) { return mdlDAO::FieldExists(QStringLiteral("zhiyuan"), name); };
    // The steps run in order, and each check sees the columns as the earlier steps left them. A
    // refusal midway does not undo the steps before it, so a non-empty return has to make the
    // caller roll back. The item list itself is not written here.
    for (const ItemStep& step : steps) {
        const bool takesColumn = staffTable && !IsBaseItem(step.item.name);
        const bool hadColumn = staffTable && !IsBaseItem(step.old.name);
        switch (step.kind) {
        case ItemStep::Add:
            if (takesColumn && hasColumn(step.item.name))
                return QStringLiteral("工资项目已经定义！");
            AddWageItem(step.item.name, step.item.type, false);
            break;
        case ItemStep::Change:
            if (hadColumn && !hasColumn(step.old.name))
                return QStringLiteral("工资项目【%1】已被其他用户删除，不能保存！").arg(step.old.name);
            ChangeWageItem(step.old.name, step.old.type, step.item.name, step.item.type);
            break;
        case ItemStep::Delete:
            if (takesColumn && !hasColumn(step.item.name))
                return QStringLiteral("工资项目【%1】已被其他用户删除，不能保存！").arg(step.item.name);
            DeleteWageItem(step.item.name, false);
            break;
        }
    }
    return {};
}

void AddWageItem(const QString& name, const QString& type, bool staffTableOnly)
{
    addStaffColumn(name, type, true);
    if (staffTableOnly)
        return;
    // Leaving out the flag columns is meant for ChangeWageItem(), which renames the old flags to
    // the new name and would otherwise meet a column that already exists.
    addFlagColumn(kFilters, QStringLiteral("FilterName"), {QStringLiteral("固定项目")}, name);
    addFlagColumn(kReports, QStringLiteral("ReportName"),
                  {QStringLiteral("工资条"), QStringLiteral("工资发放表"), QStringLiteral("工资汇总表")}, name);
}

void ChangeWageItem(const QString& oldName, const QString& oldType, const QString& newName, const QString& newType)
{
    if (oldName == newName && oldType == newType)
        return;
    const bool oldBase = IsBaseItem(oldName);
    // If the new name is a base item, the base column takes over and the old one goes. If only the
    // old name was a base item, a new column is needed. Otherwise a change of type remakes the
    // column and loses its values, while a plain rename keeps them.
    if (IsBaseItem(newName)) {
        dropStaffColumn(oldName);
    } else if (oldBase) {
        AddWageItem(newName, newType, true);
    } else if (oldType != newType) {
        dropStaffColumn(oldName);
        addStaffColumn(newName, newType, false);
    } else if (oldName != newName && mdlDAO::FieldExists(kStaff, oldName)) {
        mdlDAO::RenameField(kStaff, oldName, newName);
    }
    // After a change of type alone, the flags, sort keys and account set-up still refer to the
    // right name.
    if (oldName == newName)
        return;
    renameFlagColumn(kFilters, oldName, newName);
    renameFlagColumn(kReports, oldName, newName);
    renameSortKeys(oldName, newName);
    // Only '科目' rows carry an item name. The update also changes the digest of the set-up, so an
    // allocation set-up loaded earlier is refused when it is saved.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE GZ_FYFP SET xm = %1 WHERE xm = %2 AND sType = '科目'").arg(q(newName), q(oldName)));
}

void DeleteWageItem(const QString& name, bool staffTableOnly)
{
    dropStaffColumn(name);
    if (staffTableOnly)
        return;
    dropFlagColumn(kFilters, name);
    dropFlagColumn(kReports, name);
    // The item's sort keys close up here, and its account set-up goes with the next statement, so
    // neither is left pointing to a column that no longer exists.
    shiftSortKeys(name);
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GZ_FYFP WHERE xm = %1 AND sType = '科目'").arg(q(name)));
}

namespace {

std::pair<QString, QString> formulaTable(FormulaText which)
{
    return which == FormulaText::Calculation ? std::pair{QStringLiteral("GZ Condition"), QStringLiteral("Condition")}
                                             : std::pair{QStringLiteral("GZConditionB"), QStringLiteral("ConditionB")};
}

} // namespace

QByteArray FormulaTextsDigest()
{
    QByteArray digest;
    // The two digests are joined in a fixed order, and a missing table has a mark of its own, so
    // creating a table counts as a change just as editing its text does.
    for (const FormulaText which : {FormulaText::Calculation, FormulaText::Kept}) {
        const auto [table, column] = formulaTable(which);
        digest += mdlDAO::TableExists(table) ? loadedrecord::Fingerprint(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                                                              .arg(mdlDAO::QuoteIdentifier(column), mdlDAO::QuoteIdentifier(table)))
                                             : QByteArrayLiteral("no table");
    }
    return digest;
}

void WriteFormulaText(FormulaText which, const QString& text)
{
    const auto [table, column] = formulaTable(which);
    if (!mdlDAO::TableExists(table)) {
        mdlDAO::TableDef def = mdlDAO::CreateTableDef(table);
        jet::Field field;
        field.name = column;
        field.type = jet::dbMemo;
        field.allowZeroLength = true;
        def.fields = {field};
        mdlDAO::AppendTableDef(def);
    }
    const QString t = mdlDAO::QuoteIdentifier(table), c = mdlDAO::QuoteIdentifier(column);
    // Only the row with the lowest rowid is rewritten and further rows stay untouched. A table
    // that exists but is empty takes the insert. The text goes in with the names in one arg()
    // call, so a % sign followed by a digit in a formula is kept.
    if (mdlDAO::RecordExists(table, {}))
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE rowid = (SELECT Min(rowid) FROM %1)")
                               .arg(t, c, mdlDAO::QuoteSql(text)));
    else
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t, c, mdlDAO::QuoteSql(text)));
}

} // namespace WageItems
