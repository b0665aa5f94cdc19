// The month's depreciation: each candidate asset's amount, rate and finish date in the month's card
// table, and one transfer voucher of source "FD" debiting the expense accounts and crediting the
// first 累计折旧 account.
//
// The amounts, the finish dates and the voucher are written in one transaction: an asset reaching its
// end is stamped (gdzcbf) only together with the voucher that charges its last amount. A voucher of
// the period deleted later leaves stamps behind; the next run of the period, which only starts while
// no FD voucher of the period exists, clears the stamps it finds dated with the period date and set
// during the month, so the same assets are charged again.
#pragma once

#include "platform/jet/Jet.h"

#include <QString>
#include <functional>

class DepreciationRun {
public:
    struct Options {
        QString word;        // voucher word; blank takes the first transfer word
        QString summary;     // blank gives "结转折旧费用"
        QString attachments; // digits of 附单据
        QString userItem1;
        QString userItem2;
    };

    enum class Outcome { Booked, NothingToDepreciate, AccountRefused, AssetRefused, Cancelled };

    // Called between rows with the percentage of the progress bar; answers false to cancel the run.
    using Progress = std::function<bool(int percent)>;

    // Reads the period from the book's settings row.
    DepreciationRun();

    // Runs and shows the run's own messages once its transaction has ended; a cancelled run leaves
    // nothing written.
    Outcome Run(const Options& options, const Progress& progress = {});

    // Voucher word and number of the last booked voucher.
    QString Word() const { return word_; }
    int Number() const { return number_; }

    // The words a depreciation voucher may take: m4box rows of type 记帐凭证 or 转帐凭证, in table order.
    static QStringList TransferWords();
    // The expense accounts of every asset of the month against the chart; shows the first refusal.
    bool CheckExpenseAccounts() const;
    // The month's candidates whose method would divide by zero: a sum-of-years or declining-balance
    // asset without months of life, a workload asset without total workload. Shows them all, one line
    // each, and answers false when there is one.
    bool CheckAssetsCanBeDepreciated() const;
    // 1 + the last serial number of the month.
    int NextSerialNumber() const;
    // The word's number of the month in m4box back to the highest number stored.
    static void ResetVoucherNumber(const QString& word, int month);
    // The window's 中断 outside a run: the period's depreciation vouchers (module FD) deleted and the
    // word's number set back, in one transaction.
    static void DiscardVouchers(const QString& word, long period, int month);

private:
    struct Row;
    // A message of the run: empty text when there is none.
    struct Message {
        QString text;
        int icon = 0;
    };
    static bool shown(const Message& refusal);
    Outcome runOnce(const Options& options, const Progress& progress, Message& message);
    Message assetRefusal(jet::Recordset& rows) const;
    Message expenseAccountRefusal() const;
    QString candidateRows() const;
    jet::RecordsetPtr candidates(int type) const;
    bool anyQualifies(jet::Recordset& rows) const;
    void clearStampsOfDeletedVoucher() const;
    bool computeAmounts(jet::Recordset& cards, const Progress& progress);
    bool bookVoucher(const Options& options, const Progress& progress);

    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    QString table_;
    QString periodKey_;
    QString periodDate_;
    QString word_;
    int number_ = 0;
};
