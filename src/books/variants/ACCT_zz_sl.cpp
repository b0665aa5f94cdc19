/*
 * Configures the quantity general ledger: its frame values and the Quantity kind go to the shared
 * general-ledger base class. Its dialog reloads this window, or opens the foreign-currency
 * counterpart when such a currency is chosen.
 */
#include "books/variants/ACCT_zz_sl.h"

#include "books/variants/ACCT_zz_sl_xz.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

CORVANE_REGISTER_BOOK_FORM(ACCT_zz_sl)

namespace {

books::LedgerWindow::FrameValues zzSlFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("数量金额总分类账"), QStringLiteral("正在调入数量总分类账..."), 420,
                                       QStringLiteral("ZB_SLZZ"), 2, QStringLiteral("数量总分类帐")};
    v.setupWarning = QStringLiteral("打印设置读取失败！请与软件供应商联系...");
    v.drawnOnly = true;
    v.loadOnShow = true;
    return v;
}

} // namespace

ACCT_zz_sl::ACCT_zz_sl(QWidget* parent) : VariantGeneralLedger(books::VariantKind::Quantity, zzSlFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_zz_sl"));
}

void ACCT_zz_sl::showSelectionDialog()
{
    // Built once and parented to this window, so it is destroyed along with it.
    if (!selectionDialog_) {
        selectionDialog_ = new ACCT_zz_sl_xz(this);
        selectionDialog_->setWindowFlag(Qt::Window);
    }
    dialogs::ShowModal(*selectionDialog_);
}
