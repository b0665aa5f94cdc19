// Vouchers for the voucher-printer tests, handed over as the 23 arrays the voucher print data make:
// each voucher cut into pages of the setup's rows, short pages padded with empty records.
#pragma once

#include "print/engine/VoucherPrinter.h"

#include <QStringList>
#include <vector>

namespace printtest {

struct VoucherLine {
    QString abstract;
    QString subject;
    QString debit;  // plain number text, "" for none
    QString credit;
    QString original = {};
    QString rate = {};
};

struct TestVoucher {
    QString date = QStringLiteral("2024年3月5日");
    QString number = QStringLiteral("5");
    QString cashAccount = {}; // receipt and payment vouchers
    int format = 0;
    std::vector<VoucherLine> lines;
    QString attachments = QStringLiteral("2");
    QString auditor = QStringLiteral("李审");
    QString preparer = QStringLiteral("王制");
};

// The sum text of a voucher: its debit total, the credit total of a receipt.
inline QString voucherTotal(const TestVoucher& v)
{
    double debit = 0, credit = 0;
    for (const VoucherLine& l : v.lines) {
        debit += l.debit.toDouble();
        credit += l.credit.toDouble();
    }
    return QString::number(debit != 0 ? debit : credit, 'f', 2);
}

inline void loadVouchers(VoucherPrinter& printer, const std::vector<TestVoucher>& vouchers, int rowsPerPage)
{
    QStringList f[20];
    std::vector<bool> sign;
    std::vector<int> format;
    QStringList label;
    std::vector<long> firstRecord;
    for (const TestVoucher& v : vouchers) {
        const int lines = static_cast<int>(v.lines.size());
        const int pages = (lines + rowsPerPage - 1) / rowsPerPage;
        for (int p = 1; p <= pages; ++p) {
            firstRecord.push_back(static_cast<long>(f[0].size()) + 1);
            for (int row = 0; row < rowsPerPage; ++row) {
                const int i = (p - 1) * rowsPerPage + row;
                const bool real = i < lines;
                const VoucherLine line = real ? v.lines[static_cast<size_t>(i)] : VoucherLine{};
                // The total stands in the last record of the voucher's last page.
                const bool lastOfVoucher = row == rowsPerPage - 1 && p == pages;
                const QString values[20] = {v.date, v.number, line.abstract, QString(), line.subject, v.cashAccount,
                                            QString(), QString(), QString(), line.original, line.rate, line.debit,
                                            line.credit, lastOfVoucher ? voucherTotal(v) : QString(),
                                            v.attachments, v.auditor, QString(), v.preparer, QString(), QString()};
                for (int k = 0; k < 20; ++k)
                    f[k] << values[k];
                sign.push_back(false);
                format.push_back(v.format);
                label << QStringLiteral("(%1/%2)").arg(p).arg(pages);
            }
        }
    }
    printer.ReadData(f[0], f[1], f[2], sign, f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14],
                     f[15], f[16], f[17], format, label, firstRecord, f[18], f[19]);
}

// A voucher of n lines, each 100.00 debit and credit alternately.
inline TestVoucher voucherOf(int n)
{
    TestVoucher v;
    for (int i = 1; i <= n; ++i)
        v.lines.push_back({QStringLiteral("摘要%1").arg(i), QStringLiteral("1001 库存现金"),
                           i % 2 ? QStringLiteral("100") : QString(), i % 2 ? QString() : QStringLiteral("100")});
    return v;
}

} // namespace printtest
