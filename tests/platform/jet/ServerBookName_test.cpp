// Server book names: what is read from a name, what is refused, and the one form names are written in.
#include "platform/jet/Jet.h"
#include "platform/jet/ServerBookName.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerBookName, ReadsEachPartOfABookName)
{
    struct Case {
        const char* name;
        QString host;
        int port;
        QString database;
        QString user;
        QString schema;
    };
    const Case cases[] = {
        {"postgresql://corvane@db1:5433/books?schema=abc", QStringLiteral("db1"), 5433, QStringLiteral("books"),
         QStringLiteral("corvane"), QStringLiteral("abc")},
        {"postgresql://db1/books?schema=%E6%80%BB%E5%85%AC%E5%8F%B8", QStringLiteral("db1"), 0, QStringLiteral("books"), {},
         QStringLiteral("总公司")},
        {"postgresql://%2Ftmp%2Fpg:54333/corvane_test?schema=t1", QStringLiteral("/tmp/pg"), 54333,
         QStringLiteral("corvane_test"), {}, QStringLiteral("t1")},
        // the libpq form a test server is given in: host, port and user as parameters
        {"postgresql:///corvane_test?host=/tmp/pg-x&port=54333&user=corvane", QStringLiteral("/tmp/pg-x"), 54333,
         QStringLiteral("corvane_test"), QStringLiteral("corvane"), {}},
        {"postgres://u@h/d?schema=a%26b", QStringLiteral("h"), 0, QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("a&b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto name = jet::ServerBookName::parse(QString::fromUtf8(c.name));
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(name->host, c.host);
        EXPECT_EQ(name->port, c.port);
        EXPECT_EQ(name->database, c.database);
        EXPECT_EQ(name->user, c.user);
        EXPECT_EQ(name->schema, c.schema);
        EXPECT_TRUE(jet::isServerBook(QString::fromUtf8(c.name)));
    }
}

TEST(ServerBookName, RefusesFilesPasswordsAndBrokenNames)
{
    for (const char* text : {"/home/a/公司.qpl", "公司.qpl", "postgresql://u:secret@h/d?schema=a",
                             "postgresql://h/d?schema=a&password=secret", "postgresql://h?schema=a",
                             "postgresql://h:99999/d", "postgresql://h:x/d"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(jet::ServerBookName::parse(QString::fromUtf8(text)).has_value());
    }
    EXPECT_FALSE(jet::isServerBook(QStringLiteral("/srv/postgresql/公司.qpl")));
}

TEST(ServerBookName, WritesOneFormThatReadsBackTheSame)
{
    jet::ServerBookName name;
    name.host = QStringLiteral("/run/postgresql");
    name.port = 5432;
    name.database = QStringLiteral("账务");
    name.user = QStringLiteral("会计");
    name.schema = QStringLiteral("总公司 2024");
    const QString text = name.toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("postgresql://")));
    EXPECT_TRUE(text.contains(QStringLiteral("@%2Frun%2Fpostgresql:5432/"))) << text.toStdString();
    const auto back = jet::ServerBookName::parse(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->toString(), text);
    EXPECT_EQ(back->schema, name.schema);
    EXPECT_EQ(back->host, name.host);
    EXPECT_EQ(back->database, name.database);
    // the libpq form names the same book in the canonical form
    EXPECT_EQ(jet::ServerBookName::parse(QStringLiteral("postgresql:///d?host=h&port=5&user=u&schema=s"))->toString(),
              QStringLiteral("postgresql://u@h:5/d?schema=s"));
}

TEST(ServerBookName, CaptionNamesTheServerWithoutTheSocketFolder)
{
    EXPECT_EQ(jet::ServerBookName::parse(QStringLiteral("postgresql://db1:5432/books?schema=a"))->serverCaption(),
              QStringLiteral("db1:5432/books"));
    EXPECT_EQ(jet::ServerBookName::parse(QStringLiteral("postgresql://%2Ftmp%2Fpg/books?schema=a"))->serverCaption(),
              QStringLiteral("本机/books"));
}

} // namespace
