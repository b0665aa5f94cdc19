// The monthly workload window "工作量输入": the month's workload of each asset depreciated by workload,
// stored as it is typed; "关闭" checks the workloads against the totals and lowers the remaining work.
#pragma once

#include "platform/ui/GridCellEditor.h"

#include <memory>

#include <QByteArray>
#include <QDialog>
#include <QModelIndex>

#include <vector>

namespace ui {
class FlexGrid;
class ShownRecord;
}
class QLineEdit;
class QPushButton;

class FA_ygzl_Edit : public QDialog {
    Q_OBJECT
public:
    explicit FA_ygzl_Edit(QWidget* owner = nullptr);

    // Esc and the close box after workloads were typed ask whether to close as 关闭 does.
    void reject() override;

    // Assets of the month depreciated by workload, not reduced, entered before the current period.
    static bool HasListedAsset();

    ui::FlexGrid* flexs() const { return grid_; }
    QLineEdit* txtWorkload() const { return box_; }

    // The workload typed into row r (from 1): at once into the asset's uegzl, then into the grid. A
    // figure another operator stored since the row was shown refuses it: the warning, and the list
    // shown again as stored; false then.
    bool StoreWorkload(int row, const QString& text);
    // The checks of "关闭"; false (nothing lowered, the window open) at the first asset refused.
    bool CloseChecked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void load();
    void buildEditor();
    void moveTo(int row, int col);
    // Where Enter and the arrows go: the next column, from the last one the first of the next row; the
    // rows wrap round.
    QModelIndex nextCell(int how, int row, int col) const;

    QString table_;
    std::vector<QByteArray> shown_; // each listed row's digest (code and month work) as last shown or stored
    ui::FlexGrid* grid_ = nullptr;
    QLineEdit* box_ = nullptr;
    std::unique_ptr<ui::GridCellEditor> editor_;
    QString opened_; // the workload the box opened with, stored again by Esc
    QPushButton* close_ = nullptr;
    ui::ShownRecord* record_ = nullptr; // the grid as listed
};
