// The book options window on a real book: what 确定 stores and 取消 undoes, the facts it shows, and
// the voucher-word and settlement-method editors driven through it.
#include "support/ChartBook.h"
#include "support/OtherClient.h"

#include "ledger/setup/BASE_xtxx.h"
#include "ledger/setup/BASE_ztxx_jsfs_Edit.h"
#include "ledger/setup/BASE_ztxx_pzlb_Edit.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/settings/Settings.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace charttest;

namespace {

// The texts of a list in display order; it serves the voucher words and the settlement methods
// alike.
QStringList entries(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Every test starts with two voucher words, 记账凭证 (记, the default) at index 0 and 付款凭证 (付) at index
// 1, and one settlement method, 现金. The window holds changes back until Confirm, so the tests
// compare two things throughout: the lists, which show a change at once, and the tables read by
// words() and methods(), which must not show it before then.
class BookOptionsTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
        addWord(QStringLiteral("记账凭证"), QStringLiteral("记"), true);
        addWord(QStringLiteral("付款凭证"), QStringLiteral("付"), false);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xjsfs"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xjsfs (x1) VALUES ('现金')"));
    }
    // Stores a word straight into the table, past the window. The default mark is -1 for yes and 0
    // for no, which is why it is read back with tcbj<>0.
    static void addWord(const QString& name, const QString& word, bool isDefault)
    {
        testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("pzlbmc"), name},
                                                         {QStringLiteral("lb"), word},
                                                         {QStringLiteral("pzlbsx"), QStringLiteral("记帐凭证")},
                                                         {QStringLiteral("tcbj"), isDefault ? -1 : 0}});
    }
    static QStringList words() { return column(QStringLiteral("SELECT pzlbmc FROM m4box")); }
    static QStringList methods() { return column(QStringLiteral("SELECT x1 FROM xjsfs")); }

    // The method editor opened by the window's 修改... on the first method, renaming it.
    void renameFirstMethod(BASE_xtxx& window, const QString& name)
    {
        // ModifyMethod works on the current entry, so the row is set before the call.
        window.lstJsfs()->setCurrentRow(0);
        env.dialogs().expectModal(QStringLiteral("BASE_ztxx_jsfs_Edit"), [name](QDialog& form) {
            auto& editor = static_cast<BASE_ztxx_jsfs_Edit&>(form);
            editor.NameBox()->setText(name);
            editor.Command1_Click();
            return editor.result();
        });
        window.ModifyMethod();
    }

    // The word editor opened by the window's 增加..., adding one word and closing.
    void expectWordAdded(const QString& name, const QString& word)
    {
        // Set up before AddWord is called. The question warns that the type of a word is fixed
        // once it is added, and the yes lets the adding go on.
        env.dialogs().expectMsgBox(QStringLiteral("凭证类别增加后凭证属性将不能改变"), dialogs::vbYes);
        // Name and word are captured by value, since the handler runs only after this function has
        // returned.
        env.dialogs().expectModal(QStringLiteral("BASE_ztxx_pzlb_Edit"), [=](QDialog& form) {
            auto& editor = static_cast<BASE_ztxx_pzlb_Edit&>(form);
            editor.NameBox()->setText(name);
            editor.WordBox()->setText(word);
            editor.TypeBox()->setCurrentIndex(1);
            editor.Command1_Click();
            EXPECT_TRUE(editor.NameBox()->text().isEmpty()) << "emptied for the next word";
            EXPECT_FALSE(editor.FirstButton()->isEnabled());
            // Rejected only closes the editor. The word was handed to the window when it was added
            // and stays in its list.
            return int(QDialog::Rejected);
        });
    }
};

} // namespace

