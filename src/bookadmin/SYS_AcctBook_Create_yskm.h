// "预设科目表": the preset chart of the industry selected in the new-book wizard, as a tree.
#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;
class SYS_AcctBook_Create;

class SYS_AcctBook_Create_yskm : public QDialog {
    Q_OBJECT
public:
    explicit SYS_AcctBook_Create_yskm(SYS_AcctBook_Create* wizard);

    QTreeWidget* tree() const { return TreeView1_; }

private:
    void loadChart(int tradeId);

    QLabel* lblTrade_ = nullptr;
    QTreeWidget* TreeView1_ = nullptr;
};
