// The item editor's save checks, its cost-layer work on insert and update, and the item list's delete and
// picker roles.
#include "inventory/FrmSheZhiChDmAdd.h"
#include "inventory/FrmSheZhiChdm.h"
#include "inventory/JxcItems.h"
#include "inventory/JxcLayers.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

namespace {

using inventorytest::InventoryBookTest;

class ItemTest : public InventoryBookTest {
protected:
    static void startModule(const QString& year, const QString& month)
    {
        setUpModule(year, month);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfqyjxc]=True, [sfjhzw]=False"));
    }
    static JxcItems::Item item(const QString& code, const QString& method = QStringLiteral("F04"))
    {
        JxcItems::Item i;
        i.chdm = code;
        i.chmc = QStringLiteral("货物") + code;
        i.chlb = QStringLiteral("01");
        i.chjldw = QStringLiteral("个");
        i.chjjfs = method;
        return i;
    }
    static QStringList monthRows(const QString& pattern)
    {
        QStringList out;
        for (const char* month : {"3", "2", "1", "13"})
            out << pattern.arg(QString::fromLatin1(month));
        return out;
    }
};

// An item no document uses, valued by the moving average, becomes first-in first-out in March of a
// module started in January: months 3, 2, 1 and 13 get its opening stock as batch "1" and an empty batch
// in the other warehouse; changing it back leaves only average layers.
TEST_F(ItemTest, MethodChangeThroughTheEditorRebuildsTheLayers)
{
    startModule(QStringLiteral("2024"), QStringLiteral("1"));
    setPeriod(2024, 3);
    addWarehouse(QStringLiteral("001"));
    addWarehouse(QStringLiteral("002"));
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("4"), QStringLiteral("10"));
    JxcLayers::DelDateGcb(QStringLiteral("A"));

    const auto changeTo = [](int position) {
        FrmSheZhiChDmAdd editor(nullptr, QStringLiteral("A"));
        editor.Comch->setCurrentIndex(position);
        ASSERT_TRUE(editor.CmdChok1_Click()) << editor.lblInfoError->text().toStdString();
    };
    changeTo(0);
    EXPECT_EQ(text(QStringLiteral("SELECT [chjjfs] FROM [cunhuodaima] WHERE [chdm]='A'")), QStringLiteral("F01"));
    QStringList batches = monthRows(QStringLiteral("A/001/4/2.5/10/1/%1")) + monthRows(QStringLiteral("A/002/0/0/0/0/%1"));
    batches.sort();
    EXPECT_EQ(layers(), batches);

    changeTo(3);
    QStringList averages = monthRows(QStringLiteral("A/001/4/2.5/10//%1"));
    averages.sort();
    EXPECT_EQ(layers(), averages);
}

TEST_F(ItemTest, NewBatchItemGetsEmptyLayersAndNewAverageItemNone)
{
    startModule(QStringLiteral("2024"), QStringLiteral("1"));
    setPeriod(2024, 2);
    addWarehouse(QStringLiteral("001"));
    ASSERT_TRUE(JxcItems::Save(item(QStringLiteral("B"), QStringLiteral("F05")), {}, {}).isEmpty());
    ASSERT_TRUE(JxcItems::Save(item(QStringLiteral("C"), QStringLiteral("F03")), {}, {}).isEmpty());
    EXPECT_EQ(layers(), (QStringList{QStringLiteral("B/001/0/0/0/0/1"), QStringLiteral("B/001/0/0/0/0/13"),
                                     QStringLiteral("B/001/0/0/0/0/2")}));
}

TEST_F(ItemTest, CodeChangeRenamesOpeningStockAndLayers)
{
    startModule(QStringLiteral("2024"), QStringLiteral("1"));
    addWarehouse(QStringLiteral("001"));
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("6"));
    JxcLayers::DelDateGcb(QStringLiteral("A"));
    ASSERT_TRUE(JxcItems::Save(item(QStringLiteral("A2")), QStringLiteral("A"), QStringLiteral("F04")).isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT [chdm] FROM [jxckcgcb]")), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] FROM [jxckcyeb]")), QStringList{QStringLiteral("A2")});
    EXPECT_FALSE(JxcItems::Exists(QStringLiteral("A")));
}

