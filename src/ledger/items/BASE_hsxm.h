// "核算项目": the categories of auxiliary items on the left and the items of the chosen one on the
// right. Opened from the main window to maintain items, and by every other window as the modal item
// picker, which hands the chosen code (or, for contracts, the name) back in mdlGlobal::gstrPickResult.
#pragma once

#include <QDialog>
#include <QFont>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class BASE_hsxm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString AcctiveItem READ AcctiveItem WRITE setAcctiveItem)
    // Read by name by the report window's base-data lists.
    Q_PROPERTY(QString CurrentCategory READ CurrentCategory)
public:
    explicit BASE_hsxm(QWidget* owner = nullptr);
    ~BASE_hsxm() override;

    // The code to select when the window opens (or at once, when it is open).
    QString AcctiveItem() const { return acctiveItem_; }
    void setAcctiveItem(const QString& code);

    // CInt((1700 - CInt(w)) / 105) blanks, w the code's width in twips in the font; never below zero.
    static int GetCodeSpacing(const QString& code, const QFont& font);
    static QString ItemText(const QString& code, const QString& name, int spacing);

    void LoadCategories();
    void SetPickMode();
    // The current category's items, narrowed by the find text.
    void LoadItems();
    void UpdateItemButtons();
    void ApplyRights();
    void UpdateCategoryButtons();
    void SelectActiveItem(const QString& code);
    void SelectListItem(const QString& code, const QString& name);
    void AddListItem(const QString& code, const QString& name);
    // The filter wizard's result in place of the list, spaced as the wizard spaces it.
    void ShowFilteredItems(const QStringList& codes, const QStringList& names);
    void UpdateSelectedListItem(const QString& code, const QString& name);

    // The buttons and list actions, callable from tests.
    void AddCategory();
    void ModifyCategory();
    void DeleteCategory();
    void AddItem();
    void ModifyItem();
    void DeleteItem();
    void FilterItems();
    void Print();
    void Confirm();
    void Cancel();
    void ItemActivated();
    void CategoryClicked();
    // Makes the named category current and lists its items; false when the list does not hold it.
    bool SelectCategory(const QString& name);

    // 1 suppliers, 2 customers, 3 departments, 4 staff, 5 and later own categories; 0 none.
    int CurrentPosition() const;
    QString CurrentCategory() const;
    QString SelectedCode() const;
    QString SelectedName() const;
    QStringList ItemTexts() const;
    QStringList CategoryTexts() const;

    QListWidget* CategoryList() const { return list1_; }
    QListWidget* ItemList() const { return list2_; }
    QLineEdit* FindBox() const { return txtFind_; }
    QPushButton* button(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    int iconOfCurrent() const;
    void addRow(const QString& code, const QString& name, int spacing);
    // Opens the editor of the current category and lists its items again afterwards.
    void openItemEditor(bool addMode);
    void openCategoryEditor(bool addMode);
    bool categoryEditorAllowed() const;
    void selectCurrentItem();

    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QLineEdit* txtFind_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QPushButton* command1_ = nullptr; // 增加类别
    QPushButton* command2_ = nullptr; // 修改类别
    QPushButton* command3_ = nullptr; // 删除类别
    QPushButton* command4_ = nullptr; // 关闭 / 取消
    QPushButton* command5_ = nullptr; // 打印
    QPushButton* command6_ = nullptr; // 增加
    QPushButton* command7_ = nullptr; // 修改
    QPushButton* command8_ = nullptr; // 删除
    QPushButton* command9_ = nullptr; // 过滤
    QPushButton* command10_ = nullptr; // 确定
    QString acctiveItem_;
    bool mayChange_ = false;
};
