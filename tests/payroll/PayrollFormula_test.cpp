// The payroll formula language: its checks, and payroll runs on a book with staff.
#include "PayrollFixture.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "payroll/store/PayrollFormula.h"

namespace {

using PayrollFormula::CheckFormulaText;
using PayrollFormula::PayrollRun;
using WageItems::kNumber;
using WageItems::kText;

// CheckFormulaText needs no book and no staff: it judges only the spacing, pairing and order of
// keywords and whether an expression is there. Names such as a, x or elsewhere pass here although
// no wage item bears them; unknown names come to light in a payroll run, see
// FaultsStopTheRunAndUndoIt.
TEST(PayrollFormulaCheck, FaultsBeforeAnythingRuns)
{
    // The messages depend on how the keywords are paired. Three 如果 with two 如果完 lack an end, one
    // 如果 with two 如果完 has an end too many, and a 则 without any 如果 before it lacks its start.
    // Letters, digits and underscores next to a Latin keyword make it part of a longer word, so
    // IIf, Thenar and endif_1 are plain names.
    const struct {
        const char16_t* text;
        const char16_t* message; // empty: the text passes
    } cases[] = {
        {u"", u""},
        {u"奖金 = 1\r\n如果 基本工资 > 1 则 奖金 = 2 如果完", u""},
        {u"if 基本工资 > 1 then 奖金 = 2 endif", u""},
        {u"奖金 = ", u"等号右边缺少表达式，请检查..."},
        {u"如果基本工资 > 1 则 奖金 = 2 如果完", u"在“如果”后面应该有“空格”，请检查..."},
        {u"如果 基本工资 > 1则 奖金 = 2 如果完", u"在“则”前面应该有“空格”，请检查..."},
        // Latin keywords count as words of their own only.
        {u"奖金 = IIf(基本工资 > 1, 1, 2)", u""},
        {u"奖金 = IIF(基本工资 > 1, 1, 2) elsewhere = Thenar + endif_1", u""},
        {u"奖金 = 1 if基本工资 > 1 then 奖金 = 2 endif", u"在“IF”后面应该有“空格”，请检查..."},
        {u"奖金 = 1 x=if 基本工资 > 1 then 奖金 = 2 endif", u"在“IF”前面应该有“空格”，请检查..."},
        {u"如果 a 则 如果 b 则 如果 c 则 x = 1 如果完 如果完", u"缺少“如果完”(ENDIF)，请检查..."},
        {u"如果 a 则 x = 1 如果完 如果完", u"“如果完”(ENDIF)太多，请检查..."},
        {u"a 则 x = 1 如果完", u"缺少“如果”(IF)，请检查..."},
        {u"如果 a x = 1 如果完", u"缺少“则”(THEN)，请检查..."},
        {u"如果 a 则 x = 1 否则 y = 2 如果", u"发现未知错误，请检查..."},
    };
    for (const auto& c : cases) {
        // A passing text yields no fault and is compared as a null QString, which Qt holds equal
        // to the empty message in the table.
        const auto fault = CheckFormulaText(QString::fromUtf16(c.text));
        EXPECT_EQ(fault ? fault->message : QString(), QString::fromUtf16(c.message))
            << QString::fromUtf16(c.text).toStdString();
    }
    // Start counts QChars from the beginning of the text: 奖金 takes 0 and 1, the digit 1 stands at
    // 5, the plus at 7, so 如果完 begins at 9. The x joined to its end breaks the spacing rule, and
    // the selection covers just the keyword's three characters.
    const auto fault = CheckFormulaText(QStringLiteral("奖金 = 1 + 如果完x"));
    // Asserted, not expected, since the lines below dereference the optional.
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->start, 9);
    EXPECT_EQ(fault->length, 3);
}

TEST(PayrollFormulaCheck, TheTextHasALengthLimit)
{
    const QString head = QStringLiteral("奖金 = 1 ");
    // The head has 7 characters, so spaces fill the text up to exactly kMaxFormulaLength. The
    // limit is inclusive: this length passes, and the padding at the end is no fault in itself.
    const QString atLimit = head + QString(PayrollFormula::kMaxFormulaLength - head.size(), u' ');
    EXPECT_FALSE(CheckFormulaText(atLimit));
    const auto fault = CheckFormulaText(atLimit + QStringLiteral("+1"));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, QStringLiteral("计算方法太长（最多20000个字符），请检查..."));
    // The selection marks only what goes beyond the limit. With the limit of 20000 named in the
    // message, "+1" starts at index 20000 and is 2 characters long.
    EXPECT_EQ(fault->start, PayrollFormula::kMaxFormulaLength);
    EXPECT_EQ(fault->length, 2);
}

