// The item services on a real book: sub-accounts of a new item, propagation of a changed item and
// the checked deletion.
#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "ledger/store/ItemServices.h"
#include "platform/dialogs/Dialogs.h"
#include "support/BookFixture.h"

#include <functional>

using charttest::ChartBookTest;

namespace {

const QString kCustomer = QStringLiteral("客户");
const QString kSupplier = QStringLiteral("供应商");

class ItemServicesTest : public ChartBookTest {
protected:
    // Customer 001 甲 and supplier 001 甲, with their sub-accounts under 1122 and 2202.
    static void addCustomerAndSupplier()
    {
        addBankAndReceivables();
        addCustomer(QStringLiteral("001"), QStringLiteral("甲"));
        addAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), {}, {{QStringLiteral("fzhsxm"), kSupplier}});
        testsupport::InsertRow(QStringLiteral("gys"), {{QStringLiteral("dm"), QStringLiteral("001")},
                                                       {QStringLiteral("mc"), QStringLiteral("甲")}});
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("001"), QStringLiteral("甲"), kCustomer);
        addSubAccount(QStringLiteral("2202"), QStringLiteral("应付账款"), QStringLiteral("001"), QStringLiteral("甲"), kSupplier);
    }
};

TEST_F(ItemServicesTest, NewItemGetsSubAccountsUnderDetailAccountsOnly)
{
    const QString cat = QStringLiteral("项目");
    const QVariantMap ofCat{{QStringLiteral("fzhsxm"), cat}};
    addAccount(QStringLiteral("5001"), QStringLiteral("P"), {}, ofCat);
    addAccount(QStringLiteral("500101"), QStringLiteral("P1"), QStringLiteral("5001"), ofCat);
    addAccount(QStringLiteral("500102"), QStringLiteral("P2"), QStringLiteral("5001"), ofCat);
    addAccount(QStringLiteral("5101"), QStringLiteral("Q"), {}, ofCat);
    addAccount(QStringLiteral("5201"), QStringLiteral("R"), {}, {{QStringLiteral("fzhsxm"), kCustomer}});
    // An existing item sub-account does not make its account a parent.
    addSubAccount(QStringLiteral("500101"), QStringLiteral("P1"), QStringLiteral("A"), QStringLiteral("甲"), cat);

    ItemServices::CheckHaveHappenWhenAdd(cat, QStringLiteral("X1 "), QStringLiteral("新项"));

    EXPECT_EQ(chartCodes(), (QStringList{QStringLiteral("5001"), QStringLiteral("500101"), QStringLiteral("500101-A"),
                                         QStringLiteral("500101-X1"), QStringLiteral("500102"),
                                         QStringLiteral("500102-X1"), QStringLiteral("5101"), QStringLiteral("5101-X1"),
                                         QStringLiteral("5201")}));
    EXPECT_EQ(text(QStringLiteral("SELECT kmname & '|' & kmbj & '|' & sjkm & '|' & jd FROM qpyeyjlj WHERE Facctid = '5101-X1'")),
              QStringLiteral("Q-新项|项目|5101|借"));
    EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '5101-X1'")), QStringLiteral("<null>"));
}

TEST_F(ItemServicesTest, RecodedCustomerReachesEveryTableNamingIt)
{
    addCustomerAndSupplier();
    addVoucherLine(QStringLiteral("1122-001"), 1,
                   {{QStringLiteral("fclsname1"), kCustomer}, {QStringLiteral("fobjid1"), QStringLiteral("001")},
                    {QStringLiteral("fobjname1"), QStringLiteral("甲")}});
    addVoucherLine(QStringLiteral("2202-001"), 2,
                   {{QStringLiteral("fclsname1"), kSupplier}, {QStringLiteral("fobjid1"), QStringLiteral("001")},
                    {QStringLiteral("fobjname1"), QStringLiteral("甲")}});
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("R1")}, {QStringLiteral("DJLX"), QStringLiteral("1")}, {QStringLiteral("FSRQ"), QStringLiteral("2024-3-5")}, {QStringLiteral("LSZD2"), QStringLiteral("001")},
                                                       {QStringLiteral("hsxml"), kSupplier},
                                                       {QStringLiteral("hsxmdm"), QStringLiteral("001")}});

    ItemServices::PropagateItemChange(kCustomer, ItemServices::PartyColumn::Customer, QStringLiteral("001"),
                                      QStringLiteral("009"), QStringLiteral("乙"));

    EXPECT_EQ(chartCodes(), (QStringList{QStringLiteral("1002"), QStringLiteral("100201"), QStringLiteral("1122"),
                                         QStringLiteral("1122-009"), QStringLiteral("2202"), QStringLiteral("2202-001")}));
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '1122-009'")), QStringLiteral("应收账款-乙"));
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '2202-001'")), QStringLiteral("应付账款-甲"));
    EXPECT_EQ(column(QStringLiteral("SELECT Facctid1 & '|' & kmname & '|' & Fobjid1 & '|' & Fobjname1 FROM xpzk ORDER BY fnum")),
              (QStringList{QStringLiteral("1122-009|应收账款-乙|009|乙"), QStringLiteral("2202-001|旧名|001|甲")}));
    // The party column has no category; the category-tested one keeps the supplier's code.
    EXPECT_EQ(text(QStringLiteral("SELECT LSZD2 & '|' & hsxmdm FROM jxcgczb")), QStringLiteral("009|001"));
}

