// The base tables of the model: the SQL files describe exactly the tables a book had before the upgrade
// chain, with the column rules every later Part relies on, and they create a working book.
#include "bookadmin/store/ModelSchema.h"

#include "core/mdlDAO.h"
#include "support/BookFixture.h"

#include <QSet>
#include <gtest/gtest.h>

#include <map>

using ModelSchema::TableSchema;

namespace {

using testsupport::kDataDir;

// Keys are lower-cased because the tests spell table names in their own case. The map keeps the
// first of two tables with the same name, so duplicates cannot be noticed through it; the first
// test below counts them from the plain list instead.
std::map<QString, TableSchema> baseTablesByName()
{
    std::map<QString, TableSchema> tables;
    for (auto& table : ModelSchema::ReadBaseTables(kDataDir))
        tables.emplace(table.name.toLower(), table);
    return tables;
}

// Returns a reference into the map, so the map must outlive it. An unknown name throws, which ends
// the test with the table's name in the message.
const TableSchema& tableOf(const std::map<QString, TableSchema>& tables, const QString& name)
{
    const auto it = tables.find(name.toLower());
    if (it == tables.end())
        throw std::runtime_error(("missing table " + name).toStdString());
    return it->second;
}

QStringList columnNames(const TableSchema& table)
{
    QStringList names;
    for (const auto& field : table.fields)
        names << field.name;
    return names;
}

// The result points into the table's own field list and is valid as long as that table is. Null
// means that no column has the name, ignoring case, and the chain test below uses it as the proof
// of absence.
const jet::Field* fieldOf(const TableSchema& table, const QString& name)
{
    for (const auto& field : table.fields)
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

} // namespace

TEST(ModelSchemaFiles, DefineEveryBaseTableOfTheModelAndNothingTheChainCreates)
{
    QStringList expected = {
        QStringLiteral("qpls"), QStringLiteral("qpyeyjlj"), QStringLiteral("xpzk"), QStringLiteral("lsxpzk"),
        QStringLiteral("bibie"), QStringLiteral("m4box"), QStringLiteral("xjsfs"), QStringLiteral("qpyk"),
        QStringLiteral("bumen"), QStringLiteral("kehu"), QStringLiteral("zhiyuan"), QStringLiteral("leibie"),
        QStringLiteral("xyyhglk"), QStringLiteral("SOperationLog"), QStringLiteral("ymsz"), QStringLiteral("pzfc"),
        QStringLiteral("jzmessage1"), QStringLiteral("zztable"), QStringLiteral("zzmx"), QStringLiteral("gdzcmxb"),
        QStringLiteral("gdzcbdb"), QStringLiteral("gdzclbb"), QStringLiteral("gdzcfssb"), QStringLiteral("lsgdzcfssb"),
        QStringLiteral("kjkm"), QStringLiteral("traslate"), QStringLiteral("zylb"), QStringLiteral("kcbdlxb"),
        QStringLiteral("hexiao_guanxibiaols"), QStringLiteral("现金流量表"),
    };
    // The twelve monthly tables gdzc1 to gdzc12 join the thirty names above, which makes 42 tables
    // in all.
    for (int m = 1; m <= 12; ++m)
        expected << QStringLiteral("gdzc%1").arg(m);

    QStringList actual;
    for (const auto& table : ModelSchema::ReadBaseTables(kDataDir))
        actual << table.name;
    // A set drops repeated names, so equal sizes prove that no name occurs twice.
    EXPECT_EQ(actual.size(), QSet<QString>(actual.begin(), actual.end()).size()) << "a table is defined twice";
    // Both lists are sorted without regard to case, so the order in the SQL files does not matter.
    // The comparison after it is case-sensitive, so a name spelled in another case still fails.
    actual.sort(Qt::CaseInsensitive);
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(actual, expected);
}

TEST(ModelSchemaFiles, BooleansAreRequiredWithDefaultZeroAndTextsAcceptEmptyText)
{
    for (const auto& table : ModelSchema::ReadBaseTables(kDataDir)) {
        for (const auto& field : table.fields) {
            const QString where = table.name + QLatin1Char('.') + field.name;
            if (field.type == jet::dbBoolean) {
                EXPECT_TRUE(field.required) << where.toStdString();
                // A column without any default would hold an invalid QVariant, which differs from
                // 0, so this also catches a forgotten default.
                EXPECT_EQ(field.defaultValue, QVariant(0)) << where.toStdString();
            }
            if (field.type == jet::dbText) {
                EXPECT_TRUE(field.allowZeroLength) << where.toStdString();
                // A text column needs a length from 1 to 255; longer texts have to be declared as
                // memo columns, which this check does not touch.
                EXPECT_GT(field.size, 0) << where.toStdString();
                EXPECT_LE(field.size, 255) << where.toStdString();
            }
        }
    }
}

// What the upgrade chain adds must not be there already, or its steps would find themselves done
// (or fail adding a column twice) on the model it builds.
TEST(ModelSchemaFiles, LeaveTheChainsColumnsToTheChain)
{
    const auto tables = baseTablesByName();
    const std::vector<std::pair<const char*, const char*>> chainColumns = {
        {"qpyeyjlj", "Zjm"},    {"qpyeyjlj", "wlsx"},      {"qpyeyjlj", "wlqcs"},     {"qpls", "slxsws"},
        {"qpls", "djxsws"},     {"qpls", "hlxsws"},        {"qpls", "TradeID"},       {"qpls", "insertSL"},
        {"qpls", "sfqywlgl"},   {"qpls", "wlqyn"},         {"kehu", "gysje"},         {"kehu", "CGJE"},
        {"kehu", "Qcys"},       {"zhiyuan", "业 务 员"},   {"xyyhglk", "x27"},        {"xyyhglk", "x35"},
        {"xpzk", "pUserItem"},  {"xpzk", "htcode"},        {"lsxpzk", "IsDealings"},  {"zztable", "pUserItem"},
        {"zzmx", "bwbgongshi"}, {"zzmx", "hsxml"},         {"ymsz", "RowHeight"},     {"gdzcmxb", "symj"},
        {"gdzc5", "symj"},
    };
    // tableOf throws for an unknown table, so a misspelt table name in the list cannot pass as an
    // absent column. A misspelt column name would pass unnoticed, so new entries need care.
    for (const auto& [table, column] : chainColumns)
        EXPECT_EQ(fieldOf(tableOf(tables, QString::fromUtf8(table)), QString::fromUtf8(column)), nullptr)
            << table << "." << column;

    // Unlike the columns above, these two must already exist in the base tables, with a width of
    // 50.
    EXPECT_EQ(fieldOf(tableOf(tables, QStringLiteral("xpzk")), QStringLiteral("fexp"))->size, 50);
    EXPECT_EQ(fieldOf(tableOf(tables, QStringLiteral("qpyk")), QStringLiteral("zy"))->size, 50);
}

TEST(ModelSchemaFiles, KeepTheLayoutsOtherTablesAreCopiedFrom)
{
    const auto tables = baseTablesByName();

    // The split copies kehu into Gys with SELECT *: kehu's own columns come first, in Gys's order.
    EXPECT_EQ(columnNames(tableOf(tables, QStringLiteral("kehu"))),
              QStringList({"dm", "mc", "dz", "yb", "dh", "lxr", "zzsswdjh", "zzskhyhjzh"}));

    // Step 7 adds rights from x27 on.
    QStringList rights{QStringLiteral("UserName"), QStringLiteral("UserPID")};
    // x0 to x26 are 27 rights; with the name and the PID that makes 29 columns. The comparison
    // covers their order too, so a right inserted in the middle fails.
    for (int i = 0; i <= 26; ++i)
        rights << QStringLiteral("x%1").arg(i);
    EXPECT_EQ(columnNames(tableOf(tables, QStringLiteral("xyyhglk"))), rights);

    // Fifteen period families for months 1 … 12 and the year opening 13.
    const auto& chart = tableOf(tables, QStringLiteral("qpyeyjlj"));
    // 14 fixed columns and 15 × 13 = 195 period columns make 209. The loop below looks up seven of
    // the families by name, 91 columns, and the total accounts for the rest.
    EXPECT_EQ(chart.fields.size(), 14u + 15u * 13u);
    for (const char* family : {"z", "s", "w", "fydebit", "ywcredit", "fcredit", "wdebit"})
        for (int p = 1; p <= 13; ++p)
            EXPECT_NE(fieldOf(chart, QString::fromUtf8(family) + QString::number(p)), nullptr) << family << p;
    EXPECT_EQ(fieldOf(chart, QStringLiteral("qmth"))->type, jet::dbBoolean);

    // Month-end closing copies month m into m + 1 column by column; the opening cards gdzc0 follow gdzc1.
    const QStringList card = columnNames(tableOf(tables, QStringLiteral("gdzc1")));
    EXPECT_EQ(card.size(), 71);
    // List equality includes the order, so a card column moved in a single month fails even when
    // its name is still there.
    for (int m = 2; m <= 12; ++m)
        EXPECT_EQ(columnNames(tableOf(tables, QStringLiteral("gdzc%1").arg(m))), card) << m;
    // The default is the text "0", not the number, as the type of the expected value shows.
    EXPECT_EQ(fieldOf(tableOf(tables, QStringLiteral("gdzc3")), QStringLiteral("benweibi"))->defaultValue,
              QVariant(QStringLiteral("0")));

    // Year-end posting copies xpzk_Next into xpzk column for column; drafts share the layout.
    EXPECT_EQ(columnNames(tableOf(tables, QStringLiteral("xpzk"))).size(), 51);
    EXPECT_EQ(columnNames(tableOf(tables, QStringLiteral("lsxpzk"))),
              columnNames(tableOf(tables, QStringLiteral("xpzk"))));
    EXPECT_EQ(fieldOf(tableOf(tables, QStringLiteral("xpzk")), QStringLiteral("fdate"))->type, jet::dbDate);

    const auto& relations = tableOf(tables, QStringLiteral("hexiao_guanxibiaols"));
    EXPECT_EQ(relations.fields.size(), 37u);
    // The two defaults differ in kind: hxmonth starts as the number 0 and l2 as an empty text,
    // which is not Null. The book test below checks the same pair on a stored row.
    EXPECT_EQ(fieldOf(relations, QStringLiteral("hxmonth"))->defaultValue, QVariant(0));
    EXPECT_EQ(fieldOf(relations, QStringLiteral("l2"))->defaultValue, QVariant(QString()));
}

// One statement covers the column forms in turn: bracketed and bare names, a table name with a
// space in it, lengths, defaults and NOT NULL. The fields are read by position, so f[0] is [a] and
// f[7] is h.
TEST(ModelSchemaParser, ReadsTheDialectsColumnDefinitions)
{
    const auto table = ModelSchema::ParseCreateTable(QStringLiteral(
        "CREATE TABLE [样 表] (\n [a] TEXT(20) DEFAULT '0',\n [b] BIT,\n [c] LONG NOT NULL DEFAULT 7,\n"
        " [d] COUNTER,\n [e] MEMO,\n [f] DOUBLE DEFAULT 0.61,\n [g] TEXT DEFAULT 'it''s',\n h SHORT)"));
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->name, QStringLiteral("样 表"));
    ASSERT_EQ(table->fields.size(), 8u);
    const auto& f = table->fields;
    EXPECT_EQ(f[0].type, jet::dbText);
    EXPECT_EQ(f[0].size, 20);
    EXPECT_EQ(f[0].defaultValue, QVariant(QStringLiteral("0")));
    // BIT alone brings both rules with it: [b] states neither NOT NULL nor a default, yet it must
    // come out required with default 0.
    EXPECT_EQ(f[1].type, jet::dbBoolean);
    EXPECT_TRUE(f[1].required);
    EXPECT_EQ(f[1].defaultValue, QVariant(0));
    EXPECT_TRUE(f[2].required);
    EXPECT_EQ(f[2].defaultValue.toInt(), 7);
    // COUNTER has no type constant of its own here; it is a long integer with the autoIncrement
    // flag set.
    EXPECT_TRUE(f[3].autoIncrement);
    EXPECT_EQ(f[3].type, jet::dbLong);
    EXPECT_EQ(f[4].type, jet::dbMemo);
    EXPECT_TRUE(f[4].allowZeroLength);
    EXPECT_DOUBLE_EQ(f[5].defaultValue.toDouble(), 0.61);
    // TEXT without a length gets the full 255, and the doubled quote in 'it''s' is read as one.
    EXPECT_EQ(f[6].size, 255);
    EXPECT_EQ(f[6].defaultValue, QVariant(QStringLiteral("it's")));
    EXPECT_EQ(f[7].name, QStringLiteral("h"));
    EXPECT_EQ(f[7].type, jet::dbInteger);
}

