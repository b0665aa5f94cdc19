// Recordset over rows held from a file: dynaset write-back by rowid (navigation and find are the held
// rows' own).
#include "platform/jet/SqliteRecordset.h"

#include "platform/jet/SqliteValues.h"

#include <QScopeGuard>
#include <sqlite3.h>

#include <algorithm>

namespace jet {

namespace {
// Ends a use of a kept statement however it ends, so that between writes it holds no lock.
struct Use {
    sqlite3_stmt* stmt;
    ~Use()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
} // namespace

SqliteRecordset::SqliteRecordset(std::shared_ptr<SqliteDatabase> db, ResultSet rows, QString table, bool editable)
    : HeldRecordset(editable), db_(std::move(db)), rows_(std::move(rows)), table_(std::move(table))
{
    setRowCount(rows_.rowCount());
}

sqlite3_stmt* SqliteRecordset::compiled(Write& write)
{
    if (!write.statement) {
        auto statement = std::make_unique<Statement>();
        const int rc = sqlite3_prepare_v2(db_->handle(), write.text.toUtf8().constData(), -1, &statement->stmt, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db_->handle(), rc, write.text);
        write.statement = std::move(statement);
    }
    return write.statement->stmt;
}

// Update triggers, generated columns and cascading keys can change more of a row than an edit set,
// so the row is then read again whole; a name that is no plain table of the file is taken to have
// them. The counters' insert triggers do not count.
bool SqliteRecordset::rereadsAfterEdit()
{
    if (rereads_ < 0) {
        rereads_ = 1;
        const char* text = "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE), "
                           "(SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE "
                           " AND NOT substr(upper(sql), 1, instr(upper(sql), ' BEGIN')) GLOB '* INSERT ON *' "
                           " AND NOT substr(upper(sql), 1, instr(upper(sql), ' BEGIN')) GLOB '* DELETE ON *'), "
                           "(SELECT count(*) FROM pragma_table_xinfo(?1) WHERE hidden IN (2, 3)), "
                           "(SELECT count(*) FROM pragma_foreign_key_list(?1))";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_->handle(), text, -1, &s, nullptr) == SQLITE_OK) {
            const QByteArray table = table_.toUtf8();
            sqlite3_bind_text(s, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW)
                rereads_ = sqlite3_column_int(s, 0) == 1 && sqlite3_column_int(s, 1) == 0 && sqlite3_column_int(s, 2) == 0
                                   && sqlite3_column_int(s, 3) == 0
                               ? 0
                               : 1;
        }
        sqlite3_finalize(s);
    }
    return rereads_ == 1;
}

// Whether the edit sets the column that is the table's rowid (a COUNTER key), moving the row.
bool SqliteRecordset::setsTheRowid(const std::vector<int>& columns)
{
    if (!rowidColumn_) {
        rowidColumn_ = QString();
        const char* text = "SELECT name FROM pragma_table_info(?1) WHERE pk = 1 AND upper(type) = 'INTEGER' "
                           "AND (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) = 1";
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_->handle(), text, -1, &s, nullptr) == SQLITE_OK) {
            const QByteArray table = table_.toUtf8();
            sqlite3_bind_text(s, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) == SQLITE_ROW)
                rowidColumn_ = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
    }
    if (rowidColumn_->isEmpty())
        return false;
    return std::any_of(columns.begin(), columns.end(),
                       [&](int c) { return rows_.names[c].compare(*rowidColumn_, Qt::CaseInsensitive) == 0; });
}

// An edit of a plain table learns what the edited fields stored (as the columns took them) by reading
// them back by rowid: an UPDATE with RETURNING would cost twice the UPDATE alone. An edit of the rowid's
// own column returns what it stored and the new rowid.
SqliteRecordset::Write& SqliteRecordset::updateOf(const std::vector<int>& columns)
{
    // a loop of edits sets the same columns row after row
    if (lastUpdate_ && lastUpdate_->first == columns)
        return lastUpdate_->second;
    lastUpdate_ = &*updates_.try_emplace(columns).first;
    Write& write = lastUpdate_->second;
    if (write.text.isEmpty()) {
        QStringList sets, stored;
        for (int c : columns) {
            stored << sql::quoteName(rows_.names[c]);
            sets << stored.last() + QStringLiteral(" = ?") + QString::number(sets.size() + 1);
        }
        write.text = QStringLiteral("UPDATE ") + sql::quoteName(table_) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                     + QStringLiteral(" WHERE rowid = ?") + QString::number(columns.size() + 1);
        if (!rereadsAfterEdit() && setsTheRowid(columns)) {
            write.text += QStringLiteral(" RETURNING ") + stored.join(QStringLiteral(", ")) + QStringLiteral(", rowid");
        } else if (!rereadsAfterEdit()) {
            write.readBack = std::make_unique<Write>();
            write.readBack->text = QStringLiteral("SELECT ") + stored.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                   + sql::quoteName(table_) + QStringLiteral(" WHERE rowid = ?1");
        }
    }
    return write;
}

