// The inventory store's master-data routines and the windows over them, on a real book: account
// checks, designated accounts, cash and bank accounts, payment and stock-change types, summary
// phrases and the write-off of provisional goods-in notes.
#include "inventory/store/Kv_Jxc.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"
#include "inventory/module/FrmJinXiaoCun.h"
#include "inventory/store/JxcCashBank.h"
#include "inventory/store/KvJxc.h"
#include "inventory/lists/Kv_CangKuKeMu.h"
#include "inventory/module/Kv_KuaiJiKeMu.h"
#include "inventory/masterdata/Kv_LeiXing.h"
#include "inventory/masterdata/Kv_XianJinYinHang.h"
#include "inventory/masterdata/Kv_ZhaiYao.h"
#include "platform/dialogs/Dialogs.h"
#include "support/ArgMarkers.h"
#include "support/Keys.h"
#include "support/ScriptedDialogs.h"
#include "core/FormRegistry.h"

#include <QApplication>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

using inventorytest::InventoryBookTest;

// Fixture for master-data cases. The cases share two process-wide strings in mdlGlobal with the
// windows they open, so both are emptied around every case. A value left behind by one case would
// change how the next one's windows open or which supplier's account they load.
class MasterDataTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        mdlGlobal::gstrPickCaller.clear();
        mdlGlobal::gstrJxcAcctCode.clear();
        // The model ships a few payment types; the cases add their own.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [kvjxc] WHERE [f1]='收付款'"));
    }
    void TearDown() override
    {
        mdlGlobal::gstrPickCaller.clear();
        mdlGlobal::gstrJxcAcctCode.clear();
        InventoryBookTest::TearDown();
    }
    // Writes a bare row straight into jxcgczb, bypassing the store's checks. QVariantMap::insert
    // replaces an existing key, so a value in extra wins over the default: passing fsrq as
    // 2024-3-12 stores that date instead of 2024-3-1.
    static void document(const QString& type, const QString& number, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgczb"), row);
    }
    // Builds a small tree with one account for each outcome the cash cases need. 1001 is a cash
    // leaf, 1002 a parent that can't be posted to, 100201 a plain bank leaf, and 100202 a bank
    // leaf that demands a customer. Changing a kmxz or fzhsxm here changes which accounts are
    // offered or refused in several cases.
    static void cashAccounts()
    {
        addAccount(QStringLiteral("1001"), QStringLiteral("现金"), {}, {{QStringLiteral("kmxz"), QStringLiteral("现金科目")}});
        addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
        addAccount(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"), {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
        addAccount(QStringLiteral("100202"), QStringLiteral("农业银行"), QStringLiteral("1002"),
                   {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}, {QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
        addCustomer(QStringLiteral("C1"), QStringLiteral("甲公司"));
    }
    // The auxiliary class is looked up from the code, while the last field stays empty. With
    // 100201 there is no class to satisfy and the account can be saved. With 100202 the class 客户
    // has no item beside it, which Save refuses.
    static JxcCashBank::Account bank(const QString& name, const QString& code = QStringLiteral("100201"))
    {
        return {name, JxcCashBank::kBank, QStringLiteral("6222"), QStringLiteral("工行城南支行"), code,
                JxcCashBank::AuxClass(code), {}};
    }
};

// Pins the result codes that callers tell apart: -10 for an empty code, -1 for an unknown one, -2
// for an account with sub-accounts, -20 for fixed assets and accumulated depreciation, -4 for an
// unknown class, -5 for a missing or unknown item, and 0 for acceptance. 1403 gives -2 because
// 140301 sits below it, while 140301 itself gives 0.
TEST_F(MasterDataTest, AccountCheckResults)
{
    addAccount(QStringLiteral("1601"), QStringLiteral("固定资产"), {}, {{QStringLiteral("kmxz"), QStringLiteral("固定资产")}});
    addAccount(QStringLiteral("1602"), QStringLiteral("累计折旧"), {}, {{QStringLiteral("kmxz"), QStringLiteral("累计折旧")}});
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"));
    addAccount(QStringLiteral("140301"), QStringLiteral("主料"), QStringLiteral("1403"));
    addCustomer(QStringLiteral("C1"), QStringLiteral("甲公司"));
    struct Case {
        const char* code;
        const char* klass;
        const char* item;
        int result;
    };
    for (const Case& c : {Case{"", "", "", -10}, Case{"9999", "", "", -1}, Case{"1403", "", "", -2}, Case{"1601", "", "", -20},
                          Case{"1602", "", "", -20}, Case{"1122", "无此类", "C1", -4}, Case{"1122", "客户", "C9", -5},
                          Case{"1122", "客户", "", -5}, Case{"1122", "客户", "C1", 0}, Case{"140301", "客户", "C1", 0}}) {
        // Class and item must be named variables because the check writes back into them. Fresh
        // copies are made for every row so that a value emptied by one call can't reach the next.
        QString klass = QString::fromUtf8(c.klass);
        QString item = QString::fromUtf8(c.item);
        EXPECT_EQ(Kv_Jxc::CheckAccountCode(QString::fromUtf8(c.code), klass, item), c.result) << c.code << " " << c.item;
        if (QString::fromUtf8(c.code) == u"140301") {
            EXPECT_TRUE(klass.isEmpty() && item.isEmpty()) << "an account without class empties class and item";
        }
    }
}

// The class decides where an item is looked up. P1 exists in the table 项目 and C1 among the
// customers, so 5001 with 项目 accepts P1 and answers -5 for C1. A class other than the account's
// own is not refused as such: 5001 is set up with 项目, yet 厂商 with S1 gives 0.
TEST_F(MasterDataTest, AccountCheckFindsItemsInTheTableOfTheirClass)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addCustomer(QStringLiteral("C1"), QStringLiteral("甲公司"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("C1"), QStringLiteral("甲公司"), QStringLiteral("客户"));
    addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("项目")}});
    testsupport::InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("项目")}, {QStringLiteral("icon"), QStringLiteral("4")}});
    // This class has a row in leibie but no table of its own. The lookup has to end in -5, the
    // answer for an item not found, instead of failing on the missing table.
    testsupport::InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("无表")}, {QStringLiteral("icon"), QStringLiteral("4")}});
    // A closing bracket inside the class name would end a bracketed SQL identifier early. The
    // expected -5 shows that such a name has to be handled as one without a matching item, not as
    // a broken statement.
    testsupport::InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("项]目")}, {QStringLiteral("icon"), QStringLiteral("4")}});
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [项目] ([dm] TEXT(50), [mc] TEXT(50))"));
    testsupport::InsertRow(QStringLiteral("项目"), {{QStringLiteral("dm"), QStringLiteral("P1")}, {QStringLiteral("mc"), QStringLiteral("厂房")}});
    // Renames an existing class row without touching its icon. S1 is then found in gys under the
    // new name 厂商, so the lookup for this class can't depend on its display name.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [leibie] SET [lb]='厂商' WHERE [icon]='6'"));
    testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("S1")}, {QStringLiteral("mc"), QStringLiteral("乙厂")}});
    struct Case {
        const char* code;
        const char* klass;
        const char* item;
        int result;
    };
    // 1122 has only generated item sub-accounts (kmbj set): it is still a detail account.
    for (const Case& c : {Case{"1122", "客户", "C1", 0}, Case{"5001", "项目", "P1", 0}, Case{"5001", "项目", "C1", -5},
                          Case{"5001", "无表", "P1", -5}, Case{"5001", "项]目", "P1", -5}, Case{"5001", "厂商", "S1", 0},
                          Case{"5001", "厂商", "P1", -5}}) {
        QString klass = QString::fromUtf8(c.klass);
        QString item = QString::fromUtf8(c.item);
        EXPECT_EQ(Kv_Jxc::CheckAccountCode(QString::fromUtf8(c.code), klass, item), c.result) << c.klass << " " << c.item;
    }
}

