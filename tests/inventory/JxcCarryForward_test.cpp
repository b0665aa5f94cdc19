// The cost carry-forward on a real book of February 2005: the voucher lines of each kind of document,
// the marks and the carry-forward row written with the voucher, a further run, and every refusal
// leaving the book as it was.
#include "inventory/posting/JxcCarryForward.h"

#include "InventoryBook.h"
#include "core/FormRegistry.h"
#include "core/mdlGlobal.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "platform/jet/Jet.h"
#include "platform/ui/KV_Time.h"
#include "vouchers/store/VoucherMarks.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

namespace {

using inventorytest::InventoryBookTest;
using JxcCarryForward::Kind;

const QString kDept = QStringLiteral("500101");  // 生产成本-一车间
const QString kStock = QStringLiteral("1403");   // 原材料
const QString kCost = QStringLiteral("5401");    // 主营业务成本
const QString kIncome = QStringLiteral("5301");  // 营业外收入
const QString kExpense = QStringLiteral("5711"); // 营业外支出
// Expected messages are patterns; ^ and $ make the whole text count, not a part of it.
const QString kNothing = QStringLiteral("^本月没有存货出库或者存货成本金额为零,不需要结转！$");

// Figures are kept as the texts that go into the row. In the tests here the material return J22
// fills je and leaves qian empty, while the other types do the reverse. The price adjustment J27
// has the letter A in sl, and its voucher lines show no quantity.
struct Line {
    const char* item;
    const char* sl;
    const char* je;
    const char* qian;
};

// A book in which a carry-forward can succeed: module started in January, period February, linked
// with the ledger, word 转 in use and two goods on one stock account. Tests add documents and then
// call run or runMakingVoucher, or break one of these conditions first.
class CarryForwardTest : public InventoryBookTest {
public:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        // Starting a month before the period leaves room for the refusal case that moves the start
        // to March.
        setUpModule(QStringLiteral("2005"), QStringLiteral("1"));
        setPeriod(2005, 2);
        // setUpModule wrote 记 as the voucher word. This must follow it, or the run would number
        // its vouchers under another word than voucher 4 below.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [pzlx]='转' WHERE [djlx]='进销存凭证字'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=True"));
        addAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
        addAccount(kDept, QStringLiteral("一车间"), QStringLiteral("5001"));
        addAccount(QStringLiteral("500102"), QStringLiteral("二车间"), QStringLiteral("5001"));
        // 数量三栏帐 is what makes the voucher lines of 1403 carry quantities. The tests that use 1405,
        // added without it, expect empty quantities.
        addAccount(kStock, QStringLiteral("原材料"), {}, {{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}});
        addAccount(kCost, QStringLiteral("主营业务成本"));
        addAccount(kIncome, QStringLiteral("营业外收入"));
        addAccount(kExpense, QStringLiteral("营业外支出"));
        addItem(QStringLiteral("001"), kStock);
        addItem(QStringLiteral("002"), kStock);
        // Voucher 转 4 of February is there already: the run's voucher is number 5.
        addVoucherLine(kCost, 4, {{QStringLiteral("ue"), QStringLiteral("2")}, {QStringLiteral("fgroup"), QStringLiteral("转")},
                                  {QStringLiteral("fperiod"), QStringLiteral("200502")}, {QStringLiteral("Fmodule"), QString()}});
    }
    void TearDown() override
    {
        // The clock is global, and two tests fix it. Putting it back here works even when an
        // assertion ends such a test early.
        app::setFixedNow(std::nullopt);
        InventoryBookTest::TearDown();
    }

