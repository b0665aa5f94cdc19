// Asset categories and change methods: their lists, editors, renames carried into the cards and the
// change records, and deletions refused while a card or change names them.
#include "AssetBook.h"
#include "support/OtherClient.h"
#include "support/Keys.h"

#include "assets/FA_bdfs.h"
#include "assets/FA_bdfs_Edit.h"
#include "assets/FA_lb.h"
#include "assets/FA_lb_Edit.h"
#include "core/FormRegistry.h"
#include "platform/dialogs/Dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Each case writes the rows it needs straight into the book's tables, drives a list or editor form
// in process and reads the tables or the form's own fields back. The fixture leaves no category
// and no method behind, so whole-column comparisons and counts are exact. An editor takes its mode
// from IsModify and SelectedName, which must be set before it loads. A message box is queued with
// its answer before the call that raises it, because that call blocks until it is answered.
class AssetBaseDataTest : public assettest::AssetBookTest {
protected:
    void SetUp() override
    {
        // The base must run first: it makes gdzc0 when the book lacks it, empties the card tables
        // and adds the accounts and voucher words. baseData(false) then clears categories and
        // methods but leaves department 01, which the item cases on account 5101 need.
        AssetBookTest::SetUp();
        baseData(false);
    }

    // The rate is the stored fraction, not the percentage the editor shows: 0.05 here reads 5.00
    // in the rate box.
    static void addCategory(const QString& name, const QString& rate = QStringLiteral("0.05"))
    {
        testsupport::InsertRow(QStringLiteral("gdzclbb"), {{"lbmc", name}, {"zjff", "平均年限法"}, {"jczl", rate}});
    }
    // The table holds the bare name and keeps the kind in the style flag. Cards and changes hold
    // both in one text, such as 增加：购入, so rows for them must be written with the prefix.
    static void addMethod(const QString& name, bool addition)
    {
        testsupport::InsertRow(QStringLiteral("gdzcbdb"),
                               {{"name", name}, {"style", addition}, {"credence", "转"}, {"abstract", "摘要"}, {"object", ""}});
    }
    static QStringList columnOf(const QString& table, const QString& column)
    {
        // The call is qualified because the parameter named column hides the inherited function.
        // Both names go into the SQL unquoted, and without ORDER BY the rows come in the engine's
        // order, which the lists of two values below expect to be the order of insertion.
        return AssetBookTest::column(QStringLiteral("SELECT %1 FROM %2").arg(column, table));
    }
};

// ---------------------------------------------------------------------------------------- categories

TEST_F(AssetBaseDataTest, CategoryRenameCarriesTheNameIntoTheChangesAndEveryCardTable)
{
    addCategory(QStringLiteral("机器设备"));
    addCategory(QStringLiteral("运输设备"));
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{"daima", "A1"}, {"leibie", "机器设备"}});
    // Three card tables stand for the rest: the opening cards, the book's current month and a
    // month still to come. A rename that touched the current month alone would fail on the other
    // two.
    for (const char* table : {"gdzc0", "gdzc5", "gdzc12"})
        testsupport::InsertRow(QString::fromLatin1(table), {{"daima", "A1"}, {"leibie", "机器设备"}});
    // A card of another category in the same table shows that the update is limited to the old
    // name.
    testsupport::InsertRow(QStringLiteral("gdzc12"), {{"daima", "T1"}, {"leibie", "运输设备"}});

    FA_lb_Edit editor(nullptr);
    // Both members go in before Load, which reads the row to be changed by SelectedName. That name
    // is also what the save looks for in the card tables, since the name box will hold the new
    // one.
    editor.IsModify = true;
    editor.SelectedName = QStringLiteral("机器设备");
    editor.Load();
    EXPECT_EQ(editor.txtjczl()->text(), QStringLiteral("5.00"));
    editor.txtlbmc()->setText(QStringLiteral("生产设备"));
    // The largest rate with two integer digits and two decimals; it is stored as 0.9999, still
    // below the 1 at which the editor refuses.
    editor.txtjczl()->setText(QStringLiteral("99.99"));
    ASSERT_TRUE(editor.Save());

    EXPECT_EQ(text(QStringLiteral("SELECT jczl FROM gdzclbb WHERE lbmc = '生产设备'")), QStringLiteral("0.9999"));
    EXPECT_EQ(columnOf(QStringLiteral("gdzcmxb"), QStringLiteral("leibie")), QStringList{QStringLiteral("生产设备")});
    EXPECT_EQ(columnOf(QStringLiteral("gdzc0"), QStringLiteral("leibie")), QStringList{QStringLiteral("生产设备")});
    EXPECT_EQ(columnOf(QStringLiteral("gdzc5"), QStringLiteral("leibie")), QStringList{QStringLiteral("生产设备")});
    EXPECT_EQ(columnOf(QStringLiteral("gdzc12"), QStringLiteral("leibie")), (QStringList{QStringLiteral("生产设备"), QStringLiteral("运输设备")}));
}

