// The formula language is read into a small tree first and evaluated afterwards, so that a text that
// does not read makes no call at all, and a text that reads makes every one of its calls.
#include "platform/cell/Cell.h"

#include <cmath>
#include <memory>
#include <vector>

namespace cell {

namespace {

// Deep enough for any formula a person writes, shallow enough that the reader's recursion is safe.
constexpr int kMaxFormulaDepth = 200;

// One step of a read formula. Number uses number, Text and Call use text; Negate has one child,
// the four operators have two (left, then right), and Call has one for each argument.
struct FormulaNode {
    enum Kind { Number, Text, Negate, Add, Subtract, Multiply, Divide, Call } kind = Number;
    vb::Exact number;
    QString text; // literal text, or the function's name
    std::vector<std::unique_ptr<FormulaNode>> children;
};
using FormulaNodePtr = std::unique_ptr<FormulaNode>;

// Reads by recursive descent: expression handles + and -, term * and /, unary the signs, and
// primary numbers, brackets and calls. The deeper level binds tighter, so "1+2*3" becomes Add(1,
// Multiply(2, 3)). A null node means the text does not read, and each level passes it up. Only a
// reference to the text is kept, so the text must outlive the reader.
class FormulaReader {
public:
    explicit FormulaReader(const QString& text) : s_(text) {}

