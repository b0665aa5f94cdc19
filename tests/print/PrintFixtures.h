// Page setups and books for the printer tests, built in memory.
#pragma once

#include "print/CAPrintDEF.h"

#include <QStringList>
#include <memory>

namespace printtest {

// The book defaults (宋体 16/12/9, A4 209 × 296 on the whole area, 30 rows).
inline std::shared_ptr<CPageSetup> bookSetup()
{
    return std::make_shared<CPageSetup>(CPageSetup::Defaults(QStringLiteral("ZB_CGMX")));
}

inline QStringList repeated(const QString& text, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << text;
    return out;
}

// A detail ledger (format 10) of n lines.
inline void loadDetailLedger(CAPrintDEF& book, int n)
{
    book.AccountFormat = 10;
    book.SubjectCode = QStringLiteral("1002");
    book.SubjectName = QStringLiteral("银行存款-工商银行");
    book.AccountBookName = QStringLiteral("测试公司");
    book.PeriodYear = QStringLiteral("2024");
    QStringList days, numbers;
    for (int i = 1; i <= n; ++i) {
        days << QString::number((i - 1) % 28 + 1);
        numbers << QString::number(i);
    }
    book.ReadDataforList(repeated(QStringLiteral("1"), n), days, repeated(QStringLiteral("记"), n), numbers,
                         repeated(QStringLiteral("收到货款"), n), repeated(QStringLiteral("123456"), n),
                         repeated(QString(), n), repeated(QStringLiteral("借"), n), repeated(QStringLiteral("123456"), n));
}

} // namespace printtest
