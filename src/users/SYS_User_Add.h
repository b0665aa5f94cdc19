// The add-user dialog, opened only from the user list, which stores the new user.
#pragma once

#include "core/CErrorLabel.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SYS_User_Manage;

namespace ui {
class ShownRecord;
}

class SYS_User_Add : public QDialog {
    Q_OBJECT
public:
    explicit SYS_User_Add(SYS_User_Manage* manage);

    // The handlers, callable from tests.
    void NameChanged();
    void Confirm();
    void reject() override; // "取消", Esc and the close box

    QString MessageText() const;
    // A code of 5 to 16 characters, blanks at its ends not counted towards the five.
    static bool AcceptsSecurityCode(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMessage(const QString& text, QWidget* focus, bool isError);

    SYS_User_Manage* manage_;
    QLineEdit* txtUserName_ = nullptr;
    QLineEdit* txtPID_ = nullptr;
    QCheckBox* chkAdmin_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    std::unique_ptr<CErrorLabel> errorLabel_;
    bool confirmed_ = false;
    ui::ShownRecord* shown_ = nullptr; // the new user as typed
};
