// Whole vouchers in xpzk (year 0) or xpzk_Next (any other year): audit and unaudit, counts, the next
// number and serial number, a voucher's source and state, the hand-over mark and the reversing copy.
// Stateless: an instance may be made, used once and dropped. Errors of the data layer reach the caller.
#pragma once

#include "platform/jet/Jet.h"

#include <QString>

class CVoucher {
public:
    int Check(int vchMonth, const QString& vchGroup, int vchNum, const QString& vchChecker, const QString& vchTableName);
    int Uncheck(int vchMonth, const QString& vchGroup, int vchNumber, const QString& vchTableName);
    // Vouchers counted by their line 1; a month below 1 counts the whole table.
    int GetTotal(int vchMonth, int vchYear);
    int GetMaxNumber(int vchMonth, const QString& vchGroup);
    int GetNextNumber(int vchMonth, const QString& vchGroup, int vchYear);
    int GetNextSerialNumber(int vchMonth, int vchYear);
    QString GetModule(int vchMonth, const QString& vchGroup, int vchNumber, int vchYear);
    // The flags keep what the caller passed when the voucher does not exist or the column is Null.
    void GetVoucherDTO(int vchMonth, const QString& vchGroup, int vchNumber, int vchYear, bool& hasChecked,
                       bool& hasPosted, bool& isFAAdded, bool& isPSSAdded);
    // Audits the month's unaudited lines of every preparer but the given one.
    int CheckAll(int vchMonth, const QString& Preparer, const QString& Checker, int vchYear);
    int UncheckAll(int vchMonth, int vchYear);
    // The reversing copy of a voucher under the word's next number, unaudited, unposted, without source.
    void WriteOff(int vchMonth, const QString& vchGroup, int srcNumber, int vchYear, const QString& vchPreparer,
                  const QString& vchExp);
    int SetSign(int vchMonth, const QString& vchGroup, int vchNumber, int vchYear);

private:
    static QString tableOf(int vchYear);
    static QString voucherCondition(int vchMonth, const QString& vchGroup, int vchNumber);
};
