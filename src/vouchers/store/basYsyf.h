// The write-off store of the current accounts: which voucher lines of a receivable or payable account
// are settled against which, kept in hexiao_guanxibiao, with the lines of earlier years that still
// take part in an open write-off kept in old_xpzk. None of these routines opens a transaction; the
// callers that write more than one statement run them inside their own.
#pragma once

#include <QString>

namespace basYsyf {

// A voucher line as the write-offs name it. The opening pseudo-line of an account is word "0",
// number "0", year 1980, month 1, line "0".
struct LineKey {
    QString word;
    QString number;
    QString year;
    QString month;
    QString line;

    static LineKey opening();
    // Texts compared as the engine compares them: trimmed, without regard to case, months as numbers.
    QString normalized() const;
};

// The result of the last GetWrittenOffTotal: whole cents as text ("##0").
extern QString WrittenOffTotal;

// The total settled on the line in the account, whole cents; a line settled by itself counts once.
QString GetWrittenOffTotal(const QString& word, const QString& number, const QString& year, const QString& month,
                           const QString& line, const QString& accountKey);

// "*" when the line is fully written off, else empty. Debit and credit are the line's cents (empty
// when none); the remaining amounts start as copies of them and keep the sign of the line's amount.
QString GetLineWriteOffState(const QString& accountKey, const QString& word, const QString& number,
                             const QString& dateText, const QString& line, const QString& debit,
                             const QString& credit, QString& remainingDebit, QString& remainingCredit);

// Before a voucher is rewritten: every relation in which one of its lines stands, on either side.
void DeleteWriteOffsOfVoucher(const QString& number, const QString& word, const QString& month, const QString& year);

// The voucher's new number is base + offset, in the relations and in a bad-debt provision record.
void RenumberVoucherInWriteOffs(const QString& word, const QString& oldNumber, const QString& month, int offset,
                                int base);

// Year end, before the year's vouchers leave xpzk: keeps in old_xpzk exactly the lines of write-off
// groups that are still open and drops the relations of the settled groups.
void RebuildWriteOffs();

// Reads the book's start month and keeps nothing: year-end posting calls it after the new year begins.
void GetBookStartMonth();

enum class BadDebtAnswer { NothingAsked, Stop, GoOn };
// Before December is closed: asks when current accounts are on and no provision was made.
BadDebtAnswer CheckBadDebtBeforeClosing();

// Month-end closing of the month before the start of current-account management: the opening
// write-off amounts become that month's closing balances, and changed openings lose their write-offs.
void RefreshOpeningWriteOffs();

// Switching current accounts on: every account's opening write-off amount is the previous closing.
void UpdateOpeningWriteOffState();

} // namespace basYsyf
