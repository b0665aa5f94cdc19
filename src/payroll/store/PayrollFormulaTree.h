// The parsed form of a payroll expression or condition, and its value on one staff row. Numbers are
// exact fractions from the digits typed and the amounts stored, so that an item's value is rounded
// once, where it is stored; the engine's functions take and give their doubles (15 digits).
#pragma once

#include "platform/jet/Jet.h"
#include "platform/vb/vbExact.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace PayrollFormula {

struct Node {
    // Between: kids value, low, high; In: kids value then the list.
    enum Kind { Number, Text, Null, Item, Call, Unary, Binary, Between, In } kind;
    QString value; // the number's digits, the text, the item's name, the function's name, the operator (with its NOT)
    std::vector<std::unique_ptr<Node>> kids;
    int height = 1;
};
using NodePtr = std::unique_ptr<Node>;

// A value of the language: Null, an exact number (True is -1, False 0), a text, or another value a
// column or a function gives (a date), kept as it came.
struct RowValue {
    enum Kind { Null, Number, Text, Other } kind = Null;
    vb::Exact number;
    QString text;
    QVariant other;
};

// One staff row, read through its recordset; the number items read as exact amounts.
class RowEvaluator {
public:
    RowEvaluator(const jet::Recordset& row, const QSet<QString>& numberItems) : row_(row), numberItems_(numberItems) {}

    // Raise the runtime's error (11 a division by zero, 13 a text that is no number, 6 overflow …).
    RowValue Value(const Node& node) const;
    std::optional<bool> Holds(const Node& node) const; // nothing for Null

    static vb::Exact NumberOf(const RowValue& value);
    static QVariant VariantOf(const RowValue& value);

private:
    RowValue item(const QString& name) const;
    RowValue call(const Node& node) const;
    RowValue binary(const Node& node) const;

    const jet::Recordset& row_;
    const QSet<QString>& numberItems_;
};

} // namespace PayrollFormula
