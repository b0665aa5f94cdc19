// The document list window opened by name as the module opens it: the month's list, adding, opening,
// deleting, copying requisitions and its print commands.
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/printing/JxcRegisterPlan.h"
#include "inventory/printing/Kv_Report.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/app/LoadedForm.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/print/Printers.h"
#include "platform/ui/FlexGrid.h"
#include "support/Keys.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

using inventorytest::DocumentRowsTest;

struct Opened {
    QString form;
    QVariantMap members;
};

// Drives the real list window against the test database and stops at its edges: message boxes go
// to env.dialogs(), and forms the list would open are recorded in opened instead of being created.
// Documents and settings are normally stored before open() is called, because the list reads its
// month while loading.
class DocumentListTest : public DocumentRowsTest {
protected:
    void TearDown() override
    {
        // Goes back to the real printers. One test overrides them with an empty list, and that
        // would otherwise stay in force for the tests that run after it.
        printing::overrideInstalledPrinters(std::nullopt);
        DocumentRowsTest::TearDown();
    }
    // Builds the window through the registry, sets its document type, loads it, and only then
    // replaces openForm with the recorder. The window is not shown, so tests that need focus,
    // layout or mouse input show it themselves.
    std::unique_ptr<JxcDocumentList> open(const QString& type)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
        auto* list = qobject_cast<JxcDocumentList*>(window.get());
        EXPECT_TRUE(list);
        // Ownership moves from the QDialog pointer to the typed one. The raw pointer is released
        // before the second owner is made, so two owners never hold the same window.
        window.release();
        std::unique_ptr<JxcDocumentList> owned(list);
        // The type has to be in place before loading, since loading fills the grid with that
        // type's documents.
        FormRegistry::SetMembers(*owned, {{QStringLiteral("DocumentType"), type}});
        app::EnsureLoaded(*owned);
        // Captures the fixture, so a list must not outlive the test body. Returning true tells the
        // list that the form was opened, although nothing is shown.
        owned->openForm = [this](const QString& form, const QVariantMap& members) {
            opened.push_back({form, members});
            return true;
        };
        return owned;
    }
    // The list of one requisition, shown, with the copy frame open on its row.
    std::unique_ptr<JxcDocumentList> copyFrameShown()
    {
        // The requisition is stored before the list opens, so it is already in row 1 when that row
        // is selected below.
        requisition(QStringLiteral("LL2403160001"), 1);
        auto list = open(QStringLiteral("J21"));
        list->resize(900, 600);
        testsupport::showActive(list.get());
        list->XAccount1->setRow(1);
        list->OpenCopyFrame();
        // Lets the pending layout and show events run, so that positions and focus are settled
        // before a test measures or types.
        QCoreApplication::processEvents();
        return list;
    }
    // The list page's rows below the head, cells joined by "|".
    static QStringList rows(const JxcDocumentList& list, int cols)
    {
        QStringList out;
        // Row 0 is the head. The first cells are month and day, so with three columns a J22
        // document of 1 March reads "3|1|TL2". An empty month gives one row of blank cells, not an
        // empty list.
        for (int r = 1; r < list.XAccount1->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < cols; ++c)
                cells << list.XAccount1->TextArray(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    static void requisition(const QString& number, qint64 id, const QString& date = QStringLiteral("2024-3-16"))
    {
        document(QStringLiteral("J21"), number, id,
                 {{QStringLiteral("fsrq"), date}, {QStringLiteral("zy"), QStringLiteral("领料")},
                  {QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("bm"), QStringLiteral("D1")},
                  {QStringLiteral("smallid"), id}, {QStringLiteral("zhj"), QStringLiteral("1234")}});
        line(QStringLiteral("J21"), number, 1,
             {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("5")},
              {QStringLiteral("pc"), 3}, {QStringLiteral("qian"), QStringLiteral("12.34")}});
        line(QStringLiteral("J21"), number, 2, {{QStringLiteral("hwdm"), QStringLiteral("B")}, {QStringLiteral("sl"), QStringLiteral("1")}});
    }
    // Sets how the next number of a type is made. With the default scheme the characters go to zy
    // and the sequence to jkhj, and the date goes between them: "LL" and "0002" on 2024-04-15 give
    // LL2404150002. With the other scheme they go to fph and zhj and are simply joined: "ZD-" and
    // "007" give ZD-007.
    static void numbering(const QString& type, bool defaultScheme, const QString& characters, const QString& sequence)
    {
        // The settings are a row of jxcgczb whose djlx is the type plus "name". Removing it first
        // lets a test call this repeatedly and still have a single row per type. It also keeps the
        // row out of counts on djlx='J21'.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]=") + mdlDAO::QuoteSql(type + QStringLiteral("name")));
        document(type + QStringLiteral("name"), QStringLiteral("Jxc"), 0,
                 {{QStringLiteral("ddzz"), defaultScheme}, {QString::fromLatin1(defaultScheme ? "zy" : "fph"), characters},
                  {QString::fromLatin1(defaultScheme ? "jkhj" : "zhj"), sequence}, {QStringLiteral("fsrq"), QStringLiteral("2000-01-01")}});
    }
    // Belongs to the fixture and not to a list, so it survives lists that exist only for one
    // statement. It is not emptied between lists; tests that look at opened[0] again clear it
    // first.
    std::vector<Opened> opened;
};

