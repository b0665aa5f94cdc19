// The stock-out windows opened by name as the list window opens them: their frame, the opening
// members, loading a stored document, moving between documents, the change types and leaving.
#include "inventory/documents/JxcStockOutForm.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/lists/JxcDocumentList.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/LoadedForm.h"
#include "platform/dialogs/Dialogs.h"
#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QClipboard>
#include <QGuiApplication>
#include <functional>
#include <QLineEdit>
#include <QListWidget>

namespace {

using inventorytest::DocumentRowsTest;

// Fixture for the window tests: a period of March 2024 and one warehouse, department and staff
// member, plus two goods, stand ready before each test. Windows are created by form name and owned
// by the test, and expectations read the sheet's model instead of painted output. The goods code
// sits in the column just past the visible ones, index Cols(), so it is column 7 on a seven-column
// sheet but column 5 on J27.
class StockOutFormTest : public DocumentRowsTest {
protected:
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        // The report kind is a global that outlives a test. A value left in it makes documents
        // open read-only, so it is emptied here and again in TearDown, which keeps the tests
        // independent of their order.
        mdlGlobal::gstrJxcReportKind.clear();
        // New documents take their year and month labels from this period, which is why later
        // tests expect 2024 and 3 without setting them.
        setPeriod(2024, 3);
        addWarehouse(QStringLiteral("01"));
        addDepartment(QStringLiteral("D1"), QStringLiteral("生产部"));
        addStaff(QStringLiteral("S1"), QStringLiteral("李四"));
        // A and B share the valuation F01. The save tests add C with F05 when they need goods that
        // must carry a batch.
        addItem(QStringLiteral("A"), QStringLiteral("F01"));
        addItem(QStringLiteral("B"), QStringLiteral("F01"));
    }
    void TearDown() override
    {
        mdlGlobal::gstrJxcReportKind.clear();
        DocumentRowsTest::TearDown();
    }
    // The window made by its name with the members an opener hands over, shown as its opener shows it.
    static std::unique_ptr<JxcStockOutForm> open(const QString& form, const QVariantMap& members)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(form);
        auto* typed = qobject_cast<JxcStockOutForm*>(window.get());
        EXPECT_TRUE(typed) << form.toStdString();
        // On a failed cast the dialog still belongs to window, so it is destroyed on return and
        // the caller gets an empty pointer.
        if (!typed)
            return {};
        // Ownership moves from the QDialog pointer to the typed one. The release comes after the
        // cast has succeeded; released earlier, a window of the wrong class would have no owner.
        window.release();
        std::unique_ptr<JxcStockOutForm> owned(typed);
        // The members go in before show(), because they tell the window which type and id to load
        // and whether it may be edited. After show() the window has to count as loaded.
        EXPECT_TRUE(FormRegistry::SetMembers(*owned, members));
        owned->show();
        EXPECT_TRUE(app::IsLoaded(*owned));
        return owned;
    }
    // Opens the stored document with this type and id. The id travels as text among the members,
    // and viewOnly is the opener's own wish to look without editing, separate from the document's
    // posted mark.
    static std::unique_ptr<JxcStockOutForm> openStored(const QString& djlx, qint64 id, bool viewOnly = false)
    {
        KvJxc::DocumentOpening how;
        how.openStored = true;
        how.viewOnly = viewOnly;
        return open(KvJxc::DocumentFormName(djlx), KvJxc::DocumentFormMembers(djlx, QString::number(id), how));
    }
    // Opens a window for a document that does not exist yet. Its id is taken per type as one above
    // the highest: with J21 ids 2, 9 and 10 the new one is 11, even if a J26 document already has
    // 11.
    static std::unique_ptr<JxcStockOutForm> openNew(const QString& djlx)
    {
        KvJxc::DocumentOpening how;
        how.action = QStringLiteral("增加");
        return open(KvJxc::DocumentFormName(djlx),
                    KvJxc::DocumentFormMembers(djlx, QString::number(KvJxc::GetNextDocumentId(djlx)), how));
    }
    // Row 0 holds the column titles, so the document's lines start at row 1.
    static QString cell(const JxcStockOutForm& f, int row, int col) { return f.Picture1->model().TextArray(row, col); }
    // Head fields go by index: 2 the number, 3 and 4 the warehouse code and name, 6 the summary, 7
    // and 8 the department, 9 and 10 the handler, 11 the day, 15 and 16 the account, 17 and 18 its
    // auxiliary item. On a transfer 7 and 8 hold the receiving warehouse instead.
    static QString field(const JxcStockOutForm& f, int index) { return f.Picture1->model().TextRect(index); }
    // The grid's lines as "code|name|quantity|price|amount|batch".
    static QStringList lines(const JxcStockOutForm& f)
    {
        QStringList out;
        const int cols = f.Picture1->model().Cols();
        // Reading stops at the first row without a goods code, so rows after a gap are not listed.
        // Columns 3 to 6 are quantity, price, amount and batch on a seven-column sheet only, so
        // this helper does not suit J27.
        for (int r = 1; r < jxcsheet::kRows && !cell(f, r, cols).isEmpty(); ++r)
            out << QStringList{cell(f, r, cols), cell(f, r, 0), cell(f, r, 3), cell(f, r, 4), cell(f, r, 5), cell(f, r, 6)}
                       .join(u'|');
        return out;
    }
};

// ---- Frame and opening

struct FrameCase {
    const char* form;
    // In the five cases below this is the number in the form's name plus 20, so J27 gives 47.
    int credenceType;
    // Also decides where the amount stands: column 5 of seven, or column 4 of five.
    int cols;
    const char* amountTitle; // the title of the amount column
};

// Opens each stock-out type as a new document and checks what its first show must leave behind:
// layout, proposed number, caption, period labels, user and the place of the input.
TEST_F(StockOutFormTest, EachFormOpensByNameAsANewDocumentWithItsLayout)
{
    const FrameCase cases[] = {{"J21", 41, 7, "金额"}, {"J26", 46, 7, "金额"}, {"J29", 49, 7, "金额"},
                               {"J24", 44, 7, "金额"}, {"J27", 47, 5, "调价金额"}};
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.form);
        const QString djlx = QString::fromLatin1(c.form);
        // Read before the window opens, so the number shown in field 2 can be compared with the
        // one due next for this type.
        const QString number = KvJxc::GetDefaultDocumentNo(djlx);
        auto f = openNew(djlx);
        ASSERT_TRUE(f);
        const jxcsheet::JxcSheetModel& m = f->Picture1->model();
        EXPECT_EQ(f->Djlx, djlx);
        EXPECT_EQ(m.CredenceType(), c.credenceType);
        EXPECT_EQ(m.Cols(), c.cols);
        EXPECT_EQ(m.TextArray(0, c.cols == 7 ? 5 : 4), QString::fromUtf8(c.amountTitle));
        EXPECT_TRUE(m.IsNumber(c.cols == 7 ? 5 : 4));
        EXPECT_EQ(field(*f, 2), number);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("正在录入..."));
        EXPECT_TRUE(f->NewDoc);
        EXPECT_FALSE(f->ViewOnly);
        EXPECT_EQ(m.Label(1), QStringLiteral("2024"));
        EXPECT_EQ(m.Label(2), QStringLiteral("3"));
        EXPECT_EQ(m.Label(4), mdlGlobal::gstrUserName);
        // Input starts in the head, on the day (field 11), not in the grid. Tests that work
        // elsewhere have to move it away first.
        EXPECT_TRUE(m.inText);
        EXPECT_EQ(m.txtIndex, 11);
        // The window was opened with the action 增加. It has to be used up by the first show, so
        // that a later step does not act on it again.
        EXPECT_TRUE(f->gstrJxcAction.isEmpty());
        EXPECT_EQ(cell(*f, 1, 0), QString()) << "the first show puts nothing on line 1";
        EXPECT_FALSE(f->Button(2)->isVisible());
        EXPECT_FALSE(f->MenuItem(QStringLiteral("修改(&E)"))->isVisible());
        // The leave button's index depends on the type: 15 on J27, 19 on J26 and 17 on J21, J29
        // and J24. Code that addresses buttons by number has to take the type into account.
        EXPECT_EQ(f->Button(f->Djlx == QStringLiteral("J27") ? 15 : f->Djlx == QStringLiteral("J26") ? 19 : 17)->text(),
                  QStringLiteral("离开"));
    }
}

TEST_F(StockOutFormTest, TheMenuItemsCarryTheirPictures)
{
    const std::pair<const char*, const char16_t*> cases[] = {
        {"J21", u"存盘(&S)"}, {"J21", u"打印(&P)"}, {"J21", u"定义单号(&N)"}, {"J21", u"增加明细(&A)"},
        {"J21", u"删除明细(&D)"}, {"J26", u"选择类型(&C)"}, {"J29", u"会计科目(&K)"}};
    for (const auto& [type, caption] : cases) {
        auto f = openNew(QString::fromLatin1(type));
        // The item is looked up by its full caption including the accelerator, so a changed
        // caption fails at the ASSERT below before the icon is asked for.
        QAction* item = f->MenuItem(QString::fromUtf16(caption));
        ASSERT_TRUE(item) << type;
        EXPECT_FALSE(item->icon().isNull()) << type << " " << QString::fromUtf16(caption).toStdString();
    }
    // The counter-example: the leave item has no picture. The temporary window lives until the end
    // of the whole expression, so the item is still valid when its icon is read.
    EXPECT_TRUE(openNew(QStringLiteral("J21"))->MenuItem(QStringLiteral("离开(&Q)"))->icon().isNull());
}

// Runs the real path from the list window to a new J21: the list is told its document type,
// loaded, and asked to add a document, which opens the form modally.
TEST_F(StockOutFormTest, TheListWindowOpensANewRequisitionModally)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
    // The document type is handed over before EnsureLoaded, as the list needs to know it when it
    // loads.
    FormRegistry::SetMembers(*window, {{QStringLiteral("DocumentType"), QStringLiteral("J21")}});
    app::EnsureLoaded(*window);
    auto* list = qobject_cast<JxcDocumentList*>(window.get());
    ASSERT_TRUE(list);
    // The handler copies what it sees into these locals, so the checks after Add_Document do not
    // need the modal window any more.
    QString shownNumber, shownCaption, shownId;
    // The handler is registered before the call that opens the window and stands in for the user:
    // it receives the dialog and its return value becomes the dialog's result.
    env.dialogs().expectModal(QStringLiteral("KvJ21"), [&](QDialog& form) {
        // The handler shows the form itself, so that number, caption and id are filled in before
        // they are read.
        form.show();
        // A cast to a reference throws if the list opened another class of window, so a wrong form
        // cannot pass unnoticed.
        auto& f = dynamic_cast<JxcStockOutForm&>(form);
        shownNumber = field(f, 2);
        shownCaption = f.windowTitle();
        shownId = f.IDJnn;
        return int(QDialog::Rejected);
    });
    list->Add_Document();
    EXPECT_EQ(shownId, QStringLiteral("1"));
    EXPECT_EQ(shownNumber, KvJxc::GetDefaultDocumentNo(QStringLiteral("J21")));
    EXPECT_EQ(shownCaption, QStringLiteral("正在录入..."));
}

TEST_F(StockOutFormTest, FormatJeGivesWholeCents)
{
    // The amount becomes cents without a point, padded to at least three digits: 0.05 gives 005
    // and 0 gives 000. Empty and non-numeric text count as zero, and a minus sign stays in front.
    // 0.29 is there because 0.29 * 100 in binary floating point falls just below 29, so cutting
    // off instead of rounding would give 028.
    const std::pair<const char*, const char*> cases[] = {
        {"", "000"}, {"0", "000"}, {"abc", "000"}, {"12.5", "1250"}, {"0.05", "005"}, {"-3", "-300"},
        {"-3.2", "-320"}, {"0.29", "029"}, {"1234.56", "123456"}};
    for (const auto& [stored, cents] : cases)
        EXPECT_EQ(JxcStockOutForm::FormatJe(QString::fromLatin1(stored)), QString::fromLatin1(cents)) << stored;
}

// ---- Loading

