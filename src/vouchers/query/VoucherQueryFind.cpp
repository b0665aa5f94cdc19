#include "vouchers/query/VoucherQueryFind.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <algorithm>

namespace VoucherQueryFind {

namespace {

const QString kIsNull = QStringLiteral("为空值");
const QString kNotNull = QStringLiteral("不为空值");
const QString kContains = QStringLiteral("包含");
const QString kNotContains = QStringLiteral("不包含");

// The operator of a comparing relation; empty for a text that is none of them.
QString operatorOf(const QString& relation)
{
    static const QList<QPair<QString, QString>> operators = {
        {QStringLiteral("等于"), QStringLiteral(" = ")},        {QStringLiteral("不等于"), QStringLiteral(" <> ")},
        {QStringLiteral("大于"), QStringLiteral(" > ")},        {QStringLiteral("大于或等于"), QStringLiteral(" >= ")},
        {QStringLiteral("小于"), QStringLiteral(" < ")},        {QStringLiteral("小于或等于"), QStringLiteral(" <= ")}};
    for (const auto& [word, token] : operators)
        if (word == relation)
            return token;
    return {};
}

QString connectorOf(const QString& andOr) { return andOr == QStringLiteral("或") ? QStringLiteral(" OR ") : QStringLiteral(" AND "); }

QString columnOf(const QString& table, const QString& column) { return table + QStringLiteral(".[") + column + u']'; }

QString numberLiteral(const QString& value) { return vb::CStr(QVariant(vb::CDbl(value))); }

QString containsPattern(const QString& value) { return mdlDAO::QuoteSql(u'*' + mdlDAO::EscapeLike(value) + u'*'); }

// The comparison of one row; an unknown relation compares nothing and finds nothing.
QString rowTerm(const Content& content, const Row& row, const QString& table, const Scope& scope)
{
    const bool item = content.kind == Kind::ItemCode;
    const QString column = columnOf(table, item ? QStringLiteral("Fobjid1") : content.column);
    const QString category =
        item ? columnOf(table, QStringLiteral("FclsName1")) + QStringLiteral(" = ") + mdlDAO::QuoteSql(content.category) + QStringLiteral(" AND ")
             : QString();
    if (row.relation == kIsNull || row.relation == kNotNull)
        return category + column + (row.relation == kIsNull ? QStringLiteral(" Is Null") : QStringLiteral(" Is Not Null"));
    if (row.relation == kContains)
        return category + column + QStringLiteral(" LIKE ") + containsPattern(row.value);
    if (row.relation == kNotContains)
        return category + QStringLiteral("NOT (") + column + QStringLiteral(" LIKE ") + containsPattern(row.value) + u')';
    const QString op = operatorOf(row.relation);
    if (op.isEmpty())
        return QStringLiteral("FALSE");
    switch (content.kind) {
    case Kind::Date:
        return column + op + u'#' + vb::CDate(row.value).toDateTime().toString(QStringLiteral("yyyy-MM-dd")) + u'#';
    case Kind::Number:
        return QStringLiteral("Val(IIf(IsNull(%1), '', %1))").arg(column) + op + numberLiteral(row.value);
    case Kind::Period:
        return column + op + mdlDAO::QuoteSql(scope.periodText.left(4) + vb::Format(vb::Val(row.value), QStringLiteral("00")));
    default:
        return category + column + op + mdlDAO::QuoteSql(row.value);
    }
}

QString stateCondition(const Condition& condition, const QString& table)
{
    QStringList parts;
    if (condition.post != StateAll)
        parts << u'(' + columnOf(table, QStringLiteral("Fposted")) + (condition.post == StateDone ? QStringLiteral(" = TRUE)") : QStringLiteral(" = FALSE)"));
    if (condition.audit != StateAll) {
        const QString checker = columnOf(table, QStringLiteral("Fchecker"));
        parts << (condition.audit == StateDone ? QStringLiteral("(%1 <> '' AND %1 Is Not Null)") : QStringLiteral("(%1 Is Null OR %1 = '')")).arg(checker);
    }
    return parts.isEmpty() ? QString() : u'(' + parts.join(QStringLiteral(" AND ")) + u')';
}

QString periodRestriction(const Scope& scope, const QString& table)
{
    switch (scope.caller) {
    case Voucher:
        return scope.allMonths ? columnOf(table, QStringLiteral("ue")) + QStringLiteral(" <> ''")
                               : columnOf(table, QStringLiteral("Fperiod")) + QStringLiteral(" = ") + mdlDAO::QuoteSql(scope.periodText);
    case AssetFind:
        return columnOf(table, QStringLiteral("Fperiod")) + QStringLiteral(" = ") + mdlDAO::QuoteSql(scope.periodText);
    case AssetInput:
        break;
    }
    return {};
}

} // namespace

std::vector<Content> Contents(const QStringList& categories)
{
    std::vector<Content> contents = {
        {QStringLiteral("(无)"), {}, Kind::Empty, {}},
        {QStringLiteral("日期"), QStringLiteral("Fdate"), Kind::Date, {}},
        {QStringLiteral("凭证字"), QStringLiteral("Fgroup"), Kind::Text, {}},
        {QStringLiteral("凭证号"), QStringLiteral("Fnum"), Kind::Number, {}},
        {QStringLiteral("摘要"), QStringLiteral("Fexp"), Kind::Text, {}},
        {QStringLiteral("会计科目"), QStringLiteral("Facctid"), Kind::OrderedText, {}},
        {QStringLiteral("币别"), QStringLiteral("FcyID"), Kind::Code, {}},
        {QStringLiteral("原币借方金额"), QStringLiteral("FFCyAmtBorrow"), Kind::Number, {}},
        {QStringLiteral("原币贷方金额"), QStringLiteral("FFCyAmtLend"), Kind::Number, {}},
        {QStringLiteral("汇率"), QStringLiteral("FexchRate"), Kind::Number, {}},
        {QStringLiteral("借方数量"), QStringLiteral("Sdebit"), Kind::Number, {}},
        {QStringLiteral("贷方数量"), QStringLiteral("Scredit"), Kind::Number, {}},
        {QStringLiteral("单价"), QStringLiteral("Fprice"), Kind::Number, {}},
        {QStringLiteral("结算方式"), QStringLiteral("FsettleCode"), Kind::Text, {}},
        {QStringLiteral("结算码"), QStringLiteral("FsettleNo"), Kind::Text, {}},
        {QStringLiteral("借方金额"), QStringLiteral("Fdebit"), Kind::Number, {}},
        {QStringLiteral("贷方金额"), QStringLiteral("Fcredit"), Kind::Number, {}},
        {QStringLiteral("制单人"), QStringLiteral("Fpreparer"), Kind::Text, {}},
        {QStringLiteral("审核人"), QStringLiteral("Fchecker"), Kind::Text, {}},
        {QStringLiteral("过帐人"), QStringLiteral("Ffposted"), Kind::Text, {}},
        {QStringLiteral("会计期间"), QStringLiteral("Fperiod"), Kind::Period, {}},
        {QStringLiteral("核算项目类别"), QStringLiteral("FclsName1"), Kind::Code, {}},
    };
    for (const QString& category : categories)
        contents.push_back({category + QStringLiteral("代码"), QStringLiteral("Fobjid1"), Kind::ItemCode, category});
    return contents;
}

QStringList RelationsOf(int contentIndex)
{
    const QStringList ordered = {QStringLiteral("等于"), QStringLiteral("不等于"), QStringLiteral("大于"),
                                 QStringLiteral("大于或等于"), QStringLiteral("小于"), QStringLiteral("小于或等于"),
                                 kIsNull, kNotNull};
    const QStringList codes = {QStringLiteral("等于"), QStringLiteral("不等于"), kIsNull, kNotNull};
    const QStringList texts = {QStringLiteral("等于"), QStringLiteral("不等于"), kContains, kNotContains, kIsNull, kNotNull};
    if (contentIndex <= 0)
        return {};
    if (contentIndex == 6 || contentIndex == 21)
        return codes;
    if (contentIndex == 2 || contentIndex == 4 || contentIndex == 13 || contentIndex == 14 || (contentIndex >= 17 && contentIndex <= 19)
        || contentIndex >= 22)
        return texts;
    return ordered;
}

bool HasValueList(int contentIndex)
{
    return contentIndex == 2 || contentIndex == 6 || contentIndex == 13 || (contentIndex >= 17 && contentIndex <= 21);
}

QString CheckValue(const Content& content, const Row& row)
{
    if (row.relation == kIsNull || row.relation == kNotNull)
        return {};
    if (content.kind == Kind::Date && !vb::IsDate(row.value))
        return QStringLiteral("请输入一个正确的日期(年/月/日)！");
    if ((content.kind == Kind::Number || content.kind == Kind::Period) && !vb::IsNumeric(row.value))
        return QStringLiteral("请输入一个数值！");
    return {};
}

QString TableName(const Scope& scope)
{
    return scope.isNextYear && scope.caller == Voucher ? QStringLiteral("[xpzk_Next]") : QStringLiteral("[xpzk]");
}

QString WhereClause(const Condition& condition, const std::vector<Content>& contents, const Scope& scope)
{
    const QString table = TableName(scope);
    QString rows;
    bool periodRow = false;
    const int filled = int(std::min<size_t>(condition.rows.size(), 6));
    for (int i = 0; i < filled; ++i) {
        const Row& row = condition.rows[size_t(i)];
        if (row.content <= 0 || row.content >= int(contents.size()))
            break;
        const Content& content = contents[size_t(row.content)];
        periodRow = periodRow || content.kind == Kind::Period;
        rows += u'(' + rowTerm(content, row, table, scope) + u')';
        const bool next = i + 1 < filled && condition.rows[size_t(i + 1)].content > 0;
        if (next)
            rows += connectorOf(row.andOr);
    }
    if (!periodRow) {
        const QString period = periodRestriction(scope, table);
        if (!period.isEmpty())
            rows += (rows.isEmpty() ? QString() : QStringLiteral(" AND ")) + period;
    }
    const QString rowCondition = rows.isEmpty() ? QStringLiteral("( TRUE)") : u'(' + rows + u')';
    const QString state = stateCondition(condition, table);
    return QStringLiteral(" WHERE ") + (state.isEmpty() ? QString() : state + QStringLiteral(" AND ")) + rowCondition;
}

QString AssetStatement(const QString& where)
{
    return QStringLiteral(
               "SELECT DISTINCT [xpzk].[fdate] AS rzrq, [xpzk].[fgroup] AS pzzz, [xpzk].[fnum] AS pzzh, "
               "[xpzk].[fexp] AS zhaiyao, [xpzk].[fperiod] AS fperiod, [gdzcmxb].[daima] AS daima, "
               "[gdzcmxb].[mingcheng] AS mingcheng, [gdzcmxb].[bdfs] AS bdfs, [gdzcmxb].[benweibi] AS benweibi, "
               "[gdzcmxb].[dfbenweibi] AS dfbenweibi, [gdzcmxb].[ljzj] AS ljzj, [gdzcmxb].[dfljzj] AS dfljzj, "
               "[gdzcmxb].[jingzhi] AS jingzhi FROM [xpzk] INNER JOIN [gdzcmxb] ON ([gdzcmxb].[pzzz] = [xpzk].[fgroup] "
               "AND [gdzcmxb].[pzzh] = [xpzk].[fnum] AND [gdzcmxb].[fperiod] = [xpzk].[fperiod])")
        + where;
}

} // namespace VoucherQueryFind
