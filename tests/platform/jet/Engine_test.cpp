// The engine's workspace, transactions, recordsets, external files and the workgroup check.
#include "JetTestFixture.h"

#include "platform/jet/MemoryRelease.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <vector>

using jettest::JetFixture;

namespace {

class Engine : public JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        db->execute(u"CREATE TABLE kehu (code TEXT(10) CONSTRAINT pk PRIMARY KEY, name TEXT(20), amt CURRENCY, ok BIT, d DATETIME)"_qs);
        for (const char* s : {"('03', '丙', 1.5, True, #2024-1-2#)", "('01', '甲', 2, False, Null)", "('02', '乙', Null, True, Null)"})
            db->execute(u"INSERT INTO kehu VALUES "_qs + QString::fromUtf8(s));
    }
    int count(const jet::DatabasePtr& on, const QString& table)
    {
        return on->scalar(u"SELECT Count(*) FROM "_qs + table).toInt();
    }
};

TEST_F(Engine, NestedCommitInsideAnOuterRollbackLeavesNothing)
{
    ws->beginTrans();
    db->execute(u"INSERT INTO kehu (code) VALUES ('04')"_qs);
    ws->beginTrans();
    db->execute(u"INSERT INTO kehu (code) VALUES ('05')"_qs);
    ws->commitTrans();
    EXPECT_EQ(ws->transactionLevel(), 1);
    EXPECT_EQ(count(db, u"kehu"_qs), 5);
    ws->rollback();
    EXPECT_EQ(ws->transactionLevel(), 0);
    EXPECT_EQ(count(db, u"kehu"_qs), 3);
}

TEST_F(Engine, InnerRollbackUndoesOnlyTheInnerLevel)
{
    ws->beginTrans();
    db->execute(u"INSERT INTO kehu (code) VALUES ('04')"_qs);
    ws->beginTrans();
    db->execute(u"DELETE FROM kehu"_qs);
    ws->rollback();
    ws->commitTrans();
    EXPECT_EQ(count(db, u"kehu"_qs), 4);
    EXPECT_THROW(ws->commitTrans(), jet::JetError);
}

TEST_F(Engine, RollbackCoversEveryDatabaseOfTheWorkspace)
{
    auto second = ws->createDatabase(env.path(u"second.qpl"_qs));
    second->execute(u"CREATE TABLE t (x LONG)"_qs);
    ws->beginTrans();
    db->execute(u"DELETE FROM kehu"_qs);
    second->execute(u"INSERT INTO t VALUES (1)"_qs);
    // a database opened inside the transaction joins it
    auto third = ws->openDatabase(env.path(u"second.qpl"_qs).replace(u"second"_qs, u"second"_qs));
    ws->rollback();
    EXPECT_EQ(count(db, u"kehu"_qs), 3);
    EXPECT_EQ(count(second, u"t"_qs), 0);
    third->close();

    auto late = ws->createDatabase(env.path(u"late.qpl"_qs));
    late->execute(u"CREATE TABLE t (x LONG)"_qs);
    ws->beginTrans();
    ws->beginTrans();
    auto joined = ws->openDatabase(env.path(u"late.qpl"_qs));
    joined->execute(u"INSERT INTO t VALUES (1)"_qs);
    ws->commitTrans();
    ws->rollback();
    EXPECT_EQ(count(late, u"t"_qs), 0);
}

TEST_F(Engine, TheSameFileOpenedTwiceSharesTheTransaction)
{
    auto again = ws->openDatabase(db->name());
    ws->beginTrans();
    db->execute(u"DELETE FROM kehu WHERE code = '01'"_qs);
    EXPECT_EQ(again->execute(u"DELETE FROM kehu WHERE code = '02'"_qs), 1); // no wait for the other's lock
    ws->rollback();
    again->close();
    EXPECT_TRUE(db->isOpen()); // closed only with its last holder
    EXPECT_EQ(count(db, u"kehu"_qs), 3);
}

// A job that read rows earlier trusts them while the stamp stands: it must move on any change of a row,
// through this connection or another program's, and only then.
TEST_F(Engine, TheChangeStampMovesOnEveryWriteAndOnlyThen)
{
    const auto before = db->changeStamp();
    ASSERT_TRUE(before);
    db->openRecordset(u"SELECT * FROM kehu"_qs)->close();
    db->scalar(u"SELECT Count(*) FROM kehu"_qs);
    EXPECT_EQ(db->changeStamp(), before);

    db->execute(u"UPDATE kehu SET name = '丁' WHERE code = '01'"_qs);
    const auto afterOwnWrite = db->changeStamp();
    EXPECT_NE(afterOwnWrite, before);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db->name()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE kehu SET name = '戊' WHERE code = '02'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    const auto afterOtherWrite = db->changeStamp();
    EXPECT_NE(afterOtherWrite, afterOwnWrite);
    EXPECT_EQ(db->changeStamp(), afterOtherWrite);
}

TEST_F(Engine, SnapshotNavigationAndValues)
{
    auto rs = db->openRecordset(u"SELECT * FROM kehu"_qs);
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->field(u"CODE"_qs).toString(), u"03"_qs); // table order, field names without case
    EXPECT_EQ(rs->field(u"amt"_qs).typeId(), QMetaType::Double);
    EXPECT_EQ(rs->field(u"ok"_qs).typeId(), QMetaType::Bool);
    EXPECT_EQ(rs->field(u"d"_qs).toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    EXPECT_EQ(rs->fieldType(2), jet::dbCurrency);
    db->execute(u"INSERT INTO kehu (code, d) VALUES ('t', '2005-3-7')"_qs); // a date text written by SQL
    EXPECT_EQ(db->scalar(u"SELECT d FROM kehu WHERE code = 't'"_qs).toDateTime(), QDateTime(QDate(2005, 3, 7), QTime(0, 0)));
    db->execute(u"DELETE FROM kehu WHERE code = 't'"_qs);
    EXPECT_EQ(rs->fieldType(3), jet::dbBoolean);
    rs->moveLast();
    EXPECT_EQ(rs->field(0).toString(), u"02"_qs);
    EXPECT_FALSE(rs->field(u"amt"_qs).isValid());
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->field(0), jet::JetError);
    try {
        rs->moveNext();
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3021);
    }
    rs->move(-2);
    EXPECT_EQ(rs->field(0).toString(), u"01"_qs);
    try {
        rs->field(u"nosuch"_qs);
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3265);
    }
    EXPECT_THROW(rs->edit(), jet::JetError); // a snapshot is read-only

    auto empty = db->openRecordset(u"SELECT * FROM kehu WHERE code = 'x'"_qs);
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->bof());
    EXPECT_EQ(empty->recordCount(), 0);
    EXPECT_THROW(empty->moveFirst(), jet::JetError);
}

