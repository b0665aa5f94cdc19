// What an operator reads when another operator removed what the voucher on screen names: the store's
// refusal, or the window's own check of a code the voucher named when it was loaded, in the 提示
// warning of the window, never the error box of a fault ("错误代码"); nothing is written.
#include "vouchers/entry/CashVoucherFixture.h"

#include "core/FormRegistry.h"
#include "inventory/documents/JxcFormSave.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/store/CurrencyEditor.h"
#include "ledger/store/ItemServices.h"
#include "ledger/store/VoucherWordEditor.h"

using namespace entrytest;

namespace {

const QString kRemoved = QStringLiteral("已被其他用户删除，不能保存！");

class StoreRefusalTest : public CashVoucherTest {
public: // the cases' steps use them
    using CashVoucherTest::setCashLine;
    static void removeCustomer001()
    {
        ASSERT_EQ(ItemServices::DeleteItemRows(QStringLiteral("客户"), AuxCategories::CategoryPosition(QStringLiteral("客户")),
                                               QStringLiteral("001"), QByteArray()),
                  QString());
    }
    static void removeWord(const QString& word)
    {
        const QString name = text(QStringLiteral("SELECT pzlbmc FROM m4box WHERE lb = ") + mdlDAO::QuoteSql(word));
        ASSERT_FALSE(name.isEmpty()) << word.toStdString();
        ASSERT_EQ(VoucherWordEditor::DeleteWord(name), QString());
    }
    static void addEuro()
    {
        testsupport::InsertRow(QStringLiteral("bibie"),
                               {{QStringLiteral("bbdm"), QStringLiteral("EUR")}, {QStringLiteral("biming"), QStringLiteral("欧元")}});
    }
    static void removeEuro() { ASSERT_EQ(CurrencyEditor::DeleteCurrency(QStringLiteral("EUR"), QStringLiteral("欧元"), QByteArray()), QString()); }

    // A stored voucher of the word, number 1 of May: line 1 cash 100.00 (the header line of a receipt),
    // line 2 customer 001's receivable.
    static void storeVoucherOnCustomer(const QString& word)
    {
        storeLine(1, 1, QStringLiteral("1001"), QStringLiteral("100.00"), {}, {{QStringLiteral("fgroup"), word}});
        storeLine(1, 2, QStringLiteral("1122-001"), {}, QStringLiteral("100.00"),
                  {{QStringLiteral("fgroup"), word}, {QStringLiteral("facctid"), QStringLiteral("1122")},
                   {QStringLiteral("fclsname1"), QStringLiteral("客户")}, {QStringLiteral("fobjid1"), QStringLiteral("001")}});
    }