TEST(ModelSchemaParser, RefusesWhatItCannotReadAndPassesOtherStatements)
{
    // The four statements fail for different reasons: an unknown type, an unknown word after the
    // type, a table constraint in place of a column, and an empty column list.
    for (const char* bad : {"CREATE TABLE t ([a] WIBBLE)", "CREATE TABLE t ([a] TEXT(10) SOMETHING)",
                            "CREATE TABLE t ([a] LONG, CONSTRAINT pk PRIMARY KEY ([a]))", "CREATE TABLE t ()"}) {
        try {
            ModelSchema::ParseCreateTable(QString::fromUtf8(bad));
            // Reached when the parser accepts the statement. It records the failure without
            // leaving the loop, so the remaining statements are tried as well.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.number(), 3290) << bad;
        }
    }
    // A statement of another kind gives an empty optional and no error, so a caller can tell "not
    // a table definition" from "a definition that cannot be read".
    EXPECT_FALSE(ModelSchema::ParseCreateTable(QStringLiteral("INSERT INTO t VALUES (1)")).has_value());
}

TEST(ModelSchemaParser, SplitsStatementsAtLineEndsAndDropsComments)
{
    // A semicolon ends a statement when it is the last character of its line. The ones in the
    // heading comment, in DEFAULT ';' and in '1;2' must therefore not split anything. Comment
    // lines and blank lines vanish, and each line loses its indentation, so "  [x]" becomes "[x]".
    const QStringList statements = ModelSchema::SplitStatements(QStringLiteral(
        "-- heading; with a semicolon\nCREATE TABLE a (\n  [x] TEXT(5) DEFAULT ';'\n);\n\n"
        "INSERT INTO a VALUES ('1;2');\n-- trailing comment\n"));
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0], QStringLiteral("CREATE TABLE a (\n[x] TEXT(5) DEFAULT ';'\n)"));
    EXPECT_EQ(statements[1], QStringLiteral("INSERT INTO a VALUES ('1;2')"));
}