TEST_F(BookOptionsTest, CancelUndoesAWordAddedThroughTheEditor)
{
    {
        // The block ends the window's life before the tables are read, so the checks after it also
        // cover what its destruction does.
        BASE_xtxx window;
        mdlGlobal::WriteLog(QStringLiteral("查看账套选项，开始")); // as the opener does once the window exists
        expectWordAdded(QStringLiteral("收款凭证"), QStringLiteral("收"));
        window.AddWord();
        EXPECT_EQ(entries(window.lstPzz()).last(), QStringLiteral("收款凭证"));
        EXPECT_EQ(words().size(), 2) << "nothing is stored before 确定";
        window.Cancel();
    }
    EXPECT_EQ(words(), (QStringList{QStringLiteral("记账凭证"), QStringLiteral("付款凭证")}));
    EXPECT_TRUE(column(QStringLiteral("SELECT FAction FROM SOperationLog")).contains(QStringLiteral("查看账套选项，开始")))
        << "the opener's log line is not undone with the window's changes";

    // Closing by the title bar is 取消 as well.
    {
        BASE_xtxx window;
        expectWordAdded(QStringLiteral("收款凭证"), QStringLiteral("收"));
        window.AddWord();
        window.show();
        // close() takes the way of the title bar, through the close event, without Cancel being
        // called by the test. The added word has to be dropped all the same.
        window.close();
    }
    EXPECT_EQ(words().size(), 2);
}

TEST_F(BookOptionsTest, RenamingAWordKeepsItsPlaceAndRewritesItsVouchersAtConfirm)
{
    // The voucher line holds the word 记 itself, so renaming the word has to rewrite this line too,
    // or the voucher would carry a word that no longer exists.
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("Fgroup"), QStringLiteral("记")}});
    BASE_xtxx window;
    window.lstPzz()->setCurrentRow(0);
    env.dialogs().expectModal(QStringLiteral("BASE_ztxx_pzlb_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_ztxx_pzlb_Edit&>(form);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("凭证类别修改"));
        EXPECT_EQ(editor.WordBox()->text(), QStringLiteral("记"));
        EXPECT_FALSE(editor.TypeBox()->isEnabled()) << "a word's type never changes";
        editor.NameBox()->setText(QStringLiteral("收款凭证"));
        editor.WordBox()->setText(QStringLiteral("收"));
        editor.Command1_Click();
        EXPECT_EQ(editor.result(), int(QDialog::Accepted));
        return editor.result();
    });
    window.ModifyWord();
    EXPECT_EQ(entries(window.lstPzz()), (QStringList{QStringLiteral("收款凭证"), QStringLiteral("付款凭证")}));
    EXPECT_EQ(column(QStringLiteral("SELECT Fgroup FROM xpzk")), QStringList{QStringLiteral("记")}) << "not before 确定";
    // Confirm stores the renamed word and rewrites the voucher lines. Until then both tables still
    // hold 记.
    window.Confirm();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(column(QStringLiteral("SELECT Fgroup FROM xpzk")), QStringList{QStringLiteral("收")}) << "committed";
    // The row is changed where it stands: the renamed word is still first, not deleted and added
    // again at the end.
    EXPECT_EQ(words(), (QStringList{QStringLiteral("收款凭证"), QStringLiteral("付款凭证")}));
}

TEST_F(BookOptionsTest, WordEditorRefusesADuplicateWordAndStaysOpen)
{
    // The question set up by expectWordAdded is left out here, because a duplicate is refused
    // before it comes to that.
    BASE_xtxx window;
    env.dialogs().expectMsgBox(QStringLiteral("^凭证类别简称【付 】已经存在，请重新输入！$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("BASE_ztxx_pzlb_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_ztxx_pzlb_Edit&>(form);
        editor.NameBox()->setText(QStringLiteral("另一个"));
        // The trailing blank does not make the word a new one, so it collides with the stored 付.
        // The message and the box both show it as typed, blank included.
        editor.WordBox()->setText(QStringLiteral("付 "));
        editor.Command1_Click();
        EXPECT_EQ(editor.WordBox()->text(), QStringLiteral("付 ")) << "keeps its texts";
        EXPECT_EQ(editor.WordBox()->selectedText(), QStringLiteral("付 "));
        return int(QDialog::Rejected);
    });
    window.AddWord();
    for (const auto& box : env.dialogs().recorded()) {
        // The records can hold the editor window as well as message boxes, and only the boxes are
        // to be checked for the critical icon.
        if (box.kind == QStringLiteral("MsgBox")) {
            EXPECT_EQ(box.icon, int(dialogs::vbCritical));
        }
    }
    EXPECT_EQ(words().size(), 2);
}

