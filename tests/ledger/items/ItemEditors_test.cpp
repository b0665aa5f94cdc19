// The item editors on a real book: adding with sub-accounts, the uniqueness refusals, the refused
// keys, and the navigator of modify mode.
#include "support/ChartBook.h"
#include "support/Keys.h"

#include "core/FormRegistry.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/items/BASE_hsxm_bm_Edit.h"
#include "ledger/items/BASE_hsxm_gys_Edit.h"
#include "ledger/items/BASE_hsxm_kh_Edit.h"
#include "ledger/items/BASE_hsxm_qt_Edit.h"
#include "ledger/store/CategoryServices.h"
#include "ledger/store/mAccount.h"
#include "vouchers/store/ACCT_Pub.h"
#include "platform/dialogs/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

using namespace charttest;

namespace {

const QString kCustomerCategory = QStringLiteral("客户");
const QString kSupplierCategory = QStringLiteral("供应商");

// Opens editors on a book with customers 001 甲 and 002 乙, supplier 001 丙 and department 01 办公室.
// The tests rely on these rows as the taken codes and names, and on customers and suppliers
// sharing code 001.
class ItemEditorTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the rows added below need its book.
        ChartBookTest::SetUp();
        addBankAndReceivables();
        addCustomer(QStringLiteral("001"), QStringLiteral("甲"));
        addCustomer(QStringLiteral("002"), QStringLiteral("乙"));
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("001")},
                                                       {QStringLiteral("mc"), QStringLiteral("丙")}});
        testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("01")},
                                                         {QStringLiteral("bmmc"), QStringLiteral("办公室")}});
    }

    // An editor as the item window opens it.
    static std::unique_ptr<ItemEditor> open(const QString& form, const QString& category, bool addMode,
                                            const QString& code = {})
    {
        // The members are set between Create and Form_Load, because loading depends on the
        // category, the mode and the code. An editor loaded before that would not know which
        // record to show.
        std::unique_ptr<QDialog> window = FormRegistry::Create(form);
        FormRegistry::SetMembers(*window, {{QStringLiteral("CategoryName"), category},
                                           {QStringLiteral("AddMode"), addMode},
                                           {QStringLiteral("ItemCode"), code}});
        // Ownership passes from the QDialog pointer to the ItemEditor pointer through release, so
        // exactly one of them deletes the window. The cast is not checked at run time: form has to
        // name an ItemEditor.
        auto editor = std::unique_ptr<ItemEditor>(static_cast<ItemEditor*>(window.release()));
        editor->Form_Load();
        return editor;
    }
    // Sets the text without key events, so it goes round whatever a box does with typed keys and
    // shows what Save itself makes of the value. The box has to exist, as its pointer is used
    // unchecked.
    static void type(ItemEditor& editor, const QString& box, const QString& value)
    {
        editor.box(box)->setText(value);
    }
};

TEST_F(ItemEditorTest, AddedCustomerIsWrittenTrimmedWithItsSubAccountAndTheEditorStaysOpen)
{
    auto editor = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, true);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("客户信息"));
    // An empty add editor cannot be saved; the button becomes available once the boxes below are
    // filled.
    EXPECT_FALSE(editor->SaveButton()->isEnabled());
    type(*editor, QStringLiteral("TxtDm"), QStringLiteral(" 003  "));
    type(*editor, QStringLiteral("TxtMc"), QStringLiteral("丁公司"));
    type(*editor, QStringLiteral("TxtDh"), QStringLiteral("0431-8888"));
    // Xyed takes words as well as figures: 五万 is read back below exactly as entered.
    type(*editor, QStringLiteral("TxtXyed"), QStringLiteral("五万"));
    ASSERT_TRUE(editor->SaveButton()->isEnabled());

    EXPECT_TRUE(editor->Save());

    // The brackets make blanks around the code visible: an untrimmed code would read "[ 003  ]".
    EXPECT_EQ(text(QStringLiteral("SELECT '[' & dm & ']' & mc & '|' & dh & '|' & Xyed FROM kehu WHERE mc = '丁公司'")),
              QStringLiteral("[003]丁公司|0431-8888|五万"))
        << "the code loses its blanks at both ends";
    // The sub-account's key is the account number, a hyphen and the trimmed code, and its name is
    // the account's name, a hyphen and the customer's name.
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '1122-003'")), QStringLiteral("应收账款-丁公司"));
    EXPECT_EQ(editor->result(), 0) << "add mode stays open";
    // After a save in add mode the boxes are cleared for the next item and the button goes grey
    // again, while ItemCode keeps the code just written.
    EXPECT_TRUE(editor->box(QStringLiteral("TxtDm"))->text().isEmpty());
    EXPECT_TRUE(editor->box(QStringLiteral("TxtDh"))->text().isEmpty());
    EXPECT_FALSE(editor->SaveButton()->isEnabled());
    EXPECT_EQ(editor->ItemCode(), QStringLiteral("003"));
}

