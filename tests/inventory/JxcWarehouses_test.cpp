// Warehouses on a real book: what keeps one from being deleted or recoded, the layers a new warehouse
// gets in a started module, and the list as a picker.
#include "inventory/store/JxcWarehouses.h"

#include "InventoryBook.h"

#include <functional>
#include "core/LoadedRecord.h"
#include "core/mdlGlobal.h"
#include "inventory/masterdata/FrmSheZhiCfdd.h"
#include "inventory/masterdata/FrmSheZhiCfddadd.h"
#include "platform/dialogs/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using inventorytest::InventoryBookTest;
using JxcWarehouses::Warehouse;

// Each test runs on a book whose module was set up with 2024 and 1. The helpers write document and
// layer rows straight into the tables, so a test can give a warehouse any history without going
// through the module's own save code.
class WarehouseTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("1"));
    }
    // The two find globals outlive a test. A text left in gstrFindField would open the list of a
    // later test as a picker, so both are emptied here.
    void TearDown() override
    {
        mdlGlobal::gstrFindField.clear();
        mdlGlobal::gstrFindValue.clear();
        InventoryBookTest::TearDown();
    }
    // Writes a document header only, with the warehouse code in cka. The number is fixed at 1, so
    // rows of different cases differ by type and warehouse.
    static void document(const char* type, const QString& warehouse)
    {
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("1")},
                                                           {QStringLiteral("djlx"), QString::fromLatin1(type)},
                                                           {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")},
                                                           {QStringLiteral("cka"), warehouse}});
    }
    // One layer of goods A in month 3 with unit price 0. Quantity and amount are the caller's,
    // because the cases tell a zero layer from one that holds stock.
    static void layer(const QString& warehouse, const QString& sl, const QString& je)
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"),
                               {{QStringLiteral("chdm"), QStringLiteral("A")}, {QStringLiteral("ckdm"), warehouse},
                                {QStringLiteral("sl"), sl}, {QStringLiteral("dj"), QStringLiteral("0")},
                                {QStringLiteral("je"), je}, {QStringLiteral("fsrq"), QStringLiteral("3")}});
    }
};

// All cases run one after another on the same book, and their rows pile up. This works because
// each case has its own code: the third starts as W03 and is recoded to V03. Stock alone blocks
// deletion but not a new code, while a document blocks both.
TEST_F(WarehouseTest, WhatKeepsAWarehouseFromBeingDeletedOrRecoded)
{
    const struct {
        const char* what;
        std::function<void(const QString&)> fixture;
        // Expected answer of the usage query and, with it, whether Modify refuses a new code.
        bool keepsCode;
        // Expected refusal of Remove. It is true wherever keepsCode is, and also for layers or
        // opening stock that are not zero.
        bool keepsWarehouse;
    } cases[] = {
        {"nothing", [](const QString&) {}, false, false},
        {"zero layers and opening stock",
         [](const QString& w) {
             layer(w, QStringLiteral("0"), QStringLiteral("0"));
             addOpeningStock(QStringLiteral("A"), w, QStringLiteral("0"), QStringLiteral("0"));
         },
         false, false},
        {"a layer with stock", [](const QString& w) { layer(w, QStringLiteral("2"), QStringLiteral("8")); }, false, true},
        {"opening stock", [](const QString& w) { addOpeningStock(QStringLiteral("A"), w, QStringLiteral("0"), QStringLiteral("5")); }, false, true},
        {"a goods-in note", [](const QString& w) { document("J03", w); }, true, true},
        // Any document keeps the warehouse, an order or a payment too.
        {"a purchase order", [](const QString& w) { document("J01", w); }, true, true},
        {"a payment", [](const QString& w) { document("J06", w); }, true, true},
        {"a price adjustment line",
         [](const QString& w) {
             // This type names its warehouse in the sl column of a line, not in the header's cka.
             // No header is inserted, so the line by itself has to keep the warehouse.
             testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("dh"), QStringLiteral("1")},
                                                                {QStringLiteral("djlx"), QStringLiteral("J27")},
                                                                {QStringLiteral("sl"), w}});
         },
         true, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Padding to two digits gives W01, W02 and so on, which meets the rule that a code has
        // exactly three characters.
        QString code = QStringLiteral("W%1").arg(++n, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(JxcWarehouses::Add({code, QStringLiteral("仓库"), {}}), QString());
        c.fixture(code);
        EXPECT_EQ(JxcWarehouses::JXCPVQYWISHAPPEN(code), c.keepsCode) << c.what;
        // the save asks the stored rows whatever its window allowed when it opened
        const QString recoded = QStringLiteral("V%1").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(JxcWarehouses::Modify(code, {}, {recoded, QStringLiteral("仓库"), {}}),
                  c.keepsCode ? QStringLiteral("此仓库已有发生，不能修改仓库代码！") : QString())
            << c.what;
        // After a successful recode the warehouse exists only under the V code, so the deletion
        // has to ask for that one. For the layer with stock, V03 is still refused, because the
        // layer moved along with the code.
        if (!c.keepsCode)
            code = recoded;
        EXPECT_EQ(JxcWarehouses::Remove(code, {}), c.keepsWarehouse ? QStringLiteral("此仓库含有货物,不能被删除!") : QString())
            << c.what;
        const bool gone = !c.keepsWarehouse;
        // True only when neither a layer nor the warehouse row is left under the code. In the case
        // with zero layers this also proves that Remove takes the empty layer away with the
        // warehouse.
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxckcgcb] WHERE [ckdm]='%1'").arg(code)).toInt() == 0
                      && scalar(QStringLiteral("SELECT Count(*) FROM [cangkudingyi] WHERE [ckdm]='%1'").arg(code)).toInt() == 0,
                  gone)
            << c.what;
    }
}

