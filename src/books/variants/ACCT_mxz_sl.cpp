/*
 * Configures the first layout of the quantity detail ledger: the frame values and the Quantity
 * kind go to the shared base class, and the window adds little beyond its own selection dialog.
 */
#include "books/variants/ACCT_mxz_sl.h"

#include "books/variants/ACCT_mxz_sl_xz.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

CORVANE_REGISTER_BOOK_FORM(ACCT_mxz_sl)

namespace {

books::LedgerWindow::FrameValues mxzSlFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("数量金额明细账"), QStringLiteral("正在调入数量明细账..."), 430,
                                       QStringLiteral("ZB_SLMX"), 11, QStringLiteral("数量明细帐")};
    v.drawnOnly = true;
    v.loadOnShow = true;
    return v;
}

} // namespace

ACCT_mxz_sl::ACCT_mxz_sl(QWidget* parent) : VariantDetailLedger(books::DetailKind::Quantity, mxzSlFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_mxz_sl"));
}

void ACCT_mxz_sl::showSelectionDialog()
{
    // Created on first request, owned by this window, then reused by later calls.
    if (!selectionDialog_) {
        selectionDialog_ = new ACCT_mxz_sl_xz(this);
        selectionDialog_->setWindowFlag(Qt::Window);
    }
    dialogs::ShowModal(*selectionDialog_);
}
