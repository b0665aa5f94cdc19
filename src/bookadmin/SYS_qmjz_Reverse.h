// "反结账": reopens the last closed month. The period goes back one month (or December is reopened
// while its year-end posting is still due), the closing's carry-forward and closing record go, and so
// do the asset cards and inventory cost snapshot the closing made and the month's depreciation voucher.
#pragma once

#include "bookadmin/ReversalWindow.h"

class QLineEdit;

class SYS_qmjz_Reverse : public ReversalWindow {
    Q_OBJECT
public:
    explicit SYS_qmjz_Reverse(QWidget* parent = nullptr);

    void setPassword(const QString& password);
    void cmdFinish_Click();

private:
    // The period tests; the message of the first that fails, or empty.
    static QString refusal(const Period& period);
    static bool hasPostedInventoryDocument(const Period& period);

    QLineEdit* txtPassword_ = nullptr;
};
