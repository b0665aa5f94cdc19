// The inventory's copy of a grid on screen into the export work table, beside the windows that
// show such grids; the print buffer's rules are JxcPrintBuffer.
#include "inventory/printing/JxcPrintBufferControls.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/ui/FlexGrid.h"
#include "reports/GridExportTable.h"

namespace Kv_Jxc {

namespace {

// The caption of a column: its first header row; with two header rows an unmerged column joins both.
QString exportCaption(const ui::FlexGrid& grid, int col)
{
    QString caption = grid.TextMatrix(0, col);
    if (grid.FixedRows() == 2 && !grid.MergeCol(col))
        caption += grid.TextMatrix(1, col);
    return caption;
}

} // namespace

QString ExportGridToTemp(const ui::FlexGrid& grid)
{
    try {
        if (grid.Rows() < 1 || grid.FixedRows() < 1)
            return {};
        QStringList captions;
        QList<int> columns;
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString caption = exportCaption(grid, c);
            if (caption.isEmpty() || captions.contains(caption))
                continue;
            captions << caption;
            columns << c;
        }
        if (captions.isEmpty()) {
            mdlDAO::DropTable(QStringLiteral("KV Temp"));
            return {};
        }
        std::vector<QStringList> rows;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            QStringList texts;
            for (int c : columns)
                texts << grid.TextMatrix(r, c);
            rows.push_back(texts);
        }
        return reports::ExportRowsToTemp(captions, rows, grid.FixedRows() + 1);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return {};
    }
}

} // namespace Kv_Jxc
