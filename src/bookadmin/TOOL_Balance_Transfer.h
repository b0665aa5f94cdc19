// "结转科目余额": the user pairs source accounts (with a percentage of their balance) and target
// accounts, and one voucher of the current month moves those shares. The grid is the only state; it
// stays as it is after a voucher is written.
#pragma once

#include "bookadmin/store/BalanceTransfer.h"

#include <QDialog>
#include <memory>

namespace ui {
class AmountBox;
class FlexGrid;
class GridCellEditor;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TOOL_Balance_Transfer : public QDialog {
    Q_OBJECT
public:
    explicit TOOL_Balance_Transfer(QWidget* parent = nullptr);
    ~TOOL_Balance_Transfer() override;

    static constexpr int kFirstEntryRow = 2;
    enum Column { SourceCode, SourceCategory, SourceItem, Percent, TargetCode, TargetCategory, TargetItem };

    void Form_Load();
    // "添加": the leaves under the typed account onto the chosen side.
    void Command4_Click();
    // "删除": the current side's entry of the current row; the rows below move up.
    void cmdDelete_Click();
    // "生成凭证": the checks, then the voucher; the new voucher's number or 0.
    int cmdOk_Click();
    void Grid_Click(int row, int col);
    void Grid_DblClick(int row, int col);

    // The transfer rows of the grid; rows with both codes empty are left out.
    std::vector<BalanceTransfer::Row> TransferRows() const;

    ui::FlexGrid* grid() const { return Grid_; }
    QComboBox* wordBox() const { return comPzlb_; }
    QLineEdit* summaryBox() const { return txtZzAbstract_; }
    QLineEdit* codeBox() const { return Text1_; }
    QComboBox* sideBox() const { return Combo1_; }
    QLineEdit* percentBox() const { return Text2_; }
    QLabel* nameLabel() const { return labName_; }
    // The box the percentage cells are typed into.
    ui::AmountBox* percentCellBox() const { return txtEdit_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    bool checkRows();
    void showFullName(int row, bool targetSide);
    void pickAccount(int row, int col);
    void pickItem(int row, int col);
    void setSourceSideVisible(bool visible);
    void buildCellEditor();

    bool loaded_ = false;
    ui::FlexGrid* Grid_ = nullptr;
    QComboBox* comPzlb_ = nullptr;
    QLineEdit* txtZzAbstract_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QComboBox* Combo1_ = nullptr;
    QLineEdit* Text2_ = nullptr;
    QLabel* ratioLabel_ = nullptr;
    QLabel* percentSign_ = nullptr;
    QLabel* labName_ = nullptr;
    ui::AmountBox* txtEdit_ = nullptr;
    std::unique_ptr<ui::GridCellEditor> editor_;
};
