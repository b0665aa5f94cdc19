// The item window: its modes as a picker, what it hands back, the deletion of items and categories,
// and the editors it opens with their context.
#include "support/ChartBook.h"
#include "support/Keys.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/items/BASE_hsxm.h"
#include "ledger/items/BASE_hsxm_lb_Edit.h"
#include "ledger/store/CategoryServices.h"
#include "ledger/items/ItemEditor.h"
#include "platform/dialogs/Dialogs.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace charttest;

namespace {

const QString kCustomerClass = QStringLiteral("客户");

// Each test starts with two customers, 001 and 002, who also exist as sub-accounts of 1122. That
// lets a test follow a change to an item into the chart of accounts as well as the item table.
class ItemWindowTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the rows that follow are written into the book it
        // prepares.
        ChartBookTest::SetUp();
        addBankAndReceivables();
        addCustomer(QStringLiteral("001"), QStringLiteral("华北公司"));
        addCustomer(QStringLiteral("002"), QStringLiteral("华南公司"));
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("华北公司"), kCustomerClass);
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("002"), QStringLiteral("华南公司"), kCustomerClass);
        // Maintenance mode is the default here. A test that needs a picker overwrites the tag
        // before it builds its window.
        mdlGlobal::gstrPickCaller = QStringLiteral("维护");
        mdlGlobal::gstrPickClass.clear();
    }
    void TearDown() override
    {
        // The pick variables are globals and outlive the window, so a tag left behind would decide
        // the mode of a window in a later test. They are emptied before the base class tears down.
        mdlGlobal::gstrPickCaller.clear();
        mdlGlobal::gstrPickClass.clear();
        ChartBookTest::TearDown();
    }
    // Two user-defined categories: 项目 (position 5) and 工程 (position 6) with one item.
    static void addOwnCategories()
    {
        // The order of these two calls matters. It puts 工程 at position six, the first one that may
        // be renamed or deleted, and leaves 项目 at five, where it is locked.
        CategoryServices::AddCategory(QStringLiteral("项目"));
        CategoryServices::AddCategory(QStringLiteral("工程"));
        testsupport::InsertRow(QStringLiteral("工程"), {{QStringLiteral("dm"), QStringLiteral("G1")},
                                                         {QStringLiteral("mc"), QStringLiteral("一号楼")}});
    }
    // An entry starts with its code, followed by a blank, so the text up to the first blank is the
    // code: "G1 一号楼" gives "G1".
    static QString code(const QString& itemText) { return itemText.section(u' ', 0, 0); }
    // The codes keep the order of the list, so a comparison with this result checks the sorting as
    // well as the content.
    static QStringList codes(const BASE_hsxm& window)
    {
        QStringList out;
        for (const QString& t : window.ItemTexts())
            out << code(t);
        return out;
    }
};

