// Counting, audit, opening checks, delete and export of the voucher query window's operations.
#include "VoucherQueryFixture.h"

#include "vouchers/query/VCH_cx_List.h"
#include "vouchers/store/LoadedVoucher.h"
#include "vouchers/store/VoucherClipboard.h"
#include "vouchers/store/VoucherMarks.h"

#include <QRegularExpression>
#include <functional>

using namespace querytest;
using namespace VoucherQueryOps;

namespace {

class VoucherQueryOpsTest : public VoucherQueryTest {};

TEST_F(VoucherQueryOpsTest, CountsVouchersByTheirFirstLine)
{
    voucher(1, 1);
    voucher(2, 2);
    voucher(7, 1, {{QStringLiteral("ue"), QStringLiteral("4")}});
    EXPECT_EQ(CountCredencePiece(may()), 2);
    EXPECT_EQ(CountCredencePiece({false, 0, QStringLiteral("2024年")}), 3);
    EXPECT_EQ(CountCredencePiece(may(true)), 0);
    EXPECT_EQ(CountVnumber(may(), kJi, 5), QStringLiteral("3"));
    EXPECT_EQ(CountVnumber(may(), QStringLiteral("收"), 5), QStringLiteral("1"));
}

TEST_F(VoucherQueryOpsTest, ClosedMonthsAndTheBooksStart)
{
    EXPECT_TRUE(IsMonthClosed(may(), 4));
    EXPECT_FALSE(IsMonthClosed(may(), 5));
    EXPECT_FALSE(IsMonthClosed(may(true), 4)); // no month of the next year is closed
    EXPECT_FALSE(CheckIsWork(may(), 2024, 2)); // the books start in March 2024
    EXPECT_TRUE(CheckIsWork(may(), 2024, 3));
    EXPECT_TRUE(CheckIsWork(may(true), 2024, 2));
    EXPECT_EQ(NextYearDate(may(true), 5), QStringLiteral("2025年5月1日"));
    EXPECT_EQ(NextYearDate(may(), 5), QString());
}

TEST_F(VoucherQueryOpsTest, ClosedMonthRefusesAuditDeleteAndCut)
{
    voucher(1, 1, {{QStringLiteral("ue"), QStringLiteral("4")}, {QStringLiteral("fperiod"), QStringLiteral("202404")}});
    const QStringList before = dump(allTables());
    const QueryView april{false, 4, QStringLiteral("2024年")};
    EXPECT_EQ(AuditVoucher(april, selected(1)).message, QStringLiteral("本月已结帐，不能审核凭证！"));
    EXPECT_EQ(DeleteVoucher(april, selected(1)).message, QStringLiteral("本月已结帐，不能删除凭证！"));
    VoucherClipboard clipboard;
    EXPECT_EQ(clipboard.Cut(april, selected(1)).message, QStringLiteral("本月已结帐，不能剪切凭证！"));
    EXPECT_FALSE(clipboard.HasVoucher());
    EXPECT_EQ(dump(allTables()), before);
}

TEST_F(VoucherQueryOpsTest, AuditRefusesThePreparerAndUnauditClears)
{
    voucher(1, 1, {{QStringLiteral("fpreparer"), mdlGlobal::gstrUserName}});
    voucher(2, 2);
    EXPECT_EQ(AuditVoucher(may(), selected(1)).message, QStringLiteral("审核与制单不能是同一个人！"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk WHERE NOT IsNull(fchecker)")), QStringLiteral("0"));

    const OpResult audited = AuditVoucher(may(), selected(2));
    EXPECT_TRUE(audited.changed);
    EXPECT_EQ(column(QStringLiteral("SELECT fchecker FROM xpzk WHERE fnum = '2'")),
              QStringList(2, mdlGlobal::gstrUserName));
    EXPECT_TRUE(UnauditVoucher(may(), selected(2)).changed);
    EXPECT_EQ(column(QStringLiteral("SELECT fchecker FROM xpzk WHERE fnum = '2'")), QStringList(2, QStringLiteral("<null>")));
}

// A line stored without its number (a book written before the store refused one) is in the month:
// the audit, the unaudit and the count read past it and change only their own voucher, where a
// number read with CInt failed the whole statement on the server.
TEST_F(VoucherQueryOpsTest, AuditAndUnauditReadPastALineWithoutANumber)
{
    voucher(0, 3, {{QStringLiteral("fnum"), QString()}});
    voucher(2, 2);
    const QString checkers = QStringLiteral("SELECT fnum & '|' & fchecker FROM xpzk ORDER BY Val(fnum), Val(fcash)");

    const OpResult audited = AuditVoucher(may(), selected(2));
    EXPECT_EQ(audited.message, QString());
    EXPECT_TRUE(audited.changed);
    EXPECT_EQ(column(checkers), QStringList({QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("2|") + mdlGlobal::gstrUserName,
                                             QStringLiteral("2|") + mdlGlobal::gstrUserName}));
    EXPECT_EQ(CountCredencePiece(may()), 2);

    EXPECT_TRUE(UnauditVoucher(may(), selected(2)).changed);
    EXPECT_EQ(column(checkers), QStringList({QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("2|"), QStringLiteral("2|")}));
}

// The list showed voucher 2; another operator then changed its summary. Each one-voucher operation on
// what the list showed is refused and writes nothing; on the list read again it goes through.
TEST_F(VoucherQueryOpsTest, OperationsOnAListedVoucherChangedSinceTheListReadItAreRefused)
{
    struct Case {
        const char* name;
        QVariant checker;
        std::function<OpResult(const SelectedVoucher&)> operation;
    };
    const Case cases[] = {
        {"audit", QVariant(), [](const SelectedVoucher& v) { return AuditVoucher(may(), v); }},
        {"unaudit", QStringLiteral("审核员"), [](const SelectedVoucher& v) { return UnauditVoucher(may(), v); }},
        {"delete", QVariant(), [](const SelectedVoucher& v) { return DeleteVoucher(may(), v); }},
    };
    const auto listed = [] {
        VoucherListModel list;
        list.Load(VoucherListModel::MonthStatement(QStringLiteral("xpzk"), 5));
        SelectedVoucher shown = selected(2);
        shown.listed = list.ListedDigest(2);
        return shown;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        voucher(1, 1);
        voucher(2, 2, {{QStringLiteral("fchecker"), c.checker}});
        const SelectedVoucher stale = listed();
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE xpzk SET fexp = '别处改过' WHERE fnum = '2'"));
        const QStringList before = dump(allTables());

        const OpResult refused = c.operation(stale);
        EXPECT_EQ(refused.message, LoadedVoucher::kChangedMessage);
        EXPECT_FALSE(refused.changed);
        EXPECT_EQ(dump(allTables()), before);

        EXPECT_TRUE(c.operation(listed()).changed);
    }
}

TEST_F(VoucherQueryOpsTest, ModifyMarksTheVoucherAndAsksForAProtectedOne)
{
    voucher(3, 1, {{QStringLiteral("fchecker"), QStringLiteral("审核员")}, {QStringLiteral("fposted"), true}});
    voucher(4, 2, {{QStringLiteral("fmodule"), QStringLiteral("进销存")}});
    voucher(5, 3);
    // audited and posted: only the first condition is asked
    EXPECT_EQ(PrepareModify(may(), selected(3)), QStringLiteral("'2024年第5期记字第3号'凭证已经审核不能修改，是否查看？"));
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fnum FROM xpzk WHERE ") + VoucherMarks::MarkedRows(QStringLiteral("xpzk"))), QStringList{QStringLiteral("3")});
    EXPECT_EQ(PrepareModify(may(), selected(4)), QStringLiteral("'2024年第5期记字第4号'凭证是由进销存生成的不能修改，是否查看？"));
    // the month comes from the row's date, so this works while all months are listed
    EXPECT_EQ(PrepareModify({false, 0, QStringLiteral("2024年")}, selected(5)), QString());
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fnum FROM xpzk WHERE ") + VoucherMarks::MarkedRows(QStringLiteral("xpzk"))), QStringList{QStringLiteral("5")});
}

TEST_F(VoucherQueryOpsTest, DeleteRefusesProtectedVouchersAndChangesNothing)
{
    struct Case {
        QVariantMap columns;
        QString message;
    };
    const std::vector<Case> cases{
        {{{QStringLiteral("fchecker"), QStringLiteral("审核员")}}, QStringLiteral("凭证已经审核不能删除！")},
        {{{QStringLiteral("fposted"), true}}, QStringLiteral("凭证已经过帐不能删除！")},
        {{{QStringLiteral("fmodule"), QStringLiteral("ZC")}}, QStringLiteral("凭证是由固定资产或进销存生成的不能删除！")},
        {{{QStringLiteral("fmodule"), QStringLiteral("进销存")}}, QStringLiteral("凭证是由固定资产或进销存生成的不能删除！")},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        voucher(int(i) + 1, int(i) + 1, cases[i].columns);
    // a voucher of the inventory cost carry-forward, found through the document that made it
    voucher(9, 9);
    testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), QStringLiteral("J1")},
                                                        {QStringLiteral("DJLX"), QStringLiteral("结转存货成本")},
                                                        {QStringLiteral("FSRQ"), QStringLiteral("2024-5-31")},
                                                        {QStringLiteral("PZLX"), kJi},
                                                        {QStringLiteral("PZH"), QStringLiteral("9")}});
    const QStringList before = dump(allTables());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].message.toStdString());
        EXPECT_EQ(DeleteVoucher(may(), selected(int(i) + 1)).message, cases[i].message);
    }
    EXPECT_EQ(DeleteVoucher(may(), selected(9)).message, QStringLiteral("该凭证是由进销存结转存货成本生成的不能删除！"));
    EXPECT_EQ(dump(allTables()), before);
}

