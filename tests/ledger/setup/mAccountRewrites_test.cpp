// The account module's rewrites and usage report on a real book: code replacement, item attachment,
// voucher-word rename and the report lines of every use of an account.
#include "support/ChartBook.h"
#include "support/TestEngine.h"

#include "ledger/store/AuxCategories.h"
#include "ledger/store/mAccount.h"
#include "core/OperatorTables.h"
#include "core/mdlDAO.h"

using namespace charttest;

namespace {

// Seeds rows that use an account or a voucher word, runs one rewrite or the usage report of
// mAccount, and reads the same tables back. The report consists of rows under the f1 key 删除_会计科目,
// in a table whose name OperatorTables supplies, so the helpers put that name into the SQL at each
// call. On a file book it is kvjxc; on a server book each operator has rows of his own.
class RewriteTest : public ChartBookTest {
protected:
    static void addWriteOff(const QString& account, const QString& subAccount)
    {
        testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                               {{QStringLiteral("hscode"), account}, {QStringLiteral("hexiaokjkm"), subAccount}});
    }
    static QString usage(const QString& sql) { return sql.arg(OperatorTables::AccountUsageTable()); }
    static QStringList usageLines()
    {
        return column(usage(QStringLiteral("SELECT f2 & '|' & f3 FROM %1 WHERE f1='删除_会计科目' ORDER BY f4")));
    }
    // A line left by an earlier report; a test that calls this expects the next report to remove
    // it.
    static void addOldUsageLine()
    {
        mdlDAO::ExecuteSql(usage(QStringLiteral("INSERT INTO %1 (f1, f2, f3, f4) VALUES ('删除_会计科目', '旧', '', 1)")));
    }
};

} // namespace

// Plain account columns change only when they equal the old code, while hexiaokjkm changes when it
// begins with it.
TEST_F(RewriteTest, ReplacingACodeMovesEqualUsesAndKeepsTheItemPartOfWriteOffs)
{
    addWriteOff(QStringLiteral("1122"), QStringLiteral("1122-003"));
    addWriteOff(QStringLiteral("11221"), QStringLiteral("11221"));
    // kjkm2 already begins with 1122 but is not equal to it; treated as a prefix it would come out
    // as 11220101.
    testsupport::InsertRow(QStringLiteral("GZ_FYFP"), {{QStringLiteral("kjkm1"), QStringLiteral("1122")},
                                                       {QStringLiteral("kjkm2"), QStringLiteral("112201")}});
    testsupport::InsertRow(QStringLiteral("gdzc5"), {{QStringLiteral("kmdm"), QStringLiteral("1122")}});

    // The trailing blanks of the new code must not reach the tables.
    mAccount::ReplaceAccountCode(QStringLiteral("1122"), QStringLiteral("112201  "));

    // 1122-003 becomes 112201 plus -003, and 11221 becomes 112201 plus 1.
    EXPECT_EQ(column(QStringLiteral("SELECT hscode & '/' & hexiaokjkm FROM hexiao_guanxibiao ORDER BY hexiaokjkm")),
              (QStringList{QStringLiteral("112201/112201-003"), QStringLiteral("11221/1122011")}))
        << "the second row only begins with the code: its hscode stays, its sub-account code moves";
    EXPECT_EQ(text(QStringLiteral("SELECT kjkm1 & '/' & kjkm2 FROM GZ_FYFP")), QStringLiteral("112201/112201"));
    EXPECT_EQ(text(QStringLiteral("SELECT kmdm FROM gdzc5")), QStringLiteral("112201"));
}

// The item goes on this year's and next year's vouchers, the write-offs and zhanghzb. The
// account's own code in Facctid stays, so the queries can still select by it.
TEST_F(RewriteTest, AttachingAnItemPutsItOnEveryUseOfTheAccount)
{
    addVoucherLine(QStringLiteral("1122"), 1);
    addVoucherLine(QStringLiteral("1122"), 2, {}, QStringLiteral("xpzk_Next"));
    addVoucherLine(QStringLiteral("1002"), 3);
    addWriteOff(QStringLiteral("1122"), QStringLiteral("1122"));
    testsupport::InsertRow(QStringLiteral("zhanghzb"), {{QStringLiteral("kemux"), QStringLiteral("1122")}});

    mAccount::AttachAuxItem(QStringLiteral("1122"), QStringLiteral("应收账款-华北公司"), QStringLiteral("客户"),
                            QStringLiteral("001"), QStringLiteral("华北公司"));

    const QString line = QStringLiteral("SELECT Facctid1 & '|' & KmName & '|' & fclsname1 & '|' & fobjid1 & '|' & fobjname1 "
                                        "FROM %1 WHERE Facctid='1122'");
    // Facctid1 is the account code, a dash and the item code: 1122 and 001 give 1122-001.
    const QString attached = QStringLiteral("1122-001|应收账款-华北公司|客户|001|华北公司");
    EXPECT_EQ(text(line.arg(QStringLiteral("xpzk"))), attached);
    EXPECT_EQ(text(line.arg(QStringLiteral("xpzk_Next"))), attached);
    EXPECT_EQ(text(QStringLiteral("SELECT Facctid1 FROM xpzk WHERE Facctid='1002'")), QStringLiteral("1002"));
    EXPECT_EQ(text(QStringLiteral("SELECT hexiaokjkm & '|' & hsxmname & '|' & hsxmcode FROM hexiao_guanxibiao")),
              QStringLiteral("1122-001|客户|001"));
    EXPECT_EQ(text(QStringLiteral("SELECT hsxmx & '|' & hsxmdmx FROM zhanghzb")), QStringLiteral("客户|001"));
}

