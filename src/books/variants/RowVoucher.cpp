/*
 * Opens a row's voucher in two steps: its lines are marked within a transaction, then the entry
 * window is opened by the voucher's word.
 */
#include "books/variants/RowVoucher.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/ledgerpage/XAccount.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/store/VoucherMarks.h"

namespace books {

void OpenVoucherOfRow(const QString& month, const QString& word, const QString& number)
{
    if (number.trimmed().isEmpty())
        return;
    // An exception while marking skips the opening, and one from either step ends in a message
    // instead of reaching the caller.
    try {
        mdlDAO::runInTransaction([&] { VoucherMarks::MarkVoucher(QStringLiteral("xpzk"), month.toInt(), word, number); });
        ACCT_Pub::OpenVoucherToView(word);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void OpenVoucherOfPageRow(const XAccount& page)
{
    const int row = page.Row();
    OpenVoucherOfRow(page.TextArray(row, 0), page.TextArray(row, 2), page.TextArray(row, 3));
}

} // namespace books
