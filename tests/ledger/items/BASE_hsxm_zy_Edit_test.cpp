// The staff editor: adding members, changing them alone or through the navigation bar, and the two
// windows it opens on the way.
#include "support/ChartBook.h"
#include "support/OtherClient.h"

#include "ledger/items/BASE_hsxm_zy_Edit.h"
#include "ledger/items/BASE_hsxm_zylb.h"
#include "ledger/items/BASE_hsxm_zylb_Edit.h"
#include "ledger/store/ItemServices.h"
#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "platform/jet/Jet.h"
#include "platform/ui/DatePicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace charttest;

namespace {

// The same text serves as the editor's category, as fzhsxm on the account, as kmbj on the
// sub-accounts and as fclsname1 on voucher lines.
const QString kStaff = QStringLiteral("职员");

// The fixture sets up two members on purpose unlike each other: 001 has a department that can be
// picked, 002 one that survives just in his own row. Tests open an editor through openEditor, act
// on its widgets and compare the stored row through member().
class StaffEditorTest : public ChartBookTest {
protected:
    // Departments 01 财务部 and 02 销售部; members 001 张三 (财务部) and 002 李四, whose department
    // 旧部 (09) is no longer in the department table; 1221 其他应收款 is kept by staff.
    void SetUp() override
    {
        ChartBookTest::SetUp();
        // The three tables are emptied first, so that row counts and positions in the lists depend
        // on the rows added below and on nothing the book already contained.
        for (const QString& table : {QStringLiteral("bumen"), QStringLiteral("zhiyuan"), QStringLiteral("zylb")})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + table);
        addDepartment(QStringLiteral("01"), QStringLiteral("财务部"));
        addDepartment(QStringLiteral("02"), QStringLiteral("销售部"));
        testsupport::InsertRow(QStringLiteral("zylb"), {{QStringLiteral("zylbmc"), QStringLiteral("管理人员")}});
        addMember(QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("01"), QStringLiteral("财务部"));
        addMember(QStringLiteral("002"), QStringLiteral("李四"), QStringLiteral("09"), QStringLiteral("旧部"));
        addAccount(QStringLiteral("1221"), QStringLiteral("其他应收款"), {}, {{QStringLiteral("fzhsxm"), kStaff}});
        addSubAccount(QStringLiteral("1221"), QStringLiteral("其他应收款"), QStringLiteral("001"), QStringLiteral("张三"), kStaff);
    }
    static void addDepartment(const QString& code, const QString& name)
    {
        testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), code}, {QStringLiteral("bmmc"), name}});
    }
    static void addMember(const QString& code, const QString& name, const QString& deptCode, const QString& dept)
    {
        // The birth date is stored as an empty input mask and not as Null, so the editor has to
        // recognise this text as no date. The entry date is written without leading zeros.
        testsupport::InsertRow(QStringLiteral("zhiyuan"),
                               {{QStringLiteral("职员代码"), code}, {QStringLiteral("职员姓名"), name},
                                {QStringLiteral("部门代码"), deptCode}, {QStringLiteral("部门"), dept},
                                {QStringLiteral("出生日期"), QStringLiteral("____年__月__日")},
                                {QStringLiteral("入职日期"), QStringLiteral("2020-5-1")}});
    }
    // Category, mode and code must be set before InitStaffEditor, which fills the form according
    // to them. An editor for adding needs no code, hence the empty default.
    static std::unique_ptr<BASE_hsxm_zy_Edit> openEditor(bool add, const QString& code = {})
    {
        auto editor = std::make_unique<BASE_hsxm_zy_Edit>();
        EXPECT_TRUE(FormRegistry::SetMembers(*editor, {{QStringLiteral("CategoryName"), kStaff},
                                                       {QStringLiteral("AddMode"), add},
                                                       {QStringLiteral("ItemCode"), code}}));
        editor->InitStaffEditor();
        return editor;
    }
    static void pickDepartment(BASE_hsxm_zy_Edit& editor, const QString& name)
    {
        QComboBox* box = editor.combo(1);
        box->setCurrentIndex(box->findText(name));
        // QComboBox sends activated when a user chooses an entry, not when code calls
        // setCurrentIndex. It is emitted by hand so that the editor treats this as a pick.
        emit box->activated(box->currentIndex());
    }
    // The argument may be a whole SQL expression. Columns joined with & and a bar are compared in
    // one go, and & turns Null into an empty string, so a Null column does not blank the rest.
    static QString member(const QString& code, const QString& columns)
    {
        return text(QStringLiteral("SELECT %1 FROM zhiyuan WHERE 职员代码 = '%2'").arg(columns, code));
    }
};

