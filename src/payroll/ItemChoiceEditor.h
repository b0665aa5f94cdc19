// The common form of the payroll filter editors: a name and a multiple choice of wage items, with
// "全选", "清除", "确定" and "取消". Each editor says what "确定" saves.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui {
class ShownRecord;
}

class ItemChoiceEditor : public QDialog {
    Q_OBJECT
public:
    QLineEdit* txtName() const { return txtName_; }
    QListWidget* lstXM() const { return lstXM_; }
    // The saved name, once "确定" has saved.
    QString SavedName() const { return savedName_; }
    virtual void Confirm() = 0;

protected:
    ItemChoiceEditor(const QString& objectName, const QString& caption, QWidget* owner);

    // Esc, the close box and 取消 ask before a changed name or choice is dropped.
    void reject() override;
    // Adds an item to the list, chosen or not.
    void addItem(const QString& name, bool chosen);
    QStringList chosenItems() const;
    // Shows the refusal (warning) and puts the focus where the user must correct.
    void refuse(const QString& message, QWidget* focus);
    // Enter in the item list moves to "确定".
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString savedName_;
    QLineEdit* txtName_ = nullptr;
    QListWidget* lstXM_ = nullptr;
    QPushButton* ok_ = nullptr;
    ui::ShownRecord* shown_ = nullptr; // the name and choice as filled
};
