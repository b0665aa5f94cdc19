// Small readings shared by the quantity and foreign-currency books: stored texts, whole cents,
// quantities as text, a currency's code by its name and the suffix of the opening columns.
#pragma once

#include "books/store/BookCells.h"
#include "platform/vb/vb.h"

#include <QString>
#include <QVariant>

namespace books::variants {

bool isNull(const QVariant& v);
// A stored value as text, empty for Null.
QString text(const QVariant& v);
// The trimmed stored text, as a quantity, price or rate is shown "as stored".
QString storedText(const QVariant& v);
// A stored amount in whole cents (Val times 100, half away from zero); Null counts 0.
qint64 cents(const QVariant& v);
// Whole cents as number text, empty for Null.
QString centsText(const QVariant& v);
// A stored quantity exactly, at the book's quantity decimals (Val's reading rounded once, half away
// from zero); Null counts 0. Quantities add as these, never as doubles.
vb::Scaled quantity(const QVariant& v, int decimals);
// A computed quantity as a stored one shows: its digits, without zeros at the end of the decimals.
QString quantityText(const vb::Scaled& value);
// The bbdm of the bibie row named so, empty when there is none.
QString CurrencyCodeOf(const QString& currencyName);
// "13" (the year opening) for a range from January, else the month before the range.
QString OpeningPeriod(int firstMonth);

// The four export fields of an amount group: "(currency)借方", "贷方", "借贷方向", "余额" from column first on.
std::vector<ExportColumn> CurrencyFields(const QString& currency, int first);
// The standard currency's name in its field names: with a blank before it when both names are the
// same, so that the two groups' fields stay apart.
QString StandardFieldCurrency(const QString& standard, const QString& foreign);

} // namespace books::variants
