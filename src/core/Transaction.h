// The scoped transaction every write of more than one statement runs in.
#pragma once

namespace mdlDAO {

// One level of the workspace's transaction, open while the object lives. The outermost level is a
// transaction of every database open in the workspace, an inner level a savepoint, so a routine that
// writes in a transaction may call another that does: rolling the inner level back keeps the outer
// work. The level is rolled back unless Commit() was called, whatever way the scope ends.
class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Both end the level, also when they fail; ending it while an inner level is open raises 3034.
    void Commit();
    void Rollback();
    bool IsOpen() const { return open_; }

private:
    void end(void (*finish)());

    int level_ = 0;
    bool open_ = false;
};

} // namespace mdlDAO
