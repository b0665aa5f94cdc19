// The auxiliary categories as the chart of accounts sees them: the category list of the account
// editor and the copy, and the item table behind a category. Three ways of finding that table stand
// in the book's windows (by list position, by leibie.icon, by name); on the model they agree.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <optional>
#include <vector>

namespace AuxCategories {

inline const QString kNone = QStringLiteral("(无)");

// Where the items of a category stand; the names are ready for SQL (bracketed).
struct ItemSource {
    QString table;
    QString codeColumn;
    QString nameColumn;
};

struct AuxItem {
    QString code;
    QString name;
};

// "(无)", the first category whose icon is 6 (suppliers), then every category whose icon is not 6 in
// stored order. The position in this list chooses the item table (ItemSourceByPosition).
QStringList EditorCategoryList();
// The position of the first equal entry of that list, 0 when there is none.
int CategoryPosition(const QString& category);

// 1 gys, 2 kehu, 3 bumen, 4 zhiyuan, 5 and above the table named after the category; 0 none.
std::optional<ItemSource> ItemSourceByPosition(int position, const QString& category);
// By the category's leibie.icon: 6 gys, 2 kehu, 3 bumen, 1 zhiyuan, any other its own table;
// none for a category leibie does not hold.
std::optional<ItemSource> ItemSourceByIcon(const QString& category);
// By the name: 供应商, 客户, 部门, 职员, any other its own table; none for "(无)" or an empty name.
std::optional<ItemSource> ItemSourceByName(const QString& category);

// The items in stored order, or ordered by code; each code without blanks at either end, as the
// item's sub-accounts carry it.
std::vector<AuxItem> ReadItems(const ItemSource& source, bool byCode);
bool HasItems(const ItemSource& source);

// Appends one auxiliary sub-account of the account per item of the source: code "{code}-{trimmed item
// code}", name "{name}-{item name}", kmbj the category, sjkm the code, and the other columns given.
void InsertSubAccounts(const QString& code, const QString& name, const QString& category, const ItemSource& source,
                       bool byCode, const QList<std::pair<QString, QVariant>>& columns);

// The parent's sub-accounts of the category become its first child's: the child's code before the dash,
// the child as parent, and, when a name is given, the child's name before the dash.
void HandSubAccountsToChild(const QString& parent, const QString& category, const QString& child,
                            const std::optional<QString>& childName);

// Whether the text names a category: neither empty nor "(无)".
bool IsCategory(const QString& category);

} // namespace AuxCategories
