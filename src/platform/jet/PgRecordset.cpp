// Recordset over rows held from the server: navigation as on a file, find through the file engine's
// criteria evaluator, dynaset writes by the hidden rowid with the stored row read back in the same
// statement.
#include "platform/jet/PgRecordset.h"

#include "platform/jet/PgTypes.h"
#include "platform/jet/PgValues.h"
#include "platform/jet/SqliteEngine.h"
#include "platform/jet/SqliteValues.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace jet {

namespace {
[[noreturn]] void noCurrentPgRecord() { throw JetError(3021, QStringLiteral("无当前记录。")); }

// The evaluator of find criteria: an in-memory database of the file engine, with its functions.
SqliteDatabase& criteriaEngine()
{
    static std::unique_ptr<Workspace> workspace = createWorkspace();
    static DatabasePtr db = workspace->createDatabase(QStringLiteral(":memory:"));
    return dynamic_cast<SqliteDatabase&>(*db);
}
} // namespace

PgRecordset::PgRecordset(std::shared_ptr<PgDatabase> db, PgRows rows, QString table, bool editable)
    : db_(std::move(db)), rows_(std::move(rows)), table_(std::move(table)), editable_(editable)
{
    deleted_.assign(rows_.rows.size(), false);
    live_ = int(rows_.rows.size());
}

void PgRecordset::requireOpen() const
{
    if (!open_)
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（记录集已关闭）。"));
}

// A deleted record stays current until a move, as on a file.
bool PgRecordset::onDeletedRecord() const { return pos_ >= 0 && pos_ < rowCount() && deleted_[size_t(pos_)]; }
bool PgRecordset::eof() const { return pos_ >= rowCount() || (live_ == 0 && !onDeletedRecord()); }
bool PgRecordset::bof() const { return pos_ < 0 || (live_ == 0 && !onDeletedRecord()); }

void PgRecordset::requireCurrent() const
{
    requireOpen();
    if (pos_ < 0 || pos_ >= rowCount())
        noCurrentPgRecord();
    if (deleted_[size_t(pos_)])
        throw JetError(3167, QStringLiteral("记录已被删除。"));
}

void PgRecordset::step(int direction)
{
    pos_ += direction;
    while (pos_ >= 0 && pos_ < rowCount() && deleted_[size_t(pos_)])
        pos_ += direction;
    pos_ = std::clamp(pos_, -1, rowCount());
}

void PgRecordset::moveFirst()
{
    requireOpen();
    if (recordCount() == 0)
        noCurrentPgRecord();
    pos_ = -1;
    step(1);
}

void PgRecordset::moveLast()
{
    requireOpen();
    if (recordCount() == 0)
        noCurrentPgRecord();
    pos_ = rowCount();
    step(-1);
}

void PgRecordset::moveNext()
{
    requireOpen();
    if (eof())
        noCurrentPgRecord();
    mode_ = EditMode::None;
    step(1);
}

void PgRecordset::movePrevious()
{
    requireOpen();
    if (bof())
        noCurrentPgRecord();
    mode_ = EditMode::None;
    step(-1);
}

void PgRecordset::move(int rows)
{
    requireOpen();
    if (rows == 0)
        return;
    if ((rows > 0 && eof()) || (rows < 0 && bof()))
        noCurrentPgRecord();
    for (int k = 0; k < std::abs(rows); ++k) {
        step(rows > 0 ? 1 : -1);
        if (pos_ < 0 || pos_ >= rowCount())
            break;
    }
}

int PgRecordset::absolutePosition() const
{
    if (pos_ < 0 || pos_ >= rowCount())
        return -1;
    return int(std::count(deleted_.begin(), deleted_.begin() + pos_, false));
}

void PgRecordset::requireColumn(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（第 %1 个字段）。").arg(index));
}

QString PgRecordset::fieldName(int index) const
{
    requireColumn(index);
    return rows_.names[index];
}

int PgRecordset::fieldType(int index) const
{
    requireColumn(index);
    return rows_.types[size_t(index)];
}

int PgRecordset::fieldIndex(const QString& name) const
{
    if (const auto it = fieldIndexes_.constFind(name); it != fieldIndexes_.constEnd())
        return *it;
    const int c = findField(name);
    if (c >= 0)
        fieldIndexes_.insert(name, c);
    return c;
}

