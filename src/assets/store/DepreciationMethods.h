// The four depreciation computations: each gives the month's amount, to the cent, and the monthly rate
// in percent (none for the double-declining method's straight-line case).
#pragma once

#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbExact.h"

#include <QStringList>
#include <QVariant>
#include <optional>

namespace DepreciationMethods {

// The inputs as read from the asset's card of the month; S is the month count of the run (at least 1).
struct Inputs {
    vb::Cents B;   // qcinhertyz: depreciation base at the start of the month
    vb::Cents R;   // qcyjjcz: residual value
    int N = 0;     // qcjtzjue: months over which the base is depreciated
    int S = 1;     // months from changerq to the period date
    QVariant W;    // uegzl: workload of the month, may be missing
    vb::Exact T;   // changegzl: total workload of the base
    vb::Cents V;   // benweibi: value in home currency
    vb::Cents A;   // bnljzje: depreciation of the base before the current year of life; in the
                   // declining-balance method's last 24 months, what was accumulated when they began
};

// The rate is shown to two decimals: it is the exact rate's double, whose 15 digits the format rounds.
struct Result {
    vb::Cents amount;
    std::optional<double> rate;
};

// A stored figure (a workload) exactly: a plain decimal digit for digit, another number as CDbl
// reads it; blank is 0.
vb::Exact FigureOf(const QVariant& stored);

// Years of a month count: n / 12 rounded up.
int YearsOf(int months);

Result StraightLineAmount(const Inputs& in);
Result WorkloadAmount(const Inputs& in);
Result SumOfYearsAmount(const Inputs& in);
Result DecliningBalanceAmount(const Inputs& in);

// The base of the year of use (bnljzje) that a card carries into the next month, k being the next
// month's count of months since changerq; nullopt keeps the card's own value. A declining-balance card
// entering its last 24 months takes the depreciation accumulated on its base so far, and keeps it to
// the end; any other card renews it when a year of use begins.
std::optional<vb::Cents> CarriedYearOfUseBase(const jet::Recordset& card, int k);

// By method text; nullopt for "不计提折旧" and unknown texts.
std::optional<Result> ForMethod(const QString& method, const Inputs& in);

// The five depreciation methods a category or a card may name, in the category editor's order.
const QStringList& Names();

} // namespace DepreciationMethods
