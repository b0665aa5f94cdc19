// The contract windows driven through their functions: the register's rows, filter and delete, the
// picker, the category editor and the contract document's save, finish and moves.
#include "ContractFixture.h"

#include "contracts/CON_choose.h"
#include "contracts/CON_search.h"
#include "contracts/CON_table_add.h"
#include "contracts/CON_table_show.h"
#include "contracts/CON_type_add.h"
#include "contracts/CON_type_show.h"
#include "contracts/store/ContractRegister.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "support/Keys.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/AmountBox.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <functional>

namespace {

using namespace ContractRegister;
using contracttest::ContractBookTest;

// Helpers for reading the register's rows. A contract's row carries its code in ColContractCode,
// while its line rows and the total row leave that column empty.
class ContractWindowsTest : public ContractBookTest {
protected:
    // Understands the keys "name" and "other"; a different key is ignored without notice.
    static Filter yearFilter(const QVariantMap& changes = {})
    {
        Filter f;
        f.strYear = QStringLiteral("2024");
        f.strName = changes.value(QStringLiteral("name")).toString();
        // Set only on request, so that without it the filter keeps its own default. A party in the
        // filter also makes the register add a total row.
        if (changes.contains(QStringLiteral("other")))
            f.strOther = changes.value(QStringLiteral("other")).toString();
        return f;
    }
    // The pointer leads into the vector passed in, so that vector has to outlive its use. A code
    // that is not listed gives null.
    static const QStringList* rowOf(const std::vector<QStringList>& rows, const QString& code)
    {
        for (const QStringList& row : rows)
            if (row[ColContractCode] == code)
                return &row;
        return nullptr;
    }
    // Line rows show up as empty strings, so the result tells the order of contracts and how many
    // lines follow each: A, "", "", B is A with two lines, then B.
    static QStringList codes(const std::vector<QStringList>& rows)
    {
        QStringList out;
        for (const QStringList& row : rows)
            out << row[ColContractCode];
        return out;
    }
};

// ---------------------------------------------------------------- register rows

TEST_F(ContractWindowsTest, NotInvoicedIsMeasuredAgainstTheFinalPriceOnceSettled)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"),
                {{QStringLiteral("final"), QStringLiteral("120.00")}, {QStringLiteral("Total"), QStringLiteral("100.00")}});
    addContract(QStringLiteral("B"), QStringLiteral("销售"), {{QStringLiteral("Total"), QStringLiteral("100.00")}});
    addCash(QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("100.00"), QString());
    addCash(QStringLiteral("B"), QStringLiteral("2024-3-5"), QStringLiteral("100.00"), QString());

    const auto rows = Rows(yearFilter());
    // rowOf may return null, and the lines below dereference it.
    ASSERT_TRUE(rowOf(rows, QStringLiteral("A")) && rowOf(rows, QStringLiteral("B")));
    // 120.00 final less 100.00 invoiced gives 20.00; measured against the total it would be
    // nothing.
    EXPECT_EQ(rowOf(rows, QStringLiteral("A"))->at(ColNotInvoiced), QStringLiteral("20.00"));
    EXPECT_EQ(rowOf(rows, QStringLiteral("A"))->at(ColFinal), QStringLiteral("120.00"));
    // 100.00 total less 100.00 invoiced is zero, which the register shows as an empty cell.
    EXPECT_EQ(rowOf(rows, QStringLiteral("B"))->at(ColNotInvoiced), QString());
    EXPECT_EQ(rowOf(rows, QStringLiteral("B"))->at(ColFinal), QString());
}

TEST_F(ContractWindowsTest, EachContractIsFollowedByItsLinesInDateOrder)
{
    addCategory(QStringLiteral("采购"), 1);
    addContract(QStringLiteral("A"), QStringLiteral("采购"));
    addContract(QStringLiteral("B"), QStringLiteral("采购"));
    // For a contract of kind 1 the first amount, the debit, is a payment.
    addCash(QStringLiteral("A"), QStringLiteral("2024-10-1"), QStringLiteral("5.00"), QString());
    addContractVoucher(QStringLiteral("A"), 9, QString(), QStringLiteral("8.00"));

    const auto rows = Rows(yearFilter());
    // Two contracts and the two lines of A; B has none.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(codes(rows), (QStringList{QStringLiteral("A"), QString(), QString(), QStringLiteral("B")}));
    // A line row names its contract in ColCode, which is how an action started from a line can
    // find the contract.
    EXPECT_EQ(rows[1][ColCode], QStringLiteral("A"));
    // The voucher of March comes before the October line; a payable credit is invoiced.
    EXPECT_EQ(rows[1][ColVoucher], QStringLiteral("2024年第3期 记-9"));
    EXPECT_EQ(rows[1][ColInvoiced], QStringLiteral("8.00"));
    // Compared as text, 2024-10-1 would come before a date in 2024-3, because "1" sorts before
    // "3". Finding the October line second shows that real dates are compared.
    EXPECT_EQ(rows[2][ColPaid], QStringLiteral("5.00"));
    // The settled amount goes to the paid or the received column according to the kind, and the
    // other one stays empty.
    EXPECT_EQ(rows[2][ColReceived], QString());
}

