// The calculator's keys and how each changes the operands, the pending operation and the display.
#include "core/Calculator.h"

#include "platform/vb/vb.h"

#include <cmath>

namespace {

const QString kDivisionByZero = QStringLiteral("除数不能为零。");
const QString kNegativeRoot = QStringLiteral("负数不能开方。");
const QString kTooLarge = QStringLiteral("结果太大。");

// A value as the 15 significant digits it is shown with.
double throughText(double value) { return vb::CDbl(vb::CStr(value)); }

bool hasExponent(const QString& text) { return text.contains(QLatin1Char('E')); }

} // namespace

// Buttons are numbered by their place on the window, not by digit, so a table maps them: 1 gives
// 17, 0 gives 22. Digits outside 0..9 are clamped, so 12 gives Nine.
int Calculator::digitButton(int digit)
{
    static constexpr int kButtons[10] = {Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine};
    return kButtons[std::clamp(digit, 0, 9)];
}

void Calculator::press(int button)
{
    if (error_ && button != Clear && button != ClearEntry)
        return;
    switch (button) {
    case Clear: clearAll(); break;
    case ClearEntry: clearEntry(); break;
    case Backspace: backspace(); break;
    case SquareRoot: squareRoot(); break;
    case Divide: operatorKey(u'/'); break;
    case Multiply: operatorKey(u'*'); break;
    case Subtract: operatorKey(u'-'); break;
    case Add: operatorKey(u'+'); break;
    case Percent: percent(); break;
    case Reciprocal: reciprocal(); break;
    case Equals: equals(); break;
    case Point: point(); break;
    case ChangeSign: changeSign(); break;
    case MemoryClear:
        memory_ = 0;
        memoryShown_ = false;
        break;
    case MemoryRecall: memoryRecall(); break;
    case MemoryStore:
        // Takes the number as displayed, rounded to its text, while MemoryAdd below adds the
        // operand's full double. A shown 0 leaves the memory and its indicator as they were.
        if (const double shown = vb::Val(display_); shown != 0) {
            memory_ = shown;
            memoryShown_ = true;
        }
        break;
    case MemoryAdd:
        memory_ += edited().value;
        memoryShown_ = true;
        break;
    default:
        // A button number that belongs to no digit matches nothing here and is ignored.
        for (int d = 0; d <= 9; ++d)
            if (digitButton(d) == button)
                digit(d);
        break;
    }
}

void Calculator::digit(int d)
{
    Operand& operand = edited();
    if (startsNew_)
        operand = Operand();
    // An operand's text holds at most 14 characters.
    if (operand.text.size() > 13)
        return;
    // Digits are appended to the magnitude and the sign is put back afterwards; otherwise a 3
    // typed after -12 would give -117 instead of -123.
    const double magnitude = std::fabs(operand.value);
    double next = 0;
    // With 1.5 entered and one decimal counted, a 2 raises decimals_ to 2 and gives 1.5 + 2/100 =
    // 1.52. In whole entry 15 and 2 give 15 * 10 + 2 = 152.
    if (decimalEntry_) {
        ++decimals_;
        next = magnitude + d / std::pow(10.0, decimals_);
    } else {
        next = magnitude * 10 + d;
    }
    operand.value = operand.value < 0 ? -next : next;
    startsNew_ = false;
    backspaceAllowed_ = true;
    lastWasOperator_ = false;
    if (secondEdited_) {
        secondEntered_ = true;
        digitsInSecond_ = true;
    } else {
        // A digit in the first operand begins a new calculation: the operand kept for repeated
        // equals is dropped, and an equals pressed now does nothing.
        secondEntered_ = false;
        second_ = Operand();
    }
    show(operand);
}

// Changes flags only: the display stays as it is until the next digit, which then goes in as a
// decimal.
void Calculator::point()
{
    decimalEntry_ = true;
    startsNew_ = false;
    lastWasOperator_ = false;
    secondEntered_ = true;
    backspaceAllowed_ = true;
}

