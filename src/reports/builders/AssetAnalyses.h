// The analyses of the assets in service at the end of the chosen period: by usage state, the
// composition by category, and the value structure (depreciation and net value in cost).
#pragma once

class PUB_Report;

namespace AssetReports {

void BuildAssetUsageAnalysis(PUB_Report& report);
void BuildAssetComposition(PUB_Report& report);
void BuildAssetValueStructure(PUB_Report& report);

} // namespace AssetReports
