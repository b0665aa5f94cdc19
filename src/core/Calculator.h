// The pocket calculator behind the calculator window: four operations with chaining and repeated
// equals, square root, reciprocal, percent, sign change and one memory, driven by the window's button
// indices. Operands are doubles that go through their 15-digit text before every operation, so that
// 0.1 + 0.2 shows 0.3.
//
// While an error message is displayed (division by zero, the root of a negative number, an overflow)
// every button but C and CE is ignored.
#pragma once

#include <QString>

class Calculator {
public:
    // The window's button array, in its order.
    enum Button : int {
        Clear = 0, ClearEntry = 1, Backspace = 2, SquareRoot = 3, Divide = 4,
        Nine = 5, Eight = 6, Seven = 7, Percent = 8, Multiply = 9,
        Six = 10, Five = 11, Four = 12, Reciprocal = 13, Subtract = 14,
        Three = 15, Two = 16, One = 17, Equals = 18, Add = 19,
        Point = 20, ChangeSign = 21, Zero = 22,
        MemoryClear = 23, MemoryRecall = 24, MemoryStore = 25, MemoryAdd = 26,
        ButtonCount = 27,
    };

    Calculator() = default;

    void press(int button);
    void pressDigit(int digit) { press(digitButton(digit)); }
    static int digitButton(int digit);

    QString display() const { return display_; }
    QString memoryIndicator() const { return memoryShown_ ? QStringLiteral("  M") : QString(); }
    bool inError() const { return error_; }
    // False while the display holds a message instead of a number: such a display is never handed back.
    bool showsNumber() const { return !message_; }

private:
    struct Operand {
        double value = 0;
        QString text; // the display without its trailing point
    };

    Operand& edited() { return secondEdited_ ? second_ : first_; }
    void digit(int d);
    void point();
    void operatorKey(QChar op);
    void equals();
    void squareRoot();
    void reciprocal();
    void afterFunction();
    void changeSign();
    void percent();
    void backspace();
    void clearEntry();
    void clearAll();
    void memoryRecall();
    // first op second, through their decimal texts; false (with the message shown) when it fails.
    bool compute(bool errorOnZeroDivisor);
    void show(Operand& operand);
    void showMessage(const QString& message, bool setsError);

    Operand first_;
    Operand second_;
    QChar pending_;
    bool secondEdited_ = false;
    bool decimalEntry_ = false;
    int decimals_ = 0;
    bool startsNew_ = false;
    bool backspaceAllowed_ = true;
    bool lastWasOperator_ = false;
    bool lastWasEquals_ = false;
    bool secondEntered_ = false;
    bool percentUsed_ = false;
    bool digitsInSecond_ = false;
    double percentBaseTyped_ = 0;
    double percentBaseFirst_ = 0;
    bool error_ = false;
    bool message_ = false;
    double memory_ = 0;
    bool memoryShown_ = false;
    QString display_ = QStringLiteral("0.");
};
