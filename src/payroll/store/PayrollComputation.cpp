// The payroll computation from the stored definition.
#include "payroll/store/PayrollComputation.h"

#include "core/mdlDAO.h"
#include "payroll/store/WageItems.h"
#include "platform/settings/Settings.h"
#include "platform/vb/vb.h"

#include <QtGlobal>

namespace PayrollComputation {

namespace {

QString storedFormulaText()
{
    if (!mdlDAO::TableExists(QStringLiteral("GZ Condition")))
        return {};
    // A Null condition is turned into an empty text, which the caller treats like a missing table:
    // nothing to compute.
    return vb::CStr(vb::Nz(mdlDAO::GetScalar(QStringLiteral("SELECT [Condition] FROM [GZ Condition]")), QString()));
}

// The decimals the definition window last confirmed, as it reads them.
int storedDecimals()
{
    const QString digits = settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("Wages"), QStringLiteral("ValidDigits"),
                                                QStringLiteral("2"));
    // Out-of-range settings are pulled to the nearest limit: "5" gives 2 and "-1" gives 0.
    return qBound(0, int(vb::Val(digits)), 2);
}

} // namespace

std::optional<PayrollFormula::Fault> RecomputeStoredWages()
{
    std::optional<PayrollFormula::Fault> fault;
    mdlDAO::runRetryingTransaction([&] {
        // The body may run again on a retry, so a fault from an earlier attempt must not survive
        // into this one.
        fault.reset();
        const QString text = storedFormulaText();
        if (text.trimmed().isEmpty())
            return true;
        fault = PayrollFormula::PayrollRun(WageItems::ReadItemList(), storedDecimals()).RunPayrollFormulas(text);
        // A fault makes the body return false, which keeps the partly computed wages from being
        // committed.
        return !fault;
    });
    return fault;
}

} // namespace PayrollComputation
