/*
 * Formats lengths with two decimals and converts them at 2.54 centimetres to the inch, passing
 * blank text through unchanged.
 */
#include "reports/PageLengths.h"

#include "platform/vb/vb.h"

namespace reports {

QString formatLength(double value) { return vb::Format(value, QStringLiteral("###0.00")); }

QString convertLength(const QString& text, bool toCentimetres)
{
    if (text.trimmed().isEmpty())
        return text;
    const double v = vb::Val(text);
    return formatLength(toCentimetres ? v * 2.54 : v / 2.54);
}

} // namespace reports
