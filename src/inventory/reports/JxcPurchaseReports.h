// The purchase reports of the inventory report window: summaries and details of purchases (J02) and
// purchase returns (J04) by supplier, item and staff member, the purchase order list and the unpaid
// purchase documents. Each registers itself under its title; amounts are summed in whole cents.
#pragma once

class FrmReport;

namespace JxcPurchaseReports {

void ReportCgGYSghhzb(FrmReport& report); // 供应商供货汇总表
void ReportCgGYSghmxb(FrmReport& report); // 供应商供货明细表
void ReportCgSPCGhzb(FrmReport& report);  // 商品采购汇总表
void ReportCgSPCGmxb(FrmReport& report);  // 商品采购明细表
void ReportCgYWYCGhzb(FrmReport& report); // 业务员采购汇总表
void ReportCgYWYCGmxb(FrmReport& report); // 业务员采购明细表
void ReportCgCGDDB(FrmReport& report);    // 采购订单
void ReportCGWFDJ(FrmReport& report);     // 采购未付单据

} // namespace JxcPurchaseReports
