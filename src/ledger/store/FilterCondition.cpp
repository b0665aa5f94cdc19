// The filter wizard's condition builder.
#include "ledger/store/FilterCondition.h"

#include "core/mdlDAO.h"

namespace FilterCondition {

namespace {

// Builds the WHERE text of the filter wizard out of columns, operators and values. ConditionGroup
// writes one attribute's comparisons as a parenthesised group, CoalictionCondition and
// CoalitionLastCondition join such groups, and FindResultSql puts the result behind a SELECT. A
// column has to be in the list passed in, normally that of TableColumns, and is quoted as an
// identifier, a value as text; the operator goes in as it stands and so must be one that change()
// gives.
QString checkedColumn(const QString& column, const QStringList& columns)
{
    if (!columns.contains(column, Qt::CaseInsensitive))
        throw jet::JetError(3265, QStringLiteral("“%1”不是该表的字段。").arg(column));
    return mdlDAO::QuoteIdentifier(column);
}

bool usable(const Comparison& c) { return !c.op.isEmpty() && !c.value.trimmed().isEmpty(); }

} // namespace

const QStringList& OperatorWords()
{
    static const QStringList words{QStringLiteral("大于"), QStringLiteral("大于等于"), QStringLiteral("小于"),
                                   QStringLiteral("小于等于"), QStringLiteral("等于"), QStringLiteral("不等于")};
    return words;
}

QString change(const QString& word)
{
    static const QStringList ops{QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"),
                                 QStringLiteral("<="), QStringLiteral("="), QStringLiteral("<>")};
    // The two lists are paired by position: 小于等于 is at index 3 and gives "<=". Reordering one
    // means reordering the other.
    const qsizetype i = OperatorWords().indexOf(word);
    return i < 0 ? QString() : ops[i];
}

QStringList TableColumns(const QString& table)
{
    QStringList names;
    for (const jet::Field& field : mdlDAO::GetFields(table))
        names << field.name;
    return names;
}

QString ConditionGroup(const AttributeCondition& condition, const QStringList& columns)
{
    // Tested before the column, so a condition left blank gives no group and raises nothing even
    // when its column is unknown.
    if (condition.comparisons.empty() || !usable(condition.comparisons.front()))
        return {};
    const QString column = checkedColumn(condition.column, columns);
    QString group(u'(');
    for (size_t i = 0; i < condition.comparisons.size() && i < 3; ++i) {
        const Comparison& c = condition.comparisons[i];
        if (!usable(c))
            break;
        if (i > 0) {
            // A comparison without a connective before it ends the group, as a blank one does.
            if (qsizetype(i - 1) >= condition.connectives.size())
                break;
            const QString joint = condition.connectives[qsizetype(i - 1)].trimmed().toLower();
            // Any joint other than "or" joins with "and".
            group += joint == QStringLiteral("or") ? QStringLiteral(" or ") : QStringLiteral(" and ");
        }
        group += column + u' ' + c.op + u' ' + mdlDAO::QuoteSql(c.value.trimmed());
    }
    return group + u')';
}

QString CoalictionCondition(const std::vector<AttributeCondition>& stored, const QStringList& columns)
{
    QStringList groups;
    for (const AttributeCondition& condition : stored) {
        const QString group = ConditionGroup(condition, columns);
        if (!group.isEmpty())
            groups << group;
    }
    return groups.join(QStringLiteral(" and "));
}

QString CoalitionLastCondition(const QString& stored, const AttributeCondition& onScreen, const QStringList& columns)
{
    const QString group = ConditionGroup(onScreen, columns);
    if (group.isEmpty())
        return stored;
    // The stored part gets its own parentheses so that an "or" in it cannot take in the new group.
    return stored.isEmpty() ? group : u'(' + stored + QStringLiteral(") and ") + group;
}

QString FindResultSql(const QString& table, const QString& condition)
{
    QString sql = QStringLiteral("SELECT * FROM ") + mdlDAO::QuoteIdentifier(table);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

} // namespace FilterCondition
