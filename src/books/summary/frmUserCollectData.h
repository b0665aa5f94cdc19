// "显示数据": the summary of one stored filter for a month, as a grid of leaf names against parent accounts.
#pragma once

#include <QDialog>

namespace ui {
class FlexGrid;
}
class QComboBox;
class QToolBar;

class frmUserCollectData : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strFilterName MEMBER strFilterName)
public:
    explicit frmUserCollectData(QWidget* owner = nullptr);

    // Selects the book's current month and fills the grid.
    void FormLoad();
    void FillRecord();

    QString strFilterName;
    QToolBar* Toolbar1 = nullptr;
    QComboBox* cmbMonth = nullptr;
    ui::FlexGrid* gridShow = nullptr;

private:
    bool loading_ = false;
};
