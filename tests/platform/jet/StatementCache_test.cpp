// The translations both engines keep per statement shape: a value bound as a parameter shares the
// translation, a value written into the translated text gets its own, and a full cache starts again.
#include "platform/jet/StatementCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// What an engine keeps of a translation, reduced to what the cache reads.
struct Translation {
    struct {
        std::vector<int> boundLiterals;
    } plan;
    int serial = 0;
};

class StatementCacheTest : public ::testing::Test {
protected:
    // Every literal is bound except those listed (ordinals the "translation" writes into its text).
    std::shared_ptr<Translation> lookup(const QString& sql, std::vector<int> inlined = {})
    {
        tokens_.push_back(jet::sql::tokenize(texts_.emplace_back(sql)));
        const jet::sql::TokenList& tokens = tokens_.back();
        return cache.lookup(
            tokens,
            [&] {
                auto t = std::make_shared<Translation>();
                for (int ordinal = 0; ordinal < tokens.literalCount; ++ordinal)
                    if (std::find(inlined.begin(), inlined.end(), ordinal) == inlined.end())
                        t->plan.boundLiterals.push_back(ordinal);
                t->serial = ++translations;
                return t;
            },
            [&] {
                ++fullTimes;
                cache.clear();
            });
    }

    jet::StatementCache<Translation> cache;
    int translations = 0;
    int fullTimes = 0;

private:
    std::list<QString> texts_; // the tokens view their statement's text
    std::list<jet::sql::TokenList> tokens_;
};

TEST_F(StatementCacheTest, BoundValuesShareATranslationAndWrittenValuesGetTheirOwn)
{
    const auto first = lookup(u"SELECT * FROM t WHERE a = 'x' AND b LIKE 'p*'"_s, {1});
    struct Case {
        QString sql;
        bool sameAsFirst;
    } const cases[] = {
        {u"SELECT * FROM t WHERE a = 'y' AND b LIKE 'p*'"_s, true},   // only the bound value differs
        {u"SELECT *  FROM t\n WHERE a='z' AND b LIKE 'p*'"_s, true}, // spacing
        {u"SELECT * FROM t WHERE a = 'x' AND b LIKE 'q?'"_s, false},  // the written pattern differs
        {u"SELECT * FROM t WHERE a = 1 AND b LIKE 'p*'"_s, false},    // a number where a text stood
        {u"SELECT * FROM u WHERE a = 'x' AND b LIKE 'p*'"_s, false},  // another table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(lookup(c.sql, {1}) == first, c.sameAsFirst);
    }
    // the pattern's own translation is kept too
    EXPECT_EQ(lookup(u"SELECT * FROM t WHERE a = 'w' AND b LIKE 'q?'"_s, {1}), lookup(u"SELECT * FROM t WHERE a = 'v' AND b LIKE 'q?'"_s, {1}));
    EXPECT_EQ(fullTimes, 0);
}

TEST_F(StatementCacheTest, AFullCacheIsClearedOnceAndKeepsTheNewTranslation)
{
    const int limit = jet::StatementCache<Translation>::kMaxStatements;
    for (int i = 0; i < limit; ++i)
        lookup(u"SELECT c%1 FROM t WHERE a = 'x'"_s.arg(i));
    EXPECT_EQ(fullTimes, 0);
    EXPECT_EQ(lookup(u"SELECT c0 FROM t WHERE a = 'y'"_s)->serial, 1);

    const auto overflow = lookup(u"SELECT d FROM t"_s);
    EXPECT_EQ(fullTimes, 1);
    EXPECT_EQ(lookup(u"SELECT d FROM t"_s), overflow);
    EXPECT_GT(lookup(u"SELECT c0 FROM t WHERE a = 'z'"_s)->serial, limit) << "the old translations were dropped";
}

} // namespace