TEST_F(WarehouseTest, RecodeCarriesTheNewCodeIntoLayersAndOpeningStock)
{
    JxcWarehouses::Add({QStringLiteral("001"), QStringLiteral("总库"), {}});
    JxcWarehouses::Add({QStringLiteral("002"), QStringLiteral("分库"), {}});
    layer(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("2"));
    addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("2"));
    // 002 belongs to the other warehouse, so the save is refused. The next call still finds 001,
    // which shows that the refusal left the record in place.
    EXPECT_EQ(JxcWarehouses::Modify(QStringLiteral("001"), {}, {QStringLiteral("002"), QStringLiteral("总库"), {}}),
              QStringLiteral("此仓库代码已存在,请重新输入!"));
    // A free code is accepted, and the same save also stores the new address.
    EXPECT_EQ(JxcWarehouses::Modify(QStringLiteral("001"), {}, {QStringLiteral("009"), QStringLiteral("总库"), QStringLiteral("东街")}),
              QString());
    // Comparing the whole column with a single entry shows that the row was renamed, with no
    // second row left under 001.
    EXPECT_EQ(column(QStringLiteral("SELECT [ckdm] FROM [jxckcgcb]")), QStringList{QStringLiteral("009")});
    EXPECT_EQ(column(QStringLiteral("SELECT [ckdm] FROM [jxckcyeb]")), QStringList{QStringLiteral("009")});
    EXPECT_EQ(JxcWarehouses::Find(QStringLiteral("009")).address, QStringLiteral("东街"));
    // Adding a code that exists is refused with a different wording from the one Modify uses, so
    // the two texts are not interchangeable.
    EXPECT_EQ(JxcWarehouses::Add({QStringLiteral("009"), QStringLiteral("又一个"), {}}),
              QStringLiteral("您输入的仓库代码已存在,请重新输入!"));
    EXPECT_EQ(JxcWarehouses::Add({QStringLiteral("09"), QStringLiteral("短"), {}}), QStringLiteral("仓库代码为三位,请重新输入!"));
}

