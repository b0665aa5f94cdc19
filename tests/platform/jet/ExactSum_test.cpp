// A Sum of figures is exact decimal arithmetic on both engines: texts read as their digits, doubles as
// their 15 digits, the sum without rounding, read back as a double only where a double holds it. Runs
// on the engine of the test run (a book file, or a server book under CORVANE_TEST_ENGINE=postgresql).
#include "JetTestFixture.h"

#include "platform/jet/ExactSum.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"
#include "support/TestEngine.h"

#include <functional>

namespace {

// The figure a value of a result holds, as its digits without zeros at the end of the decimals.
QString figureText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<null>");
    jet::DecimalSum sum{};
    if (v.typeId() == QMetaType::QString) {
        const QByteArray text = v.toString().toLatin1();
        if (!sum.addPlainText(text.constData(), int(text.size())))
            return v.toString();
    } else if (v.typeId() == QMetaType::Double) {
        sum.addDouble(v.toDouble());
    } else {
        sum.addWhole(v.toLongLong());
    }
    return QString::fromLatin1(sum.text());
}

struct SumCase {
    int group;
    const char* what;
    std::function<QVariant(int)> text; // the stored text of line i; an invalid QVariant for Null
    int lines;
    const char* exact;    // the exact decimal sum of the texts as Val reads them
    const char* ofDouble; // of the DOUBLE column holding Val of each text (its 15 digits)
    const char* ofCurrency; // of the CURRENCY column (four decimals); nullptr when not stored
};

QVariant same(const char* text) { return QString::fromLatin1(text); }

const std::vector<SumCase>& sumCases()
{
    static const char* const cents[] = {"0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07", "0.08", "0.09", "0.10"};
    static const char* const unusual[] = {"1 234.5", "&H10", "12abc", ""};
    static const std::vector<SumCase> cases = {
        {1, "131072 lines of 9,876,543.21", [](int) { return same("9876543.21"); }, 131072, "1294538271621.12",
         "1294538271621.12", "1294538271621.12"},
        {2, "100000 lines of 1,234,567.89", [](int) { return same("1234567.89"); }, 100000, "123456789000", "123456789000",
         "123456789000"},
        {3, "a quantity at six decimals", [](int) { return same("1234.567891"); }, 131072, "161817282.609152",
         "161817282.609152", nullptr},
        {4, "the cents 0.01 to 0.10 by turns", [](int i) { return same(cents[i % 10]); }, 100000, "5500", "5500", "5500"},
        {5, "debits and credits that cancel to a cent", [](int i) { return same(i % 2 ? "-9876543.20" : "9876543.21"); },
         100000, "500", "500", "500"},
        {6, "a sum past 15 digits keeps its digits", [](int) { return same("9999999999999.99"); }, 100001,
         "1000009999999998999.99", "1000009999999998999.99", nullptr},
        {7, "0.1, which no double holds", [](int) { return same("0.1"); }, 100000, "10000", "10000", "10000"},
        {8, "decimals past the cent are not rounded, past 18 once",
         [](int i) { return same(i < 3 ? "0.005" : "0.1234567890123456789"); }, 4, "0.138456789012345679",
         "0.138456789012346", "0.1385"},
        {9, "texts Val reads otherwise, an empty text and Null",
         [](int i) { return i < 4 ? same(unusual[i]) : QVariant(); }, 5, "1262.5", "1262.5", "1262.5"},
        {10, "a whole sum past 64 bits", [](int) { return same("99999999999999"); }, 100000, "9999999999999900000",
         "9999999999999900000", nullptr},
    };
    return cases;
}

class ExactSum : public jettest::JetFixture {
protected:
    void SetUp() override
    {
        ws = jet::createWorkspace();
        db = ws->createDatabase(testsupport::newBookName(QStringLiteral("exactsum.qpl")));
    }
};

