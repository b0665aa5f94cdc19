/*
 * Keeps its own connection to a book and writes single statements under the write turn.
 */
#include "support/OtherClient.h"

namespace testsupport {

OtherClient::OtherClient(const QString& book) : workspace_(jet::createWorkspace()), book_(workspace_->openDatabase(book)) {}

OtherClient::~OtherClient()
{
    if (book_)
        book_->close();
}

bool OtherClient::SavesAtOnce(const QString& sql)
{
    if (!jet::tryWriteTurn(*book_, QStringLiteral("另一个操作员")))
        return false;
    workspace_->beginTrans();
    try {
        book_->execute(sql);
        workspace_->commitTrans();
    } catch (...) {
        // The rollback comes before the turn is given back, so nobody takes the turn while this
        // transaction is open.
        workspace_->rollback();
        jet::endWriteTurn(*book_);
        throw;
    }
    jet::endWriteTurn(*book_);
    return true;
}

} // namespace testsupport