TEST_F(AssetBaseDataTest, CategoryEditorRefusesWhatCannotBeStored)
{
    addCategory(QStringLiteral("机器设备"));
    addCategory(QStringLiteral("运输设备"));
    struct Case {
        bool modify;
        const char* name;
        const char* rate;
        const char* message; // "" when stored
    };
    // The cases share one table, so a stored case is visible to those after it. Both duplicate
    // cases name 运输设备, once for a new category and once as a rename of 机器设备; keeping 机器设备 must not
    // count as a duplicate of itself.
    const Case cases[] = {
        {false, "  ", "5.00", "^请输入资产类别名称$"},
        {false, "房屋", "0.00", "^请输入预计净残值率$"},
        {false, "房屋", "100.00", "^预计净残值率必须小于1！$"},
        {false, "运输设备", "5.00", "^资产类别【运输设备】已经存在！$"},
        {true, "运输设备", "5.00", "^资产类别【运输设备】已经存在！$"},
        {true, "机器设备", "4.00", ""}, // its own name again
        {false, "O'Neil设备", "5.00", ""},
    };
    for (const Case& c : cases) {
        // A new editor for each case keeps the fields and the mode of a refused one out of the
        // next. SelectedName is set even when adding, where it must have no effect on the outcome.
        FA_lb_Edit editor(nullptr);
        editor.IsModify = c.modify;
        editor.SelectedName = QStringLiteral("机器设备");
        editor.Load();
        editor.txtlbmc()->setText(QString::fromUtf8(c.name));
        // The text is set directly, so 100.00 reaches the check in Save although typed keys stop
        // at two integer digits.
        editor.txtjczl()->setText(QString::fromUtf8(c.rate));
        const bool stored = *c.message == 0;
        // Only a refusal queues a box. A stored case that raised one would meet no expectation,
        // and a refused one must raise exactly the text given.
        if (!stored)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_EQ(editor.Save(), stored) << c.name << ' ' << c.rate;
    }
    // 4.00 became 0.04 through the one accepted change of this row; the refused rename before it
    // carried 5.00.
    EXPECT_EQ(text(QStringLiteral("SELECT jczl FROM gdzclbb WHERE lbmc = '机器设备'")), QStringLiteral("0.04"));
    // The apostrophe is doubled for SQL, and finding the row proves that the save wrote the name
    // whole. No case chooses a depreciation method, so the value read is the one the editor starts
    // with.
    EXPECT_EQ(text(QStringLiteral("SELECT zjff FROM gdzclbb WHERE lbmc = 'O''Neil设备'")), QStringLiteral("平均年限法"));
}

// Opened by name with its members, as its list hands them over, the editor shows the captions and
// fields of its mode: never blank buttons and an empty rate.
TEST_F(AssetBaseDataTest, CategoryEditorOpenedByNameShowsTheCaptionsAndFieldsOfItsMode)
{
    const struct {
        bool modify;
        const char* name;
        const char* save;
        const char* close;
        const char* rate;
    } cases[] = {{false, "", "增加", "关闭", "5.00"}, {true, "机器设备", "确定", "取消", "4.00"}};
    // The row must exist before the second case opens, because its rate of 4.00 is read from the
    // stored 0.04. The first case shows 5.00 without any row, as the default for a new category.
    addCategory(QStringLiteral("机器设备"), QStringLiteral("0.04"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("FA_lb_Edit"));
        ASSERT_TRUE(window);
        // The registry builds the window before its mode is known, so the members must be set
        // before show. Nothing here calls Load; the window has to fill itself when it is shown.
        FormRegistry::SetMembers(*window, {{QStringLiteral("IsModify"), c.modify}, {QStringLiteral("SelectedName"), QString::fromUtf8(c.name)}});
        window->show();
        auto& editor = static_cast<FA_lb_Edit&>(*window);
        EXPECT_EQ(editor.sure()->text(), QString::fromUtf8(c.save));
        EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("cancel"))->text(), QString::fromUtf8(c.close));
        EXPECT_EQ(editor.txtlbmc()->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(editor.txtjczl()->text(), QString::fromLatin1(c.rate));
        window->close();
    }
}