TEST_F(DocumentListTest, AnEmptyMonthShowsOneBlankRowOnWhichRowCommandsDoNothing)
{
    auto list = open(QStringLiteral("J21"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("进销存 - 存货收发资料"));
    EXPECT_EQ(list->XAccount1->AccountFormat(), 121);
    // The head plus one blank row. The row can be selected but carries no document, which is what
    // the three commands below have to notice.
    EXPECT_EQ(list->XAccount1->Rows(), 2);
    EXPECT_TRUE(list->buttons.value(QStringLiteral("copy"))->isVisible());
    list->XAccount1->setRow(1);
    for (const char* key : {"edit", "del", "copy"})
        list->Toolbar1_ButtonClick(QString::fromLatin1(key));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(list->frmCopy->isVisible());
}

// J02 and J06 have different columns after the number. CG2 is stored before CG1 but listed after
// it, so rows do not simply follow the order of insertion, and CG0 is left out because its date is
// in April.
TEST_F(DocumentListTest, RowsCarryTheColumnsOfTheirGroup)
{
    document(QStringLiteral("J02"), QStringLiteral("CG2"), 2,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-3-9")}, {QStringLiteral("pzlx"), QStringLiteral("记")},
              {QStringLiteral("pzh"), QStringLiteral("7")}, {QStringLiteral("zy"), QStringLiteral("进货")},
              {QStringLiteral("zhj"), QStringLiteral("23400")}, {QStringLiteral("jkhj"), QStringLiteral("20000")},
              {QStringLiteral("zzshj"), QStringLiteral("3400")}});
    // The last J02 column adds up cgfy over the document's lines and shows it in hundredths: 10.00
    // + 2.5 = 12.50, shown as 1250. CG1 has no lines and shows 0.
    line(QStringLiteral("J02"), QStringLiteral("CG2"), 1, {{QStringLiteral("cgfy"), QStringLiteral("10.00")}});
    line(QStringLiteral("J02"), QStringLiteral("CG2"), 2, {{QStringLiteral("cgfy"), QStringLiteral("2.5")}});
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-2")}});
    document(QStringLiteral("J02"), QStringLiteral("CG0"), 3, {{QStringLiteral("fsrq"), QStringLiteral("2024-4-2")}});
    auto list = open(QStringLiteral("J02"));
    EXPECT_EQ(list->XAccount1->AccountYear(), QStringLiteral("2024"));
    EXPECT_EQ(rows(*list, 11), (QStringList{"3|2|||CG1||1|0|0|0|0", "3|9|记|7|CG2|进货|2|23400|20000|3400|1250"}));

    // The ckb amount is also shown in hundredths, so 1234.5 becomes 123450. No fsrq is given here,
    // and the row reads 3|1: the helper's default date falls on the first of March.
    document(QStringLiteral("J06"), QStringLiteral("FK1"), 1, {{QStringLiteral("ckb"), QStringLiteral("1234.5")}});
    auto payments = open(QStringLiteral("J06"));
    EXPECT_EQ(rows(*payments, 9), QStringList{QStringLiteral("3|1|||FK1||1|0|123450")});
}

