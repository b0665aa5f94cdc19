// The printable lists of the base data: chart of accounts, currencies, suppliers, customers,
// departments, staff and the items of a user-defined auxiliary category. The report window builds
// them whole; its filter window rebuilds them with the same header and rows, restricted to codes.
#pragma once

#include <QString>

class PUB_Report;
namespace ui { class FlexGrid; }

namespace BaseDataLists {

// The lists by the name of their print-settings row: "kjkm", "hb", "gys", "kehu", "bumen",
// "zhiyuan"; any other name is a user-defined category, whose text names its table.
QString CodeField(const QString& list);

// The header routines: the grid made one fixed header row with the list's columns.
void MelodyPlaceKjkm(ui::FlexGrid& grid);
void MelodyPlaceHb(ui::FlexGrid& grid);
void MelodyPlaceGys(ui::FlexGrid& grid);
void MelodyPlaceKehu(ui::FlexGrid& grid);
void MelodyPlaceBumen(ui::FlexGrid& grid);
void MelodyPlaceZhiyuan(ui::FlexGrid& grid);
void MelodyPlaceElse(ui::FlexGrid& grid, const QString& category);

// The list laid out afresh: its header, then one row per record of its source that meets the
// condition (an SQL condition on the source's fields; empty for all).
void FillList(ui::FlexGrid& grid, const QString& list, const QString& category, const QString& condition = {});

// The builders of the report window: title, then the whole list.
void BuildChartOfAccountsList(PUB_Report& report);
void BuildCurrencyList(PUB_Report& report);
void BuildSupplierList(PUB_Report& report, const QString& category);
void BuildCustomerList(PUB_Report& report, const QString& category);
void BuildDepartmentList(PUB_Report& report, const QString& category);
void BuildStaffList(PUB_Report& report, const QString& category);
void BuildUserCategoryList(PUB_Report& report, const QString& category);

// The category chosen in the auxiliary-items window that stays open under the report window.
QString ChosenCategory(const PUB_Report& report);

} // namespace BaseDataLists
