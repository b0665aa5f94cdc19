// A database file of its own in the workspace of the run: the security file, or the rights table
// of a book that is not (yet) the open one.
#pragma once

#include "platform/jet/Jet.h"

#include <QString>
#include <QVariant>

class SqlHelper {
public:
    SqlHelper() = default;
    ~SqlHelper();                     // closes the database, ignoring errors
    SqlHelper(const SqlHelper&) = delete;
    SqlHelper& operator=(const SqlHelper&) = delete;

    // Opens the data source; errors are raised again to the caller (jet::JetError).
    void Init(const QString& dataSource, const QString& securityFile = {});
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int ExecuteNonQuery(const QString& sql);
    jet::RecordsetPtr ExecuteReader(const QString& sqlOrTable);
    QVariant ExecuteScalar(const QString& sql);
    bool HasRows(const QString& table, const QString& filter);

    jet::DatabasePtr database() const { return db_; }

private:
    jet::DatabasePtr db_;
};