TEST_F(ContractWindowsTest, FiltersMatchTheYearTheNameLiterallyAndThePartyWithATotal)
{
    addCategory(QStringLiteral("销售"), 0);
    // The two names differ in one character. If the * typed in the filter worked as a wildcard,
    // 满十减 would be found as well.
    addContract(QStringLiteral("A"), QStringLiteral("销售"),
                {{QStringLiteral("name"), QStringLiteral("满*减")}, {QStringLiteral("Total"), QStringLiteral("100.00")}});
    addContract(QStringLiteral("B"), QStringLiteral("销售"),
                {{QStringLiteral("name"), QStringLiteral("满十减")}, {QStringLiteral("Total"), QStringLiteral("50.00")}});
    // C lies one day outside the year, and D names a category that does not exist.
    addContract(QStringLiteral("C"), QStringLiteral("销售"), {{QStringLiteral("writedate"), QStringLiteral("2023-12-31")}});
    addContract(QStringLiteral("D"), QStringLiteral("无此类别"));
    addCash(QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("30.00"), QString());

    EXPECT_EQ(codes(Rows(yearFilter({{QStringLiteral("name"), QStringLiteral("*")}}))),
              (QStringList{QStringLiteral("A"), QString()}));
    // D is counted but, without its category, not listed.
    EXPECT_EQ(Count(yearFilter()), 3);
    EXPECT_EQ(codes(Rows(yearFilter())), (QStringList{QStringLiteral("A"), QString(), QStringLiteral("B")}));

    const auto withParty = Rows(yearFilter({{QStringLiteral("other"), QStringLiteral("甲")}}));
    // A, its line, B and the total row.
    ASSERT_EQ(withParty.size(), 4u);
    EXPECT_EQ(withParty.back()[ColDate], QStringLiteral("合计:"));
    // 100.00 of A and 50.00 of B.
    EXPECT_EQ(withParty.back()[ColTotal], QStringLiteral("150.00"));
    // The line's 30.00 is already in A's invoiced figure: only contract rows are summed.
    EXPECT_EQ(withParty.back()[ColInvoiced], QStringLiteral("30.00"));
    // Takes no filter, so the year of C appears too.
    EXPECT_EQ(Years(), (QStringList{QStringLiteral("2023"), QStringLiteral("2024")}));
}

TEST_F(ContractWindowsTest, RegisterDeletesOnlyAContractWithNothingExecuted)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"));
    addContract(QStringLiteral("B"), QStringLiteral("销售"));
    addCash(QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("1.00"), QString());
    CON_table_show window;
    // The filter has to be in place before iniGrid, which fills the grid from it.
    window.filter = yearFilter();
    window.iniGrid();
    // Contracts are counted, not rows: the grid has three rows, A, A's line and B.
    EXPECT_EQ(window.Label2->text(), QStringLiteral("合同张数:2"));

    // From A's line row the question names A, and A has lines.
    window.Grid1->setRow(2);
    // The expected texts are regular expressions, so the brackets and the question mark are
    // escaped. They are queued in the order the window will ask: first the question, then the
    // refusal.
    env.dialogs().expectMsgBox(QStringLiteral("^您确定要删除合同\\[A\\]吗\\?$"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^该合同已执行，不能删除！$"), dialogs::vbOK);
    window.deleteContract();

    // The refused delete has left the rows as they were, so B is still in row 3.
    window.Grid1->setRow(3);
    env.dialogs().expectMsgBox(QStringLiteral("删除合同\\[B\\]"), dialogs::vbYes);
    window.deleteContract();
    EXPECT_EQ(column(QStringLiteral("SELECT code FROM CON_table")), QStringList{QStringLiteral("A")});
    // The count goes from 2 to 1, so the window is refreshed after a delete that succeeded.
    EXPECT_EQ(window.Label2->text(), QStringLiteral("合同张数:1"));
}

TEST_F(ContractWindowsTest, ExportCopiesTheVisibleColumnsWithTheTotalRow)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"), {{QStringLiteral("Total"), QStringLiteral("10.00")}});
    CON_table_show window;
    // Filtering by party is what brings the total row into the export.
    window.filter = yearFilter({{QStringLiteral("other"), QStringLiteral("甲")}});
    window.iniGrid();
    // Fills the temporary table and returns the list of its fields, headed by the captions of the
    // visible columns.
    const QString fields = window.New_lsb();
    EXPECT_TRUE(fields.startsWith(QStringLiteral("[登记日期],[结束],[合同编号]"))) << fields.toStdString();
    // Val makes the order numeric, so that a row 10 would follow row 9. The second row has no
    // contract code and is the total.
    EXPECT_EQ(column(QStringLiteral("SELECT [合同编号] & '|' & [合同总额] FROM [KV Temp] ORDER BY Val([Order ID])")),
              (QStringList{QStringLiteral("A|10.00"), QStringLiteral("|10.00")}));
}

