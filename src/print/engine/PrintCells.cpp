/*
 * Turns amounts, labels, colours, fonts and lengths into the form in which the printers draw them,
 * without keeping state between calls apart from a fixed set of labels.
 */
#include "print/engine/PrintCells.h"

#include "platform/vb/vb.h"

#include <QSet>
#include <cmath>

namespace printcells {

QString amountCell(const QString& cents)
{
    // "123456" is read as cents and shown as 1,234.56; text without a leading number counts as
    // zero and gives an empty cell.
    const double value = vb::Val(cents);
    if (value == 0)
        return {};
    return vb::Cents::fromDouble(value / 100.0).toGrouped();
}

QString moneyCell(const QString& amount)
{
    const double value = vb::Val(amount);
    if (value == 0)
        return {};
    return vb::Cents::fromDouble(value).toGrouped();
}

// Both "0.00" and "abc" come out empty, while "0.50" is returned as it stands.
QString textUnlessZero(const QString& text) { return vb::Val(text) == 0 ? QString() : text; }

bool isRowLabel(const QString& text)
{
    static const QSet<QString> labels = {
        QStringLiteral("承上月"), QStringLiteral("承上月(未结帐)"), QStringLiteral("承上年"),
        QStringLiteral("本期合计"), QStringLiteral("本年累计"), QStringLiteral("昨日余额"),
        QStringLiteral("昨日余额(未结帐)"), QStringLiteral("本日合计"), QStringLiteral("合计"),
        QStringLiteral("总计"), QStringLiteral("总合计"), QStringLiteral("期初数"), QStringLiteral("本年年初数"),
        QStringLiteral("初始化数据"), QStringLiteral("本期期初数"), QStringLiteral("余额")};
    return labels.contains(text);
}

// 255 gives pure red and 65280 pure green.
QColor fromVbColour(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void scaledFonts(const CPageSetup& setup, double zoom, printing::StdFont& main, printing::StdFont& aux,
                 printing::StdFont& text)
{
    main = setup.MainTitleFont();
    aux = setup.AuxiTitleFont();
    text = setup.TextFont();
    // The pointers make the loop resize the caller's fonts; the setup keeps its own sizes.
    for (printing::StdFont* font : {&main, &aux, &text})
        font->Size *= zoom;
}

int zoomed(double mm, double zoom) { return static_cast<int>(std::nearbyint(mm * zoom)); }

} // namespace printcells
