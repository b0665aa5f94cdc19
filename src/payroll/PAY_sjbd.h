// The data-entry grid "工资管理 - 数据变动": one row per staff member taking part in payroll, one
// column per chosen item; every changed cell is written to the staff table as soon as it is left.
#pragma once

#include "payroll/store/PayrollDataEntry.h"

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QStyledItemDelegate;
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
    // A key in the open editor: Enter and the moving keys go on to the next cell's editor.
    bool editorKey(QLineEdit* box, QKeyEvent* key);

    PayrollDataEntry::Grid grid_;
    QTableWidget* gridInput_ = nullptr;
    QStyledItemDelegate* cellEditor_ = nullptr;
    QString lastSearch_;
    bool loading_ = false;
    bool leaving_ = false;
    bool cellTyped_ = false; // the open editor holds what the user typed, not only what it opened with
};
