/*
 * Configures the foreign-currency general ledger on the base class it shares with the quantity
 * variants. Unlike them, it takes its selection dialog from the standard general ledger,
 * ACCT_zz_xz.
 */
#include "books/variants/ACCT_zz_wb.h"

#include "books/standard/ACCT_zz_xz.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

CORVANE_REGISTER_BOOK_FORM(ACCT_zz_wb)

namespace {

books::LedgerWindow::FrameValues zzWbFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("外币金额总分类账"), QStringLiteral("正在调入总分类账..."), 390,
                                       QStringLiteral("ZB_WBZZ"), 3, QStringLiteral("外币总分类帐")};
    v.setupWarning = QStringLiteral("打印设置读取失败！请重新调整打印设置或与软件供应商联系...");
    v.drawnOnly = true;
    v.loadOnShow = true;
    return v;
}

} // namespace

ACCT_zz_wb::ACCT_zz_wb(QWidget* parent) : VariantGeneralLedger(books::VariantKind::Foreign, zzWbFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_zz_wb"));
}

void ACCT_zz_wb::showSelectionDialog()
{
    // The first call creates the dialog as a child of this window; later calls show that same
    // object.
    if (!selectionDialog_) {
        selectionDialog_ = new ACCT_zz_xz(this);
        selectionDialog_->setWindowFlag(Qt::Window);
    }
    dialogs::ShowModal(*selectionDialog_);
}