    // Hides the helper of the base class: the second argument is the stock account here, not the
    // costing method, which is F01 throughout. The sales cost account is set to 5401.
    static void addItem(const QString& code, const QString& stockAccount, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("chdm"), code}, {QStringLiteral("chmc"), QStringLiteral("货物") + code},
                        {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                        {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F01")},
                        {QStringLiteral("CHLBDYKM"), stockAccount}, {QStringLiteral("chxscbkm"), kCost}};
        // A key given in extra replaces the default, but QVariantMap compares keys with regard to
        // case: CHLBDYKM replaces the account above, while chlbdykm would add a second entry for
        // the same column.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("cunhuodaima"), row);
    }
    // Settings share the table jxcgczb with the document headers: the name stands in djlx, where a
    // document has its type, and the account in kjkm. Queries for documents therefore have to
    // filter by type.
    static void setting(const QString& name, const QString& account)
    {
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), name}, {QStringLiteral("dh"), QStringLiteral("kv")},
                                                          {QStringLiteral("kjkm"), account}, {QStringLiteral("fsrq"), QStringLiteral("2003-4-18")}});
    }
    // A posted document of 10 February with its lines.
    void document(const QString& type, const QString& number, std::initializer_list<Line> lines, const QVariantMap& extra = {},
                  const QString& date = QStringLiteral("2005-2-10"))
    {
        // Entries in braces are evaluated from left to right, so smallid gets the number that
        // ++id_ has just produced for id. The document counts as posted and belongs to department
        // 500101 unless extra says otherwise.
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("id"), ++id_},
                        {QStringLiteral("fsrq"), date}, {QStringLiteral("smallid"), id_}, {QStringLiteral("gzbj"), true},
                        {QStringLiteral("cka"), QStringLiteral("A")}, {QStringLiteral("kjkm"), kDept}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgczb"), row);
        // Line numbers start at 1 again in each document, so a line is identified by number, type
        // and sxh together.
        int sxh = 0;
        for (const Line& l : lines)
            testsupport::InsertRow(QStringLiteral("jxcgcfb"),
                                   {{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("sxh"), ++sxh},
                                    {QStringLiteral("hwdm"), QString::fromUtf8(l.item)}, {QStringLiteral("sl"), QString::fromUtf8(l.sl)},
                                    {QStringLiteral("je"), QString::fromUtf8(l.je)}, {QStringLiteral("qian"), QString::fromUtf8(l.qian)}});
    }
    // Lines of the voucher as "account|debit|credit|debit qty|credit qty|summary".
    static QStringList voucher(int number)
    {
        return column(QStringLiteral("SELECT [Facctid1] & '|' & [Fdebit] & '|' & [Fcredit] & '|' & [Sdebit] & '|' & [Scredit] & '|' & [Fexp] "
                                     "FROM [xpzk] WHERE [Fgroup]='转' AND [Fnum]='%1' ORDER BY Val([Fcash])")
                          .arg(number));
    }
    // Nz turns a missing mark into empty text, so a document not yet carried reads L1= and one
    // carried by voucher 5 reads L1=5. The pattern J* keeps settings and carry-forward rows out.
    static QStringList marks() { return column(QStringLiteral("SELECT [dh] & '=' & Nz([numJzcb],'') FROM [jxcgczb] WHERE [djlx] LIKE 'J*' ORDER BY [dh]")); }
    static QStringList carryForwardRows()
    {
        // Looks for both names under which a run may be recorded, so a test can count the rows
        // without regard to the kind.
        return column(QStringLiteral("SELECT [djlx] & '|' & [pzlx] & '|' & [pzh] & '|' & [fsrq] & '|' & [dh] FROM [jxcgczb] "
                                     "WHERE [djlx] IN ('结转存货成本','进销存销售成品') ORDER BY [pzh]"));
    }
    // The vouchers marked for this operator's entry window.
    static QStringList markedVouchers()
    {
        // MarkedRows supplies the condition itself. DISTINCT gives one entry for a voucher,
        // however many lines it has.
        return column(QStringLiteral("SELECT DISTINCT [Fgroup] & [Fnum] FROM [xpzk] WHERE ") + VoucherMarks::MarkedRows(QStringLiteral("xpzk")));
    }
    // Counts rows of xpzk, that is voucher lines. The fixture's voucher 4 has a single line, so 1
    // means that nothing was added to it.
    static int vouchersOfFebruary() { return int(scalar(QStringLiteral("SELECT Count(*) FROM [xpzk] WHERE [ue]='2'")).toLongLong()); }

    // Runs the kind; a voucher made is opened in voucher entry, which sees only its own rows marked.
    void run(Kind kind, const QString& expectedMessage = {})
    {
        if (!expectedMessage.isEmpty())
            env.dialogs().expectMsgBox(expectedMessage, dialogs::vbOK);
        JxcCarryForward::Options options;
        // A day inside the month but not its last one, so it can be told apart from the month's
        // end, on which the carry-forward row is dated.
        options.date = QDate(2005, 2, 20);
        options.summary = QStringLiteral("结转成本");
        JxcCarryForward::CarryForwardCost(kind, options);
    }
    // Expects the whole course of a successful run: first the message with the number, then
    // voucher entry. Both must be announced before run, which brings them up while it works.
    void runMakingVoucher(Kind kind, int number)
    {
        env.dialogs().expectMsgBox(QStringLiteral("^生成一张转帐凭证，凭证字号为： 转 字第 %1 号。$").arg(number), dialogs::vbOK);
        env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [this, number](QDialog&) {
            // Has to be read while the window is open, because the marks are taken off once it
            // closes. The list must hold this one voucher, or entry would show others as well.
            signedAtEntry = markedVouchers();
            EXPECT_TRUE(mdlGlobal::gblnOpenVoucher);
            EXPECT_EQ(signedAtEntry, QStringList{QStringLiteral("转%1").arg(number)});
            // Leaves voucher entry without saving anything there; the voucher was written before
            // the window opened and stays.
            return int(QDialog::Rejected);
        });
        run(kind);
    }

    // Keeps what the handler saw, for checks after the run, when the marks themselves are gone.
    QStringList signedAtEntry;
    // Numbers the documents of one book; a test that starts a new book has to set it back to 0.
    int id_ = 0;
};

