// The definition editor: the check and save on OK, and what the in-place editors do to the grid.
#include "TransferBook.h"

#include "periodend/store/DefinitionCheck.h"
#include "periodend/store/TransferDefinitions.h"
#include "periodend/autotransfer/SETTLE_wnzz_dy.h"
#include "periodend/autotransfer/SETTLE_wnzz_dy_gs.h"
#include "core/mdlDAO.h"
#include "platform/ui/FlexGrid.h"
#include "support/Keys.h"

#include <QAbstractItemView>
#include <QApplication>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using transfertest::TransferBookTest;

namespace {

using Row = DefinitionDraft::Line;

// The argument order here is not the storage order. The formula is the last argument, with a
// default, but lands in the fifth field, ahead of a field kept empty, the percentage and the flag.
// The positions match the grid's columns, where 6 is the percentage and 7 the flag. A flag left
// out is stored blank, for the check to complete.
Row row(const char* account, const char* item, const char* debit, const char* credit, const char* percent,
        const char* flag = "", const char* formula = "")
{
    return {QString::fromUtf8(account), QString::fromUtf8(item), QString::fromUtf8(debit), QString::fromUtf8(credit),
            QString::fromUtf8(formula), QString(), QString::fromUtf8(percent), QString::fromUtf8(flag)};
}

// The draft tests run DefinitionCheck on a hand-built draft with the sheet and finance object held
// here. The window tests create their own editor and use just the accounts added in SetUp.
class EditorTest : public TransferBookTest {
protected:
    void SetUp() override
    {
        TransferBookTest::SetUp();
        // Ties the sheet to finance, so that a Finance(...) call in a line's formula reaches the
        // argument checks. The test with the missing account 8888 depends on it.
        finance.InitCell(sheet);
        addAccountWith(QStringLiteral("5101"), QStringLiteral("贷"));
        addAccountWith(QStringLiteral("3131"), QStringLiteral("贷"));
        addAccountWith(QStringLiteral("3141"), QStringLiteral("贷"));
        // 6601 is kept by department and has the one item sub-account 6601-BM01. That makes 6601
        // by itself no detail account, which several of the refusals below rest on.
        addAccountWith(QStringLiteral("6601"), QStringLiteral("借"), {{QStringLiteral("fzhsxm"), QStringLiteral("部门")}});
        addItemAccount(QStringLiteral("6601"), QStringLiteral("BM01"), QStringLiteral("借"));
    }

    // Leaves updating, formerName and loaded at their defaults. A test that saves over a stored
    // definition has to set them itself.
    DefinitionDraft draftOf(std::vector<Row> lines, const QString& word = QStringLiteral("记"))
    {
        DefinitionDraft d;
        d.name = QStringLiteral("结转");
        d.summary = QStringLiteral("结转摘要");
        d.word = word;
        d.lines = std::move(lines);
        return d;
    }

    // Validates; the expected refusal ("" for a pass) must be the one box shown.
    void expectCheck(DefinitionDraft& d, const QString& refusal)
    {
        // The box must be announced before the check runs. The text goes into a pattern, so it is
        // escaped, and the anchors make the whole message count rather than a part of it.
        if (!refusal.isEmpty())
            env.dialogs().expectMsgBox(QStringLiteral("^") + QRegularExpression::escape(refusal) + u'$', dialogs::vbOK);
        // The check works on the caller's draft, not on a copy: flags it completes can be read
        // from d afterwards.
        DefinitionCheck check(d, sheet, finance);
        EXPECT_EQ(check.ValidateDefinition(), refusal.isEmpty()) << refusal.toStdString();
    }

    cell::Cell sheet;
    // Owner::Editor selects the editor's wording of the messages, and calls are checked but never
    // computed.
    FinanceFunction finance{FinanceFunction::Owner::Editor};
};

} // namespace

TEST_F(EditorTest, TransferInSharesMustAddUpTo100AsAWholeNumber)
{
    for (const auto& [second, refusal] : {std::pair{"60", ""}, std::pair{"59.4", "转入比例之和应为100%"}, std::pair{"59.6", ""}}) {
        DefinitionDraft d = draftOf({row("3131", "(无)", "转入", "", "40"), row("3141", "(无)", "转入", "", second),
                                     row("5101", "(无)", "", "转出余额", "100")});
        expectCheck(d, QString::fromUtf8(refusal));
    }
}

