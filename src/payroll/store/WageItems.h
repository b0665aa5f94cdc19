// Wage items: columns of the staff table that the payroll definition adds, renames, retypes and drops,
// with the item list (GZFld Order) and every payroll table that names an item kept in step.
// The definition window collects its item changes as steps and writes them at 确定 inside its one
// transaction (ApplyItemSteps); nothing here commits.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace WageItems {

inline const QString kNumber = QStringLiteral("数值");
inline const QString kText = QStringLiteral("文字");
// Staff outside the payroll carry this category; every payroll output covers the others.
inline const QString kNotInPayroll = QStringLiteral("不参与工资核算");

// The staff every payroll output and data entry covers: all but those outside the payroll, staff
// without a category included.
QString StaffCondition();

struct Item {
    QString name;
    QString type; // kNumber, kText, or empty for a base item
};

// The 13 base columns of zhiyuan, in their fixed order.
const QStringList& BaseItems();
bool IsBaseItem(const QString& name);

// Width in the original code page: a Chinese character counts 2.
int NameWidth(const QString& name);
// The reason a typed or pasted name cannot be an item name, empty when it can.
QString NameFault(const QString& name);
// Name, blanks up to column 33, then the type (blanks for a base item).
QString EntryText(const Item& item);
Item ParseEntry(const QString& entry);

// The stored item list in table order; empty when GZFld Order does not exist.
std::vector<Item> ReadItemList();
void WriteItemList(const std::vector<Item>& items);
const Item* FindItem(const std::vector<Item>& items, const QString& name);

// GZFixedItem with the base items as fixed, when the book has none yet.
void EnsureFixedItemTable();
QStringList FixedItemNames();

// One item change of the definition window, in the order the person made them.
struct ItemStep {
    enum Kind { Add, Change, Delete } kind;
    Item item; // the item added or deleted, or what the change makes of it
    Item old;  // the item changed
};
// Inside the caller's transaction: the item list is still what the window loaded (its digest, see
// ItemListDigest), and each step finds the stored columns it needs; then every step is written.
// Empty when written, else the refusal (the caller rolls back).
QString ApplyItemSteps(const QByteArray& loadedList, const std::vector<ItemStep>& steps);
// The digest of the stored item list, taken when the window loads it.
QByteArray ItemListDigest();

// The definition's two formula texts, each the one row of a table of its own, made on the first write:
// the calculation (`GZ Condition`.Condition) and the text kept beside it (GZConditionB.ConditionB).
enum class FormulaText { Calculation, Kept };
// The digest of both stored texts (or of their absence), taken when the window loads them.
QByteArray FormulaTextsDigest();
// Inside the caller's transaction: the text as its table's one row.
void WriteFormulaText(FormulaText which, const QString& text);

void AddWageItem(const QString& name, const QString& type, bool staffTableOnly);
void ChangeWageItem(const QString& oldName, const QString& oldType, const QString& newName, const QString& newType);
void DeleteWageItem(const QString& name, bool staffTableOnly);

} // namespace WageItems
