/*
 * Turns conditions into SQL text: conditionLiteral writes a value by its stored type, Sql sets it
 * beside the expression, and ConditionsSql chains the results into a tail that can follow an
 * existing WHERE clause.
 */
#include "inventory/lists/JxcCondition.h"

#include "core/mdlDAO.h"

#include <QDate>
#include <cmath>

namespace {

QString conditionLiteral(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return mdlDAO::QuoteSql(value.toString());
    case QMetaType::QDate:
        return u'#' + value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'#';
    default:
        // Types other than text and date land here; a value that can't be converted counts as 0.
        return PlainNumber(value.toDouble());
    }
}

} // namespace

QString PlainNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', 10);
    // "2.5000000000" becomes "2.5" and "1250.0000000000" loses its point too. Without the test for
    // a point, the zero of a whole 1250 would be at risk.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative such as -1e-12 rounds to "-0.0000000000" and is trimmed to "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString JxcCondition::Sql() const
{
    switch (op) {
    case Op::Any:
        return {};
    case Op::Equal:
        return expression + u'=' + conditionLiteral(value);
    case Op::Less:
        return expression + u'<' + conditionLiteral(value);
    case Op::Greater:
        return expression + u'>' + conditionLiteral(value);
    case Op::Between:
        return expression + QStringLiteral(" between ") + conditionLiteral(value) + QStringLiteral(" and ") + conditionLiteral(value2);
    case Op::DateRange:
        // Both end dates belong to the range.
        return expression + QStringLiteral(">=") + conditionLiteral(value) + QStringLiteral(" and ") + expression +
               QStringLiteral("<=") + conditionLiteral(value2);
    case Op::IsTrue:
        return expression + QStringLiteral("=True");
    case Op::IsFalse:
        return expression + QStringLiteral("=False");
    }
    return {};
}

QString ConditionsSql(const std::vector<JxcCondition>& conditions)
{
    QString sql;
    for (const JxcCondition& c : conditions) {
        const QString one = c.Sql();
        if (!one.isEmpty())
            sql += QStringLiteral(" and ") + one;
    }
    return sql;
}