// The supplier in gys is part of the setting's key. S1 is saved with 2202 and later with 2203, S2
// once with 2203, and two rows remain, both on 2203. The second save for S1 therefore replaces its
// row. The fixed number kv and the date 2000-1-1 mark these rows as settings among the documents
// sharing the table.
TEST_F(MasterDataTest, PayablesAccountsAreKeptPerSupplier)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    addAccount(QStringLiteral("2203"), QStringLiteral("其他应付"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    QString klass, item;
    ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("应付款科目"), {}, QStringLiteral("2202"), klass, item, QStringLiteral("S1")), 0);
    ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("应付款科目"), {}, QStringLiteral("2203"), klass, item, QStringLiteral("S2")), 0);
    ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("应付款科目"), {}, QStringLiteral("2203"), klass, item, QStringLiteral("S1")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT [gys] & '/' & [kjkm] & '/' & [LSZD2] & '/' & [dh] & '/' & [fsrq] FROM [jxcgczb] "
                                    "WHERE [djlx]='应付款科目' ORDER BY [gys]")),
              (QStringList{QStringLiteral("S1/2203//kv/2000-1-1"), QStringLiteral("S2/2203//kv/2000-1-1")}));
}

// A receivables setting keeps its customer in LSZD2, where a payables setting uses gys. The three
// current-account settings accept 2202's kind, 往来科目, and answer -20 for 6601, which has no such
// kind. The same 6601 is fine for the selling-expense setting, so the refusal depends on the
// setting being saved as well as the account.
TEST_F(MasterDataTest, CurrentAccountSettingsRefuseOtherKindsAndKeepThePreviousAccount)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    addAccount(QStringLiteral("6601"), QStringLiteral("销售费用"));
    QString klass, item;
    ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("应收款科目"), {}, QStringLiteral("2202"), klass, item, QStringLiteral("C1")), 0);
    EXPECT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("应收款科目"), {}, QStringLiteral("6601"), klass, item, QStringLiteral("C1")), -20);
    EXPECT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("往来科目"), {}, QStringLiteral("6601"), klass, item, {}), -20);
    EXPECT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("应付款科目"), {}, QStringLiteral("6601"), klass, item, QStringLiteral("S1")), -20);
    EXPECT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("销售费用科目"), {}, QStringLiteral("6601"), klass, item, {}), 0);
    // Reading back every setting shows two things at once: C1 still has 2202 after the refused
    // change, and the refused 往来科目 and 应付款科目 saves left no row. The asterisk is the wildcard in
    // this SQL dialect.
    EXPECT_EQ(column(QStringLiteral("SELECT [djlx] & '/' & [kjkm] & '/' & [LSZD2] FROM [jxcgczb] WHERE [dh]='kv' AND [djlx] LIKE '*科目' ORDER BY [djlx]")),
              (QStringList{QStringLiteral("应收款科目/2202/C1"), QStringLiteral("销售费用科目/6601/")}));
}