// Whatever reaches a box (a paste, a scanner, another program), the party is stored without control
// characters, in its table and in its sub-account's name.
TEST_F(ItemEditorTest, PartiesAreStoredWithoutControlCharacters)
{
    const struct {
        const char* form;
        const char* category;
        const char* table;
    } cases[] = {{"BASE_hsxm_gys_Edit", "供应商", "gys"}, {"BASE_hsxm_kh_Edit", "客户", "kehu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto editor = open(QString::fromLatin1(c.form), QString::fromUtf8(c.category), true);
        // Without the tab and the delete character the code is 007. The query below searches for
        // that, so a code stored with either character in it would not be found.
        type(*editor, QStringLiteral("TxtDm"), QStringLiteral("0\t07\x7f"));
        type(*editor, QStringLiteral("TxtMc"), QStringLiteral("戊\r\n公司\x1b"));
        ASSERT_TRUE(editor->Save());
        EXPECT_EQ(text(QStringLiteral("SELECT dm & '|' & mc FROM %1 WHERE dm = '007'").arg(QLatin1String(c.table))),
                  QStringLiteral("007|戊公司"));
    }
}

TEST_F(ItemEditorTest, TakenCodesAndNamesAreRefusedAndNothingIsWritten)
{
    // The messages are patterns anchored at both ends, so the whole text has to match. The order
    // of the supplier rows counts: code 002 is still free for 甲 only because the refused 丙 before
    // it wrote nothing.
    const struct {
        const char* form;
        const char* category;
        const char* code;
        const char* name;
        const char* message; // empty: accepted
    } cases[] = {
        {"BASE_hsxm_kh_Edit", "客户", "001", "新", "^客户代码‘001’已经存在，请重新输入！$"},
        {"BASE_hsxm_kh_Edit", "客户", "009", "乙", "^客户‘乙’已经存在，请重新输入！$"},
        {"BASE_hsxm_gys_Edit", "供应商", "002", "丙", "^供应商‘丙’已经存在，请重新输入！$"},
        {"BASE_hsxm_gys_Edit", "供应商", "002", "甲", ""}, // a customer's name does not count
        {"BASE_hsxm_bm_Edit", "部门", "01", "财务部", "^部门代码【01】已经存在，请重新输入！$"},
        {"BASE_hsxm_bm_Edit", "部门", "02", "办公室", "^部门名称【办公室】已经存在，请重新输入！$"},
    };
    for (const auto& c : cases) {
        const QString form = QString::fromLatin1(c.form);
        // The table follows from the form's name: "bm" gives bumen, "gys" gives gys, and what is
        // left is the customer editor with kehu.
        const QString table = form.contains(QStringLiteral("bm")) ? QStringLiteral("bumen")
                              : form.contains(QStringLiteral("gys")) ? QStringLiteral("gys") : QStringLiteral("kehu");
        const QString before = text(QStringLiteral("SELECT Count(*) FROM ") + table);
        auto editor = open(form, QString::fromUtf8(c.category), true);
        // True for customers and suppliers alike. These two editors share box names, message title
        // and icon, while the department editor has its own.
        const bool kh = !form.contains(QStringLiteral("bm"));
        type(*editor, kh ? QStringLiteral("TxtDm") : QStringLiteral("txtCode"), QString::fromUtf8(c.code));
        type(*editor, kh ? QStringLiteral("TxtMc") : QStringLiteral("txtName"), QString::fromUtf8(c.name));
        const bool refused = *c.message != '\0';
        // The answer is queued before Save, because the message box comes up while Save is
        // running.
        if (refused)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_EQ(editor->Save(), !refused) << c.form << ' ' << c.code;
        if (refused) {
            EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM ") + table), before) << c.form << ' ' << c.code;
            // An ASSERT, since last() on an empty list would be undefined.
            ASSERT_FALSE(env.dialogs().recorded().isEmpty());
            const auto& box = env.dialogs().recorded().last();
            EXPECT_EQ(box.title, kh ? QStringLiteral("输入提示！") : QStringLiteral("Corvane财务软件"));
            EXPECT_EQ(box.icon, kh ? int(dialogs::vbExclamation) : int(dialogs::vbCritical));
        }
    }
}

TEST_F(ItemEditorTest, ModifyingKeepsItsOwnNameButNotAnothers)
{
    auto editor = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, false, QStringLiteral("001"));
    EXPECT_EQ(editor->SaveButton()->text(), QStringLiteral("确认(&O)"));
    // 乙 belongs to customer 002, so this change to 001 has to be refused; a result of 0 means that
    // the dialog was not closed.
    type(*editor, QStringLiteral("TxtMc"), QStringLiteral("乙"));
    env.dialogs().expectMsgBox(QStringLiteral("^客户‘乙’已经存在，请重新输入！$"), dialogs::vbOK);
    EXPECT_FALSE(editor->Save());
    EXPECT_EQ(editor->result(), 0);

    type(*editor, QStringLiteral("TxtMc"), QStringLiteral("甲"));
    type(*editor, QStringLiteral("TxtXyed"), QStringLiteral("10000"));
    EXPECT_TRUE(editor->Save()) << "its own name and code need no check";
    // Unlike add mode, a successful save in modify mode closes the editor with Accepted.
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(text(QStringLiteral("SELECT Xyed FROM kehu WHERE dm = '001'")), QStringLiteral("10000"));
}

