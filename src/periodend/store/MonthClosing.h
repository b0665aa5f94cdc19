// Month-end closing of the open book: the checks before it and the run that carries the month forward.
//
// A month's states:   open --(checks pass, run commits)--> closed
//                     open --(a refusal, a No, a cancel or an error)--> open, nothing written
// The run is one workspace transaction: balances of a month without posting, the asset roll, the
// year-to-date carry, the stock snapshot, the opening write-offs, the closed mark with the next month
// and the closing record all commit together or not at all. A closed month is never closed again.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class MonthClosing {
public:
    // Progress in per cent; answers false when the user cancelled.
    using Progress = std::function<bool(int percent)>;
    // Shows the expired assets and answers true when closing is to stop.
    using ClearingList = std::function<bool(const QStringList& lines)>;
    enum class Outcome { Closed, Cancelled, Refused };

    MonthClosing() { LoadClosingState(); }

    void LoadClosingState();
    bool IsClosed(int month) const { return month >= 1 && month <= 12 && closed_[size_t(month - 1)]; }
    int CurrentMonth() const { return month_; }
    QString CurrentYear() const { return year_; }
    QString PeriodCaption() const;

    // "记帐凭证第5号未过账" for each unposted or unaudited voucher of the month.
    QStringList ListUncheckedVouchers() const;
    // The refusals and questions before a closing, in order; true when the run may start.
    bool RunChecks(const QStringList& unchecked, const ClearingList& clearing);
    // Lines of the month's asset cards whose life has run out and that are not reduced.
    QStringList ListExpiredAssets() const;
    bool RollsAssets() const { return rollAssets_; }

    // The closing run. Progress is asked once more just before the commit, so a cancel pressed at any
    // point of the run is honoured; once it returns Closed nothing can be undone.
    // Cancelled: rolled back, nothing written. Refused (RefusalText says why): another operator closed
    // the month, is closing it, or saved a voucher of it that is not audited and posted, since the
    // checks ran. A database error is raised after the rollback. Does not compact: see CompactBook.
    Outcome Run(const Progress& progress);
    QString RefusalText() const { return refusal_; }
    // After a committed run: the book is closed, compacted and opened again.
    static void CompactBook();

    // Steps of the run, each inside the caller's transaction.
    // In a month without posting the balances and year-to-date sums of the previous period are
    // carried in first (carryBalances); then, before December, the year-to-date sums into the next month.
    static void CarryForward(int month, bool carryBalances);
    static void jxcjz(int month);
    static void MarkMonthClosed(int month);
    static void WriteClosingRecord(int month);

private:
    Outcome runOnce(const Progress& progress, int& month);
    bool refusePreviousMonthOpen() const;
    bool inventoryDocumentsUnposted() const;
    bool inventoryCostNotCarried() const;
    bool assetModuleInUse() const;
    bool depreciationMissing() const;

    std::array<bool, 12> closed_{};
    int month_ = 0;
    QString year_;
    QString startYear_;
    QString startMonth_;
    bool rollAssets_ = false;
    QString refusal_;
};