// An empty code is a valid save here and returns 0, although CheckAccountCode answers -10 for it.
// Clearing has to make the settlement check fail again, so that the user gets the prompt and then
// the account window. Rejecting that window leaves the check false.
TEST_F(MasterDataTest, AnEmptyCodeClearsTheSettingSoThatItIsAskedForAgain)
{
    addAccount(QStringLiteral("6601"), QStringLiteral("销售费用"));
    QString klass, item;
    ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("销售费用科目"), {}, QStringLiteral("6601"), klass, item, {}), 0);
    EXPECT_TRUE(KvJxc::CheckSettlementAccount(QStringLiteral("销售费用科目"), QStringLiteral("J12"), false));
    ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("销售费用科目"), {}, QString(), klass, item, {}), 0);
    auto& boxes = env.dialogs();
    // The expected boxes are registered before the call because the code under test opens them
    // synchronously, and nobody is there to answer once it has started.
    boxes.expectMsgBox(QStringLiteral("请指定销售费用科目！"), dialogs::vbOK);
    boxes.expectModal(QStringLiteral("Kv_KuaiJiKeMu"), [](QDialog& form) {
        // The form arrives as a plain QDialog, so the setting's name is read through Qt's property
        // system instead of a cast.
        EXPECT_EQ(form.property("KjkmName").toString(), QStringLiteral("销售费用科目"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(KvJxc::CheckSettlementAccount(QStringLiteral("销售费用科目"), QStringLiteral("J12"), false));
}

TEST_F(MasterDataTest, DocumentAccountDialogShowsTheSupplierSettingAndSavesThroughTheStore)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    addAccount(QStringLiteral("2203"), QStringLiteral("其他应付"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    QString klass, item;
    Kv_Jxc::SaveDocumentAccount(QStringLiteral("应付款科目"), {}, QStringLiteral("2202"), klass, item, QStringLiteral("S1"));
    // The dialogs have no supplier field set here; the supplier travels in this global. It stays
    // S1 for all three dialogs below, which is why the later queries look at the S1 row.
    mdlGlobal::gstrJxcAcctCode = QStringLiteral("S1");
    Kv_KuaiJiKeMu dialog;
    dialog.KjkmName = QStringLiteral("应付款科目");
    dialog.Djlx = QStringLiteral("J06");
    dialog.ReadOnly = true;
    // Load comes after the fields are filled, since it uses them to find the stored account and to
    // set the controls. ReadOnly shows as a disabled Command3.
    dialog.Load();
    EXPECT_EQ(dialog.Text1->text(), QStringLiteral("2202"));
    EXPECT_FALSE(dialog.Command3->isEnabled());

    Kv_KuaiJiKeMu editable;
    editable.KjkmName = QStringLiteral("应付款科目");
    editable.Djlx = QStringLiteral("J06");
    editable.Load();
    editable.Text1->setText(QStringLiteral("2203"));
    // The change handler is called by hand after setText. The refused dialog further down skips
    // this step and Save still rejects 9999, so the check on saving does not rely on the handler
    // having run.
    editable.CodeChanged();
    ASSERT_TRUE(editable.Save());
    EXPECT_EQ(text(QStringLiteral("SELECT [kjkm] FROM [jxcgczb] WHERE [djlx]='应付款科目' AND [gys]='S1'")), QStringLiteral("2203"));

    Kv_KuaiJiKeMu refused;
    refused.KjkmName = QStringLiteral("应付款科目");
    refused.Load();
    refused.Text1->setText(QStringLiteral("9999"));
    auto& boxes = env.dialogs();
    boxes.expectMsgBox(QStringLiteral("输入的科目代码错误，请重新输入！"), dialogs::vbOK);
    EXPECT_FALSE(refused.Save());
    // The refusal must leave the earlier 2203 in place. A save that deleted the old row before
    // checking the new code would fail here.
    EXPECT_EQ(text(QStringLiteral("SELECT [kjkm] FROM [jxcgczb] WHERE [djlx]='应付款科目' AND [gys]='S1'")), QStringLiteral("2203"));
}

// The code typed with keys names its account at once, and Enter in the box opens no picker.
TEST_F(MasterDataTest, EnterInTheDocumentAccountsCodeBoxPressesNoButton)
{
    addAccount(QStringLiteral("6051"), QStringLiteral("其他业务收入"));
    std::unique_ptr<QDialog> form = FormRegistry::Create(QStringLiteral("Kv_会计科目"));
    ASSERT_TRUE(form);
    // The cast holds as long as the registry creates a Kv_KuaiJiKeMu for this name. The dialog is
    // built that way, and then shown and focused, because real key events need an active window
    // with a focused widget.
    auto& dialog = static_cast<Kv_KuaiJiKeMu&>(*form);
    dialog.KjkmName = QStringLiteral("营业外收入科目");
    dialog.Djlx = QStringLiteral("J27");
    testsupport::showActive(&dialog);
    dialog.Text1->setFocus();
    testsupport::typeOnFocus(QStringLiteral("6051"));
    EXPECT_TRUE(dialog.PicName->text().contains(QStringLiteral("其他业务收入")));
    // In a QDialog, Return normally presses the default or an auto-default button. Here that could
    // open the picker or save the account, so the checks afterwards want no recorded dialog, the
    // window still open, the focus unmoved and no row written. Pending events are processed first
    // so that delayed effects show up too.
    testsupport::keyOnFocus(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(env.dialogs().recorded().isEmpty()) << "no account picker, no save message";
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog.Text1);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='营业外收入科目'")), QStringLiteral("0"));
}

// The second argument picks the debit account: 0 gives 材料采购 and 1 gives 原材料. J14 shows negative
// amounts, and J27 has no sample, which comes back as an empty list that callers must expect.
TEST_F(MasterDataTest, SampleVouchersAreFortyFiveColumnsWide)
{
    const QStringList purchase = Kv_KuaiJiKeMu::SampleVoucher(QStringLiteral("J02"), 0);
    ASSERT_EQ(purchase.size(), 3);
    EXPECT_TRUE(purchase[0].startsWith(QStringLiteral("借：材料采购")));
    EXPECT_TRUE(Kv_KuaiJiKeMu::SampleVoucher(QStringLiteral("J02"), 1)[0].startsWith(QStringLiteral("借：原材料")));
    EXPECT_TRUE(purchase[1].startsWith(QStringLiteral("    应交税金")));
    const QStringList returns = Kv_KuaiJiKeMu::SampleVoucher(QStringLiteral("J14"), 0);
    for (const QStringList& lines : {purchase, returns})
        for (const QString& line : lines) {
            int width = 0;
            // Characters beyond ASCII count as two columns, as in a fixed-width Chinese font.
            // 借：材料采购 is six characters and so takes 12 of the 45 columns.
            for (QChar c : line)
                width += c.unicode() > 0x7f ? 2 : 1;
            EXPECT_EQ(width, 45) << line.toStdString();
        }
    EXPECT_TRUE(returns[0].endsWith(QStringLiteral("-XXXX元 ")));
    EXPECT_TRUE(Kv_KuaiJiKeMu::SampleVoucher(QStringLiteral("J27"), 0).isEmpty());
}

// The account's name is itself the link: documents hold it in hvlv and payment types in f3, so a
// rename has to update both. J06, J16 and J17 follow from 工行 to 工商银行. J02 keeps 工行 because its
// hvlv is not treated as an account name.
TEST_F(MasterDataTest, RenamingACashAccountCarriesTheNameIntoDocumentsAndPaymentTypes)
{
    cashAccounts();
    // The first argument of Save is the name being replaced; an empty one means an addition. The
    // account must exist before the payment type is stored, since SavePaymentType refuses an
    // account it can't find.
    ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("工行"))).refused);
    ASSERT_EQ(Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("转帐"), QStringLiteral("工行")), 0);
    for (const char* type : {"J06", "J16", "J17", "J02"})
        document(QString::fromLatin1(type), QStringLiteral("1"), {{QStringLiteral("hvlv"), QStringLiteral("工行")}});
    ASSERT_FALSE(JxcCashBank::Save(QStringLiteral("工行"), {}, bank(QStringLiteral("工商银行"))).refused);
    EXPECT_EQ(column(QStringLiteral("SELECT [djlx] & '/' & [hvlv] FROM [jxcgczb] WHERE [dh]='1' ORDER BY [djlx]")),
              (QStringList{QStringLiteral("J02/工行"), QStringLiteral("J06/工商银行"), QStringLiteral("J16/工商银行"),
                           QStringLiteral("J17/工商银行")}));
    EXPECT_EQ(text(QStringLiteral("SELECT [f3] FROM [kvjxc] WHERE [f2]='转帐'")), QStringLiteral("工商银行"));
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & '/' & [fsrq] FROM [jxcgczb] WHERE [djlx]='现金银行'")),
              QStringList{QStringLiteral("工商银行/2003-1-10")});
}