// "t.x" and "[t].[x]" name the column x; a bare x names the first column "t.x" of a join.
int PgRecordset::findField(const QString& name) const
{
    QString wanted = name;
    wanted.remove(u'[').remove(u']');
    for (const QString& candidate : {name, wanted})
        for (int c = 0; c < fieldCount(); ++c)
            if (rows_.names[c].compare(candidate, Qt::CaseInsensitive) == 0)
                return c;
    const int dot = int(wanted.lastIndexOf(u'.'));
    const QString bare = dot >= 0 ? wanted.mid(dot + 1) : wanted;
    for (int c = 0; c < fieldCount(); ++c) {
        const QString& n = rows_.names[c];
        const int d = int(n.lastIndexOf(u'.'));
        if (d >= 0 && dot < 0 && n.mid(d + 1).compare(bare, Qt::CaseInsensitive) == 0)
            return c;
        if (d < 0 && dot >= 0 && n.compare(bare, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant PgRecordset::field(const QString& name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(name));
    return field(c);
}

QVariant PgRecordset::field(int index) const
{
    requireColumn(index);
    if (mode_ == EditMode::AddNew)
        return buffer_[size_t(index)];
    requireCurrent();
    if (mode_ == EditMode::Edit && changed_[size_t(index)])
        return buffer_[size_t(index)];
    return rows_.rows[size_t(pos_)][size_t(index)];
}

// ---- editing

void PgRecordset::requireEditable() const
{
    requireOpen();
    if (!editable_)
        throw JetError(3027, QStringLiteral("不能更新。数据库或对象为只读。"));
}

void PgRecordset::addNew()
{
    requireEditable();
    mode_ = EditMode::AddNew;
    buffer_.assign(size_t(fieldCount()), QVariant());
    changed_.assign(size_t(fieldCount()), false);
}

void PgRecordset::edit()
{
    requireEditable();
    requireCurrent();
    mode_ = EditMode::Edit;
    buffer_.assign(size_t(fieldCount()), QVariant());
    changed_.assign(size_t(fieldCount()), false);
}

void PgRecordset::setField(const QString& name, const QVariant& value)
{
    requireEditable();
    if (mode_ == EditMode::None)
        throw JetError(3020, QStringLiteral("更新或取消更新时没有 AddNew 或 Edit。"));
    const int c = fieldIndex(name);
    if (c < 0)
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(name));
    buffer_[size_t(c)] = value;
    changed_[size_t(c)] = true;
}

void PgRecordset::cancelUpdate()
{
    mode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
}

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
    if (mode_ == EditMode::None)
        throw JetError(3020, QStringLiteral("更新或取消更新时没有 AddNew 或 Edit。"));
    db_->requireOpen();
    std::vector<int> cols;
    for (int c = 0; c < fieldCount(); ++c)
        if (changed_[size_t(c)])
            cols.push_back(c);
    requireFits(cols);
    for (int c : cols)
        if (rows_.types[size_t(c)] == dbDate)
            buffer_[size_t(c)] = storedDate(buffer_[size_t(c)]);
    if (mode_ == EditMode::Edit && cols.empty()) {
        mode_ = EditMode::None;
        return;
    }
    const QString target = sql::quoteName(db_->schema()) + u'.' + sql::quoteName(table_);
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
        const QString insert = cols.empty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(target)
                                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                                                  .arg(target, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        PgResult r = db_->run(insert, parameters);
        std::vector<QVariant> row = buffer_;
        takeReturned(r.get(), row);
        const int rowidAt = PQfnumber(r.get(), kPgRowidColumn); // lower case, so found unquoted
        rows_.rows.push_back(std::move(row));
        rows_.rowids.push_back(rowidAt >= 0 ? QByteArray(PQgetvalue(r.get(), 0, rowidAt)).toLongLong() : 0);
        deleted_.push_back(false);
        ++live_;
        if (pos_ >= rowCount() - 1)
            pos_ = rowCount(); // an empty or finished recordset stays at its end
        mode_ = EditMode::None;
        return;
    }
    parameters.push_back(QByteArray::number(rows_.rowids[size_t(pos_)]));
    const QString change = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $%4 RETURNING *")
                               .arg(target, sets.join(QStringLiteral(", ")), QLatin1String(kPgRowidColumn),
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
    db_->run(QStringLiteral("DELETE FROM %1.%2 WHERE %3 = $1")
                 .arg(sql::quoteName(db_->schema()), sql::quoteName(table_), QLatin1String(kPgRowidColumn)),
             {QByteArray::number(rows_.rowids[size_t(pos_)])});
    deleted_[size_t(pos_)] = true;
    --live_;
    mode_ = EditMode::None;
}

// ---- find

void PgRecordset::find(const QString& criteria, int from, int direction)
{
    requireOpen();
    SqliteDatabase& engine = criteriaEngine();
    auto statement = engine.prepareCriteria(criteria, rows_.names);
    sqlite3_stmt* s = statement->stmt;
    for (int row = from; row >= 0 && row < rowCount(); row += direction) {
        if (deleted_[size_t(row)])
            continue;
        sqlite3_reset(s);
        // the criteria see a row's values as the recordset shows them, currency as its number
        for (int c = 0; c < fieldCount(); ++c) {
            const int type = rows_.types[size_t(c)];
            bindValue(s, c + 1, rows_.rows[size_t(row)][size_t(c)], type == dbCurrency ? dbDouble : type);
        }
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            raiseSqlite(engine.handle(), rc, criteria);
        if (rc == SQLITE_ROW) {
            pos_ = row;
            noMatch_ = false;
            mode_ = EditMode::None;
            return;
        }
    }
    noMatch_ = true; // the current record stays where it was, as the original left it
}

void PgRecordset::findFirst(const QString& criteria) { find(criteria, 0, 1); }
void PgRecordset::findLast(const QString& criteria) { find(criteria, rowCount() - 1, -1); }
void PgRecordset::findNext(const QString& criteria) { find(criteria, pos_ < 0 ? 0 : pos_ + 1, 1); }
void PgRecordset::findPrevious(const QString& criteria) { find(criteria, pos_ >= rowCount() ? rowCount() - 1 : pos_ - 1, -1); }

void PgRecordset::close()
{
    open_ = false;
    mode_ = EditMode::None;
    rows_ = PgRows{};
    deleted_.clear();
    live_ = 0;
    pos_ = 0;
}

} // namespace jet