TEST_F(BookOptionsTest, DeletingWords)
{
    // The line goes into xpzk_Next, not xpzk, so the word counts as used only if that table is
    // searched as well.
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("Fgroup"), QStringLiteral("付")}}, QStringLiteral("xpzk_Next"));
    addWord(QStringLiteral("转账凭证"), QStringLiteral("转"), false);
    BASE_xtxx window;

    // Row 1 is 付, the word just used. It is refused without a question, and all three entries
    // stay.
    window.lstPzz()->setCurrentRow(1);
    env.dialogs().expectMsgBox(QStringLiteral("^凭证字已经使用，不能删除！$"), dialogs::vbOK);
    window.DeleteWord();
    EXPECT_EQ(window.lstPzz()->count(), 3);

    // The default word goes: the first remaining one becomes the default, and nothing stays selected
    // after the first entry was removed.
    window.lstPzz()->setCurrentRow(0);
    env.dialogs().expectMsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYes);
    window.DeleteWord();
    EXPECT_EQ(entries(window.lstPzz()), (QStringList{QStringLiteral("付款凭证"), QStringLiteral("转账凭证")}));
    EXPECT_EQ(window.lstPzz()->selectedItems().size(), 0);

    // The last entry removed selects the new last one.
    window.lstPzz()->setCurrentRow(1);
    // With 记账凭证 gone, row 1 is now 转账凭证, the last entry. Removing it leaves 付款凭证 alone.
    env.dialogs().expectMsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYes);
    window.DeleteWord();
    // Checked with ASSERT because the next line reads through the pointer; going on with a null
    // would crash the test.
    ASSERT_NE(window.lstPzz()->currentItem(), nullptr);
    EXPECT_EQ(window.lstPzz()->currentItem()->text(), QStringLiteral("付款凭证"));

    // The single word left is refused without any message.
    window.DeleteWord();
    EXPECT_EQ(entries(window.lstPzz()), QStringList{QStringLiteral("付款凭证")});
    EXPECT_EQ(words().size(), 3) << "nothing is deleted before 确定";

    window.Confirm();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(words(), QStringList{QStringLiteral("付款凭证")});
    // The mark moved on to 付 when the default word 记 was deleted, so the book still has exactly
    // one default after Confirm.
    EXPECT_EQ(column(QStringLiteral("SELECT lb FROM m4box WHERE tcbj<>0")), QStringList{QStringLiteral("付")});
}

