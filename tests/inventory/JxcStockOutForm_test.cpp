// The stock-out windows opened by name as the list window opens them: their frame, the opening
// members, loading a stored document, moving between documents, the change types and leaving.
#include "inventory/JxcStockOutForm.h"

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/JxcDocumentList.h"
#include "inventory/JxcSheet.h"
#include "inventory/KvJxc.h"
#include "platform/app/LoadedForm.h"
#include "platform/dialogs/Dialogs.h"

#include <QAction>
#include <functional>
#include <QLineEdit>
#include <QListWidget>

namespace {

using inventorytest::DocumentRowsTest;

class StockOutFormTest : public DocumentRowsTest {
protected:
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        mdlGlobal::gstrJxcReportKind.clear();
        setPeriod(2024, 3);
        addWarehouse(QStringLiteral("01"));
        addDepartment(QStringLiteral("D1"), QStringLiteral("生产部"));
        addStaff(QStringLiteral("S1"), QStringLiteral("李四"));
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
        if (!typed)
            return {};
        window.release();
        std::unique_ptr<JxcStockOutForm> owned(typed);
        EXPECT_TRUE(FormRegistry::SetMembers(*owned, members));
        owned->show();
        EXPECT_TRUE(app::IsLoaded(*owned));
        return owned;
    }
    static std::unique_ptr<JxcStockOutForm> openStored(const QString& djlx, qint64 id, bool viewOnly = false)
    {
        KvJxc::DocumentOpening how;
        how.openStored = true;
        how.viewOnly = viewOnly;
        return open(KvJxc::DocumentFormName(djlx), KvJxc::DocumentFormMembers(djlx, QString::number(id), how));
    }
    static std::unique_ptr<JxcStockOutForm> openNew(const QString& djlx)
    {
        KvJxc::DocumentOpening how;
        how.action = QStringLiteral("增加");
        return open(KvJxc::DocumentFormName(djlx),
                    KvJxc::DocumentFormMembers(djlx, QString::number(KvJxc::GetNextDocumentId(djlx)), how));
    }
    static QString cell(const JxcStockOutForm& f, int row, int col) { return f.Picture1->model().TextArray(row, col); }
    static QString field(const JxcStockOutForm& f, int index) { return f.Picture1->model().TextRect(index); }
    // The grid's lines as "code|name|quantity|price|amount|batch".
    static QStringList lines(const JxcStockOutForm& f)
    {
        QStringList out;
        const int cols = f.Picture1->model().Cols();
        for (int r = 1; r < jxcsheet::kRows && !cell(f, r, cols).isEmpty(); ++r)
            out << QStringList{cell(f, r, cols), cell(f, r, 0), cell(f, r, 3), cell(f, r, 4), cell(f, r, 5), cell(f, r, 6)}
                       .join(u'|');
        return out;
    }
};

// ---- Frame and opening

struct FrameCase {
    const char* form;
    int credenceType;
    int cols;
    const char* amountTitle; // the title of the amount column
};

TEST_F(StockOutFormTest, EachFormOpensByNameAsANewDocumentWithItsLayout)
{
    const FrameCase cases[] = {{"J21", 41, 7, "金额"}, {"J26", 46, 7, "金额"}, {"J29", 49, 7, "金额"},
                               {"J24", 44, 7, "金额"}, {"J27", 47, 5, "调价金额"}};
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.form);
        const QString djlx = QString::fromLatin1(c.form);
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
        EXPECT_TRUE(m.inText);
        EXPECT_EQ(m.txtIndex, 11);
        EXPECT_TRUE(f->gstrJxcAction.isEmpty());
        EXPECT_FALSE(f->Button(2)->isVisible());
        EXPECT_FALSE(f->MenuItem(QStringLiteral("修改(&E)"))->isVisible());
        EXPECT_EQ(f->Button(f->Djlx == QStringLiteral("J27") ? 15 : f->Djlx == QStringLiteral("J26") ? 19 : 17)->text(),
                  QStringLiteral("离开"));
    }
}