// The Edition setting is written before each open, so that each window loads with it. J04 and J05
// share one window: choosing the second entry switches the type, the grid format and the rows,
// while the title stays that of the group.
TEST_F(DocumentListTest, TheTypeListIsHiddenInTheSimplifiedFlowAndOtherwiseListsTheSecondType)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=1"));
    EXPECT_FALSE(open(QStringLiteral("J04"))->Combo2->isVisibleTo(nullptr));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [Edition]=0"));

    document(QStringLiteral("J04"), QStringLiteral("TH1"), 1);
    document(QStringLiteral("J05"), QStringLiteral("CK1"), 4, {{QStringLiteral("zy"), QStringLiteral("退货出库")}});
    auto list = open(QStringLiteral("J04"));
    ASSERT_EQ(list->Combo2->count(), 2);
    list->chooseType(1);
    EXPECT_EQ(list->kv_Djlx, QStringLiteral("J05"));
    EXPECT_EQ(list->XAccount1->AccountFormat(), 105);
    EXPECT_EQ(rows(*list, 6), QStringList{QStringLiteral("3|1|CK1|退货出库|4|0")});
    EXPECT_EQ(list->windowTitle(), QStringLiteral("进销存 - 购货资料"));

    // The id in the row's fifth cell, 4, is what reaches the form, as the text "4" in a member
    // named after the type now shown, IDJ05.
    list->XAccount1->setRow(1);
    list->Toolbar1_ButtonClick(QStringLiteral("edit"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, QStringLiteral("KvJ05"));
    EXPECT_EQ(opened[0].members.value(QStringLiteral("IDJ05")), QVariant(QStringLiteral("4")));
    // An editable document is opened without any ViewOnly member rather than with a false one.
    // gblnJxcOpenDoc is true for an existing document; adding passes false and also gstrJxcAction.
    EXPECT_FALSE(opened[0].members.contains(QStringLiteral("ViewOnly")));
    EXPECT_EQ(opened[0].members.value(QStringLiteral("gblnJxcOpenDoc")), QVariant(true));
    EXPECT_FALSE(opened[0].members.contains(QStringLiteral("gstrJxcAction")));
}

// The box switches between two separate sets: unticked lists only documents with gzbj unset,
// ticked only those with it set. It never shows both together.
TEST_F(DocumentListTest, ThePostedBoxListsOnlyPostedDocumentsAndDisablesDeleting)
{
    document(QStringLiteral("J22"), QStringLiteral("TL1"), 1, {{QStringLiteral("gzbj"), true}});
    document(QStringLiteral("J22"), QStringLiteral("TL2"), 2);
    auto list = open(QStringLiteral("J22"));
    EXPECT_EQ(rows(*list, 3), QStringList{QStringLiteral("3|1|TL2")});
    list->setShowPosted(true);
    EXPECT_EQ(rows(*list, 3), QStringList{QStringLiteral("3|1|TL1")});
    EXPECT_FALSE(list->buttons.value(QStringLiteral("del"))->isEnabled());
    list->XAccount1->setRow(1);
    // Calling the handler directly passes by the disabled button, so this proves that the command
    // itself refuses, without even asking its question.
    list->Toolbar1_ButtonClick(QStringLiteral("del"));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    list->setShowPosted(false);
    EXPECT_TRUE(list->buttons.value(QStringLiteral("del"))->isEnabled());
    EXPECT_EQ(rows(*list, 3), QStringList{QStringLiteral("3|1|TL2")});
}

// RK2 has the same month and day one year earlier, so filtering by month alone would list it too.
// The list opens on March, where neither document belongs, hence the two rows of an empty month.
TEST_F(DocumentListTest, DecemberListsDecemberOfThePeriodYear)
{
    document(QStringLiteral("J23"), QStringLiteral("RK1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-12-5")}});
    document(QStringLiteral("J23"), QStringLiteral("RK2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2023-12-5")}});
    auto list = open(QStringLiteral("J23"));
    EXPECT_EQ(list->XAccount1->Rows(), 2);
    list->chooseMonth(12);
    EXPECT_EQ(list->Combo1->currentText(), QStringLiteral("12月"));
    EXPECT_EQ(rows(*list, 5), QStringList{QStringLiteral("12|5|||RK1")});
}

TEST_F(DocumentListTest, AddingIsRefusedInAClosedMonthAndBeforeTheModuleStarted)
{
    const struct {
        const char* startMonth;
        bool closed;
        const char* message;
    } cases[] = {{"3", true, "当前月已结帐，故本月不可增加新单据！"},
                 {"4", false, "当前月小于进销存启用期间，故本月不可增加新单据！"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINUE]='%1'").arg(QString::fromLatin1(c.startMonth)));
        // The yes/no columns store true as -1. The digit in sfjz3 is the month, so this closes
        // March, the current period.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=%1").arg(c.closed ? -1 : 0));
        auto list = open(QStringLiteral("J02"));
        // With May shown, neither refusal could come from the month on display: only March is
        // closed, and May is not before a start in April.
        list->chooseMonth(5); // the current month counts, not the month shown
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        list->Toolbar1_ButtonClick(QStringLiteral("add"));
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("Corvane财务软件"));
    }
    // Both obstacles are taken away, so the same command now gets through. CG1 has id 7, and the
    // new document is offered the next one, 8.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINUE]='3'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=0"));
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 7);
    open(QStringLiteral("J02"))->Toolbar1_ButtonClick(QStringLiteral("add"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, QStringLiteral("KvJ02"));
    EXPECT_EQ(opened[0].members.value(QStringLiteral("IDJ02")), QVariant(QStringLiteral("8")));
    EXPECT_EQ(opened[0].members.value(QStringLiteral("gstrJxcAction")), QVariant(QStringLiteral("增加")));
    EXPECT_EQ(opened[0].members.value(QStringLiteral("gblnJxcOpenDoc")), QVariant(false));
}

