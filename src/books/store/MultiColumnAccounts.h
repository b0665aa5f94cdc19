// What the multi-column books read of the chart: the accounts a multi-column dialog offers, the
// sub-accounts that become analysis columns, and the lines behind them.
#pragma once

#include "books/store/MultiColumnRows.h"

#include <QString>
#include <QStringList>
#include <functional>

class CErrorLabel;

namespace books::multicolumn {

// The error being handled, as its number, ":" and its description, in the dialog's error line.
void ShowErrorInLabel(CErrorLabel& label);

// "code----name" of every multi-column account (zb "多栏帐") with a real sub-account that has a balance
// brought forward into the year or any voucher line; with a category, only accounts with an auxiliary
// sub-account of it at some depth below them.
QStringList EligibleAccounts(const QString& category = {});

// The lines of xpzk up to the last month that the filter selects, in the order given.
// keep, when given, tests each line's full code (Facctid1).
std::vector<BookLine> ReadLines(const QString& filter, int lastMonth, const QString& order = {},
                                const std::function<bool(const QString&)>& keep = {});

// The cents of a stored amount; Null is none.
std::optional<qint64> OptionalCents(const QVariant& stored);

} // namespace books::multicolumn
