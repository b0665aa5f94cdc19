// The data work of the wage-cost allocation wizard: the per-pair account set-up of categories and
// number items kept in GZ_FYFP, its checks, and the voucher that debits the expense accounts and
// credits the wages-payable accounts with each pair's sum over the staff of the category.
#pragma once

#include "vouchers/store/Kv_JxcVouchers.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class WageAllocation {
public:
    struct Side {
        QString account;
        QString klass;
        QString item;
    };
    struct Pair {
        Side expense;
        Side payable;
    };
    struct Options {
        QDate date;
        QString summary;
        QString word;
        QString userItem1;
        QString userItem2;
    };

    QStringList categories;
    QStringList items;
    QString periodYear;
    QString periodMonth;
    // The digest of the stored '科目' rows the set-up was read from.
    QByteArray loadedSetup;
    // The pair that the last failed check selected.
    int selectedCategory = 0;
    int selectedItem = 0;

    void LoadPeriod();
    void List_ZyLb();
    void List_GzXm();
    // Reads the stored '科目' rows into the set-up and keeps their digest in loadedSetup.
    void PassKjKm();
    Pair& pair(int category, int item);

    // The set-up checks with their messages; on a fault the pair is selected and false returned.
    bool CheckError();
    // Replaces the stored '科目' rows with the set-up, in one transaction, when they are still those
    // loaded (their digest, as PassKjKm took it); false (nothing changed, the refusal shown) on a
    // fault or when another operator changed the set-up since. loadedSetup is the saved set-up's after.
    bool Save_KjKm(const QByteArray& loaded);
    bool CheckYue(const QDate& date) const;
    bool IsRight(const Options& options) const;
    // The finish step after the period check: the question on an earlier allocation of the month, the
    // lines, the voucher-word rules and the writing. True when a voucher was written.
    bool Finish(const Options& options);

    // The merged voucher lines of the current payroll, or nothing (with its message) when the allocation ends.
    std::optional<std::vector<Kv_Jxc::VoucherLine>> GzPz(const Options& options);
    // The written voucher's number, or 0 when nothing was written; refused when the month no longer has
    // the allocationsSeen allocations it had when the person was asked.
    int WriteAllocationVoucher(const Options& options, const std::vector<Kv_Jxc::VoucherLine>& lines, int allocationsSeen);

private:
    bool checkSide(const Side& side, bool expense, int category, int item);
    // Selects the pair and keeps the refusal for the caller to show, once no transaction is open.
    bool refuse(int category, int item, const QString& ending, int icon);
    // The set-up checks without their message (kept in refusal_).
    bool setupIsRight();
    bool storeSetup(const QByteArray& loaded);
    void writeSetup();
    void showRefusal() const;
    bool applyWordRules(const Options& options, std::vector<Kv_Jxc::VoucherLine>& lines, QString& wordType);

    std::vector<std::vector<Pair>> setup_; // [item][category]
    QString refusal_;
    int refusalIcon_ = 0;
};
