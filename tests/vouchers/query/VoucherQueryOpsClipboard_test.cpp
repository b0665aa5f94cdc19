// Copy, cut and paste of whole vouchers through the query window's clipboard, and the reversal.
#include "VoucherQueryFixture.h"

#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherClipboard.h"

using namespace querytest;
using namespace VoucherQueryOps;

namespace {

class VoucherClipboardTest : public VoucherQueryTest {
protected:
    static QStringList serialsOf(const QString& month)
    {
        return column(QStringLiteral("SELECT fnum & ':' & fserialno FROM xpzk WHERE ue = '%1' AND fcash = '1' "
                                     "ORDER BY Val(fserialno)")
                          .arg(month));
    }
    VoucherClipboard clipboard;
};

TEST_F(VoucherClipboardTest, CopyPastesANewHandEnteredVoucherOfTheSameWord)
{
    voucher(1, 1, {{QStringLiteral("fchecker"), QStringLiteral("审核员")}, {QStringLiteral("fposted"), true},
                   {QStringLiteral("fcyid"), QStringLiteral("RMB")}});
    voucher(2, 2);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE bibie SET bbdm = 'RMB' WHERE biming = (SELECT TOP 1 biming FROM bibie)"));
    ASSERT_EQ(clipboard.Copy(may(), selected(1)).message, QString());
    ASSERT_TRUE(clipboard.HasVoucher());
    EXPECT_EQ(clipboard.PasteDialogDate(may()), QStringLiteral("2024-5-01"));

    EXPECT_TRUE(clipboard.Paste(may(), 2024, 5, 8).changed);
    EXPECT_FALSE(clipboard.HasVoucher()); // pasted at most once

    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM xpzk WHERE fnum = '3' ORDER BY Val(fcash)"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(QStringLiteral("fdebit")).toString(), QStringLiteral("100"));
    EXPECT_EQ(rs->field(QStringLiteral("fcredit")).toString(), QString());
    EXPECT_EQ(rs->field(QStringLiteral("fdate1")).toString(), QStringLiteral("2024-5-8"));
    EXPECT_EQ(rs->field(QStringLiteral("fperiod")).toString(), QStringLiteral("202405"));
    EXPECT_EQ(rs->field(QStringLiteral("fserialno")).toString(), QStringLiteral("3"));
    EXPECT_EQ(rs->field(QStringLiteral("fattchment")).toString(), QStringLiteral("2"));
    EXPECT_EQ(rs->field(QStringLiteral("fpreparer")).toString(), mdlGlobal::gstrUserName);
    EXPECT_EQ(rs->field(QStringLiteral("fcyid")).toString(), QStringLiteral("RMB"));
    EXPECT_TRUE(rs->field(QStringLiteral("fchecker")).isNull());
    EXPECT_FALSE(vb::CBool(rs->field(QStringLiteral("fposted"))));
    rs->moveNext();
    EXPECT_EQ(rs->field(QStringLiteral("fcredit")).toString(), QStringLiteral("100"));
    EXPECT_EQ(rs->field(QStringLiteral("facctid")).toString(), QStringLiteral("6001"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")), QStringLiteral("3"));
}

// The entry save stores "" in the quantity column of the side without an amount: the pasted line takes
// the quantity of the side that carries its amount.
TEST_F(VoucherClipboardTest, CopyAndCutKeepTheQuantityOfEachSide)
{
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "copy");
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        voucher(1, 1);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET sdebit = '3.5', scredit = '' WHERE fcash = '1'"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET sdebit = '', scredit = '2' WHERE fcash = '2'"));
        ASSERT_EQ((cut ? clipboard.Cut(may(), selected(1)) : clipboard.Copy(may(), selected(1))).message, QString());
        ASSERT_TRUE(clipboard.Paste(may(), 2024, 5, 20).changed);
        // a cut leaves first and its number is free again
        const QString pasted = cut ? QStringLiteral("1") : QStringLiteral("2");
        EXPECT_EQ(column(QStringLiteral("SELECT sdebit & '/' & scredit FROM xpzk WHERE fnum = '%1' ORDER BY Val(fcash)").arg(pasted)),
                  (QStringList{QStringLiteral("3.5/"), QStringLiteral("/2")}));
    }
}