TEST_F(ExactSum, SumsOfFiguresAreExactDecimalArithmetic)
{
    db->execute(QStringLiteral("CREATE TABLE fig (g LONG, t TEXT(40), d DOUBLE, c CURRENCY)"));
    ws->beginTrans();
    auto insert = db->prepare(QStringLiteral("INSERT INTO fig (g, t, d, c) VALUES (0, '', 0, 0)"));
    for (const SumCase& c : sumCases()) {
        std::vector<std::vector<QVariant>> rows;
        rows.reserve(size_t(c.lines));
        for (int i = 0; i < c.lines; ++i) {
            const QVariant text = c.text(i);
            const QVariant value = text.isValid() ? QVariant(vb::Val(text)) : QVariant();
            rows.push_back({c.group, text, value, c.ofCurrency ? value : QVariant()});
        }
        insert->executeEach(rows);
    }
    ws->commitTrans();

    auto rs = db->openRecordset(QStringLiteral("SELECT g, Sum(Val(IIf(IsNull(t),0,t))), Sum(d), Sum(IIf(IsNull(d),0,d)), "
                                               "Sum(c) FROM fig GROUP BY g ORDER BY g"));
    for (const SumCase& c : sumCases()) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->field(0).toInt(), c.group);
        EXPECT_EQ(figureText(rs->field(1)), QString::fromLatin1(c.exact));
        EXPECT_EQ(figureText(rs->field(2)), QString::fromLatin1(c.ofDouble));
        EXPECT_EQ(figureText(rs->field(3)), QString::fromLatin1(c.ofDouble));
        EXPECT_EQ(figureText(rs->field(4)), c.ofCurrency ? QString::fromLatin1(c.ofCurrency) : QStringLiteral("<null>"));
        rs->moveNext();
    }
    // what a reader of figures takes from it, to the cent and at a quantity's six decimals
    EXPECT_EQ(vb::ValCents(db->scalar(QStringLiteral("SELECT Sum(Val(t)) FROM fig WHERE g = 1"))).toText(),
              QStringLiteral("1294538271621.12"));
    EXPECT_EQ(vb::ValExact(db->scalar(QStringLiteral("SELECT Sum(Val(t)) FROM fig WHERE g = 3")), 6).toText(),
              QStringLiteral("161817282.609152"));
    // no line: Null, as the engine's own sum gives
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT Sum(Val(t)) FROM fig WHERE g = 99")).isValid());
    // in a larger expression and in a subquery, as the saved query of the contracts uses it
    EXPECT_EQ(figureText(db->scalar(QStringLiteral("SELECT (SELECT Sum(Val(IIf(IsNull(f.t),0,f.t))) FROM fig f WHERE f.g = 5) "
                                                   "+ Sum(Val(t)) FROM fig WHERE g = 4"))),
              QStringLiteral("6000"));
    // a crosstab's cells, as the same sums
    for (const char* sum : {"Sum(Val(t))", "Sum(d)"}) {
        auto cross = db->openRecordset(QStringLiteral("TRANSFORM %1 SELECT g FROM fig WHERE g = 1 OR g = 7 GROUP BY g ORDER BY g PIVOT g")
                                           .arg(QString::fromLatin1(sum)));
        ASSERT_EQ(cross->fieldCount(), 3) << sum;
        EXPECT_EQ(figureText(cross->field(1)), QStringLiteral("1294538271621.12")) << sum;
        cross->moveNext();
        EXPECT_EQ(figureText(cross->field(2)), QStringLiteral("10000")) << sum;
    }
}

// The translations: a sum of figures goes through the exact aggregate, never the engine's double sum.
class Columns : public jet::sql::TranslationContext {
public:
    explicit Columns(jet::sql::Target target) : target_(target) {}
    bool isBaseTable(const QString& name) override { return name.compare(u"fig"_qs, Qt::CaseInsensitive) == 0; }
    QString externalSchema(const QString&) override { return {}; }
    std::vector<std::pair<QString, int>> columnTypes(const QString& table) override
    {
        if (!isBaseTable(table))
            return {};
        return {{u"g"_qs, jet::dbLong}, {u"t"_qs, jet::dbText}, {u"d"_qs, jet::dbDouble}, {u"c"_qs, jet::dbCurrency}};
    }
    int textWidth(const QString&, const QString& column) override { return column == u"t"_qs ? 40 : 0; }
    jet::sql::Target target() const override { return target_; }

private:
    jet::sql::Target target_;
};

QString translated(const QString& sql, jet::sql::Target target)
{
    Columns context(target);
    return jet::sql::translate(sql, jet::sql::tokenize(sql), context).sql;
}