TEST_F(ItemServicesTest, FailedPropagationLeavesEveryTableAsItWas)
{
    addCustomerAndSupplier();
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE gdzc7"));
    EXPECT_ANY_THROW(ItemServices::PropagateItemChange(kCustomer, ItemServices::PartyColumn::Customer,
                                                       QStringLiteral("001"), QStringLiteral("009"), QStringLiteral("乙")));
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '1122-001'")), QStringLiteral("应收账款-甲"));
}

TEST_F(ItemServicesTest, UsedItemIsNotDeleted)
{
    struct Case {
        const char* code;
        std::function<void(const QString&)> use;
    };
    const Case cases[] = {
        {"011", [](const QString& code) {
             mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET z5 = '0.01' WHERE Facctid = '1122-%1'").arg(code));
         }},
        {"012", [](const QString& code) {
             addVoucherLine(QStringLiteral("1122-") + code, 1,
                            {{QStringLiteral("fclsname1"), kCustomer}, {QStringLiteral("fobjid1"), code}});
         }},
        {"013", [](const QString& code) {
             testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("R2")}, {QStringLiteral("DJLX"), QStringLiteral("1")}, {QStringLiteral("FSRQ"), QStringLiteral("2024-3-5")}, {QStringLiteral("LSZD2"), code}});
         }},
        {"014", [](const QString& code) {
             testsupport::InsertRow(QStringLiteral("gz_fyfp"), {{QStringLiteral("hsxml2"), kCustomer},
                                                                {QStringLiteral("hsxmdm2"), code}});
         }},
    };
    addBankAndReceivables();
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        addCustomer(code, QStringLiteral("甲"));
        addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), code, QStringLiteral("甲"), kCustomer);
        c.use(code);
        env.dialogs().expectMsgBox(QStringLiteral("^【%1】已有发生，不能删除！$").arg(code), dialogs::vbOK);
        EXPECT_FALSE(ItemServices::DeleteItem(kCustomer, 2, code, {}));
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM kehu WHERE dm = '%1'").arg(code)), QStringLiteral("1"));
        EXPECT_TRUE(chartCodes().contains(QStringLiteral("1122-") + code));
    }
}

// The use is asked again inside the delete: a voucher line booked on the item while the question is
// open keeps the item and its sub-account.
TEST_F(ItemServicesTest, AnItemBookedWhileTheQuestionIsOpenStays)
{
    addCustomerAndSupplier();
    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbYes, [] {
        addVoucherLine(QStringLiteral("1122-001"), 1, {{QStringLiteral("fclsname1"), kCustomer}, {QStringLiteral("fobjid1"), QStringLiteral("001")}});
    });
    env.dialogs().expectMsgBox(QStringLiteral("^【001】已有发生，不能删除！$"), dialogs::vbOK);
    EXPECT_FALSE(ItemServices::DeleteItem(kCustomer, 2, QStringLiteral("001"), {}));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM kehu WHERE dm = '001'")), QStringLiteral("1"));
    EXPECT_TRUE(chartCodes().contains(QStringLiteral("1122-001")));
}

TEST_F(ItemServicesTest, DeletionRemovesOnlyTheItemsRows)
{
    addCustomerAndSupplier();
    addCustomer(QStringLiteral("002"), QStringLiteral("丙"));
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("002"), QStringLiteral("丙"), kCustomer);
    // A row some earlier run left marked is not this deletion's to remove.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET bj = True WHERE Facctid = '100201'"));
    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbYes);

    EXPECT_TRUE(ItemServices::DeleteItem(kCustomer, 2, QStringLiteral("001"), {}));

    EXPECT_EQ(chartCodes(), (QStringList{QStringLiteral("1002"), QStringLiteral("100201"), QStringLiteral("1122"),
                                         QStringLiteral("1122-002"), QStringLiteral("2202"), QStringLiteral("2202-001")}));
    EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '1122'")), kCustomer);

    env.dialogs().expectMsgBox(QStringLiteral("^真的要删除吗？$"), dialogs::vbYes);
    EXPECT_TRUE(ItemServices::DeleteItem(kCustomer, 2, QStringLiteral("002"), {}));
    // The last item gone, its accounts lose the category.
    EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '1122'")), QStringLiteral("(无)"));
    EXPECT_EQ(text(QStringLiteral("SELECT fzhsxm FROM qpyeyjlj WHERE Facctid = '2202'")), kSupplier);
}

