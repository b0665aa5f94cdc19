// The voucher summary's print preview through the book printer's voucher-summary format 40.
#include "vouchers/manage/VCH_hz_Print.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CPageSetup.h"
#include "print/ctlPreviewAndPrint.h"
#include "print/engine/mdlPPPublic.h"
#include "vouchers/manage/VCH_hz.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace {

// The printer's amount: the sum in whole cents followed by ".00"; a zero sum is empty.
QString centsText(vb::Cents amount) { return amount.isZero() ? QString() : QString::number(amount.cents()) + QStringLiteral(".00"); }

QString dotted(const QVariant& stored)
{
    const auto when = vb::toDateTime(stored);
    if (!when)
        return QStringLiteral("0000.00.00");
    const QDate d = when->date();
    return QStringLiteral("%1.%2.%3").arg(d.year()).arg(d.month()).arg(d.day());
}

} // namespace

VCH_hz_Print::VCH_hz_Print(VCH_hz& summary, QWidget* parent) : QDialog(parent), summary_(summary)
{
    setWindowTitle(mdlPUB::PrefixAppTitle(QStringLiteral("凭证汇总表打印")));
    resize(900, 700);
    uctlAccountPP1 = new ctlPreviewAndPrint(this);
    uctlAccountPP1->setIsShowMenu(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(uctlAccountPP1);
    connect(uctlAccountPP1, &ctlPreviewAndPrint::ReturnClick, this, &QDialog::accept);
    connect(uctlAccountPP1, &ctlPreviewAndPrint::SettingClick, this, [this] {
        mdlPPPublic::ShowPageSetupDialog(QStringLiteral("ZB_PZHZ"));
        PreviewFascicule();
    });
    connect(uctlAccountPP1, &ctlPreviewAndPrint::PrintAll, this, &VCH_hz_Print::PrintAll);
}

VCH_hz_Print::~VCH_hz_Print() = default;

void VCH_hz_Print::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        readFromSummary();
        PreviewFascicule();
    }
}

void VCH_hz_Print::readFromSummary()
{
    ReadFasciculeTotals(summary_.cboMonth->currentIndex() + 1, summary_.cboGroup->currentText(),
                        summary_.cboGroup->currentIndex(), QString::number(summary_.CurrentIndex() + 1),
                        summary_.RowStartFnum, summary_.RowEndFnum);
}

void VCH_hz_Print::ReadFasciculeTotals(int month, const QString& word, int wordIndex, const QString& volume,
                                       const QString& first, const QString& last)
{
    const VoucherSummary::Choice choice{QString::number(month), wordIndex == 0 ? QString() : word};
    word_ = word;
    Volume = volume;
    first_ = first;
    last_ = last;
    FirstDate = dotted(VoucherSummary::VoucherDate(choice, first, false));
    LastDate = dotted(VoucherSummary::VoucherDate(choice, last, true));
    Attachments = VoucherSummary::Attachments(choice, first, last);
    const int firstLevel = static_cast<int>(vb::Val(mdlDAO::GetScalar(QStringLiteral("SELECT [km1] FROM [qpls]"))));
    Account.clear();
    Debit.clear();
    Credit.clear();
    for (const VoucherSummary::TotalRow& row : VoucherSummary::Totals(choice, first, last, firstLevel)) {
        Account << row.label;
        Debit << centsText(row.debit);
        Credit << centsText(row.credit);
    }
}

bool VCH_hz_Print::loadSetup(CAPrintDEF& printer)
{
    auto setup = std::make_shared<CPageSetup>();
    setup->SetupName = QStringLiteral("ZB_PZHZ");
    if (!setup->GetSetupByType()) {
        mdlGlobal::ShowMsgBox(QStringLiteral("读取打印设置失败！请与软件供应商联系..."), dialogs::vbExclamation,
                              basVoucherPrint::kMessageTitle);
        return false;
    }
    printer.setPageSetup(setup);
    return true;
}

void VCH_hz_Print::fillPrinter(CAPrintDEF& printer)
{
    printer.AccountFormat = 40;
    printer.VoucherKey = word_;
    printer.VoucherVolume = Volume;
    printer.setVoucherDate(FirstDate + u'-' + LastDate);
    printer.setVouCherNumber(first_ + u'-' + last_);
    printer.AttachmentTotal = Attachments;
    printer.ReadDataforVoucherCollect(Account, Debit, Credit);
}

void VCH_hz_Print::PreviewFascicule()
{
    auto printer = std::make_unique<CAPrintDEF>();
    if (!loadSetup(*printer))
        return;
    fillPrinter(*printer);
    printer->StartPageNumber = 1;
    uctlAccountPP1->setOutput(printer.get());
    printer_ = std::move(printer);
    uctlAccountPP1->Preview();
}

void VCH_hz_Print::PrintAll()
{
    const VCH_hz& s = summary_;
    const int month = s.cboMonth->currentIndex() + 1;
    const bool all = s.cboGroup->currentIndex() == 0;
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT [pzcs],[pzqsh],[pzzzh] FROM [pzfc] WHERE [ue]=%1 AND [sfqrfc]<>0 AND %2 ORDER BY Val([pzcs])")
            .arg(mdlDAO::QuoteSql(QString::number(month)),
                 all ? QStringLiteral("IsNull([pzlb])") : QStringLiteral("[pzlb]=") + mdlDAO::QuoteSql(s.cboGroup->currentText())));
    if (rs->eof()) {
        mdlGlobal::ShowMsgBox(QStringLiteral("凭证分册信息没有保存，请保存后重试..."), dialogs::vbExclamation,
                              basVoucherPrint::kMessageTitle);
        return;
    }
    auto printer = std::make_unique<CAPrintDEF>();
    if (!loadSetup(*printer))
        return;
    printer->StartPageNumber = 1; // the printer numbers on from here across the whole run
    const printing::PrintBatch batch; // one document, not one job per fascicule
    for (; !rs->eof(); rs->moveNext()) {
        ReadFasciculeTotals(month, s.cboGroup->currentText(), s.cboGroup->currentIndex(),
                            basVoucherPrint::StoredText(rs->field(0)), basVoucherPrint::StoredText(rs->field(1)),
                            basVoucherPrint::StoredText(rs->field(2)));
        fillPrinter(*printer);
        printer->setScaleQuotiety(1);
        printer->setOutput(&printing::SystemPrinter());
        printer->PrintB();
    }
    readFromSummary();
    PreviewFascicule();
}