TEST_F(StockOutFormTest, TheListWindowOpensANewRequisitionModally)
{
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_进销存"));
    FormRegistry::SetMembers(*window, {{QStringLiteral("DocumentType"), QStringLiteral("J21")}});
    app::EnsureLoaded(*window);
    auto* list = qobject_cast<JxcDocumentList*>(window.get());
    ASSERT_TRUE(list);
    QString shownNumber, shownCaption, shownId;
    env.dialogs().expectModal(QStringLiteral("KvJ21"), [&](QDialog& form) {
        form.show();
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
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 10,
         {{QStringLiteral("hwdm"), QStringLiteral("B")}, {QStringLiteral("sl"), QStringLiteral("2.25")},
          {QStringLiteral("danjia"), QStringLiteral("3.5")}, {QStringLiteral("qian"), QStringLiteral("-3.2")}, {QStringLiteral("pc"), QVariant()}});
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 2,
         {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("1.500")},
          {QStringLiteral("danjia"), QStringLiteral("0.00")}, {QStringLiteral("qian"), QStringLiteral("12.5")},
          {QStringLiteral("pc"), 4}});
    line(QStringLiteral("J21"), QStringLiteral("LL1"), 9,
         {{QStringLiteral("hwdm"), QStringLiteral("A")}, {QStringLiteral("sl"), QStringLiteral("0")}, {QStringLiteral("pc"), QVariant()}});

    auto f = openStored(QStringLiteral("J21"), 1);
    const jxcsheet::JxcSheetModel& m = f->Picture1->model();
    EXPECT_FALSE(f->NewDoc);
    EXPECT_EQ(f->SmallId, QStringLiteral("7"));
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

TEST_F(StockOutFormTest, PostedOrReportedDocumentsOpenReadOnly)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1, {{QStringLiteral("gzbj"), true}});
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2);
    auto posted = openStored(QStringLiteral("J21"), 1);
    EXPECT_EQ(posted->windowTitle(), QStringLiteral("正在查看..."));
    EXPECT_TRUE(posted->ViewOnly);
    EXPECT_TRUE(posted->Picture1->model().Locked);
    EXPECT_FALSE(posted->MenuItem(QStringLiteral("存盘(&S)"))->isEnabled());
    EXPECT_FALSE(posted->Button(9)->isEnabled());
    EXPECT_TRUE(posted->Button(4)->isEnabled());
    EXPECT_TRUE(posted->MenuItem(QStringLiteral("打印(&P)"))->isEnabled());

    auto asked = openStored(QStringLiteral("J21"), 2, true);
    EXPECT_EQ(asked->windowTitle(), QStringLiteral("正在查看..."));

    mdlGlobal::gstrJxcReportKind = QStringLiteral("库存报表");
    auto reported = openStored(QStringLiteral("J21"), 2);
    EXPECT_EQ(reported->windowTitle(), QStringLiteral("正在查看..."));
}

TEST_F(StockOutFormTest, AnEmptyDepartmentAndTheChangeTypeOfAnOtherStockOut)
{
    document(QStringLiteral("J26"), QStringLiteral("CK1"), 1, {{QStringLiteral("fph"), QStringLiteral("赠送")}});
    auto f = openStored(QStringLiteral("J26"), 1);
    EXPECT_EQ(field(*f, 7), QString());
    EXPECT_EQ(field(*f, 8), QString());
    EXPECT_EQ(f->ChangeType, QStringLiteral("赠送"));
    EXPECT_EQ(f->Picture1->model().invoiceKind, QStringLiteral("变动类型:赠送"));
}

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
    how.action = QStringLiteral("增加出库");
    QVariantMap members = KvJxc::DocumentFormMembers(QStringLiteral("J21"), QStringLiteral("1"), how);
    members.insert(QStringLiteral("AddID"), QStringLiteral("5"));
    members.insert(QStringLiteral("AddDjlx"), QStringLiteral("J03"));
    auto f = open(QStringLiteral("KvJ21"), members);
    EXPECT_EQ(lines(*f), QStringList({QStringLiteral("B|货物B|3|||"), QStringLiteral("A|货物A|1|||2"),
                                      QStringLiteral("A|货物A|4|||3")}));
    const jxcsheet::JxcSheetModel& m = f->Picture1->model();
    EXPECT_EQ(QStringList({m.Label(1), m.Label(2), field(*f, 11), field(*f, 3), field(*f, 9), m.Label(4)}).join(u'/'),
              QStringLiteral("2024/3/9/01/S1/王五"));
    EXPECT_EQ(field(*f, 6) + field(*f, 7) + field(*f, 8) + field(*f, 15), QString());
    EXPECT_EQ(field(*f, 2), KvJxc::GetDefaultDocumentNo(QStringLiteral("J21")));
    EXPECT_TRUE(f->NewDoc);
}