// Two editors show one item; the first save wins, the other is refused and writes nothing, whatever
// the kind of item; the editor that saved last saves again.
TEST_F(ItemEditorTest, AnItemChangedInAnotherEditorSinceItWasShownIsNotWrittenOver)
{
    // Per editor: the form and its category, the table with its code and name columns, the record
    // both windows open, and the box that is edited.
    const struct {
        const char* form;
        const char* category;
        const char* table;
        const char* codeColumn;
        const char* nameColumn;
        const char* code;
        const char* nameBox;
    } cases[] = {
        {"BASE_hsxm_kh_Edit", "客户", "kehu", "dm", "mc", "001", "TxtMc"},
        {"BASE_hsxm_gys_Edit", "供应商", "gys", "dm", "mc", "001", "TxtMc"},
        {"BASE_hsxm_bm_Edit", "部门", "bumen", "bmdm", "bmmc", "01", "txtName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form);
        const QString category = QString::fromUtf8(c.category);
        const QString code = QString::fromLatin1(c.code);
        const QString nameBox = QString::fromLatin1(c.nameBox);
        const QString stored = QStringLiteral("SELECT * FROM %1 WHERE %2 = '%3'").arg(QString::fromLatin1(c.table), QString::fromLatin1(c.codeColumn), code);
        const QString name = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                                 .arg(QString::fromLatin1(c.nameColumn), QString::fromLatin1(c.table), QString::fromLatin1(c.codeColumn), code);
        // Both editors are opened before either saves, so they start from the same record and b
        // holds an outdated one once a has saved.
        auto a = open(form, category, false, code);
        auto b = open(form, category, false, code);

        type(*a, nameBox, QStringLiteral("甲改"));
        ASSERT_TRUE(a->Save());
        const QStringList afterA = column(stored);

        type(*b, nameBox, QStringLiteral("乙改"));
        // The refusal rests on the record having changed since b showed it, not on the name, since
        // 乙改 is not taken.
        env.dialogs().expectMsgBox(QStringLiteral("^此记录已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
        EXPECT_FALSE(b->Save());
        EXPECT_EQ(b->result(), 0) << "the refused editor stays open with its edits";
        EXPECT_EQ(column(stored), afterA);
        EXPECT_EQ(text(name), QStringLiteral("甲改"));

        // For this to pass, a's first save has to renew what the editor takes as the stored
        // record. Compared with the record as first loaded, its own change would look like another
        // user's.
        type(*a, nameBox, QStringLiteral("甲再改"));
        EXPECT_TRUE(a->Save()) << "the editor that saved last saves again";
        EXPECT_EQ(text(name), QStringLiteral("甲再改"));
    }
}

TEST_F(ItemEditorTest, RegionMustStillExistWhenSaved)
{
    // The region table is emptied first, so that 华北 is the only region and 东北 is certain to be
    // missing.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM DiQu"));
    testsupport::InsertRow(QStringLiteral("DiQu"), {{QStringLiteral("DqId"), 1}, {QStringLiteral("DqMc"), QStringLiteral("华北")}});
    auto editor = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, false, QStringLiteral("001"));
    // The label is set directly, without the region window, so a region that is not in the table
    // gets as far as Save.
    editor->RegionLabel()->setText(QStringLiteral("东北"));
    env.dialogs().expectMsgBox(QStringLiteral("^所属地区不存在，请重新输入！$"), dialogs::vbOK);
    EXPECT_FALSE(editor->Save());
    // The refused save left the editor usable, so the same window can be corrected and saved.
    editor->RegionLabel()->setText(QStringLiteral("华北"));
    EXPECT_TRUE(editor->Save());
    EXPECT_EQ(text(QStringLiteral("SELECT Ssdq FROM kehu WHERE dm = '001'")), QStringLiteral("华北"));
}

// The region is picked from the region window; back in the editor the typing goes on at the code.
TEST_F(ItemEditorTest, APickedRegionReturnsTheFocusToTheCode)
{
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM DiQu"));
    testsupport::InsertRow(QStringLiteral("DiQu"), {{QStringLiteral("DqId"), 1}, {QStringLiteral("DqMc"), QStringLiteral("华北")}});
    auto editor = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, true);
    // The window has to be active, because QApplication::focusWidget reports the focus of the
    // active window only.
    testsupport::showActive(editor.get());
    // The handler is registered before the key press, as the region window opens and runs inside
    // it. It selects the first region, the only one in the table, and confirms with CmdOk.
    env.dialogs().expectModal(QStringLiteral("^BASE_dqzl$"), [](QDialog& regions) {
        regions.findChild<QTreeWidget*>()->setCurrentItem(regions.findChild<QTreeWidget*>()->topLevelItem(0));
        regions.findChild<QPushButton*>(QStringLiteral("CmdOk"))->click();
        return int(regions.result());
    });
    auto* pick = editor->findChild<QAbstractButton*>(QStringLiteral("CmdSsdq"));
    // The focus is put on the button on purpose: the space bar presses it, and without a
    // deliberate move the focus would be expected back here rather than on TxtDm.
    pick->setFocus();
    testsupport::keyOnFocus(Qt::Key_Space);
    EXPECT_EQ(editor->RegionLabel()->text(), QStringLiteral("华北"));
    EXPECT_EQ(QApplication::focusWidget(), editor->box(QStringLiteral("TxtDm")));
}

TEST_F(ItemEditorTest, BoxesRefuseTheCharactersThatWouldSplitASubAccount)
{
    auto customer = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, true);
    auto supplier = open(QStringLiteral("BASE_hsxm_gys_Edit"), kSupplierCategory, true);
    // What a box refuses depends on the box. The customer's TxtDm drops the apostrophe, hyphen and
    // bar, while TxtDh keeps the hyphen that a number such as 0431-8888 needs. TxtCz differs
    // between the editors: the customer's drops the bar, the supplier's keeps all three
    // characters.
    const struct {
        ItemEditor* editor;
        const char* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {customer.get(), "TxtDm", "A'-|1", "A1"},
        {customer.get(), "TxtMc", "ab-c", "abc"},
        {customer.get(), "TxtDh", "0431-8888'|", "0431-8888"},
        {customer.get(), "TxtCz", "0431-8|", "0431-8"},
        {supplier.get(), "TxtCz", "'-|", "'-|"},
        {customer.get(), "TxtBz", "a'b|c", "a'b|c"},
    };
    for (const auto& c : cases) {
        QLineEdit* box = c.editor->box(QString::fromLatin1(c.box));
        box->clear();
        // Real key events are sent here, unlike in type(), because the refusal happens while
        // typing.
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text(), QString::fromUtf8(c.kept)) << c.box << ' ' << c.typed;
    }
}

