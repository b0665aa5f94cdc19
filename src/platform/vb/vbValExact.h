// Val's reading of a stored figure as an exact decimal: what Val would read, without its double.
#pragma once

#include "platform/vb/vb.h"

namespace vb {

// A value as Val reads it (blanks skipped anywhere, the leading number of any other text, &H/&O,
// an exponent; Null and "" are 0), rounded once to the decimals, half away from zero. A number read
// from the engine as a double goes through its 15 significant digits as Val's result would. Raises 6
// past the range of int64 units, 5 for decimals outside 0–9.
Scaled ValExact(const QVariant& value, int decimals);
// ValExact to the cent.
Cents ValCents(const QVariant& value);

} // namespace vb
