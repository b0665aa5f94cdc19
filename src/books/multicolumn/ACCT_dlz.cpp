#include "books/multicolumn/ACCT_dlz.h"

#include "books/UIAccount.h"
#include "books/multicolumn/ACCT_dlz_xz.h"
#include "books/store/MultiColumnAccounts.h"
#include "books/store/VariantValues.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/ledgerpage/XAccount.h"
#include "ledger/store/mAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/ctlPreviewAndPrint.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"

#include <QCloseEvent>

CORVANE_REGISTER_BOOK_FORM(ACCT_dlz)

namespace {

books::LedgerWindow::FrameValues dlzFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("多栏账"), QString(), 0, QStringLiteral("ZB_JDDL"), 23,
                                       QStringLiteral("明细分类多栏帐")};
    v.askStartPage = true;
    v.loadOnShow = true;
    return v;
}

qint64 dlzMovementBefore(const QString& side, const QString& code)
{
    return static_cast<qint64>(vb::Val(mAccount::GetAmountMovement(side, code, mAccount::GetMonthBeforeStart())));
}

} // namespace

ACCT_dlz::ACCT_dlz(QWidget* parent) : MultiColumnLedger(dlzFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_dlz"));
    uctlAccountPP1->setIsEnableLowerLevel(true);
    connect(uctlAccountPP1, &ctlPreviewAndPrint::PrintLowerLevel, this, &ACCT_dlz::PrintLowerLevelAccounts);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

ACCT_dlz::~ACCT_dlz() = default;

ACCT_dlz_xz& ACCT_dlz::SelectionDialog()
{
    if (!dialog_) {
        dialog_ = new ACCT_dlz_xz(this);
        dialog_->setWindowFlag(Qt::Window);
    }
    return *dialog_;
}

void ACCT_dlz::showSelectionDialog() { dialogs::ShowModal(SelectionDialog()); }

void ACCT_dlz::readFixedData()
{
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    periodStart_ = StartKjqj;
    periodEnd_ = EndKjqj;
}

QStringList ACCT_dlz::buildAccountList()
{
    return DialogAccounts.isEmpty() ? QStringList{Facctid} : DialogAccounts;
}

void ACCT_dlz::readAccountRows()
{
    namespace mc = books::multicolumn;
    const QString p = books::variants::OpeningPeriod(StartKjqj);
    books::MultiColumnInput in;
    in.firstMonth = StartKjqj;
    in.lastMonth = EndKjqj;
    in.showBalance = IsShowBalance;
    in.openingCaption = UIAccount::GetOpeningCaption(StartKjqj);
    auto account = mdlDAO::OpenRecordset(QStringLiteral("SELECT jd, [z%1], [fdebit%1], [fcredit%1] FROM qpyeyjlj WHERE "
                                                        "Facctid = %2")
                                             .arg(p, mdlDAO::QuoteSql(current_)));
    if (!account->eof()) {
        in.jd = books::variants::text(account->field(0));
        in.openingBalance = mc::OptionalCents(account->field(1));
        in.openingDebit = mc::OptionalCents(account->field(2));
        in.openingCredit = mc::OptionalCents(account->field(3));
    }
    direction_ = in.jd;
    fullName_ = ACCT_Pub::GetAccountFullNameText(current_);
    in.beforeDebit = dlzMovementBefore(QStringLiteral("借方"), current_);
    in.beforeCredit = dlzMovementBefore(QStringLiteral("贷方"), current_);
    in.accountLines = mc::ReadLines(mAccount::CodePrefixFilter(QStringLiteral("facctid"), current_), EndKjqj);

    for (const QString& side : {QStringLiteral("借"), QStringLiteral("贷")}) {
        const bool debit = side == QStringLiteral("借");
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, kmname, [z%1] FROM qpyeyjlj WHERE sjkm = %2 AND "
                                                       "Nz(kmbj, '') = '' AND jd = %3 ORDER BY Facctid")
                                            .arg(p, mdlDAO::QuoteSql(current_), mdlDAO::QuoteSql(side)));
        for (; !rs->eof(); rs->moveNext()) {
            books::AnalysisColumn column;
            column.code = books::variants::text(rs->field(0));
            column.head = books::variants::text(rs->field(1));
            column.debitSide = debit;
            column.opening = mc::OptionalCents(rs->field(2));
            if (IsShowFskmOnly
                && !mdlDAO::RecordExists(QStringLiteral("xpzk"),
                                         mAccount::CodePrefixFilter(QStringLiteral("Facctid1"), column.code)
                                             + QStringLiteral(" AND Val(ue) <= ") + QString::number(EndKjqj)))
                continue;
            column.before = dlzMovementBefore(debit ? QStringLiteral("借方") : QStringLiteral("贷方"), column.code);
            // Debit columns read their lines by word and number, credit columns in stored order.
            column.lines = mc::ReadLines(mAccount::CodePrefixFilter(QStringLiteral("facctid"), column.code), EndKjqj,
                                         debit ? VoucherTables::WordOrder(QStringLiteral("fgroup")) + QStringLiteral(", fgroup, fnum") : QString());
            in.columns.push_back(std::move(column));
        }
    }
    applyRows(in);
}

void ACCT_dlz::PrintLowerLevelAccounts()
{
    QStringList below;
    for (const QString& code : std::as_const(accounts_))
        if (!current_.isEmpty() && code.startsWith(current_, Qt::CaseInsensitive))
            below << code;
    printAccounts(below);
}

void ACCT_dlz::ExportCurrentAccount()
{
    try {
        MultiColumnLedger::ExportCurrentAccount();
    } catch (const std::exception& error) {
        // Two analysis columns of one name cannot both be fields of the export table.
        mAccount::RestoreMousePointer();
        mdlGlobal::ShowErrorDetail(error);
    }
}

void ACCT_dlz::closeEvent(QCloseEvent* event)
{
    if (dialog_) {
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
    MultiColumnLedger::closeEvent(event);
}
