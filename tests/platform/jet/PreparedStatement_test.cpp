// Write statements kept prepared: the literals mark the values, which are bound at every run and
// never become part of the statement's text.
#include "JetTestFixture.h"

#include <QFile>
#include <sqlite3.h>

#include <functional>

using jettest::JetFixture;

namespace {

class PreparedStatement : public JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        db->execute(u"CREATE TABLE kehu (code TEXT(10) CONSTRAINT pk PRIMARY KEY, name TEXT(40), n LONG)"_qs);
        db->execute(u"INSERT INTO kehu VALUES ('01', '甲', 1)"_qs);
    }

    int errorOf(const std::function<void()>& run)
    {
        try {
            run();
        } catch (const jet::JetError& e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(PreparedStatement, TextsAreStoredAsGivenWhateverTheyHold)
{
    auto insert = db->prepare(u"INSERT INTO kehu (code, name, n) VALUES ('', '', 0)"_qs);
    const QStringList names{u"O'Brien"_qs, u"%1 [x] %2"_qs, u"'); DELETE FROM kehu; --"_qs, u"#2024-1-2#"_qs,
                            u"成本\"计价\""_qs};
    for (int k = 0; k < names.size(); ++k)
        EXPECT_EQ(insert->execute({QStringLiteral("1%1").arg(k), names[k], k}), 1) << k;
    const QStringList stored = rows(u"SELECT code, name, n FROM kehu WHERE code LIKE '1*' ORDER BY code"_qs);
    ASSERT_EQ(stored.size(), names.size());
    for (int k = 0; k < names.size(); ++k) {
        EXPECT_EQ(stored[k], QStringLiteral("1%1|%2|%1").arg(QString::number(k), names[k])) << k;
    }
    EXPECT_EQ(rows(u"SELECT name FROM kehu WHERE code = '01'"_qs), QStringList{u"甲"_qs});
}

// What SQLite itself stores for a text handed to it as UTF-16, as the engine once bound every text.
QByteArray storedFromUtf16(const QString& text)
{
    sqlite3* raw = nullptr;
    sqlite3_open(":memory:", &raw);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "SELECT hex(?1), ?1 IS NULL", -1, &s, nullptr);
    sqlite3_bind_text16(s, 1, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    QByteArray stored;
    if (sqlite3_step(s) == SQLITE_ROW)
        stored = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + (sqlite3_column_int(s, 1) ? "|null" : "|text");
    sqlite3_finalize(s);
    sqlite3_close(raw);
    return stored;
}

// Each text, empty or not, is stored with the bytes SQLite makes of it, through a prepared statement and
// through a dynaset's edit alike, and an empty text never becomes a Null. A dynaset's edit stores a text
// that is no well-formed UTF-16 as SQLite converts it (a prepared statement's UTF-8 has "?" there).
TEST_F(PreparedStatement, TextsKeepTheirBytesThroughEveryWrite)
{
    const QString loneSurrogate = QString(QChar(0xD800)) + u"x"_qs;
    const QStringList texts{QString(), u""_qs, u"甲乙 ab"_qs, QString::fromUcs4(U"\U00020000") + u"丙"_qs, loneSurrogate};
    auto insert = db->prepare(u"INSERT INTO kehu (code, name, n) VALUES ('', '', 0)"_qs);
    for (int k = 0; k < texts.size(); ++k) {
        if (texts[k] != loneSurrogate)
            insert->execute({QStringLiteral("p%1").arg(k), texts[k], k});
        db->execute(QStringLiteral("INSERT INTO kehu (code, name, n) VALUES ('d%1', 'old', %1)").arg(k));
    }
    auto rs = db->openRecordset(u"SELECT code, name, n FROM kehu WHERE code LIKE 'd*' ORDER BY n"_qs, jet::dbOpenDynaset);
    for (int k = 0; !rs->eof(); rs->moveNext(), ++k) {
        rs->edit();
        rs->setField(u"name"_qs, texts[k]);
        rs->update();
    }
    rs->close();

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db->name()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT code, hex(name) || CASE WHEN name IS NULL THEN '|null' ELSE '|text' END "
                                      "FROM kehu WHERE code <> '01' ORDER BY n, code", -1, &s, nullptr), SQLITE_OK);
    int rowsRead = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        const int k = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).mid(1).toInt();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))), storedFromUtf16(texts[k]))
            << sqlite3_column_text(s, 0);
        ++rowsRead;
    }
    sqlite3_finalize(s);
    sqlite3_close(raw);
    EXPECT_EQ(rowsRead, 2 * texts.size() - 1);
}