// ---------------------------------------------------------------- picker

TEST_F(ContractWindowsTest, PickerOffersOpenContractsOfTheAccountsKindAndReturnsTheCode)
{
    // The wlsx value of the account decides which kind of contract the picker offers: 应收账款 gives
    // kind 0, 应付账款 kind 1.
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("wlsx"), QStringLiteral("应收账款")}});
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("wlsx"), QStringLiteral("应付账款")}});
    addCategory(QStringLiteral("销售"), 0);
    addCategory(QStringLiteral("采购"), 1);
    addContract(QStringLiteral("S2"), QStringLiteral("销售"), {{QStringLiteral("writedate"), QStringLiteral("2024-3-9")}});
    addContract(QStringLiteral("S1"), QStringLiteral("销售"), {{QStringLiteral("writedate"), QStringLiteral("2024-3-10")}});
    // S0 is finished and P1 is of the other kind; both have to be missing from the list for
    // account 1122.
    addContract(QStringLiteral("S0"), QStringLiteral("销售"), {{QStringLiteral("isno"), -1}});
    addContract(QStringLiteral("P1"), QStringLiteral("采购"));

    const struct {
        const char* account;
        const char* category;
    } cases[] = {{"1122", "销售"}, {"", "销售"}, {"9999", "销售"}, {"2202", "采购"}};
    // An empty account and the unknown 9999 both fall back to the receivable kind, so the picker
    // still has something to offer.
    for (const auto& c : cases) {
        CON_choose picker;
        // The account has to be set before Load, which picks the categories by it.
        picker.strKjkm = QString::fromLatin1(c.account);
        picker.Load();
        EXPECT_EQ(picker.cmbType->count(), 1) << c.account;
        EXPECT_EQ(picker.cmbType->currentText(), QString::fromUtf8(c.category)) << c.account;
    }

    CON_choose picker;
    picker.strKjkm = QStringLiteral("1122");
    picker.Load();
    // The heading row plus S2 and S1.
    ASSERT_EQ(picker.Grid1->Rows(), 3);
    // By registration date as a date: 3-9 before 3-10.
    EXPECT_EQ(picker.Grid1->TextMatrix(1, 1), QStringLiteral("S2"));
    picker.Grid1->setRow(2);
    // The result is a global shared by the pickers. Clearing it first ensures that the value
    // checked below comes from this choice, and clearing it at the end keeps it from the tests
    // that follow.
    mdlGlobal::gstrPickResult.clear();
    EXPECT_TRUE(picker.chooseCurrent());
    EXPECT_EQ(mdlGlobal::gstrPickResult, QStringLiteral("S1"));
    mdlGlobal::gstrPickResult.clear();
}

TEST_F(ContractWindowsTest, PickerWithoutCategoriesChoosesNothing)
{
    CON_choose picker;
    picker.Load();
    EXPECT_EQ(picker.cmbType->count(), 0);
    mdlGlobal::gstrPickResult.clear();
    // With no category there is no row to take, so the call returns false and leaves the global
    // result empty.
    EXPECT_FALSE(picker.chooseCurrent());
    EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty());
}

// ---------------------------------------------------------------- categories

