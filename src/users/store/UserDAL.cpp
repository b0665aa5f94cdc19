// The users' SQL. Every text value enters the statements through mdlDAO::QuoteSql.
#include "users/store/UserDAL.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"

#include <sodium.h>
#include <stdexcept>

namespace {

QString q(const QString& text) { return mdlDAO::QuoteSql(text); }

QString sqlBool(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Every routine names a user the same way: a name typed with trailing blanks is the stored name.
QString nameLiteral(const QString& name) { return q(UserDAL::NormalName(name)); }

// The stored row of the user as shown: his name and code, and his administrator flag when asked.
QString whereShown(const CUser& shown, bool withFlag)
{
    const QString code = shown.UserPID().isEmpty() ? QStringLiteral("(FPID IS NULL OR FPID='')")
                                                   : QStringLiteral("FPID=") + q(shown.UserPID());
    QString where = QStringLiteral(" WHERE FUser=") + nameLiteral(shown.UserName()) + QStringLiteral(" AND ") + code;
    if (withFlag)
        where += QStringLiteral(" AND FAdmin=") + sqlBool(shown.IsAdmin());
    return where;
}

bool asBool(const QVariant& value) { return !value.isNull() && value.toBool(); }

QString asText(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

void ensureSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// Keeps the UTF-8 copy of a password only as long as it is needed.
class PasswordBytes {
public:
    explicit PasswordBytes(const QString& password) : bytes_(password.toUtf8()) {}
    ~PasswordBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    PasswordBytes(const PasswordBytes&) = delete;
    PasswordBytes& operator=(const PasswordBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

bool verifyHash(const QString& stored, const QString& password)
{
    ensureSodium();
    const QByteArray hash = stored.mid(UserDAL::kHashMarker.size()).toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    char buffer[crypto_pwhash_STRBYTES] = {};
    std::copy(hash.cbegin(), hash.cend(), buffer);
    const PasswordBytes bytes(password);
    return crypto_pwhash_str_verify(buffer, bytes.data(), bytes.size()) == 0;
}

} // namespace

QString UserDAL::SecurityTableSql()
{
    return QStringLiteral(
        "CREATE TABLE [Security] ([FUser] TEXT(50) NOT NULL, [FPID] TEXT(50), [FPwd] TEXT(255), "
        "[FLastDB] TEXT(255), [FAdmin] BIT NOT NULL DEFAULT 0, CONSTRAINT [PrimaryKey] PRIMARY KEY ([FUser]))");
}

QString UserDAL::HashPassword(const QString& password)
{
    ensureSodium();
    char out[crypto_pwhash_STRBYTES] = {};
    const PasswordBytes bytes(password);
    if (crypto_pwhash_str(out, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("the password hash could not be computed (out of memory)");
    return kHashMarker + QString::fromLatin1(out);
}

QString UserDAL::NormalName(const QString& name) { return vb::RTrim(name); }

void UserDAL::Init(const QString& dataSource, const QString& systemDb) { sql_.Init(dataSource, systemDb); }

CUsers UserDAL::FindAll()
{
    CUsers users;
    auto rs = sql_.ExecuteReader(QStringLiteral("SELECT FUser, FPID, FPwd, FLastDB, FAdmin FROM Security"));
    for (; !rs->eof(); rs->moveNext()) {
        users.Add(asText(rs->field(QStringLiteral("FUser"))), asText(rs->field(QStringLiteral("FPID"))), {},
                  asText(rs->field(QStringLiteral("FLastDB"))), asBool(rs->field(QStringLiteral("FAdmin"))), false);
    }
    rs->close();
    return users;
}

CUser UserDAL::FindByName(const QString& name)
{
    CUser user;
    auto rs = sql_.ExecuteReader(
        QStringLiteral("SELECT FUser, FPID, FPwd, FLastDB, FAdmin FROM Security WHERE FUser=") + nameLiteral(name));
    if (!rs->eof()) {
        user.setUserName(NormalName(name));
        user.setUserPID(asText(rs->field(QStringLiteral("FPID"))));
        user.setLastOpenAcctBook(asText(rs->field(QStringLiteral("FLastDB"))));
        user.setIsAdmin(asBool(rs->field(QStringLiteral("FAdmin"))));
    }
    rs->close();
    return user;
}

int UserDAL::InsertUser(const CUser& user)
{
    return sql_.ExecuteNonQuery(QStringLiteral("INSERT INTO [Security] (FUser, FPID, FAdmin) VALUES(") +
                                nameLiteral(user.UserName()) + QStringLiteral(", ") + q(user.UserPID()) +
                                QStringLiteral(", ") + sqlBool(user.IsAdmin()) + QStringLiteral(")"));
}

int UserDAL::DeleteUser(const CUser& shown)
{
    return sql_.ExecuteNonQuery(QStringLiteral("DELETE FROM Security") + whereShown(shown, true));
}

int UserDAL::ResetPassword(const CUser& shown)
{
    return sql_.ExecuteNonQuery(QStringLiteral("UPDATE Security SET FPwd=''") + whereShown(shown, false));
}

int UserDAL::SetUserAdmin(const CUser& shown, bool isAdmin)
{
    return sql_.ExecuteNonQuery(QStringLiteral("UPDATE Security SET FAdmin=") + sqlBool(isAdmin) +
                                whereShown(shown, true));
}

QString UserDAL::GetUserPID(const QString& name)
{
    return asText(sql_.ExecuteScalar(QStringLiteral("SELECT [FPID] FROM [Security] WHERE [FUser]=") + nameLiteral(name)));
}

QString UserDAL::GetLastOpenedAcctBook(const QString& name)
{
    return asText(sql_.ExecuteScalar(QStringLiteral("SELECT [FLastDB] FROM [Security] WHERE [FUser]=") + nameLiteral(name)));
}

int UserDAL::SaveLastOpenedAcctBook(const QString& name, const QString& path)
{
    return sql_.ExecuteNonQuery(QStringLiteral("UPDATE [Security] SET [FLastDB]=") + q(path) +
                                QStringLiteral(" WHERE [FUSER]=") + nameLiteral(name));
}

bool UserDAL::isExist(const QString& name)
{
    return sql_.HasRows(QStringLiteral("Security"), QStringLiteral("FUser=") + nameLiteral(name));
}

bool UserDAL::IsAdmin(const QString& name)
{
    return sql_.HasRows(QStringLiteral("Security"), QStringLiteral("FUser=") + nameLiteral(name) + QStringLiteral(" AND FAdmin=True"));
}

std::optional<QString> UserDAL::readStoredPassword(const QString& name)
{
    auto rs = sql_.ExecuteReader(QStringLiteral("SELECT FPwd FROM Security WHERE FUser=") + nameLiteral(name));
    std::optional<QString> stored;
    if (!rs->eof())
        stored = asText(rs->field(0));
    rs->close();
    return stored;
}

bool UserDAL::ValidatePassword(const QString& name, const QString& password)
{
    const std::optional<QString> found = readStoredPassword(name);
    if (!found) // no user, no password that could match
        return false;
    const QString& stored = *found;
    if (stored.isEmpty())
        return password.isEmpty();
    if (stored.startsWith(kHashMarker))
        return verifyHash(stored, password);
    // A clear-text password of an older file: accepted once, then kept only as its hash.
    if (stored != password)
        return false;
    ChangePassword(name, password);
    return true;
}

int UserDAL::ChangePassword(const QString& name, const QString& newPassword)
{
    const QString storedForm = newPassword.isEmpty() ? QString() : HashPassword(newPassword);
    return sql_.ExecuteNonQuery(QStringLiteral("UPDATE Security SET FPwd=") + q(storedForm) +
                                QStringLiteral(" WHERE FUser=") + nameLiteral(name));
}

bool UserDAL::HasNoPassword(const QString& name) { return readStoredPassword(name).value_or(QString()).isEmpty(); }

bool UserDAL::CanOpenAcctBook(const QString& name, const QString& userPID)
{
    return sql_.HasRows(QStringLiteral("xyyhglk"),
                        QStringLiteral("UserName=") + nameLiteral(name) + QStringLiteral(" AND UserPID=") + q(userPID));
}