// Only goods A, B and E (F01, F02 and F05) get layers, four months each, so 12 rows are expected.
// C and D get none, and neither does warehouse 001, which was added before the start.
TEST_F(WarehouseTest, ANewWarehouseGetsEmptyBatchesOnlyOnceTheModuleIsStarted)
{
    addItem(QStringLiteral("A"), QStringLiteral("F01"));
    addItem(QStringLiteral("B"), QStringLiteral("F02"));
    addItem(QStringLiteral("C"), QStringLiteral("F03"));
    addItem(QStringLiteral("D"), QStringLiteral("F04"));
    addItem(QStringLiteral("E"), QStringLiteral("F05"));
    JxcWarehouses::Add({QStringLiteral("001"), QStringLiteral("总库"), {}});
    EXPECT_TRUE(layers().isEmpty());

    // This flag is the only thing that changes between the two Add calls, so it alone decides
    // whether layers are created.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfqyjxc]=True"));
    JxcWarehouses::Add({QStringLiteral("002"), QStringLiteral("分库"), {}});
    QStringList expected;
    for (const char* month : {"3", "2", "1", "13"})
        for (const char* item : {"A", "B", "E"})
            expected << QStringLiteral("%1/002/0/0/0/0/%2").arg(QString::fromLatin1(item), QString::fromLatin1(month));
    // The loops build the list by month, but the comparison goes position by position. Sorted as
    // text, the rows stand by goods first, and month 13 comes between 1 and 2.
    expected.sort();
    EXPECT_EQ(layers(), expected);
}

TEST_F(WarehouseTest, ListPicksInPickerModeAndEditsOtherwise)
{
    JxcWarehouses::Add({QStringLiteral("002"), QStringLiteral("分库"), {}});
    JxcWarehouses::Add({QStringLiteral("001"), QStringLiteral("总库"), {}});
    // Has to be set before the form is built: a text here makes the list a picker, an empty one
    // makes it an editing list.
    mdlGlobal::gstrFindField = QStringLiteral("代码");
    {
        FrmSheZhiCfdd picker;
        // The form is never shown, so isVisible would be false in both modes. isHidden tells
        // whether the button itself was hidden.
        EXPECT_FALSE(picker.Command2->isHidden());
        ASSERT_EQ(picker.ListView1->count(), 2);
        // 002 was added first, so 001 in the top row shows that the list is ordered by code.
        EXPECT_TRUE(picker.ListView1->item(0)->text().startsWith(QStringLiteral("001 ")));
        EXPECT_TRUE(picker.ListView1->item(0)->text().endsWith(QStringLiteral("总库")));
        picker.selectCode(QStringLiteral("002"));
        picker.Choose();
        EXPECT_EQ(mdlGlobal::gstrFindValue, QStringLiteral("002"));
    }
    mdlGlobal::gstrFindField.clear();
    FrmSheZhiCfdd list;
    EXPECT_TRUE(list.Command2->isHidden());
    list.selectCode(QStringLiteral("001"));
    // The handler is registered before the activation, since it runs while the modal editor is
    // open and the activation returns only afterwards.
    env.dialogs().expectModal(QStringLiteral("FrmSheZhiCfddadd"), [](QDialog& dialog) {
        auto& editor = static_cast<FrmSheZhiCfddadd&>(dialog);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral(" 修改仓库"));
        EXPECT_TRUE(editor.Txtddbm->isEnabled());
        editor.Txtddmc->setText(QStringLiteral("主库"));
        EXPECT_TRUE(editor.OkClick());
        return int(QDialog::Accepted);
    });
    // Emitting the signal stands in for the user activating the row that selectCode made current.
    emit list.ListView1->itemActivated(list.ListView1->currentItem());
    EXPECT_EQ(JxcWarehouses::Find(QStringLiteral("001")).name, QStringLiteral("主库"));
    EXPECT_TRUE(list.ListView1->item(0)->text().endsWith(QStringLiteral("主库")));
}