TEST_F(StockOutFormTest, LoadingFillsTheHeaderAndTheLinesInLineOrder)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-2-16")}, {QStringLiteral("zy"), QStringLiteral("领料")},
              {QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("bm"), QStringLiteral("D1")},
              {QStringLiteral("jsra"), QStringLiteral("S1")}, {QStringLiteral("zdr"), QStringLiteral("王五")},
              {QStringLiteral("smallid"), 7}, {QStringLiteral("LSZD4"), QStringLiteral("SC-9")}});
    // The lines are inserted as 10, 2, 9, which is also how these numbers sort as text. Only a
    // numeric sort yields 2, 9, 10, so neither insertion order nor a text sort can pass by luck.
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 10,
         {{QStringLiteral("hwdm"), QStringLiteral("B")}, {QStringLiteral("sl"), QStringLiteral("2.25")},
          {QStringLiteral("danjia"), QStringLiteral("3.5")}, {QStringLiteral("qian"), QStringLiteral("-3.2")}, {QStringLiteral("pc"), QVariant()}});
    // The price 0.00 must show as a blank cell, while the amount 12.5 shows as 1250 cents.
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 2,
         {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("1.500")},
          {QStringLiteral("danjia"), QStringLiteral("0.00")}, {QStringLiteral("qian"), QStringLiteral("12.5")},
          {QStringLiteral("pc"), 4}});
    // A quantity of zero and a null batch come out as blank cells, but the absent amount shows as
    // 000. The expected row is therefore A|货物A|||000|.
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 9,
         {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("0")}, {QStringLiteral("pc"), QVariant()}});

    auto f = openStored(QStringLiteral("J21"), 1);
    const jxcsheet::JxcSheetModel& m = f->Picture1->model();
    EXPECT_FALSE(f->NewDoc);
    // The stored sequence number stays with the window, because a later save has to write the
    // document back under the same one.
    EXPECT_EQ(f->SmallId, QStringLiteral("7"));
    // The stored date is split up: year and month go to labels 1 and 2, the day to field 11, none
    // with a leading zero. Label 4 shows the user stored with the document, not the one now logged
    // in.
    EXPECT_EQ(QStringList({m.Label(1), m.Label(2), field(*f, 11), m.Label(4)}).join(u'/'), QStringLiteral("2024/2/16/王五"));
    EXPECT_EQ(QStringList({field(*f, 2), field(*f, 3), field(*f, 4), field(*f, 6), field(*f, 7), field(*f, 8),
                           field(*f, 9), field(*f, 10), field(*f, 20)})
                  .join(u'/'),
              QStringLiteral("LL1/01/仓库01/领料/D1/生产部/S1/李四/SC-9"));
    // sxh 2, 9, 10 fill rows 1 to 3 in numeric order; three decimals from the line that stores them
    EXPECT_EQ(lines(*f), QStringList({QStringLiteral("A|货物A|1.500||1250|4"), QStringLiteral("A|货物A|||000|"),
                                      QStringLiteral("B|货物B|2.250|3.5|-320|")}));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("正在修改..."));
    EXPECT_TRUE(f->MenuItem(QStringLiteral("存盘(&S)"))->isEnabled());
}

TEST_F(StockOutFormTest, AColumnNeverShowsFewerDecimalsThanALineStores)
{
    // line 1 alone would give 0 decimals and show 2.25 as 2, which a save of the sheet would store
    document(QStringLiteral("J29"), QStringLiteral("PK1"), 1);
    line(QStringLiteral("J29"), QStringLiteral("PK1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("10")}});
    line(QStringLiteral("J29"), QStringLiteral("PK1"), 2, {{QStringLiteral("hwdm"), QStringLiteral("B")}, {QStringLiteral("sl"), QStringLiteral("2.25")}});
    auto f = openStored(QStringLiteral("J29"), 1);
    EXPECT_EQ(cell(*f, 1, 3), QStringLiteral("10.00"));
    EXPECT_EQ(cell(*f, 2, 3), QStringLiteral("2.25"));
}

// Three independent reasons make a document open for viewing: its posted mark gzbj, the opener's
// viewOnly, and a set report kind. Each is tried by itself, the last two on LL2, which carries no
// posted mark.
TEST_F(StockOutFormTest, PostedOrReportedDocumentsOpenReadOnly)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("gzbj"), true}});
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2);
    auto posted = openStored(QStringLiteral("J21"), 1);
    EXPECT_EQ(posted->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_TRUE(posted->ViewOnly);
    // Viewing locks the sheet itself as well as the save entry. Button 4 and printing stay usable,
    // as they do not change the document.
    EXPECT_TRUE(posted->Picture1->model().Locked);
    EXPECT_FALSE(posted->MenuItem(QStringLiteral("存盘(&S)"))->isEnabled());
    EXPECT_FALSE(posted->Button(9)->isEnabled());
    EXPECT_TRUE(posted->Button(4)->isEnabled());
    EXPECT_TRUE(posted->MenuItem(QStringLiteral("打印(&P)"))->isEnabled());

    auto asked = openStored(QStringLiteral("J21"), 2, true);
    EXPECT_EQ(asked->windowTitle(), QStringLiteral("正在查看..."));

    // Set only after the other two windows were opened, so it cannot be the cause of their
    // read-only state. TearDown empties it again.
    mdlGlobal::gstrJxcReportKind = QStringLiteral("库存报表");
    auto reported = openStored(QStringLiteral("J21"), 2);
    EXPECT_EQ(reported->windowTitle(), QStringLiteral("正在查看..."));
}

TEST_F(StockOutFormTest, AnEmptyDepartmentAndTheChangeTypeOfAnOtherStockOut)
{
    // J26 keeps its change type in the column fph. With no bm stored, the department's code and
    // name both have to stay empty, without a message or a name taken from elsewhere.
    document(QStringLiteral("J26"), QStringLiteral("CK1"), 1, {{QStringLiteral("fph"), QStringLiteral("赠送")}});
    auto f = openStored(QStringLiteral("J26"), 1);
    EXPECT_EQ(field(*f, 7), QString());
    EXPECT_EQ(field(*f, 8), QString());
    EXPECT_EQ(f->ChangeType, QStringLiteral("赠送"));
    // The sheet carries the type as display text with a prefix, while ChangeType holds the bare
    // name. Both have to change together.
    EXPECT_EQ(f->Picture1->model().invoiceKind, QStringLiteral("变动类型:赠送"));
}

// A J21 can be started from a J03 note. It takes over goods, quantities, batches, date, warehouse
// and people, but gets a number of its own and leaves the rest for the user.
TEST_F(StockOutFormTest, ARequisitionFromAGoodsInNoteTakesItsLinesDateWarehouseAndPeople)
{
    document(QStringLiteral("J03"), QStringLiteral("RK1"), 5,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-3-9")}, {QStringLiteral("cka"), QStringLiteral("01")},
              {QStringLiteral("jsra"), QStringLiteral("S1")}, {QStringLiteral("zdr"), QStringLiteral("王五")},
              {QStringLiteral("zy"), QStringLiteral("进货")}, {QStringLiteral("bm"), QStringLiteral("D1")}});
    line(QStringLiteral("J03"), QStringLiteral("RK1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("B")}, {QStringLiteral("sl"), QStringLiteral("3")}, {QStringLiteral("qian"), QStringLiteral("9")}, {QStringLiteral("pc"), QVariant()}});
    line(QStringLiteral("J03"), QStringLiteral("RK1"), 2, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("1")}, {QStringLiteral("pc"), 2}});
    line(QStringLiteral("J03"), QStringLiteral("RK1"), 3, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("4")}, {QStringLiteral("pc"), 3}});
    KvJxc::DocumentOpening how;
    // This action, unlike the plain 增加, makes the new document copy from another one.
    how.action = QStringLiteral("增加出库");
    QVariantMap members = KvJxc::DocumentFormMembers(QStringLiteral("J21"), QStringLiteral("1"), how);
    // AddID and AddDjlx name the source, here J03 with id 5. The 1 passed above is the id of the
    // new J21 itself, and the two must not be mixed up.
    members.insert(QStringLiteral("AddID"), QStringLiteral("5"));
    members.insert(QStringLiteral("AddDjlx"), QStringLiteral("J03"));
    auto f = open(QStringLiteral("KvJ21"), members);
    // Price and amount stay blank, although the first source line has an amount of 9. They are
    // truly empty here, not 000 as on a document loaded from store.
    EXPECT_EQ(lines(*f), QStringList({QStringLiteral("B|货物B|3|||"), QStringLiteral("A|货物A|1|||2"),
                                      QStringLiteral("A|货物A|4|||3")}));
    const jxcsheet::JxcSheetModel& m = f->Picture1->model();
    EXPECT_EQ(QStringList({m.Label(1), m.Label(2), field(*f, 11), field(*f, 3), field(*f, 9), m.Label(4)}).join(u'/'),
              QStringLiteral("2024/3/9/01/S1/王五"));
    // Summary, department and account are not copied, even though the source has a summary and a
    // department. Joining the fields lets one comparison prove that all four are empty.
    EXPECT_EQ(field(*f, 6) + field(*f, 7) + field(*f, 8) + field(*f, 15), QString());
    EXPECT_EQ(field(*f, 2), KvJxc::GetDefaultDocumentNo(QStringLiteral("J21")));
    EXPECT_TRUE(f->NewDoc);
}

// ---- Commands

TEST_F(StockOutFormTest, NavigationVisitsIdsInNumericOrderAcrossMonths)
{
    // The ids 9, 10 and 2 lie in January, March and February, so neither the date nor the text
    // order ("10", "2", "9") matches the numeric order 2, 9, 10. The J26 with id 11 must not be
    // visited, since moving stays within one type.
    document(QStringLiteral("J21"), QStringLiteral("LL9"), 9, {{QStringLiteral("fsrq"), QStringLiteral("2024-1-5")}});
    document(QStringLiteral("J21"), QStringLiteral("LL10"), 10, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-5")}});
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2, {{QStringLiteral("fsrq"), QStringLiteral("2024-2-5")}});
    document(QStringLiteral("J26"), QStringLiteral("CK11"), 11);
    auto f = openNew(QStringLiteral("J21"));
    EXPECT_EQ(f->IDJnn, QStringLiteral("11"));
    f->WhenClickPrevious(); // a new document: the highest id
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL10"));
    EXPECT_FALSE(f->NewDoc);
    f->WhenClickPrevious();
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL9"));
    f->WhenClickFirst();
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL2"));
    f->WhenClickPrevious(); // nothing before the first
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL2"));
    f->WhenClickNext();
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL9"));
    f->WhenClickLast();
    EXPECT_EQ(f->IDJnn, QStringLiteral("10"));
    // Nothing was edited on the way, so none of the moves may ask about saving.
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

// Going forward from the last stored document opens a blank one. Only the account with its
// auxiliary item is carried over, so that a run of documents on the same account need not repeat
// it.
TEST_F(StockOutFormTest, NextPastTheLastStartsANewDocumentKeepingTheAccount)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1,
             {{QStringLiteral("KJKM"), QStringLiteral("4101")}, {QStringLiteral("HSXML"), QStringLiteral("部门")},
              {QStringLiteral("HSXMDM"), QStringLiteral("D1")}});
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("1")}});
    auto f = openStored(QStringLiteral("J21"), 1);
    f->WhenClickNext();
    EXPECT_TRUE(f->NewDoc);
    EXPECT_EQ(f->IDJnn, QStringLiteral("2"));
    EXPECT_EQ(field(*f, 2), KvJxc::GetDefaultDocumentNo(QStringLiteral("J21")));
    // The account code and the auxiliary item come across with the item's name. The class 部门 is no
    // field text but the caption of field 17, and it has to be kept as well.
    EXPECT_EQ(field(*f, 15) + u'/' + field(*f, 17) + u'/' + field(*f, 18), QStringLiteral("4101/D1/生产部"));
    EXPECT_EQ(f->Picture1->model().LabChr(17), QStringLiteral("部门"));
    EXPECT_TRUE(lines(*f).isEmpty());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("正在录入..."));
    EXPECT_EQ(f->Picture1->model().txtIndex, 11);
    f->WhenClickNext(); // already new: nothing
    EXPECT_EQ(f->IDJnn, QStringLiteral("2"));
}

TEST_F(StockOutFormTest, NextPastTheLastInAClosedMonthDoesNothing)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1);
    // Marks month 3 as closed in every row, which is the month the test period lies in. A new
    // document could not be saved there, so moving on must leave the shown one in place.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True"));
    auto f = openStored(QStringLiteral("J21"), 1);
    f->WhenClickNext();
    EXPECT_FALSE(f->NewDoc);
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL1"));
}

// Each way out of a changed document asks first: moving back, moving on into a new document,
// closing the window and the exit command. Cancel has to keep both the document and its changes.
TEST_F(StockOutFormTest, UnsavedChangesAreAskedAboutBeforeLeavingTheDocument)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1);
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2);
    auto f = openStored(QStringLiteral("J21"), 2);
    // CanExit false is the mark for unsaved changes. Setting it directly stands for an edit made
    // by the user.
    f->Picture1->model().CanExit = false;
    // The text is a pattern anchored at both ends, so it has to match the whole message. One
    // expectation is registered for each question that is to come.
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    f->WhenClickFirst();
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL2"));
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    f->WhenClickNext(); // past the last: a new document would drop the changes
    EXPECT_FALSE(f->NewDoc);
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    EXPECT_FALSE(f->close());
    // Answering No gives the changes up, so this time the exit goes through.
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
    EXPECT_TRUE(f->WhenClickExit());
}

