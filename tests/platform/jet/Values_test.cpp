// The engine's values as the original computed them: CURRENCY exact to 1/10000 in storage, sums
// and arithmetic; comparisons and logic giving -1/0; text compared without case everywhere.
#include "JetTestFixture.h"

#include "platform/jet/JetTypes.h"
#include "platform/jet/SqliteValues.h"

using jettest::JetFixture;

namespace {

struct ValueCase {
    const char* what;
    QStringList statements; // run in order, then `check` gives one value
    QString check;
    QVariant expected;      // compared with ==, so 0.3 must be the double 0.3
};

class Currency : public JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        db->execute(u"CREATE TABLE gz (code TEXT(10), amt CURRENCY, amt2 CURRENCY, n LONG, rate DOUBLE)"_qs);
        db->execute(u"CREATE TABLE dbl (code TEXT(10), x DOUBLE, c CURRENCY)"_qs);
    }
    void insertTenths(int rows)
    {
        for (int k = 0; k < rows; ++k)
            db->execute(QStringLiteral("INSERT INTO gz (code, amt, amt2, n, rate) VALUES ('r%1', 0.1, 1.1, 3, 1.5)").arg(k));
    }
};

TEST_F(Currency, ArithmeticAndSumsAreExact)
{
    const std::vector<ValueCase> cases = {
        {"ten rows of 0.1 sum to 1", {}, u"SELECT Sum(amt) FROM gz"_qs, 1.0},
        {"a sum compares with a whole number", {}, u"SELECT Count(*) FROM gz HAVING Sum(amt) = 1"_qs, 10},
        {"+0.2 then -0.3 from 0.1 is 0 again",
         {u"UPDATE gz SET amt = amt + 0.2"_qs, u"UPDATE gz SET amt = amt - 0.3"_qs}, u"SELECT Count(*) FROM gz WHERE amt = 0"_qs, 10},
        {"times a whole number", {}, u"SELECT amt * 3 FROM gz WHERE code = 'r0'"_qs, 0.3},
        {"times a whole-number column", {}, u"SELECT n * amt FROM gz WHERE code = 'r0'"_qs, 0.3},
        {"a difference of two currencies", {}, u"SELECT amt2 - 1 - amt FROM gz WHERE code = 'r0'"_qs, 0.0},
        {"a sum of products", {}, u"SELECT Sum(amt * n) FROM gz"_qs, 3.0},
        {"a sum through Nz and IIf", {}, u"SELECT Sum(IIf(n = 3, Nz(amt, 0), 0)) FROM gz"_qs, 1.0},
        {"a product of two currencies", {}, u"SELECT amt * amt2 FROM gz WHERE code = 'r0'"_qs, 0.11},
        {"a negated currency", {}, u"SELECT -amt + amt2 FROM gz WHERE code = 'r0'"_qs, 1.0},
        {"CCur gives a currency", {}, u"SELECT CCur(0.1) * 3 FROM gz WHERE code = 'r0'"_qs, 0.3},
        {"a stored sum of updates", {u"UPDATE gz SET amt = amt + amt2 * 2"_qs}, u"SELECT Sum(amt) FROM gz"_qs, 23.0},
        {"written values round to four decimals, half to even",
         {u"UPDATE gz SET amt = 1.23455 WHERE code = 'r0'"_qs, u"UPDATE gz SET amt = 1.23445 WHERE code = 'r1'"_qs},
         u"SELECT Sum(amt) FROM gz WHERE code IN ('r0', 'r1')"_qs, 2.469},
        {"a double operand gives a double", {}, u"SELECT amt * rate FROM gz WHERE code = 'r0'"_qs, 0.1 * 1.5},
        {"a crosstab's sums", {}, u"TRANSFORM Sum(amt) AS total SELECT n FROM gz GROUP BY n PIVOT n"_qs, 1.0},
        {"a view over the column", {}, u"SELECT Sum(amt) FROM q"_qs, 1.0},
        {"a currency copied into a double column is its value",
         {u"INSERT INTO dbl (code, x, c) SELECT code, amt, rate FROM gz"_qs}, u"SELECT Sum(x) + Sum(c) FROM dbl"_qs, 16.0},
        {"a currency selected into a new table keeps its type", {u"SELECT code, amt INTO copy FROM gz"_qs},
         u"SELECT Sum(amt) FROM copy"_qs, 1.0},
        {"a union of a currency and a whole number", {},
         u"SELECT Max(v) FROM (SELECT amt AS v FROM gz UNION SELECT n FROM gz)"_qs, 3.0},
        {"a number written as a text finds its row", {}, u"SELECT Count(*) FROM gz WHERE amt = '0.1' AND amt2 BETWEEN '1' AND 2"_qs, 10},
        {"a subquery's currency is a value", {}, u"SELECT (SELECT Max(amt) FROM gz) * 10 FROM gz WHERE code = 'r0'"_qs, 1.0},
    };
    insertTenths(10);
    db->createQueryDef(u"q"_qs, u"SELECT code, amt FROM gz"_qs);
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        ws->beginTrans();
        try {
            for (const QString& s : c.statements)
                db->execute(s);
            auto rs = db->openRecordset(c.check);
            ASSERT_FALSE(rs->eof());
            const QVariant v = rs->field(rs->fieldCount() - 1);
            if (c.expected.typeId() == QMetaType::Double)
                EXPECT_EQ(v.toDouble(), c.expected.toDouble()) << qPrintable(c.check);
            else
                EXPECT_EQ(v.toLongLong(), c.expected.toLongLong()) << qPrintable(c.check);
        } catch (const jet::JetError& e) {
            ADD_FAILURE() << e.number() << " " << e.description().toStdString();
        }
        ws->rollback();
    }
}

