// A database file of its own in the workspace of the run, with the SELECT rule of mdlDAO.
#include "core/SqlHelper.h"

#include "core/mdlDAO.h"

// Holds one database in db_: Init opens it, the statement methods reach it through opened(), which
// throws 3420 when it is null or closed, and the destructor closes it.
SqlHelper::~SqlHelper()
{
    mdlDAO::CloseDatabase(db_);
}

void SqlHelper::Init(const QString& dataSource, const QString&)
{
    mdlDAO::CloseDatabase(db_);
    // Dropped before the new open, so a failing OpenDatabase leaves db_ null rather than pointing
    // at the closed database.
    db_.reset();
    db_ = mdlDAO::OpenDatabase(dataSource);
}

void SqlHelper::BeginTrans() { mdlDAO::BeginTrans(); }
void SqlHelper::CommitTrans() { mdlDAO::CommitTrans(); }
void SqlHelper::RollbackTrans() { mdlDAO::Rollback(); }

namespace {
jet::Database& opened(const jet::DatabasePtr& db)
{
    if (!db || !db->isOpen())
        throw jet::JetError(3420, QStringLiteral("对象无效或不再被设置（数据源没有打开）。"));
    return *db;
}
} // namespace

int SqlHelper::ExecuteNonQuery(const QString& sql) { return opened(db_).execute(sql); }

jet::RecordsetPtr SqlHelper::ExecuteReader(const QString& sqlOrTable)
{
    return opened(db_).openRecordset(mdlDAO::selectStatementFor(sqlOrTable), jet::dbOpenSnapshot);
}

QVariant SqlHelper::ExecuteScalar(const QString& sql) { return opened(db_).scalar(sql); }

bool SqlHelper::HasRows(const QString& table, const QString& filter)
{
    QString f = filter;
    // Trailing blanks go first, so a filter of spaces only reaches ExistsStatement as an empty
    // one.
    while (!f.isEmpty() && f.back().isSpace())
        f.chop(1);
    return ExecuteReader(mdlDAO::ExistsStatement(table, f))->recordCount() > 0;
}
