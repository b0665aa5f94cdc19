#include "reports/GridExportTable.h"

#include "core/mdlDAO.h"
#include "platform/export/TableExport.h"
#include "platform/ui/FlexGrid.h"

namespace reports {

namespace {

QString captionOf(const ui::FlexGrid& grid, int col)
{
    const QString top = grid.Rows() > 0 ? grid.TextMatrix(0, col).trimmed() : QString();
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
        bool taken = caption.compare(QStringLiteral("Order ID"), Qt::CaseInsensitive) == 0;
        for (const QString& seen : captions)
            taken = taken || seen.compare(caption, Qt::CaseInsensitive) == 0;
        if (caption.isEmpty() || taken)
            continue;
        captions << caption;
        columns << c;
    }
    const QStringList names = exporting::uniqueColumnNames(captions, 64);

    QStringList bracketed;
    QStringList definitions;
    for (const QString& name : names) {
        bracketed << mdlDAO::QuoteIdentifier(name);
        definitions << bracketed.back() + QStringLiteral(" TEXT(255)");
    }
    definitions << QStringLiteral("[Order ID] TEXT(50)");

    mdlDAO::runInTransaction([&] {
        if (mdlDAO::TableExists(QStringLiteral("KV Temp")))
            mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [KV Temp]"));
        mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [KV Temp] (") + definitions.join(u',') + u')');
        const QString insert = QStringLiteral("INSERT INTO [KV Temp] (")
                               + (bracketed + QStringList{QStringLiteral("[Order ID]")}).join(u',')
                               + QStringLiteral(") VALUES (");
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            QStringList values;
            for (int c : columns)
                values << mdlDAO::QuoteSql(grid.TextMatrix(r, c));
            values << mdlDAO::QuoteSql(QString::number(r + 1));
            mdlDAO::ExecuteSql(insert + values.join(u',') + u')');
        }
    });
    return bracketed.join(u',');
}

} // namespace reports