// The focus is checked after each Return, since the next keys go to whichever widget has it. A
// wrong step would otherwise put the rate into another field and be noticed only in the stored
// row.
TEST_F(AssetBaseDataTest, CategoryEditorIsFilledByKeysFromTheNameThroughTheRateToTheButton)
{
    FA_lb_Edit editor(nullptr);
    editor.Load();
    testsupport::showActive(&editor);
    editor.txtlbmc()->setFocus();
    testsupport::typeOnFocus(QStringLiteral("IT"));
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.cmbzjff());
    testsupport::keyOnFocus(Qt::Key_Down); // 工作量法
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.txtjczl());
    // The default rate is replaced by what is typed; digits after the point overwrite the decimals.
    struct Step {
        const char* keys;
        const char* shown;
    };
    // Traced from the default 5.00: 3 replaces it all and gives 3.00, the point only moves the
    // caret behind the existing point, 5 overwrites the first decimal, x is refused and 1
    // overwrites the second, which ends at 3.51.
    const Step steps[] = {{"3", "3.00"}, {".", "3.00"}, {"5", "3.50"}, {"x", "3.50"}, {"1", "3.51"}};
    for (const Step& step : steps) {
        testsupport::typeOnFocus(QString::fromLatin1(step.keys));
        EXPECT_EQ(editor.txtjczl()->text(), QString::fromLatin1(step.shown)) << step.keys;
    }
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), editor.sure());
    // Space presses the focused button, so the save runs by way of the click and not by a direct
    // call. The 3.51 shown is stored as 0.0351.
    testsupport::keyOnFocus(Qt::Key_Space);
    EXPECT_EQ(text(QStringLiteral("SELECT zjff FROM gdzclbb WHERE lbmc = 'IT'")), QStringLiteral("工作量法"));
    EXPECT_EQ(text(QStringLiteral("SELECT jczl FROM gdzclbb WHERE lbmc = 'IT'")), QStringLiteral("0.0351"));
}

TEST_F(AssetBaseDataTest, TheRateBoxTakesAtMostFiveCharactersAndNoPaste)
{
    FA_lb_Edit editor(nullptr);
    editor.Load();
    testsupport::showActive(&editor);
    // Arriving by Tab makes a line edit select its whole text, so the first digit replaces the
    // default instead of being inserted into it.
    editor.txtjczl()->setFocus(Qt::TabFocusReason);
    // Two integer digits: the third is refused, never moved past the point.
    testsupport::typeOnFocus(QStringLiteral("12345"));
    EXPECT_EQ(editor.txtjczl()->text(), QStringLiteral("12.00"));
    // The point steps over the one shown, 3 and 4 take the two decimals, and 5 finds no place
    // left.
    testsupport::typeOnFocus(QStringLiteral(".345"));
    EXPECT_EQ(editor.txtjczl()->text(), QStringLiteral("12.34"));
    // The clipboard holds digits only, so it is the paste itself that is refused and not its
    // characters. Everything is selected first, so a paste that got through would have replaced
    // the 12.34.
    QApplication::clipboard()->setText(QStringLiteral("7777"));
    testsupport::keyOnFocus(Qt::Key_A, Qt::ControlModifier);
    testsupport::keyOnFocus(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.txtjczl()->text(), QStringLiteral("12.34"));
}

