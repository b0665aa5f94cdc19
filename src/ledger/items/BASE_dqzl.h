// The region window "地区资料": the region tree with add, modify, delete, collapse and expand, and,
// while the customer editor uses it as a picker (sDblicked "增加客户"), the choice of one region,
// left in ChosenRegion for the editor to read after the window closed.
#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class BASE_dqzl : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sDblicked READ sDblicked WRITE setSDblicked)
    Q_PROPERTY(QString ChosenRegion READ ChosenRegion)
public:
    static inline const QString kCustomerPick = QStringLiteral("增加客户");

    explicit BASE_dqzl(QWidget* owner = nullptr);

    QString sDblicked() const { return sDblicked_; }
    void setSDblicked(const QString& value);
    QString ChosenRegion() const { return chosenRegion_; }

    // A tree of regions whose node texts cannot be edited in place.
    static QTreeWidget* NewRegionTree(QWidget* parent);
    // Every region as a node keyed "P" and its id, children under the node of their CsyId.
    static void LoadRegionTree(QTreeWidget* tree);
    static int regionIdOf(const QTreeWidgetItem* node);
    static QTreeWidgetItem* nodeOfRegion(QTreeWidget* tree, int id);
    static QTreeWidgetItem* addRegionNode(QTreeWidget* tree, int id, const QString& name, int parentId);

    QTreeWidget* tvwDq() const { return tree_; }
    QPushButton* button(const QString& name) const;
    void ReloadTree();

    void CmdAdd_Click();
    void CmdModify_Click();
    void CmdDel_Click();
    void CmdOk_Click();
    void CmdDispOne_Click();
    void CmdDispAll_Click();
    void NodeDoubleClicked(QTreeWidgetItem* node);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void openEditor(bool modify);

    QTreeWidget* tree_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdModify_ = nullptr;
    QPushButton* cmdDel_ = nullptr;
    QString sDblicked_;
    QString chosenRegion_;
};
