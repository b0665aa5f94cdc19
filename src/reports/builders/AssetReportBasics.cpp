/*
 * Turns the report window's chosen month and the book year in qpls into the table names and period
 * keys the asset reports query by, and runs their shared lookups.
 */
#include "reports/builders/AssetReportBasics.h"

#include "core/mdlDAO.h"
#include "reports/PUB_Report.h"

#include <QComboBox>
#include <algorithm>

namespace AssetReports {

// A text that is no number converts to 0 and so becomes 1, and 13 becomes 12, so a card table
// number stays within 1 to 12.
int Period(const PUB_Report& report) { return std::clamp(report.cmbkjqj().currentText().toInt(), 1, 12); }

QString CardTable(int period) { return QStringLiteral("[gdzc%1]").arg(period); }

QString BookYear()
{
    return mdlDAO::GetScalar(QStringLiteral("SELECT iJ FROM qpls")).toString().trimmed();
}

// Year 2005 and month 3 give "200503"; the year is queried anew on each call.
QString PeriodKey(int period) { return BookYear() + QStringLiteral("%1").arg(period, 2, 10, QLatin1Char('0')); }

bool DepreciationPosted(const QString& periodKey)
{
    return mdlDAO::RecordExists(QStringLiteral("xpzk"), QStringLiteral("Fmodule = 'FD' AND fposted <> 0 AND fperiod = ")
                                                            + mdlDAO::QuoteSql(periodKey));
}

QStringList Categories()
{
    QStringList names;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lbmc FROM gdzclbb")); !rs->eof(); rs->moveNext())
        names << reportgrid::Text(rs->field(0));
    return names;
}

void SetTitle(PUB_Report& report, const QString& title) { report.setReportTitle(title); }

} // namespace AssetReports
