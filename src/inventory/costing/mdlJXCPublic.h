// Shared formatting of the inventory costing.
#pragma once

#include <QString>

namespace mdlJXCPublic {

// The value with the book's unit-price decimals (jxcinitialize.chdjxsws, 0 to 9); any other setting
// gives an empty text.
QString GetPriceFormatMask(double value);

// Makes December's cost layers the opening layers of the new year; the year change calls it inside
// its transaction. The closed year is not used.
void RollCostLayersToNewYear(const QString& closedYear);

} // namespace mdlJXCPublic
