// The payroll windows driven through their functions: what the definition window writes at 确定, the
// filter window's refusals and the report window's choice of output.
#include "support/CalledReport.h"
#include "PayrollFixture.h"

#include "core/mdlDAO.h"
#include "payroll/PAY_bb_Bar_Filter.h"
#include "payroll/PAY_bb_Filter.h"
#include "payroll/PAY_bb_Sort_Edit.h"
#include "payroll/PAY_hsbf.h"
#include "payroll/PAY_hsbf_Item_Edit.h"
#include "payroll/PAY_sjbd_Filter.h"
#include "payroll/store/PayrollFormula.h"
#include "support/LeavingEditors.h"
#include "support/Keys.h"
#include "support/OtherClient.h"

#include <QApplication>

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test starts from a fresh payroll book holding one staff member. That row is what the tests
// read back with value("01", ...) once a definition has been computed, so a new item's result
// shows up there.
class PayrollWindowsTest : public payrolltest::PayrollBookTest {
protected:
    void SetUp() override
    {
        PayrollBookTest::SetUp();
        addStaff(QStringLiteral("01"), QStringLiteral("车间"));
    }
    // The item dialog answers once with the name and type, then is cancelled.
    void scriptItemDialog(const QString& name, bool text = false)
    {
        // AddItems opens the item dialog again after an accepted entry, so two answers are needed:
        // one that confirms an item and one that ends the loop. Window changes made this way stay
        // in the window until Confirm.
        env.dialogs().expectModal(QStringLiteral("PAY_hsbf_Item_Edit"), [name, text](QDialog& d) {
            auto& editor = static_cast<PAY_hsbf_Item_Edit&>(d);
            editor.cmbName()->setEditText(name);
            // Button 1 is 文字. Left alone, the dialog's own default type applies, which the tests
            // below read back as 数值.
            if (text)
                editor.optNW(1)->setChecked(true);
            editor.Confirm();
            // Returning the dialog's own result, not a fixed Accepted, passes on whether Confirm
            // really took the entry. A refused name would not count as an added item.
            return editor.result();
        });
        env.dialogs().expectModal(QStringLiteral("PAY_hsbf_Item_Edit"), [](QDialog&) { return int(QDialog::Rejected); });
    }
};

// Covers both answers to the discard question. 否 must leave the list with its one new item; 是 must
// leave the book exactly as it was before the window opened.
TEST_F(PayrollWindowsTest, CancelAfterChangesLeavesTheBookAsItWas)
{
    const QStringList before = staffColumns();
    {
        // The window lives in its own block, so the comparisons after it run once its destructor
        // has finished and would also catch anything written on the way out.
        PAY_hsbf window;
        scriptItemDialog(QStringLiteral("奖金"));
        window.AddItems();
        EXPECT_EQ(window.lstItem()->count(), 1);
        EXPECT_FALSE(mdlDAO::FieldExists(QStringLiteral("zhiyuan"), QStringLiteral("奖金"))) << "nothing before 确定";
        // The expected text is a pattern: ^ and $ pin the whole message, while shorter patterns
        // elsewhere in these tests match just a part of it.
        env.dialogs().expectMsgBox(QStringLiteral("^真地要放弃所做的修改吗？$"), dialogs::vbNo);
        window.Cancel();
        EXPECT_EQ(window.lstItem()->count(), 1) << "No keeps the window and its changes";
        env.dialogs().expectMsgBox(QStringLiteral("^真地要放弃所做的修改吗？$"), dialogs::vbYes);
        window.Cancel();
    }
    EXPECT_EQ(staffColumns(), before);
    // Columns alone would miss a table created as a side effect, so the absence of this one is
    // checked as well.
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("GZIn Filter")));
}

