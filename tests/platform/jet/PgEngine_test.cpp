// The engine on a PostgreSQL server: the same interface, values, errors and transactions as on a file.
// Needs a running test server named by CORVANE_TEST_PG (tests/support/pg-server.sh); skips without one.
#include "JetTestFixture.h"

#include "platform/jet/AllOrNothing.h"
#include "platform/jet/SqlTranslator.h"
#include "support/TestEngine.h"

#include <QCoreApplication>
#include <QFile>


namespace pgengine_test {

using jet::Field;

Field fieldOf(const QString& name, int type, int size = 0)
{
    Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
}

QString testServer() { return qEnvironmentVariable("CORVANE_TEST_PG"); }

#define SKIP_WITHOUT_PG_SERVER()                                                                                   \
    if (testServer().isEmpty())                                                                                 \
    GTEST_SKIP() << "CORVANE_TEST_PG is not set: no PostgreSQL server to test against (tests/support/pg-server.sh)"

// A fresh book (schema) on the test server for every test.
QString newBookName()
{
    static int serial = 0;
    const QString book =
        jet::serverBookName(testServer(), QStringLiteral("pgengine_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial));
    testsupport::dropServerBookAfterTest(book);
    return book;
}

int errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const jet::JetError& e) {
        return e.number();
    }
    return 0;
}

class PgEngine : public jettest::JetFixture {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_PG_SERVER();
        ws = jet::createWorkspace();
        name = newBookName();
        db = ws->createDatabase(name);
    }

    // The same table of every field type, on a given database.
    static void createTypedTable(jet::Database& on)
    {
        Field code = fieldOf(QStringLiteral("编码"), jet::dbText, 6);
        code.required = true;
        on.createTable(QStringLiteral("科目"),
                       {code, fieldOf(QStringLiteral("名称"), jet::dbText, 20), fieldOf(QStringLiteral("备注"), jet::dbMemo),
                        fieldOf(QStringLiteral("Fjd"), jet::dbBoolean), fieldOf(QStringLiteral("Fje"), jet::dbCurrency),
                        fieldOf(QStringLiteral("Fsl"), jet::dbDouble), fieldOf(QStringLiteral("Fn"), jet::dbLong),
                        fieldOf(QStringLiteral("Frq"), jet::dbDate)});
        on.execute(QStringLiteral("CREATE UNIQUE INDEX ix_code ON [科目] ([编码])"));
    }

    static void fillTypedTable(jet::Database& on)
    {
        on.execute(QStringLiteral("INSERT INTO [科目] ([编码], [名称], [备注], Fjd, Fje, Fsl, Fn, Frq) "
                                  "VALUES ('1001', '库存现金', '多行\n备注', True, 1234.56, 0.125, 7, #2026-01-15#)"));
        on.execute(QStringLiteral("INSERT INTO [科目] ([编码], [名称], Fje, Frq) VALUES ('1002', 'Bank', -0.01, #2026-12-31 23:59:59#)"));
        auto rs = on.openRecordset(QStringLiteral("SELECT * FROM [科目]"), jet::dbOpenDynaset);
        rs->addNew();
        rs->setField(QStringLiteral("编码"), QStringLiteral("1012"));
        rs->setField(QStringLiteral("名称"), QString());
        rs->setField(QStringLiteral("Fjd"), false);
        rs->setField(QStringLiteral("Fje"), 0.1 + 0.2);
        rs->setField(QStringLiteral("Frq"), QDate(2025, 2, 28));
        rs->setField(QStringLiteral("Fn"), qlonglong(1) << 40);
        rs->update();
    }

    QStringList typesOf(const QString& sql, const jet::DatabasePtr& on)
    {
        auto rs = on->openRecordset(sql);
        QStringList out;
        for (int c = 0; c < rs->fieldCount(); ++c)
            out << rs->fieldName(c) + u':' + QString::number(rs->fieldType(c));
        return out;
    }

    // A book file of the file engine beside the test, for comparison.
    jet::DatabasePtr fileBook(const QString& file = QStringLiteral("file.qpl"))
    {
        if (!fileWs)
            fileWs = jet::createWorkspace();
        return fileWs->createDatabase(env.path(file));
    }

    QString name;
    std::unique_ptr<jet::Workspace> fileWs;
};

TEST(PgServerBookNames, AreToldFromFilePathsAndCarryTheBook)
{
    EXPECT_TRUE(jet::isServerBook(QStringLiteral("postgresql://corvane@%2Ftmp%2Fpg:5432/corvane?schema=b1")));
    EXPECT_TRUE(jet::isServerBook(QStringLiteral("POSTGRES://host/db?schema=b1")));
    EXPECT_FALSE(jet::isServerBook(QStringLiteral("/home/a/postgresql/book.qpl")));
    EXPECT_FALSE(jet::isServerBook(QStringLiteral("C:/账簿/2026.qpl")));
    const QString name = jet::serverBookName(QStringLiteral("postgresql:///corvane_test?host=/tmp/x&port=54331"), QStringLiteral("总公司 A&B"));
    EXPECT_EQ(name.count(u'?'), 1);
    EXPECT_EQ(jet::serverBookSchema(name), QStringLiteral("总公司 A&B"));
    EXPECT_EQ(jet::serverBookSchema(QStringLiteral("/tmp/book.qpl")), QString());
}

