// The opening-data window 初始数据: the opening figures of every account keyed cell by cell in the 货币
// view, the level-1 trial balance in the 试算平衡表 view, the roll-up, the search, the export and the
// printing of either view. Edits are written to the book as each cell is left; there is no undo.
#pragma once

#include "ledger/store/OpeningSheet.h"
#include "reports/engine/GridPrintEngine.h"

#include <QDialog>
#include <QModelIndex>
#include <QStringList>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QToolBar;
class QMenuBar;

namespace ui {
class AmountBox;
class FlexGrid;
class GridCellEditor;
} // namespace ui
namespace reports {
class GridLink;
} // namespace reports

class BASE_cssj : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool Control READ Control WRITE setControl)
public:
    static inline const QString kMoneyView = QStringLiteral("货币");
    static inline const QString kTrialView = QStringLiteral("试算平衡表");

    explicit BASE_cssj(QWidget* owner = nullptr);
    ~BASE_cssj() override;

    // While False the grid's cell events do nothing: the window moves the current cell itself.
    bool Control() const { return control_; }
    void setControl(bool on) { control_ = on; }
    ui::FlexGrid* Grid1() const { return grid_; }
    ui::AmountBox* pvq1() const { return box_; }
    QString view() const { return view_; }
    int openingPeriod() const { return period_; }
    QString statusText() const;
    bool trialBalanceHolds() const { return verdict_; }

    // Switches the view (the combo's choice), storing a pending cell first; the trial balance is rolled
    // up before it is built.
    void SelectView(const QString& view);
    bool IsEditable(int row, int col) const;
    // Puts the amount box on the current cell when it is editable, as entering the cell does.
    void EnterCurrentCell();
    // The box's Enter, Up and Down: the figure is stored and the box goes on to the next editable cell.
    void PressEnterKey();
    void PressUpArrowHead();
    void PressDownArrowHead();
    // 重算: stores a pending cell, rolls up and shows the new sums.
    void Recalculate();
    // 查找: asks for a code and jumps to it.
    void FindAccount();
    bool JumpToAccount(const QString& code);
    // 导出: the grid into [KV Temp] and the export window.
    void ExportGrid();

    // ---- Printing of the current view on paged sheets.
    // Bands of columns and rows that fit the paper, the header rows heading every band.
    static reports::PageBreaks ComputePageBreaks(const reports::GridSnapshot& grid, const reports::PageGeometry& page);
    // The pages in the order they are printed: the range once per copy when collated, else each page as
    // many times as there are copies.
    static std::vector<int> PageOrder(int fromPage, int toPage, int copies, bool collate);
    void PrintGrid();
    void PreviewGrid();
    void PrinterSetup();
    void PageSetup();
    void TitleFont();
    void TableFont();

public slots:
    void done(int result) override;

protected:
    // The grid has the focus when the window opens: the arrow keys walk the cells, not the views.
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenus(QMenuBar* menus);
    void applyReportFont();
    void ConnectData(const QStringList& headers, const std::vector<QStringList>& rows);
    void InitializeStandarMoney();
    void InitializeTrialBalance();
    void SpreadYellowColorStandarMoney();
    void SpreadYellowColorTrialBalance();
    void DisplaySubject();
    void loadBox(int row, int col);
    // Stores the figure typed into the cell and shows the stored texts in the grid.
    void storeFigure(int row, int col, const QString& typed);
    void storePendingCell();
    void rollUp();
    // The next editable cell from (row, col) step by step (a column step runs on into the next row);
    // invalid when none.
    QModelIndex nextEditable(int row, int col, int rowStep, int colStep) const;
    QModelIndex nextCell(int how, int row, int col) const;
    std::vector<QStringList> gridRows() const;
    bool printable();
    // The grid and the called row's page setup as the print engine takes them.
    reports::PrintJob printJob() const;

    ui::FlexGrid* grid_ = nullptr;
    ui::AmountBox* box_ = nullptr;
    QComboBox* cboView_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    bool control_ = false;
    QString view_;
    int period_ = 13;
    int levelOneLength_ = 4;
    std::vector<OpeningSheet::AccountRow> accounts_;
    std::unique_ptr<ui::GridCellEditor> editor_;
    QString startText_;     // the box's text when the editing of the cell began
    bool verdict_ = false;
    bool closing_ = false;
    std::unique_ptr<reports::GridLink> gridLink_;
};
