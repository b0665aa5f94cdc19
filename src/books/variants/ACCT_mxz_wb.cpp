/*
 * Configures the foreign-currency detail ledger on the shared detail base class. Its selection
 * dialog is opened by registered name, and an opener that has set new members calls Reload to show
 * them.
 */
#include "books/variants/ACCT_mxz_wb.h"

#include "core/FormRegistry.h"

CORVANE_REGISTER_BOOK_FORM(ACCT_mxz_wb)

namespace {

books::LedgerWindow::FrameValues mxzWbFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("外币金额明细账"), QStringLiteral("正在调入明细账..."), 400,
                                       QStringLiteral("ZB_WBMX"), 13, QStringLiteral("外币明细帐")};
    v.setupWarning = QStringLiteral("读取打印设置失败！请与软件供应商联系...");
    v.drawnOnly = true;
    v.loadOnShow = true;
    return v;
}

} // namespace

ACCT_mxz_wb::ACCT_mxz_wb(QWidget* parent) : VariantDetailLedger(books::DetailKind::Foreign, mxzWbFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_mxz_wb"));
}

void ACCT_mxz_wb::showSelectionDialog()
{
    // The detail ledger's own dialog serves this window too.
    FormRegistry::ShowByName(QStringLiteral("ACCT_mxz_xz"), this);
}

void ACCT_mxz_wb::Reload()
{
    // Unload first, then load: the same order OpenOrRefresh uses for a window already open.
    FormUnLoad();
    FormLoad();
    raise();
    activateWindow();
}