// ---- Commands

TEST_F(StockOutFormTest, NavigationVisitsIdsInNumericOrderAcrossMonths)
{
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
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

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
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True"));
    auto f = openStored(QStringLiteral("J21"), 1);
    f->WhenClickNext();
    EXPECT_FALSE(f->NewDoc);
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL1"));
}

TEST_F(StockOutFormTest, UnsavedChangesAreAskedAboutBeforeLeavingTheDocument)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), 1);
    document(QStringLiteral("J21"), QStringLiteral("LL2"), 2);
    auto f = openStored(QStringLiteral("J21"), 2);
    f->Picture1->model().CanExit = false;
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    f->WhenClickFirst();
    EXPECT_EQ(field(*f, 2), QStringLiteral("LL2"));
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    f->WhenClickNext(); // past the last: a new document would drop the changes
    EXPECT_FALSE(f->NewDoc);
    env.dialogs().expectMsgBox(QStringLiteral("^数据已经改变，是否保存？$"), dialogs::vbCancel);
    EXPECT_FALSE(f->close());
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
    f->Picture1->SetTextArray(1, 7, QStringLiteral("A"));
    f->AddMingXi(); // the input is on the day field
    EXPECT_EQ(cell(*f, 1, 7), QStringLiteral("A"));
    EXPECT_TRUE(f->Picture1->model().CanExit);
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 3);
    f->AddMingXi();
    EXPECT_EQ(cell(*f, 2, 7), QStringLiteral("A"));
    EXPECT_FALSE(f->Picture1->model().CanExit);
    f->DelMingXi();
    EXPECT_EQ(cell(*f, 1, 7), QStringLiteral("A"));
}

TEST_F(StockOutFormTest, TheChangeTypeListStartsWithLentAndTakesTheChoice)
{
    auto f = openNew(QStringLiteral("J26"));
    f->ChooseLeiXing();
    ASSERT_TRUE(f->List1);
    ASSERT_GE(f->List1->count(), 1);
    EXPECT_EQ(f->List1->item(0)->text(), QStringLiteral("借出"));
    EXPECT_EQ(f->List1->currentItem()->text(), QStringLiteral("借出"));
    f->TakeLeiXing();
    EXPECT_EQ(f->Picture1->model().invoiceKind, QStringLiteral("变动类型:借出"));
    EXPECT_FALSE(f->List1->isVisibleTo(f.get()));
}

TEST_F(StockOutFormTest, AnUnknownWarehouseIsRefusedAsTheCursorLeavesIt)
{
    auto f = openNew(QStringLiteral("J21"));
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(4);
    f->Picture1->SetText(QStringLiteral("99"));
    env.dialogs().expectMsgBox(QStringLiteral("^仓库代码错误！$"), dialogs::vbOK);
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
    const std::pair<int, const char16_t*> fields[] = {{2, u"LL1"}, {3, u"01"}, {4, u"仓库01"}, {6, u"领料"}, {7, u"D1"},
                                                      {8, u"生产部"}, {9, u"S1"}, {10, u"李四"}, {11, u"5"}, {15, u"5001"},
                                                      {16, u"生产成本"}};
    for (const auto& [index, text] : fields)
        m.SetTextRect(index, QString::fromUtf16(text));
    m.SetTextArray(1, 7, QStringLiteral("A"));
    m.SetTextArray(1, 0, QStringLiteral("货物A"));
    m.SetTextArray(1, 3, QStringLiteral("2"));
}

struct OkCase {
    const char* name;
    std::function<void(jxcsheet::JxcSheetModel&)> spoil;
    const char16_t* message; // empty: passes
    int inputOn;             // 0: not moved
};

