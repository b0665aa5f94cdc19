// One step of the date part under the caret of a date box, as the up-down arrows beside it do.
#pragma once

class QLineEdit;

namespace DateBoxStep {

// Gives the box the focus, steps its year, month or day and puts the caret back on that part.
void Step(QLineEdit* box, bool up);

} // namespace DateBoxStep
