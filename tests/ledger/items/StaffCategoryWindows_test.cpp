// The staff category window and its editor.
#include "support/ChartBook.h"

#include "ledger/items/BASE_hsxm_zylb.h"
#include "ledger/items/BASE_hsxm_zylb_Edit.h"
#include "core/mdlDAO.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace charttest;

namespace {

// Reads the visible texts in row order, so a comparison with an expected list also fixes the order
// of the rows.
QStringList categoryTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Each test starts with exactly three categories, shown in the order 管理人员, 生产人员, 销售人员. The
// positions the tests pass to setSelectedPosition count from one, so 2 means 生产人员.
class StaffCategoryWindowTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        // Whatever the base book holds in zylb has to go first, because the tests count on three
        // rows.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zylb"));
        for (const char* name : {"管理人员", "生产人员", "销售人员"})
            testsupport::InsertRow(QStringLiteral("zylb"), {{QStringLiteral("zylbmc"), QString::fromUtf8(name)}});
    }
};

TEST_F(StaffCategoryWindowTest, ThePresetPositionSelectsItsCategory)
{
    // Position 3 is the last row; 0 and -1 name no row and fall back to the first one.
    const std::pair<int, QString> cases[] = {{3, QStringLiteral("销售人员")}, {0, QStringLiteral("管理人员")},
                                             {-1, QStringLiteral("管理人员")}};
    for (const auto& [position, expected] : cases) {
        BASE_hsxm_zylb window;
        window.setSelectedPosition(position);
        // The assertion ends the test here on a null item, which the next line would dereference.
        ASSERT_NE(window.list1()->currentItem(), nullptr);
        EXPECT_EQ(window.list1()->currentItem()->text(), expected) << position;
    }
}

