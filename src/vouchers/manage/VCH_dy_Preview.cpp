// The preview of the print-vouchers dialog; "设置" rebuilds the pages with the setup as it now stands.
#include "vouchers/manage/VCH_dy_Preview.h"

#include "core/mdlPUB.h"
#include "print/ctlPreviewAndPrint.h"
#include "print/engine/mdlPPPublic.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QVBoxLayout>

VCH_dy_Preview::VCH_dy_Preview(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(mdlPUB::PrefixAppTitle(QStringLiteral("凭证打印")));
    resize(900, 700);
    uctlVoucherPP1 = new ctlPreviewAndPrint(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(uctlVoucherPP1);
    connect(uctlVoucherPP1, &ctlPreviewAndPrint::ReturnClick, this, &QDialog::accept);
    connect(uctlVoucherPP1, &ctlPreviewAndPrint::SettingClick, this, [this] {
        mdlPPPublic::ShowPageSetupDialog(psVoucherFormat);
        ShowPreview();
    });
}

void VCH_dy_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        ShowPreview();
    }
}

void VCH_dy_Preview::ShowPreview()
{
    basVoucherPrint::PreviewVouchers(*uctlVoucherPP1, basVoucherPrint::kSourceWorkTable, psVoucherFormat,
                                     pCurrencySelect);
}
