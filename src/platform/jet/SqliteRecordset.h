// A recordset over rows held in memory; over a single table it writes edits back by rowid.
#pragma once

#include "platform/jet/SqliteEngine.h"

#include <map>
#include <optional>

namespace jet {

class SqliteRecordset : public Recordset {
public:
    SqliteRecordset(std::shared_ptr<SqliteDatabase> db, ResultSet rows, QString table, bool editable);

    bool eof() const override;
    bool bof() const override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    void move(int rows) override;
    int recordCount() const override;
    int absolutePosition() const override;

    int fieldCount() const override { return rows_.columns; }
    QString fieldName(int index) const override;
    int fieldType(int index) const override;
    int fieldIndex(const QString& name) const override;
    QVariant field(const QString& name) const override;
    QVariant field(int index) const override;

    void addNew() override;
    void edit() override;
    void setField(const QString& name, const QVariant& value) override;
    void update() override;
    void cancelUpdate() override;
    void remove() override;

    void findFirst(const QString& criteria) override;
    void findNext(const QString& criteria) override;
    void findLast(const QString& criteria) override;
    void findPrevious(const QString& criteria) override;
    bool noMatch() const override { return noMatch_; }

    // How the table's column converts what is stored in it (SQLite's column affinity).
    enum class Affinity : quint8 { Unknown, Text, Numeric, Integer, Real, None };

    void close() override;

private:
    enum class EditMode { None, Edit, AddNew };

    int rowCount() const { return int(deleted_.size()); }
    bool onDeletedRecord() const;
    void requireCurrent() const;
    void requireOpen() const;
    void requireEditable() const;
    void requireColumn(int index) const;
    QVariant cell(int row, int column) const { return rows_.value(size_t(row), column); }
    int findField(const QString& name) const;
    void step(int direction); // to the next row not deleted
    bool matches(Statement& criteria, int row);
    void find(const QString& criteria, int from, int direction);
    // A write's statement, compiled at its first use and kept while the recordset is open; an edit's
    // also has the read of what its columns stored.
    struct Write {
        QString text;
        std::unique_ptr<Statement> statement;
        std::unique_ptr<Write> readBack;
    };
    sqlite3_stmt* compiled(Write& write);
    Write& updateOf(const std::vector<int>& columns);
    Write& insertOf(const std::vector<int>& columns);
    bool rereadsAfterEdit();
    bool setsTheRowid(const std::vector<int>& columns);
    Affinity affinity(int column);
    std::optional<QVariant> heldAfterWrite(int column, const QVariant& value);
    std::vector<QVariant> storedCells(Write& write, const std::vector<int>& columns, qint64 rowid);
    bool reloadRow(int row, qint64 rowid); // false when the row was not read
    void requireFits(const std::vector<int>& columns);

    std::shared_ptr<SqliteDatabase> db_;
    ResultSet rows_;
    mutable QHash<QString, int> fieldIndexes_; // by the name a caller asked for
    std::vector<bool> deleted_;
    int live_ = 0; // rows not deleted
    QString table_;
    bool editable_;
    bool open_ = true;
    int pos_ = 0; // -1 = bof, rowCount() = eof
    bool noMatch_ = true;
    EditMode mode_ = EditMode::None;
    std::vector<QVariant> buffer_;
    std::vector<bool> changed_;
    std::vector<int> widths_; // TEXT(n) of each column, read at the first write
    std::map<std::vector<int>, Write> updates_; // by the columns they set
    std::map<std::vector<int>, Write> inserts_;
    Write reload_;
    bool reloadFails_ = false; // a column the table does not have: rows keep what was written
    Write delete_;
    int rereads_ = -1; // whether an edit re-reads its whole row; -1 until asked
    std::optional<QString> rowidColumn_; // the column that is the rowid, empty when none; read at the first edit
    std::vector<Affinity> affinities_; // of each column, read at the first edit
};

} // namespace jet