// Held rows keep every value as stored: Null apart from the empty text, whole numbers of any size,
// texts short and long (a row longer than a storage block included), and values written back.
TEST_F(Engine, HeldRowsKeepEveryKindOfValueExactly)
{
    db->execute(u"CREATE TABLE v (n LONG, r DOUBLE, t TEXT(255), m MEMO)"_qs);
    const QString longMemo(40000, QChar(u'账'));
    const QString longText = QString(200, QChar(u'摘'));
    db->execute(u"INSERT INTO v VALUES (Null, Null, Null, Null)"_qs);
    db->execute(u"INSERT INTO v VALUES (0, 0, '', '')"_qs);
    db->execute(u"INSERT INTO v VALUES (-1, -0.5, 'a', 'b')"_qs);
    db->execute(u"INSERT INTO v VALUES (9007199254740993, 1E300, '%1', '%2')"_qs.arg(longText, longMemo));
    db->execute(u"INSERT INTO v VALUES (-9223372036854775807, 2.5, 'z', Null)"_qs);
    const QStringList expected = {u"<null>|<null>|<null>|<null>"_qs, u"0|0||"_qs, u"-1|-0.5|a|b"_qs,
                                  u"9007199254740993|1e+300|"_qs + longText + u'|' + longMemo, u"-9223372036854775807|2.5|z|<null>"_qs};
    EXPECT_EQ(rows(u"SELECT n, r, t, m FROM v"_qs), expected);

    auto rs = db->openRecordset(u"SELECT n, t, m FROM v"_qs, jet::dbOpenDynaset);
    rs->move(3);
    rs->edit();
    rs->setField(u"t"_qs, QString());
    rs->setField(u"m"_qs, u"短"_qs);
    rs->update();
    EXPECT_EQ(rs->field(u"n"_qs).toLongLong(), 9007199254740993LL);
    EXPECT_EQ(rs->field(u"t"_qs).toString(), QString());
    EXPECT_EQ(rs->field(u"m"_qs).toString(), u"短"_qs);
    rs->movePrevious();
    EXPECT_EQ(rs->field(u"t"_qs).toString(), u"a"_qs);
    rs->moveNext();
    rs->moveNext();
    EXPECT_EQ(rs->field(u"n"_qs).toLongLong(), -9223372036854775807LL);
}

// Memory given back after a large read is only what no open result holds: a result still open reads
// whole, and the engine reads its pages and makes new results as before.
TEST_F(Engine, GivingMemoryBackKeepsOpenResultsAndLaterReadsWhole)
{
    db->execute(u"CREATE TABLE lines (n LONG, summary TEXT(255))"_qs);
    for (int n = 1; n <= 100; ++n)
        db->execute(u"INSERT INTO lines VALUES (%1, '第%1行 %2')"_qs.arg(n).arg(QString(n % 40 + 50, QChar(u'摘'))));
    for (int doubling = 0; doubling < 6; ++doubling) // 6,400 rows over several blocks
        db->execute(u"INSERT INTO lines SELECT n + (SELECT Max(n) FROM lines), summary & n FROM lines"_qs);
    const QString sql = u"SELECT n, summary FROM lines ORDER BY n"_qs;
    const QStringList expected = rows(sql);
    ASSERT_EQ(expected.size(), 6400);

    auto open = db->openRecordset(sql);
    open->move(2999);
    db->openRecordset(sql).reset(); // its blocks go back to the pool
    jet::releaseCache(*db);
    jet::returnFreedMemory();
    QStringList read = expected.mid(0, 2999);
    for (; !open->eof(); open->moveNext())
        read << open->field(0).toString() + u'|' + open->field(1).toString();
    EXPECT_EQ(read, expected);
    EXPECT_EQ(rows(sql), expected);
    jet::returnFreedMemory(); // with nothing kept for reuse
    EXPECT_EQ(rows(sql), expected);
}

// Blocks beyond what the pool keeps ready are left for the system to take back when it wants memory:
// a large read that reuses them after another holds its own rows, not the other's bytes, and so does
// one after everything was given back.
TEST_F(Engine, ALargeReadAfterAnotherHoldsItsOwnRows)
{
    db->execute(u"CREATE TABLE pages (n LONG, body MEMO)"_qs);
    db->execute(u"INSERT INTO pages VALUES (1, '%1')"_qs.arg(QString(1500, QChar(u'账'))));
    for (int doubling = 0; doubling < 14; ++doubling) // 16,384 rows of 4.5 KB, over 64 MB held
        db->execute(u"INSERT INTO pages SELECT n + (SELECT Max(n) FROM pages), body FROM pages"_qs);
    constexpr qint64 kRows = 16384;
    const auto readsItsOwn = [&] {
        auto rs = db->openRecordset(u"SELECT n * 2, body & n FROM pages ORDER BY n DESC"_qs);
        qint64 n = kRows;
        for (; !rs->eof(); rs->moveNext(), --n) {
            const QString body = rs->field(1).toString();
            if (rs->field(0).toLongLong() != 2 * n || !body.endsWith(QString::number(n)) ||
                body.size() != 1500 + QString::number(n).size() || body.at(1499) != QChar(u'账'))
                return n;
        }
        return n; // 0 when every row was as stored
    };
    {
        auto first = db->openRecordset(u"SELECT n, body FROM pages ORDER BY n"_qs);
        first->moveLast();
        ASSERT_EQ(first->recordCount(), kRows);
    }
    EXPECT_EQ(readsItsOwn(), 0);
    EXPECT_EQ(readsItsOwn(), 0);
    jet::returnFreedMemory();
    EXPECT_EQ(readsItsOwn(), 0);
}

// A forward-only read gives what a snapshot of the same statement holds: the same rows in the same
// order, values of the same kinds, the same field names and, once read, the same field types.
TEST_F(Engine, ForwardOnlyReadsWhatASnapshotHolds)
{
    db->execute(u"CREATE TABLE rate (code TEXT(10), name TEXT(10))"_qs);
    db->execute(u"INSERT INTO rate VALUES ('01', 'r')"_qs);
    db->execute(u"INSERT INTO rate VALUES ('03', Null)"_qs);
    const QString statements[] = {
        u"SELECT * FROM kehu"_qs,                                    // table order, every kind of column
        u"SELECT code, name FROM kehu WHERE code >= '01'"_qs,        // through the key's index, still table order
        u"SELECT code, amt * 2, Val(code) FROM kehu ORDER BY Val(code) DESC"_qs, // computed columns
        u"SELECT IIf(amt Is Null, Null, 7) AS late, code FROM kehu ORDER BY code DESC"_qs, // first value after a Null
        u"SELECT * FROM kehu INNER JOIN rate ON kehu.code = rate.code ORDER BY kehu.code"_qs,
        u"SELECT code FROM kehu WHERE code = 'none'"_qs,
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(rows(sql, {}, jet::dbOpenForwardOnly), rows(sql));
        auto held = db->openRecordset(sql);
        auto forward = db->openRecordset(sql, jet::dbOpenForwardOnly);
        ASSERT_EQ(forward->fieldCount(), held->fieldCount());
        for (; !forward->eof(); forward->moveNext(), held->moveNext())
            for (int c = 0; c < held->fieldCount(); ++c) {
                const QVariant value = forward->field(c);
                EXPECT_EQ(value.typeId(), held->field(c).typeId()) << c;
                // a text's bytes, where the recordset keeps them, are the text's; a Null or a number has none
                if (const auto bytes = forward->fieldBytes(c)) {
                    if (value.typeId() == QMetaType::QString) {
                        EXPECT_EQ(QString::fromUtf8(*bytes), value.toString()) << c;
                    }
                } else if (value.typeId() == QMetaType::QString && !jet::isServerBook(db->name())) {
                    ADD_FAILURE() << "no bytes for the text of column " << c;
                }
                if (!value.isValid() || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) {
                    EXPECT_FALSE(forward->fieldBytes(c).has_value()) << c;
                }
                EXPECT_FALSE(held->fieldBytes(c).has_value());
            }
        for (int c = 0; c < held->fieldCount(); ++c) {
            EXPECT_EQ(forward->fieldName(c), held->fieldName(c));
            EXPECT_EQ(forward->fieldType(c), held->fieldType(c)) << c;
        }
    }
    auto joined = db->openRecordset(statements[4], jet::dbOpenForwardOnly);
    EXPECT_EQ(joined->field(u"[rate].[name]"_qs).toString(), u"r"_qs);
    EXPECT_EQ(joined->field(u"name"_qs).toString(), u"甲"_qs);
}