// The question is asked each time the document is opened. No leaves it closed, Yes opens the
// normal KvJ21 form with ViewOnly set.
TEST_F(DocumentListTest, APostedDocumentIsOnlyOpenedForViewingAfterYes)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("gzbj"), true}});
    auto list = open(QStringLiteral("J21"));
    list->setShowPosted(true);
    list->XAccount1->setRow(1);
    env.dialogs().expectMsgBox(QStringLiteral("^此单据已经过帐不能修改，是否查看？$"), dialogs::vbNo);
    list->Edit_Document();
    EXPECT_TRUE(opened.empty());
    env.dialogs().expectMsgBox(QStringLiteral("^此单据已经过帐不能修改，是否查看？$"), dialogs::vbYes);
    list->Edit_Document();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, QStringLiteral("KvJ21"));
    EXPECT_EQ(opened[0].members.value(QStringLiteral("ViewOnly")), QVariant(true));
}

TEST_F(DocumentListTest, WithoutTheGroupsRightTheListIsReadOnly)
{
    requisition(QStringLiteral("LL1"), 1);
    // The right is withdrawn before the window opens, so the list loads without it.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x31]=False"));
    auto list = open(QStringLiteral("J21"));
    for (const char* key : {"add", "del", "copy"})
        EXPECT_FALSE(list->buttons.value(QString::fromLatin1(key))->isEnabled()) << key;
    list->XAccount1->setRow(1);
    // Opening is still allowed, but as ViewOnly and without the question that a posted document
    // gets, since this one is not posted.
    list->Edit_Document();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].members.value(QStringLiteral("ViewOnly")), QVariant(true));
    // Both are called directly, past their disabled buttons, and must do nothing: no question
    // about deleting and no copy frame.
    list->Del_Document();
    list->OpenCopyFrame();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    EXPECT_FALSE(list->frmCopy->isVisible());
}

// The two commands treat an empty month differently: "print" (the register) ends silently,
// "printer" still opens its window with the month, 3, in TimeStr.
TEST_F(DocumentListTest, PrintingNeedsAPrinterAndAnEmptyMonthPrintsNoRegister)
{
    auto list = open(QStringLiteral("J21"));
    list->Toolbar1_ButtonClick(QStringLiteral("print"));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());

    // the month's documents still go to the print window, even when there are none
    list->Toolbar1_ButtonClick(QStringLiteral("printer"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, QStringLiteral("Kv_Report"));
    EXPECT_EQ(opened[0].members.value(QStringLiteral("TimeStr")), QVariant(3));

    // An empty list means that no printer is installed, whereas nullopt in TearDown lifts the
    // override. Both commands check this before opening anything, so the count of opened forms
    // stays at 1.
    printing::overrideInstalledPrinters(QStringList());
    for (const char* key : {"print", "printer"}) {
        env.dialogs().expectMsgBox(QStringLiteral("^没有安装打印机！请先安装打印机后再试\\.\\.\\.$"), dialogs::vbOK);
        list->Toolbar1_ButtonClick(QString::fromLatin1(key));
    }
    EXPECT_EQ(opened.size(), 1u);
}

// With posted documents hidden, 打印单据 of a month whose documents are all posted finds none and
// says so, and how to show them; ticked, the same month prints its posted documents.
TEST_F(DocumentListTest, APrintWithPostedDocumentsHiddenSaysHowToShowThem)
{
    requisition(QStringLiteral("LL1"), 1);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [gzbj]=True WHERE [djlx]='J21'"));
    auto list = open(QStringLiteral("J21"));
    // Goes the whole way a user would: press the command, then create the requested form from the
    // registry with exactly the members the list handed over. What the list passes on about posted
    // documents therefore decides what the dialog finds.
    const auto printDialog = [&]() -> std::unique_ptr<Kv_Report> {
        // The helper runs twice and reads opened[0], so the request of the first run must be gone.
        opened.clear();
        list->Toolbar1_ButtonClick(QStringLiteral("printer"));
        EXPECT_EQ(opened.size(), 1u);
        // ASSERT macros cannot be used in a function that returns a value, so the failed
        // expectation is followed by a null result, which the caller's ASSERT_TRUE turns into a
        // stop.
        if (opened.empty())
            return nullptr;
        std::unique_ptr<QDialog> window = FormRegistry::Create(opened[0].form);
        std::unique_ptr<Kv_Report> dialog(qobject_cast<Kv_Report*>(window.release()));
        FormRegistry::SetMembers(*dialog, opened[0].members);
        dialog->show();
        return dialog;
    };

    auto hidden = printDialog();
    ASSERT_TRUE(hidden);
    // The dialog already shows the count of matching documents when it opens. Zero does not close
    // it; the message comes only with the preview, and just once.
    EXPECT_EQ(hidden->resumtxt->text(), QStringLiteral("0"));
    env.dialogs().expectMsgBox(QStringLiteral("^没有符合条件的数据！已过帐的单据没有列出，要打印它们请在单据列表中勾选“显示已过帐单据”。$"),
                               dialogs::vbOK);
    hidden->actPreview->trigger();
    EXPECT_EQ(env.dialogs().recorded().size(), 1);
    hidden->reject();

    // Clicks near the left edge at half height, on the indicator itself. A check box reacts only
    // on its indicator and text, so the middle of a wide one could miss.
    QTest::mouseClick(list->Check1, Qt::LeftButton, {}, QPoint(5, list->Check1->height() / 2));
    ASSERT_TRUE(list->ShowsPosted());
    auto shown = printDialog();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->resumtxt->text(), QStringLiteral("1"));
    shown->reject();
}

