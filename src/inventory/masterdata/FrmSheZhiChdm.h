// The item list: maintenance from the module window, and the item picker of the document forms
// (gstrFindField "代码" any item, "销售代码" items for sale only).
#pragma once

#include <QDialog>
#include <memory>

class CErrorLabel;
class QLabel;
class QPushButton;
class QTreeWidget;

class FrmSheZhiChdm : public QDialog {
    Q_OBJECT
public:
    explicit FrmSheZhiChdm(QWidget* owner = nullptr);
    ~FrmSheZhiChdm() override;

    QString selectedCode() const;
    bool selectCode(const QString& code);
    // Puts a saved item into the list; replaced: the selected row goes first.
    void AddListView(bool replaced, const QString& code, const QString& name, const QString& third);

    void Choose();
    void AddClick();
    void ModifyClick();
    void DeleteClick();
    void PrintClick();
    void FilterClick();

    QTreeWidget* ListView1 = nullptr;
    QPushButton* Command4 = nullptr; // 增加
    QPushButton* Command5 = nullptr; // 修改
    QPushButton* Command6 = nullptr; // 删除
    QPushButton* Command3 = nullptr; // 打印
    QPushButton* Command7 = nullptr; // 类别
    QPushButton* Command2 = nullptr; // 确定
    QPushButton* Command1 = nullptr; // 关闭
    QLabel* lblInfoError = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fill(const QString& categoryPrefix);
    void showEditor(bool modify);
    bool isPicker() const;
    bool salesOnly() const;

    QString role_;
    std::unique_ptr<CErrorLabel> errorLabel_;
};
