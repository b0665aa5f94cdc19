// Document accounts and proposed vouchers on a real book: the goods and settlement lookups with their
// warnings, the proposal rows as voucher entry reads them, and the copy of a stored voucher.
#include "inventory/store/KvJxcProposal.h"

#include "InventoryBook.h"
#include "core/mdlGlobal.h"
#include "inventory/store/KvJxc.h"
#include "inventory/store/Kv_Jxc.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/error/NumberedError.h"
#include "support/ScriptedDialogs.h"
#include "vouchers/store/VoucherTables.h"

#include <QDialog>

namespace {

using inventorytest::InventoryBookTest;

// Fixture on a fresh inventory book. The helpers addGoods, line and voucher build input, and
// proposal reads the stored rows back as joined text, so a whole row is compared in one string.
class ProposalTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        // The settlement lookup reads this global as the supplier code, and it outlives a book. It
        // is cleared before and after each test so that no test finds a supplier another one set.
        mdlGlobal::gstrJxcAcctCode.clear();
    }
    void TearDown() override
    {
        mdlGlobal::gstrJxcAcctCode.clear();
        InventoryBookTest::TearDown();
    }
    // Stores one goods row with fixed class, unit and costing method plus the account columns a
    // test cares about. The entries of accounts go in last and replace a default of the same key.
    static void addGoods(const QString& code, const QString& name, const QVariantMap& accounts)
    {
        QVariantMap row{{QStringLiteral("chdm"), code},           {QStringLiteral("chmc"), name},
                        {QStringLiteral("chlb"), QStringLiteral("01")}, {QStringLiteral("chlbmc"), QStringLiteral("原料")},
                        {QStringLiteral("chjldw"), QStringLiteral("个")}, {QStringLiteral("chjjfs"), QStringLiteral("F01")}};
        for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("cunhuodaima"), row);
    }
    // Returns the proposal rows of one document type, one string per row. Fcash is filled with
    // text, so the order goes by Val: row 10 comes after row 9 and not after row 1.
    static QStringList proposal(const QString& module, const QString& columns)
    {
        return column(QStringLiteral("SELECT %1 FROM [lsxpzk] WHERE [Fmodule]='%2' ORDER BY Val([Fcash])")
                          .arg(columns, module));
    }
    // Builds one proposed line with amounts in cents, so 10000 is 100.00. The full name is read
    // from the book at this moment, which means the account must have been added before the line
    // is built.
    static KvJxc::ProposedLine line(const QString& summary, const QString& code, qint64 debit, qint64 credit,
                                    const QString& klass = {})
    {
        return {summary, code, KvJxc::GetAccountFullName(code), klass, vb::Cents::fromCents(debit),
                vb::Cents::fromCents(credit)};
    }
    // The date is fixed at 7 March 2024; the storing test finds it again as 2024-3-7, period 03
    // and Ue 3.
    static KvJxc::ProposedVoucher voucher(const QString& module, std::vector<KvJxc::ProposedLine> lines)
    {
        return {module, 2024, 3, 7, QStringLiteral("开票员"), std::move(lines)};
    }
};