// Covers the refusals of Save in turn: duplicate name, blank name, parent account and missing
// item. Saving 工行 over itself passes, so the duplicate check must leave out the record being
// changed. Two spaces count as no name at all. The final query shows that none of the refused
// calls added a row.
TEST_F(MasterDataTest, CashAccountRefusals)
{
    cashAccounts();
    ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("工行"))).refused);
    EXPECT_FALSE(JxcCashBank::Save(QStringLiteral("工行"), {}, bank(QStringLiteral("工行"))).refused) << "its own name";
    EXPECT_EQ(JxcCashBank::Save({}, {}, bank(QStringLiteral("工行"))).message, QStringLiteral("帐户名称不能重复！"));
    EXPECT_EQ(JxcCashBank::Save({}, {}, bank(QStringLiteral("  "))).message, QStringLiteral("请输入帐户名称!"));
    EXPECT_EQ(JxcCashBank::Save({}, {}, bank(QStringLiteral("总行"), QStringLiteral("1002"))).message,
              QStringLiteral("输入的科目为非明细科目,请重新输入！"));
    EXPECT_EQ(JxcCashBank::Save({}, {}, bank(QStringLiteral("农行"), QStringLiteral("100202"))).message,
              QStringLiteral("核算项目代码错误，请重新输入！"));
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]='现金银行'")), QStringList{QStringLiteral("工行")});
}

// The list of cash and bank accounts shows a bank account number of the 20 digits its box takes, and
// the account beside it, whole: each column as wide as its widest text, never cut.
TEST_F(MasterDataTest, TheCashAccountListShowsABankAccountNumberWhole)
{
    cashAccounts();
    JxcCashBank::Account account = bank(QStringLiteral("工商银行城南支行基本户"));
    account.bankAccount = QStringLiteral("62220202001122334455");
    ASSERT_FALSE(JxcCashBank::Save({}, {}, account).refused);
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("Kv_现金银行"));
    ASSERT_TRUE(window);
    testsupport::showActive(window.get());
    auto* grid = window->findChild<QTableWidget*>();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 2)->text(), account.bankAccount);
    // Hidden columns and cells without an item are skipped, as they have no visible text to cut.
    // The comparison is strict because a cell also needs some room beyond the bare text width.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && grid->item(0, c))
            EXPECT_GT(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(grid->item(0, c)->text()))
                << grid->item(0, c)->text().toStdString();
}

