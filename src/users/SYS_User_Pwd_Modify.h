// The operator's password change; also the first-password window of a user who has none.
#pragma once

#include "core/CErrorLabel.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

class SYS_User_Pwd_Modify : public QDialog {
    Q_OBJECT
public:
    // The password change of the current operator.
    explicit SYS_User_Pwd_Modify(QWidget* owner = nullptr);

    // Shows the window modally for a user without a password (the shipped administrator, a new or a
    // cleared user), who must set one before he becomes the operator. True when one was set.
    // typed: the password the user typed where he logs in, shown in the new password box so that he
    // only confirms it.
    static bool SetFirstPassword(QWidget* owner, const QString& userName, const QString& typed = {});

    // The handlers, callable from tests.
    void Confirm();
    void reject() override; // "取消", Esc and the close box

    QString MessageText() const;
    bool IsFirstPassword() const { return firstPassword_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SYS_User_Pwd_Modify(QWidget* owner, const QString& userName, bool firstPassword);
    void build();
    void showMessage(const QString& text, QWidget* focus, bool isError);

    QString userName_;
    bool firstPassword_ = false;
    bool confirmed_ = false;
    QLabel* lblUser_ = nullptr;
    QLineEdit* txtOldPwd_ = nullptr;
    QLineEdit* txtNewPwd_ = nullptr;
    QLineEdit* txtConfirmPwd_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QLabel* lblMessage_ = nullptr;
    std::unique_ptr<CErrorLabel> errorLabel_;
};
