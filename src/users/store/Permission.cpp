// Reading and writing a user's rights row in the open book.
#include "users/store/Permission.h"

#include "core/mdlDAO.h"
#include "users/store/UserDAL.h"

#include <QStringList>

namespace Permission {

namespace {

// Both name and code must match, so a user deleted and added again under a new code does not get
// the old row. The closing semicolon means this must come last in a statement.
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
    // GetAll and Save build the same field names from the column number.
    for (int i = 0; i < kRightCount; ++i)
        sql += QStringLiteral(", [x%1] BIT NOT NULL DEFAULT 0").arg(i);
    return sql + QStringLiteral(")");
}

QString GetAll(const QString& userName, const QString& userPID, int count)
{
    // Starts with no rights, so a missing row or a null field reads as 0.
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

namespace rightsmerge {

// A position past the end counts as not granted, so a short or empty text is allowed.
bool granted(const QString& rights, int i) { return i < rights.size() && rights.at(i) == u'1'; }

// An entry right without 查看, which the window never leaves ticked.
bool entryWithoutView(const QString& rights)
{
    bool anEntry = false;
    for (int i = 0; i <= kLastEntryRight; ++i)
        anEntry = anEntry || granted(rights, i);
    return anEntry && !granted(rights, kViewRight);
}

// The stored rights with the window's changes over them; the view rule kept where only the meeting of
// two saves would break it.
QString merged(const QString& stored, const QString& loaded, const QString& rights)
{
    // With loaded 000001, window 100001 and stored 000011 in the first six columns, only column 0
    // was changed here. The result is 100011, and the 打印 granted elsewhere survives.
    QString result = stored;
    for (int i = 0; i < result.size(); ++i) {
        if (granted(rights, i) != granted(loaded, i))
            result[i] = granted(rights, i) ? u'1' : u'0';
    }
    if (entryWithoutView(result) && !entryWithoutView(rights)) {
        // Loaded 100001, window 000000 and stored 110001 merge to 010000. 查看 was taken away here,
        // so 修改 goes too. Had another save removed 查看 while this one added 录入, 查看 would be set
        // again.
        const bool viewRevokedHere = granted(loaded, kViewRight) && !granted(rights, kViewRight);
        if (viewRevokedHere) {
            for (int i = 0; i <= kLastEntryRight; ++i)
                result[i] = u'0';
        } else {
            result[kViewRight] = u'1';
        }
    }
    return result;
}

} // namespace rightsmerge

QString Save(const QString& userName, const QString& userPID, const QString& loaded, const QString& rights)
{
    const QString where = whereUser(userName, userPID);
    QString result;
    mdlDAO::runRetryingTransaction([&] {
        // Asked separately because GetAll returns the same zeros for no row and for a row without
        // rights.
        const bool hasRow =
            mdlDAO::OpenRecordset(QStringLiteral("SELECT [UserName] FROM [xyyhglk]") + where)->recordCount() > 0;
        // Read inside the transaction, so a repeated run merges with the row as it is then. The
        // length equals that of rights, which keeps stored.at(i) in range below.
        const QString stored = GetAll(userName, userPID, rights.size());
        result = rightsmerge::merged(stored, loaded, rights);
        if (hasRow) {
            QStringList set;
            for (int i = 0; i < result.size(); ++i) {
                if (result.at(i) != stored.at(i))
                    set << QStringLiteral("x%1=").arg(i) + flagOf(result.at(i));
            }
            // With no difference the SET list would be empty and the statement invalid.
            if (!set.isEmpty())
                mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET ") + set.join(u',') + where);
            return true;
        }
        QString columns = QStringLiteral("UserName, UserPID");
        QString values =
            mdlDAO::QuoteSql(UserDAL::NormalName(userName)) + QStringLiteral(", ") + mdlDAO::QuoteSql(userPID);
        for (int i = 0; i < result.size(); ++i) {
            columns += QStringLiteral(", x%1").arg(i);
            values += QStringLiteral(", ") + flagOf(result.at(i));
        }
        // The row is inserted even when every flag is False, since the row itself lets the user
        // open the book.
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO [xyyhglk] (") + columns + QStringLiteral(") VALUES (") + values +
                           QStringLiteral(");"));
        return true;
    });
    return result;
}

} // namespace Permission
