// Saving and deleting regions.
#include "support/ChartBook.h"

#include "core/mdlDAO.h"
#include "ledger/store/RegionServices.h"
#include "support/BookFixture.h"

using namespace RegionServices;

namespace {

class RegionServicesTest : public charttest::ChartBookTest {
protected:
    QByteArray loaded; // no digest taken: the calls below are not of a loaded region
    // 华北 (1) with 北京 (2) below it, and 天津 (3) below 北京.
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM DiQu"));
        int id = 0;
        ASSERT_EQ(ModifyDiQu(id, QStringLiteral("华北"), {}, 0, false, loaded), 0);
        ASSERT_EQ(id, 1);
        ASSERT_EQ(ModifyDiQu(id, QStringLiteral("北京"), QStringLiteral("华北"), 1, false, loaded), 0);
        ASSERT_EQ(ModifyDiQu(id, QStringLiteral("天津"), QStringLiteral("北京"), 2, false, loaded), 0);
        ASSERT_EQ(id, 3);
        testsupport::InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QStringLiteral("001")},
                                                        {QStringLiteral("Ssdq"), QStringLiteral("北京")}});
    }
};

TEST_F(RegionServicesTest, RenameCarriesToSubRegionsAndCustomers)
{
    int id = 2;
    EXPECT_EQ(ModifyDiQu(id, QStringLiteral("京"), QStringLiteral("华北"), 1, true, loaded), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT Csy & '|' & CsyId FROM DiQu WHERE DqId = 3")), QStringLiteral("京|2"));
    EXPECT_EQ(text(QStringLiteral("SELECT Ssdq FROM kehu")), QStringLiteral("京"));
}

TEST_F(RegionServicesTest, RefusalsWriteNothing)
{
    int id = 1;
    EXPECT_EQ(ModifyDiQu(id, QStringLiteral("华北"), QStringLiteral("天津"), 3, true, loaded), kParentBelow);
    EXPECT_EQ(text(QStringLiteral("SELECT IIf(IsNull(Csy), '', Csy) & '|' & CsyId FROM DiQu WHERE DqId = 1")), QStringLiteral("|0"));
    id = 3;
    EXPECT_EQ(ModifyDiQu(id, QStringLiteral("北京"), {}, 0, true, loaded), kNameTaken);
    EXPECT_EQ(ModifyDiQu(id, QStringLiteral("天津"), QStringLiteral("华北"), 1, true, loaded), 0);
}

// Only sub-regions keep a region: customers name theirs by text and keep it.
TEST_F(RegionServicesTest, DeletionChecks)
{
    EXPECT_EQ(CheckRegionDeletable(1), QStringLiteral("该地区有下级地区不能删除！"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM DiQu WHERE DqId = 3"));
    EXPECT_EQ(CheckRegionDeletable(2), QString()) << "北京 is named by a customer";
}

// The delete asks inside its transaction: a region renamed since the tree showed it, or given a
// sub-region meanwhile, stays.
TEST_F(RegionServicesTest, DeleteRefusesARegionChangedSinceItWasShown)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE DiQu SET DqMc = '津' WHERE DqId = 3"));
    EXPECT_EQ(DeleteRegion(3, QStringLiteral("天津")), QStringLiteral("此记录已被其他用户修改，请重新打开后再修改！"));
    EXPECT_EQ(DeleteRegion(2, QStringLiteral("北京")), QStringLiteral("该地区有下级地区不能删除！"));
    EXPECT_EQ(DeleteRegion(3, QStringLiteral("津")), QString());
    EXPECT_EQ(column(QStringLiteral("SELECT DqMc FROM DiQu ORDER BY DqId")), (QStringList{QStringLiteral("华北"), QStringLiteral("北京")}));
}

// The parent chosen in the editor is asked again at the save: deleted meanwhile, even when a new region
// took its freed id since, the add and the change are refused and nothing is written.
TEST_F(RegionServicesTest, AParentAnotherOperatorDeletedSinceItWasChosenIsRefused)
{
    // 天津 (3) is chosen as the parent, then deleted: the new region would take its freed id and name
    // itself as parent.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM DiQu WHERE DqId = 3"));
    int id = 0;
    EXPECT_EQ(ModifyDiQu(id, QStringLiteral("和平区"), QStringLiteral("天津"), 3, false, loaded), kParentGone);
    // A region added meanwhile holds the freed id under another name.
    ASSERT_EQ(ModifyDiQu(id, QStringLiteral("华南"), {}, 0, false, loaded), 0);
    ASSERT_EQ(id, 3);
    id = 0;
    EXPECT_EQ(ModifyDiQu(id, QStringLiteral("和平区"), QStringLiteral("天津"), 3, false, loaded), kParentGone);
    id = 2;
    EXPECT_EQ(ModifyDiQu(id, QStringLiteral("北京"), QStringLiteral("天津"), 3, true, loaded), kParentGone);
    EXPECT_EQ(column(QStringLiteral("SELECT DqId & '|' & DqMc & '|' & IIf(IsNull(Csy), '', Csy) & '|' & CsyId FROM DiQu ORDER BY DqId")),
              (QStringList{QStringLiteral("1|华北||0"), QStringLiteral("2|北京|华北|1"), QStringLiteral("3|华南||0")}));
}

// An add reports its new id apart from its result, whatever the id: the refusals' numbers are ids too.
TEST_F(RegionServicesTest, AddsWhoseNewIdIsARefusalNumberAreSaved)
{
    int highest = 3;
    for (const int last : {100, 101}) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE DiQu SET DqId = %1 WHERE DqId = %2").arg(last).arg(highest));
        highest = last;
        int id = 0;
        const QString name = QStringLiteral("区%1").arg(last + 1);
        EXPECT_EQ(ModifyDiQu(id, name, {}, 0, false, loaded), 0) << last;
        EXPECT_EQ(id, last + 1);
        EXPECT_EQ(text(QStringLiteral("SELECT DqMc FROM DiQu WHERE DqId = %1").arg(last + 1)), name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM DiQu WHERE DqId = %1").arg(last + 1));
    }
}

} // namespace