// The rename covers xpzk in both months and xpzk_Next, but old_xpzk keeps the old word. Relations
// change on both sides, and the blank after the new word is dropped.
TEST_F(RewriteTest, RenamingAVoucherWordReachesEveryMonthButNotOldYears)
{
    addVoucherLine(QStringLiteral("1002"), 1);
    addVoucherLine(QStringLiteral("1002"), 2, {{QStringLiteral("ue"), QStringLiteral("11")}});
    addVoucherLine(QStringLiteral("1002"), 3, {}, QStringLiteral("xpzk_Next"));
    addVoucherLine(QStringLiteral("1002"), 4, {}, QStringLiteral("old_xpzk"));
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                           {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pzzy"), QStringLiteral("记")}});

    mAccount::RenameVoucherWord(QStringLiteral("记"), QStringLiteral("转 "));

    EXPECT_EQ(column(QStringLiteral("SELECT fgroup FROM xpzk")), (QStringList{QStringLiteral("转"), QStringLiteral("转")}));
    EXPECT_EQ(text(QStringLiteral("SELECT fgroup FROM xpzk_Next")), QStringLiteral("转"));
    EXPECT_EQ(text(QStringLiteral("SELECT fgroup FROM old_xpzk")), QStringLiteral("记"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzzx & pzzy FROM hexiao_guanxibiao")), QStringLiteral("转转"));
}

// A voucher is reported once however many of its lines use the account, and uses of sub-accounts
// count for their parent.
TEST_F(RewriteTest, UsageReportGivesOneLinePerVoucherAndEveryOtherUse)
{
    addOldUsageLine();
    // Three lines of voucher 5 give one report line. The line in xpzk_Next has the same number but
    // lies in another table, so it gets its own, and the report shows the same text twice.
    for (int i = 0; i < 3; ++i)
        addVoucherLine(QStringLiteral("1122"), 5);
    addVoucherLine(QStringLiteral("112201"), 5, {}, QStringLiteral("xpzk_Next"));
    addVoucherLine(QStringLiteral("1002"), 6);
    // Two rows, yet the report has a single line for this use.
    testsupport::InsertRow(QStringLiteral("GZ_FYFP"), {{QStringLiteral("kjkm1"), QStringLiteral("1122")}});
    testsupport::InsertRow(QStringLiteral("GZ_FYFP"), {{QStringLiteral("kjkm1"), QStringLiteral("1122")}});
    // J21 is reported as 领料单 with its date and number, J24 just by its type code. J21 comes first
    // in the report although it is added second.
    testsupport::InsertRow(QStringLiteral("jxcGCZB"), {{QStringLiteral("kjkm"), QStringLiteral("1122")},
                                                       {QStringLiteral("djlx"), QStringLiteral("J24")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-1")},
                                                       {QStringLiteral("dh"), QStringLiteral("0001")}});
    testsupport::InsertRow(QStringLiteral("jxcGCZB"), {{QStringLiteral("kjkm"), QStringLiteral("1122")},
                                                       {QStringLiteral("djlx"), QStringLiteral("J21")},
                                                       {QStringLiteral("fsrq"), QStringLiteral("2024-3-7")},
                                                       {QStringLiteral("dh"), QStringLiteral("0007")}});
    testsupport::InsertRow(QStringLiteral("zzmx"), {{QStringLiteral("zzname"), QStringLiteral("结转")},
                                                    {QStringLiteral("kmid"), QStringLiteral("112202")}});

    EXPECT_TRUE(mAccount::ReportAccountUsage(QStringLiteral("1122")));

    EXPECT_EQ(usageLines(), (QStringList{
                                QStringLiteral("凭证：2024年3期记字5号|    已发生！ "),
                                QStringLiteral("凭证：2024年3期记字5号|    已发生！ "),
                                QStringLiteral("工资：费用科目|    已使用！ "),
                                QStringLiteral("领料单：2024-3-7  0007号|    已使用！"),
                                QStringLiteral("进销存：J24 |    已使用！ "),
                                QStringLiteral("自动转账：结转|    已使用！ "),
                            }));
    // f4 counts the matching voucher lines as they are read: 1 to 3 belong to voucher 5 of xpzk,
    // which is reported at 1, and the line in xpzk_Next is the fourth.
    const QStringList order = column(usage(QStringLiteral("SELECT f4 FROM %1 WHERE f1='删除_会计科目' ORDER BY f4")));
    EXPECT_EQ(order.front(), QStringLiteral("1"));
    EXPECT_EQ(order.at(1), QStringLiteral("4")) << "numbered by the voucher lines read, never equal";
}

// Finding nothing still clears the previous report, but rows of kvjxc under another f1 key stay.
TEST_F(RewriteTest, UnusedAccountReportsNothingAndClearsTheOldReport)
{
    addOldUsageLine();
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO kvjxc (f1, f2, f3, f4) VALUES ('别的', '留下', '', 1)"));
    addVoucherLine(QStringLiteral("1002"), 1);
    // The asterisk counts as a plain character. Read as a wildcard, 1* would match 1002 and the
    // answer would be True.
    EXPECT_FALSE(mAccount::ReportAccountUsage(QStringLiteral("1*")));
    EXPECT_TRUE(usageLines().isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM kvjxc WHERE f1='别的'")), QStringLiteral("1"));
}

// Two operators deleting accounts at once on a server book: each one's report is read and cleared by
// him alone, and none of it is in the book's dictionary.
TEST_F(RewriteTest, UsageReportIsTheOperatorsOwnOnAServerBook)
{
    if (!testsupport::onServer())
        GTEST_SKIP() << "a file is one operator's: the report stays in kvjxc";
    addVoucherLine(QStringLiteral("1122"), 5);
    // A second workspace gives a second connection to the same book, which plays the other
    // operator.
    auto workspace = jet::createWorkspace();
    auto other = workspace->openDatabase(mdlDAO::AcctBook()->name());
    // Has to come before the first statement on this connection that names the operator's table,
    // so that the name leads to the other operator's own rows.
    other->setSessionTables(OperatorTables::OfServerBook());
    const QString othersLines = usage(QStringLiteral("SELECT Count(*) FROM %1 WHERE f1='删除_会计科目'"));
    other->execute(usage(QStringLiteral("INSERT INTO %1 (f1, f2, f3, f4) VALUES ('删除_会计科目', '别人的', '', 1)")));

    EXPECT_TRUE(mAccount::ReportAccountUsage(QStringLiteral("1122")));
    const QStringList mine{QStringLiteral("凭证：2024年3期记字5号|    已发生！ ")};
    EXPECT_EQ(usageLines(), mine);
    EXPECT_EQ(vb::CStr(other->scalar(othersLines)), QStringLiteral("1")) << "the rewrite cleared only this operator's lines";

    // The reverse direction: the other operator clears his lines and mine stay.
    other->execute(usage(QStringLiteral("DELETE FROM %1 WHERE f1='删除_会计科目'")));
    EXPECT_EQ(usageLines(), mine);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM kvjxc WHERE f1='删除_会计科目'")), QStringLiteral("0"));
    other->close();
    mAccount::ClearAccountUsageReport();
    EXPECT_TRUE(usageLines().isEmpty());
}

// The category list maps positions to item tables, the editor's item test maps icons and the deletion
// maps names; on the model's categories the three must name the same table.
TEST_F(RewriteTest, CategoryPositionsIconsAndNamesAgreeOnTheModel)
{
    const QStringList categories = AuxCategories::EditorCategoryList();
    // Positions are indexes into this list, so with a different order the lookups below would
    // prove nothing; ASSERT stops the test first.
    ASSERT_EQ(categories, (QStringList{QStringLiteral("(无)"), QStringLiteral("供应商"), QStringLiteral("客户"),
                                       QStringLiteral("部门"), QStringLiteral("职员")}));
    for (int position = 1; position < categories.size(); ++position) {
        const auto byPosition = AuxCategories::ItemSourceByPosition(position, categories[position]);
        const auto byIcon = AuxCategories::ItemSourceByIcon(categories[position]);
        const auto byName = AuxCategories::ItemSourceByName(categories[position]);
        // A lookup may come back empty, so this has to hold before the results are dereferenced.
        ASSERT_TRUE(byPosition && byIcon && byName) << categories[position].toStdString();
        EXPECT_EQ(byPosition->table, byIcon->table) << categories[position].toStdString();
        EXPECT_EQ(byPosition->table, byName->table) << categories[position].toStdString();
        EXPECT_EQ(byPosition->codeColumn, byIcon->codeColumn);
    }
}
