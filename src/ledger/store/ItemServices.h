// The data work of the auxiliary items behind the item window and its editors: the sub-accounts of
// a new item, carrying a changed code and name through every table that names the item, and the
// checked deletion of an item. Every write of several statements runs in one transaction.
#pragma once

#include "ledger/store/AuxCategories.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace jet {
class Recordset;
}

namespace ItemServices {

// The column of the inventory documents that names the item's party without a category: customers
// LSZD2, suppliers gys, staff jsra, departments bm; user-defined categories have none.
enum class PartyColumn { None, Customer, Supplier, Staff, Department };

// Category positions of the item window: 1 suppliers, 2 customers, 3 departments, 4 staff, 5 on own tables.
constexpr int kDepartmentPosition = 3;

// An item's code as it is stored and compared: without blanks at either end, so that the item, its
// sub-accounts ("{account}-{code}") and every use that names it hold the same code.
QString ItemCode(const QString& text);
// The filter for the item whose code, blanks at either end aside, is the given one: a row stored
// before codes were trimmed is still found under its trimmed code.
QString ItemCodeFilter(const QString& codeColumn, const QString& code);

// The item list's query: code and name ordered by code, narrowed to the names that contain the find
// text taken literally (its wildcards match themselves).
QString ItemListSql(const AuxCategories::ItemSource& source, const QString& findText);

// One sub-account "{account}-{code}" of the new item under every detail account of the category.
void CheckHaveHappenWhenAdd(const QString& category, const QString& code, const QString& name);

// Carries a saved item's new code (trimmed, ItemCode) and name (right-trimmed) into every table that names the old code.
void PropagateItemChange(const QString& category, PartyColumn party, const QString& oldCode, const QString& newCode,
                         const QString& newName);

// A new department's row and its sub-accounts, in one transaction.
void AddDepartment(const QString& category, const QString& code, const QString& name);
// A changed department: its row, its staff members, the asset cards that name it as using department
// and everything PropagateItemChange carries, in one transaction.
void SaveDepartmentChange(const QString& category, const QString& oldCode, const QString& oldName, const QString& newCode,
                          const QString& newName);

// ---- What an editor showed of one item (customers, suppliers, staff, departments, own tables)

// What an editor shows of an item's stored row: its table, code column and the columns it shows and
// writes (none named: every column of the row).
struct ShownRow {
    QString table;
    QString codeColumn;
    QStringList columns;
};
// The digest (loadedrecord) of an item's stored row as the editor shows it, taken when it shows it.
QByteArray ItemDigest(const ShownRow& row, const QString& code);
// The write of a change to an item an editor showed, in one transaction: refused with nothing written
// when the stored row under oldCode is no longer what the editor showed (loaded; empty is not checked),
// else write runs and loaded becomes the digest of the row it stored under newCode. The refusal
// (loadedrecord::kChangedRecordMessage), empty once written.
QString SaveShownItem(const ShownRow& row, const QString& oldCode, const QString& newCode, QByteArray& loaded,
                      const std::function<void()>& write);

// ---- The staff editor's writes (zhiyuan)

// The staff category of a member whom no payroll category takes: no row of zylb.
inline const QString kNoPayrollCategory = QStringLiteral("不参与工资核算");
// A staff text as it is stored: without control characters (a pasted tab or line break), trimmed.
QString StaffText(const QString& typed);
// The columns the staff editor writes, with their values; texts are stored through StaffText.
using StaffColumns = std::vector<std::pair<QString, QVariant>>;
// Inside the caller's transaction: the columns on the row being edited or added. A department or staff
// category the member is given that is no longer stored refuses (raises a mdlGlobal::Refusal).
void WriteStaffColumns(jet::Recordset& row, const StaffColumns& columns);
// A new member (code and name among the columns) with its sub-accounts, in one transaction that
// refuses a code another member has (asked there). The refusal, empty once stored.
QString AddStaff(const QString& category, const StaffColumns& columns);
// Inside the caller's transaction (SaveShownItem's write): the stored member of loadedCode rewritten
// with the columns, and the new code and name carried where PropagateItemChange carries them.
void RewriteStaff(const QString& category, const QString& loadedCode, const StaffColumns& columns,
                  const QString& newCode, const QString& newName);

// The refusal text of the first use of the item found, empty when it is unused.
QString CheckItemInUse(const QString& category, int position, const QString& code);
// True when every sub-account of the item has no balance or movement in any period.
bool CheckItemBalances(const QString& category, const QString& code);
// Why the item may not go: CheckItemInUse, then a balance of one of its sub-accounts.
QString ItemDeletionRefusal(const QString& category, int position, const QString& code);
// The statement that reads one listed item as the item list's query reads it (ItemListSql): the row a
// list's digest of it (loadedrecord::RowFingerprint of the values read) stands for.
QString ListedItemSql(const AuxCategories::ItemSource& source, const QString& code);
// Deletes the item's sub-accounts, write-off links and row; the accounts of a category left without
// items lose the category. Does not ask; inside the deleting transaction the item must still read as
// the list showed it (listed: its digest; empty is not checked), then ItemDeletionRefusal runs, and
// the refusal comes back (empty once deleted).
QString DeleteItemRows(const QString& category, int position, const QString& code, const QByteArray& listed);
// The whole deletion: the checks with their messages, the question, then the rows. True when the
// item was deleted.
bool DeleteItem(const QString& category, int position, const QString& code, const QByteArray& listed);

} // namespace ItemServices
