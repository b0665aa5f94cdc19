/*
 * Supplies the general ledger's part of the LedgerWindow frame: its data source, column layout,
 * print and export mapping and selection dialog. The dialog writes the selection fields this class
 * inherits, and readFixedData builds data_ from them. The methods that list accounts, read rows or
 * print everything use data_ unchecked, so readFixedData must run first.
 */
#include "books/standard/ACCT_zz.h"

#include "books/UIAccount.h"
#include "books/standard/ACCT_zz_xz.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>

CORVANE_REGISTER_BOOK_FORM(ACCT_zz)

namespace {

// Indexes into rows_, which is held by column: rows_[Debit] is the whole debit column. The order
// must match what ReadAccount returns.
enum Column { Month, Day, Summary, Debit, Credit, Direction, Balance };

books::LedgerWindow::FrameValues frameValues()
{
    return {QStringLiteral("总分类账"), QStringLiteral("正在调入总分类账..."), 390, QStringLiteral("ZB_CGZZ"), 1,
            QStringLiteral("总分类帐")};
}

} // namespace

ACCT_zz::ACCT_zz(QWidget* parent) : LedgerWindow(frameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_zz"));
    XAccount1->setAccountFormat(1);
    XAccount1->setAccountMonth(1);
    RelatedList->setObjectName(QStringLiteral("LstMxkm"));
    // Without mouse tracking, itemEntered would come only while a mouse button is held down.
    RelatedList->setMouseTracking(true);
    connect(RelatedList, &QListWidget::itemEntered, this,
            [this](QListWidgetItem* item) { RelatedList->setToolTip(item ? item->text() : QString()); });
    // No drill-down to a voucher from the general ledger.
    button(6)->setVisible(false);
    button(6)->setEnabled(false);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

ACCT_zz::~ACCT_zz() = default;

// Hidden windows are passed over, so a closed ledger still awaiting deletion is not handed out;
// with several visible, the first one found is returned.
ACCT_zz* ACCT_zz::Loaded()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (auto* ledger = qobject_cast<ACCT_zz*>(w); ledger && ledger->isVisible())
            return ledger;
    return nullptr;
}

ACCT_zz_xz& ACCT_zz::SelectionDialog()
{
    if (!dialog_) {
        dialog_ = new ACCT_zz_xz(this);
        dialog_->setWindowFlag(Qt::Window);
    }
    return *dialog_;
}

void ACCT_zz::readFixedData()
{
    data_ = std::make_unique<books::GeneralLedgerData>(static_cast<const books::GeneralLedgerSelection&>(*this));
    data_->ReadVoucherWords();
    data_->ReadBookHeader();
    bookName_ = data_->BookName();
    yearText_ = data_->YearText();
    stdMoneyCode_ = data_->StdMoneyCode();
    // Kept apart from the selection fields, so showRelatedAccounts uses the months of the last
    // load.
    periodStart_ = StartKjqj;
    periodEnd_ = EndKjqj;
}

QStringList ACCT_zz::buildAccountList()
{
    return IsShowBySection ? data_->BuildAccountListBySection() : data_->BuildAccountList();
}

void ACCT_zz::readAccountRows() { rows_ = data_->ReadAccount(current_, fullName_, direction_); }

void ACCT_zz::callLoader(books::BookPrinter& printer)
{
    // The lambda is generic so that one body serves whichever printer type apply passes in.
    printer.apply([this](auto& p) {
        p.ReadDataforGeneral(rows_[Month], rows_[Day], rows_[Summary], rows_[Debit], rows_[Credit], rows_[Direction],
                             rows_[Balance]);
    });
}

void ACCT_zz::setPrinterExtras(books::BookPrinter& printer)
{
    printer.apply([this](auto& p) { p.PeriodMonth = QString::number(XAccount1->AccountMonth()); });
}

std::vector<books::ExportColumn> ACCT_zz::exportColumns() const
{
    return {{QStringLiteral("日期"), {Month, Day}, false}, {QStringLiteral("摘要"), {Summary}, false},
            {QStringLiteral("借方"), {Debit}, true},      {QStringLiteral("贷方"), {Credit}, true},
            {QStringLiteral("借贷"), {Direction}, false},  {QStringLiteral("余额"), {Balance}, true}};
}

// An empty cell counts as 0 through Val. A single row with a blank debit, a blank credit and
// balance 0 gives true; debit 500, credit 500 and balance 0 gives false. The count is tested first
// because front() needs a row.
bool ACCT_zz::onlyEmptyOpeningRow() const
{
    if (RowCount() != 1)
        return false;
    for (int c : {Debit, Credit, Balance})
        if (vb::Val(rows_[c].front()) != 0)
            return false;
    return true;
}

void ACCT_zz::preparePrintAll() { data_->PreloadLines(); }

void ACCT_zz::finishPrintAll() { data_->ForgetLines(); }

void ACCT_zz::showSelectionDialog() { dialogs::ShowModal(SelectionDialog()); }

void ACCT_zz::showRelatedAccounts()
{
    UIAccount::GetDetailAccounts(current_, periodStart_, periodEnd_, false, relatedCodes_, RelatedList);
}

void ACCT_zz::closeEvent(QCloseEvent* event)
{
    if (dialog_) {
        // Deletion waits for the event loop, in case one of the dialog's own handlers is still
        // running. The pointer is cleared at once so that SelectionDialog makes a new dialog
        // instead of returning the dying one.
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    LedgerWindow::closeEvent(event);
}