// ReplaceWords turns the Latin keywords into the Chinese ones, so later steps meet one spelling.
// It has to respect word borders: IIf and IsNull contain "if" and "is", and Thenx starts with
// "then", yet they come through unchanged.
TEST(PayrollFormulaCheck, OnlyWholeLatinWordsAreReplaced)
{
    // The word is becomes "= " with a space of its own. Together with the space typed before the 1
    // that makes the two spaces in the expected text, so they are no slip.
    EXPECT_EQ(PayrollFormula::ReplaceWords(QStringLiteral("if IIf(IsNull(a), b, c) is 1 then x=1 else Thenx=2 ENDIF")),
              QStringLiteral("如果 IIf(IsNull(a), b, c) =  1 则 x=1 否则 Thenx=2 如果完"));
}

// Three staff cover the cases a condition can meet: 01 with a high basic pay, 02 with a low one,
// and 03 with Null, for whom a comparison of pay is neither true nor false. Expected lists in
// these tests follow that order.
class PayrollRunTest : public payrolltest::PayrollBookTest {
protected:
    void SetUp() override
    {
        PayrollBookTest::SetUp();
        // The returned items are what PayrollRun accepts as targets of an assignment, so a test
        // that assigns to a new name must define it here. 级别 is the text item, used where a
        // formula stores words and not amounts.
        items = defineItems({{QStringLiteral("职员类别"), {}},
                             {QStringLiteral("基本工资"), kNumber},
                             {QStringLiteral("奖金"), kNumber},
                             {QStringLiteral("应发工资"), kNumber},
                             {QStringLiteral("级别"), kText}});
        addStaff(QStringLiteral("01"), QStringLiteral("管理人员"), {{"基本工资", 2500}});
        addStaff(QStringLiteral("02"), QStringLiteral("车间"), {{"基本工资", 1000}});
        addStaff(QStringLiteral("03"), WageItems::kNotInPayroll);
        // Null has to be written by hand. With 0 in place of Null, 03 would fall into the 否则
        // branches and the tests of undecidable rows would prove nothing.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 基本工资 = Null WHERE 职员代码 = '03'"));
    }

    // No value means that the run went through; otherwise the fault carries a message and a
    // position in the text as typed. Decimals is the number of places a computed amount is rounded
    // to when it is stored.
    std::optional<PayrollFormula::Fault> run(const QString& text, int decimals = 2)
    {
        // A new runner for each call keeps one text's state from reaching the next.
        PayrollRun runner(items, decimals);
        return runner.RunPayrollFormulas(text);
    }
    // Runs the text and compares the column of the three staff, in code order.
    void expectRun(const char16_t* text, const char16_t* column, const QStringList& expected, int decimals = 2)
    {
        // Expectations here do not stop the caller, so in a table of cases one bad text still lets
        // the others run. The formula is printed each time because the line number alone would not
        // tell which case failed.
        const QString formula = QString::fromUtf16(text);
        const auto fault = run(formula, decimals);
        EXPECT_FALSE(fault) << formula.toStdString() << ": " << (fault ? fault->message.toStdString() : "");
        EXPECT_EQ(values(QString::fromUtf16(column)), expected) << formula.toStdString();
    }
    QStringList values(const QString& column) const
    {
        // Ordering by staff code ties list positions to 01, 02 and 03. A Null reads as "<null>",
        // which keeps it apart from 0 and from an empty text. The call is qualified because the
        // parameter named column hides the inherited function.
        return charttest::ChartBookTest::column(
            QStringLiteral("SELECT %1 FROM zhiyuan ORDER BY 职员代码").arg(mdlDAO::QuoteIdentifier(column)));
    }

    std::vector<WageItems::Item> items;
};

