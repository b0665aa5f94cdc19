// The item editor as the bookkeeper meets it: the account boxes with their auxiliary items, the name
// line, the item picker, what documents lock, and the Enter order between the boxes.
#include "inventory/masterdata/FrmSheZhiChDmAdd.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"
#include "inventory/store/JxcItems.h"
#include "platform/ui/AmountBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

using inventorytest::InventoryBookTest;
using ItemAccount = FrmSheZhiChDmAdd::Account;

// A chart with a plain stock account 1405 and 1406 kept by customer, whose customer C01 has its
// sub-account; the module is not linked with the ledger.
class ItemEditorTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        // An UPDATE changes just rows that exist, so this runs after setUpModule has written the
        // module's settings.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=False"));
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        // The class 客户 on 1406 is what opens the auxiliary item box in these tests; 1405 has none,
        // so the same box stays closed for it.
        addAccount(QStringLiteral("1406"), QStringLiteral("发出商品"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
        addCustomer(QStringLiteral("C01"), QStringLiteral("甲公司"));
        addSubAccount(QStringLiteral("1406"), QStringLiteral("发出商品"), QStringLiteral("C01"), QStringLiteral("甲公司"),
                      QStringLiteral("客户"));
        // Tests that save an item put this category's code into strChlbdm directly instead of
        // going through a category picker.
        addCategory(QStringLiteral("01"), QStringLiteral("原料"), QStringLiteral("1406"), QStringLiteral("C01"));
    }
    void TearDown() override
    {
        // These globals outlive the test object. A test that stops halfway through a pick would
        // otherwise hand its caller, class or result to the next one.
        mdlGlobal::gstrPickCaller.clear();
        mdlGlobal::gstrPickClass.clear();
        mdlGlobal::gstrPickResult.clear();
        InventoryBookTest::TearDown();
    }
    // Writes a line without a document header and always under number 1. That is enough for the
    // lock tests, which vary nothing but the type.
    static void addDocumentLine(const QString& item, const QString& type)
    {
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("dh"), QStringLiteral("1")},
                                                           {QStringLiteral("djlx"), type},
                                                           {QStringLiteral("hwdm"), item}});
    }
    // Sends the key straight to the widget and returns once it is handled, so the editor needs to
    // be neither shown nor active. sendEvent does not take ownership, which is why the event can
    // live on the stack.
    static void pressEnter(QWidget* box)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    }
};

// Follows one account box through an account with a class, one without and one the chart does not
// know. setText is the only trigger used, so the editor has to react to the changed text itself,
// without Enter or a change of focus.
TEST_F(ItemEditorTest, AccountBoxTakesItsClassFromTheChartAndNamesItself)
{
    FrmSheZhiChDmAdd editor(nullptr, {});
    EXPECT_FALSE(editor.itemBox(ItemAccount::Stock)->isEnabled());
    EXPECT_FALSE(editor.itemButton(ItemAccount::Stock)->isEnabled());

    editor.TxtChcbkm->setText(QStringLiteral("1406"));
    EXPECT_TRUE(editor.txtchcbhsxm->isEnabled());
    EXPECT_TRUE(editor.itemButton(ItemAccount::Stock)->isEnabled());
    EXPECT_EQ(editor.accountClass(ItemAccount::Stock), QStringLiteral("客户"));
    EXPECT_EQ(editor.Label4->text(), QStringLiteral("存货成本科目名称：发出商品"));
    editor.txtchcbhsxm->setText(QStringLiteral("C01"));
    EXPECT_EQ(editor.Label4->text(), QStringLiteral("存货成本科目名称：发出商品-甲公司"));

    // Another account drops the item chosen for the former one.
    editor.TxtChcbkm->setText(QStringLiteral("1405"));
    // C01 is a customer and means nothing under 1405, so the item goes together with the class it
    // was chosen from.
    EXPECT_TRUE(editor.txtchcbhsxm->text().isEmpty());
    EXPECT_FALSE(editor.txtchcbhsxm->isEnabled());
    EXPECT_TRUE(editor.accountClass(ItemAccount::Stock).isEmpty());
    // Opens the box again first. After 1405 it was closed already, and the unknown account 9 could
    // not be seen to close it.
    editor.TxtChcbkm->setText(QStringLiteral("1406"));
    editor.TxtChcbkm->setText(QStringLiteral("9"));
    EXPECT_FALSE(editor.txtchcbhsxm->isEnabled());
    EXPECT_TRUE(editor.accountClass(ItemAccount::Stock).isEmpty());

    // The label now names the account edited last, here the sales cost account, although the stock
    // box still holds 9.
    editor.TxtChxscbkm->setText(QStringLiteral("1405"));
    EXPECT_EQ(editor.Label4->text(), QStringLiteral("销售成本科目名称：库存商品"));
    // Position 4 of the scroll bar brings back the stock account. Its box holds the unknown 9, so
    // nothing follows the colon.
    editor.HScroll1->setValue(4);
    EXPECT_EQ(editor.Label4->text(), QStringLiteral("存货成本科目名称："));
}

