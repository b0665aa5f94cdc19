// The books' font names map onto the desktop's fonts with the metrics the printed layouts assume.
#include "platform/ui/Fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Text measured as the printers measure it: on a fixed high-resolution device.
QFontMetricsF metricsOf(const QString& family, QImage& device)
{
    QFont font(family);
    font.setPointSizeF(9);
    return QFontMetricsF(font, &device);
}

} // namespace

TEST(FontMapping, SongDigitsAreHalfACharacterWide)
{
    QImage device(8, 8, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(1440 / 0.0254));
    device.setDotsPerMeterY(qRound(1440 / 0.0254));
    for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("新宋体")}) {
        const QFontMetricsF m = metricsOf(family, device);
        const qreal hanzi = m.horizontalAdvance(QStringLiteral("合"));
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QStringLiteral("0123456789")), 5 * hanzi) << family.toStdString();
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(QStringLiteral("-,.")) * 2, 3 * hanzi) << family.toStdString();
    }
}
