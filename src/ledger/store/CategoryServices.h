// The data work of the category editor: checking a category's name, adding a user-defined category
// with its item table and printed-list layout, and renaming one through every column of the book
// that holds category names. Adding and renaming each run in one transaction.
#pragma once

#include <QString>
#include <QStringList>

namespace CategoryServices {

// What a category name may not hold: these would break it as a table name or as a list key.
inline const QString kRefusedCharacters = QStringLiteral("-[].';,!|\"() ");
// The longest name the category editor takes.
constexpr int kNameLength = 10;

// The item window's position of a user-defined category: 5 for the first, 0 when there is none.
int UserCategoryPosition(const QString& name);

// The user-defined categories of the item window (leibie rows whose icon is '4'), in stored order.
QStringList UserCategories();

// The refusal text for the name N (right-trimmed) against the category's old name O (empty when
// adding); empty when the name may be used. Characters the name box refuses are refused here too,
// so a pasted name is held to the same rule.
QString CheckCategoryName(const QString& name, const QString& oldName);

// Table [N] (dm, mc, jldw TEXT(50)), the leibie row (N, '4') and the ymsz row of its printed list.
void AddCategory(const QString& name);

// The leibie and ymsz rows, the item table (only for positions above 5) and every category column, in
// one transaction that first asks whether the category the editor loaded is still stored under oldName
// (else loadedrecord::kChangedRecordMessage) and CheckCategoryName of the stored rows. The refusal,
// empty once renamed.
QString RenameCategory(const QString& oldName, const QString& newName, int position);

// The refusal text of the first use of the category found (accounts, asset cards, payroll allocation,
// transfer settings); empty when it is unused.
QString CheckCategoryInUse(const QString& name);
// Drops the category's table and deletes its leibie and ymsz rows and its write-off links, in one
// transaction. Does not ask; inside the transaction a category that still has items, or that
// CheckCategoryInUse finds in use, is refused, and the refusal comes back (empty once deleted).
QString DeleteCategory(const QString& name);

} // namespace CategoryServices