TEST_F(VoucherQueryOpsTest, DeleteRemovesTheVoucherAndItsTraces)
{
    voucher(1, 1);
    voucher(2, 2, {{QStringLiteral("fmodule"), QStringLiteral("FD")}});
    linkEverywhere(2, QStringLiteral("二"));
    linkEverywhere(1, QStringLiteral("一"));
    startAssets({{QStringLiteral("daima"), QStringLiteral("A1")}, {QStringLiteral("qcbenweibi"), QStringLiteral("5000")},
                 {QStringLiteral("qcgdzcbf"), QString()}, {QStringLiteral("gdzcbf"), QStringLiteral("已提")}});
    testsupport::InsertRow(QStringLiteral("gdzc5"), {{QStringLiteral("daima"), QStringLiteral("A2")},
                                                      {QStringLiteral("qcbenweibi"), QStringLiteral("0")},
                                                      {QStringLiteral("qcgdzcbf"), QString()},
                                                      {QStringLiteral("gdzcbf"), QStringLiteral("已提")}});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = 2 WHERE lb = '记'"));

    EXPECT_EQ(DeleteQuestion(may(), selected(2)), QStringLiteral("是否确信删除'2024年第5期记字第2号'凭证？"));
    EXPECT_TRUE(DeleteVoucher(may(), selected(2)).changed);

    EXPECT_EQ(numbersOfMay(), QStringList{QStringLiteral("1")});
    // the depreciation of May can run again on the card that had an opening value
    EXPECT_EQ(text(QStringLiteral("SELECT gdzcbf FROM gdzc5 WHERE daima = 'A1'")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT gdzcbf FROM gdzc5 WHERE daima = 'A2'")), QStringLiteral("已提"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM GZ_FYFP WHERE lb = '二'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM zhanghzb WHERE name = '二'")), QStringLiteral("0"));
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM hexiao_guanxibiao WHERE jsperson = '二'")), QStringLiteral("0"));
    EXPECT_EQ(linkedNumbers(QStringLiteral("一")), QStringList(5, QStringLiteral("1")));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")), QStringLiteral("1"));

    EXPECT_TRUE(DeleteVoucher(may(), selected(1)).changed);
    // the word's last voucher of the month is gone
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")), QStringLiteral("0"));
}

