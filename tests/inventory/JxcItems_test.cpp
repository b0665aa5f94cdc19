// The item editor's save checks, its cost-layer work on insert and update, and the item list's delete and
// picker roles.
#include "inventory/masterdata/FrmSheZhiChDmAdd.h"
#include "inventory/masterdata/FrmSheZhiChdm.h"
#include "inventory/store/JxcItems.h"
#include "inventory/store/JxcLayers.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVariantMap>
#include <functional>

namespace {

using inventorytest::InventoryBookTest;

// Gives each test a category "01" that has no sub-category, because a save refuses an item whose
// category is missing or is a parent. The helpers build on it: startModule sets the module flags,
// item gives an item that passes the checks, and monthRows spells out expected layers.
class ItemTest : public InventoryBookTest {
protected:
    // The detail category the items below belong to.
    void SetUp() override
    {
        // The base class goes first, since the category is written to the book it prepares.
        InventoryBookTest::SetUp();
        addCategory(QStringLiteral("01"), QStringLiteral("原料"));
    }
    // Sets the module up from the given month with the ledger link (sfjhzw) off. With the link on,
    // a save demands a stock account, which the plain items of these tests do not have. The update
    // comes after setUpModule because it changes the row already there and adds none.
    static void startModule(const QString& year, const QString& month)
    {
        setUpModule(year, month);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfqyjxc]=True, [sfjhzw]=False"));
    }
    // Builds the smallest item that a save accepts while the ledger is not linked: code, name,
    // category, unit and method. The name contains the code, so two items made here do not clash
    // on name, model and unit unless a test makes them.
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
    // Repeats one expected layer for months 3, 2, 1 and 13 by filling the month into the pattern's
    // %1. The result is not in text order, where 13 comes before 2, so callers sort it before they
    // compare it with layers().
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
    // The period lies two months after the start, so the rebuild has to reach back over months 2
    // and 1 and not just the current one.
    setPeriod(2024, 3);
    addWarehouse(QStringLiteral("001"));
    addWarehouse(QStringLiteral("002"));
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("4"), QStringLiteral("10"));
    JxcLayers::DelDateGcb(QStringLiteral("A"));

    // Opens a new editor for each change, so the second one loads the method that the first one
    // stored. An ASSERT inside a lambda leaves only the lambda, so after a refused save the test
    // still runs on to the comparisons.
    const auto changeTo = [](int position) {
        FrmSheZhiChDmAdd editor(nullptr, QStringLiteral("A"));
        editor.Comch->setCurrentIndex(position);
        ASSERT_TRUE(editor.CmdChok1_Click()) << editor.lblInfoError->text().toStdString();
    };
    changeTo(0);
    EXPECT_EQ(text(QStringLiteral("SELECT [chjjfs] FROM [cunhuodaima] WHERE [chdm]='A'")), QStringLiteral("F01"));
    // A layer reads code, warehouse, quantity, price, amount, batch, month. The opening stock of 4
    // for 10 gives a price of 2.5. Two warehouses over four months make eight rows, and the empty
    // ones carry batch "0".
    QStringList batches = monthRows(QStringLiteral("A/001/4/2.5/10/1/%1")) + monthRows(QStringLiteral("A/002/0/0/0/0/%1"));
    batches.sort();
    EXPECT_EQ(layers(), batches);

    changeTo(3);
    // The batch is now empty, and warehouse 002 has no rows at all: the average method keeps no
    // empty layers, so the eight rows must shrink to four.
    QStringList averages = monthRows(QStringLiteral("A/001/4/2.5/10//%1"));
    averages.sort();
    EXPECT_EQ(layers(), averages);
}

