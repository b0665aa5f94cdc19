// The original dialect as the rest of the system writes it: one row per construct, statement in,
// rows out, on a small chart of accounts.
#include "JetTestFixture.h"

#include "platform/jet/SqlTranslator.h"
#include "platform/vb/vb.h"

#include <cmath>

using jettest::JetFixture;

namespace {

// One expected text per row, its fields joined by | and Null written as <null>. Lists are compared
// in order, so the order of the rows is part of what is checked.
struct Case {
    const char* what;
    QString sql;
    QStringList expected;
};

// The statements do the writing; the check query then reads back what they left, in the same row
// format.
struct WriteCase {
    const char* what;
    QStringList statements; // run in order
    QString check;
    QStringList expected;
};

class Dialect : public JetFixture {
protected:
    void SetUp() override
    {
        // Has to come first: the loop below writes through db, which the base class provides.
        JetFixture::SetUp();
        // The rows are chosen for the queries below. 1002 goes in before 1001, so table order and
        // key order differ. 100101 has Null for amount, date and text date, and a real * in its
        // name. 2001 has a negative amount and a time of day in its date. The codes of rate match
        // two of the four accounts, which leaves two without a partner in an outer join.
        for (const char* s : {
                 "CREATE TABLE km (Facctid TEXT(20) CONSTRAINT pk PRIMARY KEY, Fname TEXT(40), Fjd BIT, Fye DOUBLE, "
                 "Frq DATETIME, Fsl LONG, Fdate TEXT(10))",
                 "INSERT INTO km VALUES ('1002', '银行存款', True, 200.5, #2024-3-1#, 7, '2005-3-7')",
                 "INSERT INTO km VALUES ('1001', '现金', False, 100, #2024-02-15#, 3, '2005-03-08')",
                 "INSERT INTO km VALUES ('100101', 'Cash*Box', True, Null, Null, 10, Null)",
                 "INSERT INTO km VALUES ('2001', '短期借款', False, -50.25, #3/31/2024 13:45:00#, 0, '2004-12-31')",
                 "CREATE TABLE [KV Temp] (k TEXT(10), [业 务 员] TEXT(20))",
                 "INSERT INTO [KV Temp] VALUES ('a', '张三')",
                 "INSERT INTO [KV Temp] VALUES ('B', '李四')",
                 "CREATE TABLE 部门 (代码 TEXT(10), 名称 TEXT(20))",
                 "INSERT INTO 部门 (代码, 名称) VALUES ('01', '财务')",
                 "INSERT INTO 部门 (代码, 名称) VALUES ('02', '销售')",
                 "CREATE TABLE rate (code TEXT(20), r DOUBLE)",
                 "INSERT INTO rate VALUES ('1001', 2)",
                 "INSERT INTO rate VALUES ('1002', 3)",
             })
            db->execute(QString::fromUtf8(s));
    }
};

// Without ORDER BY the rows come in the order they were inserted: 1002, 1001, 100101, 2001. That
// holds even for a WHERE on the key, where a walk along the key's index would give 1001 first.
// Keys are texts and sort by character, so ORDER BY 1 puts 100101 between 1001 and 1002.
TEST_F(Dialect, QueriesGiveTheOriginalsRows)
{
    const std::vector<Case> cases = {
        {"bracketed name with blanks and Chinese", u"SELECT [业 务 员] FROM [KV Temp] WHERE k='b'"_qs, {u"李四"_qs}},
        {"unbracketed Chinese names", u"SELECT 名称 FROM 部门 WHERE 代码='02'"_qs, {u"销售"_qs}},
        {"table order without ORDER BY", u"SELECT Facctid FROM km"_qs, {u"1002"_qs, u"1001"_qs, u"100101"_qs, u"2001"_qs}},
        {"table order with a WHERE on the key", u"select Facctid from km where Facctid > '1'"_qs,
         {u"1002"_qs, u"1001"_qs, u"100101"_qs, u"2001"_qs}},
        {"TOP n in table order", u"SELECT TOP 2 Facctid FROM km"_qs, {u"1002"_qs, u"1001"_qs}},
        {"TOP n with ORDER BY", u"SELECT TOP 1 Facctid FROM km ORDER BY Fye DESC"_qs, {u"1002"_qs}},
        {"#yyyy-m-d# and #yyyy-mm-dd hh:mm:ss#",
         u"SELECT Facctid FROM km WHERE Frq >= #2024-3-1# AND Frq <= #2024-03-31 23:59:59#"_qs, {u"1002"_qs, u"2001"_qs}},
        {"#m/d/yyyy#", u"SELECT Facctid FROM km WHERE Frq = #2/15/2024#"_qs, {u"1001"_qs}},
        {"DATETIME reads as a date", u"SELECT Frq FROM km WHERE Facctid = '2001'"_qs, {u"2024-03-31 13:45:00"_qs}},
        {"True and False", u"SELECT Facctid FROM km WHERE Fjd = True"_qs, {u"1002"_qs, u"100101"_qs}},
        {"NOT on a Boolean", u"SELECT Facctid FROM km WHERE NOT Fjd"_qs, {u"1001"_qs, u"2001"_qs}},
        {"& concatenation", u"SELECT Facctid & '-' & Fname AS t FROM km WHERE Facctid = '1001'"_qs, {u"1001-现金"_qs}},
        {"& treats Null as empty", u"SELECT Fname & Fdate FROM km WHERE Facctid = '100101'"_qs, {u"Cash*Box"_qs}},
        {"& binds looser than +", u"SELECT Fsl + 1 & 'x' FROM km WHERE Facctid = '1001'"_qs, {u"4x"_qs}},
        {"text + concatenates", u"SELECT Facctid + '/' + Fname FROM km WHERE Facctid = '1001'"_qs, {u"1001/现金"_qs}},
        {"+ with Null gives Null", u"SELECT Fdate + 'x' FROM km WHERE Facctid = '100101'"_qs, {u"<null>"_qs}},
        {"Mod", u"SELECT Fsl Mod 4 FROM km WHERE Facctid = '1002'"_qs, {u"3"_qs}},
        {"integer division \\", u"SELECT Fsl \\ 2 FROM km WHERE Facctid = '1002'"_qs, {u"3"_qs}},
        {"/ divides exactly", u"SELECT Fsl / 2 FROM km WHERE Facctid = '1002'"_qs, {u"3.5"_qs}},
        {"LIKE with *", u"SELECT Facctid FROM km WHERE Facctid LIKE '1001*'"_qs, {u"1001"_qs, u"100101"_qs}},
        {"LIKE with ?", u"SELECT Facctid FROM km WHERE Facctid LIKE '100?'"_qs, {u"1002"_qs, u"1001"_qs}},
        {"LIKE with #", u"SELECT Facctid FROM km WHERE Facctid LIKE '#00#'"_qs, {u"1002"_qs, u"1001"_qs, u"2001"_qs}},
        {"LIKE with a class", u"SELECT Facctid FROM km WHERE Facctid LIKE '[12]00[!1]'"_qs, {u"1002"_qs}},
        {"LIKE with an escaped *", u"SELECT Facctid FROM km WHERE Fname LIKE '*[*]*'"_qs, {u"100101"_qs}},
        {"LIKE ignores case", u"SELECT Facctid FROM km WHERE Fname LIKE 'cash*'"_qs, {u"100101"_qs}},
        {"LIKE with % and _ taken literally", u"SELECT Facctid FROM km WHERE Fname LIKE '%*'"_qs, {}},
        {"Like without a blank", u"SELECT Facctid FROM km WHERE Fname Like'现*'"_qs, {u"1001"_qs}},
        {"NOT LIKE", u"SELECT Facctid FROM km WHERE Facctid NOT LIKE '100*'"_qs, {u"2001"_qs}},
        {"LIKE with many stars takes no exponential time",
         u"SELECT Facctid FROM km WHERE '"_qs + QString(40, u'a') + u"' LIKE '"_qs + u"*[a]"_qs.repeated(20) + u"*b'"_qs, {}},
        {"LIKE with a computed pattern", u"SELECT Facctid FROM km WHERE Facctid LIKE '100' & '1*'"_qs,
         {u"1001"_qs, u"100101"_qs}},
        {"text compares without case", u"SELECT k FROM [KV Temp] WHERE k = 'A'"_qs, {u"a"_qs}},
        {"comma join", u"SELECT km.Facctid, rate.r FROM km, rate WHERE km.Facctid = rate.code ORDER BY 1"_qs,
         {u"1001|2"_qs, u"1002|3"_qs}},
        {"INNER JOIN with aliases", u"SELECT a.Fname FROM km AS a INNER JOIN rate b ON a.Facctid = b.code WHERE b.r = 3"_qs,
         {u"银行存款"_qs}},
        {"LEFT JOIN", u"SELECT km.Facctid, rate.r FROM km LEFT JOIN rate ON km.Facctid = rate.code ORDER BY km.Facctid"_qs,
         {u"1001|2"_qs, u"100101|<null>"_qs, u"1002|3"_qs, u"2001|<null>"_qs}},
        {"parenthesised joins",
         u"SELECT k.Facctid FROM (km AS k INNER JOIN rate AS r ON k.Facctid = r.code) INNER JOIN rate AS r2 ON r2.code = r.code ORDER BY 1"_qs,
         {u"1001"_qs, u"1002"_qs}},
        {"DISTINCTROW", u"SELECT DISTINCTROW Facctid FROM km WHERE Fsl > 5"_qs, {u"1002"_qs, u"100101"_qs}},
        {"DISTINCTROW drops repeats of the shown table's records",
         u"SELECT DISTINCTROW km.Fname FROM km INNER JOIN rate ON km.Fsl <= rate.r + 5 ORDER BY km.Fname"_qs,
         {u"现金"_qs, u"短期借款"_qs, u"银行存款"_qs}},
        {"without DISTINCTROW the join repeats them",
         u"SELECT km.Fname FROM km INNER JOIN rate ON km.Fsl <= rate.r + 5 ORDER BY km.Fname"_qs,
         {u"现金"_qs, u"现金"_qs, u"短期借款"_qs, u"短期借款"_qs, u"银行存款"_qs, u"银行存款"_qs}},
        {"DISTINCT", u"SELECT DISTINCT Fjd FROM km ORDER BY Fjd"_qs, {u"-1"_qs, u"0"_qs}},
        {"double-quoted text", u"SELECT Facctid FROM km WHERE Fname = \"现金\""_qs, {u"1001"_qs}},
        {"ORDER BY 1", u"SELECT Facctid FROM km ORDER BY 1"_qs, {u"1001"_qs, u"100101"_qs, u"1002"_qs, u"2001"_qs}},
        {"ORDER BY 2 DESC", u"SELECT Facctid, Fsl FROM km ORDER BY 2 DESC"_qs,
         {u"100101|10"_qs, u"1002|7"_qs, u"1001|3"_qs, u"2001|0"_qs}},
        {"GROUP BY with aggregates", u"SELECT Fjd, Count(*), Sum(Fsl) FROM km GROUP BY Fjd ORDER BY Fjd"_qs,
         {u"-1|2|17"_qs, u"0|2|3"_qs}},
        {"HAVING", u"SELECT Fjd FROM km GROUP BY Fjd HAVING Sum(Fsl) > 5"_qs, {u"-1"_qs}},
        {"First and Last", u"SELECT First(code), Last(code) FROM rate"_qs, {u"1001|1002"_qs}},
        {"IIf and IsNull", u"SELECT IIf(IsNull(Fye), 'none', 'some') FROM km WHERE Fsl >= 7"_qs, {u"some"_qs, u"none"_qs}},
        {"Nz", u"SELECT Nz(Fye, 0), Nz(Fdate) FROM km WHERE Facctid = '100101'"_qs, {u"0|"_qs}},
        {"IsNull is -1", u"SELECT IsNull(Fye) FROM km WHERE Facctid = '100101'"_qs, {u"-1"_qs}},
        {"BETWEEN … AND inside AND", u"SELECT Facctid FROM km WHERE Fsl BETWEEN 3 AND 7 AND Fjd = False"_qs, {u"1001"_qs}},
        {"IN list", u"SELECT Facctid FROM km WHERE Facctid IN ('2001', '1001')"_qs, {u"1001"_qs, u"2001"_qs}},
        {"IN subquery", u"SELECT Facctid FROM km WHERE Facctid NOT IN (SELECT code FROM rate)"_qs, {u"100101"_qs, u"2001"_qs}},
        {"EXISTS", u"SELECT Facctid FROM km WHERE EXISTS (SELECT * FROM rate WHERE rate.code = km.Facctid AND r > 2)"_qs,
         {u"1002"_qs}},
        {"member access with !", u"SELECT km!Fname FROM km WHERE km!Facctid = '1001'"_qs, {u"现金"_qs}},
        {"text column keeps the text written", u"SELECT Fdate FROM km WHERE Facctid = '1002'"_qs, {u"2005-3-7"_qs}},
        {"UNION", u"SELECT code FROM rate UNION SELECT 代码 FROM 部门 ORDER BY 1"_qs,
         {u"01"_qs, u"02"_qs, u"1001"_qs, u"1002"_qs}},
        {"trailing semicolon", u"SELECT code FROM rate WHERE r = 2;"_qs, {u"1001"_qs}},
        {"a negative literal", u"SELECT Facctid FROM km WHERE Fye < -50"_qs, {u"2001"_qs}},
        {"Mod by -1 of the smallest whole number", u"SELECT -9223372036854775808 Mod -1 FROM rate WHERE r = 2"_qs, {u"0"_qs}},
        {"nesting the engine takes", u"SELECT "_qs + QString(40, u'(') + u"1"_qs + QString(40, u')') + u" FROM rate WHERE r = 2"_qs,
         {u"1"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The catch sits inside the loop, so a refused statement is reported with its number and
        // text and the remaining rows still run.
        try {
            EXPECT_EQ(rows(c.sql), c.expected) << c.sql.toStdString();
        } catch (const jet::JetError& e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
    }
}

// The runtime's functions inside SQL give what the runtime gives.
TEST_F(Dialect, RuntimeFunctionsInQueries)
{
    // Halves go to the even neighbour: CInt(2.5) and Round(2.5) give 2, CLng(3.5) gives 4. CCur
    // keeps four decimals, 1.23456 becoming 1.2346. Int goes down, -1.5 to -2, while Fix cuts to
    // -1. Val('1,234') reads 1, and with 12.5 makes 13.5. DateDiff('m') counts the change of
    // month, so 31 January to 1 February is 1. InStr counts from one. Queries on constants add
    // WHERE r = 2, which leaves one row of rate and so one result.
    const std::vector<Case> cases = {
        {"Left Mid Right Len", u"SELECT Left(Fname, 2), Mid(Facctid, 2, 2), Right(Facctid, 1), Len(Fname) FROM km WHERE Facctid = '100101'"_qs,
         {u"Ca|00|1|8"_qs}},
        {"Trim UCase LCase", u"SELECT Trim('  a b  ') & '|' & UCase('ab') & LCase('CD') FROM rate WHERE r = 2"_qs, {u"a b|ABcd"_qs}},
        {"InStr", u"SELECT InStr(Fname, '*') FROM km WHERE Facctid = '100101'"_qs, {u"5"_qs}},
        {"Val stops at a comma", u"SELECT Val('1,234') + Val(' 12.5x') FROM rate WHERE r = 2"_qs, {u"13.5"_qs}},
        {"Format of an amount", u"SELECT Format(Fye, '###0.00') FROM km WHERE Facctid = '1002'"_qs, {u"200.50"_qs}},
        {"Format of a date column", u"SELECT Format(Frq, 'yyyy-mm') FROM km WHERE Facctid = '2001'"_qs, {u"2024-03"_qs}},
        {"& writes a double as CStr does", u"SELECT Fye & '' FROM km WHERE Facctid = '1001'"_qs, {u"100"_qs}},
        {"CDbl CInt CLng CCur", u"SELECT CDbl('1,234.5'), CInt(2.5), CLng(3.5), CCur(1.23456) FROM rate WHERE r = 2"_qs,
         {u"1234.5|2|4|1.2346"_qs}},
        {"Int Fix Abs Round", u"SELECT Int(-1.5), Fix(-1.5), Abs(-2), Round(2.5) FROM rate WHERE r = 2"_qs, {u"-2|-1|2|2"_qs}},
        {"Year Month Day of a text date", u"SELECT Year(Fdate), Month(Fdate), Day(Fdate) FROM km WHERE Facctid = '1002'"_qs,
         {u"2005|3|7"_qs}},
        {"CDate orders text dates by date", u"SELECT Facctid FROM km WHERE CDate(Fdate) > #2005-3-7#"_qs, {u"1001"_qs}},
        {"DateSerial", u"SELECT Facctid FROM km WHERE Frq < DateSerial(2024, 3, 1)"_qs, {u"1001"_qs}},
        {"DateDiff", u"SELECT DateDiff('m', #2024-1-31#, #2024-2-1#) FROM rate WHERE r = 2"_qs, {u"1"_qs}},
        {"Date() comes from the clock", u"SELECT Year(Date()) FROM rate WHERE r = 2"_qs, {u"2024"_qs}},
        {"CStr", u"SELECT CStr(Fye) FROM km WHERE Facctid = '2001'"_qs, {u"-50.25"_qs}},
        {"function names in any case", u"SELECT left(Fname, 1), LEFT(Fname, 1) FROM km WHERE Facctid = '1001'"_qs, {u"现|现"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            EXPECT_EQ(rows(c.sql), c.expected) << c.sql.toStdString();
        } catch (const jet::JetError& e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
    }
}

// Val over stored texts and numbers, as large scans, sorts and updates use it, reads each value exactly
// as the runtime does: plain decimals with blanks around them, texts of blanks alone, numbers, and
// everything the runtime reads its own way (blanks inside, signs, exponents, separators, &H).
TEST_F(Dialect, ValOfStoredTextsIsTheRuntimesVal)
{
    // None of these texts holds a single quote, which is why the loop can put them between quotes
    // as they are. They mix forms that a quick number reader could take, such as 12 and -0.01,
    // with those that need the full rules, such as 1 2, &H10 and full-width digits.
    const QStringList texts = {u"12"_qs,     u"-12"_qs,     u"0"_qs,        u"-0"_qs,      u"007"_qs,       u"3.50"_qs,
                               u"-0.01"_qs,  u"12."_qs,     u".5"_qs,       u"-"_qs,       u""_qs,          u"1,000.00"_qs,
                               u" 12"_qs,    u"1 2"_qs,     u"+7"_qs,       u"1e3"_qs,     u"&H10"_qs,      u"12abc"_qs,
                               u"1.2.3"_qs,  u"--1"_qs,     u"１２"_qs,     u"0.1"_qs,     u"123456789012345678"_qs,
                               u"99999999999999999999999999999999999999999.5"_qs,
                               u"   "_qs,    u"\t-3.5\n"_qs, u"12 "_qs,   u" -0 "_qs,    u"- 1"_qs,       u"1e-2"_qs,
                               u"-1E+3"_qs,  u"2d2"_qs,     u"1e"_qs,       u".5e1"_qs,    u"12现金"_qs,    u"现金12"_qs,
                               u"\u00A012"_qs, u"\u300012"_qs, u"\uFEFF12"_qs, u"1e-400"_qs, u"&O17 "_qs};
    db->execute(u"CREATE TABLE t (n LONG, s TEXT(60), r DOUBLE)"_qs);
    // n is the text's index and r is -0.25 times it. Quarters have an exact binary form, so the
    // numbers can be compared for equality below.
    for (int i = 0; i < texts.size(); ++i)
        db->execute(u"INSERT INTO t VALUES (%1, %2, %3)"_qs.arg(i).arg(u'\'' + texts[i] + u'\'').arg(-0.25 * i));
    // Numbered -1 so that the loop's query leaves it out. Null has its own rule, checked at the
    // end: Val of Null stays Null and does not become 0.
    db->execute(u"INSERT INTO t VALUES (-1, Null, Null)"_qs);
    auto rs = db->openRecordset(u"SELECT n, s, Val(s), Val(n), Val(r) FROM t WHERE n >= 0 ORDER BY n"_qs);
    for (; !rs->eof(); rs->moveNext()) {
        SCOPED_TRACE(rs->field(1).toString().toStdString());
        const QVariant read = rs->field(2);
        EXPECT_EQ(read.typeId(), QMetaType::Double);
        // The expected value is worked out from the text as read back from this row, so both sides
        // start from what was really stored.
        const double expected = vb::Val(rs->field(1));
        EXPECT_EQ(read.toDouble(), expected);
        // Comparing 0 with -0 gives equal, so the sign is compared separately; it matters for
        // texts such as -0.
        EXPECT_EQ(std::signbit(read.toDouble()), std::signbit(expected));
        EXPECT_EQ(rs->field(3), QVariant(rs->field(0).toDouble()));
        EXPECT_EQ(rs->field(4), QVariant(-0.25 * rs->field(0).toInt()));
    }
    EXPECT_EQ(rows(u"SELECT Val(s) FROM t WHERE n = -1"_qs), QStringList{u"<null>"_qs});
}

// Year, Month and CDate over stored date texts, as reports select their months and dates, read each
// text as the runtime does: plain dates and stored date-times, and every other form, impossible date or
// stray character, which the runtime reads its own way or refuses.
TEST_F(Dialect, DatesOfStoredTextsAreTheRuntimes)
{
    // The list mixes dates that exist with some that do not, such as 29 February 2025 and month
    // 13, and with times past the day's end. The test writes down no results of its own: the
    // runtime is asked about each text and the engine has to agree.
    const QStringList texts = {u"2025-3-7"_qs,  u"2025-03-07"_qs, u"2025-12-31 23:59:59"_qs, u"2024-2-29"_qs,
                               u"1900-1-1"_qs,  u"2025-1-2 00:00:00"_qs, u"2025-10-1 08:30:05"_qs, u"2025/3/7"_qs,
                               u"3-7-2025"_qs,  u"25-3-7"_qs,     u" 2025-3-7"_qs,  u"2025-3-7 "_qs, u"2025-3-7 8:30"_qs,
                               u"2025-03-07T10:00:00"_qs, u"1899-12-30"_qs, u"0099-1-1"_qs, u"2025-2-29"_qs,
                               u"2025-13-1"_qs, u"2025-3-7 24:00:00"_qs, u"2025-3-7 10:61:00"_qs, u"20250-3-7"_qs,
                               u"2025-3-"_qs,   u"现金"_qs,       u""_qs};
    db->execute(u"CREATE TABLE t (s TEXT(40))"_qs);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Emptied for each text, so the query has one row and field(0) belongs to the text under
        // test.
        db->execute(u"DELETE FROM t"_qs);
        db->execute(u"INSERT INTO t VALUES ('%1')"_qs.arg(text));
        for (const char* function : {"Year", "Month", "CDate"}) {
            QVariant engine, runtime;
            // 0 means that no error came. Each side has its own try, because a refusal by one must
            // not keep the other from being asked.
            int engineError = 0, runtimeError = 0;
            try {
                auto rs = db->openRecordset(u"SELECT %1(s) FROM t"_qs.arg(QLatin1String(function)));
                engine = rs->field(0);
            } catch (const errors::NumberedError& e) {
                engineError = e.number();
            }
            try {
                runtime = vb::callFunction(QLatin1String(function), {text});
            } catch (const errors::NumberedError& e) {
                runtimeError = e.number();
            }
            // Compares whether each side refused, not with which number. When both refuse, both
            // values stay unset and so compare equal below.
            EXPECT_EQ(engineError != 0, runtimeError != 0) << function;
            // CDate is compared as a full date with time, Year and Month as whole numbers.
            if (QLatin1String(function) == QLatin1String("CDate"))
                EXPECT_EQ(engine.toDateTime(), runtime.toDateTime()) << function;
            else
                EXPECT_EQ(engine.toInt(), runtime.toInt()) << function;
        }
    }
}

// Left over stored texts counts as the runtime does: Chinese characters one each, a character outside
// the basic plane two; Null stays Null.
TEST_F(Dialect, LeftOfStoredTextsIsTheRuntimes)
{
    // This character takes two UTF-16 units, so a, it and b have length 4. Left with 3 must give
    // the a and the whole character, and with 1 the a alone.
    const QString wide = QString::fromUcs4(U"\U00020BB7");
    // Both texts are QVariants because an invalid one stands for Null, which a QString could not
    // tell from the empty text.
    struct LeftCase {
        QVariant stored;
        int length;
        QVariant left;
    };
    const std::vector<LeftCase> cases = {
        {u"0102"_qs, 2, u"01"_qs},         {u"0102"_qs, 9, u"0102"_qs},          {u"原材料01"_qs, 0, u""_qs},
        {u"原材料01"_qs, 2, u"原材"_qs},   {u"原材料01"_qs, 4, u"原材料0"_qs},   {u"a"_qs + wide + u"b"_qs, 1, u"a"_qs},
        {u"a"_qs + wide + u"b"_qs, 3, u"a"_qs + wide}, {u""_qs, 3, u""_qs},      {QVariant(), 2, QVariant()},
    };
    db->execute(u"CREATE TABLE t (n LONG, k LONG, s TEXT(20))"_qs);
    {
        // Written through a recordset, so the texts and the Null reach the table without being
        // spelled out in a statement. The block closes this recordset before the table is read.
        auto rs = db->openRecordset(u"SELECT n, k, s FROM t"_qs, jet::dbOpenDynaset);
        for (size_t i = 0; i < cases.size(); ++i) {
            rs->addNew();
            rs->setField(u"n"_qs, int(i));
            rs->setField(u"k"_qs, cases[i].length);
            rs->setField(u"s"_qs, cases[i].stored);
            rs->update();
        }
    }
    // The length comes from column k, so one query serves all cases, and ORDER BY n keeps its rows
    // in step with the table of cases.
    auto rs = db->openRecordset(u"SELECT n, Left(s, k) FROM t ORDER BY n"_qs);
    for (const LeftCase& c : cases) {
        // Stops the test when a row is missing, before a field is read past the end.
        ASSERT_FALSE(rs->eof());
        SCOPED_TRACE(c.stored.toString().toStdString() + " " + std::to_string(c.length));
        // Null and an empty text both turn into an empty QString, so validity is compared first to
        // keep them apart.
        EXPECT_EQ(rs->field(1).isValid(), c.left.isValid());
        EXPECT_EQ(rs->field(1).toString(), c.left.toString());
        rs->moveNext();
    }
}

// Trim, LTrim and RTrim over stored texts cut only the plain blanks at the ends, as the runtime does:
// tabs, no-break and full-width spaces stay, an all-blank text becomes the empty text and Null stays Null.
TEST_F(Dialect, TrimsOfStoredTextsAreTheRuntimes)
{
    // The stored value is a QVariant so that it can be Null; the three expected texts are ignored
    // for that row.
    struct TrimCase {
        QVariant stored;
        QString trim, ltrim, rtrim;
    };
    // A full-width space, a no-break space and a byte order mark. The first two look like blanks
    // but must survive at the ends of a text.
    const QString fullWidth = u"\u3000"_qs, noBreak = u"\u00A0"_qs, bom = u"\uFEFF"_qs;
    const std::vector<TrimCase> cases = {
        {u""_qs, u""_qs, u""_qs, u""_qs},
        {u"   "_qs, u""_qs, u""_qs, u""_qs},
        {u"a"_qs, u"a"_qs, u"a"_qs, u"a"_qs},
        {u"  a b  "_qs, u"a b"_qs, u"a b  "_qs, u"  a b"_qs},
        {u" -12.50 "_qs, u"-12.50"_qs, u"-12.50 "_qs, u" -12.50"_qs},
        {u"\t1\t "_qs, u"\t1\t"_qs, u"\t1\t "_qs, u"\t1\t"_qs},
        {u" 现金 "_qs, u"现金"_qs, u"现金 "_qs, u" 现金"_qs},
        {fullWidth + u"现金 "_qs + fullWidth, fullWidth + u"现金 "_qs + fullWidth, fullWidth + u"现金 "_qs + fullWidth,
         fullWidth + u"现金 "_qs + fullWidth},
        {noBreak + u"1 "_qs, noBreak + u"1"_qs, noBreak + u"1 "_qs, noBreak + u"1"_qs},
        {bom + u" ab "_qs, u"ab"_qs, u"ab "_qs, u" ab"_qs}, // the runtime reads the text without its mark
        {QVariant(), {}, {}, {}},
    };
    db->execute(u"CREATE TABLE t (n LONG, s TEXT(20))"_qs);
    {
        auto rs = db->openRecordset(u"SELECT n, s FROM t"_qs, jet::dbOpenDynaset);
        for (size_t i = 0; i < cases.size(); ++i) {
            rs->addNew();
            rs->setField(u"n"_qs, int(i));
            rs->setField(u"s"_qs, cases[i].stored);
            rs->update();
        }
    }
    auto rs = db->openRecordset(u"SELECT n, Trim(s), LTrim(s), RTrim(s), s FROM t ORDER BY n"_qs);
    for (const TrimCase& c : cases) {
        ASSERT_FALSE(rs->eof());
        SCOPED_TRACE(c.stored.toString().toStdString());
        // In the order of the query's fields 1 to 3, hence the f - 1 below.
        const QString expected[] = {c.trim, c.ltrim, c.rtrim};
        for (int f = 1; f <= 3; ++f) {
            const QVariant read = rs->field(f);
            // All three functions must give Null for Null. The continue skips the type check,
            // which an invalid value could not pass.
            if (!c.stored.isValid()) {
                EXPECT_FALSE(read.isValid());
                continue;
            }
            // The result has to be a text even where it looks like a number: ' -12.50 ' must come
            // back as -12.50, with its last zero.
            EXPECT_EQ(read.typeId(), QMetaType::QString);
            EXPECT_EQ(read.toString(), expected[f - 1]) << "field " << f;
        }
        if (c.stored.isValid()) {
            // A second check, against the runtime's own Trim on the text as it was read back.
            EXPECT_EQ(rs->field(1).toString(), vb::Trim(rs->field(4).toString()));
        }
        rs->moveNext();
    }
    // Numbers are trimmed as their text, giving 12.5 and -3, and Trim(Null) is Null, so IsNull
    // answers -1. The WHERE picks a single row.
    EXPECT_EQ(rows(u"SELECT Trim(12.5) & '|' & LTrim(-3) & '|' & IsNull(Trim(Null)) FROM t WHERE n = 0"_qs),
              QStringList{u"12.5|-3|-1"_qs});
}

TEST_F(Dialect, WritingStatements)
{
    // In the joined UPDATE just 1002 has a rate above 2, so 200.5 * 3 gives 601.5 and 1001 keeps
    // its 100; the check on Fye > 0 drops the Null and the negative amount. A Boolean written as 1
    // or 'True' has to be stored in the same form as True, or the comparison with True would miss
    // accounts 3 and 4. COUNTER numbers follow the order of insertion, not the key: b gets 1 and a
    // gets 2. The name idx may exist on two tables at once, and dropping one leaves the other.
    const std::vector<WriteCase> cases = {
        {"DELETE * FROM", {u"DELETE * FROM km WHERE Fsl = 0"_qs}, u"SELECT Facctid FROM km"_qs,
         {u"1002"_qs, u"1001"_qs, u"100101"_qs}},
        {"DELETE t.* FROM with a join", {u"DELETE km.* FROM km INNER JOIN rate ON km.Facctid = rate.code WHERE rate.r = 3"_qs},
         u"SELECT Facctid FROM km"_qs, {u"1001"_qs, u"100101"_qs, u"2001"_qs}},
        {"UPDATE … INNER JOIN … SET",
         {u"UPDATE km INNER JOIN rate ON km.Facctid = rate.code SET km.Fye = km.Fye * rate.r WHERE rate.r > 2"_qs},
         u"SELECT Facctid, Fye FROM km WHERE Fye > 0"_qs, {u"1002|601.5"_qs, u"1001|100"_qs}},
        {"UPDATE a, b SET a!x = b!y", {u"UPDATE km, rate SET km!Fsl = rate!r WHERE km!Facctid = rate!code"_qs},
         u"SELECT Facctid, Fsl FROM km WHERE Fsl < 5"_qs, {u"1002|3"_qs, u"1001|2"_qs, u"2001|0"_qs}},
        {"UPDATE with a qualified SET column", {u"UPDATE km SET km.Fname = 'x' WHERE km.Facctid = '2001'"_qs},
         u"SELECT Fname FROM km WHERE Facctid = '2001'"_qs, {u"x"_qs}},
        {"UPDATE SET True", {u"UPDATE km SET Fjd = True WHERE Facctid = '2001'"_qs},
         u"SELECT Facctid FROM km WHERE Fjd"_qs, {u"1002"_qs, u"100101"_qs, u"2001"_qs}},
        {"a Boolean written as 1 is stored as True", {u"UPDATE km SET Fjd = 1 WHERE Facctid = '2001'"_qs,
                                                      u"INSERT INTO km VALUES ('3', 'x', 1, 0, Null, 0, Null)"_qs,
                                                      u"INSERT INTO km (Fjd, Facctid) VALUES ('True', '4')"_qs},
         u"SELECT Facctid FROM km WHERE Fjd = True"_qs, {u"1002"_qs, u"100101"_qs, u"2001"_qs, u"3"_qs, u"4"_qs}},
        {"SELECT … INTO keeps the declared types",
         {u"SELECT Facctid, Fjd, Fye, Fsl * 2 AS twice INTO kmcopy FROM km WHERE Fsl > 5"_qs},
         u"SELECT * FROM kmcopy"_qs, {u"1002|-1|200.5|14"_qs, u"100101|-1|<null>|20"_qs}},
        {"INSERT INTO t SELECT * is positional and keeps table order",
         {u"CREATE TABLE rate2 (c TEXT(20), v DOUBLE)"_qs, u"INSERT INTO rate2 SELECT * FROM rate"_qs},
         u"SELECT c, v FROM rate2"_qs, {u"1001|2"_qs, u"1002|3"_qs}},
        {"INSERT with a column list and a date", {u"INSERT INTO km (Facctid, Frq) VALUES ('9', #2024-12-31#)"_qs},
         u"SELECT Frq, Fjd FROM km WHERE Facctid = '9'"_qs, {u"2024-12-31 00:00:00|0"_qs}},
        {"ALTER TABLE … ADD COLUMN", {u"ALTER TABLE rate ADD COLUMN note TEXT(30)"_qs, u"UPDATE rate SET note = 'n'"_qs},
         u"SELECT code, note FROM rate"_qs, {u"1001|n"_qs, u"1002|n"_qs}},
        {"ALTER TABLE … ADD without COLUMN, a Boolean", {u"ALTER TABLE rate ADD flag BIT"_qs},
         u"SELECT flag FROM rate"_qs, {u"0"_qs, u"0"_qs}},
        {"CREATE TABLE with a COUNTER key", {u"CREATE TABLE log (id COUNTER CONSTRAINT pk PRIMARY KEY, msg MEMO)"_qs,
                                             u"INSERT INTO log (msg) VALUES ('a')"_qs, u"INSERT INTO log (msg) VALUES ('b')"_qs},
         u"SELECT id, msg FROM log"_qs, {u"1|a"_qs, u"2|b"_qs}},
        {"COUNTER beside another key", {u"CREATE TABLE log2 (id COUNTER, code TEXT(5) NOT NULL, CONSTRAINT pk PRIMARY KEY (code))"_qs,
                                        u"INSERT INTO log2 (code) VALUES ('b')"_qs, u"INSERT INTO log2 (code) VALUES ('a')"_qs},
         u"SELECT id, code FROM log2"_qs, {u"1|b"_qs, u"2|a"_qs}},
        {"DROP TABLE", {u"DROP TABLE rate"_qs}, u"SELECT code FROM km WHERE 1=0"_qs, {}},
        {"CREATE INDEX per table names", {u"CREATE INDEX idx ON rate (code)"_qs, u"CREATE UNIQUE INDEX idx ON 部门 (代码)"_qs,
                                          u"DROP INDEX idx ON rate"_qs},
         u"SELECT 代码 FROM 部门"_qs, {u"01"_qs, u"02"_qs}},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs in its own transaction, so the next one finds the tables as SetUp left
        // them. This covers created, altered and dropped tables too. The rollback stands after the
        // catch and is reached when a statement was refused as well.
        ws->beginTrans();
        try {
            for (const QString& s : c.statements)
                db->execute(s);
            // After the drop a query on rate would itself be an error, so the table's absence is
            // asked for directly.
            if (QString::fromUtf8(c.what) == u"DROP TABLE")
                EXPECT_FALSE(db->tableExists(u"rate"_qs));
            else
                EXPECT_EQ(rows(c.check), c.expected) << c.statements.join(u"; "_qs).toStdString();
        } catch (const jet::JetError& e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
        ws->rollback();
    }
}

TEST_F(Dialect, DeclaredTypesAreReadBack)
{
    // Fourteen columns here and one added by ALTER TABLE make the fifteen that are checked. The
    // added column has to be described like those declared at creation.
    db->execute(u"CREATE TABLE t (a TEXT(50) NOT NULL, b MEMO, c BIT, d BYTE, e SHORT, f SMALLINT, g INTEGER, h LONG, "
                "i SINGLE, j DOUBLE, k CURRENCY, l DATETIME, m COUNTER, n TEXT, CONSTRAINT pk PRIMARY KEY (a))"_qs);
    db->execute(u"ALTER TABLE t ADD COLUMN o TEXT(8) DEFAULT 'x'"_qs);
    const auto f = db->fields(u"t"_qs);
    // Asserted before the list is indexed up to 14.
    ASSERT_EQ(f.size(), 15u);
    // Pairs of type and size in the order of declaration. SHORT and SMALLINT are read back as one
    // type, and so are INTEGER and LONG. COUNTER reads as a long whose autoIncrement is set. TEXT
    // without a width counts as 255, and a size other than 0 is given just for TEXT columns.
    const std::vector<std::pair<int, int>> expected = {
        {jet::dbText, 50}, {jet::dbMemo, 0}, {jet::dbBoolean, 0}, {jet::dbByte, 0}, {jet::dbInteger, 0},
        {jet::dbInteger, 0}, {jet::dbLong, 0}, {jet::dbLong, 0}, {jet::dbSingle, 0}, {jet::dbDouble, 0},
        {jet::dbCurrency, 0}, {jet::dbDate, 0}, {jet::dbLong, 0}, {jet::dbText, 255}, {jet::dbText, 8}};
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(f[k].name.toStdString());
        EXPECT_EQ(f[k].type, expected[k].first);
        EXPECT_EQ(f[k].size, expected[k].second);
    }
    // The positions are those of the columns a, m and o.
    EXPECT_TRUE(f[0].required);
    EXPECT_TRUE(f[12].autoIncrement);
    EXPECT_EQ(f[14].defaultValue.toString(), u"x"_qs);

    // Most columns are left out on purpose: the Boolean must read 0 and not Null, and o must take
    // its default x. The CURRENCY value is cut to four decimals with rounding, 1.23456 to 1.2346.
    db->execute(u"INSERT INTO t (a, k) VALUES ('A', 1.23456)"_qs);
    EXPECT_EQ(rows(u"SELECT k, c, o FROM t"_qs), QStringList{u"1.2346|0|x"_qs});
    // text keys compare without case, as the original's did
    EXPECT_THROW(db->execute(u"INSERT INTO t (a) VALUES ('a')"_qs), jet::JetError);
}

TEST_F(Dialect, CrosstabQuery)
{
    // Two of the four sales fall on 张 in month 1, so that cell must add up to 10 + 1 = 11. 李 has
    // no sale in month 2, and the empty cell must read Null, not 0.
    db->execute(u"CREATE TABLE sales (who TEXT(10), mon LONG, amt DOUBLE)"_qs);
    for (const char* s : {"('张', 1, 10)", "('张', 2, 5)", "('李', 1, 7)", "('张', 1, 1)"})
        db->execute(u"INSERT INTO sales VALUES "_qs + QString::fromUtf8(s));
    auto rs = db->openRecordset(u"TRANSFORM Sum(amt) SELECT who FROM sales GROUP BY who ORDER BY who PIVOT mon"_qs);
    // One column for who and one for each month found in the data; the values 1 and 2 become the
    // column names.
    ASSERT_EQ(rs->fieldCount(), 3);
    EXPECT_EQ(rs->fieldName(1), u"1"_qs);
    EXPECT_EQ(rs->fieldName(2), u"2"_qs);
    EXPECT_EQ(rows(u"TRANSFORM Sum(amt) SELECT who FROM sales GROUP BY who ORDER BY who PIVOT mon"_qs),
              (QStringList{u"张|11|5"_qs, u"李|7|<null>"_qs}));
    // Naming the total must change neither the columns nor the rows.
    EXPECT_EQ(rows(u"TRANSFORM Sum(amt) AS total SELECT who FROM sales GROUP BY who ORDER BY who PIVOT mon"_qs),
              (QStringList{u"张|11|5"_qs, u"李|7|<null>"_qs}));
    // The IN list fixes the columns, whatever the data holds. No row gives m3, yet its column is
    // there, with Null even though the value is a Count.
    EXPECT_EQ(rows(u"TRANSFORM Count(*) SELECT who FROM sales WHERE mon = 1 GROUP BY who PIVOT 'm' & mon IN ('m1', 'm3')"_qs),
              (QStringList{u"张|2|<null>"_qs, u"李|1|<null>"_qs}));
}

TEST_F(Dialect, ErrorsCarryTheOriginalsNumbers)
{
    // The number is what callers can act on, so it is compared exactly, while the description is
    // checked by rules further down.
    struct ErrorCase {
        const char* what;
        QString sql;
        int number;
    };
    // The deeply nested texts must be turned down with a number before they exhaust the stack. The
    // smallest 64-bit whole number divided by -1 would be 9223372036854775808, one more than the
    // type holds, so it is an overflow, error 6; Mod of the same pair has the plain answer 0 and
    // is tested with the queries.
    const std::vector<ErrorCase> cases = {
        {"a second statement", u"DELETE FROM rate; DELETE FROM km"_qs, 3142},
        {"an unknown table", u"SELECT * FROM nosuch"_qs, 3078},
        {"an unknown column", u"SELECT nosuch FROM km"_qs, 3061},
        {"an unknown function", u"SELECT Foo(Fsl) FROM km"_qs, 3085},
        {"a syntax error", u"SELECT FROM km WHERE"_qs, 3075},
        {"an invalid date", u"SELECT * FROM km WHERE Frq = #2024-2-30#"_qs, 3075},
        {"a duplicate key", u"INSERT INTO km (Facctid) VALUES ('1001')"_qs, 3022},
        {"a SELECT given to execute", u"SELECT * FROM km"_qs, 3065},
        {"no statement at all", u"kehu"_qs, 3129},
        {"an unterminated text", u"SELECT * FROM km WHERE Fname = 'abc"_qs, 3075},
        {"parentheses nested too deep", u"SELECT "_qs + QString(2000, u'(') + u"1"_qs + QString(2000, u')') + u" FROM km"_qs, 3075},
        {"signs nested too deep", u"SELECT "_qs + QString(40000, u'-') + u"1 FROM km"_qs, 3075},
        {"NOT nested too deep", u"SELECT * FROM km WHERE "_qs + u"NOT "_qs.repeated(50000) + u"Fjd"_qs, 3075},
        {"subqueries nested too deep", u"SELECT * FROM km WHERE Fsl IN "_qs + u"(SELECT Fsl FROM km WHERE Fsl IN "_qs.repeated(300)
                                          + u"(1)"_qs + QString(300, u')'), 3075},
        {"joins nested too deep", u"SELECT * FROM "_qs + QString(3000, u'(') + u"km"_qs, 3075},
        {"\\ of the smallest whole number by -1", u"SELECT -9223372036854775808 \\ -1 FROM km"_qs, 6},
        {"Mod of a number past 64 bits", u"SELECT 9.3E18 Mod 7 FROM km"_qs, 6},
        {"\\ of a number past 64 bits", u"SELECT 1E300 \\ 3 FROM km"_qs, 6},
        {"a LIKE pattern past the engine's limit", u"SELECT * FROM km WHERE Fname LIKE '"_qs + QString(60000, u'a') + u"*'"_qs, 3000},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Queries go through openRecordset and the rest through execute. The 3065 row is the
            // exception, as its point is a SELECT handed to execute.
            if (c.sql.startsWith(u"SELECT") && c.number != 3065)
                db->openRecordset(c.sql);
            else
                db->execute(c.sql);
            // Reached when the statement ran without an error, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << c.sql.toStdString();
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.number(), c.number) << e.description().toStdString();
            // The statement is for the log; the message a user may read never quotes it.
            if ((c.number == 3075 && c.sql.size() < 1000) || c.number == 3142 || c.number == 3085) {
                // Asked just of short statements: the nested ones run to many thousands of
                // characters, and the detail need not hold them whole.
                EXPECT_TRUE(e.detail().contains(c.sql)) << e.detail().toStdString();
            }
            // SQLite's English words stay in the detail: the description is shown to a bookkeeper.
            static const QRegularExpression englishPhrase(u"[a-z]{2,} [a-z]{2,}"_qs);
            // The pattern needs two small-letter words with a blank between them, so a single name
            // such as km inside a Chinese sentence does not trip it.
            EXPECT_FALSE(e.description().contains(englishPhrase)) << e.what();
            EXPECT_FALSE(e.description().contains(c.sql)) << e.description().toStdString();
        }
    }
    // nothing of the refused two-statement text ran
    EXPECT_EQ(rows(u"SELECT count(*) FROM rate"_qs), QStringList{u"2"_qs});
}

TEST_F(Dialect, AStatementAppliesWhollyOrNotAtAll)
{
    // rate holds 1001 and 1002, so one of its two rows collides with the row put in here and the
    // other does not.
    db->execute(u"CREATE TABLE target (code TEXT(20) CONSTRAINT pk PRIMARY KEY)"_qs);
    db->execute(u"INSERT INTO target VALUES ('1001')"_qs);
    // '1002' would fit but '1001' collides: the original kept '1002' and reported success
    EXPECT_THROW(db->execute(u"INSERT INTO target SELECT code FROM rate"_qs), jet::JetError);
    // The row that was there before must be the whole content: 1002 may not stay behind from the
    // refused statement.
    EXPECT_EQ(rows(u"SELECT code FROM target"_qs), QStringList{u"1001"_qs});
}

// Like the original engine, a text longer than its TEXT(n) column is refused with 3163 however it is
// written (literal, expression, copy from a wider column, number), and nothing of the statement stays.
TEST_F(Dialect, TextsLongerThanTheirColumnAreRefused)
{
    // 财务部门 fills the four places of bmmc exactly, so one more character is already too long. Width
    // is counted in characters, not bytes, or the four Chinese characters would not fit.
    db->execute(u"CREATE TABLE bumen (bmdm TEXT(5), bmmc TEXT(4), memo MEMO, n LONG)"_qs);
    db->execute(u"INSERT INTO bumen VALUES ('01', '财务部门', Null, 1)"_qs);
    struct FitCase {
        const char* what;
        QString sql;
        bool fits;
    };
    // A number is measured as text: 123456 has six digits for five places. Of the names copied
    // from km three would fit and Cash*Box, with eight characters, does not, so the whole
    // statement is refused. The joined updates put 银行存款, four characters, into bmmc, and then
    // 1002银行存款, eight, into the five places of bmdm.
    const FitCase cases[] = {
        {"a literal of the width", u"INSERT INTO bumen (bmdm, bmmc) VALUES ('02', '销售部门')"_qs, true},
        {"a literal one longer", u"INSERT INTO bumen (bmdm, bmmc) VALUES ('03', '生产部门一')"_qs, false},
        {"without a column list", u"INSERT INTO bumen VALUES ('04', '生产部门一', Null, 2)"_qs, false},
        {"a number too long for the text", u"INSERT INTO bumen (bmdm) VALUES (123456)"_qs, false},
        {"Null and a memo of any length", u"INSERT INTO bumen (bmdm, bmmc, memo) VALUES ('05', Null, '"_qs + QString(300, u'长') + u"')"_qs, true},
        {"an update by a literal", u"UPDATE bumen SET bmmc = '财务部门A' WHERE bmdm = '01'"_qs, false},
        {"an update by an expression", u"UPDATE bumen SET bmmc = bmmc & '甲' WHERE bmdm = '01'"_qs, false},
        {"an expression that fits", u"UPDATE bumen SET bmmc = Left(bmmc, 2) & '部' WHERE bmdm = '01'"_qs, true},
        {"a copy from a wider column", u"INSERT INTO bumen (bmdm) SELECT Fname FROM km"_qs, false},
        {"a copy from a column that fits", u"UPDATE bumen SET bmdm = bmmc WHERE bmdm = '01'"_qs, true},
        {"a joined update", u"UPDATE bumen AS b, km AS k SET b.bmmc = k.Fname WHERE k.Facctid = '1002'"_qs, true},
        {"a joined update too long", u"UPDATE bumen AS b, km AS k SET b.bmdm = k.Facctid & k.Fname WHERE k.Facctid = '1002'"_qs, false},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Rolled back after each case, so that every case starts from the single row put in above.
        ws->beginTrans();
        const QStringList before = rows(u"SELECT * FROM bumen"_qs);
        try {
            db->execute(c.sql);
            EXPECT_TRUE(c.fits);
        } catch (const jet::JetError& e) {
            EXPECT_FALSE(c.fits) << e.description().toStdString();
            EXPECT_EQ(e.number(), 3163);
            // The wording is compared in full, as this is the text a user gets to see.
            EXPECT_EQ(e.description(), u"字段太小，不能接受所要添加的数据的数量。"_qs);
            // Checked while the transaction is still open. Whatever a refused statement had begun
            // must have been undone by the statement itself, not by the rollback that follows.
            EXPECT_EQ(rows(u"SELECT * FROM bumen"_qs), before);
        }
        ws->rollback();
    }
    // a column no wider than its target is not measured again row by row
    EXPECT_FALSE(db->translatedSql(u"UPDATE bumen SET bmdm = bmmc"_qs).contains(u"jet_fit"_qs));
    // The length of a literal is known when the statement is translated: x fits five places, so no
    // measuring call is needed at run time.
    EXPECT_FALSE(db->translatedSql(u"INSERT INTO bumen (bmdm) VALUES ('x')"_qs).contains(u"jet_fit"_qs));

    // the recordset's writes: refused before anything is written, the edit left open to correct
    auto rs = db->openRecordset(u"SELECT * FROM bumen"_qs, jet::dbOpenDynaset);
    // The recordset stands on its first row after opening, the one with bmdm 01.
    rs->edit();
    rs->setField(u"bmmc"_qs, u"财务部门A"_qs);
    try {
        // Must throw, as five characters do not fit four places; the ADD_FAILURE behind it catches
        // an update that goes through.
        rs->update();
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3163);
    }
    // There is no second edit() here. The refused update left the edit open, so correcting the
    // field and calling update() again is enough.
    rs->setField(u"bmmc"_qs, u"财务"_qs);
    rs->update();
    rs->addNew();
    // A number set through the recordset is measured by its digits too: seven for five places.
    rs->setField(u"bmdm"_qs, 1234567);
    EXPECT_THROW(rs->update(), jet::JetError);
    // Gives up the new row that the refused update left open. The last query then finds the
    // corrected row and no other.
    rs->cancelUpdate();
    EXPECT_EQ(rows(u"SELECT bmdm, bmmc FROM bumen"_qs), QStringList{u"01|财务"_qs});
}

// A NUL inside a text the engine keeps in the statement's text does not cut the statement.
TEST_F(Dialect, ANulInsideATextDoesNotCutTheStatement)
{
    // Built from a QChar, which gives a text of length 1; an ordinary literal would end at the
    // NUL.
    const QString nul = QString(QChar(0));
    // Cut at the NUL, the statement would lose its closing quote and be refused as a syntax error,
    // so running without an exception is the proof here.
    EXPECT_NO_THROW(rows(u"SELECT Facctid FROM km WHERE Fname LIKE '*"_qs + nul + u"*' AND Fsl = 7"_qs));
    // The selected text must come back with all three characters, the NUL in the middle.
    const auto rs = db->openRecordset(u"SELECT 'a"_qs + nul + u"b' AS t FROM km WHERE Fsl = 7"_qs);
    EXPECT_EQ(rs->field(0).toString(), u"a"_qs + nul + u"b"_qs);
}

TEST_F(Dialect, PrefixLikeUsesTheIndex)
{
    db->execute(u"CREATE INDEX ix ON km (Fname)"_qs);
    // A pattern with a fixed beginning can be searched as a range of the index. The engine's plan
    // tells whether that happened; correct rows alone would not show it.
    const QStringList plan = db->queryPlan(u"SELECT Fname FROM km WHERE Facctid LIKE '1001*'"_qs);
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.join(u'\n').contains(u"USING INDEX"_qs)) << plan.join(u'\n').toStdString();
    const QStringList named = db->queryPlan(u"SELECT Facctid FROM km WHERE Fname LIKE 'cash*'"_qs);
    // Looser than the check above: it accepts any index the engine reports with USING, also one
    // that holds all the columns needed.
    EXPECT_TRUE(named.join(u'\n').contains(u"USING"_qs)) << named.join(u'\n').toStdString();
    // The stored name is Cash*Box. The index search must not lose rows that differ from the
    // pattern in case.
    EXPECT_EQ(rows(u"SELECT Facctid FROM km WHERE Fname LIKE 'CASH*'"_qs), QStringList{u"100101"_qs});
}

TEST_F(Dialect, NotIndexedReadsInTableOrderAndGivesTheSameGroups)
{
    // Holds both columns that the grouped query reads, so the engine has good reason to choose it.
    db->execute(u"CREATE INDEX ixName ON km (Fname, Fsl)"_qs);
    // The place of %1 takes NOT INDEXED or nothing, so the two statements differ in that alone.
    const QString grouped = u"SELECT Fname, Sum(Fsl) FROM km %1 WHERE Fsl >= 0 GROUP BY Fname ORDER BY Fname"_qs;
    // Shows first that the index is used when nothing forbids it. Without this the next check
    // would prove nothing.
    EXPECT_TRUE(db->queryPlan(grouped.arg(QString())).join(u'\n').contains(u"ixName"_qs));
    const QStringList plan = db->queryPlan(grouped.arg(u"NOT INDEXED"_qs));
    EXPECT_FALSE(plan.join(u'\n').contains(u"INDEX"_qs)) << plan.join(u'\n').toStdString();
    // The hint may change the way to the rows but not the groups or their sums.
    EXPECT_EQ(rows(grouped.arg(u"NOT INDEXED"_qs)), rows(grouped.arg(QString())));
    // With an alias the hint stands behind the alias, not behind the table's name.
    EXPECT_EQ(rows(u"SELECT k.Fname FROM km AS k NOT INDEXED WHERE k.Facctid = '1001'"_qs), QStringList{u"现金"_qs});
}

TEST(DialectText, DateLiterals)
{
    using jet::sql::dateLiteralToIso;
    // With hyphens the year comes first, with slashes the month, so 3/1/2024 is 1 March. A missing
    // time becomes midnight, missing seconds become 00, a one-digit hour is padded, and 1:05 PM
    // turns into 13:05. Month 13 gives an empty text rather than some other date, which lets the
    // caller tell that the literal was invalid.
    EXPECT_EQ(dateLiteralToIso(u"2024-3-1"_qs), u"2024-03-01 00:00:00"_qs);
    EXPECT_EQ(dateLiteralToIso(u"3/1/2024"_qs), u"2024-03-01 00:00:00"_qs);
    EXPECT_EQ(dateLiteralToIso(u"2024-03-01 9:05:07"_qs), u"2024-03-01 09:05:07"_qs);
    EXPECT_EQ(dateLiteralToIso(u"2024-03-01 1:05 PM"_qs), u"2024-03-01 13:05:00"_qs);
    EXPECT_TRUE(dateLiteralToIso(u"2024-13-01"_qs).isEmpty());
}

} // namespace
