// The print data of voucher printing: stored voucher lines (the print work table, or the voucher on
// screen written as draft rows "DP") turned into the 23 slot arrays of the voucher printers. A voucher
// fills a block of whole pages of TextRowAmount slots; blocks follow voucher order. The preview
// control gets them through basVoucherPrint.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace basVoucherPrint {

// Result codes of the loading and writing operations; any other value is the stopping error's number.
constexpr int kDone = 0;
constexpr int kNoVoucher = 1014;

// Sources of the print data: the draft rows of the voucher on screen, or the dialog's work table.
constexpr int kSourceScreen = 1;
constexpr int kSourceWorkTable = 2;

inline const QString kWorkTable = QStringLiteral("V Temp");
// The title of every box of voucher printing.
inline const QString kMessageTitle = QStringLiteral("Corvane财务软件");

// A stored value as text, Null as "".
QString StoredText(const QVariant& value);

// Slot arrays are indexed from 0 here: slot s of the print is element s - 1. RecordNoPerPage holds
// 1-based slot numbers, one per page of the whole print.
struct PrintData {
    QString voucherType, fullName, company, controller, currencyName;
    QStringList VoucherDate, VouCherNumber, Abstract;
    std::vector<bool> AbstractSign;
    QStringList SubjectName, SubjectNameDC, Amount, UnitPrice, CurrencyType, OriginalMoney, ExchangeRate,
        DebitStandard, CreditStandard, SumStandard, Accessories, AuditingMan, ModifyMan, InputMan;
    std::vector<int> VoucherFormat;
    QStringList PageNumber;
    std::vector<long> RecordNoPerPage;
    QStringList pUserItem, sUserItem;
};

// The voucher on screen as the entry forms hand it over: one element per form line, lowest index first.
// Debits, credits and foreign amounts are whole cents as digit strings.
struct ScreenVoucher {
    int firstIndex = 0; // the form index of element 0: 0 for transfer vouchers, -1 (the cash line) otherwise
    QString date; // "yyyy-m-d"
    QString number, word;
    QStringList summaries, settleMethods, settleNumbers, accountCodes, accountNames, debits, credits, quantities,
        prices, currencyNames, foreignAmounts, rates;
    QString attachments, preparer, modifier, auditor, userItem1, userItem2;
};

const PrintData& Data();
void ClearPrintData();
int LoadPrintData(int textRows, int source);
QString AppendSettlement(const QString& text, const QString& method, const QString& number);
int WriteCurrentVoucher(const QString& moduleKey, const ScreenVoucher& voucher);

} // namespace basVoucherPrint
