// "折旧费用分配表": the depreciation charged in the chosen period, summed per expense account (and
// auxiliary item where the account keeps items), by the assets' department or by asset category.
#pragma once

class PUB_Report;

namespace AssetReports {

void BuildDeprAllocByDept(PUB_Report& report);
void BuildDeprAllocByCategory(PUB_Report& report);

} // namespace AssetReports