TEST_F(AssetBaseDataTest, AddingTwoCategoriesAppendsThemUntilTheListIsReopened)
{
    addCategory(QStringLiteral("机器设备"));
    FA_lb list;
    list.FromMenu = true;
    list.Load();
    // The editor is given the list's widget and adds each saved name to it directly; the list
    // itself is not loaded again between the saves.
    FA_lb_Edit editor(&list, list.lstzclb());
    editor.Load();
    for (const char* name : {"运输设备", "房屋"}) {
        editor.txtlbmc()->setText(QString::fromUtf8(name));
        ASSERT_TRUE(editor.Save());
        // After adding, the editor stays open with an empty name, ready for the next category, so
        // one editor serves both rounds.
        EXPECT_TRUE(editor.txtlbmc()->text().isEmpty());
    }
    QStringList shown;
    for (int i = 0; i < list.lstzclb()->count(); ++i)
        shown << list.lstzclb()->item(i)->text();
    // New names stand at the end in the order they were saved. A fresh Load sorts by name, which
    // moves 房屋 from last to first, and places the current row by SelectedName.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("机器设备"), QStringLiteral("运输设备"), QStringLiteral("房屋")}));
    FA_lb reopened;
    reopened.SelectedName = QStringLiteral("运输设备");
    reopened.Load();
    EXPECT_EQ(reopened.lstzclb()->item(0)->text(), QStringLiteral("房屋"));
    EXPECT_EQ(reopened.lstzclb()->currentItem()->text(), QStringLiteral("运输设备"));
}

TEST_F(AssetBaseDataTest, ACategoryThatACardNamesCannotBeDeleted)
{
    addCategory(QStringLiteral("机器设备"));
    addCategory(QStringLiteral("运输设备"));
    // The card stands in a month after the current one and in no other table, so the check has to
    // look beyond the cards of May.
    testsupport::InsertRow(QStringLiteral("gdzc12"), {{"daima", "A1"}, {"leibie", "机器设备"}});
    FA_lb list;
    list.SelectedName = QStringLiteral("机器设备");
    list.Load();
    // The question comes before the check, so a category in use is still asked about and then
    // refused. The boxes are queued in that order.
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【机器设备】？$"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^该类别已有发生，不能删除！$"), dialogs::vbOK);
    list.Delete();
    EXPECT_EQ(list.lstzclb()->count(), 2);

    list.lstzclb()->setCurrentRow(1); // 运输设备
    // Answering No must leave the row in place: the next call asks about the same name again, and
    // only the Yes removes it from the table and from the list.
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【运输设备】？$"), dialogs::vbNo);
    list.Delete();
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【运输设备】？$"), dialogs::vbYes);
    list.Delete();
    EXPECT_EQ(columnOf(QStringLiteral("gdzclbb"), QStringLiteral("lbmc")), QStringList{QStringLiteral("机器设备")});
    EXPECT_EQ(list.lstzclb()->count(), 1);
}

// ----------------------------------------------------------------------------------- change methods

TEST_F(AssetBaseDataTest, MethodRenameKeepsEachRowsKindPrefix)
{
    addMethod(QStringLiteral("旧"), true);
    for (const char* table : {"gdzc0", "gdzc3", "gdzc12", "gdzcmxb"})
        testsupport::InsertRow(QString::fromLatin1(table), {{"daima", "A1"}, {"bdfs", "增加：旧"}});
    // The method is an increasing one, yet this row names it with the decreasing prefix. The
    // rename must change the name behind the prefix and not rebuild the text from the method's
    // style.
    testsupport::InsertRow(QStringLiteral("gdzcmxb"), {{"daima", "A2"}, {"bdfs", "减少：旧"}});
    // This name merely begins with the old one. It must stay as it is, so the match has to be on
    // the whole name after the prefix and not on a leading part.
    testsupport::InsertRow(QStringLiteral("gdzc5"), {{"daima", "A3"}, {"bdfs", "增加：旧的"}});

    FA_bdfs_Edit editor(nullptr);
    editor.IsModify = true;
    editor.SelectedName = QStringLiteral("旧");
    editor.Load();
    editor.txtmingcheng()->setText(QStringLiteral("新"));
    ASSERT_TRUE(editor.Save());

    for (const char* table : {"gdzc0", "gdzc3", "gdzc12"})
        EXPECT_EQ(columnOf(QString::fromLatin1(table), QStringLiteral("bdfs")), QStringList{QStringLiteral("增加：新")}) << table;
    EXPECT_EQ(columnOf(QStringLiteral("gdzcmxb"), QStringLiteral("bdfs")), (QStringList{QStringLiteral("增加：新"), QStringLiteral("减少：新")}));
    EXPECT_EQ(columnOf(QStringLiteral("gdzc5"), QStringLiteral("bdfs")), QStringList{QStringLiteral("增加：旧的")});
    EXPECT_TRUE(scalar(QStringLiteral("SELECT style FROM gdzcbdb WHERE name = '新'")).toBool()) << "the style stays";
}