// Several cases break more than one rule, and the expected text shows which check comes first. In
// the first case 5101 has no side and the definition therefore has no transfer-out line either,
// yet the complaint is about the side: the checks of single lines run before those of the whole
// definition.
TEST_F(EditorTest, LinesAreRefusedInTheOrderOfTheChecks)
{
    // These two lines form a valid pair: they stand on opposite sides and the transfer-in share is
    // 100. A case built from one of them fails because of what is added, changed or left out.
    const Row in = row("3131", "(无)", "", "转入", "100");
    const Row out = row("5101", "(无)", "转出余额", "", "100");
    struct Case {
        std::vector<Row> lines;
        const char* refusal;
    };
    // For 6601 the message depends on how the item is read. (无), the category 部门, and BM01 with
    // flag 0 are all reported as plain 6601, while the unknown item BM09 with a blank flag is
    // reported as 6601-BM09. A single percentage is compared unrounded, so 100.000001 is refused,
    // unlike the sum of the shares. In the case with 50 on either side the shares do make 100,
    // which leaves the sides as the reason.
    const Case cases[] = {
        {{row("5101", "(无)", "", "", "100"), in}, "借贷方不能为空！"},
        {{out, row("6601", "(无)", "", "转入", "100")}, "转入科目【6601】只能是明细科目！"},
        {{out, row("6601", "部门", "", "转入", "100")}, "转入科目【6601】只能是明细科目！"},
        {{out, row("6601", "BM09", "", "转入", "100")}, "转入科目【6601-BM09】只能是明细科目！"},
        {{out, row("6601", "BM01", "", "转入", "100", "0")}, "转入科目【6601】只能是明细科目！"},
        {{row("5999", "(无)", "转出余额", "", "100"), in}, "科目【5999】不存在！"},
        {{row("5101", "(无)", "", "转出余额", ""), row("3131", "(无)", "转入", "", "100")}, "转出比例不可为空！"},
        {{row("5101", "(无)", "转出余额", "", "150"), in}, "必须输入0到100之间的数字！"},
        {{row("5101", "(无)", "转出余额", "", "100.000001"), in}, "必须输入0到100之间的数字！"},
        {{in, row("5101", "(无)", "公式", "", "100")}, "本位币公式不可为空！"},
        {{out}, "必须有转入科目！"},
        {{out, row("3131", "(无)", "转入", "", "50"), row("3141", "(无)", "", "转入", "50")}, "转入科目必须同在借方或同在贷方！"},
        {{in}, "必须有转出科目或公式科目！"},
        {{out, in, row("5101", "(无)", "", "转出发生额", "100")}, "转出科目或公式科目必须同在借方或同在贷方！"},
        {{row("5101", "(无)", "", "转出余额", "100"), in}, "转入科目与转出科目或公式科目不能同在借方或同在贷方！"},
    };
    for (const Case& c : cases) {
        // A new draft for each case, because validation may write flags into the lines it is
        // given.
        DefinitionDraft d = draftOf(c.lines);
        expectCheck(d, QString::fromUtf8(c.refusal));
    }
}

TEST_F(EditorTest, LineChecksCompleteEmptyItemFlags)
{
    // Both flags start blank. BM01 is an item sub-account of 6601 and gets 1; (无) names no item
    // and gets 0.
    DefinitionDraft d = draftOf({row("6601", "BM01", "转出余额", "", "100"), row("3131", "(无)", "", "转入", "100")});
    expectCheck(d, {});
    EXPECT_EQ(d.lines[0][DefinitionDraft::Flag], QStringLiteral("1"));
    EXPECT_EQ(d.lines[1][DefinitionDraft::Flag], QStringLiteral("0"));
}

