#include "core/Transaction.h"

#include "core/BookWriteTurn.h"
#include "core/mdlDAO.h"
#include "platform/error/NumberedError.h"

namespace mdlDAO {

// The outermost level first waits for the book's write turn, before its transaction begins: on a server
// the transaction then reads what the previous program's write committed and does not race with it.
Transaction::Transaction()
{
    const bool outermost = workspace().transactionLevel() == 0;
    if (outermost)
        bookwriteturn::take();
    try {
        BeginTrans();
    } catch (...) {
        if (outermost)
            bookwriteturn::giveBack();
        throw;
    }
    level_ = workspace().transactionLevel();
    open_ = true;
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    // Also levels begun by hand inside this one and left open: everything since this level began goes.
    try {
        while (HasWorkspace() && workspace().transactionLevel() >= level_)
            mdlDAO::Rollback();
    } catch (...) {
        errors::logDropped("rolling back a transaction");
    }
    if (level_ == 1)
        bookwriteturn::giveBack();
}

void Transaction::Commit() { end(&CommitTrans); }

void Transaction::Rollback() { end(&mdlDAO::Rollback); }

void Transaction::end(void (*finish)())
{
    if (!open_)
        throw jet::JetError(3034, QStringLiteral("您试图提交或回滚事务而没有先开始事务。"));
    if (workspace().transactionLevel() != level_)
        throw jet::JetError(3034, QStringLiteral("内层事务尚未结束，不能提交或回滚外层事务。"));
    open_ = false; // the workspace ends the level even when ending it fails
    try {
        finish();
    } catch (...) {
        if (level_ == 1)
            bookwriteturn::giveBack();
        throw;
    }
    if (level_ == 1)
        bookwriteturn::giveBack();
}

} // namespace mdlDAO
