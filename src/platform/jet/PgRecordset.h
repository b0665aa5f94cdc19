// A recordset over rows read from the server and held in memory; over a single table it writes edits
// back by the hidden rowid of each row.
#pragma once

#include "platform/jet/PgEngine.h"

namespace jet {

class PgRecordset : public Recordset {
public:
    PgRecordset(std::shared_ptr<PgDatabase> db, PgRows rows, QString table, bool editable);

    bool eof() const override;
    bool bof() const override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    void move(int rows) override;
    int recordCount() const override { return live_; }
    int absolutePosition() const override;

    int fieldCount() const override { return int(rows_.names.size()); }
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

    // Criteria are evaluated on the held rows by the file engine's own evaluator, so a find matches
    // exactly what it matches on a file.
    void findFirst(const QString& criteria) override;
    void findNext(const QString& criteria) override;
    void findLast(const QString& criteria) override;
    void findPrevious(const QString& criteria) override;
    bool noMatch() const override { return noMatch_; }

    void close() override;

private:
    enum class EditMode { None, Edit, AddNew };

    int rowCount() const { return int(deleted_.size()); }
    bool onDeletedRecord() const;
    void requireCurrent() const;
    void requireOpen() const;
    void requireEditable() const;
    void requireColumn(int index) const;
    int findField(const QString& name) const;
    void step(int direction);
    void find(const QString& criteria, int from, int direction);
    void requireFits(const std::vector<int>& columns);
    // The row as the table holds it after a write (defaults, counters, triggers), into `row`.
    void takeReturned(pg_result* result, std::vector<QVariant>& row);

    std::shared_ptr<PgDatabase> db_;
    PgRows rows_;
    mutable QHash<QString, int> fieldIndexes_;
    std::vector<bool> deleted_;
    int live_ = 0;
    QString table_;
    bool editable_;
    bool open_ = true;
    int pos_ = 0; // -1 = bof, rowCount() = eof
    bool noMatch_ = true;
    EditMode mode_ = EditMode::None;
    std::vector<QVariant> buffer_;
    std::vector<bool> changed_;
};

} // namespace jet
