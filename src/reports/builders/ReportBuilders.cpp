// The report window's builders by report code. A builder's failure (a missing table or column of
// an old book) reaches the user as the shared error box and leaves the grid as far as it was built.
#include "core/mdlGlobal.h"
#include "reports/PUB_Report.h"
#include "reports/builders/BaseDataLists.h"
#include "reports/builders/InventoryLists.h"
#include "reports/builders/PUB_Report_Flag.h"
#include "reports/builders/PayrollSheets.h"

namespace reportbuilders {

using Build = void (*)(PUB_Report&);
using BuildForCategory = void (*)(PUB_Report&, const QString&);

void guarded(const std::function<void()>& build)
{
    try {
        build();
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void add(int code, Build build)
{
    PUB_Report::RegisterBuilder(code, [build](PUB_Report& report) { guarded([&] { build(report); }); });
}

void addForCategory(int code, BuildForCategory build)
{
    PUB_Report::RegisterBuilder(code, [build](PUB_Report& report) {
        guarded([&] { build(report, BaseDataLists::ChosenCategory(report)); });
    });
}

[[maybe_unused]] const bool registered = [] {
    for (int code = 0; code <= 8; ++code)
        add(code, &PUB_Report_Flag::Dispatch);
    addForCategory(9, &BaseDataLists::BuildSupplierList);
    add(10, &BaseDataLists::BuildChartOfAccountsList);
    add(11, &BaseDataLists::BuildCurrencyList);
    addForCategory(12, &BaseDataLists::BuildCustomerList);
    addForCategory(13, &BaseDataLists::BuildDepartmentList);
    addForCategory(14, &BaseDataLists::BuildStaffList);
    addForCategory(15, &BaseDataLists::BuildUserCategoryList);
    addForCategory(17, &BaseDataLists::BuildUserCategoryList);
    add(20, &PayrollSheets::BuildPayrollSheet);
    add(21, &PayrollSheets::BuildPayrollSummary);
    add(30, &InventoryLists::JXCCHLB);
    add(31, &InventoryLists::JXCCHDM);
    add(32, &InventoryLists::JXCCFDD);
    return true;
}();

} // namespace reportbuilders
