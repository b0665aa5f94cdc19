/*
 * Configures the quantity ledger for a single foreign currency. It passes the QuantityForeign kind
 * and its frame values to the shared base class, and reuses the quantity ledger's selection
 * dialog, which leads back here when a foreign currency is picked with layout 1.
 */
#include "books/variants/ACCT_mxz_slwb.h"

#include "books/variants/ACCT_mxz_sl_xz.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

CORVANE_REGISTER_BOOK_FORM(ACCT_mxz_slwb)

namespace {

books::LedgerWindow::FrameValues mxzSlwbFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("数量外币金额明细账"), QStringLiteral("正在调入数量明细账..."), 430,
                                       QStringLiteral("ZB_SWMX"), 14, QStringLiteral("外币数量明细帐")};
    v.setupWarning = QStringLiteral("读取打印设置失败！请与软件供应商联系...");
    v.drawnOnly = true;
    v.loadOnShow = true;
    return v;
}

} // namespace

ACCT_mxz_slwb::ACCT_mxz_slwb(QWidget* parent) : VariantDetailLedger(books::DetailKind::QuantityForeign, mxzSlwbFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_mxz_slwb"));
    // Differs from the name in the frame values, which also contains 数量.
    exportAllName_ = QStringLiteral("外币明细帐");
}

void ACCT_mxz_slwb::showSelectionDialog()
{
    if (!selectionDialog_) {
        selectionDialog_ = new ACCT_mxz_sl_xz(this);
        selectionDialog_->setWindowFlag(Qt::Window);
    }
    dialogs::ShowModal(*selectionDialog_);
}
