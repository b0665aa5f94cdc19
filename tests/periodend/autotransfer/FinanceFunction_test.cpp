// FINANCE: the sums it fetches from the balances, and the checks both windows run on a call.
#include "TransferBook.h"

#include "periodend/store/FinanceFunction.h"
#include "platform/cell/Cell.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using transfertest::TransferBookTest;

namespace {

// The stored amounts are chosen so that a wrong account, month or sign in a sum gives a different
// total.
class FinanceTest : public TransferBookTest {
protected:
    void SetUp() override
    {
        TransferBookTest::SetUp();
        // Balances are stored as text in one column per month, z3 for March and z5 for May, the
        // current month here. The blanks around 1000.00 must not disturb the reading.
        addAccountWith(QStringLiteral("5101"), QStringLiteral("贷"),
                       {{QStringLiteral("z3"), QStringLiteral("300.50")}, {QStringLiteral("z5"), QStringLiteral(" 1000.00 ")},
                        {QStringLiteral("z13"), QStringLiteral("77")}, {QStringLiteral("fydebit5"), QStringLiteral("40")}});
        // A sub-account of 5101 with an amount that would show at once: if it were added to its
        // parent, 1000 would become 10999.
        addAccountWith(QStringLiteral("510101"), QStringLiteral("贷"), {{QStringLiteral("z5"), QStringLiteral("9999")}},
                       QStringLiteral("5101"));
        addAccountWith(QStringLiteral("5102"), QStringLiteral("贷"), {{QStringLiteral("z5"), QStringLiteral("20")}});
        addAccountWith(QStringLiteral("5301"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("5")}});
        // Lies above the range 5101 to 5301, so its 800 must not enter that sum.
        addAccountWith(QStringLiteral("5401"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("800")}});
        // an account kept by department: four departments with both directions and signs
        addAccountWith(QStringLiteral("6601"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("1")}});
        // 6601 itself holds 1, so a result built from its own balance instead of its items would
        // stand out. The same goes for the 7 of 1122.
        addItemAccount(QStringLiteral("6601"), QStringLiteral("BM01"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("500")}});
        addItemAccount(QStringLiteral("6601"), QStringLiteral("BM02"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("-200")}});
        addItemAccount(QStringLiteral("6601"), QStringLiteral("BM03"), QStringLiteral("贷"), {{QStringLiteral("z5"), QStringLiteral("-300")}});
        addItemAccount(QStringLiteral("6601"), QStringLiteral("BM04"), QStringLiteral("贷"), {{QStringLiteral("z5"), QStringLiteral("100")}});
        addAccountWith(QStringLiteral("1122"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("7")}});
        addItemAccount(QStringLiteral("1122"), QStringLiteral("BM01"), QStringLiteral("借"), {{QStringLiteral("z5"), QStringLiteral("500")}});
        addItemAccount(QStringLiteral("1122"), QStringLiteral("BM02"), QStringLiteral("贷"), {{QStringLiteral("z5"), QStringLiteral("100")}});
    }

    static QStringList args(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6,
                            const char* p7)
    {
        QStringList out;
        for (const char* p : {p1, p2, p3, p4, p5, p6, p7})
            out << QString::fromUtf8(p);
        return out;
    }
};

} // namespace

TEST_F(FinanceTest, SumsTheColumnOfTheMonthOverTheRangeAndItsItems)
{
    struct Case {
        QStringList args;
        double expected;
        const char* why;
    };
    // The range 5101 to 5301 gives 1000 + 20 + 5 = 1025, although 5301 has the opposite direction.
    // For items a negative balance counts on the other side: the debit total is 500 + 300 = 800,
    // the credit total 100 + 200 = 300. The plain balance adds debit items and subtracts credit
    // ones: -200 + 300 = 100. Item bounds given in reverse, BM04 to BM01, cover the same items.
    const Case cases[] = {
        {args("5101", "", "", "", "", "3月份", "期末余额"), 300.5, "p2 takes p1; month 3 reads Z3"},
        {args("", "5101", "", "", "", "", "期末余额"), 1000, "p1 takes p2; no month reads the current month 5"},
        {args("5101", "", "", "", "", "10月", "期末余额"), 1000, "the help text's 10月 is not a month: current month"},
        {args("5101", "", "", "", "", "13月份", "期末余额"), 1000, "13月份 is not a month either"},
        {args("5101", "", "", "", "", "1月份", "期初余额"), 77, "the opening before January is Z13"},
        {args("5101", "", "", "", "", "", "借方发生额"), 40, "movement of the month"},
        {args("5301", "5101", "", "", "", "", "期末余额"), 1025, "four-character codes 5101..5301 only, signs as stored"},
        {args("5101", "", "部门", "", "", "", "期末余额"), 1000, "a category without item bounds: own value"},
        {args("5101", "", "部门", "BM01", "BM09", "", "期末余额"), 1000, "no item sub-account qualifies: own value"},
        {args("6601", "", "部门", "BM01", "BM04", "", "期末借方余额"), 800, "debit balances: 500 and the credit -300"},
        {args("6601", "", "部门", "BM04", "BM01", "", "期末贷方余额"), 300, "credit balances: 100 and the debit -200"},
        {args("6601", "", "部门", "BM02", "BM03", "", "期末余额"), 100, "by direction: -200 - (-300)"},
        {args("1122", "", "部门", "", "BM02", "", "期末余额"), 400, "an empty bound is the lower: 500 - 100"},
    };
    const FinanceFunction finance(FinanceFunction::Owner::List);
    for (const Case& c : cases) {
        // Check completes the list it is given, for example an empty second account with the
        // first. Compute must therefore get this copy and not the arguments of the case.
        QStringList checked = c.args;
        ASSERT_TRUE(finance.Check(checked).isEmpty()) << c.why;
        const std::optional<vb::Scaled> value = FinanceFunction::Compute(checked);
        ASSERT_TRUE(value.has_value()) << c.why;
        // Compared as amounts with two decimals, so no tolerance is needed.
        EXPECT_EQ(*value, vb::Scaled::fromDouble(c.expected, 2)) << c.why;
    }
    // 期末金额 is not one of the known kinds. Check is left out here, so both account bounds are
    // filled in by hand.
    EXPECT_FALSE(FinanceFunction::Compute(args("5101", "5101", "", "", "", "", "期末金额")).has_value());
}