namespace {

// SQLite's rule for the affinity of a declared type.
SqliteRecordset::Affinity affinityOf(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(u"INT"))
        return SqliteRecordset::Affinity::Integer;
    if (t.contains(u"CHAR") || t.contains(u"CLOB") || t.contains(u"TEXT"))
        return SqliteRecordset::Affinity::Text;
    if (t.isEmpty() || t.contains(u"BLOB"))
        return SqliteRecordset::Affinity::None;
    if (t.contains(u"REAL") || t.contains(u"FLOA") || t.contains(u"DOUB"))
        return SqliteRecordset::Affinity::Real;
    return SqliteRecordset::Affinity::Numeric;
}

} // namespace

SqliteRecordset::Affinity SqliteRecordset::affinity(int column)
{
    if (affinities_.empty()) {
        affinities_.assign(size_t(rows_.columns), Affinity::Unknown);
        QHash<QString, QString> declared;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_->handle(), "SELECT name, type FROM pragma_table_info(?1)", -1, &s, nullptr) == SQLITE_OK) {
            const QByteArray table = table_.toUtf8();
            sqlite3_bind_text(s, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW)
                declared.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).toLower(),
                                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))));
        }
        sqlite3_finalize(s);
        for (int c = 0; c < rows_.columns; ++c)
            if (const auto it = declared.constFind(rows_.names[c].toLower()); it != declared.constEnd())
                affinities_[size_t(c)] = affinityOf(*it);
    }
    return affinities_[size_t(column)];
}

// What the column stores after the write, when that follows from what was bound and the column's
// affinity alone: Null; a whole number where whole numbers stay whole; a well-formed text where texts
// stay texts, in a column read as text, as the bytes bound. Otherwise the column is to be read.
bool SqliteRecordset::storedCell(size_t k, int column, ResultSet::EditedCell& cell)
{
    cell.kind = ResultSet::Null; // the kind tells which of its other members count
    const QVariant& value = buffer_[size_t(column)];
    if (!value.isValid())
        return true;
    const Affinity kept = affinity(column);
    if (bound_[k]) {
        if (kept != Affinity::Integer && kept != Affinity::Numeric && kept != Affinity::None)
            return false;
        cell.kind = ResultSet::Integer;
        cell.integer = *bound_[k];
        return true;
    }
    if (value.typeId() != QMetaType::QString || rows_.types[size_t(column)] == dbDate
        || (kept != Affinity::Text && kept != Affinity::None))
        return false;
    if (!static_cast<const QString*>(value.constData())->isValidUtf16())
        return false; // bound as UTF-16, which SQLite converted in its own way
    // an empty text, null or not, is stored as '' and reads back as ''
    const QByteArray& utf8 = boundTexts_[k];
    cell.kind = ResultSet::Text;
    cell.text = utf8.isNull() ? QByteArrayView("", 0) : QByteArrayView(utf8);
    return true;
}

// What the edited columns of the row hold now; what was set when the row cannot be read.
void SqliteRecordset::readStoredCells(Write& write, const std::vector<int>& columns, qint64 rowid)
{
    edited_.resize(columns.size());
    bool known = true;
    for (size_t k = 0; k < columns.size() && known; ++k)
        known = storedCell(k, columns[k], edited_[k]);
    if (known)
        return;
    if (write.readBack) {
        sqlite3_stmt* s = compiled(*write.readBack);
        Use use{s};
        sqlite3_bind_int64(s, 1, rowid);
        if (sqlite3_step(s) == SQLITE_ROW) {
            for (size_t k = 0; k < columns.size(); ++k)
                edited_[k] = ResultSet::heldCell(columnValue(s, int(k), rows_.types[size_t(columns[k])]));
            return;
        }
    }
    for (size_t k = 0; k < columns.size(); ++k)
        edited_[k] = ResultSet::heldCell(buffer_[size_t(columns[k])]);
}