// It only moves on, and refuses what needs held rows; it counts the rows read so far.
TEST_F(Engine, ForwardOnlyMovesOnlyOnAndCannotBeEdited)
{
    const auto number = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const jet::JetError& e) {
            return e.number();
        }
        return 0;
    };
    auto rs = db->openRecordset(u"SELECT code FROM kehu ORDER BY code"_qs, jet::dbOpenForwardOnly);
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->absolutePosition(), 0);
    for (const auto& refused : std::vector<std::function<void()>>{[&] { rs->moveFirst(); }, [&] { rs->movePrevious(); },
                                                                  [&] { rs->moveLast(); }, [&] { rs->move(1); },
                                                                  [&] { rs->findFirst(u"code = '02'"_qs); }})
        EXPECT_EQ(number(refused), 3251);
    EXPECT_EQ(number([&] { rs->edit(); }), 3027);
    EXPECT_EQ(number([&] { rs->addNew(); }), 3027);
    EXPECT_EQ(number([&] { rs->remove(); }), 3027);
    EXPECT_EQ(rs->field(u"CODE"_qs).toString(), u"01"_qs);
    EXPECT_EQ(number([&] { rs->field(u"nosuch"_qs); }), 3265);
    rs->moveNext();
    rs->moveNext();
    EXPECT_EQ(rs->field(0).toString(), u"03"_qs);
    EXPECT_EQ(rs->recordCount(), 3);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->absolutePosition(), -1);
    EXPECT_EQ(number([&] { rs->field(0); }), 3021);
    EXPECT_EQ(number([&] { rs->moveNext(); }), 3021);

    auto empty = db->openRecordset(u"SELECT code FROM kehu WHERE code = 'x'"_qs, jet::dbOpenForwardOnly);
    EXPECT_TRUE(empty->eof());
    EXPECT_TRUE(empty->bof());
    EXPECT_EQ(empty->recordCount(), 0);

    auto closed = db->openRecordset(u"SELECT code FROM kehu"_qs, jet::dbOpenForwardOnly);
    closed->close();
    EXPECT_TRUE(closed->eof());
    EXPECT_EQ(number([&] { closed->moveNext(); }), 3420);
}

// A second pass over a set that may hold no rows: moveFirst keeps the engine's 3021 for an empty set,
// rewind leaves an empty set at its end and brings any other back to its first row.
TEST_F(Engine, RewindReadsASetAgainEvenWhenItIsEmpty)
{
    struct Case {
        const char* where;
        int rows;
    };
    const Case cases[] = {{"code = 'x'", 0}, {"code = '01'", 1}, {"code >= '01'", 3}};
    for (const Case& c : cases) {
        for (const int type : {jet::dbOpenSnapshot, jet::dbOpenDynaset}) {
            auto rs = db->openRecordset(u"SELECT code FROM kehu WHERE "_qs + QLatin1String(c.where), type);
            for (int pass = 0; pass < 2; ++pass) {
                rs->rewind();
                int seen = 0;
                for (; !rs->eof(); rs->moveNext())
                    ++seen;
                EXPECT_EQ(seen, c.rows) << c.where << " pass " << pass;
            }
            if (c.rows == 0) {
                try {
                    rs->moveFirst();
                    ADD_FAILURE() << "moveFirst on an empty set";
                } catch (const jet::JetError& e) {
                    EXPECT_EQ(e.number(), 3021);
                }
            }
        }
    }
}

// While one reading is under way, the same statement with other values, a held read of it, and
// writes all run beside it; afterwards the statement serves the next reading as before.
TEST_F(Engine, ForwardOnlyReadingsRunBesideOtherStatements)
{
    db->execute(u"CREATE TABLE seen (code TEXT(10))"_qs);
    const QString shape = u"SELECT code, name FROM kehu WHERE code >= '%1' ORDER BY code"_qs;
    auto first = db->openRecordset(shape.arg(u"01"_qs), jet::dbOpenForwardOnly);
    auto second = db->openRecordset(shape.arg(u"02"_qs), jet::dbOpenForwardOnly);
    QStringList read;
    for (; !first->eof(); first->moveNext()) {
        read << first->field(0).toString();
        if (!second->eof()) {
            read << second->field(1).toString();
            second->moveNext();
        }
        EXPECT_EQ(rows(shape.arg(u"03"_qs)), QStringList{u"03|丙"_qs});
        db->execute(u"INSERT INTO seen VALUES ('%1')"_qs.arg(first->field(0).toString()));
    }
    EXPECT_EQ(read, (QStringList{u"01"_qs, u"乙"_qs, u"02"_qs, u"丙"_qs, u"03"_qs}));
    EXPECT_EQ(rows(u"SELECT code FROM seen"_qs), (QStringList{u"01"_qs, u"02"_qs, u"03"_qs}));
    first.reset();
    second.reset();
    EXPECT_EQ(rows(shape.arg(u"02"_qs), {}, jet::dbOpenForwardOnly), (QStringList{u"02|乙"_qs, u"03|丙"_qs}));
    // a reading left open when its book closes refuses to go on
    auto open = db->openRecordset(shape.arg(u"01"_qs), jet::dbOpenForwardOnly);
    db->close();
    try {
        open->moveNext();
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3420);
    }
}

