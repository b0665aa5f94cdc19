// Voucher printing on a preview control: the printer object made from the page setup and the loaded
// print data, preview, printing, the page setup and the print-all window.
#include "vouchers/manage/basVoucherPrint.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherType.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/engine/CPageSetup.h"
#include "print/engine/CVPrintDEF.h"
#include "print/engine/CVPrintSTD.h"
#include "print/engine/CVoucherDesign.h"
#include "print/basPrinter.h"
#include "print/ctlPreviewAndPrint.h"

#include <QDialog>
#include <QObject>
#include <map>
#include <memory>

namespace basVoucherPrint {

namespace {

// The printer objects handed to each control; a control does not own its output.
std::map<const ctlPreviewAndPrint*, std::unique_ptr<VoucherPrinter>>& printers()
{
    static std::map<const ctlPreviewAndPrint*, std::unique_ptr<VoucherPrinter>> m;
    return m;
}

void warn(const QString& message) { mdlGlobal::ShowMsgBox(message, dialogs::vbExclamation, kMessageTitle); }

} // namespace

bool OutputCurrentVoucher(int mode, const ScreenVoucher& voucher, ctlPreviewAndPrint& control)
{
    const int result = WriteCurrentVoucher(QStringLiteral("DP"), voucher);
    if (result == kNoVoucher) {
        warn(QStringLiteral("没有可以打印的凭证！"));
        return false;
    }
    if (result != kDone) {
        mdlGlobal::ShowMsgBox(QStringLiteral("临时表生成失败！请稍后再试..."), dialogs::vbCritical, kMessageTitle);
        return false;
    }
    // The voucher on screen always prints in the drawn layout.
    if (mode == 1)
        PreviewVouchers(control, kSourceScreen, QStringLiteral("Voucher"), -1);
    else
        PrintVouchers(control, kSourceScreen, QStringLiteral("Voucher"), -1);
    return true;
}

namespace {

int attributeOf(const QString& type)
{
    static const QStringList kinds = {QStringLiteral("记帐凭证"), QStringLiteral("转帐凭证"), QStringLiteral("收款凭证"),
                                      QStringLiteral("付款凭证")};
    return static_cast<int>(kinds.indexOf(type)) + 1; // 0: none of the four
}

} // namespace

bool PreparePrinter(ctlPreviewAndPrint& control, int source, const QString& setupType)
{
    auto setup = std::make_shared<CPageSetup>();
    setup->SetupName = setupType;
    if (!setup->GetSetupByType()) {
        warn(QStringLiteral("打印设置读取失败！请调整打印设置或联系软件供应商..."));
        return false;
    }
    auto design = std::make_shared<CVoucherDesign>();
    if (!setup->SpecialFormat.isEmpty()) {
        design->FormatCode = setup->SpecialFormat;
        if (!design->GetDesignByCode()) {
            warn(QStringLiteral("凭证格式定义读取失败！不能正常预览或打印..."));
            return false;
        }
    }
    std::unique_ptr<VoucherPrinter> printer;
    if (setupType == QStringLiteral("Voucher"))
        printer = std::make_unique<CVPrintDEF>();
    else
        printer = std::make_unique<CVPrintSTD>();
    if (LoadPrintData(setup->TextRowAmount, source) != kDone)
        return false;
    const PrintData& d = Data();
    printer->setPageSetup(setup);
    printer->setVoucherDesign(design);
    printer->AccountBookName = d.company;
    printer->StandardCurrency = d.currencyName;
    printer->FinanceDirector = d.controller;
    if (const int attribute = attributeOf(d.voucherType))
        printer->VoucherAttribute = attribute;
    printer->VoucherFullname = d.fullName;
    CVoucherType type;
    type.setFullName(d.fullName);
    printer->VoucherAbbreviation = type.getAbbreviation();
    printer->ReadData(d.VoucherDate, d.VouCherNumber, d.Abstract, d.AbstractSign, d.SubjectName, d.SubjectNameDC,
                      d.Amount, d.UnitPrice, d.CurrencyType, d.OriginalMoney, d.ExchangeRate, d.DebitStandard,
                      d.CreditStandard, d.SumStandard, d.Accessories, d.AuditingMan, d.ModifyMan, d.InputMan,
                      d.VoucherFormat, d.PageNumber, d.RecordNoPerPage, d.pUserItem, d.sUserItem);
    control.setOutput(printer.get());
    auto& owned = printers()[&control];
    if (!owned)
        QObject::connect(&control, &QObject::destroyed, [key = &control] { printers().erase(key); });
    owned = std::move(printer);
    return true;
}

void PreviewVouchers(ctlPreviewAndPrint& control, int source, const QString& setupType, int /*currencyChoice*/)
{
    if (PreparePrinter(control, source, setupType))
        control.Preview();
}

void PrintVouchers(ctlPreviewAndPrint& control, int source, const QString& setupType, int /*currencyChoice*/)
{
    if (PreparePrinter(control, source, setupType))
        control.PrintB();
}

VoucherPrinter* PrinterOf(const ctlPreviewAndPrint& control)
{
    const auto it = printers().find(&control);
    return it == printers().end() ? nullptr : it->second.get();
}

void ShowVoucherPageSetup()
{
    if (basPrinter::CountPrinters(1) == 0)
        return;
    mdlPPPublic::ShowPageSetupDialog(QStringLiteral("Voucher"));
}

void PrintAllVouchers()
{
    if (!mdlGlobal::HasRight(QStringLiteral("x4"))) {
        warn(QStringLiteral("您没有使用该功能的权限！"));
        return;
    }
    if (auto form = FormRegistry::Create(QStringLiteral("VCH_dy")))
        dialogs::ShowModal(*form);
}

} // namespace basVoucherPrint