    static Rect cellOf(VoucherEntryWindow& window, Column column, int line)
    {
        return dynamic_cast<CashVoucherWindow*>(&window) ? static_cast<CashVoucherWindow&>(window).Layout().Cell(column, line)
                                                         : static_cast<VCH_lr_zz&>(window).Layout().Cell(column, line);
    }
    // An account with an item typed into the account cell of the line, left by a click on the summary
    // cell of the first line.
    static void typeAccount(VoucherEntryWindow& window, int line, const QString& account, const QString& item)
    {
        const Rect cell = cellOf(window, Accout, line);
        window.MouseDown(cell.left + 1, cell.top + 1);
        window.Editor()->clear(); // typed anew: the item box opens for the account
        window.Editor()->setText(account);
        window.ItemBox()->setText(item);
        const Rect summary = cellOf(window, Abstract, 0);
        window.MouseDown(summary.left + 1, summary.top + 1);
    }

protected:
    // The window of the name on voucher 1 of the word as the openers hand it over, or on a new voucher.
    static std::unique_ptr<VoucherEntryWindow> open(const char* form, const QString& word, bool stored)
    {
        if (stored)
            MarkVoucher(QStringLiteral("5"), word, QStringLiteral("1"));
        mdlGlobal::gblnOpenVoucher = stored;
        auto dialog = FormRegistry::Create(QString::fromLatin1(form));
        auto* window = qobject_cast<VoucherEntryWindow*>(dialog.get());
        EXPECT_TRUE(window) << form;
        if (!window)
            return nullptr;
        dialog.release();
        std::unique_ptr<VoucherEntryWindow> entry(window);
        entry->CredenceWord = word;
        entry->Load();
        return entry;
    }
};

struct RefusalCase {
    const char* name;
    const char* form;
    const char* word;
    bool stored;
    // the voucher as the user left it on screen, when it is new
    std::function<void(VoucherEntryWindow&)> enter;
    // what another operator does meanwhile
    std::function<void()> meanwhile;
    QString message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class StoreRefusalCases : public StoreRefusalTest, public ::testing::WithParamInterface<RefusalCase> {};

// The line arrays the window's cells fill.
VoucherLine& linesOf(VoucherEntryWindow& window)
{
    if (auto* cash = dynamic_cast<CashVoucherWindow*>(&window))
        return cash->Voucher().lines;
    return static_cast<VCH_lr_zz&>(window).Lines();
}

void enterTransfer(VoucherEntryWindow& window)
{
    VoucherLine& l = linesOf(window);
    l.Abstract[0] = QStringLiteral("收到货款");
    l.AccoutCode[0] = QStringLiteral("1001");
    l.AccoutName[0] = ACCT_Pub::GetAccountFullNameText(QStringLiteral("1001"));
    l.BorrowMoney[0] = CentsText(10000);
    l.AccoutCode[1] = QStringLiteral("6001");
    l.AccoutName[1] = ACCT_Pub::GetAccountFullNameText(QStringLiteral("6001"));
    l.LendMoney[1] = CentsText(10000);
}

void enterCash(VoucherEntryWindow& window)
{
    auto& cash = static_cast<CashVoucherWindow&>(window).Voucher();
    StoreRefusalTest::setCashLine(cash, FixedLine, {}, QStringLiteral("1001"), 0);
    StoreRefusalTest::setCashLine(cash, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
}

// Customer 001's receivable typed into the account cell of the first line and accepted on leaving it,
// against the cash account: the window has seen the code in the chart.
void enterCustomerThroughItsCell(VoucherEntryWindow& window)
{
    const bool cash = dynamic_cast<CashVoucherWindow*>(&window) != nullptr;
    if (cash)
        enterCash(window);
    else
        enterTransfer(window);
    StoreRefusalTest::typeAccount(window, cash ? 0 : 1, QStringLiteral("1122"), QStringLiteral("001"));
    ASSERT_EQ(linesOf(window).AccoutCode[cash ? 0 : 1], QStringLiteral("1122-001"));
}

TEST_P(StoreRefusalCases, AreShownAsTheWindowsWarningAndWriteNothing)
{
    const RefusalCase& c = GetParam();
    const QString word = QString::fromUtf8(c.word);
    if (c.stored)
        storeVoucherOnCustomer(word);
    auto window = open(c.form, word, c.stored);
    ASSERT_TRUE(window);
    if (c.enter)
        c.enter(*window);
    if (c.stored)
        linesOf(*window).Abstract[0] = QStringLiteral("改过的摘要");
    mdlGlobal::gblnVoucherDirty = true;
    c.meanwhile();
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("qpyk")});
    boxes.allowUnexpected(true);

    window->WhenPressInputNextAccout();