// Follows one definition through 确定 to its three results: the item in the stored order, the
// formula text word for word, and the computed value in the staff row.
TEST_F(PayrollWindowsTest, ConfirmKeepsItemsTextsAndComputedValues)
{
    {
        PAY_hsbf window;
        scriptItemDialog(QStringLiteral("奖金"));
        window.AddItems();
        // The formula uses constants alone, so the expected value does not depend on other
        // columns: 100 + 0.5 gives 100.5 for staff 01.
        window.txtJS()->setPlainText(QStringLiteral("奖金 = 100 + 0.5"));
        env.dialogs().expectMsgBox(QStringLiteral("^工资项目或计算方法已经改变，\\n用新的定义计算工资数据吗？$"), dialogs::vbYes);
        window.Confirm();
        EXPECT_EQ(window.result(), int(QDialog::Accepted));
    }
    // An entry holds the name and the type together in one text, so the expectation is built with
    // EntryText, which keeps the test independent of how the two are joined.
    EXPECT_EQ(column(QStringLiteral("SELECT FieldName FROM [GZFld Order]")), QStringList({WageItems::EntryText({"奖金", "数值"})}));
    EXPECT_EQ(text(QStringLiteral("SELECT [Condition] FROM [GZ Condition]")), QStringLiteral("奖金 = 100 + 0.5"));
    EXPECT_EQ(value(QStringLiteral("01"), QStringLiteral("奖金")), QStringLiteral("100.5"));
}

// A run that fails must be all or nothing. The first formula line is valid and the second assigns
// to 工资, which is no defined item, so the fault appears after a line that could have been
// computed.
TEST_F(PayrollWindowsTest, AFailedRunKeepsTheWindowOpenOnTheFault)
{
    PAY_hsbf window;
    scriptItemDialog(QStringLiteral("奖金"));
    window.AddItems();
    window.txtJS()->setPlainText(QStringLiteral("奖金 = 1\n工资 = 2"));
    env.dialogs().expectMsgBox(QStringLiteral("用新的定义计算工资数据吗"), dialogs::vbYes);
    // Two boxes come in turn: the question whether to compute, answered yes, and then the fault
    // found by the run. Answering no would skip the run and never reach the fault.
    env.dialogs().expectMsgBox(QStringLiteral("^发现错误的项目名，请检查...$"), dialogs::vbOK);
    window.Confirm();
    EXPECT_NE(window.result(), int(QDialog::Accepted));
    // The faulty name itself is left selected in the formula box, so the operator can type over it
    // at once.
    EXPECT_EQ(window.txtJS()->textCursor().selectedText(), QStringLiteral("工资"));
    EXPECT_FALSE(mdlDAO::FieldExists(QStringLiteral("zhiyuan"), QStringLiteral("奖金"))) << "a failed run writes nothing";
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("GZFld Order")));

    // Mended, the next 确定 writes every change the window kept.
    window.txtJS()->setPlainText(QStringLiteral("奖金 = 1"));
    // The question comes again because the changes are still pending: the failed attempt must not
    // have marked them as stored.
    env.dialogs().expectMsgBox(QStringLiteral("用新的定义计算工资数据吗"), dialogs::vbYes);
    window.Confirm();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(value(QStringLiteral("01"), QStringLiteral("奖金")), QStringLiteral("1"));
}

// While the window is open with changes in it, another operator's save goes on at once; 确定 then
// stores what was typed. Its boxes and questions come outside any transaction.
TEST_F(PayrollWindowsTest, AnotherOperatorSavesWhileTheWindowIsOpenAndConfirmStoresWhatWasTyped)
{
    PAY_hsbf window;
    scriptItemDialog(QStringLiteral("奖金"));
    window.AddItems();
    window.txtJS()->setPlainText(QStringLiteral("奖金 = 7"));
    // Level 0 with unsaved changes in the window shows that edits are held in memory and not in an
    // open transaction, which could keep the other client waiting.
    EXPECT_EQ(mdlDAO::workspace().transactionLevel(), 0);
    testsupport::OtherClient other(mdlDAO::AcctBook()->name());
    EXPECT_TRUE(other.SavesAtOnce(QStringLiteral("UPDATE zhiyuan SET 职员姓名 = '张三' WHERE 职员代码 = '01'")));
    env.dialogs().expectMsgBox(QStringLiteral("用新的定义计算工资数据吗"), dialogs::vbYes);
    window.Confirm();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(value(QStringLiteral("01"), QStringLiteral("奖金")), QStringLiteral("7"));
    // Both writes must survive. Confirm fills the new 奖金 column of the same staff row and must not
    // put back the name as it stood when the window opened.
    EXPECT_EQ(text(QStringLiteral("SELECT 职员姓名 FROM zhiyuan WHERE 职员代码 = '01'")), QStringLiteral("张三"));
    // A message box shown inside a transaction would hold its locks for as long as the operator
    // takes to answer, so every recorded box is checked.
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
}

