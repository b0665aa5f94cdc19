// The spreadsheet control's formulas: what reads and what gives "#Error", how calls reach the owner's
// handler, the scratch cell, the formula dialog, and a short fuzz run that must never crash.
#include "platform/cell/Cell.h"
#include "platform/cell/FormulaDialog.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <random>

using cell::Cell;
using cell::FunctionCall;

namespace {

// Both vectors have seven entries to match the parameter count of 7. DefineFunction refuses a
// definition where they differ, which a test below brings about by dropping one entry.
Cell::FunctionDefinition finance()
{
    return {QStringLiteral("财务专用函数"), QStringLiteral("Finance"), 0, 7, std::vector<int>(7, 1),
            std::vector<int>(7, 1), QStringLiteral("help")};
}

// No handler and no known names: good for plain arithmetic, while a call to a function gives an
// error.
cell::Value eval(const QString& formula) { return cell::Evaluate(formula, {}, {}); }

} // namespace

TEST(CellFormula, ArithmeticFollowsPrecedenceAndParentheses)
{
    // Some rows tell two readings apart: 8-2-1 is 5 when read from the left and 7 from the right,
    // 8/2/2 is 2 and not 8. A leading = is skipped, and a sign may follow an operator, as in 2*-3.
    const std::pair<const char*, double> cases[] = {
        {"1+2*3", 7},   {"(1+2)*3", 9},  {"-2+5", 3},      {"10/4", 2.5},     {"=3.5", 3.5},
        {".5*2", 1},    {" 1 + 2 ", 3},  {"2*-3", -6},     {"8-2-1", 5},      {"8/2/2", 2},
        {"-(1+1)", -2}, {"+4", 4},       {"0.1+0.2", 0.3}, {"1000.00*30/100", 300},
    };
    for (const auto& [text, expected] : cases) {
        const cell::Value v = eval(QString::fromUtf8(text));
        ASSERT_TRUE(v.ok) << text;
        EXPECT_NEAR(v.number, expected, 1e-9) << text;
    }
}

// The value is exact, whatever a double would make of it; its owner rounds it once.
TEST(CellFormula, TheValueIsExact)
{
    const QStringList known{QStringLiteral("Finance")};
    const auto answer = [](vb::Exact figure) { return [figure](FunctionCall& call) { call.result = figure; }; };
    // The figure is read from text, so that no double stands between the digits and the value.
    // 5000.15*0.1-500 leaves exactly 0.015, half a cent, which rounds away from zero to 0.02, or
    // to -0.02 in the mirrored row. A binary fraction cannot hold such a half and could fall to
    // either side.
    const vb::Exact balance = *vb::Exact::parse(u"5000.15");
    const struct {
        const char* formula;
        const char* cents;
    } cases[] = {
        {"Finance()*0.1-500", "0.02"},     // 0.015
        {"500-Finance()*0.1", "-0.02"},
        {"Finance()/3*3-5000.145", "0.01"}, // 0.005, through a third
        {"123456789012345678901234567890*0", "0.00"},
        {"9876543210987.65*1.1", "10864197532086.42"},
    };
    for (const auto& c : cases) {
        const cell::Value v = cell::Evaluate(QString::fromLatin1(c.formula), answer(balance), known);
        ASSERT_TRUE(v.ok) << c.formula;
        EXPECT_EQ(v.exact.toCents().toText(), QString::fromLatin1(c.cents)) << c.formula;
    }
    // Each factor is just under 10^20, so the product comes near 10^40, while 128 bits end at
    // about 3.4 x 10^38.
    EXPECT_FALSE(eval(QStringLiteral("99999999999999999999*99999999999999999999")).ok) << "past 128 bits is #Error";
}

TEST(CellFormula, MalformedOrUndefinedFormulasGiveError)
{
    // Most of these texts cannot be read, but some read well and fail later: 1/0 has no value and
    // Unknown() has no definition. The last one starts with a full-width 1, which does not count
    // as a digit.
    for (const char* text : {"", "=", "1+", "(1", "1)", "1/0", "abc", "1..2", "1 2", "\"x\"", "Finance(\"a\"",
                             "Finance(\"a)", "Unknown()", "*3", "1+*2", "()", "Finance(,)", "１+1"}) {
        const cell::Value v = eval(QString::fromUtf8(text));
        EXPECT_FALSE(v.ok) << text;
        EXPECT_EQ(v.text(), QStringLiteral("#Error")) << text;
    }
}