TEST_F(Currency, ColumnsReadBackAsTheDoubleOfTheExactValue)
{
    db->execute(u"INSERT INTO gz (code, amt) VALUES ('a', 1234567.8912)"_qs);
    auto rs = db->openRecordset(u"SELECT amt FROM gz"_qs, jet::dbOpenDynaset);
    EXPECT_EQ(rs->fieldType(0), jet::dbCurrency);
    EXPECT_EQ(rs->field(0).typeId(), QMetaType::Double);
    EXPECT_EQ(rs->field(0).toDouble(), 1234567.8912);
    rs->edit();
    rs->setField(u"amt"_qs, 0.1 + 0.2); // 0.30000000000000004 in a double
    rs->update();
    EXPECT_EQ(rs->field(0).toDouble(), 0.3);
    rs->findFirst(u"amt = 0.3"_qs);
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(db->scalar(u"SELECT Count(*) FROM gz WHERE amt = 0.3"_qs).toInt(), 1);
    rs->edit();
    rs->setField(u"amt"_qs, u"1,234.5"_qs); // a text as CDbl reads it
    rs->update();
    EXPECT_EQ(db->scalar(u"SELECT amt * 2 FROM gz"_qs).toDouble(), 2469.0);
    rs->edit();
    rs->setField(u"amt"_qs, u"abc"_qs);
    try {
        rs->update();
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3464);
    }
    rs->cancelUpdate();

    db->execute(u"ALTER TABLE gz ADD COLUMN fee CURRENCY DEFAULT 1.5"_qs);
    db->execute(u"INSERT INTO gz (code) VALUES ('b')"_qs);
    EXPECT_EQ(db->scalar(u"SELECT fee * 2 FROM gz WHERE code = 'b'"_qs).toDouble(), 3.0);
    // a default read from the schema is the number it stands for, so a copied table keeps it
    const jet::Field fee = db->fields(u"gz"_qs).back();
    EXPECT_EQ(fee.defaultValue.toString(), u"1.5"_qs);
    db->createTable(u"gzcopy"_qs, {fee});
    auto added = db->openRecordset(u"SELECT fee FROM gzcopy"_qs, jet::dbOpenDynaset);
    added->addNew();
    added->update();
    EXPECT_EQ(db->scalar(u"SELECT fee FROM gzcopy"_qs).toDouble(), 1.5);
}

