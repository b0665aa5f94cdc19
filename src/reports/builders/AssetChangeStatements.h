// "固定资产变动情况表" (the period's opening balance, movements and closing balance of cost and
// accumulated depreciation per asset, by category) and its detail variant "固定资产变动情况明细表"
// (one row per posted change record).
#pragma once

class PUB_Report;

namespace AssetReports {

void BuildAssetChangeStatement(PUB_Report& report);
void BuildAssetChangeDetail(PUB_Report& report);

} // namespace AssetReports
