// The drill-down from a book's line row to its voucher, shown read-only.
#pragma once

#include <QString>

class XAccount;

namespace books {

// Marks the lines of the voucher (month, word, number) in xpzk and shows it read-only in its entry
// window; nothing for a row without a number (the opening and total rows).
void OpenVoucherOfRow(const QString& month, const QString& word, const QString& number);
// The same for the page's selected row: month, word and number stand in columns 0, 2 and 3.
void OpenVoucherOfPageRow(const XAccount& page);

} // namespace books