TEST_F(StockOutFormTest, DataIsOkRefusesTheFirstFaultWithItsMessage)
{
    addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    addAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"));
    auto date = [](const char* year, const char* month, const char* day) {
        return [=](jxcsheet::JxcSheetModel& m) {
            m.SetLabel(1, QString::fromLatin1(year));
            m.SetLabel(2, QString::fromLatin1(month));
            m.SetTextRect(11, QString::fromLatin1(day));
        };
    };
    const OkCase cases[] = {
        {"valid", [](jxcsheet::JxcSheetModel&) {}, u"", 0},
        {"a gap and a negative quantity",
         [](jxcsheet::JxcSheetModel& m) {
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
        {"no handler", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(10, {}); }, u"经手人不能为空！", 10},
        {"no account while joined", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(15, {}); }, u"会计科目", 16},
        {"a parent account", [](jxcsheet::JxcSheetModel& m) { m.SetTextRect(15, QStringLiteral("1002")); }, u"1002", 16},
    };
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=True"));
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = openNew(QStringLiteral("J21"));
        f->Picture1->LoseSetfocus();
        fillValid(*f);
        c.spoil(f->Picture1->model());
        env.dialogs().clear();
        env.dialogs().allowUnexpected(true);
        const bool ok = f->DataIsOk();
        const QString expected = QString::fromUtf16(c.message);
        EXPECT_EQ(ok, expected.isEmpty());
        if (expected.isEmpty()) {
            EXPECT_TRUE(env.dialogs().texts().isEmpty()) << env.dialogs().texts().join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(env.dialogs().texts().size(), 1) << env.dialogs().texts().join(u'|').toStdString();
        EXPECT_TRUE(env.dialogs().texts().first().contains(expected)) << env.dialogs().texts().first().toStdString();
        if (c.inputOn) {
            EXPECT_TRUE(f->Picture1->model().inText);
            EXPECT_EQ(f->Picture1->model().txtIndex, c.inputOn);
        }
    }
}

// ---- Stock view

TEST_F(StockOutFormTest, TheStockBoundCountsTheDocumentsOfTheDocumentsOwnMonth)
{
    auto fresh = openNew(QStringLiteral("J21"));
    EXPECT_EQ(fresh->StockBound(), 1);
    document(QStringLiteral("J26"), QStringLiteral("CK1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2023-3-20")}, {QStringLiteral("smallid"), 40}});
    document(QStringLiteral("J02"), QStringLiteral("CG1"), 1, {{QStringLiteral("fsrq"), QStringLiteral("2024-3-20")}, {QStringLiteral("smallid"), 50}});
    EXPECT_EQ(fresh->StockBound(), 1); // last year's March and an order do not count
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
        int n, h, t, key;
        std::optional<Place> after;
    };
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
    f->ListDm->addItems({QStringLiteral("001-钢材"), QStringLiteral("002-铜材"), QStringLiteral("003-铝材")});
    f->ListDm->show();
    f->InputKeyDown(38, 0);
    EXPECT_EQ(f->ListDm->currentRow(), 2);
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("003"));
    EXPECT_FALSE(f->Picture1->model().IsRight); // the cursor stays while the list is open
    f->InputKeyDown(40, 1);                      // Shift+Down leaves the list
    EXPECT_EQ(f->ListDm->currentRow(), 2);
    f->ListDm->setCurrentRow(-1);
    f->InputKeyDown(40, 0);
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("001"));
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(6);
    f->ListDm->clear();
    f->ListDm->addItem(QStringLiteral("领用-车间"));
    f->InputKeyDown(40, 0);
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("领用-车间")); // a phrase goes in whole
}

TEST_F(StockOutFormTest, KeysRefusedAndCellLimitsByPosition)
{
    auto f = openNew(QStringLiteral("J21"));
    jxcsheet::JxcSheetModel& m = f->Picture1->model();
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(2);
    f->InputKeyDown(219, 0);
    EXPECT_FALSE(m.Locked) << "[ in the number";
    f->Picture1->LoseSetfocus();
    f->Picture1->InTxtRect(16);
    f->InputKeyDown(219, 0);
    EXPECT_TRUE(m.Locked) << "[ in the account";
    f->InputKeyDown(220, 1);
    EXPECT_TRUE(m.Locked) << "| in the account";
    f->InputKeyDown(65, 0);
    EXPECT_FALSE(m.Locked);
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 4);
    f->InputKeyDown(65, 0);
    EXPECT_TRUE(m.Locked) << "the unit price of a requisition";
    f->Picture1->LoseSetfocus();
    f->Picture1->LocateCell(1, 0);
    f->InputKeyDown(65, 0);
    EXPECT_EQ(f->Picture1->editBox()->maxLength(), 10);

    auto adjustment = openNew(QStringLiteral("J27"));
    adjustment->Picture1->LoseSetfocus();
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
        return !list->isHidden() && list->currentItem() ? list->currentItem()->text() : QString();
    }
};

