// The printable lists of the inventory master data: item categories, items with their costing
// method and ledger accounts, and warehouses.
#pragma once

#include <QString>

class PUB_Report;
namespace ui { class FlexGrid; }

namespace InventoryLists {

void MelodyPlacejxcchlb(ui::FlexGrid& grid);
void MelodyPlacejxcchdm(ui::FlexGrid& grid);
void MelodyPlacejxccfdd(ui::FlexGrid& grid);

void JXCCHLB(PUB_Report& report);
void JXCCHDM(PUB_Report& report);
void JXCCFDD(PUB_Report& report);

// The name of a costing method code ("F06" → "计划成本法"); empty for any other code.
QString CheckJJFS(const QString& code);

} // namespace InventoryLists
