// The lengths of the page setup (margins, row height, column widths): shown as "###0.00" in
// centimetres or inches, and converted from the one unit to the other.
#pragma once

#include <QString>

namespace reports {

QString formatLength(double value);
// A length shown in one unit, shown in the other; an empty text stays empty.
QString convertLength(const QString& text, bool toCentimetres);

} // namespace reports
