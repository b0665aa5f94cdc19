// A write whose every failure ends its transaction: while one of these lives inside the book's open
// transaction, a server book runs the statements without a savepoint each (two statements fewer a
// statement), since nothing goes on after a failure but the rollback of a level or of the whole.
//
// What must stay true: after a statement failed, the transaction is broken until a level's or the
// whole rollback; every statement, level and commit meanwhile is refused with the failure's own error,
// so a caller that catches it and goes on can never store half of the work. Code that catches a
// failure and goes on must run outside one, or inside a level of its own (a nested Transaction),
// whose rollback mends the transaction. A book file keeps its statements' savepoints.
#pragma once

namespace jet {

class Database;
class PgDatabase;

class AllOrNothing {
public:
    explicit AllOrNothing(Database* db); // no book: nothing to do
    ~AllOrNothing();
    AllOrNothing(const AllOrNothing&) = delete;
    AllOrNothing& operator=(const AllOrNothing&) = delete;

private:
    PgDatabase* server_; // null on a book file
};

} // namespace jet
