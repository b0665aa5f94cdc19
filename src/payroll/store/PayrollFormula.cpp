// The payroll formula language: checks, block translation and the statements of a payroll run.
#include "payroll/store/PayrollFormula.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "platform/error/NumberedError.h"
#include "platform/vb/vb.h"
#include "payroll/store/PayrollFormulaTree.h"

#include <QRegularExpression>
#include <memory>

namespace PayrollFormula {

namespace {

// Turns a typed payroll formula into updates of the zhiyuan table, statement by statement.
// RunPayrollFormulas checks the raw text, rewrites its Latin and Chinese words to one vocabulary,
// and hands it to TranslateFormulaText, which recurses through 如果 blocks and keeps their
// conditions on the context_ stack. TranslateAssignments cuts the text between keywords at each
// "=", and EmitAssignment parses conditions and value into trees and computes them for the staff
// rows in scope. A failure stores fault_ and returns false up the call chain, and the uncommitted
// transaction undoes what was written.
const QString kIf = QStringLiteral("如果");
const QString kThen = QStringLiteral("则");
const QString kElse = QStringLiteral("否则");
const QString kEndIf = QStringLiteral("如果完");
const QString kUnknown = QStringLiteral("发现未知错误，请检查...");
// Upper bound on the keywords FindBlockBounds holds for blocks still open. Nested blocks that have
// closed are dropped from that list, so they do not count towards it.
constexpr int kBlockListLimit = 101;

// ---- Quoted texts: what stands between double quotes is a text of the formula, taken as typed; no
// keyword, word replacement or "=" of a statement is looked for inside it.

// For each character, whether it belongs to a quoted text (its quotes included); a quote left open
// runs to the end.
std::vector<bool> quotedChars(const QString& text)
{
    // One flag per character, so callers can index it with positions in the same text. For a"b"c
    // the flags are 0,1,1,1,0: the closing quote still counts as quoted because inside is flipped
    // only after the flag is stored.
    std::vector<bool> quoted(size_t(text.size()), false);
    bool inside = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool quote = text.at(i) == u'"';
        quoted[size_t(i)] = inside || quote;
        if (quote)
            inside = !inside;
    }
    return quoted;
}

// The first occurrence of the character from `from` on that stands outside quoted texts, or -1.
int indexOutsideQuotes(const QString& text, QChar c, int from)
{
    // The flags are computed from the start of the text, not from `from`, because whether a
    // character is quoted depends on how many quotes stand before it.
    const std::vector<bool> quoted = quotedChars(text);
    for (int at = text.indexOf(c, from); at >= 0; at = text.indexOf(c, at + 1))
        if (!quoted[size_t(at)])
            return at;
    return -1;
}

// ---- Checks on the text as typed

struct CheckedWord {
    QString word;
    // The spelling put into fault messages; the search itself uses word and ignores case.
    QString shown;
    bool endMayClose; // the end of the text may follow
    // Occurrences of the word that are not this keyword (如果 of 如果完, 则 of 否则, if of endif).
    bool (*skip)(const QString& text, int at, int length);
};

// Without this skip, 如果完 would be counted as an opening 如果 too, and the missing blank between 果
// and 完 would be reported as a spacing fault.
bool ifOfEndIf(const QString& text, int at, int length)
{
    return at + length < text.size() && text.at(at + length) == u'完';
}
bool thenOfElse(const QString& text, int at, int) { return at > 0 && text.at(at - 1) == u'否'; }
bool never(const QString&, int, int) { return false; }

// The limit to codes below 128 keeps Chinese characters out. An "if" directly beside one still
// counts as a keyword, so checkSpacing can ask for the missing blank.
bool isLatinWordChar(QChar c) { return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_'); }
// A Latin keyword counts only as a word of its own: the "if" of IIf or endif, the "else" of a name
// such as Elsewhere, are no keywords.
bool insideLatinWord(const QString& text, int at, int length)
{
    return (at > 0 && isLatinWordChar(text.at(at - 1)))
        || (at + length < text.size() && isLatinWordChar(text.at(at + length)));
}

// The order is part of the contract: CheckFormulaText counts by index, with 0 and 4 for IF, 1 and
// 5 for THEN, 3 and 7 for ENDIF. It also decides which spacing fault is reported first when a text
// has several.
const std::vector<CheckedWord>& checkedWords()
{
    static const std::vector<CheckedWord> words = {
        {kIf, kIf, false, ifOfEndIf},
        {kThen, kThen, false, thenOfElse},
        {kElse, kElse, false, never},
        {kEndIf, kEndIf, true, never},
        {QStringLiteral("if"), QStringLiteral("IF"), false, insideLatinWord},
        {QStringLiteral("then"), QStringLiteral("THEN"), false, insideLatinWord},
        {QStringLiteral("else"), QStringLiteral("ELSE"), false, insideLatinWord},
        {QStringLiteral("endif"), QStringLiteral("ENDIF"), true, insideLatinWord},
    };
    return words;
}

std::vector<int> occurrences(const QString& text, const CheckedWord& w)
{
    std::vector<int> found;
    const std::vector<bool> quoted = quotedChars(text);
    // The search moves on by one character rather than by the word length, and the skip test sees
    // the whole text, so it can look at the neighbours on both sides.
    for (int at = text.indexOf(w.word, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(w.word, at + 1, Qt::CaseInsensitive))
        if (!quoted[size_t(at)] && !w.skip(text, at, int(w.word.size())))
            found.push_back(at);
    return found;
}

int count(const QString& text, int wordIndex) { return int(occurrences(text, checkedWords()[wordIndex]).size()); }

// Returns the first fault of this one word, or nullopt. A keyword at the very start needs no blank
// before it, but only one with endMayClose may be the last thing in the text.
std::optional<Fault> checkSpacing(const QString& text, const CheckedWord& w)
{
    const int length = int(w.word.size());
    for (const int at : occurrences(text, w)) {
        const Fault place{{}, at, length};
        if (at > 0 && !IsBlank(text.at(at - 1)))
            return Fault{QStringLiteral("在“%1”前面应该有“空格”，请检查...").arg(w.shown), place.start, place.length};
        if (at + length >= text.size()) {
            // An IF, THEN or ELSE with nothing after it has no condition or statement to
            // introduce, so the fault marks the keyword itself.
            if (!w.endMayClose)
                return Fault{kUnknown, place.start, place.length};
        } else if (!IsBlank(text.at(at + length))) {
            return Fault{QStringLiteral("在“%1”后面应该有“空格”，请检查...").arg(w.shown), place.start, place.length};
        }
    }
    return std::nullopt;
}

// Takes the numbers of IF, THEN and ENDIF, which must not all be equal. When two agree, the third
// is blamed: 2, 2, 1 reports a missing ENDIF and 1, 2, 1 too many THEN. When all three differ, as
// in 1, 2, 3, no single word can be blamed and the general mismatch text is used.
QString countMessage(int a, int b, int c)
{
    if (a == b && c < a)
        return QStringLiteral("缺少“如果完”(ENDIF)，请检查...");
    if (a == b && c > a)
        return QStringLiteral("“如果完”(ENDIF)太多，请检查...");
    if (b == c && a < b)
        return QStringLiteral("缺少“如果”(IF)，请检查...");
    if (b == c && a > b)
        return QStringLiteral("“如果”(IF)太多，请检查...");
    if (a == c && b < a)
        return QStringLiteral("缺少“则”(THEN)，请检查...");
    if (a == c && b > a)
        return QStringLiteral("“则”(THEN)太多，请检查...");
    return QStringLiteral("“如果”(IF)-“则”(THEN)-“如果完”(ENDIF)不匹配，请检查...");
}

// ---- Expressions: tokens, tree, SQL

struct Token {
    // End closes each token list, which lets the parser look at the current token without testing
    // for the end of the vector.
    enum Kind { End, Number, Text, Name, Op } kind = End;
    QString text;
};

// A name is defined by what it may not contain, so Chinese item names, digits and dots are all
// accepted. Adding an operator to the language means adding its character to stops as well, or it
// would be swallowed by the name before it.
bool isNameChar(QChar c)
{
    static const QString stops = QStringLiteral("+-*/\\^&(),=<>\"'|;[]`");
    return !c.isSpace() && !stops.contains(c);
}

// Tokens of the expression, or nullopt on a character the language does not have.
std::optional<std::vector<Token>> tokenize(const QString& text)
{
    std::vector<Token> tokens;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        // The full-width space U+3000 is not skipped. It is no name character either, so it falls
        // through to the last branch and the whole expression is refused.
        if (c.isSpace() && c != QChar(0x3000)) {
            ++i;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text.at(i + 1).isDigit())) {
            int j = i;
            bool point = false;
            // Only one point is taken. In 1.2.3 the loop stops at the second point, which counts
            // as a name character, so the check below refuses the text.
            while (j < n && (text.at(j).isDigit() || (text.at(j) == u'.' && !point))) {
                point = point || text.at(j) == u'.';
                ++j;
            }
            if (j < n && isNameChar(text.at(j)))
                return std::nullopt; // "12abc" is neither a number nor a name
            tokens.push_back({Token::Number, text.mid(i, j - i)});
            i = j;
        } else if (c == u'"') {
            // There is no escape for a quote inside a text: the next quote ends it. The token
            // holds the content without its quotes, so "" gives an empty text.
            const int close = text.indexOf(u'"', i + 1);
            if (close < 0)
                return std::nullopt;
            tokens.push_back({Token::Text, text.mid(i + 1, close - i - 1)});
            i = close + 1;
        } else if (c == u'<' || c == u'>') {
            QString op(c);
            // Joins <=, >= and <> into one token, so that the parser can compare operators exactly
            // and "<" never matches the start of "<=".
            if (i + 1 < n && (text.at(i + 1) == u'=' || (c == u'<' && text.at(i + 1) == u'>')))
                op += text.at(++i);
            tokens.push_back({Token::Op, op});
            ++i;
        } else if (QStringLiteral("+-*/\\^&(),=").contains(c)) {
            tokens.push_back({Token::Op, QString(c)});
            ++i;
        } else if (isNameChar(c)) {
            int j = i;
            while (j < n && isNameChar(text.at(j)))
                ++j;
            tokens.push_back({Token::Name, text.mid(i, j - i)});
            i = j;
        } else {
            return std::nullopt;
        }
    }
    tokens.push_back({Token::End, {}});
    return tokens;
}

// ParseError and TooDeep do not derive from std::exception; ParseExpression has a separate handler
// for each and turns them into a CompileFault.
struct ParseError {};
struct TooDeep {};

// The tree is written out and freed recursively, and a chain "a + b + c …" grows it as much as
// parentheses do: no node stands higher than the limit.
NodePtr node(Node::Kind kind, QString value, std::vector<NodePtr> kids = {})
{
    auto n = std::make_unique<Node>();
    n->kind = kind;
    n->value = std::move(value);
    // A node stands one higher than its highest child, so a + b + c has a sum of height h + 2 over
    // leaves of height h. The height is checked here, while the tree is being built, so nothing
    // over the limit reaches a recursive walk.
    for (const NodePtr& kid : kids)
        n->height = std::max(n->height, kid->height + 1);
    if (n->height > kMaxExpressionDepth)
        throw TooDeep{};
    n->kids = std::move(kids);
    return n;
}

// Recursive descent over the engine's operators, in the engine's order: or,
// and, not, comparison (with Like, Between … And … and In (…)), &, + -, Mod, \ (whole division), * /,
// unary sign, ^, parentheses, items and other staff columns, numbers, texts, Null and the engine's functions.
class Parser {
public:
    // Items and columns are held by reference and must outlive the parser. The tokens must end
    // with an End token, since peek() reads tokens_[pos_] unchecked.
    Parser(std::vector<Token> tokens, const std::vector<WageItems::Item>& items, const QStringList& columns)
        : tokens_(std::move(tokens)), items_(items), columns_(columns)
    {
    }

