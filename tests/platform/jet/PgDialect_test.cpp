// The dialect on PostgreSQL. The translation checks run everywhere; the engine table runs the same
// statements on a file book and on a server book and compares their rows one by one, so it needs the
// test server named by CORVANE_TEST_PG (tests/support/pg-server.sh) and skips without it.
#include "JetTestFixture.h"

#include "platform/jet/PgTypes.h"
#include "platform/jet/SqlTranslator.h"
#include "support/TestEngine.h"

#include <QCoreApplication>

using jettest::JetFixture;

namespace {

// A book of two tables as the translator sees it on a server, spelt as stored.
class ServerContext : public jet::sql::TranslationContext {
public:
    bool isBaseTable(const QString& name) override { return !columnTypes(name).empty(); }
    QString externalSchema(const QString&) override { return u"ext"_qs; }
    std::vector<std::pair<QString, int>> columnTypes(const QString& table) override
    {
        if (table.compare(u"Km"_qs, Qt::CaseInsensitive) == 0)
            return {{u"Facctid"_qs, jet::dbText}, {u"Fname"_qs, jet::dbText}, {u"Fjd"_qs, jet::dbBoolean},
                    {u"Fje"_qs, jet::dbCurrency}, {u"Fsl"_qs, jet::dbLong}};
        if (table.compare(u"Rate"_qs, Qt::CaseInsensitive) == 0)
            return {{u"code"_qs, jet::dbText}, {u"r"_qs, jet::dbDouble}};
        return {};
    }
    int textWidth(const QString& table, const QString& column) override
    {
        return table.compare(u"km"_qs, Qt::CaseInsensitive) == 0 && column.compare(u"Fname"_qs, Qt::CaseInsensitive) == 0 ? 40 : 20;
    }
    jet::sql::Target target() const override { return jet::sql::Target::Postgres; }
    QString storedName(const QString& table) override
    {
        if (table.compare(u"km"_qs, Qt::CaseInsensitive) == 0)
            return u"Km"_qs;
        if (table.compare(u"rate"_qs, Qt::CaseInsensitive) == 0)
            return u"Rate"_qs;
        return table;
    }
};

jet::sql::Plan serverPlan(const QString& statement)
{
    ServerContext context;
    return jet::sql::translate(statement, jet::sql::tokenize(statement), context);
}

TEST(PgTranslation, NamesAreWrittenAsStoredWhateverTheCaseTheStatementUses)
{
    const QString sql = serverPlan(u"SELECT K.FACCTID FROM KM AS k WHERE k.fname = 'x'"_qs).sql;
    EXPECT_TRUE(sql.contains(u"FROM \"Km\" AS \"k\""_qs)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(u"\"k\".\"Facctid\""_qs)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(u"\"k\".\"Fname\""_qs)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(u"\"k\".jet_rowid AS \"__rowid__\""_qs)) << sql.toStdString();
    // tables inside the parentheses of nested joins are known by their aliases too
    const QString nested = serverPlan(u"SELECT DISTINCT b.R, c.fname FROM ((km AS a INNER JOIN rate AS b ON a.facctid = b.CODE) "
                                      "INNER JOIN KM AS c ON c.FACCTID = a.facctid) WHERE a.fsl > 0"_qs).sql;
    for (const QString& column : {u"\"a\".\"Facctid\""_qs, u"\"b\".\"code\""_qs, u"\"b\".\"r\""_qs, u"\"c\".\"Fname\""_qs,
                                 u"\"c\".\"Facctid\""_qs, u"\"a\".\"Fsl\""_qs})
        EXPECT_TRUE(nested.contains(column)) << nested.toStdString();
}

// Numbers bound as text say their type; texts take the type of what they meet.
TEST(PgTranslation, BoundNumbersSayTheirType)
{
    const jet::sql::Plan plan = serverPlan(u"SELECT 'a' AS x, Fsl FROM km WHERE Fname = 'b' AND Fsl > 5 AND Fje < 1.5"_qs);
    EXPECT_EQ(plan.boundLiterals, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(plan.sql.contains(u"\"Fname\" = ($2)::corvane_ext.jet_memo"_qs) || plan.sql.contains(u"\"Fname\" = $2"_qs)) << plan.sql.toStdString();
    EXPECT_TRUE(plan.sql.contains(u"$3::bigint"_qs)) << plan.sql.toStdString();
    EXPECT_TRUE(plan.sql.contains(u"\"Fje\" < $4::float8"_qs)) << plan.sql.toStdString();
}

TEST(PgTranslation, StarNeverShowsTheHiddenRowNumber)
{
    const QString sql = serverPlan(u"SELECT * FROM km INNER JOIN rate ON km.Facctid = rate.code"_qs).sql;
    EXPECT_TRUE(sql.startsWith(u"SELECT \"km\".\"Facctid\", \"km\".\"Fname\", \"km\".\"Fjd\", \"km\".\"Fje\", \"km\".\"Fsl\", "
                               "\"rate\".\"code\", \"rate\".\"r\" FROM"_qs))
        << sql.toStdString();
    const jet::sql::Plan insert = serverPlan(u"INSERT INTO rate SELECT code, r FROM rate"_qs);
    EXPECT_TRUE(insert.sql.startsWith(u"INSERT INTO \"Rate\" (\"code\", \"r\") SELECT"_qs)) << insert.sql.toStdString();
    EXPECT_FALSE(insert.sql.contains(u"__rowid__"_qs)) << insert.sql.toStdString();
}

// The voucher check reads its lines by the row number every table keeps; on the server that is the
// hidden column, qualified or not.
TEST(PgTranslation, AStatementsRowidIsTheHiddenRowNumber)
{
    const QString sql = serverPlan(u"SELECT rowid AS lineId, k.ROWID, Fname FROM km AS k WHERE rowid > 3"_qs).sql;
    EXPECT_FALSE(sql.contains(u"\"rowid\""_qs, Qt::CaseInsensitive)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(u"jet_rowid AS \"lineId\""_qs)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(u"\"k\".jet_rowid"_qs)) << sql.toStdString();
    EXPECT_TRUE(sql.contains(u"WHERE (jet_rowid >"_qs)) << sql.toStdString();
}

TEST(PgTranslation, TablesAreCreatedWithTheHiddenRowNumberAndTheEnginesTypes)
{
    const jet::sql::Plan plan = serverPlan(u"CREATE TABLE log (id COUNTER CONSTRAINT pk PRIMARY KEY, msg TEXT(30), ok BIT, amt CURRENCY)"_qs);
    EXPECT_EQ(plan.sql, u"CREATE TABLE \"log\" (\"jet_rowid\" bigint GENERATED ALWAYS AS IDENTITY, \"id\" corvane_ext.jet_counter PRIMARY KEY, "
                        "\"msg\" corvane_ext.jet_text30, \"ok\" corvane_ext.jet_bit NOT NULL DEFAULT 0, \"amt\" numeric(19,4))"_qs);
    ASSERT_EQ(plan.extraSql.size(), 3);
    EXPECT_TRUE(plan.extraSql[2].contains(u"jet_counter_fill('\"jet_seq_"_qs)) << plan.extraSql[2].toStdString();
    for (const auto& [type, size] : std::vector<std::pair<int, int>>{{jet::dbText, 30}, {jet::dbMemo, 0}, {jet::dbBoolean, 0},
                                                                      {jet::dbByte, 0}, {jet::dbInteger, 0}, {jet::dbLong, 0},
                                                                      {jet::dbCurrency, 0}, {jet::dbSingle, 0}, {jet::dbDouble, 0},
                                                                      {jet::dbDate, 0}}) {
        const jet::ColumnType back = jet::pgTypeFromDecl(jet::pgDeclForType(type, size));
        EXPECT_EQ(back.type, type) << jet::pgDeclForType(type, size).toStdString();
        EXPECT_EQ(back.size, size);
    }
    EXPECT_TRUE(jet::pgTypeFromDecl(jet::pgDeclForType(jet::dbLong, 0, true)).counter);
}

// ---------------------------------------------------------------- the engine table

QString comparisonServer() { return qEnvironmentVariable("CORVANE_TEST_PG"); }

class BothEngines : public JetFixture {
protected:
    void SetUp() override
    {
        if (comparisonServer().isEmpty())
            GTEST_SKIP() << "CORVANE_TEST_PG is not set: no PostgreSQL server to compare with (tests/support/pg-server.sh)";
        JetFixture::SetUp();
        freshBooks();
    }

    // A new file book and a new server book, holding the same rows.
    void freshBooks()
    {
        static int serial = 0;
        ++serial;
        server.reset();
        db.reset();
        db = ws->createDatabase(env.path(u"both%1.qpl"_qs.arg(serial)));
        const QString book =
            jet::serverBookName(comparisonServer(), u"pgdialect_%1_%2"_qs.arg(QCoreApplication::applicationPid()).arg(serial));
        testsupport::dropServerBookAfterTest(book);
        server = ws->createDatabase(book);
        for (const char* s : {
                 "CREATE TABLE km (Facctid TEXT(20) CONSTRAINT pk PRIMARY KEY, Fname TEXT(40), Fjd BIT, Fye DOUBLE, "
                 "Frq DATETIME, Fsl LONG, Fdate TEXT(10), Fje CURRENCY, Fnote MEMO)",
                 "INSERT INTO km VALUES ('1002', '银行存款', True, 200.5, #2024-3-1#, 7, '2005-3-7', 1234.5678, 'a')",
                 "INSERT INTO km VALUES ('1001', '现金', False, 100, #2024-02-15#, 3, '2005-03-08', 0.1, Null)",
                 "INSERT INTO km VALUES ('100101', 'Cash*Box', True, Null, Null, 10, Null, Null, 'Long 备注')",
                 "INSERT INTO km VALUES ('2001', '短期借款', False, -50.25, #3/31/2024 13:45:00#, 0, '2004-12-31', -7.35, '')",
                 "INSERT INTO km VALUES ('2002', 'cash box', False, 0.1, #2023-12-31 23:59:59#, -4, '2023/1/2', 3, 'b')",
                 "INSERT INTO km VALUES ('3001', 'ABC', True, 1E20, #2000-1-1#, 2147483647, ' 12.5 ', 99999.9999, 'C')",
                 "INSERT INTO km VALUES ('3002', 'abd', False, 2.5, #1999-12-31#, 1, 'x', 0, Null)",
                 "INSERT INTO km VALUES ('4001', '中文', True, 0.125, Null, Null, '2024年2月9日', 12, '中')",
                 "INSERT INTO km VALUES ('4002', '_x%', False, -0.0001, #2024-2-29#, 5, '12abc', 5.5, 'Z')",
                 "CREATE TABLE rate (code TEXT(20), r DOUBLE, 名称 TEXT(10))",
                 "INSERT INTO rate VALUES ('1001', 2, '二')",
                 "INSERT INTO rate VALUES ('1002', 3, '三')",
                 "INSERT INTO rate VALUES ('9999', 3, Null)",
             })
            both(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        server.reset();
        JetFixture::TearDown();
    }

    void both(const QString& sql)
    {
        db->execute(sql);
        server->execute(sql);
    }

    // The rows, one a line, or the error number.
    std::string outcome(const QString& sql, const jet::DatabasePtr& on)
    {
        try {
            return rows(sql, on).join(u'\n').toStdString();
        } catch (const jet::JetError& e) {
            return u"error %1"_qs.arg(e.number()).toStdString();
        }
    }

    std::string executed(const QString& sql, const jet::DatabasePtr& on)
    {
        try {
            on->execute(sql);
            return {};
        } catch (const jet::JetError& e) {
            return u"error %1"_qs.arg(e.number()).toStdString();
        }
    }

    jet::DatabasePtr server;
};

TEST_F(BothEngines, QueriesGiveTheSameRows)
{
    const QStringList statements = {
        // order, names, literals
        u"SELECT Facctid FROM km"_qs,
        u"SELECT * FROM km"_qs,
        u"SELECT km.*, rate.r FROM km LEFT JOIN rate ON km.Facctid = rate.code ORDER BY km.Facctid"_qs,
        u"SELECT TOP 3 FACCTID, fname FROM KM ORDER BY Fye DESC"_qs,
        u"SELECT 名称, code FROM rate WHERE 名称 IS NOT NULL"_qs,
        u"SELECT 'x' AS a, 1.5 AS b, 7 AS c, Facctid FROM km WHERE Fsl > 5"_qs,
        u"SELECT Facctid FROM km WHERE Facctid IN ('2001', '1001') ORDER BY 1 DESC"_qs,
        u"SELECT Facctid FROM km WHERE Fsl BETWEEN 1 AND 7 ORDER BY Fsl, Facctid"_qs,
        u"SELECT Facctid FROM km WHERE Fname BETWEEN 'a' AND 'B'"_qs,
        // texts: case, Chinese, sort order and Nulls
        u"SELECT Fname FROM km ORDER BY Fname"_qs,
        u"SELECT Fname FROM km ORDER BY Fname DESC"_qs,
        u"SELECT Fye FROM km ORDER BY Fye"_qs,
        u"SELECT Frq FROM km ORDER BY Frq DESC"_qs,
        u"SELECT Fnote FROM km ORDER BY Fnote, Facctid"_qs,
        u"SELECT Left(Fname, 1) AS k FROM km ORDER BY Left(Fname, 1)"_qs,
        u"SELECT Facctid FROM km WHERE Fname = 'CASH BOX'"_qs,
        u"SELECT Facctid FROM km WHERE Fname > 'b' ORDER BY Facctid"_qs,
        u"SELECT Facctid FROM km WHERE Fnote = 'c'"_qs,
        u"SELECT Facctid FROM km WHERE Left(Fname, 3) = 'ABC'"_qs,
        u"SELECT DISTINCT Left(Fname, 4) FROM km ORDER BY 1"_qs,
        u"SELECT DISTINCT Left(Fname, 4) FROM km ORDER BY Left(Fname, 4)"_qs,
        u"SELECT DISTINCT Fnote, Fjd FROM km WHERE Fnote <> 'x' ORDER BY Val(Fnote) DESC, Fnote"_qs,
        u"SELECT Fjd, Count(*) AS n, Sum(Fsl) AS s, Min(Fname) AS lo, Max(Fname) AS hi FROM km GROUP BY Fjd ORDER BY Fjd"_qs,
        u"SELECT code FROM rate UNION SELECT Facctid FROM km WHERE Fsl > 5 ORDER BY 1"_qs,
        u"SELECT Fname FROM km WHERE Fsl > 2 UNION SELECT 名称 FROM rate"_qs,
        u"SELECT Fjd, Fsl FROM km UNION ALL SELECT 0, Null FROM rate WHERE r = 2 UNION SELECT -1, 7 FROM rate"_qs,
        // LIKE
        u"SELECT Facctid FROM km WHERE Fname LIKE 'cash*'"_qs,
        u"SELECT Facctid FROM km WHERE Facctid LIKE '100?'"_qs,
        u"SELECT Facctid FROM km WHERE Facctid LIKE '#00#'"_qs,
        u"SELECT Facctid FROM km WHERE Facctid LIKE '[12]00[!1]'"_qs,
        u"SELECT Facctid FROM km WHERE Fname LIKE '*[*]*'"_qs,
        u"SELECT Facctid FROM km WHERE Fname LIKE '_x%'"_qs,
        u"SELECT Facctid FROM km WHERE Fname LIKE '[a-b]*'"_qs,
        u"SELECT Facctid FROM km WHERE Fname NOT LIKE '*[a-z]*'"_qs,
        u"SELECT Facctid FROM km WHERE Fname LIKE '中*'"_qs,
        u"SELECT Facctid FROM km WHERE Facctid LIKE Left(Facctid, 2) & '0*'"_qs,
        // Null
        u"SELECT Facctid, IsNull(Fye), Nz(Fye, 0), Nz(Fdate), Fdate & 'x', Fdate + 'x', Fsl + Null FROM km"_qs,
        u"SELECT Facctid FROM km WHERE Fye IS NULL OR Fdate IS NULL"_qs,
        u"SELECT IIf(IsNull(Fye), 'none', IIf(Fye > 100, 'big', 'small')) FROM km"_qs,
        u"SELECT Nz(Fsl, 'none') FROM km"_qs,
        u"SELECT Count(Fye), Count(*), Sum(Fye), Avg(Fsl), Min(Frq), Max(Fdate) FROM km"_qs,
        u"SELECT First(Fye), Last(Fye), First(Fname), Last(Fnote) FROM km"_qs,
        // operators
        u"SELECT Fsl Mod 4, Fsl \\ 2, Fsl / 2, Fsl ^ 2, -Fsl, Fsl * 3 + 1 FROM km WHERE Fsl BETWEEN -4 AND 10"_qs,
        u"SELECT Facctid & '-' & Fname, Fsl + 1 & 'x', Facctid + '/' + Fname FROM km"_qs,
        u"SELECT Fye & '', Fsl & '', Fje & '', Fjd & '' FROM km"_qs,
        u"SELECT Facctid FROM km WHERE Fjd"_qs,
        u"SELECT Facctid FROM km WHERE NOT Fjd AND Fsl > 0"_qs,
        u"SELECT Fsl > 3, Fjd = True, (Fsl > 3) + 1 FROM km"_qs,
        u"SELECT Facctid FROM km WHERE Fjd Xor Fsl > 5"_qs,
        u"SELECT Facctid FROM km WHERE EXISTS (SELECT * FROM rate WHERE rate.code = km.Facctid AND r > 2)"_qs,
        u"SELECT DISTINCT b.R, c.fname FROM ((km AS a INNER JOIN rate AS b ON a.facctid = b.CODE) "
        u"INNER JOIN KM AS c ON c.FACCTID = a.facctid) WHERE a.fsl > 0 ORDER BY b.r, c.FNAME"_qs,
        // DISTINCTROW over a join, sorted: one row per record of the shown tables
        u"SELECT DISTINCTROW km.Fname FROM km INNER JOIN rate ON km.Fsl <= rate.r + 5 ORDER BY km.Fname"_qs,
        u"SELECT DISTINCTROW km.Facctid, km.Fsl FROM km INNER JOIN rate ON km.Fsl <= rate.r + 5 "
        u"WHERE km.Fjd OR rate.r = 2 ORDER BY km.Fsl DESC, km.Facctid"_qs,
        u"SELECT DISTINCTROW k.Facctid FROM km AS k LEFT JOIN rate AS r ON r.r > k.Fsl ORDER BY k.Facctid DESC"_qs,
        u"SELECT DISTINCTROW a.Facctid, b.code FROM (km AS a INNER JOIN rate AS b ON a.Facctid = b.code) "
        u"INNER JOIN rate AS c ON c.r >= b.r ORDER BY b.code DESC"_qs,
        u"SELECT Count(*) FROM (SELECT DISTINCT Val(Fdate) FROM km WHERE Fsl > 0)"_qs,
        u"SELECT Count(*) FROM (SELECT code FROM rate), (SELECT Facctid FROM km WHERE Fjd)"_qs,
        // currency, exact
        u"SELECT Fje, Fje * 3, Fje + Fje, Fje - 0.1, Fje * Fje, Fje / 3, CCur(Fye) FROM km"_qs,
        u"SELECT Sum(Fje), Avg(Fje), Min(Fje), Max(Fje) FROM km"_qs,
        u"SELECT Facctid FROM km WHERE Fje = 0.1 OR Fje = '3' OR Fje > 99999"_qs,
        // runtime functions
        u"SELECT Val(Fdate), Val(Facctid), Val(Fnote) FROM km"_qs,
        u"SELECT Val('1,234') + Val(' 12.5x') + Val('&H10') + Val('1e3') FROM rate WHERE r = 2"_qs,
        u"SELECT Trim('  a b  ') & '|' & LTrim(' c ') & '|' & RTrim(' d ') & '|' & UCase('ab中é') & LCase('CDÉ') FROM rate WHERE r = 2"_qs,
        u"SELECT Left(Fname, 2), Mid(Fname, 2), Mid(Facctid, 2, 2), Right(Facctid, 1), Len(Fname), LenB(Fname) FROM km"_qs,
        u"SELECT InStr(Fname, '*'), InStr(2, Fname, 'x', 1), InStr(Fname, '') FROM km"_qs,
        u"SELECT CStr(Fye), CStr(Fsl), CStr(Fje), Str(Fye) FROM km"_qs,
        u"SELECT CDbl('1,234.5'), CInt(2.5), CLng(3.5), CInt('-2.5'), CCur(1.23456), CBool('True'), CBool(0) FROM rate WHERE r = 2"_qs,
        u"SELECT Int(-1.5), Fix(-1.5), Abs(-2), Round(2.5), Round(3.5), Round(2.675, 2), Sgn(-3) FROM rate WHERE r = 2"_qs,
        u"SELECT Int(Fye), Fix(Fye), Abs(Fye), Round(Fye, 1), Sgn(Fye) FROM km"_qs,
        u"SELECT IsNumeric(Fdate), IsDate(Fdate) FROM km"_qs,
        u"SELECT Space(3) & '|', String(3, '*'), Replace(Fname, 'a', 'o'), StrComp(Fname, 'abc', 1), Asc('A'), Chr(66) FROM km"_qs,
        // dates
        u"SELECT Year(Fdate), Month(Fdate), Day(Fdate) FROM km WHERE Fsl IN (7, 3, 0, -4)"_qs,
        u"SELECT Year(Frq), Month(Frq), Day(Frq), Hour(Frq), Minute(Frq), Second(Frq), Weekday(Frq) FROM km"_qs,
        u"SELECT Facctid FROM km WHERE CDate(Fdate) > #2005-3-7# AND Fsl >= 0"_qs,
        u"SELECT CDate(Fdate) FROM km WHERE Fsl IN (7, 3, 0, -4)"_qs,
        u"SELECT Facctid FROM km WHERE Frq >= #2024-3-1# AND Frq <= #2024-03-31 23:59:59#"_qs,
        u"SELECT Facctid FROM km WHERE Frq = #2/15/2024#"_qs,
        u"SELECT Facctid FROM km WHERE Frq < DateSerial(2024, 3, 1)"_qs,
        u"SELECT DateSerial(2024, 13, 0), DateAdd('m', 1, #2024-1-31#), DateDiff('d', #2024-1-1#, #2024-3-1#), "
        u"DateDiff('m', #2024-1-31#, #2024-2-1#), DatePart('q', #2024-8-1#) FROM rate WHERE r = 2"_qs,
        // Format
        u"SELECT Format(Fye, '###0.00'), Format(Fye, '#,##0.00'), Format(Fje, '0.0#'), Format(Fsl, '0%') FROM km"_qs,
        u"SELECT Format(Frq, 'yyyy-m-d'), Format(Frq, 'YYYY-MM-DD hh:nn:ss'), Format(Fdate, 'yyyy-mm-dd'), Format(Fye) FROM km"_qs,
        // crosstab
        u"TRANSFORM Sum(Fsl) SELECT Fjd FROM km GROUP BY Fjd ORDER BY Fjd PIVOT Left(Facctid, 1)"_qs,
        u"TRANSFORM Count(*) SELECT Left(Facctid, 1) AS k FROM km GROUP BY Left(Facctid, 1) PIVOT Fjd IN (-1, 0)"_qs,
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(outcome(sql, server), outcome(sql, db));
    }
}

// Texts order by code point without case for Latin letters on both engines, Chinese included.
TEST_F(BothEngines, ChineseTextsSortByCodePoint)
{
    const QStringList expected = {u"_x%"_qs, u"ABC"_qs, u"abd"_qs, u"cash box"_qs, u"Cash*Box"_qs, u"中文"_qs,
                                  u"现金"_qs, u"短期借款"_qs, u"银行存款"_qs};
    EXPECT_EQ(rows(u"SELECT Fname FROM km ORDER BY Fname, Facctid"_qs, server), expected);
    EXPECT_EQ(rows(u"SELECT Fname FROM km ORDER BY Fname, Facctid"_qs, db), expected);
}

// A column of the select list, SET or a function's arguments may share a table's name (a document's
// supplier column beside the suppliers' table): it is no table of the statement, and a column both
// tables have (the document number, the supplier's phone) is read from the table the statement names.
TEST_F(BothEngines, AColumnNamedLikeATableIsNoTableOfTheStatement)
{
    for (const char* s : {"CREATE TABLE gys (dm TEXT(10), dh TEXT(20))",
                          "INSERT INTO gys VALUES ('S1', '010-1234')",
                          "CREATE TABLE DOC (DH TEXT(10), GYS TEXT(10), FSRQ TEXT(10), ZY TEXT(20))",
                          "INSERT INTO DOC VALUES ('DD1', 'S1', '2024-1-15', '订钢材')",
                          "INSERT INTO DOC VALUES ('DD2', 'S1', '2024-2-3', Null)"})
        both(QString::fromUtf8(s));
    const QStringList statements = {
        u"SELECT [dh], [fsrq], [gys], [zy] FROM [doc] WHERE [gys]='S1' AND [dh]='DD1'"_qs,
        u"SELECT Left([fsrq], 4), Nz([zy], [dh]), [gys] FROM [doc] ORDER BY [dh]"_qs,
        u"SELECT d.[dh], g.[dh] FROM [doc] AS d, [gys] AS g WHERE d.[gys] = g.[dm] ORDER BY d.[dh]"_qs,
        u"SELECT [dh] FROM [doc] WHERE [gys] IN (SELECT [dm] FROM [gys], [doc] WHERE [dm] = [gys]) ORDER BY [dh]"_qs,
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(outcome(sql, server), outcome(sql, db));
    }
    EXPECT_EQ(rows(statements[0], server), QStringList{u"DD1|2024-1-15|S1|订钢材"_qs});
    const QString update = u"UPDATE [doc] SET [zy]='已付', [gys]='S2', [dh]=[dh] & 'x' WHERE [dh]='DD2'"_qs;
    EXPECT_EQ(executed(update, server), executed(update, db));
    EXPECT_EQ(rows(u"SELECT * FROM [doc] ORDER BY [dh]"_qs, server), rows(u"SELECT * FROM [doc] ORDER BY [dh]"_qs, db));
}

TEST_F(BothEngines, WritingStatementsLeaveTheSameRows)
{
    struct WriteCase {
        QStringList statements;
        QString check;
    };
    const std::vector<WriteCase> cases = {
        {{u"DELETE * FROM km WHERE Fsl = 0"_qs}, u"SELECT Facctid FROM km"_qs},
        {{u"DELETE km.* FROM km INNER JOIN rate ON km.Facctid = rate.code WHERE rate.r = 3"_qs}, u"SELECT Facctid FROM km"_qs},
        {{u"UPDATE km INNER JOIN rate ON km.Facctid = rate.code SET km.Fye = km.Fye * rate.r, km.Fje = km.Fje * 2 WHERE rate.r > 2"_qs},
         u"SELECT Facctid, Fye, Fje FROM km"_qs},
        {{u"UPDATE km SET Fjd = 1 WHERE Facctid = '2001'"_qs, u"INSERT INTO km (Fjd, Facctid) VALUES ('True', '4')"_qs},
         u"SELECT Facctid, Fjd FROM km"_qs},
        {{u"UPDATE km SET Fname = Fname & Fsl, Fdate = Fsl, Frq = '2024-1-2' WHERE Fsl > 5"_qs}, u"SELECT * FROM km"_qs},
        {{u"UPDATE km SET Fje = Fje + 0.00005, Fye = Fje WHERE Fje IS NOT NULL"_qs}, u"SELECT Facctid, Fje, Fye FROM km"_qs},
        {{u"SELECT Facctid, Fjd, Fye, Fje, Frq, Fsl * 2 AS twice INTO kmcopy FROM km WHERE Fsl > 5"_qs}, u"SELECT * FROM kmcopy"_qs},
        {{u"CREATE TABLE rate2 (c TEXT(20), v DOUBLE, n TEXT(10))"_qs, u"INSERT INTO rate2 SELECT * FROM rate"_qs},
         u"SELECT * FROM rate2"_qs},
        {{u"INSERT INTO km (Facctid, Frq, Fje) VALUES ('9', #2024-12-31#, '1.23456')"_qs}, u"SELECT * FROM km WHERE Facctid = '9'"_qs},
        {{u"ALTER TABLE rate ADD COLUMN note TEXT(30)"_qs, u"UPDATE rate SET note = 'n' & r"_qs, u"ALTER TABLE rate DROP COLUMN r"_qs},
         u"SELECT * FROM rate"_qs},
        {{u"CREATE TABLE log (id COUNTER CONSTRAINT pk PRIMARY KEY, msg MEMO)"_qs, u"INSERT INTO log (msg) VALUES ('a')"_qs,
          u"INSERT INTO log (msg) VALUES ('b')"_qs, u"DELETE FROM log WHERE msg = 'b'"_qs, u"INSERT INTO log (msg) VALUES ('c')"_qs,
          u"INSERT INTO log (id, msg) VALUES (10, 'd')"_qs, u"INSERT INTO log (msg) VALUES ('e')"_qs},
         u"SELECT * FROM log"_qs},
        {{u"CREATE TABLE log2 (id COUNTER, code TEXT(5) NOT NULL, CONSTRAINT pk PRIMARY KEY (code))"_qs,
          u"INSERT INTO log2 (code) VALUES ('a')"_qs, u"INSERT INTO log2 (code) VALUES ('b')"_qs},
         u"SELECT * FROM log2"_qs},
        {{u"CREATE UNIQUE INDEX byname ON rate (名称)"_qs, u"INSERT INTO rate (code, 名称) VALUES ('x', '二')"_qs,
          u"DROP INDEX byname ON rate"_qs, u"INSERT INTO rate (code, 名称) VALUES ('y', '二')"_qs},
         u"SELECT * FROM rate"_qs},
        {{u"CREATE VIEW big AS SELECT Facctid, Fsl * 2 AS d FROM km WHERE Fsl > 5"_qs}, u"SELECT * FROM big ORDER BY d"_qs},
        {{u"DROP TABLE rate"_qs}, u"SELECT * FROM rate"_qs},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.statements.join(u"; "_qs).toStdString());
        std::string onFile, onServer;
        for (const QString& s : c.statements) {
            onFile += executed(s, db) + '\n';
            onServer += executed(s, server) + '\n';
        }
        EXPECT_EQ(onServer, onFile);
        EXPECT_EQ(outcome(c.check, server), outcome(c.check, db));
        freshBooks();
    }
}

// A table made by a statement reads back the same definition: a counter, key or not, is filled by the
// engine and so never required; a NOT NULL column is.
TEST_F(BothEngines, FieldsOfACreatedTableReadBackTheSame)
{
    both(u"CREATE TABLE log (id COUNTER CONSTRAINT pk PRIMARY KEY, msg TEXT(30) NOT NULL, note MEMO)"_qs);
    both(u"CREATE TABLE log2 (id COUNTER, code TEXT(5) NOT NULL, CONSTRAINT pk2 PRIMARY KEY (code))"_qs);
    for (const QString& table : {u"log"_qs, u"log2"_qs}) {
        const auto definition = [&](const jet::DatabasePtr& on) {
            QStringList out;
            for (const jet::Field& f : on->fields(table))
                out << u"%1:%2:%3:%4:%5"_qs.arg(f.name, QString::number(f.type), QString::number(f.size),
                                                QString::number(f.required), QString::number(f.autoIncrement));
            return out;
        };
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(definition(server), definition(db));
        EXPECT_TRUE(definition(server).first().endsWith(u":0:1"_qs)) << definition(server).join(u' ').toStdString();
    }
}

// A prepared statement binds values of any kind where its text had a literal; each column takes the
// value as its own type, as on SQLite.
TEST_F(BothEngines, PreparedWritesBindValuesOfAnyKind)
{
    const QString insert = u"INSERT INTO km (Facctid, Fname, Fye, Fsl, Fjd, Fje, Frq) VALUES ('', '', 0, 0, 0, 0, '')"_qs;
    const std::vector<std::vector<QVariant>> runs = {
        {u"p1"_qs, u"甲"_qs, 99.99, 5, true, 12.3456, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))},
        {u"p2"_qs, 42, u"1.5"_qs, u"6"_qs, u"True"_qs, u"0.00005"_qs, u"2024-2-3"_qs},
        {u"p3"_qs, QVariant(), QVariant(), QVariant(), 0, QVariant(), QVariant()},
    };
    for (const jet::DatabasePtr& on : {db, server}) {
        auto statement = on->prepare(insert);
        for (const auto& values : runs)
            statement->execute(values);
    }
    const QString check = u"SELECT Facctid, Fname, Fye, Fsl, Fjd, Fje, Frq FROM km WHERE Facctid LIKE 'p*'"_qs;
    EXPECT_EQ(outcome(check, server), outcome(check, db));
}

TEST_F(BothEngines, ErrorsCarryTheSameNumbers)
{
    const QStringList statements = {
        u"INSERT INTO km (Facctid) VALUES ('1001')"_qs,             // duplicate key
        u"INSERT INTO km (Facctid) VALUES ('1001000000000000000000')"_qs, // longer than TEXT(20)
        u"UPDATE km SET Fname = Fname & Fname & Fname & Fname & Fname & Fname WHERE Facctid = '1002'"_qs,
        u"UPDATE km SET Frq = 'not a date' WHERE Facctid = '1002'"_qs,
        u"UPDATE km SET Fsl = Fsl \\ 0"_qs,
        u"UPDATE km SET Fye = Fsl / 0 WHERE Fsl = 7"_qs,
        u"UPDATE km SET Fsl = CLng('abc')"_qs,
        u"UPDATE km SET Fdate = Left(Fname, -1)"_qs,
        u"DELETE FROM nosuch"_qs,
    };
    for (const QString& sql : statements) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_EQ(executed(sql, server), executed(sql, db));
    }
    EXPECT_EQ(outcome(u"SELECT * FROM km"_qs, server), outcome(u"SELECT * FROM km"_qs, db));
}

} // namespace
