// The year-end posting as the user runs it: the question, the choice of parents whose sub-accounts open
// the new year at zero, the backup, the carry-forward of bookadmin/store/YearEndCarryForward and the
// messages around them.
#pragma once

class QWidget;

namespace mdlAccount {

// How a year-end ended, for the caller's closing log line.
enum class YearEndOutcome { Completed, Cancelled, Failed };

// The year-end carry-forward with its question, the choice of parents whose sub-accounts open the new
// year at zero, the backup and the carry-forward itself; every message box is its own.
YearEndOutcome CarryForwardYearEnd(QWidget* owner = nullptr);

} // namespace mdlAccount
