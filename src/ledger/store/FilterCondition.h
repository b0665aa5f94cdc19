// The condition of the item filter wizard: each attribute's up to three comparisons, joined into one
// WHERE clause. Every attribute's comparisons stand in their own parentheses, so that an "or" inside
// one attribute never escapes into the others; column names are taken only from the table's schema.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace FilterCondition {

// The operator words of the wizard's boxes, in the order they are offered.
const QStringList& OperatorWords();
// 大于 ">", 大于等于 ">=", 小于 "<", 小于等于 "<=", 等于 "=", 不等于 "<>"; any other text "".
QString change(const QString& word);

struct Comparison {
    QString op;      // SQL operator, as change() gives it
    QString value;   // compared as text
};

// One attribute's condition (a row of the work table cztj).
struct AttributeCondition {
    QString column;                  // sxm
    std::vector<Comparison> comparisons; // up to three
    QStringList connectives;         // " and " or " or " between comparison i and i + 1
};

// The column names of the table, as its schema holds them.
QStringList TableColumns(const QString& table);

// "(a op 'v' and/or ...)"; empty when the first comparison has no operator or no value. Comparisons
// after the first that lack an operator or a value end the group. Raises when the column is not one
// of the given columns.
QString ConditionGroup(const AttributeCondition& condition, const QStringList& columns);
// The stored conditions, each parenthesised, joined with " and ".
QString CoalictionCondition(const std::vector<AttributeCondition>& stored, const QStringList& columns);
// The stored condition F with the one on screen: "(F) and (G)", "G" alone, or F when nothing is on screen.
QString CoalitionLastCondition(const QString& stored, const AttributeCondition& onScreen, const QStringList& columns);
// "SELECT * FROM [table]" with " WHERE condition" when there is one.
QString FindResultSql(const QString& table, const QString& condition);

} // namespace FilterCondition
