// Printing of the opening-data window: its page setup, the bands of columns and rows that fit the
// paper, the print loop with its copies, and the two font choices of the report row marked as called.
#include "ledger/setup/BASE_cssj.h"

#include "ledger/setup/ChartSql.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "print/BASE_cssj_Print.h"
#include "print/basPrinter.h"
#include "print/mdlPPPublic.h"
#include "reports/GridPrintJob.h"
#include "reports/GridReportSettings.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"

namespace {

constexpr double kTwipsPerMm = 56.693;
constexpr double kWidthReserve = 6;          // millimetres kept free beside the columns
constexpr double kHeightReserve = 16.53315;  // millimetres kept for the header and footer lines
constexpr double kHeaderHeight = 12;         // the title and the unit line above the table

// What the report row marked as called says about the printout.
struct PageSetupRow {
    double left = 10, right = 10, up = 10, down = 10; // millimetres
    QString title;
    bool everyPage = false, extendToFooter = false, pageNumbers = false;
    printing::StdFont body, titleFont;
};

printing::StdFont readFont(const jet::Recordset& rs, const QString& prefix)
{
    auto field = [&](const char* name) { return rs.field(prefix + QLatin1String(name)); };
    printing::StdFont font;
    font.Name = chart::text(field("fontname"));
    font.Size = vb::Val(field("fontsize"));
    font.Bold = vb::CBool(vb::Nz(field("fontbold"), 0));
    font.Italic = vb::CBool(vb::Nz(field("fontitalic"), 0));
    font.Underline = vb::CBool(vb::Nz(field("fontunderline"), 0));
    font.Strikethrough = vb::CBool(vb::Nz(field("fontstrikethru"), 0));
    if (font.Name.isEmpty())
        font.Name = QStringLiteral("宋体");
    if (font.Size <= 0)
        font.Size = 10.5;
    return font;
}

PageSetupRow LoadPageSetup()
{
    PageSetupRow setup;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [ymsz] WHERE [called]=True"), jet::dbOpenSnapshot);
    if (rs->eof())
        return setup;
    // Margins are stored in centimetres.
    setup.left = vb::Val(rs->field(QStringLiteral("left"))) * 10;
    setup.right = vb::Val(rs->field(QStringLiteral("right"))) * 10;
    setup.up = vb::Val(rs->field(QStringLiteral("up"))) * 10;
    setup.down = vb::Val(rs->field(QStringLiteral("down"))) * 10;
    setup.title = chart::text(rs->field(QStringLiteral("tablename")));
    setup.everyPage = vb::CBool(vb::Nz(rs->field(QStringLiteral("check1")), 0));
    setup.extendToFooter = vb::CBool(vb::Nz(rs->field(QStringLiteral("check2")), 0));
    setup.pageNumbers = vb::CBool(vb::Nz(rs->field(QStringLiteral("check3")), 0));
    setup.body = readFont(*rs, QString());
    setup.titleFont = readFont(*rs, QStringLiteral("T"));
    return setup;
}

double paperWidthMm() { return printing::currentPrinter().widthTwips / kTwipsPerMm; }
double paperHeightMm() { return printing::currentPrinter().heightTwips / kTwipsPerMm; }

bool printerInstalled()
{
    if (basPrinter::CountPrinters(0) > 0)
        return true;
    dialogs::MsgBox(QStringLiteral("没有检测到可用打印机，请先安装打印机！"), dialogs::vbExclamation, chart::kTitle);
    return false;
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

// The header and footer of a page: the title, the unit and date line and the page number.
void PrintHeadandFoot(printing::Surface& out, const PageSetupRow& setup, const QString& unit, const QString& period,
                      int page, double tableBottom)
{
    using printing::mmToTwips;
    const int left = mmToTwips(setup.left);
    const int right = mmToTwips(paperWidthMm() - setup.right);
    out.font = setup.titleFont;
    mdlPPPublic::PrintInRect(out, setup.title, true, {left, mmToTwips(setup.up), right, mmToTwips(setup.up + 7)}, 37);
    out.font = setup.body;
    const mdlPPPublic::Rect unitLine{left, mmToTwips(setup.up + 7), right, mmToTwips(setup.up + kHeaderHeight)};
    mdlPPPublic::PrintInRect(out, QStringLiteral("制表单位：") + unit, true, unitLine, 36);
    mdlPPPublic::PrintInRect(out, QStringLiteral("制表日期：") + period, true, unitLine, 38);
    if (setup.pageNumbers)
        mdlPPPublic::PrintInRect(out, QStringLiteral("第 %1 页").arg(page), true,
                                 {left, mmToTwips(tableBottom + 1), right, mmToTwips(tableBottom + 7)}, 37);
}

std::unique_ptr<QDialog> openReportWindow(const QString& name, QWidget* owner)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(name, owner);
    if (!window)
        dialogs::MsgBox(QStringLiteral("此功能尚未提供。"), dialogs::vbInformation, chart::kTitle);
    return window;
}

// Writes a chosen font into the called row, under the title font's "T" names or the body font's.
void storeFont(const QFont& font, const QString& prefix)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [ymsz] SET [%1fontname]=%2, [%1fontsize]=%3, [%1fontbold]=%4, "
                                      "[%1fontitalic]=%5, [%1fontunderline]=%6, [%1fontstrikethru]=%7 "
                                      "WHERE [called]=True")
                           .arg(prefix, chart::q(font.family()), vb::CStr(font.pointSizeF()), chart::boolSql(font.bold()),
                                chart::boolSql(font.italic()), chart::boolSql(font.underline()),
                                chart::boolSql(font.strikeOut())));
}

} // namespace