TEST_F(StockOutLookupTest, TheSecondCharacterOnlyMovesTheHighlight)
{
    goods(QStringLiteral("001"), QStringLiteral("钢材"), QStringLiteral("GC"));
    goods(QStringLiteral("011"), QStringLiteral("铜材"), QStringLiteral("TC"));
    goods(QStringLiteral("105"), QStringLiteral("铝材"), QStringLiteral("LC"));
    auto f = openNew(QStringLiteral("J21"));
    typeIn(*f, 1, 0, QStringLiteral("1"));
    EXPECT_EQ(highlighted(f->ListDm), QStringLiteral("105-铝材"));
    goods(QStringLiteral("100"), QStringLiteral("锌材"), QStringLiteral("XC")); // a new query would list it
    typeIn(*f, 1, 0, QStringLiteral("10"));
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
    goods(QStringLiteral("1"), QStringLiteral("1号钢"), QStringLiteral("1HG"));
    addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
    auto f = openNew(QStringLiteral("J21"));
    typeIn(*f, 1, 0, QStringLiteral("1"));
    EXPECT_EQ(JxcStockOutForm::ListLeft(f->ListDm), 200);
    EXPECT_EQ(JxcStockOutForm::ListLeft(f->ListZjm), 3300);
    EXPECT_EQ(JxcStockOutForm::ListLeft(f->ListMc), 6400);
    EXPECT_FALSE(f->ListZjm->isHidden());
    typeIn(*f, 1, 3, QStringLiteral("1")); // the quantity hides only the code list
    EXPECT_TRUE(f->ListDm->isHidden());
    EXPECT_FALSE(f->ListZjm->isHidden());
    f->ListNoVisble();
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
    env.dialogs().allowUnexpected(true);
    for (const char* typed : {"*", "'", "[", "?"}) {
        typeIn(*f, 1, 0, QString::fromLatin1(typed));
        EXPECT_TRUE(f->ListDm->isHidden()) << typed;
    }
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
}

TEST_F(StockOutLookupTest, ChoosingWritesTheCodeOrTheWholePhrase)
{
    auto f = openNew(QStringLiteral("J21"));
    const struct {
        int field;
        QListWidget* list;
        const char16_t* entry;
        const char16_t* written;
    } cases[] = {{4, f->ListDm, u"001-钢材", u"001"}, {4, f->ListZjm, u"GC-001-钢材", u"001"}, {4, f->ListMc, u"001-钢材", u"001"},
                 {6, f->ListDm, u"领用-车间", u"领用-车间"}};
    for (const auto& c : cases) {
        typeInField(*f, c.field, {});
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
        mdlGlobal::gstrFindValue = QStringLiteral("01");
        return int(QDialog::Accepted);
    });
    f->FindClick();
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("01"));
    EXPECT_FALSE(f->Picture1->model().CanExit);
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
    env.dialogs().expectModal(QStringLiteral("Kv_ZhaiYao"), [](QDialog&) { return int(QDialog::Rejected); });
    f->FindClick();
    EXPECT_EQ(f->Picture1->Text(), QStringLiteral("领料"));
    EXPECT_TRUE(f->Picture1->model().CanExit);
}

TEST_F(StockOutLookupTest, TheFindPictureOnTheDateOnlyHidesTheLists)
{
    auto f = openNew(QStringLiteral("J21"));
    mdlGlobal::gstrPickCaller = QStringLiteral("凭证");
    f->ListDm->show();
    f->FindClick(); // the input is on the day
    EXPECT_TRUE(f->ListDm->isHidden());
    EXPECT_EQ(mdlGlobal::gstrPickCaller, QStringLiteral("凭证"));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());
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
        m.Locked = false;
        f->PaperKeyDown(65, 0); // a letter is no amount key
        EXPECT_FALSE(m.Locked);
        for (int key : {49, 97, 189, 46, 8}) {
            m.Locked = false;
            f->PaperKeyDown(key, 0);
            EXPECT_TRUE(m.Locked) << key;
        }
    }
}

} // namespace
