// The staff editor "职员编辑": adds staff members one after another, or changes them one at a time
// with a navigation bar over the staff table. The items window hands over its category (CategoryName),
// the mode (AddMode) and, to modify, the member's code (ItemCode); ItemCode then follows the member
// shown, so the items window can select it again when the editor has closed.
#pragma once

#include "ledger/store/ItemServices.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
namespace jet {
class Recordset;
}
namespace ui {
class DatePicker;
}

namespace ui {
class ShownRecord;
}

class BASE_hsxm_zy_Edit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString CategoryName READ CategoryName WRITE setCategoryName)
    Q_PROPERTY(bool AddMode READ AddMode WRITE setAddMode)
    Q_PROPERTY(QString ItemCode READ ItemCode WRITE setItemCode)
public:
    static inline const QString kNoPayroll = ItemServices::kNoPayrollCategory;

    explicit BASE_hsxm_zy_Edit(QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;
    ~BASE_hsxm_zy_Edit() override;

    QString CategoryName() const { return categoryName_; }
    void setCategoryName(const QString& value) { categoryName_ = value; }
    bool AddMode() const { return addMode_; }
    void setAddMode(bool value) { addMode_ = value; }
    QString ItemCode() const { return itemCode_; }
    void setItemCode(const QString& value) { itemCode_ = value; }

    // Opening once the members are set (run by the first show when not before).
    void InitStaffEditor();
    void LoadStaffLists();
    void LoadStaffCategories();
    void LoadCurrentRecord(const QString& code);
    void ClearFields();

    // false when a check or the store refused
    bool Command1_Click();
    void Command3_Click();
    void Command4_Click();
    // 0 first, 1 previous, 2 next, 3 last: the shown member is checked and saved silently first.
    void Navigate(int which);

    QLineEdit* text(int number) const { return texts_[number - 1]; }
    QComboBox* combo(int number) const { return combos_[number - 1]; }
    ui::DatePicker* datePicker(int number) const { return dates_[number]; } // 0 born, 1 in, 2 out
    QCheckBox* ChYwy() const { return chYwy_; }
    QCheckBox* ChZz() const { return chZz_; }
    QPushButton* Command1() const { return command1_; }
    QWidget* Data1() const { return data1_; }
    QString RecordedDepartmentCode() const { return departmentCode(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct StaffValues {
        std::array<QString, 5> texts;
        std::array<QString, 3> dates;
        std::array<QString, 4> lists;
        bool salesperson = false;
        bool employed = false;
        bool operator==(const StaffValues&) const = default;
    };

    void loadDepartments();
    StaffValues shownValues() const;
    QString departmentName() const;
    QString departmentCode() const;
    bool CheckCodeUnique(const QString& code);
    bool saveNew();
    // Step of a modify save: the checks, then the row and its propagation when anything changed.
    // False when a check refused the record (a refusal of the store is shown here).
    bool saveShownRecord();
    // The row and its propagation, refused (the text) when another operator changed the member since
    // the editor showed it; empty once stored.
    QString SaveItemChange(const StaffValues& values);
    ItemServices::StaffColumns staffColumns(const StaffValues& values) const;
    void updateSaveEnabled();
    void selectDepartmentCode(const QString& code);

    std::array<QLineEdit*, 5> texts_{};
    std::array<QComboBox*, 4> combos_{};
    std::array<ui::DatePicker*, 3> dates_{};
    QCheckBox* chYwy_ = nullptr;
    QCheckBox* chZz_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QWidget* data1_ = nullptr;

    QString categoryName_;
    bool addMode_ = true;
    QString itemCode_;
    bool initialised_ = false;

    QStringList departmentCodes_;     // parallel to Combo1
    bool departmentPicked_ = false;   // the user chose a department for the member shown
    QString storedDepartmentName_;    // the member's department as stored, kept unless another is picked
    QString storedDepartmentCode_;
    QStringList records_;             // the staff codes in the navigation bar's order
    int position_ = -1;
    StaffValues loaded_;
    QString loadedCode_;
    QByteArray loadedDigest_; // the stored row as shown, then as the last save stored it
    bool errorFlag_ = false;
    bool loadingFlag_ = false;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
