#include "vouchers/query/VoucherQueryPrint.h"

#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FlexGrid.h"
#include "print/basPrinter.h"
#include "reports/CGridPageSetup.h"
#include "reports/GridPrintJob.h"
#include "reports/engine/GridReportSettings.h"
#include "reports/PrintGrids.h"
#include "vouchers/query/VCH_cx_List.h"

#include <QWidget>

const QString VoucherQueryPrint::kReportKey = QStringLiteral("kjflb");

VoucherQueryPrint::VoucherQueryPrint(QWidget& window, const VoucherListModel& list)
    : window_(window), list_(list), grid_(new ui::FlexGrid(&window))
{
    grid_->setObjectName(QStringLiteral("Grid1Print"));
    grid_->hide();
    grid_->setCols(VoucherListModel::ColumnCount);
    grid_->setRows(1);
    grid_->setFixedRows(1);
    link_ = std::make_unique<reports::GridLink>(kReportKey, *grid_);
}

VoucherQueryPrint::~VoucherQueryPrint() = default;

void VoucherQueryPrint::ApplyReportRow() { GridPageSetup::ApplyGridSettings(kReportKey, *grid_); }

QFont VoucherQueryPrint::ListFont() const { return grid_->font(); }

int VoucherQueryPrint::MinRowTwips() const { return grid_->RowHeightMin(); }

void VoucherQueryPrint::setLayout(const QList<int>& widthsTwips) { widths_ = widthsTwips; }

void VoucherQueryPrint::FillPrintGrid()
{
    using ui::FlexGrid;
    const int rows = list_.rowCount();
    grid_->setRedraw(false);
    grid_->setRows(1 + rows);
    grid_->setFixedCols(0);
    for (int c = 0; c < VoucherListModel::ColumnCount; ++c) {
        grid_->setTextMatrix(0, c, VoucherListModel::Titles()[c]);
        const int align = c == VoucherListModel::ColWord || c == VoucherListModel::ColNumber ? FlexGrid::flexAlignCenterCenter
                          : c >= VoucherListModel::ColCurrency                                ? FlexGrid::flexAlignRightCenter
                                                                                              : FlexGrid::flexAlignLeftCenter;
        grid_->setColAlignment(c, align);
        grid_->setFixedAlignment(c, FlexGrid::flexAlignCenterCenter);
        if (c < widths_.size())
            grid_->setColWidth(c, widths_[c]);
        for (int r = 0; r < rows; ++r)
            grid_->setTextMatrix(r + 1, c, list_.Text(r, c));
    }
    grid_->setFixedCols(4);
    grid_->setRedraw(true);
}

void VoucherQueryPrint::PrintList()
{
    if (basPrinter::CountPrinters(1) == 0)
        return;
    try {
        FillPrintGrid();
        if (const auto settings = reports::GridReportSettings::called()) {
            const QString problem = reports::pageFitProblem(*grid_, *settings);
            if (!problem.isEmpty()) {
                dialogs::MsgBox(problem, dialogs::vbInformation, QStringLiteral("提示："));
                return;
            }
        }
        if (grid_->Rows() > 1)
            FormRegistry::ShowByName(QStringLiteral("PUB_Report_Preview"), &window_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
}

void VoucherQueryPrint::PageSetup()
{
    FillPrintGrid();
    FormRegistry::ShowByName(QStringLiteral("PUB_Report_PageSetup"), &window_);
}

void VoucherQueryPrint::PrinterSetup() { basPrinter::ShowPrinterSetup(&window_); }

std::optional<QFont> VoucherQueryPrint::ChooseGridFont()
{
    try {
        const auto chosen = GridPageSetup::ChooseAndStore(kReportKey, false, grid_->font());
        if (chosen)
            grid_->setFont(*chosen); // the colour is the print's only
        return chosen;
    } catch (const std::exception& error) {
        // The font command ends without a message; the log keeps why.
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
        return std::nullopt;
    }
}

void VoucherQueryPrint::ChooseTitleFont()
{
    try {
        GridPageSetup::ChooseAndStore(kReportKey, true, QFont());
    } catch (const std::exception& error) {
        mdlGlobal::LogError(mdlGlobal::DescribeError(error));
    }
}
