// The calculator dialog answered as the user works it, for the entry windows' calculator command.
#pragma once

#include "support/ScriptedDialogs.h"

#include "core/PUB_Calculator.h"

#include <QPushButton>

namespace entrytest {

// The digits and points of `keys` pressed, then Go: the dialog closes confirmed with that value.
inline void answerCalculator(testsupport::ScriptedDialogs& boxes, const char* keys)
{
    boxes.expectModal(QStringLiteral("PUB_Calculator"), [keys](QDialog& d) {
        auto& calculator = static_cast<PUB_Calculator&>(d);
        static const int digits[] = {Calculator::Zero, Calculator::One,   Calculator::Two, Calculator::Three,
                                     Calculator::Four, Calculator::Five,  Calculator::Six, Calculator::Seven,
                                     Calculator::Eight, Calculator::Nine};
        for (const char* k = keys; *k; ++k)
            calculator.button(*k == '.' ? int(Calculator::Point) : digits[*k - '0'])->click();
        calculator.goButton()->click();
        return 1;
    });
}

} // namespace entrytest
