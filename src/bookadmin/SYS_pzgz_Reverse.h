// "反过账": returns the current month's vouchers to the unposted state and takes their effect out of
// the balances (and, with the fixed assets in use, out of the month's asset cards).
#pragma once

#include "bookadmin/ReversalWindow.h"

class SYS_pzgz_Reverse : public ReversalWindow {
    Q_OBJECT
public:
    explicit SYS_pzgz_Reverse(QWidget* parent = nullptr);

    void cmdFinish_Click();


private:
    // The month's closed-state tests; the message of the first that fails, or empty.
    static QString refusal(const Period& period);
};
