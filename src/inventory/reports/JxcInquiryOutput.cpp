// Printing and export of the inventory's inquiry grids.
#include "inventory/reports/JxcInquiryOutput.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "reports/GridExportTable.h"
#include "reports/engine/GridReportSettings.h"

namespace JxcInquiryOutput {

// These helpers reset an inquiry grid to its header row, preview a report by its key and export
// what a grid shows. A caller asks for a printer before it starts a preview; the preview itself
// gets no grid, only a report row that is made if missing and marked as called. Export copies the
// grid's texts into a temporary table and passes the resulting field list on to the export window.
bool PrinterPresent()
{
    if (!printing::installedPrinters().isEmpty())
        return true;
    dialogs::MsgBox(QStringLiteral("没有检测到可用打印机，请先安装打印机！"), dialogs::vbOKOnly, dialogs::defaultTitle());
    return false;
}

void PreviewGrid(const QString& key, const QString& tablename, QWidget* owner)
{
    // The row has to exist before MarkCalled can mark it, and both must be done before the preview
    // window opens.
    reports::EnsureReportRow(key, tablename, QStringLiteral("kehu"));
    reports::MarkCalled(key);
    FormRegistry::ShowByName(QStringLiteral("PUB_Report_Preview"), owner);
}

void ExportGrid(const ui::FlexGrid& grid, QWidget* owner)
{
    QString fields;
    {
        // The inner block ends the hourglass before the export window opens.
        app::Hourglass hourglass;
        QStringList captions;
        for (int c = 0; c < grid.Cols(); ++c)
            captions << grid.TextMatrix(0, c);
        std::vector<QStringList> rows;
        for (int r = 1; r < grid.Rows(); ++r) {
            QStringList texts;
            for (int c = 0; c < grid.Cols(); ++c)
                texts << grid.TextMatrix(r, c);
            rows.push_back(texts);
        }
        // [Order ID] counts the rows below the header from 1
        fields = reports::ExportRowsToTemp(captions, rows, 1);
    }
    FormRegistry::ShowByName(QStringLiteral("PUB_Data_Export"), owner,
                             {{QStringLiteral("mstrFieldList"), fields}, {QStringLiteral("mstrDeptName"), QStringLiteral("进销存报表")}});
}

void ResetGrid(ui::FlexGrid& grid, const QStringList& headers, const QList<int>& widths, int firstRight)
{
    const int cols = int(headers.size());
    grid.Clear();
    grid.setCols(cols);
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    for (int c = 0; c < cols; ++c) {
        // value() gives 0 for a column without a width, so a short list does not read past its
        // end.
        grid.setColWidth(c, widths.value(c));
        grid.setTextMatrix(0, c, headers[c]);
        grid.setFixedAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
        // With nine headers and firstRight 6, columns 0 to 5 are aligned left and 6 to 8 right.
        grid.setColAlignment(c, c >= firstRight ? ui::FlexGrid::flexAlignRightCenter : ui::FlexGrid::flexAlignLeftCenter);
    }
}

} // namespace JxcInquiryOutput
