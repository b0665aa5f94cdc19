/*
 * Shows a detail ledger whose data comes from a DetailLedgerData object, while LedgerWindow
 * supplies the frame. readFixedData creates that object from the window's own selection, so it
 * must run before buildAccountList and readAccountRows, which use it without a null check. The
 * rows read for the current account then serve printing, export and the test for an empty page,
 * all through the dc column constants. Open sets the selection from a property map, and Reload
 * repeats the load with the selection as it stands.
 */
#include "books/standard/ACCT_mxz.h"

#include "ledger/ledgerpage/BookDialogs.h"
#include "books/standard/ACCT_mxz_xz.h"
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
#include <QStyle>
#include <QToolBar>

CORVANE_REGISTER_BOOK_FORM(ACCT_mxz)

namespace {

books::LedgerWindow::FrameValues mxzFrameValues()
{
    return {QStringLiteral("明细账"), QStringLiteral("正在调入明细账..."), 400, QStringLiteral("ZB_CGMX"), 10,
            QStringLiteral("明细帐")};
}

} // namespace

ACCT_mxz::ACCT_mxz(QWidget* parent) : books::LedgerWindow(mxzFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_mxz"));
    XAccount1->setAccountFormat(3);
    RelatedList->setObjectName(QStringLiteral("LstDfkm"));
    // Added with an empty text, so captionDetailButtons has to be called once the action exists.
    // Its click goes through ToolbarClick like a toolbar button, as number 12.
    QAction* exportAll =
        Toolbar1->addAction(style()->standardIcon(QStyle::SP_DriveHDIcon), QString());
    captionDetailButtons(exportAll);
    connect(exportAll, &QAction::triggered, this, [this] { ToolbarClick(12); });
    connect(XAccount1, &XAccount::DbClick, this, &books::LedgerWindow::OpenRowVoucher);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

ACCT_mxz::~ACCT_mxz() = default;

ACCT_mxz* ACCT_mxz::Loaded() { return books::loadedWindow<ACCT_mxz>(); }

ACCT_mxz_xz& ACCT_mxz::SelectionDialog() { return ownDialog<ACCT_mxz_xz>(); }

ACCT_mxz* ACCT_mxz::Open(const QVariantMap& members)
{
    ACCT_mxz* window = books::openBookWindow<ACCT_mxz>([&](ACCT_mxz& w) {
        // Keys must match declared property names exactly. Qt stores an unmatched key as a dynamic
        // property without an error, which leaves the member unchanged.
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            w.setProperty(it.key().toLatin1().constData(), it.value());
    });
    window->raise();
    window->activateWindow();
    return window;
}

// Unloading comes first so that the load starts afresh; the window object and its selection
// members are kept.
void ACCT_mxz::Reload()
{
    FormUnLoad();
    FormLoad();
    raise();
    activateWindow();
}

void ACCT_mxz::readFixedData()
{
    // The window is itself the selection, passed as its DetailLedgerSelection base. A new object
    // is made on each call, replacing the one of the former selection.
    data_ = std::make_unique<books::DetailLedgerData>(static_cast<const books::DetailLedgerSelection&>(*this));
    // The header has to be read before the book name, year text and currency code are taken from
    // the object.
    data_->ReadBookHeader();
    bookName_ = data_->BookName();
    yearText_ = data_->YearText();
    stdMoneyCode_ = data_->StdMoneyCode();
    periodStart_ = StartKjqj;
    periodEnd_ = EndKjqj;
}

QStringList ACCT_mxz::buildAccountList() { return data_->BuildAccountList(); }

// Replaces the rows of the account shown before; the name and direction members are handed over in
// the same call so that they go with the same account.
void ACCT_mxz::readAccountRows() { rows_ = data_->ReadAccount(current_, fullName_, direction_); }

void ACCT_mxz::callLoader(books::BookPrinter& printer)
{
    // The loader takes its columns by position, so their order here must stay as it is.
    printer.apply([this](auto& p) {
        p.ReadDataforList(rows_[books::dcMonth], rows_[books::dcDay], rows_[books::dcWord], rows_[books::dcNumber], rows_[books::dcSummary],
                          rows_[books::dcDebit], rows_[books::dcCredit], rows_[books::dcDirection], rows_[books::dcBalance]);
    });
}

std::vector<books::ExportColumn> ACCT_mxz::exportColumns() const
{
    // Month and day are joined into one date field; true marks the three amount fields.
    return {{QStringLiteral("日期"), {books::dcMonth, books::dcDay}, false}, {QStringLiteral("凭证字"), {books::dcWord}, false},
            {QStringLiteral("凭证号"), {books::dcNumber}, false},     {QStringLiteral("摘要"), {books::dcSummary}, false},
            {QStringLiteral("借方"), {books::dcDebit}, true},         {QStringLiteral("贷方"), {books::dcCredit}, true},
            {QStringLiteral("借贷"), {books::dcDirection}, false},    {QStringLiteral("余额"), {books::dcBalance}, true}};
}

// The row count is tested first, and the short circuit keeps front() from being called on empty
// columns. A single row with a balance of 100 gives false, as does a page with two rows of zeros.
bool ACCT_mxz::onlyEmptyOpeningRow() const
{
    return RowCount() == 1 && vb::Val(rows_[books::dcDebit].front()) == 0 && vb::Val(rows_[books::dcCredit].front()) == 0
           && vb::Val(rows_[books::dcBalance].front()) == 0;
}

void ACCT_mxz::showSelectionDialog() { dialogs::ShowModal(SelectionDialog()); }

void ACCT_mxz::showRelatedAccounts() { showContraAccounts(); }
