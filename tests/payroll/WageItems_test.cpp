// Wage items as columns of the staff table, and the payroll tables that follow them.
#include "PayrollFixture.h"

#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "payroll/store/WageItems.h"

namespace {

using payrolltest::PayrollBookTest;
using WageItems::Item;

// Runs wage item changes against a payroll book holding two staff rows, then reads the results
// back with plain SQL. A typed item is a column of zhiyuan plus a flag column in GZIn Filter and
// GZOut Report, while a base item with an empty type has the flags alone. Renames and deletions
// must also reach the sort keys and allocation rows that store the item by name. The two staff
// rows are why staff queries below expect two values.
class WageItemsTest : public PayrollBookTest {
protected:
    void SetUp() override
    {
        PayrollBookTest::SetUp();
        addStaff(QStringLiteral("01"), QStringLiteral("管理人员"));
        addStaff(QStringLiteral("02"), QStringLiteral("车间"));
    }
};

TEST_F(WageItemsTest, NumberItemStartsAtZeroAndCreatesFilterAndReportTables)
{
    WageItems::AddWageItem(QStringLiteral("基本工资"), WageItems::kNumber, false);
    EXPECT_EQ(mdlDAO::GetField(QStringLiteral("zhiyuan"), QStringLiteral("基本工资")).type, jet::dbCurrency);
    // Both staff rows existed before the column did, so the zeros show that adding a number item
    // fills existing rows. The text item further down leaves them null.
    EXPECT_EQ(column(QStringLiteral("SELECT 基本工资 FROM zhiyuan")), QStringList({"0", "0"}));
    EXPECT_EQ(column(QStringLiteral("SELECT FilterName FROM [GZIn Filter]")), QStringList({"固定项目"}));
    EXPECT_EQ(column(QStringLiteral("SELECT ReportName FROM [GZOut Report]")),
              QStringList({"工资条", "工资发放表", "工资汇总表"}));
    // One value for each of the three reports just listed: a new item starts switched off in all
    // of them.
    EXPECT_EQ(column(QStringLiteral("SELECT 基本工资 FROM [GZOut Report]")), QStringList({"False", "False", "False"}));

    WageItems::AddWageItem(QStringLiteral("备注"), WageItems::kText, false);
    EXPECT_EQ(column(QStringLiteral("SELECT 备注 FROM zhiyuan")), QStringList({"<null>", "<null>"}));
    EXPECT_TRUE(mdlDAO::FieldExists(QStringLiteral("GZIn Filter"), QStringLiteral("备注")));
}

TEST_F(WageItemsTest, BaseItemAddsNoStaffColumnButItsFlags)
{
    const QStringList before = staffColumns();
    WageItems::AddWageItem(QStringLiteral("部门"), {}, false);
    EXPECT_EQ(staffColumns(), before);
    EXPECT_TRUE(mdlDAO::FieldExists(QStringLiteral("GZIn Filter"), QStringLiteral("部门")));
    EXPECT_TRUE(mdlDAO::FieldExists(QStringLiteral("GZOut Report"), QStringLiteral("部门")));
    // Both expected lengths in this suite fit a name column 33 half-widths wide followed by two
    // places for the type. Here 部门 takes 4, leaving 29 blanks, and the empty type adds 2 more,
    // which makes 31.
    EXPECT_EQ(WageItems::EntryText({QStringLiteral("部门"), {}}), QStringLiteral("部门") + QString(31, u' '));
}

TEST_F(WageItemsTest, EntryTextRoundTrips)
{
    const Item item{QStringLiteral("Bonus"), WageItems::kNumber};
    const QString entry = WageItems::EntryText(item);
    EXPECT_EQ(entry.size(), 5 + 28 + 2);
    const Item back = WageItems::ParseEntry(entry);
    EXPECT_EQ(back.name, item.name);
    EXPECT_EQ(back.type, item.type);
    // The blanks standing in the type's place must parse back to an empty type, since that is what
    // marks a base item.
    EXPECT_TRUE(WageItems::ParseEntry(WageItems::EntryText({QStringLiteral("部门"), {}})).type.isEmpty());
}

TEST(WageItemNames, WidthAndRefusedCharacters)
{
    // Width counts a Chinese character as two: six of them make 12 and pass, seven make 14 and
    // fail, just as 12 Latin letters pass and 13 fail. A space inside a name is refused, but
    // trailing spaces are not, and a name of nothing but spaces is.
    const struct {
        const char16_t* name;
        bool accepted;
    } cases[] = {
        {u"六个汉字名称", true},   {u"七个汉字的名称", false}, {u"abcdefghijkl", true},
        {u"abcdefghijklm", false}, {u"a.b", false},             {u"a[b", false},
        {u"a'b", false},           {u"a b", false},             {u"a|b", false},
        {u"   ", false},           {u"奖金  ", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WageItems::NameFault(QString::fromUtf16(c.name)).isEmpty(), c.accepted)
            << QString::fromUtf16(c.name).toStdString();
    EXPECT_EQ(WageItems::NameFault(QStringLiteral("七个汉字的名称")), QStringLiteral("项目名称不能超过12个字符或6个汉字！"));
    EXPECT_EQ(WageItems::NameFault(QString()), QStringLiteral("请输入项目名称！"));
}

// Covers the places that hold an item by name: the staff column, the flag columns, a sort key and
// the GZ_FYFP rows. The item sits in SecondKey, so a rename that looked at FirstKey alone would
// fail.
TEST_F(WageItemsTest, RenamingANumberItemKeepsValuesAndEveryReference)
{
    defineItems({{QStringLiteral("奖金"), WageItems::kNumber}, {QStringLiteral("扣款"), WageItems::kNumber}});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 奖金 = 12.34"));
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [GZOut Sort] (SortName TEXT(40), FirstKey TEXT(50), FirstWay BIT, "
                                      "SecondKey TEXT(50), SecondWay BIT, ThirdKey TEXT(50), ThirdWay BIT, CollectFirst LONG)"));
    testsupport::InsertRow(QStringLiteral("GZOut Sort"), {{"SortName", "s"}, {"FirstKey", "扣款"}, {"SecondKey", "奖金"}, {"ThirdKey", "(无)"}});
    testsupport::InsertRow(QStringLiteral("GZ_FYFP"), {{"sType", "科目"}, {"lb", "车间"}, {"xm", "奖金"}});
    testsupport::InsertRow(QStringLiteral("GZ_FYFP"), {{"sType", "凭证"}, {"xm", "奖金"}});

    WageItems::ChangeWageItem(QStringLiteral("奖金"), WageItems::kNumber, QStringLiteral("月奖"), WageItems::kNumber);

    EXPECT_EQ(column(QStringLiteral("SELECT 月奖 FROM zhiyuan")), QStringList({"12.34", "12.34"}));
    EXPECT_TRUE(mdlDAO::FieldExists(QStringLiteral("GZIn Filter"), QStringLiteral("月奖")));
    EXPECT_TRUE(mdlDAO::FieldExists(QStringLiteral("GZOut Report"), QStringLiteral("月奖")));
    EXPECT_EQ(text(QStringLiteral("SELECT SecondKey FROM [GZOut Sort]")), QStringLiteral("月奖"));
    // Only the set-up rows follow the item; a voucher row is not the item's.
    EXPECT_EQ(column(QStringLiteral("SELECT xm FROM GZ_FYFP ORDER BY sType")), QStringList({"奖金", "月奖"}));
}

TEST_F(WageItemsTest, RetypingOrTurningIntoABaseItemDropsTheValues)
{
    defineItems({{QStringLiteral("备注"), WageItems::kText}, {QStringLiteral("津贴"), WageItems::kNumber}});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE zhiyuan SET 备注 = '12', 津贴 = 5"));

    // The text '12' would read as a number, yet it is not converted: the retyped column comes back
    // null. It is not filled with 0 either, unlike a number item that is newly added.
    WageItems::ChangeWageItem(QStringLiteral("备注"), WageItems::kText, QStringLiteral("备注"), WageItems::kNumber);
    EXPECT_EQ(mdlDAO::GetField(QStringLiteral("zhiyuan"), QStringLiteral("备注")).type, jet::dbCurrency);
    EXPECT_EQ(column(QStringLiteral("SELECT 备注 FROM zhiyuan")), QStringList({"<null>", "<null>"}));

    WageItems::ChangeWageItem(QStringLiteral("津贴"), WageItems::kNumber, QStringLiteral("职务"), {});
    EXPECT_FALSE(mdlDAO::FieldExists(QStringLiteral("zhiyuan"), QStringLiteral("津贴")));
    EXPECT_TRUE(mdlDAO::FieldExists(QStringLiteral("GZIn Filter"), QStringLiteral("职务")));

    const QStringList before = staffColumns();
    // Name and type are both the same as before, so the staff columns must come out unchanged.
    WageItems::ChangeWageItem(QStringLiteral("备注"), WageItems::kNumber, QStringLiteral("备注"), WageItems::kNumber);
    EXPECT_EQ(staffColumns(), before);
}

TEST_F(WageItemsTest, DeletingAnItemShiftsSortKeysAndDropsItsAllocationRows)
{
    defineItems({{QStringLiteral("奖金"), WageItems::kNumber}});
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE [GZOut Sort] (SortName TEXT(40), FirstKey TEXT(50), FirstWay BIT, "
                                      "SecondKey TEXT(50), SecondWay BIT, ThirdKey TEXT(50), ThirdWay BIT, CollectFirst LONG)"));
    // ThirdWay is not given here, so the value read after the deletion comes from the shift
    // itself.
    testsupport::InsertRow(QStringLiteral("GZOut Sort"), {{"SortName", "a"}, {"FirstKey", "奖金"}, {"FirstWay", false},
                                                          {"SecondKey", "部门"}, {"SecondWay", false}, {"ThirdKey", "职务"}});
    testsupport::InsertRow(QStringLiteral("GZOut Sort"), {{"SortName", "b"}, {"FirstKey", "奖金"}, {"SecondKey", "(无)"}, {"ThirdKey", "(无)"}});
    testsupport::InsertRow(QStringLiteral("GZ_FYFP"), {{"sType", "科目"}, {"xm", "奖金"}});