// The picker and the editor talk through three globals: the editor sets caller and class before
// the dialog opens, the dialog leaves its choice in the result, and the editor copies that into
// the box and empties it.
TEST_F(ItemEditorTest, ItemPickerAsksForTheAccountsClassAndFillsItsBox)
{
    FrmSheZhiChDmAdd editor(nullptr, {});
    editor.TxtChcbkm->setText(QStringLiteral("1406"));
    // The handler stands in for the dialog and must be registered before PickItem. Its checks run
    // while the picker counts as open, the one moment at which caller and class matter.
    env.dialogs().expectModal(QStringLiteral("BASE_hsxm"), [](QDialog&) {
        EXPECT_EQ(mdlGlobal::gstrPickCaller, QStringLiteral("万能转帐"));
        EXPECT_EQ(mdlGlobal::gstrPickClass, QStringLiteral("客户"));
        mdlGlobal::gstrPickResult = QStringLiteral("C01");
        return int(QDialog::Accepted);
    });
    editor.PickItem(ItemAccount::Stock);
    EXPECT_EQ(editor.txtchcbhsxm->text(), QStringLiteral("C01"));
    // A result left behind could be taken for the answer of the next pick, so it has to be gone as
    // soon as the box is filled.
    EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty());

    // Closing the picker without a choice keeps the box.
    env.dialogs().expectModal(QStringLiteral("BASE_hsxm"), [](QDialog&) { return int(QDialog::Rejected); });
    // The result is empty by now, so an editor that copied it without regard to the dialog's
    // answer would blank the box here.
    editor.PickItem(ItemAccount::Stock);
    EXPECT_EQ(editor.txtchcbhsxm->text(), QStringLiteral("C01"));
}

TEST_F(ItemEditorTest, LoadingShowsTheStoredAccountsAndTheCategorysAccount)
{
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    // Without a WHERE this reaches the single item added above. The revenue class 旧类 differs on
    // purpose from the chart's 客户, and no class is stored for the stock account.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chsfxs]=True, [chxssrkm]='1406', [chhsxm1]='C01', "
                                      "[chhsxml1]='旧类', [chxscbkm]='1405', [chlbdykm]='1406', [chhsxm]='C01'"));
    FrmSheZhiChDmAdd editor(nullptr, QStringLiteral("A"));
    EXPECT_EQ(editor.TxtChkm->text(), QStringLiteral("发出商品-甲公司"));
    EXPECT_EQ(editor.TxtHsxm1->text(), QStringLiteral("C01"));
    // A stored class wins over the chart: 1406 has 客户 there, yet the box keeps 旧类 from the row.
    EXPECT_EQ(editor.accountClass(ItemAccount::SalesRevenue), QStringLiteral("旧类"));
    EXPECT_EQ(editor.txtchcbhsxm->text(), QStringLiteral("C01"));
    // With no class in the row, the one of account 1406 in the chart is used, and the box opens as
    // if the account had been typed.
    EXPECT_EQ(editor.accountClass(ItemAccount::Stock), QStringLiteral("客户"));
    EXPECT_TRUE(editor.itemBox(ItemAccount::Stock)->isEnabled());
    // Empty item boxes stay closed with their buttons.
    EXPECT_FALSE(editor.TxtHsxm2->isEnabled());
    // Sales cost is 1405, which has no class, so there is nothing its button could offer.
    EXPECT_FALSE(editor.itemButton(ItemAccount::SalesCost)->isEnabled());
    // The sales accounts are open because the row has chsfxs set; loading has to apply the tick as
    // well as show it.
    EXPECT_TRUE(editor.salesFrame->isEnabled());
}

