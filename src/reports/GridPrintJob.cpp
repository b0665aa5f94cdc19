/*
 * Turns the report on screen into what the print engine takes and sends it to the printer.
 * makePrintJob() gathers the grid's snapshot, the settings row, the page from printerPage() and
 * the company and period from readBookHeader(); printWithDialog() then takes that job with its
 * page breaks, asks for pages and copies and prints. pageFitProblem() draws on the same helpers to
 * test a page beforehand. The sheet comes from the printer that is current at the moment of the
 * call, so a job keeps the geometry it was made with.
 */
#include "reports/GridPrintJob.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"
#include "platform/print/Printers.h"
#include "print/engine/mdlPPPublic.h"
#include "reports/engine/GridPageFit.h"
#include "reports/GridOnScreen.h"

#include <QPageSize>
#include <algorithm>

namespace reports {

namespace gridprintjob {

// The voucher list of the voucher query checks its page against the printer's printable area, as
// its window leaves the printer's scale there; every other report checks the full sheet.
const QString kVoucherListKey = QStringLiteral("kjflb");

} // namespace gridprintjob

QString pageFitProblem(const ui::FlexGrid& grid, const GridReportSettings& settings)
{
    const printing::PrinterSettings& printer = printing::currentPrinter();
    // The key is compared without regard to case; both choices end in twips, the sheet's
    // millimetres being multiplied by TwipsPerMm.
    const bool printableArea = settings.name.compare(gridprintjob::kVoucherListKey, Qt::CaseInsensitive) == 0;
    const PageGeometry sheet = printerPage(settings);
    const double widthTwips = printableArea ? printer.widthTwips : sheet.widthMm * TwipsPerMm;
    const double heightTwips = printableArea ? printer.heightTwips : sheet.heightMm * TwipsPerMm;
    const BookHeader book = readBookHeader();
    return pageFitProblem(snapshotOf(grid), settings, widthTwips, heightTwips,
                          QStringLiteral("制表单位：") + book.company,
                          QStringLiteral("制表日期：") + pageDateText(book.year, book.month, true));
}

PageGeometry printerPage(const GridReportSettings& settings)
{
    const printing::PrinterSettings& printer = printing::currentPrinter();
    QSizeF sheet;
    // Paper size 256 takes its dimensions from the printer's own width and height in twips; every
    // other number is looked up as a Windows paper id.
    if (printer.paperSize == 256)
        sheet = QSizeF(printer.widthTwips / TwipsPerMm, printer.heightTwips / TwipsPerMm);
    else
        sheet = QPageSize(QPageSize::id(printer.paperSize)).size(QPageSize::Millimeter);
    // Orientation 2 swaps the sides, so 210 by 297 mm becomes 297 by 210.
    if (printer.orientation == 2)
        sheet.transpose();
    PageGeometry page;
    page.widthMm = sheet.width();
    page.heightMm = sheet.height();
    // The settings hold centimetres: a left margin of 1.27 becomes 12.7 mm.
    page.leftMm = settings.left * 10;
    page.rightMm = settings.right * 10;
    page.upMm = settings.up * 10;
    page.downMm = settings.down * 10;
    return page;
}

BookHeader readBookHeader()
{
    const jet::RecordsetPtr rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT gc, ij, ue FROM qpls"));
    if (rs->eof())
        return {};
    return {rs->field(QStringLiteral("gc")).toString(), rs->field(QStringLiteral("ij")).toString(),
            rs->field(QStringLiteral("ue")).toString()};
}

PrintJob makePrintJob(const GridReportSettings& settings, const ui::FlexGrid& grid, const QString& title,
                      EngineVariant variant)
{
    PrintJob job;
    job.grid = snapshotOf(grid);
    job.settings = settings;
    job.page = printerPage(settings);
    job.title = title;
    const BookHeader book = readBookHeader();
    job.company = book.company;
    job.date = pageDateText(book.year, book.month, variant == EngineVariant::ReportWindow);
    job.deptPaging = mdlGlobal::gblnPayDeptPaging;
    job.variant = variant;
    return job;
}

bool printWithDialog(const PrintJob& job, const PageBreaks& breaks)
{
    const int n = breaks.pageCount();
    dialogs::PrintRequest request;
    request.fromPage = 1;
    request.toPage = n;
    request.maxPage = n;
    request.allPages = true;
    request.collate = false;
    request.printerName = printing::currentPrinter().deviceName;
    const auto chosen = dialogs::ShowPrinter(request);
    if (!chosen)
        return false;
    mdlPPPublic::SelectPrinterByName(chosen->printerName);
    // The range is forced into 1 to n and never runs backwards: with 5 pages, 4 to 2 prints page 4
    // alone, and 2 to 9 prints 2 to 5. std::clamp needs n to be at least 1 here.
    const int from = chosen->allPages ? 1 : std::clamp(chosen->fromPage, 1, n);
    const int to = chosen->allPages ? n : std::clamp(chosen->toPage, from, n);
    // Collated only for a chosen range with collate ticked; all pages always print uncollated.
    const bool collate = chosen->collate && !chosen->allPages;
    printing::PrinterSurface& printer = printing::SystemPrinter();
    try {
        printPages(printer, job, breaks, printSequence(from, to, chosen->copies, collate));
    } catch (...) {
        // A failure part way gives up the print job before the error goes on to the caller.
        printer.abort();
        throw;
    }
    return true;
}

} // namespace reports
