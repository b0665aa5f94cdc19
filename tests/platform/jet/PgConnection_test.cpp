// A server book whose session the server ended (a terminated backend, a restart): outside a transaction
// the next statement connects again to the same book and goes on, with the statements it prepared
// before; inside one the write is refused whole, and the statement after the rollback connects again.
// Needs a running test server named by CORVANE_TEST_PG (tests/support/pg-server.sh); skips without one.
#include "JetTestFixture.h"

#include "platform/jet/PgEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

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

} // namespace pgconnection_test
