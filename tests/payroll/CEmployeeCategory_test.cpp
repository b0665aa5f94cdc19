// The staff category gateway on a real book.
#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "ledger/store/CEmployeeCategory.h"
#include "support/BookFixture.h"

namespace {

class EmployeeCategoryTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM zylb"));
        testsupport::InsertRow(QStringLiteral("zylb"), {{QStringLiteral("zylbmc"), QStringLiteral("Admin")}});
        testsupport::InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("01")},
                                                           {QStringLiteral("职员类别"), QStringLiteral("Admin")}});
        testsupport::InsertRow(QStringLiteral("GZ_FYFP"), {{QStringLiteral("lb"), QStringLiteral("Admin")}});
    }
};

TEST_F(EmployeeCategoryTest, LookupIgnoresLetterCase)
{
    CEmployeeCategory category;
    category.Name = QStringLiteral("ADMIN");
    EXPECT_FALSE(category.IsItemValid());
    EXPECT_TRUE(category.IsItemHappened());
    EXPECT_TRUE(category.getItem());
    EXPECT_EQ(category.Name, QStringLiteral("Admin"));
    category.Name = QStringLiteral("车间");
    EXPECT_TRUE(category.IsItemValid());
    EXPECT_FALSE(category.IsItemHappened());
}

TEST_F(EmployeeCategoryTest, RenameReachesStaffAndAllocationTogether)
{
    CEmployeeCategory category;
    category.Name = QStringLiteral("管理人员");
    ASSERT_TRUE(category.updateItem(QStringLiteral("Admin")));
    EXPECT_EQ(text(QStringLiteral("SELECT zylbmc FROM zylb")), QStringLiteral("管理人员"));
    EXPECT_EQ(text(QStringLiteral("SELECT 职员类别 FROM zhiyuan")), QStringLiteral("管理人员"));
    EXPECT_EQ(text(QStringLiteral("SELECT lb FROM GZ_FYFP")), QStringLiteral("管理人员"));
}

TEST_F(EmployeeCategoryTest, FailedRenameChangesNothingAndKeepsTheError)
{
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE GZ_FYFP"));
    CEmployeeCategory category;
    category.Name = QStringLiteral("管理人员");
    EXPECT_FALSE(category.updateItem(QStringLiteral("Admin")));
    EXPECT_NE(category.lastErrorNumber(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT zylbmc FROM zylb")), QStringLiteral("Admin"));
    EXPECT_EQ(text(QStringLiteral("SELECT 职员类别 FROM zhiyuan")), QStringLiteral("Admin"));
    env.dialogs().expectMsgBox(QStringLiteral("^错误代码：\\d+\\n错误描述："), dialogs::vbOK);
    category.ShowError();
}

} // namespace
