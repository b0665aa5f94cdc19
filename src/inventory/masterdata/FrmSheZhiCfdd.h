// The warehouse list: maintenance from the module window, and the warehouse picker of the document
// forms and the stock inquiries (gstrFindField "代码").
#pragma once

#include "inventory/store/JxcWarehouses.h"

#include <QDialog>
#include <memory>

class CErrorLabel;
class QLabel;
class QListWidget;
class QPushButton;

class FrmSheZhiCfdd : public QDialog {
    Q_OBJECT
public:
    explicit FrmSheZhiCfdd(QWidget* owner = nullptr);
    ~FrmSheZhiCfdd() override;

    void IniList();
    QString selectedCode() const;
    bool selectCode(const QString& code);
    // Puts a saved warehouse into the list as the book now holds it; replaced: the selected entry goes first.
    void AddFrmSheZhiCfddview(bool replaced, const QString& code);

    void Choose();
    void AddClick();
    void ModifyClick();
    void DeleteClick();
    void PrintClick();

    QListWidget* ListView1 = nullptr;
    QPushButton* Command4 = nullptr; // 增加
    QPushButton* Command5 = nullptr; // 修改
    QPushButton* Command6 = nullptr; // 删除
    QPushButton* Command3 = nullptr; // 打印
    QPushButton* Command2 = nullptr; // 确定
    QPushButton* Command1 = nullptr; // 关闭
    QLabel* lblInfoError = nullptr;

private:
    void build();
    void showEditor(bool modify);
    bool isPicker() const;
    QString entryText(const QString& code, const QString& name) const;
    void addEntry(const JxcWarehouses::Warehouse& warehouse);

    std::unique_ptr<CErrorLabel> errorLabel_;
};
