// The ledger's side of the opening fixed-asset data: balance and year-to-date debit and credit of the
// fixed-asset and the accumulated-depreciation accounts at the end of the month before the current
// one. The opening list and the start of the module read them by this one rule, so they agree.
#pragma once

#include "platform/vb/vb.h"

#include <QString>

namespace OpeningLedger {

struct Figures {
    vb::Cents balance, debit, credit;
};

// Sums over the accounts of the kind ("固定资产" or "累计折旧") of the columns z, Fdebit and Fcredit
// followed by the month (13 for the year opening), summed exactly; Null counts 0.
Figures Of(const QString& kind, int month);

} // namespace OpeningLedger