// For 收 the debit side must be a cash or bank account, for 付 the credit side. The message names
// the role of the line found on that side: with 收 and the transfer-out on the debit side it speaks
// of the transfer-out account, and with the sides swapped of the transfer-in account.
TEST_F(EditorTest, ReceiptAndPaymentWordsNeedOneCashOrBankLineOnTheirCashSide)
{
    // The account nature in kmxz is what lets 1001 pass as the debit line of a 收 voucher. 5102 has
    // none and serves as a second transfer-out line.
    addAccountWith(QStringLiteral("1001"), QStringLiteral("借"), {{QStringLiteral("kmxz"), QStringLiteral("现金科目")}});
    addAccountWith(QStringLiteral("5102"), QStringLiteral("贷"));
    const Row inCredit = row("3131", "(无)", "", "转入", "100");
    struct Case {
        const char* word;
        std::vector<Row> lines;
        const char* refusal;
    };
    // In the second case neither 5101 nor 5102 is a cash account, but the refusal is about there
    // being two lines: the number of transfer-out lines is tested before their nature.
    const Case cases[] = {
        {"收", {row("5101", "(无)", "转出余额", "", "100"), inCredit}, "转出科目性质应该为“现金科目”或“银行存款”，才能生成该种凭证！"},
        {"收", {row("5101", "(无)", "转出余额", "", "100"), row("5102", "(无)", "转出余额", "", "100"), inCredit},
         "转出业务多于一笔，此种条件下不能生成该种凭证！"},
        {"收", {row("1001", "(无)", "转出余额", "", "100"), inCredit}, ""},
        {"收", {row("5101", "(无)", "", "转出余额", "100"), row("3131", "(无)", "转入", "", "100")},
         "转入科目的属性必须为“现金科目”或“银行存款”，才能生成该种凭证！"},
        {"付", {row("5101", "(无)", "转出余额", "", "100"), inCredit}, "转入科目的属性必须为“现金科目”或“银行存款”，才能生成该种凭证！"},
    };
    for (const Case& c : cases) {
        DefinitionDraft d = draftOf(c.lines, QString::fromUtf8(c.word));
        expectCheck(d, QString::fromUtf8(c.refusal));
    }
}