TEST_F(WarehouseTest, EditorKeepsACodeThatADocumentNamesAndTheListAsksBeforeDeleting)
{
    JxcWarehouses::Add({QStringLiteral("001"), QStringLiteral("总库"), {}});
    document("J01", QStringLiteral("001"));
    FrmSheZhiCfdd list;
    FrmSheZhiCfddadd editor(&list, QStringLiteral("001"));
    // A purchase order is enough to lock the code box, although it brings no stock.
    EXPECT_FALSE(editor.Txtddbm->isEnabled());

    env.dialogs().expectMsgBox(QStringLiteral("^确定要删除此仓库吗\\?$"), dialogs::vbOK);
    // The user confirms, and the deletion is refused only after that, with the reason in the label
    // instead of a second box.
    list.DeleteClick();
    EXPECT_EQ(list.lblInfoError->text(), QStringLiteral("此仓库含有货物,不能被删除!"));
    EXPECT_EQ(list.ListView1->count(), 1);

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx]='J01'"));
    env.dialogs().expectMsgBox(QStringLiteral("^确定要删除此仓库吗\\?$"), dialogs::vbOK);
    list.DeleteClick();
    EXPECT_EQ(list.ListView1->count(), 0);
    // No answer is queued for this call: with an empty list the refusal comes without the
    // question.
    list.DeleteClick();
    EXPECT_EQ(list.lblInfoError->text(), QStringLiteral("当前无记录可删除!"));
}

// The code box says that a code has exactly three characters, and a shorter one typed is refused.
TEST_F(WarehouseTest, TheCodeHintAsksForExactlyThreeCharacters)
{
    FrmSheZhiCfdd list;
    // An empty code opens the editor for a new warehouse.
    FrmSheZhiCfddadd editor(&list, QString());
    editor.show();
    QStringList captions;
    for (const QLabel* label : editor.findChildren<QLabel*>())
        captions << label->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("3位"))) << captions.join(u',').toStdString();
    // The box accepts two characters; the length is judged only when the OK button is clicked.
    QTest::keyClicks(editor.Txtddbm, QStringLiteral("09"));
    QTest::keyClicks(editor.Txtddmc, QStringLiteral("Ku"));
    QTest::mouseClick(editor.CmdddOk, Qt::LeftButton);
    EXPECT_EQ(editor.lblInfoError->text(), QStringLiteral("仓库代码为三位,请重新输入!"));
}

// Two editors open on one warehouse: the second 确定 is refused with the message, the first's name stays,
// and the list that still shows the warehouse cannot delete it as shown.
TEST_F(WarehouseTest, TwoEditorsOfOneWarehouseKeepTheFirstSaveAndTellTheSecond)
{
    JxcWarehouses::Add({QStringLiteral("001"), QStringLiteral("总库"), {}, {}});
    FrmSheZhiCfdd list;
    FrmSheZhiCfddadd a(&list, QStringLiteral("001"));
    // Both editors are built before either saves, so both hold the record as it was first stored.
    FrmSheZhiCfddadd b(nullptr, QStringLiteral("001"));
    a.Txtddmc->setText(QStringLiteral("原料库"));
    QTest::mouseClick(a.CmdddOk, Qt::LeftButton);
    b.Txtdddz->setText(QStringLiteral("东街"));
    // The second editor changes only the address and the first changed only the name, yet the save
    // is refused: a change anywhere in the record counts, not just one in the same field.
    QTest::mouseClick(b.CmdddOk, Qt::LeftButton);
    EXPECT_EQ(b.lblInfoError->text(), loadedrecord::kChangedRecordMessage);
    EXPECT_EQ(text(QStringLiteral("SELECT [ckmc] & '|' & [ckdz] FROM [cangkudingyi]")), QStringLiteral("原料库|"));

    // Built after the first save, so it holds the new name. The update below then changes the
    // address behind its back.
    FrmSheZhiCfdd stale;
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cangkudingyi] SET [ckdz]='西街'"));
    env.dialogs().expectMsgBox(QStringLiteral("^确定要删除此仓库吗\\?$"), dialogs::vbOK);
    stale.DeleteClick();
    EXPECT_EQ(stale.lblInfoError->text(), loadedrecord::kChangedRecordMessage);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [cangkudingyi]")), QStringLiteral("1"));
}

} // namespace