// There are two separate ways to be in use: 工行 is named by a payment type and 备用 by a J16
// document. Either one blocks deletion with the same message, while 空闲, named by neither, goes.
TEST_F(MasterDataTest, ACashAccountInUseCannotBeDeleted)
{
    cashAccounts();
    ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("工行"))).refused);
    ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("备用"))).refused);
    ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("空闲"))).refused);
    Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("转帐"), QStringLiteral("工行"));
    document(QStringLiteral("J16"), QStringLiteral("1"), {{QStringLiteral("hvlv"), QStringLiteral("备用")}});
    EXPECT_EQ(JxcCashBank::Remove(QStringLiteral("工行"), {}).message, QStringLiteral("本记录已在往来业务中使用，不能删除！"));
    EXPECT_EQ(JxcCashBank::Remove(QStringLiteral("备用"), {}).message, QStringLiteral("本记录已在往来业务中使用，不能删除！"));
    EXPECT_FALSE(JxcCashBank::Remove(QStringLiteral("空闲"), {}).refused);
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] FROM [jxcgczb] WHERE [djlx]='现金银行' ORDER BY [dh]")),
              (QStringList{QStringLiteral("备用"), QStringLiteral("工行")}));
}

// The editor starts with the bank kind and leaves out 1002, because it has sub-accounts. Index 1
// is 100202, which brings up the class 客户; index 0 is 100201, which has none. Going from 1 back to
// 0 must drop the class, or the saved row would carry 客户 without an item. The expected //银行存款 is
// an empty class, an empty item and the kind.
TEST_F(MasterDataTest, TheEditorOffersLeafAccountsOfTheKindAndDropsAStaleClass)
{
    cashAccounts();
    Kv_XianJinYinHangBianJi editor;
    EXPECT_EQ(editor.codes, (QStringList{QStringLiteral("100201"), QStringLiteral("100202")}));
    editor.ChooseAccount(1);
    EXPECT_EQ(editor.Label5->text(), QStringLiteral("客户"));
    editor.ChooseAccount(0);
    editor.Text1->setText(QStringLiteral("工行"));
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(text(QStringLiteral("SELECT [hsxml] & '/' & [hsxmdm] & '/' & [ydh] FROM [jxcgczb] WHERE [dh]='工行'")),
              QStringLiteral("//银行存款"));
    EXPECT_TRUE(editor.Text1->text().isEmpty()) << "an addition stays open for the next account";
    editor.cashOption->setChecked(true);
    // The list is refilled by an explicit call after switching the kind.
    // QAbstractButton::setChecked emits toggled but not clicked, so a handler tied to a click
    // would not run here.
    editor.OfferAccounts();
    EXPECT_EQ(editor.codes, QStringList{QStringLiteral("1001")});
}

// gstrPickCaller works in both directions. Non-empty on opening, it turns the list into a picker
// with its OK button; on closing it carries the answer back. Cancelling must therefore empty it,
// or the caller would read its own J06 as the name of the chosen account.
TEST_F(MasterDataTest, CancellingTheCashAccountPickerReturnsNoAccount)
{
    cashAccounts();
    JxcCashBank::Save({}, {}, bank(QStringLiteral("工行")));
    mdlGlobal::gstrPickCaller = QStringLiteral("J06");
    Kv_XianJinYinHang list;
    // The window is never shown, so isVisible would be false for any child. isVisibleTo asks
    // whether the button would appear if the window were.
    EXPECT_TRUE(list.list.ok->isVisibleTo(&list));
    list.reject();
    EXPECT_TRUE(mdlGlobal::gstrPickCaller.isEmpty());

    mdlGlobal::gstrPickCaller = QStringLiteral("J06");
    Kv_XianJinYinHang picker;
    picker.list.grid->selectRow(0);
    picker.Pick();
    EXPECT_EQ(mdlGlobal::gstrPickCaller, QStringLiteral("工行"));
}

