// The start of the fixed-asset module: the opening cards (gdzc0) become the cards of the start month
// and the start row of GdzcInitialize is written, together or not at all.
#pragma once

#include <QString>

namespace AssetModuleStart {

// Starts the module in the period the person was asked about, in one retrying transaction that asks
// again what the questions took for granted: the module not started, the book still in that period
// and the month not closed. Gives the refusal, empty once started.
QString Start(int year, int month);

} // namespace AssetModuleStart
