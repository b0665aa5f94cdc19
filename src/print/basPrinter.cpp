/*
 * Counts the installed printers and lets the user change the shared current printer. The settings
 * go out in a dialog request with the paper as a name, and the answer comes back into the same
 * settings object with the paper as a code. The chosen printer is selected first, so that its
 * paper source can be checked against what that printer offers. Having no printer or cancelling
 * ends the run early, and a standard exception ends in a message box.
 */
#include "print/basPrinter.h"

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "print/engine/mdlPPPublic.h"

#include <QPageSize>

#include <algorithm>

namespace basPrinter {

namespace {

// Code 256 gets a fixed name; other codes go through Qt's table of Windows paper codes, so 9 gives
// "A4".
QString paperName(int paperSize)
{
    return paperSize == 256 ? QStringLiteral("Custom") : QPageSize(QPageSize::id(paperSize)).name();
}

// The Windows paper code of the paper the dialog chose; the old code when it has none.
int paperCode(const QString& name, int fallback)
{
    // The lowest matching code wins, so "A4" stops at 9. "Custom" matches nothing, which leaves a
    // custom size of 256 as it was.
    for (int code = 1; code < 256; ++code) {
        const QPageSize::PageSizeId id = QPageSize::id(code);
        if (id != QPageSize::Custom && QPageSize(id).name().compare(name, Qt::CaseInsensitive) == 0)
            return code;
    }
    return fallback;
}

QList<QPair<QString, QString>> offeredSources(const QString& printer)
{
    QList<QPair<QString, QString>> sources;
    for (const printing::PaperSource& source : printing::paperSources(printer))
        sources.append({source.key, source.name});
    return sources;
}
} // namespace

int CountPrinters(int showMessage)
{
    const int count = static_cast<int>(printing::installedPrinters().size());
    if (count == 0 && showMessage == 1)
        mdlGlobal::ShowMsgBox(QStringLiteral("系统内没有可用打印机！请安装后再试..."), dialogs::vbExclamation, dialogs::defaultTitle());
    return count;
}

void ShowPrinterSetup(QWidget* owner)
{
    Q_UNUSED(owner) // the dialogs seam owns its windows
    if (CountPrinters(1) == 0)
        return;
    try {
        printing::PrinterSettings& printer = printing::currentPrinter();
        dialogs::PageSetupRequest request;
        request.printerName = printer.deviceName;
        request.printers = printing::installedPrinters();
        request.landscape = printer.orientation == 2;
        request.paperName = paperName(printer.paperSize);
        request.sourcesOf = offeredSources;
        request.paperSources = offeredSources(printer.deviceName);
        request.paperSource = printer.paperSource;
        // Cleared before the answer is known, so it stays false after a cancel.
        printer.trackDefault = false;
        const auto chosen = dialogs::ShowPageSetup(request);
        if (!chosen)
            return;
        mdlPPPublic::SelectPrinterByName(chosen->printerName);
        // A source names a tray of the printer that became current, and only one it offers.
        const auto sources = offeredSources(printer.deviceName);
        const bool offered = std::any_of(sources.begin(), sources.end(),
                                         [&](const auto& source) { return source.first == chosen->paperSource; });
        printer.orientation = chosen->landscape ? 2 : 1;
        // A source the selected printer does not offer becomes an empty string.
        printer.paperSource = offered ? chosen->paperSource : QString();
        printer.paperSize = paperCode(chosen->paperName, printer.paperSize);
    } catch (const std::exception& e) {
        const mdlGlobal::RuntimeError error = mdlGlobal::ReportError(e);
        mdlGlobal::ShowMsgBox(QStringLiteral("Error %1 (%2)").arg(error.number).arg(error.description),
                              dialogs::vbCritical, dialogs::defaultTitle());
    }
}

} // namespace basPrinter
