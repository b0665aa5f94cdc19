// Copies of a whole server database, as the test fixtures make their books: the copy holds the book
// as it was (rows, counters, keys, saved queries) and goes its own way afterwards. Needs the test server
// (CORVANE_TEST_PG); skips without one.
#include "JetTestFixture.h"

#include "platform/jet/PgServerDatabases.h"
#include "platform/jet/ServerBookName.h"

#include <QCoreApplication>

namespace pgdatabases_test {

// Runs one scenario against a live PostgreSQL server: build a small book, copy its database,
// change the copy, then check both sides and drop the copy. Database names come from database(),
// which also records them in made, and TearDown drops whatever is recorded there. Because
// made.last() is the newest name, the test can use it for the copy as long as no further name is
// requested.
class PgServerDatabases : public jettest::JetFixture {
protected:
    void SetUp() override
    {
        server = qEnvironmentVariable("CORVANE_TEST_PG");
        if (server.isEmpty())
            GTEST_SKIP() << "CORVANE_TEST_PG is not set: no PostgreSQL server to test against (tests/support/pg-server.sh)";
        ws = jet::createWorkspace();
    }
    void TearDown() override
    {
        // The base teardown goes first because PostgreSQL refuses a plain drop while sessions are
        // still connected to the database.
        JetFixture::TearDown();
        for (const QString& database : made)
            jet::dropServerDatabase(server, database);
    }

    QString database(const char* kind)
    {
        // The process id keeps parallel runs apart, but the same kind used twice in one process
        // gives the same name. Recording happens before creation, so a half-finished creation is
        // still dropped.
        made << QStringLiteral("corvane_dbtest_%1_%2").arg(QLatin1String(kind)).arg(QCoreApplication::applicationPid());
        return made.last();
    }
    static QString book(const QString& inDatabase) { return jet::serverBookName(inDatabase, QStringLiteral("账套")); }

    QString server;
    QStringList made;
};

TEST_F(PgServerDatabases, ACopyHoldsTheBookAsItWasAndGoesItsOwnWay)
{
    const QString original = jet::createServerDatabase(server, database("t"));
    {
        auto db = ws->createDatabase(book(original));
        jet::Field id;
        id.name = QStringLiteral("ID");
        id.type = jet::dbLong;
        id.autoIncrement = true;
        jet::Field name;
        name.name = QStringLiteral("名称");
        name.type = jet::dbText;
        name.size = 10;
        db->createTable(QStringLiteral("凭证"), {id, name});
        db->execute(QStringLiteral("CREATE UNIQUE INDEX ix_name ON [凭证] ([名称])"));
        db->execute(QStringLiteral("INSERT INTO [凭证] ([名称]) VALUES ('甲')"));
        db->execute(QStringLiteral("INSERT INTO [凭证] ([名称]) VALUES ('乙')"));
        db->createQueryDef(QStringLiteral("名称表"), QStringLiteral("SELECT [名称] FROM [凭证] WHERE [名称] <> '甲'"));
        // Closed before copying, since PostgreSQL will not use a database as a template while
        // others are connected to it.
        db->close();
    }
    const QString copy = jet::copyServerDatabase(server, jet::ServerBookName::parse(original)->database, database("c"));
    EXPECT_EQ(jet::ServerBookName::parse(copy)->database, made.last());

    auto db = ws->openDatabase(book(copy));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM [名称表]"), db), QStringList{QStringLiteral("乙")});
    db->execute(QStringLiteral("INSERT INTO [凭证] ([名称]) VALUES ('丙')"));
    // ID 3 for the new row shows that the counter continued after the copied 1 and 2.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, [名称] FROM [凭证]"), db),
              (QStringList{QStringLiteral("1|甲"), QStringLiteral("2|乙"), QStringLiteral("3|丙")}));
    try {
        db->execute(QStringLiteral("INSERT INTO [凭证] ([名称]) VALUES ('甲')"));
        ADD_FAILURE() << "the copy lost the unique key";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3022);
    }
    db->close();

    auto first = ws->openDatabase(book(original), true);
    // Still 2, as 丙 went into the copy alone.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM [凭证]"), first), QStringList{QStringLiteral("2")});
    first->close();

    // The name stays in made, so TearDown drops it a second time.
    jet::dropServerDatabase(server, made.last());
    try {
        ws->openDatabase(book(copy));
        ADD_FAILURE() << "the dropped copy still opens";
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3151);
        EXPECT_EQ(e.description(), QStringLiteral("不能连接数据库服务器（账套“账套”）。")) << "a book is a 账套 in every window";
    }
}

} // namespace pgdatabases_test