TEST_F(EditorTest, AFormulaNamingAMissingAccountStopsOnItsCellAndSavesNothing)
{
    // 8888 is not in the chart. The call is part of a larger expression, so the formula has to be
    // evaluated for the call's arguments to be checked.
    DefinitionDraft d = draftOf({row("5101", "(无)", "公式", "", "100", "0", "Finance(\"8888\",\"\",\"\",\"\",\"\",\"\",\"期末余额\")*2"),
                                 row("3131", "(无)", "", "转入", "100")});
    env.dialogs().expectMsgBox(QStringLiteral("^科目参数不存在！$"), dialogs::vbOK);
    DefinitionCheck check(d, sheet, finance);
    EXPECT_FALSE(check.ValidateDefinition());
    // The focus line counts the draft's lines from 0, whereas the grid shows the first line in row
    // 1.
    EXPECT_EQ(check.focusLine(), 0);
    EXPECT_EQ(check.focusColumn(), int(DefinitionDraft::AmountFormula));
    // The finance object outlives the check, so a refusal must leave its flag cleared and its
    // error mark empty. Otherwise the next check would start from the state of this one.
    EXPECT_FALSE(finance.flag);
    EXPECT_TRUE(finance.errorMark.isEmpty());
    // The formula must not stay behind in the sheet's first cell either, since the sheet is shared
    // in the same way.
    EXPECT_FALSE(sheet.GetFormula(0, 0).has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zztable")).toInt(), 0);
}

TEST_F(EditorTest, SavingRefusesAnotherDefinitionsNameAndReplacesItsOwn)
{
    addDefinition(QStringLiteral("其他"), QStringLiteral("记"), QStringLiteral("摘要"), {{QStringLiteral("1001"), {}, QStringLiteral("转入")}});
    addDefinition(QStringLiteral("结转"), QStringLiteral("记"), QStringLiteral("旧摘要"), {{QStringLiteral("1001"), {}, QStringLiteral("转入")}});
    DefinitionDraft d = draftOf({row("5101", "(无)", "转出余额", "", "100", "0"), row("3131", "(无)", "", "转入", "100", "0")});
    // The name is compared without its outer blanks, so this one collides with the stored 其他. The
    // blanks of userItem1, in contrast, are kept when it is saved.
    d.name = QStringLiteral(" 其他 ");
    d.userItem1 = QStringLiteral(" 自定义 ");
    // With updating set, formerName tells which stored definition this draft replaces. That is why
    // the second attempt may use the name 结转 although it is already in the table.
    d.updating = true;
    d.formerName = QStringLiteral("结转");
    env.dialogs().expectMsgBox(QStringLiteral("^同名凭证已存在！$"), dialogs::vbOK);
    DefinitionCheck refused(d, sheet, finance);
    EXPECT_FALSE(refused.SaveDefinition());
    EXPECT_EQ(refused.focus(), DefinitionCheck::Focus::Name);

    // The refused draft is used again with just the name changed, which works because the refusal
    // wrote nothing to the tables.
    d.name = QStringLiteral("结转");
    DefinitionCheck check(d, sheet, finance);
    ASSERT_TRUE(check.SaveDefinition());
    // 其他 must come through untouched, while the summary 旧摘要 of 结转 is replaced.
    EXPECT_EQ(column(QStringLiteral("SELECT Zzname & '|' & Zzzy & '|' & pUserItem FROM zztable ORDER BY Zzname")),
              (QStringList{QStringLiteral("其他|摘要|甲"), QStringLiteral("结转|结转摘要| 自定义 ")}));
    // The old line with account 1001 is gone: saving replaces the whole set of lines instead of
    // adding to it. An empty side shows as two bars in a row. The query gives no order, so the
    // lines are expected back as they were written.
    EXPECT_EQ(column(QStringLiteral("SELECT kmid & '|' & debit & '|' & credit & '|' & persent & '|' & hsxml FROM zzmx "
                                    "WHERE zzname = '结转'")),
              (QStringList{QStringLiteral("5101|转出余额||100|0"), QStringLiteral("3131||转入|100|0")}));
}

TEST_F(EditorTest, TheWindowLoadsAStoredDefinitionAndSavesItBack)
{
    // The second line names the category 部门 instead of an item and has no flag. A transfer-out
    // line may do this; on a transfer-in line the same item is refused.
    addDefinition(QStringLiteral("结转"), QStringLiteral("转"), QStringLiteral("月末结转"),
                  {{QStringLiteral("5101"), QStringLiteral("(无)"), QStringLiteral("转出余额"), {}, QStringLiteral("50"), QStringLiteral("0")},
                   {QStringLiteral("6601"), QStringLiteral("部门"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), {}},
                   {QStringLiteral("3131"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}});
    SETTLE_wnzz_dy editor;
    // Marks the editor as changing a stored definition. The rename further down relies on it to
    // replace 结转 instead of adding a second definition.
    editor.setWhetherUpdate(true);
    editor.LoadDefinition(QStringLiteral("结转"));
    EXPECT_EQ(editor.txtZzname()->text(), QStringLiteral("结转"));
    EXPECT_EQ(editor.comPzlb()->currentText(), QStringLiteral("转"));
    EXPECT_EQ(editor.Grid()->TextMatrix(2, 1), QStringLiteral("部门"));
    // The three lines fill rows 1 to 3, and the empty account in row 4 marks their end.
    EXPECT_TRUE(editor.Grid()->TextMatrix(4, 0).isEmpty());
    EXPECT_EQ(editor.Grid()->Row(), 1);
    EXPECT_EQ(editor.Label2()->text(), QStringLiteral("科目5101"));

    editor.txtZzname()->setText(QStringLiteral("结转二"));
    editor.Confirm();
    EXPECT_EQ(editor.savedName(), QStringLiteral("结转二"));
    EXPECT_EQ(editor.Grid()->TextMatrix(2, 7), QStringLiteral("0")) << "the category as item completes the flag";
    // One name is left, so the definition was renamed and not copied. The query after this one
    // shows that its lines moved to the new name too.
    EXPECT_EQ(column(QStringLiteral("SELECT zzname FROM zztable")), QStringList{QStringLiteral("结转二")});
    EXPECT_EQ(column(QStringLiteral("SELECT kmid & '|' & hsxml & '|' & persent FROM zzmx WHERE zzname = '结转二'")),
              (QStringList{QStringLiteral("5101|0|50"), QStringLiteral("6601|0|100"), QStringLiteral("3131|0|100")}));
}

TEST_F(EditorTest, KindsPercentagesAndRowsFollowTheInPlaceEditors)
{
    SETTLE_wnzz_dy editor;
    ui::FlexGrid* grid = editor.Grid();
    // Writes from column 0 onwards and leaves the cells beyond the given texts as they are. The
    // percentage in column 6 therefore starts empty in the three rows.
    const auto fill = [grid](int r, const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            grid->setTextMatrix(r, c, cells[c]);
    };
    fill(1, {QStringLiteral("5101"), QStringLiteral("(无)"), QString(), QStringLiteral("转入"), QStringLiteral("F1"), QStringLiteral("F2")});
    fill(2, {QStringLiteral("3131"), QStringLiteral("(无)"), QString(), QStringLiteral("转入")});
    fill(3, {QStringLiteral("3141"), QStringLiteral("(无)"), QStringLiteral("公式"), QString(), QStringLiteral("F")});

    // The debit cell of row 1 is empty and 转入 stands in its credit cell, yet the list opens
    // showing 转入.
    editor.GridClick(1, 2);
    EXPECT_TRUE(editor.comEdit()->isVisibleTo(&editor));
    EXPECT_EQ(editor.comEdit()->currentText(), QStringLiteral("转入"));
    // The second argument tells how the kind was chosen: true for the mouse, false for Enter. The
    // new kind is not 公式, so the formula in column 4 goes as well.
    editor.ChooseKind(QStringLiteral("转出余额"), true);
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("转出余额"));
    EXPECT_TRUE(grid->TextMatrix(1, 3).isEmpty()) << "chosen with the mouse: the other side is emptied";
    EXPECT_TRUE(grid->TextMatrix(1, 4).isEmpty());
    EXPECT_FALSE(editor.comEdit()->isVisibleTo(&editor));

    // After this row 2 has a kind on both sides, which is why both cells are emptied later to get
    // a row without a kind.
    editor.GridClick(2, 2);
    editor.ChooseKind(QStringLiteral("转出余额"), false);
    EXPECT_EQ(grid->TextMatrix(2, 3), QStringLiteral("转入")) << "chosen with Enter: the other side stays";

    editor.GridClick(3, 6);
    EXPECT_TRUE(editor.txtEdit()->isVisibleTo(&editor));
    env.dialogs().expectMsgBox(QStringLiteral("^必须输入0到100之间的数字！$"), dialogs::vbOK);
    // The refused 150 stays in the box, selected, so that the next key replaces it, and does not
    // reach the grid. One message is expected for the two calls together.
    editor.txtEdit()->setText(QStringLiteral("150"));
    editor.PercentChanged(QStringLiteral("150"));
    EXPECT_TRUE(grid->TextMatrix(3, 6).isEmpty());
    EXPECT_EQ(editor.txtEdit()->selectedText(), QStringLiteral("150"));
    // Text that is not a number becomes 0 without a message, and the grid cell still stays empty.
    editor.PercentChanged(QStringLiteral("abc"));
    EXPECT_EQ(editor.txtEdit()->text(), QStringLiteral("0"));
    EXPECT_TRUE(grid->TextMatrix(3, 6).isEmpty());
    editor.txtEdit()->setText(QStringLiteral("25"));
    // Takes the text from the edit box, stores it in the current cell and moves on.
    editor.PercentEnter();
    EXPECT_EQ(grid->TextMatrix(3, 6), QStringLiteral("25"));
    EXPECT_EQ(grid->Row(), 4) << "the next row has no account: its first cell becomes current";

    // Row 2 now has an account but no kind on either side, so the click on row 3 is not accepted
    // and the current row stays at 1.
    grid->setTextMatrix(2, 2, QString());
    grid->setTextMatrix(2, 3, QString());
    grid->setRow(1);
    editor.GridClick(3, 2);
    EXPECT_EQ(grid->Row(), 1) << "a row above without a kind keeps the click from row 3";
    // Gives row 2 its kind back, so that the steps below work on complete rows.
    grid->setTextMatrix(2, 3, QStringLiteral("转入"));

    grid->setRow(3);
    // The empty line takes row 3 and pushes 3141 down to row 4. The current cell then goes to row
    // 2, not to the new line.
    editor.InsertLine();
    EXPECT_TRUE(grid->TextMatrix(3, 0).isEmpty());
    EXPECT_EQ(grid->TextMatrix(4, 0), QStringLiteral("3141"));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 0);
    grid->setRow(1);
    // Removing 5101 moves the rows up: 3131 in row 1, the inserted empty line in row 2, 3141 in
    // row 3. The draft stops at row 2 and so holds 3131 alone.
    editor.DeleteLine();
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("3131"));
    EXPECT_EQ(editor.draft().lines.size(), 1u) << "the lines end at the first row without account";
}