    FormulaNodePtr readFormula()
    {
        skipBlanks();
        // The equals sign is optional and taken once; "==1" does not read.
        if (peek() == u'=') {
            ++pos_;
        }
        FormulaNodePtr root = expression(0);
        skipBlanks();
        // Anything left over makes the whole text unreadable: "1 2" stops after the 1 and is
        // refused.
        if (!root || pos_ != s_.size())
            return nullptr;
        return root;
    }

private:
    // At the end of the text this gives a null character, which equals no operator or bracket, so
    // callers need no range check of their own.
    QChar peek() const { return pos_ < s_.size() ? s_.at(pos_) : QChar(); }
    void skipBlanks()
    {
        while (pos_ < s_.size() && s_.at(pos_).isSpace())
            ++pos_;
    }
    bool take(QChar c)
    {
        skipBlanks();
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    static FormulaNodePtr binary(FormulaNode::Kind kind, FormulaNodePtr left, FormulaNodePtr right)
    {
        auto node = std::make_unique<FormulaNode>();
        node->kind = kind;
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    // One level of left-associative operators: operands read by the next level down.
    using Level = FormulaNodePtr (FormulaReader::*)(int);
    // Reads the first operand, then folds each further one into the tree so far. "10-4-3" becomes
    // Subtract(Subtract(10, 4), 3), which is 3; grouping from the right would give 9. An operator
    // with no operand after it makes the result null.
    FormulaNodePtr operators(int depth, Level operand, QChar first, FormulaNode::Kind firstKind, QChar second,
                             FormulaNode::Kind secondKind)
    {
        FormulaNodePtr left = (this->*operand)(depth);
        while (left) {
            skipBlanks();
            const QChar op = peek();
            if (op != first && op != second)
                break;
            ++pos_;
            FormulaNodePtr right = (this->*operand)(depth);
            if (!right)
                return nullptr;
            left = binary(op == first ? firstKind : secondKind, std::move(left), std::move(right));
        }
        return left;
    }

    FormulaNodePtr expression(int depth)
    {
        // Brackets, arguments and signs each add one to the depth; a chain of operators at one
        // level does not, since it is read in a loop.
        if (depth > kMaxFormulaDepth)
            return nullptr;
        return operators(depth, &FormulaReader::term, u'+', FormulaNode::Add, u'-', FormulaNode::Subtract);
    }

    FormulaNodePtr term(int depth)
    {
        return operators(depth, &FormulaReader::unary, u'*', FormulaNode::Multiply, u'/', FormulaNode::Divide);
    }

    // A sign binds tighter than * and /, and may follow an operator, so "2*-3" reads. A plus sign
    // leaves no node. Each sign recurses, which is why the depth is checked here too and not only
    // in expression.
    FormulaNodePtr unary(int depth)
    {
        if (depth > kMaxFormulaDepth)
            return nullptr;
        skipBlanks();
        if (peek() == u'+') {
            ++pos_;
            return unary(depth + 1);
        }
        if (peek() == u'-') {
            ++pos_;
            FormulaNodePtr operand = unary(depth + 1);
            if (!operand)
                return nullptr;
            auto node = std::make_unique<FormulaNode>();
            node->kind = FormulaNode::Negate;
            node->children.push_back(std::move(operand));
            return node;
        }
        return primary(depth);
    }

    FormulaNodePtr primary(int depth)
    {
        skipBlanks();
        const QChar c = peek();
        if (c == u'(') {
            ++pos_;
            FormulaNodePtr inner = expression(depth + 1);
            if (!inner || !take(u')'))
                return nullptr;
            return inner;
        }
        // isDigit also accepts digits of other scripts; readNumber takes only ASCII ones, finds
        // none and refuses the text.
        if (c.isDigit() || c == u'.')
            return readNumber();
        if (isNameStart(c))
            return call(depth);
        return nullptr;
    }

    // Both ".5" and "5." count as numbers, a lone "." does not. There is no exponent form: "1e5"
    // reads as 1 and the "e5" left over makes the formula unreadable.
    FormulaNodePtr readNumber()
    {
        const qsizetype start = pos_;
        bool digits = false;
        while (pos_ < s_.size() && s_.at(pos_).isDigit() && s_.at(pos_).unicode() < 128) {
            ++pos_;
            digits = true;
        }
        if (peek() == u'.') {
            ++pos_;
            while (pos_ < s_.size() && s_.at(pos_).isDigit() && s_.at(pos_).unicode() < 128) {
                ++pos_;
                digits = true;
            }
        }
        if (!digits)
            return nullptr;
        auto node = std::make_unique<FormulaNode>();
        const QString digitsTyped = s_.mid(start, pos_ - start);
        if (const auto exact = vb::Exact::parse(digitsTyped)) {
            node->number = *exact;
            return node;
        }
        // more digits than 128 bits hold: the 15 digits of its double, or no number at all
        bool ok = false;
        const double value = digitsTyped.toDouble(&ok);
        // A text too large for a double is refused here rather than carried on as infinity.
        if (!ok || !std::isfinite(value))
            return nullptr;
        node->number = vb::Exact::fromDouble(value);
        return node;
    }

    static bool isNameStart(QChar c) { return (c.unicode() < 128 && c.isLetter()) || c == u'_'; }
    static bool isNamePart(QChar c) { return isNameStart(c) || (c.unicode() < 128 && c.isDigit()); }

    // A name without brackets is refused, so cell references or constants by name do not read.
    // Blanks may stand between the name and the bracket, because take skips them. "F()" has no
    // children; "F(1,)" fails, as an argument must follow each comma.
    FormulaNodePtr call(int depth)
    {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && isNamePart(s_.at(pos_)))
            ++pos_;
        auto node = std::make_unique<FormulaNode>();
        node->kind = FormulaNode::Call;
        node->text = s_.mid(start, pos_ - start);
        if (!take(u'('))
            return nullptr;
        skipBlanks();
        if (take(u')'))
            return node;
        do {
            FormulaNodePtr arg = argument(depth + 1);
            if (!arg)
                return nullptr;
            node->children.push_back(std::move(arg));
        } while (take(u','));
        if (!take(u')'))
            return nullptr;
        return node;
    }

    // A quoted text is accepted only as a whole argument. In F("a"+1) the text ends the argument,
    // call then meets + instead of a comma or bracket, and the formula is refused. "a""b" in
    // quotes gives a"b.
    FormulaNodePtr argument(int depth)
    {
        skipBlanks();
        if (peek() != u'"')
            return expression(depth);
        ++pos_;
        QString text;
        while (pos_ < s_.size()) {
            const QChar c = s_.at(pos_++);
            if (c != u'"') {
                text += c;
                continue;
            }
            if (peek() == u'"') { // a doubled quote stands for one
                text += c;
                ++pos_;
                continue;
            }
            auto node = std::make_unique<FormulaNode>();
            node->kind = FormulaNode::Text;
            node->text = text;
            return node;
        }
        return nullptr; // the text never ends
    }

    const QString& s_;
    qsizetype pos_ = 0;
};

// Keeps the exact number for further arithmetic beside its double, which Value::text shows.
Value numberValue(const vb::Exact& v) { return {true, v.toDouble(), v}; }

// A step that leaves 128 bits, or divides by zero, makes the formula "#Error".
template <typename Step>
Value exactStep(Step step)
{
    // Only the arithmetic runs inside this catch. Function calls are made outside it, so an error
    // the handler raises reaches the caller of Evaluate instead of turning into a failed value.
    try {
        return numberValue(step());
    } catch (const vb::VbError&) {
        return {};
    }
}

// Walks the tree from the root, operands first. Failure travels as a Value whose ok is false. The
// handler and the list of names are held by reference and must outlive the evaluator.
class FormulaEvaluator {
public:
    FormulaEvaluator(const CallHandler& handler, const QStringList& known) : handler_(handler), known_(known) {}