TEST_F(PgEngine, ValuesReadBackAsTheFileEngineReadsThem)
{
    auto file = fileBook();
    for (const auto& on : {db, file}) {
        createTypedTable(*on);
        fillTypedTable(*on);
    }
    const QString all = QStringLiteral("SELECT * FROM [科目]");
    EXPECT_EQ(rows(all), rows(all, file));
    EXPECT_EQ(typesOf(all, db), typesOf(all, file));
    EXPECT_EQ(rows(all),
              (QStringList{QStringLiteral("1001|库存现金|多行\n备注|-1|1234.56|0.125|7|2026-01-15 00:00:00"),
                           QStringLiteral("1002|Bank|<null>|0|-0.01|<null>|<null>|2026-12-31 23:59:59"),
                           QStringLiteral("1012||<null>|0|0.3|<null>|1099511627776|2025-02-28 00:00:00")}));
    // currency is exact to the cent in sums, and text compares without regard to case like the file engine
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Sum(Fje) FROM [科目]")).toString(), QStringLiteral("1234.85"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT [编码] FROM [科目] WHERE [名称] = 'BANK'")).toString(), QStringLiteral("1002"));
    auto rs = db->openRecordset(all);
    EXPECT_EQ(rs->field(QStringLiteral("Frq")).typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rs->field(QStringLiteral("Fjd")).typeId(), QMetaType::Bool);
    EXPECT_FALSE(rs->field(QStringLiteral("Fsl")).isNull());
    rs->moveNext();
    EXPECT_FALSE(rs->field(QStringLiteral("Fsl")).isValid()); // Null is an invalid QVariant on both engines
}

TEST_F(PgEngine, FaultsRaiseTheFileEnginesNumbers)
{
    createTypedTable(*db);
    fillTypedTable(*db);
    const std::vector<std::pair<int, std::function<void()>>> cases = {
        {3163, [&] { db->execute(QStringLiteral("UPDATE [科目] SET [编码] = '1234567' WHERE [编码] = '1001'")); }},
        {3163, [&] {
             auto rs = db->openRecordset(QStringLiteral("SELECT * FROM [科目]"), jet::dbOpenDynaset);
             rs->edit();
             rs->setField(QStringLiteral("名称"), QString(21, u'账'));
             rs->update();
         }},
        {3022, [&] { db->execute(QStringLiteral("INSERT INTO [科目] ([编码]) VALUES ('1001')")); }},
        {3022, [&] {
             auto rs = db->openRecordset(QStringLiteral("SELECT * FROM [科目]"), jet::dbOpenDynaset);
             rs->addNew();
             rs->setField(QStringLiteral("编码"), QStringLiteral("1002"));
             rs->update();
         }},
        {3078, [&] { db->openRecordset(QStringLiteral("SELECT * FROM [没有的表]")); }},
        {3078, [&] { db->fields(QStringLiteral("没有的表")); }},
        {3021, [&] { db->openRecordset(QStringLiteral("SELECT * FROM [科目] WHERE [编码] = 'x'"))->field(0); }},
        {3075, [&] { db->execute(QStringLiteral("UPDATE [科目] SET Fn = Fn + WHERE")); }},
        {3204, [&] { ws->createDatabase(name); }},
        {3024, [&] { ws->openDatabase(jet::serverBookName(testServer(), QStringLiteral("pgengine_no_such_book"))); }},
        {3027, [&] { jet::createWorkspace()->openDatabase(name, true)->execute(QStringLiteral("DELETE * FROM [科目]")); }},
    };
    for (const auto& [number, action] : cases)
        EXPECT_EQ(errorNumber(action), number);
    // a failed statement leaves the rows as they were
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Count(*) FROM [科目]")).toInt(), 3);
}

