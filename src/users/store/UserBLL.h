// The user rules: every operation empties the message list it is given, adds its rule messages and
// turns a run-time error into one message; the caller shows the list or puts it into a label.
#pragma once

#include "users/store/CUser.h"
#include "users/store/CUsers.h"
#include "users/store/UserDAL.h"
#include "core/ValidationErrors.h"

#include <QString>
#include <memory>

class UserBLL {
public:
    UserBLL();
    ~UserBLL();
    UserBLL(const UserBLL&) = delete;
    UserBLL& operator=(const UserBLL&) = delete;

    // Opens the data source; a failure is raised to the caller unchanged.
    void Init(const QString& dataSource, const QString& systemDb = {});

    CUsers FindAll(ValidationErrors& errors);
    CUser FindByName(const QString& name, ValidationErrors& errors);
    bool Insert(const CUser& user, ValidationErrors& errors);
    // The user as the window loaded him (FindByName): each change is made only while the stored user
    // is still the one shown; a user deleted, added again under his name or changed since is refused.
    bool Delete(const QString& operatorName, const CUser& shown, ValidationErrors& errors);
    bool ResetPassword(const QString& operatorName, const CUser& shown, ValidationErrors& errors);
    bool SetUserAdmin(const QString& operatorName, const CUser& shown, bool isAdmin, ValidationErrors& errors);
    QString GetUserPID(const QString& name, ValidationErrors& errors);
    QString GetLastOpenedAcctBook(const QString& name, ValidationErrors& errors);
    bool SaveLastOpenedAcctBook(const QString& name, const QString& path, ValidationErrors& errors);
    bool isExist(const QString& name, ValidationErrors& errors);
    bool IsAdmin(const QString& name, ValidationErrors& errors);
    bool ValidatePassword(const QString& name, const QString& password, ValidationErrors& errors);
    bool ChangePassword(const QString& name, const QString& newPassword, const QString& confirmation,
                        const QString& oldPassword, ValidationErrors& errors);
    bool CanOpenAcctBook(const QString& name, const QString& userPID, ValidationErrors& errors);

    // A user without a password (the shipped administrator, a new or cleared user) may log in with
    // the empty password only to set one at once: the login and the change of operator ask this
    // after ValidatePassword passed, and then have the user set a password with SetFirstPassword.
    bool MustSetPassword(const QString& name, ValidationErrors& errors);
    // Sets the password of a user who has none; refused when the user already has one.
    bool SetFirstPassword(const QString& name, const QString& newPassword, const QString& confirmation,
                          ValidationErrors& errors);

private:
    template <typename T, typename Body>
    T guarded(ValidationErrors& errors, T failed, Body&& body);

    std::unique_ptr<UserDAL> dal_;
};