TEST_F(ItemEditorTest, NavigatorSavesTheShownRecordSilentlyAndAFailedCheckKeepsTheEdits)
{
    // Only 001 gets a fax, so after the move to 002 an empty TxtCz proves that the value of the
    // previous record was not left standing.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE kehu SET Cz = '传真1' WHERE dm = '001'"));
    auto editor = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, false, QStringLiteral("001"));
    EXPECT_EQ(editor->box(QStringLiteral("TxtCz"))->text(), QStringLiteral("传真1"));
    type(*editor, QStringLiteral("TxtDh"), QStringLiteral("123"));
    // The move saves 001 before it loads 002, and no message box is queued because none is
    // expected.
    EXPECT_TRUE(editor->MoveTo(ItemEditor::Move::Next));
    EXPECT_EQ(text(QStringLiteral("SELECT dh FROM kehu WHERE dm = '001'")), QStringLiteral("123")) << "saved without asking";
    EXPECT_EQ(editor->box(QStringLiteral("TxtDm"))->text(), QStringLiteral("002"));
    EXPECT_TRUE(editor->box(QStringLiteral("TxtCz"))->text().isEmpty()) << "a Null fax shows an empty box";

    // Record 002 is given the code of 001, so the save that comes before the move fails and the
    // move is given up with false.
    type(*editor, QStringLiteral("TxtDm"), QStringLiteral("001"));
    type(*editor, QStringLiteral("TxtDh"), QStringLiteral("456"));
    env.dialogs().expectMsgBox(QStringLiteral("^客户代码‘001’已经存在，请重新输入！$"), dialogs::vbOK);
    EXPECT_FALSE(editor->MoveTo(ItemEditor::Move::First));
    EXPECT_EQ(editor->box(QStringLiteral("TxtDm"))->text(), QStringLiteral("001")) << "the edits stay on screen";
    EXPECT_EQ(editor->box(QStringLiteral("TxtDh"))->text(), QStringLiteral("456"));
    // Neither the code nor the number typed for 002 has reached the table; its dh is still Null,
    // which Nz turns into an empty text.
    EXPECT_EQ(column(QStringLiteral("SELECT dm & '|' & Nz(dh, '') FROM kehu ORDER BY dm")),
              (QStringList{QStringLiteral("001|123"), QStringLiteral("002|")}));

    // With its own code back, the waiting edits pass the check: 456 is written to 002 and the
    // editor moves on to 001, which shows 123.
    type(*editor, QStringLiteral("TxtDm"), QStringLiteral("002"));
    EXPECT_TRUE(editor->MoveTo(ItemEditor::Move::First));
    EXPECT_EQ(editor->box(QStringLiteral("TxtDh"))->text(), QStringLiteral("123"));
    EXPECT_EQ(text(QStringLiteral("SELECT dh FROM kehu WHERE dm = '002'")), QStringLiteral("456"));
}