TEST_F(FinanceTest, RefusedCallsWarnAndMarkTheErrorInEachWindowsWords)
{
    struct Case {
        QStringList args;
        const char* listText;
        const char* editorText;
    };
    // The two windows' texts differ, in places by no more than a blank before the exclamation
    // mark, so the whole text is compared. 5101 and 510101 are refused as codes of different
    // levels, even though both accounts exist.
    const Case cases[] = {
        {args("5101", "", "", "", "", "", ""), "请指定取数类型！", "取数类型参数为空错误 ！"},
        {args("", "", "", "", "", "", "期末余额"), "请指定科目代码范围！", "科目参数为空错误 ！"},
        {args("5101", "510101", "", "", "", "", "期末余额"), "起始科目和结束科目必须是同级科目！", "起始科目和结束科目必须是同级科目 ！"},
        {args("5101", "9999", "", "", "", "", "期末余额"), "公式中引用的科目代码不存在！", "科目参数不存在！"},
    };
    for (const Case& c : cases) {
        for (const auto owner : {FinanceFunction::Owner::List, FinanceFunction::Owner::Editor}) {
            // A new object for each call, so that the error mark can come only from the call being
            // tested.
            FinanceFunction finance(owner);
            // Needed for the editor, which does not even check its arguments while the flag is
            // cleared.
            finance.flag = true;
            const QString text = QString::fromUtf8(owner == FinanceFunction::Owner::List ? c.listText : c.editorText);
            env.dialogs().expectMsgBox(QStringLiteral("^") + QRegularExpression::escape(text) + u'$', dialogs::vbOK);
            cell::FunctionCall call{QStringLiteral("Finance"), c.args, {}};
            // A refused call still gets a result, the text #Error, and the same text is kept in
            // errorMark for the window to find after the evaluation.
            finance.Answer(call);
            ASSERT_TRUE(call.result.has_value()) << text.toStdString();
            EXPECT_EQ(std::get<QString>(*call.result), QStringLiteral("#Error"));
            EXPECT_EQ(finance.errorMark, QStringLiteral("#Error"));
        }
    }
    EXPECT_EQ(env.dialogs().recorded().first().icon, int(dialogs::vbExclamation));
}

TEST_F(FinanceTest, OnlyTheListWindowComputesAndOnlyWhileItsFlagIsSet)
{
    const QStringList good = args("5101", "", "", "", "", "", "期末余额");
    const QStringList bad = args("", "", "", "", "", "", "期末余额");
    const auto answer = [](FinanceFunction& finance, const QStringList& a) {
        cell::FunctionCall call{QStringLiteral("Finance"), a, {}};
        finance.Answer(call);
        return call.result;
    };

    FinanceFunction list(FinanceFunction::Owner::List);
    // The list window checks a call even with its flag cleared. A correct one then passes without
    // a message and without a value.
    EXPECT_FALSE(answer(list, good).has_value()) << "check only";
    list.flag = true;
    EXPECT_EQ(std::get<vb::Exact>(*answer(list, good)), vb::Exact::fromInteger(1000)) << "the balance exactly";

    FinanceFunction editor(FinanceFunction::Owner::Editor);
    // No box is announced for this call, although its missing account would be refused if the flag
    // were set.
    EXPECT_FALSE(answer(editor, bad).has_value()) << "with its flag cleared the editor does nothing";
    EXPECT_TRUE(editor.errorMark.isEmpty());
    editor.flag = true;
    // A correct call leaves the result empty in the editor. There a result appears just for a
    // refused call, as the error text.
    EXPECT_FALSE(answer(editor, good).has_value()) << "the editor never computes";
}

TEST_F(FinanceTest, FormulasInTheListWindowsControlAddUpCalls)
{
    cell::Cell sheet;
    FinanceFunction finance(FinanceFunction::Owner::List);
    finance.InitCell(sheet);
    // Without the flag the two calls would be checked but give no values to add up.
    finance.flag = true;
    const cell::Value v = sheet.EvaluateText(
        QStringLiteral("Finance(\"5101\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")*0.3+Finance(\"5401\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")"));
    // 1000 * 0.3 + 800 = 1100. The sheet returns a floating-point number, hence the small
    // tolerance.
    ASSERT_TRUE(v.ok);
    EXPECT_NEAR(v.number, 1100, 1e-9);
}