TEST_F(StockOutFormTest, AnUnchangedDocumentClosesWithoutAQuestion)
{
    auto f = openNew(QStringLiteral("J29"));
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(StockOutFormTest, DetailRowsChangeOnlyInTheGrid)
{
    auto f = openNew(QStringLiteral("J21"));
    // Written through the sheet by the program, which leaves CanExit true, as the check below
    // relies on. Column 7 is the goods code.
    f->Picture1->SetTextArray(1, 7, QStringLiteral("A"));
    f->AddMingXi(); // the input is on the day field
    EXPECT_EQ(cell(*f, 1, 7), QStringLiteral("A"));
    EXPECT_TRUE(f->Picture1->model().CanExit);
    // The head field is left before a cell is entered. The same pair of calls, LoseSetfocus and
    // then a move, comes before each change of place in these tests.
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 3);
    f->AddMingXi();
    // The new row goes in at the cursor and pushes the goods from row 1 to row 2. DelMingXi then
    // removes that blank row, which brings them back to row 1.
    EXPECT_EQ(cell(*f, 2, 7), QStringLiteral("A"));
    EXPECT_FALSE(f->Picture1->model().CanExit);
    f->DelMingXi();
    EXPECT_EQ(cell(*f, 1, 7), QStringLiteral("A"));
}

TEST_F(StockOutFormTest, TheChangeTypeListStartsWithLentAndTakesTheChoice)
{
    // Stock direction 2 makes this row a change type for goods going out. The entry 借出 is not
    // inserted here, yet it has to come first.
    testsupport::InsertRow(QStringLiteral("kcbdlxb"), {{QStringLiteral("mc"), QStringLiteral("赠送")}, {QStringLiteral("crklx"), 2}});
    auto f = openNew(QStringLiteral("J26"));
    f->ChooseLeiXing();
    ASSERT_TRUE(f->List1);
    ASSERT_GE(f->List1->count(), 1);
    EXPECT_EQ(f->List1->item(0)->text(), QStringLiteral("借出"));
    EXPECT_EQ(f->List1->currentItem()->text(), QStringLiteral("借出"));
    // Set to unchanged so that the check after TakeLeiXing shows whether taking the same type
    // again wrongly marks the document as changed.
    f->Picture1->model().CanExit = true;
    f->TakeLeiXing();
    EXPECT_EQ(f->Picture1->model().invoiceKind, QStringLiteral("变动类型:借出"));
    EXPECT_FALSE(f->List1->isVisibleTo(f.get()));
    EXPECT_TRUE(f->Picture1->model().CanExit) << "the same type again changes nothing";

    // Another type is a change: leaving now asks before it is lost.
    ASSERT_GE(f->List1->count(), 2);
    // Row 1 is the type inserted above, which the check on ChangeType confirms.
    f->List1->setCurrentRow(1);
    f->TakeLeiXing();
    EXPECT_EQ(f->ChangeType, QStringLiteral("赠送"));
    EXPECT_FALSE(f->Picture1->model().CanExit);
}

TEST_F(StockOutFormTest, AnUnknownWarehouseIsRefusedAsTheCursorLeavesIt)
{
    auto f = openNew(QStringLiteral("J21"));
    f->Picture1->LoseSetfocus();
    // Field 4 shows the warehouse name, but the user types the code into it. The check looks the
    // code up and, if it exists, puts the name in its place.
    f->Picture1->InTxtRect(4);
    f->Picture1->SetText(QStringLiteral("99"));
    env.dialogs().expectMsgBox(QStringLiteral("^仓库代码错误！$"), dialogs::vbOK);
    // The flag is written by both outcomes: it starts true and is cleared by the unknown 99, then
    // starts false and is set by the valid 01.
    bool right = true;
    f->DataIsRight(right);
    EXPECT_FALSE(right);
    EXPECT_FALSE(f->Picture1->model().IsRight);
    f->Picture1->SetText(QStringLiteral("01"));
    f->DataIsRight(right);
    EXPECT_TRUE(right);
    EXPECT_EQ(field(*f, 4), QStringLiteral("仓库01"));
}

// ---- Checks of the whole document

// A requisition that passes every check; each case spoils one thing.
void fillValid(JxcStockOutForm& f)
{
    jxcsheet::JxcSheetModel& m = f.Picture1->model();
    m.SetLabel(1, QStringLiteral("2024"));
    m.SetLabel(2, QStringLiteral("3"));
    // Codes and their names are given as pairs, because the checks read both: the department is
    // missed through its code, the handler through its name.
    const std::pair<int, const char16_t*> fields[] = {{2, u"LL1"}, {3, u"01"}, {4, u"仓库01"}, {6, u"领料"}, {7, u"D1"},
                                                      {8, u"生产部"}, {9, u"S1"}, {10, u"李四"}, {11, u"5"}, {15, u"5001"},
                                                      {16, u"生产成本"}};
    for (const auto& [index, text] : fields)
        m.SetTextRect(index, QString::fromUtf16(text));
    // One line of two A: code in column 7, name in column 0, quantity in column 3. J27 keeps its
    // code in column 5 and needs a filling of its own.
    m.SetTextArray(1, 7, QStringLiteral("A"));
    m.SetTextArray(1, 0, QStringLiteral("货物A"));
    m.SetTextArray(1, 3, QStringLiteral("2"));
}

struct OkCase {
    const char* name;
    // Applied to a sheet that was valid before, so the one thing it changes is the cause of the
    // refusal.
    std::function<void(jxcsheet::JxcSheetModel&)> spoil;
    // DataIsOkRefusesTheFirstFaultWithItsMessage looks for this as a part of the message, the
    // transfer and adjustment test for the exact text.
    const char16_t* message; // empty: passes
    int inputOn;             // 0: not moved
};

TEST_F(StockOutFormTest, DataIsOkRefusesTheFirstFaultWithItsMessage)
{
    addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    // The child account turns 1002 into a parent. Documents may be booked to accounts at the
    // lowest level only, so 1002 is refused while 5001 passes.
    addAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"));
    // Builds a spoiler for one date. The pointers are captured by value and point to string
    // literals, so they are still good when the spoiler runs later.
    auto date = [](const char* year, const char* month, const char* day) {
        return [=](jxcsheet::JxcSheetModel& m) {
            m.SetLabel(1, QString::fromLatin1(year));
            m.SetLabel(2, QString::fromLatin1(month));
            m.SetTextRect(11, QString::fromLatin1(day));
        };
    };
    // The dates cover the leap-year rule: 1996 divides by 4 and 2000 by 400, so both have a 29
    // February. 1997 does not divide by 4, and 2100 divides by 100 but not by 400, so both are
    // refused.
    const OkCase cases[] = {
        {"valid", [](jxcsheet::JxcSheetModel&) {}, u"", 0},
        {"a gap and a negative quantity",
         [](jxcsheet::JxcSheetModel& m) {
             // Row 2 stays empty and row 3 is filled with a quantity of -1. Both the gap and the
             // negative quantity are allowed.
             m.SetTextArray(3, 7, QStringLiteral("B"));
             m.SetTextArray(3, 0, QStringLiteral("货物B"));
             m.SetTextArray(3, 3, QStringLiteral("-1"));
         },
         u"", 0},
        {"29 Feb 1996", date("1996", "2", "29"), u"", 0},
        {"29 Feb 2000", date("2000", "2", "29"), u"", 0},
        {"29 Feb 1997", date("1997", "2", "29"), u"日期非法，请重新输入！", 11},
        {"29 Feb 2100", date("2100", "2", "29"), u"日期非法，请重新输入！", 11},
        {"31 Apr", date("2024", "4", "31"), u"日期非法，请重新输入！", 11},
        {"no goods on row 1", [](jxcsheet::JxcSheetModel& m) { m.SetTextArray(1, 7, {}); }, u"第一条记录的货物代码不能为空！", 0},
        {"row 3 without quantity",
         [](jxcsheet::JxcSheetModel& m) {
             // The message has to name row 3 as it stands on the sheet, not the second filled
             // line.
             m.SetTextArray(3, 7, QStringLiteral("B"));
             m.SetTextArray(3, 0, QStringLiteral("货物B"));
         },
         u"第3条记录的数量不能为空！", 0},
        {"row 2 without goods", [](jxcsheet::JxcSheetModel& m) { m.SetTextArray(2, 3, QStringLiteral("1")); },
         u"第2条记录的货物代码不能为空！", 0},
        {"no number", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(2, {}); }, u"单号不能为空！", 2},
        {"no department", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(7, {}); }, u"部门名称不能为空！", 8},
        {"a summary of blanks", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(6, QStringLiteral("   ")); }, u"摘要不能为空！", 6},
        {"no warehouse", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(3, {}); }, u"仓库名称不能为空！", 4},
        {"no handler", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(10, {}); }, u"经手人不能为空！\n职员在“核算项目”的“职员”类别中增加，经手销售的职员要勾选“业务员”。", 10},
        {"no account while joined", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(15, {}); }, u"会计科目", 16},
        {"a parent account", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(15, QStringLiteral("1002")); }, u"1002", 16},
    };
    // With this flag set the account becomes compulsory, which the last two cases need.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=True"));
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = openNew(QStringLiteral("J21"));
        // The input is taken off the day field before the model is filled, so that leaving the
        // field later cannot write its own text over the day.
        f->Picture1->LoseSetfocus();
        fillValid(*f);
        c.spoil(f->Picture1->model());
        env.dialogs().clear();
        // Lets a box that was not announced be recorded instead of failing at once, so that its
        // text can be compared. The clear() before it drops what the previous case recorded.
        env.dialogs().allowUnexpected(true);
        const bool ok = f->DataIsOk();
        const QString expected = QString::fromUtf16(c.message);
        EXPECT_EQ(ok, expected.isEmpty());
        if (expected.isEmpty()) {
            EXPECT_TRUE(env.dialogs().texts().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
            continue;
        }
        // Exactly one message: the check ends at the first fault and does not list the others.
        ASSERT_EQ(env.dialogs().texts().size(), 1) << env.dialogs().texts().join(u'|').toStdString();
        EXPECT_TRUE(env.dialogs().texts().first().contains(expected)) << env.dialogs().texts().first().toStdString();
        // For a fault in the head the input has to jump to the field concerned, so that the user
        // can correct it straight away. A name field stands for its code here, for instance 8 for
        // an absent department code.
        if (c.inputOn) {
            EXPECT_TRUE(f->Picture1->model().inText);
            EXPECT_EQ(f->Picture1->model().txtIndex, c.inputOn);
        }
    }
}

// ---- Stock view

TEST_F(StockOutFormTest, TheStockBoundCountsTheDocumentsOfTheDocumentsOwnMonth)
{
    // The bound for a new document is the highest stock sequence number in its month plus one, so
    // an empty month gives 0 + 1 = 1.
    auto fresh = openNew(QStringLiteral("J21"));
    EXPECT_EQ(fresh->StockBound(), 1);
    document(QStringLiteral("J26"), QStringLiteral("CK1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2023-3-20")}, {QStringLiteral("smallid"), 40}});
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-20")}, {QStringLiteral("smallid"), 50}});
    EXPECT_EQ(fresh->StockBound(), 1); // last year's March and an order do not count
    // Sequence number 12 in March 2024 moves the bound of the already open new document to 13, so
    // it is worked out anew on each call. The stored document itself is bounded by its own 12.
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-2")}, {QStringLiteral("smallid"), 12}});
    EXPECT_EQ(fresh->StockBound(), 13);
    auto stored = openStored(QStringLiteral("J21"), 1);
    EXPECT_EQ(stored->StockBound(), 12);
}

// ---- Keys