// 否则 does not mean "all remaining rows". For 03 the comparison with Null is undecided, so neither
// branch may write to the row.
TEST_F(PayrollRunTest, BlockWithElseLeavesUndecidableRowsAlone)
{
    // The 7 makes an untouched row visible. Starting from 0, a run that wrote 0 to 03 would look
    // the same as one that left it alone.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 奖金 = 7"));
    const auto fault = run(QStringLiteral("如果 基本工资 > 2000 则\r\n  奖金 = 500\r\n否则\r\n  奖金 = 300\r\n如果完"));
    ASSERT_FALSE(fault) << fault->message.toStdString();
    EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"500", "300", "7"}));
}

TEST_F(PayrollRunTest, StatementsRunInTextOrderAndRoundToTheCent)
{
    // 0.125 lies exactly halfway between two cents; it must go up to 0.13, where rounding to the
    // even digit would give 0.12.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 基本工资 = 0.125 WHERE 职员代码 = '02'"));
    // Nothing separates the two statements: the item name in front of the second "=" ends the
    // first expression. The second statement reads what the first has stored, so 02 gets 0.13 +
    // 0.1 + 0.2 = 0.43. For 03, Null times 1 is Null and stays so through the additions.
    ASSERT_FALSE(run(QStringLiteral("奖金 = 基本工资 * 1 应发工资 = 奖金 + 0.1 + 0.2")));
    EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"2500", "0.13", "<null>"}));
    EXPECT_EQ(values(QStringLiteral("应发工资")), QStringList({"2500.3", "0.43", "<null>"}));

    // With no decimals, 2500 / 3 = 833.33 is stored as 833 and 0.125 / 3 = 0.04 as 0.
    ASSERT_FALSE(run(QStringLiteral("应发工资 = 基本工资 / 3"), 0));
    EXPECT_EQ(values(QStringLiteral("应发工资")), QStringList({"833", "0", "<null>"}));
}

TEST_F(PayrollRunTest, NestedBlocksCombineTheirConditions)
{
    // An inner statement applies where the outer condition and its own branch both hold. 01 passes
    // 500 but is neither 车间 nor at 3000, so it gets 2; 02 is 车间 and gets 1. 级别 follows the inner
    // block and depends on the outer condition alone, so both get 甲. 03 is undecided at the outer
    // level and receives nothing, not even 乙. Latin and Chinese keywords may be mixed in one text.
    const QString text = QStringLiteral(
        "if 基本工资 > 500 then\r\n"
        "  如果 职员类别 是 \"车间\" 或 基本工资 >= 3000 则 奖金 = 1 否则 奖金 = 2 如果完\r\n"
        "  级别 = \"甲\"\r\n"
        "else 级别 = \"乙\" endif");
    const auto fault = run(text);
    ASSERT_FALSE(fault) << fault->message.toStdString();
    EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"2", "1", "0"}));
    EXPECT_EQ(values(QStringLiteral("级别")), QStringList({"甲", "甲", "<null>"}));
}

TEST_F(PayrollRunTest, AssignedItemsBecomeFixedAfterTheRun)
{
    // A row left from before the run. It must be gone afterwards, as a successful run replaces the
    // rows with Source = False by its own assigned items.
    testsupport::InsertRow(QStringLiteral("GZFixedItem"), {{"ItemName", "旧项目"}, {"Source", false}});
    // 奖金 is assigned twice but may be listed once. The order of execution shows in 应发工资: it was
    // computed while 奖金 was still 1, hence 2501 and 1001 and not 2502 and 1002.
    ASSERT_FALSE(run(QStringLiteral("奖金 = 1 应发工资 = 基本工资 + 奖金 奖金 = 2")));
    EXPECT_EQ(charttest::ChartBookTest::column(QStringLiteral("SELECT ItemName FROM GZFixedItem WHERE Source = False")),
              QStringList({"奖金", "应发工资"}));
    EXPECT_EQ(values(QStringLiteral("应发工资")), QStringList({"2501", "1001", "<null>"}));
}