TEST_F(Currency, PastItsRangeIsAnOverflow)
{
    db->execute(u"INSERT INTO gz (code, amt, n) VALUES ('a', 900000000000000, 2)"_qs);
    for (const QString& sql : {u"UPDATE gz SET amt = amt + amt"_qs, u"UPDATE gz SET amt = amt * n"_qs,
                               u"UPDATE gz SET amt = 1E16"_qs, u"INSERT INTO gz (amt) SELECT Sum(gz.amt) FROM gz, dbl, gz AS g2"_qs}) {
        SCOPED_TRACE(sql.toStdString());
        if (sql.contains(u"dbl"_qs)) {
            db->execute(u"INSERT INTO dbl (code) VALUES ('1')"_qs);
            db->execute(u"INSERT INTO gz (code, amt) VALUES ('b', 900000000000000)"_qs);
        }
        try {
            db->execute(sql);
            ADD_FAILURE();
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.number(), 6) << e.description().toStdString();
        }
    }
    EXPECT_EQ(db->scalar(u"SELECT amt FROM gz WHERE code = 'a'"_qs).toDouble(), 900000000000000.0);
}

class Logic : public JetFixture {
protected:
    void SetUp() override
    {
        JetFixture::SetUp();
        db->execute(u"CREATE TABLE km (kmdm TEXT(10), kmmc TEXT(20), sl LONG, d DATETIME)"_qs);
        db->execute(u"INSERT INTO km VALUES ('1001', 'Cash', 3, #2024-1-5#)"_qs);
        db->execute(u"INSERT INTO km VALUES ('1002', 'Bank', 7, #2024-2-5#)"_qs);
    }
    void expectRows(const std::vector<std::pair<QString, QStringList>>& cases)
    {
        for (const auto& [sql, expected] : cases) {
            SCOPED_TRACE(sql.toStdString());
            EXPECT_EQ(rows(sql), expected);
        }
    }
};

TEST_F(Logic, ComparisonsAndLogicGiveMinusOneOrZero)
{
    expectRows({
        {u"SELECT (2 > 1), Not False, (1 = 2), (sl > 5) AND True, (sl > 5) OR False FROM km WHERE kmdm = '1002'"_qs,
         {u"-1|-1|0|-1|-1"_qs}},
        {u"SELECT kmdm FROM km WHERE (sl > 5) = True"_qs, {u"1002"_qs}},
        {u"SELECT kmdm FROM km WHERE (sl > 5) = False"_qs, {u"1001"_qs}},
        {u"SELECT kmdm FROM km WHERE Not (sl > 5) = True"_qs, {u"1001"_qs}},
        {u"SELECT ('abc' LIKE 'A*'), (kmmc IS NULL), (sl BETWEEN 1 AND 5), (sl IN (3)) FROM km WHERE kmdm = '1001'"_qs,
         {u"-1|0|-1|-1"_qs}},
        {u"SELECT IIf((sl > 5) = True, 'y', 'n') FROM km"_qs, {u"n"_qs, u"y"_qs}},
        {u"SELECT Sum(sl > 5) FROM km"_qs, {u"-1"_qs}},
    });
}

