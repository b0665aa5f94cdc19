// The auxiliary categories of the chart of accounts and the item tables behind them.
#include "ledger/store/AuxCategories.h"

#include "ledger/store/ChartSql.h"
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/mdlDAO.h"

namespace AuxCategories {

namespace {

// EditorCategoryList uses this value to pull the supplier category to position 1, the position
// ItemSourceByPosition maps to [gys]; case 6 in ItemSourceByIcon must stay the same number.
constexpr int kSupplierIcon = 6;

// These names are pasted into SQL as they stand by ReadItems, HasItems and InsertSubAccounts, so
// each one needs its brackets here.
ItemSource suppliers() { return {QStringLiteral("[gys]"), QStringLiteral("[dm]"), QStringLiteral("[mc]")}; }
ItemSource customers() { return {QStringLiteral("[kehu]"), QStringLiteral("[dm]"), QStringLiteral("[mc]")}; }
ItemSource departments() { return {QStringLiteral("[bumen]"), QStringLiteral("[bmdm]"), QStringLiteral("[bmmc]")}; }
ItemSource staff() { return {QStringLiteral("[zhiyuan]"), QStringLiteral("[职员代码]"), QStringLiteral("[职员姓名]")}; }
ItemSource ownTable(const QString& category)
{
    // The table name is the category's own text, so it goes through QuoteIdentifier; dm and mc are
    // columns that CategoryServices::AddCategory gives each table it creates.
    return {mdlDAO::QuoteIdentifier(category), QStringLiteral("[dm]"), QStringLiteral("[mc]")};
}

} // namespace

// Text made only of blanks counts as empty, while "(无)" is recognised only when it matches
// exactly.
bool IsCategory(const QString& category) { return !category.trimmed().isEmpty() && category != kNone; }

QStringList EditorCategoryList()
{
    // Rows (A, 2), (B, 6), (C, 3), (D, 6) give "(无)", B, A, C: B moves ahead of the others, and D,
    // a second category with icon 6, is left out.
    QStringList list{kNone};
    QStringList others;
    bool supplierSeen = false;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb, icon FROM leibie"), jet::dbOpenSnapshot);
    for (; !rs->eof(); rs->moveNext()) {
        const QString name = chart::text(rs->field(0));
        // The icon goes through Val because leibie is also written and queried with quoted text
        // such as '4'.
        if (vb::Val(rs->field(1)) == kSupplierIcon) {
            if (!supplierSeen)
                list << name;
            supplierSeen = true;
        } else {
            others << name;
        }
    }
    rs->close();
    return list + others;
}

int CategoryPosition(const QString& category)
{
    // An unknown category shares position 0 with "(无)", so ItemSourceByPosition then gives no
    // source for it. The list is read from leibie again at each call.
    const int position = int(EditorCategoryList().indexOf(category));
    return position < 0 ? 0 : position;
}

// The category text matters only from position 5 on: position 2 gives [kehu] whatever the text,
// position 6 gives the table named by it. A negative position gives none, like 0.
std::optional<ItemSource> ItemSourceByPosition(int position, const QString& category)
{
    switch (position) {
    case 0:
        return std::nullopt;
    case 1:
        return suppliers();
    case 2:
        return customers();
    case 3:
        return departments();
    case 4:
        return staff();
    default:
        return position > 4 ? std::optional<ItemSource>(ownTable(category)) : std::nullopt;
    }
}

std::optional<ItemSource> ItemSourceByIcon(const QString& category)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT icon FROM leibie WHERE lb = ") + mdlDAO::QuoteSql(category),
                                    jet::dbOpenSnapshot);
    if (rs->eof())
        return std::nullopt;
    const int icon = int(vb::Val(rs->field(0)));
    rs->close();
    // Icon numbers are not list positions: staff have icon 1 but position 4, suppliers icon 6 but
    // position 1. Passing one where the other is expected picks another category's table.
    switch (icon) {
    case 6:
        return suppliers();
    case 2:
        return customers();
    case 3:
        return departments();
    case 1:
        return staff();
    default:
        return ownTable(category);
    }
}

// The answer comes from the text alone, without a query, so a source returned here does not show
// that leibie holds the category or that its table exists.
std::optional<ItemSource> ItemSourceByName(const QString& category)
{
    if (!IsCategory(category))
        return std::nullopt;
    if (category == QStringLiteral("供应商"))
        return suppliers();
    if (category == QStringLiteral("客户"))
        return customers();
    if (category == QStringLiteral("部门"))
        return departments();
    if (category == QStringLiteral("职员"))
        return staff();
    return ownTable(category);
}