TEST_F(ItemTest, NewBatchItemGetsEmptyLayersAndNewAverageItemNone)
{
    startModule(QStringLiteral("2024"), QStringLiteral("1"));
    setPeriod(2024, 2);
    addWarehouse(QStringLiteral("001"));
    // An empty old code and old method tell Save that the item is new. The two items differ in
    // method, F05 for the batch item and F03 for the average one.
    ASSERT_TRUE(JxcItems::Save(item(QStringLiteral("B"), QStringLiteral("F05")), {}, {}, nullptr).isEmpty());
    ASSERT_TRUE(JxcItems::Save(item(QStringLiteral("C"), QStringLiteral("F03")), {}, {}, nullptr).isEmpty());
    // layers() covers all items, so the lack of any row for C is checked here too. With the start
    // in month 1 and the period in month 2, B gets months 1, 2 and 13, listed in text order.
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
    // The third argument is the method the item had before. It equals the new one, so this save
    // changes the code without a change of method.
    ASSERT_TRUE(JxcItems::Save(item(QStringLiteral("A2")), QStringLiteral("A"), QStringLiteral("F04"), nullptr).isEmpty());
    // DISTINCT folds the monthly layers into one value. A single layer left under the old code
    // would add "A" to the list and fail the comparison.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT [chdm] FROM [jxckcgcb]")), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] FROM [jxckcyeb]")), QStringList{QStringLiteral("A2")});
    EXPECT_FALSE(JxcItems::Exists(QStringLiteral("A")));
}

TEST_F(ItemTest, SaveChecksRefuseInOrderAndWriteNothing)
{
    setUpModule();
    addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
    addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
    // This child account turns 6001 into a parent, which the parent stock account case relies on
    // to be refused.
    addAccount(QStringLiteral("600101"), QStringLiteral("甲"), QStringLiteral("6001"));
    addItem(QStringLiteral("X"), QStringLiteral("F04"));
    // X is the only item at this point, so the update without a WHERE gives the mnemonic to X
    // alone.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chzjm]='HW'"));
    addCategory(QStringLiteral("02"), QStringLiteral("成品"));
    // The sub-category makes "02" a parent, so an item can no longer be put directly into it.
    testsupport::InsertRow(QStringLiteral("cunhuoleibie"), {{QStringLiteral("chlbdm"), QStringLiteral("0201")}, {QStringLiteral("chlbmc"), QStringLiteral("甲")},
                                                            {QStringLiteral("chlbsjbm"), QStringLiteral("02")}, {QStringLiteral("chlbdykm"), QString()}});
    // Turns the ledger link on or off for a case. It decides whether a missing account is refused
    // or accepted.
    const auto linked = [](bool on) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=%1").arg(on ? QStringLiteral("True") : QStringLiteral("False")));
    };
    // Each change breaks one rule of an otherwise acceptable item, so the message shows which
    // check answered. A minimum of 5 with no maximum is refused, so an empty maximum does not mean
    // unlimited. "1,500" against "200" must be read as 1500: compared as text, or cut at the comma
    // to 1, it would pass. The code "x" clashes with the stored X, so codes are compared without
    // regard to letter case.
    const struct {
        const char* what;
        bool linkedLedger;
        std::function<void(JxcItems::Item&)> change;
        const char* message;
    } cases[] = {
        {"empty code", false, [](auto& i) { i.chdm.clear(); }, "请输入存货代码！"},
        {"no category", false, [](auto& i) { i.chlb.clear(); }, "请选择货品的所属类别！"},
        {"category deleted since it was chosen", false, [](auto& i) { i.chlb = QStringLiteral("09"); }, "所选类别已被其他用户删除，请重新选择！"},
        {"category given a sub-category since", false, [](auto& i) { i.chlb = QStringLiteral("02"); }, "您选择的类别为非明细类别，请重新选择！"},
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
        EXPECT_EQ(JxcItems::Save(i, {}, {}, nullptr).message, QString::fromUtf8(c.message)) << c.what;
    }
    // The whole table is read after all the cases, so a refused save that had still written its
    // item would show up beside X.
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] FROM [cunhuodaima]")), QStringList{QStringLiteral("X")});
}