    NodePtr parseAll()
    {
        NodePtr tree = orExpr();
        // A complete tree followed by more tokens is refused; in "1 2" the number 2 is left over
        // after the tree for 1.
        if (peek().kind != Token::End)
            throw ParseError{};
        return tree;
    }

private:
    const Token& peek() const { return tokens_[pos_]; }
    // The position never passes the End token: taking at the end returns End again, so an
    // expression that breaks off early ends in a ParseError in primary() and not in a read past
    // the vector.
    Token take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool atOp(const char* op) const { return peek().kind == Token::Op && peek().text == QLatin1String(op); }
    bool atWord(const char* word) const
    {
        return peek().kind == Token::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    // Parses one precedence level. The result is left-associative because the tree built so far
    // becomes the left child of the next operator: 10 - 4 - 3 becomes (10 - 4) - 3, which is 3.
    // The words flag says whether ops are matched as names without regard to case, such as Mod, or
    // as operator tokens.
    NodePtr binaryChain(NodePtr (Parser::*next)(), std::initializer_list<const char*> ops, bool words)
    {
        NodePtr left = (this->*next)();
        for (;;) {
            const char* found = nullptr;
            for (const char* op : ops)
                if (words ? atWord(op) : atOp(op))
                    found = op;
            if (!found)
                return left;
            take();
            std::vector<NodePtr> kids;
            kids.push_back(std::move(left));
            kids.push_back((this->*next)());
            left = node(Node::Binary, QString::fromLatin1(found).toUpper(), std::move(kids));
        }
    }

    // Each way the descent goes deeper (parentheses, arguments, signs, "not") passes here, so that
    // nesting is refused before the stack runs out.
    struct Nesting {
        Parser& p;
        explicit Nesting(Parser& parser) : p(parser)
        {
            // When this throws, the destructor does not run and depth_ stays raised. That does no
            // harm, as the exception ends the parse and the parser is a local of ParseExpression.
            if (++p.depth_ > kMaxExpressionDepth)
                throw TooDeep{};
        }
        ~Nesting() { --p.depth_; }
    };

    NodePtr orExpr()
    {
        Nesting nesting(*this);
        return binaryChain(&Parser::andExpr, {"or"}, true);
    }
    NodePtr andExpr() { return binaryChain(&Parser::notExpr, {"and"}, true); }
    NodePtr notExpr()
    {
        // "Not" takes a whole comparison as its operand, so not a = b means not (a = b). It calls
        // itself for the operand, which allows not not a.
        if (!atWord("not"))
            return comparison();
        Nesting nesting(*this);
        take();
        std::vector<NodePtr> kids;
        kids.push_back(notExpr());
        return node(Node::Unary, QStringLiteral("NOT "), std::move(kids));
    }
    // Looks one token past "not" without taking anything, so that comparison() can tell "a not
    // like b" from other uses before it commits to an operator.
    bool atWordAfterNot(const char* word) const
    {
        if (atWord(word))
            return true;
        if (!atWord("not") || pos_ + 1 >= tokens_.size())
            return false;
        const Token& next = tokens_[pos_ + 1];
        return next.kind == Token::Name && next.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // "Not" before Like, Between or In, taken; the operator's SQL with it.
    QString takeNegatable(const char* op)
    {
        const bool negated = atWord("not");
        if (negated)
            take();
        take();
        return (negated ? QStringLiteral("NOT ") : QString()) + QLatin1String(op);
    }

    NodePtr comparison()
    {
        NodePtr left = concat();
        // Comparisons chain to the left like the other operators: a < b < c becomes (a < b) < c.
        for (;;) {
            std::vector<NodePtr> kids;
            if (atWordAfterNot("like")) {
                const QString op = takeNegatable("LIKE");
                kids.push_back(std::move(left));
                kids.push_back(concat());
                left = node(Node::Binary, op, std::move(kids));
            } else if (atWordAfterNot("between")) {
                const QString op = takeNegatable("BETWEEN");
                kids.push_back(std::move(left));
                // The bounds are read with concat(), which stops at "and". In x between 1 and 5
                // and y = 2, the first "and" separates the bounds 1 and 5, and the second is left
                // for andExpr().
                kids.push_back(concat());
                if (!atWord("and"))
                    throw ParseError{};
                take();
                kids.push_back(concat());
                left = node(Node::Between, op, std::move(kids));
            } else if (atWordAfterNot("in")) {
                const QString op = takeNegatable("IN");
                if (!atOp("("))
                    throw ParseError{};
                Nesting nesting(*this);
                take();
                // The tested value is child 0 and the list entries follow it, at least one. An
                // empty list fails because orExpr() finds ")" where a value must stand.
                kids.push_back(std::move(left));
                kids.push_back(orExpr());
                while (atOp(",")) {
                    take();
                    kids.push_back(orExpr());
                }
                if (!atOp(")"))
                    throw ParseError{};
                take();
                left = node(Node::In, op, std::move(kids));
            } else {
                const char* found = nullptr;
                for (const char* op : {"=", "<>", "<", ">", "<=", ">="})
                    if (atOp(op))
                        found = op;
                if (!found)
                    return left;
                take();
                kids.push_back(std::move(left));
                kids.push_back(concat());
                left = node(Node::Binary, QString::fromLatin1(found), std::move(kids));
            }
        }
    }
    NodePtr concat() { return binaryChain(&Parser::sum, {"&"}, false); }
    NodePtr sum() { return binaryChain(&Parser::modulo, {"+", "-"}, false); }
    NodePtr modulo() { return binaryChain(&Parser::wholeDivision, {"mod"}, true); }
    NodePtr wholeDivision() { return binaryChain(&Parser::product, {"\\"}, false); }
    NodePtr product() { return binaryChain(&Parser::sign, {"*", "/"}, false); }
    // A sign binds less tightly than ^ (-2 ^ 2 is -4), and the right side of ^ may carry its own
    // sign (2 ^ -1).
    NodePtr sign() { return signed_(&Parser::power); }
    // Powers group to the left as well: 2 ^ 3 ^ 2 is (2 ^ 3) ^ 2, which is 64.
    NodePtr power() { return binaryChain(&Parser::exponent, {"^"}, false); }
    NodePtr exponent() { return signed_(&Parser::primary); }
    // Shared by both sign levels; operand decides what the sign applies to, a whole power in
    // sign() or a single primary in exponent(). It recurses on itself, so several signs in a row
    // are accepted, each one nesting level deeper.
    NodePtr signed_(NodePtr (Parser::*operand)())
    {
        if (!atOp("-") && !atOp("+"))
            return (this->*operand)();
        Nesting nesting(*this);
        const QString op = take().text;
        std::vector<NodePtr> kids;
        kids.push_back(signed_(operand));
        return node(Node::Unary, op, std::move(kids));
    }

    NodePtr primary()
    {
        const Token t = take();
        if (t.kind == Token::Number)
            return node(Node::Number, t.text);
        if (t.kind == Token::Text)
            return node(Node::Text, t.text);
        if (t.kind == Token::Op && t.text == u"(") {
            // Parentheses leave no node of their own; they only shape the tree. Their nesting is
            // still limited, because orExpr() counts it.
            NodePtr inner = orExpr();
            if (!atOp(")"))
                throw ParseError{};
            take();
            return inner;
        }
        if (t.kind != Token::Name)
            throw ParseError{};
        // A name directly followed by "(" is treated as a call before it is looked up as Null, an
        // item or a column, so an item name cannot stand in front of a parenthesis.
        if (atOp("("))
            return call(t.text);
        if (t.text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            return node(Node::Null, QString());
        // The node keeps the name from the item list, not the spelling typed, and payroll items
        // take precedence over staff columns of the same name.
        if (const WageItems::Item* item = WageItems::FindItem(items_, t.text))
            return node(Node::Item, item->name);
        // Another column of the staff table (a category, a department) the engine reads as well.
        for (const QString& column : columns_)
            if (column.compare(t.text, Qt::CaseInsensitive) == 0)
                return node(Node::Item, column);
        throw ParseError{};
    }

    // Only the functions of the engine's own library, whose names are plain words.
    NodePtr call(const QString& name)
    {
        static const QRegularExpression word(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
        if (!word.match(name).hasMatch() || !vb::isFunction(name))
            throw ParseError{};
        take(); // (
        std::vector<NodePtr> args;
        if (!atOp(")")) {
            args.push_back(orExpr());
            while (atOp(",")) {
                take();
                args.push_back(orExpr());
            }
        }
        if (!atOp(")"))
            throw ParseError{};
        take();
        return node(Node::Call, name, std::move(args));
    }

    std::vector<Token> tokens_;
    const std::vector<WageItems::Item>& items_;
    const QStringList& columns_;
    size_t pos_ = 0;
    int depth_ = 0;
};

// Strips exactly the characters IsBlank accepts. A tab or a full-width space therefore stays at
// the edge of the result.
QString trimBlanks(const QString& text)
{
    int a = 0, b = int(text.size());
    while (a < b && IsBlank(text.at(a)))
        ++a;
    while (b > a && IsBlank(text.at(b - 1)))
        --b;
    return text.mid(a, b - a);
}

} // namespace

// The one definition of a separator for the spacing checks and the splitting of statements. A tab
// does not count, so a keyword with a tab beside it gets a spacing fault.
bool IsBlank(QChar c) { return c == u' ' || c == u'\r' || c == u'\n'; }

QString FormulaTooLongMessage()
{
    return QStringLiteral("计算方法太长（最多%1个字符），请检查...").arg(kMaxFormulaLength);
}

std::optional<Fault> CheckFormulaText(const QString& text)
{
    // The marked range is the excess only: a text three characters too long is marked over its
    // last three characters.
    if (text.size() > kMaxFormulaLength)
        return Fault{FormulaTooLongMessage(), kMaxFormulaLength, int(text.size()) - kMaxFormulaLength};
    // Looks at the last non-blank character only; a formula that ends in "=" has no expression for
    // its last statement.
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        if (IsBlank(text.at(i)))
            continue;
        if (text.at(i) == u'=')
            return Fault{QStringLiteral("等号右边缺少表达式，请检查..."), i, 1};
        break;
    }
    for (const CheckedWord& w : checkedWords())
        if (auto fault = checkSpacing(text, w))
            return fault;
    // The Chinese and Latin spellings are added up, so a block may mix them, as in 如果 … then …
    // endif. ELSE is not counted because a block may do without it; FindBlockBounds checks its
    // place later.
    const int a = count(text, 0) + count(text, 4);
    const int b = count(text, 1) + count(text, 5);
    const int c = count(text, 3) + count(text, 7);
    if (a == b && b == c)
        return std::nullopt;
    return Fault{countMessage(a, b, c)};
}

// After this step only the Chinese keywords are left outside quotes, so the translation looks for
// one spelling. The replacements change the length of the text, so positions in the result do not
// fit the typed text; faults are therefore located by searching original_.
QString ReplaceWords(const QString& text)
{
    static const std::pair<const char16_t*, const char16_t*> latin[] = {
        {u"endif", u"如果完"}, {u"if", u"如果"}, {u"else", u"否则"}, {u"then", u"则"}, {u"is", u"= "}};
    // 不是 must come before 是. The other way round, the 是 inside 不是 would be replaced first and
    // leave 不= instead of <>.
    static const std::pair<const char16_t*, const char16_t*> chinese[] = {
        {u"且", u"and"}, {u"或", u"or"}, {u"不是", u"<>"}, {u"是", u"="}};
    static const std::vector<std::pair<QRegularExpression, QString>> latinWords = [] {
        std::vector<std::pair<QRegularExpression, QString>> words;
        // The look-around on both sides limits each replacement to a whole word, so the "is" in
        // this or the "if" in IIf stays untouched.
        for (const auto& [from, to] : latin)
            words.emplace_back(QRegularExpression(QStringLiteral("(?<![A-Za-z0-9_])%1(?![A-Za-z0-9_])").arg(QString::fromUtf16(from)),
                                                  QRegularExpression::CaseInsensitiveOption),
                               QString::fromUtf16(to));
        return words;
    }();
    const auto replaced = [&](QString part) {
        for (const auto& [word, to] : latinWords)
            part.replace(word, to);
        for (const auto& [from, to] : chinese)
            part.replace(QString::fromUtf16(from), QString::fromUtf16(to));
        return part;
    };
    // the parts between quoted texts are replaced one by one; a quoted text stays as typed
    QString out;
    int from = 0;
    // For 部门 是 "是" the first 是 becomes = and the quoted one is copied unchanged. A quote left open
    // takes the rest of the text with it, which agrees with quotedChars.
    for (int open = text.indexOf(u'"'); open >= 0; open = text.indexOf(u'"', from)) {
        out += replaced(text.mid(from, open - from));
        const int close = text.indexOf(u'"', open + 1);
        from = close < 0 ? int(text.size()) : close + 1;
        out += text.mid(open, from - open);
    }
    return out + replaced(text.mid(from));
}

// Returns the tree or nullptr; fault may be null when the caller does not need the reason. A text
// of blanks yields only the End token and counts as Invalid.
std::shared_ptr<const Node> ParseExpression(const QString& text, const std::vector<WageItems::Item>& items,
                                            CompileFault* fault, const QStringList& staffColumns)
{
    const auto refuse = [fault](CompileFault reason) -> std::shared_ptr<const Node> {
        if (fault)
            *fault = reason;
        return nullptr;
    };
    if (fault)
        *fault = CompileFault::None;
    auto tokens = tokenize(text);
    if (!tokens || tokens->size() == 1)
        return refuse(CompileFault::Invalid);
    try {
        Parser parser(std::move(*tokens), items, staffColumns);
        return parser.parseAll();
    } catch (const TooDeep&) {
        return refuse(CompileFault::TooDeep);
    } catch (const ParseError&) {
        return refuse(CompileFault::Invalid);
    } catch (const std::exception&) {
        return refuse(CompileFault::Invalid); // a name the identifier check refuses is no item either
    }
}

// Returns the first keyword at or after `from` that stands free outside quotes, or nullopt. A
// space or \n may stand before it, and a space or \r after it, which fits lines ending in \r\n.
std::optional<Keyword> NextKeyword(const QString& text, int from)
{
    static const std::pair<QString, Keyword::Kind> words[] = {
        {kEndIf, Keyword::EndIf}, {kIf, Keyword::If}, {kElse, Keyword::Else}, {kThen, Keyword::Then},
        {QStringLiteral("endif"), Keyword::EndIf}, {QStringLiteral("if"), Keyword::If},
        {QStringLiteral("else"), Keyword::Else}, {QStringLiteral("then"), Keyword::Then}};
    const std::vector<bool> quoted = quotedChars(text);
    for (int i = qMax(0, from); i < text.size(); ++i) {
        if (quoted[size_t(i)] || (i > 0 && text.at(i - 1) != u' ' && text.at(i - 1) != u'\n'))
            continue;
        for (const auto& [word, kind] : words) {
            const int end = i + int(word.size());
            if (text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
                continue;
            // This test also keeps 如果 from matching at the start of 如果完, as 完 is neither a space
            // nor \r.
            if (end < text.size() && text.at(end) != u' ' && text.at(end) != u'\r')
                continue;
            return Keyword{kind, i, int(word.size())};
        }
    }
    return std::nullopt;
}

PayrollRun::PayrollRun(std::vector<WageItems::Item> items, int decimals)
    : items_(std::move(items)), decimals_(qBound(0, decimals, 2))
{
}

std::optional<Fault> PayrollRun::RunPayrollFormulas(const QString& text)
{
    original_ = text;
    // A run that failed inside a block returns without popping its conditions, so the stack must
    // be emptied before the next run or they would restrict its statements.
    context_.clear();
    fault_.reset();
    // A fault undoes the whole run, not only the statement that failed.
    mdlDAO::Transaction savepoint;
    // Removes the rows that statements of an earlier run entered; EmitAssignment enters them anew.
    // It stands after the savepoint so that a formula with a fault also brings the old rows back.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GZFixedItem WHERE Source = False"));
    staffColumns_.clear();
    for (const jet::Field& field : mdlDAO::GetFields(QStringLiteral("zhiyuan")))
        staffColumns_ << field.name;
    numberItems_.clear();
    for (const WageItems::Item& item : items_)
        if (item.type == WageItems::kNumber)
            numberItems_.insert(item.name);
    // The check works on the typed text, so its positions can be shown directly. It must come
    // before ReplaceWords, which moves them.
    if (auto fault = CheckFormulaText(text))
        return fault;
    if (!TranslateFormulaText(ReplaceWords(text)))
        return fault_;
    savepoint.Commit();
    return std::nullopt;
}

// Runs the statements in text order: those before a block, then its parts through recursion, then
// the text after it. Each statement is written to the table before the next is read, so later ones
// can build on earlier results.
bool PayrollRun::TranslateFormulaText(const QString& text)
{
    static const QString blockStart = kIf + u' ';
    QString rest = text;
    const auto nextBlock = [](const QString& text) {
        const std::vector<bool> quoted = quotedChars(text);
        int at = text.indexOf(blockStart);
        while (at >= 0 && quoted[size_t(at)])
            at = text.indexOf(blockStart, at + 1);
        return at;
    };
    for (int at = nextBlock(rest); at >= 0; at = nextBlock(rest)) {
        if (!TranslateAssignments(rest.left(at)))
            return false;
        Bounds b{};
        // nextBlock only finds the characters 如果 and a space. FindBlockBounds then insists that a
        // free-standing keyword starts at exactly this position.
        if (!FindBlockBounds(rest, at, b))
            return false;
        const int conditionStart = at + int(blockStart.size());
        // For 如果 a=1 则 b=2 否则 b=3 如果完 this pushes the condition a=1. b=2 runs with negated false,
        // b=3 with negated true, and the entry is popped once both parts are done, so the text
        // after the block is not bound by it.
        context_.push_back({rest.mid(conditionStart, b.then - conditionStart), {}, false});
        const int thenEnd = b.otherwise >= 0 ? b.otherwise : b.end;
        if (!TranslateFormulaText(rest.mid(b.then + kThen.size(), thenEnd - b.then - kThen.size())))
            return false;
        if (b.otherwise >= 0) {
            context_.back().negated = true;
            const int elseStart = b.otherwise + int(kElse.size());
            if (!TranslateFormulaText(rest.mid(elseStart, b.end - elseStart)))
                return false;
        }
        context_.pop_back();
        rest = rest.mid(b.end + kEndIf.size());
    }
    return TranslateAssignments(rest);
}

// Nested blocks are skipped whole: a 如果完 that does not close this block removes its own block,
// with its 则 and 否则, from the list of keywords read.
bool PayrollRun::FindBlockBounds(const QString& text, int start, Bounds& b)
{
    auto first = NextKeyword(text, start);
    if (!first || first->kind != Keyword::If || first->position != start)
        return fail(kUnknown);
    std::vector<Keyword> list{*first};
    b = {start, -1, -1, -1};
    for (int from = start + first->length;;) {
        const auto k = NextKeyword(text, from);
        if (!k)
            return fail(kUnknown);
        from = k->position + k->length;
        // The list size tells whose keyword this is. With only the opening 如果 in it, a 则 belongs
        // to this block; with 如果 and 则, a 否则 does. The closing 如果完 needs two entries, or three
        // after an else. In 如果 则 如果 则 如果完 如果完 the list grows to four, the first 如果完 cuts it back
        // to two, and the second closes the block.
        const bool ownThen = list.size() == 1 && k->kind == Keyword::Then;
        const bool ownElse = list.size() == 2 && b.then >= 0 && k->kind == Keyword::Else;
        const bool closes = k->kind == Keyword::EndIf && b.then >= 0 && list.size() == (b.otherwise >= 0 ? 3u : 2u);
        if (ownThen)
            b.then = k->position;
        if (ownElse)
            b.otherwise = k->position;
        if (closes) {
            b.end = k->position;
            return true;
        }
        if (k->kind == Keyword::EndIf && !ownThen && !ownElse) {
            auto open = std::find_if(list.rbegin(), list.rend(), [](const Keyword& w) { return w.kind == Keyword::If; });
            // The innermost open 如果 is the block's own, yet the 如果完 did not qualify to close it:
            // its 则 is missing, or there is a keyword too many.
            if (open == list.rend() || open == list.rend() - 1)
                return fail(kUnknown);
            // base() points one past the element of a reverse iterator, so base() - 1 is the
            // nested 如果 itself, and it goes together with all that follows it.
            list.erase(open.base() - 1, list.end());
            continue;
        }
        if (list.size() >= kBlockListLimit)
            return fail(kUnknown);
        list.push_back(*k);
    }
}

// Splits text without blocks into statements. An expression runs up to the word before the next
// "=", since that word is the next item. In a = 1 b = 2 the last blank before b ends the first
// expression, giving a with 1 and then b with 2. Blank text is valid and does nothing, which
// allows an empty then- or else-part.
bool PayrollRun::TranslateAssignments(const QString& text)
{
    QString rest = text;
    for (;;) {
        const int first = indexOutsideQuotes(rest, u'=', 0);
        if (first < 0) {
            const QString left = trimBlanks(rest);
            return left.isEmpty() || fail(QStringLiteral("发现非法字符，请检查..."), left);
        }
        const int second = indexOutsideQuotes(rest, u'=', first + 1);
        if (second < 0)
            return EmitAssignment(rest.left(first), rest.mid(first + 1));
        int a = first + 1, b = second;
        while (a < b && IsBlank(rest.at(a)))
            ++a;
        while (b > a && IsBlank(rest.at(b - 1)))
            --b;
        int lastBlank = -1;
        const std::vector<bool> quoted = quotedChars(rest);
        for (int i = b - 1; i >= a && lastBlank < 0; --i)
            if (IsBlank(rest.at(i)) && !quoted[size_t(i)])
                lastBlank = i;
        // Two "=" with no blank between their trimmed contents, as in a=1=2, leave no place where
        // a second statement could begin.
        if (lastBlank < 0)
            return fail(QStringLiteral("语法错误，请检查..."), trimBlanks(rest.mid(first, second - first + 1)));
        if (!EmitAssignment(rest.left(first), rest.mid(first + 1, lastBlank + 1 - first - 1)))
            return false;
        rest = rest.mid(lastBlank);
    }
}

// Runs one statement: resolves the item, registers it in GZFixedItem, parses the conditions around
// it, selects the rows, then computes and stores the value row by row. The order of the checks
// decides which fault is reported when a statement has several.
bool PayrollRun::EmitAssignment(const QString& rawItem, const QString& rawExpression)
{
    const QString item = trimBlanks(rawItem);
    const QString expression = trimBlanks(rawExpression);
    // Searched in the typed text, so the Latin keywords are listed too. It finds an "=" that
    // follows the start or a keyword with only blanks between, and group 2 gives the position to
    // mark.
    static const QRegularExpression emptyItem(QStringLiteral("(^|则|否则|如果完|then|else|endif)[ \\r\\n]*(=)"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (item.isEmpty()) {
        const auto m = emptyItem.match(original_);
        return m.hasMatch() ? failAt(QStringLiteral("等号的左边不能为空，请检查..."), m.capturedStart(2), 1)
                            : fail(QStringLiteral("等号的左边不能为空，请检查..."));
    }
    const WageItems::Item* target = WageItems::FindItem(items_, item);
    const QRegularExpression assigned(QRegularExpression::escape(item) + QStringLiteral("[ \\r\\n]*(=)"),
                                      QRegularExpression::CaseInsensitiveOption);
    if (!target) {
        const auto m = assigned.match(original_);
        return m.hasMatch() ? failAt(QStringLiteral("发现错误的项目名，请检查..."), m.capturedStart(), int(item.size()))
                            : fail(QStringLiteral("发现错误的项目名，请检查..."));
    }
    // An item assigned several times, for example in both parts of a block, gets one row only.
    if (!mdlDAO::RecordExists(QStringLiteral("GZFixedItem"), QStringLiteral("ItemName = ") + mdlDAO::QuoteSql(target->name)))
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO GZFixedItem (ItemName, Source) VALUES (%1, False)")
                               .arg(mdlDAO::QuoteSql(target->name)));

    for (Condition& c : context_) {
        CompileFault reason = CompileFault::None;
        c.parsed = ParseExpression(c.text, items_, &reason, staffColumns_);
        if (reason == CompileFault::TooDeep)
            return failExpression(reason, trimBlanks(c.text));
        if (!c.parsed)
            return fail(QStringLiteral("发现错误的条件，请检查..."),
                        trimBlanks(context_.back().text).replace(QStringLiteral("and"), QStringLiteral("且")).replace(QStringLiteral("or"), QStringLiteral("或")));
    }
    auto rows = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [zhiyuan] ORDER BY [职员代码]"), jet::dbOpenDynaset);
    // Membership is settled for all rows before the first one is written, so a condition that
    // cannot be evaluated is reported before this statement changes any figure.
    std::vector<bool> inScope;
    try {
        for (; !rows->eof(); rows->moveNext())
            inScope.push_back(holdsForRow(*rows));
    } catch (const std::exception&) {
        return fail(QStringLiteral("发现错误的条件，请检查..."), trimBlanks(context_.back().text));
    }

    if (expression.isEmpty()) {
        const auto m = assigned.match(original_);
        return m.hasMatch() ? failAt(QStringLiteral("等号的右边不能为空，请检查..."), m.capturedStart(1), 1)
                            : fail(QStringLiteral("等号的右边不能为空，请检查..."));
    }
    CompileFault reason = CompileFault::None;
    const auto value = ParseExpression(expression, items_, &reason, staffColumns_);
    if (!value)
        return failExpression(reason, expression);
    rows->rewind();
    // n counts skipped rows too, so inScope[n] stays with its row. This relies on the second pass
    // over the same recordset visiting the rows in the order of the first.
    for (size_t n = 0; !rows->eof(); rows->moveNext(), ++n) {
        if (!inScope[n])
            continue;
        QVariant stored;
        try {
            stored = storedValue(*target, RowEvaluator(*rows, numberItems_).Value(*value));
        } catch (const std::exception& error) {
            // A NumberedError brings its own description for the message; any other exception is
            // reported with the general 数据错误. The first row that fails ends the run, and rows
            // already updated are undone with it.
            const auto* numbered = dynamic_cast<const errors::NumberedError*>(&error);
            const QString why = numbered ? numbered->description() : QStringLiteral("数据错误");
            const QString code = rows->field(QStringLiteral("职员代码")).toString();
            const QString name = rows->field(QStringLiteral("职员姓名")).toString();
            const QString staff = u'【' + code + (name.isEmpty() ? QString() : u' ' + name) + u'】';
            return fail(QStringLiteral("发现错误的表达式：职员%1的“%2”不能计算（%3），请检查...").arg(staff, target->name, why), expression);
        }
        rows->edit();
        rows->setField(target->name, stored);
        rows->update();
    }
    return true;
}

// The row is one the blocks around the statement choose: each condition holds (an else-part's does
// not); a condition that is Null chooses neither part.
bool PayrollRun::holdsForRow(const jet::Recordset& row) const
{
    const RowEvaluator evaluator(row, numberItems_);
    for (const Condition& c : context_) {
        const std::optional<bool> holds = evaluator.Holds(*c.parsed);
        if (!holds || *holds == c.negated)
            return false;
    }
    return true;
}

// What the item stores: a number item the value rounded once to its decimals, half away from zero
// (a figure of a few digits, which the stored column's double holds exactly); a text item its text.
QVariant PayrollRun::storedValue(const WageItems::Item& target, const RowValue& value) const
{
    // Null is stored as an empty value for number and text items alike, not as 0 or an empty text.
    if (value.kind == RowValue::Null)
        return {};
    if (target.type != WageItems::kNumber)
        return vb::CStr(RowEvaluator::VariantOf(value));
    // With two decimals, 0.125 is stored as 0.13 and -0.125 as -0.13.
    return RowEvaluator::NumberOf(value).rounded(decimals_).toDouble();
}

bool PayrollRun::failExpression(CompileFault reason, const QString& findText)
{
    if (reason == CompileFault::TooDeep)
        return fail(QStringLiteral("表达式嵌套太深（最多%1层），请检查...").arg(kMaxExpressionDepth), findText);
    return fail(QStringLiteral("发现错误的表达式，请检查..."), findText);
}

// Marks the first place in the typed text where findText occurs. With an empty findText, or one
// the word replacement has altered, the fault gets start -1 and length 0 and carries only its
// message.
bool PayrollRun::fail(const QString& message, const QString& findText)
{
    const int at = findText.isEmpty() ? -1 : int(original_.indexOf(findText));
    return failAt(message, at, at < 0 ? 0 : int(findText.size()));
}

// Returns false so that callers can record the fault and leave in one statement;
// RunPayrollFormulas returns fault_ once that false reaches it.
bool PayrollRun::failAt(const QString& message, int start, int length)
{
    fault_ = Fault{message, start, length};
    return false;
}

} // namespace PayrollFormula
