// "核算项目类别": adds a user-defined item category, or gives one a new name. The opener hands over
// AddMode and, for a rename, CategoryName; after a rename CategoryName holds the new name.
#pragma once

#include "platform/app/LoadedForm.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class BASE_hsxm_lb_Edit : public QDialog, public app::LoadedForm {
    Q_OBJECT
    Q_PROPERTY(QString CategoryName MEMBER categoryName_)
    Q_PROPERTY(bool AddMode MEMBER addMode_)
public:
    explicit BASE_hsxm_lb_Edit(QWidget* owner = nullptr);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    void Form_Load() override;
    // The confirm button: true when the category was added or renamed.
    bool Confirm();

    QLineEdit* NameBox() const { return text1_; }
    QPushButton* ConfirmButton() const { return command1_; }
    QString CategoryName() const { return categoryName_; }

private:
    QLineEdit* text1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QString categoryName_;
    bool addMode_ = true;
    QString oldName_;
    bool loaded_ = false;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