    Value value(const FormulaNode& node)
    {
        switch (node.kind) {
        case FormulaNode::Number:
            return numberValue(node.number);
        case FormulaNode::Text:
            return {}; // a text is no number
        case FormulaNode::Negate: {
            const Value v = value(*node.children[0]);
            return v.ok ? numberValue(-v.exact) : Value{};
        }
        case FormulaNode::Call:
            return call(node);
        default:
            break;
        }
        // both sides are evaluated whatever the first gives, so that every call is made
        const Value a = value(*node.children[0]);
        const Value b = value(*node.children[1]);
        if (!a.ok || !b.ok)
            return {};
        switch (node.kind) {
        case FormulaNode::Add: return exactStep([&] { return a.exact + b.exact; });
        case FormulaNode::Subtract: return exactStep([&] { return a.exact - b.exact; });
        case FormulaNode::Multiply: return exactStep([&] { return a.exact * b.exact; });
        default: return exactStep([&] { return a.exact / b.exact; });
        }
    }

private:
    // Evaluates the arguments from left to right, asks the handler, and turns its answer into a
    // number. Calls nested in the arguments are made first, even after an earlier argument has
    // failed.
    Value call(const FormulaNode& node)
    {
        FunctionCall request;
        request.name = node.text;
        bool argsOk = true;
        for (const FormulaNodePtr& child : node.children) {
            if (child->kind == FormulaNode::Text) {
                request.args << child->text;
                continue;
            }
            const Value v = value(*child);
            argsOk = argsOk && v.ok;
            // A number goes to the handler as text of at most 15 digits: 1234567890123456 arrives
            // as "1.23456789012346e+15".
            request.args << v.text();
        }
        // An unknown name or a failed argument stops this call before the handler, though calls
        // nested in its arguments have been made by then.
        if (!known_.contains(request.name, Qt::CaseInsensitive) || !argsOk)
            return {};
        if (handler_)
            handler_(request);
        // A handler that sets no result, or no handler at all, yields the default number and not
        // an error.
        if (!request.result)
            return numberValue({});
        if (const vb::Exact* v = std::get_if<vb::Exact>(&*request.result))
            return numberValue(*v);
        if (const double* v = std::get_if<double>(&*request.result))
            return exactStep([v] { return vb::Exact::fromDouble(*v); });
        // A text answer is read exactly where possible, else as a double, which also admits
        // exponents such as "1.5e3". Text that is no number fails the formula.
        const QString answer = std::get<QString>(*request.result).trimmed();
        if (const auto exact = vb::Exact::parse(answer))
            return numberValue(*exact);
        bool ok = false;
        const double v = answer.toDouble(&ok);
        return ok ? exactStep([v] { return vb::Exact::fromDouble(v); }) : Value{};
    }

    const CallHandler& handler_;
    const QStringList& known_;
};

} // namespace

QString Value::text() const { return ok ? QString::number(number, 'g', 15) : kError; }

Value Evaluate(const QString& formula, const CallHandler& handler, const QStringList& knownFunctions)
{
    const FormulaNodePtr root = FormulaReader(formula).readFormula();
    if (!root)
        return {};
    return FormulaEvaluator(handler, knownFunctions).value(*root);
}

// Checks the syntax only: no function is called, and a name nobody has defined still passes.
bool IsWellFormed(const QString& formula) { return FormulaReader(formula).readFormula() != nullptr; }

bool Cell::DefineFunction(const FunctionDefinition& definition)
{
    const QString name = definition.name;
    // Reading the name with empty brackets refuses names that no formula could call, such as "2x"
    // or one with letters outside ASCII. The type and flag lists must each have one entry for each
    // parameter.
    if (name.isEmpty() || !IsWellFormed(name + QStringLiteral("()")) || definition.paramCount < 0
        || int(definition.paramTypes.size()) != definition.paramCount
        || int(definition.paramFlags.size()) != definition.paramCount)
        return false;
    // The upper-case key makes lookups ignore case, as the evaluator does. Defining a name again,
    // in whatever case, replaces the earlier definition.
    functions_[name.toUpper()] = definition;
    return true;
}

const Cell::FunctionDefinition* Cell::Function(const QString& name) const
{
    const auto found = functions_.find(name.toUpper());
    return found == functions_.end() ? nullptr : &found->second;
}

QStringList Cell::FunctionNames() const
{
    QStringList names;
    // Gives the names as they were defined, not the upper-case keys.
    for (const auto& [key, definition] : functions_)
        names << definition.name;
    return names;
}

std::optional<QString> Cell::AskWizard(const QString& functionName) const
{
    if (!wizard_)
        return std::nullopt;
    return wizard_(functionName);
}

void Cell::SetFormula(int col, int row, const QString& formula)
{
    // Creates the cell when it is new. The formula is stored before it is evaluated, so a handler
    // that asks for this cell meanwhile gets the new formula with the old value. The value is
    // worked out once, here; CellValue later returns it without calling the functions again.
    Content& content = cells_[{col, row}];
    content.formula = formula;
    content.value = EvaluateText(formula);
}

void Cell::ClearCell(int col, int row) { cells_.erase({col, row}); }

std::optional<QString> Cell::GetFormula(int col, int row) const
{
    const auto found = cells_.find({col, row});
    // A cell holding only blanks counts as having no formula.
    if (found == cells_.end() || found->second.formula.trimmed().isEmpty())
        return std::nullopt;
    return found->second.formula;
}

Value Cell::CellValue(int col, int row) const
{
    const auto found = cells_.find({col, row});
    // A cell that was never set, or was cleared, is a valid 0 and not an error.
    return found == cells_.end() ? Value{true, 0, {}} : found->second.value;
}

// Evaluates with this control's handler and the functions defined at this moment, and stores
// nothing in a cell, so a formula can be tried without changing the sheet.
Value Cell::EvaluateText(const QString& formula) const { return Evaluate(formula, handler_, FunctionNames()); }

} // namespace cell