// The opening amount box shows an empty or a short stored figure formatted; a record saved for another
// change keeps the stored figure, and a customer added without one stores none.
TEST_F(ItemEditorTest, ASaveForAnotherFieldKeepsTheStoredOpeningAmount)
{
    // Only 002 has an opening amount. Its 1200 has to come back as "1200" after the save and not
    // as the formatted text on screen, and 001 has to stay empty.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE kehu SET Qcys = '1200' WHERE dm = '002'"));
    const struct {
        const char* code;
        const char* stored;
    } cases[] = {{"001", ""}, {"002", "1200"}};
    for (const auto& c : cases) {
        auto editor = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, false, QString::fromLatin1(c.code));
        testsupport::showActive(editor.get());
        // The number is entered through the focus, as a user would, and the opening amount box is
        // never touched.
        editor->box(QStringLiteral("TxtDh"))->setFocus();
        testsupport::typeOnFocus(QStringLiteral("88"));
        EXPECT_TRUE(editor->Save());
        EXPECT_EQ(text(QStringLiteral("SELECT dh & '|' & Nz(Qcys, '') FROM kehu WHERE dm = '%1'").arg(QString::fromLatin1(c.code))),
                  QStringLiteral("88|") + QString::fromLatin1(c.stored));
    }
    auto adding = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, true);
    type(*adding, QStringLiteral("TxtDm"), QStringLiteral("003"));
    type(*adding, QStringLiteral("TxtMc"), QStringLiteral("丁"));
    EXPECT_TRUE(adding->Save());
    EXPECT_EQ(text(QStringLiteral("SELECT Nz(Qcys, '') FROM kehu WHERE dm = '003'")), QString());
}