TEST_F(PayrollRunTest, FaultsStopTheRunAndUndoIt)
{
    // Selected is the piece of the text the user would see marked. A lone word between two equal
    // signs cannot serve both as the expression of one statement and as the name of the next, so
    // "= 1 =" is marked with both signs. 工资 is refused although it is the tail of 基本工资 and 应发工资:
    // names are matched whole.
    const struct {
        const char16_t* text;
        const char16_t* message;
        const char16_t* selected;
    } cases[] = {
        {u"奖金 = 1 如果 基本工资 > 1 则 = 5 如果完", u"等号的左边不能为空，请检查...", u"="},
        {u"奖金 = 1 = 2", u"语法错误，请检查...", u"= 1 ="},
        {u"奖金 = 1 工资 = 2", u"发现错误的项目名，请检查...", u"工资"},
        {u"奖金 = 1 如果 工资 > 1 则 奖金 = 2 如果完", u"发现错误的条件，请检查...", u"工资 > 1"},
        {u"奖金 = 1 应发工资 = 基本工资 +", u"发现错误的表达式，请检查...", u"基本工资 +"},
        {u"奖金 = 1 应发工资 = Shell(1)", u"发现错误的表达式，请检查...", u"Shell(1)"},
        {u"奖金 = 1 奖金 =应发工资= 3", u"语法错误，请检查...", u"=应发工资="},
        {u"奖金 = 1 多余", u"发现错误的表达式，请检查...", u"1 多余"},
        {u"奖金 = '; DROP TABLE zhiyuan; --", u"发现错误的表达式，请检查...", u"'; DROP TABLE zhiyuan; --"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto fault = run(text);
        ASSERT_TRUE(fault) << text.toStdString();
        EXPECT_EQ(fault->message, QString::fromUtf16(c.message)) << text.toStdString();
        // A negative start stands for a fault without a position and is compared as an empty
        // selection. Positions index the typed text, not the one with replaced words, so mid can
        // be used on it directly.
        const QString selected = fault->start < 0 ? QString() : text.mid(fault->start, fault->length);
        EXPECT_EQ(selected, QString::fromUtf16(c.selected)) << text.toStdString();
        // Texts such as "奖金 = 1 工资 = 2" open with a statement that is valid by itself. The zeros
        // show that nothing of it remains once a later part is refused.
        EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"0", "0", "0"})) << text.toStdString();
        // The list of fixed items belongs to the same all-or-nothing step as the amounts.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GZFixedItem WHERE Source = False")).toInt(), 0);
    }
}

TEST_F(PayrollRunTest, EngineFunctionsWithKeywordLettersCanBeUsed)
{
    // IsNull gives a decided answer even for a missing pay, so 03 gets 0 here, while a 如果 block
    // comparing 基本工资 would pass it over.
    const auto fault = run(QStringLiteral("奖金 = IIf(IsNull(基本工资), 0, IIf(基本工资 > 2000, 1, 2))"));
    ASSERT_FALSE(fault) << fault->message.toStdString();
    EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"1", "2", "0"}));
}

// Texts that once ended the program: nesting is refused with its own message, the run undone.
TEST_F(PayrollRunTest, NestingDeeperThanTheLimitIsRefused)
{
    // Depth counts more than brackets: signs, function calls, chained additions and repeated not
    // use it up as well. Apart from the 200000 signs, which meet the length limit first, the texts
    // stay below 20000 characters so that depth is what refuses them.
    const int limit = PayrollFormula::kMaxExpressionDepth;
    const auto repeat = [](const QString& part, int times) { return part.repeated(times); };
    const QString tooDeep = QStringLiteral("表达式嵌套太深（最多40层），请检查...");
    // The passing cases have to stay at the end. The refused ones expect 奖金 to be 0 still, and a
    // run that goes through changes it.
    const struct {
        QString text;
        QString message; // empty: the run passes
    } cases[] = {
        {QStringLiteral("奖金 = ") + repeat(QStringLiteral("("), 6000) + u'1' + repeat(QStringLiteral(")"), 6000), tooDeep},
        {QStringLiteral("奖金 = ") + repeat(QStringLiteral("-"), 5000) + u'1', tooDeep},
        {QStringLiteral("奖金 = 1") + repeat(QStringLiteral(" + 1"), 2000), tooDeep},
        {QStringLiteral("奖金 = ") + repeat(QStringLiteral("Int("), 100) + u'1' + repeat(QStringLiteral(")"), 100), tooDeep},
        {QStringLiteral("如果 ") + repeat(QStringLiteral("not "), 200) + QStringLiteral("基本工资 > 1 则 奖金 = 1 如果完"), tooDeep},
        {QStringLiteral("奖金 = ") + repeat(QStringLiteral("-"), 200000) + u'1', PayrollFormula::FormulaTooLongMessage()},
        {QStringLiteral("奖金 = ") + repeat(QStringLiteral("("), limit) + u'1' + repeat(QStringLiteral(")"), limit), tooDeep},
        // Inside the limit, with the engine's wrapping around it, the run goes through.
        {QStringLiteral("奖金 = ") + repeat(QStringLiteral("("), limit - 1) + u'1' + repeat(QStringLiteral(")"), limit - 1), {}},
        {QStringLiteral("奖金 = 0") + repeat(QStringLiteral(" + 1"), limit - 2), {}},
    };
    for (const auto& c : cases) {
        const auto fault = run(c.text);
        // Only the first 40 characters are printed, as some of these texts run to thousands.
        EXPECT_EQ(fault ? fault->message : QString(), c.message) << c.text.left(40).toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"0", "0", "0"}));
        }
    }
    // The value comes from the last case: 0 plus limit - 2 ones, which is 38 for a limit of 40. It
    // shows that the longest accepted chain was really computed and not just let through.
    EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"38", "38", "38"}));
}

