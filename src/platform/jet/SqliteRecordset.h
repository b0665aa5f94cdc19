// A recordset over rows held in memory; over a single table it writes edits back by rowid. And the
// forward-only recordset, stepping its statement row by row.
#pragma once

#include "platform/jet/ForwardRecordset.h"
#include "platform/jet/HeldRecordset.h"
#include "platform/jet/SqliteEngine.h"

#include <map>
#include <optional>

namespace jet {

class SqliteRecordset : public HeldRecordset {
public:
    SqliteRecordset(std::shared_ptr<SqliteDatabase> db, ResultSet rows, QString table, bool editable);

    void update() override;
    void remove() override;

    // How the table's column converts what is stored in it (SQLite's column affinity).
    enum class Affinity : quint8 { Unknown, Text, Numeric, Integer, Real, None };

    void close() override;

protected:
    const QStringList& columnNames() const override { return rows_.names; }
    int columnType(int column) const override { return rows_.types[size_t(column)]; }
    QVariant cell(int row, int column) const override { return rows_.value(size_t(row), column); }
    std::shared_ptr<Statement> prepareCriteria(const QString& criteria) override;

private:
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
    // What the k-th column of the write in hand stores, when that follows from what was bound.
    bool storedCell(size_t k, int column, ResultSet::EditedCell& cell);
    void readStoredCells(Write& write, const std::vector<int>& columns, qint64 rowid); // into edited_
    bool reloadRow(int row, qint64 rowid); // false when the row was not read
    void requireFits(const std::vector<int>& columns);

    std::shared_ptr<SqliteDatabase> db_;
    ResultSet rows_;
    QString table_;
    std::vector<int> widths_; // TEXT(n) of each column, read at the first write
    std::map<std::vector<int>, Write> updates_; // by the columns they set
    std::pair<const std::vector<int>, Write>* lastUpdate_ = nullptr; // the one used last, of updates_
    std::map<std::vector<int>, Write> inserts_;
    Write reload_;
    bool reloadFails_ = false; // a column the table does not have: rows keep what was written
    Write delete_;
    int rereads_ = -1; // whether an edit re-reads its whole row; -1 until asked
    std::optional<QString> rowidColumn_; // the column that is the rowid, empty when none; read at the first edit
    std::vector<Affinity> affinities_; // of each column, read at the first edit
    std::vector<std::optional<qint64>> bound_; // the whole numbers the write in hand bound, by its columns
    std::vector<QByteArray> boundTexts_;       // its texts' bytes by its columns, bound without a copy
    std::vector<ResultSet::EditedCell> edited_; // what its columns now store
};

// Steps a statement lent to it until its rows end or it is closed, then resets it and gives it back.
// A column of no declared type takes the type of the first value it holds, as a held result's does.
class SqliteForwardRecordset : public ForwardRecordset {
public:
    // `busy` marks the cached statement in use while this reads it (null for a statement of its own).
    SqliteForwardRecordset(std::shared_ptr<SqliteDatabase> db, std::shared_ptr<Statement> statement, bool* busy,
                           ResultSet columns, QString sql);
    ~SqliteForwardRecordset() override;
    // Reads the first row, once the statement's values are bound.
    void begin() { start(); }
    std::optional<QByteArrayView> fieldBytes(int column) const override;
    std::optional<qint64> fieldWhole(int column) const override;

protected:
    const QStringList& columnNames() const override { return columns_.names; }
    int columnType(int column) const override;
    bool fetchRow() override;
    QVariant cell(int column) const override;
    void finish() override;

private:
    std::shared_ptr<SqliteDatabase> db_;
    std::shared_ptr<Statement> statement_;
    bool* busy_;
    ResultSet columns_; // names and types, no rows
    std::vector<int> untyped_; // columns still waiting for their first value
    QString sql_;
};

} // namespace jet