TEST_F(ItemEditorTest, ModifyOpensOnThePageThatHoldsSomething)
{
    // 001 has only a Bz, so its editor opens on page 1; 002 also has a dz, so page 0 comes first.
    // The code and name that both records have do not make page 0 count as filled.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE kehu SET Bz = '老客户' WHERE dm = '001'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE kehu SET Bz = '老客户', dz = '长春' WHERE dm = '002'"));
    // The editor is a temporary that lives to the end of the full statement, so the tab widget is
    // still there when its index is read.
    EXPECT_EQ(open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, false, QStringLiteral("001"))->Pages()->currentIndex(), 1);
    EXPECT_EQ(open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, false, QStringLiteral("002"))->Pages()->currentIndex(), 0);
}

TEST_F(ItemEditorTest, OwnCategoryItemsGetSubAccountsAndAllowRepeatedNames)
{
    CategoryServices::AddCategory(QStringLiteral("项目"));
    // The three accounts share this category, but 5001 has 500101 below it. Sub-accounts are
    // expected under 500101 and 5101 only, so an account with children gets none.
    const QVariantMap ofCategory{{QStringLiteral("fzhsxm"), QStringLiteral("项目")}};
    addAccount(QStringLiteral("5001"), QStringLiteral("P"), {}, ofCategory);
    addAccount(QStringLiteral("500101"), QStringLiteral("P1"), QStringLiteral("5001"), ofCategory);
    addAccount(QStringLiteral("5101"), QStringLiteral("Q"), {}, ofCategory);
    auto editor = open(QStringLiteral("BASE_hsxm_qt_Edit"), QStringLiteral("项目"), true);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("增加项目"));
    // One editor adds both items, since it stays open in add mode. The shared name is accepted;
    // for these items only the code has to be unique.
    for (const char* code : {"X1", "X2"}) {
        type(*editor, QStringLiteral("Text1"), QString::fromLatin1(code));
        type(*editor, QStringLiteral("Text2"), QStringLiteral("同名"));
        EXPECT_TRUE(editor->Save()) << code;
    }
    // The asterisk is the wildcard of this SQL dialect, so the pattern finds keys with a hyphen:
    // two codes under two accounts make four rows.
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE Facctid LIKE '*-*' ORDER BY Facctid")),
              (QStringList{QStringLiteral("500101-X1"), QStringLiteral("500101-X2"), QStringLiteral("5101-X1"),
                           QStringLiteral("5101-X2")}));
    type(*editor, QStringLiteral("Text1"), QStringLiteral("X1"));
    type(*editor, QStringLiteral("Text2"), QStringLiteral("别名"));
    env.dialogs().expectMsgBox(QStringLiteral("^代码【X1】已经存在，请重新输入！$"), dialogs::vbOK);
    EXPECT_FALSE(editor->Save());
}