SqliteRecordset::Write& SqliteRecordset::insertOf(const std::vector<int>& columns)
{
    Write& write = inserts_[columns];
    if (write.text.isEmpty()) {
        QStringList names, marks;
        for (int c : columns) {
            names << sql::quoteName(rows_.names[c]);
            marks << u'?' + QString::number(names.size());
        }
        write.text = columns.empty() ? QStringLiteral("INSERT INTO ") + sql::quoteName(table_) + QStringLiteral(" DEFAULT VALUES")
                                     : QStringLiteral("INSERT INTO ") + sql::quoteName(table_) + QStringLiteral(" (")
                                           + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                                           + marks.join(QStringLiteral(", ")) + u')';
    }
    return write;
}

bool SqliteRecordset::reloadRow(int row, qint64 rowid)
{
    if (reloadFails_)
        return false;
    if (reload_.text.isEmpty()) {
        QStringList cols;
        for (int c = 0; c < rows_.columns; ++c)
            cols << sql::quoteName(rows_.names[c]);
        reload_.text = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                       + sql::quoteName(table_) + QStringLiteral(" WHERE rowid = ?1");
    }
    sqlite3_stmt* s = nullptr;
    try {
        s = compiled(reload_);
    } catch (const JetError&) {
        reloadFails_ = true; // computed columns: the row keeps what was written
        return false;
    }
    Use use{s};
    sqlite3_bind_int64(s, 1, rowid);
    if (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<QVariant> values;
        values.reserve(size_t(rows_.columns));
        for (int c = 0; c < rows_.columns; ++c)
            values.push_back(columnValue(s, c, rows_.types[size_t(c)]));
        rows_.replaceRow(size_t(row), values);
        return true;
    }
    return false;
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
        const qsizetype length = type == QMetaType::QString ? static_cast<const QString*>(v.constData())->size() : v.toString().size();
        if (length > width)
            throw JetError(kFieldTooSmall, fieldTooSmallText(), kEngineSource,
                           QStringLiteral("%1.%2（%3）").arg(table_, rows_.names[c], QString::number(width)));
    }
}

void SqliteRecordset::update()
{
    requireEditable();
    requireEditing();
    if (!db_->isOpen())
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
    const std::vector<int>& cols = changedColumns();
    requireFits(cols);
    for (int c : cols)
        if (rows_.types[size_t(c)] == dbDate)
            buffer_[size_t(c)] = storedDate(buffer_[size_t(c)]);
    if (mode_ == EditMode::Edit && cols.empty()) {
        mode_ = EditMode::None;
        return;
    }
    sqlite3* h = db_->handle();
    Write& write = mode_ == EditMode::AddNew ? insertOf(cols) : updateOf(cols);
    sqlite3_stmt* s = compiled(write);
    // a failure keeps the edit open as the original did, so the caller may correct or cancel it
    Use use{s};
    int index = 1;
    bound_.resize(cols.size());
    boundTexts_.resize(cols.size());
    for (size_t k = 0; k < cols.size(); ++k) {
        // what a value binds as is worked out once, for the write and for the held row
        const int c = cols[k];
        const QVariant& value = buffer_[size_t(c)];
        bound_[k] = boundInteger(value, rows_.types[size_t(c)]);
        boundTexts_[k] = QByteArray();
        if (bound_[k]) {
            sqlite3_bind_int64(s, index++, *bound_[k]);
        } else if (value.typeId() == QMetaType::QString && static_cast<const QString*>(value.constData())->isValidUtf16()) {
            // bound as it is held here until the use ends, so that SQLite need not copy it
            boundTexts_[k] = static_cast<const QString*>(value.constData())->toUtf8();
            const QByteArray& utf8 = boundTexts_[k];
            sqlite3_bind_text(s, index++, utf8.isNull() ? "" : utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        } else {
            bindValue(s, index++, value, rows_.types[size_t(c)]);
        }
    }
    if (mode_ == EditMode::AddNew) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE)
            raiseSqlite(h, rc, write.text);
        const qint64 rowid = sqlite3_last_insert_rowid(h);
        rows_.appendRow(buffer_);
        rows_.rowids.push_back(rowid);
        rowAppended();
        reloadRow(rowCount() - 1, rowid); // defaults and counters filled in by the table
        mode_ = EditMode::None;
        return;
    }
    qint64 rowid = rows_.rowids[size_t(pos_)];
    sqlite3_bind_int64(s, index, rowid);
    int rc = sqlite3_step(s);
    bool returned = false;
    if (rc == SQLITE_ROW && sqlite3_column_count(s) == int(cols.size()) + 1) {
        edited_.resize(cols.size());
        for (size_t k = 0; k < cols.size(); ++k)
            edited_[k] = ResultSet::heldCell(columnValue(s, int(k), rows_.types[size_t(cols[k])]));
        rowid = sqlite3_column_int64(s, int(cols.size()));
        returned = true;
    }
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        raiseSqlite(h, rc, write.text);
    if (!returned)
        readStoredCells(write, cols, rowid);
    rows_.rowids[size_t(pos_)] = rowid;
    if (!rereadsAfterEdit() || !reloadRow(pos_, rowid))
        rows_.replaceCells(size_t(pos_), cols, edited_);
    mode_ = EditMode::None;
}

