// Undoing the inventory posting of a month, so that its documents can be changed and posted again.
#pragma once

namespace Kv_Jxc {

// In one transaction: the month's cost layers become those it began with (the month before, or the
// year opening "13" for January); issue costs, posted marks and the issue totals of the month's
// documents are cleared; material-return lines priced by costing ("PVQ") lose price and amount and
// the returns' totals are summed again. With undoCarryForward the month's cost carry-forward rows of
// both kinds go too, with their inventory vouchers (rows tagged 进销存 only) and the documents'
// carry-forward marks. The caller checks that the month may be undone.
void ResetPosting(int year, int month, bool undoCarryForward);

} // namespace Kv_Jxc
