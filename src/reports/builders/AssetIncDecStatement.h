// "固定资产增减表": the year up to the chosen period in two blocks: opening cost, increases and
// decreases by change method and the depreciation of the year; the year-end cost by category, the
// accumulated depreciation and the net value.
#pragma once

#include <QString>

class PUB_Report;

namespace AssetReports {

void BuildAssetIncDecStatement(PUB_Report& report);
// The first day of the month after the period, "yyyy-mm-dd".
QString CutOffDate(int year, int period);

} // namespace AssetReports
