// What the recordsets of both engines share: navigation over rows held in memory (a row a dynaset
// deleted stays in place, marked), field lookup by name, the edit buffer, and find, whose criteria
// the file engine evaluates on each held row so that a find matches the same rows on both engines.
#pragma once

#include "platform/jet/ColumnsRecordset.h"

#include <memory>
#include <vector>

namespace jet {

struct Statement;

class HeldRecordset : public ColumnsRecordset {
public:
    bool eof() const override;
    bool bof() const override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    void move(int rows) override;
    int recordCount() const override { return live_; }
    int absolutePosition() const override;

    QVariant field(const QString& name) const override;
    QVariant field(int index) const override;

    void addNew() override;
    void edit() override;
    void setField(const QString& name, const QVariant& value) override;
    void cancelUpdate() override;

    void findFirst(const QString& criteria) override;
    void findNext(const QString& criteria) override;
    void findLast(const QString& criteria) override;
    void findPrevious(const QString& criteria) override;
    bool noMatch() const override { return noMatch_; }

protected:
    enum class EditMode { None, Edit, AddNew };

    explicit HeldRecordset(bool editable) : editable_(editable) {}

    // The held rows as the engine keeps them (beside their columns).
    virtual QVariant cell(int row, int column) const = 0;
    // The find criteria compiled for the columns, by the file engine.
    virtual std::shared_ptr<Statement> prepareCriteria(const QString& criteria) = 0;

    void setRowCount(size_t rows);
    void rowAppended(); // after an addNew written back: the new row is held last
    void rowRemoved();  // the current row was deleted
    void closeRows();
    int rowCount() const { return int(deleted_.size()); }
    void requireOpen() const;
    void requireCurrent() const;
    void requireEditable() const;
    void requireEditing() const; // raises 3020 outside addNew/edit
    // The columns set since addNew/edit, in ascending order; the list is the recordset's own, made
    // again at the next call.
    const std::vector<int>& changedColumns() const;

    int pos_ = 0; // -1 = bof, rowCount() = eof
    EditMode mode_ = EditMode::None;
    std::vector<QVariant> buffer_; // a field not set since addNew/edit holds nothing here
    std::vector<bool> changed_;
    bool editable_;

private:
    void clearBuffer();
    bool onDeletedRecord() const;
    void step(int direction);
    void find(const QString& criteria, int from, int direction);

    std::vector<bool> deleted_;
    int live_ = 0; // rows not deleted
    bool open_ = true;
    bool noMatch_ = true;
    mutable std::vector<int> changedList_;
};

} // namespace jet
