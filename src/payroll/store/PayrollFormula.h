// The payroll formula language: statements "item = expression" in blocks 如果 … 则 … 否则 … 如果完,
// checked, split and run in text order, each over the staff rows its blocks choose. Expressions and
// conditions are parsed into a tree of items, numbers, texts, operators and the engine's own
// functions, and the tree is evaluated row by row in exact fractions, the same on a book file and on
// a server book: no formula text reaches the engine, and a value is rounded once, where it is stored.
#pragma once

#include "payroll/store/PayrollFormulaTree.h"
#include "payroll/store/WageItems.h"

#include <QSet>

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace PayrollFormula {

// A fault of the check or of the run: the message and the place to select in the formula box
// (start -1 when nothing is selected).
struct Fault {
    QString message;
    int start = -1;
    int length = 0;
};

// Limits that keep a pasted or generated text from exhausting the stack or the run: the whole text
// in characters (the formula box holds no more), and the nesting of an expression or condition
// (parentheses, signs, "not", function arguments and chained operators), which also bounds the
// recursion of a row's evaluation.
constexpr int kMaxFormulaLength = 20000;
constexpr int kMaxExpressionDepth = 40;
QString FormulaTooLongMessage();

// Blanks of the language: space, carriage return, line feed (not tabs or full-width spaces).
bool IsBlank(QChar c);

// The checks before anything runs, on the text as typed.
std::optional<Fault> CheckFormulaText(const QString& text);
// The word replacements (endif, if, else, then, is, 且, 或, 不是, 是) over the text outside its quoted
// texts, which stay as typed; the Latin words only where they stand as words of their own, so that
// IIf or IsNull keep their names. No keyword or statement's "=" is looked for inside quotes either.
QString ReplaceWords(const QString& text);
enum class CompileFault { None, Invalid, TooDeep };
// The parsed tree of one expression or condition; none when it does not parse, names something that
// is neither an item, one of `staffColumns` (the other columns of the staff table) nor a function of
// the engine, or nests deeper than the limit (the reason in `fault` when given). The engine's
// operators are all taken (&, Mod, \, ^, Like, Between … And …, In (…)).
std::shared_ptr<const Node> ParseExpression(const QString& text, const std::vector<WageItems::Item>& items,
                                            CompileFault* fault = nullptr, const QStringList& staffColumns = {});

struct Keyword {
    enum Kind { If, Then, Else, EndIf } kind;
    int position;
    int length;
};
std::optional<Keyword> NextKeyword(const QString& text, int from);

class PayrollRun {
public:
    // The item list of the definition window (names and types) and the number of decimals of number items.
    PayrollRun(std::vector<WageItems::Item> items, int decimals);

    // Checks and runs the whole text inside a savepoint: on a fault every statement of this run is
    // undone and the fault returned.
    std::optional<Fault> RunPayrollFormulas(const QString& text);

private:
    struct Condition {
        QString text; // as written, after the word replacements
        std::shared_ptr<const Node> parsed;
        bool negated;
    };
    struct Bounds {
        int start, then, otherwise, end; // otherwise -1 when the block has no else-part
    };

    bool TranslateFormulaText(const QString& text);
    bool FindBlockBounds(const QString& text, int start, Bounds& bounds);
    bool TranslateAssignments(const QString& text);
    bool EmitAssignment(const QString& item, const QString& expression);
    bool failExpression(CompileFault reason, const QString& findText);
    bool holdsForRow(const jet::Recordset& row) const;
    QVariant storedValue(const WageItems::Item& target, const RowValue& value) const;
    bool fail(const QString& message, const QString& findText = {});
    bool failAt(const QString& message, int start, int length);

    std::vector<WageItems::Item> items_;
    QStringList staffColumns_; // read when a run starts
    QSet<QString> numberItems_;
    int decimals_;
    QString original_;
    std::vector<Condition> context_;
    std::optional<Fault> fault_;
};

} // namespace PayrollFormula
