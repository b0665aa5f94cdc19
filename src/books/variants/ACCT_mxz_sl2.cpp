/*
 * Configures the second layout of the quantity detail ledger. It shares captions and dialog class
 * with the first, but passes the QuantityPrice kind, 12 in place of 11, and drawnOnly switched
 * off.
 */
#include "books/variants/ACCT_mxz_sl2.h"

#include "books/variants/ACCT_mxz_sl_xz.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

CORVANE_REGISTER_BOOK_FORM(ACCT_mxz_sl2)

namespace {

books::LedgerWindow::FrameValues mxzSl2FrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("数量金额明细账"), QStringLiteral("正在调入数量明细账..."), 430,
                                       QStringLiteral("ZB_SLMX"), 12, QStringLiteral("数量明细帐")};
    v.drawnOnly = false;
    v.loadOnShow = true;
    return v;
}

} // namespace

ACCT_mxz_sl2::ACCT_mxz_sl2(QWidget* parent) : VariantDetailLedger(books::DetailKind::QuantityPrice, mxzSl2FrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_mxz_sl2"));
}

void ACCT_mxz_sl2::showSelectionDialog()
{
    // The member keeps the dialog between calls, so a second request builds nothing new.
    if (!selectionDialog_) {
        selectionDialog_ = new ACCT_mxz_sl_xz(this);
        selectionDialog_->setWindowFlag(Qt::Window);
    }
    dialogs::ShowModal(*selectionDialog_);
}