// The document is needed because an empty month opens no register. Type, month and the state of
// the posted box travel together as one Selection, the only member passed.
TEST_F(DocumentListTest, PrintingTheRegisterHandsOverTypeMonthAndPostingState)
{
    requisition(QStringLiteral("LL1"), 1);
    auto list = open(QStringLiteral("J21"));
    list->Toolbar1_ButtonClick(QStringLiteral("print"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].form, QStringLiteral("Kv_预览frame"));
    ASSERT_EQ(opened[0].members.size(), 1);
    EXPECT_EQ(opened[0].members.value(QStringLiteral("Selection")).value<JxcRegister::Selection>(),
              (JxcRegister::Selection{QStringLiteral("J21"), 3, false}));
}

// A document form that saved asks the open list to reload; with no list open nothing happens.
TEST_F(DocumentListTest, ASavedDocumentReloadsTheOpenListOnly)
{
    // Called before any list exists: the static call has to cope with having no window to reload.
    JxcDocumentList::ReloadOpenList();
    auto list = open(QStringLiteral("J22"));
    list->show();
    document(QStringLiteral("J22"), QStringLiteral("TL1"), 1);
    EXPECT_EQ(list->XAccount1->Rows(), 2);
    JxcDocumentList::ReloadOpenList();
    // One document fills the same two rows as the blank row of an empty month, so the cells are
    // compared and not the row count.
    EXPECT_EQ(rows(*list, 3), QStringList{QStringLiteral("3|1|TL1")});
    list->close();
}

// The filter form gets the type as well as the kind of party that goes with it: suppliers for J06,
// customers for J14, departments for J27.
TEST_F(DocumentListTest, TheJournalFilterIsOpenedForTheTypeAndItsPartyKind)
{
    const struct {
        const char* type;
        const char* party;
    } cases[] = {{"J06", "供应商"}, {"J14", "客户"}, {"J27", "部门"}};
    for (const auto& c : cases) {
        opened.clear();
        open(QString::fromLatin1(c.type))->Toolbar1_ButtonClick(QStringLiteral("sum"));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].form, QStringLiteral("Kv_流水账Find"));
        EXPECT_EQ(opened[0].members.value(QStringLiteral("PartyKind")), QVariant(QString::fromUtf8(c.party)));
        EXPECT_EQ(opened[0].members.value(QStringLiteral("Djlx")), QVariant(QString::fromLatin1(c.type)));
    }
}

// ---- Deleting

TEST_F(DocumentListTest, DeletingIsRefusedWhileAnotherDocumentRestsOnIt)
{
    const struct {
        const char* type;
        const char* field;
        const char* message;
    } cases[] = {{"J03", "ydh", "^此单据有相关的入库单，不能删除！$"}, {"J06", "yddh", "^此单据有相关的付款单，不能删除！$"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Starts each case from nothing, so that only the one reference under test can cause the
        // refusal.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx] IN ('J02','J03','J06')"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
        document(QStringLiteral("J02"), QStringLiteral("CG1"), 1);
        const QString type = QString::fromLatin1(c.type);
        if (QLatin1String(c.field) == QLatin1String("ydh"))
            document(type, QStringLiteral("R1"), 1, {{QStringLiteral("ydh"), QStringLiteral("CG1")}});
        else
            line(type, QStringLiteral("F1"), 1, {{QStringLiteral("yddh"), QStringLiteral("CG1")}});
        auto list = open(QStringLiteral("J02"));
        list->XAccount1->setRow(1);
        // The expected boxes come in this order: the reference is looked up only after the user
        // has said yes, and the refusal leaves the row in the list.
        env.dialogs().expectMsgBox(QStringLiteral("^确实要删除第 CG1 号单据吗？$"), dialogs::vbYes);
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        list->Toolbar1_ButtonClick(QStringLiteral("del"));
        EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbExclamation);
        EXPECT_EQ(rows(*list, 5), QStringList{QStringLiteral("3|1|||CG1")});
    }
}