TEST_F(StaffEditorTest, AddingNeedsADepartmentThenWritesTheMemberAndItsSubAccount)
{
    auto editor = openEditor(true);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("职员增加"));
    EXPECT_FALSE(editor->Data1()->isVisibleTo(editor.get()));
    EXPECT_FALSE(editor->Command1()->isEnabled());
    // The blanks at the end must not reach the store: the row is looked up as 003 and its
    // sub-account as 1221-003.
    editor->text(1)->setText(QStringLiteral("003  "));
    editor->text(2)->setText(QStringLiteral("张三")); // names may repeat
    env.dialogs().expectMsgBox(QStringLiteral("^请选择部门！$"), dialogs::vbOK);
    editor->Command1_Click();
    // The count is still the two members of the fixture, so the missing department stopped the
    // save before a row was written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zhiyuan")).toInt(), 2);

    // One pick fills two columns, the name 销售部 and its code 02.
    pickDepartment(*editor, QStringLiteral("销售部"));
    editor->combo(2)->setCurrentIndex(editor->combo(2)->findText(BASE_hsxm_zy_Edit::kNoPayroll));
    editor->ChYwy()->setChecked(true);
    editor->Command1_Click();
    // Jet returns True as -1 and False as 0. The expected text thus reads: 业务员 set, 在职 not set,
    // birth date Null. The square brackets around 文化程度 make an empty value visible.
    EXPECT_EQ(member(QStringLiteral("003"), QStringLiteral("职员姓名 & '|' & 部门 & '|' & 部门代码 & '|' & 职员类别 & '|' & "
                                                          "性别 & '|' & [业 务 员] & '|' & [在 职] & '|' & IsNull(出生日期) & '|[' & "
                                                          "文化程度 & ']'")),
              QStringLiteral("张三|销售部|02|不参与工资核算|男|-1|0|-1|[]")) << "only 性别 is preselected";
    EXPECT_EQ(text(QStringLiteral("SELECT Kmname FROM qpyeyjlj WHERE Facctid = '1221-003'")), QStringLiteral("其他应收款-张三"));
    // After a successful add the form is cleared for the next member, department included, and the
    // button stays off until something is entered.
    EXPECT_TRUE(editor->text(1)->text().isEmpty());
    EXPECT_EQ(editor->combo(1)->currentIndex(), -1);
    EXPECT_FALSE(editor->Command1()->isEnabled());

    // Everything but the code is acceptable here, so the refusal can come from 001 alone. The
    // input stays in the form with the code selected for retyping.
    editor->text(1)->setText(QStringLiteral("001"));
    editor->text(2)->setText(QStringLiteral("王五"));
    pickDepartment(*editor, QStringLiteral("财务部"));
    env.dialogs().expectMsgBox(QStringLiteral("^职员代码【001】已经存在，请重新输入！$"), dialogs::vbOK);
    editor->Command1_Click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zhiyuan")).toInt(), 3);
    EXPECT_EQ(editor->text(1)->selectedText(), QStringLiteral("001"));
}

// A pasted tab or line break never reaches the member's row, its sub-account or the voucher lines.
TEST_F(StaffEditorTest, CodesAndNamesAreStoredWithoutControlCharacters)
{
    {
        auto editor = openEditor(true);
        // A tab inside and a DEL at the end are dropped, which leaves 003. The name loses its line
        // break and the escape character in the same way and becomes 王五.
        editor->text(1)->setText(QStringLiteral("0\t03\x7f"));
        editor->text(2)->setText(QStringLiteral("王\r\n五\x1b"));
        pickDepartment(*editor, QStringLiteral("销售部"));
        editor->Command1_Click();
    }
    EXPECT_EQ(member(QStringLiteral("003"), QStringLiteral("职员姓名")), QStringLiteral("王五"));
    EXPECT_EQ(text(QStringLiteral("SELECT Kmname FROM qpyeyjlj WHERE Facctid = '1221-003'")), QStringLiteral("其他应收款-王五"));

    // This voucher line gives the change below something to update. It carries no name yet, so the
    // 张三 read at the end was put there by the save.
    addVoucherLine(QStringLiteral("1221-001"), 1, {{QStringLiteral("Fobjid1"), QStringLiteral("001")}, {QStringLiteral("fclsname1"), kStaff}});
    {
        auto editor = openEditor(false, QStringLiteral("001"));
        // 00, a line break and 8 become the code 008, and the cleaned name equals the old one. The
        // code must be cleaned before it is used for the row, the sub-account and the voucher
        // line, or the three would no longer match.
        editor->text(1)->setText(QStringLiteral("00\n8"));
        editor->text(2)->setText(QStringLiteral("张\t三"));
        editor->Command1_Click();
    }
    EXPECT_EQ(member(QStringLiteral("008"), QStringLiteral("职员姓名")), QStringLiteral("张三"));
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid1 & '|' & Fobjid1 & '|' & Fobjname1 FROM xpzk")), QStringLiteral("1221-008|008|张三"));
}

