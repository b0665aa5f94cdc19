/*
 * Copies the data rows of a grid, as displayed text, into a temporary table whose columns are
 * named after the grid's captions. ExportGridToTemp picks the usable columns and collects their
 * texts, and ExportRowsToTemp builds the field list and has the table written.
 */
#include "reports/GridExportTable.h"

#include "reports/engine/KvTempTable.h"
#include "platform/export/TableExport.h"
#include "platform/ui/FlexGrid.h"

namespace reports {

namespace {

QString captionOf(const ui::FlexGrid& grid, int col)
{
    const QString top = grid.Rows() > 0 ? grid.TextMatrix(0, col).trimmed() : QString();
    // With two or more fixed rows the first two are joined, so 金额 above 借方 becomes 金额借方; equal
    // texts count once.
    if (grid.FixedRows() < 2 || grid.Rows() < 2)
        return top;
    const QString second = grid.TextMatrix(1, col).trimmed();
    return top == second ? top : top + second;
}

} // namespace

QString ExportGridToTemp(const ui::FlexGrid& grid)
{
    QStringList captions;
    QList<int> columns;
    for (int c = 0; c < grid.Cols(); ++c) {
        const QString caption = captionOf(grid, c);
        // Order ID counts as taken from the start. Of captions equal but for letter case, the
        // first column wins.
        bool taken = caption.compare(QStringLiteral("Order ID"), Qt::CaseInsensitive) == 0;
        for (const QString& seen : captions)
            taken = taken || seen.compare(caption, Qt::CaseInsensitive) == 0;
        if (caption.isEmpty() || taken)
            continue;
        captions << caption;
        columns << c;
    }
    std::vector<QStringList> rows;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        QStringList texts;
        for (int c : columns)
            texts << grid.TextMatrix(r, c);
        rows.push_back(texts);
    }
    // The first order number is the grid row counted from 1: with two fixed rows, the data starts
    // at 3.
    return ExportRowsToTemp(captions, rows, grid.FixedRows() + 1);
}

QString ExportRowsToTemp(const QStringList& captions, const std::vector<QStringList>& rows, int firstOrder)
{
    std::vector<TempField> fields;
    for (const QString& name : exporting::uniqueColumnNames(captions, 64))
        fields.push_back({name, false, 255});
    return WriteKvTemp(fields, rows, firstOrder);
}

} // namespace reports