TEST_F(EditorTest, TheWizardBuildsTheCallFromItsChoicesOrNothingWhenCancelled)
{
    // BM02 is inserted before BM01, so the order seen in the combo box further down can come only
    // from sorting.
    testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("BM02")}, {QStringLiteral("bmmc"), QStringLiteral("乙")}});
    testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("BM01")}, {QStringLiteral("bmmc"), QStringLiteral("甲")}});
    SETTLE_wnzz_dy_gs wizard;
    // With nothing chosen both required values are missing, and the kind is asked for before the
    // account.
    env.dialogs().expectMsgBox(QStringLiteral("^取数类型为必选参数 !$"), dialogs::vbOK);
    wizard.Confirm();
    wizard.List1()->setCurrentRow(3);
    env.dialogs().expectMsgBox(QStringLiteral("^科目为必选参数 !$"), dialogs::vbOK);
    wizard.Confirm();
    // A refused confirmation leaves answer at 2; it becomes 1 once the call has been accepted.
    EXPECT_EQ(wizard.answer, 2);

    wizard.Text1()->setText(QStringLiteral(" 5101 "));
    wizard.Combo1()->setCurrentText(QStringLiteral("部门"));
    // Fills the item list for the chosen category, so it has to run before an entry of Combo4 is
    // picked. Entry 0 is not one of the codes; they start at 1.
    wizard.CategoryChosen();
    EXPECT_EQ(wizard.Combo4()->itemText(1), QStringLiteral("BM01")) << "codes sorted";
    wizard.Combo4()->setCurrentIndex(1);
    wizard.Combo3()->setCurrentText(QStringLiteral("3月份"));
    wizard.Confirm();
    EXPECT_EQ(wizard.answer, 1);
    // The seven arguments are first and last account, category, first and last item, month and
    // kind. Values not chosen stay as empty strings, so the later ones keep their positions, and
    // the blanks around 5101 are gone.
    EXPECT_EQ(wizard.CallText(), QStringLiteral("Finance(\"5101\",\"\",\"部门\",\"BM01\",\"\",\"3月份\",\"借方发生额\")"));

    SETTLE_wnzz_dy editor;
    // One modal window is announced for two questions. The Finance call opens the wizard, which is
    // cancelled and gives no text; SUM must return nothing without opening a window.
    env.dialogs().expectModal(QStringLiteral("SETTLE_wnzz_dy_gs"), [](QDialog& form) {
        static_cast<SETTLE_wnzz_dy_gs&>(form).Cancel();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(editor.Cell1().AskWizard(QStringLiteral("Finance")).has_value());
    EXPECT_FALSE(editor.Cell1().AskWizard(QStringLiteral("SUM")).has_value());
}

// Esc in an open drop-down of a cell closes the drop-down; the window and what was typed stay. The list
// takes the focus as it opens, which must not count as leaving the cell.
TEST_F(EditorTest, EscInAnOpenKindListClosesOnlyTheList)
{
    SETTLE_wnzz_dy editor;
    testsupport::showActive(&editor);
    ui::FlexGrid* grid = editor.Grid();
    grid->setTextMatrix(1, 0, QStringLiteral("5101"));
    grid->setTextMatrix(1, 1, QStringLiteral("(无)"));
    editor.GridClick(1, 2);
    // The keys below go to whatever has the focus, so the test cannot go on unless the cell's list
    // has it.
    ASSERT_EQ(QApplication::focusWidget(), editor.comEdit());
    // Alt+Down is the key by which a combo box opens its list.
    testsupport::keyOnFocus(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor.comEdit()->view()->isVisible());
    testsupport::keyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(editor.comEdit()->view()->isVisible());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("5101"));
    EXPECT_EQ(QApplication::focusWidget(), editor.comEdit()) << "the keys stay on the cell's list";
}