TEST_F(ContractWindowsTest, RenamingACategoryInUseCarriesTheTrimmedNameAndKeepsTheKind)
{
    addCategory(QStringLiteral("销售"), 0);
    addCategory(QStringLiteral("采购"), 1);
    // isno -1 marks the contract as finished. It still counts as a use of the category, both for
    // the locked kind and for the delete.
    addContract(QStringLiteral("A"), QStringLiteral("销售"), {{QStringLiteral("isno"), -1}});

    CON_type_add editor;
    // oldName set before Load opens the editor on an existing category; left empty, it adds a new
    // one.
    editor.oldName = QStringLiteral("销售");
    editor.Load();
    // Contracts already rely on the kind, so it cannot be changed while the category is in use.
    EXPECT_FALSE(editor.cmbType->isEnabled());
    // The name of the other category, so the rename would leave two with one name.
    editor.txtName->setText(QStringLiteral("采购"));
    env.dialogs().expectMsgBox(QStringLiteral("^名称已存在！$"), dialogs::vbOK);
    EXPECT_FALSE(editor.cmdOKClick());

    // The refused attempt leaves the editor usable. The blanks around the name are cut off before
    // it is stored.
    editor.txtName->setText(QStringLiteral("  工程销售 "));
    EXPECT_TRUE(editor.cmdOKClick());
    // Contracts refer to their category by name, so a rename that did not reach CON_table would
    // leave A without a category and out of the register.
    EXPECT_EQ(column(QStringLiteral("SELECT typename FROM CON_table")), QStringList{QStringLiteral("工程销售")});
    EXPECT_EQ(text(QStringLiteral("SELECT type FROM CON_type WHERE ty_name='工程销售'")), QStringLiteral("0"));

    // Used only by a finished contract, it still cannot be deleted.
    CON_type_show list;
    list.Grid1->setRow(1);
    // The delete acts on the current row, so make sure that row 1 really is the renamed category.
    ASSERT_EQ(list.Grid1->TextMatrix(1, 0), QStringLiteral("工程销售"));
    env.dialogs().expectMsgBox(QStringLiteral("^您确定要删除\\[工程销售\\]吗\\?$"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^该类别已经引用，不能删除！$"), dialogs::vbOK);
    list.deleteClick();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CON_type")), QStringLiteral("2"));
}

TEST_F(ContractWindowsTest, AddingCategoriesNeedsAKindAndStaysOpenForTheNext)
{
    CON_type_add editor;
    editor.Load();
    editor.txtName->setText(QStringLiteral("租赁"));
    // The button follows the name alone; the missing kind is found on the click.
    EXPECT_TRUE(editor.cmdOK->isEnabled());
    env.dialogs().expectMsgBox(QStringLiteral("^请选择合同类型！$"), dialogs::vbOK);
    EXPECT_FALSE(editor.cmdOKClick());
    // The index in the list is the value stored in type, here 1.
    editor.cmbType->setCurrentIndex(1);
    EXPECT_TRUE(editor.cmdOKClick());
    // After an add the name is cleared, which disables the button again, but the kind stays for
    // the next category.
    EXPECT_TRUE(editor.txtName->text().isEmpty());
    EXPECT_FALSE(editor.cmdOK->isEnabled());
    EXPECT_EQ(editor.cmbType->currentIndex(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT ty_name & '|' & type FROM CON_type")), QStringLiteral("租赁|1"));
}

// Enter in the name moves to the account and opens no picker, as a key press reaches the window.
TEST_F(ContractWindowsTest, EnterInTheCategoryNameOnlyMovesToTheAccount)
{
    // Created through the registry by name, so the cast below holds only while that name stands
    // for this class.
    const std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("CON_type_add"));
    ASSERT_TRUE(form);
    auto& editor = static_cast<CON_type_add&>(*form);
    testsupport::showActive(&editor);
    editor.txtName->setFocus();
    // A name in the box enables the OK button. In a QDialog, Enter can press a default button, so
    // the test is made while there is a button that could react.
    QTest::keyClicks(editor.txtName, QStringLiteral("lease"));
    testsupport::pressKey(editor.txtName, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), editor.txtKm);
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << "no account picker";
    // A second Enter, now in the account box, opens no picker either and leaves the editor open.
    testsupport::pressKey(editor.txtKm, Qt::Key_Return);
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    EXPECT_TRUE(editor.isVisible());
}

// Enter in a search box starts no search, and Enter on the category list opens no editor: each
// window stays as it is until its buttons are used.
TEST_F(ContractWindowsTest, EnterInTheSearchAndTheCategoryListPressesNoButton)
{
    const struct {
        const char* form;
        // Gets the widget that receives the keys; the cast inside has to match the form named in
        // the same case.
        std::function<QWidget*(QDialog&)> field;
        const char* typed;
    } cases[] = {
        {"CON_search", [](QDialog& d) -> QWidget* { return static_cast<CON_search&>(d).txtName; }, "zu"},
        {"CON_search", [](QDialog& d) -> QWidget* { return static_cast<CON_search&>(d).txtXm; }, "gc"},
        {"CON_type_show", [](QDialog& d) -> QWidget* { return static_cast<CON_type_show&>(d).Grid1; }, ""},
    };
    // Gives the category list a row, so that Enter in its grid would have something to open.
    testsupport::InsertRow(QStringLiteral("CON_type"), {{"ty_name", "租赁"}, {"type", 1}});
    for (const auto& c : cases) {
        const std::unique_ptr<QDialog> form = FormRegistry::Create(QString::fromLatin1(c.form));
        ASSERT_TRUE(form) << c.form;
        testsupport::showActive(form.get());
        c.field(*form)->setFocus();
        testsupport::typeOnFocus(QString::fromLatin1(c.typed));
        testsupport::keyOnFocus(Qt::Key_Return);
        // Rejected is 0 as well, so the result below cannot tell a window closed by rejection from
        // one left alone; this check can.
        EXPECT_TRUE(form->isVisible()) << c.form;
        EXPECT_EQ(form->result(), 0) << c.form;
        EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << c.form;
    }
}

// ---------------------------------------------------------------- contract document

class ContractDocumentTest : public ContractWindowsTest {
protected:
    // Puts blanks around the code on purpose, so that saving has to trim it: " A " is stored as
    // "A". Term and category keep what Load gave them.
    void fillNew(CON_table_add& doc, const QString& code)
    {
        doc.txtCode->setText(QStringLiteral(" ") + code + QStringLiteral(" "));
        doc.txtName->setText(QStringLiteral("合同名"));
        doc.txtOthername->setText(QStringLiteral("乙公司"));
        doc.txtTotal->setText(QStringLiteral("100.00"));
    }
};

TEST_F(ContractDocumentTest, NewContractNeedsACategory)
{
    CON_table_add doc;
    doc.Load();
    fillNew(doc, QStringLiteral("A"));
    env.dialogs().expectMsgBox(QStringLiteral("^请先定义合同类别！$"), dialogs::vbOK);
    // Load and typing go through without a category; the save is what checks for it.
    EXPECT_FALSE(doc.Save());
}

TEST_F(ContractDocumentTest, NewContractIsRefusedBeforeAnythingIsTypedWhileNoCategoryExists)
{
    {
        CON_table_add doc;
        env.dialogs().expectMsgBox(QStringLiteral("^还没有合同类别，不能新增合同！\\n请先在菜单“合同管理”的“合同类别”中增加合同类别。$"),
                                   dialogs::vbOK);
        // exec has to return by itself. If the window opened here, its event loop would wait for
        // an operator and the test would not go on.
        EXPECT_EQ(doc.exec(), int(QDialog::Rejected));
        EXPECT_FALSE(doc.isVisible());
    }
    addCategory(QStringLiteral("采购"), 1);
    CON_table_add doc;
    EXPECT_TRUE(doc.MayOpen());
    // An existing contract opens whatever the categories.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM CON_type"));
    doc.htcode = QStringLiteral("A");
    EXPECT_TRUE(doc.MayOpen());
    // The one recorded message is the refusal above; the MayOpen calls that returned true asked
    // nothing.
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
}

TEST_F(ContractDocumentTest, ClosingAChangedContractAsksFirst)
{
    addCategory(QStringLiteral("采购"), 1);
    {
        CON_table_add doc;
        doc.Load();
        // Load fills in defaults such as the dates, and these must not count as changes, or
        // closing an untouched window would ask.
        EXPECT_FALSE(doc.Changed());
        doc.reject(); // nothing typed: no question
        EXPECT_EQ(doc.result(), int(QDialog::Rejected));
    }
    CON_table_add doc;
    doc.Load();
    fillNew(doc, QStringLiteral("A"));
    EXPECT_TRUE(doc.Changed());
    env.dialogs().expectMsgBox(QStringLiteral("^合同已经修改，是否保存？$"), dialogs::vbCancel);
    // Rejected is 0, which is also the result of a dialog nobody has closed. The -1 makes a
    // difference visible: it is still there after Cancel and gives way to Rejected after Yes.
    doc.setResult(-1);
    doc.reject();
    EXPECT_EQ(doc.result(), -1);
    // Cancel leaves the typed text as it was, blanks included; trimming belongs to the save.
    EXPECT_EQ(doc.txtCode->text(), QStringLiteral(" A "));
    // Yes saves and then closes, so the stored contract is checked after the result.
    env.dialogs().expectMsgBox(QStringLiteral("是否保存"), dialogs::vbYes);
    doc.reject();
    EXPECT_EQ(doc.result(), int(QDialog::Rejected));
    EXPECT_EQ(text(QStringLiteral("SELECT code & '|' & Total FROM CON_table")), QStringLiteral("A|100.00"));

    // An existing contract: No closes without writing.
    CON_table_add edit;
    edit.htcode = QStringLiteral("A");
    edit.Load();
    EXPECT_FALSE(edit.Changed());
    edit.txtTotal->setText(QStringLiteral("250"));
    env.dialogs().expectMsgBox(QStringLiteral("是否保存"), dialogs::vbNo);
    edit.reject();
    EXPECT_EQ(edit.result(), int(QDialog::Rejected));
    // The 250 typed into the box was dropped, so the total from the first save remains.
    EXPECT_EQ(text(QStringLiteral("SELECT Total FROM CON_table")), QStringLiteral("100.00"));
}

TEST_F(ContractDocumentTest, SavingANewContractStoresItAndStartsTheNext)
{
    addCategory(QStringLiteral("采购"), 1);
    CON_table_add doc;
    doc.Load();
    // A contract that is not stored yet cannot be finished.
    EXPECT_FALSE(doc.commandEnabled(QStringLiteral("over")));
    EXPECT_EQ(doc.dpDateWritedate->date(), QDate(2024, 3, 1));
    fillNew(doc, QStringLiteral("A"));
    doc.cashClick();
    doc.addRow();
    // Row 0 holds the headings, so the added line is row 1.
    doc.Grid1->setTextMatrix(1, ContractBook::LineDate, QStringLiteral("2024-3-8"));
    // Typed without decimals; the save stores 60.00.
    doc.Grid1->setTextMatrix(1, ContractBook::LineInvoiced, QStringLiteral("60"));
    EXPECT_TRUE(doc.Save());

    // The fields are joined so that one comparison covers them all. The code is trimmed, the date
    // is written without leading zeros as 2024-3-1, and isno 0 means not finished.
    EXPECT_EQ(text(QStringLiteral("SELECT typename & '|' & code & '|' & Othername & '|' & writedate & '|' & Total & '|' & isno FROM CON_table")),
              QStringLiteral("采购|A|乙公司|2024-3-1|100.00|0"));
    // For kind 1 the invoiced amount goes to fcredit, and fdebit stays empty.
    EXPECT_EQ(text(QStringLiteral("SELECT fcredit & '|' & fdebit FROM CON_cash WHERE htcode='A'")), QStringLiteral("60.00|"));
    // The boxes are emptied for the next contract, while the category stays chosen.
    EXPECT_TRUE(doc.txtCode->text().isEmpty());
    EXPECT_EQ(doc.txtTotal->Text(), QStringLiteral("0.00"));
    EXPECT_EQ(doc.cmbType->currentText(), QStringLiteral("采购"));

    // The same code again is refused; the kept line grid has nothing to do with it.
    fillNew(doc, QStringLiteral("A"));
    env.dialogs().expectMsgBox(QStringLiteral("^合同代码已存在！$"), dialogs::vbOK);
    EXPECT_FALSE(doc.Save());
}

// Two documents open on one contract: A enters a fulfilment line and saves; B, still showing the
// contract without it, changes the name and saves: B is told and A's line stays.
TEST_F(ContractDocumentTest, TwoDocumentsOfOneContractKeepTheFirstSavesLine)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"), {{QStringLiteral("Total"), QStringLiteral("1000.00")}});
    // Both load before either saves, so b holds the state from before a's line.
    CON_table_add a, b;
    for (CON_table_add* doc : {&a, &b}) {
        doc->htcode = QStringLiteral("A");
        doc->clickdo = QStringLiteral("do");
        doc->Load();
    }
    a.addRow();
    // The contract has no lines yet, so the added one is row 1.
    a.Grid1->setTextMatrix(1, ContractBook::LineDate, QStringLiteral("2024-3-8"));
    a.Grid1->setTextMatrix(1, ContractBook::LineExp, QStringLiteral("开票"));
    a.Grid1->setTextMatrix(1, ContractBook::LineInvoiced, QStringLiteral("300"));
    ASSERT_TRUE(a.Save());
    b.txtName->setText(QStringLiteral("新名称"));
    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    EXPECT_FALSE(b.Save());
    // In a contract of kind 0 the invoiced 300 is found in fdebit.
    EXPECT_EQ(text(QStringLiteral("SELECT fexp & '|' & fdebit FROM CON_cash WHERE htcode='A'")), QStringLiteral("开票|300.00"));
    // The name is still the one the contract was added with, so nothing of b's save was stored,
    // the header included.
    EXPECT_EQ(text(QStringLiteral("SELECT name FROM CON_table")), QStringLiteral("合同A"));
}

TEST_F(ContractDocumentTest, SaveChecksTermAndAsksAboutAZeroTotal)
{
    addCategory(QStringLiteral("销售"), 0);
    CON_table_add doc;
    doc.Load();
    fillNew(doc, QStringLiteral("A"));
    doc.dpDateEnddate->setDate(QDate(2024, 2, 1));
    env.dialogs().expectMsgBox(QStringLiteral("^结束日期不能小于开始日期！$"), dialogs::vbOK);
    EXPECT_FALSE(doc.Save());

    // An end equal to the start is allowed. It also has to pass here for the save to reach the
    // question about the total.
    doc.dpDateEnddate->setDate(doc.dpDateStartdate->date());
    doc.txtTotal->setText(QStringLiteral("0"));
    // No stops the save before anything is written, as the count below shows.
    env.dialogs().expectMsgBox(QStringLiteral("^合同总金额等于0，你是否继续\\?$"), dialogs::vbNo);
    EXPECT_FALSE(doc.Save());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM CON_table")), QStringLiteral("0"));
    // The answer is not remembered: a further save asks again, and Yes stores 0.00.
    env.dialogs().expectMsgBox(QStringLiteral("合同总金额等于0"), dialogs::vbYes);
    EXPECT_TRUE(doc.Save());
    EXPECT_EQ(text(QStringLiteral("SELECT Total FROM CON_table")), QStringLiteral("0.00"));
}

TEST_F(ContractDocumentTest, EmptyAddedRowStopsTheSaveWithItsNumber)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"), {{QStringLiteral("Total"), QStringLiteral("10.00")}});
    addCash(QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("1.00"), QString());
    addContractVoucher(QStringLiteral("A"), 1, QStringLiteral("2.00"), QString());
    CON_table_add doc;
    doc.htcode = QStringLiteral("A");
    doc.clickdo = QStringLiteral("do");
    doc.Load();
    // The heading, the entered line and the voucher line.
    ASSERT_EQ(doc.Grid1->Rows(), 3);
    doc.addRow();
    // The number is the grid's row: the added line comes after the two existing ones, in row 3.
    env.dialogs().expectMsgBox(QStringLiteral("^第3行的日期不能为空！$"), dialogs::vbOK);
    EXPECT_FALSE(doc.Save());

    // A voucher line cannot be deleted; the empty row can.
    doc.Grid1->setRow(2);
    doc.delRow();
    // Still four rows: heading, two stored lines and the empty one.
    EXPECT_EQ(doc.Grid1->Rows(), 4);
    doc.Grid1->setRow(3);
    doc.delRow();
    EXPECT_EQ(doc.Grid1->Rows(), 3);
}

