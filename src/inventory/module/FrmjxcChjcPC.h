// The opening batches of one batch-valued item in one warehouse ("存货结存批次"), opened from a light
// green closing cell of the opening-stock window; 确定 stores the batches and their totals at once and
// writes the totals back into that window's row.
#pragma once

#include "platform/ui/GridCellEditor.h"

#include "inventory/store/JxcOpeningStock.h"

#include <QColor>
#include <QByteArray>
#include <QDialog>
#include <QModelIndex>
#include <memory>

class CErrorLabel;
class FrmInputInitializeDate;
class QLabel;
namespace ui {
class AmountBox;
class DatePicker;
class FlexGrid;
} // namespace ui

class FrmjxcChjcPC : public QDialog {
    Q_OBJECT
public:
    FrmjxcChjcPC(FrmInputInitializeDate* caller, int callerRow, QWidget* owner = nullptr);
    ~FrmjxcChjcPC() override;

    static inline const QColor kCostColor{255, 255, 190};

    bool SpecificMode() const { return specific_; }
    int FirstEditableCol() const { return specific_ ? 0 : 1; }
    int LastRow() const;
    // Rows of the grid as batches (row 1 first).
    QList<JxcOpeningStock::Batch> Batches() const;

    void ClickCell(int row, int col);
    void OpenEditor(int row, int col);
    void CloseEditor();
    void EnterMove();
    // Appends an empty row when the row has a quantity or an amount and is the last one.
    void AppendIfLast(int row);
    bool Confirm();

    ui::FlexGrid* grid = nullptr;
    ui::AmountBox* box = nullptr;    // the cell editor's box for the batch number and figures
    ui::DatePicker* picker = nullptr; // and for the stock-in date
    QLabel* errorLabel = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void load();
    void setRowNumber(int row);
    void updateCost(int row);
    void buildEditor();
    void keepTyped(int row, int col);
    // Enter walks the row's quantity, amount and next row; Tab and Shift+Tab step over the unit cost to
    // and from the date; the arrows stay within the batch rows.
    QModelIndex nextCell(int how, int row, int col);

    FrmInputInitializeDate* caller_;
    int callerRow_;
    QString item_;
    QString warehouse_;
    QByteArray loaded_; // the stored batches as the window read them
    bool specific_ = false;
    int qtyDigits_ = 0;
    int priceDigits_ = 2;
    QString defaultDate_;
    std::unique_ptr<ui::GridCellEditor> editor_;
    std::unique_ptr<CErrorLabel> message_;
};
