// The writers of the current-account write-offs (hexiao_guanxibiao): a line settled against marked
// lines, and one relation deleted from the history. A line is never settled beyond what is open on it
// as stored when the save runs: the check reads the stored lines and relations inside the writing
// transaction, so two operators writing off the same pair cannot both succeed.
#pragma once

#include "vouchers/store/basYsyf.h"

#include <QString>
#include <optional>
#include <vector>

namespace WriteOffs {

// A line as the write-off window shows it: its key (the opening pseudo-line is basYsyf::LineKey::opening),
// its amounts and the remaining amounts the window computed, whole cents as text (empty for none).
struct ShownLine {
    basYsyf::LineKey key;
    QString summary;
    QString debit, credit;
    QString remainingDebit, remainingCredit;
};

struct Settlement {
    QString account;  // Facctid: account code, or code "-" item code
    QString category; // the account's item category and item code, empty for a plain account
    QString itemCode;
    QString accountCode;
    QString xDate; // the x line's date as the ledger wrote it, "2024-5-10"
    ShownLine x;
    qint64 xRemainder = 0; // what the window means to settle of the x line, cents (its sign ignored)
    std::vector<ShownLine> marked; // the marked candidates in page order
    QString year, month, day;      // the write-off date
    QString currency;
};

// Writes one relation per settled pair in page order until the x line's remainder is used up, in one
// retrying transaction. Refuses, writing nothing, when a line is no longer stored as shown or when the
// pairs of the save would settle more on a line than is open on it as stored now; the refusal names
// that stored amount. Gives the refusal, empty once written.
QString Settle(const Settlement& settlement);

// What is open on a line as stored, cents: its amount's absolute value less what its relations in
// the account settle. nullopt when the line is not stored (any more) with the shown amount.
std::optional<qint64> StoredOpen(const QString& account, const ShownLine& line);

// The line as stored now, for the write-off window to settle from: its debit and credit and what is
// open on it (its remaining amounts, with the amount's sign), cents as text; the opening pseudo-line
// holds the account's opening write-off amount, on the debit side when openingOnDebit. The summary is
// left empty. nullopt when the line is not stored (any more).
std::optional<ShownLine> StoredLine(const QString& account, const basYsyf::LineKey& key, bool openingOnDebit);

// A relation as the history read it, its sides as stored.
struct StoredRelation {
    basYsyf::LineKey x;
    basYsyf::LineKey y;
};
// Deletes every relation between the two sides, matched on the stored texts. Gives the refusal
// (nothing stored between them any more), empty once deleted.
QString DeleteRelation(const StoredRelation& relation);

// The refusals, as the windows show them.
QString NotStoredMessage(const ShownLine& line);
QString OverSettledMessage(const ShownLine& line, qint64 open);
inline const QString kRelationGoneMessage =
    QStringLiteral("这条核销关系已被其他用户删除，请重新打开核销资料！");

} // namespace WriteOffs