TEST_F(MasterDataTest, PaymentTypeRenamesCarryIntoDocumentsButAdditionsTouchNone)
{
    document(QStringLiteral("J06"), QStringLiteral("1"), {{QStringLiteral("bb"), QStringLiteral("支票")}});
    // A document without a payment type guards the additions. An addition has an empty old name,
    // and carrying it over like a rename would match this empty bb and fill in the new type.
    document(QStringLiteral("J17"), QStringLiteral("2"), {{QStringLiteral("bb"), QString()}});
    cashAccounts();
    ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("工行"))).refused);
    ASSERT_EQ(Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("支票"), QStringLiteral("工行")), 0);
    ASSERT_EQ(Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("现金"), QStringLiteral("工行")), 0);
    // The result 1 means the name is taken, both for an addition and for a rename onto another
    // type's name. Neither call may change a row, as the list read back below shows.
    EXPECT_EQ(Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("支票"), QStringLiteral("工行")), 1);
    EXPECT_EQ(Kv_Jxc::SavePaymentType(QStringLiteral("现金"), {}, QStringLiteral("支票"), QStringLiteral("工行")), 1);
    ASSERT_EQ(Kv_Jxc::SavePaymentType(QStringLiteral("支票"), {}, QStringLiteral("转帐支票"), QStringLiteral("工行")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & '/' & [bb] FROM [jxcgczb] WHERE [djlx] LIKE 'J*' ORDER BY [dh]")),
              (QStringList{QStringLiteral("1/转帐支票"), QStringLiteral("2/")}));
    EXPECT_EQ(column(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='收付款' ORDER BY [f2]")),
              (QStringList{QStringLiteral("现金"), QStringLiteral("转帐支票")}));
    // Type 转帐支票 is refused with 3 because document 1 took over the new name in the rename. 现金
    // appears in no document and is deleted.
    EXPECT_EQ(Kv_Jxc::DeletePaymentType(QStringLiteral("转帐支票"), {}), 3);
    EXPECT_EQ(Kv_Jxc::DeletePaymentType(QStringLiteral("现金"), {}), 0);
}

// Ten documents share the type, so an update that stopped after the first match would leave the
// count below 10. The J16 document pays by 现金 and must stay as it is.
TEST_F(MasterDataTest, RenamingAPaymentTypeReachesEveryDocumentOfIt)
{
    for (int i = 1; i <= 10; ++i)
        document(QStringLiteral("J06"), QStringLiteral("CK%1").arg(i), {{QStringLiteral("bb"), QStringLiteral("电汇")}});
    document(QStringLiteral("J16"), QStringLiteral("XK1"), {{QStringLiteral("bb"), QStringLiteral("现金")}});
    cashAccounts();
    ASSERT_FALSE(JxcCashBank::Save({}, {}, bank(QStringLiteral("工行"))).refused);
    ASSERT_EQ(Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("电汇"), QStringLiteral("工行")), 0);
    ASSERT_EQ(Kv_Jxc::SavePaymentType(QStringLiteral("电汇"), {}, QStringLiteral("网银"), QStringLiteral("工行")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='J06' AND [bb]='网银'")), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("SELECT [bb] FROM [jxcgczb] WHERE [djlx]='J16'")), QStringLiteral("现金"));
}

TEST_F(MasterDataTest, OpeningThePaymentListKeepsTypesWhoseAccountIsGone)
{
    cashAccounts();
    JxcCashBank::Save({}, {}, bank(QStringLiteral("工行")));
    Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("支票"), QStringLiteral("工行"));
    // the store refuses a type naming an account that is gone: its account went after it was saved
    ASSERT_EQ(Kv_Jxc::SavePaymentType({}, {}, QStringLiteral("汇票"), QStringLiteral("已删帐户")), Kv_Jxc::kCashBankAccountGone);
    testsupport::InsertRow(QStringLiteral("kvjxc"), {{QStringLiteral("f1"), QStringLiteral("收付款")}, {QStringLiteral("f2"), QStringLiteral("汇票")},
                                                     {QStringLiteral("f3"), QStringLiteral("已删帐户")}, {QStringLiteral("f4"), 0}});
    Kv_FuKuanLeiXing list;
    ASSERT_EQ(list.list.grid->rowCount(), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT [f2] FROM [kvjxc] WHERE [f1]='收付款' ORDER BY [f2]")),
              (QStringList{QStringLiteral("支票"), QStringLiteral("汇票")}));
    // Comparing two booleans for equality tests both directions: the row with the missing account
    // must be red, and the row whose account exists must not be. It also makes the test
    // independent of the order of the rows.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(list.list.grid->item(r, 0)->foreground().color() == Qt::red,
                  list.list.grid->item(r, 1)->text() == QStringLiteral("已删帐户"));
}

// No account is chosen in the editor, so Save stops with the prompt and returns false. The name
// alone is not enough, since every payment type points at a cash or bank account.
TEST_F(MasterDataTest, APaymentTypeNeedsACashAccount)
{
    Kv_LeiXingBianJi editor(QStringLiteral("收付款"), {}, {});
    editor.Text1->setText(QStringLiteral("支票"));
    auto& boxes = env.dialogs();
    boxes.expectMsgBox(QStringLiteral("请选择银行帐户!"), dialogs::vbOK);
    EXPECT_FALSE(editor.Save());
}

// The names 借入 and 借出 are reserved, so adding them or renaming another type to them gives 1, just
// like an ordinary duplicate. A duplicate counts across classes: 报损 is an outgoing type and still
// can't become 盘盈, an incoming one. Renaming 盘盈 moves the J25 document along through fph, and for
// that reason deleting the new name gives 3.
TEST_F(MasterDataTest, StockChangeTypes)
{
    document(QStringLiteral("J25"), QStringLiteral("1"), {{QStringLiteral("fph"), QStringLiteral("盘盈")}});
    ASSERT_EQ(Kv_Jxc::SaveChangeType({}, {}, QStringLiteral("盘盈"), QStringLiteral("入库类")), 0);
    ASSERT_EQ(Kv_Jxc::SaveChangeType({}, {}, QStringLiteral("报损"), QStringLiteral("出库类")), 0);
    EXPECT_EQ(Kv_Jxc::SaveChangeType({}, {}, QStringLiteral("借入"), QStringLiteral("入库类")), 1);
    EXPECT_EQ(Kv_Jxc::SaveChangeType({}, {}, QStringLiteral("借出"), QStringLiteral("出库类")), 1);
    EXPECT_EQ(Kv_Jxc::SaveChangeType(QStringLiteral("报损"), {}, QStringLiteral("借出"), QStringLiteral("出库类")), 1);
    EXPECT_EQ(Kv_Jxc::SaveChangeType(QStringLiteral("报损"), {}, QStringLiteral("盘盈"), QStringLiteral("出库类")), 1);
    ASSERT_EQ(Kv_Jxc::SaveChangeType(QStringLiteral("盘盈"), {}, QStringLiteral("盘点盈余"), QStringLiteral("入库类")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT [fph] FROM [jxcgczb] WHERE [djlx]='J25'")), QStringLiteral("盘点盈余"));
    EXPECT_EQ(Kv_Jxc::DeleteChangeType(QStringLiteral("盘点盈余"), {}), 3);

    Kv_BianDongLeiXing list;
    QStringList shown;
    for (int r = 0; r < list.list.grid->rowCount(); ++r)
        shown << list.list.grid->item(r, 0)->text() + u'/' + list.list.grid->item(r, 1)->text();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("借入/入库类"), QStringLiteral("借出/出库类"), QStringLiteral("报损/出库类"),
                                  QStringLiteral("盘点盈余/入库类")}));
    // Row 0 is 借入, one of the built-in types, which the list shows first. Remove has to stop at
    // the message instead of going on to delete.
    list.list.grid->selectRow(0);
    auto& boxes = env.dialogs();
    boxes.expectMsgBox(QStringLiteral("系统定义类型不能删除修改!"), dialogs::vbOK);
    list.Remove();
}