TEST_F(ProposalTest, TheGoodsStockAccountWarnsOnceAndGivesNothingWhenItCannotBeUsed)
{
    // Goods 001 exists but has no stock account, 002 has one with an item, and 009 in the cases
    // below is never added.
    addGoods(QStringLiteral("001"), QStringLiteral("甲"), {{QStringLiteral("chlbdykm"), QString()}});
    addGoods(QStringLiteral("002"), QStringLiteral("乙"),
             {{QStringLiteral("chlbdykm"), QStringLiteral("1405")}, {QStringLiteral("chhsxml"), QStringLiteral("部门")},
              {QStringLiteral("chhsxm"), QStringLiteral("01")}});
    struct Case {
        QString goods;
        bool found;
        QString message; // the one box shown, or empty for none
        QString account;
    };
    // Two different failures with two different messages: a missing account names the goods,
    // missing goods name the row, here the 3 passed in. In both the caller's account keeps its old
    // value 未动.
    const std::vector<Case> cases{
        {QStringLiteral("001"), false, QStringLiteral("货物【001-甲】的所属存货科目已被删除，请重新输入！"), QStringLiteral("未动")},
        {QStringLiteral("009"), false, QStringLiteral("第3条记录的货物代码已被其他用户删除，请重新输入！"), QStringLiteral("未动")},
        {QStringLiteral("002"), true, QString(), QStringLiteral("1405/部门/01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods.toStdString());
        auto& boxes = env.dialogs();
        // No box is announced here. They are collected instead and compared as a list below, so a
        // second box fails the test just as a missing one does.
        boxes.allowUnexpected(true);
        boxes.clear();
        QString account = QStringLiteral("未动"), klass, item;
        EXPECT_EQ(KvJxc::GetGoodsStockAccount(c.goods, account, klass, item, 3), c.found);
        EXPECT_EQ(boxes.texts(), c.message.isEmpty() ? QStringList() : QStringList(c.message));
        // After a failure only the account is compared, to show that it was left alone; after a
        // success the account, class and item are all checked.
        EXPECT_EQ(c.found ? QStringList({account, klass, item}).join(u'/') : account, c.account);
    }
}

TEST_F(ProposalTest, TheSalesAccountsOfGoodsAreChosenByKind)
{
    // The three account groups hold different values throughout, so an account returned with the
    // class or item of another group is noticed.
    addGoods(QStringLiteral("001"), QStringLiteral("甲"),
             {{QStringLiteral("chxssrkm"), QStringLiteral("6001")}, {QStringLiteral("chhsxml1"), QStringLiteral("L1")},
              {QStringLiteral("chhsxm1"), QStringLiteral("I1")}, {QStringLiteral("chxscbkm"), QStringLiteral("6401")},
              {QStringLiteral("chhsxml2"), QStringLiteral("L2")}, {QStringLiteral("chhsxm2"), QStringLiteral("I2")},
              {QStringLiteral("chxxsekm"), QStringLiteral("222102")}, {QStringLiteral("chhsxml3"), QStringLiteral("L3")},
              {QStringLiteral("chhsxm3"), QStringLiteral("I3")}});
    // An unknown kind such as 别的 is no failure: the lookup still returns true and leaves the
    // caller's three values a, k and i as they were.
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("销售收入"), QStringLiteral("6001/L1/I1")},
        {QStringLiteral("销售成本"), QStringLiteral("6401/L2/I2")},
        {QStringLiteral("销项税额"), QStringLiteral("222102/L3/I3")},
        {QStringLiteral("别的"), QStringLiteral("a/k/i")},
    };
    for (const auto& [kind, expected] : cases) {
        SCOPED_TRACE(kind.toStdString());
        QString account = QStringLiteral("a"), klass = QStringLiteral("k"), item = QStringLiteral("i");
        EXPECT_TRUE(KvJxc::GetGoodsSalesAccount(kind, QStringLiteral("001"), account, klass, item, 1));
        EXPECT_EQ(QStringList({account, klass, item}).join(u'/'), expected);
    }
    // Missing goods are reported by row number, the 2 passed as the last argument, and make the
    // lookup return false.
    env.dialogs().expectMsgBox(QStringLiteral("^第2条记录的货物代码已被其他用户删除，请重新输入！$"), dialogs::vbOK);
    QString account, klass, item;
    EXPECT_FALSE(KvJxc::GetGoodsSalesAccount(QStringLiteral("销售收入"), QStringLiteral("009"), account, klass, item, 2));
}

