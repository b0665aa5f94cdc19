// Reading a voucher into the entry windows and finding the voucher to browse to: the marked rows of
// the voucher table (or a module's draft), the hand-over mark, the next number of a word and month,
// and the neighbours of a number. The table is xpzk, or xpzk_Next while next year is entered.
#pragma once

#include "platform/jet/Jet.h"
#include "vouchers/store/VoucherEntryModel.h"

#include <QHash>

#include <QString>
#include <optional>

namespace voucherentry {

// Loads the rows marked Sign = True, or the lsxpzk rows of the module key when it is not empty, in the
// numeric order of Fcash. Sets foreignMode when a row carries a foreign amount. Returns the row count;
// with no row the header keeps its values and the lines stay as they are.
int PassData(const QString& moduleKey, VoucherHeader& header, VoucherLine& lines, bool& foreignMode);

// Whether the voucher the operator marked still has rows in the voucher table.
bool MarkedVoucherStored();

// The rows an entry window loads, in line order: the module's draft in lsxpzk when the key is not
// empty, else the voucher the operator marked (VoucherMarks).
QString HandedOverRowsSql(const QString& moduleKey);

// The row readers both loaders share. Currency names (bibie.biming) by code.
QHash<QString, QString> CurrencyNames();
// The header values from a row of the voucher; StoredModule only for a stored voucher, not a draft.
void ReadHeader(const jet::RecordsetPtr& rs, bool draft, VoucherHeader& header);
// A row into slot i: account, item category, flags, price, quantity, settlement, rate and currency.
void ReadLineDetails(const jet::RecordsetPtr& rs, int i, const QHash<QString, QString>& currencies, VoucherLine& lines);
// ReadLineDetails with the line's own summary, contract, amounts and foreign amount; foreignMode is
// set by a foreign amount.
void ReadLine(const jet::RecordsetPtr& rs, int i, const QHash<QString, QString>& currencies, VoucherLine& lines,
              bool& foreignMode);

// The digest of the marked voucher's stored rows into LoadedDigest, or none for a module's draft.
void TakeLoadedDigest(bool draft, VoucherHeader& header);

// Marks the voucher (month, word, number) as the one to open (VoucherMarks).
void MarkVoucher(const QString& month, const QString& word, const QString& number);

// The greatest number of the word in the month plus one, "1" when there is none.
QString NextVoucherNumber(const QString& word, const QString& month);

// The smallest and the greatest number of the word in the month; 0 when there is none.
qint64 MinVoucherNumber(const QString& word, const QString& month);
qint64 MaxVoucherNumber(const QString& word, const QString& month);

// The nearest existing number below / above the given one, up to the bound; none when no voucher
// lies between.
std::optional<qint64> PreviousVoucherNumber(const QString& word, const QString& month, qint64 from, qint64 min);
std::optional<qint64> NextExistingVoucherNumber(const QString& word, const QString& month, qint64 from, qint64 max);

// The current period's year and month from the book's settings, or from the next-year date.
void CurrentPeriod(QString& year, QString& month);

} // namespace voucherentry
