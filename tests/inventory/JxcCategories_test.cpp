// The item-category tree under the structure 3-2-2: codes, ancestors, the items that follow a new
// sub-category, and what may not be changed or deleted.
#include "inventory/store/JxcCategories.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"
#include "inventory/masterdata/FrmSheZhiChlb.h"
#include "inventory/masterdata/FrmSheZhichlbadd.h"
#include "platform/dialogs/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using inventorytest::InventoryBookTest;

// Each test starts with the code structure set to 3-2-2. The two read helpers query the tables
// directly, so a check on stored rows does not rest on what JxcCategories reports.
class CategoryTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        JxcSettings::Settings s;
        // A valid code ends where a level ends, so the accepted lengths are the running sums 3, 5
        // and 7. The zeros fill the levels not in use.
        s.code.setLevels(3);
        s.code.lengths = {3, 2, 2, 0, 0, 0};
        EXPECT_EQ(JxcSettings::WriteNewSettings(s), QString());
    }
    void TearDown() override
    {
        // The find globals outlive a test. Left set, they would carry one test's picker mode and
        // chosen code into the next. gblnEditCategory is not reset here, so a test that builds the
        // editor sets it first.
        mdlGlobal::gstrFindField.clear();
        mdlGlobal::gstrFindValue.clear();
        InventoryBookTest::TearDown();
    }
    // Gives one string per category, the code and its parent joined by '<': "00101<001" for a
    // sub-category, "001<" for a top-level one.
    static QStringList categories()
    {
        return column(QStringLiteral("SELECT [chlbdm] & '<' & [chlbsjbm] FROM [cunhuoleibie] ORDER BY [chlbdm]"));
    }
    static QString itemCategory(const QString& item)
    {
        return text(QStringLiteral("SELECT [chlb] FROM [cunhuodaima] WHERE [chdm]=") + mdlDAO::QuoteSql(item));
    }
};