// Another operator's definition stored after the window loaded the items refuses this one's 确定:
// nothing of it is written, the other's items stay, and the window stays open.
TEST_F(PayrollWindowsTest, ConfirmOverFormulaTextsAnotherOperatorSavedIsRefusedAndWritesNothing)
{
    PAY_hsbf window;
    window.txtJS()->setPlainText(QStringLiteral("奖金 = 1"));
    testsupport::OtherClient other(mdlDAO::AcctBook()->name());
    // The table does not exist when the window loads, so the window starts from no stored text at
    // all. The conflict check has to treat a text that has appeared since then as a change too.
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [GZ Condition] ([Condition] MEMO)"));
    ASSERT_TRUE(other.SavesAtOnce(QStringLiteral("INSERT INTO [GZ Condition] ([Condition]) VALUES ('奖金 = 2')")));
    // Answering no skips the computation but not the storing, so the conflict is met by the write
    // itself and not by a formula run.
    env.dialogs().expectMsgBox(QStringLiteral("用新的定义计算工资数据吗"), dialogs::vbNo);
    env.dialogs().expectMsgBox(QStringLiteral("^计算方法已被其他用户修改，请重新打开核算办法后再修改！$"), dialogs::vbOK);
    window.Confirm();
    EXPECT_NE(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(column(QStringLiteral("SELECT [Condition] FROM [GZ Condition]")), QStringList{QStringLiteral("奖金 = 2")});
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("GZConditionB"))) << "nothing of the window's is written";
}

// Both windows load the same empty item list before either one saves. The first then stores 奖金,
// which makes the list the second window loaded out of date.
TEST_F(PayrollWindowsTest, ConfirmOverItemsAnotherOperatorChangedIsRefusedAndWritesNothing)
{
    PAY_hsbf first;
    PAY_hsbf second;
    scriptItemDialog(QStringLiteral("奖金"));
    first.AddItems();
    // With the answer no, the definition is still stored and the window accepted; just the wages
    // are not computed. That is enough to make the second window's copy stale.
    env.dialogs().expectMsgBox(QStringLiteral("用新的定义计算工资数据吗"), dialogs::vbNo);
    first.Confirm();
    ASSERT_EQ(first.result(), int(QDialog::Accepted));

    scriptItemDialog(QStringLiteral("津贴"));
    second.AddItems();
    env.dialogs().expectMsgBox(QStringLiteral("用新的定义计算工资数据吗"), dialogs::vbNo);
    env.dialogs().expectMsgBox(QStringLiteral("^工资项目已被其他用户修改，请重新打开核算办法后再修改！$"), dialogs::vbOK);
    second.Confirm();
    EXPECT_NE(second.result(), int(QDialog::Accepted));
    // The refusal has to come before the staff table is altered, or a 津贴 column would remain that
    // no stored item refers to.
    EXPECT_FALSE(mdlDAO::FieldExists(QStringLiteral("zhiyuan"), QStringLiteral("津贴")));
    EXPECT_EQ(column(QStringLiteral("SELECT FieldName FROM [GZFld Order]")), QStringList({WageItems::EntryText({"奖金", "数值"})}));
}