std::vector<AuxItem> ReadItems(const ItemSource& source, bool byCode)
{
    // The three-argument arg fills all places in one pass, so a percent sign inside a category's
    // table name is not taken for another place.
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(source.codeColumn, source.nameColumn, source.table);
    if (byCode)
        sql += QStringLiteral(" ORDER BY ") + source.codeColumn;
    std::vector<AuxItem> items;
    auto rs = mdlDAO::OpenRecordset(sql, jet::dbOpenSnapshot);
    // Only the code is trimmed, to equal the Trim() that InsertSubAccounts applies in SQL; the
    // name is kept as read. Sorting by code uses the stored, untrimmed column.
    for (; !rs->eof(); rs->moveNext())
        items.push_back({vb::Trim(chart::text(rs->field(0))), chart::text(rs->field(1))});
    rs->close();
    return items;
}

bool HasItems(const ItemSource& source)
{
    // One row is enough to answer, so TOP 1 spares reading the whole item table.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT TOP 1 %1 FROM %2").arg(source.codeColumn, source.table),
                                    jet::dbOpenSnapshot);
    const bool found = !rs->eof();
    rs->close();
    return found;
}

void InsertSubAccounts(const QString& code, const QString& name, const QString& category, const ItemSource& source,
                       bool byCode, const QList<std::pair<QString, QVariant>>& columns)
{
    // The two lists run in parallel: the nth expression fills the nth column, so anything added to
    // one needs its partner in the other. The database works out the expressions for each item
    // row: account 1122 and item code " 001 " give Facctid "1122-001" and sjkm "1122". A source
    // without items inserts nothing.
    QStringList names{QStringLiteral("Facctid"), QStringLiteral("kmname"), QStringLiteral("kmbj"), QStringLiteral("sjkm")};
    QStringList values{mdlDAO::QuoteSql(code + QLatin1Char('-')) + QStringLiteral(" & Trim(") + source.codeColumn + u')',
                       mdlDAO::QuoteSql(name + QLatin1Char('-')) + QStringLiteral(" & ") + source.nameColumn,
                       mdlDAO::QuoteSql(category), mdlDAO::QuoteSql(code)};
    // Booleans become the bare words True and False; every other value, numbers included, is
    // written as quoted text for the database to convert. The column names are pasted unchanged,
    // so the caller must give them ready for SQL.
    for (const auto& [column, value] : columns) {
        names << column;
        values << (value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                     : mdlDAO::QuoteSql(value.toString()));
    }
    QString sql = QStringLiteral("INSERT INTO qpyeyjlj (%1) SELECT %2 FROM %3")
                      .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), source.table);
    if (byCode)
        sql += QStringLiteral(" ORDER BY ") + source.codeColumn;
    mdlDAO::ExecuteSql(sql);
}

void HandSubAccountsToChild(const QString& parent, const QString& category, const QString& child,
                            const std::optional<QString>& childName)
{
    // Mid keeps everything from the first dash on: with child 112201, "1122-A-1" becomes
    // "112201-A-1", so dashes inside the item code survive.
    QString sets = QStringLiteral("Facctid = %1 & Mid(Facctid, InStr(Facctid, '-')), sjkm = %1").arg(chart::q(child));
    // The parent's own wildcard characters are escaped and only the added * acts as one. The InStr
    // test leaves out codes without a dash, for which Mid would get the start position 0.
    QString filter = QStringLiteral("kmbj = %1 AND Facctid LIKE %2 AND InStr(Facctid, '-') > 0")
                         .arg(chart::q(category), chart::q(mdlDAO::EscapeLike(parent) + QLatin1Char('*')));
    // The second dash test guards Mid on kmname in the same way. It narrows the whole update: a
    // row whose name has no dash then keeps its code and parent too.
    if (childName) {
        sets += QStringLiteral(", kmname = %1 & Mid(kmname, InStr(kmname, '-'))").arg(chart::q(*childName));
        filter += QStringLiteral(" AND InStr(kmname, '-') > 0");
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET %1 WHERE %2").arg(sets, filter));
}

} // namespace AuxCategories
