// The user rules and their messages.
#include "users/store/UserBLL.h"

#include "core/LoadedRecord.h"
#include "platform/vb/vb.h"
#include "users/store/FactoryBll.h"

namespace {

const QString kAdminOnly = QStringLiteral("具有[系统管理员]身份的用户才可以使用该功能");
const QString kUserNotFound = QStringLiteral("更新异常：未找到指定的用户名");
constexpr int kMaxUserNameBytes = 8;

// A check that failed adds its message.
bool saidWhenFalse(bool passed, const QString& message, ValidationErrors& errors)
{
    if (!passed)
        errors.Add(message);
    return passed;
}

bool operatorIsAdmin(UserDAL& dal, const QString& operatorName, ValidationErrors& errors)
{
    return saidWhenFalse(dal.IsAdmin(operatorName), kAdminOnly, errors);
}

// A change of a user that touched no row: the user is no longer there.
bool userChanged(int changedRows, ValidationErrors& errors)
{
    return saidWhenFalse(changedRows != 0, kUserNotFound, errors);
}

// A change of the user shown that touched no row: he is gone, or no longer the one shown.
bool shownUserChanged(UserDAL& dal, const CUser& shown, int changedRows, ValidationErrors& errors)
{
    if (changedRows != 0)
        return true;
    errors.Add(dal.isExist(shown.UserName()) ? loadedrecord::kChangedRecordMessage : kUserNotFound);
    return false;
}

void checkNewPassword(const QString& newPassword, const QString& confirmation, ValidationErrors& errors)
{
    if (newPassword != confirmation)
        errors.Add(QStringLiteral("新密码与确认密码不一致"));
    else if (newPassword.isEmpty())
        errors.Add(QStringLiteral("请输入新密码"));
}

} // namespace

UserBLL::UserBLL() = default;
UserBLL::~UserBLL() = default;

template <typename T, typename Body>
T UserBLL::guarded(ValidationErrors& errors, T failed, Body&& body)
{
    errors = ValidationErrors();
    try {
        if (!dal_)
            throw std::logic_error("UserBLL used before Init");
        return body();
    } catch (const std::exception& error) {
        errors.Add(FactoryBll::GetErrorText(error));
        return failed;
    }
}

void UserBLL::Init(const QString& dataSource, const QString& systemDb)
{
    auto dal = std::make_unique<UserDAL>();
    dal->Init(dataSource, systemDb);
    dal_ = std::move(dal);
}

CUsers UserBLL::FindAll(ValidationErrors& errors)
{
    return guarded(errors, CUsers(), [&] { return dal_->FindAll(); });
}

CUser UserBLL::FindByName(const QString& name, ValidationErrors& errors)
{
    return guarded(errors, CUser(), [&] { return dal_->FindByName(name); });
}

bool UserBLL::Insert(const CUser& user, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        const QString name = UserDAL::NormalName(user.UserName());
        if (name.isEmpty())
            errors.Add(QStringLiteral("请输入用户名"));
        if (vb::LenB(name) > kMaxUserNameBytes)
            errors.Add(QStringLiteral("用户名限长 8个英文字符(或 4个汉字)"));
        if (dal_->isExist(name))
            errors.Add(QStringLiteral("用户名 [") + name + QStringLiteral("] 已经存在，请重新输入"));
        if (errors.Count() > 0)
            return false;
        CUser stored = user;
        stored.setUserName(name);
        if (dal_->InsertUser(stored) == 0) {
            errors.Add(QStringLiteral("更新异常：未能成功建立新用户"));
            return false;
        }
        return true;
    });
}

bool UserBLL::Delete(const QString& operatorName, const CUser& shown, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        if (!operatorIsAdmin(*dal_, operatorName, errors))
            return false;
        if (dal_->IsAdmin(shown.UserName())) {
            errors.Add(QStringLiteral("不能删除具有[系统管理员]身份的用户"));
            return false;
        }
        CUser notAdmin = shown; // the statement deletes no administrator, also one made so meanwhile
        notAdmin.setIsAdmin(false);
        return shownUserChanged(*dal_, shown, dal_->DeleteUser(notAdmin), errors);
    });
}