TEST_F(PayrollRunTest, AStaffMemberThatCannotBeComputedIsNamed)
{
    // Both texts divide by zero for 02 alone. In the first, 01 gives 100 / 1500 and 03 gives Null,
    // which is no fault. In the second, 01 also has a zero divisor in the 否则 branch but takes the
    // other branch, so it must not be named.
    const struct {
        const char16_t* text;
        const char16_t* message;
        const char16_t* selected;
    } cases[] = {
        {u"奖金 = 5 应发工资 = 100 / (基本工资 - 1000)",
         u"发现错误的表达式：职员【02 职员02】的“应发工资”不能计算（除数为零），请检查...", u"100 / (基本工资 - 1000)"},
        {u"如果 基本工资 > 2000 则 奖金 = 1 否则 奖金 = 1 / (基本工资 - 基本工资) 如果完",
         u"发现错误的表达式：职员【02 职员02】的“奖金”不能计算（除数为零），请检查...", u"1 / (基本工资 - 基本工资)"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const auto fault = run(text);
        ASSERT_TRUE(fault) << text.toStdString();
        EXPECT_EQ(fault->message, QString::fromUtf16(c.message));
        // The selection is the expression to the right of "=", without the item name, so the user
        // lands on the part to correct.
        EXPECT_EQ(text.mid(fault->start, fault->length), QString::fromUtf16(c.selected));
        // In the first text 奖金 = 5 had no fault of its own, yet it is undone together with the
        // statement that failed.
        EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"0", "0", "0"}));
        EXPECT_EQ(values(QStringLiteral("应发工资")), QStringList({"0", "0", "0"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GZFixedItem WHERE Source = False")).toInt(), 0);
    }
}

// The engine's own operators and forms pass to it, in its order of operations, and so do the staff
// columns that are no wage item; what is typed between quotes stays a text.
TEST_F(PayrollRunTest, TheEnginesOperatorsAndStaffColumnsAreAccepted)
{
    // Precedence shows in the numbers. The power comes before the sign, so -2 ^ 2 + 2 ^ -1 is -4 +
    // 0.5 = -3.5. In 10 - 7 Mod 4 * 2 the product 8 is formed first, 7 Mod 8 is 7, and 3 remains;
    // taking Mod first would give 4. The And inside Between belongs to the range and must not be
    // taken for the 且 that joins two conditions.
    const struct {
        const char16_t* text;
        const char16_t* column;
        QStringList values; // 01 管理人员 2500, 02 车间 1000, 03 no basic pay
    } cases[] = {
        {u"奖金 = 基本工资 Mod 700", u"奖金", {"400", "300", "<null>"}},
        {u"奖金 = 基本工资 \\ 300", u"奖金", {"8", "3", "<null>"}},
        {u"奖金 = 2 ^ 3 + 基本工资 / 1000", u"奖金", {"10.5", "9", "<null>"}},
        {u"奖金 = -2 ^ 2 + 2 ^ -1", u"奖金", {"-3.5", "-3.5", "-3.5"}},
        {u"奖金 = 10 - 7 Mod 4 * 2", u"奖金", {"3", "3", "3"}}, // Mod after *, before -
        {u"级别 = 职员姓名 & \"-\" & 职员代码", u"级别", {"职员01-01", "职员02-02", "职员03-03"}},
        {u"如果 职员类别 Like \"管理*\" 则 奖金 = 1 否则 奖金 = 2 如果完", u"奖金", {"1", "2", "2"}},
        {u"如果 职员类别 Not Like \"管理*\" 则 奖金 = 1 如果完", u"奖金", {"0", "1", "1"}},
        {u"如果 基本工资 Between 900 And 1100 则 奖金 = 1 否则 奖金 = 2 如果完", u"奖金", {"2", "1", "0"}},
        {u"如果 基本工资 Between 900 And 3000 且 职员类别 = \"车间\" 则 奖金 = 1 如果完", u"奖金", {"0", "1", "0"}},
        {u"如果 职员类别 In (\"车间\", \"后勤\") 则 奖金 = 1 如果完", u"奖金", {"0", "1", "0"}},
        {u"如果 职员代码 Not In (\"01\") 且 基本工资 > 0 则 奖金 = 1 如果完", u"奖金", {"0", "1", "0"}},
        {u"如果 职员类别 Like \"x'; DROP TABLE zhiyuan; --\" 则 奖金 = 1 如果完", u"奖金", {"0", "0", "0"}},
    };
    for (const auto& c : cases) {
        // Reset before each text, because rows that a condition passes over keep their value and
        // would otherwise show the result of the case before.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 奖金 = 0, 级别 = Null"));
        expectRun(c.text, c.column, c.values);
    }
    // Forms the engine refuses are refused as before, and nothing is written.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 奖金 = 0"));
    // Only the refusal counts here, so no message is compared. The last text joins 1 to a quoted
    // word, and the resulting text is no number that 奖金 could hold.
    for (const char16_t* text : {u"奖金 = 基本工资 Mod", u"如果 职员类别 Like 则 奖金 = 1 如果完", u"如果 基本工资 Between 1 则 奖金 = 1 如果完",
                                 u"如果 职员类别 In 1 则 奖金 = 1 如果完", u"奖金 = 1 & \"; DROP TABLE zhiyuan; --\""}) {
        EXPECT_TRUE(run(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"0", "0", "0"}));
    }
}

