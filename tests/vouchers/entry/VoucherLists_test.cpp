// The pop-up lists and pickers of the transfer voucher window: the account searches by code,
// mnemonic and name, the choices, the dictionary command, the calculator and the voucher-word switch.
#include "vouchers/entry/VoucherKeysFixture.h"

#include "CalculatorScript.h"
#include "support/Keys.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace voucherentry;
using vouchertest::VoucherKeysFixtureTest;

namespace {

// Types into the cells of the transfer voucher window and checks which pop-up list appears, what
// it selects and what a choice writes back. Text changes in the editor filter the lists, and key
// handlers or ChooseFromList then take the selected row. Dialogs and message boxes are announced
// to boxes before the command that raises them, and pickers hand back their result through a
// global. The last tests change the voucher word, which either restarts this window or closes it
// in favour of another.
class VoucherListsTest : public VoucherKeysFixtureTest {
protected:
    QListWidget* list(const char* name) { return form->List(QString::fromLatin1(name)); }
    QString selected(const char* name)
    {
        // A hidden list gives an empty string even if it has a current row, so comparing with a
        // text checks visibility and selection at once.
        QListWidgetItem* item = list(name)->currentItem();
        return item && !list(name)->isHidden() ? item->text() : QString();
    }
    // Typing into the account cell as the user does: one character more each time.
    void typeAccount(const QString& text)
    {
        // Inserting single characters makes the window see each prefix in turn; setting the whole
        // text at once would skip the steps that open and narrow the lists.
        form->Editor()->clear();
        for (QChar ch : text)
            form->Editor()->insert(QString(ch));
    }
};

TEST_F(VoucherListsTest, TheCodeListIsReadOnceAndItsSelectionFollowsTheTypedCode)
{
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("华星公司"),
                  QStringLiteral("客户"));
    clickCell(Accout, 0);
    typeAccount(QStringLiteral("1"));
    ASSERT_FALSE(list("ListDm")->isHidden());
    EXPECT_EQ(list("ListDm")->count(), 5) << "every account but the sub-accounts of items";
    // The first character only opens the list: no row is selected yet, although 1001 begins with
    // 1.
    EXPECT_EQ(list("ListDm")->currentRow(), -1);
    EXPECT_EQ(list("ListDm")->item(0)->text(), QStringLiteral("1001-库存现金"));
    // This account is stored while the list is showing, so a second reading would raise the count
    // to 6.
    addAccount(QStringLiteral("1012"), QStringLiteral("其他货币资金"));
    form->Editor()->insert(QStringLiteral("0"));
    form->Editor()->insert(QStringLiteral("0"));
    form->Editor()->insert(QStringLiteral("2"));
    EXPECT_EQ(list("ListDm")->count(), 5) << "a visible code list is not read again";
    EXPECT_EQ(selected("ListDm"), QStringLiteral("1002-银行存款"));
    // The typed code is now 10029; a selection that matches no longer has to be dropped rather
    // than left on 1002.
    form->Editor()->insert(QStringLiteral("9"));
    EXPECT_EQ(list("ListDm")->currentRow(), -1) << "no code begins with 10029";
}

TEST_F(VoucherListsTest, PhrasesBeginningAsTheSummaryAreOfferedAndSpaceTakesOne)
{
    for (const char* phrase : {"提现", "提取现金", "报销差旅费"})
        testsupport::InsertRow(QStringLiteral("qpyk"), {{QStringLiteral("zy"), QString::fromUtf8(phrase)}});
    clickCell(Abstract, 0);
    form->Editor()->insert(QStringLiteral("提"));
    ASSERT_FALSE(list("List1")->isHidden());
    EXPECT_EQ(list("List1")->count(), 2);
    // Both 提现 and 提取现金 begin with the first character; the second one leaves only 提取现金 to select.
    form->Editor()->insert(QStringLiteral("取"));
    EXPECT_EQ(selected("List1"), QStringLiteral("提取现金"));
    form->Text1_KeyDown(ui::vbKeySpace, 0);
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("提取现金"));
    EXPECT_TRUE(list("List1")->isHidden());
}

TEST_F(VoucherListsTest, MnemonicAndNameListsStandWhereTheCodeListLeavesRoom)
{
    clickCell(Accout, 0);
    // A letter is searched among the mnemonics, so the code list stays hidden and the mnemonic
    // list opens instead.
    typeAccount(QStringLiteral("K"));
    EXPECT_TRUE(list("ListDm")->isHidden());
    ASSERT_FALSE(list("lstZjm")->isHidden());
    EXPECT_EQ(list("lstZjm")->x(), 446);
    EXPECT_EQ(selected("lstZjm"), QStringLiteral("KCXJ:1001-库存现金"));
    EXPECT_TRUE(list("LstMc")->isHidden());

    typeAccount(QStringLiteral("应"));
    EXPECT_TRUE(list("lstZjm")->isHidden());
    ASSERT_FALSE(list("LstMc")->isHidden());
    EXPECT_EQ(list("LstMc")->x(), 446);
    // The rows do not follow the account codes: 2202 stands before 1122.
    EXPECT_EQ(list("LstMc")->item(0)->text(), QStringLiteral("2202-应付账款"));
    EXPECT_EQ(list("LstMc")->item(1)->text(), QStringLiteral("1122-应收账款"));

    typeAccount(QStringLiteral("应收"));
    EXPECT_EQ(selected("LstMc"), QStringLiteral("1122-应收账款"));
    form->ChooseFromList(QStringLiteral("LstMc"));
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("1122")) << "a name choice puts the code";
    EXPECT_TRUE(list("LstMc")->isHidden());
}