// Whatever day the wizard is run on, the voucher is dated the period's last day.
TEST_F(CarryForwardTest, TheVoucherDateStartsOnThePeriodsLastDay)
{
    // One day lies after the period and one early inside it. A wizard that took today's date or
    // today's month would fail on at least one of them.
    for (const QDate today : {QDate(2005, 3, 10), QDate(2005, 2, 3)}) {
        app::setFixedNow(QDateTime(today, QTime(9, 0)));
        std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("结转存货成本"));
        // The registry returns a plain QDialog, so the cast also proves which window the name
        // stands for. The assertion below stops the test before a null pointer is used.
        auto* wizard = dynamic_cast<JxcCarryForwardWizard*>(window.get());
        ASSERT_TRUE(wizard);
        // Blanks are dropped so that any padding in the date box does not matter. The month
        // appears here as 2, while InitialDateText gives it two digits.
        EXPECT_EQ(wizard->Text3->Text().remove(u' '), QStringLiteral("2005年2月28日")) << today.toString(Qt::ISODate).toStdString();
    }
    // In the leap year 2004 the last day is the 29th, so the day must come from the calendar and
    // not from a fixed table of month lengths.
    EXPECT_EQ(JxcCarryForward::InitialDateText(2004, 2), QStringLiteral("2004年02月29日"));
}

TEST_F(CarryForwardTest, TheWizardCarriesTwoRequisitionsIntoOneVoucherAndMarksThem)
{
    // The wizard runs on the last day of March, yet the voucher must be dated 28 February, the end
    // of the book's period.
    app::setFixedNow(QDateTime(QDate(2005, 3, 31), QTime(9, 0)));
    // The requisitions name different goods, but department and stock account agree, so the four
    // amounts fold into two lines: 30.10 + 12.25 = 42.35, with a quantity of 2 + 3 = 5.
    document(QStringLiteral("J21"), QStringLiteral("L1"), {{"001", "2", "", "30.10"}});
    document(QStringLiteral("J21"), QStringLiteral("L2"), {{"002", "3", "", "12.25"}});
    std::unique_ptr<QDialog> window = FormRegistry::Create(QStringLiteral("结转存货成本"));
    auto* wizard = dynamic_cast<JxcCarryForwardWizard*>(window.get());
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->Text3->Text().remove(u' '), QStringLiteral("2005年2月28日"));
    // The first step leads to the page with the summary. Nothing is written yet, which is why no
    // message is expected before it.
    wizard->Forward();
    EXPECT_EQ(wizard->Text4->text(), QStringLiteral("结转生产成本"));
    // Replaces the proposed summary, so the voucher below shows whether the text typed or the
    // proposal was used.
    wizard->Text4->setText(QStringLiteral("结转存货成本"));
    env.dialogs().expectMsgBox(QStringLiteral("^生成一张转帐凭证，凭证字号为： 转 字第 5 号。$"), dialogs::vbOK);
    env.dialogs().expectModal(QStringLiteral("^VCH_lr_zz$"), [this](QDialog&) {
        signedAtEntry = markedVouchers();
        return int(QDialog::Rejected);
    });

    // This step does the run; message and voucher entry both come up inside the call.
    wizard->Forward();

    EXPECT_EQ(signedAtEntry, QStringList{QStringLiteral("转5")});
    EXPECT_EQ(voucher(5), (QStringList{QStringLiteral("500101|42.35||||结转存货成本"), QStringLiteral("1403||42.35||5.0000|结转存货成本")}));
    // The voucher stores its date without leading zeros, as 2005-2-28, whereas the carry-forward
    // row further down has 2005-02-28.
    EXPECT_EQ(text(QStringLiteral("SELECT [Fdate] FROM [xpzk] WHERE [Fnum]='5'")), QStringLiteral("2005-2-28"));
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("L1=5"), QStringLiteral("L2=5")}));
    EXPECT_EQ(carryForwardRows(), QStringList{QStringLiteral("结转存货成本|转|5|2005-02-28|kv")});
    // The marks served to open voucher entry and must not remain, or the window would show voucher
    // 5 again the next time.
    EXPECT_EQ(markedVouchers(), QStringList());
    EXPECT_EQ(wizard->Page(), 2);

    // A second run takes only what was posted since.
    run(Kind::ProductionCost, kNothing);
    // L1 and L2 are already marked with 5 and are passed over, so voucher 6 holds nothing but the
    // 5.00 of this document.
    document(QStringLiteral("J21"), QStringLiteral("L3"), {{"001", "1", "", "5.00"}});
    runMakingVoucher(Kind::ProductionCost, 6);
    EXPECT_EQ(voucher(6), (QStringList{QStringLiteral("500101|5.00||||结转成本"), QStringLiteral("1403||5.00||1.0000|结转成本")}));
    // The second run adds its own mark and leaves the earlier ones at 5, so each document still
    // points to the voucher that carried it.
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("L1=5"), QStringLiteral("L2=5"), QStringLiteral("L3=6")}));
}

