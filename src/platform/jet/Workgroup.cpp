// The workgroup security file: an SQLite file whose account table holds each workgroup user with a
// salted Argon2id hash; creating the workspace checks the user and password against it.
#include "platform/jet/Jet.h"
#include "platform/jet/SqliteEngine.h"
#include "platform/jet/SqliteValues.h"

#include <QFileInfo>
#include <sodium.h>
#include <sqlite3.h>

namespace jet {

namespace {

const char* const kAccountTable = "MSysAccounts";

void ensureSodium()
{
    if (sodium_init() < 0)
        throw JetError(3000, QStringLiteral("不能初始化密码库。"));
}

[[noreturn]] void invalidAccount()
{
    throw JetError(3029, QStringLiteral("不是有效的帐号名称或密码。"), QStringLiteral("DAO.DBEngine"));
}

// Another program holds a lock on the file: nothing is wrong with it, and a later try may succeed.
bool heldElsewhere(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

[[noreturn]] void fileInUse(const QString& securityFile)
{
    throw JetError(3045, QStringLiteral("工作组信息文件“%1”正被其他程序使用，请关闭该程序后再试一次。")
                             .arg(QFileInfo(securityFile).fileName()),
                   QStringLiteral("DAO.DBEngine"));
}

// The stored hash of the user, or nullopt when the file has no such user.
std::optional<QByteArray> storedHash(const QString& securityFile, const QString& user)
{
    sqlite3* db = nullptr;
    const QByteArray path = securityFile.toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw JetError(3028, QStringLiteral("不能启动应用程序。工作组信息文件丢失，或是已被其他用户以独占方式打开。"),
                       QStringLiteral("DAO.DBEngine"));
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray q = QStringLiteral("SELECT PasswordHash FROM %1 WHERE Name = ?1 COLLATE NOCASE").arg(QLatin1String(kAccountTable)).toUtf8();
    std::optional<QByteArray> hash;
    int rc = sqlite3_prepare_v2(db, q.constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray u = user.toUtf8();
        sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            hash = QByteArray(text ? text : "");
        }
    }
    sqlite3_finalize(s);
    sqlite3_close_v2(db);
    if (heldElsewhere(rc))
        fileInUse(securityFile);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return hash;
    throw JetError(3028, QStringLiteral("不能启动应用程序。工作组信息文件无效。"), QStringLiteral("DAO.DBEngine"));
}

} // namespace

void createSecurityFile(const QString& path, const QString& user, const QString& password)
{
    ensureSodium();
    const QByteArray secret = password.toUtf8();
    // an account without a password stores an empty text, as the original's did
    char hash[crypto_pwhash_STRBYTES] = {};
    if (!secret.isEmpty()
        && crypto_pwhash_str(hash, secret.constData(), quint64(secret.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                             crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw JetError(3000, QStringLiteral("不能计算密码的散列值（内存不足）。"));
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw JetError(3024, QStringLiteral("不能创建工作组信息文件“%1”。").arg(path));
    }
    const QByteArray create = QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (Name TEXT(20) COLLATE NOCASE PRIMARY KEY, "
                                             "PasswordHash MEMO TEXT NOT NULL)").arg(QLatin1String(kAccountTable)).toUtf8();
    rc = sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    if (rc == SQLITE_OK) {
        const QByteArray upsert = QStringLiteral("INSERT INTO %1 (Name, PasswordHash) VALUES (?1, ?2) "
                                                 "ON CONFLICT(Name) DO UPDATE SET PasswordHash = excluded.PasswordHash")
                                      .arg(QLatin1String(kAccountTable)).toUtf8();
        rc = sqlite3_prepare_v2(db, upsert.constData(), -1, &s, nullptr);
    }
    if (rc == SQLITE_OK) {
        const QByteArray u = user.toUtf8();
        sqlite3_bind_text(s, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, hash, -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(s);
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sodium_memzero(hash, sizeof hash);
    sqlite3_finalize(s);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        if (heldElsewhere(rc))
            fileInUse(path);
        throw JetError(3000, QStringLiteral("不能写入工作组信息文件“%1”。").arg(path), QStringLiteral("DAO.DBEngine"), msg);
    }
    sqlite3_close_v2(db);
}

std::unique_ptr<Workspace> createWorkspace(const QString& securityFile, const QString& user, const QString& password)
{
    if (!securityFile.isEmpty()) {
        if (!QFileInfo(securityFile).isFile())
            throw JetError(3028, QStringLiteral("不能启动应用程序。工作组信息文件丢失，或是已被其他用户以独占方式打开。"),
                           QStringLiteral("DAO.DBEngine"));
        ensureSodium();
        const auto hash = storedHash(securityFile, user);
        if (!hash)
            invalidAccount();
        const QByteArray secret = password.toUtf8();
        if (hash->isEmpty() ? !secret.isEmpty()
                            : crypto_pwhash_str_verify(hash->constData(), secret.constData(), quint64(secret.size())) != 0)
            invalidAccount();
    }
    return std::make_unique<SqliteWorkspace>();
}

} // namespace jet