TEST_F(AssetBaseDataTest, MethodEditorChecksTheWordTheAccountAndItsItem)
{
    addBankAndReceivables();
    // A receipt or payment word accepts only bank or cash accounts, judged by kmxz; without this
    // the 银行购入 case would be refused like 660201 is.
    setBalance(QStringLiteral("100201"), {{"kmxz", "银行存款"}});
    // The words must be in m4box before an editor loads, since the box offers what it read then
    // and findText returns -1 for a word that is not there.
    testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "转帐凭"}, {"pzlbsx", "转帐凭证"}});
    testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", "转帐凭证字"}, {"pzlbsx", "转帐凭证"}});
    addMethod(QStringLiteral("出售"), false);
    struct Case {
        const char* name;
        const char* account;
        const char* item;
        const char* word;
        const char* message; // "" when stored
    };
    // Each refused row fails on one point: 9999 is not in the chart, 6602 has the child 660201,
    // 1601 is the fixed-asset account itself, 660201 is neither bank nor cash, and 5101 is kept by
    // department, so it needs a code that exists in bumen.
    const Case cases[] = {
        {"出售", "", "", "转", "^变动方式【出售】已经存在！$"}, // unique over both styles
        {"购入", "660201", "", "转帐凭证字", "^变动方式的关联凭证字不能超过两个字！$"},
        {"购入", "9999", "", "转", "^指定的会计科目不存在！$"},
        {"购入", "6602", "", "转", "^对应科目必须是一个明细科目！$"},
        {"购入", "1601", "", "转", "^变动方式对应的科目不能是【固定资产】和【累计折旧】科目！$"},
        {"购入", "660201", "", "收", "^收款凭证或付款凭证的对应科目只能为【银行存款】或【现金】科目！$"},
        {"购入", "5101", "", "转", "^请输入变动方式对应科目的核算项目！$"},
        {"购入", "5101", "X9", "转", "^部门代码【X9】不存在！$"},
        {"银行购入", "100201", "", "收", ""},
        {"捐赠", "", "", "转帐凭", ""},
        {"调入", "5101", "01", "转", ""},
    };
    for (const Case& c : cases) {
        FA_bdfs_Edit editor(nullptr);
        editor.Load();
        editor.txtmingcheng()->setText(QString::fromUtf8(c.name));
        editor.txtkmdm()->setText(QString::fromUtf8(c.account));
        editor.txthskm()->setText(QString::fromUtf8(c.item));
        editor.cmbpzz()->setCurrentIndex(editor.cmbpzz()->findText(QString::fromUtf8(c.word)));
        // The abstract is the same in all cases, so the outcome turns on the name, account, item
        // and word alone.
        editor.txtpzzy()->setText(QStringLiteral("购入固定资产"));
        const bool stored = *c.message == 0;
        if (!stored)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_EQ(editor.Save(), stored) << c.name << ' ' << c.account;
    }
    // The & operator joins a Null as empty text, so three bare bars mean that no account part was
    // stored, whether as Null or as an empty string.
    EXPECT_EQ(text(QStringLiteral("SELECT [object] & '|' & fobjid & '|' & fclsname & '|' & fobjname FROM gdzcbdb WHERE name = '捐赠'")),
              QStringLiteral("|||"));
    // Only 5101 and 01 were entered. The save adds the item's class and name, looked up from the
    // account and the department table.
    EXPECT_EQ(text(QStringLiteral("SELECT [object] & '|' & fobjid & '|' & fclsname & '|' & fobjname FROM gdzcbdb WHERE name = '调入'")),
              QStringLiteral("5101|01|部门|生产部"));
}