TEST(CellFormula, EachCallReachesTheHandlerWithItsTextsEvenAfterAnEarlierFailure)
{
    QList<QStringList> calls;
    const auto handler = [&](FunctionCall& call) {
        calls << call.args;
        // value(0) gives an empty text for a call without arguments, where at(0) would be out of
        // range.
        if (call.args.value(0) == QStringLiteral("bad"))
            call.result = cell::kError;
        else
            call.result = 2.5;
    };
    const QStringList known{QStringLiteral("Finance")};

    // The name matches without regard to case. Inside quotes a doubled quote stands for one, so
    // "a""b" arrives as a"b, while "" alone is an empty argument that keeps its place: seven are
    // written and seven arrive. The answer 2.5 times 4 gives 10.
    cell::Value v = cell::Evaluate(QStringLiteral("FINANCE(\"5101\",\"\",\"部门\",\"a\"\"b\",\"\",\"3月份\",\"期末余额\")*4"),
                                   handler, known);
    ASSERT_TRUE(v.ok);
    EXPECT_DOUBLE_EQ(v.number, 10);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], (QStringList{QStringLiteral("5101"), QString(), QStringLiteral("部门"), QStringLiteral("a\"b"),
                                     QString(), QStringLiteral("3月份"), QStringLiteral("期末余额")}));

    calls.clear();
    v = cell::Evaluate(QStringLiteral("Finance(\"bad\") + Finance(\"good\")"), handler, known);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(calls.size(), 2) << "the second call must still report its own problem";

    calls.clear();
    // The whole text is read before anything is evaluated. The first call is complete, yet the
    // open bracket of the second keeps it from being made.
    v = cell::Evaluate(QStringLiteral("Finance(\"x\") + Finance("), handler, known);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(calls.isEmpty()) << "a text that does not read makes no call";
}

TEST(CellFormula, ACallWithoutAnswerCountsAsZeroAndATextAnswerMustReadAsANumber)
{
    const QStringList known{QStringLiteral("Finance")};
    // A handler that leaves the result alone counts as 0, hence 0+1. A text answer may have blanks
    // around its number, but abc is an error.
    EXPECT_DOUBLE_EQ(cell::Evaluate(QStringLiteral("Finance()+1"), [](FunctionCall&) {}, known).number, 1);
    const auto textAnswer = [](const QString& answer) {
        return [answer](FunctionCall& call) { call.result = answer; };
    };
    EXPECT_DOUBLE_EQ(cell::Evaluate(QStringLiteral("Finance()"), textAnswer(QStringLiteral(" 12.5 ")), known).number, 12.5);
    EXPECT_FALSE(cell::Evaluate(QStringLiteral("Finance()"), textAnswer(QStringLiteral("abc")), known).ok);
    // The handler would answer this call as well; it fails because Other is not among the known
    // names.
    EXPECT_FALSE(cell::Evaluate(QStringLiteral("Other()"), textAnswer(QStringLiteral("1")), known).ok);
}

TEST(CellControl, DefinesFunctionsOnlyWithMatchingParameterArrays)
{
    Cell sheet;
    Cell::FunctionDefinition bad = finance();
    bad.paramFlags.pop_back();
    EXPECT_FALSE(sheet.DefineFunction(bad));
    // A fresh copy, so that the name is the one thing wrong with it: a name in Chinese characters
    // is refused.
    bad = finance();
    bad.name = QStringLiteral("两个字");
    EXPECT_FALSE(sheet.DefineFunction(bad));
    EXPECT_TRUE(sheet.FunctionNames().isEmpty());
    EXPECT_TRUE(sheet.DefineFunction(finance()));
    // A name that is not defined gives a null pointer, so this is asserted before the result is
    // used. Upper and lower case both find the definition.
    ASSERT_NE(sheet.Function(QStringLiteral("FINANCE")), nullptr);
    EXPECT_EQ(sheet.Function(QStringLiteral("finance"))->paramCount, 7);
}

