// The month-end roll of the fixed-asset cards: the next month's card table is rebuilt from the closing
// month's cards, each card's closing state becoming its opening state. Runs inside the closing's
// transaction, so a cancelled or failed closing leaves the next month's table as it was.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace periodend {

// Progress in per cent of the roll; answers false when the user cancelled. Returns false when cancelled.
bool RollAssetCards(const std::function<bool(int percent)>& progress);

// Months from the card's last change to the month after the period: 13, 25 … begin a new year of use.
int MonthsOfUse(const QDate& changed, const QDate& period);

} // namespace periodend
