// Translations outlive their connection and are shared by files of the same schema: a statement must
// still be translated against the schema of the file it runs on, after the schema changed, and with
// the connection's own names for attached files.
#include "JetTestFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

using namespace Qt::StringLiterals;

constexpr int kFieldTooSmall = 3163;

class SchemaTranslations : public jettest::JetFixture {
protected:
    jet::DatabasePtr makeFile(const QString& name, int width)
    {
        auto file = ws->createDatabase(env.path(name));
        file->execute(u"CREATE TABLE t (a TEXT(%1), n LONG)"_s.arg(width));
        return file;
    }

    // The number of the error a six-character text into t.a raises (0 when it is stored), by a
    // statement and by a prepared statement of the same text.
    static std::pair<int, int> sixCharacters(const jet::DatabasePtr& on)
    {
        const auto numberOf = [](const std::function<void()>& write) {
            try {
                write();
                return 0;
            } catch (const jet::JetError& e) {
                return e.number();
            }
        };
        return {numberOf([&] { on->execute(u"INSERT INTO t (a, n) VALUES ('abcdef', 1)"_s); }),
                numberOf([&] { on->prepare(u"INSERT INTO t (a, n) VALUES ('', 0)"_s)->execute({u"abcdef"_s, 2}); })};
    }
};

TEST_F(SchemaTranslations, EachFileIsTranslatedAgainstItsOwnSchema)
{
    // the same statements, first on the file that takes them, then on the one whose column is narrower,
    // and the other way round
    auto wide = makeFile(u"wide.qpl"_s, 10), narrow = makeFile(u"narrow.qpl"_s, 3);
    EXPECT_EQ(sixCharacters(wide), std::make_pair(0, 0));
    EXPECT_EQ(sixCharacters(narrow), std::make_pair(kFieldTooSmall, kFieldTooSmall));

    auto narrowFirst = makeFile(u"narrow2.qpl"_s, 4), wideAfter = makeFile(u"wide2.qpl"_s, 12);
    EXPECT_EQ(sixCharacters(narrowFirst), std::make_pair(kFieldTooSmall, kFieldTooSmall));
    EXPECT_EQ(sixCharacters(wideAfter), std::make_pair(0, 0));
}

TEST_F(SchemaTranslations, AChangedSchemaIsTranslatedAgain)
{
    jet::Field narrower;
    narrower.name = u"a"_s;
    narrower.type = jet::dbText;
    narrower.size = 3;
    const QString path = env.path(u"changed.qpl"_s);
    const struct Case {
        const char* how;
        std::function<jet::DatabasePtr(jet::DatabasePtr)> narrow; // takes the open file, gives the file to try
    } cases[] = {
        {"by the connection itself", [&](jet::DatabasePtr file) {
             file->changeFieldType(u"t"_s, narrower);
             return file;
         }},
        {"by another workspace while the file was closed", [&](jet::DatabasePtr file) {
             file->close();
             file.reset();
             {
                 auto other = jet::createWorkspace();
                 other->openDatabase(path)->changeFieldType(u"t"_s, narrower);
             }
             return ws->openDatabase(path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QFile::remove(path);
        auto file = makeFile(u"changed.qpl"_s, 10);
        ASSERT_EQ(sixCharacters(file), std::make_pair(0, 0));
        file = c.narrow(file);
        EXPECT_EQ(sixCharacters(file), std::make_pair(kFieldTooSmall, kFieldTooSmall));
        file->close();
    }
}

TEST_F(SchemaTranslations, AChangeRolledBackTakesItsTranslationsWithIt)
{
    auto file = makeFile(u"rolled.qpl"_s, 10);
    jet::Field narrower;
    narrower.name = u"a"_s;
    narrower.type = jet::dbText;
    narrower.size = 3;
    ws->beginTrans();
    file->changeFieldType(u"t"_s, narrower);
    EXPECT_EQ(sixCharacters(file), std::make_pair(kFieldTooSmall, kFieldTooSmall));
    ws->rollback();
    EXPECT_EQ(sixCharacters(file), std::make_pair(0, 0));
}

TEST_F(SchemaTranslations, AnExternalFileIsNamedAsThisConnectionAttachedIt)
{
    const QString x = env.path(u"x.mdl"_s), y = env.path(u"y.mdl"_s);
    for (const QString& path : {x, y}) {
        auto external = ws->createDatabase(path);
        external->execute(u"CREATE TABLE names (name TEXT(10))"_s);
        external->execute(u"INSERT INTO names VALUES ('%1')"_s.arg(QFileInfo(path).baseName()));
        external->close();
    }
    const auto fromFile = [](const QString& path) { return u"SELECT name FROM names IN '%1'"_s.arg(path); };
    // the first file attaches x before y, the second (of the same schema) y first
    auto first = makeFile(u"first.qpl"_s, 10), second = makeFile(u"second.qpl"_s, 10);
    EXPECT_EQ(rows(fromFile(x), first), QStringList{u"x"_s});
    EXPECT_EQ(rows(fromFile(y), first), QStringList{u"y"_s});
    EXPECT_EQ(rows(fromFile(y), second), QStringList{u"y"_s});
    EXPECT_EQ(rows(fromFile(x), second), QStringList{u"x"_s});
}

} // namespace