// A formula is worked out in exact fractions and rounded once, half away from zero, where the item
// stores it; a condition compares exactly too. 01 earns 5,000.15, 02 1,233.50, 03 nothing.
TEST_F(PayrollRunTest, FormulasAreExactAndRoundedOnce)
{
    // The amounts are chosen so that results fall exactly on half a cent: 5000.15 * 0.1 - 500 =
    // 0.015 and 1233.50 * 0.03 - 37 = 0.005. In binary floating point such values can land just
    // below the half and lose a cent.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 基本工资 = 5000.15 WHERE 职员代码 = '01'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 基本工资 = 1233.50 WHERE 职员代码 = '02'"));
    // Away from zero holds for both signs: 0.015 becomes 0.02 and -0.015 becomes -0.02. Dividing
    // by 3 and multiplying by 3 must give back the exact pay, so 1233.50 - 1233.495 leaves 0.005
    // and is stored as 0.01. In the IIf case 03 gets 0.01, since IIf takes its last part when the
    // condition is Null, while a 如果 block leaves such a row alone.
    const struct {
        const char16_t* text;
        int decimals;
        QStringList bonus;
    } cases[] = {
        {u"奖金 = 基本工资*0.1-500", 2, {"0.02", "-376.65", "<null>"}},      // 0.015
        {u"奖金 = 基本工资*0.03-37", 2, {"113", "0.01", "<null>"}},          // 0.005
        {u"奖金 = 500-基本工资*0.1", 2, {"-0.02", "376.65", "<null>"}},
        {u"奖金 = 基本工资/3*3-1233.495", 2, {"3766.66", "0.01", "<null>"}}, // through a third
        {u"奖金 = 基本工资*0.1+0.485", 0, {"501", "124", "<null>"}},          // 500.5
        {u"如果 基本工资*0.1-500 = 0.015 则 奖金 = 1 否则 奖金 = 2 如果完", 2, {"1", "2", "0"}},
        {u"奖金 = IIf(基本工资 > 2000, 基本工资*0.1-500, 0.005)", 2, {"0.02", "0.01", "0.01"}},
    };
    for (const auto& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 奖金 = 0"));
        expectRun(c.text, u"奖金", c.bonus, c.decimals);
    }
}

