// What the report query and condition dialogs hand the inventory report window: one typed request.
// Codes and texts stay values here; a builder turns them into SQL only through the filters below,
// which quote every value, so nothing a user typed travels as SQL text.
#pragma once

#include <QString>
#include <QStringList>

// The conditions of the condition dialog (设置查询条件), each empty when not defined.
struct JxcReportConditions {
    QString partyTable; // "gys" (supplier) or "kehu" (customer)
    QString partyCode;
    QString docType;    // one type code chosen, e.g. "J04"
    QString salesman;   // staff code, compared with jxcgczb.jsra
    QString department; // department code, compared with jxcgczb.bm

    bool isEmpty() const { return partyCode.isEmpty() && docType.isEmpty() && salesman.isEmpty() && department.isEmpty(); }
};

struct JxcReportRequest {
    QString kind;       // "采购报表", "销售报表" or "库存报表"
    QString title;      // the report to build
    QString year;       // the book's period year
    QString periodFrom; // purchase and sales: first day "yyyy-MM-dd"; stock: first month "1" … "12"
    QString periodTo;   // the last day or month, never before the first
    QString itemFrom;   // lowest item code, empty for no bound
    QString itemTo;     // highest item code, empty for no bound
    QString category;   // item category code, empty for all
    QString warehouse;  // stock reports: warehouse code, empty for all
    bool paging = false;         // the stock detail ledger shows one item at a time
    QString productionOrder;     // 生产领用统计表
    JxcReportConditions conditions;

    // Condition fragments for a WHERE clause, each empty or one condition followed by " and ".
    QString partyFilter() const;
    // The chosen type, or the report's default set of types for the detail reports.
    QString docTypeFilter() const;
    QString salesmanFilter() const;
    QString departmentFilter() const;
    // The report's default set of document types, empty for reports without one.
    static QString DefaultDocTypes(const QString& title);

    // itemFrom ≤ column ≤ itemTo where given (text comparison).
    QString itemRangeFilter(const QString& column) const;
    // The column begins with the category code (a literal prefix test), empty without a category.
    QString categoryFilter(const QString& column) const;
    // Purchase and sales: the date column, as a date, between the two days inclusive.
    QString dateFilter(const QString& column) const;
    // Stock: the date column in the book's year and in the months periodFrom to periodTo.
    QString monthFilter(const QString& column) const;
    // Stock: the warehouse column equal to the warehouse, empty for all warehouses.
    QString warehouseFilter(const QString& column) const;
};
