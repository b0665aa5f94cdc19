// The stock reports of the inventory report window: the warehouse stock detail ledger (one item after
// another, or item by item with paging), the goods location list and the three production material
// reports. Each registers itself as the builder of its title.
#pragma once

class FrmReport;

namespace JxcStockReports {

void DetailLedger(FrmReport& report);       // 仓库库存明细表
void GoodsLocation(FrmReport& report);      // 商品货位表
void ProductionUse(FrmReport& report);      // 生产领用统计表
void RequisitionSummary(FrmReport& report); // 生产领料汇总表
void RequisitionDetail(FrmReport& report);  // 生产领料明细表

} // namespace JxcStockReports