// The limit counts a line break as two characters, so the text is built to have breaks on both
// sides of the cut. A paste is cut to fit and reported, not dropped as a whole.
TEST_F(PayrollWindowsTest, TheFormulaBoxTakesNoMoreThanARunAccepts)
{
    PAY_hsbf window;
    QPlainTextEdit* box = window.txtJS();
    // Counted as the run counts: each line break is two characters there.
    const QString start = QStringLiteral("奖金 = 1\n") + QString(PayrollFormula::kMaxFormulaLength - 20, u' ');
    box->setPlainText(start);
    // setPlainText leaves the cursor at the start, and insertPlainText works at the cursor, so
    // without this move the pasted text would land in front of the formula.
    box->moveCursor(QTextCursor::End);
    env.dialogs().expectMsgBox(QStringLiteral("^计算方法最多20000个字符，超出的部分没有输入。$"), dialogs::vbOK);
    box->insertPlainText(QStringLiteral("+ 2\n+ 3\n+ 4\n+ 5\n+ 6"));
    // The start counts as 8 + 19980 = 19988, which leaves room for 12. "+ 2" and its break take 5,
    // "+ 3" and its break another 5, and "+ " the last 2, so the rest is cut off.
    EXPECT_EQ(box->toPlainText(), start + QStringLiteral("+ 2\n+ 3\n+ "));
    const QString text = box->toPlainText();
    // The box holds 19997 characters with 3 line breaks, and 19997 + 3 is exactly 20000.
    EXPECT_EQ(text.size() + text.count(u'\n'), PayrollFormula::kMaxFormulaLength);
    // At the limit a typed key is refused; deleting still works.
    env.dialogs().expectMsgBox(QStringLiteral("超出的部分没有输入"), dialogs::vbOK);
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(box->toPlainText(), text);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->toPlainText(), text.chopped(1));
    // One box for the cut paste and one for the refused key. The backspace must raise none.
    EXPECT_EQ(env.dialogs().recorded().size(), 2);
}

// Checks the item dialog's refusals against the window's unsaved list: 部门 has been added but not
// stored, and it still counts as defined.
TEST_F(PayrollWindowsTest, ItemDialogRefusesDuplicatesAndLongNames)
{
    PAY_hsbf window;
    scriptItemDialog(QStringLiteral("部门"));
    window.AddItems();
    // 部门 is a base item and carries no type of its own, so its type stays empty, unlike the 数值 of
    // an item the operator names.
    EXPECT_EQ(window.Items().front().type, QString());
    env.dialogs().expectModal(QStringLiteral("PAY_hsbf_Item_Edit"), [](QDialog& d) {
        auto& editor = static_cast<PAY_hsbf_Item_Edit&>(d);
        // Seven Chinese characters count as 14 against the limit of 12, one character more than
        // the six allowed.
        editor.cmbName()->setEditText(QStringLiteral("七个汉字的名称"));
        editor.Confirm();
        editor.cmbName()->setEditText(QStringLiteral("部门"));
        EXPECT_FALSE(editor.optNW(0)->isEnabled());
        editor.Confirm();
        return editor.result();
    });
    // Both refusals happen inside one opening of the dialog, which stays usable after the first.
    // They are expected in the order of the two Confirm calls: length first, then duplicate.
    env.dialogs().expectMsgBox(QStringLiteral("^项目名称不能超过12个字符或6个汉字！$"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^工资项目已经定义！$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("PAY_hsbf_Item_Edit"), [](QDialog&) { return int(QDialog::Rejected); });
    window.AddItems();
    EXPECT_EQ(window.lstItem()->count(), 1);
}

// Enter walks the item dialog from the name through the type to the button and confirms nothing.
TEST_F(PayrollWindowsTest, EnterInTheItemDialogMovesOnAndPressesNoButton)
{
    PAY_hsbf_Item_Edit editor;
    // The focus checks below need a window that is shown and active, since focusWidget() reports
    // nothing for a window without focus.
    testsupport::showActive(&editor);
    editor.cmbName()->setFocus();
    testsupport::typeOnFocus(QStringLiteral("jt"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.optNW(0));
    // An arrow key inside a radio group both moves the focus and checks the button it reaches, so
    // the next Enter leaves from 文字.
    testsupport::keyOnFocus(Qt::Key_Right); // 文字
    EXPECT_TRUE(editor.optNW(1)->isChecked());
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.cmdAC());
    EXPECT_TRUE(editor.isVisible());
    // Result 0 with the dialog still visible means it was neither confirmed nor closed. Enter
    // would otherwise press a dialog's default button.
    EXPECT_EQ(editor.result(), 0);
    // A base item has no type to choose: Enter goes straight to the button.
    editor.cmbName()->setFocus();
    editor.cmbName()->setEditText(QStringLiteral("部门")); // an input method's text
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.cmdAC());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(PayrollWindowsTest, EnterInTheSorterNameMovesToTheMainKeyAndSavesNothing)
{
    defineItems({{QStringLiteral("部门"), {}}});
    PAY_bb_Sort_Edit editor(true, {});
    testsupport::showActive(&editor);
    editor.cmbKeyWord(0)->setCurrentIndex(1);
    // Setting the index in code does not emit activated, the signal a user's choice sends, so the
    // test emits it by hand to run the window's reaction.
    emit editor.cmbKeyWord(0)->activated(1);
    editor.txtSortName()->setFocus();
    testsupport::typeOnFocus(QStringLiteral("bybm"));
    // Without an enabled 确定 the test would prove little, because Enter could not have pressed it
    // anyway.
    ASSERT_TRUE(editor.cmdOK()->isEnabled());
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.cmbKeyWord(0));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(mdlDAO::RecordExists(QStringLiteral("GZOut Sort"), QStringLiteral("1=1")));
}