TEST_F(DocumentListTest, ADocumentWithAnAuditedVoucherIsKept)
{
    // Adds both sides of voucher 10, 100.00 debit and 100.00 credit, each with fchecker filled in,
    // which is what makes the voucher count as audited.
    for (const bool credit : {false, true})
        addVoucherLine(QStringLiteral("1001"), 10,
                       {{QStringLiteral("fmodule"), QStringLiteral("进销存")}, {QStringLiteral("fchecker"), QStringLiteral("王审")},
                        {credit ? QStringLiteral("fcredit") : QStringLiteral("fdebit"), QStringLiteral("100.00")}});
    // pzlx and pzh tie the document to voucher 10. Because of that link the question also mentions
    // the voucher, unlike the short question for a document without one.
    document(QStringLiteral("J03"), QStringLiteral("CR2403160001"), 1,
             {{QStringLiteral("pzlx"), QStringLiteral("记")}, {QStringLiteral("pzh"), QStringLiteral("10")}});
    auto list = open(QStringLiteral("J03"));
    list->XAccount1->setRow(1);
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除第 CR2403160001 号单据及其相关的凭证吗？$"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^此单据相关联的凭证已审核，单据不能删除！$"), dialogs::vbOK);
    list->Del_Document();
    EXPECT_EQ(env.dialogs().recorded().first().defaultButton, dialogs::vbDefaultButton1);
    EXPECT_EQ(env.dialogs().recorded().last().icon, dialogs::vbCritical);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J03'")), QStringLiteral("1"));
}

TEST_F(DocumentListTest, ARequisitionIsDeletedAfterTheShortQuestionAndTheRestAreRenumbered)
{
    requisition(QStringLiteral("LL2403160001"), 1);
    requisition(QStringLiteral("LL2403160002"), 2);
    auto list = open(QStringLiteral("J21"));
    list->XAccount1->setRow(1);
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除第 LL2403160001 号单据吗？$"), dialogs::vbNo);
    list->Del_Document();
    // After No all is as before: the head and two requisitions.
    EXPECT_EQ(list->XAccount1->Rows(), 3);
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除第 LL2403160001 号单据吗？$"), dialogs::vbYes);
    list->Del_Document();
    // The remaining requisition moves from id 2 to id 1, closing the gap, but keeps its document
    // number LL2403160002.
    EXPECT_EQ(rows(*list, 5), QStringList{QStringLiteral("3|16|LL2403160002|领料|1")});
}

// The list deletes the document it shows: one another operator changed since the list read it, in
// its head or only in a line, is kept until the list is read again.
TEST_F(DocumentListTest, ADocumentChangedSinceTheListShowedItIsNotDeleted)
{
    // The first change touches only the second line (sl from 1 to 6) and leaves the head alone, so
    // comparing heads would not notice it. The second changes only the head.
    const char* changes[] = {"UPDATE [jxcgcfb] SET [sl]='6' WHERE [djlx]='J21' AND [sxh]=2",
                             "UPDATE [jxcgczb] SET [zy]='改' WHERE [djlx]='J21'"};
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J21'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb] WHERE [djlx]='J21'"));
        requisition(QStringLiteral("LL2403160001"), 1);
        auto list = open(QStringLiteral("J21"));
        list->XAccount1->setRow(1);
        // Written after the list has read the document, as another operator would do it. The list
        // still holds the old state when the deletion starts.
        mdlDAO::ExecuteSql(QString::fromUtf8(change));
        env.dialogs().expectMsgBox(QStringLiteral("^确实要删除第 LL2403160001 号单据吗？$"), dialogs::vbYes);
        env.dialogs().expectMsgBox(QStringLiteral("^此单据已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
        list->Del_Document();
        // Both lines are still there, so the refusal came before any part of the document was
        // removed.
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgcfb] WHERE [djlx]='J21'")), QStringLiteral("2"));

        // Reading the list again makes the changed document the one it shows, so the same deletion
        // now succeeds.
        list->NewFormJxc();
        list->XAccount1->setRow(1);
        env.dialogs().expectMsgBox(QStringLiteral("^确实要删除第 LL2403160001 号单据吗？$"), dialogs::vbYes);
        list->Del_Document();
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J21'")), QStringLiteral("0"));
    }
}

// ---- Copying requisitions

