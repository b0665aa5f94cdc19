// A server book whose session the server ended (a terminated backend, a restart): outside a transaction
// the next statement connects again to the same book and goes on, with the statements it prepared
// before; inside one the write is refused whole, and the statement after the rollback connects again.
// Needs a running test server named by CORVANE_TEST_PG (tests/support/pg-server.sh); skips without one.
#include "JetTestFixture.h"

#include "platform/jet/PgEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <thread>

namespace pgconnection_test {

QString testServer() { return qEnvironmentVariable("CORVANE_TEST_PG"); }

const QString kLostInTransaction = QStringLiteral("与数据库服务器的连接已断开，本次的修改没有保存。下一步操作时将重新连接。");

struct Failure {
    int number = 0;
    QString description;
};

Failure failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const jet::JetError& e) {
        return {e.number(), e.description()};
    }
    return {};
}

class PgConnection : public jettest::JetFixture {
protected:
    void SetUp() override
    {
        if (testServer().isEmpty())
            GTEST_SKIP() << "CORVANE_TEST_PG is not set: no PostgreSQL server to test against (tests/support/pg-server.sh)";
        static int serial = 0;
        const QString tag = QStringLiteral("%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        operatorName = QStringLiteral("clerk_") + tag;
        name = jet::serverBookName(testServer(), QStringLiteral("pgconnection_") + tag);
        jet::setServerOperator(operatorName);
        ws = jet::createWorkspace();
        db = ws->createDatabase(name);
        db->execute(QStringLiteral("CREATE TABLE t (k LONG)"));
        db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
        jet::setServerOperator(QStringLiteral("admin_") + tag);
        adminWs = jet::createWorkspace();
        admin = adminWs->openDatabase(name);
        jet::setServerOperator(QString());
    }

    void TearDown() override
    {
        admin.reset();
        adminWs.reset();
        JetFixture::TearDown();
    }

    // The server ends the book's session, as an administrator's pg_terminate_backend or a restart does.
    void endSession()
    {
        const QByteArray application = (QStringLiteral("Corvane ") + operatorName).toUtf8();
        dynamic_cast<jet::PgDatabase&>(*admin).run(
            QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1"), {application});
        QElapsedTimer clock;
        clock.start();
        const QString left = QStringLiteral("SELECT Count(*) FROM pg_stat_activity WHERE application_name = '%1'").arg(QString::fromUtf8(application));
        while (admin->scalar(left).toInt() > 0) {
            ASSERT_FALSE(clock.hasExpired(10000)) << "the session did not end";
            QThread::msleep(20);
        }
    }

    int reconnections() const { return dynamic_cast<jet::PgDatabase&>(*db).reconnections(); }

    QString operatorName;
    QString name;
    std::unique_ptr<jet::Workspace> adminWs;
    jet::DatabasePtr admin;
};

// Each action runs first on the session the server ended, after statements of its kind had run (and
// been prepared on the server) on that session.
TEST_F(PgConnection, TheFirstActionAfterTheSessionEndedConnectsAgainAndGoesOn)
{
    auto insert = db->prepare(QStringLiteral("INSERT INTO t (k) VALUES (5)"));
    const struct {
        const char* what;
        bool sameAnswer;
        std::function<QString()> action;
    } cases[] = {
        {"a read", true, [&] { return db->scalar(QStringLiteral("SELECT Sum(k) FROM t WHERE k < 100")).toString(); }},
        {"a list", true, [&] { return rows(QStringLiteral("SELECT k FROM t WHERE k < 100 ORDER BY k")).join(u','); }},
        {"a lone write", true, [&] { return QString::number(db->execute(QStringLiteral("UPDATE t SET k = k WHERE k = 1"))); }},
        {"a prepared write", false, [&] { return QString::number(insert->execute({5})); }},
        {"a transaction", false, [&] {
             ws->beginTrans();
             db->execute(QStringLiteral("INSERT INTO t (k) VALUES (200)"));
             ws->commitTrans();
             return db->scalar(QStringLiteral("SELECT Count(*) FROM t WHERE k = 200")).toString();
         }},
        {"a dynaset", true, [&] {
             auto rs = db->openRecordset(QStringLiteral("SELECT k FROM t WHERE k = 1"), jet::dbOpenDynaset);
             rs->edit();
             rs->setField(QStringLiteral("k"), 1);
             rs->update();
             return rs->field(0).toString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = c.action();
        const int reconnected = reconnections();
        endSession();
        QString after;
        const Failure failure = failureOf([&] { after = c.action(); });
        EXPECT_EQ(failure.number, 0) << failure.description.toStdString();
        EXPECT_EQ(reconnections(), reconnected + 1);
        if (c.sameAnswer) {
            EXPECT_EQ(after, before);
        }
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM t ORDER BY k")), (QStringList{"1", "5", "5", "200", "200"}));
}

// Nothing of the transaction reaches the book, every statement and the commit say the connection was
// lost, the rollback does not fail, and the statement after it connects again.
TEST_F(PgConnection, AWriteWhoseSessionEndedInsideItsTransactionIsRefusedWhole)
{
    ASSERT_TRUE(jet::tryWriteTurn(*db, operatorName));
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
    endSession();
    const int reconnected = reconnections();
    const Failure statement = failureOf([&] { db->execute(QStringLiteral("INSERT INTO t (k) VALUES (3)")); });
    EXPECT_EQ(statement.number, 3043);
    EXPECT_EQ(statement.description, kLostInTransaction);
    const Failure commit = failureOf([&] { ws->commitTrans(); });
    EXPECT_EQ(commit.description, kLostInTransaction);
    EXPECT_EQ(ws->transactionLevel(), 0);
    EXPECT_EQ(failureOf([&] { jet::endWriteTurn(*db); }).number, 0);
    EXPECT_EQ(reconnections(), reconnected) << "nothing connects again before the transaction has ended";

    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM t ORDER BY k")), (QStringList{"1"}));
    EXPECT_EQ(reconnections(), reconnected + 1);
    EXPECT_TRUE(jet::tryWriteTurn(*admin, QString())) << "the turn went with the session";
}

// An inner level and a statement's failure inside the lost transaction are refused the same way; the
// workspace's rollback of every level ends it without an error.
TEST_F(PgConnection, RollingBackEveryLevelOfALostTransactionNeverFails)
{
    ws->beginTrans();
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
    endSession();
    EXPECT_EQ(failureOf([&] { ws->beginTrans(); }).description, kLostInTransaction);
    EXPECT_EQ(failureOf([&] { ws->rollback(); }).number, 0);
    EXPECT_EQ(failureOf([&] { ws->rollback(); }).number, 0);
    EXPECT_EQ(ws->transactionLevel(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Count(*) FROM t")).toInt(), 1);
}

// The bounds reach the server with every session, the one made again included, and the session
// carries the operator's name.
TEST_F(PgConnection, EverySessionCarriesTheBoundsAndTheOperatorsName)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'application_name'")).toString(),
                  QStringLiteral("Corvane ") + operatorName);
        // the TCP settings do not apply to the tests' server, which listens on a Unix socket only
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'idle_in_transaction_session_timeout'")).toString(),
                  QString::number(jet::serverSessionBoundMs()));
        endSession();
    }
}

// The server's lock wait, shortened for the programs opened while it lives.
class ShortLockWait {
public:
    explicit ShortLockWait(int ms) { qputenv(kVariable, QByteArray::number(ms)); }
    ~ShortLockWait() { qunsetenv(kVariable); }

private:
    static constexpr const char* kVariable = "CORVANE_SERVER_LOCK_WAIT_MS";
};

// Another program holds the table locked (a change of its columns, a LOCK TABLE) past the lock wait
// while a program reads it for the first time, so that the read's statement is prepared in the same
// round trip that meets the lock: the read is repeated as a lost race is, and ends with the table's
// rows once the lock goes, else with the Chinese text of a lost race; the statements after it run.
TEST_F(PgConnection, AFirstReadMeetingATableLockIsRepeatedAndNeverShowsTheEngine)
{
    const ShortLockWait wait(150);
    auto readerWs = jet::createWorkspace();
    auto reader = readerWs->openDatabase(name);
    const struct {
        const char* what;
        bool inTransaction;
        int releaseAfterMs; // 0: held until the read gave up
        const char* read;
        const char* answer;
    } cases[] = {
        {"a lone read, the lock let go meanwhile", false, 400, "SELECT Sum(k) FROM t WHERE k < 50", "1"},
        {"a lone read, the lock held throughout", false, 0, "SELECT Max(k) FROM t WHERE k < 60", "1"},
        {"a save's first read", true, 0, "SELECT Min(k) FROM t WHERE k < 70", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        adminWs->beginTrans();
        dynamic_cast<jet::PgDatabase&>(*admin).run(QStringLiteral("LOCK TABLE t IN ACCESS EXCLUSIVE MODE"));
        std::thread release;
        if (c.releaseAfterMs > 0)
            release = std::thread([&] {
                QThread::msleep(unsigned(c.releaseAfterMs));
                adminWs->commitTrans();
            });
        if (c.inTransaction)
            readerWs->beginTrans();
        QString answer;
        const Failure failure = failureOf([&] { answer = reader->scalar(QString::fromUtf8(c.read)).toString(); });
        if (c.inTransaction)
            readerWs->rollback();
        if (release.joinable())
            release.join();
        else
            adminWs->commitTrans();

        if (c.releaseAfterMs > 0) {
            EXPECT_EQ(failure.number, 0) << failure.description.toStdString();
            EXPECT_EQ(answer, QString::fromUtf8(c.answer));
        } else {
            EXPECT_EQ(failure.number, 3218);
            EXPECT_EQ(failure.description, QStringLiteral("其他用户正在修改同样的数据，这一操作没有完成，请稍后再做一次。"));
        }
        EXPECT_EQ(reader->scalar(QString::fromUtf8(c.read)).toString(), QString::fromUtf8(c.answer));
        EXPECT_EQ(reader->execute(QStringLiteral("UPDATE t SET k = k WHERE k = 1")), 1);
    }
}

// Whether the program of that operator waits in the server's queue for a session lock.
bool waitsInQueue(jet::Database& on, const QString& operatorName)
{
    auto& server = dynamic_cast<jet::PgDatabase&>(on);
    const jet::PgResult r = server.run(
        QStringLiteral("SELECT 1 FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                       "WHERE l.locktype = 'advisory' AND NOT l.granted AND a.application_name = $1"),
        {(QStringLiteral("Corvane ") + operatorName).toUtf8()});
    return !server.readRows(r.get(), false).rows.empty();
}

// The turn goes to the waiting programs in the order they asked for it, however often each looks
// whether it came; a program that gives up, or runs a statement while it waits, holds nobody up.
TEST_F(PgConnection, TheWriteTurnGoesToTheWaitingProgramsInTheOrderTheyAsked)
{
    std::vector<std::unique_ptr<jet::Workspace>> spaces;
    std::vector<jet::DatabasePtr> programs;
    std::vector<QString> operators;
    for (int i = 0; i < 4; ++i) {
        operators.push_back(QStringLiteral("%1_waiter%2").arg(operatorName).arg(i));
        jet::setServerOperator(operators.back());
        spaces.push_back(jet::createWorkspace());
        programs.push_back(spaces.back()->openDatabase(name));
    }
    jet::setServerOperator(QString());
    const auto join = [&](int i) {
        EXPECT_FALSE(jet::tryWriteTurn(*programs[size_t(i)], operators[size_t(i)]));
        jet::joinWriteTurnQueue(*programs[size_t(i)], operators[size_t(i)]);
        QElapsedTimer clock;
        clock.start();
        while (!waitsInQueue(*admin, operators[size_t(i)]) && !clock.hasExpired(10000))
            QThread::msleep(5);
        EXPECT_TRUE(waitsInQueue(*admin, operators[size_t(i)])) << i;
    };
    const auto came = [&](int i, int waitMs) { return jet::writeTurnCame(*programs[size_t(i)], waitMs); };

    ASSERT_TRUE(jet::tryWriteTurn(*db, operatorName));
    join(3); // gives up below, while it waits
    join(2);
    join(1);
    join(0); // runs a statement below while it waits: it asks again, behind the others
    jet::leaveWriteTurnQueue(*programs[3]);
    EXPECT_EQ(programs[0]->scalar(QStringLiteral("SELECT Count(*) FROM t")).toInt(), 1);
    EXPECT_FALSE(came(0, 0));
    EXPECT_FALSE(came(2, 0));
    jet::endWriteTurn(*db);

    for (const int next : {2, 1, 0}) {
        SCOPED_TRACE(next);
        for (const int other : {0, 1, 2}) {
            if (other != next) {
                EXPECT_FALSE(came(other, 20));
            }
        }
        EXPECT_TRUE(came(next, 5000));
        EXPECT_EQ(jet::writeTurnHolder(*admin), operators[size_t(next)]);
        jet::endWriteTurn(*programs[size_t(next)]);
    }
    EXPECT_EQ(jet::writeTurnHolder(*admin), QString());

    // a turn that came before the program withdrew its request is given back with it
    ASSERT_TRUE(jet::tryWriteTurn(*db, operatorName));
    join(3);
    jet::endWriteTurn(*db);
    QElapsedTimer clock;
    clock.start();
    while (jet::writeTurnHolder(*admin) != operators[3] && !clock.hasExpired(10000))
        QThread::msleep(5);
    jet::leaveWriteTurnQueue(*programs[3]);
    EXPECT_EQ(jet::writeTurnHolder(*admin), QString());
    EXPECT_TRUE(jet::tryWriteTurn(*db, operatorName));
    jet::endWriteTurn(*db);
}

} // namespace pgconnection_test
