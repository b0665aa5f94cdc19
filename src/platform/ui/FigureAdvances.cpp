/*
 * Measures a font's figure characters once and caches the result under the font's key, so that
 * later widths are plain sums. One pair that is set wider or narrower than its two characters
 * apart clears sideBySide, and figurePixels then gives -1.
 */
#include "platform/ui/FigureAdvances.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace ui {

namespace {

qint64 unitsOf(const QFontMetricsF& metrics, const QString& text) { return qRound64(metrics.horizontalAdvance(text) * 64); }

} // namespace

int FigureAdvances::figurePixels(QStringView text) const
{
    if (!sideBySide)
        return -1;
    qint64 sum = 0;
    for (const QChar c : text) {
        const qint64 a = c.unicode() < units.size() ? units[c.unicode()] : -1;
        if (a < 0)
            return -1;
        sum += a;
    }
    // Rounded once at the end: three digits of 480 units make 1440, which gives 23 pixels, where
    // rounding each would give 24.
    return pixels(sum);
}

const FigureAdvances& FigureAdvancesOf(const QFont& font)
{
    static QHash<QString, FigureAdvances> known; // by the font's key
    const QString key = font.key();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const QFontMetricsF metrics(font);
    FigureAdvances f;
    f.units.fill(-1);
    static const QString kFigureCharacters = QStringLiteral("0123456789,.-+ ");
    for (const QChar c : kFigureCharacters)
        f.units[size_t(c.unicode())] = unitsOf(metrics, QString(c));
    for (const QChar a : kFigureCharacters)
        for (const QChar b : kFigureCharacters)
            f.sideBySide = f.sideBySide && unitsOf(metrics, QString(a) + b) == f.units[size_t(a.unicode())] + f.units[size_t(b.unicode())];
    return *known.insert(key, f);
}

} // namespace ui
