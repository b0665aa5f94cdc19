// The users' SQL on one database file: the security file for everything about users, or a book
// file for the one question whether a user may open it. Rules and messages live in UserBLL.
#pragma once

#include "users/store/CUser.h"
#include "users/store/CUsers.h"
#include "core/SqlHelper.h"

#include <QString>
#include <optional>

class UserDAL {
public:
    // Prefix of a stored password hash. No clear-text password can begin with it: the password
    // boxes have always refused "|", so an older file never stored one.
    static inline const QString kHashMarker = QStringLiteral("|argon2id|");

    // The table of the security file, in the engine's dialect.
    static QString SecurityTableSql();

    // The name as it is stored and looked up: trailing blanks cut. Every routine here that takes a
    // name goes through it, so "a b " finds, changes and deletes the user stored as "a b".
    static QString NormalName(const QString& name);

    UserDAL() = default;
    UserDAL(const UserDAL&) = delete;
    UserDAL& operator=(const UserDAL&) = delete;

    void Init(const QString& dataSource, const QString& systemDb = {});
    CUsers FindAll();
    CUser FindByName(const QString& name);
    int InsertUser(const CUser& user);
    // Each changes the user only while his stored row is still the one shown (his code, and for the
    // delete and the flag his administrator flag as shown): 0 rows otherwise, the check and the write
    // being one statement.
    int DeleteUser(const CUser& shown);
    int ResetPassword(const CUser& shown);
    int SetUserAdmin(const CUser& shown, bool isAdmin);
    QString GetUserPID(const QString& name);
    QString GetLastOpenedAcctBook(const QString& name);
    int SaveLastOpenedAcctBook(const QString& name, const QString& path);
    bool isExist(const QString& name);
    bool IsAdmin(const QString& name);
    // Checks the password against the stored form; a clear-text password of an older file that
    // matches is replaced by its hash before returning. A user who does not exist never passes.
    bool ValidatePassword(const QString& name, const QString& password);
    // Stores the hash of the password, or the empty text for an empty password.
    int ChangePassword(const QString& name, const QString& newPassword);
    // True when the stored form is empty or Null: the user has no password yet.
    bool HasNoPassword(const QString& name);
    bool CanOpenAcctBook(const QString& name, const QString& userPID);

private:
    // The stored form of a password: the marker followed by a salted Argon2id hash.
    static QString HashPassword(const QString& password);
    // The stored form of the user's password, nullopt when the user does not exist.
    std::optional<QString> readStoredPassword(const QString& name);
    SqlHelper sql_;
};
