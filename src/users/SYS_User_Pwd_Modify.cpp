// The password window. As a change it needs the old password and writes its log lines; as the
// first password of a user who has none it asks only for the new one, twice.
#include "users/SYS_User_Pwd_Modify.h"

#include "platform/dialogs/Dialogs.h"
#include "core/Factory.h"
#include "users/store/FactoryBll.h"
#include "core/FormRegistry.h"
#include "users/store/UserBLL.h"
#include "users/UserUI.h"
#include "core/mdlGlobal.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_User_Pwd_Modify)

SYS_User_Pwd_Modify::SYS_User_Pwd_Modify(QWidget* owner)
    : SYS_User_Pwd_Modify(owner, mdlGlobal::gstrUserName, false)
{
}

SYS_User_Pwd_Modify::SYS_User_Pwd_Modify(QWidget* owner, const QString& userName, bool firstPassword)
    : QDialog(owner), userName_(userName), firstPassword_(firstPassword)
{
    build();
    errorLabel_ = Factory::NewErrorLabel(lblMessage_, kMessageLineTwips);
    if (!firstPassword_)
        mdlGlobal::WriteLog(QStringLiteral("修改用户密码，开始"));
}

void SYS_User_Pwd_Modify::build()
{
    setObjectName(QStringLiteral("SYS_User_Pwd_Modify"));
    setWindowTitle(firstPassword_ ? QStringLiteral("设置密码") : QStringLiteral("修改密码"));

    lblUser_ = new QLabel(userName_, this);
    lblUser_->setObjectName(QStringLiteral("lblUserName"));
    auto passwordBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        UserUI::RefuseQuoteAndBar(*box);
        box->installEventFilter(this);
        return box;
    };
    txtOldPwd_ = passwordBox("txtOldPwd");
    txtNewPwd_ = passwordBox("txtNewPwd");
    txtConfirmPwd_ = passwordBox("txtConfirmPwd");
    cmdOK_ = new QPushButton(QStringLiteral("确定"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    lblMessage_ = new QLabel(this);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));

    auto* layout = new QVBoxLayout(this);
    if (firstPassword_) {
        auto* note = new QLabel(QStringLiteral("该用户尚未设置密码，请先设置登录密码。"), this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名(&U)："), lblUser_);
    if (firstPassword_)
        txtOldPwd_->hide();
    else
        form->addRow(QStringLiteral("原密码(&O)："), txtOldPwd_);
    form->addRow(QStringLiteral("新密码(&N)："), txtNewPwd_);
    form->addRow(QStringLiteral("确认新密码(&C)："), txtConfirmPwd_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &SYS_User_Pwd_Modify::reject);
    (firstPassword_ ? txtNewPwd_ : txtOldPwd_)->setFocus();
}

bool SYS_User_Pwd_Modify::SetFirstPassword(QWidget* owner, const QString& userName, const QString& typed)
{
    SYS_User_Pwd_Modify window(owner, userName, true);
    if (!typed.isEmpty()) {
        window.txtNewPwd_->setText(typed);
        window.txtConfirmPwd_->setFocus();
    }
    return dialogs::ShowModal(window) == QDialog::Accepted;
}

QString SYS_User_Pwd_Modify::MessageText() const { return lblMessage_->text(); }

void SYS_User_Pwd_Modify::showMessage(const QString& text, QWidget* focus, bool isError)
{
    errorLabel_->Show(text, focus, false, isError);
}

// Enter walks old → new → confirmation → "确定", selecting the text it arrives in.
bool SYS_User_Pwd_Modify::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtOldPwd_) {
                txtNewPwd_->setFocus();
                txtNewPwd_->selectAll();
                return true;
            }
            if (watched == txtNewPwd_) {
                txtConfirmPwd_->setFocus();
                txtConfirmPwd_->selectAll();
                return true;
            }
            if (watched == txtConfirmPwd_) {
                cmdOK_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SYS_User_Pwd_Modify::Confirm()
{
    errorLabel_->Clear();
    try {
        const auto bll = FactoryBll::NewUserBLL();
        ValidationErrors errors;
        if (firstPassword_)
            bll->SetFirstPassword(userName_, txtNewPwd_->text(), txtConfirmPwd_->text(), errors);
        else
            bll->ChangePassword(userName_, txtNewPwd_->text(), txtConfirmPwd_->text(), txtOldPwd_->text(), errors);
        if (errors.Count() > 0) {
            showMessage(errors.GetErrorMessage(), nullptr, true);
            return;
        }
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
        return;
    }
    if (!firstPassword_)
        mdlGlobal::WriteLog(QStringLiteral("修改用户密码，成功"));
    confirmed_ = true;
    accept();
}

void SYS_User_Pwd_Modify::reject()
{
    if (!confirmed_ && !firstPassword_)
        mdlGlobal::WriteLog(QStringLiteral("修改用户密码，取消"));
    QDialog::reject();
}
