// A recordset over rows read from the server and held in memory; over a single table it writes edits
// back by the hidden rowid of each row.
#pragma once

#include "platform/jet/ForwardRecordset.h"
#include "platform/jet/HeldRecordset.h"
#include "platform/jet/PgEngine.h"

namespace jet {

class PgRecordset : public HeldRecordset {
public:
    PgRecordset(std::shared_ptr<PgDatabase> db, PgRows rows, QString table, bool editable);

    void update() override;
    void remove() override;
    void close() override;

protected:
    const QStringList& columnNames() const override { return rows_.names; }
    int columnType(int column) const override { return rows_.types[size_t(column)]; }
    QVariant cell(int row, int column) const override { return rows_.rows[size_t(row)][size_t(column)]; }
    // Evaluated by an in-memory database of the file engine: a find matches exactly what it matches on a file.
    std::shared_ptr<Statement> prepareCriteria(const QString& criteria) override;

private:
    void requireFits(const std::vector<int>& columns);
    // The row as the table holds it after a write (defaults, counters, triggers), into `row`.
    void takeReturned(pg_result* result, std::vector<QVariant>& row);
    QString target() const;

    std::shared_ptr<PgDatabase> db_;
    PgRows rows_;
    QString table_;
};

// The server's result read row by row: each cell becomes a value only when it is asked for, and the
// result is let go when its rows end or the recordset is closed.
class PgForwardRecordset : public ForwardRecordset {
public:
    PgForwardRecordset(std::shared_ptr<PgDatabase> db, PgResult result, PgColumns columns);

protected:
    const QStringList& columnNames() const override { return columns_.names; }
    int columnType(int column) const override { return columns_.types[size_t(column)]; }
    bool fetchRow() override;
    QVariant cell(int column) const override;
    void finish() override { result_.reset(); }

private:
    std::shared_ptr<PgDatabase> db_;
    PgResult result_;
    PgColumns columns_;
    int row_ = -1;
};

} // namespace jet