TEST_F(BookOptionsTest, SettlementMethodsThroughTheEditor)
{
    BASE_xtxx window;
    // A Chinese character counts as two: 银行承兑汇票 has six, which makes 12 and exceeds 10, while 现金支票
    // makes 8 and fits.
    env.dialogs().expectMsgBox(QStringLiteral("^结算方式名称不能超过5个汉字或10个字符！$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("BASE_ztxx_jsfs_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_ztxx_jsfs_Edit&>(form);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("增加结算方式"));
        editor.NameBox()->setText(QStringLiteral("银行承兑汇票"));
        // The refusal leaves the editor open, so the handler simply puts in a shorter name and
        // goes on with the same form.
        editor.Command1_Click();
        editor.NameBox()->setText(QStringLiteral("现金支票"));
        editor.Command1_Click();
        EXPECT_TRUE(editor.NameBox()->text().isEmpty()) << "stays open for the next method";
        return int(QDialog::Rejected);
    });
    window.AddMethod();
    EXPECT_EQ(entries(window.lstJsfs()), (QStringList{QStringLiteral("现金"), QStringLiteral("现金支票")}));

    // Row 1 is 现金支票, added above and not yet stored. The editor first tries 现金, which the other
    // entry already has, and then the free name 转账支票.
    window.lstJsfs()->setCurrentRow(1);
    env.dialogs().expectMsgBox(QStringLiteral("^结算方式名称【现金】已经存在，请重新输入！$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("BASE_ztxx_jsfs_Edit"), [](QDialog& form) {
        auto& editor = static_cast<BASE_ztxx_jsfs_Edit&>(form);
        EXPECT_EQ(editor.FirstButton()->text(), QStringLiteral("确定"));
        editor.NameBox()->setText(QStringLiteral("现金"));
        editor.Command1_Click();
        editor.NameBox()->setText(QStringLiteral("转账支票"));
        editor.Command1_Click();
        return editor.result();
    });
    window.ModifyMethod();
    EXPECT_EQ(entries(window.lstJsfs()), (QStringList{QStringLiteral("现金"), QStringLiteral("转账支票")}));
    // The added and renamed method exists only in the window so far; the table still holds the one
    // from SetUp.
    EXPECT_EQ(methods(), QStringList{QStringLiteral("现金")}) << "not before 确定";

    for (int i = 0; i < 2; ++i) {
        // Deletes from the end, so the row is valid on both passes: 转账支票 goes first, then 现金.
        // Unlike the voucher words, the last method may go too.
        window.lstJsfs()->setCurrentRow(window.lstJsfs()->count() - 1);
        env.dialogs().expectMsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYes);
        window.DeleteMethod();
    }
    EXPECT_EQ(window.lstJsfs()->count(), 0);
    // With nothing left to work on, changing and deleting are switched off, while adding stays
    // possible.
    EXPECT_FALSE(window.button(QStringLiteral("cmdModifyJsfs"))->isEnabled());
    EXPECT_FALSE(window.button(QStringLiteral("cmdDeleteJsfs"))->isEnabled());
    EXPECT_TRUE(window.button(QStringLiteral("cmdAddJsfs"))->isEnabled());
    window.Confirm();
    EXPECT_TRUE(methods().isEmpty());
}

TEST_F(BookOptionsTest, ConfirmStoresTheSettingsAndTheRegistryValue)
{
    // Starting values that differ from what is stored later, plus a Null, so that each field shows
    // whether Confirm wrote it.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET slxsws=4, djxsws=2, hlxsws=Null, idpass=True, insertsl='1'"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM AutoBakInfo"));
    // A value no book would give, so the 3 checked at the end can only come from reloading the
    // decimals.
    mdlGlobal::gintQtyDigits = -1;
    {
        BASE_xtxx window;
        EXPECT_EQ(window.RateDigitsBox()->value(), 4) << "a Null rate decimals reads 4";
        EXPECT_EQ(window.IntervalBox()->value(), 1) << "no AutoBakInfo row shows the minimum";
        EXPECT_TRUE(window.AuditBox()->isChecked());
        EXPECT_TRUE(window.QuantityBox()->isChecked());
        EXPECT_TRUE(window.HintBox()->isChecked()) << "a missing HideMessage reads \"0\"";
        // The window has not been shown, so isVisible() would be false for every box in it.
        // isVisibleTo() tells whether this box itself is hidden.
        EXPECT_FALSE(window.HintBox()->isVisibleTo(&window));
        // The two trailing blanks are dropped on storing; the book name reads back as 新单位.
        window.BookNameBox()->setText(QStringLiteral("新单位  "));
        window.ControllerBox()->setText(QStringLiteral("李主管"));
        // One step down from the 4 loaded, so 3 is expected both in the book and in the global
        // afterwards.
        window.QtyDigitsBox()->stepBy(-1);
        window.AuditBox()->setChecked(false);
        window.QuantityBox()->setChecked(false);
        window.RenumberBox()->setChecked(true);
        EXPECT_EQ(text(QStringLiteral("SELECT gc FROM qpls")), QStringLiteral("测试单位")) << "nothing before 确定";
        window.Confirm();
        EXPECT_EQ(window.result(), int(QDialog::Accepted));
    }
    // In order: the quantity decimals went from 4 to 3, the untouched 2 stayed, and the Null
    // became the 4 that was shown. Yes/no values read -1 and 0, so auditing is off and renumbering
    // on, while insertsl holds "0" as text.
    EXPECT_EQ(column(QStringLiteral("SELECT gc & '|' & kjmonitor & '|' & slxsws & '|' & djxsws & '|' & hlxsws & '|' & "
                                    "idpass & '|' & modiidword & '|' & insertsl FROM qpls")),
              QStringList{QStringLiteral("新单位|李主管|3|2|4|0|-1|0")});
    // The interval was only shown, not changed, so Confirm creates no row for it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM AutoBakInfo")).toInt(), 0);
    // The hint box stayed checked, and checked is stored as "0", the same value a missing setting
    // reads as.
    EXPECT_EQ(settings::GetSetting(QStringLiteral("Corvane"), QStringLiteral("InfoA"), QStringLiteral("HideMessage")),
              QStringLiteral("0"));
    EXPECT_EQ(mdlGlobal::gintQtyDigits, 3) << "the book's decimals are reloaded";
}