TEST_F(ProposalTest, APayableAccountIsLookedUpForTheDocumentsSupplierAndAskedForWhenMissing)
{
    addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    addAccount(QStringLiteral("222101"), QStringLiteral("进项税额"));
    QString klass, item;
    // The payable account is stored for supplier S2 alone, while the input tax account below is
    // stored without a supplier.
    ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("应付款科目"), {}, QStringLiteral("2202"), klass, item, QStringLiteral("S2")), 0);
    ASSERT_EQ(Kv_Jxc::SaveDocumentAccount(QStringLiteral("进项税额科目"), {}, QStringLiteral("222101"), klass, item, {}), 0);

    // The outputs start with an old value, so a lookup that writes nothing cannot pass for one
    // that found its account.
    QString account = QStringLiteral("旧"), category = QStringLiteral("旧"), itemCode = QStringLiteral("旧");
    mdlGlobal::gstrJxcAcctCode = QStringLiteral("S2");
    EXPECT_TRUE(KvJxc::CheckSettlementAccount(QStringLiteral("应付款科目"), QStringLiteral("J02"), false));
    KvJxc::GetSettlementAccount(QStringLiteral("应付款科目"), account, category, itemCode);
    EXPECT_EQ(account, QStringLiteral("2202"));
    // The current supplier is still S2, yet the account stored without a supplier is found.
    KvJxc::GetSettlementAccount(QStringLiteral("进项税额科目"), account, category, itemCode);
    EXPECT_EQ(account, QStringLiteral("222101"));

    // S1 has no payable account of its own and does not get the one of S2. The outputs are
    // emptied, although account still held 222101 from the lookup before.
    mdlGlobal::gstrJxcAcctCode = QStringLiteral("S1");
    KvJxc::GetSettlementAccount(QStringLiteral("应付款科目"), account, category, itemCode);
    EXPECT_EQ(QStringList({account, category, itemCode}), QStringList(3, QString()));
    auto& boxes = env.dialogs();
    // The check first shows the message and then opens the account setting. The handler stands in
    // for the user and closes the form without choosing, so the check below must return false.
    boxes.expectMsgBox(QStringLiteral("^请指定应付款科目！$"), dialogs::vbOK);
    bool settingShown = false;
    boxes.expectModal(QStringLiteral("^Kv_KuaiJiKeMu$"), [&](QDialog& form) {
        settingShown = true;
        // The form has to know which account is wanted and for which document type; ReadOnly comes
        // up true with the true passed to the check.
        EXPECT_EQ(form.property("KjkmName").toString(), QStringLiteral("应付款科目"));
        EXPECT_EQ(form.property("Djlx").toString(), QStringLiteral("J02"));
        EXPECT_TRUE(form.property("ReadOnly").toBool());
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(KvJxc::CheckSettlementAccount(QStringLiteral("应付款科目"), QStringLiteral("J02"), true));
    // The expectations inside the handler count only if it ran, which this flag proves.
    EXPECT_TRUE(settingShown);
}

// Every account kept by customer or supplier has generated item rows under it: those leave it a detail
// account, and its line is posted on the item's row.
TEST_F(ProposalTest, APostingAccountIsTheDetailAccountWithItsItem)
{
    addBankAndReceivables();
    addCustomer(QStringLiteral("001"), QStringLiteral("东方公司"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("东方公司"),
                  QStringLiteral("客户"));
    // The code goes in and comes back in the same variable. On a refusal the full name carries the
    // part that is wrong, 科目 or 核算项目, instead of a name.
    struct Case {
        QString code, klass, item;
        QString message; // empty: accepted
        QString result;  // code/fullName/itemName as they come back
    };
    // Account 1122 with customer 001 becomes the row 1122-001. Account 100201 has no item rows, so
    // the class and item passed with it are ignored and the item name stays empty. Account 1002
    // has 100201 below it and is refused, and customer 009 has no row under 1122.
    const std::vector<Case> cases{
        {QStringLiteral("1122"), QStringLiteral("客户"), QStringLiteral("001"), {},
         QStringLiteral("1122-001/应收账款-东方公司/东方公司")},
        {QStringLiteral("100201"), QStringLiteral("客户"), QStringLiteral("001"), {}, QStringLiteral("100201/银行存款-工商银行/")},
        {QStringLiteral("1002"), {}, {}, QStringLiteral("^应收【1002】为非明细科目,请重新输入！$"), QStringLiteral("1002/科目/")},
        {QStringLiteral("1122"), QStringLiteral("客户"), QStringLiteral("009"), QStringLiteral("^应收核算项目代码错误，请重新输入！$"),
         QStringLiteral("1122/核算项目/")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        if (!c.message.isEmpty())
            env.dialogs().expectMsgBox(c.message, dialogs::vbOK);
        // The check writes to its arguments, so it gets copies and the case table stays as it is.
        QString code = c.code, klass = c.klass, item = c.item, fullName, itemName;
        EXPECT_EQ(KvJxc::CheckPostingAccount(code, klass, item, fullName, itemName, QStringLiteral("应收")), c.message.isEmpty());
        EXPECT_EQ(QStringList({code, fullName, itemName}).join(u'/'), c.result);
    }
}

TEST_F(ProposalTest, AProposalStoresEachLineAsVoucherEntryReadsIt)
{
    addBankAndReceivables();
    addCustomer(QStringLiteral("001"), QStringLiteral("东方公司"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("东方公司"),
                  QStringLiteral("客户"), {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    // The star is the wildcard of Access SQL, so this reaches 1002 and 100201. The account
    // properties set in this test decide the three flags of each row: 银行存款 gives IsCredit, 数量三栏帐
    // gives IsQuantity and 往来科目 gives IsDealings.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpyeyjlj] SET [kmxz]='银行存款' WHERE [Facctid] LIKE '1002*'"));
    addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), {}, {{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}});
    addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
    // An earlier proposal of the same type, which must be gone after the new one is stored. The
    // J03 row below belongs to another type and must survive.
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), QStringLiteral("J12")},
                                                      {QStringLiteral("Fcash"), QStringLiteral("5")}});
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), QStringLiteral("J03")},
                                                      {QStringLiteral("Fcash"), QStringLiteral("0")}});

    // The debit of 100.00 equals the credits of 60.00 and 40.00; the last line has no amount at
    // all and does not disturb the balance.
    KvJxc::BuildVoucherDraft(voucher(QStringLiteral("J12"), {line(QStringLiteral("销售"), QStringLiteral("1122-001"), 10000, 0, QStringLiteral("客户")),
                                                             line({}, QStringLiteral("100201"), 0, 6000),
                                                             line({}, QStringLiteral("1405"), 0, 4000),
                                                             line(QStringLiteral("另记"), QStringLiteral("6001"), 0, 0)}));

    // An empty summary repeats the one above it, and Bj is -1 only where the line brought its own.
    // Code 1122-001 is kept whole in Facctid1 and split into account 1122 and item 001. A line
    // without a class gets (无). A line with neither amount is stored as a credit of 0.00 with an
    // empty debit.
    EXPECT_EQ(proposal(QStringLiteral("J12"),
                       QStringLiteral("[Fcash] & '|' & [Fexp] & '|' & [Bj] & '|' & [Facctid1] & '|' & [Facctid] & '|' & "
                                      "[Fclsname1] & '|' & [Fobjid1] & '|' & [Fobjname1] & '|' & [KmName] & '|' & "
                                      "[Fdebit] & '|' & [Fcredit] & '|' & [IsCredit] & [IsQuantity] & [IsDealings]")),
              (QStringList{QStringLiteral("0|销售|-1|1122-001|1122|客户|001|东方公司|应收账款-东方公司|100.00||00-1"),
                           QStringLiteral("1|销售|0|100201|100201|(无)|||银行存款-工商银行||60.00|-100"),
                           QStringLiteral("2|销售|0|1405|1405|(无)|||库存商品||40.00|0-10"),
                           QStringLiteral("3|另记|-1|6001|6001|(无)|||主营业务收入||0.00|000")}));
    // The date has no leading zeros while the period has two digits. Number, word and payment stay
    // empty in a proposal.
    EXPECT_EQ(proposal(QStringLiteral("J12"), QStringLiteral("[Fdate1] & '|' & [Fperiod] & '|' & [Ue] & '|' & [Fpreparer] & '|' & "
                                                             "[Fcyid] & '|' & [Fnum] & '|' & [Fgroup] & '|' & [Fpay]"))
                  .front(),
              QStringLiteral("2024-3-7|03|3|开票员|RMB|||"));
    EXPECT_EQ(proposal(QStringLiteral("J03"), QStringLiteral("[Fcash]")), QStringList{QStringLiteral("0")});
}

