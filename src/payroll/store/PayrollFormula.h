// The payroll formula language: statements "item = expression" in blocks 如果 … 则 … 否则 … 如果完,
// checked, split and run as one set-based UPDATE of zhiyuan per assignment, in text order.
// Expressions and conditions are parsed into a tree of items, numbers, texts, operators and the
// engine's own functions, and only that tree is written out as SQL: formula text never reaches the
// engine as it was typed.
#pragma once

#include "payroll/store/WageItems.h"

#include <QString>
#include <QStringList>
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
// (parentheses, signs, "not", function arguments and chained operators). The engine takes a sum of
// up to 39 terms; some other forms it refuses sooner (nested IIf from 15 levels, division chains
// from 20), as a faulty expression.
constexpr int kMaxFormulaLength = 20000;
constexpr int kMaxExpressionDepth = 40;
QString FormulaTooLongMessage();

// Blanks of the language: space, carriage return, line feed (not tabs or full-width spaces).
bool IsBlank(QChar c);

// The checks before anything runs, on the text as typed.
std::optional<Fault> CheckFormulaText(const QString& text);
// The word replacements (endif, if, else, then, is, 且, 或, 不是, 是) over the whole text; the Latin
// words only where they stand as words of their own, so that IIf or IsNull keep their names.
QString ReplaceWords(const QString& text);
enum class CompileFault { None, Invalid, TooDeep };
// The SQL of one expression or condition, from its parsed tree; nullopt when it does not parse, names
// something that is neither an item, one of `staffColumns` (the other columns of the staff table) nor
// a function of the engine, or nests deeper than the limit (the reason in `fault` when given). The
// engine's operators are all taken (&, Mod, \, ^, Like, Between … And …, In (…)); names go out
// quoted, texts as literals, so no text of the formula reaches the engine as typed.
std::optional<QString> CompileExpression(const QString& text, const std::vector<WageItems::Item>& items,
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
    // The statements executed by the last run, in order.
    const QStringList& Statements() const { return statements_; }

private:
    struct Condition {
        QString text; // as written, after the word replacements
        QString sql;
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
    QString firstStaffFailing(const QString& update, const QString& where, QString& reason) const;
    QString whereForm() const;
    bool fail(const QString& message, const QString& findText = {});
    bool failAt(const QString& message, int start, int length);

    std::vector<WageItems::Item> items_;
    QStringList staffColumns_; // read when a run starts
    int decimals_;
    QString original_;
    std::vector<Condition> context_;
    QStringList statements_;
    std::optional<Fault> fault_;
};

} // namespace PayrollFormula