TEST_F(ItemTest, SaveChecksRefuseInOrderAndWriteNothing)
{
    setUpModule();
    addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
    addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
    addAccount(QStringLiteral("600101"), QStringLiteral("甲"), QStringLiteral("6001"));
    addItem(QStringLiteral("X"), QStringLiteral("F04"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chzjm]='HW'"));
    const auto linked = [](bool on) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=%1").arg(on ? QStringLiteral("True") : QStringLiteral("False")));
    };
    const struct {
        const char* what;
        bool linkedLedger;
        std::function<void(JxcItems::Item&)> change;
        const char* message;
    } cases[] = {
        {"empty code", false, [](auto& i) { i.chdm.clear(); }, "请输入存货代码！"},
        {"no category", false, [](auto& i) { i.chlb.clear(); }, "请选择货品的所属类别！"},
        {"empty name", false, [](auto& i) { i.chmc.clear(); }, "请输入存货名称！"},
        {"empty unit", false, [](auto& i) { i.chjldw.clear(); }, "请输入计量单位!"},
        {"minimum above maximum", false, [](auto& i) { i.chzdkc = QStringLiteral("5"); }, "最高库存不能低于最低库存!"},
        {"minimum above maximum, separators", false,
         [](auto& i) { i.chzdkc = QStringLiteral("1,500"); i.chzgkc = QStringLiteral("200"); }, "最高库存不能低于最低库存!"},
        {"parent stock account", false, [](auto& i) { i.chlbdykm = QStringLiteral("6001"); },
         "您输入的存货成本科目的代码错误或为非明细科目,请重新输入!"},
        {"unknown stock account", false, [](auto& i) { i.chlbdykm = QStringLiteral("9999"); },
         "您输入的存货成本科目的代码错误或为非明细科目,请重新输入!"},
        {"linked without stock account", true, [](auto&) {}, "请您输入存货成本科目"},
        {"linked for sale without revenue account", true,
         [](auto& i) { i.chlbdykm = QStringLiteral("1405"); i.chsfxs = true; }, "请您输入销售收入科目"},
        {"same name, model and unit", false, [](auto& i) { i.chmc = QStringLiteral("货物X"); },
         "您输入的存货名称、规格型号、计量单位与现有存货完全相同，请重新输入！"},
        {"existing code", false, [](auto& i) { i.chdm = QStringLiteral("x"); }, "您输入的存货代码已存在,请重新输入!"},
        {"existing mnemonic", false, [](auto& i) { i.chzjm = QStringLiteral("HW"); }, "您输入的助记码已存在,请重新输入!"},
    };
    for (const auto& c : cases) {
        linked(c.linkedLedger);
        JxcItems::Item i = item(QStringLiteral("N"));
        c.change(i);
        EXPECT_EQ(JxcItems::Save(i, {}, {}).message, QString::fromUtf8(c.message)) << c.what;
    }
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] FROM [cunhuodaima]")), QStringList{QStringLiteral("X")});
}

TEST_F(ItemTest, SaveAcceptsWhatTheChecksAllow)
{
    setUpModule();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=False"));
    addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
    addItem(QStringLiteral("X"), QStringLiteral("F04"));
    JxcItems::Item same = item(QStringLiteral("N"));
    same.chmc = QStringLiteral("货物X");
    same.chggxh = QStringLiteral("大号"); // another model (规格型号) makes another item
    same.chzdkc = same.chzgkc = QStringLiteral("5");
    EXPECT_TRUE(JxcItems::Save(same, {}, {}).isEmpty());
    JxcItems::Item noAccount = item(QStringLiteral("M"));
    EXPECT_TRUE(JxcItems::Save(noAccount, {}, {}).isEmpty());
    // Keeping its own name and mnemonic is no clash for the item being modified.
    JxcItems::Item self = JxcItems::Find(QStringLiteral("X"));
    self.chlbdykm = QStringLiteral("1405");
    EXPECT_TRUE(JxcItems::Save(self, QStringLiteral("X"), QStringLiteral("F04")).isEmpty());
    EXPECT_EQ(JxcItems::Find(QStringLiteral("X")).chlbdykm, QStringLiteral("1405"));
}

TEST_F(ItemTest, DeleteTakesOnlyUnusedItemsWithTheirRows)
{
    setUpModule();
    addWarehouse(QStringLiteral("001"));
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    addItem(QStringLiteral("B"), QStringLiteral("F04"));
    addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("0"), QStringLiteral("0"));
    addOpeningStock(QStringLiteral("B"), QStringLiteral("001"), QStringLiteral("0"), QStringLiteral("3"));
    EXPECT_TRUE(JxcItems::Remove(QStringLiteral("A")).isEmpty());
    EXPECT_EQ(JxcItems::Remove(QStringLiteral("B")), QStringLiteral("此货物已有发生，不能被删除！"));
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] FROM [jxckcyeb]")), QStringList{QStringLiteral("B")});
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] FROM [cunhuodaima]")), QStringList{QStringLiteral("B")});
}

TEST_F(ItemTest, SalesPickerListsOnlyItemsForSaleAndCloseReturnsNothing)
{
    setUpModule();
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    addItem(QStringLiteral("B"), QStringLiteral("F04"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chsfxs]=True WHERE [chdm]='B'"));
    mdlGlobal::gstrFindField = QStringLiteral("销售代码");
    FrmSheZhiChdm picker;
    ASSERT_EQ(picker.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(picker.ListView1->topLevelItem(0)->text(0), QStringLiteral("B"));
    picker.Choose();
    EXPECT_EQ(mdlGlobal::gstrFindValue, QStringLiteral("B"));
    picker.Command1->click();
    EXPECT_TRUE(mdlGlobal::gstrFindValue.isEmpty());
    mdlGlobal::gstrFindField.clear();
}

} // namespace