// There is no line above the first to take a summary from, so it stays empty, the second line
// repeats that emptiness, and both have Bj 0.
TEST_F(ProposalTest, AFirstLineWithoutSummaryStaysWithoutOne)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
    KvJxc::BuildVoucherDraft(voucher(QStringLiteral("J17"), {line({}, QStringLiteral("1001"), 500, 0),
                                                             line({}, QStringLiteral("6001"), 0, 500)}));
    EXPECT_EQ(proposal(QStringLiteral("J17"), QStringLiteral("[Fexp] & '|' & [Bj]")),
              (QStringList{QStringLiteral("|0"), QStringLiteral("|0")}));
}

// Rows written before a failure never stay behind as the type's proposal.
TEST_F(ProposalTest, AProposalThatCannotBeWrittenWholeLeavesThePreviousOne)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
    KvJxc::BuildVoucherDraft(voucher(QStringLiteral("J12"), {line(QStringLiteral("销售"), QStringLiteral("1001"), 500, 0),
                                                             line({}, QStringLiteral("6001"), 0, 500)}));
    // The stored state to compare with: row 0 with debit 5.00 reads 05.00 and row 1 with credit
    // 5.00 reads 15.00.
    const QStringList before = proposal(QStringLiteral("J12"), QStringLiteral("[Fcash] & [Fdebit] & [Fcredit]"));
    // The debit of 8.00 does not match the credit of 7.00. The error is caught by hand because its
    // number matters, not just that something was thrown.
    try {
        KvJxc::BuildVoucherDraft(voucher(QStringLiteral("J12"), {line(QStringLiteral("销售"), QStringLiteral("1001"), 800, 0),
                                                                 line({}, QStringLiteral("6001"), 0, 700)}));
        ADD_FAILURE() << "an unbalanced proposal was written";
    } catch (const errors::NumberedError& error) {
        EXPECT_EQ(error.number(), VoucherTables::kUnbalancedVoucher);
    }
    EXPECT_EQ(proposal(QStringLiteral("J12"), QStringLiteral("[Fcash] & [Fdebit] & [Fcredit]")), before);
}

