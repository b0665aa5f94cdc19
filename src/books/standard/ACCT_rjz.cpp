/*
 * Fills in the ledger frame for the journal of a single account. The selection members inherited
 * from JournalSelection are set from outside; ReadJournal takes them through the window itself and
 * returns the columns kept in rows_. Printing and export both pick from those columns by the jc
 * constants, so rows_ must be read before either runs.
 */
#include "books/standard/ACCT_rjz.h"

#include "books/frame/BookDialogs.h"
#include "books/standard/ACCT_rjz_xz.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"
#include "print/ctlPreviewAndPrint.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>

CORVANE_REGISTER_BOOK_FORM(ACCT_rjz)

namespace {

books::LedgerWindow::FrameValues rjzFrameValues()
{
    return {QStringLiteral("日记账"), QString(), 0, QStringLiteral("ZB_CGRJ"), 50, QStringLiteral("ACCT_rjz")};
}

} // namespace

ACCT_rjz::ACCT_rjz(QWidget* parent) : books::LedgerWindow(rjzFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_rjz"));
    XAccount1->setAccountFormat(16);
    XAccount1->setAccountMonth(0);
    RelatedList->setObjectName(QStringLiteral("LstDfkm"));
    uctlAccountPP1->setIsShowMenu(false);
    keepButtons({1, 2, 3, 4, 6, 11});
    // A double click on a row of the page opens the voucher of that row through the frame.
    connect(XAccount1, &XAccount::DbClick, this, &books::LedgerWindow::OpenRowVoucher);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

ACCT_rjz::~ACCT_rjz() = default;

ACCT_rjz* ACCT_rjz::Loaded() { return books::loadedWindow<ACCT_rjz>(); }

ACCT_rjz_xz& ACCT_rjz::SelectionDialog() { return ownDialog<ACCT_rjz_xz>(); }

void ACCT_rjz::readFixedData()
{
    // The journal has no related accounts to offer: the list is hidden here and
    // showRelatedAccounts is empty.
    RelatedList->hide();
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    stdMoneyCode_ = info->StdMoneyCode();
}

// The list holds one account at most; without an account code it is empty rather than holding one
// blank entry.
QStringList ACCT_rjz::buildAccountList() { return Facctid.isEmpty() ? QStringList() : QStringList{Facctid}; }

void ACCT_rjz::readAccountRows() { rows_ = books::ReadJournal(*this, fullName_, direction_); }

void ACCT_rjz::callLoader(books::BookPrinter& printer)
{
    printer.apply([this](auto& p) {
        // The arguments are matched by position, so a change in their order must be made here and
        // in the print classes together.
        p.ReadDataforJournal(rows_[books::jcMonth], rows_[books::jcDay], rows_[books::jcWord], rows_[books::jcNumber], rows_[books::jcSummary],
                             rows_[books::jcSettle], rows_[books::jcCheque], rows_[books::jcDebit], rows_[books::jcCredit], rows_[books::jcDirection],
                             rows_[books::jcBalance]);
    });
}

std::vector<books::ExportColumn> ACCT_rjz::exportColumns() const
{
    // The first column joins month and day, which turns the eleven printed columns into ten. The
    // flag is true just for debit, credit and balance, the amount columns.
    return {{QStringLiteral("日期"), {books::jcMonth, books::jcDay}, false}, {QStringLiteral("凭证字"), {books::jcWord}, false},
            {QStringLiteral("凭证号"), {books::jcNumber}, false},     {QStringLiteral("摘要"), {books::jcSummary}, false},
            {QStringLiteral("结算方式"), {books::jcSettle}, false},   {QStringLiteral("支票号码"), {books::jcCheque}, false},
            {QStringLiteral("借方"), {books::jcDebit}, true},         {QStringLiteral("贷方"), {books::jcCredit}, true},
            {QStringLiteral("借贷"), {books::jcDirection}, false},    {QStringLiteral("余额"), {books::jcBalance}, true}};
}

void ACCT_rjz::showSelectionDialog() { dialogs::ShowModal(SelectionDialog()); }
