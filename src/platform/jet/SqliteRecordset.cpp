// Recordset over held rows: navigation, find by criteria (evaluated by the engine on each row) and
// dynaset write-back by rowid.
#include "platform/jet/SqliteRecordset.h"

#include "platform/jet/SqliteValues.h"

#include <sqlite3.h>

namespace jet {

namespace {
[[noreturn]] void noCurrentRecord() { throw JetError(3021, QStringLiteral("无当前记录。")); }

// Ends a write by rowid: the statement is finalized either way, the error raised when it did not
// run to the end (read before finalizing, which could replace it).
void finishWrite(sqlite3* h, sqlite3_stmt* s, int rc, const QString& text)
{
    if (rc != SQLITE_DONE) {
        try {
            raiseSqlite(h, rc, text);
        } catch (...) {
            sqlite3_finalize(s);
            throw;
        }
    }
    sqlite3_finalize(s);
}
} // namespace

SqliteRecordset::SqliteRecordset(std::shared_ptr<SqliteDatabase> db, ResultSet rows, QString table, bool editable)
    : db_(std::move(db)), rows_(std::move(rows)), table_(std::move(table)), editable_(editable)
{
    const size_t n = rows_.rowCount();
    deleted_.assign(n, false);
    live_ = int(n);
}

void SqliteRecordset::requireOpen() const
{
    if (!open_)
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（记录集已关闭）。"));
}

// A deleted record stays current until a move, so a loop that deletes as it walks moves on from it;
// only then does a recordset left without rows stand at both ends.
bool SqliteRecordset::onDeletedRecord() const { return pos_ >= 0 && pos_ < rowCount() && deleted_[size_t(pos_)]; }
bool SqliteRecordset::eof() const { return pos_ >= rowCount() || (live_ == 0 && !onDeletedRecord()); }
bool SqliteRecordset::bof() const { return pos_ < 0 || (live_ == 0 && !onDeletedRecord()); }

void SqliteRecordset::requireCurrent() const
{
    requireOpen();
    if (pos_ < 0 || pos_ >= rowCount())
        noCurrentRecord();
    if (deleted_[size_t(pos_)])
        throw JetError(3167, QStringLiteral("记录已被删除。"));
}

void SqliteRecordset::step(int direction)
{
    pos_ += direction;
    while (pos_ >= 0 && pos_ < rowCount() && deleted_[size_t(pos_)])
        pos_ += direction;
    if (pos_ < 0) pos_ = -1;
    if (pos_ > rowCount()) pos_ = rowCount();
}

void SqliteRecordset::moveFirst()
{
    requireOpen();
    if (recordCount() == 0)
        noCurrentRecord();
    pos_ = -1;
    step(1);
}

void SqliteRecordset::moveLast()
{
    requireOpen();
    if (recordCount() == 0)
        noCurrentRecord();
    pos_ = rowCount();
    step(-1);
}

void SqliteRecordset::moveNext()
{
    requireOpen();
    if (eof())
        noCurrentRecord();
    mode_ = EditMode::None;
    step(1);
}

void SqliteRecordset::movePrevious()
{
    requireOpen();
    if (bof())
        noCurrentRecord();
    mode_ = EditMode::None;
    step(-1);
}

void SqliteRecordset::move(int rows)
{
    requireOpen();
    if (rows == 0)
        return;
    if ((rows > 0 && eof()) || (rows < 0 && bof()))
        noCurrentRecord();
    for (int k = 0; k < std::abs(rows); ++k) {
        step(rows > 0 ? 1 : -1);
        if (pos_ < 0 || pos_ >= rowCount())
            break;
    }
}

int SqliteRecordset::recordCount() const { return live_; }

int SqliteRecordset::absolutePosition() const
{
    if (pos_ < 0 || pos_ >= rowCount())
        return -1;
    int n = 0;
    for (int k = 0; k < pos_; ++k)
        n += deleted_[size_t(k)] ? 0 : 1;
    return n;
}

void SqliteRecordset::requireColumn(int index) const
{
    if (index < 0 || index >= rows_.columns)
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（第 %1 个字段）。").arg(index));
}

QString SqliteRecordset::fieldName(int index) const
{
    requireColumn(index);
    return rows_.names[index];
}

int SqliteRecordset::fieldType(int index) const
{
    requireColumn(index);
    return rows_.types[size_t(index)];
}

int SqliteRecordset::fieldIndex(const QString& name) const
{
    for (int c = 0; c < rows_.columns; ++c)
        if (rows_.names[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    // "t.x" and "[t].[x]" name the column x; a bare x names the first column "t.x" of a join
    QString wanted = name;
    wanted.remove(u'[').remove(u']');
    for (int c = 0; c < rows_.columns; ++c)
        if (rows_.names[c].compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    const int dot = wanted.lastIndexOf(u'.');
    const QString bare = dot >= 0 ? wanted.mid(dot + 1) : wanted;
    for (int c = 0; c < rows_.columns; ++c) {
        const QString& n = rows_.names[c];
        const int d = n.lastIndexOf(u'.');
        if (d >= 0 && dot < 0 && n.mid(d + 1).compare(bare, Qt::CaseInsensitive) == 0)
            return c;
        if (d < 0 && dot >= 0 && n.compare(bare, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant SqliteRecordset::field(const QString& name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(name));
    return field(c);
}

QVariant SqliteRecordset::field(int index) const
{
    requireColumn(index);
    if (mode_ == EditMode::AddNew)
        return buffer_[size_t(index)];
    requireCurrent();
    if (mode_ == EditMode::Edit)
        return buffer_[size_t(index)];
    return cell(pos_, index);
}

// ---- editing

void SqliteRecordset::requireEditable() const
{
    requireOpen();
    if (!editable_)
        throw JetError(3027, QStringLiteral("不能更新。数据库或对象为只读。"));
}

void SqliteRecordset::addNew()
{
    requireEditable();
    mode_ = EditMode::AddNew;
    buffer_.assign(size_t(rows_.columns), QVariant());
    changed_.assign(size_t(rows_.columns), false);
}

void SqliteRecordset::edit()
{
    requireEditable();
    requireCurrent();
    mode_ = EditMode::Edit;
    buffer_.clear();
    for (int c = 0; c < rows_.columns; ++c)
        buffer_.push_back(cell(pos_, c));
    changed_.assign(size_t(rows_.columns), false);
}

void SqliteRecordset::setField(const QString& name, const QVariant& value)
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

void SqliteRecordset::cancelUpdate()
{
    mode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
}

void SqliteRecordset::reloadRow(int row, qint64 rowid)
{
    QStringList cols;
    for (int c = 0; c < rows_.columns; ++c)
        cols << sql::quoteName(rows_.names[c]);
    const QString text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                         + sql::quoteName(table_) + QStringLiteral(" WHERE rowid = ?1");
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_->handle(), text.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return; // computed columns: the row keeps what was written
    }
    sqlite3_bind_int64(s, 1, rowid);
    if (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<QVariant> values;
        for (int c = 0; c < rows_.columns; ++c)
            values.push_back(columnValue(s, c, rows_.types[size_t(c)]));
        rows_.replaceRow(size_t(row), values);
    }
    sqlite3_finalize(s);
}

// A text longer than its TEXT(n) column is refused before anything is written, as by SQL.
void SqliteRecordset::requireFits(const std::vector<int>& columns)
{
    if (widths_.empty()) {
        widths_.assign(size_t(rows_.columns), 0);
        for (int c = 0; c < rows_.columns; ++c)
            if (rows_.types[size_t(c)] == dbText)
                widths_[size_t(c)] = db_->textWidth(table_, rows_.names[c]);
    }
    for (int c : columns) {
        const int width = widths_[size_t(c)];
        const QVariant& v = buffer_[size_t(c)];
        if (width <= 0 || !v.isValid() || v.isNull())
            continue;
        const int type = v.typeId();
        if (type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::Bool)
            continue;
        if (v.toString().size() > width)
            throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource,
                           QStringLiteral("%1.%2（%3）").arg(table_, rows_.names[c], QString::number(width)));
    }
}

void SqliteRecordset::update()
{
    requireEditable();
    if (mode_ == EditMode::None)
        throw JetError(3020, QStringLiteral("更新或取消更新时没有 AddNew 或 Edit。"));
    if (!db_->isOpen())
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
    std::vector<int> cols;
    for (int c = 0; c < rows_.columns; ++c)
        if (changed_[size_t(c)])
            cols.push_back(c);
    requireFits(cols);
    QString text;
    if (mode_ == EditMode::AddNew) {
        QStringList names, marks;
        for (int c : cols) {
            names << sql::quoteName(rows_.names[c]);
            marks << u'?' + QString::number(names.size());
        }
        text = cols.empty() ? QStringLiteral("INSERT INTO ") + sql::quoteName(table_) + QStringLiteral(" DEFAULT VALUES")
                            : QStringLiteral("INSERT INTO ") + sql::quoteName(table_) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                                  + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')';
    } else {
        if (cols.empty()) {
            mode_ = EditMode::None;
            return;
        }
        QStringList sets;
        for (int c : cols)
            sets << sql::quoteName(rows_.names[c]) + QStringLiteral(" = ?") + QString::number(sets.size() + 1);
        text = QStringLiteral("UPDATE ") + sql::quoteName(table_) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
               + QStringLiteral(" WHERE rowid = ?") + QString::number(cols.size() + 1);
    }
    sqlite3* h = db_->handle();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(h, text.toUtf8().constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        try {
            int index = 1;
            for (int c : cols)
                bindValue(s, index++, buffer_[size_t(c)], rows_.types[size_t(c)]);
            if (mode_ == EditMode::Edit)
                sqlite3_bind_int64(s, index, rows_.rowids[size_t(pos_)]);
        } catch (...) {
            // a value the column cannot take: the statement goes, or it would hold the connection open
            sqlite3_finalize(s);
            throw;
        }
        rc = sqlite3_step(s);
    }
    // a failure keeps the edit open as the original did, so the caller may correct or cancel it
    finishWrite(h, s, rc, text);
    if (mode_ == EditMode::AddNew) {
        const qint64 rowid = sqlite3_last_insert_rowid(h);
        rows_.appendRow(buffer_);
        rows_.rowids.push_back(rowid);
        deleted_.push_back(false);
        ++live_;
        if (pos_ >= rowCount() - 1)
            pos_ = rowCount(); // an empty or finished recordset stays at its end
        reloadRow(rowCount() - 1, rowid);
    } else {
        reloadRow(pos_, rows_.rowids[size_t(pos_)]);
    }
    mode_ = EditMode::None;
}

void SqliteRecordset::remove()
{
    requireEditable();
    requireCurrent();
    const QString text = QStringLiteral("DELETE FROM ") + sql::quoteName(table_) + QStringLiteral(" WHERE rowid = ?1");
    sqlite3* h = db_->handle();
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(h, text.toUtf8().constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(s, 1, rows_.rowids[size_t(pos_)]);
        rc = sqlite3_step(s);
    }
    finishWrite(h, s, rc, text);
    deleted_[size_t(pos_)] = true;
    --live_;
    mode_ = EditMode::None;
}

// ---- find

bool SqliteRecordset::matches(Statement& criteria, int row)
{
    sqlite3_stmt* s = criteria.stmt;
    sqlite3_reset(s);
    // the criteria see a row's values as the recordset shows them, currency as its number
    for (int c = 0; c < rows_.columns; ++c) {
        const int type = rows_.types[size_t(c)];
        bindValue(s, c + 1, cell(row, c), type == dbCurrency ? dbDouble : type);
    }
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        raiseSqlite(db_->handle(), rc, QString());
    return false;
}

void SqliteRecordset::find(const QString& criteria, int from, int direction)
{
    requireOpen();
    auto stmt = db_->prepareCriteria(criteria, rows_.names);
    for (int row = from; row >= 0 && row < rowCount(); row += direction) {
        if (deleted_[size_t(row)])
            continue;
        if (matches(*stmt, row)) {
            pos_ = row;
            noMatch_ = false;
            mode_ = EditMode::None;
            return;
        }
    }
    noMatch_ = true; // the current record stays where it was, as the original left it
}

void SqliteRecordset::findFirst(const QString& criteria) { find(criteria, 0, 1); }
void SqliteRecordset::findLast(const QString& criteria) { find(criteria, rowCount() - 1, -1); }
void SqliteRecordset::findNext(const QString& criteria) { find(criteria, pos_ < 0 ? 0 : pos_ + 1, 1); }
void SqliteRecordset::findPrevious(const QString& criteria) { find(criteria, pos_ >= rowCount() ? rowCount() - 1 : pos_ - 1, -1); }

void SqliteRecordset::close()
{
    open_ = false;
    mode_ = EditMode::None;
    rows_ = ResultSet{};
    deleted_.clear();
    live_ = 0;
    pos_ = 0;
}

} // namespace jet