TEST_F(StockOutFormTest, AnOpenListMovesAsAWindowOfTwelveRows)
{
    using Place = JxcStockOutForm::ListPlace;
    struct Case {
        // n is the number of entries, h the highlighted row or -1 for none, t the top visible row.
        // The keys are Windows key codes: 33 PageUp, 34 PageDown, 38 Up, 40 Down.
        int n, h, t, key;
        // The new highlight and top row, or nothing if the key leaves the list as it is, which is
        // so at either end and for a key that does not move.
        std::optional<Place> after;
    };
    // The window shows 12 rows. From top 0, PageDown goes to 0 + 23 = row 23 with top 12. From top
    // 12, row 35 would be past the end, so it stops at row 29 with top 30 - 12 = 18. Leaving the
    // window by one row turns a whole page instead of scrolling by one.
    const Case cases[] = {
        {30, -1, 0, 34, Place{23, 12}}, // PageDown from the top
        {30, 23, 12, 34, Place{29, 18}}, // again: 12 + 23 is past the end
        {30, 12, 12, 33, Place{0, 0}},   // PageUp
        {30, 16, 5, 33, Place{0, 0}},
        {30, 11, 0, 40, Place{12, 12}},  // Down from the last visible row shows 12 to 23
        {30, 12, 12, 38, Place{11, 0}},  // Up from the top row shows 0 to 11
        {30, 5, 0, 38, Place{4, 0}},
        {30, 0, 0, 38, std::nullopt},
        {30, 29, 18, 40, std::nullopt},
        {30, -1, 0, 38, Place{29, 18}},  // no highlight: Up takes the last row
        {30, -1, 0, 40, Place{0, 0}},    // and Down the first
        {30, 3, 0, 65, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JxcStockOutForm::ListStep(c.n, c.h, c.t, c.key), c.after) << c.h << "/" << c.t << "/" << c.key;
}

TEST_F(StockOutFormTest, MovingInTheCodeListWritesTheRowsCode)
{
    auto f = openNew(QStringLiteral("J21"));
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(4);
    // Entries are written as code, dash, name. In a code field just the part before the dash goes
    // into the input box.
    f->ListDm->addItems({QStringLiteral("001-钢材"), QStringLiteral("002-铜材"), QStringLiteral("003-铝材")});
    f->ListDm->show();
    // Nothing is highlighted yet, so Up enters the list from below and takes the last of the three
    // rows.
    f->InputKeyDown(38, 0);
    EXPECT_EQ(f->ListDm->currentRow(), 2);
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("003"));
    EXPECT_FALSE(f->Picture1->model().IsRight); // the cursor stays while the list is open
    f->InputKeyDown(40, 1);                      // Shift+Down leaves the list
    EXPECT_EQ(f->ListDm->currentRow(), 2);
    // The highlight is removed to show the opposite entry: Down starts at the first row.
    f->ListDm->setCurrentRow(-1);
    f->InputKeyDown(40, 0);
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("001"));
    // Field 6 is the summary, where an entry is a phrase. Its dash is part of the text and must
    // not be taken for the end of a code.
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(6);
    f->ListDm->clear();
    f->ListDm->addItem(QStringLiteral("领用-车间"));
    f->InputKeyDown(40, 0);
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("领用-车间")); // a phrase goes in whole
}

// Locked tells whether the key just pressed is refused. It is worked out again for each key from
// the place of the input, so one refused key must not block the next.
TEST_F(StockOutFormTest, KeysRefusedAndCellLimitsByPosition)
{
    auto f = openNew(QStringLiteral("J21"));
    jxcsheet::JxcSheetModel& m = f->Picture1->model();
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(2);
    // Key code 219 is the [ key, and 220 with Shift (modifier 1) is the | character. The document
    // number accepts [, the account accepts neither.
    f->InputKeyDown(219, 0);
    EXPECT_FALSE(m.Locked) << "[ in the number";
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(16);
    f->InputKeyDown(219, 0);
    EXPECT_TRUE(m.Locked) << "[ in the account";
    f->InputKeyDown(220, 1);
    EXPECT_TRUE(m.Locked) << "| in the account";
    // An ordinary letter in the same field lifts the lock that the refused characters had set.
    f->InputKeyDown(65, 0);
    EXPECT_FALSE(m.Locked);
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 4);
    f->InputKeyDown(65, 0);
    EXPECT_TRUE(m.Locked) << "the unit price of a requisition";
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 0);
    // The key handler also sets the length limit of the place it is in, which is why a key has to
    // be sent before the goods cell's limit of 10 can be read.
    f->InputKeyDown(65, 0);
    EXPECT_EQ(f->Picture1->editBox()->maxLength(), 10);

    auto adjustment = openNew(QStringLiteral("J27"));
    adjustment->Picture1->LoseSetfocus();
    // Column 4 is the locked unit price on J21 but the adjustment amount on J27, so the same
    // column number is treated differently by type.
    adjustment->Picture1->LocateCell(1, 4);
    adjustment->InputKeyDown(49, 0);
    EXPECT_FALSE(adjustment->Picture1->model().Locked) << "the adjustment amount takes input";
}

TEST_F(StockOutFormTest, ViewingLocksEveryKeyButLetsTheCursorMove)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("gzbj"), true}});
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("ZZ")}, {QStringLiteral("sl"), QStringLiteral("1")}});
    auto f = openStored(QStringLiteral("J21"), 1);
    jxcsheet::JxcSheetModel& m = f->Picture1->model();
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 0);
    f->Picture1->SetText(QStringLiteral("ZZ")); // no such goods: a check would refuse it
    // A letter, the [ key, Enter and Down. Each has to be locked, yet IsRight stays true so the
    // cursor may go on, and the unknown code ZZ is not checked at all.
    for (int key : {65, 219, 13, 40}) {
        f->InputKeyDown(key, 0);
        EXPECT_TRUE(m.Locked) << key;
        EXPECT_TRUE(m.IsRight) << key;
    }
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

// ---- Look-up while typing

class StockOutLookupTest : public StockOutFormTest {
protected:
    // Goods with a mnemonic of their own, so that code, name and mnemonic can be made to match
    // different input.
    static void goods(const QString& code, const QString& name, const QString& mnemonic)
    {
        testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                               {{QStringLiteral("chdm"), code}, {QStringLiteral("chmc"), name}, {QStringLiteral("chzjm"), mnemonic},
                                {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F01")}});
    }
    static void typeIn(JxcStockOutForm& f, int row, int col, const QString& text)
    {
        f.Picture1->LoseSetfocus();
        f.Picture1->LocateCell(row, col);
        // Setting the text of the input box is enough to start the look-up, as typing does. The
        // place has to be chosen first, since it decides what is looked up.
        f.Picture1->SetText(text);
    }
    static void typeInField(JxcStockOutForm& f, int index, const QString& text)
    {
        f.Picture1->LoseSetfocus();
        f.Picture1->InTxtRect(index);
        f.Picture1->SetText(text);
    }
    static QString highlighted(const QListWidget* list)
    {
        // Gives an empty text both for a hidden list and for a shown one without a highlight.
        // isHidden() asks about the list alone, whatever the state of the window around it.
        return !list->isHidden() && list->currentItem() ? list->currentItem()->text() : QString();
    }
};

// The first character runs the query, and a second one searches within the entries already listed.
// A different first character queries again.
TEST_F(StockOutLookupTest, TheSecondCharacterOnlyMovesTheHighlight)
{
    goods(QStringLiteral("001"), QStringLiteral("钢材"), QStringLiteral("GC"));
    goods(QStringLiteral("011"), QStringLiteral("铜材"), QStringLiteral("TC"));
    goods(QStringLiteral("105"), QStringLiteral("铝材"), QStringLiteral("LC"));
    auto f = openNew(QStringLiteral("J21"));
    // The code has to begin with what was typed: 1 finds 105, but neither 001 nor 011, where the 1
    // stands further in.
    typeIn(*f, 1, 0, QStringLiteral("1"));
    EXPECT_EQ(highlighted(f->ListDm), QStringLiteral("105-铝材"));
    goods(QStringLiteral("100"), QStringLiteral("锌材"), QStringLiteral("XC")); // a new query would list it
    typeIn(*f, 1, 0, QStringLiteral("10"));
    // Had the second character queried again, goods 100 would be listed too and the count would be
    // 2.
    EXPECT_EQ(f->ListDm->count(), 1);
    EXPECT_EQ(highlighted(f->ListDm), QStringLiteral("105-铝材"));

    typeIn(*f, 1, 0, QStringLiteral("0"));
    EXPECT_EQ(f->ListDm->currentRow(), 0);
    typeIn(*f, 1, 0, QStringLiteral("gc")); // no code: the mnemonic, whatever the case
    EXPECT_TRUE(f->ListDm->isHidden());
    EXPECT_EQ(highlighted(f->ListZjm), QStringLiteral("GC-001-钢材"));
    typeIn(*f, 1, 0, QStringLiteral("铜")); // only a name
    EXPECT_EQ(highlighted(f->ListMc), QStringLiteral("011-铜材"));
    EXPECT_EQ(highlighted(f->ListZjm), QString());
}

TEST_F(StockOutLookupTest, ListsStandSideBySideAndOnlyWhereTheyLookUp)
{
    // Code, name and mnemonic all begin with 1, so a single character fills the three lists at
    // once and their places can be compared.
    goods(QStringLiteral("1"), QStringLiteral("1号钢"), QStringLiteral("1HG"));
    addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
    auto f = openNew(QStringLiteral("J21"));
    typeIn(*f, 1, 0, QStringLiteral("1"));
    // The three lists keep fixed places 3100 units apart: 200, 3300 and 6400. The account and
    // department list starts at 6500 instead.
    EXPECT_EQ(JxcStockOutForm::ListLeft(f->ListDm), 200);
    EXPECT_EQ(JxcStockOutForm::ListLeft(f->ListZjm), 3300);
    EXPECT_EQ(JxcStockOutForm::ListLeft(f->ListMc), 6400);
    // they open under the cell being typed into, not at the form's corner
    const QWidget* box = f->Picture1->editBox();
    const QWidget* parent = f->ListDm->parentWidget();
    // The lower left corner of the input box, one pixel down, converted into the coordinates of
    // the lists' parent, because box and list do not share a parent.
    const QPoint under = box->mapTo(parent, QPoint(0, box->height() + 1));
    EXPECT_EQ(f->ListDm->x(), under.x());
    // A list that would run past the lower edge is moved up until it fits, which the smaller of
    // the two values expresses.
    EXPECT_EQ(f->ListDm->y(), std::min(under.y(), parent->height() - f->ListDm->height())) << "under the cell, inside the form";
    EXPECT_GT(f->ListZjm->x(), f->ListDm->geometry().right());
    EXPECT_GT(f->ListMc->x(), f->ListZjm->geometry().right());
    EXPECT_FALSE(f->ListZjm->isHidden());
    typeIn(*f, 1, 3, QStringLiteral("1")); // the quantity hides only the code list
    EXPECT_TRUE(f->ListDm->isHidden());
    EXPECT_FALSE(f->ListZjm->isHidden());
    // Closes all lists, so that the next check cannot be met or spoiled by one still open from the
    // cell before.
    f->ListNoVisble();
    // In row 199 the goods column does not look anything up, so a matching code still opens no
    // list.
    typeIn(*f, 199, 0, QStringLiteral("1"));
    EXPECT_TRUE(f->ListDm->isHidden());
    typeInField(*f, 8, QStringLiteral("D"));
    EXPECT_EQ(JxcStockOutForm::ListLeft(f->ListDm), 6500);
    EXPECT_EQ(highlighted(f->ListDm), QStringLiteral("D1-生产部"));
    typeInField(*f, 16, QStringLiteral("5"));
    EXPECT_EQ(JxcStockOutForm::ListLeft(f->ListDm), 6500);
    EXPECT_EQ(highlighted(f->ListDm), QStringLiteral("5001-生产成本"));
}

TEST_F(StockOutLookupTest, PatternCharactersAreTypedLiterally)
{
    goods(QStringLiteral("A1"), QStringLiteral("钢材"), QStringLiteral("GC"));
    auto f = openNew(QStringLiteral("J21"));
    // A failing query would show up as an unannounced box. It is recorded here and found by the
    // check after the loop.
    env.dialogs().allowUnexpected(true);
    // The characters *, ? and [ are wildcards in an Access-style LIKE, and a quote ends an SQL
    // string. Taken as a pattern, * would match A1 and open the list, so a hidden list shows that
    // the character was read literally.
    for (const char* typed : {"*", "'", "[", "?"}) {
        typeIn(*f, 1, 0, QString::fromLatin1(typed));
        EXPECT_TRUE(f->ListDm->isHidden()) << typed;
    }
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(StockOutLookupTest, ChoosingWritesTheCodeOrTheWholePhrase)
{
    auto f = openNew(QStringLiteral("J21"));
    // The list pointers belong to f, so the table may be used only while this window lives.
    const struct {
        int field;
        QListWidget* list;
        const char16_t* entry;
        const char16_t* written;
    } cases[] = {{4, f->ListDm, u"001-钢材", u"001"}, {4, f->ListZjm, u"GC-001-钢材", u"001"}, {4, f->ListMc, u"001-钢材", u"001"},
                 {6, f->ListDm, u"领用-车间", u"领用-车间"}};
    for (const auto& c : cases) {
        typeInField(*f, c.field, {});
        // Starts from unchanged, so the false checked below must come from the choice just made.
        f->Picture1->model().CanExit = true;
        c.list->clear();
        c.list->addItem(QString::fromUtf16(c.entry));
        c.list->setCurrentRow(0);
        c.list->show();
        f->PickFromList(c.list);
        EXPECT_EQ(f->Picture1->Text(), QString::fromUtf16(c.written));
        EXPECT_TRUE(c.list->isHidden());
        EXPECT_FALSE(f->Picture1->model().CanExit);
    }
    // the same code again changes nothing
    f->Picture1->model().CanExit = true;
    f->ListDm->show();
    f->PickFromList(f->ListDm);
    EXPECT_TRUE(f->Picture1->model().CanExit);
}

TEST_F(StockOutLookupTest, AnAccountPickedByMnemonicShowsItsClass)
{
    addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"), {}, {{QStringLiteral("Fzhsxm"), QStringLiteral("部门")}});
    auto f = openNew(QStringLiteral("J21"));
    typeInField(*f, 16, {});
    // The account code is the middle part of a mnemonic entry. Taking it also has to fetch the
    // account's auxiliary class, which becomes the caption of field 17.
    f->ListZjm->addItem(QStringLiteral("SCCB-5001-生产成本"));
    f->ListZjm->setCurrentRow(0);
    f->ListZjm->show();
    f->PickFromList(f->ListZjm);
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("5001"));
    EXPECT_EQ(f->Picture1->model().LabChr(17), QStringLiteral("部门"));
}

// ---- Pickers

TEST_F(StockOutLookupTest, ThePickersChoiceGoesIntoTheInputBox)
{
    auto f = openNew(QStringLiteral("J21"));
    typeInField(*f, 4, {});
    f->Picture1->model().CanExit = true;
    env.dialogs().expectModal(QStringLiteral("FrmSheZhiCfdd"), [](QDialog&) {
        // This picker returns its choice through a global, not through the dialog. The form has to
        // read it after the window closes with Accepted.
        mdlGlobal::gstrFindValue = QStringLiteral("01");
        return int(QDialog::Accepted);
    });
    f->FindClick();
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("01"));
    EXPECT_FALSE(f->Picture1->model().CanExit);
    // Both exchange globals are emptied after use, so the next picker cannot inherit this field or
    // value.
    EXPECT_TRUE(mdlGlobal::gstrFindField.isEmpty());
    EXPECT_TRUE(mdlGlobal::gstrFindValue.isEmpty());
}

TEST_F(StockOutLookupTest, APickerClosedWithoutAChoiceWritesNothing)
{
    auto f = openNew(QStringLiteral("J21"));
    typeInField(*f, 6, QStringLiteral("领料"));
    f->ListNoVisble();
    f->Picture1->model().CanExit = true;
    mdlGlobal::gstrPickResult = QStringLiteral("上次的摘要"); // left by an earlier pick
    // The summary picker ends without a choice. Reading the global alone would write the older
    // phrase into the field, so the form must tell a closed window from a pick.
    env.dialogs().expectModal(QStringLiteral("Kv_ZhaiYao"), [](QDialog&) { return int(QDialog::Rejected); });
    f->FindClick();
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("领料"));
    EXPECT_TRUE(f->Picture1->model().CanExit);
}