// The voucher word the editor offered is asked again at the save: deleted by another operator meanwhile,
// the method is refused and not stored.
TEST_F(AssetBaseDataTest, AMethodNamingAVoucherWordAnotherOperatorDeletedIsRefused)
{
    FA_bdfs_Edit editor(nullptr);
    editor.Load();
    editor.txtmingcheng()->setText(QStringLiteral("捐赠"));
    editor.cmbpzz()->setCurrentIndex(editor.cmbpzz()->findText(QStringLiteral("转")));
    editor.txtpzzy()->setText(QStringLiteral("接受捐赠"));
    // The deletion must follow the choice of the word, or the box would not offer it any more. The
    // assertion also shows that an open editor does not keep another client from writing to m4box.
    ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(QStringLiteral("DELETE FROM m4box WHERE lb = '转'")));
    env.dialogs().expectMsgBox(QStringLiteral("^凭证字【转】已被其他用户删除，不能保存！$"), dialogs::vbOK);
    EXPECT_FALSE(editor.Save());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM gdzcbdb WHERE name = '捐赠'")), QStringLiteral("0"));
}

// A method is typed from the name to the save button by Enter alone, the voucher word included.
TEST_F(AssetBaseDataTest, EnterLeadsFromTheNameThroughTheVoucherWordToTheSaveButton)
{
    FA_bdfs list;
    list.Load();
    bool opened = false;
    // The handler runs inside Append while the editor is modal, so the editor exists only there.
    // The opened flag proves that it ran, since otherwise its checks would be skipped unseen.
    env.dialogs().expectModal(QStringLiteral("^FA_bdfs_Edit$"), [&](QDialog& form) {
        auto& editor = static_cast<FA_bdfs_Edit&>(form);
        testsupport::showActive(&editor);
        opened = true;
        editor.txtmingcheng()->setFocus();
        QTest::keyClicks(editor.txtmingcheng(), QStringLiteral("gr"));
        // Each pair holds what is typed into the field now in focus and the widget that Return
        // must lead to. It starts at the account box; the empty text leaves the voucher word as
        // the editor proposed it.
        const std::pair<const char*, QWidget*> chain[] = {
            {"660201", editor.cmbpzz()}, {"", editor.txtpzzy()}, {"buy", editor.findChild<QPushButton*>(QStringLiteral("cmdappend"))}};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), editor.txtkmdm());
        for (const auto& [typed, next] : chain) {
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), next) << typed;
        }
        EXPECT_EQ(editor.txtpzzy()->text(), QStringLiteral("buy"));
        // Closing with Rejected ends the editor without a save.
        return int(QDialog::Rejected);
    });
    list.Append();
    EXPECT_TRUE(opened);
}

TEST_F(AssetBaseDataTest, AMethodThatACardNamesCannotBeDeleted)
{
    addMethod(QStringLiteral("购入"), true);
    addMethod(QStringLiteral("捐赠"), true);
    addMethod(QStringLiteral("出售"), false);
    testsupport::InsertRow(QStringLiteral("gdzc5"), {{"daima", "A1"}, {"bdfs", "增加：购入"}});

    FA_bdfs list;
    // Selecting a decreasing method makes the list open on that style, so AdditionStyle is false.
    // ShowStyle(true) then swaps the rows and starts on the first name.
    list.SelectedName = QStringLiteral("出售");
    list.Load();
    EXPECT_FALSE(list.AdditionStyle());
    list.ShowStyle(true);
    ASSERT_EQ(list.lstBdfs()->currentItem()->text(), QStringLiteral("捐赠")); // by name: 捐赠 before 购入
    list.lstBdfs()->setCurrentRow(1);
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【购入】？$"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^变动方式已经启用，不能删除！$"), dialogs::vbOK);
    list.Delete();
    list.lstBdfs()->setCurrentRow(0);
    // This question is answered with OK or Cancel, not Yes or No as for categories. Cancel keeps
    // the method, which the second question about the same name confirms.
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【捐赠】？$"), dialogs::vbCancel);
    list.Delete();
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除【捐赠】？$"), dialogs::vbOK);
    list.Delete();
    EXPECT_EQ(columnOf(QStringLiteral("gdzcbdb"), QStringLiteral("name")), (QStringList{QStringLiteral("购入"), QStringLiteral("出售")}));
}

} // namespace
