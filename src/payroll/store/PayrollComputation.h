// The payroll computation run from what the book stores, for a window other than the definition
// window (the allocation wizard's 重新计算工资): the item list, the formula text and the decimals of
// number items that the definition window keeps.
#pragma once

#include "payroll/store/PayrollFormula.h"

#include <optional>

namespace PayrollComputation {

// Runs the stored formulas in one transaction: on a fault nothing of the run stays and the fault is
// returned. A book without formulas computes nothing.
std::optional<PayrollFormula::Fault> RecomputeStoredWages();

} // namespace PayrollComputation