TEST_F(CarryForwardTest, VoucherLinesOfEachKindOfDocument)
{
    // One document with one line. What differs from the defaults of document, such as the account,
    // goes into extra.
    struct Doc {
        const char* type;
        const char* dh;
        Line line;
        QVariantMap extra;
    };
    struct Case {
        const char* name;
        Kind kind;
        std::vector<Doc> docs;
        QStringList lines; // empty: nothing to carry
    };
    // An empty account overrides the default department. Requisitions are then left out, while
    // types that take their other account from the settings do not need it.
    const QVariantMap noAccount{{QStringLiteral("kjkm"), QString()}};
    // What makes this sale count is the cash account in hvlv; the same type J17 without it is left
    // out of the voucher.
    const QVariantMap cashSale{{QStringLiteral("hvlv"), QStringLiteral("1001")}, {QStringLiteral("kjkm"), QString()}};
    const QVariantMap secondShop{{QStringLiteral("kjkm"), QStringLiteral("500102")}};
    // Lines appear in the order in which their account is first met, and later amounts are added
    // to the line already there. With departments 500101 for 10.00 and 500102 for 7.00, the shared
    // credit of 17.00 on 1403 therefore stands second, before the line of 500102. Returns are
    // subtracted: 50.00 - 20.00 = 30.00, and 5 - 2 = 3.
    const Case cases[] = {
        {"requisition and material return net on one debit and one credit", Kind::ProductionCost,
         {{"J21", "L1", {"001", "5", "", "50.00"}, {}}, {"J22", "R1", {"001", "2", "20.00", ""}, {}}},
         {QStringLiteral("500101|30.00||||结转成本"), QStringLiteral("1403||30.00||3.0000|结转成本")}},
        {"a month of material returns only makes a negative voucher", Kind::ProductionCost,
         {{"J22", "R1", {"001", "2", "20.00", ""}, {}}},
         {QStringLiteral("500101|-20.00||||结转成本"), QStringLiteral("1403||-20.00||-2.0000|结转成本")}},
        {"a price rise debits stock and credits non-operating income, without quantity", Kind::ProductionCost,
         {{"J27", "T1", {"001", "A", "", "20.00"}, noAccount}},
         {QStringLiteral("1403|20.00||||结转成本"), QStringLiteral("5301||20.00|||结转成本")}},
        {"a price fall debits non-operating expense and credits stock", Kind::ProductionCost,
         {{"J27", "T1", {"001", "A", "", "-20.00"}, noAccount}},
         {QStringLiteral("5711|20.00||||结转成本"), QStringLiteral("1403||20.00|||结转成本")}},
        {"a purchase return stock-out debits material purchase", Kind::ProductionCost,
         {{"J05", "P1", {"002", "1", "", "6.00"}, noAccount}},
         {QStringLiteral("1401|6.00||||结转成本"), QStringLiteral("1403||6.00||1.0000|结转成本")}},
        {"departments stay apart", Kind::ProductionCost,
         {{"J21", "L1", {"001", "1", "", "10.00"}, {}}, {"J26", "L2", {"002", "1", "", "7.00"}, secondShop}},
         {QStringLiteral("500101|10.00||||结转成本"), QStringLiteral("1403||17.00||2.0000|结转成本"), QStringLiteral("500102|7.00||||结转成本")}},
        {"a requisition without account is neither carried nor counted", Kind::ProductionCost,
         {{"J21", "L1", {"001", "1", "", "10.00"}, noAccount}},
         {}},
        {"sold goods take sales stock-outs and cash sales with a cash account", Kind::SoldGoods,
         {{"J13", "S1", {"001", "1", "", "8.00"}, noAccount},
          {"J17", "S2", {"001", "1", "", "4.00"}, cashSale},
          {"J17", "S3", {"001", "1", "", "99.00"}, noAccount}},
         {QStringLiteral("5401|12.00||||结转成本"), QStringLiteral("1403||12.00||2.0000|结转成本")}},
        {"sold goods ignore requisitions", Kind::SoldGoods,
         {{"J21", "L1", {"001", "1", "", "10.00"}, {}}},
         {}},
    };
    // Set once for all cases: the cleanup in the loop deletes documents and carry-forward rows by
    // their type and leaves these settings in the same table.
    setting(QStringLiteral("营业外收入科目"), kIncome);
    setting(QStringLiteral("营业外支出科目"), kExpense);
    addAccount(QStringLiteral("1401"), QStringLiteral("材料采购"));
    setting(QStringLiteral("材料采购科目"), QStringLiteral("1401"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgczb] WHERE [djlx] LIKE 'J*' OR [djlx] IN ('结转存货成本','进销存销售成品')"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxcgcfb]"));
        // Voucher 4 stays, so the voucher of each case is number 5 again and the expected message
        // holds for all of them.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [xpzk] WHERE [Fnum]<>'4'"));
        for (const Doc& d : c.docs)
            document(QString::fromUtf8(d.type), QString::fromUtf8(d.dh), {d.line}, d.extra);
        if (c.lines.isEmpty()) {
            run(c.kind, kNothing);
            // The message alone would not prove that nothing was written; the line of voucher 4
            // must still be the only one in February.
            EXPECT_EQ(vouchersOfFebruary(), 1);
            continue;
        }
        runMakingVoucher(c.kind, 5);
        EXPECT_EQ(voucher(5), c.lines);
        // Holds for both kinds: however many documents were carried, a run leaves a single row.
        EXPECT_EQ(carryForwardRows().size(), 1);
    }
}

