// Printing of the opening-data window: the grid goes to the grid print engine with the page setup of
// the report row marked as called (bands of columns and rows, header and footer, page numbers, ruling
// to the footer), the print dialog with its copies, and the two font choices of that row.
#include "ledger/setup/BASE_cssj.h"

#include "ledger/store/ChartSql.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "print/basPrinter.h"
#include "reports/engine/GridPrintEngine.h"
#include "reports/GridPrintJob.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/GridOnScreen.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"

namespace {

bool printerInstalled()
{
    if (basPrinter::CountPrinters(0) > 0)
        return true;
    dialogs::MsgBox(QStringLiteral("没有检测到可用打印机，请先安装打印机！"), dialogs::vbExclamation, chart::kTitle);
    return false;
}

// The page setup of the row marked as called; the table's defaults when no window has marked one.
reports::GridReportSettings calledSettings()
{
    return reports::GridReportSettings::called().value_or(reports::GridReportSettings{});
}

// The grid report's check that the page setup of the called row holds this grid; it shows its message.
bool CheckPageDefine(const ui::FlexGrid& grid)
{
    const auto settings = reports::GridReportSettings::called();
    if (!settings)
        return true;
    const QString problem = reports::pageFitProblem(grid, *settings);
    if (problem.isEmpty())
        return true;
    dialogs::MsgBox(problem, dialogs::vbInformation, QStringLiteral("提示："));
    return false;
}

// This sheet's cells print as the report window's do: left-aligned columns from the left, right-aligned
// ones 0.5 mm inside the border, centred data at the right border, and "合  计" keeping its spaces. The
// engine tells the three apart by the centre-row codes, so every top and bottom variant is folded in.
void foldAlignments(reports::GridSnapshot& grid)
{
    for (int& alignment : grid.colAlignment) {
        if (alignment <= ui::FlexGrid::flexAlignLeftBottom)
            alignment = ui::FlexGrid::flexAlignLeftCenter;
        else if (alignment <= ui::FlexGrid::flexAlignCenterBottom)
            alignment = ui::FlexGrid::flexAlignCenterCenter;
        else
            alignment = ui::FlexGrid::flexAlignRightCenter;
    }
}

// Writes a chosen font into the called row, the title font or the body font: only what the choice
// changed from the font the dialog showed, so what another operator stored meanwhile stays.
void storeFont(const QFont& shown, const QFont& font, bool title)
{
    reports::SaveReportFont(calledSettings().name, title, {shown, {}}, {font, {}});
}

} // namespace

reports::PageBreaks BASE_cssj::ComputePageBreaks(const reports::GridSnapshot& grid, const reports::PageGeometry& page)
{
    return reports::JudgePageNumber(grid, page, false);
}

std::vector<int> BASE_cssj::PageOrder(int fromPage, int toPage, int copies, bool collate)
{
    return reports::printSequence(fromPage, toPage, copies, collate);
}

// A printer, rows beyond the header and a page setup that holds the grid.
bool BASE_cssj::printable()
{
    return printerInstalled() && grid_->Rows() > grid_->FixedRows() && CheckPageDefine(*grid_);
}

reports::PrintJob BASE_cssj::printJob() const
{
    const reports::GridReportSettings settings = calledSettings();
    reports::PrintJob job;
    job.grid = reports::snapshotOf(*grid_);
    foldAlignments(job.grid);
    job.settings = settings;
    job.page = reports::printerPage(settings);
    job.title = settings.tablename;
    auto info = Factory::NewBaseInfo();
    job.company = info->AcctBookName();
    job.date = info->getPeriodText();
    job.variant = reports::EngineVariant::ReportWindow;
    return job;
}

void BASE_cssj::PrintGrid()
{
    try {
        if (!printable())
            return;
        const reports::PrintJob job = printJob();
        const reports::PageBreaks breaks = ComputePageBreaks(job.grid, job.page);
        const int pages = breaks.pageCount();
        dialogs::PrintRequest request;
        request.allPages = false;
        request.fromPage = 1;
        request.toPage = pages;
        request.maxPage = pages;
        const std::optional<dialogs::PrintRequest> answer = dialogs::ShowPrinter(request);
        if (!answer)
            return;
        const int from = answer->allPages ? 1 : std::clamp(answer->fromPage, 1, pages);
        const int to = answer->allPages ? pages : std::clamp(answer->toPage, from, pages);
        reports::printPages(printing::SystemPrinter(), job, breaks,
                            PageOrder(from, to, answer->copies, answer->collate));
    } catch (const std::exception& error) {
        printing::SystemPrinter().abort();
        mdlGlobal::ShowError(error);
    }
}

void BASE_cssj::PreviewGrid()
{
    try {
        if (!printable())
            return;
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    // The preview prints this grid because the row "cssj" is the one marked as called.
    FormRegistry::ShowByName(QStringLiteral("PUB_Report_Preview"), this);
}

void BASE_cssj::PrinterSetup() { basPrinter::ShowPrinterSetup(this); }

void BASE_cssj::PageSetup()
{
    FormRegistry::ShowByName(QStringLiteral("PUB_Report_PageSetup"), this);
}

void BASE_cssj::TitleFont()
{
    try {
        const QFont shown = printing::toQFont(calledSettings().title);
        const std::optional<QFont> chosen = dialogs::ChooseFont(shown);
        if (chosen)
            storeFont(shown, *chosen, true);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_cssj::TableFont()
{
    try {
        const QFont shown = printing::toQFont(calledSettings().body);
        const std::optional<QFont> chosen = dialogs::ChooseFont(shown);
        if (!chosen)
            return;
        storeFont(shown, *chosen, false);
        QFont font = grid_->font();
        font.setFamily(chosen->family());
        font.setPointSizeF(chosen->pointSizeF());
        font.setBold(chosen->bold());
        font.setItalic(chosen->italic());
        font.setUnderline(chosen->underline());
        font.setStrikeOut(chosen->strikeOut());
        grid_->setFont(font);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}