TEST_F(DocumentListTest, ACopyIsANewRequisitionWithTheSourcesFieldsAndLinesButNoAmounts)
{
    requisition(QStringLiteral("LL2403160001"), 1);
    numbering(QStringLiteral("J21"), true, QStringLiteral("LL"), QStringLiteral("0002"));
    auto list = open(QStringLiteral("J21"));
    // The copy's zdr must be the user who copies, so a name is used that the source does not
    // carry. It is a global and is set back at the end of the test.
    mdlGlobal::gstrUserName = QStringLiteral("王五");
    list->XAccount1->setRow(1);
    list->Toolbar1_ButtonClick(QStringLiteral("copy"));
    ASSERT_TRUE(list->frmCopy->isVisibleTo(list.get()));
    // The date box starts at the first day of the month shown, not at the source's date, the 16th.
    // The toolbar stays disabled until the frame is closed with Command2.
    EXPECT_EQ(list->Text1->text(), QStringLiteral("2024-03-01"));
    EXPECT_FALSE(list->Toolbar1->isEnabled());

    list->Text1->setText(QStringLiteral("2024-04-15"));
    // The number is built from the copy's date and the counter: LL, 240415, 0002. The month in the
    // message also comes from that date and not from the source.
    env.dialogs().expectMsgBox(QStringLiteral("^已生成一张4月份的领料单 LL2404150002！$"), dialogs::vbOK);
    list->Command1_Click();
    EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("提示"));
    EXPECT_EQ(list->Label5->text(), QStringLiteral("1"));
    ASSERT_EQ(list->MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(list->MSFlexGrid1->TextMatrix(1, 0) + u'|' + list->MSFlexGrid1->TextMatrix(1, 1),
              QStringLiteral("2024-04-15|LL2404150002"));
    // zy, cka and bm come from the source. The copy has its own id, 2, its own date and maker, zhj
    // goes from 1234 to 0, and it is not posted.
    EXPECT_EQ(column(QStringLiteral("SELECT [id] & '|' & [fsrq] & '|' & [zy] & '|' & [cka] & '|' & [bm] & '|' & [zdr] & '|' & "
                                    "[zhj] & '|' & CStr([gzbj]) FROM [jxcgczb] WHERE [dh]='LL2404150002'")),
              QStringList{QStringLiteral("2|2024-04-15|领料|01|D1|王五|0|0")});
    // Line order, goods and quantities are kept and so is pc, but qian falls from 12.34 to 0.
    EXPECT_EQ(column(QStringLiteral("SELECT [sxh] & '|' & [hwdm] & '|' & [sl] & '|' & [pc] & '|' & [qian] FROM [jxcgcfb] "
                                    "WHERE [dh]='LL2404150002' ORDER BY [sxh]")),
              (QStringList{"1|A|5|3|0", "2|B|1|0|0"}));
    // Storing the copy moves the counter on and keeps its four digits. The frame stays open, so a
    // second click takes 0003 and adds to the count in Label5.
    EXPECT_EQ(text(QStringLiteral("SELECT [jkhj] FROM [jxcgczb] WHERE [djlx]='J21name'")), QStringLiteral("0003"));

    env.dialogs().expectMsgBox(QStringLiteral("^已生成一张4月份的领料单 LL2404150003！$"), dialogs::vbOK);
    list->Command1_Click();
    EXPECT_EQ(list->Label5->text(), QStringLiteral("2"));
    list->Command2_Click();
    EXPECT_TRUE(list->Toolbar1->isEnabled());
    EXPECT_FALSE(list->frmCopy->isVisibleTo(list.get()));
    mdlGlobal::gstrUserName = charttest::kAdmin;
}