TEST_F(StockOutLookupTest, TheFindPictureOnTheDateOnlyHidesTheLists)
{
    auto f = openNew(QStringLiteral("J21"));
    // A value the form would overwrite if it prepared a picker. Finding it unchanged proves that
    // none was started for the day field.
    mdlGlobal::gstrPickCaller = QStringLiteral("凭证");
    f->ListDm->show();
    f->FindClick(); // the input is on the day
    EXPECT_TRUE(f->ListDm->isHidden());
    EXPECT_EQ(mdlGlobal::gstrPickCaller, QStringLiteral("凭证"));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
    // The global outlives the test, so the value put in above is taken out again.
    mdlGlobal::gstrPickCaller.clear();
}

TEST_F(StockOutFormTest, TheAmountCellTakesNoDigitsOnThePaper)
{
    for (const char* type : {"J21", "J27"}) {
        SCOPED_TRACE(type);
        const bool adjustment = QString::fromLatin1(type) == QStringLiteral("J27");
        auto f = openNew(QString::fromLatin1(type));
        jxcsheet::JxcSheetModel& m = f->Picture1->model();
        f->Picture1->LoseSetfocus();
        f->Picture1->LocateCell(1, adjustment ? 4 : 5);
        // Unlocked by hand before each key, so that the lock seen afterwards is the work of this
        // very key.
        m.Locked = false;
        f->PaperKeyDown(65, 0); // a letter is no amount key
        EXPECT_FALSE(m.Locked);
        // The digit 1 from the main row and from the number pad, the minus sign, Delete and
        // Backspace. On J27 this is the same cell in which InputKeyDown accepts a digit: the input
        // box may be typed into, the paper itself may not.
        for (int key : {49, 97, 189, 46, 8}) {
            m.Locked = false;
            f->PaperKeyDown(key, 0);
            EXPECT_TRUE(m.Locked) << key;
        }
    }
}

// ---- Paste and the lists' tooltips

TEST_F(StockOutFormTest, PastedTextMeetsTheRefusalsAndLimitsOfTypedKeys)
{
    struct Case {
        const char* name;
        int field; // 0: the grid cell
        int col;
        const char16_t* before; // written by the program first
        const char16_t* pasted;
        bool taken;
    };
    // The limits are tried on both sides where it matters: 20 characters fit the number and 21 do
    // not, 10 fit the goods code and 11 do not.
    const Case cases[] = {
        {"[ in the number", 2, 0, u"", u"A[1", true},
        {"[ in the account", 16, 0, u"", u"50[1", false},
        {"' in the auxiliary item", 18, 0, u"", u"D'1", false},
        {"| in the day", 11, 0, u"", u"1|", false},
        {"20 characters in the number", 2, 0, u"", u"12345678901234567890", true},
        {"21 characters in the number", 2, 0, u"", u"123456789012345678901", false},
        {"9 characters in the warehouse", 4, 0, u"", u"123456789", false},
        {"10 characters in the goods code", 0, 0, u"", u"ABCDEFGHIJ", true},
        {"11 characters in the goods code", 0, 0, u"", u"ABCDEFGHIJK", false},
        {"the model column takes nothing", 0, 1, u"螺纹", u"X", false},
    };
    auto f = openNew(QStringLiteral("J21"));
    QLineEdit* box = f->Picture1->editBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f->Picture1->LoseSetfocus();
        if (c.field)
            f->Picture1->InTxtRect(c.field);
        else
            f->Picture1->LocateCell(1, c.col);
        f->Picture1->SetText(QString::fromUtf16(c.before));
        box->setReadOnly(false); // the context menu's paste, whatever the last key left
        QGuiApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
        // Puts the cursor at the end without selecting, so the paste adds to the text instead of
        // replacing it.
        box->end(false);
        box->paste();
        // A refused paste leaves exactly what stood there before. For the accepted cases that was
        // nothing, so the box then holds the pasted text alone.
        EXPECT_EQ(box->text(), QString::fromUtf16(c.taken ? c.pasted : c.before));
    }
}

TEST_F(StockOutLookupTest, EveryListEntrySpellsItselfOutUnderThePointer)
{
    goods(QStringLiteral("1"), QStringLiteral("1号钢"), QStringLiteral("1HG"));
    auto f = openNew(QStringLiteral("J21"));
    typeIn(*f, 1, 0, QStringLiteral("1"));
    ASSERT_EQ(f->ListDm->count(), 1);
    ASSERT_EQ(f->ListZjm->count(), 1);
    ASSERT_EQ(f->ListMc->count(), 1);
    // The three tooltips differ: the code list repeats its entry, the mnemonic list labels all
    // three parts, and the name list gives the name alone.
    EXPECT_EQ(f->ListDm->item(0)->toolTip(), QStringLiteral("1-1号钢"));
    EXPECT_EQ(f->ListZjm->item(0)->toolTip(), QStringLiteral("助记码:1HG  代码:1  名称:1号钢"));
    EXPECT_EQ(f->ListMc->item(0)->toolTip(), QStringLiteral("名称:1号钢"));
}

// ---- The transfer and the price adjustment: look-ups and checks

TEST_F(StockOutLookupTest, TheTransferLooksUpWarehousesOnBothSidesAndTheAdjustmentOnlyStaffAndGoods)
{
    auto t = openNew(QStringLiteral("J24"));
    // On J24 field 8 is the receiving warehouse, so it looks up warehouses where J21 looks up
    // departments. Look-up, picker and check all have to follow this, and the steps below try each
    // in turn.
    typeInField(*t, 8, QStringLiteral("0"));
    EXPECT_EQ(highlighted(t->ListDm), QStringLiteral("01-仓库01"));
    EXPECT_EQ(JxcStockOutForm::ListLeft(t->ListDm), 6500);
    typeInField(*t, 16, QStringLiteral("5")); // no account on a transfer: every list closes
    EXPECT_TRUE(t->ListDm->isHidden() && t->ListZjm->isHidden() && t->ListMc->isHidden());
    typeInField(*t, 10, QStringLiteral("S"));
    EXPECT_EQ(highlighted(t->ListDm), QStringLiteral("S1-李四"));
    typeInField(*t, 8, {});
    // The picker opened from field 8 must be the warehouse one. Had the department picker come up,
    // this expectation would not be met.
    env.dialogs().expectModal(QStringLiteral("FrmSheZhiCfdd"), [](QDialog&) {
        mdlGlobal::gstrFindValue = QStringLiteral("01");
        return int(QDialog::Accepted);
    });
    t->FindClick();
    EXPECT_EQ(t->Picture1->Text(), QStringLiteral("01"));
    env.dialogs().expectMsgBox(QStringLiteral("^仓库代码错误！$"), dialogs::vbOK);
    t->Picture1->SetText(QStringLiteral("99"));
    bool right = true;
    t->DataIsRight(right);
    EXPECT_FALSE(right) << "the receiving warehouse is checked as a warehouse";

    auto a = openNew(QStringLiteral("J27"));
    // An adjustment applies to every warehouse, so field 4 offers neither a list nor a picker.
    // Staff and goods are looked up as elsewhere, but here the staff list opens at 200 instead of
    // 6500.
    typeInField(*a, 4, QStringLiteral("0"));
    EXPECT_TRUE(a->ListDm->isHidden());
    a->FindClick(); // no warehouse picker on an adjustment
    typeInField(*a, 10, QStringLiteral("S"));
    EXPECT_EQ(highlighted(a->ListDm), QStringLiteral("S1-李四"));
    EXPECT_EQ(JxcStockOutForm::ListLeft(a->ListDm), 200);
    typeIn(*a, 1, 0, QStringLiteral("A"));
    EXPECT_EQ(highlighted(a->ListDm), QStringLiteral("A-货物A"));
}

// A transfer from 01 to 02 of two A; a price adjustment of A to 2.5. Both pass every check.
void fillTransfer(JxcStockOutForm& f)
{
    jxcsheet::JxcSheetModel& m = f.Picture1->model();
    // Fields 7 and 8 hold the receiving warehouse 02, which the test has to add beforehand, as the
    // base fixture knows 01 alone. Year and month stay as the new window set them.
    const std::pair<int, const char16_t*> fields[] = {{2, u"DB1"}, {3, u"01"}, {4, u"仓库01"}, {6, u"调拨"}, {7, u"02"},
                                                      {8, u"仓库02"}, {9, u"S1"}, {10, u"李四"}, {11, u"5"}};
    for (const auto& [index, text] : fields)
        m.SetTextRect(index, QString::fromUtf16(text));
    m.SetTextArray(1, 7, QStringLiteral("A"));
    m.SetTextArray(1, 0, QStringLiteral("货物A"));
    m.SetTextArray(1, 3, QStringLiteral("2"));
}

void fillAdjustment(JxcStockOutForm& f)
{
    jxcsheet::JxcSheetModel& m = f.Picture1->model();
    // No warehouse and no account: an adjustment asks for number, summary, handler and day.
    const std::pair<int, const char16_t*> fields[] = {{2, u"TJ1"}, {6, u"调价"}, {9, u"S1"}, {10, u"李四"}, {11, u"5"}};
    for (const auto& [index, text] : fields)
        m.SetTextRect(index, QString::fromUtf16(text));
    // On the five-column sheet the code is in column 5, and column 3 is the new price, not a
    // quantity.
    m.SetTextArray(1, 5, QStringLiteral("A"));
    m.SetTextArray(1, 0, QStringLiteral("货物A"));
    m.SetTextArray(1, 3, QStringLiteral("2.5"));
}

void addSetting(const QString& name, const QString& account)
{
    // Settings live in the same table as the documents, told apart by the setting's name in djlx
    // and an empty number. Queries that count documents therefore have to filter by type.
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), name}, {QStringLiteral("dh"), QString()},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2000-01-01")},
                                                       {QStringLiteral("kjkm"), account}});
}