TEST_F(ProposalTest, CopyingAStoredVoucherTakesExactlyItsRowsUnderTheDocumentType)
{
    // Columns that a newly built proposal leaves alone but a copy has to carry over, such as
    // contract, serial number and item. The module tag 进销存 is the exception: the copy goes under
    // the document type.
    const QVariantMap kept{{QStringLiteral("fcash"), QStringLiteral("1")},    {QStringLiteral("fexp"), QStringLiteral("进货")},
                           {QStringLiteral("fserialno"), QStringLiteral("4")}, {QStringLiteral("fmodule"), QStringLiteral("进销存")},
                           {QStringLiteral("htcode"), QStringLiteral("HT-1")},  {QStringLiteral("pUserItem"), QStringLiteral("项目甲")},
                           {QStringLiteral("IsDealings"), true}};
    addVoucherLine(QStringLiteral("1405"), 5, kept);
    addVoucherLine(QStringLiteral("2202"), 5, {{QStringLiteral("fcash"), QStringLiteral("2")}, {QStringLiteral("fdebit"), QString()},
                                               {QStringLiteral("fcredit"), QStringLiteral("100.00")}});
    // This line and the next three are near misses that must not be copied: April instead of
    // March, numbers 50 and 15 that merely contain a 5, and the word 收 instead of 记.
    addVoucherLine(QStringLiteral("1001"), 5, {{QStringLiteral("ue"), QStringLiteral("4")}});
    addVoucherLine(QStringLiteral("1001"), 50);
    addVoucherLine(QStringLiteral("1001"), 15);
    addVoucherLine(QStringLiteral("1001"), 5, {{QStringLiteral("fgroup"), QStringLiteral("收")}});
    // The month is stored as text, and 03 counts as March just like 3. Fcash 3 puts the line last
    // in the expected rows.
    addVoucherLine(QStringLiteral("1001"), 5, {{QStringLiteral("ue"), QStringLiteral("03")}, {QStringLiteral("fcash"), QStringLiteral("3")}});
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), QStringLiteral("J02")},
                                                      {QStringLiteral("Fcash"), QStringLiteral("9")}});
    testsupport::InsertRow(QStringLiteral("lsxpzk"), {{QStringLiteral("Fmodule"), QStringLiteral("J03")},
                                                      {QStringLiteral("Fcash"), QStringLiteral("0")}});

    // Last year's 记-5 of March is not in this book: nothing of this year's is taken for it.
    KvJxc::CopyVoucherToDraft(QStringLiteral("J02"), QStringLiteral("记"), QStringLiteral("5"), 2023, 3);
    // The old J02 row 9 is gone too: the type's proposal is cleared even when no voucher is found
    // to copy.
    EXPECT_TRUE(proposal(QStringLiteral("J02"), QStringLiteral("[Fcash]")).isEmpty());

    KvJxc::CopyVoucherToDraft(QStringLiteral("J02"), QStringLiteral("记"), QStringLiteral("5"), 2024, 3);

    const QString shown = QStringLiteral("[Fcash] & '|' & [Facctid] & '|' & [Fdebit] & '|' & [Fcredit] & '|' & [Fexp] & '|' & "
                                         "[fserialno] & '|' & [htcode] & '|' & [pUserItem] & '|' & [IsDealings] & '|' & "
                                         "[Fgroup] & [Fnum] & '|' & [Ue]");
    // Three of the seven stored lines match. Each keeps its own text as stored, down to the month
    // 03 in the last row.
    EXPECT_EQ(proposal(QStringLiteral("J02"), shown),
              (QStringList{QStringLiteral("1|1405|100.00||进货|4|HT-1|项目甲|-1|记5|3"),
                           QStringLiteral("2|2202||100.00|||||0|记5|3"),
                           QStringLiteral("3|1001|100.00||||||0|记5|03")}));
    EXPECT_EQ(proposal(QStringLiteral("J03"), QStringLiteral("[Fcash]")), QStringList{QStringLiteral("0")});
    // All seven voucher lines are still there, so copying takes nothing away from the stored
    // vouchers.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [xpzk]")), QStringLiteral("7"));
}

// The base code ends at the first dash and the name part starts after the last one. Without a dash
// both return an empty string and not the whole text, so a caller has to handle a plain account
// itself.
TEST_F(ProposalTest, CodeAndNamePartsAroundTheDash)
{
    EXPECT_EQ(KvJxc::GetBaseAccountCode(QStringLiteral("1122-001-9")), QStringLiteral("1122"));
    EXPECT_EQ(KvJxc::GetBaseAccountCode(QStringLiteral("1122")), QString());
    EXPECT_EQ(KvJxc::GetLastNamePart(QStringLiteral("应收账款-客户-东方公司")), QStringLiteral("东方公司"));
    EXPECT_EQ(KvJxc::GetLastNamePart(QStringLiteral("应收账款")), QString());
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    EXPECT_TRUE(KvJxc::HasRecords(QStringLiteral("SELECT * FROM [qpyeyjlj] WHERE [Facctid]='1001'")));
    EXPECT_FALSE(KvJxc::HasRecords(QStringLiteral("SELECT * FROM [qpyeyjlj] WHERE [Facctid]='1002'")));
}

} // namespace