// The interval box emptied or set to 0 by typing holds one day, whatever it held before.
TEST_F(BookOptionsTest, AnEmptiedOrZeroBackupIntervalBecomesOneDay)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM AutoBakInfo"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO AutoBakInfo (IntervalDays) VALUES (7)"));
    BASE_xtxx window;
    // The box needs focus for the keys, so the window has to be shown first.
    window.show();
    QSpinBox* box = window.IntervalBox();
    ASSERT_EQ(box->value(), 7);
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_0}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, key);
        // The 1 has to stand in the box right after the key, before the focus leaves. The Tab
        // after it then makes the box take over its text, and the value must still be 1.
        EXPECT_EQ(box->text(), QStringLiteral("1")) << key;
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->value(), 1) << key;
        // Put back to 7 so that the next key starts from another value; otherwise a 1 left over
        // from this pass would look like a result.
        box->setValue(7);
    }
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    // The 1 filled in after Backspace must give way to the key, leaving 5 and not 15 or 51.
    QTest::keyClicks(box, QStringLiteral("5"));
    EXPECT_EQ(box->value(), 5) << "the digit typed next replaces the 1";
    window.Confirm();
    // The row that held 7 now holds 5, the value typed last.
    EXPECT_EQ(text(QStringLiteral("SELECT IntervalDays FROM AutoBakInfo")), QStringLiteral("5"));
}

TEST_F(BookOptionsTest, EmptyNameOrControllerIsRefusedAndTheWindowKeepsItsChanges)
{
    const struct {
        const char* name;
        const char* controller;
        // In the first row three blanks count as an empty name. The second has a valid name, so
        // that the check on the controller is the one that speaks.
        const char* message;
    } cases[] = {{"   ", "王会计", "请输入账套名称！"}, {"测试单位", "", "请输入财务主管！"}};
    for (const auto& c : cases) {
        BASE_xtxx window;
        expectWordAdded(QStringLiteral("收款凭证"), QStringLiteral("收"));
        window.AddWord();
        window.BookNameBox()->setText(QString::fromUtf8(c.name));
        window.ControllerBox()->setText(QString::fromUtf8(c.controller));
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        window.Confirm();
        // A result of 0 means Confirm did not close the window; the list still has its two stored
        // words and the added one.
        EXPECT_EQ(window.result(), 0) << c.message;
        EXPECT_EQ(entries(window.lstPzz()).size(), 3) << "the added word waits in the window";
        // Cancel after a refused Confirm has to drop the added word as usual, so the next case
        // finds the two words of SetUp again.
        window.Cancel();
        EXPECT_EQ(words().size(), 2);
    }
}

