// The caption of a book's opening row, which every account book shows; it keeps the name it has in
// UIAccount, the module of the books' drill-down.
#pragma once

#include <QString>

namespace UIAccount {

// "承上年" for month 1 or less; "承上月" for the book's first month of the year or when the month
// before is closed; otherwise "承上月(未结帐)".
QString GetOpeningCaption(int month);

} // namespace UIAccount