TEST_F(PayrollWindowsTest, EnterInTheFilterEditorLeadsFromTheNameThroughTheItemsToConfirm)
{
    defineItems({{QStringLiteral("奖金"), WageItems::kNumber}});
    PAY_sjbd_Filter_Edit editor(true, {});
    testsupport::showActive(&editor);
    editor.txtName()->setFocus();
    testsupport::typeOnFocus(QStringLiteral("rc"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.lstXM());
    testsupport::keyOnFocus(Qt::Key_Space); // chooses the current item
    testsupport::keyOnFocus(Qt::Key_Return);
    auto* ok = qobject_cast<QPushButton*>(QApplication::focusWidget());
    // The cast gives null when the focus is on anything but a push button, so this stops the test
    // before the pointer is used.
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("确定"));
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(PayrollWindowsTest, EnterWalksThePaySlipRangesOnToThePreviewButton)
{
    PAY_bb_Bar_Filter window;
    testsupport::showActive(&window);
    window.txtDepartment1()->setFocus();
    // Each pair holds the text for the box that has the focus and the widget Enter must lead to.
    // The typing goes wherever the focus is, so each step depends on the one before it.
    const std::pair<const char*, QWidget*> chain[] = {
        {"01", window.txtDepartment2()}, {"09", window.txtOfficeClerk1()}, {"001", window.txtOfficeClerk2()},
        {"099", window.findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"))}};
    for (const auto& [typed, next] : chain) {
        testsupport::typeOnFocus(QString::fromLatin1(typed));
        testsupport::keyOnFocus(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << typed;
    }
    EXPECT_EQ(window.txtOfficeClerk2()->text(), QStringLiteral("099"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

// A filter that has no items chosen cannot be used for entry. Confirm says so and opens that
// filter's editor at once; cancelling the editor leaves the window without a data source.
TEST_F(PayrollWindowsTest, FilterThatShowsNothingOpensItsEditor)
{
    defineItems({{QStringLiteral("奖金"), WageItems::kNumber}});
    PAY_sjbd_Filter window;
    ASSERT_EQ(window.lstFilter()->count(), 2);
    EXPECT_FALSE(window.cmdACD(1)->isEnabled());
    // The first row allows neither change. On the second, button 1 becomes available while button
    // 2 stays disabled.
    window.lstFilter()->setCurrentRow(1);
    EXPECT_TRUE(window.cmdACD(1)->isEnabled());
    EXPECT_FALSE(window.cmdACD(2)->isEnabled());
    env.dialogs().expectMsgBox(QStringLiteral("^您还没有选择工资项目，\\n无法用当前过滤器进行录入！$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("PAY_sjbd_Filter_Edit"), [](QDialog&) { return int(QDialog::Rejected); });
    window.Confirm();
    EXPECT_TRUE(window.DataSource().isEmpty());
}

TEST_F(PayrollWindowsTest, ReportKindChoosesTheEntryAndTheSorterFrame)
{
    defineItems({{QStringLiteral("奖金"), WageItems::kNumber}});
    PAY_bb_Filter window;
    window.setReportKind(4003);
    EXPECT_EQ(window.lstReportName()->currentRow(), 2);
    EXPECT_FALSE(window.cmbSort()->parentWidget()->isEnabled());
    // A kind that is not on the list falls back to 4001 and its row 0, so a caller passing a wrong
    // number still gets a valid choice. 4003 stands for row 2.
    window.setReportKind(17);
    EXPECT_EQ(window.ReportKind(), 4001);
    EXPECT_EQ(window.lstReportName()->currentRow(), 0);
    env.dialogs().expectMsgBox(QStringLiteral("^您还没有选择欲输出的工资项目！$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("PAY_bb_Filter_Edit"), [](QDialog&) { return int(QDialog::Rejected); });
    window.Confirm();
}

TEST_F(PayrollWindowsTest, SheetAndSummaryAreTitledByTheirOwnNames)
{
    defineItems({{QStringLiteral("奖金"), WageItems::kNumber}});
    // Ticks 奖金 for every report row, so Confirm finds an item to print and goes on to the report
    // instead of opening the editor as in the test above.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Report] SET 奖金 = True"));
    // The sheet is renamed to show that its title comes from the stored name: 车间工资表 gives 车间工资表输出,
    // while the summary keeps the title of its own row.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Report] SET ReportName = '车间工资表' WHERE ReportName = '工资发放表'"));
    const struct {
        int kind;
        const char* row;
        const char* title;
    } cases[] = {{4002, "LaboragePutout", "车间工资表输出"}, {4003, "LaborageCount", "工资汇总表输出"}};
    for (const auto& c : cases) {
        PAY_bb_Filter window;
        window.setReportKind(c.kind);
        QString called;
        env.dialogs().expectModal(QStringLiteral("PUB_Report"), [&called](QDialog&) {
            // The call is read while the report window is up, then compared after Confirm returns,
            // as report row and title joined by a bar.
            called = testsupport::CalledReportAndTitle();
            return int(QDialog::Rejected);
        });
        window.Confirm();
        EXPECT_EQ(called, QString::fromUtf8(c.row) + u'|' + QString::fromUtf8(c.title));
    }
}

// The list's delete and the editor's save of a sorter another window changed since: a 提示 warning,
// the stored sorter kept.
TEST_F(PayrollWindowsTest, ASorterChangedSinceItWasListedIsNeitherDeletedNorWrittenOver)
{
    defineItems({{QStringLiteral("部门"), {}}, {QStringLiteral("奖金"), WageItems::kNumber}});
    // The list's first entry stands for no sorter.
    addSorter(QStringLiteral("(无)"), QStringLiteral("(无)"), QStringLiteral("(无)"));
    testsupport::InsertRow(QStringLiteral("GZOut Sort"), {{"SortName", "按部门"}, {"FirstKey", "部门"}, {"SecondKey", "(无)"},
                                                          {"ThirdKey", "(无)"}, {"FirstWay", true}, {"SecondWay", true},
                                                          {"ThirdWay", true}, {"CollectFirst", 1}});
    PAY_bb_Filter window;
    ASSERT_EQ(window.cmbSort()->findText(QStringLiteral("按部门")), 1);
    // The list and the editor both load the sorter before the UPDATE that follows, so each holds
    // an outdated copy when it tries to write.
    PAY_bb_Sort_Edit editor(false, QStringLiteral("按部门"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [GZOut Sort] SET SecondKey = '奖金'"));

    window.cmbSort()->setCurrentIndex(1);
    env.dialogs().expectMsgBox(QStringLiteral("^您真的要删除排序器【按部门】吗？$"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    window.cmdACD(2)->click();
    // Gives the editor a real change to save. If the refusal failed, the stored CollectFirst would
    // no longer be 1.
    editor.chkCollectFirst()->setChecked(false);
    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    editor.cmdOK()->click();
    EXPECT_NE(editor.result(), int(QDialog::Accepted));
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_TRUE(box.icon == dialogs::vbExclamation) << box.text.toStdString();
    EXPECT_EQ(window.cmbSort()->count(), 2);
    // 奖金 is the other window's change and 1 the untouched CollectFirst: neither the delete nor the
    // save got through.
    EXPECT_EQ(text(QStringLiteral("SELECT SortName & '/' & SecondKey & '/' & CollectFirst FROM [GZOut Sort] WHERE SortName = '按部门'")),
              QStringLiteral("按部门/奖金/1"));
}

TEST_F(PayrollWindowsTest, SorterKeysMayNotRepeat)
{
    defineItems({{QStringLiteral("部门"), {}}, {QStringLiteral("奖金"), WageItems::kNumber}});
    PAY_bb_Sort_Edit editor(true, {});
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    // The keys open up in order: the second is available once the first is chosen, and the third
    // waits for the second.
    EXPECT_FALSE(editor.cmbKeyWord(1)->isEnabled());
    editor.txtSortName()->setText(QStringLiteral("按部门"));
    editor.cmbKeyWord(0)->setCurrentIndex(1);
    emit editor.cmbKeyWord(0)->activated(1);
    EXPECT_TRUE(editor.cmdOK()->isEnabled());
    EXPECT_TRUE(editor.cmbKeyWord(1)->isEnabled());
    EXPECT_FALSE(editor.cmbKeyWord(2)->isEnabled());
    env.dialogs().expectMsgBox(QStringLiteral("^关键字不可以相同！$"), dialogs::vbOK);
    // Index 1 is 部门, the same entry as in the first key. The repeated choice is refused and the
    // box put back to (无), which is also how the second key is then stored.
    editor.cmbKeyWord(1)->setCurrentIndex(1);
    emit editor.cmbKeyWord(1)->activated(1);
    EXPECT_EQ(editor.cmbKeyWord(1)->currentText(), QStringLiteral("(无)"));
    editor.chkCollectFirst()->setChecked(true);
    editor.Confirm();
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    EXPECT_EQ(text(QStringLiteral("SELECT FirstKey & '/' & SecondKey & '/' & CollectFirst FROM [GZOut Sort]")),
              QStringLiteral("部门/(无)/1"));
}

// The payroll editors left with typing ask as every editing window does; what they hand over shows in
// the window that opened them, the sorter in the book.
TEST_F(PayrollWindowsTest, EveryWayOutOfAChangedPayrollEditorAsks)
{
    defineItems({{QStringLiteral("部门"), {}}, {QStringLiteral("奖金"), WageItems::kNumber}});
    addSorter(QStringLiteral("(无)"), QStringLiteral("(无)"), QStringLiteral("(无)"));
    testsupport::InsertRow(QStringLiteral("GZOut Sort"), {{"SortName", "按部门"}, {"FirstKey", "部门"}, {"SecondKey", "(无)"},
                                                          {"ThirdKey", "(无)"}, {"FirstWay", true}, {"SecondWay", true},
                                                          {"ThirdWay", true}, {"CollectFirst", 1}});
    PAY_hsbf definition;
    PAY_bb_Filter output;
    // With no match, value(0) is a null pointer and the row comes out as -1, which the assertion
    // after it catches before the index is used.
    const int bonus = int(definition.lstItem()->row(definition.lstItem()->findItems(QStringLiteral("奖金"), Qt::MatchContains).value(0)));
    ASSERT_GE(bonus, 0);
    // Each entry gives the dialog's name, how to open it, the field to type in, the text, and a
    // test whether the text arrived. The opener selects its row afresh because it runs once for
    // each way out.
    const testsupport::LeavingEditor editors[] = {
        {"PAY_hsbf_Item_Edit",
         [&] {
             definition.lstItem()->setCurrentRow(bonus);
             definition.cmdACD(1)->click();
         },
         [](QDialog& e) { return static_cast<PAY_hsbf_Item_Edit&>(e).cmbName()->lineEdit(); }, "Bonus",
         [&](const QString& t) { return definition.lstItem()->item(bonus)->text().contains(t); }},
        {"PAY_bb_Sort_Edit",
         [&] {
             output.cmbSort()->setCurrentIndex(1);
             output.cmdACD(1)->click();
         },
         [](QDialog& e) { return static_cast<PAY_bb_Sort_Edit&>(e).txtSortName(); }, "ByDept",
         [](const QString& t) { return mdlDAO::RecordExists(QStringLiteral("GZOut Sort"), QStringLiteral("SortName = ") + mdlDAO::QuoteSql(t)); }},
    };
    for (const auto& e : editors)
        testsupport::CheckEveryWayOut(env, e);
}

} // namespace