TEST_F(StockOutFormTest, TheTransferAndTheAdjustmentCheckTheirOwnFields)
{
    addWarehouse(QStringLiteral("02"));
    // An adjustment can be booked either way, as a gain or a loss, so both accounts have to be set
    // before its check can pass.
    addSetting(QStringLiteral("营业外收入科目"), QStringLiteral("6301"));
    addSetting(QStringLiteral("营业外支出科目"), QStringLiteral("6711"));
    const OkCase transfers[] = {
        {"valid, without a department", [](jxcsheet::JxcSheetModel&) {}, u"", 0},
        {"one warehouse on both sides", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(7, QStringLiteral("01")); },
         u"不能在同一仓库内调拨货物！", 8},
        {"no issuing warehouse", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(3, {}); }, u"调出仓不能为空！", 4},
        {"no receiving warehouse", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(7, QStringLiteral(" ")); }, u"调入仓不能为空！", 8},
        {"no quantity", [](jxcsheet::JxcSheetModel& m) { m.SetTextArray(1, 3, {}); }, u"第1条记录的数量不能为空！", 0},
    };
    const OkCase adjustments[] = {
        {"valid", [](jxcsheet::JxcSheetModel&) {}, u"", 0},
        {"no new price", [](jxcsheet::JxcSheetModel& m) { m.SetTextArray(1, 3, QStringLiteral("0")); }, u"第1条记录的新加权价不能为空！", 0},
        {"no handler", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(10, {}); }, u"经手人不能为空！\n职员在“核算项目”的“职员”类别中增加，经手销售的职员要勾选“业务员”。", 10},
    };
    // Opens, fills, spoils and checks one case. The filling comes as a function because the two
    // types keep their data in different fields and columns.
    auto run = [&](const QString& type, const OkCase& c, void (*fill)(JxcStockOutForm&)) {
        SCOPED_TRACE(c.name);
        auto f = openNew(type);
        f->Picture1->LoseSetfocus();
        fill(*f);
        c.spoil(f->Picture1->model());
        env.dialogs().clear();
        env.dialogs().allowUnexpected(true);
        const bool ok = f->DataIsOk();
        const QString expected = QString::fromUtf16(c.message);
        EXPECT_EQ(ok, expected.isEmpty());
        // The whole list is compared, so a second message would fail the case as surely as a wrong
        // one.
        EXPECT_EQ(env.dialogs().texts(), expected.isEmpty() ? QStringList() : QStringList{expected});
        if (c.inputOn) {
            EXPECT_EQ(f->Picture1->model().txtIndex, c.inputOn);
        }
    };
    for (const OkCase& c : transfers)
        run(QStringLiteral("J24"), c, fillTransfer);
    for (const OkCase& c : adjustments)
        run(QStringLiteral("J27"), c, fillAdjustment);
    // Comes last because it removes every warehouse, which the cases above still need.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [cangkudingyi]"));
    run(QStringLiteral("J27"), {"no warehouse at all", [](jxcsheet::JxcSheetModel&) {}, u"请先输入仓库代码！", 0}, fillAdjustment);
}

// ---- Saving

class StockOutSaveTest : public StockOutFormTest {
protected:
    void SetUp() override
    {
        StockOutFormTest::SetUp();
        addWarehouse(QStringLiteral("02"));
        addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
        // C is valued by batch (F05): its lines need a batch, and the batch has to have come in
        // before.
        addItem(QStringLiteral("C"), QStringLiteral("F05"));
        // The flag that makes the account compulsory in the DataIsOk test is off here, so the save
        // tests reach storing without regard to it.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=False"));
    }
    // A new document of the type filled so that every check passes.
    std::unique_ptr<JxcStockOutForm> filled(const QString& type)
    {
        auto f = openNew(type);
        f->Picture1->LoseSetfocus();
        // J24 and J27 have their own sheet contents. J21, J26 and J29 share the common one with
        // department and account.
        if (type == QStringLiteral("J24"))
            fillTransfer(*f);
        else if (type == QStringLiteral("J27"))
            fillAdjustment(*f);
        else
            fillValid(*f);
        // The model was filled by the program, so the change is marked by hand. After a save the
        // flag tells the outcome: true if stored, still false if refused.
        f->Picture1->model().CanExit = false;
        return f;
    }
    static QString counters()
    {
        // All counters as one text in a fixed order, for comparing before and after. The rows 摘要
        // are left out, since a save may add a summary phrase there without touching a counter.
        return column(QStringLiteral("SELECT [f1] & '=' & [f2] FROM [kvjxc] WHERE [f1]<>'摘要' ORDER BY [f1]")).join(u' ');
    }
    // A goods-in note of C, batch 7, into the warehouse, entered as stock sequence number smallId.
    static void receivedBatch(const QString& number, const QString& warehouse, int smallId)
    {
        // The id is kept apart from the stock sequence number by adding 100, so notes with
        // different sequence numbers get different ids, for example 50 and 150.
        document(QStringLiteral("J03"), number, smallId + 100,
                 {{QStringLiteral("cka"), warehouse}, {QStringLiteral("smallid"), smallId}});
        line(QStringLiteral("J03"), number, 1, {{QStringLiteral("hwdm"), QStringLiteral("C")}, {QStringLiteral("pc"), 7}});
    }
};

TEST_F(StockOutSaveTest, ANewRequisitionIsStoredAndTheSheetBecomesTheNextOne)
{
    auto f = filled(QStringLiteral("J21"));
    jxcsheet::JxcSheetModel& m = f->Picture1->model();
    // The sheet holds amounts in cents: 1234 is stored as 12.34 and the 100 below as 1.00.
    m.SetTextArray(1, 5, QStringLiteral("1234"));
    m.SetTextArray(2, 0, QStringLiteral("无代码的货物")); // a name without a code is not stored
    m.SetTextArray(2, 3, QStringLiteral("1"));
    m.SetTextArray(3, 7, QStringLiteral("B"));
    m.SetTextArray(3, 0, QStringLiteral("货物B"));
    m.SetTextArray(3, 3, QStringLiteral("1.5"));
    m.SetTextArray(3, 4, QStringLiteral("0.66"));
    m.SetTextArray(3, 5, QStringLiteral("100"));
    m.SetTextArray(3, 6, QStringLiteral("4")); // no batch for goods not valued by batch
    m.SetTextRect(20, QStringLiteral("SC-1"));
    f->WhenClickSaveDate();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT [id] & '/' & [smallid] & '/' & [jkhj] & '/' & [zhj] & '/' & [cka] & '/' & [bm] & '/' & "
                                  "[jsra] & '/' & [zy] & '/' & [KJKM] & '/' & [LSZD4] & '/' & [zdr] FROM [jxcgczb] "
                                  "WHERE [djlx]='J21' AND [dh]='LL1'")),
              QStringLiteral("1/1/1334.00/1334.00/01/D1/S1/领料/5001/SC-1/") + mdlGlobal::gstrUserName);
    // Row 2 is skipped for want of a code, so sheet row 3 is stored with sxh 2: numbering runs
    // without gaps over the lines really written. The batch 4 of B is dropped.
    EXPECT_EQ(column(QStringLiteral("SELECT [sxh] & '/' & [hwdm] & '/' & [sl] & '/' & [dj] & '/' & [je] & '/' & [pc] "
                                    "FROM [jxcgcfb] WHERE [djlx]='J21' ORDER BY [sxh]")),
              QStringList({QStringLiteral("1/A/2//12.34/"), QStringLiteral("2/B/1.5/0.66/1.00/")}));
    // The summary is remembered per document type, which lets it be offered for later documents of
    // that type.
    EXPECT_EQ(column(QStringLiteral("SELECT [f3] FROM [kvjxc] WHERE [f1]='摘要' AND [f2]='J21'")), QStringList{QStringLiteral("领料")});

    // the next requisition keeps the account and nothing else
    EXPECT_TRUE(f->NewDoc);
    EXPECT_EQ(f->IDJnn, QStringLiteral("2"));
    // After the save the window already shows the next document, and that one has no changes yet.
    EXPECT_TRUE(m.CanExit);
    EXPECT_EQ(field(*f, 2), KvJxc::GetDefaultDocumentNo(QStringLiteral("J21")));
    EXPECT_NE(field(*f, 2), QStringLiteral("LL1"));
    EXPECT_EQ(field(*f, 15) + u'/' + field(*f, 16), QStringLiteral("5001/生产成本"));
    QString rest;
    // Everything a new document must not inherit, joined into one text that has to be empty. The
    // account fields were checked just above.
    for (int index : {3, 4, 6, 7, 8, 9, 10, 11, 20})
        rest += field(*f, index);
    EXPECT_EQ(rest, QString());
    EXPECT_TRUE(lines(*f).isEmpty());
    EXPECT_EQ(m.txtIndex, 11);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("正在录入..."));
}

