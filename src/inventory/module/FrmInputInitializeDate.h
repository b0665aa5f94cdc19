// The opening stock window ("初始数据录入"): receipts, issues and closing stock of every item in a
// warehouse before the module is started. Batch-valued items take their closing stock from the
// opening-batch window (FrmjxcChjcPC), opened on their light green closing cells.
//
// Clean flag: set at loading and after a save by the toolbar, 退出 or a change of the lists;
// cleared by opening the cell editor, a double-click while a warehouse is chosen, and the batch window.
#pragma once

#include "platform/ui/GridCellEditor.h"

#include <QColor>
#include "inventory/store/JxcOpeningStock.h"

#include <QDialog>
#include <QModelIndex>
#include <QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QAction;
namespace reports { class GridLink; }
namespace ui {
class AmountBox;
class FlexGrid;
class ShownRecord;
} // namespace ui

class FrmInputInitializeDate : public QDialog {
    Q_OBJECT
public:
    explicit FrmInputInitializeDate(QWidget* owner = nullptr);

    void reject() override;
    ~FrmInputInitializeDate() override;

    static inline const QColor kWhite{255, 255, 255};
    static inline const QColor kGreen{0, 255, 0};
    static inline const QColor kCyan{0, 255, 255};
    static inline const QColor kYellow{255, 255, 0};

    // The lists (index 0 is all) and the grid for them.
    void ChooseWarehouse(int index);
    void ChooseCategory(int index);
    void FillGrid();
    // The cell's colour by the rules: which cells may be typed, which belong to the batches.
    QColor CellColor(int row, int col) const;

    // Double-click or Enter on a cell: the batch window on light green cells, the editor on white ones.
    void OpenCell(int row, int col);
    void OpenEditor(int row, int col);
    // Writes the editor's text into its cell (empty for 0) and recomputes an amount column's total.
    void CloseEditor();

    // Saves the rows the grid changed for the chosen warehouse (nothing for all warehouses); a refusal
    // shows as a warning. True when saved.
    bool SaveGrid();
    void ToolbarSave();
    void Exit();
    void Preview();
    // Written by the batch window: the row's closing cells and the amount total.
    void SetClosing(int row, const QString& quantity, const QString& amount);

    QString WarehouseCode() const;
    int ItemRows() const { return int(methods_.size()); }
    int TotalRow() const { return ItemRows() + 1; }
    bool IsClean() const { return clean_; }
    int QtyDigits() const { return qtyDigits_; }
    bool EditorOpen() const;

    ui::FlexGrid* grid = nullptr;
    ui::AmountBox* box = nullptr;
    QComboBox* cboCategory = nullptr;
    QComboBox* cboWarehouse = nullptr;
    QLabel* lblCategory = nullptr;
    QLabel* lblWarehouse = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void buildMenus(class QVBoxLayout* layout);
    void loadLists();
    void paint(int row, int col, const QColor& color);
    void recomputeTotal(int col);
    void buildEditor();
    void keepTyped(int row, int col);
    QModelIndex nextCell(int how, int row, int col) const;
    bool warehouseChosen() const { return warehouseIndex_ > 0; }

    QStringList methods_;
    QList<JxcOpeningStock::Row> loaded_; // the rows as the grid read them, for the save to compare
    QStringList warehouseCodes_;
    QStringList categoryCodes_;
    int qtyDigits_ = 0;
    int warehouseIndex_ = 0;
    int categoryIndex_ = 0;
    std::unique_ptr<ui::GridCellEditor> editor_;
    bool clean_ = true;
    std::unique_ptr<reports::GridLink> gridLink_;
    ui::ShownRecord* changes_ = nullptr; // asked by the clean flag
};