BASE_cssj::PageBreaks BASE_cssj::ComputePageBreaks(const std::vector<double>& colWidths,
                                                   const std::vector<double>& rowHeights, int fixedRows,
                                                   double usableWidth, double usableHeight)
{
    PageBreaks breaks;
    const int cols = int(colWidths.size());
    breaks.colStarts.push_back(0);
    double running = 0;
    for (int c = 0; c < cols; ++c) {
        running += colWidths[size_t(c)];
        // The column that overflows starts the next band; a column wider than the page stands alone.
        if (running > usableWidth && c > breaks.colStarts.back()) {
            breaks.colStarts.push_back(c);
            running = colWidths[size_t(c)];
        }
    }
    breaks.colStarts.push_back(cols);

    const int rows = int(rowHeights.size());
    double heading = 0;
    for (int r = 0; r < fixedRows && r < rows; ++r)
        heading += rowHeights[size_t(r)];
    breaks.rowStarts.push_back(std::min(fixedRows, rows));
    running = heading;
    for (int r = fixedRows; r < rows; ++r) {
        running += rowHeights[size_t(r)];
        if (running > usableHeight && r > breaks.rowStarts.back()) {
            breaks.rowStarts.push_back(r);
            running = heading + rowHeights[size_t(r)];
        }
    }
    breaks.rowStarts.push_back(rows);
    return breaks;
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

void BASE_cssj::PrintGrid()
{
    try {
        if (!printable())
            return;
        const PageSetupRow setup = LoadPageSetup();
        std::vector<double> widths, heights;
        for (int c = 0; c < grid_->Cols(); ++c)
            widths.push_back(grid_->ColWidth(c) / kTwipsPerMm);
        for (int r = 0; r < grid_->Rows(); ++r)
            heights.push_back(grid_->RowHeight(r) / kTwipsPerMm);
        const PageBreaks breaks =
            ComputePageBreaks(widths, heights, grid_->FixedRows(), paperWidthMm() - setup.left - kWidthReserve,
                              paperHeightMm() - setup.up - setup.down - kHeightReserve);
        dialogs::PrintRequest request;
        request.allPages = false;
        request.fromPage = 1;
        request.toPage = breaks.pages();
        request.maxPage = breaks.pages();
        const std::optional<dialogs::PrintRequest> answer = dialogs::ShowPrinter(request);
        if (!answer)
            return;
        const int from = answer->allPages ? 1 : std::clamp(answer->fromPage, 1, breaks.pages());
        const int to = answer->allPages ? breaks.pages() : std::clamp(answer->toPage, from, breaks.pages());
        printPages(breaks, PageOrder(from, to, answer->copies, answer->collate));
    } catch (const std::exception& error) {
        printing::SystemPrinter().abort();
        mdlGlobal::ShowError(error);
    }
}

void BASE_cssj::printPages(const PageBreaks& breaks, const std::vector<int>& pages)
{
    const PageSetupRow setup = LoadPageSetup();
    auto info = Factory::NewBaseInfo();
    const QString unit = info->AcctBookName();
    const QString period = info->getPeriodText();

    BASE_cssj_Print::Sheet sheet;
    for (int r = 0; r < grid_->Rows(); ++r) {
        QStringList texts;
        for (int c = 0; c < grid_->Cols(); ++c)
            texts << grid_->TextMatrix(r, c);
        sheet.rows.push_back(texts);
        sheet.rowHeights.push_back(grid_->RowHeight(r) / kTwipsPerMm);
    }
    for (int c = 0; c < grid_->Cols(); ++c) {
        sheet.colWidths.push_back(grid_->ColWidth(c) / kTwipsPerMm);
        // The print routine knows the left-aligned code 1; every other alignment prints from the right.
        const int alignment = grid_->ColAlignment(c);
        sheet.alignments.push_back(alignment <= ui::FlexGrid::flexAlignLeftBottom ? 1 : alignment);
    }
    sheet.headingRows = grid_->FixedRows();
    sheet.font = setup.body;
    sheet.left = setup.left;
    sheet.bottomMargin = setup.down;
    sheet.pageHeight = paperHeightMm();
    sheet.extendToFooter = setup.extendToFooter;
    double headingHeight = 0;
    for (int r = 0; r < sheet.headingRows; ++r)
        headingHeight += sheet.rowHeights[size_t(r)];

    printing::PrinterSurface& out = printing::SystemPrinter();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            out.newPage();
        const int page = pages[i];
        const int rowBand = (page - 1) / breaks.colBands();
        const int colBand = (page - 1) % breaks.colBands();
        const int firstCol = breaks.colStarts[size_t(colBand)];
        const int lastCol = breaks.colStarts[size_t(colBand) + 1] - 1;
        int firstRow = breaks.rowStarts[size_t(rowBand)];
        int lastRow = breaks.rowStarts[size_t(rowBand) + 1] - 1;

        const bool withHeader = page == 1 || setup.everyPage;
        sheet.top = setup.up + (withHeader ? kHeaderHeight : 0);
        BASE_cssj_Print::PrintPage(out, sheet, 0, firstCol, sheet.headingRows - 1, lastCol);
        sheet.top += headingHeight;
        lastRow = BASE_cssj_Print::PrintPage(out, sheet, firstRow, firstCol, lastRow, lastCol);
        double bottom = sheet.top;
        for (int r = firstRow; r <= lastRow && r < int(sheet.rowHeights.size()); ++r)
            bottom += sheet.rowHeights[size_t(r)];
        if (withHeader)
            PrintHeadandFoot(out, setup, unit, period, page, bottom);
        out.font = setup.body;
    }
    out.endDoc();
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
    if (std::unique_ptr<QDialog> preview = openReportWindow(QStringLiteral("PUB_Report_Preview"), this))
        dialogs::ShowModal(*preview);
}

void BASE_cssj::PrinterSetup() { basPrinter::ShowPrinterSetup(this); }

void BASE_cssj::PageSetup()
{
    if (std::unique_ptr<QDialog> setup = openReportWindow(QStringLiteral("PUB_Report_PageSetup"), this))
        dialogs::ShowModal(*setup);
}

void BASE_cssj::TitleFont()
{
    try {
        const std::optional<QFont> chosen = dialogs::ChooseFont(printing::toQFont(LoadPageSetup().titleFont));
        if (chosen)
            storeFont(*chosen, QStringLiteral("T"));
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void BASE_cssj::TableFont()
{
    try {
        const std::optional<QFont> chosen = dialogs::ChooseFont(printing::toQFont(LoadPageSetup().body));
        if (!chosen)
            return;
        storeFont(*chosen, QString());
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