TEST_F(PayrollRunTest, LeftOverTextAndEmptyTextsAreHandled)
{
    // An empty text, or one of blanks and line breaks, is a valid run without statements and not a
    // fault.
    EXPECT_FALSE(run(QString()));
    EXPECT_FALSE(run(QStringLiteral(" \r\n ")));
    // Text without any "=" or keyword cannot be assigned to an item, so it is refused and not
    // skipped.
    const auto fault = run(QStringLiteral("  多余文字 "));
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->message, QStringLiteral("发现非法字符，请检查..."));
    // A name holding a replaced word cannot be used: "是" becomes "=".
    const auto replaced = run(QStringLiteral("奖金 = 是"));
    ASSERT_TRUE(replaced);
}

// What stands between quotes is stored and compared as typed: no word of it is replaced, and no
// keyword or "=" inside it counts.
TEST_F(PayrollRunTest, QuotedTextsStayAsTyped)
{
    // Of the two 是 only the one outside the quotes becomes "=". The 或 behind the closing quote is
    // replaced again, so quoting has to be tracked along the whole text and not just at its start.
    EXPECT_EQ(PayrollFormula::ReplaceWords(QStringLiteral("如果 a 是 \"是或if\" 或 b 则")),
              QStringLiteral("如果 a = \"是或if\" or b 则"));
    // The closing quote also ends a statement's expression, so 奖金 = 3 after "是" is a statement of
    // its own, and the "=" inside "a = b" does not split the text. 03 has no 级别, so a comparison
    // with it is undecided and 奖金 stays 0 even where a 否则 is given.
    const struct {
        const char16_t* text;
        const char16_t* column;
        QStringList values; // 01 级别 或门, 02 级别 张三, 03 none
    } cases[] = {
        {u"级别 = \"张三或李四\"", u"级别", {"张三或李四", "张三或李四", "张三或李四"}},
        {u"如果 级别 = \"或门\" 则 奖金 = 100 如果完", u"奖金", {"100", "0", "0"}},
        {u"如果 级别 是 \"或门\" 或 级别 是 \"张三\" 则 奖金 = 1 否则 奖金 = 2 如果完", u"奖金", {"1", "1", "0"}},
        {u"级别 = \"是\" 奖金 = 3", u"级别", {"是", "是", "是"}},
        {u"级别 = \"is 不是 且\"", u"级别", {"is 不是 且", "is 不是 且", "is 不是 且"}},
        {u"级别 = \"if x then y else z endif\"", u"级别", {"if x then y else z endif", "if x then y else z endif", "if x then y else z endif"}},
        {u"级别 = \"如果 则 如果完\" 奖金 = 4", u"奖金", {"4", "4", "4"}},
        {u"级别 = \"a = b\" 奖金 = 5", u"级别", {"a = b", "a = b", "a = b"}},
    };
    for (const auto& c : cases) {
        // The reset clears 级别 for everyone and therefore has to come before the two updates that
        // give 01 and 02 their values.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 奖金 = 0, 级别 = Null"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 级别 = '或门' WHERE 职员代码 = '01'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 级别 = '张三' WHERE 职员代码 = '02'"));
        expectRun(c.text, c.column, c.values);
    }
}

TEST_F(PayrollRunTest, RunInsideTheWindowTransactionKeepsEarlierWork)
{
    // Stands for a window that keeps its own transaction open while a payroll run takes place
    // inside it.
    mdlDAO::Transaction window;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 级别 = 'x'"));
    // The second statement names an unknown item, so the run fails after 奖金 = 5. It may undo only
    // its own work: the x written before it must survive while 奖金 returns to 0.
    ASSERT_TRUE(run(QStringLiteral("奖金 = 5 奖金 = 未知")));
    EXPECT_EQ(values(QStringLiteral("级别")), QStringList({"x", "x", "x"}));
    EXPECT_EQ(values(QStringLiteral("奖金")), QStringList({"0", "0", "0"}));
    // The outer transaction is still in charge after the failed run, and its rollback takes back
    // the x as well.
    window.Rollback();
    EXPECT_EQ(values(QStringLiteral("级别")), QStringList({"<null>", "<null>", "<null>"}));
}

} // namespace