// Opening the frame's list (∨ → ∧) and closing it again leaves 确定 and 取消 under the mouse.
TEST_F(DocumentListTest, OpeningTheCopyFramesListLeavesItsButtonsWhereTheyWere)
{
    auto list = copyFrameShown();
    // Positions are taken relative to the window, because a position inside the frame would not
    // change if the frame itself moved.
    const auto place = [&](QWidget* button) { return button->mapTo(list.get(), QPoint(0, 0)); };
    const QPoint ok = place(list->Command1), cancel = place(list->Command2);
    const int closedHeight = list->frmCopy->height();
    // The caption expected after each click: the first opens the list and turns the arrow up, the
    // second closes it again. The frame must then be back at its old height.
    for (const char* caption : {"∧", "∨"}) {
        SCOPED_TRACE(caption);
        QTest::mouseClick(list->Command3, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(list->Command3->text(), QString::fromUtf8(caption));
        EXPECT_EQ(place(list->Command1), ok);
        EXPECT_EQ(place(list->Command2), cancel);
    }
    EXPECT_EQ(list->frmCopy->height(), closedHeight);
}

// Enter in the copy's date box makes no copy, also once 确定 was clicked with the mouse: only 确定
// stores a requisition.
TEST_F(DocumentListTest, EnterInTheCopysDateBoxMakesNoCopy)
{
    auto list = copyFrameShown();
    const auto copies = [] { return text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J21'")); };
    // Enter in a QDialog presses the default button, and which button that is can change with the
    // focus. The second pass therefore repeats the key after the button has been used by mouse.
    for (const char* clicked : {"before", "after"}) {
        SCOPED_TRACE(clicked);
        if (QByteArray(clicked) == "after") {
            // The pattern stops before the number, since no numbering is set up here and the
            // number does not matter.
            env.dialogs().expectMsgBox(QStringLiteral("^已生成一张"), dialogs::vbOK);
            QTest::mouseClick(list->Command1, Qt::LeftButton);
        }
        const QString before = copies();
        // The click may have left the focus on the button, where Enter would rightly press it, so
        // the date box gets it back first.
        list->Text1->setFocus();
        QCoreApplication::processEvents();
        testsupport::keyOnFocus(Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(copies(), before);
    }
    // Exactly one copy in total, the one made with the mouse.
    EXPECT_EQ(list->Label5->text(), QStringLiteral("1"));
}

TEST_F(DocumentListTest, ACopyIsRefusedBeforeAnythingIsWritten)
{
    requisition(QStringLiteral("LL2403160001"), 1);
    // Takes the very number the next copy of 15 April would get: LL, 240415 and the counter 0002.
    // This sets up the last case.
    requisition(QStringLiteral("LL2404150002"), 2, QStringLiteral("2024-4-15"));
    numbering(QStringLiteral("J21"), true, QStringLiteral("LL"), QStringLiteral("0002"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz5]=True"));
    const struct {
        const char* date;
        const char* message;
    } cases[] = {{"2025-01-02", "不能在不同年度之间粘贴！"},
                 {"2024-05-10", "不能粘贴在已结帐的会计期间中！"},
                 {"2024-02-10", "不能粘贴在帐套启用前的月份！"},
                 {"2024-02-30", "日期非法，请重新输入！"},
                 {"2024-04-15", "此单号已存在，请重新输入！"}};
    auto list = open(QStringLiteral("J21"));
    list->XAccount1->setRow(1);
    list->OpenCopyFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        list->Text1->setText(QString::fromLatin1(c.date));
        env.dialogs().expectMsgBox(QStringLiteral("^") + QString::fromUtf8(c.message) + u'$', dialogs::vbOK);
        list->Command1_Click();
        EXPECT_EQ(env.dialogs().recorded().last().title, QStringLiteral("提示"));
    }
    // The two original requisitions are all there is, the copy count is still 0, and the counter
    // was not used up, not even by the refused duplicate.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J21'")), QStringLiteral("2"));
    EXPECT_EQ(list->Label5->text(), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT [jkhj] FROM [jxcgczb] WHERE [djlx]='J21name'")), QStringLiteral("0002"));
}

// The frame stays open while the settings change underneath it, so each click has to read the
// numbering afresh.
TEST_F(DocumentListTest, TheCopysNumberFollowsTheNumberingScheme)
{
    requisition(QStringLiteral("LL2403160001"), 1);
    auto list = open(QStringLiteral("J21"));
    list->XAccount1->setRow(1);
    list->OpenCopyFrame();
    list->Text1->setText(QStringLiteral("2024-03-20"));

    numbering(QStringLiteral("J21"), false, QStringLiteral("ZD-"), QStringLiteral("007"));
    env.dialogs().expectMsgBox(QStringLiteral("^已生成一张3月份的领料单 ZD-007！$"), dialogs::vbOK);
    list->Command1_Click();
    // This scheme uses the sequence without a date and moves it on with its leading zeros kept:
    // 007 becomes 008.
    EXPECT_EQ(text(QStringLiteral("SELECT [zhj] FROM [jxcgczb] WHERE [djlx]='J21name'")), QStringLiteral("008"));

    // Empty characters and an empty sequence join to an empty number, which is refused.
    numbering(QStringLiteral("J21"), false, QString(), QString());
    env.dialogs().expectMsgBox(QStringLiteral("^单号不能为空！$"), dialogs::vbOK);
    list->Command1_Click();

    // a type without a numbering row gets one as a new document would, and the copy its first number
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J21name'"));
    env.dialogs().expectMsgBox(QStringLiteral("^已生成一张3月份的领料单 LL2403200001！$"), dialogs::vbOK);
    list->Command1_Click();
    // Three clicks, two copies: the refused one is not counted.
    EXPECT_EQ(list->Label5->text(), QStringLiteral("2"));
}

} // namespace
