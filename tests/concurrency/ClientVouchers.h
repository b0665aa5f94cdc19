// The voucher the client programs save again and again: 记 of March 2024, cash against income.
#pragma once

#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherLoading.h"
#include "vouchers/store/VoucherSave.h"

namespace clientvouchers {

inline voucherentry::VoucherHeader MarchHeader()
{
    voucherentry::VoucherHeader header;
    header.CredenceWord = QStringLiteral("记");
    header.VoucherYear = QStringLiteral("2024");
    header.ue = QStringLiteral("3");
    header.VoucherDay = QStringLiteral("10");
    return header;
}

// Cash debited with the summary on the first line, income credited on the second.
inline voucherentry::VoucherLine CashAgainstIncome(const QString& summary, qint64 cents)
{
    voucherentry::VoucherLine out;
    out.RedimArray();
    const QStringList codes{QStringLiteral("1001"), QStringLiteral("6001")};
    for (int i = 0; i < 2; ++i) {
        out.Abstract[i] = i == 0 ? summary : QString();
        out.AccoutCode[i] = codes[i];
        out.AccoutName[i] = ACCT_Pub::GetAccountFullNameText(codes[i]);
        out.BorrowMoney[i] = i == 0 ? voucherentry::CentsText(cents) : QStringLiteral("00");
        out.LendMoney[i] = i == 1 ? voucherentry::CentsText(cents) : QStringLiteral("00");
    }
    return out;
}

struct LoadedVoucher {
    voucherentry::VoucherHeader header;
    voucherentry::VoucherLine lines;
};

// The stored voucher 记 of March as the entry window loads it: marked, read, its number kept as the
// one loaded.
inline LoadedVoucher LoadMarchVoucher(const QString& number)
{
    LoadedVoucher loaded;
    loaded.header = MarchHeader();
    loaded.lines.RedimArray();
    voucherentry::MarkVoucher(loaded.header.ue, loaded.header.CredenceWord, number);
    bool foreign = false;
    voucherentry::PassData({}, loaded.header, loaded.lines, foreign);
    loaded.header.LoadedVnumber = loaded.header.Vnumber;
    return loaded;
}

} // namespace clientvouchers