// A read through an index still gives the rows in table order, whichever way the rows are asked for.
TEST_F(Engine, ReadsThroughAnIndexKeepTableOrder)
{
    const QString filtered = u" FROM kehu WHERE code >= '01'"_qs; // the key's index yields 01, 02, 03
    EXPECT_EQ(rows(u"SELECT code"_qs + filtered), (QStringList{u"03"_qs, u"01"_qs, u"02"_qs}));
    EXPECT_EQ(rows(u"SELECT TOP 2 code"_qs + filtered), (QStringList{u"03"_qs, u"01"_qs}));
    EXPECT_EQ(db->scalar(u"SELECT code"_qs + filtered).toString(), u"03"_qs);
    EXPECT_EQ(rows(u"SELECT code"_qs + filtered + u" ORDER BY code"_qs), (QStringList{u"01"_qs, u"02"_qs, u"03"_qs}));
    db->execute(u"CREATE TABLE copied (code TEXT(10))"_qs);
    db->execute(u"INSERT INTO copied SELECT code"_qs + filtered);
    EXPECT_EQ(rows(u"SELECT code FROM copied"_qs), (QStringList{u"03"_qs, u"01"_qs, u"02"_qs}));
    db->createQueryDef(u"q"_qs, u"SELECT code"_qs + filtered);
    EXPECT_EQ(rows(u"SELECT * FROM q"_qs), (QStringList{u"03"_qs, u"01"_qs, u"02"_qs}));

    auto rs = db->openRecordset(u"SELECT code, name"_qs + filtered, jet::dbOpenDynaset);
    rs->moveNext();
    rs->edit();
    rs->setField(u"name"_qs, u"甲改"_qs); // the row of 01, written back by its own rowid
    rs->update();
    EXPECT_EQ(rows(u"SELECT code, name FROM kehu"_qs), (QStringList{u"03|丙"_qs, u"01|甲改"_qs, u"02|乙"_qs}));
}

TEST_F(Engine, ColumnsOfTheSameNameInAJoinAreToldApart)
{
    db->execute(u"CREATE TABLE rate (code TEXT(10), name TEXT(10))"_qs);
    db->execute(u"INSERT INTO rate VALUES ('01', 'r')"_qs);
    auto rs = db->openRecordset(u"SELECT * FROM kehu INNER JOIN rate ON kehu.code = rate.code"_qs);
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(u"kehu.name"_qs).toString(), u"甲"_qs);
    EXPECT_EQ(rs->field(u"[rate].[name]"_qs).toString(), u"r"_qs);
    EXPECT_EQ(rs->field(u"name"_qs).toString(), u"甲"_qs);
    EXPECT_EQ(rs->field(u"amt"_qs).toDouble(), 2.0);
    EXPECT_EQ(rs->field(u"kehu.amt"_qs).toDouble(), 2.0);
}

TEST_F(Engine, FindFirstAndNextWithCriteria)
{
    auto rs = db->openRecordset(u"SELECT code, name, ok FROM kehu"_qs);
    rs->findFirst(u"ok = True"_qs);
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field(0).toString(), u"03"_qs);
    rs->findNext(u"ok = True"_qs);
    EXPECT_EQ(rs->field(0).toString(), u"02"_qs);
    rs->findNext(u"ok = True"_qs);
    EXPECT_TRUE(rs->noMatch());
    rs->findFirst(u"name LIKE '甲*' AND code = '01'"_qs);
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field(u"name"_qs).toString(), u"甲"_qs);
    rs->findLast(u"[code] > '01'"_qs);
    EXPECT_EQ(rs->field(0).toString(), u"02"_qs);
    try {
        rs->findFirst(QString(2000, u'(') + u"ok = True"_qs + QString(2000, u')'));
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3075);
    }
}

TEST_F(Engine, DynasetWritesBackByRowid)
{
    auto rs = db->openRecordset(u"SELECT * FROM kehu WHERE ok = True"_qs, jet::dbOpenDynaset);
    ASSERT_EQ(rs->recordCount(), 2);
    rs->edit();
    rs->setField(u"name"_qs, u"丙改"_qs);
    rs->setField(u"amt"_qs, 1.23456);
    rs->setField(u"ok"_qs, 1); // any non-zero is True, stored as -1
    rs->update();
    EXPECT_EQ(rs->field(u"amt"_qs).toDouble(), 1.2346);
    rs->addNew();
    rs->setField(u"code"_qs, u"09"_qs);
    rs->setField(u"d"_qs, QDate(2024, 3, 5));
    rs->update();
    EXPECT_EQ(rs->recordCount(), 3);
    rs->moveNext();
    rs->remove();
    EXPECT_THROW(rs->field(0), jet::JetError); // the deleted row is no current record
    rs->moveNext();
    EXPECT_EQ(rs->field(u"code"_qs).toString(), u"09"_qs);
    EXPECT_EQ(rs->recordCount(), 2);

    EXPECT_EQ(rows(u"SELECT code, name, amt, ok, d FROM kehu"_qs),
              (QStringList{u"03|丙改|1.2346|-1|2024-01-02 00:00:00"_qs, u"01|甲|2|0|<null>"_qs, u"09|<null>|<null>|0|2024-03-05 00:00:00"_qs}));
    EXPECT_EQ(db->scalar(u"SELECT Count(*) FROM kehu WHERE ok = -1"_qs).toInt(), 1);

    // a duplicate key raises and leaves the edit open to be cancelled
    rs->addNew();
    rs->setField(u"code"_qs, u"01"_qs);
    try {
        rs->update();
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3022);
    }
    rs->cancelUpdate();
    EXPECT_EQ(db->scalar(u"SELECT Count(*) FROM kehu"_qs).toInt(), 3);
}

// The loop every caller writes, `for (; !rs->eof(); rs->moveNext()) if (…) rs->remove();`, and its
// mirror from the last row: a deleted record stays current until the move, which reaches the next
// live row or the end without an error, whichever rows go.
// A dynaset keeps its compiled writes for its life: edits of different column sets on different rows
// each reach their own row, and the row then shows what the table stored rather than what was given.
TEST_F(Engine, DynasetEditsKeepTheirStatementsAndShowWhatWasStored)
{
    auto rs = db->openRecordset(u"SELECT * FROM kehu"_qs, jet::dbOpenDynaset);
    struct Edit {
        int row; // table order: 03, 01, 02
        const char* field;
        QVariant value;
    };
    const Edit edits[] = {
        {0, "name", u"丙一"_qs}, {1, "name", u"甲一"_qs}, {2, "amt", 7.123456}, {0, "amt", u"8.5"_qs},
        {1, "ok", 5},            {2, "name", u"乙一"_qs}, {0, "name", u"丙二"_qs},
    };
    for (const Edit& e : edits) {
        rs->moveFirst();
        rs->move(e.row);
        rs->edit();
        rs->setField(QString::fromLatin1(e.field), e.value);
        rs->update();
    }
    rs->moveFirst();
    EXPECT_EQ(rs->field(u"name"_qs).toString(), u"丙二"_qs);
    EXPECT_EQ(rs->field(u"amt"_qs).typeId(), QMetaType::Double); // the text "8.5" went in as a number
    EXPECT_EQ(rs->field(u"amt"_qs).toDouble(), 8.5);
    rs->moveNext();
    EXPECT_EQ(rs->field(u"ok"_qs).typeId(), QMetaType::Bool);
    EXPECT_TRUE(rs->field(u"ok"_qs).toBool());
    rs->moveNext();
    EXPECT_EQ(rs->field(u"amt"_qs).toDouble(), 7.1235);
    EXPECT_EQ(rows(u"SELECT code, name, amt, ok FROM kehu"_qs),
              (QStringList{u"03|丙二|8.5|-1"_qs, u"01|甲一|2|-1"_qs, u"02|乙一|7.1235|-1"_qs}));

    // a kept statement neither blocks nor outlives a change of the table's schema
    db->execute(u"ALTER TABLE kehu ADD COLUMN extra LONG"_qs);
    db->execute(u"CREATE TABLE other (x LONG)"_qs);
    db->execute(u"DROP TABLE other"_qs);
    rs->moveFirst();
    rs->edit();
    rs->setField(u"name"_qs, u"丙三"_qs);
    rs->update();
    EXPECT_EQ(db->scalar(u"SELECT name FROM kehu WHERE code = '03'"_qs).toString(), u"丙三"_qs);

    // the 3163 width check still comes first, and nothing is written
    rs->edit();
    rs->setField(u"name"_qs, QString(21, u'长'));
    try {
        rs->update();
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3163);
    }
    rs->cancelUpdate();
    EXPECT_EQ(db->scalar(u"SELECT name FROM kehu WHERE code = '03'"_qs).toString(), u"丙三"_qs);
}

