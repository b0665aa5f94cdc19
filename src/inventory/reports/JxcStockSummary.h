// The warehouse stock summary (仓库库存汇总表) of the inventory report window: for each item of a
// category, the opening stock, the receipts and issues of a span of months and the closing stock, of
// one warehouse or of all, from posted documents and the month-end cost layers.
#pragma once

class FrmReport;

namespace JxcStockSummary {

void ReportKCHZB(FrmReport& report);

} // namespace JxcStockSummary
