// Reading and writing a user's rights row in the open book.
#include "users/store/Permission.h"

#include "core/mdlDAO.h"
#include "users/store/UserDAL.h"

namespace Permission {

namespace {

QString whereUser(const QString& userName, const QString& userPID)
{
    return QStringLiteral(" WHERE [UserName]=") + mdlDAO::QuoteSql(UserDAL::NormalName(userName)) +
           QStringLiteral(" AND [UserPID]=") + mdlDAO::QuoteSql(userPID) + QStringLiteral(";");
}

QString flagOf(QChar c) { return c == u'1' ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

QString TableSql()
{
    QString sql = QStringLiteral("CREATE TABLE [xyyhglk] ([UserName] TEXT(50), [UserPID] TEXT(50)");
    for (int i = 0; i < kRightCount; ++i)
        sql += QStringLiteral(", [x%1] BIT NOT NULL DEFAULT 0").arg(i);
    return sql + QStringLiteral(")");
}

QString GetAll(const QString& userName, const QString& userPID, int count)
{
    QString rights(count, u'0');
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [xyyhglk]") + whereUser(userName, userPID));
    if (!rs->eof()) {
        for (int i = 0; i < count; ++i) {
            const QVariant value = rs->field(QStringLiteral("x%1").arg(i));
            if (!value.isNull() && value.toBool())
                rights[i] = u'1';
        }
    }
    rs->close();
    return rights;
}

void Save(const QString& userName, const QString& userPID, const QString& rights)
{
    const QString where = whereUser(userName, userPID);
    const bool hasRow = mdlDAO::OpenRecordset(QStringLiteral("SELECT [UserName] FROM [xyyhglk]") + where)->recordCount() > 0;
    QString sql;
    if (hasRow) {
        sql = QStringLiteral("UPDATE [xyyhglk] SET ");
        for (int i = 0; i < rights.size(); ++i)
            sql += (i ? QStringLiteral(", x%1=") : QStringLiteral("x%1=")).arg(i) + flagOf(rights.at(i));
        sql += where;
    } else {
        QString columns = QStringLiteral("UserName, UserPID");
        QString values =
            mdlDAO::QuoteSql(UserDAL::NormalName(userName)) + QStringLiteral(", ") + mdlDAO::QuoteSql(userPID);
        for (int i = 0; i < rights.size(); ++i) {
            columns += QStringLiteral(", x%1").arg(i);
            values += QStringLiteral(", ") + flagOf(rights.at(i));
        }
        sql = QStringLiteral("INSERT INTO [xyyhglk] (") + columns + QStringLiteral(") VALUES (") + values +
              QStringLiteral(");");
    }
    mdlDAO::ExecuteSql(sql);
}

} // namespace Permission
