// The auxiliary item of an account that a change method or an asset card names: looked up in the
// table of its category, chosen by the category's icon as the auxiliary-item windows do.
#pragma once

#include <QString>
#include <optional>

namespace AssetAuxItems {

// The item's name, or nothing when the category or the code is unknown.
std::optional<QString> ItemName(const QString& category, const QString& code);
// The word that names the kind of item in a refusal: "供应商", "客户", "部门", "职员", or the given
// word for a category with a table of its own.
QString KindWord(const QString& category, const QString& ownTableWord);

} // namespace AssetAuxItems
