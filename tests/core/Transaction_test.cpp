// The scoped transaction: committed work stays, any other end of the scope rolls back, and inner levels
// are savepoints whose rollback keeps the outer work.
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "support/BookFixture.h"

#include <stdexcept>

using namespace testsupport;

namespace {

class TransactionTest : public BookFixture {
protected:
    void SetUp() override
    {
        BookFixture::SetUp();
        CreateTable(QStringLiteral("t"), {QStringLiteral("x LONG")});
    }

    static void insert(int x) { mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO t (x) VALUES (%1)").arg(x)); }
    static QString rows()
    {
        QStringList out;
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT x FROM t ORDER BY x"));
        for (; !rs->eof(); rs->moveNext())
            out << rs->field(0).toString();
        return out.join(u',');
    }
    static int level() { return mdlDAO::workspace().transactionLevel(); }
};

} // namespace

TEST_F(TransactionTest, CommittedWorkStaysAndEveryOtherEndRollsBack)
{
    {
        mdlDAO::Transaction transaction;
        insert(1);
        insert(2);
        transaction.Commit();
        EXPECT_FALSE(transaction.IsOpen());
    }
    {
        mdlDAO::Transaction forgotten; // left without Commit: the destructor rolls back
        insert(3);
    }
    try {
        mdlDAO::Transaction transaction;
        insert(4);
        throw std::runtime_error("a failure in the middle of a save");
    } catch (const std::runtime_error&) {
    }
    {
        mdlDAO::Transaction transaction;
        insert(5);
        transaction.Rollback();
        EXPECT_THROW(transaction.Commit(), jet::JetError); // the level is already over
    }
    EXPECT_EQ(rows(), QStringLiteral("1,2"));
    EXPECT_EQ(level(), 0);
}

TEST_F(TransactionTest, RunInTransactionRaisesTheWorksErrorAfterRollingBack)
{
    EXPECT_THROW(mdlDAO::runInTransaction([] {
        insert(1);
        insert(-1);
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO nosuch (x) VALUES (1)"));
    }),
                 jet::JetError);
    mdlDAO::runInTransaction([] { insert(2); });
    EXPECT_EQ(rows(), QStringLiteral("2"));
    EXPECT_EQ(level(), 0);
}

TEST_F(TransactionTest, InnerRollbackKeepsTheOuterWork)
{
    {
        mdlDAO::Transaction outer;
        insert(1);
        try {
            mdlDAO::Transaction inner;
            insert(2);
            EXPECT_EQ(level(), 2);
            throw std::runtime_error("the inner save fails");
        } catch (const std::runtime_error&) {
        }
        {
            mdlDAO::Transaction inner;
            insert(3);
            inner.Commit();
        }
        EXPECT_EQ(rows(), QStringLiteral("1,3"));
        outer.Commit();
    }
    EXPECT_EQ(rows(), QStringLiteral("1,3"));

    // An inner level committed inside an outer one that rolls back goes with it.
    {
        mdlDAO::Transaction outer;
        mdlDAO::runInTransaction([] { insert(4); });
    }
    EXPECT_EQ(rows(), QStringLiteral("1,3"));
    EXPECT_EQ(level(), 0);
}

TEST_F(TransactionTest, OuterLevelCannotEndWhileAnInnerOneIsOpen)
{
    {
        mdlDAO::Transaction outer;
        insert(1);
        mdlDAO::BeginTrans(); // begun by hand and never ended
        insert(2);
        EXPECT_THROW(outer.Commit(), jet::JetError);
        EXPECT_TRUE(outer.IsOpen());
    }
    // the destructor took back both levels
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(rows(), QString());
}

// SQLite keeps a transaction open when its COMMIT fails; the statements after it must not land in it.
TEST_F(TransactionTest, FailedCommitLeavesNoTransactionBehind)
{
    CORVANE_SKIP_ON_SERVER("a reader holds off a commit only through a file's lock");
    auto otherProgram = jet::createWorkspace();
    auto reader = otherProgram->openDatabase(bookPath);
    otherProgram->beginTrans();
    reader->openRecordset(QStringLiteral("SELECT * FROM t"))->close(); // holds its read lock until rollback
    {
        mdlDAO::Transaction transaction;
        insert(1);
        try {
            transaction.Commit();
            ADD_FAILURE() << "the commit did not wait for the reader";
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.number(), 3218);
        }
    }
    otherProgram->rollback();
    reader->close();
    otherProgram->close();

    EXPECT_EQ(level(), 0);
    mdlDAO::runInTransaction([] { insert(2); });
    insert(3);
    CreateTable(QStringLiteral("qpls"), {QStringLiteral("gc TEXT(50)")}); // a file without one opens as no book
    mdlDAO::CloseAccountBook();
    mdlDAO::OpenAccountBook(bookPath);
    EXPECT_EQ(rows(), QStringLiteral("2,3"));
}

// A store's write that loses a race with another operator is rolled back and run again, so what stays is
// exactly one run's work; it gives up after a bounded number of runs, and repeats nothing but conflicts.
TEST_F(TransactionTest, RetryingTransactionRepeatsTheWholeWorkOnlyAfterAConflict)
{
    struct Case {
        const char* name;
        int failures;     // runs that end in the given error before the work goes through
        int errorNumber;
        int expectedRuns;
        int raised;       // 0: the work went through
        const char* expectedRows;
    };
    const int attempts = mdlDAO::kTransactionAttempts;
    const Case cases[] = {
        {"no conflict", 0, 0, 1, 0, "7"},
        {"conflicts, then through", 3, mdlDAO::kConflictError, 4, 0, "7"},
        {"conflicts every time", 1000, mdlDAO::kConflictError, attempts, mdlDAO::kConflictError, ""},
        {"another error is not repeated", 1000, 3022, 1, 3022, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM t"));
        int runs = 0;
        int raised = 0;
        try {
            mdlDAO::runRetryingTransaction([&] {
                ++runs;
                insert(7);
                if (runs <= c.failures)
                    throw jet::JetError(c.errorNumber, QStringLiteral("冲突"));
                return true;
            });
        } catch (const jet::JetError& e) {
            raised = e.number();
        }
        EXPECT_EQ(runs, c.expectedRuns);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(rows(), QString::fromLatin1(c.expectedRows));
        EXPECT_EQ(level(), 0);
    }
}

// Inside an enclosing transaction only the whole enclosing work can be repeated: the conflict goes up.
TEST_F(TransactionTest, RetryingTransactionInsideAnotherRunsOnce)
{
    int runs = 0;
    {
        mdlDAO::Transaction outer;
        insert(1);
        EXPECT_THROW(mdlDAO::runRetryingTransaction([&] {
            ++runs;
            insert(2);
            throw jet::JetError(mdlDAO::kConflictError, QStringLiteral("冲突"));
            return true;
        }),
                     jet::JetError);
        EXPECT_EQ(level(), 1);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rows(), QString());
}

// A refusal or a cancel found inside the work rolls it back without repeating it.
TEST_F(TransactionTest, RetryingTransactionRollsBackWhenTheWorkDeclines)
{
    int runs = 0;
    EXPECT_FALSE(mdlDAO::runRetryingTransaction([&] {
        ++runs;
        insert(1);
        return false;
    }));
    EXPECT_TRUE(mdlDAO::runRetryingTransaction([] {
        insert(2);
        return true;
    }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(rows(), QStringLiteral("2"));
}