// Every text of a row is converted on its own, as QString::toUtf8 converts it, and the rows before
// leave nothing behind: a text that ends halfway through a character (a lone high surrogate) does not
// join the next text's lone low surrogate into one character.
TEST_F(PreparedStatement, EachTextOfARowIsItsOwnUtf8)
{
    const QChar high(0xD83D), low(0xDE00);
    struct Row {
        QString code, name;
    };
    const std::vector<Row> rowsWritten{{u"p"_qs + high, QString(low) + u"名"_qs},
                                       {u"q长长长长长长长"_qs, QString(30, u'甲') + high},
                                       {u"r"_qs, QString()},
                                       {QString(low) + u"s"_qs, QString(high) + QString(low)}};
    auto insert = db->prepare(u"INSERT INTO kehu (code, name, n) VALUES ('', '', 0)"_qs);
    for (size_t k = 0; k < rowsWritten.size(); ++k)
        insert->execute({rowsWritten[k].code, rowsWritten[k].name, int(k) + 10});

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db->name()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT n, hex(code), hex(name), typeof(name) FROM kehu WHERE n >= 10 ORDER BY n", -1, &s, nullptr),
              SQLITE_OK);
    size_t k = 0;
    for (; sqlite3_step(s) == SQLITE_ROW; ++k) {
        ASSERT_LT(k, rowsWritten.size());
        const auto column = [&](int c) { return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); };
        EXPECT_EQ(column(1), rowsWritten[k].code.toUtf8().toHex().toUpper()) << k;
        EXPECT_EQ(column(2), rowsWritten[k].name.toUtf8().toHex().toUpper()) << k;
        EXPECT_EQ(column(3), "text") << k;
    }
    sqlite3_finalize(s);
    sqlite3_close(raw);
    EXPECT_EQ(k, rowsWritten.size());
}

// A text a row repeats from the row before stays bound as it was; every row still stores its own
// values, whether a value repeats, changes, turns into a number or a Null and back, or follows a run
// that failed halfway.
TEST_F(PreparedStatement, EveryRowStoresItsOwnValuesWhateverItRepeats)
{
    db->execute(u"CREATE TABLE line (code TEXT(10) CONSTRAINT pk PRIMARY KEY, word TEXT(10), note TEXT(10))"_qs);
    auto insert = db->prepare(u"INSERT INTO line (code, word, note) VALUES ('', '', '')"_qs);
    const QVariant null;
    const std::vector<std::vector<QVariant>> written{{u"1"_qs, u"记"_qs, u"甲"_qs}, {u"2"_qs, u"记"_qs, u"甲"_qs},
                                                     {u"3"_qs, u"记"_qs, 7},      {u"4"_qs, u"记"_qs, u"甲"_qs},
                                                     {u"5"_qs, u"收"_qs, null},   {u"6"_qs, u"收"_qs, u""_qs},
                                                     {u"7"_qs, u"收"_qs, u"甲"_qs}};
    for (const auto& row : written)
        insert->execute(row);
    // a row refused by the key after its texts were bound, then one that repeats them
    EXPECT_EQ(errorOf([&] { insert->execute({u"7"_qs, u"转"_qs, u"乙"_qs}); }), 3022);
    insert->execute({u"8"_qs, u"转"_qs, u"乙"_qs});
    insert->execute({u"9"_qs, u"转"_qs, u"乙"_qs});
    EXPECT_EQ(rows(u"SELECT code, word, IIf(IsNull(note), 'null', note) FROM line ORDER BY code"_qs),
              (QStringList{u"1|记|甲"_qs, u"2|记|甲"_qs, u"3|记|7"_qs, u"4|记|甲"_qs, u"5|收|null"_qs, u"6|收|"_qs, u"7|收|甲"_qs,
                           u"8|转|乙"_qs, u"9|转|乙"_qs}));
}

