// How the inventory reports read the numbers stored as text and write them back into their cells:
// amounts in whole cents, quantities as exact decimals, so that sums never drift.
#pragma once

#include "platform/vb/vb.h"

#include <QVariant>

namespace JxcReportFigures {

constexpr int kQuantityDecimals = 9;

// A stored number as Val reads it ("" and Null are 0), exactly where the text is a plain number.
inline vb::Cents amountOf(const QVariant& stored)
{
    if (const auto exact = vb::Cents::tryParse(stored))
        return *exact;
    return vb::Cents::fromDouble(vb::Val(stored));
}

inline vb::Scaled quantityOf(const QVariant& stored)
{
    if (const auto exact = vb::Scaled::tryParse(stored, kQuantityDecimals))
        return *exact;
    return vb::Scaled::fromDouble(vb::Val(stored), kQuantityDecimals);
}

// "##,##0.00", a zero amount an empty cell.
inline QString amountCell(const vb::Cents& amount) { return amount.isZero() ? QString() : amount.toGrouped(); }

} // namespace JxcReportFigures
