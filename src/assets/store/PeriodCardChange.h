// Carries a batch of other changes into the month's card table: a change that moves no amount is
// applied to the card at once and leaves the batch together with every line of its voucher; a change
// that moves an amount stays for its voucher, whose posting carries the amounts later.
#pragma once

#include <QString>

namespace PeriodCardChange {

// The batch is every gdzcmxb row with newrecord true. True when any change of it moves an amount.
bool ApplyChangeToPeriodCard(const QString& usetable, const QString& entryDate);

// Calendar-month boundaries from a to b (days play no part); negative when b lies before a.
int MonthsBetween(const QString& a, const QString& b);

} // namespace PeriodCardChange
