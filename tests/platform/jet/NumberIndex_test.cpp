// The largest number among stored number texts, read through its index: the same figure as the
// dialect's Max(Val(...)) for every kind of text, and a file that plain SQLite still writes and checks.
#include "JetTestFixture.h"

#include "platform/jet/DatabaseFile.h"
#include "platform/jet/NumberIndex.h"
#include "support/TestEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <sqlite3.h>

using jettest::JetFixture;

namespace {

class NumberIndex : public JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        fill();
    }

    void fill()
    {
        db->execute(u"CREATE TABLE xpzk (ue TEXT(10), Fgroup TEXT(10), Fnum TEXT(50))"_qs);
        // month, word, number: plain digits, leading zeros, blanks, signs, decimals, an exponent, Null
        const char* const rows[][3] = {
            {"1", "记", "7"},   {"1", "记", "12"},   {"1", "记", "0009"},  {"1", "收", "40"},   {"01", "记", "13"},
            {"2", "记", "9"},   {"2", "记", "1e2"},  {"2", "记", " 15"},   {"2", "记", ""},     {"3", "记", "-4"},
            {"3", "记", "2.5"}, {"3", "记", "-1 2"}, {"4", "记", nullptr}, {"5", "记", "0"},    {"5", "记", "abc"},
        };
        for (const auto& row : rows)
            db->execute(u"INSERT INTO xpzk VALUES ('%1', '%2', %3)"_qs.arg(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]),
                                                                            row[2] ? u"'%1'"_qs.arg(QString::fromUtf8(row[2])) : u"Null"_qs));
    }

    QVariant largest(const QStringList& months, const QString& word)
    {
        return jet::largestNumber(*db, u"xpzk"_qs, {{u"ue"_qs, months}, {u"Fgroup"_qs, {word}}}, u"Fnum"_qs);
    }

    QVariant byDialect(const QStringList& months, const QString& word)
    {
        return db->scalar(u"SELECT Max(Val([Fnum])) FROM [xpzk] WHERE [ue] IN ('%1') AND [Fgroup]='%2'"_qs.arg(months.join(u"','"_qs), word));
    }

    // Before and after the indexes are made, every month and word gives the dialect's Max(Val()).
    void expectValsMaximum();
};

// The same rows on a server book, where the two indexes are the server's own.
class NumberIndexOnServer : public NumberIndex {
protected:
    void SetUp() override
    {
        const QString server = qEnvironmentVariable("CORVANE_TEST_PG");
        if (server.isEmpty())
            GTEST_SKIP() << "CORVANE_TEST_PG is not set: no PostgreSQL server to test against (tests/support/pg-server.sh)";
        static int serial = 0;
        ws = jet::createWorkspace();
        const QString book = jet::serverBookName(server, u"numberindex_%1_%2"_qs.arg(QCoreApplication::applicationPid()).arg(++serial));
        testsupport::dropServerBookAfterTest(book);
        db = ws->createDatabase(book);
        fill();
    }
};

TEST_F(NumberIndex, LargestIsValsMaximumForEveryKindOfText)
{
    expectValsMaximum();
}

TEST_F(NumberIndexOnServer, LargestIsValsMaximumForEveryKindOfText)
{
    expectValsMaximum();
    jet::createNumberIndex(*db, u"xpzk"_qs, {u"ue"_qs, u"Fgroup"_qs}, u"Fnum"_qs); // a second time changes nothing
    db->execute(u"INSERT INTO xpzk VALUES ('1', '记', '250')"_qs);
    db->execute(u"UPDATE xpzk SET Fnum='3e3' WHERE ue='2' AND Fnum='9'"_qs);
    EXPECT_DOUBLE_EQ(largest({u"1"_qs}, u"记"_qs).toDouble(), 250);
    EXPECT_DOUBLE_EQ(largest({u"2"_qs}, u"记"_qs).toDouble(), 3000);
}

void NumberIndex::expectValsMaximum()
{
    const std::pair<QStringList, QString> keys[] = {
        {{u"1"_qs, u"01"_qs}, u"记"_qs}, // plain numbers over the padded month too: 13
        {{u"1"_qs}, u"收"_qs},           // another word
        {{u"2"_qs}, u"记"_qs},           // an exponent beyond every plain number: 100
        {{u"3"_qs}, u"记"_qs},           // only texts Val reads apart: 2.5
        {{u"4"_qs}, u"记"_qs},           // Null only
        {{u"5"_qs}, u"记"_qs},           // zero beside a text that reads as 0
        {{u"6"_qs}, u"记"_qs},           // no rows
    };
    for (bool indexed : {false, true}) {
        if (indexed)
            jet::createNumberIndex(*db, u"xpzk"_qs, {u"ue"_qs, u"Fgroup"_qs}, u"Fnum"_qs);
        for (const auto& [months, word] : keys) {
            const QVariant expected = byDialect(months, word);
            const QVariant found = largest(months, word);
            EXPECT_EQ(found.isValid(), expected.isValid()) << months.join(u',').toStdString() << " indexed " << indexed;
            if (expected.isValid()) {
                EXPECT_DOUBLE_EQ(found.toDouble(), expected.toDouble()) << months.join(u',').toStdString() << " indexed " << indexed;
            }
        }
    }
    EXPECT_DOUBLE_EQ(largest({u"1"_qs, u"01"_qs}, u"记"_qs).toDouble(), 13);
    EXPECT_DOUBLE_EQ(largest({u"2"_qs}, u"记"_qs).toDouble(), 100);
    EXPECT_FALSE(largest({u"6"_qs}, u"记"_qs).isValid());
}

TEST_F(NumberIndex, NewRowsCountAndTheFileStaysWritableWithoutTheProgramsFunctions)
{
    jet::createNumberIndex(*db, u"xpzk"_qs, {u"ue"_qs, u"Fgroup"_qs}, u"Fnum"_qs);
    jet::createNumberIndex(*db, u"xpzk"_qs, {u"ue"_qs, u"Fgroup"_qs}, u"Fnum"_qs); // a second time changes nothing
    db->execute(u"INSERT INTO xpzk VALUES ('1', '记', '250')"_qs);
    db->execute(u"UPDATE xpzk SET Fnum='3e3' WHERE ue='2' AND Fnum='9'"_qs);
    EXPECT_DOUBLE_EQ(largest({u"1"_qs}, u"记"_qs).toDouble(), 250);
    EXPECT_DOUBLE_EQ(largest({u"2"_qs}, u"记"_qs).toDouble(), 3000);
    db->close();

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(env.path(u"book.qpl"_qs)).constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, "INSERT INTO xpzk VALUES ('1', 'x', ' 7'); UPDATE xpzk SET Fnum = '8' WHERE Fnum = '7'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(raw);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(raw);
}

} // namespace

// A book copied onto a server takes the indexes of whole columns; the number index is the file
// engine's own and would be an empty column there.
TEST_F(NumberIndex, TheFilesIndexListLeavesTheNumberIndexOut)
{
    db->execute(u"CREATE INDEX xpzk_month ON xpzk (ue, Fgroup)"_qs);
    jet::createNumberIndex(*db, u"xpzk"_qs, {u"ue"_qs, u"Fgroup"_qs}, u"Fnum"_qs);
    const std::vector<jet::FileIndex> indexes = jet::indexesOfFile(db->name());
    ASSERT_EQ(indexes.size(), 1u);
    EXPECT_TRUE(indexes[0].name.endsWith(u"xpzk_month"_qs)) << indexes[0].name.toStdString();
    EXPECT_EQ(indexes[0].columns, (QStringList{u"ue"_qs, u"Fgroup"_qs}));
}
