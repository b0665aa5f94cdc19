// The opening asset cards (gdzc0, or the table the opening list names) as the opening list deletes
// them: the card row the list showed is compared, inside the delete, with the stored one.
#pragma once

#include "platform/vb/vb.h"

#include <array>
#include <optional>

#include <QByteArray>
#include <QString>

namespace OpeningCards {

// Every column of one card, in table order: the statement whose digest equals that of the list's row
// (loadedrecord::RowDigest over the same columns).
QString CardSql(const QString& table, const QString& code);
// Deletes the card and its equipment. Refused, deleting nothing, when the card is gone
// (kCardGoneMessage) or another operator changed it since the list showed it. When no card is
// left, the opening totals kept in qpls are set to zero.
QString DeleteCard(const QString& table, const QString& code, const QByteArray& listed);

// The opening totals the list shows, kept in qpls for the check against the ledger's opening figures:
// asset1 the cost, asset2 and asset3 its debit and credit, asset4 the depreciation, asset5 and asset6
// its debit and credit. A total left empty is not written.
using LedgerTotals = std::array<std::optional<vb::Cents>, 6>;
void StoreLedgerTotals(const LedgerTotals& totals);

inline const QString kCardGoneMessage = QStringLiteral("没有该固定资产！");

} // namespace OpeningCards