// Opened by its name alone, without a category, the own-category editor has no table: it asks the book
// nothing about one, says nothing, and is built whole.
TEST_F(ItemEditorTest, AnOwnCategoryEditorOpenedWithoutItsCategoryIsBuiltWholeAndAsksNothing)
{
    // Both modes are tried, because modify mode would also have a record to look for.
    for (const bool addMode : {true, false}) {
        SCOPED_TRACE(addMode ? "add" : "modify");
        auto editor = open(QStringLiteral("BASE_hsxm_qt_Edit"), {}, addMode);
        EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'\n').toStdString();
        ASSERT_TRUE(editor->layout());
        for (const char* name : {"Text1", "Text2"}) {
            // The pointer is checked with ASSERT before use; isAncestorOf then shows that the box
            // really sits in the window and was not left without a parent.
            ASSERT_TRUE(editor->box(QString::fromLatin1(name)));
            EXPECT_TRUE(editor->isAncestorOf(editor->box(QString::fromLatin1(name))));
        }
        EXPECT_TRUE(editor->findChild<QPushButton*>(QStringLiteral("Command1")));
        EXPECT_TRUE(editor->findChild<QPushButton*>(QStringLiteral("Command2")));
    }
}

TEST_F(ItemEditorTest, DepartmentRecodeReachesStaffAndSubAccounts)
{
    // The department is referred to in two more places before the change: sub-account 6602-01
    // carries its code and name, and so does the row of Z1 in zhiyuan.
    addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("部门")}});
    addSubAccount(QStringLiteral("6602"), QStringLiteral("管理费用"), QStringLiteral("01"), QStringLiteral("办公室"),
                  QStringLiteral("部门"));
    testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("Z1")},
                                                       {QStringLiteral("部门代码"), QStringLiteral("01")},
                                                       {QStringLiteral("部门"), QStringLiteral("办公室")}});
    auto editor = open(QStringLiteral("BASE_hsxm_bm_Edit"), QStringLiteral("部门"), false, QStringLiteral("01"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("部门修改"));
    // Code and name change in one save, so the references have to be found by the old code 01 and
    // then receive both new values.
    type(*editor, QStringLiteral("txtCode"), QStringLiteral("11"));
    type(*editor, QStringLiteral("txtName"), QStringLiteral("行政部"));
    EXPECT_TRUE(editor->Save());
    EXPECT_EQ(text(QStringLiteral("SELECT [部门代码] & '|' & [部门] FROM zhiyuan")), QStringLiteral("11|行政部"));
    // Only one sub-account is marked 部门 here, so this single row shows that 6602-01 was recoded to
    // 6602-11 rather than joined by a second one.
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid & '|' & kmname FROM qpyeyjlj WHERE kmbj = '部门'")),
              QStringLiteral("6602-11|管理费用-行政部"));

    // A new department gets its sub-account under 6602 at once, just as a new customer does under
    // 1122.
    auto adding = open(QStringLiteral("BASE_hsxm_bm_Edit"), QStringLiteral("部门"), true);
    EXPECT_EQ(adding->box(QStringLiteral("txtCode"))->maxLength(), 8);
    type(*adding, QStringLiteral("txtCode"), QStringLiteral("02"));
    type(*adding, QStringLiteral("txtName"), QStringLiteral("财务部"));
    EXPECT_TRUE(adding->Save());
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '6602-02'")), QStringLiteral("管理费用-财务部"));
}