// Runs given together are each the statement's own run: every row stored in order, however many go to
// a round trip, and a refused row stops the runs with its error and leaves the transaction usable.
TEST_F(PreparedStatement, RunsForEachRowAsOneAtATime)
{
    db->execute(u"CREATE TABLE work (code TEXT(10) CONSTRAINT pk PRIMARY KEY, n LONG, note TEXT(10))"_qs);
    auto insert = db->prepare(u"INSERT INTO work VALUES ('', 0, '')"_qs);
    constexpr int kRows = 2501; // more than a server's round trip takes
    std::vector<std::vector<QVariant>> many;
    for (int k = 0; k < kRows; ++k)
        many.push_back({QStringLiteral("%1").arg(k, 5, 10, QChar(u'0')), k, k % 3 ? QVariant(u"甲"_qs) : QVariant()});
    insert->executeEach(many);
    EXPECT_EQ(rows(u"SELECT Count(*), Sum(n), Count(note) FROM work"_qs),
              QStringList{QStringLiteral("%1|%2|%3").arg(kRows).arg(kRows * (kRows - 1) / 2).arg(kRows - (kRows + 2) / 3)});
    EXPECT_EQ(rows(u"SELECT code, n, IIf(IsNull(note), 'null', note) FROM work WHERE n IN (0, 1000, 2500)"_qs),
              (QStringList{u"00000|0|null"_qs, u"01000|1000|甲"_qs, u"02500|2500|甲"_qs}));
    insert->executeEach({});

    auto update = db->prepare(u"UPDATE work SET note = '' WHERE code = ''"_qs);
    ws->beginTrans();
    std::vector<std::vector<QVariant>> marks;
    for (int k = 0; k < 1500; ++k)
        marks.push_back({u"乙"_qs, QStringLiteral("%1").arg(k, 5, 10, QChar(u'0'))});
    update->executeEach(marks);
    // the key refuses the second row of the next runs
    const std::vector<std::vector<QVariant>> refused{{u"a"_qs, 1, u"x"_qs}, {u"00007"_qs, 2, u"x"_qs}, {u"b"_qs, 3, u"x"_qs}};
    EXPECT_EQ(errorOf([&] { insert->executeEach(refused); }), 3022);
    EXPECT_EQ(errorOf([&] { insert->executeEach({{u"c"_qs, 4, QString(11, u'长')}}); }), 3163);
    insert->executeEach({{u"d"_qs, 5, u"y"_qs}});
    ws->commitTrans();
    EXPECT_EQ(rows(u"SELECT Count(*) FROM work WHERE note = '乙'"_qs), QStringList{u"1500"_qs});
    EXPECT_EQ(rows(u"SELECT code FROM work WHERE note = 'y' OR code IN ('b', 'c')"_qs), QStringList{u"d"_qs});
}

TEST_F(PreparedStatement, UpdatesMatchAsTheLiteralsWould)
{
    auto update = db->prepare(u"UPDATE kehu SET name = '' WHERE code = '' AND n = 0"_qs);
    struct Case {
        QString code;
        int n;
        int changed;
    };
    // texts compare without regard to case, as the engine's literals do
    for (const Case& c : {Case{u"01"_qs, 1, 1}, Case{u"01"_qs, 2, 0}, Case{u"99"_qs, 1, 0}})
        EXPECT_EQ(update->execute({u"乙"_qs, c.code, c.n}), c.changed) << c.code.toStdString() << c.n;
    db->execute(u"INSERT INTO kehu VALUES ('ab', 'x', 3)"_qs);
    EXPECT_EQ(update->execute({u"丙"_qs, u"AB"_qs, 3}), 1);
    EXPECT_EQ(rows(u"SELECT code, name FROM kehu ORDER BY code"_qs), (QStringList{u"01|乙"_qs, u"ab|丙"_qs}));
}