    ASSERT_EQ(boxes.recorded().size(), 1) << boxes.texts().join(u'\n').toStdString();
    const auto& box = boxes.recorded().front();
    EXPECT_EQ(box.text, c.message);
    EXPECT_EQ(box.title, QStringLiteral("提示"));
    EXPECT_EQ(box.icon, dialogs::vbExclamation);
    EXPECT_TRUE(window->State().CheckFailed);
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box"), QStringLiteral("qpyk")}), before);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StoreRefusalCases,
    ::testing::Values(
        RefusalCase{"transfer_word_deleted", "VCH_lr_zz", "记", false, enterTransfer, [] { StoreRefusalTest::removeWord(QStringLiteral("记")); },
                    QStringLiteral("记字第1号凭证的凭证字‘记’") + kRemoved},
        RefusalCase{"transfer_currency_deleted", "VCH_lr_zz", "记", false,
                    [](VoucherEntryWindow& w) {
                        StoreRefusalTest::addEuro();
                        enterTransfer(w);
                        linesOf(w).MoneyKind[0] = QStringLiteral("欧元");
                        linesOf(w).OriginalMoney[0] = CentsText(1250);
                        linesOf(w).ExchangeRate[0] = QStringLiteral("8");
                    },
                    [] { StoreRefusalTest::removeEuro(); }, QStringLiteral("记字第1号凭证第1行的币种") + kRemoved},
        RefusalCase{"transfer_accepted_customer_removed", "VCH_lr_zz", "记", false, enterCustomerThroughItsCell,
                    [] { StoreRefusalTest::removeCustomer001(); }, QStringLiteral("客户‘001’已被其他用户删除，请重新输入！")},
        RefusalCase{"transfer_loaded_account_removed", "VCH_lr_zz", "记", true, {},
                    [] {
                        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid = '1001'"));
                    },
                    QStringLiteral("科目‘1001’已被其他用户删除，请重新输入！")},
        RefusalCase{"receipt_word_deleted", "VCH_lr_sk", "收", false, enterCash, [] { StoreRefusalTest::removeWord(QStringLiteral("收")); },
                    QStringLiteral("收字第1号凭证的凭证字‘收’") + kRemoved},
        RefusalCase{"receipt_loaded_account_removed", "VCH_lr_sk", "收", true, {},
                    [] { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE Facctid = '1001'")); },
                    QStringLiteral("科目‘1001’已被其他用户删除，请重新输入！")},
        RefusalCase{"payment_accepted_customer_removed", "VCH_lr_fk", "付", false, enterCustomerThroughItsCell,
                    [] { StoreRefusalTest::removeCustomer001(); }, QStringLiteral("客户‘001’已被其他用户删除，请重新输入！")},
        RefusalCase{"payment_word_deleted", "VCH_lr_fk", "付", false, enterCash, [] { StoreRefusalTest::removeWord(QStringLiteral("付")); },
                    QStringLiteral("付字第1号凭证的凭证字‘付’") + kRemoved}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A customer removed after the item cell accepted it, met on leaving the cell again: the item box
// says who removed it.
TEST_F(StoreRefusalTest, LeavingTheItemCellOfACustomerRemovedSinceSaysSo)
{
    auto window = open("VCH_lr_zz", QStringLiteral("记"), false);
    ASSERT_TRUE(window);
    enterTransfer(*window);
    typeAccount(*window, 1, QStringLiteral("1122"), QStringLiteral("001"));
    ASSERT_EQ(linesOf(*window).AccoutCode[1], QStringLiteral("1122-001"));
    // another customer keeps the receivable kept by customer
    addCustomer(QStringLiteral("002"), QStringLiteral("西方公司"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("002"), QStringLiteral("西方公司"), QStringLiteral("客户"));
    removeCustomer001();
    boxes.allowUnexpected(true);
    typeAccount(*window, 1, QStringLiteral("1122"), QStringLiteral("001"));
    ASSERT_FALSE(boxes.recorded().isEmpty());
    EXPECT_EQ(boxes.recorded().last().text, QStringLiteral("客户‘001’已被其他用户删除，请重新输入！"));
    EXPECT_EQ(boxes.recorded().last().title, QStringLiteral("提示"));
}

// A trade document's voucher refused by the stored-voucher check (a currency another operator removed
// after the document proposed it): the document forms' one routine shows the store's message as the
// 提示 warning, and the voucher writer stored nothing.
TEST_F(StoreRefusalTest, ATradeDocumentsVoucherRefusalIsShownAsAWarning)
{
    addEuro();
    Kv_Jxc::VoucherHeader header;
    header.module = QStringLiteral("进销存");
    header.word = QStringLiteral("记");
    header.preparer = QStringLiteral("张三");
    header.year = 2024;
    header.month = 5;
    header.day = 15;
    Kv_Jxc::VoucherLine cash;
    cash.code = QStringLiteral("1001");
    cash.name = ACCT_Pub::GetAccountFullNameText(cash.code);
    cash.summary = QStringLiteral("销售");
    cash.debit = vb::Cents::fromCents(10000);
    cash.foreign = vb::Cents::fromCents(1250);
    cash.currencyName = QStringLiteral("欧元");
    cash.exchangeRate = QStringLiteral("8");
    Kv_Jxc::VoucherLine sales;
    sales.code = QStringLiteral("6001");
    sales.name = ACCT_Pub::GetAccountFullNameText(sales.code);
    sales.credit = vb::Cents::fromCents(10000);
    std::vector<Kv_Jxc::VoucherLine> lines{cash, sales};
    removeEuro();

    ASSERT_EQ(Kv_Jxc::WriteVoucher(header, lines), Kv_Jxc::kVoucherUnbalanced);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk")), QStringLiteral("0"));
    boxes.allowUnexpected(true);
    JxcFormSave::ShowRefusal(JxcSave::kVoucherUnbalanced, JxcSave::Form::Trade, {}, lines);
    ASSERT_EQ(boxes.recorded().size(), 1);
    EXPECT_EQ(boxes.recorded().front().text, QStringLiteral("记字第1号凭证第1行的币种") + kRemoved);
    EXPECT_EQ(boxes.recorded().front().title, QStringLiteral("提示"));
    EXPECT_EQ(boxes.recorded().front().icon, dialogs::vbExclamation);
}

} // namespace
