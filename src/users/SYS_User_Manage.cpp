// The user list window. The rules are UserBLL's; this window collects the choice, shows the
// messages in its message line and writes the log lines.
#include "users/SYS_User_Manage.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/ui/FormControls.h"
#include "platform/vb/vb.h"
#include "core/Factory.h"
#include "users/store/FactoryBll.h"
#include "core/FormRegistry.h"
#include "users/SYS_User_Add.h"
#include "users/store/UserBLL.h"
#include "users/UserUI.h"
#include "core/mdlGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CORVANE_REGISTER_FORM(SYS_User_Manage)


SYS_User_Manage::SYS_User_Manage(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SYS_User_Manage"));
    setWindowTitle(QStringLiteral("用户管理"));

    auto* label = new QLabel(QStringLiteral("用户名(&U):"), this);
    cboUserName_ = new QComboBox(this);
    cboUserName_->setObjectName(QStringLiteral("cboUserName"));
    cboUserName_->setMinimumWidth(180);
    label->setBuddy(cboUserName_);
    chkAdmin_ = new QCheckBox(QStringLiteral("系统管理员"), this);
    chkAdmin_->setObjectName(QStringLiteral("chkAdmin"));
    // Shows the flag; only "设置/取消" changes it.
    chkAdmin_->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkAdmin_->setFocusPolicy(Qt::NoFocus);

    cmdAdd_ = new QPushButton(QStringLiteral("新增(&A)..."), this);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete_ = new QPushButton(QStringLiteral("删除(&D)"), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdResetPwd_ = new QPushButton(QStringLiteral("清除密码(&R)"), this);
    cmdResetPwd_->setObjectName(QStringLiteral("cmdResetPwd"));
    cmdSetAdmin_ = new QPushButton(QStringLiteral("设置/取消"), this);
    cmdSetAdmin_->setObjectName(QStringLiteral("cmdSetAdmin"));
    cmdClose_ = new QPushButton(QStringLiteral("关闭"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    lblMessage_ = new QLabel(this);
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));

    auto* fields = new QGridLayout;
    fields->addWidget(label, 0, 0);
    fields->addWidget(cboUserName_, 0, 1);
    fields->addWidget(chkAdmin_, 1, 1);
    auto* buttons = new QVBoxLayout;
    for (auto* button : {cmdAdd_, cmdDelete_, cmdResetPwd_, cmdSetAdmin_, cmdClose_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(fields);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);

    connect(cboUserName_, &QComboBox::currentIndexChanged, this, [this] { UserSelected(); });
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { AddUser(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { DeleteUser(); });
    connect(cmdResetPwd_, &QPushButton::clicked, this, [this] { ResetPassword(); });
    connect(cmdSetAdmin_, &QPushButton::clicked, this, [this] { ToggleAdmin(); });
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the user box would otherwise open the add dialog.
    ui::NoDefaultButtons(this);

    errorLabel_ = Factory::NewErrorLabel(lblMessage_, kMessageLineTwips);
    operatorName_ = mdlGlobal::gstrUserName;
    try {
        bll_ = FactoryBll::NewUserBLL();
        const QSignalBlocker blocker(cboUserName_);
        UserUI::FillUserCombo(bll_.get(), *cboUserName_);
    } catch (const std::exception& error) {
        mdlGlobal::ShowError(error);
    }
    selectFirstName();
}

SYS_User_Manage::~SYS_User_Manage() = default;

QString SYS_User_Manage::MessageText() const { return lblMessage_->text(); }

void SYS_User_Manage::clearMessage() { errorLabel_->Clear(); }

void SYS_User_Manage::showMessage(const QString& text, QWidget* focus, bool isError)
{
    errorLabel_->Show(text, focus, false, isError);
}

QString SYS_User_Manage::selectedName() const { return cboUserName_->currentText(); }

void SYS_User_Manage::selectFirstName()
{
    if (cboUserName_->count() == 0)
        return;
    if (cboUserName_->currentIndex() == 0)
        UserSelected(); // the index did not change, so the selection handler must run by hand
    else
        cboUserName_->setCurrentIndex(0);
}

void SYS_User_Manage::UserSelected()
{
    clearMessage();
    loadShown();
}

void SYS_User_Manage::loadShown()
{
    shown_ = CUser();
    if (cboUserName_->count() == 0 || !bll_)
        return;
    ValidationErrors errors;
    shown_ = bll_->FindByName(selectedName(), errors);
    chkAdmin_->setChecked(shown_.IsAdmin());
    if (errors.Count() > 0)
        showMessage(errors.GetErrorMessage(), cboUserName_, true);
}

void SYS_User_Manage::AddUser()
{
    clearMessage();
    if (!bll_)
        return;
    ValidationErrors errors;
    if (!bll_->IsAdmin(operatorName_, errors)) {
        showMessage(errors.GetErrorMessage(), nullptr, true);
        return;
    }
    SYS_User_Add add(this);
    dialogs::ShowModal(add);
}

bool SYS_User_Manage::runLogged(const QString& action, const std::function<void(ValidationErrors&)>& change)
{
    mdlGlobal::WriteLog(action + QStringLiteral("，开始"));
    ValidationErrors errors;
    change(errors);
    if (errors.Count() > 0) {
        mdlGlobal::WriteLog(action + QStringLiteral("，失败"));
        loadShown(); // a refusal may come from a user changed meanwhile: show him as he is now
        showMessage(errors.GetErrorMessage(), nullptr, true);
        return false;
    }
    mdlGlobal::WriteLog(action + QStringLiteral("，成功"));
    return true;
}

void SYS_User_Manage::DeleteUser()
{
    const auto hourglass = Factory::NewMouse(vbHourglass);
    clearMessage();
    if (!bll_)
        return;
    const bool deleted = runLogged(QStringLiteral("删除用户"), [&](ValidationErrors& errors) {
        bll_->Delete(operatorName_, shown_, errors);
    });
    if (!deleted)
        return;
    {
        const QSignalBlocker blocker(cboUserName_);
        cboUserName_->removeItem(cboUserName_->currentIndex());
        cboUserName_->setCurrentIndex(-1);
    }
    selectFirstName();
}

void SYS_User_Manage::ResetPassword()
{
    const auto hourglass = Factory::NewMouse(vbHourglass);
    clearMessage();
    if (!bll_)
        return;
    const bool cleared = runLogged(QStringLiteral("清除用户密码"), [&](ValidationErrors& errors) {
        bll_->ResetPassword(operatorName_, shown_, errors);
    });
    if (!cleared)
        return;
    showMessage(QStringLiteral("密码已清除"), nullptr, false);
}

void SYS_User_Manage::ToggleAdmin()
{
    clearMessage();
    if (!bll_)
        return;
    const bool newFlag = !shown_.IsAdmin();
    ValidationErrors errors;
    if (bll_->SetUserAdmin(operatorName_, shown_, newFlag, errors)) {
        shown_.setIsAdmin(newFlag);
        chkAdmin_->setChecked(newFlag);
    } else {
        loadShown();
        showMessage(errors.GetErrorMessage(), nullptr, true);
    }
}

bool SYS_User_Manage::SaveUser(const QString& userName, const QString& userPID, bool isAdmin, ValidationErrors& errors)
{
    CUser user;
    user.setUserName(vb::RTrim(userName));
    user.setUserPID(userPID);
    user.setIsAdmin(isAdmin);
    if (!bll_ || !bll_->Insert(user, errors))
        return false;
    const QSignalBlocker blocker(cboUserName_);
    cboUserName_->addItem(user.UserName());
    cboUserName_->setCurrentIndex(cboUserName_->count() - 1);
    loadShown();
    return true;
}
