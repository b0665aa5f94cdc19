#include "books/items/ACCT_hsxm_yeb.h"

#include "books/items/ACCT_hsxm_yeb_xz.h"
#include "books/items/ItemBookPage.h"
#include "books/frame/BookDialogs.h"
#include "ledger/ledgerpage/XAccount.h"
#include "books/standard/BalanceTableExport.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "platform/dialogs/Dialogs.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"
#include "print/ctlPreviewAndPrint.h"

#include <QApplication>
#include <QCloseEvent>
#include <type_traits>

CORVANE_REGISTER_BOOK_FORM(ACCT_hsxm_yeb)

namespace {

books::LedgerWindow::FrameValues hsxmYebFrameValues()
{
    return {QStringLiteral("核算项目余额表"), QStringLiteral("正在调入核算项目余额表..."), 450,
            QStringLiteral("ZB_HSXMYE"), 80, QStringLiteral("总帐余额表")};
}

// The one page holds every item: the frame's list has this single entry.
const QString kItemWholeTable = QStringLiteral("合计");

} // namespace

ACCT_hsxm_yeb::ACCT_hsxm_yeb(QWidget* parent) : books::LedgerWindow(hsxmYebFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_hsxm_yeb"));
    XAccount1->setAccountFormat(21);
    XAccount1->setAccountCaption(QStringLiteral("核算项目余额表"));
    XAccount1->setFacctidVisible(false);
    XAccount1->setXmTimeVisible(true);
    XAccount1->setXmFrameVisible(true);
    uctlAccountPP1->setIsShowMenu(false);
    keepButtons({1, 2, 3, 4, 11});
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

ACCT_hsxm_yeb::~ACCT_hsxm_yeb() = default;

ACCT_hsxm_yeb* ACCT_hsxm_yeb::Loaded() { return books::loadedWindow<ACCT_hsxm_yeb>(); }

ACCT_hsxm_yeb_xz& ACCT_hsxm_yeb::SelectionDialog() { return ownDialog<ACCT_hsxm_yeb_xz>(); }

void ACCT_hsxm_yeb::readFixedData()
{
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    periodStart_ = StartKjqj;
    periodEnd_ = EndKjqj;
}

QStringList ACCT_hsxm_yeb::buildAccountList() { return {kItemWholeTable}; }

void ACCT_hsxm_yeb::readAccountRows() { rows_ = books::QueryItemBalances(*this); }

void ACCT_hsxm_yeb::FillPage()
{
    XAccount1->setAccountName(bookName_);
    XAccount1->setXmTime(books::MonthSpanText(yearText_, StartKjqj, EndKjqj));
    XAccount1->setXmBibie(MoneyKind);
    books::FillItemPage(*XAccount1, rows_);
    XAccount1->refresh();
}

void ACCT_hsxm_yeb::callLoader(books::BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, CAPrintDEF>)
            books::LoadItemRows(p, rows_);
    });
}

void ACCT_hsxm_yeb::setPrinterExtras(books::BookPrinter& printer)
{
    printer.apply([this](auto& p) { p.PeriodMonth = books::ItemPeriodText(*XAccount1); });
}

void ACCT_hsxm_yeb::ExportCurrentAccount()
{
    books::ItemPageExport(*XAccount1, QStringLiteral("项目代码"), QStringLiteral("项目名称")).show(this, QStringLiteral("总帐余额表"));
}

void ACCT_hsxm_yeb::showSelectionDialog() { dialogs::ShowModal(SelectionDialog()); }
