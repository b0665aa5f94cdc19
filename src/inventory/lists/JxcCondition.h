// A condition that the document search and the list's filter hand on: an expression from the window's
// own fixed table, an operator and typed values. Values enter SQL only as literals (text quoted,
// numbers in plain decimal form, dates as date literals), so no typed text is ever SQL.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

struct JxcCondition {
    enum class Op { Any, Equal, Less, Greater, Between, DateRange, IsTrue, IsFalse };
    QString expression; // "val(jxcgczb.zhj)", "day(fsrq)", "dh" … : never typed by the user
    Op op = Op::Any;
    QVariant value;     // QString → quoted text; double or integer → number; QDate → date
    QVariant value2;    // Between and DateRange: the upper bound

    // The condition without a leading " and ", empty for Any.
    QString Sql() const;
};

// Each non-empty condition after " and ", in order.
QString ConditionsSql(const std::vector<JxcCondition>& conditions);

// A number in plain decimal form ("1250", "2.5", "-3"), never with an exponent.
QString PlainNumber(double value);