// The staff store asks for the code inside its own transaction, whoever calls it.
TEST_F(StaffEditorTest, TheStaffStoreRefusesATakenCodeAndWritesNothing)
{
    const ItemServices::StaffColumns columns{{QStringLiteral("职员代码"), QStringLiteral("001")},
                                             {QStringLiteral("职员姓名"), QStringLiteral("王五")}};
    // The store is called without an editor and reports the refusal as its return value. The names
    // listed afterwards show that 王五 was neither added nor written over 张三.
    EXPECT_EQ(ItemServices::AddStaff(kStaff, columns), QStringLiteral("职员代码【001】已经存在，请重新输入！"));
    EXPECT_EQ(column(QStringLiteral("SELECT 职员姓名 FROM zhiyuan ORDER BY 职员代码")),
              (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));
}

TEST_F(StaffEditorTest, AStoredDepartmentStaysUnlessAnotherIsPicked)
{
    {
        auto editor = openEditor(false, QStringLiteral("002"));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("职员修改"));
        // The box has no entry for 旧部 and shows nothing. Saving another field must not take this
        // empty box for a choice, or name and code of the department would be lost.
        EXPECT_EQ(editor->combo(1)->currentIndex(), -1); // 旧部 is not listed
        editor->text(5)->setText(QStringLiteral("88886666"));
        editor->Command1_Click();
        EXPECT_EQ(editor->result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(member(QStringLiteral("002"), QStringLiteral("部门 & '|' & 部门代码 & '|' & 电话")),
              QStringLiteral("旧部|09|88886666"));
    {
        // With an actual pick the stored department gives way, and name and code change together.
        auto editor = openEditor(false, QStringLiteral("002"));
        pickDepartment(*editor, QStringLiteral("销售部"));
        editor->Command1_Click();
    }
    EXPECT_EQ(member(QStringLiteral("002"), QStringLiteral("部门 & '|' & 部门代码")), QStringLiteral("销售部|02"));
}

// The department picked in the editor is asked again at the save: deleted by another operator meanwhile,
// neither the new member nor the change is stored; a member keeps a department he already had.
TEST_F(StaffEditorTest, ADepartmentAnotherOperatorDeletedWhileTheEditorWasOpenIsRefused)
{
    // Adding and changing use the same refusal, so one pattern covers both halves of the test.
    const QString refusal = QStringLiteral("^部门【销售部】已被其他用户删除，请重新选择！$");
    {
        auto editor = openEditor(true);
        editor->text(1)->setText(QStringLiteral("003"));
        editor->text(2)->setText(QStringLiteral("王五"));
        pickDepartment(*editor, QStringLiteral("销售部"));
        // The deletion comes after the pick and through a second connection to the same book, so
        // the open editor still shows 销售部. ASSERT is used because the rest proves nothing if the
        // department is still there.
        ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QStringLiteral("DELETE FROM bumen WHERE bmdm = '02'")));
        env.dialogs().expectMsgBox(refusal, dialogs::vbOK);
        editor->Command1_Click();
        EXPECT_EQ(env.dialogs().recorded().constLast().title, QStringLiteral("提示"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zhiyuan WHERE 职员代码 = '003'")).toInt(), 0);
    // The sub-account is checked beside the member, because an account without its member would
    // mean that half of the save had gone through.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM qpyeyjlj WHERE Facctid = '1221-003'")).toInt(), 0);

    // The first half deleted department 02, and the second half needs it back to be able to pick
    // it.
    addDepartment(QStringLiteral("02"), QStringLiteral("销售部"));
    {
        auto editor = openEditor(false, QStringLiteral("001"));
        pickDepartment(*editor, QStringLiteral("销售部"));
        ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QStringLiteral("DELETE FROM bumen WHERE bmdm = '02'")));
        env.dialogs().expectMsgBox(refusal, dialogs::vbOK);
        editor->Command1_Click();
        EXPECT_NE(editor->result(), int(QDialog::Accepted));
    }
    // Name and code are both the old ones, so the refused save did not replace even one of them.
    EXPECT_EQ(member(QStringLiteral("001"), QStringLiteral("部门 & '|' & 部门代码")), QStringLiteral("财务部|01"));
    {
        // 002 also has a department missing from the table, but nobody picked it in this editor,
        // so it is not asked for again and the telephone number is stored.
        auto editor = openEditor(false, QStringLiteral("002")); // 旧部 was gone before: other fields still save
        editor->text(5)->setText(QStringLiteral("5550"));
        editor->Command1_Click();
    }
    EXPECT_EQ(member(QStringLiteral("002"), QStringLiteral("部门 & '|' & 电话")), QStringLiteral("旧部|5550"));

    // The staff category the same way.
    {
        auto editor = openEditor(false, QStringLiteral("001"));
        editor->combo(2)->setCurrentIndex(editor->combo(2)->findText(QStringLiteral("管理人员")));
        // The category is deleted after it was chosen in the box, so the save meets a name that
        // the form still shows and the table no longer has.
        ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QStringLiteral("DELETE FROM zylb")));
        env.dialogs().expectMsgBox(QStringLiteral("^职员类别【管理人员】已被其他用户删除，请重新选择！$"), dialogs::vbOK);
        editor->Command1_Click();
    }
    EXPECT_NE(member(QStringLiteral("001"), QStringLiteral("职员类别")), QStringLiteral("管理人员"));
}