// When a statement is built with chained QString::arg calls, a marker such as %1 inside an
// inserted value can be taken for a placeholder by the next call. The names used here contain such
// markers and must reach the tables unchanged.
TEST_F(MasterDataTest, ChangeTypesAndPurchaseNumbersHoldingArgumentMarkersAreStoredAsTyped)
{
    QString previous = QStringLiteral("盘盈");
    document(QStringLiteral("J25"), QStringLiteral("1"), {{QStringLiteral("fph"), previous}});
    ASSERT_EQ(Kv_Jxc::SaveChangeType({}, {}, previous, QStringLiteral("入库类")), 0);
    document(QStringLiteral("J03"), QStringLiteral("RK-1"), {{QStringLiteral("id"), 7}, {QStringLiteral("gys"), QStringLiteral("S1")}});
    for (const QString& name : testsupport::argMarkerNames()) {
        ASSERT_EQ(Kv_Jxc::SaveChangeType(previous, {}, name, QStringLiteral("入库类")), 0) << name.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT [mc] & '/' & [crklx] FROM [kcbdlxb] WHERE [mc]<>'借入' AND [mc]<>'借出'")),
                  name + QStringLiteral("/1"));
        EXPECT_EQ(text(QStringLiteral("SELECT [fph] FROM [jxcgczb] WHERE [djlx]='J25'")), name);
        // Each name becomes the old name of the next rename, so the markers are tried as the value
        // searched for as well as the value written.
        previous = name;

        // Detaches the note again, because a note that already holds a purchase number no longer
        // counts as open. Without the reset, later rounds would not start from the same state. An
        // empty string from WriteOffProvisionalNotes means success.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [ydh]='' WHERE [id]=7"));
        EXPECT_EQ(Kv_Jxc::WriteOffProvisionalNotes({7}, name), QString());
        EXPECT_EQ(text(QStringLiteral("SELECT [ydh] FROM [jxcgczb] WHERE [id]=7")), name);
    }
}

// The class of an existing type is shown but locked, since the documents already using the type
// were entered under it. After the rename crklx is still 2, the value for 出库类; 入库类 is stored as 1.
TEST_F(MasterDataTest, ModifyingAChangeTypeKeepsItsClass)
{
    Kv_Jxc::SaveChangeType({}, {}, QStringLiteral("报损"), QStringLiteral("出库类"));
    Kv_LeiXingBianJi editor(QStringLiteral("库存变动"), QStringLiteral("报损"), {});
    EXPECT_FALSE(editor.Combo1->isEnabled());
    EXPECT_EQ(editor.Combo1->currentText(), QStringLiteral("出库类"));
    editor.Text1->setText(QStringLiteral("损耗"));
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(text(QStringLiteral("SELECT [mc] & '/' & [crklx] FROM [kcbdlxb] WHERE [mc]<>'借入' AND [mc]<>'借出'")), QStringLiteral("损耗/2"));
}

// A phrase is unique together with its document type, so J01 and J02 may both hold 采购原料. Saving a
// phrase over itself is allowed, while renaming it to the other J01 phrase gives 1 and leaves both
// as they were.
TEST_F(MasterDataTest, SummaryPhrasesAreUniqueWithinTheirDocumentType)
{
    EXPECT_EQ(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), {}, {}, QStringLiteral("采购原料")), 0);
    EXPECT_EQ(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), {}, {}, QStringLiteral("采购辅料")), 0);
    EXPECT_EQ(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J02"), {}, {}, QStringLiteral("采购原料")), 0);
    EXPECT_EQ(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), QStringLiteral("采购原料"), {}, QStringLiteral("采购原料")), 0);
    EXPECT_EQ(Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J01"), QStringLiteral("采购原料"), {}, QStringLiteral("采购辅料")), 1);
    EXPECT_EQ(Kv_ZhaiYao::Phrases(QStringLiteral("J01")), (QStringList{QStringLiteral("采购原料"), QStringLiteral("采购辅料")}));
}

TEST_F(MasterDataTest, ThePhraseWindowPreselectsAndReturnsOnlyAChoice)
{
    const QStringList phrases{QStringLiteral("Abc"), QStringLiteral("abd"), QStringLiteral("xyz")};
    // Matching ignores case and the first hit wins: AB fits both Abc and abd and selects index 0.
    // An empty text selects the first phrase if there is one, and no match gives -1, so callers
    // must check before using the index.
    EXPECT_EQ(Kv_ZhaiYao::PreselectIndex(phrases, QStringLiteral("AB")), 0);
    EXPECT_EQ(Kv_ZhaiYao::PreselectIndex(phrases, QStringLiteral("abd")), 1);
    EXPECT_EQ(Kv_ZhaiYao::PreselectIndex(phrases, QString()), 0);
    EXPECT_EQ(Kv_ZhaiYao::PreselectIndex(phrases, QStringLiteral("q")), -1);
    EXPECT_EQ(Kv_ZhaiYao::PreselectIndex({}, QString()), -1);

    Kv_Jxc::SaveSummaryPhrase(QStringLiteral("J03"), {}, {}, QStringLiteral("暂估入库"));
    // A stale value is planted on purpose. Closing the window without a choice has to clear it, or
    // the caller would take 旧值 for the user's answer.
    mdlGlobal::gstrPickResult = QStringLiteral("旧值");
    Kv_ZhaiYao none;
    none.Djlx = QStringLiteral("J04");
    none.Load();
    EXPECT_FALSE(none.Choose());
    none.reject();
    EXPECT_TRUE(mdlGlobal::gstrPickResult.isEmpty());

    Kv_ZhaiYao window;
    window.Djlx = QStringLiteral("J03");
    window.ZhaiYao = QStringLiteral("暂估");
    window.Load();
    ASSERT_TRUE(window.Choose());
    EXPECT_EQ(mdlGlobal::gstrPickResult, QStringLiteral("暂估入库"));
    // The fixture does not reset gstrPickResult, so the case empties it itself to keep the phrase
    // out of later cases.
    mdlGlobal::gstrPickResult.clear();
}

