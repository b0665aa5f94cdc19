// Shared formatting of the inventory costing.
#pragma once

#include <QString>

namespace mdlJXCPublic {

// The value with the book's unit-price decimals (jxcinitialize.chdjxsws, 0 to 9); any other setting
// gives an empty text.
QString GetPriceFormatMask(double value);

} // namespace mdlJXCPublic