namespace {

// Adds one valid stored definition to the accounts of EditorTest. Its tests compare the tables
// before and after a refused save.
class StaleDefinitionTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        addStoredDefinition();
    }
    // Kept apart from SetUp because the test with two editors restores the definition after each
    // of its cases.
    static void addStoredDefinition()
    {
        addDefinition(QStringLiteral("结转"), QStringLiteral("记"), QStringLiteral("月末结转"),
                      {{QStringLiteral("5101"), QStringLiteral("(无)"), QStringLiteral("转出余额"), {}, QStringLiteral("100"), QStringLiteral("0")},
                       {QStringLiteral("3131"), QStringLiteral("(无)"), {}, QStringLiteral("转入"), QStringLiteral("100"), QStringLiteral("0")}});
    }
    // Each call gives an independent editor showing the definition as stored at that moment. Two
    // calls in a row therefore give two operators with the same starting point.
    static std::unique_ptr<SETTLE_wnzz_dy> opened()
    {
        auto editor = std::make_unique<SETTLE_wnzz_dy>();
        editor->setWhetherUpdate(true);
        editor->LoadDefinition(QStringLiteral("结转"));
        return editor;
    }
    // Puts the definitions and their lines into one list, so that a single comparison covers both
    // tables. Sorting keeps the result independent of the order in which rows were written.
    static QStringList stored()
    {
        return column(QStringLiteral("SELECT Zzname & '|' & Zzzy FROM zztable ORDER BY Zzname"))
               + column(QStringLiteral("SELECT zzname & '|' & kmid & '|' & persent FROM zzmx ORDER BY zzname, kmid"));
    }
};

} // namespace

