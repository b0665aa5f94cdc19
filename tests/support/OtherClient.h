// Another program on the same book: a connection of a workspace of its own, as a second operator's
// client has, to show that a window left open holds nobody.
#pragma once

#include "platform/jet/Jet.h"

#include <QString>
#include <memory>

namespace testsupport {

class OtherClient {
public:
    explicit OtherClient(const QString& book);
    ~OtherClient();

    // Saves as a store does: takes the book's write turn without waiting, then runs the statement in
    // a transaction of its own and commits. False, with nothing written, when the turn is held; an
    // engine's lock raises as it would in the other program.
    bool SavesAtOnce(const QString& sql);
    jet::Database& Book() { return *book_; }

private:
    std::unique_ptr<jet::Workspace> workspace_;
    jet::DatabasePtr book_;
};

} // namespace testsupport
