// The region chooser "从属于": one region picked from the tree, as the parent of the region being
// edited ("增加地区") or as the region whose customers the inventory's customer chooser lists
// ("进销存", which also gets the name in gstrPickResult). The choice is read after the window closed.
#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

class BASE_dqzl_Edit_csy : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ChosenId READ ChosenId)
    Q_PROPERTY(QString ChosenName READ ChosenName)
public:
    static inline const QString kRegionEditor = QStringLiteral("增加地区");
    static inline const QString kInventory = QStringLiteral("进销存");

    explicit BASE_dqzl_Edit_csy(QWidget* owner = nullptr);

    int ChosenId() const { return chosenId_; }
    QString ChosenName() const { return chosenName_; }
    QTreeWidget* tvwDq() const { return tree_; }

    void CmdConfirm_Click();
    void CmdCancel_Click();

private:
    QTreeWidget* tree_ = nullptr;
    int chosenId_ = 0;
    QString chosenName_;
};
