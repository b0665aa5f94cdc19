// The voucher data class on whole vouchers.
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "vouchers/store/CVoucher.h"
#include "vouchers/store/VoucherMarks.h"

using vouchertest::VoucherBookTest;

namespace {

class CVoucherTest : public VoucherBookTest {
protected:
    static void voucher(int number, int lines, const QVariantMap& extra = {})
    {
        for (int line = 1; line <= lines; ++line) {
            QVariantMap row = extra;
            row.insert(QStringLiteral("fcash"), QString::number(line));
            addLine(number, QStringLiteral("1001"), QStringLiteral("1.00"), QString(), row);
        }
    }
    CVoucher vouchers;
};

TEST_F(CVoucherTest, NumbersCountAndSerialsFollowTheStoredVouchers)
{
    EXPECT_EQ(vouchers.GetNextNumber(5, QStringLiteral("记"), 0), 1);
    EXPECT_EQ(vouchers.GetMaxNumber(5, QStringLiteral("记")), 0);
    EXPECT_EQ(vouchers.GetNextSerialNumber(5, 0), 1);

    voucher(2, 2, {{QStringLiteral("fserialno"), QStringLiteral("4")}});
    voucher(10, 1, {{QStringLiteral("fserialno"), QStringLiteral("9")}});
    voucher(3, 1, {{QStringLiteral("ue"), QStringLiteral("4")}, {QStringLiteral("fperiod"), QStringLiteral("202404")}});

    EXPECT_EQ(vouchers.GetNextNumber(5, QStringLiteral("记"), 0), 11);
    EXPECT_EQ(vouchers.GetMaxNumber(5, QStringLiteral("记")), 10);
    EXPECT_EQ(vouchers.GetNextSerialNumber(5, 0), 10);
    EXPECT_EQ(vouchers.GetTotal(5, 0), 2);
    EXPECT_EQ(vouchers.GetTotal(0, 0), 3);
    EXPECT_EQ(vouchers.GetTotal(5, 1), 0); // next year's table
}

TEST_F(CVoucherTest, AuditMarksEveryLineOfOneVoucher)
{
    voucher(1, 5, {{QStringLiteral("fchecker"), QVariant()}});
    voucher(2, 1, {{QStringLiteral("fchecker"), QVariant()}});

    EXPECT_EQ(vouchers.Check(5, QStringLiteral("记"), 1, QStringLiteral("李审"), QStringLiteral("xpzk")), 5);
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fchecker FROM xpzk WHERE fnum = '1'")), QStringList{QStringLiteral("李审")});
    EXPECT_EQ(text(QStringLiteral("SELECT fchecker FROM xpzk WHERE fnum = '2'")), QStringLiteral("<null>"));
    EXPECT_EQ(vouchers.Uncheck(5, QStringLiteral("记"), 1, QStringLiteral("xpzk")), 5);
    EXPECT_EQ(vouchers.Check(5, QStringLiteral("记"), 99, QStringLiteral("李审"), QStringLiteral("xpzk")), 0);
    // the table name is the caller's text: only the two voucher tables are taken
    EXPECT_ANY_THROW(vouchers.Check(5, QStringLiteral("记"), 1, QStringLiteral("x"), QStringLiteral("qpls; DROP TABLE xpzk")));
}

TEST_F(CVoucherTest, CheckAllSkipsOwnAuditedAndPreparerlessLines)
{
    voucher(1, 1, {{QStringLiteral("fpreparer"), QStringLiteral("张三")}, {QStringLiteral("fchecker"), QVariant()}});
    voucher(2, 1, {{QStringLiteral("fpreparer"), QStringLiteral("李四")}, {QStringLiteral("fchecker"), QVariant()}});
    voucher(3, 1, {{QStringLiteral("fpreparer"), QStringLiteral("李四")}, {QStringLiteral("fchecker"), QStringLiteral("王五")}});
    voucher(4, 1, {{QStringLiteral("fpreparer"), QVariant()}, {QStringLiteral("fchecker"), QVariant()}});

    EXPECT_EQ(vouchers.CheckAll(5, QStringLiteral("张三"), QStringLiteral("张三"), 0), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT fchecker FROM xpzk ORDER BY Val(fnum)")),
              (QStringList{QStringLiteral("<null>"), QStringLiteral("张三"), QStringLiteral("王五"), QStringLiteral("<null>")}));
    EXPECT_EQ(vouchers.UncheckAll(5, 0), 4);
}

TEST_F(CVoucherTest, WriteOffCopiesTheVoucherWithNegatedAmountsUnderTheNextNumber)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    addLine(1, QStringLiteral("1001"), QStringLiteral("100.00"), QString(),
            {{QStringLiteral("fmodule"), QString()}, {QStringLiteral("fposted"), true}, {QStringLiteral("sdebit"), QVariant()},
             {QStringLiteral("fserialno"), QStringLiteral("1")}});
    addLine(1, QStringLiteral("1002"), QString(), QStringLiteral("100.00"), {{QStringLiteral("fcash"), QStringLiteral("2")}});

    vouchers.WriteOff(5, QStringLiteral("记"), 1, 0, QStringLiteral("赵六"), QStringLiteral("冲销1号凭证"));

    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM xpzk WHERE fnum = '2' ORDER BY fcash"));
    ASSERT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->field(QStringLiteral("fdebit")).toString(), QStringLiteral("-100"));
    EXPECT_EQ(rs->field(QStringLiteral("fcredit")).toString(), QString());
    EXPECT_TRUE(rs->field(QStringLiteral("sdebit")).isNull());
    EXPECT_TRUE(rs->field(QStringLiteral("fchecker")).isNull());
    EXPECT_FALSE(vb::CBool(rs->field(QStringLiteral("fposted"))));
    EXPECT_TRUE(rs->field(QStringLiteral("fmodule")).isNull());
    EXPECT_EQ(rs->field(QStringLiteral("fpreparer")).toString(), QStringLiteral("赵六"));
    EXPECT_EQ(rs->field(QStringLiteral("fexp")).toString(), QStringLiteral("冲销1号凭证"));
    EXPECT_EQ(rs->field(QStringLiteral("fserialno")).toString(), QStringLiteral("2"));
    rs->moveNext();
    EXPECT_EQ(rs->field(QStringLiteral("fcredit")).toString(), QStringLiteral("-100"));
    rs->close();
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")), QStringLiteral("2"));
}

TEST_F(CVoucherTest, StateFlagsAndTheHandOverMark)
{
    voucher(1, 2, {{QStringLiteral("fmodule"), QStringLiteral("FD")}, {QStringLiteral("sign"), true}});
    voucher(2, 1, {{QStringLiteral("sign"), true}});
    bool checked = false, posted = true, asset = false, inventory = true;

    vouchers.GetVoucherDTO(5, QStringLiteral("记"), 1, 0, checked, posted, asset, inventory);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(posted);
    EXPECT_TRUE(asset);
    EXPECT_FALSE(inventory);
    EXPECT_EQ(vouchers.GetModule(5, QStringLiteral("记"), 1, 0), QStringLiteral("FD"));
    EXPECT_EQ(vouchers.GetModule(5, QStringLiteral("记"), 9, 0), QString());

    EXPECT_EQ(vouchers.SetSign(5, QStringLiteral("记"), 1, 0), 2);
    EXPECT_EQ(column(QStringLiteral("SELECT fnum FROM xpzk WHERE ") + VoucherMarks::MarkedRows(QStringLiteral("xpzk"))),
              (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
}

} // namespace