TEST_F(PreparedStatement, RefusesWhatItCannotRunAndStaysUsable)
{
    EXPECT_EQ(errorOf([&] { db->prepare(u"SELECT code FROM kehu WHERE code = ''"_qs); }), 3065);
    // a literal among the selected items is part of the statement, not a value
    EXPECT_EQ(errorOf([&] { db->prepare(u"INSERT INTO kehu (code, name) SELECT '09', name FROM kehu WHERE code = ''"_qs); }), 3001);

    auto insert = db->prepare(u"INSERT INTO kehu (code, name) VALUES ('', '')"_qs);
    EXPECT_EQ(errorOf([&] { insert->execute({u"02"_qs}); }), 3061);
    EXPECT_EQ(errorOf([&] { insert->execute({u"02"_qs, u"乙"_qs, 3}); }), 3061);
    EXPECT_EQ(errorOf([&] { insert->execute({u"02"_qs, QString(41, u'长')}); }), 3163);
    EXPECT_EQ(errorOf([&] { insert->execute({u"01"_qs, u"重复"_qs}); }), 3022);
    EXPECT_EQ(rows(u"SELECT code, name FROM kehu ORDER BY code"_qs), QStringList{u"01|甲"_qs});
    // a failed run leaves the statement ready for the next
    EXPECT_EQ(insert->execute({u"02"_qs, u"乙"_qs}), 1);
    EXPECT_EQ(rows(u"SELECT code, name FROM kehu ORDER BY code"_qs), (QStringList{u"01|甲"_qs, u"02|乙"_qs}));
}

TEST_F(PreparedStatement, RunsInsideTheWorkspaceTransactionAndNotAfterTheDatabaseCloses)
{
    auto insert = db->prepare(u"INSERT INTO kehu (code) VALUES ('')"_qs);
    ws->beginTrans();
    insert->execute({u"02"_qs});
    ws->rollback();
    EXPECT_EQ(rows(u"SELECT code FROM kehu"_qs), QStringList{u"01"_qs});
    db->close();
    EXPECT_EQ(errorOf([&] { insert->execute({u"03"_qs}); }), 3420);
}

TEST_F(PreparedStatement, CellsBoundAsTheEnginesOwnStoreWhatValuesStore) { expectBoundCellsStoredAsValues(); }

// A reader of many rows takes a whole number as the engine holds it, and a cell of another kind (a
// text, a Null, currency, a date) through field.
TEST_F(PreparedStatement, AForwardReadGivesWholeNumbersAsTheEngineHoldsThem)
{
    db->execute(u"CREATE TABLE figures (n LONG, t TEXT(10), c CURRENCY, d DATETIME, b BIT)"_qs);
    db->execute(u"INSERT INTO figures VALUES (1099511627776, '12', 3, #2024-01-02#, True)"_qs);
    db->execute(u"INSERT INTO figures VALUES (Null, Null, Null, Null, False)"_qs);
    auto rs = db->openRecordset(u"SELECT rowid, n, t, c, d, b FROM figures"_qs, jet::dbOpenForwardOnly);
    EXPECT_EQ(rs->fieldWhole(0), std::optional<qint64>(1));
    EXPECT_EQ(rs->fieldWhole(1), std::optional<qint64>(qint64(1) << 40));
    for (int column : {2, 3, 4})
        EXPECT_EQ(rs->fieldWhole(column), std::nullopt) << column;
    EXPECT_EQ(rs->fieldWhole(5), std::optional<qint64>(-1));
    EXPECT_EQ(rs->fieldWhole(6), std::nullopt); // no such column
    rs->moveNext();
    EXPECT_EQ(rs->fieldWhole(1), std::nullopt);
    EXPECT_EQ(rs->fieldWhole(5), std::optional<qint64>(0));
}

} // namespace