// While the window is open with changes in it, another operator's save goes on at once (on a server
// book: the write turn is free and no session of ours idles in a transaction); 确定 then stores what
// was typed beside what the other saved.
TEST_F(BookOptionsTest, AnotherOperatorSavesWhileTheWindowIsOpenAndConfirmStoresWhatWasTyped)
{
    BASE_xtxx window;
    window.show();
    expectWordAdded(QStringLiteral("收款凭证"), QStringLiteral("收"));
    window.AddWord();
    renameFirstMethod(window, QStringLiteral("现金支票"));
    window.BookNameBox()->setText(QStringLiteral("新单位"));
    // There are already an added word, a renamed method and a new name waiting, yet no transaction
    // is open: the window keeps its changes to itself and holds no lock with them.
    EXPECT_EQ(mdlDAO::workspace().transactionLevel(), 0);

    // A second client on the same book, found by its name. It writes to the very tables the window
    // has changes for, and has to succeed without waiting.
    testsupport::OtherClient other(mdlDAO::AcctBook()->name());
    EXPECT_TRUE(other.SavesAtOnce(QStringLiteral("INSERT INTO xjsfs (x1) VALUES ('电汇')")));
    EXPECT_TRUE(other.SavesAtOnce(QStringLiteral("UPDATE m4box SET pzh3 = 7 WHERE lb = '记'"))) << "a voucher number drawn";

    window.Confirm();
    EXPECT_EQ(window.result(), int(QDialog::Accepted));
    EXPECT_EQ(words(), (QStringList{QStringLiteral("记账凭证"), QStringLiteral("付款凭证"), QStringLiteral("收款凭证")}));
    // Confirm changes the one method that was renamed and leaves 电汇 alone, which the window never
    // loaded. Rewriting the table from the window's list would lose it.
    EXPECT_EQ(methods(), (QStringList{QStringLiteral("现金支票"), QStringLiteral("电汇")}));
    EXPECT_EQ(text(QStringLiteral("SELECT gc FROM qpls")), QStringLiteral("新单位"));
    // The number was drawn after the window had loaded this row. It survives only because Confirm
    // does not write the loaded row back as a whole.
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb = '记'")), QStringLiteral("7")) << "the other's save stays";
    // A box shown inside a transaction would keep the other operators waiting until somebody
    // answers it.
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
}

// What another operator stored after the window loaded refuses the change it forbids at 确定: the
// message says why, nothing of the window's is written, and the window stays open.
TEST_F(BookOptionsTest, ConfirmRefusesAChangeTheStoredRowsNoLongerAllowAndWritesNothing)
{
    // Each case pairs a change made in the window with another operator's save that rules it out,
    // and names the message expected. The change runs first, so it is still allowed at the time it
    // is made.
    const struct Case {
        const char* what;
        std::function<void(BASE_xtxx&)> change; // in the window
        QString otherSql;                        // another operator's save meanwhile
        const char* message;
    } cases[] = {
        {"the same word added by both", [this](BASE_xtxx& w) {
             // The names of the two words differ, 收款凭证 here and 收入凭证 from the other operator; only
             // the short form 收 is the same, and that alone is refused.
             expectWordAdded(QStringLiteral("收款凭证"), QStringLiteral("收"));
             w.AddWord();
         }, QStringLiteral("INSERT INTO m4box (pzlbmc, lb, pzlbsx) VALUES ('收入凭证', '收', '收款凭证')"),
         "^凭证类别简称【收】已经存在，请重新输入！$"},
        {"a renamed method deleted", [this](BASE_xtxx& w) { renameFirstMethod(w, QStringLiteral("支票")); },
         QStringLiteral("DELETE FROM xjsfs"), "^结算方式【现金】已被其他用户删除，不能修改！$"},
        {"a deleted word used by a voucher", [this](BASE_xtxx& w) {
             // No voucher uses 付 yet, so the window lets it go after the question. The other
             // operator then moves the voucher line from 记 to 付, and Confirm has to check the use
             // again.
             w.lstPzz()->setCurrentRow(1);
             env.dialogs().expectMsgBox(QStringLiteral("真的想删除吗？"), dialogs::vbYes);
             w.DeleteWord();
         }, QStringLiteral("UPDATE xpzk SET Fgroup='付'"), "^凭证字已经使用，不能删除！$"},
        {"the settings saved by another", [](BASE_xtxx&) {}, QStringLiteral("UPDATE qpls SET kjmonitor='李主管'"),
         "^账套选项已被其他用户修改，请重新打开后再修改！$"},
    };
    // The line the third case moves to 付. It also has to be set back to 记 after each case.
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("Fgroup"), QStringLiteral("记")}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the window exists, to prove at the end of the pass that the words are as
        // they were for the next case.
        const QStringList before = column(QStringLiteral("SELECT pzlbmc & '/' & lb FROM m4box"));
        BASE_xtxx window;
        c.change(window);
        window.BookNameBox()->setText(QStringLiteral("新单位"));
        testsupport::OtherClient other(mdlDAO::AcctBook()->name());
        // ASSERT, because without the other operator's save there would be nothing for Confirm to
        // refuse.
        ASSERT_TRUE(other.SavesAtOnce(c.otherSql));
        // Read after the other's save and before Confirm, so any difference afterwards was written
        // by the window.
        const QStringList stored = column(QStringLiteral("SELECT pzlbmc & '/' & lb FROM m4box")) + methods();
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        window.Confirm();
        EXPECT_EQ(window.result(), 0) << "the window stays open";
        EXPECT_EQ(column(QStringLiteral("SELECT pzlbmc & '/' & lb FROM m4box")) + methods(), stored);
        // The new name was acceptable by itself, so finding the old one shows that a single
        // refused change holds back all the others.
        EXPECT_EQ(text(QStringLiteral("SELECT gc FROM qpls")), QStringLiteral("测试单位"));
        window.Cancel();
        // The next statements undo what the other operator saved: the word 收, the methods and the
        // voucher's word. The controller set by the last case is not put back, since no case
        // follows it.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box WHERE lb='收'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xjsfs"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO xjsfs (x1) VALUES ('现金')"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET Fgroup='记'"));
        EXPECT_EQ(column(QStringLiteral("SELECT pzlbmc & '/' & lb FROM m4box")), before);
    }
}

