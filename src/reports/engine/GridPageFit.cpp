#include "reports/engine/GridPageFit.h"

#include "platform/vb/vb.h"

namespace reports {

QString pageFitProblem(const GridSnapshot& grid, const GridReportSettings& s, double pageWidth, double pageHeight,
                       const QString& companyText, const QString& dateText)
{
    const double k = (s.title.Size + 2 * s.body.Size) / 46;
    const double header = grid.headerRowsTwips();
    const double allowance = (18.2 * k + s.up * 10 + s.down * 10) * TwipsPerMm;
    for (int r = 0; r < grid.rows; ++r)
        if (pageHeight < header + grid.rowHeight[size_t(r)] + allowance)
            return QStringLiteral("页面高度太小！");

    const double n = companyText.size() + dateText.size();
    printing::StdFont measure{s.body.Name, s.body.Size};
    const double w = textWidth(measure, QStringLiteral("人"));
    // The header line counts the margins at 56.693 twips a centimetre, as the original did.
    if (pageWidth <= (n + 1) * w * TwipsPerMm + (s.left + s.right) * TwipsPerMm)
        return QStringLiteral("页面宽度太窄！");
    if (s.left * TwipsPerCm + (n + 4.2) * w * TwipsPerCm / 15 >= pageWidth)
        return QStringLiteral("左边界超宽！");
    for (int c = 0; c < grid.cols; ++c)
        if (pageWidth < grid.colWidth[size_t(c)] + TwipsPerMm)
            return QStringLiteral("页面宽度太窄！");
    if (pageWidth <= (s.left + s.right) * TwipsPerCm)
        return QStringLiteral("左右边界超出页面设置大小！");
    return {};
}

QString pageDateText(const QString& year, const QString& month, bool twoDigitMonth)
{
    const QString m = twoDigitMonth ? vb::Format(vb::Val(month), QStringLiteral("00")) : month.trimmed();
    return year.trimmed() + QStringLiteral("年") + m + QStringLiteral("月");
}

} // namespace reports