TEST_F(StaffEditorTest, ANewCodeAndNameReachTheSubAccountsAndTheVoucherLines)
{
    // The line holds account, code and name of the member, three copies that must all follow when
    // the member is changed.
    addVoucherLine(QStringLiteral("1221-001"), 1,
                   {{QStringLiteral("Fobjid1"), QStringLiteral("001")}, {QStringLiteral("Fobjname1"), QStringLiteral("张三")},
                    {QStringLiteral("fclsname1"), kStaff}});
    auto editor = openEditor(false, QStringLiteral("001"));
    editor->text(1)->setText(QStringLiteral("009"));
    editor->text(2)->setText(QStringLiteral("张三丰"));
    editor->Command1_Click();
    // The query returns a single row, so 1221-001 was renamed and not left standing beside a new
    // 1221-009.
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid & '|' & Kmname FROM qpyeyjlj WHERE kmbj = '职员'")),
              QStringList{QStringLiteral("1221-009|其他应收款-张三丰")});
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid1 & '|' & Fobjid1 & '|' & Fobjname1 FROM xpzk")),
              QStringLiteral("1221-009|009|张三丰"));
    EXPECT_EQ(member(QStringLiteral("009"), QStringLiteral("职员姓名 & '|' & 部门代码")), QStringLiteral("张三丰|01"));
    // The editor must report the new code after the save; whoever asks it for the member would
    // otherwise look for 001, which is gone.
    EXPECT_EQ(editor->ItemCode(), QStringLiteral("009"));
}

TEST_F(StaffEditorTest, AMemberChangedInAnotherEditorSinceItWasShownIsNotWrittenOver)
{
    // Both editors are opened before either saves, so b holds the row as it was before a stored
    // the telephone number.
    auto a = openEditor(false, QStringLiteral("001"));
    auto b = openEditor(false, QStringLiteral("001"));
    a->text(5)->setText(QStringLiteral("111"));
    a->Command1_Click();
    ASSERT_EQ(member(QStringLiteral("001"), QStringLiteral("电话")), QStringLiteral("111"));

    // b changes the name and a changed the telephone, yet b is refused: the row is compared as a
    // whole, not just the field being written. Otherwise b would write its old telephone over 111.
    b->text(2)->setText(QStringLiteral("张三丰"));
    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    b->Command1_Click();
    EXPECT_EQ(b->result(), 0);
    EXPECT_EQ(member(QStringLiteral("001"), QStringLiteral("职员姓名 & '|' & 电话")), QStringLiteral("张三|111"));
    EXPECT_EQ(text(QStringLiteral("SELECT Kmname FROM qpyeyjlj WHERE kmbj = '职员'")), QStringLiteral("其他应收款-张三"));

    // The navigator's silent save is refused the same way and the move still happens.
    env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    // b still has the refused name in its box. Moving on must drop it, so the stored name stays
    // 张三.
    b->Navigate(2);
    EXPECT_EQ(member(QStringLiteral("001"), QStringLiteral("职员姓名")), QStringLiteral("张三"));

    // The payroll's items on the same row are not the editor's: a wage written meanwhile refuses nothing.
    mdlDAO::AddField(QStringLiteral("zhiyuan"), QStringLiteral("奖金"), jet::dbCurrency);
    // The wage is written to the same row after a's last save. If it counted as a change, a would
    // be refused; if a wrote the whole row back, the 80 could be lost. Expected is 222 beside 80.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET [奖金] = 80 WHERE 职员代码 = '001'"));
    a->text(5)->setText(QStringLiteral("222"));
    a->Command1_Click();
    EXPECT_EQ(member(QStringLiteral("001"), QStringLiteral("电话 & '|' & [奖金]")), QStringLiteral("222|80"))
        << "the editor that saved last saves again";
}