TEST(ExactSumTranslation, FiguresAddThroughTheExactAggregateWholeNumbersAndCurrencyAsBefore)
{
    using jet::sql::Target;
    const struct {
        const char* sum;
        const char* sqlite;
        const char* postgres;
    } cases[] = {
        {"Sum(Val(t))", "jet_sum(\"t\")", "sum(jet_valn(\"t\"))"},
        {"Sum(Val(IIf(IsNull(t),0,t)))", "jet_sum((CASE", "sum(jet_valn(jet_t((CASE"},
        {"Sum(d)", "jet_sum(\"d\")", "sum((\"d\")::numeric)"},
        {"Sum(-Val(t))", "jet_sum((-jet_val(", "sum(("},
        {"Sum(DISTINCT d)", "jet_sum(DISTINCT \"d\")", "sum(DISTINCT (\"d\")::numeric)"},
        {"Sum(g)", "sum(\"g\")", "sum(\"g\")::bigint"},
        {"Sum(c)", "sum(\"c\")", "sum(\"c\")::numeric(19,4)"},
    };
    for (const auto& c : cases) {
        const QString sql = QStringLiteral("SELECT %1 FROM fig").arg(QString::fromLatin1(c.sum));
        const QString onFile = translated(sql, Target::Sqlite);
        const QString onServer = translated(sql, Target::Postgres);
        EXPECT_TRUE(onFile.contains(QString::fromLatin1(c.sqlite))) << c.sum << ": " << onFile.toStdString();
        EXPECT_TRUE(onServer.contains(QString::fromLatin1(c.postgres))) << c.sum << ": " << onServer.toStdString();
        EXPECT_FALSE(onServer.contains(u"::float8)"_qs) && onServer.startsWith(u"SELECT sum"_qs)) << onServer.toStdString();
    }
}

// The reading of one addend: the edges of a double's 15 digits and of a text's decimals.
TEST(DecimalSum, EachAddendCountsAtItsExactDecimal)
{
    const auto plain = [](jet::DecimalSum& s, const char* text) { return s.addPlainText(text, int(qstrlen(text))); };
    const struct {
        std::function<void(jet::DecimalSum&)> add;
        const char* text;
    } cases[] = {
        {[](jet::DecimalSum& s) { s.addDouble(0.1 + 0.2); }, "0.3"},
        {[](jet::DecimalSum& s) { s.addDouble(-1234.567891); }, "-1234.567891"},
        {[](jet::DecimalSum& s) { s.addDouble(1e-20); }, "0"},                     // past 18 decimals: rounds away
        {[](jet::DecimalSum& s) { s.addDouble(5e-19); }, "0.000000000000000001"},  // half away from zero
        {[](jet::DecimalSum& s) { s.addDouble(1.5e20); }, "150000000000000000000"},
        {[](jet::DecimalSum& s) { s.addDouble(123456789.123456789); }, "123456789.123457"},
        {[&](jet::DecimalSum& s) { plain(s, " -0.0049999999999999999995 "); }, "-0.005"},
        {[&](jet::DecimalSum& s) { plain(s, "00012.3400"); }, "12.34"},
        {[&](jet::DecimalSum& s) { plain(s, "   "); }, "0"},
        {[](jet::DecimalSum& s) { s.addWhole(-7); s.addDouble(0.07); }, "-6.93"},
    };
    for (const auto& c : cases) {
        jet::DecimalSum sum{};
        c.add(sum);
        EXPECT_EQ(QString::fromLatin1(sum.text()), QString::fromLatin1(c.text));
    }
    jet::DecimalSum notPlain{};
    for (const char* text : {"+1", "1,234.5", "1e3", "&H10", ".5", "1.", "--1"})
        EXPECT_FALSE(plain(notPlain, text)) << text;
    EXPECT_TRUE(notPlain.empty());

    // a double where 15 digits hold the sum, its digits where they do not
    for (const auto& [text, fits] : {std::pair{"999999999999999", true}, std::pair{"1000000000000000", false},
                                     std::pair{"-0.000123456789012345000", true}, std::pair{"1294538271621.125", false}}) {
        EXPECT_EQ(jet::decimalFitsDouble(text, int(qstrlen(text))), fits) << text;
        jet::DecimalSum sum{};
        plain(sum, text);
        EXPECT_EQ(sum.asDouble().has_value(), fits) << text;
    }
}

} // namespace