// Only document lines lock; an opening stock does not.
TEST_F(ItemEditorTest, DocumentsLockCodeMethodAndForSale)
{
    // The lock grows with the line type: J01 locks code and costing method, while J12 and J17 lock
    // the for-sale tick too. The first case has stock but no line and must leave all three open.
    const struct {
        const char* lineType; // nullptr: no document line, only an opening stock
        bool codeLocked;
        bool forSaleLocked;
    } cases[] = {
        {nullptr, false, false},
        {"J01", true, false},
        {"J12", true, true},
        {"J17", true, true},
    };
    // Stands outside the loop because the rounds below delete just goods and document lines.
    addWarehouse(QStringLiteral("001"));
    for (const auto& c : cases) {
        // Removes the goods and lines of the round before; a J12 line left over would lock the
        // tick in a case that expects it open.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cunhuodaima]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
        addItem(QStringLiteral("A"), QStringLiteral("F04"));
        addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("8"));
        if (c.lineType)
            addDocumentLine(QStringLiteral("A"), QString::fromLatin1(c.lineType));
        // Opened after the rows are in place: nothing happens between here and the checks, so the
        // locks must come from what the editor reads while it is constructed.
        FrmSheZhiChDmAdd editor(nullptr, QStringLiteral("A"));
        const char* what = c.lineType ? c.lineType : "opening stock";
        // The table speaks of locked and the widget of enabled, hence the negation on the left of
        // all three checks.
        EXPECT_EQ(!editor.TxtChdm->isEnabled(), c.codeLocked) << what;
        EXPECT_EQ(!editor.Comch->isEnabled(), c.codeLocked) << what;
        EXPECT_EQ(!editor.ChkChsfxs->isEnabled(), c.forSaleLocked) << what;
    }
}

TEST_F(ItemEditorTest, EnterMovesThroughTheBoxesInTheirOrder)
{
    using Box = std::function<QWidget*(FrmSheZhiChDmAdd&)>;
    // Boxes are given as functions because each case gets an editor of its own, whose widgets do
    // not exist yet when the table is built. A null prepare becomes an empty std::function and is
    // skipped. Where from and to are the same box, Enter must leave the focus alone.
    const struct {
        const char* what;
        Box from;
        std::function<void(FrmSheZhiChDmAdd&)> prepare;
        Box to;
    } cases[] = {
        {"code to name", [](auto& e) { return e.TxtChdm; }, nullptr, [](auto& e) { return e.TxtChmc; }},
        {"unit to category", [](auto& e) { return e.TxtChjldw; }, nullptr, [](auto& e) { return e.CmdChLb; }},
        {"method to purchase price", [](auto& e) { return e.Comch; }, nullptr, [](auto& e) { return e.txtChjhdj; }},
        {"minimum to for-sale", [](auto& e) { return e.txtChzdkc; }, nullptr, [](auto& e) { return e.ChkChsfxs; }},
        {"minimum past a locked for-sale", [](auto& e) { return e.txtChzdkc; },
         [](auto& e) { e.ChkChsfxs->setEnabled(false); }, [](auto& e) { return e.TxtChcbkm; }},
        {"for-sale not ticked", [](auto& e) { return e.ChkChsfxs; }, nullptr, [](auto& e) { return e.CmdChok1; }},
        {"for-sale ticked", [](auto& e) { return e.ChkChsfxs; }, [](auto& e) { e.ChkChsfxs->setChecked(true); },
         [](auto& e) { return e.TxtChxssrkm; }},
        {"revenue without class", [](auto& e) { return e.TxtChxssrkm; },
         [](auto& e) { e.ChkChsfxs->setChecked(true); e.TxtChxssrkm->setText(QStringLiteral("1405")); },
         [](auto& e) { return e.TxtChxscbkm; }},
        {"revenue with class", [](auto& e) { return e.TxtChxssrkm; },
         [](auto& e) { e.ChkChsfxs->setChecked(true); e.TxtChxssrkm->setText(QStringLiteral("1406")); },
         [](auto& e) { return e.TxtHsxm1; }},
        {"output VAT item to OK", [](auto& e) { return e.TxtHsxm3; },
         [](auto& e) { e.ChkChsfxs->setChecked(true); e.TxtChxxsekm->setText(QStringLiteral("1406")); },
         [](auto& e) { return e.CmdChok1; }},
        {"stock account without class", [](auto& e) { return e.TxtChcbkm; }, nullptr, [](auto& e) { return e.CmdChok1; }},
        {"stock account with class", [](auto& e) { return e.TxtChcbkm; },
         [](auto& e) { e.TxtChcbkm->setText(QStringLiteral("1406")); }, [](auto& e) { return e.txtchcbhsxm; }},
        {"stock item stays", [](auto& e) { return e.txtchcbhsxm; },
         [](auto& e) { e.TxtChcbkm->setText(QStringLiteral("1406")); }, [](auto& e) { return e.txtchcbhsxm; }},
        {"category name stays, no picker", [](auto& e) { return e.TxtChLbMc; }, nullptr, [](auto& e) { return e.TxtChLbMc; }},
        {"category account stays, no picker", [](auto& e) { return e.TxtChkm; }, nullptr, [](auto& e) { return e.TxtChkm; }},
    };
    for (const auto& c : cases) {
        // A fresh editor keeps ticks, accounts and disabled boxes of one case out of the next.
        FrmSheZhiChDmAdd editor(nullptr, {});
        if (c.prepare)
            c.prepare(editor);
        // An editor that is not shown still remembers which child was given the focus, and
        // focusWidget of the editor reads that back. The application's own focus widget would need
        // an active window.
        c.from(editor)->setFocus();
        pressEnter(c.from(editor));
        QWidget* to = c.to(editor);
        // A box with a focus proxy passes the focus on to it, so the editor then reports the inner
        // widget and not the box named in the table.
        EXPECT_EQ(editor.focusWidget(), to->focusProxy() ? to->focusProxy() : to) << c.what;
        // Rules out that Enter opened a picker or a message on its way, which the focus alone
        // would not reveal.
        EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << c.what;
    }
    // The boxes after the name take their text selected for retyping; Enter never saves.
    FrmSheZhiChDmAdd editor(nullptr, {});
    // Needs some text, since selecting all of an empty box looks the same as selecting nothing.
    editor.TxtZjm->setText(QStringLiteral("HW"));
    pressEnter(editor.TxtChmc);
    EXPECT_EQ(editor.TxtZjm->selectedText(), QStringLiteral("HW"));
    // The fixture adds no goods, so a count of 0 also covers the Enter presses of the whole table
    // above.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [cunhuodaima]")).toInt(), 0);
}