void Calculator::operatorKey(QChar op)
{
    // True at the second plus of 2 + 3 +, where 5 becomes the first operand. In 2 + * nothing has
    // been entered yet, so only the pending operation changes. After equals the result already
    // stands in first_, and the operand kept for repetition is dropped instead.
    if (secondEntered_ && !lastWasOperator_ && !lastWasEquals_) {
        // Chaining: the pending operation is carried out before the new one waits for its operand.
        if (compute(false)) {
            second_ = Operand();
            show(first_);
        }
        backspaceAllowed_ = false;
    } else {
        second_ = Operand();
        lastWasEquals_ = false;
    }
    decimalEntry_ = false;
    decimals_ = 0;
    secondEdited_ = true;
    percentUsed_ = false;
    lastWasOperator_ = true;
    secondEntered_ = false;
    pending_ = op;
}

void Calculator::equals()
{
    if (!secondEntered_)
        return;
    // pending_ and second_ survive a success, so 2 + 3 = gives 5 and another equals gives 8.
    // startsNew_ makes the next digit replace the result instead of extending it.
    if (!pending_.isNull() && compute(true)) {
        show(first_);
        startsNew_ = true;
        secondEdited_ = false;
        backspaceAllowed_ = false;
    }
    decimalEntry_ = false;
    decimals_ = 0;
    lastWasEquals_ = true;
}

// first_ takes the result only on success; a failure leaves both operands unchanged. Division by
// zero sets error_ for equals, but only shows its message for a chained operator; a result that is
// not finite sets error_ in both cases.
bool Calculator::compute(bool errorOnZeroDivisor)
{
    const double a = throughText(first_.value);
    const double b = throughText(second_.value);
    if (pending_ == u'/' && b == 0) {
        showMessage(kDivisionByZero, errorOnZeroDivisor);
        return false;
    }
    double result = 0;
    switch (pending_.unicode()) {
    case u'+': result = a + b; break;
    case u'-': result = a - b; break;
    case u'*': result = a * b; break;
    case u'/': result = a / b; break;
    default: return false;
    }
    if (!std::isfinite(result)) {
        showMessage(kTooLarge, true);
        return false;
    }
    first_.value = result;
    return true;
}

void Calculator::squareRoot()
{
    Operand& operand = edited();
    if (operand.value < 0) {
        showMessage(kNegativeRoot, true);
    } else {
        operand.value = std::sqrt(operand.value);
        show(operand);
    }
    afterFunction();
}

void Calculator::reciprocal()
{
    Operand& operand = edited();
    if (operand.value == 0) {
        showMessage(kDivisionByZero, true);
    } else {
        operand.value = 1 / throughText(operand.value);
        show(operand);
    }
    afterFunction();
}

// Square root and reciprocal end a number, also when they end in an error.
void Calculator::afterFunction()
{
    startsNew_ = true;
    backspaceAllowed_ = false;
    // The computed operand counts as entered, so 9 + 16, square root, equals adds 4 and gives 13
    // without another digit.
    secondEntered_ = true;
    lastWasOperator_ = false;
    percentUsed_ = false;
}

void Calculator::changeSign()
{
    Operand& operand = edited();
    // Subtracting from 0 keeps a zero positive, where a unary minus would make it -0.
    operand.value = 0 - operand.value;
    show(operand);
    secondEntered_ = true;
}

// Percent of the first operand: with a typed second operand that operand is the rate (and is cleared,
// so a later equals works with 0); without one the first operand is its own rate.
void Calculator::percent()
{
    // 200 + 10 % gives 200 * 10 / 100 = 20. percentUsed_ protects the saved rate, so a second
    // press still uses 10 and gives 2. 200 + % takes 200 as the rate and gives 400, then 800.
    if (secondEdited_) {
        if (digitsInSecond_) {
            if (!percentUsed_)
                percentBaseTyped_ = second_.value;
            second_ = Operand();
            first_.value = first_.value * percentBaseTyped_ / 100;
        } else {
            if (!percentUsed_)
                percentBaseFirst_ = first_.value;
            first_.value = first_.value * percentBaseFirst_ / 100;
        }
    } else {
        // While the first operand is being edited, before an operator or after equals, percent
        // turns it into 0.
        first_.value = 0;
    }
    percentUsed_ = true;
    show(first_);
    lastWasOperator_ = false;
    secondEntered_ = true;
}