// After any edit, the held row shows what a fresh read of the row shows: every kind of value into
// every kind of column, converted by the column as it stores it.
TEST_F(Engine, DynasetRowsAfterAnEditEqualAFreshRead)
{
    db->execute(u"CREATE TABLE mix (code TEXT(10), t TEXT(20), c CURRENCY, b BIT, d DATETIME, r DOUBLE, n LONG)"_qs);
    db->execute(u"INSERT INTO mix (code, t) VALUES ('k', 'x')"_qs);
    const QVariant values[] = {u"12.50"_qs, u"abc"_qs, 7, 2.5, 3.0, true, QDate(2024, 2, 29), u"2024-3-1"_qs, QVariant(),
                               u""_qs, QString(), u"-0"_qs, QDateTime(QDate(2025, 1, 31), QTime(13, 5))};
    const char* const columns[] = {"t", "c", "b", "d", "r", "n"};
    auto rs = db->openRecordset(u"SELECT * FROM mix"_qs, jet::dbOpenDynaset);
    for (const char* column : columns) {
        for (const QVariant& value : values) {
            rs->edit();
            rs->setField(QString::fromLatin1(column), value);
            try {
                rs->update();
            } catch (const jet::JetError&) {
                rs->cancelUpdate(); // a value the column refuses
                continue;
            }
            auto fresh = db->openRecordset(u"SELECT * FROM mix"_qs);
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant held = rs->field(c), read = fresh->field(c);
                EXPECT_EQ(held, read) << column << " <- " << value.toString().toStdString();
                EXPECT_EQ(held.typeId(), read.typeId()) << column << " <- " << value.toString().toStdString();
                EXPECT_EQ(held.toString().isNull(), read.toString().isNull()) << column;
            }
        }
    }
}

// An edit of several fields at once leaves the held row as a fresh read shows it, the fields it did not
// set included, whatever mix of values it wrote (some known from what was bound, some read back); and
// a field the edit before set, which this one does not, shows the row and not that edit's value.
TEST_F(Engine, DynasetEditsOfSeveralFieldsEqualAFreshRead)
{
    db->execute(u"CREATE TABLE mix (code TEXT(10), t TEXT(20), c CURRENCY, b BIT, d DATETIME, r DOUBLE, n LONG, m MEMO)"_qs);
    db->execute(u"INSERT INTO mix (code, t, c, n, m) VALUES ('k', 'x', 1, 2, 'y')"_qs);
    db->execute(u"INSERT INTO mix (code, t) VALUES ('l', 'z')"_qs);
    struct Edit {
        std::vector<const char*> fields;
        std::vector<QVariant> values;
    };
    const Edit edits[] = {
        {{"t", "n"}, {u"甲乙"_qs, 7}},
        {{"code", "c", "m"}, {u"k2"_qs, u"12.50"_qs, QString::fromUcs4(U"\U00020000") + u"丙"_qs}},
        {{"d", "r"}, {u"2024-3-1"_qs, 2.5}},
        {{"t", "b", "m"}, {QString(), true, u""_qs}},
        {{"c", "n", "m"}, {QVariant(), 8.0, u"末"_qs}},
        {{"code", "t", "c", "b", "d", "r", "n", "m"}, {u"k3"_qs, u"全"_qs, 3, false, QDate(2025, 1, 31), 0.5, -4, u"尾"_qs}},
    };
    auto rs = db->openRecordset(u"SELECT * FROM mix"_qs, jet::dbOpenDynaset);
    for (const Edit& e : edits) {
        for (int row = 0; row < 2; ++row) {
            const auto where = [&] { return QStringLiteral("%1 <- row %2").arg(QString::fromLatin1(e.fields[0])).arg(row).toStdString(); };
            auto before = db->openRecordset(u"SELECT * FROM mix"_qs);
            before->move(row);
            rs->moveFirst();
            rs->move(row);
            rs->edit();
            for (int c = 0; c < rs->fieldCount(); ++c)
                EXPECT_EQ(rs->field(c), before->field(c)) << where() << " field " << c;
            for (size_t k = 0; k < e.fields.size(); ++k)
                rs->setField(QString::fromLatin1(e.fields[k]), e.values[k]);
            rs->update();
            auto fresh = db->openRecordset(u"SELECT * FROM mix"_qs);
            fresh->move(row);
            for (int c = 0; c < rs->fieldCount(); ++c) {
                const QVariant held = rs->field(c), read = fresh->field(c);
                EXPECT_EQ(held, read) << where() << " field " << c;
                EXPECT_EQ(held.typeId(), read.typeId()) << where() << " field " << c;
                EXPECT_EQ(held.toString().isNull(), read.toString().isNull()) << where() << " field " << c;
            }
        }
    }
}

// An edit that changes a row's key column moves the row to a new rowid: a later edit of the same
// record still reaches it.
TEST_F(Engine, DynasetFollowsARowWhoseKeyWasEdited)
{
    db->execute(u"CREATE TABLE card (id COUNTER, name TEXT(10))"_qs);
    db->execute(u"INSERT INTO card (name) VALUES ('a')"_qs);
    db->execute(u"INSERT INTO card (name) VALUES ('b')"_qs);
    auto rs = db->openRecordset(u"SELECT * FROM card"_qs, jet::dbOpenDynaset);
    rs->edit();
    rs->setField(u"id"_qs, 100);
    rs->update();
    rs->edit();
    rs->setField(u"name"_qs, u"a2"_qs);
    rs->update();
    rs->remove();
    EXPECT_EQ(rows(u"SELECT id, name FROM card"_qs), (QStringList{u"2|b"_qs}));
}

