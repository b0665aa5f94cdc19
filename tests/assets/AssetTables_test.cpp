// What the asset routines share about the tables: change texts, the flat chart copy and its detail test.
#include "AssetBook.h"

#include "assets/store/AssetTables.h"

#include <gtest/gtest.h>

namespace {

// The full-width colon is the third character, so in 增加：捐赠入 the kind is characters one and two and
// the method runs from the fourth. A text that ends at its colon gives an empty method.
TEST(AssetTablesText, TheKindIsTheFirstTwoCharactersAndTheMethodStartsAtTheFourth)
{
    EXPECT_EQ(AssetTables::ChangeKind(QStringLiteral("增加：捐赠入")), QStringLiteral("增加"));
    EXPECT_EQ(AssetTables::ChangeMethod(QStringLiteral("增加：捐赠入")), QStringLiteral("捐赠入"));
    EXPECT_EQ(AssetTables::ChangeMethod(QStringLiteral("其他：")), QString());
    EXPECT_EQ(AssetTables::CardTable(3), QStringLiteral("gdzc3"));
}

class AssetTablesTest : public assettest::AssetBookTest {};

TEST_F(AssetTablesTest, TheChartCopyIsRefilledWholeAndTellsDetailAccounts)
{
    addSubAccount(QStringLiteral("5101"), QStringLiteral("制造费用"), QStringLiteral("01"), QStringLiteral("一车间"),
                  QStringLiteral("部门"));
    // This stray row must be gone after the refill. The equal counts and the refusal of 9999 below
    // both depend on the copy being emptied first.
    testsupport::InsertRow(QStringLiteral("kjkm"), {{"facctid", "9999"}});
    AssetTables::RefillKjkm();

    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM kjkm")), text(QStringLiteral("SELECT Count(*) FROM qpyeyjlj")));
    EXPECT_EQ(text(QStringLiteral("SELECT kmxz FROM kjkm WHERE facctid = '1602'")), QStringLiteral("累计折旧"));
    // 660201 has no account below it and counts as detail, while 6602 has 660201 below it and does
    // not.
    EXPECT_TRUE(AssetTables::IsDetailAccountInKjkm(QStringLiteral("660201")));
    EXPECT_FALSE(AssetTables::IsDetailAccountInKjkm(QStringLiteral("6602")));
    EXPECT_TRUE(AssetTables::IsDetailAccountInKjkm(QStringLiteral("5101"))); // its item rows are not sub-accounts
    EXPECT_FALSE(AssetTables::IsDetailAccountInKjkm(QStringLiteral("9999")));
    EXPECT_EQ(AssetTables::FirstAccountOfKind(QStringLiteral("累计折旧")), QStringLiteral("1602"));
}

} // namespace