// A refused auxiliary item opens its box again, so that the bookkeeper can type or pick it.
TEST_F(ItemEditorTest, RefusedItemReopensItsBoxAndAnAcceptedOneIsStored)
{
    FrmSheZhiChDmAdd editor(nullptr, {});
    editor.TxtChdm->setText(QStringLiteral("N"));
    editor.TxtChmc->setText(QStringLiteral("新货"));
    editor.TxtChjldw->setText(QStringLiteral("个"));
    editor.strChlbdm = QStringLiteral("01");
    // Opens the item box, because 1406 has a class. The next two lines close box and button by
    // hand, so that the refusal is what has to open them.
    editor.TxtChcbkm->setText(QStringLiteral("1406"));
    editor.txtchcbhsxm->setEnabled(false);
    editor.itemButton(ItemAccount::Stock)->setEnabled(false);
    // The item is still empty at this point and is refused with the text used for a wrong code.
    // The refusal shows in lblInfoError and the return value, not in a message box.
    EXPECT_FALSE(editor.CmdChok1_Click());
    EXPECT_EQ(editor.lblInfoError->text(), QStringLiteral("您输入的核算项目代码错误，请重新输入！"));
    EXPECT_TRUE(editor.txtchcbhsxm->isEnabled());
    EXPECT_TRUE(editor.itemButton(ItemAccount::Stock)->isEnabled());
    EXPECT_EQ(editor.focusWidget(), editor.txtchcbhsxm);

    editor.txtchcbhsxm->setText(QStringLiteral("C01"));
    ASSERT_TRUE(editor.CmdChok1_Click()) << editor.lblInfoError->text().toStdString();
    // The class was not typed anywhere: 客户 comes from the chart by way of account 1406 and is
    // stored beside the item.
    EXPECT_EQ(text(QStringLiteral("SELECT [chlbdykm] & '/' & [chhsxml] & '/' & [chhsxm] FROM [cunhuodaima]")),
              QStringLiteral("1406/客户/C01"));
    // Ready for the next item: the accounts, items and classes are gone.
    EXPECT_TRUE(editor.TxtChcbkm->text().isEmpty());
    EXPECT_FALSE(editor.txtchcbhsxm->isEnabled());
    EXPECT_TRUE(editor.accountClass(ItemAccount::Stock).isEmpty());
    // The category survives the reset, so a run of goods of one category can be entered without
    // choosing it again.
    EXPECT_EQ(editor.strChlbdm, QStringLiteral("01"));
}

