// The fixed-asset change list finds its changes through the voucher find dialog by name.
#include "assets/AssetBook.h"

#include "assets/FA_zcList.h"
#include "platform/ui/FlexGrid.h"
#include "support/ScriptedDialogs.h"
#include "vouchers/query/VCH_cx_Filter.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class ChangeListFindTest : public assettest::AssetBookTest {
protected:
    void SetUp() override
    {
        AssetBookTest::SetUp();
        VCH_cx_Filter::LastConfirmed() = {};
    }
    static void addChangeWithVoucher(int number)
    {
        testsupport::InsertRow(QStringLiteral("gdzcmxb"),
                               {{"daima", QStringLiteral("A%1").arg(number)}, {"mingcheng", "车床"}, {"pzzz", "转"},
                                {"pzzh", QString::number(number)}, {"rzrq", "2024-5-8"}, {"fperiod", "202405"},
                                {"bdfs", "增加：购入"}, {"benweibi", "1200.00"}, {"fposted", false}});
        addLine(number, QStringLiteral("1601"), QStringLiteral("1200.00"), QString(),
                {{"fgroup", "转"}, {"fnum", QString::number(number)}, {"fmodule", "ZC"}});
    }
    testsupport::ScriptedDialogs boxes;
};

TEST_F(ChangeListFindTest, FoundChangesAreThoseOfTheVouchersMeetingTheCondition)
{
    addChangeWithVoucher(2);
    addChangeWithVoucher(10);
    FA_zcList list;
    list.Load();
    ASSERT_EQ(list.flexs()->Rows() - list.flexs()->FixedRows(), 2);

    boxes.expectModal(QStringLiteral("^VCH_cx_Filter$"), [](QDialog& dialog) {
        auto& find = static_cast<VCH_cx_Filter&>(dialog);
        find.Load();
        find.cmbContent(0)->setCurrentIndex(3); // 凭证号
        find.ContentChosen(0);
        find.txtValue(0)->setText(QStringLiteral("10"));
        find.cmdOkay_Click();
        return find.result();
    });
    list.Find();
    ASSERT_EQ(list.flexs()->Rows() - list.flexs()->FixedRows(), 1);
    EXPECT_EQ(list.flexs()->TextMatrix(list.flexs()->FixedRows(), 1).trimmed(), QStringLiteral("转-10"));
}

} // namespace
