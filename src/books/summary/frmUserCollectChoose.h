// The list of stored filters of the user-defined account summary: add, change or delete a filter, or
// show the summary of the chosen one.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class frmUserCollectChoose : public QDialog {
    Q_OBJECT
public:
    explicit frmUserCollectChoose(QWidget* owner = nullptr);

    void cmdACD_Click(int index);
    void cmdOK_Click();
    // Enables "修改..." and "删除" while the list holds a name.
    void EnableChanges(bool on);

    QListWidget* lstFilter = nullptr;
    QPushButton* cmdACD[3] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
