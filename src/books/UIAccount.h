// What the book windows share of the drill-down between books: the opening row's caption
// (books/store/OpeningCaption), the detail accounts of an account, and opening the detail ledger of
// one of them.
#pragma once

#include "books/store/OpeningCaption.h"

#include <QString>
#include <QStringList>

class QListWidget;

namespace UIAccount {

// The distinct line codes of xpzk beginning with the code in the months, each listed as code, "--"
// and name and shown; with none the array and the list stay as they were.
void GetDetailAccounts(const QString& code, int firstMonth, int lastMonth, bool quantityOnly, QStringList& codes,
                       QListWidget* list);

// The distinct codes of the voucher's other lines, listed and shown as GetDetailAccounts does;
// nothing for an empty number.
void GetContraAccounts(const QString& month, const QString& word, const QString& number, const QString& code,
                       QStringList& codes, QListWidget* list);

// Opens the detail ledger of the account over the months, or reloads it when it is open; the
// account's first line decides the standard or the foreign-currency window, and its item class and
// item narrow the ledger. Nothing when the account has no lines.
void OpenDetailLedger(const QString& code, int firstMonth, int lastMonth);

// Marks the voucher's lines in xpzk (Sign, every other line cleared) and shows it read-only in the
// entry window of its word's type; nothing for an empty number.
void OpenVoucher(const QString& month, const QString& word, const QString& number);

} // namespace UIAccount
