// Numbers as the document forms show them: quantities, prices and rates with the module's decimals,
// and a line's amounts worked out from them. (A numeric cell of the sheet is typed by the amount box's
// rules, ui::AmountText.)
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/vb/vb.h"

#include <optional>

namespace KvJxc {

// The decimals set for the module: "sl" quantities, "dj" unit prices, "bhsdj" prices without VAT;
// 0 when the settings have no row or the value is Null; nullopt for any other kind.
std::optional<int> GetDecimals(const QString& kind);

// "###0", "###0.0" … "###0.000000000"; empty for d outside 0 to 9.
QString NumberFormat(int decimals);
// A plain number text ("-12.5", blanks around it) read exactly to d decimals, half away from zero;
// nullopt for any other text or value. A plain number past the range of vb::Scaled's 128-bit units
// (about 1.7 × 10^38 units) raises overflow (6): it is refused rather than kept with other digits.
std::optional<vb::Scaled> PlainNumber(const QVariant& value, int decimals);
// The value in the format of d decimals; empty for d outside 0 to 9. A plain number text keeps every
// digit, however many.
QString FormatDecimals(const QVariant& value, int decimals);
// A line's quantity × price to the cent, and that times a rate in percent (its VAT), each rounded once
// half away from zero: plain number texts are read digit for digit; any other text as Val reads it.
vb::Cents LineAmount(const QString& quantity, const QString& price);
vb::Cents LineVat(const QString& quantity, const QString& price, const QString& ratePercent);
// A line's unit price or cost, amount / quantity rounded once to the decimals; nothing for a zero quantity.
std::optional<vb::Scaled> LineUnitPrice(vb::Cents amount, const QString& quantity, int decimals);
// A price with VAT from the price without it, price × (1 + rate / 100), and back; rounded once to the
// decimals. Nothing back for a rate of −100 %, which has no price without tax.
vb::Scaled PriceWithVat(const QString& netPrice, const QString& ratePercent, int decimals);
std::optional<vb::Scaled> PriceWithoutVat(const QString& price, const QString& ratePercent, int decimals);
// A stored amount in yuan as the sheet's amount cell holds it: whole cents, half away from zero, at
// least three digits ("000" for zero), digit for digit.
QString AmountCell(const QString& yuan);
// As FormatDecimals, but empty when the value is 0, so that zero cells stay blank.
QString FormatNonZero(const QVariant& value, int decimals);
// A minus typed after the first character moves to the front ("12.5-" → "-12.5", also in text);
// the result is formatted with d decimals.
QString NormalizeNumber(QString& text, int decimals);
// The digits and points of the text in their order, behind a "-" when the text starts with one.
QString KeepNumberChars(const QString& text);

// The decimals of a cell's text: the characters after its first ".", 0 without one.
int DecimalsOfText(const QString& text);
// The decimals a number column of a stored document shows: the book's, and never fewer than any of
// its stored values has (at most 9), so that saving the document unchanged keeps every stored digit.
int ShownDecimals(int bookDecimals, const QStringList& stored);

} // namespace KvJxc
