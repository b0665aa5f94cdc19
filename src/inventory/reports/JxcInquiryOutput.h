// Printing and export of the inventory's inquiry grids: each prints through its own row of ymsz,
// made from the row 'kehu' when it is missing, and exports the grid through [KV Temp].
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
namespace ui { class FlexGrid; }

namespace JxcInquiryOutput {

// The grid emptied to its header row: a column per header with its width in twips, the headers centred,
// the columns from firstRight on aligned right and the others left.
void ResetGrid(ui::FlexGrid& grid, const QStringList& headers, const QList<int>& widths, int firstRight);

// False after "没有检测到可用打印机，请先安装打印机！".
bool PrinterPresent();
// Makes sure ymsz has the row named key (tablename as given, every other setting that of 'kehu'),
// marks it as the only called row and shows the print preview.
void PreviewGrid(const QString& key, const QString& tablename, QWidget* owner);
// [KV Temp] re-created from the grid (one text column per header, [Order ID] from 1 for the first row
// below the header), then the export window for the inventory reports.
void ExportGrid(const ui::FlexGrid& grid, QWidget* owner);

} // namespace JxcInquiryOutput
