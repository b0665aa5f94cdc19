/*
 * Asks for the names in a fixed order and stops at the first that fails, so one refusal is told at
 * a time. Most are looked up as a row of their table, the depreciation method in the list
 * DepreciationMethods gives, and the item through AssetAuxItems. No transaction is opened here;
 * the caller's must cover both this check and the write.
 */
#include "assets/store/CardReferences.h"

#include "assets/store/AssetAuxItems.h"
#include "assets/store/DepreciationMethods.h"
#include "core/mdlDAO.h"


namespace CardReferences {

namespace {

bool stored(const QString& table, const QString& column, const QString& value)
{
    return mdlDAO::RecordExists(table, mdlDAO::QuoteIdentifier(column) + QStringLiteral(" = ") + mdlDAO::QuoteSql(value));
}

QString gone(const QString& what, const QString& name)
{
    return what + QStringLiteral("【") + name + QStringLiteral("】已被其他用户删除，不能保存！");
}

bool detailAccount(const QString& code)
{
    // A child row with kmbj Null or empty makes the code a parent. A code missing from the chart
    // passes this test too, which is why GoneRefusal asks for the row first.
    return !mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("sjkm = ") + mdlDAO::QuoteSql(code)
                                                                  + QStringLiteral(" AND (kmbj IS NULL OR kmbj = '')"));
}

} // namespace

QString GoneRefusal(const Names& n)
{
    if (!n.category.isEmpty() && !stored(QStringLiteral("gdzclbb"), QStringLiteral("lbmc"), n.category))
        return gone(QStringLiteral("固定资产类别"), n.category);
    if (!n.department.isEmpty() && !stored(QStringLiteral("bumen"), QStringLiteral("bmmc"), n.department))
        return gone(QStringLiteral("使用部门"), n.department);
    if (!n.changeMethod.isEmpty() && !stored(QStringLiteral("gdzcbdb"), QStringLiteral("name"), n.changeMethod))
        return gone(QStringLiteral("变动方式"), n.changeMethod);
    if (!n.depreciationMethod.isEmpty() && !DepreciationMethods::Names().contains(n.depreciationMethod))
        return QStringLiteral("折旧方法【") + n.depreciationMethod + QStringLiteral("】不存在，不能保存！");
    if (!n.expenseAccount.isEmpty()) {
        if (!stored(QStringLiteral("qpyeyjlj"), QStringLiteral("facctid"), n.expenseAccount))
            return gone(QStringLiteral("折旧费用科目"), n.expenseAccount);
        if (!detailAccount(n.expenseAccount))
            return QStringLiteral("折旧费用科目【") + n.expenseAccount + QStringLiteral("】已不是明细科目，不能保存！");
    }
    // Without an item class, a leftover item code on the card is ignored; a class without an item
    // passes as well.
    const bool itemKept = !n.itemClass.isEmpty() && n.itemClass != QStringLiteral("(无)");
    if (itemKept && !n.item.isEmpty() && !AssetAuxItems::ItemName(n.itemClass, n.item))
        return gone(n.itemClass, n.item);
    if (!n.counterAccount.isEmpty() && !stored(QStringLiteral("qpyeyjlj"), QStringLiteral("facctid"), n.counterAccount))
        return gone(QStringLiteral("对应科目"), n.counterAccount);
    return {};
}

} // namespace CardReferences
