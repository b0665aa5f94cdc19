// Printing of the voucher query list and its fonts. The list's print settings are the ymsz row
// 'kjflb'; the preview, the page setup and the fit check take the grid linked under that key, a
// hidden copy of the list filled just before they need it.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QWidget;
class VoucherListModel;
namespace ui { class FlexGrid; }
namespace reports { class GridLink; }

class VoucherQueryPrint {
public:
    static const QString kReportKey; // "kjflb"

    VoucherQueryPrint(QWidget& window, const VoucherListModel& list);
    ~VoucherQueryPrint();

    // Marks the list's row as the current report and reads its font and minimum row height.
    void ApplyReportRow();
    QFont ListFont() const;
    int MinRowTwips() const;

    // Column widths in twips and alignment codes of the list, as the screen shows them.
    void setLayout(const QList<int>& widthsTwips);
    // The list, totals row included, copied into the grid that the preview prints.
    void FillPrintGrid();
    ui::FlexGrid& PrintGrid() const { return *grid_; }

    // "输出": the preview of the list, after the printer and page checks; nothing for an empty list.
    void PrintList();
    void PageSetup();
    void PrinterSetup();
    // The grid font: stored in the row when it exists; the chosen font is returned for the screen,
    // also when no row took it. Cancel and errors give nothing.
    std::optional<QFont> ChooseGridFont();
    void ChooseTitleFont();

private:
    QWidget& window_;
    const VoucherListModel& list_;
    ui::FlexGrid* grid_;
    std::unique_ptr<reports::GridLink> link_;
    QList<int> widths_;
};