TEST_F(StockOutSaveTest, AStoredDocumentKeepsItsKeysAndItsOwnNumber)
{
    document(QStringLiteral("J29"), QStringLiteral("PK7"), 7,
             {{QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("bm"), QStringLiteral("D1")},
              {QStringLiteral("jsra"), QStringLiteral("S1")}, {QStringLiteral("zy"), QStringLiteral("盘亏")},
              {QStringLiteral("smallid"), 33}, {QStringLiteral("LSZD3"), QStringLiteral("55")}});
    line(QStringLiteral("J29"), QStringLiteral("PK7"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("3")}});
    // Saving an existing document must not use up a number, so the counters are compared before
    // and after.
    const QString before = counters();
    auto f = openStored(QStringLiteral("J29"), 7);
    f->Picture1->model().SetTextArray(1, 3, QStringLiteral("4"));
    // The quantity was set through the model, which does not mark a change, so the flag is set by
    // hand.
    f->Picture1->model().CanExit = false;
    f->WhenClickSaveDate();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT [id] & '/' & [smallid] & '/' & [LSZD3] & '/' & [dh] FROM [jxcgczb] WHERE [djlx]='J29'")),
              QStringLiteral("7/33/55/PK7"));
    EXPECT_EQ(column(QStringLiteral("SELECT [sl] FROM [jxcgcfb] WHERE [djlx]='J29'")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(counters(), before);
    EXPECT_FALSE(f->NewDoc);
    EXPECT_EQ(field(*f, 2), QStringLiteral("PK7"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("正在修改..."));
}

TEST_F(StockOutSaveTest, ADocumentChangedInAnotherWindowSinceItWasShownIsNotWrittenOver)
{
    document(QStringLiteral("J29"), QStringLiteral("PK7"), 7,
             {{QStringLiteral("cka"), QStringLiteral("01")}, {QStringLiteral("bm"), QStringLiteral("D1")},
              {QStringLiteral("jsra"), QStringLiteral("S1")}, {QStringLiteral("zy"), QStringLiteral("盘亏")}});
    line(QStringLiteral("J29"), QStringLiteral("PK7"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("3")}});
    // Both windows load the same stored state. Whichever saves second then holds an outdated
    // picture of the document.
    auto a = openStored(QStringLiteral("J29"), 7);
    auto b = openStored(QStringLiteral("J29"), 7);
    const auto saveQuantity = [](JxcStockOutForm& f, const QString& quantity) {
        f.Picture1->model().SetTextArray(1, 3, quantity);
        f.Picture1->model().CanExit = false;
        f.WhenClickSaveDate();
    };
    const QString stored = QStringLiteral("SELECT [sl] FROM [jxcgcfb] WHERE [djlx]='J29'");

    // The first save is accepted and makes what b shows out of date. The save of b must then be
    // refused, leaving the stored 4 and keeping b's own change unsaved on its sheet.
    saveQuantity(*a, QStringLiteral("4"));
    ASSERT_EQ(column(stored), QStringList{QStringLiteral("4")});
    env.dialogs().expectMsgBox(QStringLiteral("^此单据已被其他用户修改，请重新打开后再修改！$"), dialogs::vbOK);
    saveQuantity(*b, QStringLiteral("5"));
    EXPECT_FALSE(b->Picture1->model().CanExit);
    EXPECT_EQ(column(stored), QStringList{QStringLiteral("4")});
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J29'")), QStringLiteral("1"));

    // A window's own save is not a change by somebody else. It has to take the stored state as its
    // new starting point, or its second save would be refused too.
    saveQuantity(*a, QStringLiteral("6"));
    EXPECT_TRUE(a->Picture1->model().CanExit);
    EXPECT_EQ(column(stored), QStringList{QStringLiteral("6")});
}

struct RefusalCase {
    const char* name;
    const char* type;
    // Receives the whole form, because some cases change the window's own members and others
    // change the database behind its back.
    std::function<void(JxcStockOutForm&)> spoil;
    const char16_t* message;
};

TEST_F(StockOutSaveTest, ARefusedSaveSaysWhyAndLeavesSheetKeysAndCountersAsTheyWere)
{
    // Occupies the number LL9 and is the one document the count at the end of each case has to
    // find.
    document(QStringLiteral("J21"), QStringLiteral("LL9"), 9);
    receivedBatch(QStringLiteral("RK1"), QStringLiteral("01"), 50); // after the new document's sequence number
    const RefusalCase cases[] = {
        {"a closed month first", "J21",
         [](JxcStockOutForm& f) {
             // Two faults at once, a closed month and a number already used. The expected message
             // shows that the month is checked first.
             mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True"));
             f.Picture1->model().SetTextRect(2, QStringLiteral("LL9"));
         },
         u"本月份已结帐，请更改月份！"},
        {"another document's number", "J21", [](JxcStockOutForm& f) { f.Picture1->model().SetTextRect(2, QStringLiteral("LL9")); },
         u"此单号已存在，请重新输入！"},
        {"a warehouse deleted meanwhile", "J21",
         [](JxcStockOutForm&) { mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [cangkudingyi] WHERE [ckdm]='01'")); },
         u"仓库代码已被其他用户修改，请重新输入！"},
        {"batch goods without a batch", "J21",
         [](JxcStockOutForm& f) {
             // Row 2 gets goods valued by batch but no batch. The save reports the sheet row and
             // stores nothing, not even the good first line.
             jxcsheet::JxcSheetModel& m = f.Picture1->model();
             m.SetTextArray(2, 7, QStringLiteral("C"));
             m.SetTextArray(2, 0, QStringLiteral("货物C"));
             m.SetTextArray(2, 3, QStringLiteral("1"));
         },
         u"第2条记录的货物是个别计价，批次不能未空！"},
        {"a batch that came in only later", "J29",
         [](JxcStockOutForm& f) {
             // Batch 7 did come into the warehouse, but with sequence number 50, after the point
             // at which this document takes stock. It therefore counts as not there.
             jxcsheet::JxcSheetModel& m = f.Picture1->model();
             m.SetTextArray(1, 7, QStringLiteral("C"));
             m.SetTextArray(1, 6, QStringLiteral("7"));
         },
         u"第1条分记录批次不存在，请重新输入！"},
        {"a deleted change type", "J26", [](JxcStockOutForm& f) { f.ChangeType = QStringLiteral("赠送"); },
         u"变动类型已被删除，您不能保存！"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = filled(QString::fromLatin1(c.type));
        c.spoil(*f);
        // Taken before the attempt, because a save assigns id, sequence number and counters. A
        // refusal must leave no trace of them.
        const QString id = f->IDJnn;
        const QString before = counters();
        env.dialogs().clear();
        env.dialogs().allowUnexpected(true);
        f->WhenClickSaveDate();
        ASSERT_EQ(env.dialogs().recorded().size(), 1);
        EXPECT_EQ(env.dialogs().recorded().first().text, QString::fromUtf16(c.message));
        EXPECT_EQ(env.dialogs().recorded().first().icon, dialogs::vbCritical);
        EXPECT_EQ(f->IDJnn, id);
        // The sequence number still has its value for an unsaved document. Had the save kept the
        // one it assigned, the next attempt would treat the document as stored.
        EXPECT_EQ(f->SmallId, QStringLiteral("0"));
        EXPECT_TRUE(f->Lszd3.isEmpty());
        EXPECT_TRUE(f->NewDoc);
        EXPECT_FALSE(f->Picture1->model().CanExit);
        EXPECT_EQ(field(*f, 11), QStringLiteral("5"));
        EXPECT_EQ(counters(), before);
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx] IN ('J21','J26','J29')")), QStringLiteral("1"));
        // Undoes what a case may have done to the database. The warehouse is deleted before it is
        // added, so it exists exactly once whether or not the case had removed it.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=False"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [cangkudingyi] WHERE [ckdm]='01'"));
        addWarehouse(QStringLiteral("01"));
    }
}

TEST_F(StockOutSaveTest, ADatabaseErrorInTheSaveShowsTheErrorBoxAndStoresNothing)
{
    auto f = filled(QStringLiteral("J26"));
    f->ChangeType = QStringLiteral("赠送");
    // With the table of change types gone, the check for a deleted type fails inside the database,
    // which is a different path from a refusal with a reason.
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE [kcbdlxb]"));
    const QString before = counters();
    env.dialogs().allowUnexpected(true);
    f->WhenClickSaveDate();
    ASSERT_EQ(env.dialogs().recorded().size(), 1);
    EXPECT_EQ(env.dialogs().recorded().first().icon, dialogs::vbCritical);
    // The user gets the program's error box, not the raw text of the database engine.
    EXPECT_FALSE(env.dialogs().recorded().first().text.contains(QStringLiteral("no such table")));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J26'")), QStringLiteral("0"));
    EXPECT_EQ(counters(), before);
    EXPECT_EQ(f->IDJnn, QStringLiteral("1"));
    EXPECT_FALSE(f->Picture1->model().CanExit);
}

TEST_F(StockOutSaveTest, TheNumberingCounterMovesOnKeepingItsWidth)
{
    // The counter keeps its leading zeros: 0009 becomes 0010. It grows when it has to, 99 to 100,
    // starts at 0001 when empty, and stays put at ten nines instead of running over.
    const std::pair<const char*, const char*> cases[] = {
        {"0009", "0010"}, {"99", "100"}, {"", "0001"}, {"9999999999", "9999999999"}};
    int n = 0;
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        auto f = filled(QStringLiteral("J21"));
        // The counter of a type is kept in jkhj of a row in the document table whose djlx is the
        // type followed by name. ddzz has to be set for the automatic numbering to be in force.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [ddzz]=True, [jkhj]='%1' WHERE [djlx]='J21name'").arg(QString::fromLatin1(before)));
        // The documents of earlier rounds stay stored, so each round needs a number of its own or
        // the save would be refused as a duplicate.
        f->Picture1->model().SetTextRect(2, QStringLiteral("N%1").arg(++n));
        f->WhenClickSaveDate();
        EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT [jkhj] FROM [jxcgczb] WHERE [djlx]='J21name'")), QString::fromLatin1(after));
    }
}

TEST_F(StockOutSaveTest, ARequisitionOfAGoodsInNoteClosesAfterItsFirstSave)
{
    document(QStringLiteral("J03"), QStringLiteral("RK1"), 5,
             {{QStringLiteral("fsrq"), QStringLiteral("2024-3-9")}, {QStringLiteral("cka"), QStringLiteral("01")},
              {QStringLiteral("jsra"), QStringLiteral("S1")}});
    line(QStringLiteral("J03"), QStringLiteral("RK1"), 1, {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("3")}});
    KvJxc::DocumentOpening how;
    how.action = QStringLiteral("增加出库");
    QVariantMap members = KvJxc::DocumentFormMembers(QStringLiteral("J21"), QStringLiteral("1"), how);
    members.insert(QStringLiteral("AddID"), QStringLiteral("5"));
    members.insert(QStringLiteral("AddDjlx"), QStringLiteral("J03"));
    auto f = open(QStringLiteral("KvJ21"), members);
    f->Picture1->LoseSetfocus();
    jxcsheet::JxcSheetModel& m = f->Picture1->model();
    // The copy leaves summary and department empty and the checks demand them, so they are filled
    // in here as the user would do.
    m.SetTextRect(6, QStringLiteral("直接出库"));
    m.SetTextRect(7, QStringLiteral("D1"));
    m.SetTextRect(8, QStringLiteral("生产部"));
    m.CanExit = false;
    f->WhenClickSaveDate();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(column(QStringLiteral("SELECT [hwdm] & '/' & [sl] FROM [jxcgcfb] WHERE [djlx]='J21'")), QStringList{QStringLiteral("A/3")});
    // An ordinary new document stays open and turns into the next one. This one was opened for a
    // single note, so it closes, and Accepted tells its opener that something was stored.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
}

TEST_F(StockOutSaveTest, ATransferStoresBothWarehousesAndLoadsThemBackUncosted)
{
    auto f = filled(QStringLiteral("J24"));
    f->Picture1->model().SetTextArray(1, 4, QStringLiteral("3.5"));
    f->Picture1->model().SetTextArray(1, 5, QStringLiteral("700"));
    f->WhenClickSaveDate();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
    // A transfer stores its issuing warehouse, field 3, in ckb and the receiving one, field 7, in
    // cka. On the other types field 3 belongs to cka, so the same column has a different meaning
    // by type. The department column stays empty.
    EXPECT_EQ(text(QStringLiteral("SELECT [ckb] & '/' & [cka] & '/' & [bm] FROM [jxcgczb] WHERE [djlx]='J24'")),
              QStringLiteral("01/02/"));
    EXPECT_EQ(column(QStringLiteral("SELECT [hwdm] & '/' & [sl] & '/' & [dj] & '/' & [je] FROM [jxcgcfb] WHERE [djlx]='J24'")),
              QStringList{QStringLiteral("A/2/3.5/7.00")});
    EXPECT_TRUE(field(*f, 3).isEmpty() && field(*f, 7).isEmpty());

    auto stored = openStored(QStringLiteral("J24"), 1);
    EXPECT_EQ(QStringList({field(*stored, 3), field(*stored, 4), field(*stored, 7), field(*stored, 8)}).join(u'/'),
              QStringLiteral("01/仓库01/02/仓库02"));
    // The save wrote the typed price and amount to dj and je. Loading shows the cost columns
    // danjia and qian, which nobody has filled yet, so the price is blank and the amount 000.
    EXPECT_EQ(lines(*stored), QStringList{QStringLiteral("A|货物A|2||000|")});
}