void SqliteRecordset::remove()
{
    requireEditable();
    requireCurrent();
    if (!db_->isOpen())
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
    if (delete_.text.isEmpty())
        delete_.text = QStringLiteral("DELETE FROM ") + sql::quoteName(table_) + QStringLiteral(" WHERE rowid = ?1");
    sqlite3_stmt* s = compiled(delete_);
    Use use{s};
    sqlite3_bind_int64(s, 1, rows_.rowids[size_t(pos_)]);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE)
        raiseSqlite(db_->handle(), rc, delete_.text);
    rowRemoved();
}

std::shared_ptr<Statement> SqliteRecordset::prepareCriteria(const QString& criteria)
{
    return db_->prepareCriteria(criteria, rows_.names);
}

SqliteForwardRecordset::SqliteForwardRecordset(std::shared_ptr<SqliteDatabase> db, std::shared_ptr<Statement> statement,
                                               bool* busy, ResultSet columns, QString sql)
    : db_(std::move(db)), statement_(std::move(statement)), busy_(busy), columns_(std::move(columns)), sql_(std::move(sql))
{
    if (busy_)
        *busy_ = true;
    for (int c = 0; c < columns_.columns; ++c)
        if (columns_.types[size_t(c)] == 0)
            untyped_.push_back(c);
}

SqliteForwardRecordset::~SqliteForwardRecordset() { finish(); }

int SqliteForwardRecordset::columnType(int column) const
{
    const int type = columns_.types[size_t(column)];
    return type ? type : dbText; // no value yet: text, as a held result of Nulls alone has it
}

bool SqliteForwardRecordset::fetchRow()
{
    if (!statement_)
        return false;
    if (!db_->isOpen()) {
        finish();
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（数据库已关闭）。"));
    }
    sqlite3_stmt* s = statement_->stmt;
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) {
        finish();
        return false;
    }
    if (rc != SQLITE_ROW) {
        const auto end = qScopeGuard([this] { finish(); });
        raiseSqlite(db_->handle(), rc, sql_);
    }
    for (auto it = untyped_.begin(); it != untyped_.end();) {
        const int kind = sqlite3_column_type(s, *it);
        if (kind == SQLITE_NULL) {
            ++it;
            continue;
        }
        columns_.types[size_t(*it)] = kind == SQLITE_INTEGER ? dbLong : kind == SQLITE_FLOAT ? dbDouble : kind == SQLITE_BLOB ? 11 : dbText;
        it = untyped_.erase(it);
    }
    return true;
}

QVariant SqliteForwardRecordset::cell(int column) const
{
    if (!statement_)
        throw JetError(3021, QStringLiteral("无当前记录。"));
    return columnValue(statement_->stmt, column, columns_.types[size_t(column)]);
}

std::optional<QByteArrayView> SqliteForwardRecordset::fieldBytes(int column) const
{
    if (!statement_ || column < 0 || column >= columns_.columns)
        return std::nullopt;
    // one call on the statement, which takes the connection's lock; the value's own calls take none
    sqlite3_value* value = sqlite3_column_value(statement_->stmt, column);
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QByteArrayView(text, sqlite3_value_bytes(value));
}

std::optional<qint64> SqliteForwardRecordset::fieldWhole(int column) const
{
    if (!statement_ || column < 0 || column >= columns_.columns)
        return std::nullopt;
    // currency is held in ten-thousandths and a date as its text: field makes them what they are
    const int type = columns_.types[size_t(column)];
    if (type == dbCurrency || type == dbDate)
        return std::nullopt;
    sqlite3_value* value = sqlite3_column_value(statement_->stmt, column);
    if (sqlite3_value_type(value) != SQLITE_INTEGER)
        return std::nullopt;
    return qint64(sqlite3_value_int64(value));
}

void SqliteForwardRecordset::finish()
{
    if (!statement_)
        return;
    sqlite3_reset(statement_->stmt);
    sqlite3_clear_bindings(statement_->stmt);
    if (busy_)
        *busy_ = false;
    statement_.reset();
}

void SqliteRecordset::close()
{
    closeRows();
    rows_ = ResultSet{};
    lastUpdate_ = nullptr;
    updates_.clear();
    inserts_.clear();
    reload_ = Write{};
    delete_ = Write{};
}

} // namespace jet
