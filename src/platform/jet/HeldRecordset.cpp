// Navigation, field lookup, the edit buffer and find over held rows, for the recordsets of both engines.
#include "platform/jet/HeldRecordset.h"

#include "platform/jet/SqliteEngine.h"
#include "platform/jet/SqliteValues.h"

#include <algorithm>
#include <sqlite3.h>

namespace jet {

namespace {
[[noreturn]] void noCurrentHeldRecord() { throw JetError(3021, QStringLiteral("无当前记录。")); }
} // namespace

void HeldRecordset::setRowCount(size_t rows)
{
    deleted_.assign(rows, false);
    live_ = int(rows);
}

void HeldRecordset::rowAppended()
{
    deleted_.push_back(false);
    ++live_;
    if (pos_ >= rowCount() - 1)
        pos_ = rowCount(); // an empty or finished recordset stays at its end
}

void HeldRecordset::rowRemoved()
{
    deleted_[size_t(pos_)] = true;
    --live_;
    mode_ = EditMode::None;
}

void HeldRecordset::closeRows()
{
    open_ = false;
    mode_ = EditMode::None;
    deleted_.clear();
    live_ = 0;
    pos_ = 0;
}

void HeldRecordset::requireOpen() const
{
    if (!open_)
        throw JetError(3420, QStringLiteral("对象无效或不再被设置（记录集已关闭）。"));
}

// A deleted record stays current until a move, so a loop that deletes as it walks moves on from it;
// only then does a recordset left without rows stand at both ends.
bool HeldRecordset::onDeletedRecord() const { return pos_ >= 0 && pos_ < rowCount() && deleted_[size_t(pos_)]; }
bool HeldRecordset::eof() const { return pos_ >= rowCount() || (live_ == 0 && !onDeletedRecord()); }
bool HeldRecordset::bof() const { return pos_ < 0 || (live_ == 0 && !onDeletedRecord()); }

void HeldRecordset::requireCurrent() const
{
    requireOpen();
    if (pos_ < 0 || pos_ >= rowCount())
        noCurrentHeldRecord();
    if (deleted_[size_t(pos_)])
        throw JetError(3167, QStringLiteral("记录已被删除。"));
}

void HeldRecordset::step(int direction)
{
    pos_ += direction;
    while (pos_ >= 0 && pos_ < rowCount() && deleted_[size_t(pos_)])
        pos_ += direction;
    pos_ = std::clamp(pos_, -1, rowCount());
}

void HeldRecordset::moveFirst()
{
    requireOpen();
    if (recordCount() == 0)
        noCurrentHeldRecord();
    pos_ = -1;
    step(1);
}

void HeldRecordset::moveLast()
{
    requireOpen();
    if (recordCount() == 0)
        noCurrentHeldRecord();
    pos_ = rowCount();
    step(-1);
}

void HeldRecordset::moveNext()
{
    requireOpen();
    if (eof())
        noCurrentHeldRecord();
    mode_ = EditMode::None;
    step(1);
}

void HeldRecordset::movePrevious()
{
    requireOpen();
    if (bof())
        noCurrentHeldRecord();
    mode_ = EditMode::None;
    step(-1);
}

void HeldRecordset::move(int rows)
{
    requireOpen();
    if (rows == 0)
        return;
    if ((rows > 0 && eof()) || (rows < 0 && bof()))
        noCurrentHeldRecord();
    for (int k = 0; k < std::abs(rows); ++k) {
        step(rows > 0 ? 1 : -1);
        if (pos_ < 0 || pos_ >= rowCount())
            break;
    }
}

int HeldRecordset::absolutePosition() const
{
    if (pos_ < 0 || pos_ >= rowCount())
        return -1;
    return int(std::count(deleted_.begin(), deleted_.begin() + pos_, false));
}

// "t.x" and "[t].[x]" name the column x; a bare x names the first column "t.x" of a join.
int columnNamed(const QStringList& names, const QString& name)
{
    QString wanted = name;
    wanted.remove(u'[').remove(u']');
    for (const QString& candidate : {name, wanted})
        for (int c = 0; c < names.size(); ++c)
            if (names[c].compare(candidate, Qt::CaseInsensitive) == 0)
                return c;
    const int dot = int(wanted.lastIndexOf(u'.'));
    const QString bare = dot >= 0 ? wanted.mid(dot + 1) : wanted;
    for (int c = 0; c < names.size(); ++c) {
        const QString& n = names[c];
        const int d = int(n.lastIndexOf(u'.'));
        if (d >= 0 && dot < 0 && n.mid(d + 1).compare(bare, Qt::CaseInsensitive) == 0)
            return c;
        if (d < 0 && dot >= 0 && n.compare(bare, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant HeldRecordset::field(const QString& name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(name));
    return field(c);
}

QVariant HeldRecordset::field(int index) const
{
    requireColumn(index);
    if (mode_ == EditMode::AddNew)
        return buffer_[size_t(index)];
    requireCurrent();
    if (mode_ == EditMode::Edit && changed_[size_t(index)])
        return buffer_[size_t(index)];
    return cell(pos_, index);
}

// ---- editing

void HeldRecordset::requireEditable() const
{
    requireOpen();
    if (!editable_)
        throw JetError(3027, QStringLiteral("不能更新。数据库或对象为只读。"));
}

void HeldRecordset::requireEditing() const
{
    if (mode_ == EditMode::None)
        throw JetError(3020, QStringLiteral("更新或取消更新时没有 AddNew 或 Edit。"));
}

// Only the fields set since the last addNew/edit hold a value: an edit of every row sets a few fields
// of many, so only those are emptied.
void HeldRecordset::clearBuffer()
{
    const size_t fields = size_t(fieldCount());
    if (buffer_.size() != fields || changed_.size() != fields) {
        buffer_.assign(fields, QVariant());
        changed_.assign(fields, false);
        return;
    }
    for (size_t c = 0; c < fields; ++c)
        if (changed_[c]) {
            buffer_[c] = QVariant();
            changed_[c] = false;
        }
}

void HeldRecordset::addNew()
{
    requireEditable();
    mode_ = EditMode::AddNew;
    clearBuffer();
}

void HeldRecordset::edit()
{
    requireEditable();
    requireCurrent();
    mode_ = EditMode::Edit;
    clearBuffer(); // only the fields set; the others read the row
}

void HeldRecordset::setField(const QString& name, const QVariant& value)
{
    requireEditable();
    requireEditing();
    const int c = fieldIndex(name);
    if (c < 0)
        throw JetError(3265, QStringLiteral("在此集合中找不到项目（字段“%1”）。").arg(name));
    buffer_[size_t(c)] = value;
    changed_[size_t(c)] = true;
}

void HeldRecordset::cancelUpdate()
{
    mode_ = EditMode::None;
    buffer_.clear();
    changed_.clear();
}

const std::vector<int>& HeldRecordset::changedColumns() const
{
    changedList_.clear();
    for (int c = 0; c < int(changed_.size()); ++c)
        if (changed_[size_t(c)])
            changedList_.push_back(c);
    return changedList_;
}

// ---- find

void HeldRecordset::find(const QString& criteria, int from, int direction)
{
    requireOpen();
    const auto statement = prepareCriteria(criteria);
    sqlite3_stmt* s = statement->stmt;
    for (int row = from; row >= 0 && row < rowCount(); row += direction) {
        if (deleted_[size_t(row)])
            continue;
        sqlite3_reset(s);
        // the criteria see a row's values as the recordset shows them, currency as its number
        for (int c = 0; c < fieldCount(); ++c) {
            const int type = columnType(c);
            bindValue(s, c + 1, cell(row, c), type == dbCurrency ? dbDouble : type);
        }
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            raiseSqlite(sqlite3_db_handle(s), rc, criteria);
        if (rc == SQLITE_ROW) {
            pos_ = row;
            noMatch_ = false;
            mode_ = EditMode::None;
            return;
        }
    }
    noMatch_ = true; // the current record stays where it was, as the original left it
}

void HeldRecordset::findFirst(const QString& criteria) { find(criteria, 0, 1); }
void HeldRecordset::findLast(const QString& criteria) { find(criteria, rowCount() - 1, -1); }
void HeldRecordset::findNext(const QString& criteria) { find(criteria, pos_ < 0 ? 0 : pos_ + 1, 1); }
void HeldRecordset::findPrevious(const QString& criteria) { find(criteria, pos_ >= rowCount() ? rowCount() - 1 : pos_ - 1, -1); }

} // namespace jet