// A DATETIME column keeps one form whatever path writes it, so that dates compare and sort as text
// in every query; a text that is no date is refused on every path and nothing is written.
TEST_F(Engine, EveryWritePathStoresADateInTheOneIsoForm)
{
    db->execute(u"CREATE TABLE dated (k LONG, d DATETIME, src TEXT(30))"_qs);
    const std::function<void(const QVariant&)> paths[] = {
        [&](const QVariant& v) { db->execute(u"INSERT INTO dated (k, d) VALUES (1, '"_qs + v.toString() + u"')"_qs); },
        [&](const QVariant& v) {
            db->execute(u"INSERT INTO dated (k) VALUES (1)"_qs);
            db->execute(u"UPDATE dated SET d = '"_qs + v.toString() + u"' WHERE k = 1"_qs);
        },
        [&](const QVariant& v) {
            db->execute(u"INSERT INTO dated (k, src) VALUES (2, '"_qs + v.toString() + u"')"_qs);
            db->execute(u"INSERT INTO dated (k, d) SELECT 1, src FROM dated WHERE k = 2"_qs);
        },
        [&](const QVariant& v) {
            auto rs = db->openRecordset(u"SELECT * FROM dated"_qs, jet::dbOpenDynaset);
            rs->addNew();
            rs->setField(u"k"_qs, 1);
            rs->setField(u"d"_qs, v);
            rs->update();
        },
        [&](const QVariant& v) {
            db->execute(u"INSERT INTO dated (k) VALUES (1)"_qs);
            auto rs = db->openRecordset(u"SELECT * FROM dated WHERE k = 1"_qs, jet::dbOpenDynaset);
            rs->edit();
            rs->setField(u"d"_qs, v);
            rs->update();
        },
        [&](const QVariant& v) { db->prepare(u"INSERT INTO dated (k, d) VALUES (1, '')"_qs)->execute({1, v}); },
        [&](const QVariant& v) {
            db->execute(u"INSERT INTO dated (k) VALUES (1)"_qs);
            db->prepare(u"UPDATE dated SET d = '' WHERE k = 1"_qs)->execute({v, 1});
        },
    };
    const struct {
        QVariant written;
        const char* stored; // nullptr: refused
    } cases[] = {
        {u"2026-1-15"_qs, "2026-01-15 00:00:00"},
        {u"2026-01-15"_qs, "2026-01-15 00:00:00"},
        {u"2026-1-5 8:05:03"_qs, "2026-01-05 08:05:03"},
        {u"2026-12-31 23:59:59"_qs, "2026-12-31 23:59:59"},
        {u"2026/2/3"_qs, "2026-02-03 00:00:00"},
        {QDate(2026, 1, 15), "2026-01-15 00:00:00"},
        {u""_qs, ""},
        {u"2024-2-29"_qs, "2024-02-29 00:00:00"},
        {u"2026-10-5"_qs, "2026-10-05 00:00:00"},
        {u"2026-2-30"_qs, nullptr},
        {u"2026-2-29"_qs, nullptr},
        {u"2026-13-1"_qs, nullptr},
        {u"十五日"_qs, nullptr},
    };
    for (const auto& c : cases) {
        for (size_t path = 0; path < std::size(paths); ++path) {
            // the SQL paths write their value as a literal
            if (path < 3 && c.written.typeId() != QMetaType::QString)
                continue;
            SCOPED_TRACE(c.written.toString().toStdString() + " through path " + std::to_string(path));
            db->execute(u"DELETE FROM dated"_qs);
            int error = 0;
            try {
                paths[path](c.written);
            } catch (const jet::JetError& e) {
                error = e.number();
            }
            const QStringList stored = rows(u"SELECT d & '' FROM dated WHERE k = 1 AND d IS NOT NULL"_qs);
            if (c.stored) {
                EXPECT_EQ(error, 0);
                EXPECT_EQ(stored, QStringList{QString::fromLatin1(c.stored)});
            } else {
                EXPECT_EQ(error, 3464);
                EXPECT_TRUE(stored.isEmpty()) << stored.join(u',').toStdString();
            }
        }
    }
}

// When the table can change more of a row than the edit set (here an update trigger), the row is
// read again whole; a closed book takes no more writes from its recordsets.
TEST_F(Engine, DynasetRereadsARowATriggerChangedAndRefusesWritesToAClosedBook)
{
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(env.path(u"book.qpl"_qs)).constData(), &raw), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(raw, "CREATE TRIGGER kehu_stamp AFTER UPDATE OF amt ON kehu "
                                    "BEGIN UPDATE kehu SET name = 'stamped' WHERE rowid = NEW.rowid; END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    auto rs = db->openRecordset(u"SELECT code, name, amt FROM kehu"_qs, jet::dbOpenDynaset);
    rs->edit();
    rs->setField(u"amt"_qs, 3);
    rs->update();
    EXPECT_EQ(rs->field(u"name"_qs).toString(), u"stamped"_qs);
    EXPECT_EQ(rs->field(u"amt"_qs).toDouble(), 3.0);

    db->close();
    rs->edit();
    rs->setField(u"name"_qs, u"x"_qs);
    for (const bool removing : {false, true}) {
        try {
            removing ? rs->remove() : rs->update();
            ADD_FAILURE();
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.number(), 3420);
        }
    }
}

TEST_F(Engine, DeletingWhileSteppingMovesOnFromTheDeletedRecord)
{
    struct Case {
        const char* what;
        QStringList doomed; // table order: 03, 01, 02
        QStringList left;
    };
    const Case cases[] = {
        {"first", {u"03"_qs}, {u"01"_qs, u"02"_qs}},
        {"middle", {u"01"_qs}, {u"03"_qs, u"02"_qs}},
        {"last", {u"02"_qs}, {u"03"_qs, u"01"_qs}},
        {"first and middle", {u"03"_qs, u"01"_qs}, {u"02"_qs}},
        {"every row", {u"03"_qs, u"01"_qs, u"02"_qs}, {}},
    };
    for (const Case& c : cases) {
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (forward ? " forward" : " backward"));
            ws->beginTrans();
            auto rs = db->openRecordset(u"SELECT * FROM kehu"_qs, jet::dbOpenDynaset);
            if (!forward)
                rs->moveLast();
            QStringList seen;
            const auto atEnd = [&] { return forward ? rs->eof() : rs->bof(); };
            ASSERT_NO_THROW({
                for (; !atEnd(); forward ? rs->moveNext() : rs->movePrevious()) {
                    const QString code = rs->field(u"code"_qs).toString();
                    seen << code;
                    if (!c.doomed.contains(code))
                        continue;
                    rs->remove();
                    EXPECT_FALSE(rs->eof()); // current until the move, even the last row left
                    EXPECT_FALSE(rs->bof());
                    try {
                        rs->field(0);
                        ADD_FAILURE();
                    } catch (const jet::JetError& e) {
                        EXPECT_EQ(e.number(), 3167);
                    }
                }
            });
            EXPECT_EQ(seen.size(), 3); // every row visited once
            EXPECT_EQ(rs->recordCount(), c.left.size());
            EXPECT_EQ(rows(u"SELECT code FROM kehu"_qs), c.left);
            EXPECT_EQ(rs->eof(), forward || c.left.isEmpty());
            EXPECT_EQ(rs->bof(), !forward || c.left.isEmpty());
            try {
                forward ? rs->moveNext() : rs->movePrevious();
                ADD_FAILURE();
            } catch (const jet::JetError& e) {
                EXPECT_EQ(e.number(), 3021);
            }
            // moving back the other way reaches the live rows only, then the other end
            QStringList back;
            if (!c.left.isEmpty()) {
                forward ? rs->moveLast() : rs->moveFirst();
                for (; !(forward ? rs->bof() : rs->eof()); forward ? rs->movePrevious() : rs->moveNext())
                    back.prepend(rs->field(u"code"_qs).toString());
                if (!forward)
                    std::reverse(back.begin(), back.end());
            }
            EXPECT_EQ(back, c.left);
            rs->close();
            ws->rollback();
        }
    }
}

