// Voucher printing: hands the print data of basVoucherPrintData to a preview control, previews and
// prints it, and opens the page setup and the print-all window.
#pragma once

#include "vouchers/store/basVoucherPrintData.h"

#include <QString>

class ctlPreviewAndPrint;
class VoucherPrinter;

namespace basVoucherPrint {

// Mode 1 previews, 2 prints. False after a message.
bool OutputCurrentVoucher(int mode, const ScreenVoucher& voucher, ctlPreviewAndPrint& control);
bool PreparePrinter(ctlPreviewAndPrint& control, int source, const QString& setupType);
void PreviewVouchers(ctlPreviewAndPrint& control, int source, const QString& setupType, int currencyChoice);
void PrintVouchers(ctlPreviewAndPrint& control, int source, const QString& setupType, int currencyChoice);
// The printer object last handed to the control, or null.
VoucherPrinter* PrinterOf(const ctlPreviewAndPrint& control);

void ShowVoucherPageSetup();
void PrintAllVouchers();

} // namespace basVoucherPrint
