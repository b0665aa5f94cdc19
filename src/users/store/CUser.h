// One user of the security file as the windows see it. The password is never loaded into it:
// it only carries a password that is on its way in.
#pragma once

#include <QString>

class CUser {
public:
    bool IsLastLogon() const { return isLastLogon_; }
    void setIsLastLogon(bool value) { isLastLogon_ = value; }
    bool IsAdmin() const { return isAdmin_; }
    void setIsAdmin(bool value) { isAdmin_ = value; }
    QString LastOpenAcctBook() const { return lastOpenAcctBook_; }
    void setLastOpenAcctBook(const QString& value) { lastOpenAcctBook_ = value; }
    QString Password() const { return password_; }
    void setPassword(const QString& value) { password_ = value; }
    QString UserPID() const { return userPID_; }
    void setUserPID(const QString& value) { userPID_ = value; }
    QString UserName() const { return userName_; }
    void setUserName(const QString& value) { userName_ = value; }

private:
    bool isLastLogon_ = false;
    bool isAdmin_ = false;
    QString lastOpenAcctBook_;
    QString password_;
    QString userPID_;
    QString userName_;
};
