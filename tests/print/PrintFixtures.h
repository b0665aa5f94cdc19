// Page setups and books for the printer tests, built in memory.
#pragma once

#include "print/engine/CAPrintDEF.h"

#include <QStringList>
#include <algorithm>
#include <memory>

namespace printtest {

// The book defaults (宋体 16/12/9, A4 209 × 296 on the whole area, 30 rows).
inline std::shared_ptr<CPageSetup> bookSetup()
{
    return std::make_shared<CPageSetup>(CPageSetup::Defaults(QStringLiteral("ZB_CGMX")));
}

// The first text op of that text on the surface, or nullptr.
inline const printing::RecordingSurface::Op* findText(const printing::RecordingSurface& surface, const QString& text)
{
    for (const auto& op : surface.ops)
        if (op.kind == printing::RecordingSurface::Op::Text && op.text == text)
            return &op;
    return nullptr;
}

// Where that text was first printed: its left edge and top, or -1 when it was not.
inline int textX(const printing::RecordingSurface& surface, const QString& text)
{
    const auto* op = findText(surface, text);
    return op ? op->x : -1;
}
inline int textY(const printing::RecordingSurface& surface, const QString& text)
{
    const auto* op = findText(surface, text);
    return op ? op->y : -1;
}

inline int lineCount(const printing::RecordingSurface& surface)
{
    return static_cast<int>(std::count_if(surface.ops.begin(), surface.ops.end(), [](const auto& op) {
        return op.kind == printing::RecordingSurface::Op::Line;
    }));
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
