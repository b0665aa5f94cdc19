// Whether the printer page, with the margins and fonts of a report's settings, can hold its table:
// every row with the header rows, the header line of company and date, every column, the margins.
#pragma once

#include "reports/GridPrintEngine.h"

namespace reports {

// The message of the first check that fails ("页面高度太小！", "页面宽度太窄！", "左边界超宽！",
// "左右边界超出页面设置大小！"), or an empty text when the page holds the table. Page sizes in twips.
QString pageFitProblem(const GridSnapshot& grid, const GridReportSettings& settings, double pageWidthTwips,
                       double pageHeightTwips, const QString& companyText, const QString& dateText);

// The date of a printed page: the year, "年", the month (with two digits or without a leading zero)
// and "月".
QString pageDateText(const QString& year, const QString& month, bool twoDigitMonth);

} // namespace reports
