// The detail ledger's preview, printing of every listed account, page setup and export.
#include "currentaccounts/CA_mxz.h"

#include "books/ledgerpage/XAccount.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "print/CAPrintDEF.h"
#include "print/CPageSetup.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"
#include "print/mdlPPPublic.h"

using namespace CurrentAccountBook;

namespace {

const QString kLedgerPrintType = QStringLiteral("ZB_WL");
const std::vector<int> kExportAmounts = {5, 6, 8, 9, 10, 11, 12};

// The export fields of page columns 1 to 12.
const QStringList& exportNames()
{
    static const QStringList names = {QStringLiteral("发生日期"), QStringLiteral("凭证字"),   QStringLiteral("凭证号"),
                                      QStringLiteral("摘要"),     QStringLiteral("借方"),     QStringLiteral("贷方"),
                                      QStringLiteral("借贷"),     QStringLiteral("余额"),     QStringLiteral("核销借方"),
                                      QStringLiteral("核销贷方"), QStringLiteral("剩余借方"), QStringLiteral("剩余贷方")};
    return names;
}

} // namespace

std::unique_ptr<CAPrintDEF> CA_mxz::makePrinter(const std::shared_ptr<CPageSetup>& setup) const
{
    auto printer = std::make_unique<CAPrintDEF>();
    printer->setPageSetup(setup);
    printer->AccountFormat = 60;
    printer->AccountBookName = XAccount1->AccountName();
    printer->SubjectCode = XAccount1->Facctid();
    printer->SubjectName = XAccount1->KmName();
    printer->PeriodYear = XAccount1->AccountYear();
    QStringList a[13];
    for (const Row& row : rows_) {
        const bool opening = row.number == QStringLiteral("0");
        const QStringList cells = {row.mark,         opening ? QString() : row.date,   opening ? QString() : row.word,
                                   opening ? QString() : row.number,                   row.summary,
                                   opening ? QString() : row.debit, opening ? QString() : row.credit,
                                   row.direction,    row.balance,     row.writtenDebit, row.writtenCredit,
                                   row.remainingDebit, row.remainingCredit};
        for (int i = 0; i < 13; ++i)
            a[i] << cells[i];
    }
    printer->ReadDataforCAList(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12]);
    return printer;
}

bool CA_mxz::onlyEmptyOpeningRow() const
{
    if (rows_.size() != 1)
        return false;
    const Row& row = rows_.front();
    return centsOf(row.debit) == 0 && centsOf(row.credit) == 0 && centsOf(row.balance) == 0;
}

void CA_mxz::PreviewBook()
{
    if (rows_.empty() || basPrinter::CountPrinters(1) == 0)
        return;
    const auto setup = LoadPageSetup(kLedgerPrintType);
    if (!setup)
        return;
    preview_ = makePrinter(setup);
    uctlAccountPP1->setOutput(preview_.get());
    uctlAccountPP1->setGeometry(rect());
    uctlAccountPP1->Preview();
    uctlAccountPP1->show();
    uctlAccountPP1->raise();
}

void CA_mxz::PrintAllAccounts()
{
    if (dialogs::MsgBox(QStringLiteral("您确实要打印所有选择的科目吗？"), dialogs::vbYesNo | dialogs::vbQuestion)
        != dialogs::vbYes)
        return;
    const auto mouse = Factory::NewMouse(kHourglass);
    if (!account())
        return;
    const auto setup = LoadPageSetup(kLedgerPrintType);
    if (!setup)
        return;
    const int remembered = current_;
    {
        const printing::PrintBatch batch; // one document, not one job per account
        for (int i = 0; i < int(accounts_.size()); ++i) {
            current_ = i;
            PassData();
            if (onlyEmptyOpeningRow())
                continue;
            auto printer = makePrinter(setup);
            printer->setScaleQuotiety(1);
            printer->setOutput(&printing::SystemPrinter());
            printer->PrintB();
        }
    }
    current_ = remembered;
    PassData();
    XAccount1->refresh();
}

void CA_mxz::ShowPageSetup()
{
    if (basPrinter::CountPrinters(1) > 0)
        mdlPPPublic::ShowPageSetupDialog(kLedgerPrintType);
}

QString CA_mxz::New_lsb()
{
    return WritePageToKvTemp(*XAccount1, exportNames(), kExportAmounts, u'[' + CurrentAccount() + u']' + name_.kmname);
}

void CA_mxz::ExportCurrentAccount()
{
    ExportPage(*XAccount1, exportNames(), kExportAmounts, u'[' + CurrentAccount() + u']' + name_.kmname, this);
}
