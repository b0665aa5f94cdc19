// A recordset that reads its rows once, front to back, as the engine yields them: no row is held
// after the next is read, so a large read costs neither the memory nor the time of holding it. Only
// moveNext moves it; it cannot be edited.
#pragma once

#include "platform/jet/ColumnsRecordset.h"

namespace jet {

class ForwardRecordset : public ColumnsRecordset {
public:
    bool eof() const override { return !onRow_; }
    // before any row only when the result has none
    bool bof() const override { return read_ == 0; }
    void moveFirst() override { unsupported(); }
    void moveLast() override { unsupported(); }
    void moveNext() override;
    void movePrevious() override { unsupported(); }
    void move(int) override { unsupported(); }
    // the rows read so far, the current one included
    int recordCount() const override { return read_; }
    int absolutePosition() const override { return onRow_ ? read_ - 1 : -1; }

    QVariant field(const QString& name) const override;
    QVariant field(int index) const override;

    void addNew() override { readOnly(); }
    void edit() override { readOnly(); }
    void setField(const QString&, const QVariant&) override { readOnly(); }
    void update() override { readOnly(); }
    void cancelUpdate() override {}
    void remove() override { readOnly(); }

    void findFirst(const QString&) override { unsupported(); }
    void findNext(const QString&) override { unsupported(); }
    void findLast(const QString&) override { unsupported(); }
    void findPrevious(const QString&) override { unsupported(); }
    bool noMatch() const override { return true; }

    void close() override;

protected:
    // Each engine's reading (beside its columns): the next row (false at the end, after which the
    // engine's result is let go), a cell of the current row, and the end of the reading.
    virtual bool fetchRow() = 0;
    virtual QVariant cell(int column) const = 0;
    virtual void finish() = 0;

    // Reads the first row; called once by the engine's recordset when it is made.
    void start();

private:
    [[noreturn]] static void unsupported();
    [[noreturn]] static void readOnly();
    void requireOpen() const;

    int read_ = 0;
    bool onRow_ = false;
    bool open_ = true;
};

} // namespace jet