bool UserBLL::ResetPassword(const QString& operatorName, const CUser& shown, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        if (!operatorIsAdmin(*dal_, operatorName, errors))
            return false;
        return shownUserChanged(*dal_, shown, dal_->ResetPassword(shown), errors);
    });
}

bool UserBLL::SetUserAdmin(const QString& operatorName, const CUser& shown, bool isAdmin, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        operatorIsAdmin(*dal_, operatorName, errors);
        if (UserDAL::NormalName(shown.UserName()) == UserDAL::NormalName(operatorName))
            errors.Add(QStringLiteral("用户不能取消自己的[系统管理员]身份"));
        if (errors.Count() > 0)
            return false;
        return shownUserChanged(*dal_, shown, dal_->SetUserAdmin(shown, isAdmin), errors);
    });
}

QString UserBLL::GetUserPID(const QString& name, ValidationErrors& errors)
{
    return guarded(errors, QString(), [&] { return dal_->GetUserPID(name); });
}

QString UserBLL::GetLastOpenedAcctBook(const QString& name, ValidationErrors& errors)
{
    return guarded(errors, QString(), [&] { return dal_->GetLastOpenedAcctBook(name); });
}

bool UserBLL::SaveLastOpenedAcctBook(const QString& name, const QString& path, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        dal_->SaveLastOpenedAcctBook(name, path);
        return true;
    });
}

bool UserBLL::isExist(const QString& name, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        return saidWhenFalse(dal_->isExist(name), QStringLiteral("请指定正确的用户名"), errors);
    });
}

bool UserBLL::IsAdmin(const QString& name, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        return saidWhenFalse(dal_->IsAdmin(name), QStringLiteral("当前登录用户不是系统管理员"), errors);
    });
}

bool UserBLL::ValidatePassword(const QString& name, const QString& password, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        return saidWhenFalse(dal_->ValidatePassword(name, password), QStringLiteral("请输入正确的用户密码"), errors);
    });
}

// An empty new password is refused: the empty stored form means "must set a password at the next
// login", which only the administrator's clearing and a new user should cause.
bool UserBLL::ChangePassword(const QString& name, const QString& newPassword, const QString& confirmation,
                             const QString& oldPassword, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        if (!dal_->ValidatePassword(name, oldPassword))
            errors.Add(QStringLiteral("请输入正确的原密码"));
        checkNewPassword(newPassword, confirmation, errors);
        if (errors.Count() > 0)
            return false;
        return userChanged(dal_->ChangePassword(name, newPassword), errors);
    });
}

bool UserBLL::CanOpenAcctBook(const QString& name, const QString& userPID, ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        return saidWhenFalse(dal_->CanOpenAcctBook(name, userPID),
                             QStringLiteral("用户 [") + name + QStringLiteral("] 没有权限访问此账套!"), errors);
    });
}

bool UserBLL::MustSetPassword(const QString& name, ValidationErrors& errors)
{
    return guarded(errors, false, [&] { return dal_->isExist(name) && dal_->HasNoPassword(name); });
}

bool UserBLL::SetFirstPassword(const QString& name, const QString& newPassword, const QString& confirmation,
                               ValidationErrors& errors)
{
    return guarded(errors, false, [&] {
        if (!saidWhenFalse(dal_->isExist(name), QStringLiteral("请指定正确的用户名"), errors))
            return false;
        if (!saidWhenFalse(dal_->HasNoPassword(name), QStringLiteral("该用户已经设置了密码"), errors))
            return false;
        checkNewPassword(newPassword, confirmation, errors);
        if (errors.Count() > 0)
            return false;
        return userChanged(dal_->ChangePassword(name, newPassword), errors);
    });
}