    WageItems::DeleteWageItem(QStringLiteral("奖金"), false);

    EXPECT_FALSE(mdlDAO::FieldExists(QStringLiteral("zhiyuan"), QStringLiteral("奖金")));
    EXPECT_FALSE(mdlDAO::FieldExists(QStringLiteral("GZIn Filter"), QStringLiteral("奖金")));
    // Row a loses its first key, 部门 and 职务 move up one place, and the freed third slot becomes (无)
    // with its way set to True, which Jet shows as -1. Row b sorted by the deleted item alone, so
    // the whole row goes.
    EXPECT_EQ(column(QStringLiteral("SELECT SortName & '/' & FirstKey & '/' & SecondKey & '/' & ThirdKey & '/' & ThirdWay FROM [GZOut Sort]")),
              QStringList({"a/部门/职务/(无)/-1"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM GZ_FYFP")).toInt(), 0);
}

TEST_F(WageItemsTest, ItemChangesRollBackWithTheWindowTransaction)
{
    defineItems({{QStringLiteral("奖金"), WageItems::kNumber}});
    const QStringList before = staffColumns();
    {
        // Nothing commits this transaction, so leaving the block undoes it. The item calls add and
        // drop columns, and those changes must be undone along with the rows.
        mdlDAO::Transaction window;
        WageItems::AddWageItem(QStringLiteral("加班费"), WageItems::kNumber, false);
        WageItems::DeleteWageItem(QStringLiteral("奖金"), false);
    }
    EXPECT_EQ(staffColumns(), before);
    EXPECT_TRUE(mdlDAO::FieldExists(QStringLiteral("GZIn Filter"), QStringLiteral("奖金")));
    EXPECT_FALSE(mdlDAO::FieldExists(QStringLiteral("GZIn Filter"), QStringLiteral("加班费")));
}

} // namespace
