/*
 * Configures the general ledger of quantities in one foreign currency. The QuantityForeign kind
 * tells the shared base class which variant to build; the selection dialog is the one the plain
 * quantity ledger uses, so either window can lead to the other.
 */
#include "books/variants/ACCT_zz_slwb.h"

#include "books/variants/ACCT_zz_sl_xz.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

CORVANE_REGISTER_BOOK_FORM(ACCT_zz_slwb)

namespace {

books::LedgerWindow::FrameValues zzSlwbFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("数量外币金额总分类账"), QStringLiteral("正在调入数量总分类账..."), 420,
                                       QStringLiteral("ZB_SWZZ"), 4, QStringLiteral("外币数量总分类帐")};
    v.setupWarning = QStringLiteral("读取打印设置失败！请与软件供应商联系...");
    v.drawnOnly = true;
    v.loadOnShow = true;
    return v;
}

} // namespace

ACCT_zz_slwb::ACCT_zz_slwb(QWidget* parent) : VariantGeneralLedger(books::VariantKind::QuantityForeign, zzSlwbFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_zz_slwb"));
}

void ACCT_zz_slwb::showSelectionDialog()
{
    // The null test makes repeated requests share one dialog.
    if (!selectionDialog_) {
        selectionDialog_ = new ACCT_zz_sl_xz(this);
        selectionDialog_->setWindowFlag(Qt::Window);
    }
    dialogs::ShowModal(*selectionDialog_);
}