TEST_F(ItemServicesTest, DepartmentNamedByStaffIsNotDeleted)
{
    testsupport::InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("01")},
                                                     {QStringLiteral("bmmc"), QStringLiteral("财务部")}});
    testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("A1")},
                                                       {QStringLiteral("部门代码"), QStringLiteral("01")}});
    EXPECT_EQ(ItemServices::CheckItemInUse(QStringLiteral("部门"), ItemServices::kDepartmentPosition, QStringLiteral("01")),
              QStringLiteral("该项目已有发生，不能删除！"));
    EXPECT_EQ(ItemServices::CheckItemInUse(QStringLiteral("部门"), ItemServices::kDepartmentPosition, QStringLiteral("02")),
              QString());
}

} // namespace

namespace {

class DepartmentTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        addAccount(QStringLiteral("6602"), QStringLiteral("管理费用"), {}, {{QStringLiteral("fzhsxm"), QStringLiteral("部门")}});
        ItemServices::AddDepartment(QStringLiteral("部门"), QStringLiteral("01"), QStringLiteral("财务部"));
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("A1")},
                                                           {QStringLiteral("部门代码"), QStringLiteral("01")},
                                                           {QStringLiteral("部门"), QStringLiteral("财务部")}});
        testsupport::InsertRow(QStringLiteral("gdzc3"), {{QStringLiteral("sybm"), QStringLiteral("财务部")}});
    }
};

TEST_F(DepartmentTest, RecodeReachesStaffAssetsAndChart)
{
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '6602-01'")), QStringLiteral("管理费用-财务部"));
    ItemServices::SaveDepartmentChange(QStringLiteral("部门"), QStringLiteral("01"), QStringLiteral("财务部"),
                                       QStringLiteral("11"), QStringLiteral("财务处"));
    EXPECT_EQ(text(QStringLiteral("SELECT bmdm & '|' & bmmc FROM bumen")), QStringLiteral("11|财务处"));
    EXPECT_EQ(text(QStringLiteral("SELECT 部门代码 & '|' & 部门 FROM zhiyuan")), QStringLiteral("11|财务处"));
    EXPECT_EQ(text(QStringLiteral("SELECT sybm FROM gdzc3")), QStringLiteral("财务处"));
    EXPECT_EQ(text(QStringLiteral("SELECT kmname FROM qpyeyjlj WHERE Facctid = '6602-11'")), QStringLiteral("管理费用-财务处"));
}

// The book refuses a name longer than bumen.bmmc TEXT(50) whoever writes it: nothing is added.
TEST_F(DepartmentTest, ANameLongerThanItsColumnIsRefused)
{
    try {
        ItemServices::AddDepartment(QStringLiteral("部门"), QStringLiteral("02"), QString(300, QChar(u'部')));
        ADD_FAILURE();
    } catch (const jet::JetError& e) {
        EXPECT_EQ(e.number(), 3163);
        EXPECT_EQ(e.description(), QStringLiteral("字段太小，不能接受所要添加的数据的数量。"));
    }
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM bumen")), QStringLiteral("1"));
    EXPECT_FALSE(chartCodes().contains(QStringLiteral("6602-02")));
    ItemServices::AddDepartment(QStringLiteral("部门"), QStringLiteral("02"), QString(50, QChar(u'部')));
    EXPECT_EQ(text(QStringLiteral("SELECT Len(bmmc) FROM bumen WHERE bmdm = '02'")), QStringLiteral("50"));
}

TEST_F(DepartmentTest, FaultLateInTheRecodeLeavesAllUnchanged)
{
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE gdzc12"));
    EXPECT_ANY_THROW(ItemServices::SaveDepartmentChange(QStringLiteral("部门"), QStringLiteral("01"), QStringLiteral("财务部"),
                                                        QStringLiteral("11"), QStringLiteral("财务处")));
    EXPECT_EQ(text(QStringLiteral("SELECT bmdm FROM bumen")), QStringLiteral("01"));
    EXPECT_EQ(text(QStringLiteral("SELECT 部门代码 FROM zhiyuan")), QStringLiteral("01"));
    EXPECT_EQ(text(QStringLiteral("SELECT sybm FROM gdzc3")), QStringLiteral("财务部"));
    EXPECT_TRUE(chartCodes().contains(QStringLiteral("6602-01")));
}

} // namespace