TEST_F(VoucherListsTest, AParentAccountChosenFromTheCodeListIsRefused)
{
    clickCell(Accout, 0);
    typeAccount(QStringLiteral("1002"));
    ASSERT_EQ(selected("ListDm"), QStringLiteral("1002-银行存款"));
    boxes.expectMsgBox(QStringLiteral("科目‘1002’不是明细科目，请重新输入！"), dialogs::vbOK);
    // 1002 has the detail account 100201 below it, so the choice is refused and the list stays
    // open for another one.
    form->ChooseFromList(QStringLiteral("ListDm"));
    EXPECT_FALSE(list("ListDm")->isHidden());

    // Down moves from 1002 to the next row and puts its code in the editor at once, before
    // anything is confirmed.
    form->Text1_KeyDown(ui::vbKeyDown, 0);
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("100201")) << "Down writes the selected code";
    form->Text1_KeyDown(ui::vbKeyReturn, 0);
    EXPECT_TRUE(list("ListDm")->isHidden());
    EXPECT_EQ(lines().AccoutCode[0], QStringLiteral("100201")) << "one Enter takes the code and leaves the cell";
    EXPECT_EQ(state().Current, Field::InBorrow);
}

TEST_F(VoucherListsTest, AnItemChosenByNamePutsItsCode)
{
    addCustomer(QStringLiteral("001"), QStringLiteral("华星公司"));
    addCustomer(QStringLiteral("002"), QStringLiteral("东方公司"));
    fillLine(0, QStringLiteral("1122-001"), QStringLiteral("100"));
    // The class is set before the cell is entered and matches the customers added above, among
    // which the typed name is searched.
    lines().ItemClass[0] = QStringLiteral("客户");
    clickCell(Accout, 0);
    form->ItemBox()->setText(QStringLiteral("东方"));
    ASSERT_FALSE(list("LstHmc")->isHidden());
    // Drops any selection made by the typing, so that Down has to find the first row by itself.
    list("LstHmc")->setCurrentRow(-1);
    form->Text2_KeyDown(ui::vbKeyDown, 0);
    ASSERT_EQ(selected("LstHmc"), QStringLiteral("东方公司"));
    // Enter replaces the typed name with the code that belongs to the selected customer, here 002.
    form->Text2_KeyDown(ui::vbKeyReturn, 0);
    EXPECT_EQ(form->ItemBox()->text(), QStringLiteral("002"));
    EXPECT_TRUE(list("LstHmc")->isHidden());
}

TEST_F(VoucherListsTest, CalculatorRoundsToCentsIntoAnEmptySideOnly)
{
    struct Case {
        const char* keys;
        // Results are in cents: 12.345 rounds up to 1235 and 12.344 down to 1234. A zero leaves
        // the side at "00", and with 300 already on the credit side the 5 is not written to the
        // debit.
        const char* lend;
        const char* debit;
    } const cases[] = {{"12.345", "00", "1235"}, {"12.344", "00", "1234"}, {"0", "00", "00"}, {"5", "300", "00"}};
    for (const Case& c : cases) {
        // All cases share one window, so both sides are set anew before the click; otherwise the
        // 1235 of the first case would still be there in the second.
        lines().BorrowMoney[0] = QStringLiteral("00");
        lines().LendMoney[0] = QString::fromLatin1(c.lend);
        clickYuan(Borrow, 0);
        entrytest::answerCalculator(boxes, c.keys);
        form->WhenPressCalculator();
        EXPECT_EQ(lines().BorrowMoney[0], QString::fromLatin1(c.debit)) << c.keys;
    }
}

TEST_F(VoucherListsTest, DictionaryPicksAnAccountOrAContract)
{
    clickCell(Accout, 0);
    // The lambda stands in for the user: it leaves the picked code in the global and returns 1 to
    // accept the dialog.
    boxes.expectModal(QStringLiteral("BASE_kjkm"), [](QDialog&) {
        mdlGlobal::gstrPickResult = QStringLiteral("1001");
        return 1;
    });
    form->WhenPressFindDictionary();
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("1001"));
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);

    form->ContractBox()->setText(QStringLiteral("HT-9"));
    // The same command serves both pickers; focus in the contract box is what turns it from
    // accounts to contracts.
    form->txtHt_GotFocus();
    boxes.expectModal(QStringLiteral("CON_choose"), [](QDialog& d) {
        // The contract picker is told the account of the line, the 1001 picked in the first half
        // of this test.
        EXPECT_EQ(d.property("strKjkm").toString(), QStringLiteral("1001"));
        return 0;
    });
    form->WhenPressFindDictionary();
    EXPECT_EQ(form->ContractBox()->text(), QString()) << "a cancelled contract picker empties the box";
}

