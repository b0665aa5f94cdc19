// The data-entry grid "工资管理 - 数据变动": one row per staff member taking part in payroll, one
// column per chosen item; every changed cell is written to the staff table as soon as it is left.
#pragma once

#include "platform/ui/GridCellEditor.h"

#include <memory>

#include "payroll/store/PayrollDataEntry.h"

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

class PAY_sjbd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strDataSource MEMBER strDataSource)
public:
    explicit PAY_sjbd(QWidget* owner = nullptr);

    QString strDataSource;

    QTableWidget* gridInput() const { return gridInput_; }
    const PayrollDataEntry::Grid& GridData() const { return grid_; }
    void LoadGrid();
    // Moves the current cell as the editor's keys do.
    void MoveTo(PayrollDataEntry::Move move);
    // The editor over the current cell, as a key on the grid or a double-click opens it; null when the
    // cell takes nothing.
    QLineEdit* OpenEditor();
    // "查找" and F3: the next staff member whose name begins with the text.
    void FindStaff(bool askAgain);
    // "关闭" and the close box: asks, then writes the pending cell.
    void Exit();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cellChanged(QTableWidgetItem* item);
    bool isEditable(int row, int column) const;
    bool isNumber(int column) const;
    void buildEditor();
    // Only a cell the user typed into goes back: the "0.00" an empty cell opens with is the editor's own.
    void keepTyped(int row, int column);
    // A key in the open editor besides the editor's own: a page up or down goes on to that cell's
    // editor, a number cell's keys go through the amount-key editor.
    bool editorKey(QLineEdit* box, QKeyEvent* key);

    PayrollDataEntry::Grid grid_;
    QTableWidget* gridInput_ = nullptr;
    QLineEdit* txtNumeric_ = nullptr;
    QLineEdit* txtLetter_ = nullptr;
    std::unique_ptr<ui::GridCellEditor> editor_;
    QString lastSearch_;
    bool loading_ = false;
    bool leaving_ = false;
    bool cellTyped_ = false; // the open editor holds what the user typed, not only what it opened with
};