// The window has three outcomes: maintenance with the category frame open, a picker locked to one
// category, and an open window with no category at all. The two 工资 tags fix their category by
// themselves, while 记帐凭证 and 合同管理 take it from gstrPickClass. An unknown class or an unknown tag
// ends in the third outcome, where the frame and the OK button are both enabled.
TEST_F(ItemWindowTest, OpensInTheModeOfTheCallerTag)
{
    const struct {
        const char* tag;
        const char* pickClass;
        const char* shown;
        bool frameEnabled;
        bool okEnabled;
        const char* closeCaption;
    } cases[] = {
        {"维护", "", "供应商", true, false, "关闭"},
        {"工资", "", "部门", false, true, "取消"},
        {"工资1", "", "职员", false, true, "取消"},
        {"记帐凭证", "客户", "客户", false, true, "取消"},
        {"合同管理", "客户", "客户", false, true, "取消"},
        {"记帐凭证", "没有的类别", "", true, true, "关闭"},
        {"其他窗口", "客户", "", true, true, "关闭"},
    };
    for (const auto& c : cases) {
        // Both globals must be set before the window is constructed, since the constructor picks
        // the mode from them and no load call follows.
        mdlGlobal::gstrPickCaller = QString::fromUtf8(c.tag);
        mdlGlobal::gstrPickClass = QString::fromUtf8(c.pickClass);
        BASE_hsxm window;
        const QString label = QString::fromUtf8(c.tag) + u'/' + QString::fromUtf8(c.pickClass);
        EXPECT_EQ(window.CurrentCategory(), QString::fromUtf8(c.shown)) << label.toStdString();
        EXPECT_EQ(window.findChild<QGroupBox*>(QStringLiteral("Frame1"))->isEnabled(), c.frameEnabled) << label.toStdString();
        EXPECT_EQ(window.button(QStringLiteral("Command10"))->isEnabled(), c.okEnabled) << label.toStdString();
        EXPECT_EQ(window.button(QStringLiteral("Command4"))->text(), QString::fromUtf8(c.closeCaption)) << label.toStdString();
        // A picker that opens on a category must already have read its items, without a click on
        // the category.
        if (QString::fromUtf8(c.shown) == kCustomerClass) {
            EXPECT_EQ(codes(window), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
        } else if (*c.shown == '\0') {
            EXPECT_TRUE(window.ItemTexts().isEmpty()) << "no items until a category is clicked";
        }
    }
}

TEST_F(ItemWindowTest, PickerHandsBackTheCodeOrTheContractsNameAndCancelKeepsTheCallersValue)
{
    // The class is the same for all six cases; the tag, the way out and the value found beforehand
    // are what vary.
    mdlGlobal::gstrPickClass = kCustomerClass;
    const struct {
        const char* tag;
        bool confirm;
        const char* before;
        const char* after;
    } cases[] = {
        {"记帐凭证", true, "", "002"},
        {"合同管理", true, "", "华南公司"},
        {"应收应付", true, "", "002"},
        {"记帐凭证", false, "1122-009", "1122-009"}, // the voucher cell keeps its text
        {"合同管理", false, "旧合同", "旧合同"},
        {"进销存", false, "旧值", ""},
    };
    // A confirmed pick returns the code 002, except for 合同管理, which gets the name 华南公司. On cancel,
    // 记帐凭证 and 合同管理 find their old value untouched, whereas 进销存 finds an empty string, so
    // cancelling is not the same for each caller.
    for (const auto& c : cases) {
        mdlGlobal::gstrPickCaller = QString::fromUtf8(c.tag);
        // The earlier value is set anew in each round, because the previous round has left its own
        // result in the global.
        mdlGlobal::gstrPickResult = QString::fromUtf8(c.before);
        BASE_hsxm window;
        window.setAcctiveItem(QStringLiteral("002"));
        EXPECT_EQ(window.SelectedCode(), QStringLiteral("002"));
        if (c.confirm)
            window.ItemActivated();
        else
            window.Cancel();
        EXPECT_EQ(window.result(), c.confirm ? QDialog::Accepted : QDialog::Rejected) << c.tag;
        EXPECT_EQ(mdlGlobal::gstrPickResult, QString::fromUtf8(c.after)) << c.tag << (c.confirm ? " chosen" : " cancelled");
    }
}

// Enter picks the selected item from the find box and the item list, but on a button it presses that
// button: on 取消 the caller's value stays.
TEST_F(ItemWindowTest, EnterOnAButtonPressesThatButtonNotThePick)
{
    // The customer 002 is selected in each case, so a pick would always be possible. What Enter
    // does then depends on the focused widget alone.
    mdlGlobal::gstrPickClass = kCustomerClass;
    const struct {
        const char* focused; // a button, or the find box
        int result;
        const char* after;
    } cases[] = {
        {"TxtFind", QDialog::Accepted, "002"},
        {"Command10", QDialog::Accepted, "002"},
        {"Command4", QDialog::Rejected, "1122-009"},
    };
    for (const auto& c : cases) {
        mdlGlobal::gstrPickCaller = QStringLiteral("记帐凭证");
        // The preset 1122-009 differs from the code 002, so the final value tells a pick from an
        // untouched result.
        mdlGlobal::gstrPickResult = QStringLiteral("1122-009");
        BASE_hsxm window;
        window.setAcctiveItem(QStringLiteral("002"));
        // The window must be shown and active before setFocus, because the key goes to the widget
        // that holds the focus, and a hidden window gives it to none.
        testsupport::showActive(&window);
        window.findChild<QWidget*>(QString::fromLatin1(c.focused))->setFocus(Qt::TabFocusReason);
        testsupport::keyOnFocus(Qt::Key_Return);
        // Enter closes the window in all three cases; the result code and the global show which
        // way it was closed.
        EXPECT_FALSE(window.isVisible()) << c.focused;
        EXPECT_EQ(window.result(), c.result) << c.focused;
        EXPECT_EQ(mdlGlobal::gstrPickResult, QString::fromLatin1(c.after)) << c.focused;
    }
}

TEST_F(ItemWindowTest, FindTextNarrowsTheItemsLiterally)
{
    // This name contains real brackets. In a LIKE pattern [北] would stand for the single character
    // 北 and find both 001 华北公司 and 003 东[北]公司; taken literally it finds 003 alone.
    addCustomer(QStringLiteral("003"), QStringLiteral("东[北]公司"));
    BASE_hsxm window;
    window.SelectCategory(kCustomerClass);
    window.FindBox()->setText(QStringLiteral("南"));
    EXPECT_EQ(codes(window), QStringList{QStringLiteral("002")});
    window.FindBox()->setText(QStringLiteral("[北]"));
    EXPECT_EQ(codes(window), QStringList{QStringLiteral("003")}) << "the brackets are no character class";
    window.FindBox()->clear();
    // An empty find text means no filter, so the full list returns in code order.
    EXPECT_EQ(codes(window), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
}

// The category on account 1122 depends on whether items are left. After 001 is deleted 002 still
// exists and fzhsxm stays 客户; after 002 is deleted as well it becomes (无).
TEST_F(ItemWindowTest, DeletingTheLastItemsLeavesTheAccountsWithoutCategory)
{
    BASE_hsxm window;
    window.SelectCategory(kCustomerClass);
    for (const char* item : {"001", "002"}) {
        window.setAcctiveItem(QString::fromLatin1(item));
        // The answer is queued before DeleteItem, which asks its question during the call. The
        // same holds for the other message boxes and modal windows in these tests.
        env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbYes);
        window.DeleteItem();
        if (QByteArray(item) == "001") {
            EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '1122'")), kCustomerClass)
                << "an item remains";
        }
    }
    EXPECT_TRUE(window.ItemTexts().isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '1122'")), QStringLiteral("(无)"));
    // With no item left there is nothing to select, and both buttons must be off.
    EXPECT_FALSE(window.button(QStringLiteral("Command7"))->isEnabled());
    EXPECT_FALSE(window.button(QStringLiteral("Command8"))->isEnabled());
}

// The item window deletes the item it lists: one another operator changed since the list read it is
// kept, whatever its category, until the list is read again.
TEST_F(ItemWindowTest, AnItemChangedSinceTheListShowedItIsNotDeleted)
{
    // One case uses the built-in category with the table kehu, the other a category whose table
    // bears its own name. The check for a changed item has to work for both.
    addOwnCategories();
    const struct {
        const char* category;
        const char* code;
        const char* change;
    } cases[] = {
        {"客户", "001", "UPDATE kehu SET mc = '改名' WHERE dm = '001'"},
        {"工程", "G1", "UPDATE [工程] SET mc = '二号楼' WHERE dm = 'G1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        BASE_hsxm window;
        window.SelectCategory(QString::fromUtf8(c.category));
        window.setAcctiveItem(QString::fromLatin1(c.code));
        // The name is changed directly in the table, behind the window's back. The list still
        // shows the old name, and that difference is what DeleteItem must notice.
        mdlDAO::ExecuteSql(QString::fromUtf8(c.change));
        // The refusal is the one box queued for this call; the question whether to delete is
        // queued for the second attempt.
        env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
        window.DeleteItem();
        EXPECT_TRUE(codes(window).contains(QString::fromLatin1(c.code)));

        // Selecting the category again reads its items anew. The listed name then agrees with the
        // stored one, and the same deletion goes through.
        window.SelectCategory(QString::fromUtf8(c.category));
        window.setAcctiveItem(QString::fromLatin1(c.code));
        env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbYes);
        window.DeleteItem();
        EXPECT_FALSE(codes(window).contains(QString::fromLatin1(c.code)));
    }
    // Checked in the table too, since an item missing from the list could also have been filtered
    // out.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM kehu WHERE dm = '001'")), QStringLiteral("0"));
}

TEST_F(ItemWindowTest, OnlyCategoriesFromTheSixthOnCanBeRenamedOrDeleted)
{
    addOwnCategories();
    BASE_hsxm window;
    // Four built-in categories come first, followed by the added ones in the order they were
    // added. The limit in this test counts along this list.
    EXPECT_EQ(window.CategoryTexts(), (QStringList{QStringLiteral("供应商"), kCustomerClass, QStringLiteral("部门"),
                                                   QStringLiteral("职员"), QStringLiteral("项目"), QStringLiteral("工程")}));
    // 项目 was added by the user like 工程 and is locked all the same, because it stands at position
    // five. The position decides, not who created the category.
    for (const char* category : {"供应商", "职员", "项目"}) {
        window.SelectCategory(QString::fromUtf8(category));
        window.CategoryClicked();
        EXPECT_FALSE(window.button(QStringLiteral("Command2"))->isEnabled()) << category;
        EXPECT_FALSE(window.button(QStringLiteral("Command3"))->isEnabled()) << category;
    }
    window.SelectCategory(QStringLiteral("工程"));
    window.CategoryClicked();
    EXPECT_TRUE(window.button(QStringLiteral("Command2"))->isEnabled());
    EXPECT_TRUE(window.button(QStringLiteral("Command3"))->isEnabled());
}

TEST_F(ItemWindowTest, WithoutTheItemRightNothingChanges)
{
    // The statement has no WHERE clause, so the right is taken from every row of xyyhglk. It runs
    // before the window is built.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x24 = False"));
    addOwnCategories();
    BASE_hsxm window;
    // 工程 is the sixth category, for which Command2 and Command3 would otherwise be enabled. Their
    // being off here is therefore due to the missing right.
    window.SelectCategory(QStringLiteral("工程"));
    window.CategoryClicked();
    for (const char* name : {"Command1", "Command2", "Command3", "Command6", "Command7", "Command8"})
        EXPECT_FALSE(window.button(QString::fromLatin1(name))->isEnabled()) << name;
    window.ItemActivated(); // a double click in maintenance mode opens no editor
    // Zero is the result a dialog has before it is finished, so the double click has not accepted
    // the window either.
    EXPECT_EQ(window.result(), 0);
}

// Deletion passes three gates in turn: the category has no items, no account uses it, and the user
// agrees. Each step below removes one obstacle and meets the next.
TEST_F(ItemWindowTest, CategoryDeletionIsRefusedWhileItHasItemsOrUses)
{
    addOwnCategories();
    CategoryServices::AddCategory(QStringLiteral("闲置"));
    // 闲置 has no items but is used by account 5001, so its refusal can come from the use alone.
    addAccount(QStringLiteral("5001"), QStringLiteral("在建"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("闲置")}});
    BASE_hsxm window;

    window.SelectCategory(QStringLiteral("工程"));
    // The find text hides G1 without deleting it. A check that counted the visible entries would
    // let the category go, together with the item in its table.
    window.FindBox()->setText(QStringLiteral("不存在的名称")); // the list is empty, the table is not
    env.dialogs().expectMsgBox(QStringLiteral("^该核算项目有明细类别，不能删除！$"), dialogs::vbOK);
    window.DeleteCategory();
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("工程")));
    window.FindBox()->clear();

    window.SelectCategory(QStringLiteral("闲置"));
    env.dialogs().expectMsgBox(QStringLiteral("^【闲置】已有发生，不能删除！$"), dialogs::vbOK);
    window.DeleteCategory();
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("闲置")));

    // Setting the account to (无) removes the last use. DeleteCategory now gets as far as the
    // question, and the answer No must leave the table in place.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET fzhsxm = '(无)' WHERE Facctid = '5001'"));
    env.dialogs().expectMsgBox(QStringLiteral("^确定要删除吗？$"), dialogs::vbNo);
    window.DeleteCategory();
    EXPECT_TRUE(mdlDAO::TableExists(QStringLiteral("闲置"))) << "No keeps the category";

    env.dialogs().expectMsgBox(QStringLiteral("^确定要删除吗？$"), dialogs::vbYes);
    window.DeleteCategory();
    // A deleted category has to vanish from four places: its own table, its row in leibie, its row
    // in ymsz and the list in the window. A leftover in one of them would still name a table that
    // is gone.
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("闲置")));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM leibie WHERE lb = '闲置'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ymsz WHERE [name] = '闲置'")), QStringLiteral("0"));
    EXPECT_FALSE(window.CategoryTexts().contains(QStringLiteral("闲置")));
}