// Each account must have a valid item of its class, be postable as such and not be a fixed-asset account.
TEST_F(ItemTest, AccountsAreCheckedWithTheirAuxiliaryItems)
{
    setUpModule();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=False"));
    // The extra column ties an account to the customer class, so it needs a customer code next to
    // it as its item.
    const QVariantMap byCustomer{{QStringLiteral("fzhsxm"), QStringLiteral("客户")}};
    addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
    addAccount(QStringLiteral("1406"), QStringLiteral("发出商品"), {}, byCustomer);
    // This account names a class that the book does not list. The refusal must then point at the
    // account and not at the item typed beside it.
    addAccount(QStringLiteral("1407"), QStringLiteral("委托加工"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("工程")}});
    addAccount(QStringLiteral("1601"), QStringLiteral("固定资产"), {}, {{QStringLiteral("kmxz"), QStringLiteral("固定资产")}});
    addAccount(QStringLiteral("1602"), QStringLiteral("累计折旧"), {}, {{QStringLiteral("kmxz"), QStringLiteral("累计折旧")}});
    addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
    addAccount(QStringLiteral("6401"), QStringLiteral("主营业务成本"));
    addCustomer(QStringLiteral("C01"), QStringLiteral("甲公司"));
    addCustomer(QStringLiteral("C02"), QStringLiteral("乙公司"));
    // Only C01 gets a sub-account under 1406. C02 is a valid customer as well, but it has nothing
    // to post to, which separates the check of the item from the check of the account.
    addSubAccount(QStringLiteral("1406"), QStringLiteral("发出商品"), QStringLiteral("C01"), QStringLiteral("甲公司"),
                  QStringLiteral("客户"));
    // Fills the three sales accounts with postable ones, so a case that replaces one of them has
    // just that fault. Without the for-sale flag these accounts would be dropped and not stored,
    // as the end of this test shows.
    const auto forSale = [](JxcItems::Item& i) {
        i.chsfxs = true;
        i.chxssrkm = QStringLiteral("6001");
        i.chxscbkm = QStringLiteral("6401");
        i.chxxsekm = QStringLiteral("6001");
    };
    using F = JxcItems::Field;
    // Several cases share one message, so the field is what tells them apart: the same wrong-item
    // text must point at the stock, the sales revenue or the output VAT item. Refusals about the
    // account as a whole, such as a fixed-asset account, name no field.
    const struct {
        const char* what;
        std::function<void(JxcItems::Item&)> change;
        const char* message;
        F field;
    } cases[] = {
        {"class no longer in the list", [](auto& i) { i.chlbdykm = QStringLiteral("1407"); i.chhsxm = QStringLiteral("X"); },
         "您输入的会计科目所关联的核算项目类已被删除，请重新输入科目！", F::StockAccount},
        {"class without item", [](auto& i) { i.chlbdykm = QStringLiteral("1406"); },
         "您输入的核算项目代码错误，请重新输入！", F::StockItem},
        {"item not of the class", [](auto& i) { i.chlbdykm = QStringLiteral("1406"); i.chhsxm = QStringLiteral("C99"); },
         "您输入的核算项目代码错误，请重新输入！", F::StockItem},
        {"item without its sub-account", [](auto& i) { i.chlbdykm = QStringLiteral("1406"); i.chhsxm = QStringLiteral("C02"); },
         "无此会计科目,请重新输入!", F::None},
        {"fixed-asset stock account", [](auto& i) { i.chlbdykm = QStringLiteral("1601"); },
         "输入的科目为固定资产科目或累计折旧科目,请重新输入!", F::None},
        {"accumulated depreciation as sales cost", [&](auto& i) { forSale(i); i.chxscbkm = QStringLiteral("1602"); },
         "输入的科目为固定资产科目或累计折旧科目,请重新输入!", F::None},
        {"sales revenue item missing", [&](auto& i) { forSale(i); i.chxssrkm = QStringLiteral("1406"); },
         "您输入的核算项目代码错误，请重新输入！", F::SalesRevenueItem},
        {"output VAT item not of the class",
         [&](auto& i) { forSale(i); i.chxxsekm = QStringLiteral("1406"); i.chhsxm3 = QStringLiteral("C99"); },
         "您输入的核算项目代码错误，请重新输入！", F::OutputVatItem},
    };
    for (const auto& c : cases) {
        JxcItems::Item i = item(QStringLiteral("N"));
        c.change(i);
        const JxcItems::Refusal refusal = JxcItems::Save(i, {}, {}, nullptr);
        EXPECT_EQ(refusal.message, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(refusal.field, c.field) << c.what;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [cunhuodaima]")).toInt(), 0);

    // Accepted: each account's class comes from the chart; an item without its account is dropped, and
    // an item no longer for sale loses its sales accounts.
    JxcItems::Item saved = item(QStringLiteral("N"));
    // The item carries two leftovers on purpose: an outdated class name beside the revenue
    // account, and a customer on the stock side where no account is given.
    forSale(saved);
    saved.chxssrkm = QStringLiteral("1406");
    saved.chhsxm1 = QStringLiteral("C01");
    saved.chhsxml1 = QStringLiteral("旧类");
    saved.chhsxm = QStringLiteral("C01");
    ASSERT_TRUE(JxcItems::Save(saved, {}, {}, nullptr).isEmpty());
    // Puts the revenue, cost and stock sides into one text, each as account/class/item, so one
    // comparison covers nine columns. The outdated class comes back as the customer class, and C01
    // on the stock side is gone.
    const QString row = QStringLiteral(
        "SELECT [chxssrkm] & '/' & [chhsxml1] & '/' & [chhsxm1] & '|' & [chxscbkm] & '/' & [chhsxml2] & '/' & [chhsxm2] "
        "& '|' & [chlbdykm] & '/' & [chhsxml] & '/' & [chhsxm] FROM [cunhuodaima]");
    EXPECT_EQ(text(row), QStringLiteral("1406/客户/C01|6401//|//"));
    // Only the flag is cleared; the accounts are still filled in the object, so it is Save that
    // has to empty them. The old code N is passed this time because the item now exists and would
    // otherwise be refused as a duplicate.
    saved.chsfxs = false;
    ASSERT_TRUE(JxcItems::Save(saved, QStringLiteral("N"), QStringLiteral("F04"), nullptr).isEmpty());
    EXPECT_EQ(text(row), QStringLiteral("//|//|//"));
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
    // Equal limits are allowed: the check refuses a minimum above the maximum, not one that
    // matches it.
    same.chzdkc = same.chzgkc = QStringLiteral("5");
    EXPECT_TRUE(JxcItems::Save(same, {}, {}, nullptr).isEmpty());
    // No stock account is given here, which is accepted because the ledger link was switched off
    // above.
    JxcItems::Item noAccount = item(QStringLiteral("M"));
    EXPECT_TRUE(JxcItems::Save(noAccount, {}, {}, nullptr).isEmpty());
    // Keeping its own name and mnemonic is no clash for the item being modified.
    JxcItems::Item self = JxcItems::Find(QStringLiteral("X"));
    self.chlbdykm = QStringLiteral("1405");
    EXPECT_TRUE(JxcItems::Save(self, QStringLiteral("X"), QStringLiteral("F04"), nullptr).isEmpty());
    // Reads the item back, so the test shows that the accepted change was stored and not merely
    // let through.
    EXPECT_EQ(JxcItems::Find(QStringLiteral("X")).chlbdykm, QStringLiteral("1405"));
}

TEST_F(ItemTest, DeleteTakesOnlyUnusedItemsWithTheirRows)
{
    setUpModule();
    addWarehouse(QStringLiteral("001"));
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    addItem(QStringLiteral("B"), QStringLiteral("F04"));
    // An opening row with neither quantity nor amount does not count as use. B has no quantity
    // either, but its amount of 3 is enough to block the delete.
    addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("0"), QStringLiteral("0"));
    addOpeningStock(QStringLiteral("B"), QStringLiteral("001"), QStringLiteral("0"), QStringLiteral("3"));
    EXPECT_TRUE(JxcItems::Remove(QStringLiteral("A"), QByteArray()).isEmpty());
    EXPECT_EQ(JxcItems::Remove(QStringLiteral("B"), QByteArray()), QStringLiteral("此货物已有发生，不能被删除！"));
    // The zero opening row of A must go together with the item, or it would stay behind under a
    // code that no longer exists.
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] FROM [jxckcyeb]")), QStringList{QStringLiteral("B")});
    EXPECT_EQ(column(QStringLiteral("SELECT [chdm] FROM [cunhuodaima]")), QStringList{QStringLiteral("B")});
}

