// The staff category editor: adds categories one after another, or renames the one selected in the
// staff category window.
#pragma once

#include <QDialog>

class BASE_hsxm_zylb;
class QLineEdit;
class QPushButton;

namespace ui {
class ShownRecord;
}

class BASE_hsxm_zylb_Edit : public QDialog {
    Q_OBJECT
public:
    BASE_hsxm_zylb_Edit(BASE_hsxm_zylb* categories, bool rename, const QString& name);

    // Esc, the close box and the cancel button ask before a changed record is dropped.
    void reject() override;

    QLineEdit* txtName() const { return txtName_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    void cmdOK_Click();

private:
    void showDuplicate(const QString& name);

    BASE_hsxm_zylb* categories_ = nullptr;
    QLineEdit* txtName_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    bool rename_ = false;
    QString oldName_;
    ui::ShownRecord* shown_ = nullptr; // the record as filled or last saved
};
