// What the fixed-asset reports share: the period chosen in the report window, its card table and
// period key, the posted depreciation voucher test and the labels of the summary rows.
#pragma once

#include "reports/builders/ReportGrid.h"

#include <QString>
#include <QStringList>

class PUB_Report;

namespace AssetReports {

inline const QString kSubtotal = QStringLiteral("   小  计 ");
inline const QString kGrandTotal = QStringLiteral("   总  计 ");

// The month shown in the period box (1 to 12).
int Period(const PUB_Report& report);
// gdzc1 … gdzc12, bracketed.
QString CardTable(int period);
// qpls.iJ, the book year.
QString BookYear();
// The book year followed by the month in two digits, as xpzk and gdzcmxb keep fperiod.
QString PeriodKey(int period);
// Whether xpzk holds a posted depreciation voucher of the period key.
bool DepreciationPosted(const QString& periodKey);
// lbmc of gdzclbb in stored order.
QStringList Categories();
// Title into the window caption and the title label.
void SetTitle(PUB_Report& report, const QString& title);

} // namespace AssetReports