// Both editors load the row before either saves, so each holds the same picture of it. The first
// save makes the picture of the second out of date.
TEST_F(ItemEditorTest, AnItemChangedInAnotherEditorSinceItWasShownIsNotWrittenOver)
{
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    const QString stored = QStringLiteral("SELECT [chmc] & '/' & [chxsj] FROM [cunhuodaima] WHERE [chdm]='A'");
    FrmSheZhiChDmAdd a(nullptr, QStringLiteral("A"));
    FrmSheZhiChDmAdd b(nullptr, QStringLiteral("A"));

    a.txtChxsdj->setText(QStringLiteral("12"));
    ASSERT_TRUE(a.CmdChok1_Click()) << a.lblInfoError->text().toStdString();
    const QString afterA = text(stored);
    ASSERT_EQ(afterA, QStringLiteral("货物A/12"));

    // Changes the name while the other editor changed the price. The save is refused all the same:
    // changes to different fields are not merged.
    b.TxtChmc->setText(QStringLiteral("改名"));
    EXPECT_FALSE(b.CmdChok1_Click());
    EXPECT_EQ(b.lblInfoError->text(), QStringLiteral("此记录已被其他用户修改，请重新打开后再修改！"));
    EXPECT_EQ(text(stored), afterA);

    // After its save the first editor must compare with the row as it wrote it. If it kept the
    // picture from loading, its own change would look like somebody else's.
    a.txtChxsdj->setText(QStringLiteral("13"));
    EXPECT_TRUE(a.CmdChok1_Click()) << "the editor that saved last saves again";
    EXPECT_EQ(text(stored), QStringLiteral("货物A/13"));
}


// A price or stock limit typed after a click anywhere in its box is the figure stored, to its six
// decimals; the boxes take no more digits than they hold exactly.
TEST_F(ItemEditorTest, PricesAndStockLimitsAreStoredAsTyped)
{
    FrmSheZhiChDmAdd editor(nullptr, {});
    // The clicks below are placed by the width of the fields, which is settled once the window is
    // shown and laid out.
    editor.show();
    QApplication::setActiveWindow(&editor);
    editor.TxtChdm->setText(QStringLiteral("N"));
    editor.TxtChmc->setText(QStringLiteral("新货"));
    editor.TxtChjldw->setText(QStringLiteral("个"));
    editor.strChlbdm = QStringLiteral("01");
    // The click positions differ because a click moves the cursor. If the box kept its old text
    // around the cursor, the digits typed would end up before, inside or behind it.
    const struct {
        ui::AmountBox* box;
        double x; // where in the box the click lands, from its left edge
        const char* typed;
    } typing[] = {{editor.txtChjhdj, 0.5, "50"}, {editor.txtChxsdj, 0.95, "1500"},
                  {editor.txtChzgkc, 0.05, "9876543.125"}, {editor.txtChzdkc, 0.5, "12.345678"}};
    for (const auto& t : typing) {
        QLineEdit* field = t.box->field();
        // In a field 200 pixels wide, 0.95 lands at pixel 190 and 0.05 at pixel 10, both at half
        // height.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(int(field->width() * t.x), field->height() / 2));
        QTest::keyClicks(field, QString::fromLatin1(t.typed));
    }
    ASSERT_TRUE(editor.CmdChok1_Click()) << editor.lblInfoError->text().toStdString();
    // The figures come back without padding: 50 stays 50, and 12.345678 keeps all six decimals.
    EXPECT_EQ(text(QStringLiteral("SELECT [chjhdj] & '/' & [chxsj] & '/' & [chzgkc] & '/' & [chzdkc] FROM [cunhuodaima]")),
              QStringLiteral("50/1500/9876543.125/12.345678"));

    // What the store is handed keeps every decimal of the six, whatever its size.
    QByteArray loaded = JxcItems::Digest(QStringLiteral("N"));
    JxcItems::Item item = JxcItems::Find(QStringLiteral("N"));
    // Thirteen digits before the point and six after make 19, more than a double can hold, so the
    // text must reach the column without passing through one.
    item.chjhdj = QStringLiteral("1234567890123.123456");
    // The thousands comma is accepted on input and does not reach the table: 1,234.5 is stored as
    // 1234.5.
    item.chxsj = QStringLiteral("1,234.5");
    // Save is handed the digest of the row as it stands, together with the code it is stored
    // under. An empty message means it was written.
    ASSERT_TRUE(JxcItems::Save(item, QStringLiteral("N"), item.chjjfs, &loaded).message.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT [chjhdj] & '/' & [chxsj] FROM [cunhuodaima]")),
              QStringLiteral("1234567890123.123456/1234.5"));
}

} // namespace
