// "固定资产折旧表" (every asset depreciated in the chosen period, by category) and its summary
// variant "固定资产折旧汇总表" (the year's depreciation per category over the posted months).
#pragma once

#include "platform/vb/vb.h"

#include <QString>

class PUB_Report;

namespace AssetReports {

void BuildDepreciationTable(PUB_Report& report);
void BuildDepreciationSummary(PUB_Report& report);
// The asset's depreciation of the year up to the period: its accumulated depreciation less what it
// held at the start of the year (or when it came into the module that year).
vb::Cents GetYearDepreciation(const QString& period, const QString& code, vb::Cents accumulated);

} // namespace AssetReports
