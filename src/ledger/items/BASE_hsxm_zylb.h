// The staff category window "职员类别": the list of categories with add, rename and delete. Changes
// need the base-data right x24. The opener may preset the 1-based position of the category to select.
#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

class BASE_hsxm_zylb : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int SelectedPosition READ SelectedPosition WRITE setSelectedPosition)
public:
    explicit BASE_hsxm_zylb(QWidget* owner = nullptr);

    int SelectedPosition() const { return selectedPosition_; }
    // 0 or less selects the first category, k the k-th.
    void setSelectedPosition(int position);

    QListWidget* list1() const { return list1_; }
    QPushButton* button(const QString& name) const;

    // The editor's results: a new category at the end, selected; the selected one renamed.
    void AddCategoryItem(const QString& name);
    void RenameSelectedItem(const QString& name);

    void UpdateButtons();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openEditor(bool rename, const QString& name);
    QListWidgetItem* newCategoryItem(const QString& name);

    QListWidget* list1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QPushButton* command4_ = nullptr;
    bool mayChange_ = false;
    int selectedPosition_ = 0;
};