TEST_F(BookOptionsTest, ShowsTheBooksFacts)
{
    // Year and month are stored apart and shown together, so 2024 and 5 become 2024年第5期.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET wlqyn='2024', wlqyy='5'"));
    // Without a row in this table the fixed assets count as not started, which is shown as 尚未启用.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GDZCInitialize"));
    BASE_xtxx window;
    const std::pair<const char*, const char*> facts[] = {
        {"科目级数：", "3"},           {"科目代码结构：", "(4-2-2)"},       {"会计期间个数：", "12"},
        {"账套启用期间：", "2024年第3期"}, {"当前会计期间：", "2024年第3期"}, {"固定资产启用期间：", "尚未启用"},
        {"往来管理启用期间：", "2024年第5期"},
    };
    // Each fact is looked up by its caption, so the order of the list above does not matter. The
    // code structure (4-2-2) has three parts, which agrees with the level count of 3.
    for (const auto& [caption, value] : facts)
        EXPECT_EQ(window.Fact(QString::fromUtf8(caption)), QString::fromUtf8(value)) << caption;
    EXPECT_EQ(window.Tabs()->currentIndex(), 0);
}

TEST_F(BookOptionsTest, WithoutTheRightTheOptionsCanOnlyBeLookedAt)
{
    // Taken away before the window is made, so that it opens already locked.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xyyhglk SET x25=False"));
    BASE_xtxx window;
    for (const char* name : {"cmdOK", "cmdAddPzz", "cmdModifyPzz", "cmdDeletePzz", "cmdAddJsfs", "cmdModifyJsfs", "cmdDeleteJsfs"})
        EXPECT_FALSE(window.button(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(window.BookNameBox()->isEnabled());
    EXPECT_FALSE(window.AuditBox()->isEnabled());
    EXPECT_TRUE(window.button(QStringLiteral("cmdCancel"))->isEnabled());
    // The signal arrives whatever the state of the buttons, so the handler for double clicks needs
    // its own look at the right.
    emit window.lstPzz()->itemDoubleClicked(window.lstPzz()->item(0)); // opens no editor
    // Calls Confirm past its disabled button. It has to refuse by itself, and the result of 0
    // shows that the window was not accepted.
    window.Confirm();
    EXPECT_EQ(window.result(), 0);
}