// Two editors show 结转; A saves first, then B, which still shows the definition as it was.
TEST_F(StaleDefinitionTest, ASaveOverADefinitionChangedRenamedOrDeletedSinceItWasLoadedIsRefused)
{
    // In the first two cases A works through its own window. In the third the store deletes
    // directly, with a digest taken at that moment, so the deletion itself is not refused as
    // stale.
    const struct {
        const char* what;
        std::function<void(SETTLE_wnzz_dy&)> a; // A's change, then 确定
        const char* message;
    } cases[] = {
        {"summary changed", [](SETTLE_wnzz_dy& a) { a.txtZzAbstract()->setText(QStringLiteral("A的摘要")); a.Confirm(); },
         "^此记录已被其他用户修改，请重新打开后再修改！$"},
        {"renamed", [](SETTLE_wnzz_dy& a) { a.txtZzname()->setText(QStringLiteral("结转A")); a.Confirm(); },
         "^此记录已被其他用户修改，请重新打开后再修改！$"},
        {"deleted", [](SETTLE_wnzz_dy&) { TransferDefinitions::Delete(QStringLiteral("结转"), TransferDefinitions::DefinitionDigest(QStringLiteral("结转"))); },
         "^此记录已被其他用户修改，请重新打开后再修改！$"},
    };
    const QStringList original = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = opened();
        auto b = opened();
        c.a(*a);
        const QStringList afterA = stored();
        // Without this check a change by A that had no effect would go unnoticed, and the refusal
        // expected for B would have no ground.
        ASSERT_NE(afterA, original);

        b->txtZzAbstract()->setText(QStringLiteral("B的摘要"));
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        b->Confirm();
        EXPECT_TRUE(b->savedName().isEmpty());
        // Confirming a save closes the dialog with a result other than 0, so 0 here means that it
        // was not accepted.
        EXPECT_EQ(b->result(), 0) << "the refused editor stays open";
        EXPECT_EQ(stored(), afterA) << "A's definition stays, the old one is not brought back";

        // Both tables are emptied first because a case may have left the definition changed or
        // under the name 结转A.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zztable"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zzmx"));
        addStoredDefinition();
    }
}

// The store asks the chart again inside its transaction: an account removed after the editor's check
// refuses the save, and nothing is written.
TEST_F(StaleDefinitionTest, ASaveNamingAnAccountNoLongerInTheChartIsRefused)
{
    // Accounts removed in the first round stay removed. In the second round 3131 is still missing,
    // but the message names 6601-BM01, because its line comes before the 3131 line in the draft.
    for (const char* gone : {"3131", "6601-BM01"}) {
        SCOPED_TRACE(gone);
        DefinitionDraft d = draftOf({row("5101", "(无)", "转出余额", "", "100", "0"), row("6601", "BM01", "", "转入", "100", "1")});
        d.updating = true;
        d.formerName = QStringLiteral("结转");
        // A current digest, so that the save cannot be refused as stale and the missing account is
        // the remaining reason.
        d.loaded = TransferDefinitions::DefinitionDigest(QStringLiteral("结转"));
        d.lines.push_back(row("3131", "(无)", "", "转入", "0", "0"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid = '%1'").arg(QString::fromLatin1(gone)));
        env.dialogs().expectMsgBox(QStringLiteral("^科目【%1】不存在，不能保存！$").arg(QString::fromLatin1(gone)), dialogs::vbOK);
        // SaveDefinition is called without ValidateDefinition, so the refusal comes from the save
        // itself.
        DefinitionCheck check(d, sheet, finance);
        EXPECT_FALSE(check.SaveDefinition());
        EXPECT_EQ(check.focus(), DefinitionCheck::Focus::Grid);
        EXPECT_EQ(stored(), (QStringList{QStringLiteral("结转|月末结转"), QStringLiteral("结转|3131|100"), QStringLiteral("结转|5101|100")}));
    }
}