void Calculator::backspace()
{
    if (!backspaceAllowed_)
        return;
    Operand& operand = edited();
    // A single character leaves nothing behind, so the operand becomes 0. From 1.25 the text 1.2
    // is read back and decimals_ falls from 2 to 1, so the next digit goes into the second place
    // again.
    if (operand.text.size() < 2) {
        operand = Operand();
    } else {
        operand.value = vb::Val(operand.text.chopped(1));
    }
    if (decimalEntry_) {
        // Past the first decimal the point itself goes; the count never falls below 0, or a point
        // typed again would take the next digit as a whole one.
        if (decimals_ == 0)
            decimalEntry_ = false;
        else
            --decimals_;
    }
    show(operand);
}

void Calculator::clearEntry()
{
    // Clears just the operand being edited. In the second one first_ and pending_ stay, so 2 + 3,
    // CE, 4 = gives 6.
    edited() = Operand();
    display_ = QStringLiteral("0.");
    message_ = false;
    error_ = false;
    decimalEntry_ = false;
    decimals_ = 0;
    startsNew_ = false;
    backspaceAllowed_ = true;
    if (secondEdited_)
        digitsInSecond_ = false;
}

void Calculator::clearAll()
{
    // Assigning a new object resets every field, so the memory is carried across by hand; a new
    // field that C must keep needs the same.
    const double memory = memory_;
    const bool memoryShown = memoryShown_;
    *this = Calculator();
    memory_ = memory;
    memoryShown_ = memoryShown;
}

void Calculator::memoryRecall()
{
    Operand& operand = edited();
    operand.value = memory_;
    show(operand);
    startsNew_ = false;
    backspaceAllowed_ = false;
    // The recalled number counts as entered, so 5 + followed by a recall and equals works without
    // a typed digit.
    secondEntered_ = true;
    lastWasOperator_ = false;
    if (!secondEdited_)
        second_ = Operand();
}

// A whole number shows its point and the zeros typed after it ("5.", "5.00"); a fraction shows a zero
// before its point; an exponent form stands as it is.
void Calculator::show(Operand& operand)
{
    const double x = operand.value;
    const QString plain = vb::CStr(x);
    QString shown;
    if (hasExponent(plain)) {
        shown = plain;
    } else if (x == std::trunc(x)) {
        shown = plain + QLatin1Char('.') + QString(std::max(decimals_, 0), QLatin1Char('0'));
    } else {
        // The zero is put before the point of the magnitude, so that it lands behind the minus
        // sign: -0.5, not 0-.5.
        QString magnitude = vb::CStr(std::fabs(x));
        if (magnitude.startsWith(QLatin1Char('.')))
            magnitude.prepend(QLatin1Char('0'));
        // The number's text has no trailing zeros: 1.50 typed with decimals_ at 2 arrives as 1.5
        // and gets one zero back.
        const int typed = int(magnitude.size() - magnitude.indexOf(QLatin1Char('.')) - 1);
        if (typed < decimals_)
            magnitude += QString(decimals_ - typed, QLatin1Char('0'));
        shown = (x < 0 ? QStringLiteral("-") : QString()) + magnitude;
    }
    display_ = shown;
    message_ = false;
    // This text is what digit measures against its limit and backspace shortens, so a bare point
    // must not count as a character.
    operand.text = shown.endsWith(QLatin1Char('.')) ? shown.chopped(1) : shown;
}

void Calculator::showMessage(const QString& message, bool setsError)
{
    display_ = message;
    // message_ falls again with the next number shown, while error_ stays until C or CE.
    message_ = true;
    if (setsError)
        error_ = true;
}
