// The filter wizard's condition and the item list's find text.
#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "ledger/store/FilterCondition.h"
#include "ledger/store/ItemServices.h"
#include "support/BookFixture.h"

using namespace FilterCondition;

namespace {

// The schema handed to the condition builders; a column outside this list makes ConditionGroup
// throw.
const QStringList kColumns{QStringLiteral("dm"), QStringLiteral("mc"), QStringLiteral("dz")};

// Builds a condition of a single comparison, with no joining word. The operator word goes through
// change first, so 大于 arrives as ">" and an unknown word arrives as an empty operator.
AttributeCondition one(const QString& column, const QString& word, const QString& value)
{
    return {column, {{change(word), value}}, {}};
}

TEST(FilterConditionTest, OperatorWords)
{
    const QStringList ops{QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral("="), QStringLiteral("<>")};
    // The two lists are matched by position and the loop runs to the length of OperatorWords, so a
    // word added there needs its operator at the same place in ops.
    for (qsizetype i = 0; i < OperatorWords().size(); ++i)
        EXPECT_EQ(change(OperatorWords()[i]), ops[i]);
    EXPECT_EQ(change(QStringLiteral("包含")), QString());
}

TEST(FilterConditionTest, EachAttributeStandsInItsOwnParentheses)
{
    // Two comparisons take one joining word, which carries its own blanks because it is put
    // between them as it stands.
    const AttributeCondition a{QStringLiteral("dm"),
                               {{QStringLiteral("="), QStringLiteral("001")}, {QStringLiteral("="), QStringLiteral("002")}},
                               {QStringLiteral(" or ")}};
    // The blanks around 甲 are dropped on the way into the literal, as the expected text below
    // shows.
    const AttributeCondition b = one(QStringLiteral("mc"), QStringLiteral("不等于"), QStringLiteral(" 甲 "));
    // The apostrophe has to be doubled in the result, or it would end the SQL literal after the O.
    const AttributeCondition c = one(QStringLiteral("dz"), QStringLiteral("大于"), QStringLiteral("O'Neil"));
    const QString stored = CoalictionCondition({a, b}, kColumns);
    EXPECT_EQ(stored, QStringLiteral("([dm] = '001' or [dm] = '002') and ([mc] <> '甲')"));
    // The stored condition gets a further pair of parentheses before the new one is joined on, so
    // an "or" inside it cannot regroup with the added "and".
    EXPECT_EQ(CoalitionLastCondition(stored, c, kColumns),
              QStringLiteral("(([dm] = '001' or [dm] = '002') and ([mc] <> '甲')) and ([dz] > 'O''Neil')"));
    // Nothing on screen keeps the stored condition; nothing at all gives no condition.
    EXPECT_EQ(CoalitionLastCondition(stored, AttributeCondition{QStringLiteral("dz"), {}, {}}, kColumns), stored);
    EXPECT_EQ(CoalitionLastCondition({}, c, kColumns), QStringLiteral("([dz] > 'O''Neil')"));
    EXPECT_EQ(CoalictionCondition({}, kColumns), QString());
}

TEST(FilterConditionTest, IncompleteComparisonsEndTheGroup)
{
    // 包含 is not an operator word, so change gives an empty operator and the group has nothing to
    // write, not even parentheses.
    const AttributeCondition noOperator = one(QStringLiteral("dm"), QStringLiteral("包含"), QStringLiteral("1"));
    EXPECT_EQ(ConditionGroup(noOperator, kColumns), QString());
    // The second comparison has no value, so the group stops after the first and the joining word
    // " and " is left out with it.
    const AttributeCondition secondEmpty{QStringLiteral("dm"),
                                         {{QStringLiteral(">"), QStringLiteral("1")}, {QStringLiteral("<"), QString()}},
                                         {QStringLiteral(" and ")}};
    EXPECT_EQ(ConditionGroup(secondEmpty, kColumns), QStringLiteral("([dm] > '1')"));
}

TEST(FilterConditionTest, ColumnOutsideTheSchemaIsRefused)
{
    // The first name would close its bracket early and smuggle in a comparison; the second is well
    // formed but not in kColumns. Both have to throw instead of reaching the SQL.
    for (const QString& column : {QStringLiteral("dm] = 1 or [dm"), QStringLiteral("mima")})
        EXPECT_THROW(ConditionGroup(one(column, QStringLiteral("等于"), QStringLiteral("1")), kColumns), jet::JetError)
            << column.toStdString();
}

class FilterBookTest : public charttest::ChartBookTest {};

TEST_F(FilterBookTest, ConditionSelectsByTextComparison)
{
    // Codes compare as text, character by character: "2" and "99A" come after "100" because 2 and
    // 9 follow 1, while "050" comes before it. As numbers, 2 would not be selected.
    for (const QString& code : {QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("99A"), QStringLiteral("050")})
        addCustomer(code, QStringLiteral("客户") + code);
    const QString where = CoalitionLastCondition({}, one(QStringLiteral("dm"), QStringLiteral("大于"), QStringLiteral("100")),
                                                 TableColumns(QStringLiteral("kehu")));
    EXPECT_EQ(column(FindResultSql(QStringLiteral("kehu"), where)), (QStringList{QStringLiteral("2"), QStringLiteral("99A")}));
    EXPECT_EQ(column(FindResultSql(QStringLiteral("kehu"), {})).size(), 4);
}

TEST_F(FilterBookTest, FindTextMatchesItsWildcardsLiterally)
{
    // Read as a pattern, "[1]" would mean the character 1 and find 002 as well, and "*" would find
    // all three names.
    addCustomer(QStringLiteral("001"), QStringLiteral("甲[1]公司"));
    addCustomer(QStringLiteral("002"), QStringLiteral("甲1公司"));
    addCustomer(QStringLiteral("003"), QStringLiteral("乙*公司"));
    const auto source = *AuxCategories::ItemSourceByPosition(2, QStringLiteral("客户"));
    const auto codes = [&](const QString& find) { return column(ItemServices::ItemListSql(source, find)); };
    EXPECT_EQ(codes(QStringLiteral("[1]")), QStringList{QStringLiteral("001")});
    EXPECT_EQ(codes(QStringLiteral("*")), QStringList{QStringLiteral("003")});
    EXPECT_EQ(codes(QStringLiteral("公司")).size(), 3);
    EXPECT_EQ(codes({}).size(), 3);
}

// A find text pasted with control characters (a NUL included) finds as if they were not there; one
// longer than any name is refused with a Chinese message, before the engine sees it.
TEST_F(FilterBookTest, FindTextsDropControlCharactersAndRefuseGreatLengths)
{
    addCustomer(QStringLiteral("001"), QStringLiteral("甲乙公司"));
    addCustomer(QStringLiteral("002"), QStringLiteral("丙公司"));
    const auto source = *AuxCategories::ItemSourceByPosition(2, QStringLiteral("客户"));
    const auto codes = [&](const QString& find) { return column(ItemServices::ItemListSql(source, find)); };
    // The three texts place the control characters inside, between and after, and at both ends;
    // stripped, they all read 甲乙, which is in the name of 001 only.
    for (const QString& find : {QStringLiteral("甲") + QChar(0) + QStringLiteral("乙"), QStringLiteral("甲\t乙\r\n"),
                                QString(QChar(0)) + QStringLiteral("甲乙") + QChar(0x7f)})
        EXPECT_EQ(codes(find), QStringList{QStringLiteral("001")}) << find.toStdString();
    EXPECT_EQ(codes(QString(3, QChar(0))).size(), 2); // nothing left to find: every item
    EXPECT_EQ(codes(QString(255, QChar(u'甲'))), QStringList());
    // 256 is the first length refused, one past the 255 accepted above; 60000 is far beyond it.
    for (const qsizetype length : {qsizetype(256), qsizetype(60000)}) {
        try {
            codes(QString(length, QChar(u'甲')));
            // Reached only if no exception came; the failure is recorded and the loop goes on to
            // the next length.
            ADD_FAILURE() << length;
        } catch (const jet::JetError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("查找的内容太长（最多255个字符），请缩短后再查找。"));
        }
    }
}

} // namespace
