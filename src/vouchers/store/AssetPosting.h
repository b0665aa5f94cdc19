// The fixed-asset work a posting carries into the month's asset cards (gdzc1 … gdzc12): the month's
// depreciation when its voucher is posted for the first time, and the additions, reductions and other
// changes of the change list gdzcmxb entered for the month. Runs inside the posting's transaction.
#pragma once

#include <QDate>
#include <QString>

class AssetPosting {
public:
    AssetPosting(int month, const QString& periodKey);

    void PostAssetChanges();

private:
    void postDepreciation();
    void postChanges();
    bool depreciationDue() const;

    int month_;
    QString periodKey_;
    QString cardTable_;
    QDate today_;       // the book's current date
    QDate periodStart_; // the first day of the current period
};