TEST_F(VoucherQueryOpsTest, DeleteOfNextYearLeavesTheBooksYearAlone)
{
    voucher(1, 1, {}, QStringLiteral("100.00"), QStringLiteral("xpzk_Next"));
    linkEverywhere(1, QStringLiteral("一"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = 1 WHERE lb = '记'"));
    EXPECT_TRUE(DeleteVoucher(may(true), selected(1)).changed);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM xpzk_Next")), QStringLiteral("0"));
    EXPECT_EQ(linkedNumbers(QStringLiteral("一")), QStringList(5, QStringLiteral("1")));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")), QStringLiteral("1"));
}

TEST_F(VoucherQueryOpsTest, FailedDeleteLeavesTheBookUnchanged)
{
    voucher(1, 1);
    linkEverywhere(1, QStringLiteral("一"));
    const QStringList before = dump(allTables());
    mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE zhanghzb"));
    EXPECT_ANY_THROW(DeleteVoucher(may(), selected(1)));
    QStringList tables = allTables();
    tables.removeAll(QStringLiteral("zhanghzb"));
    QStringList expected = before.filter(QRegularExpression(QStringLiteral("^(?!zhanghzb:)")));
    EXPECT_EQ(dump(tables), expected);
}

TEST_F(VoucherQueryOpsTest, OperationsRefuseAUserWithoutTheRight)
{
    voucher(1, 1);
    const QStringList before = dump(allTables());
    VoucherClipboard clipboard;
    ASSERT_EQ(clipboard.Copy(may(), selected(1)).message, QString());
    struct Case {
        const char* right;
        std::function<OpResult()> run;
        QString message;
    };
    const std::vector<Case> cases{
        {"x2", [] { return DeleteVoucher(may(), selected(1)); }, QStringLiteral("对不起，您没有【删除凭证】的权限！")},
        {"x3", [] { return AuditVoucher(may(), selected(1)); }, QStringLiteral("对不起，您没有【审核凭证】的权限！")},
        {"x0", [&] { return clipboard.Paste(may(), 2024, 5, 8); }, QStringLiteral("对不起，您没有【录入凭证】的权限！")},
        {"x0", [] { return VoucherReversal::Reverse(may(), selected(1)); }, QStringLiteral("对不起，您没有【录入凭证】的权限！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        setRight(QString::fromLatin1(c.right), false);
        const OpResult result = c.run();
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(result.message, c.message);
        setRight(QString::fromLatin1(c.right), true);
    }
    EXPECT_EQ(dump(allTables()), before);
}

TEST_F(VoucherQueryOpsTest, ExportWritesTheListWithAmountsAsNumbers)
{
    const std::vector<QStringList> grid{
        {QStringLiteral("审核人"), QStringLiteral("凭证号"), QStringLiteral("币别"), QStringLiteral("汇率"),
         QStringLiteral("原币金额"), QStringLiteral("借方金额"), QStringLiteral("贷方金额")},
        {QString(), QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0.00"),
         QStringLiteral("100.50"), QStringLiteral("0.00")},
        {QString(), QStringLiteral("合计"), QString(), QString(), QString(), QStringLiteral("100.50"), QStringLiteral("100.50")}};
    EXPECT_EQ(ExportListToTemp(grid), QStringLiteral("[审核人],[凭证号],[币别],[汇率],[原币金额],[借方金额],[贷方金额]"));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [KV Temp] ORDER BY Val([Order ID])"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(QStringLiteral("币别")).toString(), QStringLiteral("01")); // a code stays text
    EXPECT_TRUE(rs->field(QStringLiteral("原币金额")).isNull());              // a zero amount is left empty
    EXPECT_DOUBLE_EQ(rs->field(QStringLiteral("借方金额")).toDouble(), 100.5);
    rs->moveNext();
    EXPECT_EQ(rs->field(QStringLiteral("凭证号")).toString(), QStringLiteral("合计"));
    EXPECT_DOUBLE_EQ(rs->field(QStringLiteral("贷方金额")).toDouble(), 100.5);
}

} // namespace
