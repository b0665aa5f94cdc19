// The user list: add, delete, clear a password, set or clear the administrator flag.
#pragma once

#include "core/ValidationErrors.h"

#include "core/CErrorLabel.h"
#include "users/store/CUser.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class UserBLL;

class SYS_User_Manage : public QDialog {
    Q_OBJECT
public:
    explicit SYS_User_Manage(QWidget* owner = nullptr);
    ~SYS_User_Manage() override;

    // Used by the add dialog: inserts the user and selects him; messages stay in the caller's list.
    bool SaveUser(const QString& userName, const QString& userPID, bool isAdmin, ValidationErrors& errors);

    // The handlers, callable from tests.
    void UserSelected();
    void AddUser();
    void DeleteUser();
    void ResetPassword();
    void ToggleAdmin();

    QString MessageText() const;

private:
    void clearMessage();
    void showMessage(const QString& text, QWidget* focus, bool isError);
    QString selectedName() const;
    // Reads the selected user into shown_ and his flag into the box; the message line is left alone.
    void loadShown();
    CUser shown_; // the selected user as loaded: every change is made only while he is still that one
    void selectFirstName();
    // Runs one change of the selected user between its "…，开始" and "…，成功"/"…，失败" log lines;
    // a refused change shows its messages.
    bool runLogged(const QString& action, const std::function<void(ValidationErrors&)>& change);

    QString operatorName_;
    std::unique_ptr<UserBLL> bll_;
    QComboBox* cboUserName_ = nullptr;
    QCheckBox* chkAdmin_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdResetPwd_ = nullptr;
    QPushButton* cmdSetAdmin_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    std::unique_ptr<CErrorLabel> errorLabel_;
};