TEST_F(CategoryTest, CodesMustSitOnALevelBoundaryUnderExistingAncestors)
{
    ASSERT_EQ(JxcCategories::Add(QStringLiteral("001"), QStringLiteral("原料")), QString());
    // The cases run in order against one table, so 00101 must come before 0010101, which needs it
    // as parent. 0010 has length 4, between the boundaries 3 and 5. 0010201 is refused although
    // 001 exists, because its direct parent 00102 does not. An empty refusal means the code is
    // accepted.
    const struct {
        const char* code;
        QString refusal;
    } cases[] = {
        {"00101", {}},
        {"0010101", {}},
        {"0010", QStringLiteral("类别代码格式错误，请重新输入！")},
        {"00201", QStringLiteral("找不到对应的上级编码， 请重新输入！")},
        {"0010201", QStringLiteral("找不到对应的上级编码， 请重新输入！")},
        {"001", QStringLiteral("类别代码‘001’已经存在，请重新输入！")},
        // Codes compare without regard to case.
        {"A01", {}},
        {"a01", QStringLiteral("类别代码‘a01’已经存在，请重新输入！")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JxcCategories::Add(QString::fromLatin1(c.code), QStringLiteral("类")), c.refusal) << c.code;
    // The refused codes must have left no row behind.
    EXPECT_EQ(categories(), (QStringList{QStringLiteral("001<"), QStringLiteral("00101<001"), QStringLiteral("0010101<00101"),
                                         QStringLiteral("A01<")}));
}

TEST_F(CategoryTest, OnlyTheFirstSubCategoryTakesTheParentsItems)
{
    JxcCategories::Add(QStringLiteral("001"), QStringLiteral("原料"));
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    // Puts the item directly on 001 while that is still a category without children.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='001'"));
    // 001 now becomes a parent, so its item moves down to the new child.
    JxcCategories::Add(QStringLiteral("00101"), QStringLiteral("钢材"));
    EXPECT_EQ(itemCategory(QStringLiteral("A")), QStringLiteral("00101"));
    // A second child finds nothing left on 001 to take, and the item stays with its sibling.
    JxcCategories::Add(QStringLiteral("00102"), QStringLiteral("木材"));
    EXPECT_EQ(itemCategory(QStringLiteral("A")), QStringLiteral("00101"));
}

TEST_F(CategoryTest, AParentKeepsItsCodeButMayBeRenamedAndItemsFollowARecode)
{
    JxcCategories::Add(QStringLiteral("001"), QStringLiteral("原料"));
    JxcCategories::Add(QStringLiteral("00101"), QStringLiteral("钢材"));
    // Recoding 001 would orphan 00101, which holds 001 both as its prefix and as its stored
    // parent. Passing the same code with a new name, as below, is accepted.
    EXPECT_EQ(JxcCategories::Modify(QStringLiteral("001"), {}, QStringLiteral("002"), QStringLiteral("原料")),
              QStringLiteral("非明细类别不能修改代码！"));
    EXPECT_EQ(JxcCategories::Modify(QStringLiteral("001"), {}, QStringLiteral("001"), QStringLiteral("主要原料")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT [chlbmc] FROM [cunhuoleibie] WHERE [chlbdm]='001'")), QStringLiteral("主要原料"));

    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='00101'"));
    // 00101 has no children, so it may be recoded. The item's chlb must change with it, or it
    // would name a category that no longer exists.
    EXPECT_EQ(JxcCategories::Modify(QStringLiteral("00101"), {}, QStringLiteral("00109"), QStringLiteral("钢材")), QString());
    EXPECT_EQ(itemCategory(QStringLiteral("A")), QStringLiteral("00109"));
    EXPECT_EQ(categories(), (QStringList{QStringLiteral("001<"), QStringLiteral("00109<001")}));
}

TEST_F(CategoryTest, DeletingRefusesParentsAndCategoriesWithItems)
{
    JxcCategories::Add(QStringLiteral("001"), QStringLiteral("原料"));
    JxcCategories::Add(QStringLiteral("00101"), QStringLiteral("钢材"));
    JxcCategories::Add(QStringLiteral("002"), QStringLiteral("成品"));
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='00101'"));
    // The item sits on 00101, so 001 is refused for its child alone, 00101 for its item, and 002,
    // having neither, goes.
    EXPECT_EQ(JxcCategories::Remove(QStringLiteral("001"), {}), QStringLiteral("非明细编码不能删除！"));
    EXPECT_EQ(JxcCategories::Remove(QStringLiteral("00101"), {}), QStringLiteral("此类别编码含有货物,不能被删除！"));
    EXPECT_EQ(JxcCategories::Remove(QStringLiteral("002"), {}), QString());
    EXPECT_EQ(categories(), (QStringList{QStringLiteral("001<"), QStringLiteral("00101<001")}));
}

TEST_F(CategoryTest, DetailPickerRefusesAParentThatTheCodePickerAccepts)
{
    JxcCategories::Add(QStringLiteral("001"), QStringLiteral("原料"));
    JxcCategories::Add(QStringLiteral("00101"), QStringLiteral("钢材"));
    // The find field decides whether a parent may be chosen, so it is set before each picker is
    // built.
    mdlGlobal::gstrFindField = QStringLiteral("存货类别");
    {
        FrmSheZhiChlb picker;
        ASSERT_TRUE(picker.selectCode(QStringLiteral("001")));
        picker.Choose();
        EXPECT_EQ(picker.lblInfoError->text(), QStringLiteral("您选择的类别为非明细类别，请重新选择！"));
        // The refusal leaves the dialog unaccepted, and the same picker then takes 00101.
        EXPECT_NE(picker.result(), QDialog::Accepted);
        picker.selectCode(QStringLiteral("00101"));
        picker.Choose();
        EXPECT_EQ(mdlGlobal::gstrFindValue, QStringLiteral("00101"));
        EXPECT_EQ(picker.selectedName(), QStringLiteral("钢材"));
    }
    mdlGlobal::gstrFindField = QStringLiteral("代码");
    FrmSheZhiChlb picker;
    // The dialog is never shown, so isVisible() would be false whatever the button's state;
    // isHidden() tells whether it was hidden explicitly.
    EXPECT_FALSE(picker.Command2->isHidden());
    picker.selectCode(QStringLiteral("001"));
    picker.Choose();
    // The global still held 00101 from the first picker, so 001 proves that this one wrote it.
    EXPECT_EQ(mdlGlobal::gstrFindValue, QStringLiteral("001"));
}

TEST_F(CategoryTest, LowerCaseCodeIsHandedOnAndRestoredInUpperCase)
{
    JxcCategories::Add(QStringLiteral("abc"), QStringLiteral("小写"));
    mdlGlobal::gstrFindField = QStringLiteral("代码");
    FrmSheZhiChlb tree;
    EXPECT_TRUE(tree.tree->topLevelItem(0)->text(0).startsWith(QStringLiteral("abc")));
    // Nothing is selected explicitly here; the tree's own current entry is the one handed on.
    tree.Choose();
    EXPECT_EQ(mdlGlobal::gstrFindValue, QStringLiteral("ABC"));

    // -1 opens the editor on an existing category and 0, in the next test, on a new one.
    gblnEditCategory = -1;
    FrmSheZhichlbadd editor(&tree, tree.selectedCode());
    EXPECT_EQ(editor.TxtlbBm->text(), QStringLiteral("ABC"));
    EXPECT_EQ(editor.TxtlbMc->text(), QStringLiteral("小写"));
    // Codes compare without regard to case, yet saving abc as ABC must not be refused as a
    // duplicate of itself.
    ASSERT_TRUE(editor.OkClick());
    EXPECT_EQ(categories(), QStringList{QStringLiteral("ABC<")});
}

TEST_F(CategoryTest, EditorStaysOpenForTheNextCategoryAndTheTreeDeletesAfterAsking)
{
    FrmSheZhiChlb tree;
    gblnEditCategory = 0;
    FrmSheZhichlbadd editor(&tree, {});
    EXPECT_FALSE(editor.cmdlbOk->isEnabled());
    editor.TxtlbBm->setText(QStringLiteral("001"));
    editor.TxtlbMc->setText(QStringLiteral("原料"));
    ASSERT_TRUE(editor.OkClick());
    // A successful save empties the code box for the next entry, while a refused one returns false
    // and puts the reason in the label.
    EXPECT_TRUE(editor.TxtlbBm->text().isEmpty());
    editor.TxtlbBm->setText(QStringLiteral("0010"));
    editor.TxtlbMc->setText(QStringLiteral("错"));
    EXPECT_FALSE(editor.OkClick());
    EXPECT_EQ(editor.lblInfoError->text(), QStringLiteral("类别代码格式错误，请重新输入！"));
    // The one entry is 001: the tree has taken up the saved category and not the refused one.
    EXPECT_EQ(tree.tree->topLevelItemCount(), 1);

    // The answer has to be queued before DeleteClick, which asks the question. Cancel must leave
    // the row in place, and only OK removes it from both table and tree.
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除'001'吗\\?$"), dialogs::vbCancel);
    tree.DeleteClick();
    EXPECT_EQ(categories().size(), 1);
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除'001'吗\\?$"), dialogs::vbOK);
    tree.DeleteClick();
    EXPECT_TRUE(categories().isEmpty());
    EXPECT_EQ(tree.tree->topLevelItemCount(), 0);
}

} // namespace
