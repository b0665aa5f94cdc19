// Tries the former passwords in their order; only a password that opens the workspace is replaced, so a
// file on an unknown password, or one already on the current value, is left exactly as it was.
#include "updater/mdlUpdate.h"

#include "platform/jet/Jet.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace mdlUpdate {

namespace {

const QString kWorkgroupUser = QStringLiteral("Tamblin");
const QString kSecurityFileName = QStringLiteral("System.mdw");
const QString kSettingsFileName = QStringLiteral("Corvane.ini");

struct Passwords {
    QString former1;
    QString former2;
    QString current;
    bool complete() const { return !former1.isEmpty() && !former2.isEmpty() && !current.isEmpty(); }
};

Passwords readPasswords(const QString& folder)
{
    const QSettings ini(QDir(folder).filePath(kSettingsFileName), QSettings::IniFormat);
    const auto value = [&ini](const char* key) {
        return ini.value(QStringLiteral("Workgroup/") + QLatin1String(key)).toString();
    };
    return {value("FormerPassword1"), value("FormerPassword2"), value("Password")};
}

// A wrong password is an answer, not a failure; an unreadable file still raises.
bool opensWith(const QString& securityFile, const QString& password)
{
    try {
        jet::createWorkspace(securityFile, kWorkgroupUser, password)->close();
        return true;
    } catch (const jet::JetError& e) {
        if (e.number() == 3029)
            return false;
        throw;
    }
}

} // namespace

Outcome UpdateWorkgroupPassword(const QString& folder)
{
    const QString securityFile = QDir(folder).filePath(kSecurityFileName);
    if (!QFileInfo(securityFile).isFile())
        return {MissingSecurityFile, QStringLiteral("未找到系统安全库，请检查软件安装目录是否正常！")};
    const Passwords passwords = readPasswords(folder);
    if (!passwords.complete())
        return {MissingSettings, QStringLiteral("未找到工作组密码的安装设置（%1），请检查软件安装目录是否正常！")
                                     .arg(kSettingsFileName)};
    try {
        for (const QString& former : {passwords.former1, passwords.former2}) {
            if (opensWith(securityFile, former)) {
                jet::createSecurityFile(securityFile, kWorkgroupUser, passwords.current);
                return {};
            }
        }
        if (opensWith(securityFile, passwords.current))
            return {};
        return {UnknownPassword, QStringLiteral("不是有效的帐号名称或密码。")};
    } catch (const errors::NumberedError& e) {
        return {SecurityFileError, e.description()};
    }
}

} // namespace mdlUpdate
