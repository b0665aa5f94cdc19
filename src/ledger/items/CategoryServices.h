// The data work of the category editor: checking a category's name, adding a user-defined category
// with its item table and printed-list layout, and renaming one through every column of the book
// that holds category names. Adding and renaming each run in one transaction.
#pragma once

#include <QString>

namespace CategoryServices {

// The refusal text for the name N (right-trimmed) against the category's old name O (empty when
// adding); empty when the name may be used. Characters the name box refuses are refused here too,
// so a pasted name is held to the same rule.
QString CheckCategoryName(const QString& name, const QString& oldName);

// Table [N] (dm, mc, jldw TEXT(50)), the leibie row (N, '4') and the ymsz row of its printed list.
void AddCategory(const QString& name);

// The leibie and ymsz rows, the item table (only for positions above 5) and every category column.
void RenameCategory(const QString& oldName, const QString& newName, int position);

} // namespace CategoryServices
