// The condition fragments of a report request: every value goes into SQL as a quoted literal.
#include "inventory/reports/JxcReportRequest.h"

#include "inventory/store/JxcSql.h"

#include <QDate>

// Named rather than anonymous: the sources are compiled in unity batches.
namespace ReportRequestParts {

// The parentheses are needed because SQL's "and" binds tighter than "or": without them the
// conditions appended after the trailing " and " would apply to the last type alone. The types are
// inserted without q(), so pass fixed codes from this file, and at least one, since an empty list
// would give "() and ".
QString typeSet(std::initializer_list<const char*> types)
{
    QStringList parts;
    for (const char* type : types)
        parts << QStringLiteral("jxcgczb.djlx='%1'").arg(QLatin1String(type));
    return QLatin1Char('(') + parts.join(QStringLiteral(" or ")) + QStringLiteral(") and ");
}

QString dateLiteral(const QString& text)
{
    // Text that does not parse as an ISO date becomes an ordinary quoted literal, so raw input
    // never lands between the # signs.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? QStringLiteral("#%1#").arg(date.toString(QStringLiteral("yyyy-MM-dd"))) : JxcSql::q(text);
}

} // namespace ReportRequestParts

using namespace ReportRequestParts;
using JxcSql::q;

QString JxcReportRequest::partyFilter() const
{
    // The table name goes into the SQL as an unquoted identifier, so only these two names are let
    // through; any other drops the condition. The query using the fragment must include that
    // table.
    if (conditions.partyCode.isEmpty() || (conditions.partyTable != QStringLiteral("gys") && conditions.partyTable != QStringLiteral("kehu")))
        return {};
    return QStringLiteral("%1.dm=%2 and ").arg(conditions.partyTable, q(conditions.partyCode));
}

QString JxcReportRequest::DefaultDocTypes(const QString& title)
{
    // Titles must match exactly after trimming; a renamed report would silently lose its type
    // restriction.
    const QString t = title.trimmed();
    if (t == QStringLiteral("供应商供货明细表") || t == QStringLiteral("商品采购明细表") || t == QStringLiteral("业务员采购明细表"))
        return typeSet({"J02", "J04"});
    if (t == QStringLiteral("客户销售明细表") || t == QStringLiteral("商品销售明细表") || t == QStringLiteral("业务员销售明细表"))
        return typeSet({"J12", "J14", "J17"});
    if (t == QStringLiteral("销售毛利明细表") || t == QStringLiteral("销售按单毛利计算"))
        return typeSet({"J13", "J17"});
    return {};
}

QString JxcReportRequest::docTypeFilter() const
{
    // A chosen type replaces the default set rather than narrowing it.
    if (!conditions.docType.isEmpty())
        return QStringLiteral("jxcgczb.djlx=%1 and ").arg(q(conditions.docType));
    return DefaultDocTypes(title);
}

QString JxcReportRequest::salesmanFilter() const
{
    return conditions.salesman.isEmpty() ? QString() : QStringLiteral("jxcgczb.jsra=%1 and ").arg(q(conditions.salesman));
}

QString JxcReportRequest::departmentFilter() const
{
    return conditions.department.isEmpty() ? QString() : QStringLiteral("jxcgczb.bm=%1 and ").arg(q(conditions.department));
}

QString JxcReportRequest::itemRangeFilter(const QString& column) const
{
    // Either bound may stand alone. As text, "010201" sorts after "0102", so an upper bound of
    // "0102" leaves it out.
    QStringList parts;
    if (!itemFrom.isEmpty())
        parts << QStringLiteral("%1>=%2").arg(column, q(itemFrom));
    if (!itemTo.isEmpty())
        parts << QStringLiteral("%1<=%2").arg(column, q(itemTo));
    return parts.isEmpty() ? QString() : parts.join(QStringLiteral(" and ")) + QStringLiteral(" and ");
}

QString JxcReportRequest::categoryFilter(const QString& column) const
{
    if (category.isEmpty())
        return {};
    // Category "0102" gives Left(column,4) compared with "0102", which also takes in longer codes
    // such as "010203".
    return QStringLiteral("Left(%1,%2)=%3 and ").arg(column, QString::number(category.size()), q(category));
}

QString JxcReportRequest::dateFilter(const QString& column) const
{
    // Unlike the optional filters, this one and monthFilter add their condition even when the
    // period is empty.
    return QStringLiteral("CDate(%1) between %2 and %3 and ")
        .arg(column, ReportRequestParts::dateLiteral(periodFrom), ReportRequestParts::dateLiteral(periodTo));
}

QString JxcReportRequest::monthFilter(const QString& column) const
{
    // toInt() yields 0 for text that is not a number, so a bad year or month matches no rows
    // instead of breaking the SQL.
    return QStringLiteral("Year(%1)=%2 and Month(%1) between %3 and %4 and ")
        .arg(column, QString::number(year.toInt()), QString::number(periodFrom.toInt()), QString::number(periodTo.toInt()));
}

QString JxcReportRequest::warehouseFilter(const QString& column) const
{
    return warehouse.isEmpty() ? QString() : QStringLiteral("%1=%2 and ").arg(column, q(warehouse));
}
