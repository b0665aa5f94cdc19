// Surroundings of the user tests: a security file with a few users and an open book with its
// rights table and operation log, both made through the engine in a temporary application folder.
#pragma once

#include "users/store/Permission.h"
#include "users/store/UserDAL.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "support/TestEnvironment.h"

#include <QStringList>

namespace usertest {

inline const QString kAdmin = QStringLiteral("系统管理员");

class UserFixture : public testsupport::AppFixture {
protected:
    static void TearDownTestSuite();

    void SetUp() override;
    void TearDown() override;

    // A row of Security; storedPassword is FPwd as an older or this program wrote it.
    void addUser(const QString& name, const QString& userPID, bool isAdmin, const QVariant& storedPassword = QString());
    QVariant storedPassword(const QString& name);
    QVariant securityValue(const QString& name, const QString& column);
    // A rights row in the open book from a text of "1"/"0".
    void addRightsRow(const QString& name, const QString& userPID, const QString& rights);
    int rightsRowCount(const QString& name);
    QStringList logActions();
    void login(const QString& name, const QString& userPID, bool isAdmin);

    // A second book file with a rights row for each given user name and code.
    QString makeBook(const QString& fileName, const QList<QPair<QString, QString>>& users);

    QString securityPath() const { return env.path(QStringLiteral("System.mdw")); }
    QString bookPath() const { return env.path(QStringLiteral("测试账套.qpl")); }

    jet::DatabasePtr security_;
};

} // namespace usertest