// After a delete the neighbours are one move away in either direction.
TEST_F(Engine, MovesFromADeletedRecordReachTheNeighbours)
{
    auto rs = db->openRecordset(u"SELECT * FROM kehu"_qs, jet::dbOpenDynaset);
    rs->moveNext(); // 01, the middle row
    rs->remove();
    rs->movePrevious();
    EXPECT_EQ(rs->field(u"code"_qs).toString(), u"03"_qs);
    rs->remove(); // the first row: nothing before it
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    rs->moveNext();
    EXPECT_EQ(rs->field(u"code"_qs).toString(), u"02"_qs);
    rs->remove(); // the last row left
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->bof());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_THROW(rs->moveFirst(), jet::JetError);
}

TEST_F(Engine, ScalarAndStatementCacheKeepValuesApart)
{
    // the same shape with different values shares one prepared statement but binds its own values
    for (int k = 0; k < 3; ++k)
        db->execute(QStringLiteral("INSERT INTO kehu (code, name, amt) VALUES ('1%1', 'n''%1', %2)").arg(k).arg(k + 0.5));
    EXPECT_EQ(db->scalar(u"SELECT name FROM kehu WHERE code = '12'"_qs).toString(), u"n'2"_qs);
    EXPECT_EQ(db->scalar(u"SELECT amt FROM kehu WHERE code = '11'"_qs).toDouble(), 1.5);
    EXPECT_FALSE(db->scalar(u"SELECT amt FROM kehu WHERE code = 'zz'"_qs).isValid());
    // TOP and LIKE patterns are part of the text, not values
    EXPECT_EQ(db->openRecordset(u"SELECT TOP 1 code FROM kehu"_qs)->recordCount(), 1);
    EXPECT_EQ(db->openRecordset(u"SELECT TOP 4 code FROM kehu"_qs)->recordCount(), 4);
    EXPECT_EQ(db->openRecordset(u"SELECT code FROM kehu WHERE code LIKE '1*'"_qs)->recordCount(), 3);
    EXPECT_EQ(db->openRecordset(u"SELECT code FROM kehu WHERE code LIKE '0*'"_qs)->recordCount(), 3);
}

TEST_F(Engine, ExternalFileNamedByIn)
{
    const QString modelPath = env.path(u"Corvane.MDL"_qs);
    {
        auto model = ws->createDatabase(modelPath);
        model->execute(u"CREATE TABLE TradeType (TradeID TEXT(2), TradeName TEXT(20))"_qs);
        model->execute(u"INSERT INTO TradeType VALUES ('01', '工业')"_qs);
        model->close();
    }
    const QString sql = u"SELECT TradeName FROM TradeType IN '"_qs + modelPath + u"' WHERE TradeID = '01'"_qs;
    EXPECT_EQ(rows(sql), QStringList{u"工业"_qs}); // attached on first use
    db->execute(u"CREATE TABLE TradeType (TradeID TEXT(2), TradeName TEXT(20))"_qs);
    ws->beginTrans();
    db->execute(u"INSERT INTO TradeType SELECT * FROM TradeType IN '"_qs + modelPath + u"'"_qs);
    ws->commitTrans();
    EXPECT_EQ(rows(u"SELECT TradeName FROM TradeType"_qs), QStringList{u"工业"_qs});
    // attached read-only
    EXPECT_THROW(db->execute(u"DELETE FROM TradeType IN '"_qs + modelPath + u"'"_qs), jet::JetError);

    // a file not attached before the transaction cannot be attached inside it
    const QString other = env.path(u"other.mdl"_qs);
    QFile::copy(modelPath, other);
    ws->beginTrans();
    try {
        db->openRecordset(u"SELECT * FROM TradeType IN '"_qs + other + u"'"_qs);
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_TRUE(e.description().contains(u"事务"_qs));
    }
    ws->rollback();
    db->attachExternal(other);
    ws->beginTrans();
    EXPECT_EQ(db->openRecordset(u"SELECT * FROM TradeType IN '"_qs + other + u"'"_qs)->recordCount(), 1);
    ws->rollback();
}

// An empty-text default must reach rows added later, whichever way the column was declared.
TEST_F(Engine, EmptyTextDefaultsSurviveEveryWayOfDeclaringAColumn)
{
    auto emptyDefault = [](const QString& name, int type) {
        jet::Field f;
        f.name = name;
        f.type = type;
        f.size = type == jet::dbText ? 20 : 0;
        f.defaultValue = QString(u""_qs);
        return f;
    };
    jet::Field key;
    key.name = u"k"_qs;
    key.type = jet::dbLong;
    db->createTable(u"d"_qs, {key, emptyDefault(u"created"_qs, jet::dbText), emptyDefault(u"memo"_qs, jet::dbMemo)});
    db->addField(u"d"_qs, emptyDefault(u"added"_qs, jet::dbText));
    db->execute(u"ALTER TABLE d ADD COLUMN sqlAdded TEXT(10) DEFAULT ''"_qs);
    db->execute(u"CREATE TABLE d2 (sqlCreated TEXT(10) DEFAULT '', none TEXT(10))"_qs);
    db->execute(u"INSERT INTO d (k) VALUES (1)"_qs);
    db->execute(u"INSERT INTO d2 (none) VALUES ('x')"_qs);
    // Null would read "<null>": every cell holds the empty text
    EXPECT_EQ(rows(u"SELECT created, memo, added, sqlAdded FROM d"_qs), QStringList{u"|||"_qs});
    EXPECT_EQ(rows(u"SELECT sqlCreated, none FROM d2"_qs), QStringList{u"|x"_qs});
    for (const auto& f : db->fields(u"d"_qs)) {
        if (f.name == u"k"_qs)
            continue;
        EXPECT_TRUE(f.defaultValue.isValid()) << f.name.toStdString();
        EXPECT_EQ(f.defaultValue.toString(), QString()) << f.name.toStdString();
    }
    // a number column given an empty default has none, as before
    db->addField(u"d"_qs, emptyDefault(u"n"_qs, jet::dbLong));
    db->execute(u"INSERT INTO d (k) VALUES (2)"_qs);
    EXPECT_EQ(rows(u"SELECT n FROM d"_qs).last(), u"<null>"_qs);
}