TEST_F(VoucherListsTest, AVoucherWordOfAnotherTransferTypeRestartsTheWindow)
{
    // The window must be visible from the start, or the later checks of isVisible would say
    // nothing about the switch.
    form->show();
    lines().Abstract[0] = QStringLiteral("旧");
    form->WhenPressPzzKey();
    QListWidget* words = list("List5");
    ASSERT_FALSE(words->isHidden());
    words->setCurrentRow(words->row(words->findItems(QStringLiteral("转"), Qt::MatchExactly).at(0)));
    form->ChooseFromList(QStringLiteral("List5"));
    EXPECT_EQ(form->CredenceWord, QStringLiteral("转"));
    // The old summary is gone although the window stays the same object, which shows that it was
    // loaded afresh for the new word.
    EXPECT_EQ(lines().Abstract[0], QString());
    EXPECT_TRUE(form->isVisible());

    form->WhenPressPzzKey();
    words->setCurrentRow(words->row(words->findItems(QStringLiteral("收"), Qt::MatchExactly).at(0)));
    QString opened;
    // The word is read while the receipt window is open, since the dialog is only available inside
    // this handler.
    boxes.expectModal(QStringLiteral("^VCH_lr_sk$"), [&](QDialog& window) {
        opened = window.property("CredenceWord").toString();
        return int(QDialog::Rejected);
    });
    form->ChooseFromList(QStringLiteral("List5"));
    EXPECT_FALSE(form->isVisible()) << "a receipt word closes the transfer window";
    EXPECT_EQ(opened, QStringLiteral("收")) << "and opens the receipt window on that word";
}

// Choosing another word drops the voucher on screen: a changed one is asked about first, and Cancel
// keeps it, whichever window the word belongs to.
TEST_F(VoucherListsTest, AnotherVoucherWordAsksBeforeAChangedVoucherIsDropped)
{
    // switched tells whether the change of word goes through: Cancel stops it, while No gives up
    // the unsaved entries and carries on.
    struct Case {
        const char* word;
        int answer;
        bool switched;
    } const cases[] = {
        {"转", dialogs::vbCancel, false},
        {"转", dialogs::vbNo, true},
        {"收", dialogs::vbCancel, false},
        {"收", dialogs::vbNo, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.switched ? " No" : " Cancel"));
        // A receipt word closes the window, so each case builds its own. The word is set before
        // Load and differs from both words tried.
        form = std::make_unique<VCH_lr_zz>();
        form->CredenceWord = QStringLiteral("记");
        form->Load();
        // The keys below go to the focused widget, which needs a shown and active window.
        testsupport::showActive(form.get());
        clickCell(Abstract, 0);
        // Typing through the focus raises the changed flag by the window's own handling, without
        // which the question would not be asked.
        testsupport::typeOnFocus(QStringLiteral("old"));
        ASSERT_TRUE(mdlGlobal::gblnVoucherDirty);
        testsupport::keyOnFocus(Qt::Key_B, Qt::ControlModifier);
        QListWidget* words = list("List5");
        ASSERT_FALSE(words->isHidden());
        QListWidgetItem* item = words->findItems(QString::fromUtf8(c.word), Qt::MatchExactly).at(0);
        const QPoint at = words->visualItemRect(item).center();

        boxes.expectMsgBox(QStringLiteral("^数据已经更改，保存吗？$"), c.answer);
        bool opened = false;
        // Only the receipt word answered with No may open the other window, so only that case
        // announces the dialog.
        if (c.switched && QString::fromUtf8(c.word) == u"收")
            boxes.expectModal(QStringLiteral("^VCH_lr_sk$"), [&](QDialog&) {
                opened = true;
                return int(QDialog::Rejected);
            });
        // a click on the word, then Enter in the list
        QTest::mouseClick(words->viewport(), Qt::LeftButton, {}, at);
        testsupport::keyOnFocus(Qt::Key_Return);

        const bool transfer = QString::fromUtf8(c.word) == u"转";
        // The window disappears in one case only, 收 with No; on Cancel and for 转 it stays.
        EXPECT_EQ(form->isVisible(), !c.switched || transfer);
        EXPECT_EQ(opened, c.switched && !transfer);
        // For 收 with No this window keeps 记, because the new word goes to the receipt window.
        EXPECT_EQ(form->CredenceWord, c.switched && transfer ? QStringLiteral("转") : QStringLiteral("记"));
        if (!c.switched) {
            EXPECT_EQ(lines().Abstract[0], QStringLiteral("old")) << "Cancel keeps the voucher";
        }
        EXPECT_TRUE(boxes.texts().contains(QStringLiteral("数据已经更改，保存吗？")));
        boxes.clear();
        // The flag is global and would outlive the window; left raised, it would make the next
        // case count as changed before anything is typed.
        mdlGlobal::gblnVoucherDirty = false;
    }
}

} // namespace