class ModelSchemaInBook : public testsupport::BookFixture {};

TEST_F(ModelSchemaInBook, CreatesEveryBaseTableWithItsColumnsAndRules)
{
    auto book = mdlDAO::AcctBook();
    // Creates the tables in the fixture's open book, so the checks below read back what the engine
    // stored, not what the parser returned.
    ModelSchema::CreateBaseTables(*book, kDataDir);

    for (const auto& table : ModelSchema::ReadBaseTables(kDataDir)) {
        ASSERT_TRUE(book->tableExists(table.name)) << table.name.toStdString();
        const auto fields = book->fields(table.name);
        // The count has to match before the loop, because the loop uses one index for both lists.
        ASSERT_EQ(fields.size(), table.fields.size()) << table.name.toStdString();
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].name, table.fields[i].name) << table.name.toStdString();
            EXPECT_EQ(fields[i].type, table.fields[i].type) << table.name.toStdString() << "." << fields[i].name.toStdString();
            if (fields[i].type == jet::dbBoolean) {
                EXPECT_EQ(fields[i].defaultValue.toInt(), 0) << fields[i].name.toStdString();
            }
            if (fields[i].type == jet::dbText) {
                EXPECT_EQ(fields[i].size, table.fields[i].size) << fields[i].name.toStdString();
            }
        }
    }

    // Flags left out of an insert read False and cannot be Null; empty texts are accepted.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xyyhglk (UserName, UserPID) VALUES ('张三', '')"));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT x26 FROM xyyhglk")).toInt(), 0);
    // Naming x0 with Null is refused, while leaving it out, as the insert above does with x26, is
    // allowed and stores False.
    EXPECT_THROW(mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xyyhglk (UserName, x0) VALUES ('李四', Null)")),
                 jet::JetError);
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO qpyeyjlj (Facctid, kmname, z13) VALUES ('1001', '现金', '')"));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT qmth FROM qpyeyjlj WHERE Facctid = '1001'")).toInt(), 0);
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM qpyeyjlj WHERE z13 = ''")).toInt(), 1);

    // Text defaults are texts: '' where the write-off code tests for it, '0' on the asset cards.
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO hexiao_guanxibiaols (pnumx) VALUES ('1')"));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT hxmonth FROM hexiao_guanxibiaols")).toInt(), 0);
    // A Null would not satisfy l2 = '', so the count of 1 proves that the default is a real empty
    // text.
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM hexiao_guanxibiaols WHERE l2 = ''")).toInt(), 1);
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gdzc4 (daima) VALUES ('A01')"));
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT benweibi FROM gdzc4")), QVariant(QStringLiteral("0")));
    // decrease gets a default of 0 while jtzje has none and stays Null.
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT COUNT(*) FROM gdzc4 WHERE decrease = 0 AND jtzje IS NULL")).toInt(), 1);
}