// A code is one code whatever blanks surround it: typed, stored by an older program, or both. Each
// case types into the editor of a customer stored as " A09" (its sub-account, built trimmed, is
// "1122-A09").
TEST_F(ItemEditorTest, ItemCodesAreStoredAndComparedWithoutBlanksAtEitherEnd)
{
    // In the third case the code typed is the code stored, yet saving cleans " A09" to "A09" and
    // leaves 1122-A09 alone. In the fourth the sub-account moves to 1122-A10. In the last, " 001"
    // counts as 001, which is taken, and nothing changes.
    const struct {
        const char* editorCode; // empty: a new customer
        const char* typedCode;
        const char* refusal;    // empty: saved
        const char* customers;  // the codes of kehu after it, in brackets
        const char* subAccounts;
    } cases[] = {
        {"", " A09 ", "^客户代码‘A09’已经存在，请重新输入！$", "[001][002][ A09]", "1122-001|1122-002|1122-A09"},
        {"", "  B10 ", "", "[001][002][ A09][B10]", "1122-001|1122-002|1122-A09|1122-B10"},
        {" A09", " A09", "", "[001][002][A09]", "1122-001|1122-002|1122-A09"},
        {" A09", "A10 ", "", "[001][002][A10]", "1122-001|1122-002|1122-A10"},
        {" A09", " 001", "^客户代码‘001’已经存在，请重新输入！$", "[001][002][ A09]", "1122-001|1122-002|1122-A09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.editorCode + "' typed '" + c.typedCode + "'");
        // The cases share one book, so each starts by removing what the one before left and
        // putting back " A09" and the three sub-accounts.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM kehu WHERE dm NOT IN ('001', '002')"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE kmbj = '客户'"));
        addCustomer(QStringLiteral(" A09"), QStringLiteral("丁"));
        for (const char* code : {"001", "002", "A09"})
            addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QString::fromLatin1(code), QStringLiteral("丁"),
                          kCustomerCategory);
        const bool adding = *c.editorCode == '\0';
        auto editor = open(QStringLiteral("BASE_hsxm_kh_Edit"), kCustomerCategory, adding, QString::fromLatin1(c.editorCode));
        type(*editor, QStringLiteral("TxtDm"), QString::fromLatin1(c.typedCode));
        type(*editor, QStringLiteral("TxtMc"), adding ? QStringLiteral("戊") : QStringLiteral("丁公司"));
        const bool refused = *c.refusal != '\0';
        if (refused)
            env.dialogs().expectMsgBox(QString::fromUtf8(c.refusal), dialogs::vbOK);
        EXPECT_EQ(editor->Save(), !refused);
        // Sorting by the trimmed code puts " A09" after 002; sorted as stored, its leading blank
        // would bring it to the front.
        EXPECT_EQ(column(QStringLiteral("SELECT '[' & dm & ']' FROM kehu ORDER BY Trim(dm)")).join(QString()),
                  QString::fromLatin1(c.customers));
        EXPECT_EQ(column(QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE kmbj = '客户' ORDER BY Facctid")).join(u'|'),
                  QString::fromLatin1(c.subAccounts));
        // Only a saved change to the existing customer is checked here: its name went from 丁 to
        // 丁公司, and the sub-account is looked up by the trimmed code.
        if (!adding && !refused)
            EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '1122-%1'").arg(QString::fromLatin1(c.typedCode).trimmed())),
                      QStringLiteral("应收账款-丁公司")) << "the change reaches the sub-account built from the trimmed code";
    }
}

// The look-ups that take a typed item code (a voucher line, a document's item, a bad-debt setting) find
// an item an older program stored with blanks around its code by its trimmed code.
TEST_F(ItemEditorTest, AnItemStoredWithBlanksIsFoundByItsTrimmedCode)
{
    addCustomer(QStringLiteral(" A09 "), QStringLiteral("东方公司"));
    // A0 is the beginning of A09 and still must not be found, so the whole trimmed code is
    // compared and not a prefix.
    const struct {
        const char* typed;
        bool found;
    } cases[] = {{"A09", true}, {" A09 ", true}, {"001", true}, {"A0", false}, {"A10", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Both are filled in by GetAuxItemName; declared inside the loop, they cannot carry a
        // result over from the case before.
        QString name;
        bool accepted = false;
        mAccount::GetAuxItemName(kCustomerCategory, QString::fromLatin1(c.typed), name, accepted);
        EXPECT_EQ(accepted, c.found);
        EXPECT_EQ(ACCT_Pub::ItemCodeExists(kCustomerCategory, QString::fromLatin1(c.typed)), c.found);
        // The name is compared for A09 only, because the other code found, 001, belongs to 甲.
        if (c.found && QString::fromLatin1(c.typed).contains(u'A'))
            EXPECT_EQ(name, QStringLiteral("东方公司"));
    }
}

} // namespace