TEST_F(StaffCategoryWindowTest, ACategoryInUseStaysAndDeletingTheLastDisablesTheButtons)
{
    // Use is found by the category's name: this one row with lb = 生产人员 is enough to block the
    // deletion.
    testsupport::InsertRow(QStringLiteral("gz_fyfp"), {{QStringLiteral("lb"), QStringLiteral("生产人员")}});
    BASE_hsxm_zylb window;
    window.setSelectedPosition(2);
    // The box opens inside the click, so its answer must be scripted beforehand. The text is a
    // regular expression, and ^ and $ make it cover the whole message.
    env.dialogs().expectMsgBox(QStringLiteral("^【生产人员】已有发生，不能删除！$"), dialogs::vbOK);
    window.Command4_Click();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gz_fyfp"));

    // With the use gone the click gets as far as the question, and No must leave all three rows.
    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除类别名称 【生产人员】 吗？$"), dialogs::vbNo);
    window.Command4_Click();
    EXPECT_EQ(categoryTexts(window.list1()).size(), 3);
    // The pattern names no category because the selection moves on after each deletion: 生产人员, then
    // 销售人员, then 管理人员.
    for (int remaining = 3; remaining > 0; --remaining) {
        env.dialogs().expectMsgBox(QStringLiteral("^真的要删除类别名称 "), dialogs::vbYes);
        window.Command4_Click();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zylb")).toInt(), 0);
    EXPECT_EQ(window.list1()->count(), 0);
    EXPECT_FALSE(window.button(QStringLiteral("Command3"))->isEnabled());
    EXPECT_FALSE(window.button(QStringLiteral("Command4"))->isEnabled());
}

TEST_F(StaffCategoryWindowTest, ACategoryGivenToStaffWhileTheQuestionIsOpenStays)
{
    BASE_hsxm_zylb window;
    window.setSelectedPosition(2);
    // The lambda runs while the question is open. The check before the question therefore finds no
    // staff, and just a second check after the Yes can see employee E1 and refuse.
    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除类别名称 【生产人员】 吗？$"), dialogs::vbYes, [] {
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                           {QStringLiteral("职员类别"), QStringLiteral("生产人员")}});
    });
    env.dialogs().expectMsgBox(QStringLiteral("^【生产人员】已有发生，不能删除！$"), dialogs::vbOK);
    window.Command4_Click();
    EXPECT_EQ(categoryTexts(window.list1()).size(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zylb")).toInt(), 3);
}

TEST_F(StaffCategoryWindowTest, DeletingSelectsTheItemThatTookItsPlace)
{
    BASE_hsxm_zylb window;
    // Deleting row 2 moves 销售人员 up into its place. Deleting that one leaves nothing behind it, so
    // the selection falls back to 管理人员.
    window.setSelectedPosition(2);
    env.dialogs().expectMsgBox(QStringLiteral("生产人员"), dialogs::vbYes);
    window.Command4_Click();
    EXPECT_EQ(window.list1()->currentItem()->text(), QStringLiteral("销售人员"));
    env.dialogs().expectMsgBox(QStringLiteral("销售人员"), dialogs::vbYes);
    window.Command4_Click();
    EXPECT_EQ(window.list1()->currentItem()->text(), QStringLiteral("管理人员"));
}

TEST_F(StaffCategoryWindowTest, RenamingChecksTheNameAndUpdatesTheList)
{
    // Staff rows hold the category by name, so a rename has to be carried into zhiyuan as well.
    testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("001")},
                                                       {QStringLiteral("职员类别"), QStringLiteral("生产人员")}});
    BASE_hsxm_zylb window;
    window.setSelectedPosition(2);
    {
        BASE_hsxm_zylb_Edit editor(&window, true, QStringLiteral("生产人员"));
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("职员类别修改"));
        // Without its trailing blanks this is the category's own old name, which must not count as
        // a duplicate: the editor accepts it and no box is scripted.
        editor.txtName()->setText(QStringLiteral("生产人员  "));
        editor.cmdOK_Click();
        EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    }
    {
        BASE_hsxm_zylb_Edit editor(&window, true, QStringLiteral("生产人员"));
        editor.txtName()->setText(QStringLiteral("销售人员"));
        // The name of another category keeps the editor open with result 0 and selects the text,
        // so that typing replaces it. The same editor then accepts a free name.
        env.dialogs().expectMsgBox(QStringLiteral("^类别名称【销售人员】已经存在，请重新输入！$"), dialogs::vbOK);
        editor.cmdOK_Click();
        EXPECT_EQ(editor.result(), 0);
        EXPECT_EQ(editor.txtName()->selectedText(), QStringLiteral("销售人员"));
        editor.txtName()->setText(QStringLiteral("车间人员"));
        editor.cmdOK_Click();
        EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    }
    // The renamed category keeps the second row and stays current, and the data stored with the
    // row changes along with its text.
    EXPECT_EQ(categoryTexts(window.list1()),
              (QStringList{QStringLiteral("管理人员"), QStringLiteral("车间人员"), QStringLiteral("销售人员")}));
    EXPECT_EQ(window.list1()->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("车间人员p"));
    EXPECT_EQ(text(QStringLiteral("SELECT 职员类别 FROM zhiyuan")), QStringLiteral("车间人员"));
}

TEST_F(StaffCategoryWindowTest, AddingCutsTrailingBlanksAndStaysOpenForTheNext)
{
    BASE_hsxm_zylb window;
    BASE_hsxm_zylb_Edit editor(&window, false, {});
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("职员类别增加"));
    // A name of blanks alone counts as empty and disables the OK button.
    editor.txtName()->setText(QStringLiteral("   "));
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    // Trailing blanks are cut but the inner one stays: "临时 工  " is stored as "临时 工".
    editor.txtName()->setText(QStringLiteral("临时 工  "));
    editor.cmdOK_Click();
    EXPECT_EQ(column(QStringLiteral("SELECT zylbmc FROM zylb WHERE zylbmc LIKE '临时*'")), QStringList{QStringLiteral("临时 工")});
    EXPECT_EQ(window.list1()->currentItem()->text(), QStringLiteral("临时 工"));
    // After adding, the editor is empty again and its result is still 0, so it has not been
    // closed.
    EXPECT_TRUE(editor.txtName()->text().isEmpty());
    EXPECT_FALSE(editor.cmdOK()->isEnabled());
    EXPECT_EQ(editor.result(), 0);
}

TEST_F(StaffCategoryWindowTest, WithoutTheRightCategoriesCanOnlyBeBrowsed)
{
    // The flag is cleared before the window is built, so the window starts without the right.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x24=False"));
    BASE_hsxm_zylb window;
    for (const char* name : {"Command2", "Command3", "Command4"})
        EXPECT_FALSE(window.button(QString::fromLatin1(name))->isEnabled()) << name;
    window.Command4_Click(); // no box: nothing is asked or deleted
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM zylb")).toInt(), 3);
}

} // namespace
