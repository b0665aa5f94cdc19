// The posting of a month's vouchers into the balances of qpyeyjlj, as the posting wizard VCH_gz runs
// it: the period tests, the checks of the unposted lines, and in one transaction the carry of the
// previous closing balances, the asset changes, the month's sums per posting account, the marking of
// the lines and the recomputation of item accounts and parents.
//
// A month's life:  open --posting (any number of times)--> open --month-end closing--> closed.
// A closed month, or one whose previous month is open (except the book's start month and January),
// takes no posting.
#pragma once

#include "platform/vb/vb.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class MonthBalances;

// The month's unposted sums of one posting account (an account or an auxiliary sub-account).
struct PostingSum {
    QString account;
    vb::Cents debit, credit;
    vb::Scaled quantityDebit, quantityCredit;
    vb::Cents foreignDebit, foreignCredit;
};

class PostingRun {
public:
    enum class Continuity { Stop, Warn, Allow };
    enum class Outcome { Posted, Refused, Cancelled };
    // Shows the percentage reached; returns false when the user has asked to cancel.
    using Progress = std::function<bool(int percent)>;

    // Reads the period, the code structure and the quantity decimals from qpls.
    PostingRun();

    // The period tests; the first that fails shows its message and gives false.
    bool CheckPeriod();
    // The sums, the audit and the numbering of the month's unposted lines; a failure shows its message.
    // That every line's account has a balance row is checked inside the posting's transaction.
    bool CheckBeforePosting(Continuity rule);
    // Whether the fixed-asset cards take part: GdzcInitialize started at or before the period.
    bool AssetStepOn() const;

    // The checks and their questions, then every step in one transaction over the lines the checks
    // read. Refused when a check failed (the book is untouched); Cancelled when progress asked to stop
    // (the transaction is rolled back).
    Outcome Post(Continuity rule, const Progress& progress);

    // kmjs and the code length up to each level, from qpls.
    void ReadCodeStructure();
    // "#0" or "#0." and the quantity decimals.
    QString QtyFormat() const;
    QString FormatSL(const QVariant& quantity) const;
    QString QtyFormatLiteral() const;

    const std::vector<PostingSum>& PostingSums() const { return sums_; }
    int Month() const { return month_; }
    QString PeriodKey() const { return periodKey_; }

private:
    Outcome postInTransaction(const Progress& progress);
    bool readSumsAndScan(Continuity rule);
    bool takeScannedLines();
    bool refuseUnknownAccounts(const MonthBalances& balances);
    void CarryPreviousClosing();
    void markLinesPosted();
    QString monthSelection() const;

    int year_ = 0;
    int month_ = 0;
    int previous_ = 0;
    int startYear_ = 0;
    int startMonth_ = 0;
    QString periodKey_;
    int levels_ = 1;
    std::array<int, 6> levelLength_{};
    int quantityDecimals_ = 0;
    std::vector<PostingSum> sums_;
    // the lines the checks passed in the order read: rowid, and every cell as it was read
    std::vector<std::pair<qint64, QByteArray>> scanned_;
    std::optional<qint64> scanStamp_; // the book's change stamp taken before they were read
    std::vector<qint64> taken_;      // those of them still unchanged in the transaction: summed and marked
    bool takenAsScanned_ = false;    // nothing changed since the scan: the month's selection is exactly taken_
    bool monthPosted_ = false;       // a line of the month was posted before, as the last read found
    bool allKeyed_ = false;          // every scanned line holds the month's period key
    std::optional<QString> refusal_; // why the transaction was given up, shown after it
};
