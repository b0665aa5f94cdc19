// Shared formatting of the inventory costing.
#pragma once

#include "platform/vb/vb.h"

#include <QString>
#include <optional>

namespace mdlJXCPublic {

// A unit cost of stored figures, amount / quantity rounded once to the book's unit-price decimals
// (jxcinitialize.chdjxsws, 0 to 9), 0 without a quantity; nothing for any other setting.
std::optional<vb::Scaled> UnitCost(const QString& quantity, const QString& amount);

// Makes December's cost layers the opening layers of the new year; the year change calls it inside
// its transaction. The closed year is not used.
void RollCostLayersToNewYear(const QString& closedYear);

} // namespace mdlJXCPublic
