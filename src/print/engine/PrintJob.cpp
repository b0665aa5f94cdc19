/*
 * Runs a print job from first sheet to last and draws the cut lines between forms. PrintSheets
 * calls the optional prepare step, then sets up the printer, then draws the sheets through a
 * callback; a failure in any of these stages is shown to the user and returned as false.
 */
#include "print/engine/PrintJob.h"

#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "print/engine/mdlPPPublic.h"

namespace printjob {

namespace {

void warnPrinting(const QString& text) { mdlGlobal::ShowMsgBox(text, dialogs::vbExclamation, dialogs::defaultTitle()); }

void preparePrinter(printing::Surface& output, const CPageSetup& setup)
{
    // The printer has to be selected first, because the settings below are written to whichever
    // printer is current.
    mdlPPPublic::SelectPrinterByName(setup.DeviceName);
    printing::PrinterSettings& printer = printing::currentPrinter();
    // Size 256 takes its width and height from the setup; other sizes are passed on by number
    // alone.
    if (setup.PaperSize == 256) {
        printer.paperSize = 256;
        printer.widthTwips = setup.PaperOriginalWidth;
        printer.heightTwips = setup.PaperOriginalHeight;
    } else {
        printer.paperSize = setup.PaperSize;
    }
    if (printer.orientation != setup.PaperOrientation)
        printer.orientation = setup.PaperOrientation;
    // A setup that never chose a source leaves the one the printer set-up chose for this printer.
    if (!setup.PaperSource.isEmpty())
        printer.paperSource = setup.PaperSource;
    output.drawWidth = setup.TableLineWidth;
}

} // namespace

bool PrintSheets(printing::Surface& output, const CPageSetup& setup, int from, int to,
                 const std::function<void(int)>& drawSheet, const std::function<void()>& prepare)
{
    app::Hourglass hourglass;
    // Runs before the printer is touched, so a failure here leaves its settings and the output as
    // they were.
    if (prepare) {
        try {
            prepare();
        } catch (const std::exception& e) {
            ReportFailure(e);
            return false;
        }
    }
    try {
        preparePrinter(output, setup);
    } catch (const std::exception&) {
        warnPrinting(QStringLiteral("打印机或纸张设置有问题，请进入“打印设置”重新调整！"));
        return false;
    }
    try {
        for (int sheet = from; sheet <= to; ++sheet) {
            drawSheet(sheet);
            // Pages are turned only between sheets: 2 to 4 gives two turns, and no blank page
            // follows the last.
            if (sheet < to)
                output.newPage();
        }
        output.endDoc();
        printing::currentPrinter().trackDefault = true;
        return true;
    } catch (const std::exception& e) {
        // Only a real printer surface has a started job to abort; for other surfaces the error is
        // just reported.
        if (auto* printer = dynamic_cast<printing::PrinterSurface*>(&output))
            printer->abort();
        ReportFailure(e);
        return false;
    }
}

void ReportFailure(const std::exception& error) { warnPrinting(mdlGlobal::ReportError(error).description); }

void DrawCutLines(printing::Surface& output, double paperW, double paperH, double formW, double formH, double x0,
                  double y0, double zoom)
{
    using printing::mmToTwips;
    // Puts the pen back on leaving, even through an exception, so the table lines of the next page
    // keep their width.
    struct Restore {
        printing::Surface& s;
        int width = s.drawWidth;
        bool dotted = s.dotted;
        ~Restore()
        {
            s.drawWidth = width;
            s.dotted = dotted;
        }
    } restore{output};
    output.drawWidth = 1;
    output.dotted = true;
    // A line is drawn only where more than 2 mm, times the zoom, remain beyond the form. On 210 mm
    // paper with forms 105 mm wide, the left form gets one at 105 and the right form none.
    if (paperW - x0 - formW > 2 * zoom)
        output.line(mmToTwips(x0 + formW), mmToTwips(y0 + 5 * zoom), mmToTwips(x0 + formW),
                    mmToTwips(y0 + formH - 5 * zoom));
    if (paperH - y0 - formH > 2 * zoom)
        output.line(mmToTwips(x0 + 5 * zoom), mmToTwips(y0 + formH), mmToTwips(x0 + formW - 5 * zoom),
                    mmToTwips(y0 + formH));
}

} // namespace printjob
