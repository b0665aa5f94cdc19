// The opening asset cards (gdzc0, or the table the opening list names) as the card window saves them
// and the opening list deletes them: what the window loaded or the list showed is asked again of the
// stored rows inside the writing transaction.
#pragma once

#include "assets/store/CardReferences.h"
#include "platform/vb/vb.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace OpeningCards {

// Every column of one card, in table order: the statement whose digest equals that of the list's row
// (loadedrecord::RowDigest over the same columns).
QString CardSql(const QString& table, const QString& code);
// A card as the card window saves it.
struct SavedCard {
    QString table;
    bool modify = false; // a write-back of the card loaded under loadedCode, else a new card
    QString loadedCode;
    QString code; // the code the card is saved under
    // What the card names; of a write-back only what the user changed (what he left is not his to answer for).
    CardReferences::Names names;
    // The columns written with their values; of a write-back only those of the boxes the user changed,
    // so that another operator's change to the other columns stays.
    std::vector<std::pair<QString, QVariant>> columns;
};
// The refusal of a card code another card has.
QString CardCodeTakenMessage(const QString& code);
// Saves the card in one transaction, refused with nothing written when, of the stored rows, the card
// written back is gone from under its loaded code (loadedrecord::kChangedRecordMessage), the code is
// another card's, or something it names is gone (CardReferences::GoneRefusal). The equipment (gdzcfssb)
// follows a changed code; resetsEquipment also empties the operator's equipment being edited
// (lsgdzcfssb), made again of its empty rows after a new card. The refusal, empty once saved.
QString SaveCard(const SavedCard& card, bool resetsEquipment);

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