// Of five J03 notes, three are open for S1: RK-0 already carries CG-0 and RK-9 belongs to S2. RK-2
// is inserted before RK-1 on the same date yet listed after it, so the order is by date and then
// by number. The text pads month and day, turning 2024-3-5 into 2024-03-05.
TEST_F(MasterDataTest, WritingOffLinksTheChosenProvisionalNotesToThePurchase)
{
    document(QStringLiteral("J03"), QStringLiteral("RK-2"), {{QStringLiteral("id"), 2}, {QStringLiteral("gys"), QStringLiteral("S1")},
                                                            {QStringLiteral("fsrq"), QStringLiteral("2024-3-5")}});
    document(QStringLiteral("J03"), QStringLiteral("RK-1"), {{QStringLiteral("id"), 1}, {QStringLiteral("gys"), QStringLiteral("S1")},
                                                            {QStringLiteral("fsrq"), QStringLiteral("2024-3-5")}, {QStringLiteral("zy"), QStringLiteral("钢材")}});
    document(QStringLiteral("J03"), QStringLiteral("RK-3"), {{QStringLiteral("id"), 3}, {QStringLiteral("gys"), QStringLiteral("S1")},
                                                            {QStringLiteral("fsrq"), QStringLiteral("2024-3-12")}});
    document(QStringLiteral("J03"), QStringLiteral("RK-0"), {{QStringLiteral("id"), 4}, {QStringLiteral("gys"), QStringLiteral("S1")},
                                                            {QStringLiteral("fsrq"), QStringLiteral("2024-2-28")}, {QStringLiteral("ydh"), QStringLiteral("CG-0")}});
    document(QStringLiteral("J03"), QStringLiteral("RK-9"), {{QStringLiteral("id"), 5}, {QStringLiteral("gys"), QStringLiteral("S2")}});
    const auto notes = Kv_CangKuKeMu::ProvisionalNotes(QStringLiteral("S1"));
    QStringList texts;
    for (const auto& n : notes)
        texts << n.text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("2024-03-05   RK-1       钢材"), QStringLiteral("2024-03-05   RK-2       "),
                                  QStringLiteral("2024-03-12   RK-3       ")}));

    Kv_CangKuKeMu window;
    window.Gys = QStringLiteral("S1");
    window.Dh = QStringLiteral("CG-7");
    window.Load();
    for (int r = 0; r < window.lstRKD->count(); ++r)
        window.lstRKD->item(r)->setSelected(true);
    auto& boxes = env.dialogs();
    // The same window is confirmed twice. Answering No must return false and keep the selection,
    // so that Yes can then link the three notes to CG-7. The earlier link of RK-0 and the other
    // supplier's RK-9 must stay as they are.
    boxes.expectMsgBox(QStringLiteral("您真的要核销入库单吗？"), dialogs::vbNo);
    EXPECT_FALSE(window.Confirm());
    boxes.expectMsgBox(QStringLiteral("您真的要核销入库单吗？"), dialogs::vbYes);
    ASSERT_TRUE(window.Confirm());
    EXPECT_EQ(column(QStringLiteral("SELECT [dh] & '/' & [ydh] FROM [jxcgczb] WHERE [djlx]='J03' ORDER BY [dh]")),
              (QStringList{QStringLiteral("RK-0/CG-0"), QStringLiteral("RK-1/CG-7"), QStringLiteral("RK-2/CG-7"),
                           QStringLiteral("RK-3/CG-7"), QStringLiteral("RK-9/")}));
    EXPECT_TRUE(Kv_CangKuKeMu::ProvisionalNotes(QStringLiteral("S1")).isEmpty());
}

} // namespace

namespace {

TEST_F(MasterDataTest, TheModuleWindowOpensTheListsAsMaintenance)
{
    // The global is left set as if a document were picking. The module window must not let that
    // reach the lists: opened from the menu they are for maintenance, so their Command2 has to be
    // hidden.
    mdlGlobal::gstrPickCaller = QStringLiteral("J06");
    FrmJinXiaoCun window;
    QStringList opened;
    // The anchors make the pattern match the whole class name. Without them Kv_XianJinYinHang
    // would also match the name of its editor, Kv_XianJinYinHangBianJi.
    for (const char* form : {"Kv_XianJinYinHang", "Kv_FuKuanLeiXing", "Kv_BianDongLeiXing"})
        env.dialogs().expectModal(QStringLiteral("^%1$").arg(QString::fromLatin1(form)), [&opened](QDialog& list) {
            opened << QString::fromLatin1(list.metaObject()->className());
            EXPECT_FALSE(list.findChild<QPushButton*>(QStringLiteral("Command2"))->isVisibleTo(&list));
            return int(QDialog::Rejected);
        });
    window.FuncSubClick(6605);
    window.FuncSubClick(6606);
    window.FuncSubClick(6607);
    EXPECT_EQ(opened.size(), 3);
}

} // namespace
