// The spreadsheet control of the windows that keep formulas: one sheet of formula cells, the
// language of decimal numbers, + - * /, parentheses and calls of functions the owner defines, each
// call answered synchronously by the owner's handler. A formula that cannot be read, or whose call
// answers "#Error", has the value "#Error"; evaluating never throws for what a user typed. Numbers
// are exact fractions from the digits typed and the figures answered, so that the value is rounded
// once, by the owner, where it becomes a figure.
#pragma once

#include "platform/vb/vbExact.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <variant>

namespace cell {

inline const QString kError = QStringLiteral("#Error");

// What a custom function's handler may answer: an exact figure, a number (read as its 15 digits) or a
// text ("#Error"); nothing leaves the call without a value, which counts as 0.
using CallResult = std::optional<std::variant<double, QString, vb::Exact>>;

struct FunctionCall {
    QString name;      // as written in the formula
    QStringList args;  // the texts of the arguments, in order
    CallResult result; // the handler's answer
};

// The value of a formula: a number, or not (a text that does not read or a failed call).
struct Value {
    bool ok = false;
    double number = 0; // what the cell shows: the exact value's double
    vb::Exact exact;
    QString text() const; // the number as the cell shows it, or "#Error"
};

// Parses and evaluates one formula (a leading "=" is allowed). Every call of the formula is handed
// to the handler once, in the order written, even after an earlier part failed, so that each call
// reports its own problem. Unknown functions and division by zero give "#Error".
using CallHandler = std::function<void(FunctionCall&)>;
Value Evaluate(const QString& formula, const CallHandler& handler, const QStringList& knownFunctions);
// Whether the text reads as a formula of the language (calls are not made).
bool IsWellFormed(const QString& formula);

class Cell {
public:
    struct FunctionDefinition {
        QString category;
        QString name;
        int resultType = 0;
        int paramCount = 0;
        std::vector<int> paramTypes;
        std::vector<int> paramFlags;
        QString help;
    };

    // False, and nothing defined, when the name is empty or not a name of the language, or the
    // parameter arrays do not match the count.
    bool DefineFunction(const FunctionDefinition& definition);
    const FunctionDefinition* Function(const QString& name) const; // by name, case ignored
    QStringList FunctionNames() const;

    // The custom-function event: the owner's handler answers each call.
    void setFunctionHandler(CallHandler handler) { handler_ = std::move(handler); }
    // The wizard event of the formula dialog: the complete call text, or nothing for cancel.
    using WizardHandler = std::function<std::optional<QString>(const QString& functionName)>;
    void setWizardHandler(WizardHandler handler) { wizard_ = std::move(handler); }
    std::optional<QString> AskWizard(const QString& functionName) const;

    // Cells: setting a formula evaluates it at once (and raises the calls in it).
    void SetFormula(int col, int row, const QString& formula);
    void ClearCell(int col, int row);
    // The cell's formula, or nothing when it holds none.
    std::optional<QString> GetFormula(int col, int row) const;
    Value CellValue(int col, int row) const;

    // Evaluates a text without touching any cell.
    Value EvaluateText(const QString& formula) const;

private:
    struct Content {
        QString formula;
        Value value;
    };
    std::map<std::pair<int, int>, Content> cells_;
    std::map<QString, FunctionDefinition> functions_; // key: upper-cased name
    CallHandler handler_;
    WizardHandler wizard_;
};

} // namespace cell