// Another operator's document saved after the editor loaded the item (the editor left code, method and
// for-sale open): the save asks the stored lines again and changes nothing; an item deleted meanwhile
// is not written back.
TEST_F(ItemTest, ADocumentSavedSinceTheEditorOpenedKeepsWhatItFixes)
{
    // Writes a document line for item A straight into the table, in place of another operator's
    // save. The document type decides what it fixes: J02 and J03 fix the code and the method, J12
    // the for-sale flag.
    const auto line = [](const char* type) {
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("djlx"), QString::fromLatin1(type)}, {QStringLiteral("dh"), QStringLiteral("D1")},
                                                           {QStringLiteral("sxh"), 1}, {QStringLiteral("hwdm"), QStringLiteral("A")},
                                                           {QStringLiteral("sl"), 2}});
    };
    // An empty refusal means that the save must succeed. The change from "A" to "a" is refused
    // like any other recode, so the old and new codes have to be compared with regard to letter
    // case here, unlike in the search for duplicates.
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        std::function<void(JxcItems::Item&)> change;
        QString refusal;
    } cases[] = {
        {"recode after a purchase", [&] { line("J02"); }, [](JxcItems::Item& i) { i.chdm = QStringLiteral("A2"); },
         QStringLiteral("此货物已有发生，不能修改存货代码！")},
        {"recode in letter case only", [&] { line("J03"); }, [](JxcItems::Item& i) { i.chdm = QStringLiteral("a"); },
         QStringLiteral("此货物已有发生，不能修改存货代码！")},
        {"new method after a goods note", [&] { line("J03"); }, [](JxcItems::Item& i) { i.chjjfs = QStringLiteral("F01"); },
         QStringLiteral("此货物已有发生，不能修改计价方法！")},
        {"no longer for sale after a sale", [&] { line("J12"); }, [](JxcItems::Item& i) { i.chsfxs = false; },
         QStringLiteral("此货物已有销售业务发生，不能取消用于销售！")},
        {"deleted meanwhile", [] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cunhuodaima] WHERE [chdm]='A'")); },
         [](JxcItems::Item& i) { i.chmc = QStringLiteral("新名"); }, QStringLiteral("此货物已被其他用户删除，不能保存！")},
        // a purchase fixes code and method, not the for-sale flag
        {"no longer for sale after a purchase", [&] { line("J02"); }, [](JxcItems::Item& i) { i.chsfxs = false; }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setUpModule();
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [sfjhzw]=False"));
        addWarehouse(QStringLiteral("001"));
        addItem(QStringLiteral("A"), QStringLiteral("F04"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chsfxs]=True WHERE [chdm]='A'"));
        addOpeningStock(QStringLiteral("A"), QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("6"));
        // This copy stands for what the open editor holds. It must be read before the other
        // operator's change, or the save would not be working from outdated data.
        JxcItems::Item loaded = JxcItems::Find(QStringLiteral("A"));
        // Opening stock by itself leaves code and method open, so a refusal below comes from what
        // happens after this point.
        ASSERT_TRUE(JxcItems::SzComchEnable(QStringLiteral("A")).codeAndMethod == false);
        c.meanwhile();
        // Taken after the other operator's change and before the save, so it contains that change.
        // In the deleted case the item part is empty and must stay empty. The opening stock codes
        // are included because a recode would rename them too.
        const QString before = column(QStringLiteral("SELECT [chdm] & '/' & [chjjfs] & '/' & [chsfxs] & '/' & [chmc] FROM [cunhuodaima]")).join(u' ')
                               + column(QStringLiteral("SELECT [chdm] FROM [jxckcyeb]")).join(u' ');
        c.change(loaded);
        EXPECT_EQ(JxcItems::Save(loaded, QStringLiteral("A"), QStringLiteral("F04"), nullptr).message, c.refusal);
        // The accepted case really changes the for-sale flag, so the rows are compared only where
        // a refusal is expected.
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(column(QStringLiteral("SELECT [chdm] & '/' & [chjjfs] & '/' & [chsfxs] & '/' & [chmc] FROM [cunhuodaima]")).join(u' ')
                          + column(QStringLiteral("SELECT [chdm] FROM [jxckcyeb]")).join(u' '),
                      before);
        }
        // All cases run in one test on one book, so each must clear what it added before the next
        // sets up the same rows again. The categories are not cleared, because SetUp adds them
        // once for the whole test and not once for each case.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
        for (const char* table : {"cunhuodaima", "jxckcyeb", "jxckcgcb", "cangkudingyi", "jxcinitialize"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(table)));
    }
}

