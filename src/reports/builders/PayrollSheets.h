// The payroll sheet and payroll summary in the report window: the work table [L Temp] that the
// payroll output window computed, laid out with amounts, coloured total rows and, for a sheet grouped
// by department, a view of one department at a time.
#pragma once

#include <QString>

class PUB_Report;
namespace jet { class Recordset; }
namespace ui { class FlexGrid; }

namespace PayrollSheets {

inline const QString kAllDepartments = QStringLiteral("ALL DEPT.");

void BuildPayrollSheet(PUB_Report& report);
void BuildPayrollSummary(PUB_Report& report);
// One department's rows of the sheet, or all for "ALL DEPT.", then the columns fitted.
void ShowPayrollDepartment(PUB_Report& report, const QString& department);
void FlipSwitch(PUB_Report& report);
void Flip(PUB_Report& report, int direction);

// The rows laid out: grouped marks every "合 计" row, otherwise the last row is the grand total.
void FillPayrollGrid(ui::FlexGrid& grid, jet::Recordset& rows, bool grouped);
void FillPayrollSummaryGrid(ui::FlexGrid& grid, jet::Recordset& rows);

} // namespace PayrollSheets