TEST_F(StockOutSaveTest, ATransferChecksTheBatchOnBothSides)
{
    // The batch must already be in the issuing warehouse at the document's point in the sequence,
    // and must not occur in the receiving one at all.
    const RefusalCase cases[] = {
        {"a batch that reached the issuing warehouse only later", "J24",
         [](JxcStockOutForm&) { receivedBatch(QStringLiteral("RK1"), QStringLiteral("01"), 50); },
         u"第1条分记录批次在调出仓内不存在，请重新输入！"},
        {"a batch ever received into the receiving warehouse", "J24",
         [](JxcStockOutForm&) {
             // Sequence number 0 makes the batch available in the issuing warehouse, so that check
             // passes. The receipt in warehouse 02 comes later than the document and still counts,
             // which sets this rule apart from the one for the issuing side.
             receivedBatch(QStringLiteral("RK1"), QStringLiteral("01"), 0);
             receivedBatch(QStringLiteral("RK2"), QStringLiteral("02"), 60);
         },
         u"第1条分记录批次在调入仓内已存在，请重新输入！"},
        {"both warehouses deleted meanwhile", "J24",
         [](JxcStockOutForm&) { mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [cangkudingyi]")); },
         u"调入仓库的代码已被其他用户修改，请重新输入！"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Receipts and warehouses are set up afresh for each case, since the cases before add
        // notes and may delete both warehouses.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgczb] WHERE [djlx]='J03'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [jxcgcfb] WHERE [djlx]='J03'"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [cangkudingyi]"));
        addWarehouse(QStringLiteral("01"));
        addWarehouse(QStringLiteral("02"));
        auto f = filled(QStringLiteral("J24"));
        jxcsheet::JxcSheetModel& m = f->Picture1->model();
        m.SetTextArray(1, 7, QStringLiteral("C"));
        m.SetTextArray(1, 6, QStringLiteral("7"));
        c.spoil(*f);
        env.dialogs().clear();
        env.dialogs().allowUnexpected(true);
        f->WhenClickSaveDate();
        // With both warehouses gone the message names the receiving one, so that side is checked
        // first.
        EXPECT_EQ(env.dialogs().texts(), QStringList{QString::fromUtf16(c.message)});
        EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J24'")), QStringLiteral("0"));
    }
}

TEST_F(StockOutSaveTest, APriceAdjustmentStoresAPriceForEveryWarehouseAndShowsThePostedDifferences)
{
    // Together with 01 and 02 this makes three warehouses, so the two goods below give six stored
    // lines.
    addWarehouse(QStringLiteral("03"));
    addSetting(QStringLiteral("营业外收入科目"), QStringLiteral("6301"));
    addSetting(QStringLiteral("营业外支出科目"), QStringLiteral("6711"));
    auto f = filled(QStringLiteral("J27"));
    jxcsheet::JxcSheetModel& m = f->Picture1->model();
    m.SetTextArray(2, 5, QStringLiteral("B"));
    m.SetTextArray(2, 0, QStringLiteral("货物B"));
    m.SetTextArray(2, 3, QStringLiteral("3"));
    f->WhenClickSaveDate();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
    // Each sheet line is written once per warehouse with the same sxh. In these lines sl holds the
    // warehouse code, not a quantity, hsdj counts the warehouses from 1, and dj is the new price.
    EXPECT_EQ(column(QStringLiteral("SELECT [sxh] & '/' & [hwdm] & '/' & [sl] & '/' & [hsdj] & '/' & [dj] FROM [jxcgcfb] "
                                    "WHERE [djlx]='J27' ORDER BY [sxh], [hsdj]")),
              QStringList({QStringLiteral("1/A/01/1/2.5"), QStringLiteral("1/A/02/2/2.5"), QStringLiteral("1/A/03/3/2.5"),
                           QStringLiteral("2/B/01/1/3"), QStringLiteral("2/B/02/2/3"), QStringLiteral("2/B/03/3/3")}));

    auto loaded = openStored(QStringLiteral("J27"), 1);
    // Loading folds the warehouse lines back into one row per goods: row 3 has no code, although
    // six lines are stored. Before posting the amounts are 000.
    EXPECT_EQ(QStringList({cell(*loaded, 1, 0), cell(*loaded, 1, 3), cell(*loaded, 1, 4), cell(*loaded, 2, 0),
                           cell(*loaded, 2, 3), cell(*loaded, 2, 4), cell(*loaded, 3, 5)})
                  .join(u'|'),
              QStringLiteral("货物A|2.5|000|货物B|3|000|"));
    // the posting writes each warehouse's revaluation difference
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [qian]='1.25' WHERE [djlx]='J27' AND [hwdm]='A'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgcfb] SET [qian]='-0.5' WHERE [djlx]='J27' AND [hwdm]='B'"));
    auto posted = openStored(QStringLiteral("J27"), 1);
    // The sheet shows the sum over the three warehouses in cents: 3 * 1.25 = 3.75 gives 375, and 3
    // * -0.5 = -1.5 gives -150.
    EXPECT_EQ(cell(*posted, 1, 4) + u'|' + cell(*posted, 2, 4), QStringLiteral("375|-150"));
}

TEST_F(StockOutSaveTest, AnAdjustmentNeedsBothSettlementAccountsAndANewOneStartsWithoutAnAccount)
{
    // One of the two accounts is set, so the save has to stop at the other.
    addSetting(QStringLiteral("营业外收入科目"), QStringLiteral("6301"));
    document(QStringLiteral("J27"), QStringLiteral("TJ0"), 1, {{QStringLiteral("KJKM"), QStringLiteral("6301")}});
    auto f = openStored(QStringLiteral("J27"), 1);
    EXPECT_EQ(f->J27_Kmdm, QStringLiteral("6301"));
    // Unlike J21, where moving on keeps the account, a new adjustment must start without the 6301
    // of the document before. The last check of the test confirms this on the stored row.
    f->WhenClickNext();
    ASSERT_TRUE(f->NewDoc);
    f->Picture1->LoseSetfocus();
    fillAdjustment(*f);
    f->Picture1->model().CanExit = false;
    env.dialogs().expectMsgBox(QStringLiteral("^请指定营业外支出科目！$"), dialogs::vbOK);
    // After the message the form opens the account window itself and tells it through a property
    // which setting is wanted. The handler stores the account as the user would.
    env.dialogs().expectModal(QStringLiteral("Kv_KuaiJiKeMu"), [](QDialog& dialog) {
        EXPECT_EQ(dialog.property("KjkmName").toString(), QStringLiteral("营业外支出科目"));
        addSetting(QStringLiteral("营业外支出科目"), QStringLiteral("6711"));
        return int(QDialog::Accepted);
    });
    f->WhenClickSaveDate(); // refused even though the account was set meanwhile
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J27'")), QStringLiteral("1"));
    // The menu entry opens the same window for the other account. It also passes the document
    // type, and the window must not be read-only, as this document is still being edited.
    env.dialogs().expectModal(QStringLiteral("Kv_KuaiJiKeMu"), [](QDialog& dialog) {
        EXPECT_EQ(dialog.property("KjkmName").toString(), QStringLiteral("营业外收入科目"));
        EXPECT_EQ(dialog.property("Djlx").toString(), QStringLiteral("J27"));
        EXPECT_FALSE(dialog.property("ReadOnly").toBool());
        return int(QDialog::Rejected);
    });
    f->MenuItem(QStringLiteral("营业外收入科目(&R)"))->trigger();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J27'")), QStringLiteral("1"));
    // Now both accounts exist, so the same unchanged sheet is stored.
    f->WhenClickSaveDate();
    EXPECT_EQ(text(QStringLiteral("SELECT [KJKM] & '/' & [HSXML] & '/' & [HSXMDM] FROM [jxcgczb] WHERE [djlx]='J27' AND [dh]='TJ1'")),
              QStringLiteral("//"));
}

// ---- Printing

TEST_F(StockOutSaveTest, PrintingCopiesTheSheetAsShownIntoTheBuffer)
{
    addAccount(QStringLiteral("5101"), QStringLiteral("制造费用"), {}, {{QStringLiteral("Fzhsxm"), QStringLiteral("部门")}});
    struct Case {
        const char* type;
        // Extra preparation for a type. May be empty, which is tested before the call.
        std::function<void(jxcsheet::JxcSheetModel&)> more;
        const char* columns;
        QStringList rows;
    };
    const Case cases[] = {
        {"J21",
         [](jxcsheet::JxcSheetModel& m) {
             m.SetTextRect(15, QStringLiteral("5101"));
             m.SetTextRect(16, QStringLiteral("制造费用"));
             m.SetLabChr(17, QStringLiteral("部门"));
             // The account has an auxiliary class, so the printed account name is joined from both
             // parts as 制造费用-生产部. Without one, as on J26, the plain account name is printed.
             m.SetTextRect(17, QStringLiteral("D1"));
             m.SetTextRect(18, QStringLiteral("生产部"));
         },
         "[kjkm] & '|' & [Kmmc] & '|' & [ckamc] & '|' & [bmmc]",
         {QStringLiteral("1|12.34|制造费用|制造费用-生产部|仓库01|生产部"), QStringLiteral("3||制造费用|制造费用-生产部|仓库01|生产部")}},
        {"J26", nullptr, "[fph] & '|' & [Kmmc]", {QStringLiteral("1|12.34|借出|生产成本"), QStringLiteral("3||借出|生产成本")}},
        {"J24", nullptr, "[ckbmc] & '|' & [ckamc] & '|' & [bmmc]",
         {QStringLiteral("1|12.34|仓库01|仓库02|"), QStringLiteral("3||仓库01|仓库02|")}},
        {"J27", nullptr, "[dj] & '|' & [sl]", {QStringLiteral("1|12.34|2.5|"), QStringLiteral("3||1|")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QString type = QString::fromLatin1(c.type);
        const bool adjustment = type == QStringLiteral("J27");
        if (adjustment) {
            addSetting(QStringLiteral("营业外收入科目"), QStringLiteral("6301"));
            addSetting(QStringLiteral("营业外支出科目"), QStringLiteral("6711"));
        }
        auto f = filled(type);
        jxcsheet::JxcSheetModel& m = f->Picture1->model();
        // The goods code column differs by type, 7 or 5, and is taken from the sheet so that one
        // loop serves all.
        const int code = m.Cols();
        m.SetTextArray(1, adjustment ? 4 : 5, QStringLiteral("1234"));
        m.SetTextArray(3, code, QStringLiteral("B"));
        m.SetTextArray(3, 0, QStringLiteral("货物B"));
        m.SetTextArray(3, 3, QStringLiteral("1"));
        // An amount of 0 has to be printed as a blank, while 1234 is printed as 12.34.
        m.SetTextArray(3, adjustment ? 4 : 5, QStringLiteral("0"));
        if (c.more)
            c.more(m);
        QStringList rows;
        // The buffer is read while the report window is open, when it holds exactly what would be
        // printed. sxh is text, so Val gives the numeric order.
        env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
            rows = column(QStringLiteral("SELECT [sxh] & '|' & [QIAN] & '|' & %1 FROM [jxcgcb_bak] ORDER BY Val([sxh])")
                              .arg(QString::fromLatin1(c.columns)));
            return int(QDialog::Rejected);
        });
        f->StartPrint();
        EXPECT_EQ(rows, c.rows);
        EXPECT_FALSE(f->Picture1->model().CanExit) << "printing saves nothing";
    }
}

TEST_F(StockOutSaveTest, ACheckThatFailsStopsThePrintBeforeTheBuffer)
{
    auto f = filled(QStringLiteral("J21"));
    // Takes away the summary, so the document check fails. Printing runs the same checks as saving
    // and must stop before it writes a row to the buffer.
    f->Picture1->model().SetTextRect(6, {});
    env.dialogs().expectMsgBox(QStringLiteral("^摘要不能为空！$"), dialogs::vbOK);
    f->StartPrint();
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgcb_bak]")), QStringLiteral("0"));
}

TEST_F(StockOutSaveTest, SaveAndPrintOfANewDocumentPrintsTheDocumentJustStored)
{
    auto f = filled(QStringLiteral("J21"));
    // A changed document is offered for saving before it is printed. Yes stores it, and the window
    // then moves on to the next new document.
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbYes);
    QStringList rows;
    env.dialogs().expectModal(QStringLiteral("Kv_Report"), [&](QDialog&) {
        rows = column(QStringLiteral("SELECT [id] & '|' & [dh] & '|' & [hwmc] & '|' & [sl] FROM [jxcgcb_bak]"));
        return int(QDialog::Rejected);
    });
    f->Print_Fp();
    // The print has to show the stored document with id 1, although the window itself already
    // stands at id 2. Reading the sheet after the save would print an empty form.
    EXPECT_EQ(rows, QStringList{QStringLiteral("1|LL1|货物A|2")});
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J21' AND [dh]='LL1'")), QStringLiteral("1"));
    EXPECT_EQ(f->IDJnn, QStringLiteral("2"));
}

} // namespace

// Text typed right after a department was chosen from its list with Enter goes into the summary the
// Enter leads to.
TEST_F(StockOutLookupTest, TypingAfterAChoiceFromAListIsKept)
{
    for (const char* type : {"J21", "J29"}) {
        SCOPED_TRACE(type);
        auto f = openNew(QString::fromLatin1(type));
        f->resize(900, 640);
        // Focus and simulated keys need a shown and active window, so this test cannot drive the
        // model alone as the others do.
        testsupport::showActive(f.get());
        jxcsheet::JxcSheet& sheet = *f->Picture1;
        const jxcsheet::JxcSheetModel& m = sheet.model();
        // The place of field 8 is worked out by the sheet's own layout function from its current
        // geometry, so the click still hits the field if the window size changes.
        const jxcsheet::Box box = jxcsheet::LayOutHeadBoxes(m.CredenceType(), sheet.geometryNow(), m.jxcEdition).field[8];
        QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(box.left + 4, box.top + box.height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), sheet.editBox());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("D"));
        ASSERT_FALSE(f->ListDm->isHidden());
        // Enter does two things here: it takes the highlighted department from the list and moves
        // the input on to the summary, field 6.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(m.inText);
        EXPECT_EQ(m.txtIndex, 6);
        // Keys go to whichever widget has the focus now. If choosing from the list had left the
        // focus there, these letters would be lost to the summary.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(m.TextRect(6), QStringLiteral("abc"));
        EXPECT_EQ(m.TextRect(7) + u'|' + m.TextRect(8), QStringLiteral("D1|生产部"));
        // Marks the sheet as unchanged, so no question about saving is due when the window goes
        // away.
        f->Picture1->model().CanExit = true;
    }
}

// An account stored from a document's own 科目 menu changes the voucher its save proposes: the stored
// document counts as changed (leaving asks), unless the window was closed without storing or the
// document is only viewed.
TEST_F(StockOutFormTest, AnAccountStoredFromTheDocumentsMenuMarksItChanged)
{
    const struct {
        const char* type;
        const char16_t* entry;
        const char16_t* setting;
        bool viewOnly;
        int answer;
    } cases[] = {{"J27", u"营业外收入科目(&R)", u"营业外收入科目", false, QDialog::Accepted},
                 {"J27", u"营业外支出科目(&C)", u"营业外支出科目", false, QDialog::Rejected},
                 {"J27", u"营业外收入科目(&R)", u"营业外收入科目", true, QDialog::Accepted},
                 {"J03", u"材料采购科目(&C)", u"材料采购科目", false, QDialog::Accepted},
                 {"J03", u"材料采购科目(&C)", u"材料采购科目", false, QDialog::Rejected}};
    qint64 id = 0;
    for (const auto& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(type.toStdString() + (c.viewOnly ? " viewed" : "") + (c.answer == QDialog::Accepted ? " stored" : " closed"));
        document(type, QStringLiteral("D%1").arg(++id), id);
        auto f = openStored(type, id, c.viewOnly);
        f->Picture1->model().CanExit = true;
        // Both flags start from the unchanged state, so what is found after the menu entry was
        // used comes from that entry alone.
        f->Picture1->model().CanAdd_Pz = false;
        QString handed;
        env.dialogs().expectModal(QStringLiteral("Kv_KuaiJiKeMu"), [&handed, &c](QDialog& window) {
            handed = window.property("KjkmName").toString();
            return c.answer;
        });
        QAction* entry = f->MenuItem(QString::fromUtf16(c.entry));
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        // The window must be opened for the setting named by the menu entry, whatever it is then
        // closed with.
        EXPECT_EQ(handed, QString::fromUtf16(c.setting));
        // An account counts as a change only if it was really stored and the document may be
        // edited. CanExit then drops to false and CanAdd_Pz rises to true, so the two always
        // mirror each other here.
        const bool changed = c.answer == QDialog::Accepted && !c.viewOnly;
        EXPECT_EQ(f->Picture1->model().CanExit, !changed);
        EXPECT_EQ(f->Picture1->model().CanAdd_Pz, changed);
        if (changed)
            env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbNo);
        // Closing succeeds in each case. For a changed document that is because the question was
        // answered with No; for the others no question may come up.
        EXPECT_TRUE(f->close());
        env.dialogs().clear();
    }
}
