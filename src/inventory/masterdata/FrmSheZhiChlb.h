// The item-category tree: maintenance from the module window, and the category picker of the item list,
// the item editor and the stock inquiries (its role comes from gstrFindField).
#pragma once

#include <QDialog>
#include <memory>

class CErrorLabel;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class FrmSheZhiChlb : public QDialog {
    Q_OBJECT
public:
    explicit FrmSheZhiChlb(QWidget* owner = nullptr);
    ~FrmSheZhiChlb() override;

    void IniList();
    // The selected category's code, upper case; empty without a selection.
    QString selectedCode() const;
    QString selectedName() const { return chosenName_; }
    bool selectCode(const QString& code);
    // Selects the node at that position counted through the whole tree, parents before children.
    void selectIndex(int index);

    void Choose();      // 确定, double-click or Enter in a picker role
    void AddClick();    // 增加
    void ModifyClick(); // 修改
    void DeleteClick(); // 删除
    void PrintClick();  // 打印

    QTreeWidget* tree = nullptr;
    QPushButton* Command4 = nullptr; // 增加
    QPushButton* Command6 = nullptr; // 修改
    QPushButton* Command5 = nullptr; // 删除
    QPushButton* Command3 = nullptr; // 打印
    QPushButton* Command2 = nullptr; // 确定
    QPushButton* Command1 = nullptr; // 关闭
    QLabel* lblInfoError = nullptr;

private:
    void build();
    void showEditor(int mode);
    int selectedIndex() const;
    bool isPicker() const;

    QString role_;
    QString chosenName_;
    std::unique_ptr<CErrorLabel> errorLabel_;
};