TEST_F(VoucherClipboardTest, CutAndPasteElsewhereClosesTheSerialGap)
{
    for (int n = 1; n <= 5; ++n)
        voucher(n, n);
    voucher(1, 1, {{QStringLiteral("ue"), QStringLiteral("6")}, {QStringLiteral("fperiod"), QStringLiteral("202406")}});
    linkEverywhere(3, QStringLiteral("三"));

    ASSERT_EQ(clipboard.Cut(may(), selected(3)).message, QString());
    EXPECT_EQ(numbersOfMay().size(), 5); // nothing changes before the paste
    EXPECT_TRUE(clipboard.Paste(may(), 2024, 6, 2).changed);

    EXPECT_EQ(serialsOf(QStringLiteral("5")),
              (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2"), QStringLiteral("4:3"), QStringLiteral("5:4")}));
    EXPECT_EQ(serialsOf(QStringLiteral("6")), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2")}));
    // the write-off links follow the voucher; its payroll allocation rows go with the cut
    EXPECT_EQ(text(QStringLiteral("SELECT pnumx & '/' & pmonthx FROM hexiao_guanxibiao WHERE jsperson = '三'")),
              QStringLiteral("2/6"));
    EXPECT_EQ(text(QStringLiteral("SELECT l4 & '/' & l6 FROM zhanghzb WHERE name = '三'")), QStringLiteral("2/6"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM GZ_FYFP")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 & '/' & pzh6 FROM m4box WHERE lb = '记'")), QStringLiteral("5/2"));
}

TEST_F(VoucherClipboardTest, CuttingTheOnlyVoucherOfAWordStoresZero)
{
    voucher(1, 1);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = 1 WHERE lb = '记'"));
    ASSERT_EQ(clipboard.Cut(may(), selected(1)).message, QString());
    EXPECT_TRUE(clipboard.Paste(may(), 2024, 7, 1).changed);
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 & '/' & pzh7 FROM m4box WHERE lb = '记'")), QStringLiteral("0/1"));
}

TEST_F(VoucherClipboardTest, PasteRefusesAnotherYearAClosedMonthAndTheTimeBeforeTheBooks)
{
    voucher(1, 1);
    ASSERT_EQ(clipboard.Cut(may(), selected(1)).message, QString());
    const QStringList before = dump(allTables());
    EXPECT_EQ(clipboard.Paste(may(), 2025, 5, 1).message, QStringLiteral("不能在不同年度之间粘贴！"));
    EXPECT_EQ(clipboard.Paste(may(), 2024, 4, 1).message, QStringLiteral("不能粘贴在已结帐的会计期间中！"));
    EXPECT_EQ(clipboard.Paste(may(), 2024, 2, 1).message, QStringLiteral("不能粘贴在帐套启用前的月份！"));
    EXPECT_EQ(dump(allTables()), before);
    EXPECT_TRUE(clipboard.HasVoucher()); // a refused paste keeps the clipboard
}

TEST_F(VoucherClipboardTest, CopyAndCutRefusals)
{
    addAccount(QStringLiteral("1601"), QStringLiteral("固定资产"), {}, {{QStringLiteral("kmxz"), QStringLiteral("固定资产")}});
    voucher(1, 1, {{QStringLiteral("fchecker"), QStringLiteral("审核员")}});
    voucher(2, 2, {{QStringLiteral("fmodule"), QStringLiteral("ZC")}});
    voucher(3, 3, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
    voucher(4, 4);
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET facctid1 = '1601' WHERE fnum = '4' AND fcash = '1'"));

    EXPECT_EQ(clipboard.Cut(may(), selected(1)).message, QStringLiteral("凭证已经审核不能剪切！"));
    EXPECT_EQ(clipboard.Copy(may(), selected(2)).message, QStringLiteral("不能复制由固定资产生成的凭证！"));
    EXPECT_EQ(clipboard.Cut(may(), selected(3)).message, QStringLiteral("不能剪切由进销存生成的凭证！"));
    EXPECT_FALSE(clipboard.HasVoucher());
    EXPECT_EQ(clipboard.Copy(may(), selected(4)).message, QStringLiteral("不能复制固定资产或累计折旧科目！"));
    EXPECT_FALSE(clipboard.HasVoucher());
    // a cut moves the asset line rather than doubling it
    EXPECT_EQ(clipboard.Cut(may(), selected(4)).message, QString());
    EXPECT_EQ(clipboard.CopyMode, QStringLiteral("Cut"));
}

TEST_F(VoucherClipboardTest, FailedPasteLeavesTheSourceInPlace)
{
    voucher(1, 1);
    voucher(2, 2);
    ASSERT_EQ(clipboard.Cut(may(), selected(1)).message, QString());
    const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box")});
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE GZ_FYFP"));
    EXPECT_ANY_THROW(clipboard.Paste(may(), 2024, 6, 1));
    EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box")}), before);
}

// Between the cut and the paste another operator changes the source: the paste would remove what it
// never moved, so it is refused and writes nothing, the clipboard kept.
TEST_F(VoucherClipboardTest, PasteRefusesACutSourceChangedSinceTheCut)
{
    struct Case {
        const char* name;
        QString meanwhile;
    };
    const Case cases[] = {
        {"saved anew", QStringLiteral("UPDATE xpzk SET fexp = '别处改过' WHERE fnum = '1'")},
        {"audited", QStringLiteral("UPDATE xpzk SET fchecker = '审核员' WHERE fnum = '1'")},
        {"deleted", QStringLiteral("DELETE FROM xpzk WHERE fnum = '1'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        voucher(1, 1);
        ASSERT_EQ(clipboard.Cut(may(), selected(1)).message, QString());
        mdlDAO::ExecuteSql(c.meanwhile);
        const QStringList before = dump({QStringLiteral("xpzk"), QStringLiteral("m4box")});

        EXPECT_EQ(clipboard.Paste(may(), 2024, 6, 1).message, LoadedVoucher::kChangedMessage);
        EXPECT_EQ(dump({QStringLiteral("xpzk"), QStringLiteral("m4box")}), before);
        EXPECT_TRUE(clipboard.HasVoucher());
    }
}

TEST_F(VoucherClipboardTest, ReversalNegatesEveryAmountUnderTheNextNumber)
{
    voucher(3, 3, {{QStringLiteral("fchecker"), QStringLiteral("审核员")}, {QStringLiteral("fposted"), true}});
    const SelectedVoucher third = selected(3);
    EXPECT_EQ(VoucherReversal::Question(may(), third), QStringLiteral("您确定冲销第‘2024年5’期‘记’字第‘3’号凭证？"));
    EXPECT_TRUE(VoucherReversal::Reverse(may(), third).changed);

    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM xpzk WHERE fnum = '4' ORDER BY Val(fcash)"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(QStringLiteral("fdebit")).toString(), QStringLiteral("-100"));
    EXPECT_EQ(rs->field(QStringLiteral("fcredit")).toString(), QString());
    EXPECT_EQ(rs->field(QStringLiteral("fexp")).toString(), QStringLiteral("冲销第‘2024年5’期‘记’字第‘3’号凭证"));
    EXPECT_TRUE(rs->field(QStringLiteral("fchecker")).isNull());
    EXPECT_FALSE(vb::CBool(rs->field(QStringLiteral("fposted"))));
    EXPECT_EQ(rs->field(QStringLiteral("fserialno")).toString(), QStringLiteral("4"));
    rs->moveNext();
    EXPECT_EQ(rs->field(QStringLiteral("fcredit")).toString(), QStringLiteral("-100"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")), QStringLiteral("4"));
}

TEST_F(VoucherClipboardTest, ReversalRefusesGeneratedVouchersAndClosedMonths)
{
    voucher(1, 1, {{QStringLiteral("fmodule"), QStringLiteral("FD")}});
    voucher(2, 1, {{QStringLiteral("ue"), QStringLiteral("4")}});
    const QStringList before = dump(allTables());
    EXPECT_EQ(VoucherReversal::Reverse(may(), selected(1)).message, QStringLiteral("凭证是由固定资产或进销存生成的不能冲销！"));
    EXPECT_EQ(VoucherReversal::Reverse({false, 4, QStringLiteral("2024年")}, selected(2)).message,
              QStringLiteral("本月已结帐，不可冲销凭证！"));
    EXPECT_EQ(dump(allTables()), before);
}

} // namespace