TEST_F(PgEngine, NestedLevelsAreSavepointsAndAFailedStatementUndoesOnlyItself)
{
    db->createTable(QStringLiteral("t"), {fieldOf(QStringLiteral("k"), jet::dbLong)});
    db->execute(QStringLiteral("CREATE UNIQUE INDEX ix_k ON t (k)"));
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
    ws->rollback();
    EXPECT_EQ(errorNumber([&] { db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)")); }), 3022);
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (3)"));
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (4)"));
    ws->commitTrans();
    EXPECT_EQ(ws->transactionLevel(), 1);
    ws->commitTrans();
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM t")), (QStringList{"1", "3", "4"}));

    ws->beginTrans();
    db->execute(QStringLiteral("DELETE * FROM t"));
    ws->rollback();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Count(*) FROM t")).toInt(), 3);
}

TEST_F(PgEngine, ABookMadeInsideARolledBackTransactionIsGone)
{
    const QString other = newBookName();
    ws->beginTrans();
    auto made = ws->createDatabase(other);
    made->createTable(QStringLiteral("t"), {fieldOf(QStringLiteral("k"), jet::dbLong)});
    made->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
    ws->rollback();
    made->close();
    EXPECT_EQ(errorNumber([&] { ws->openDatabase(other); }), 3024);
}

TEST_F(PgEngine, DynasetWritesBackAndCountersContinueAboveWrittenValues)
{
    Field id = fieldOf(QStringLiteral("ID"), jet::dbLong);
    id.autoIncrement = true;
    db->createTable(QStringLiteral("凭证"), {id, fieldOf(QStringLiteral("摘要"), jet::dbText, 50), fieldOf(QStringLiteral("金额"), jet::dbCurrency)});
    auto rs = db->openRecordset(QStringLiteral("SELECT * FROM [凭证]"), jet::dbOpenDynaset);
    rs->addNew();
    rs->setField(QStringLiteral("摘要"), QStringLiteral("提现"));
    rs->setField(QStringLiteral("金额"), 100.05);
    rs->update();
    rs->moveFirst();
    EXPECT_EQ(rs->field(QStringLiteral("ID")).toInt(), 1); // the counter the table filled in is shown
    rs->addNew();
    rs->setField(QStringLiteral("ID"), 10);
    rs->setField(QStringLiteral("摘要"), QStringLiteral("付款"));
    rs->update();
    db->execute(QStringLiteral("INSERT INTO [凭证] ([摘要]) VALUES ('收款')"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, [摘要], [金额] FROM [凭证]")),
              (QStringList{"1|提现|100.05", "10|付款|<null>", "11|收款|<null>"}));

    rs = db->openRecordset(QStringLiteral("SELECT * FROM [凭证] WHERE ID >= 10"), jet::dbOpenDynaset);
    rs->edit();
    rs->setField(QStringLiteral("金额"), QStringLiteral("0.01"));
    rs->update();
    EXPECT_EQ(rs->field(QStringLiteral("金额")).toDouble(), 0.01);
    rs->moveNext();
    rs->remove();
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, [金额] FROM [凭证]")), (QStringList{"1|100.05", "10|0.01"}));
    EXPECT_EQ(errorNumber([&] { db->openRecordset(QStringLiteral("SELECT * FROM [凭证]"))->edit(); }), 3027);
}

TEST_F(PgEngine, FindWalksTheHeldRowsLikeTheFileEngine)
{
    auto file = fileBook();
    for (const auto& on : {db, file}) {
        createTypedTable(*on);
        fillTypedTable(*on);
    }
    const QStringList criteria = {QStringLiteral("[名称] LIKE '库*'"), QStringLiteral("Fje < 1"), QStringLiteral("Frq >= #2025-06-01#"),
                                  QStringLiteral("Fsl Is Null"), QStringLiteral("[编码] = 'none'")};
    for (const QString& c : criteria) {
        QStringList found[2];
        int k = 0;
        for (const auto& on : {db, file}) {
            auto rs = on->openRecordset(QStringLiteral("SELECT * FROM [科目]"), jet::dbOpenDynaset);
            for (rs->findFirst(c); !rs->noMatch(); rs->findNext(c))
                found[k] << rs->field(0).toString();
            rs->findLast(c);
            found[k] << (rs->noMatch() ? QStringLiteral("-") : rs->field(0).toString());
            if (!rs->noMatch()) {
                rs->findPrevious(c);
                found[k] << (rs->noMatch() ? QStringLiteral("-") : rs->field(0).toString());
            }
            ++k;
        }
        EXPECT_EQ(found[0], found[1]) << c.toStdString();
    }
}

TEST_F(PgEngine, SchemaChangesKeepTheValues)
{
    db->createTable(QStringLiteral("t"), {fieldOf(QStringLiteral("a"), jet::dbText, 10), fieldOf(QStringLiteral("n"), jet::dbText, 10),
                                          fieldOf(QStringLiteral("gone"), jet::dbLong)});
    db->execute(QStringLiteral("INSERT INTO t (a, n, gone) VALUES ('甲', '12.5', 1)"));
    db->execute(QStringLiteral("INSERT INTO t (a, n) VALUES ('乙', 'x')"));
    db->addField(QStringLiteral("T"), fieldOf(QStringLiteral("flag"), jet::dbBoolean));
    db->renameField(QStringLiteral("t"), QStringLiteral("A"), QStringLiteral("名"));
    db->dropField(QStringLiteral("t"), QStringLiteral("gone"));
    db->changeFieldType(QStringLiteral("t"), fieldOf(QStringLiteral("n"), jet::dbCurrency));
    db->renameTable(QStringLiteral("t"), QStringLiteral("表"));
    QStringList described;
    for (const Field& f : db->fields(QStringLiteral("表")))
        described << QStringLiteral("%1:%2:%3").arg(f.name).arg(f.type).arg(f.size);
    EXPECT_EQ(described, (QStringList{"名:10:10", "flag:1:0", "n:5:0"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM [表]")), (QStringList{"甲|0|12.5", "乙|0|<null>"}));
    EXPECT_EQ(db->tableNames(), QStringList{QStringLiteral("表")});
    EXPECT_FALSE(db->tableExists(QStringLiteral("t")));
    db->dropTable(QStringLiteral("表"));
    EXPECT_TRUE(db->tableNames().isEmpty());
}

TEST_F(PgEngine, SavedQueriesReadLikeTablesAndSurviveATypeChange)
{
    createTypedTable(*db);
    fillTypedTable(*db);
    db->createQueryDef(QStringLiteral("现金"), QStringLiteral("SELECT [编码], Fn FROM [科目] WHERE [编码] Like '100*'"));
    db->changeFieldType(QStringLiteral("科目"), fieldOf(QStringLiteral("Fn"), jet::dbText, 20));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM [现金] ORDER BY [编码]")), (QStringList{"1001|7", "1002|<null>"}));
    db->dropQueryDef(QStringLiteral("现金"));
    EXPECT_EQ(errorNumber([&] { db->openRecordset(QStringLiteral("SELECT * FROM [现金]")); }), 3078);
}

TEST_F(PgEngine, TablesOfAFileAreReadThroughIn)
{
    auto file = fileBook(QStringLiteral("model.qpl"));
    file->createTable(QStringLiteral("ModelKm"), {fieldOf(QStringLiteral("km"), jet::dbText, 10), fieldOf(QStringLiteral("je"), jet::dbCurrency)});
    file->execute(QStringLiteral("INSERT INTO ModelKm (km, je) VALUES ('1001', 12.34)"));
    file->execute(QStringLiteral("INSERT INTO ModelKm (km, je) VALUES ('1002', Null)"));
    const QString path = file->name();
    file->close();
    db->createTable(QStringLiteral("km"), {fieldOf(QStringLiteral("km"), jet::dbText, 10), fieldOf(QStringLiteral("je"), jet::dbCurrency)});
    db->attachExternal(path);
    ws->beginTrans();
    EXPECT_EQ(db->execute(QStringLiteral("INSERT INTO km SELECT km, je FROM ModelKm IN '%1'").arg(path)), 2);
    ws->commitTrans();
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM km")), (QStringList{"1001|12.34", "1002|<null>"}));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Count(*) FROM ModelKm IN '%1' WHERE km = '1002'").arg(path)).toInt(), 1);
    // "*" of a file's table is the file's columns: a copy made from it takes those and no others
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM ModelKm IN '%1'").arg(path)), (QStringList{"1001|12.34", "1002|<null>"}));
    db->execute(QStringLiteral("SELECT * INTO kmCopy FROM ModelKm IN '%1'").arg(path));
    QStringList copied;
    for (const jet::Field& f : db->fields(QStringLiteral("kmCopy")))
        copied << f.name;
    EXPECT_EQ(copied, (QStringList{"km", "je"}));
}

TEST_F(PgEngine, CopyIntoAFileGivesABookTheFileEngineOpens)
{
    createTypedTable(*db);
    fillTypedTable(*db);
    db->createQueryDef(QStringLiteral("大额"), QStringLiteral("SELECT [编码] FROM [科目] WHERE Fje > 100"));
    const QString path = env.path(QStringLiteral("backup.qpl"));
    QFile reserved(path);
    ASSERT_TRUE(reserved.open(QIODevice::WriteOnly)); // an empty file made to reserve the name is taken
    reserved.close();
    db->compactInto(path);
    EXPECT_EQ(errorNumber([&] { db->compactInto(path); }), 3204);

    auto fileWorkspace = jet::createWorkspace();
    auto copy = fileWorkspace->openDatabase(path);
    const QString all = QStringLiteral("SELECT * FROM [科目]");
    EXPECT_EQ(rows(all, copy), rows(all));
    EXPECT_EQ(typesOf(all, copy), typesOf(all, db));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM [大额]"), copy), QStringList{"1001"});
    EXPECT_EQ(errorNumber([&] { copy->execute(QStringLiteral("INSERT INTO [科目] ([编码]) VALUES ('1001')")); }), 3022);
    QStringList serverFields, fileFields;
    for (const Field& f : db->fields(QStringLiteral("科目")))
        serverFields << QStringLiteral("%1:%2:%3:%4").arg(f.name).arg(f.type).arg(f.size).arg(f.required);
    for (const Field& f : copy->fields(QStringLiteral("科目")))
        fileFields << QStringLiteral("%1:%2:%3:%4").arg(f.name).arg(f.type).arg(f.size).arg(f.required);
    EXPECT_EQ(fileFields, serverFields);
}

TEST_F(PgEngine, PreparedStatementsBindValues)
{
    createTypedTable(*db);
    auto insert = db->prepare(QStringLiteral("INSERT INTO [科目] ([编码], [名称], Fje, Fjd, Frq) VALUES ('', '', '', 0, #2000-01-01#)"));
    EXPECT_EQ(insert->execute({QStringLiteral("2001"), QStringLiteral("应付账款"), 99.99, true, QDate(2026, 3, 1)}), 1);
    EXPECT_EQ(insert->execute({QStringLiteral("2002"), QVariant(), 0.5, false, QDateTime(QDate(2026, 3, 2), QTime(8, 30))}), 1);
    EXPECT_EQ(errorNumber([&] { insert->execute({QStringLiteral("2003")}); }), 3061);
    EXPECT_EQ(errorNumber([&] { insert->execute({QStringLiteral("2001"), QString(), 0, false, QVariant()}); }), 3022);
    EXPECT_EQ(rows(QStringLiteral("SELECT [编码], [名称], Fje, Fjd, Frq FROM [科目]")),
              (QStringList{"2001|应付账款|99.99|-1|2026-03-01 00:00:00", "2002|<null>|0.5|0|2026-03-02 08:30:00"}));
}

TEST_F(PgEngine, CellsBoundAsTheEnginesOwnStoreWhatValuesStore) { expectBoundCellsStoredAsValues(); }

// A value bound into a Boolean or a DATETIME column is stored as a file book stores it, or refused with
// the same error: the forms the data layer binds, which the server reads without its functions, and
// the others alike.
TEST_F(PgEngine, BoundBooleansAndDatesAreStoredAsOnAFile)
{
    auto file = ws->createDatabase(env.path(QStringLiteral("flags.qpl")));
    const QVariant null;
    const std::vector<std::pair<QVariant, QVariant>> cases{
        {u"-1"_qs, u"2025-3-5"_qs},         {u"0"_qs, u"2025-03-05"_qs},         {u"1"_qs, u"2025-03-05 00:00:00"_qs},
        {u"True"_qs, u"2025-12-28 23:59:59"_qs}, {u" false "_qs, u"2025-1-31"_qs}, {u"2.5"_qs, u"2024-2-29"_qs},
        {true, u"2025-02-29"_qs},           {0, u"2025-13-1"_qs},                {null, u"1999/1/2"_qs},
        {u"-1"_qs, u"0999-01-01"_qs},       {u"-1"_qs, u"2025-03-05 24:00:00"_qs}, {u"0"_qs, u" 2025-3-5"_qs},
        {u"0"_qs, u"2025-3-5 8:05"_qs},     {u"0"_qs, u""_qs},                   {u"0"_qs, null},
        {u"x"_qs, u"2025-3-5"_qs},          {u"-1"_qs, u"2025-3-05x"_qs},        {u"-1"_qs, u"2025-3-5 "_qs}};
    std::vector<QStringList> outcomes(2);
    for (const auto& [on, book] : {std::pair{0, db}, std::pair{1, file}}) {
        book->execute(u"CREATE TABLE flag (code TEXT(10) CONSTRAINT pk PRIMARY KEY, on_ BIT, day DATETIME)"_qs);
        auto insert = book->prepare(u"INSERT INTO flag (code, on_, day) VALUES ('', '', '')"_qs);
        for (size_t k = 0; k < cases.size(); ++k)
            outcomes[size_t(on)] << QStringLiteral("%1: error %2")
                                        .arg(k)
                                        .arg(errorNumber([&] { insert->execute({QString::number(k), cases[k].first, cases[k].second}); }));
        outcomes[size_t(on)] << rows(u"SELECT code, IIf(IsNull(on_), 'null', IIf(on_, 'on', 'off')), IIf(IsNull(day), 'null', day) "
                                     "FROM flag ORDER BY Val(code)"_qs,
                                     book);
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
    EXPECT_EQ(rows(u"SELECT IIf(on_, 'on', 'off'), day FROM flag WHERE code IN ('0', '1') ORDER BY code"_qs),
              (QStringList{u"on|2025-03-05 00:00:00"_qs, u"off|2025-03-05 00:00:00"_qs}));
}

// Rows of one prepared insert run together inside a transaction (sent as COPY data where every value
// can go as it is bound) are stored as a file book stores them: texts with the characters that COPY
// escapes, Nulls, fractions, Booleans and dates in the forms read inline, and a batch holding a form
// only the server's conversion reads (sent run by run) alike; table order is the order given.
TEST_F(PgEngine, RowsRunTogetherAreStoredAsOnAFile)
{
    const QVariant null;
    const std::vector<std::vector<QVariant>> copied{
        {u"1"_qs, u"tab\there"_qs, u"多行\n备注\r\n末行"_qs, u"-1"_qs, u"2025-3-5"_qs, 0.125, 7},
        {u"2"_qs, u"back\\slash \\N"_qs, u"'单引号' \"双引号\""_qs, u"0"_qs, u"2025-03-05 08:30:00"_qs, -1.5, qlonglong(1) << 40},
        {u"3"_qs, u""_qs, null, true, u"2025-12-28"_qs, null, null},
        {u"4"_qs, null, u"\\."_qs, false, null, 3, -2}};
    std::vector<std::vector<QVariant>> mixed = copied;
    for (auto& row : mixed)
        row[0] = row[0].toString() + u'x';
    mixed[1][3] = u"True"_qs;      // read by the server's Boolean conversion
    mixed[2][4] = u"2024-2-29"_qs; // a day not every month has
    const QString select = u"SELECT code, name, memo, on_, day, qty, n, fixed FROM t ORDER BY code"_qs;
    std::vector<QStringList> stored(2);
    for (const auto& [on, book] : {std::pair{0, db}, std::pair{1, fileBook()}}) {
        book->execute(u"CREATE TABLE t (code TEXT(10), name TEXT(40), memo MEMO, on_ BIT, day DATETIME, qty DOUBLE, n LONG, fixed TEXT(5))"_qs);
        auto insert = book->prepare(u"INSERT INTO t (code, name, memo, on_, day, qty, n, fixed) VALUES ('', '', '', '', '', 0, 0, Null)"_qs);
        auto& books = on == 0 ? *ws : *fileWs;
        books.beginTrans();
        insert->executeEach(copied);
        insert->executeEach(mixed);
        books.commitTrans();
        stored[size_t(on)] = rows(select, book);
        stored[size_t(on)] << rows(u"SELECT code FROM t"_qs, book).join(u' ');
    }
    EXPECT_EQ(stored[0], stored[1]);
    EXPECT_EQ(stored[0].size(), 9);
    EXPECT_EQ(stored[0].value(0), u"1|tab\there|多行\n备注\r\n末行|-1|2025-03-05 00:00:00|0.125|7|<null>"_qs);
    EXPECT_EQ(stored[0].value(8), u"1 2 3 4 1x 2x 3x 4x"_qs);
}

// Booleans and dates in every form a batch may carry are stored (or refused) as one run of the same
// statement stores them: those COPY data takes as the inline conversion would, the others by it.
TEST_F(PgEngine, BooleansAndDatesRunTogetherAreStoredAsRunOneByOne)
{
    const QVariant null;
    const QStringList days{u"2025-3-5"_qs, u"2025-03-05"_qs, u"2025-3-05"_qs, u"2025-03-5"_qs, u"2025-1-28"_qs, u"2025-01-29"_qs, u"2025-2-29"_qs, u"2025-02-30 00:00:00"_qs,
                           u"2025-03-05 00:00:00"_qs, u"2025-12-28 23:59:59"_qs, u"2025-03-05 24:00:00"_qs, u"2025-03-05 08:60:00"_qs,
                           u"2025-3-5 08:00:00"_qs, u"2025-03-05 8:00:00"_qs, u"2025-13-1"_qs, u"2025-0-1"_qs, u"2025-1-0"_qs,
                           u"0999-1-1"_qs, u"12025-1-1"_qs, u"2025-001-1"_qs, u"2025-1-001"_qs, u""_qs, u" 2025-1-1"_qs,
                           u"2025-1-1 "_qs, u"2025-1-1\n"_qs, u"2025-03-05 00:00:00\n"_qs};
    const std::vector<QVariant> flags{u"-1"_qs, u"0"_qs, u"1"_qs, u"True"_qs, u" 0"_qs, true, false, null};
    db->execute(u"CREATE TABLE one (k TEXT(10), on_ BIT, day DATETIME)"_qs);
    db->execute(u"CREATE TABLE batch (k TEXT(10), on_ BIT, day DATETIME)"_qs);
    auto one = db->prepare(u"INSERT INTO one (k, on_, day) VALUES ('', '', '')"_qs);
    auto batch = db->prepare(u"INSERT INTO batch (k, on_, day) VALUES ('', '', '')"_qs);
    QStringList outcomes[2];
    ws->beginTrans();
    for (qsizetype d = 0; d < days.size(); ++d)
        for (size_t f = 0; f < flags.size(); ++f) {
            const QString k = u"%1.%2"_qs.arg(d).arg(f);
            const std::vector<QVariant> row{k, flags[f], days[d]}, plain{k + u'b', u"0"_qs, u"2025-1-1"_qs};
            outcomes[0] << u"%1: %2"_qs.arg(k).arg(errorNumber([&] { one->execute(row); }));
            one->execute(plain);
            outcomes[1] << u"%1: %2"_qs.arg(k).arg(errorNumber([&] { batch->executeEach({row, plain}); }));
        }
    ws->commitTrans();
    QStringList stored[2];
    for (int t = 0; t < 2; ++t)
        stored[t] = rows(u"SELECT k, on_, IIf(IsNull(day), 'null', day) FROM %1"_qs.arg(t == 0 ? u"one"_qs : u"batch"_qs));
    EXPECT_EQ(outcomes[0], outcomes[1]);
    // one by one, a refused row leaves the plain row after it; a batch is refused whole
    QStringList alone;
    for (const QString& r : stored[0])
        if (!r.contains(u"b|"_qs) || stored[1].contains(r))
            alone << r;
    EXPECT_EQ(alone, stored[1]);
    EXPECT_GT(stored[1].size(), 100);
}

// A batch with a refused row stores none of its rows and undoes only itself: the rows written before
// it in the transaction stay, and a read in the same transaction sees every row a batch sent.
TEST_F(PgEngine, ARefusedRowUndoesItsWholeBatchOnly)
{
    db->createTable(QStringLiteral("t"), {fieldOf(QStringLiteral("k"), jet::dbLong), fieldOf(QStringLiteral("s"), jet::dbText, 10)});
    db->execute(QStringLiteral("CREATE UNIQUE INDEX ix_k ON t (k)"));
    auto insert = db->prepare(QStringLiteral("INSERT INTO t (k, s) VALUES (0, '')"));
    ws->beginTrans();
    insert->executeEach({{1, u"一"_qs}, {2, u"二"_qs}});
    EXPECT_EQ(rows(QStringLiteral("SELECT k, s FROM t")), (QStringList{u"1|一"_qs, u"2|二"_qs}));
    EXPECT_EQ(errorNumber([&] { insert->executeEach({{3, u"三"_qs}, {4, u"四"_qs}, {1, u"重复"_qs}, {5, u"五"_qs}}); }), 3022);
    EXPECT_EQ(errorNumber([&] { insert->executeEach({{6, u"六"_qs}, {u"x"_qs, u"非数"_qs}}); }), 3464);
    insert->executeEach({{6, u"六"_qs}, {7, u"七"_qs}});
    ws->commitTrans();
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM t")), (QStringList{"1", "2", "6", "7"}));
}

// Without a savepoint a statement, a failure breaks the transaction: every statement, level and commit
// after it is refused with the same error, whatever path it takes, until a rollback. A level rolled
// back mends it; the whole, rolled back, wrote nothing, and the connection goes on.
TEST_F(PgEngine, AllOrNothingRefusesEverythingAfterAFailureUntilTheRollback)
{
    db->createTable(QStringLiteral("t"), {fieldOf(QStringLiteral("k"), jet::dbLong)});
    db->execute(QStringLiteral("CREATE UNIQUE INDEX ix_k ON t (k)"));
    auto insert = db->prepare(QStringLiteral("INSERT INTO t (k) VALUES (0)"));
    const struct {
        const char* why;
        std::function<void()> failing;
    } failures[] = {
        {"a single statement", [&] { db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)")); }},
        {"a row in the middle of a batch", [&] { insert->executeEach({{7}, {1}, {8}}); }},
        {"a prepared run", [&] { insert->execute({1}); }},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.why);
        ws->beginTrans();
        {
            const jet::AllOrNothing whole(db.get());
            db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
            insert->executeEach({{2}, {3}});
            EXPECT_EQ(errorNumber(f.failing), 3022);
            EXPECT_EQ(errorNumber([&] { db->execute(QStringLiteral("INSERT INTO t (k) VALUES (4)")); }), 3022);
            EXPECT_EQ(errorNumber([&] { insert->executeEach({{5}, {6}}); }), 3022);
            EXPECT_EQ(errorNumber([&] { db->scalar(QStringLiteral("SELECT Count(*) FROM t")); }), 3022);
            EXPECT_EQ(errorNumber([&] { ws->beginTrans(); }), 3022);
            EXPECT_EQ(ws->transactionLevel(), 1);
            EXPECT_EQ(errorNumber([&] { ws->commitTrans(); }), 3022) << "not taken for a lost race, which would run it again";
        }
        EXPECT_EQ(ws->transactionLevel(), 0) << "a failed commit rolls back";
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT Count(*) FROM t")).toInt(), 0);
    }

    ws->beginTrans();
    const jet::AllOrNothing whole(db.get());
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
    ws->beginTrans();
    insert->execute({2});
    EXPECT_EQ(errorNumber([&] { insert->executeEach({{3}, {1}}); }), 3022);
    ws->rollback();
    insert->executeEach({{4}, {5}});
    ws->commitTrans();
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM t ORDER BY k")), (QStringList{"1", "4", "5"}));
    EXPECT_EQ(insert->execute({6}), 1);
}

// A batch into a table another program dropped since this one read the catalog is refused as a single
// insert would be, and the transaction goes on.
TEST_F(PgEngine, ABatchIntoATableDroppedMeanwhileIsRefusedAndTheTransactionGoesOn)
{
    db->createTable(QStringLiteral("gone"), {fieldOf(QStringLiteral("k"), jet::dbLong)});
    db->createTable(QStringLiteral("kept"), {fieldOf(QStringLiteral("k"), jet::dbLong)});
    auto insert = db->prepare(QStringLiteral("INSERT INTO gone (k) VALUES (0)"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Count(*) FROM gone")).toInt(), 0);
    auto otherWs = jet::createWorkspace();
    otherWs->openDatabase(name)->dropTable(QStringLiteral("gone"));
    ws->beginTrans();
    EXPECT_EQ(errorNumber([&] { insert->executeEach({{1}, {2}}); }), 3078);
    db->execute(QStringLiteral("INSERT INTO kept (k) VALUES (3)"));
    ws->commitTrans();
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM kept")), QStringList{"3"});
}

// Inside a transaction a table is there as at the transaction's start, with those the program made or
// dropped in it; a level rolled back takes its tables with it, and another program's table is found
// once the transaction is over.
TEST_F(PgEngine, ATransactionFindsTheTablesOfItsOwnSnapshot)
{
    createTypedTable(*db);
    auto otherWs = jet::createWorkspace();
    auto other = otherWs->openDatabase(name);
    ws->beginTrans();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Count(*) FROM [科目]")).toInt(), 0);
    EXPECT_TRUE(db->tableExists(QStringLiteral("科目")));
    other->createTable(QStringLiteral("OtherTable"), {fieldOf(QStringLiteral("n"), jet::dbLong)});
    EXPECT_FALSE(db->tableExists(QStringLiteral("othertable")));
    db->execute(QStringLiteral("CREATE TABLE [Later] ([n] LONG)"));
    EXPECT_TRUE(db->tableExists(QStringLiteral("later")));
    ws->beginTrans();
    db->execute(QStringLiteral("DROP TABLE [Later]"));
    EXPECT_FALSE(db->tableExists(QStringLiteral("Later")));
    db->execute(QStringLiteral("CREATE TABLE [Inner] ([n] LONG)"));
    EXPECT_TRUE(db->tableExists(QStringLiteral("Inner")));
    ws->rollback();
    EXPECT_TRUE(db->tableExists(QStringLiteral("Later")));
    EXPECT_FALSE(db->tableExists(QStringLiteral("Inner")));
    ws->commitTrans();
    EXPECT_TRUE(db->tableExists(QStringLiteral("OtherTable")));
    EXPECT_TRUE(db->tableExists(QStringLiteral("Later")));
}

// Two operators check the same rows and each writes what the check allowed: the server lets one
// commit and refuses the other, which the layers above see as the engine's lock error.
TEST_F(PgEngine, AConflictingTransactionFailsWithTheLockError)
{
    db->createTable(QStringLiteral("t"), {fieldOf(QStringLiteral("k"), jet::dbLong)});
    auto otherWs = jet::createWorkspace();
    auto other = otherWs->openDatabase(name);
    ws->beginTrans();
    otherWs->beginTrans();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT Count(*) FROM t")).toInt(), 0);
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT Count(*) FROM t")).toInt(), 0);
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
    other->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
    ws->commitTrans();
    EXPECT_EQ(errorNumber([&] { otherWs->commitTrans(); }), 3218);
    EXPECT_EQ(otherWs->transactionLevel(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM t"), other), QStringList{"1"});
}

// The book's catalog is read once; tables made afterwards, by this program or another, are still
// found under their stored spelling and read with their field types.
TEST_F(PgEngine, TablesMadeAfterTheCatalogWasReadAreFoundWithTheirTypes)
{
    createTypedTable(*db);
    fillTypedTable(*db);
    ASSERT_EQ(rows(QStringLiteral("SELECT [编码] FROM [科目] WHERE Fje > 1000")), QStringList{"1001"});

    auto otherWs = jet::createWorkspace();
    auto other = otherWs->openDatabase(name);
    other->createTable(QStringLiteral("OtherTable"), {fieldOf(QStringLiteral("Fje"), jet::dbCurrency), fieldOf(QStringLiteral("Fjd"), jet::dbBoolean)});
    other->execute(QStringLiteral("INSERT INTO [OtherTable] (Fje, Fjd) VALUES (12.345, True)"));
    other->close();
    db->execute(QStringLiteral("CREATE TABLE [Mine] ([Fn] LONG, [Frq] DATETIME)"));
    db->execute(QStringLiteral("INSERT INTO [mine] ([fn], [frq]) VALUES (7, #2026-3-5#)"));

    EXPECT_EQ(rows(QStringLiteral("SELECT Fje, Fjd FROM othertable")), QStringList{"12.345|-1"});
    EXPECT_EQ(typesOf(QStringLiteral("SELECT Fje, Fjd FROM othertable"), db),
              (QStringList{u"Fje:%1"_qs.arg(jet::dbCurrency), u"Fjd:%1"_qs.arg(jet::dbBoolean)}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Fn, Frq FROM MINE")), QStringList{"7|2026-03-05 00:00:00"});
    EXPECT_EQ(typesOf(QStringLiteral("SELECT Fn, Frq FROM MINE"), db), (QStringList{u"Fn:%1"_qs.arg(jet::dbLong), u"Frq:%1"_qs.arg(jet::dbDate)}));
}

// Connections of one book in a program share their translations while the book's catalog is the same:
// one opened after another connection changed a table translates for the table as it is now (its
// stored name, its column types), while one opened before goes on as it was.
TEST_F(PgEngine, AConnectionOpenedAfterATableChangedTranslatesForTheTableAsItIsNow)
{
    db->createTable(QStringLiteral("t"), {fieldOf(QStringLiteral("a"), jet::dbText, 4), fieldOf(QStringLiteral("n"), jet::dbText, 10)});
    db->execute(QStringLiteral("INSERT INTO t (a, n) VALUES ('甲乙', '3')"));
    const QString lookup = QStringLiteral("SELECT a FROM t WHERE n = '3'");
    const auto found = [&](const jet::DatabasePtr& on) {
        auto rs = on->openRecordset(lookup);
        return rs->eof() ? QString() : rs->field(0).toString();
    };
    EXPECT_EQ(found(db), QStringLiteral("甲乙"));
    auto beforeWs = jet::createWorkspace();
    auto before = beforeWs->openDatabase(name);
    EXPECT_EQ(found(before), QStringLiteral("甲乙"));

    auto changerWs = jet::createWorkspace();
    auto changer = changerWs->openDatabase(name);
    changer->changeFieldType(QStringLiteral("t"), fieldOf(QStringLiteral("n"), jet::dbLong));
    changer->renameTable(QStringLiteral("t"), QStringLiteral("T"));
    changer->close();

    auto laterWs = jet::createWorkspace();
    auto later = laterWs->openDatabase(name);
    EXPECT_EQ(found(later), QStringLiteral("甲乙"));
    EXPECT_EQ(typesOf(QStringLiteral("SELECT * FROM t"), later), (QStringList{u"a:%1"_qs.arg(jet::dbText), u"n:%1"_qs.arg(jet::dbLong)}));
}

// A small table's lookup is planned as a large one's: by its index where one serves, else by reading
// the whole table; a plan asked inside a transaction leaves the transaction as it was.
TEST_F(PgEngine, ThePlanOfALookupShowsTheIndexThatServesIt)
{
    db->execute(QStringLiteral("CREATE TABLE lines (code TEXT(10), n LONG)"));
    db->execute(QStringLiteral("CREATE INDEX ixN ON lines (n)"));
    db->execute(QStringLiteral("INSERT INTO lines (code, n) VALUES ('a', 3)"));
    const auto byIndex = [&](const QString& sql) {
        return db->queryPlan(sql).join(u'\n').contains(QStringLiteral("Index Cond:"));
    };
    EXPECT_TRUE(byIndex(QStringLiteral("SELECT code FROM lines WHERE n = 3"))) << db->queryPlan(u"SELECT code FROM lines WHERE n = 3"_qs).join(u'\n').toStdString();
    EXPECT_TRUE(db->queryPlan(QStringLiteral("SELECT code FROM lines WHERE n = 3")).join(u' ').contains(QStringLiteral("ixN"), Qt::CaseInsensitive));
    EXPECT_FALSE(byIndex(QStringLiteral("SELECT n FROM lines WHERE code = 'a'")));

    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO lines (code, n) VALUES ('b', 4)"));
    EXPECT_TRUE(byIndex(QStringLiteral("SELECT code FROM lines WHERE n = 4")));
    EXPECT_EQ(errorNumber([&] { db->queryPlan(QStringLiteral("SELECT nosuch FROM lines")); }), 3061);
    db->execute(QStringLiteral("INSERT INTO lines (code, n) VALUES ('c', 5)"));
    ws->commitTrans();
    EXPECT_EQ(rows(QStringLiteral("SELECT code FROM lines ORDER BY n")), (QStringList{"a", "b", "c"}));
}

// A job that read rows keeps them only while the stamp stays: every write, of another program or of
// this one's open transaction, moves it. (That it stays put with no write cannot be asserted here: the
// test server's other books move it too.)
TEST_F(PgEngine, TheChangeStampMovesWithEveryWrite)
{
    db->createTable(QStringLiteral("t"), {fieldOf(QStringLiteral("k"), jet::dbLong)});
    const auto before = db->changeStamp();
    ASSERT_TRUE(before.has_value());
    auto otherWs = jet::createWorkspace();
    auto other = otherWs->openDatabase(name);
    other->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
    const auto afterOther = db->changeStamp();
    EXPECT_NE(afterOther, before);

    ws->beginTrans();
    const auto inTransaction = db->changeStamp();
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
    const auto afterOwn = db->changeStamp();
    EXPECT_NE(afterOwn, inTransaction);
    EXPECT_NE(afterOwn, before);
    EXPECT_NE(db->changeStamp(), afterOwn) << "a transaction that wrote never repeats a stamp";
    ws->rollback();
}

// Held by the program over all the transactions of its run, whatever their end, until it ends the run.
TEST_F(PgEngine, AnExclusiveRunIsRefusedWhileAnotherHoldsIt)
{
    auto otherWs = jet::createWorkspace();
    auto other = otherWs->openDatabase(name);
    EXPECT_TRUE(jet::tryExclusiveRun(*db, QStringLiteral("inventory costing")));
    ws->beginTrans();
    ws->rollback();
    EXPECT_FALSE(jet::tryExclusiveRun(*other, QStringLiteral("inventory costing")));
    EXPECT_TRUE(jet::tryExclusiveRun(*other, QStringLiteral("month-end closing")));
    auto otherBook = otherWs->createDatabase(newBookName());
    EXPECT_TRUE(jet::tryExclusiveRun(*otherBook, QStringLiteral("inventory costing")));
    jet::endExclusiveRun(*db, QStringLiteral("inventory costing"));
    EXPECT_TRUE(jet::tryExclusiveRun(*other, QStringLiteral("inventory costing")));
    auto file = fileBook();
    EXPECT_TRUE(jet::tryExclusiveRun(*file, QStringLiteral("inventory costing")));
}

// A second program's write starts only when the first gave its turn back, so it reads what the first
// committed and neither loses a race; while it waits, the server names the operator holding the turn.
TEST_F(PgEngine, AWriteTakesTheTurnOnlyOnceAnotherProgramsWriteGaveItBack)
{
    db->execute(QStringLiteral("CREATE TABLE t (k LONG)"));
    auto otherWs = jet::createWorkspace();
    auto other = otherWs->openDatabase(name);
    ASSERT_TRUE(jet::tryWriteTurn(*db, QStringLiteral("张三")));
    ws->beginTrans();
    db->execute(QStringLiteral("INSERT INTO t (k) VALUES (1)"));
    EXPECT_FALSE(jet::tryWriteTurn(*other, QStringLiteral("李四")));
    EXPECT_EQ(jet::writeTurnHolder(*other), QStringLiteral("张三"));
    db->execute(QStringLiteral("UPDATE t SET k = k + 10"));
    ws->commitTrans();
    jet::endWriteTurn(*db);

    ASSERT_TRUE(jet::tryWriteTurn(*other, QStringLiteral("李四")));
    EXPECT_EQ(jet::writeTurnHolder(*db), QStringLiteral("李四"));
    otherWs->beginTrans();
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT Count(*) FROM t")).toInt(), 1);
    other->execute(QStringLiteral("INSERT INTO t (k) VALUES (2)"));
    otherWs->commitTrans();
    jet::endWriteTurn(*other);
    EXPECT_EQ(jet::writeTurnHolder(*db), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT k FROM t ORDER BY k"), db), (QStringList{"2", "11"}));
    auto file = fileBook();
    EXPECT_TRUE(jet::tryWriteTurn(*file, QStringLiteral("张三")));
}

// Two programs make a work table the book lacks at the same moment: each gets its own, the book gets
// the table's shape once, and a program opened afterwards copies it.
TEST_F(PgEngine, ProgramsMakingAMissingWorkTableAtOnceEachGetTheirOwn)
{
    jet::SessionTables session;
    session.copies << QStringLiteral("Scratch");
    db->setSessionTables(session);
    auto otherWs = jet::createWorkspace();
    auto other = otherWs->openDatabase(name);
    other->setSessionTables(session);
    const std::vector<Field> columns{fieldOf(QStringLiteral("k"), jet::dbLong)};
    ws->beginTrans();
    db->createTable(QStringLiteral("Scratch"), columns);
    int secondError = -1;
    std::thread second([&] { secondError = errorNumber([&] { other->createTable(QStringLiteral("Scratch"), columns); }); });
    // long enough for the second to reach the book's table while the first has not committed it
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ws->commitTrans();
    second.join();
    EXPECT_EQ(secondError, 0);
    db->execute(QStringLiteral("INSERT INTO Scratch (k) VALUES (1)"));
    EXPECT_EQ(other->scalar(QStringLiteral("SELECT Count(*) FROM Scratch")).toInt(), 0);
    auto laterWs = jet::createWorkspace();
    auto later = laterWs->openDatabase(name);
    later->setSessionTables(session);
    EXPECT_EQ(later->scalar(QStringLiteral("SELECT Count(*) FROM Scratch")).toInt(), 0);
    EXPECT_EQ(later->fields(QStringLiteral("Scratch")).size(), size_t(1));
}

} // namespace pgengine_test
