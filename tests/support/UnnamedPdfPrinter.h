// The "PDF 文件" printer with no file chosen yet, on the real printer back end: a print asks for its
// file through the dialogs seam. The printer as it was comes back at the end of the scope.
#pragma once

#include "platform/print/Printers.h"

namespace testsupport {

class UnnamedPdfPrinter {
public:
    UnnamedPdfPrinter() : saved_(printing::currentPrinter())
    {
        printing::SystemPrinter().setBackend(nullptr);
        printing::overrideInstalledPrinters(QStringList{printing::pdfPrinterName()});
        printing::currentPrinter().deviceName = printing::pdfPrinterName();
        printing::currentPrinter().outputFile.clear();
    }
    ~UnnamedPdfPrinter()
    {
        printing::currentPrinter() = saved_;
        printing::overrideInstalledPrinters(std::nullopt);
    }
    UnnamedPdfPrinter(const UnnamedPdfPrinter&) = delete;
    UnnamedPdfPrinter& operator=(const UnnamedPdfPrinter&) = delete;

private:
    printing::PrinterSettings saved_;
};

} // namespace testsupport
