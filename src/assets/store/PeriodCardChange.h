// Carries a batch of other changes into the month's card table: a change that moves no amount is
// applied to the card at once and leaves the batch together with every line of its voucher; a change
// that moves an amount stays for its voucher, whose posting carries the amounts later.
#pragma once

#include <QSet>
#include <QString>

namespace PeriodCardChange {

// The batch is every row of the card's work table of change records. True when any change of it moves
// an amount. Runs inside the card's confirming transaction.
bool ApplyChangeToPeriodCard(const QString& usetable, const QString& entryDate);

// What ApplyChangeToPeriodCard would find, read without writing: whether a change moves an amount, and
// the assets whose change moves none (applied to the card at once, they get no voucher lines).
struct BatchAmounts {
    bool movesAmount = false;
    QSet<QString> withoutAmount;
};
BatchAmounts ReadBatchAmounts(const QString& usetable);

// Calendar-month boundaries from a to b (days play no part); negative when b lies before a.
int MonthsBetween(const QString& a, const QString& b);

} // namespace PeriodCardChange
