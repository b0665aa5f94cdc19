// A book with the parties, staff and goods an order needs, and the order forms opened by name with
// the members the list window hands over.
#pragma once

#include "JxcDocumentRows.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "inventory/documents/JxcOrderForm.h"
#include "inventory/sheet/JxcSheet.h"
#include "inventory/store/Kv_Jxc.h"
#include "inventory/store/KvJxc.h"
#include "platform/app/LoadedForm.h"

#include <memory>

namespace inventorytest {

// Builds a small book before each test and gives the tests the means to open order forms on it and
// read them back. The base rows go in first, because an opened form looks up its parties, staff
// and goods there. An order reaches a form either as table rows written before opening or as
// values put straight into the sheet model. Results are then read from that model or from the
// tables, so a test can compare what is shown with what is stored.
class OrderFormTest : public DocumentRowsTest {
protected:
    void SetUp() override
    {
        DocumentRowsTest::SetUp();
        setPeriod(2024, 3);
        // There is no WHERE, so the values apply to the whole table. The 17 in [sl] is the rate a
        // VAT invoice line later receives by default.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [CHSLXSWS]=0, [CHDJXSWS]=2, [ZZSXSWS]=2, [sl]=17"));
        mdlGlobal::gintJxcPriceDigits = 2;
        addSupplier(QStringLiteral("S1"), QStringLiteral("甲厂"));
        addCustomer(QStringLiteral("C1"), QStringLiteral("乙店"));
        // E1 carries the 业 务 员 flag, which the handler check asks for; the spaces belong to the
        // column name. E2 below is the member of staff that check refuses.
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")},
                                                           {QStringLiteral("职员姓名"), QStringLiteral("王五")},
                                                           {QStringLiteral("业 务 员"), true}});
        addStaff(QStringLiteral("E2"), QStringLiteral("赵六"));
        goods(QStringLiteral("G1"), QStringLiteral("100"), true);
        goods(QStringLiteral("G2"), QStringLiteral("2.5"), false);
        // Any earlier setting is deleted first, so the one row inserted next decides the invoice
        // kind of a new order.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE * FROM [kvjxc] WHERE [f1]='发票类型'"));
        testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("发票类型")},
                                                         {QStringLiteral("f2"), QStringLiteral("普通发票")}});
    }
    // Name and specification are derived from the code, so G1 becomes 货物G1 with 规格G1. The one
    // price fills both price columns, and forSale decides whether a sales order accepts the goods.
    static void goods(const QString& code, const QString& price, bool forSale)
    {
        testsupport::InsertRow(QStringLiteral("cunhuodaima"),
                               {{QStringLiteral("chdm"), code}, {QStringLiteral("chmc"), QStringLiteral("货物") + code},
                                {QStringLiteral("chggxh"), QStringLiteral("规格") + code}, {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                                {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F01")},
                                {QStringLiteral("chjhdj"), price}, {QStringLiteral("chxsj"), price}, {QStringLiteral("chsfxs"), forSale}});
    }
    // The members must be set before the form is loaded and shown. The caller owns the returned
    // window, which is already visible.
    static std::unique_ptr<JxcOrderForm> open(const QString& type, const QString& id, const KvJxc::DocumentOpening& how)
    {
        std::unique_ptr<QDialog> window = FormRegistry::Create(KvJxc::DocumentFormName(type));
        auto* form = qobject_cast<JxcOrderForm*>(window.get());
        EXPECT_TRUE(form);
        // Ownership passes from the QDialog pointer to the typed one below; without the release
        // both would delete the same window.
        window.release();
        std::unique_ptr<JxcOrderForm> owned(form);
        EXPECT_TRUE(FormRegistry::SetMembers(*owned, KvJxc::DocumentFormMembers(type, id, how)));
        app::EnsureLoaded(*owned);
        owned->show(); // the opener's members are acted on when the window is first shown
        return owned;
    }
    static std::unique_ptr<JxcOrderForm> openNew(const QString& type = QStringLiteral("J01"), const QString& id = QStringLiteral("1"))
    {
        KvJxc::DocumentOpening how;
        how.action = QStringLiteral("增加");
        return open(type, id, how);
    }
    static std::unique_ptr<JxcOrderForm> openStored(const QString& type, const QString& id, bool viewOnly = false)
    {
        KvJxc::DocumentOpening how;
        how.openStored = true;
        how.viewOnly = viewOnly;
        return open(type, id, how);
    }
    // A stored order as the save leaves it, with one line of 2 × G1 at 100 in the ordinary invoice layout.
    static void storedOrder(const QString& type, const QString& number, qint64 id, const QVariantMap& extra = {})
    {
        // The party column depends on the type: J01 keeps supplier S1 in gys, any other type keeps
        // customer C1 in LSZD2. An fplx of 2 is 普通发票.
        QVariantMap head{{QStringLiteral("fsrq"), QStringLiteral("2024-3-5")}, {QStringLiteral("fplx"), 2},
                         {QStringLiteral("zy"), QStringLiteral("进货")}, {QStringLiteral("jsra"), QStringLiteral("E1")},
                         {QStringLiteral("zdr"), QStringLiteral("李四")}, {QStringLiteral("LSZD3"), QStringLiteral("7")},
                         {type == QLatin1String("J01") ? QStringLiteral("gys") : QStringLiteral("LSZD2"),
                          type == QLatin1String("J01") ? QStringLiteral("S1") : QStringLiteral("C1")}};
        // Inserting an existing key replaces its value, so a caller's fplx of 1 overrides the 2
        // above.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            head.insert(it.key(), it.value());
        document(type, number, id, head);
        // Stored amounts have two decimals: 2 × 100.00 = 200.00, 17% of it is 34.00, and with no
        // expense the total is 234.00.
        line(type, number, 1,
             {{QStringLiteral("hwdm"), QStringLiteral("G1")}, {QStringLiteral("sl"), QStringLiteral("2")},
              {QStringLiteral("slv"), QStringLiteral("17")}, {QStringLiteral("dj"), QStringLiteral("100.00")},
              {QStringLiteral("hsdj"), QStringLiteral("117.00")}, {QStringLiteral("je"), QStringLiteral("200.00")},
              {QStringLiteral("zzse"), QStringLiteral("34.00")}, {QStringLiteral("cgfy"), QStringLiteral("0.00")},
              {QStringLiteral("xj"), QStringLiteral("234.00")}});
    }
    // Header and one complete invoice line typed on the sheet of a new order.
    static void typeOrder(JxcOrderForm& form, const QString& party)
    {
        form.Picture1()->LoseSetfocus();
        jxcsheet::JxcSheetModel& m = form.Picture1()->model();
        // Header fields go by index: 2 is the number, 3 and 4 the party's code and name, 6 the
        // summary, 9 and 10 the handler's code and name, 11 the day.
        m.SetTextRect(3, party);
        m.SetTextRect(4, QStringLiteral("对方"));
        m.SetTextRect(6, QStringLiteral("订货"));
        m.SetTextRect(9, QStringLiteral("E1"));
        m.SetTextRect(10, QStringLiteral("王五"));
        m.SetTextRect(11, QStringLiteral("5"));
        // Position in the list is the sheet column, with the goods code last in hidden column 11.
        // Amounts are in cents here, so 2 × 100.00 is 20000, VAT 3400 and the total 23400; column
        // 9, the expense, stays empty.
        const QStringList cells = {QStringLiteral("货物G1"), QStringLiteral("规格G1"), QStringLiteral("个"), QStringLiteral("2"),
                                   QStringLiteral("17"),     QStringLiteral("100.00"), QStringLiteral("117.00"),
                                   QStringLiteral("20000"),  QStringLiteral("3400"),   QString(), QStringLiteral("23400"),
                                   QStringLiteral("G1")};
        for (int c = 0; c < cells.size(); ++c)
            m.SetTextArray(1, c, cells.at(c));
        // False marks unsaved changes; a successful save sets it back to true.
        m.CanExit = false;
    }
    // The accounts and settings a proposal of each form needs, and the module joined with the ledger.
    static void joinWithLedger()
    {
        for (const auto& [code, name] : {std::pair{"1001", "库存现金"}, std::pair{"1401", "材料采购"}, std::pair{"1403", "原材料"},
                                         std::pair{"222101", "进项税额"}, std::pair{"222102", "销项税额"},
                                         std::pair{"6001", "主营业务收入"}, std::pair{"6601", "销售费用"}})
            addAccount(QString::fromLatin1(code), QString::fromUtf8(name));
        for (const auto& [code, name] : {std::pair{"1122", "应收账款"}, std::pair{"2202", "应付账款"}})
            addAccount(QString::fromLatin1(code), QString::fromUtf8(name), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
        // The ASSERT leaves just this lambda when it fails, so the settings after it are still
        // attempted. A party is passed for the payable and receivable accounts alone.
        const auto setting = [](const char* name, const char* account, const QString& party) {
            QString klass, item;
            ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QString::fromUtf8(name), {}, QString::fromLatin1(account), klass, item, party), 0);
        };
        setting("材料采购科目", "1401", {});
        setting("进项税额科目", "222101", {});
        setting("应付款科目", "2202", QStringLiteral("S1"));
        setting("销售费用科目", "6601", {});
        setting("应收款科目", "1122", QStringLiteral("C1"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [chlbdykm]='1403', [chxssrkm]='6001', [chxxsekm]='222102'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [kjkm]='1001' WHERE [djlx]='现金银行'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=-1"));
    }
    // The module's voucher lines in the ledger as "word|number|account|debit|credit", by account.
    static QStringList ledgerLines()
    {
        // Nz turns a Null debit or credit into empty text, so the separators keep their places.
        return column(QStringLiteral("SELECT [Fgroup] & '|' & [Fnum] & '|' & [facctid1] & '|' & Nz([fdebit],'') & '|' & Nz([fcredit],'') "
                                     "FROM [xpzk] WHERE [Fmodule]='进销存' ORDER BY [facctid1]"));
    }
    static QString field(const JxcOrderForm& form, int index) { return form.Picture1()->model().TextRect(index); }
    static QString cell(const JxcOrderForm& form, int row, int col) { return form.Picture1()->model().TextArray(row, col); }
};

} // namespace inventorytest
