// Recordset over rows held from the server: dynaset writes by the hidden rowid, with the stored row
// read back in the same statement.
#include "platform/jet/PgRecordset.h"

#include "platform/jet/PgTypes.h"
#include "platform/jet/PgValues.h"
#include "platform/jet/SqliteEngine.h"
#include "platform/jet/SqliteValues.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace jet {

namespace {
// The evaluator of find criteria: an in-memory database of the file engine, with its functions.
SqliteDatabase& criteriaEngine()
{
    static std::unique_ptr<Workspace> workspace = createWorkspace();
    static DatabasePtr db = workspace->createDatabase(QStringLiteral(":memory:"));
    return dynamic_cast<SqliteDatabase&>(*db);
}
} // namespace

PgRecordset::PgRecordset(std::shared_ptr<PgDatabase> db, PgRows rows, QString table, bool editable)
    : HeldRecordset(editable), db_(std::move(db)), rows_(std::move(rows)), table_(std::move(table))
{
    setRowCount(rows_.rows.size());
}

std::shared_ptr<Statement> PgRecordset::prepareCriteria(const QString& criteria)
{
    return criteriaEngine().prepareCriteria(criteria, rows_.names);
}

QString PgRecordset::target() const { return db_->qualified(table_); }

// A text longer than its TEXT(n) column is refused before anything is written, as by SQL.
void PgRecordset::requireFits(const std::vector<int>& columns)
{
    for (int c : columns) {
        const QVariant& v = buffer_[size_t(c)];
        if (rows_.types[size_t(c)] != dbText || !v.isValid() || v.isNull())
            continue;
        const int type = v.typeId();
        if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::Bool)
            continue;
        const int width = db_->textWidth(table_, rows_.names[c]);
        if (width > 0 && v.toString().size() > width)
            throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource,
                           QStringLiteral("%1.%2（%3）").arg(table_, rows_.names[c], QString::number(width)));
    }
}

void PgRecordset::takeReturned(pg_result* result, std::vector<QVariant>& row)
{
    if (PQntuples(result) == 0)
        return;
    for (int at = 0; at < PQnfields(result); ++at) {
        const int c = int(rows_.names.indexOf(QString::fromUtf8(PQfname(result, at))));
        if (c < 0)
            continue;
        row[size_t(c)] = PQgetisnull(result, 0, at) ? QVariant()
                                                     : pgValue(PQgetvalue(result, 0, at), PQgetlength(result, 0, at),
                                                               rows_.types[size_t(c)], PQftype(result, at));
    }
}

void PgRecordset::update()
{
    requireEditable();
    requireEditing();
    db_->requireOpen();
    const std::vector<int> cols = changedColumns();
    requireFits(cols);
    for (int c : cols)
        if (rows_.types[size_t(c)] == dbDate)
            buffer_[size_t(c)] = storedDate(buffer_[size_t(c)]);
    if (mode_ == EditMode::Edit && cols.empty()) {
        mode_ = EditMode::None;
        return;
    }
    PgParameters parameters;
    QStringList names, marks, sets;
    for (int c : cols) {
        parameters.push_back(pgParameter(buffer_[size_t(c)], rows_.types[size_t(c)]));
        names << sql::quoteName(rows_.names[c]);
        marks << u'$' + QString::number(parameters.size());
        sets << names.last() + QStringLiteral(" = ") + marks.last();
    }
    // a failure keeps the edit open as the original did, so the caller may correct or cancel it
    if (mode_ == EditMode::AddNew) {
        const QString insert = cols.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(target())
                                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                                                  .arg(target(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        PgResult r = db_->run(insert, parameters);
        std::vector<QVariant> row = buffer_;
        takeReturned(r.get(), row);
        const int rowidAt = PQfnumber(r.get(), kPgRowidColumn); // lower case, so found unquoted
        rows_.rows.push_back(std::move(row));
        rows_.rowids.push_back(rowidAt >= 0 ? QByteArray(PQgetvalue(r.get(), 0, rowidAt)).toLongLong() : 0);
        rowAppended();
        mode_ = EditMode::None;
        return;
    }
    parameters.push_back(QByteArray::number(rows_.rowids[size_t(pos_)]));
    const QString change = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $%4 RETURNING *")
                               .arg(target(), sets.join(QStringLiteral(", ")), QLatin1String(kPgRowidColumn),
                                    QString::number(parameters.size()));
    PgResult r = db_->run(change, parameters);
    if (PQntuples(r.get()) == 0)
        throw JetError(3167, QStringLiteral("记录已被删除。"));
    std::vector<QVariant>& row = rows_.rows[size_t(pos_)];
    for (int c : cols)
        row[size_t(c)] = buffer_[size_t(c)];
    takeReturned(r.get(), row);
    mode_ = EditMode::None;
}

void PgRecordset::remove()
{
    requireEditable();
    requireCurrent();
    db_->requireOpen();
    db_->run(QStringLiteral("DELETE FROM %1 WHERE %2 = $1").arg(target(), QLatin1String(kPgRowidColumn)),
             {QByteArray::number(rows_.rowids[size_t(pos_)])});
    rowRemoved();
}

PgForwardRecordset::PgForwardRecordset(std::shared_ptr<PgDatabase> db, PgResult result, PgColumns columns)
    : db_(std::move(db)), result_(std::move(result)), columns_(std::move(columns))
{
    start();
}

bool PgForwardRecordset::fetchRow()
{
    if (!result_)
        return false;
    if (!db_->isOpen()) {
        finish();
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
    }
    if (++row_ < PQntuples(result_.get()))
        return true;
    finish();
    return false;
}

QVariant PgForwardRecordset::cell(int column) const
{
    if (!result_)
        throw JetError(3021, QStringLiteral("无当前记录。"));
    return pgCell(result_.get(), row_, column, columns_);
}

void PgRecordset::close()
{
    closeRows();
    rows_ = PgRows{};
}

} // namespace jet