TEST_F(StaffEditorTest, BlankDatesShowUnsetAndAFlagAloneIsAChange)
{
    auto editor = openEditor(false, QStringLiteral("001"));
    // The first picker reads the empty mask and the third a column the fixture never filled. Both
    // must show no date, while 2020-5-1 is read as a proper one.
    EXPECT_FALSE(editor->datePicker(0)->value().has_value());
    EXPECT_EQ(editor->datePicker(1)->value(), std::optional<QDate>(QDate(2020, 5, 1)));
    EXPECT_FALSE(editor->datePicker(2)->value().has_value());
    // No text is touched, so the check box alone has to make the save happen. The same save turns
    // the empty mask into Null and leaves the entry date as it was written.
    editor->ChZz()->setChecked(true);
    editor->Command1_Click();
    EXPECT_EQ(member(QStringLiteral("001"), QStringLiteral("[在 职] & '|' & IsNull(出生日期) & '|' & 入职日期")),
              QStringLiteral("-1|-1|2020-5-1"));
}

TEST_F(StaffEditorTest, TheNavigationBarSavesSilentlyAndDropsARefusedRecord)
{
    auto editor = openEditor(false, QStringLiteral("001"));
    EXPECT_TRUE(editor->Data1()->isVisibleTo(editor.get()));
    editor->text(5)->setText(QStringLiteral("12345"));
    // Moving to another record stores the telephone number first, without a question, and then
    // shows 002.
    editor->Navigate(2);
    EXPECT_EQ(member(QStringLiteral("001"), QStringLiteral("电话")), QStringLiteral("12345"));
    EXPECT_EQ(editor->text(1)->text(), QStringLiteral("002"));

    // Changing 002 to the taken code 001 makes the save before the next move fail.
    editor->text(1)->setText(QStringLiteral("001"));
    env.dialogs().expectMsgBox(QStringLiteral("^职员代码【001】已经存在，请重新输入！$"), dialogs::vbOK);
    editor->Navigate(0);
    EXPECT_EQ(editor->text(1)->text(), QStringLiteral("001"));
    // The code box would read 001 either way, as that was just typed into it. The name tells the
    // cases apart: 张三 is the record moved to, 李四 would be the refused input still on screen.
    EXPECT_EQ(editor->text(2)->text(), QStringLiteral("张三"));
    // 002 is still stored under its old code, so dropping the input did not cost the member
    // himself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zhiyuan WHERE 职员代码 = '002'")).toInt(), 1);
}

TEST_F(StaffEditorTest, TheCategoryListComesBackWithItsPositionOrWithoutOne)
{
    auto editor = openEditor(false, QStringLiteral("001"));
    editor->combo(2)->setCurrentIndex(1); // 管理人员
    env.dialogs().expectModal(QStringLiteral("BASE_hsxm_zylb"), [](QDialog& form) {
        auto& window = static_cast<BASE_hsxm_zylb&>(form);
        // The category window opens on the entry chosen in the editor's box.
        EXPECT_EQ(window.list1()->currentItem()->text(), QStringLiteral("管理人员"));
        BASE_hsxm_zylb_Edit adder(&window, false, {});
        adder.txtName()->setText(QStringLiteral("销售人员"));
        adder.cmdOK_Click();
        // The window is closed with Rejected although a category was added, so the box must be
        // filled again regardless of the result.
        return int(QDialog::Rejected);
    });
    editor->Command3_Click();
    // The three entries are the fixed 不参与工资核算 and the two rows now in zylb. The choice made before
    // is still in place after refilling.
    EXPECT_EQ(editor->combo(2)->count(), 3);
    EXPECT_EQ(editor->combo(2)->currentText(), QStringLiteral("管理人员"));

    editor->combo(2)->setCurrentIndex(2); // 销售人员, deleted in the window
    env.dialogs().expectModal(QStringLiteral("BASE_hsxm_zylb"), [](QDialog&) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zylb WHERE zylbmc = '销售人员'"));
        return int(QDialog::Rejected);
    });
    editor->Command3_Click();
    // The chosen position was 2, and with 销售人员 deleted the box ends at 1. No entry may be selected
    // then, since falling back to a neighbour would give the member a category nobody chose.
    EXPECT_EQ(editor->combo(2)->currentIndex(), -1);
}

} // namespace