TEST_F(ItemWindowTest, EditorGetsItsContextAndTheListIsReadAgainAfterIt)
{
    BASE_hsxm window;
    window.SelectCategory(kCustomerClass);
    window.setAcctiveItem(QStringLiteral("002"));
    // The callback stands in for the user while ModifyItem waits for its dialog, and its return
    // value is the dialog's result. It sees the editor after the window has handed over category,
    // mode and item.
    env.dialogs().expectModal(QStringLiteral("BASE_hsxm_kh_Edit"), [](QDialog& form) {
        EXPECT_EQ(form.property("CategoryName").toString(), kCustomerClass);
        EXPECT_FALSE(form.property("AddMode").toBool());
        auto& editor = static_cast<ItemEditor&>(form);
        EXPECT_EQ(editor.box(QStringLiteral("TxtMc"))->text(), QStringLiteral("华南公司"));
        // The code changes along with the name, so the window cannot find the item again under
        // 002. It must list and select 009 after the editor closes.
        editor.box(QStringLiteral("TxtDm"))->setText(QStringLiteral("009"));
        editor.box(QStringLiteral("TxtMc"))->setText(QStringLiteral("西南公司"));
        EXPECT_TRUE(editor.Save());
        return form.result();
    });
    window.ModifyItem();
    EXPECT_EQ(codes(window), (QStringList{QStringLiteral("001"), QStringLiteral("009")}));
    EXPECT_EQ(window.SelectedCode(), QStringLiteral("009"));
    EXPECT_EQ(window.SelectedName(), QStringLiteral("西南公司"));
    // The sub-account follows its item: 1122-002 becomes 1122-009, and its name is built from the
    // account name, a hyphen and the new item name.
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '1122-009'")), QStringLiteral("应收账款-西南公司"));

    env.dialogs().expectModal(QStringLiteral("BASE_hsxm_kh_Edit"), [](QDialog& form) {
        EXPECT_TRUE(form.property("AddMode").toBool());
        auto& editor = static_cast<ItemEditor&>(form);
        editor.box(QStringLiteral("TxtDm"))->setText(QStringLiteral("005"));
        editor.box(QStringLiteral("TxtMc"))->setText(QStringLiteral("东北公司"));
        EXPECT_TRUE(editor.Save());
        // The dialog reports Rejected although 005 has been stored. The window must therefore read
        // its list again whatever the result is, and not just on Accepted.
        return QDialog::Rejected; // closed with 关闭 after adding
    });
    window.AddItem();
    EXPECT_EQ(codes(window), (QStringList{QStringLiteral("001"), QStringLiteral("005"), QStringLiteral("009")}));
    // The new item is selected although it is not the last entry, as 005 sorts between 001 and
    // 009.
    EXPECT_EQ(window.SelectedCode(), QStringLiteral("005"));
}

TEST_F(ItemWindowTest, RenamedCategoryStaysCurrentUnderItsNewName)
{
    addOwnCategories();
    // Account 5001 refers to the category by name, so a rename that touched just the category
    // itself would leave the account pointing at 工程.
    addAccount(QStringLiteral("5001"), QStringLiteral("在建"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("工程")}});
    BASE_hsxm window;
    window.SelectCategory(QStringLiteral("工程"));
    env.dialogs().expectModal(QStringLiteral("BASE_hsxm_lb_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_hsxm_lb_Edit&>(form);
        EXPECT_EQ(editor.NameBox()->text(), QStringLiteral("工程"));
        editor.NameBox()->setText(QStringLiteral("基建"));
        EXPECT_TRUE(editor.Confirm());
        return form.result();
    });
    window.ModifyCategory();
    EXPECT_EQ(window.CurrentCategory(), QStringLiteral("基建"));
    // G1 is still listed after the rename: the items went over to the new name, and the table 工程
    // no longer exists beside it.
    EXPECT_EQ(codes(window), QStringList{QStringLiteral("G1")});
    EXPECT_FALSE(mdlDAO::TableExists(QStringLiteral("工程")));
    EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '5001'")), QStringLiteral("基建"));
}

} // namespace
