// A payroll expression's value on one staff row, with the engine's rules: Null spreads through
// arithmetic and comparisons, And/Or/Not keep three values, texts compare without regard to case,
// + joins two texts, & joins any two values, Mod and \ work on whole numbers.
#include "payroll/store/PayrollFormulaTree.h"

#include "platform/jet/SqlTranslator.h"
#include "platform/vb/vb.h"

#include <cmath>

namespace PayrollFormula {

namespace formulavalues {

using vb::Exact;

RowValue nullValue() { return {}; }
RowValue numberValue(const Exact& n) { return {RowValue::Number, n, {}, {}}; }
RowValue textValue(const QString& t) { return {RowValue::Text, {}, t, {}}; }
// A condition's result takes part in arithmetic as -1 or 0, so (2 > 1) + 1 gives 0. An undecided
// result becomes Null, not False.
RowValue truthValue(std::optional<bool> b)
{
    return b ? numberValue(Exact::fromInteger(*b ? -1 : 0)) : nullValue();
}

// Numbers held in the listed types become exact here, before any arithmetic. A type without its
// own case, such as a date, is kept whole in `other` and turned into a number or text only when an
// operator needs one.
RowValue fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return nullValue();
    switch (v.typeId()) {
    case QMetaType::Bool: return numberValue(Exact::fromInteger(v.toBool() ? -1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short: return numberValue(Exact::fromInteger(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return numberValue(Exact::fromDouble(v.toDouble()));
    case QMetaType::QString: return textValue(v.toString());
    default: return {RowValue::Other, {}, {}, v};
    }
}

// A number goes through its double on the way to text, so exactness ends here. compare and the &
// and LIKE branches deal with Null before they call this.
QString textOf(const RowValue& v) { return v.kind == RowValue::Text ? v.text : vb::CStr(RowEvaluator::VariantOf(v)); }

// A whole number as the runtime rounds an operand of Mod and \: half to even.
Exact wholeOf(const Exact& x)
{
    // Truncation goes towards zero, so 2.5 gives t = 2 and rest 0.5, and -2.7 gives t = -2 and
    // rest -0.7. The size of the rest then decides between t and the next whole number away from
    // zero.
    const Exact t = x.truncated();
    const Exact rest = x - t;
    const Exact half = Exact::fromInteger(1) / Exact::fromInteger(2);
    const Exact size = rest.sign() < 0 ? -rest : rest;
    if (size < half)
        return t;
    const Exact away = t + Exact::fromInteger(x.sign() < 0 ? -1 : 1);
    if (half < size)
        return away;
    // Exactly half: the even neighbour wins. 2.5 stays at 2 because 2 / 2 is whole, while 3.5 goes
    // to 4 because 3 / 2 is not.
    return (t / Exact::fromInteger(2)).isInteger() ? t : away;
}

// The order of two values, nothing when either is Null: numbers (and texts that read as numbers
// against a number) exactly, texts without regard to case.
std::optional<int> compare(const RowValue& a, const RowValue& b)
{
    if (a.kind == RowValue::Null || b.kind == RowValue::Null)
        return std::nullopt;
    // Two texts skip the numeric attempt even when both look like numbers: text "10" sorts before
    // text "9", but the number 10 against text "9" compares as 10 > 9.
    if (a.kind != RowValue::Text || b.kind != RowValue::Text) {
        try {
            const Exact x = RowEvaluator::NumberOf(a), y = RowEvaluator::NumberOf(b);
            return x < y ? -1 : (y < x ? 1 : 0);
        } catch (const vb::VbError&) {
            // a text that is no number is compared as a text
        }
    }
    const int c = QString::compare(textOf(a), textOf(b), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// One False settles the result even when the other side is Null; only then does a Null leave it
// undecided. The order of the two tests carries that rule.
std::optional<bool> both(std::optional<bool> a, std::optional<bool> b)
{
    if ((a && !*a) || (b && !*b))
        return false;
    if (!a || !b)
        return std::nullopt;
    return true;
}

// The mirror of both(): one True settles the result even beside a Null. In relies on this to find
// a match in a list that also holds Null.
std::optional<bool> either(std::optional<bool> a, std::optional<bool> b)
{
    if ((a && *a) || (b && *b))
        return true;
    if (!a || !b)
        return std::nullopt;
    return false;
}

std::optional<bool> negated(std::optional<bool> b)
{
    if (!b)
        return std::nullopt;
    return !*b;
}

// An operator that is none of the first five is taken as >=, so a new comparison operator needs
// its own test before the last line.
std::optional<bool> compared(const QString& op, std::optional<int> c)
{
    if (!c)
        return std::nullopt;
    if (op == u"=")
        return *c == 0;
    if (op == u"<>")
        return *c != 0;
    if (op == u"<")
        return *c < 0;
    if (op == u">")
        return *c > 0;
    if (op == u"<=")
        return *c <= 0;
    return *c >= 0;
}

// x ^ y: exact for a whole exponent, the runtime's double otherwise.
Exact power(const Exact& x, const Exact& y)
{
    // Whole exponents from -63 to 63 are multiplied out exactly, which also bounds the loop. 2 ^
    // -2 builds r = 4 and returns exactly 1/4, and an exponent of 0 returns 1 without entering the
    // loop.
    if (y.isInteger() && y < Exact::fromInteger(64) && Exact::fromInteger(-64) < y) {
        try {
            const qint64 n = y.rounded(0).units();
            Exact r = Exact::fromInteger(1);
            for (qint64 i = 0; i < (n < 0 ? -n : n); ++i)
                r = r * x;
            return n < 0 ? Exact::fromInteger(1) / r : r;
        } catch (const vb::VbError& e) {
            // Only an overflow of the exact fraction falls back to the double below; another
            // error, such as dividing by zero for 0 ^ -1, goes on to the caller.
            if (e.number() != vb::kOverflow)
                throw;
        }
    }
    const double r = std::pow(x.toDouble(), y.toDouble());
    // std::pow gives NaN for a negative base with a fractional exponent, such as (-8) ^ 0.5, and
    // that is raised as error 5.
    if (std::isnan(r))
        throw vb::VbError(5);
    return Exact::fromDouble(r);
}

} // namespace formulavalues

using namespace formulavalues;

// Text is first read as an exact fraction. Only a text that this refuses but IsNumeric accepts
// goes through a double, and one that neither takes raises 13, which compare() catches to fall
// back to a text comparison.
vb::Exact RowEvaluator::NumberOf(const RowValue& v)
{
    switch (v.kind) {
    case RowValue::Number: return v.number;
    case RowValue::Text:
        if (const auto exact = Exact::parse(v.text))
            return *exact;
        if (vb::IsNumeric(v.text))
            return Exact::fromDouble(vb::CDbl(v.text));
        throw vb::VbError(13);
    case RowValue::Other: return Exact::fromDouble(vb::CDbl(v.other));
    case RowValue::Null: break;
    }
    throw vb::VbError(94); // callers look for Null first
}

// This is the way out to the runtime's functions: an exact number is reduced to a double here, and
// Null becomes an invalid QVariant.
QVariant RowEvaluator::VariantOf(const RowValue& v)
{
    switch (v.kind) {
    case RowValue::Number: return v.number.toDouble();
    case RowValue::Text: return v.text;
    case RowValue::Other: return v.other;
    case RowValue::Null: break;
    }
    return {};
}

// A number item whose column holds text is read as an exact amount, with blank text taken as Null
// and other unreadable text raising 13. Columns outside numberItems_ keep the type they are stored
// in, so their texts stay texts.
RowValue RowEvaluator::item(const QString& name) const
{
    const QVariant stored = row_.field(name);
    if (!numberItems_.contains(name) || stored.isNull() || stored.typeId() != QMetaType::QString)
        return fromVariant(stored);
    const QString text = stored.toString();
    return text.trimmed().isEmpty() ? nullValue() : numberValue(NumberOf(textValue(text)));
}

// A number holds when it is not zero, tested on the exact value, so a tiny fraction still counts
// as true. Texts and other values are left to the runtime's CBool.
std::optional<bool> RowEvaluator::Holds(const Node& node) const
{
    const RowValue v = Value(node);
    if (v.kind == RowValue::Null)
        return std::nullopt;
    if (v.kind == RowValue::Number)
        return !v.number.isZero();
    return vb::CBool(VariantOf(v));
}

RowValue RowEvaluator::call(const Node& node) const
{
    const QString& name = node.value;
    // IIf takes only the part its condition chooses, and Nz gives back a value it keeps: both stay exact
    if (name.compare(QLatin1String("IIf"), Qt::CaseInsensitive) == 0 && node.kids.size() == 3) {
        // A Null condition takes the third argument, like False. The part not chosen is never
        // evaluated, so IIf(x = 0, 0, y / x) raises no division error on a row where x is 0.
        const std::optional<bool> condition = Holds(*node.kids[0]);
        return Value(*node.kids[condition && *condition ? 1 : 2]);
    }
    std::vector<RowValue> args;
    for (const NodePtr& kid : node.kids)
        args.push_back(Value(*kid));
    // A Null first argument does not return here; the call goes on to the runtime's own function
    // with the other arguments.
    if (name.compare(QLatin1String("Nz"), Qt::CaseInsensitive) == 0 && !args.empty() && args[0].kind != RowValue::Null)
        return args[0];
    QVariantList variants;
    for (const RowValue& a : args)
        variants << VariantOf(a);
    return fromVariant(vb::callFunction(name, variants));
}

RowValue RowEvaluator::Value(const Node& node) const
{
    switch (node.kind) {
    case Node::Number: {
        if (const auto digits = Exact::parse(node.value))
            return numberValue(*digits);
        return numberValue(Exact::fromDouble(node.value.toDouble())); // more digits than 128 bits: its double
    }
    case Node::Text: return textValue(node.value);
    case Node::Null: return nullValue();
    case Node::Item: return item(node.value);
    case Node::Call: return call(node);
    // Here a value starting with N is the logical NOT; the others are signs. A sign lets Null
    // through untouched and turns a text into a number, or raises 13 if it cannot.
    case Node::Unary: {
        if (node.value.startsWith(u'N'))
            return truthValue(negated(Holds(*node.kids[0])));
        const RowValue v = Value(*node.kids[0]);
        if (v.kind == RowValue::Null)
            return v;
        return numberValue(node.value == u"-" ? -NumberOf(v) : NumberOf(v));
    }
    case Node::Binary: return binary(node);
    // The value is evaluated once and compared with both bounds, which are included. With a Null
    // lower bound, 5 Between Null And 3 is still False because 5 <= 3 already fails, so its NOT
    // form is True.
    case Node::Between: {
        const RowValue v = Value(*node.kids[0]);
        const std::optional<bool> inside = both(compared(QStringLiteral(">="), compare(v, Value(*node.kids[1]))),
                                                compared(QStringLiteral("<="), compare(v, Value(*node.kids[2]))));
        return truthValue(node.value.startsWith(u'N') ? negated(inside) : inside);
    }
    // Kid 0 is the value and the list starts at kid 1. 3 In (1, Null) ends as Null, while 3 In
    // (Null, 3) is True. The whole list is evaluated even after a match, so an error in a later
    // entry still surfaces.
    case Node::In: {
        const RowValue v = Value(*node.kids[0]);
        std::optional<bool> found = false;
        for (size_t i = 1; i < node.kids.size(); ++i)
            found = either(found, compared(QStringLiteral("="), compare(v, Value(*node.kids[i]))));
        return truthValue(node.value.startsWith(u'N') ? negated(found) : found);
    }
    }
    return nullValue();
}

// The order of the branches carries the Null rules: AND, OR and & must come before the general
// Null test, since each can give a value with one Null side. AND and OR evaluate both sides even
// when the left one settles the result, so an error on the right is still raised.
RowValue RowEvaluator::binary(const Node& node) const
{
    const QString& op = node.value;
    if (op == u"OR")
        return truthValue(either(Holds(*node.kids[0]), Holds(*node.kids[1])));
    if (op == u"AND")
        return truthValue(both(Holds(*node.kids[0]), Holds(*node.kids[1])));
    const RowValue a = Value(*node.kids[0]);
    const RowValue b = Value(*node.kids[1]);
    // One Null side counts as an empty text, so Null & "a" gives "a"; only two Nulls give Null.
    if (op == u"&") {
        if (a.kind == RowValue::Null && b.kind == RowValue::Null)
            return nullValue();
        return textValue((a.kind == RowValue::Null ? QString() : textOf(a)) + (b.kind == RowValue::Null ? QString() : textOf(b)));
    }
    if (op.endsWith(QLatin1String("LIKE"))) {
        if (a.kind == RowValue::Null || b.kind == RowValue::Null)
            return nullValue();
        const bool like = jet::sql::jetLike(textOf(a), textOf(b));
        return truthValue(op.startsWith(u'N') ? !like : like);
    }
    if (op == u"=" || op == u"<>" || op.startsWith(u'<') || op.startsWith(u'>'))
        return truthValue(compared(op, compare(a, b)));
    if (a.kind == RowValue::Null || b.kind == RowValue::Null)
        return nullValue();
    // Two texts are joined, so "1" + "2" gives "12"; with a number on either side both are read as
    // numbers, and "1" + 2 gives 3.
    if (op == u"+" && a.kind == RowValue::Text && b.kind == RowValue::Text)
        return textValue(a.text + b.text);
    const Exact x = NumberOf(a), y = NumberOf(b);
    if (op == u"+")
        return numberValue(x + y);
    if (op == u"-")
        return numberValue(x - y);
    if (op == u"*")
        return numberValue(x * y);
    if (op == u"/")
        return numberValue(x / y);
    if (op == u"^")
        return numberValue(power(x, y));
    // Operands are rounded before dividing, so 7.5 MOD 2 works on 8 and gives 0, and a divisor of
    // 0.4 counts as zero. The quotient is cut towards zero, which gives the remainder the sign of
    // the dividend: -7 MOD 3 is -1.
    const Exact wx = wholeOf(x), wy = wholeOf(y);
    const Exact quotient = (wx / wy).truncated(); // a zero divisor raises 11
    return numberValue(op == u"MOD" ? wx - wy * quotient : quotient);
}

} // namespace PayrollFormula