TEST(CellControl, TheScratchCellEvaluatesAtOnceAndForgetsWhenCleared)
{
    Cell sheet;
    ASSERT_TRUE(sheet.DefineFunction(finance()));
    int calls = 0;
    sheet.setFunctionHandler([&](FunctionCall& call) {
        ++calls;
        call.result = 100.0;
    });
    // Evaluated by SetFormula itself: the count is 1 before anyone reads the value, and 100/4
    // gives 25. Reading and clearing make no further call, so EvaluateText brings the total to 2.
    sheet.SetFormula(0, 0, QStringLiteral("Finance(\"1\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")/4"));
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(sheet.CellValue(0, 0).number, 25);
    ASSERT_TRUE(sheet.GetFormula(0, 0).has_value());
    sheet.ClearCell(0, 0);
    EXPECT_FALSE(sheet.GetFormula(0, 0).has_value());
    EXPECT_DOUBLE_EQ(sheet.EvaluateText(QStringLiteral("Finance()")).number, 100);
    EXPECT_EQ(calls, 2);
}

TEST(CellFormulaDialog, TheFunctionButtonInsertsTheWizardsCallAndOkRefusesWhatDoesNotRead)
{
    testsupport::ScriptedDialogs dialogs;
    Cell sheet;
    ASSERT_TRUE(sheet.DefineFunction(finance()));
    QString asked;
    // The wizard returns the whole call as text, or no value when the user cancels.
    sheet.setWizardHandler([&](const QString& name) -> std::optional<QString> {
        asked = name;
        return QStringLiteral("Finance(\"5101\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")");
    });
    cell::FormulaDialog dialog(sheet, QStringLiteral("2*"));
    // The button's object name is cmdFunction followed by the name as defined; its caption shows
    // that name in capitals.
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("cmdFunctionFinance"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("FINANCE…"));
    // Position 2 is just behind 2*, the place where the wizard's text has to go in.
    dialog.formulaBox()->setCursorPosition(2);
    button->click();
    EXPECT_EQ(asked, QStringLiteral("Finance"));
    EXPECT_EQ(dialog.formula(), QStringLiteral("2*Finance(\"5101\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")"));

    // The bracket is not closed, so Confirm has to show its message and leave the dialog
    // unaccepted. Rejected is also the result a dialog starts with.
    dialog.formulaBox()->setText(QStringLiteral("2*(3"));
    dialogs.expectMsgBox(QStringLiteral("公式的写法有误"), dialogs::vbOK);
    dialog.Confirm();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));

    // Set after the dialog was built: the button has to ask the sheet for its handler at the
    // click, not keep the earlier one.
    sheet.setWizardHandler([](const QString&) { return std::optional<QString>(); });
    dialog.formulaBox()->setText(QStringLiteral("1"));
    button->click();
    EXPECT_EQ(dialog.formula(), QStringLiteral("1")) << "a cancelled wizard changes nothing";
}