// The line of a voucher is found by account and auxiliary item together. Merging by account alone
// would give one credit of 8.00 on 1405.
TEST_F(CarryForwardTest, AuxiliaryItemsOfOneAccountStayApart)
{
    addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("客户")}});
    addCustomer(QStringLiteral("K1"), QStringLiteral("甲"));
    addCustomer(QStringLiteral("K2"), QStringLiteral("乙"));
    addSubAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), QStringLiteral("K1"), QStringLiteral("甲"), QStringLiteral("客户"));
    addSubAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), QStringLiteral("K2"), QStringLiteral("乙"), QStringLiteral("客户"));
    // The good brings the class and the customer, and the voucher joins the customer to the
    // account as 1405-K1.
    addItem(QStringLiteral("101"), QStringLiteral("1405"), {{QStringLiteral("CHHSXML"), QStringLiteral("客户")}, {QStringLiteral("CHHSXM"), QStringLiteral("K1")}});
    addItem(QStringLiteral("102"), QStringLiteral("1405"), {{QStringLiteral("CHHSXML"), QStringLiteral("客户")}, {QStringLiteral("CHHSXM"), QStringLiteral("K2")}});
    // Good 101 appears in the first and the third line, so K1 gets 3.00 + 1.00 = 4.00 in one line,
    // although K2 comes between them. Both credits are 4.00, and the account is what tells them
    // apart.
    document(QStringLiteral("J21"), QStringLiteral("L1"), {{"101", "1", "", "3.00"}, {"102", "1", "", "4.00"}, {"101", "1", "", "1.00"}});

    runMakingVoucher(Kind::ProductionCost, 5);

    EXPECT_EQ(voucher(5), (QStringList{QStringLiteral("500101|8.00||||结转成本"), QStringLiteral("1405-K1||4.00|||结转成本"),
                                       QStringLiteral("1405-K2||4.00|||结转成本")}));
}