TEST_F(Logic, TextComparesWithoutCaseEverywhere)
{
    expectRows({
        {u"SELECT ('ABC' = 'abc'), ('a' < 'B'), ('b' BETWEEN 'A' AND 'C'), ('x' IN ('X')) FROM km WHERE sl = 3"_qs,
         {u"-1|-1|-1|-1"_qs}},
        {u"SELECT kmdm FROM km WHERE LCase(kmmc) = 'CASH'"_qs, {u"1001"_qs}},
        {u"SELECT kmdm FROM km WHERE UCase(kmmc) IN ('bank')"_qs, {u"1002"_qs}},
        {u"SELECT kmdm FROM km WHERE kmmc & '' <> 'cash'"_qs, {u"1002"_qs}},
    });
    auto rs = db->openRecordset(u"SELECT kmdm, kmmc FROM km"_qs);
    for (const QString& criteria : {u"kmmc = 'BANK'"_qs, u"kmmc LIKE 'ban*'"_qs, u"kmmc < 'CASH'"_qs}) {
        SCOPED_TRACE(criteria.toStdString());
        rs->moveFirst();
        rs->findFirst(criteria);
        ASSERT_FALSE(rs->noMatch());
        EXPECT_EQ(rs->field(0).toString(), u"1002"_qs);
    }
}

TEST_F(Logic, NumbersAndDatesStillUseTheirIndexes)
{
    db->execute(u"CREATE INDEX ixSl ON km (sl)"_qs);
    db->execute(u"CREATE INDEX ixD ON km (d)"_qs);
    for (const QString& sql : {u"SELECT kmdm FROM km WHERE sl = 7"_qs, u"SELECT kmdm FROM km WHERE d = #2024-2-5#"_qs}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(db->queryPlan(sql).join(u'\n').contains(u"USING INDEX"_qs)) << db->queryPlan(sql).join(u'\n').toStdString();
        EXPECT_EQ(rows(sql), QStringList{u"1002"_qs});
    }
}

} // namespace

namespace {

// Declarations as SQLite keeps them, read back into the dialect's types: the size only from a
// closed bracket that starts with digits, anything after the name or the bracket ignored.
TEST(DeclaredTypes, AreReadBackFromTheEnginesDeclarations)
{
    struct Case {
        const char* decl;
        int type, size;
        bool counter;
    };
    const Case cases[] = {
        {"TEXT(50) COLLATE NOCASE", jet::dbText, 50, false},
        {"  text ( 12 , 3 ) ", jet::dbText, 12, false},
        {"TEXT", jet::dbText, 255, false},
        {"TEXT(abc)", jet::dbText, 255, false},
        {"TEXT(20", jet::dbText, 255, false},
        {"MEMO TEXT COLLATE NOCASE", jet::dbMemo, 0, false},
        {"CURRENCY", jet::dbCurrency, 0, false},
        {"COUNTER PRIMARY KEY", jet::dbLong, 0, true},
        {"DATETIME", jet::dbDate, 0, false},
        {"BIT NOT NULL DEFAULT 0", jet::dbBoolean, 0, false},
        {"WHATEVER", 0, 0, false},
        {"", 0, 0, false},
        {"(10)", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decl);
        const jet::ColumnType t = jet::typeFromDecl(QString::fromUtf8(c.decl));
        EXPECT_EQ(t.type, c.type);
        EXPECT_EQ(t.size, c.size);
        EXPECT_EQ(t.counter, c.counter);
    }
}

// A stored date text read from its UTF-8 bytes is the date read from the text, whatever the text.
TEST(IsoDates, TheBytesOfATextReadAsTheText)
{
    const QStringList texts = {u"2025-03-07"_qs, u"2025-03-07 00:00:00"_qs, u"2025-03-07T23:59:59"_qs, u"2025-3-7"_qs,
                               u"2025-02-30"_qs, u"2025-03-07 24:00:00"_qs, u"2025-03-07 12:00"_qs, u"2025/03/07"_qs,
                               u"２０２５-03-07"_qs, u"2025-03-0７"_qs, u"2025-03-07 00:00:0０"_qs, u""_qs, u"abc"_qs};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QByteArray utf8 = text.toUtf8();
        EXPECT_EQ(jet::parseIsoDate(QByteArrayView(utf8)), jet::parseIsoDate(text));
    }
    EXPECT_EQ(jet::parseIsoDate(QByteArrayView("2025-03-07 10:00:00")), QDate(2025, 3, 7));
}

} // namespace