// A type change rebuilds the table: values, table order, the key, indexes, counters and views survive.
TEST_F(Engine, ChangingAFieldTypeKeepsValuesKeysIndexesCountersAndViews)
{
    db->execute(u"CREATE TABLE lines (id COUNTER, code TEXT(10) CONSTRAINT pkLines PRIMARY KEY, [the text] TEXT(5), n LONG)"_qs);
    db->execute(u"CREATE INDEX ixN ON lines (n)"_qs);
    for (const char* row : {"('b', 'x''1', 2)", "('a', Null, 1)", "('c', '', 3)"})
        db->execute(u"INSERT INTO lines (code, [the text], n) VALUES "_qs + QString::fromUtf8(row));
    db->execute(u"DELETE FROM lines WHERE code = 'a'"_qs);
    db->execute(u"INSERT INTO lines (code, [the text], n) VALUES ('d', 'y', 4)"_qs);
    db->createQueryDef(u"linesView"_qs, u"SELECT code, [the text] FROM lines WHERE n > 1"_qs);

    jet::Field wider;
    wider.name = u"the text"_qs;
    wider.type = jet::dbText;
    wider.size = 120;
    db->changeFieldType(u"lines"_qs, wider);

    QStringList names;
    for (const auto& f : db->fields(u"lines"_qs))
        names << f.name + u':' + QString::number(f.size);
    EXPECT_EQ(names, (QStringList{u"id:0"_qs, u"code:10"_qs, u"n:0"_qs, u"the text:120"_qs}));
    EXPECT_EQ(rows(u"SELECT id, code, n, [the text] FROM lines"_qs),
              (QStringList{u"1|b|2|x'1"_qs, u"3|c|3|"_qs, u"4|d|4|y"_qs}));
    EXPECT_EQ(rows(u"SELECT * FROM linesView"_qs), (QStringList{u"b|x'1"_qs, u"c|"_qs, u"d|y"_qs}));
    db->execute(u"INSERT INTO lines (code, [the text]) VALUES ('e', '%1')"_qs.arg(QString(100, QChar(u'长'))));
    EXPECT_EQ(db->scalar(u"SELECT id FROM lines WHERE code = 'e'"_qs).toInt(), 5);
    EXPECT_THROW(db->execute(u"INSERT INTO lines (code) VALUES ('B')"_qs), jet::JetError); // key without case
    EXPECT_TRUE(db->queryPlan(u"SELECT code FROM lines WHERE n = 3"_qs).join(u' ').contains(u"ixN"_qs));
    EXPECT_THROW(db->changeFieldType(u"lines"_qs, [] { jet::Field f; f.name = u"nosuch"_qs; return f; }()), jet::JetError);
    // A later rename still leaves stored queries naming the table they were written with.
    db->renameTable(u"lines"_qs, u"oldLines"_qs);
    db->execute(u"CREATE TABLE lines (code TEXT(10), [the text] TEXT(5), n LONG)"_qs);
    db->execute(u"INSERT INTO lines VALUES ('z', 'new', 9)"_qs);
    EXPECT_EQ(rows(u"SELECT * FROM linesView"_qs), QStringList{u"z|new"_qs});
}

TEST_F(Engine, SchemaRoutines)
{
    auto field = [](const QString& name, int type, int size = 0) {
        jet::Field f;
        f.name = name;
        f.type = type;
        f.size = size;
        return f;
    };
    db->createTable(u"新表"_qs, {field(u"代码"_qs, jet::dbText, 12), field(u"金额"_qs, jet::dbDouble),
                                 field(u"标志"_qs, jet::dbBoolean)});
    EXPECT_TRUE(db->tableExists(u"新表"_qs));
    db->addField(u"新表"_qs, field(u"备注"_qs, jet::dbMemo));
    jet::Field withDefault = field(u"n"_qs, jet::dbInteger);
    withDefault.defaultValue = 5;
    db->addField(u"新表"_qs, withDefault);
    db->execute(u"INSERT INTO 新表 (代码) VALUES ('a')"_qs);
    EXPECT_EQ(rows(u"SELECT 代码, 标志, n FROM 新表"_qs), QStringList{u"a|0|5"_qs});
    db->renameField(u"新表"_qs, u"金额"_qs, u"je"_qs);
    db->dropField(u"新表"_qs, u"备注"_qs);
    QStringList names;
    for (const auto& f : db->fields(u"新表"_qs))
        names << f.name;
    EXPECT_EQ(names, (QStringList{u"代码"_qs, u"je"_qs, u"标志"_qs, u"n"_qs}));
    // the whole catalog at once says what each table's fields say, the changes just made included
    const auto catalog = db->columnNames();
    QStringList tables;
    for (const auto& [table, columns] : catalog) {
        tables << table;
        QStringList one;
        for (const auto& f : db->fields(table))
            one << f.name;
        EXPECT_EQ(columns, one) << table.toStdString();
    }
    EXPECT_EQ(tables, db->tableNames());
    try {
        db->dropField(u"新表"_qs, u"nosuch"_qs);
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3265);
    }
    db->renameTable(u"kehu"_qs, u"KEHU"_qs); // a change of case only
    EXPECT_TRUE(db->tableNames().contains(u"KEHU"_qs));
    try {
        db->renameTable(u"KEHU"_qs, u"新表"_qs);
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3010);
    }
    db->createQueryDef(u"q1"_qs, u"SELECT code FROM KEHU WHERE ok = True"_qs);
    EXPECT_EQ(rows(u"SELECT * FROM q1"_qs), (QStringList{u"03"_qs, u"02"_qs}));
    db->dropQueryDef(u"q1"_qs);
    db->dropTable(u"新表"_qs);
    EXPECT_FALSE(db->tableExists(u"新表"_qs));
    try {
        db->fields(u"新表"_qs);
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3078);
    }
}

TEST_F(Engine, CompactIntoCopiesTheData)
{
    const QString copy = env.path(u"copy.qpl"_qs);
    db->compactInto(copy);
    auto c = ws->openDatabase(copy);
    EXPECT_EQ(c->scalar(u"SELECT Count(*) FROM kehu"_qs).toInt(), 3);
}

TEST_F(Engine, OpeningWhatIsNoDatabase)
{
    try {
        ws->openDatabase(env.path(u"missing.qpl"_qs));
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3024);
    }
    QFile f(env.path(u"text.qpl"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    try {
        ws->openDatabase(env.path(u"text.qpl"_qs));
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3343);
    }
}

TEST(Workgroup, PasswordIsCheckedAgainstTheSaltedHash)
{
    testsupport::TestEnvironment env;
    const QString mdw = env.path(u"System.mdw"_qs);
    jet::createSecurityFile(mdw, u"Tamblin"_qs, u"s3cret-值"_qs);
    QFile raw(mdw);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_FALSE(bytes.contains("s3cret")); // never stored in the clear
    EXPECT_TRUE(bytes.contains("$argon2id$"));

    EXPECT_NO_THROW(jet::createWorkspace(mdw, u"tamblin"_qs, u"s3cret-值"_qs));
    try {
        jet::createWorkspace(mdw, u"Tamblin"_qs, u"wrong"_qs);
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3029);
    }
    try {
        jet::createWorkspace(mdw, u"nobody"_qs, u""_qs);
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3029);
    }
    try {
        jet::createWorkspace(env.path(u"none.mdw"_qs), u"Tamblin"_qs, u""_qs);
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3028);
    }
}

} // namespace