// A line names its goods as the book's codes compare, without regard to case, and a month naming
// more goods than one statement reads finds every one of them.
// The lines name 451 goods, more than one statement asks for: read as the whole list when it holds
// little else, a few hundred codes a statement when it holds many more goods than the lines name.
class EveryLineFindsItsGoodsRowTest : public CarryForwardTest {
public:
    // Runs the same documents against a goods list of chosen length. The voucher must come out the
    // same, however the goods are read.
    void check(int unnamedGoods)
    {
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        // The good is entered as AB1 and the line below asks for ab1. A lookup that minds the case
        // would miss it, and its 2.50 with it.
        addItem(QStringLiteral("AB1"), QStringLiteral("1405"));
        for (int i = 0; i < unnamedGoods; ++i)
            addItem(QStringLiteral("N%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("1405"));
        document(QStringLiteral("J21"), QStringLiteral("L1"), {{"ab1", "1", "", "2.50"}});
        // Just the header; its 450 lines follow in the loop, which adds the good of each line at
        // the same time.
        document(QStringLiteral("J21"), QStringLiteral("L2"), {});
        for (int i = 0; i < 450; ++i) {
            const QString code = QStringLiteral("M%1").arg(i, 3, 10, QChar(u'0'));
            addItem(code, kStock);
            testsupport::InsertRow(QStringLiteral("jxcgcfb"), {{QStringLiteral("dh"), QStringLiteral("L2")}, {QStringLiteral("djlx"), QStringLiteral("J21")},
                                                               {QStringLiteral("sxh"), i + 1}, {QStringLiteral("hwdm"), code},
                                                               {QStringLiteral("sl"), QStringLiteral("1")}, {QStringLiteral("qian"), QStringLiteral("1.00")}});
        }

        runMakingVoucher(Kind::ProductionCost, 5);

        // The debit is 2.50 + 450 x 1.00 = 452.50. One good missed between two statements would
        // show as 1.00 and one unit too little on 1403. The line of 1405 comes first because L1 is
        // read before L2.
        EXPECT_EQ(voucher(5), (QStringList{QStringLiteral("500101|452.50||||结转成本"), QStringLiteral("1405||2.50|||结转成本"),
                                           QStringLiteral("1403||450.00||450.0000|结转成本")}));
    }
};

// The list then holds 453 goods, the 451 named and the two of the fixture, so reading it whole
// wastes next to nothing.
TEST_F(EveryLineFindsItsGoodsRowTest, FromTheWholeList) { check(0); }

// With 1000 goods that no line names, the list grows to 1453, which makes asking for the codes in
// portions worthwhile.
TEST_F(EveryLineFindsItsGoodsRowTest, AFewHundredCodesAStatement) { check(1000); }

// Each refusal leaves no voucher, no mark and no carry-forward row.
TEST_F(CarryForwardTest, RefusalsWriteNothing)
{
    // Each case spoils one condition in a book that is otherwise ready, and lists the messages in
    // the order they appear. An empty list means the run ends without any message.
    struct Case {
        const char* name;
        std::function<void(CarryForwardTest&)> arrange;
        QStringList messages;
    };
    const Case cases[] = {
        {"not joined with the ledger", [](CarryForwardTest&) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [SFJHZW]=False")); },
         {QStringLiteral("^进销存不同账务系统结合,不能结转存货成本！$")}},
        {"closed month", [](CarryForwardTest&) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz2]=True")); },
         {QStringLiteral("^当前月已结账，故本月不可结转存货成本！$")}},
        {"a month before the module's start",
         [](CarryForwardTest&) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcinitialize] SET [BEGINUE]='3'")); },
         {QStringLiteral("^当前月小于进销存启用期间，故本月不可结转存货成本！$")}},
        {"an earlier carry-forward of the month without marks",
         [](CarryForwardTest&) {
             // The helper creates the row with a date of 2003, so the statement after it moves the
             // row into February and gives it voucher number 3. The document L1 has no mark, which
             // is what sets this state apart from an ordinary second run.
             setting(QStringLiteral("结转存货成本"), QString());
             mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [fsrq]='2005-02-28', [pzlx]='转', [pzh]='3' WHERE [djlx]='结转存货成本'"));
         },
         {QStringLiteral("^由于软件升级功能发生变化，请先进行进销存反过账，删除以前结转成本生成的凭证，再重新结转存货成本！$")}},
        {"goods without stock account",
         [](CarryForwardTest&) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [cunhuodaima] SET [CHLBDYKM]='' WHERE [chdm]='002'")); },
         {QStringLiteral("^货物【002-货物002】的所属存货科目已被删除，请重新输入！$"), QStringLiteral("^请指定002的所属存货类别的会计科目！$")}},
        {"goods gone from the list",
         [](CarryForwardTest&) { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [cunhuodaima] WHERE [chdm]='002'")); }, {}},
        {"more than 211 lines",
         [](CarryForwardTest& t) {
             // Each round adds a department with a debit of its own, from 5001010 up to 5001220.
             // With 500101 and the one credit on 1403 that makes 211 + 2 = 213 lines, above the
             // limit of 211.
             for (int i = 0; i < 211; ++i) {
                 const QString code = QStringLiteral("5001%1").arg(i + 10, 3, 10, QLatin1Char('0'));
                 addAccount(code, QStringLiteral("车间%1").arg(i), QStringLiteral("5001"));
                 t.document(QStringLiteral("J21"), QStringLiteral("M%1").arg(i), {{"001", "1", "", "1.00"}}, {{QStringLiteral("kjkm"), code}});
             }
         },
         {QStringLiteral("^凭证分录超过211行，不能生成凭证！$")}},
        {"no posting right", [](CarryForwardTest&) { mdlDAO::ExecuteSql(QStringLiteral("UPDATE [xyyhglk] SET [x33]=False")); },
         {QStringLiteral("^对不起，您没有进销存【过帐】的权限！$")}},
        {"the voucher word is gone", [](CarryForwardTest&) { mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [m4box] WHERE [lb]='转'")); },
         {QStringLiteral("^凭证字已被删除，不能生成记帐凭证！$")}},
        {"a closed month met by the writer",
         [](CarryForwardTest&) {
             // The period rule passes on March; the voucher itself is dated in closed February.
             mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz2]=True, [ue]='3'"));
             // Moves the documents into March, where the run now looks for them. It gets as far as
             // writing the voucher, whose date from the options is still 20 February.
             mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [fsrq]='2005-3-10' WHERE [djlx] LIKE 'J*'"));
         },
         {QStringLiteral("^本月份已结帐，请更改月份！$")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh book per case: the arrangements change settings.
        TearDown();
        // SetUp has to build the book anew. The file goes after TearDown and before SetUp, or the
        // changes of the last case would carry over.
        QFile::remove(app::appPath(QStringLiteral("科目测试.qpl")));
        SetUp();
        // All cases run on the same test object, so the counter does not start again by itself.
        id_ = 0;
        // Two goods, because some cases spoil 002 alone: the sound line of 001 must not be carried
        // without the other. The documents come before arrange, which changes them in one case.
        document(QStringLiteral("J21"), QStringLiteral("L1"), {{"001", "1", "", "10.00"}, {"002", "1", "", "5.00"}});
        c.arrange(*this);
        for (const QString& m : c.messages)
            env.dialogs().expectMsgBox(m, dialogs::vbOK);
        // No message is passed here, since all those of the case were announced in the loop above.
        run(Kind::ProductionCost);
        EXPECT_EQ(vouchersOfFebruary(), 1);
        EXPECT_EQ(column(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE Nz([numJzcb],'')<>''")), QStringList{QStringLiteral("0")});
        // Number 3 is left out of the count because one case plants such a row itself.
        EXPECT_EQ(int(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [djlx]='结转存货成本' AND [pzh]<>'3'")).toLongLong()), 0);
    }
}

TEST_F(CarryForwardTest, APriceAdjustmentNeedsBothNonOperatingAccounts)
{
    // Sets the income account alone. A rise of 20.00 would be credited to just that one, yet the
    // run asks for the expense account too before it writes anything.
    setting(QStringLiteral("营业外收入科目"), kIncome);
    document(QStringLiteral("J27"), QStringLiteral("T1"), {{"001", "A", "", "20.00"}}, {{QStringLiteral("kjkm"), QString()}});
    env.dialogs().expectMsgBox(QStringLiteral("^请指定营业外支出科目！$"), dialogs::vbOK);
    // The pattern matches any window that opens after the message; it is closed without a choice,
    // so the account stays missing and the run ends.
    env.dialogs().expectModal(QStringLiteral("."), [](QDialog&) { return int(QDialog::Rejected); });

    run(Kind::ProductionCost);

    EXPECT_EQ(vouchersOfFebruary(), 1);
    EXPECT_EQ(carryForwardRows(), QStringList());
}

TEST_F(CarryForwardTest, AFaultAfterTheVoucherLeavesNoVoucherMarkOrRow)
{
    document(QStringLiteral("J21"), QStringLiteral("L1"), {{"001", "1", "", "10.00"}});
    // The carry-forward row needs pzh, so the run fails after the voucher lines have gone into
    // xpzk. They can disappear again only if voucher, marks and row share one transaction.
    mdlDAO::ExecuteSql(QStringLiteral("ALTER TABLE [jxcgczb] DROP COLUMN [pzh]"));
    // What matters is the state of the book after the fault, so the error message is let through
    // whatever its wording.
    env.dialogs().allowUnexpected(true);

    run(Kind::ProductionCost);

    EXPECT_EQ(vouchersOfFebruary(), 1);
    EXPECT_EQ(marks(), QStringList{QStringLiteral("L1=")});
    // The message about a voucher made must not appear for one that was rolled back, and the loop
    // below checks that voucher entry did not open either.
    EXPECT_TRUE(env.dialogs().texts().filter(QStringLiteral("生成一张")).isEmpty());
    for (const testsupport::RecordedBox& box : env.dialogs().recorded())
        EXPECT_NE(box.kind, QStringLiteral("Modal"));
}

TEST_F(CarryForwardTest, LastYearsCarryForwardOfTheMonthNeitherBlocksNorIsTouched)
{
    // Agrees with this year's row in month, word and even voucher number 5. The year alone tells
    // them apart, so a check by month would take February for carried.
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QStringLiteral("结转存货成本")}, {QStringLiteral("dh"), QStringLiteral("kv")},
                                                      {QStringLiteral("fsrq"), QStringLiteral("2004-02-29")}, {QStringLiteral("pzlx"), QStringLiteral("转")},
                                                      {QStringLiteral("pzh"), QStringLiteral("5")}});
    document(QStringLiteral("J21"), QStringLiteral("L1"), {{"001", "1", "", "10.00"}});
    // Last February's requisition, still in the book, is not this February's.
    document(QStringLiteral("J21"), QStringLiteral("OLD"), {{"001", "1", "", "99.00"}}, {}, QStringLiteral("2004-2-10"));

    runMakingVoucher(Kind::ProductionCost, 5);

    EXPECT_EQ(voucher(5), (QStringList{QStringLiteral("500101|10.00||||结转成本"), QStringLiteral("1403||10.00||1.0000|结转成本")}));
    // The new row is dated 28 February although the run was given the 20th: it stands for the
    // month, not for the day of the voucher.
    EXPECT_EQ(carryForwardRows(), (QStringList{QStringLiteral("结转存货成本|转|5|2004-02-29|kv"), QStringLiteral("结转存货成本|转|5|2005-02-28|kv")}));
    // The old requisition keeps its empty mark, and its 99.00 is missing from the voucher above.
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("L1=5"), QStringLiteral("OLD=")}));
}


// The lines are built before the run's transaction. When another operator or program carries or
// changes their documents meanwhile, the run finds it inside its transaction and writes nothing;
// whether it was told only the cost of the documents or also the book's stamp from before the read.
class BuiltBeforeAChangeTest : public CarryForwardTest {
public:
    void SetUp() override
    {
        // The book must be ready first, because the document and its account are written into it.
        CarryForwardTest::SetUp();
        document(QStringLiteral("J21"), QStringLiteral("L1"), {{"001", "2", "", "30.10"}});
        options.date = QDate(2005, 2, 28);
        options.summary = QStringLiteral("结转成本");
    }
    // Does the first half of a run and fills from with what the lines were built on. The tests
    // then change the book before calling write, the gap that a run in the program has between
    // reading and its transaction.
    std::vector<Kv_Jxc::VoucherLine> build()
    {
        auto lines = JxcCarryForward::BuildCarryForwardVoucher(Kind::ProductionCost, QStringLiteral("结转成本"), &from);
        EXPECT_TRUE(lines);
        // 3010 cents are the 30.10 of L1. The figure is checked here because the refusals below
        // rest on comparing it with a later sum.
        EXPECT_EQ(from.cost, vb::Cents::fromCents(3010));
        // If nothing was built, the check above has already failed the test; an empty list keeps
        // it from reading an empty optional.
        return lines.value_or(std::vector<Kv_Jxc::VoucherLine>{});
    }
    // The refusal the run raised, or empty text after a voucher written.
    template <typename Carried>
    QString write(std::vector<Kv_Jxc::VoucherLine>& lines, const Carried& carried)
    {
        // A negative result stands for a voucher written and gives empty text. Refusals raised as
        // NumberedError come back as their description; any other exception leaves the function
        // and fails the test.
        try {
            return JxcCarryForward::WriteCarryForwardVoucher(Kind::ProductionCost, QStringLiteral("转"), options, lines, carried) < 0
                       ? QString()
                       : QStringLiteral("the writer refused");
        } catch (const errors::NumberedError& e) {
            return e.description();
        }
    }
    // A statement run by another program on the book's file, committed before the run.
    static void otherProgram(const QString& sql)
    {
        // Opens the book's file in a workspace of its own, so the change does not pass through the
        // connection that the run uses.
        auto workspace = jet::createWorkspace();
        workspace->openDatabase(mdlDAO::AcctBook()->name())->execute(sql);
    }

    JxcCarryForward::Options options;
    JxcCarryForward::BuiltFrom from;
    const QString refusal = QStringLiteral("本月存货成本已被其他用户结转或修改，请重新结转！");
};

TEST_F(BuiltBeforeAChangeTest, DocumentsAnotherOperatorCarriedAreNotCarriedAgain)
{
    auto lines = build();
    // A mark from voucher 9 means the document is already carried. It no longer belongs to the
    // sum, which falls from 30.10 to nothing.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [jxcgczb] SET [numJzcb]='9' WHERE [dh]='L1'"));
    const int vouchers = vouchersOfFebruary();

    // Written twice from the same lines, once with everything known from the build and once with
    // the cost alone. The first refusal must leave the book unchanged, or the second would be
    // tested on another state.
    EXPECT_EQ(write(lines, from), refusal);
    EXPECT_EQ(write(lines, vb::Cents::fromCents(3010)), refusal);
    EXPECT_EQ(vouchersOfFebruary(), vouchers);
    EXPECT_EQ(carryForwardRows(), QStringList());
    // The other operator's mark has to survive; overwriting it would cut the tie between L1 and
    // voucher 9.
    EXPECT_EQ(marks(), QStringList{QStringLiteral("L1=9")});
}

TEST_F(BuiltBeforeAChangeTest, ALineAnotherProgramChangedIsNotCarriedAtItsOldCost)
{
    auto lines = build();
    // The cost of L1 becomes 31.10 while the lines still say 30.10. Both sides of the old voucher
    // would balance, so nothing but the comparison with the documents can reveal the difference.
    otherProgram(QStringLiteral("UPDATE [jxcgcfb] SET [qian]='31.10' WHERE [dh]='L1'"));
    const int vouchers = vouchersOfFebruary();

    EXPECT_EQ(write(lines, from), refusal);
    EXPECT_EQ(vouchersOfFebruary(), vouchers);
    EXPECT_EQ(carryForwardRows(), QStringList());
    // The mark stays empty, so a new run can still pick up L1 at its changed cost.
    EXPECT_EQ(marks(), QStringList{QStringLiteral("L1=")});
}

// A change elsewhere in the book moves its stamp too: the run then sums the documents again, finds them
// as they were built and carries them.
TEST_F(BuiltBeforeAChangeTest, AChangeOfOtherRowsLeavesTheRunToCarry)
{
    auto lines = build();
    // Renames a good that L1 does not name, so the book has changed but the sum of the documents
    // is still 30.10.
    otherProgram(QStringLiteral("UPDATE [cunhuodaima] SET [chmc]='改名' WHERE [chdm]='002'"));

    // Empty text means the voucher was written. Refusing on the changed stamp alone would stop a
    // run whenever anybody worked elsewhere in the book.
    EXPECT_EQ(write(lines, from), QString());
    EXPECT_EQ(voucher(5), (QStringList{QStringLiteral("500101|30.10||||结转成本"), QStringLiteral("1403||30.10||2.0000|结转成本")}));
    EXPECT_EQ(marks(), QStringList{QStringLiteral("L1=5")});
}

} // namespace