TEST_F(ContractDocumentTest, FinishingLocksTheDocumentAndMarksTheRegister)
{
    addCategory(QStringLiteral("销售"), 0);
    addContract(QStringLiteral("A"), QStringLiteral("销售"));
    addContract(QStringLiteral("B"), QStringLiteral("销售"));
    addCash(QStringLiteral("A"), QStringLiteral("2024-3-5"), QStringLiteral("1.00"), QString());
    // Opens the register that Loaded returns, so that finishing a contract in the document has an
    // open register to update.
    CON_table_show* shown = CON_table_show::ShowWith(yearFilter(), nullptr);
    ASSERT_EQ(CON_table_show::Loaded(), shown);
    // The mark has to appear in the contract's own row 1 although the current row is one of its
    // lines.
    shown->Grid1->setRow(2); // A's line row

    CON_table_add doc;
    doc.htcode = QStringLiteral("A");
    doc.Load();
    EXPECT_TRUE(doc.commandEnabled(QStringLiteral("save")));
    // No question is expected here; the contract is finished at once.
    doc.finishClick();
    EXPECT_FALSE(doc.commandEnabled(QStringLiteral("save")));
    EXPECT_TRUE(doc.txtName->isReadOnly());
    EXPECT_EQ(shown->Grid1->TextMatrix(1, ColFinished), QStringLiteral("是"));
    // Finishing marks the contract and its lines, isno and htisno both -1. The inner SELECT has no
    // condition and relies on there being a single cash line in the book.
    EXPECT_EQ(text(QStringLiteral("SELECT isno & '|' & (SELECT htisno FROM CON_cash) FROM CON_table WHERE code='A'")),
              QStringLiteral("-1|-1"));

    // Moving: "Previous" on the first contract reloads it, "Next" reaches B.
    doc.gotoContract(QStringLiteral("First"));
    // There is nothing before A, so the document stays on it instead of going empty.
    doc.gotoContract(QStringLiteral("Previous"));
    EXPECT_EQ(doc.htcode, QStringLiteral("A"));
    doc.gotoContract(QStringLiteral("Next"));
    EXPECT_EQ(doc.htcode, QStringLiteral("B"));
    EXPECT_EQ(doc.txtCode->text(), QStringLiteral("B"));
    // The lock belongs to the contract and not to the window: B is open, so saving is possible
    // again.
    EXPECT_TRUE(doc.commandEnabled(QStringLiteral("save")));
    // Closed here so that the register does not stay open for the tests that follow.
    shown->close();
}

