#include "books/items/ItemBookPage.h"

#include "books/store/BookCells.h"
#include "books/store/ItemBalanceData.h"
#include "books/standard/BalanceTableExport.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"

namespace books {

void FillItemPage(XAccount& page, const std::vector<QStringList>& rows)
{
    const int n = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    if (n == 0) {
        page.setRows(2);
        for (int c = 0; c < 10; ++c)
            page.setTextArray(1, c, QString());
        return;
    }
    page.setRows(n + 1);
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < n; ++r) {
            const QString& text = rows[c][r];
            page.setTextArray(r + 1, c, c >= icForwardDebit ? pageAmount(text) : text);
        }
}

QString ItemPeriodText(const XAccount& page)
{
    return page.XmTime() + QString(12, u' ') + QStringLiteral("币别：") + page.XmBibie();
}

void LoadItemRows(CAPrintDEF& printer, const std::vector<QStringList>& rows)
{
    printer.ReadDataforHsxmYeb(rows[icCode], rows[icName], rows[icForwardDebit], rows[icForwardCredit],
                               rows[icMonthDebit], rows[icMonthCredit], rows[icClosingDebit], rows[icClosingCredit],
                               rows[icYearDebit], rows[icYearCredit]);
}

QStringList ItemAmountNames()
{
    return {QStringLiteral("期初余额借方"),   QStringLiteral("期初余额贷方"),   QStringLiteral("本期发生额借方"),
            QStringLiteral("本期发生额贷方"), QStringLiteral("累积发生额借方"), QStringLiteral("累积发生额贷方"),
            QStringLiteral("期末余额借方"),   QStringLiteral("期末余额贷方")};
}

BalanceExport ItemPageExport(const XAccount& page, const QString& codeHead, const QString& nameHead)
{
    BalanceExport out{codeHead, nameHead, ItemAmountNames(), {}};
    for (int r = 1; r < page.Rows(); ++r) {
        QStringList row;
        for (int c = 0; c < 10; ++c)
            row << page.TextArray(r, c);
        out.rows.push_back(row);
    }
    return out;
}

} // namespace books