TEST_F(ItemTest, SalesPickerListsOnlyItemsForSaleAndCloseReturnsNothing)
{
    setUpModule();
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    addItem(QStringLiteral("B"), QStringLiteral("F04"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chsfxs]=True WHERE [chdm]='B'"));
    // The picker takes its role from this global, so it has to be set before the form is built.
    // With it, the list holds B and leaves out A, which is not for sale.
    mdlGlobal::gstrFindField = QStringLiteral("销售代码");
    FrmSheZhiChdm picker;
    ASSERT_EQ(picker.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(picker.ListView1->topLevelItem(0)->text(0), QStringLiteral("B"));
    picker.Choose();
    EXPECT_EQ(mdlGlobal::gstrFindValue, QStringLiteral("B"));
    // The earlier choice is still in the global at this point. Closing must clear it, or the
    // caller would take B as chosen although the user backed out.
    picker.Command1->click();
    EXPECT_TRUE(mdlGlobal::gstrFindValue.isEmpty());
    // The global outlives the form and the test, and this fixture has no TearDown that resets it.
    // Left set, it would turn a list opened by a later test into a sales picker.
    mdlGlobal::gstrFindField.clear();
}

} // namespace

namespace {

using inventorytest::InventoryBookTest;

// Covers the list form and its picker role. The form and its callers exchange role and result
// through two globals, so the fixture clears both after each test, even when an assertion has
// ended the test early.
class ItemListTest : public InventoryBookTest {
protected:
    void TearDown() override
    {
        mdlGlobal::gstrFindField.clear();
        mdlGlobal::gstrFindValue.clear();
        InventoryBookTest::TearDown();
    }
    // Gives each shown row as code/category, in the order of the list. An item without a category
    // ends in a bare slash, as in "B/".
    static QStringList rows(const FrmSheZhiChdm& list)
    {
        QStringList out;
        for (int i = 0; i < list.ListView1->topLevelItemCount(); ++i)
            out << list.ListView1->topLevelItem(i)->text(0) + u'/' + list.ListView1->topLevelItem(i)->text(2);
        return out;
    }
    // Prepares the answer to the category dialog, so it has to be called before the click that
    // opens it. The handler runs later, when this function has returned, and therefore keeps its
    // own copy of the category. An empty category plays the user who cancels.
    void answerCategory(const QString& chosen)
    {
        env.dialogs().expectModal(QStringLiteral("FrmSheZhiChlb"), [chosen](QDialog&) {
            // Checked while the dialog is open: the filter has to lend the shared field to the
            // category dialog, although the picker's own role is stored in the same place.
            EXPECT_EQ(mdlGlobal::gstrFindField, QStringLiteral("代码"));
            mdlGlobal::gstrFindValue = chosen;
            return int(chosen.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
        });
    }
};

// A parent category brings the items of its sub-categories, the sales picker still only items for sale,
// and the category chosen for the filter never comes back to the picker's caller.
TEST_F(ItemListTest, CategoryFilterTakesSubCategoriesAndKeepsThePickersRole)
{
    setUpModule();
    // Each text is code|category|for sale. With the filter "01", A matches through its
    // sub-category and D through the category itself, B is under 01 but not for sale, and C is for
    // sale but under 02.
    for (const char* each : {"A|01001|1", "B|01002|0", "C|02001|1", "D|01|1"}) {
        const QStringList f = QString::fromLatin1(each).split(u'|');
        addItem(f[0], QStringLiteral("F04"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlb]='%1', [chsfxs]=%2 WHERE [chdm]='%3'")
                               .arg(f[1], f[2] == QStringLiteral("1") ? QStringLiteral("True") : QStringLiteral("False"), f[0]));
    }
    mdlGlobal::gstrFindField = QStringLiteral("销售代码");
    FrmSheZhiChdm picker;
    answerCategory(QStringLiteral("01"));
    picker.FilterClick();
    EXPECT_EQ(rows(picker), (QStringList{QStringLiteral("A/01001"), QStringLiteral("D/01")}));
    // The picker's role must be back after the dialog, and the value empty. Otherwise the caller
    // could read the category "01" as the code of a chosen item.
    EXPECT_EQ(mdlGlobal::gstrFindField, QStringLiteral("销售代码"));
    EXPECT_TRUE(mdlGlobal::gstrFindValue.isEmpty());

    // Cancelling keeps the filter that was in force. If it dropped the filter, C would appear as
    // well, since it is for sale.
    answerCategory({});
    picker.FilterClick();
    EXPECT_EQ(rows(picker), (QStringList{QStringLiteral("A/01001"), QStringLiteral("D/01")}));
}

// The list deletes the item it shows: one another operator changed since the list read it is kept,
// and a list read again deletes it.
TEST_F(ItemListTest, AnItemChangedSinceTheListShowedItIsNotDeleted)
{
    setUpModule();
    addItem(QStringLiteral("A"), QStringLiteral("F04"));
    FrmSheZhiChdm list;
    list.selectCode(QStringLiteral("A"));
    // Changes the name behind the open list, which still holds the row as it read it. The code
    // stays the same, so a check that the item still exists would not notice the change.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chmc]='改名' WHERE [chdm]='A'"));
    // The question comes first and is answered with OK, so the refusal is the result of the delete
    // itself and not of a cancelled question.
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除'A'吗\\?$"), dialogs::vbOK);
    list.DeleteClick();
    EXPECT_EQ(list.lblInfoError->text(), QStringLiteral("此记录已被其他用户修改，请重新打开后再修改！"));
    EXPECT_TRUE(JxcItems::Exists(QStringLiteral("A")));

    // A new form reads the renamed row, so what it shows agrees with the table again and the same
    // delete goes through.
    FrmSheZhiChdm again;
    again.selectCode(QStringLiteral("A"));
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除'A'吗\\?$"), dialogs::vbOK);
    again.DeleteClick();
    EXPECT_FALSE(JxcItems::Exists(QStringLiteral("A")));
}

TEST_F(ItemListTest, DeletingAfterTheQuestionSelectsTheLastRow)
{
    setUpModule();
    for (const char* code : {"A", "B", "C"})
        addItem(QString::fromLatin1(code), QStringLiteral("F04"));
    FrmSheZhiChdm list;
    list.selectCode(QStringLiteral("A"));
    // Cancelling must delete nothing and leave A selected: the second delete asks about A again
    // without a new selection.
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除'A'吗\\?$"), dialogs::vbCancel);
    list.DeleteClick();
    EXPECT_EQ(list.ListView1->topLevelItemCount(), 3);
    env.dialogs().expectMsgBox(QStringLiteral("^确实要删除'A'吗\\?$"), dialogs::vbOK);
    list.DeleteClick();
    EXPECT_EQ(rows(list), (QStringList{QStringLiteral("B/"), QStringLiteral("C/")}));
    // The selection goes to the end of the list and not to B, the row that moved into the place of
    // A.
    EXPECT_EQ(list.selectedCode(), QStringLiteral("C"));
    EXPECT_FALSE(JxcItems::Exists(QStringLiteral("A")));
}

} // namespace