TEST_F(ContractDocumentTest, TypingOverASelectedAmountReplacesIt)
{
    addCategory(QStringLiteral("采购"), 1);
    CON_table_add doc;
    doc.Load();
    // Focus and typed keys need a visible window.
    doc.show();
    // from and length describe the selection, with length -1 for the whole text. In 123.45, 1,2
    // with "07" replaces "23" and gives 107.45. With 2,3 and "9" the selection "3.4" covers the
    // decimal point: the point stays, 9 replaces 3, the tenths become 0, and the result is 129.05.
    // With 4,2 and "9" the decimals become 90.
    const struct {
        int from, length;
        const char* typed;
        const char* result;
        const char* start = "123.45";
    } cases[] = {{0, -1, "5", "5.00"},          {0, -1, "78.9", "78.90"}, {0, 3, "9", "9.45"},
                 {1, 2, "07", "107.45"},        {2, 3, "9", "129.05"},    {4, 2, "9", "123.90"},
                 {0, -1, "250", "250.00", "0.00"}};
    for (ui::AmountBox* box : {doc.txtBudget, doc.txtFinal, doc.txtDeposit, doc.txtTotal}) {
        for (const auto& c : cases) {
            box->setText(QString::fromLatin1(c.start));
            box->setFocus();
            QLineEdit* field = box->field();
            // Selected after the focus, because gaining focus can change a selection. The full
            // length is read from the field, as the box may show the amount differently from the
            // text it was given.
            field->setSelection(c.from, c.length < 0 ? int(field->text().size()) : c.length);
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            EXPECT_EQ(box->Text().toStdString(), c.result) << c.start << " " << c.from << "," << c.length << " " << c.typed;
        }
    }
}

TEST_F(ContractDocumentTest, KindDecidesTheCaptionsAndTheBalances)
{
    addCategory(QStringLiteral("采购"), 1);
    addContract(QStringLiteral("P"), QStringLiteral("采购"),
                {{QStringLiteral("Total"), QStringLiteral("2000.00")}, {QStringLiteral("Deposit"), QStringLiteral("500.00")}});
    CON_table_add doc;
    doc.htcode = QStringLiteral("P");
    doc.Load();
    EXPECT_EQ(doc.Grid1->TextMatrix(0, ContractBook::LineSettled), QStringLiteral("付款金额"));
    // 2000.00 total less the 500.00 deposit, with no lines entered.
    EXPECT_EQ(doc.lblTotal->text(), QStringLiteral("1500.00"));
    // Without a final price the balance is 0.00, and the deposit is not shown as a negative
    // amount.
    EXPECT_EQ(doc.lblFinal->text(), QStringLiteral("0.00"));
    EXPECT_EQ(doc.kind(), 1);
}

} // namespace