TEST(CellFormulaDialog, ConfirmingWritesTheCellAndCancellingKeepsIt)
{
    testsupport::ScriptedDialogs dialogs;
    Cell sheet;
    sheet.SetFormula(0, 0, QStringLiteral("1+1"));
    // Both rounds type the same 3*3, so the dialog's result alone decides whether the cell is
    // written. After Rejected the cell still holds 1+1; after Accepted it holds 3*3 and its value
    // is 9.
    dialogs.expectModal(QStringLiteral("FormulaDialog"), [](QDialog& form) {
        form.findChild<QLineEdit*>(QStringLiteral("txtFormula"))->setText(QStringLiteral("3*3"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(cell::OpenFormulaDialog(sheet, 0, 0));
    EXPECT_EQ(sheet.GetFormula(0, 0), QStringLiteral("1+1"));
    dialogs.expectModal(QStringLiteral("FormulaDialog"), [](QDialog& form) {
        form.findChild<QLineEdit*>(QStringLiteral("txtFormula"))->setText(QStringLiteral("3*3"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(cell::OpenFormulaDialog(sheet, 0, 0));
    EXPECT_EQ(sheet.GetFormula(0, 0), QStringLiteral("3*3"));
    EXPECT_DOUBLE_EQ(sheet.CellValue(0, 0).number, 9);
}

// Random texts over the language's characters and random cuts of valid formulas: evaluation must
// finish with a finite number or "#Error", and a well-formed verdict that agrees with it.
TEST(CellFormulaFuzz, RandomTextsNeverCrashAndAlwaysGiveANumberOrError)
{
    // With a fixed seed, a failing text comes up again in the next run. The values are cut with %
    // rather than a standard distribution, whose results may differ between libraries.
    std::mt19937 random(20261217);
    // Holds all the letters of Finance as well as quotes, commas and brackets, so random texts can
    // come close to real calls.
    const QString alphabet = QStringLiteral("0123456789.+-*/() ,\"=FinacE月期末余额\t9e");
    const QStringList seeds = {
        QStringLiteral("Finance(\"5101\",\"\",\"\",\"\",\"\",\"3月份\",\"期末余额\")*0.3+(12.5-4)/2"),
        QStringLiteral("-(-(-1))*((2))/0.5"),
        QStringLiteral("Finance(\"1\",\"2\",\"部门\",\"BM01\",\"BM02\",\"\",\"借方发生额\")/Finance(\"1\",\"\",\"\",\"\",\"\",\"\",\"期初余额\")"),
    };
    const QStringList known{QStringLiteral("Finance")};
    const auto handler = [&](FunctionCall& call) {
        // Three kinds of answer: a whole number from -1000 to 999, an error, or none at all, which
        // counts as zero and so also brings divisions by zero.
        switch (random() % 3) {
        case 0: call.result = double(int(random() % 2000) - 1000); break;
        case 1: call.result = cell::kError; break;
        default: break;
        }
    };
    for (int i = 0; i < 20000; ++i) {
        QString text;
        if (i % 2 == 0) {
            const int length = int(random() % 40);
            for (int c = 0; c < length; ++c)
                text += alphabet.at(int(random() % alphabet.size()));
        } else {
            // Reached for odd i; over three seeds these still take each in turn: 1 gives seed 1, 3
            // gives seed 0, 5 gives seed 2.
            text = seeds.at(i % seeds.size());
            // Counts down through zero, so there are one to four edits and no seed is tried
            // unchanged by this loop.
            for (int edits = int(random() % 4); edits >= 0; --edits) {
                // The position may equal the length: an insertion there appends and a removal does
                // nothing.
                const int at = int(random() % (text.size() + 1));
                if (random() % 2)
                    text.remove(at, 1 + int(random() % 3));
                else
                    text.insert(at, alphabet.at(int(random() % alphabet.size())));
            }
        }
        const cell::Value v = cell::Evaluate(text, handler, known);
        // The rule runs one way. A number needs a well-formed text, but a well-formed text may
        // still end in an error, through a zero divisor or the handler's answer.
        if (v.ok) {
            ASSERT_TRUE(std::isfinite(v.number)) << text.toStdString();
            ASSERT_TRUE(cell::IsWellFormed(text)) << text.toStdString();
        } else {
            ASSERT_EQ(v.text(), QStringLiteral("#Error"));
        }
    }
}

TEST(CellFormulaFuzz, DeepNestingAndHugeNumbersGiveErrorInsteadOfCrashing)
{
    // A recursive reader without a limit would run out of stack on 100000 levels. The limit must
    // still let fifty levels through, as the last formula here asks.
    EXPECT_FALSE(eval(QString(100000, u'(') + u'1' + QString(100000, u')')).ok);
    EXPECT_FALSE(eval(QString(100000, u'-') + u'1').ok);
    EXPECT_FALSE(eval(QString(400, u'9') + QStringLiteral("*") + QString(400, u'9')).ok);
    const cell::Value nested = eval(QString(50, u'(') + u'1' + QString(50, u')'));
    ASSERT_TRUE(nested.ok);
    EXPECT_EQ(nested.number, 1);
}
