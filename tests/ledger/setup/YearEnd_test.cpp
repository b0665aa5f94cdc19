// The year-end carry-forward on a real book in December 2024 with December closed.
#include "support/ChartBook.h"
#include "support/TestEnvironment.h"

#include "bookadmin/YearEndCarryForward.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/setup/mdlAccount.h"
#include "platform/app/App.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/jet/Jet.h"

#include <QDir>
#include <QDirIterator>

using namespace charttest;

namespace {

// Runs the year-end carry-forward against a real book and reads the tables back with SQL. The
// set-up puts the book in December 2024 with all twelve month flags set; a test then adds its own
// rows, runs the carry-forward and checks what is left. Some tests call CarryForwardBooks directly
// and script no dialogs, the others call CarryForwardYearEnd, whose message boxes are scripted
// before the call. A finished run leaves qpls in January 2025, so a test that runs twice has to
// put December back first.
class YearEndTest : public ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        QStringList closed;
        for (int month = 1; month <= 12; ++month)
            closed << QStringLiteral("sfjz%1=True").arg(month);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ij='2024', ue='12', ri=31, sfqyzt=True, sfncgz=True, ") +
                           closed.join(QLatin1Char(',')));
    }

    // Nz turns a Null into '<null>', so a cleared column can be told from one that holds 0. The
    // column name goes into the SQL as an identifier, unquoted; the account code goes through
    // QuoteSql.
    static QString figure(const QString& code, const QString& columnName)
    {
        return text(QStringLiteral("SELECT Nz(%1,'<null>') FROM qpyeyjlj WHERE Facctid=%2").arg(columnName, mdlDAO::QuoteSql(code)));
    }
    // Every row of the tables the year-end writes, as text, to compare a book before and after.
    static QStringList snapshot()
    {
        QStringList out;
        // The table name in front of each line keeps equal rows of different tables apart, and an
        // empty table adds nothing. There is no ORDER BY, so two snapshots match only if the rows
        // also come back in the same order.
        for (const char* table : {"qpls", "qpyeyjlj", "xpzk", "xpzk_Next", "m4box", "CON_cash", "CON_table", "gys",
                                  "kehu", "pzfc", "jzmessage1", "gdzcmxb"}) {
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(table)));
            for (; !rs->eof(); rs->moveNext()) {
                QStringList cells;
                for (int c = 0; c < rs->fieldCount(); ++c)
                    cells << vb::CStr(vb::Nz(rs->field(c), QStringLiteral("<null>")));
                out << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        return out;
    }
    // Leaves m4box with a single row, so a later SELECT without a WHERE reads this word. The
    // counters 7 and 30 are values that a finished run should replace.
    static void voucherWord(const QString& word)
    {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM m4box"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO m4box (lb, pzh1, pzh12) VALUES (%1, 7, 30)").arg(mdlDAO::QuoteSql(word)));
    }
};

} // namespace

// Follows one account and four vouchers through a whole run: figures numbered 12 become opening
// figures numbered 13, the December vouchers go, and the January vouchers move from xpzk_Next to
// xpzk.
TEST_F(YearEndTest, DecemberOpensTheNewYearAndTheAdvanceVouchersBecomeTheYearsVouchers)
{
    // z12, s12 and w12 must reappear in z13, s13 and w13. The other figures have to vanish, and z5
    // stands for a month other than December. fdebit13 starts at 44 so that its reset to 0 can be
    // seen.
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {},
               {{QStringLiteral("z12"), QStringLiteral("1500.00")}, {QStringLiteral("s12"), QStringLiteral("3")},
                {QStringLiteral("w12"), QStringLiteral("20")}, {QStringLiteral("fydebit12"), QStringLiteral("80")},
                {QStringLiteral("fdebit12"), QStringLiteral("900")}, {QStringLiteral("z5"), QStringLiteral("10")},
                {QStringLiteral("fdebit13"), QStringLiteral("44")}});
    voucherWord(QStringLiteral("记"));
    for (int number : {3, 4})
        addVoucherLine(QStringLiteral("1001"), number, {{QStringLiteral("ue"), QStringLiteral("12")}});
    // The fexp text marks these two, so the rows found in xpzk afterwards are known to come from
    // xpzk_Next and not to be renumbered December vouchers.
    for (int number : {1, 2})
        addVoucherLine(QStringLiteral("1001"), number,
                       {{QStringLiteral("ue"), QStringLiteral("1")}, {QStringLiteral("fexp"), QStringLiteral("预录")}},
                       QStringLiteral("xpzk_Next"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO jzmessage1 (jzyf) VALUES ('12')"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO pzfc (Ue, Pzlb) VALUES ('12', '记')"));

    mdlAccount::CarryForwardBooks({});

    EXPECT_EQ(column(QStringLiteral("SELECT fnum & '/' & ue & '/' & fexp FROM xpzk ORDER BY fnum")),
              (QStringList{QStringLiteral("1/1/预录"), QStringLiteral("2/1/预录")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM xpzk_Next")).toInt(), 0);
    // pzh1 drops from 7 to 2, the highest number moved in, and pzh12 from 30 to 0.
    EXPECT_EQ(scalar(QStringLiteral("SELECT pzh1 FROM m4box")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT pzh12 FROM m4box")).toInt(), 0);
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("z13")), QStringLiteral("1500.00"));
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("s13")), QStringLiteral("3"));
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("w13")), QStringLiteral("20"));
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("fdebit13")), QStringLiteral("0"));
    for (const char* cleared : {"z12", "s12", "fydebit12", "fdebit12", "z5"})
        EXPECT_EQ(figure(QStringLiteral("1001"), QLatin1String(cleared)), QStringLiteral("<null>")) << cleared;
    EXPECT_EQ(text(QStringLiteral("SELECT ij & '/' & ue & '/' & ttimmee FROM qpls")), QStringLiteral("2025/1/1"));
    QStringList flags;
    for (int month = 1; month <= 12; ++month)
        flags << QStringLiteral("sfjz%1").arg(month);
    flags << QStringLiteral("sfncgz");
    // Ors the thirteen flags into one value. It is 0 only when all of them are False; a single
    // True, which is -1, would make it nonzero.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ") + flags.join(QStringLiteral(" Or ")) + QStringLiteral(" FROM qpls")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM jzmessage1")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM pzfc")).toInt(), 0);
}

// Marking a parent zeroes the opening amounts on both levels below it but leaves the quantity
// alone. Without the mark the amounts are carried too.
TEST_F(YearEndTest, MarkedParentsOpenTheirSubAccountsAtZeroAndUnmarkedOnesCarryThem)
{
    for (const bool marked : {true, false}) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpyeyjlj WHERE NOT IsNull(Facctid)"));
        addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {}, {{QStringLiteral("z12"), QString()}});
        // 112201 holds 500 and 112202 holds -500, so the parent nets to nothing. 11220201 carries
        // the whole -500 of 112202 and tests the second level.
        addAccount(QStringLiteral("112201"), QStringLiteral("甲"), QStringLiteral("1122"),
                   {{QStringLiteral("z12"), QStringLiteral("500")}, {QStringLiteral("s12"), QStringLiteral("2")}});
        addAccount(QStringLiteral("112202"), QStringLiteral("乙"), QStringLiteral("1122"), {{QStringLiteral("z12"), QStringLiteral("-500")}});
        addAccount(QStringLiteral("11220201"), QStringLiteral("乙一"), QStringLiteral("112202"), {{QStringLiteral("z12"), QStringLiteral("-500")}});
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ij='2024', ue='12'"));

        mdlAccount::CarryForwardBooks(marked ? QStringList{QStringLiteral("1122")} : QStringList{});

        const QStringList expected = marked ? QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}
                                            : QStringList{QStringLiteral("500"), QStringLiteral("-500"), QStringLiteral("-500")};
        // sjkm is the parent's code, so the pattern finds 112201, 112202 and 11220201, but not
        // 1122 itself, which has no parent. Sorted as text they come in that order, which is the
        // order of the expected figures.
        EXPECT_EQ(column(QStringLiteral("SELECT z13 FROM qpyeyjlj WHERE sjkm LIKE '1122*' ORDER BY Facctid")), expected) << marked;
        EXPECT_EQ(figure(QStringLiteral("112201"), QStringLiteral("s13")), QStringLiteral("2")) << marked;
    }
}

// An ended contract (isno True) leaves with its cash rows, an open one stays and gains a cash row
// from its voucher line, and partner openings are rewritten as text with two decimals.
TEST_F(YearEndTest, ContractsAndPartnerOpeningsAreCarriedIntoTheNewYear)
{
    addAccount(QStringLiteral("1002"), QStringLiteral("银行存款"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO CON_table (code, name, isno) VALUES ('HT1', '开着的', False)"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO CON_table (code, name, isno) VALUES ('HT2', '结束的', True)"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO CON_cash (htcode, pzinfo, htisno) VALUES ('HT1', '旧', False)"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO CON_cash (htcode, pzinfo, htisno) VALUES ('HT2', '旧', True)"));
    // The word 记, number 12, facctid1 6001, debit 300 and the date all come back in the second row
    // expected from CON_cash.
    addVoucherLine(QStringLiteral("1002"), 12,
                   {{QStringLiteral("htcode"), QStringLiteral("HT1")}, {QStringLiteral("fdate"), QStringLiteral("2024-12-05")},
                    {QStringLiteral("fdate1"), QStringLiteral("2024-12-05")}, {QStringLiteral("fgroup"), QStringLiteral("记")},
                    {QStringLiteral("facctid1"), QStringLiteral("6001")}, {QStringLiteral("fdebit"), QStringLiteral("300")}});
    addVoucherLine(QStringLiteral("1002"), 13, {{QStringLiteral("htcode"), QStringLiteral("HT2")}});
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gys"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gys (dm, mc, Qcyf) VALUES ('001', '甲', 'abc')"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gys (dm, mc, Qcyf) VALUES ('002', '乙', '12.5')"));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM kehu"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO kehu (dm, mc, Qcys) VALUES ('101', '丙', '-7')"));

    mdlAccount::CarryForwardBooks({});

    EXPECT_EQ(column(QStringLiteral("SELECT code FROM CON_table")), QStringList{QStringLiteral("HT1")});
    // The first row is the old one, whose unset columns join as empty text. The second comes from
    // voucher 记-12, and its date appears without the leading zero of 2024-12-05. The voucher line
    // of HT2 must not add a row.
    EXPECT_EQ(column(QStringLiteral("SELECT htcode & '|' & pzinfo & '|' & otherfacctid & '|' & fdebit & '|' & fdate FROM CON_cash")),
              (QStringList{QStringLiteral("HT1|旧|||"),
                           QStringLiteral("HT1|2024年第12期 记-12|6001|300|2024-12-5")}));
    // Text that is no number, such as abc, becomes 0.00, and 12.5 becomes 12.50. The customer's -7
    // below keeps its sign.
    EXPECT_EQ(column(QStringLiteral("SELECT Qcyf FROM gys ORDER BY dm")), (QStringList{QStringLiteral("0.00"), QStringLiteral("12.50")}));
    EXPECT_EQ(column(QStringLiteral("SELECT Qcys FROM kehu")), QStringList{QStringLiteral("-7.00")});
}

TEST_F(YearEndTest, AFaultMidWayLeavesEveryTableAsAfterTheBackup)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{QStringLiteral("z12"), QStringLiteral("1500.00")}});
    voucherWord(QStringLiteral("记"));
    // A completed run would change all the rows added here: voucher 3 removed, the January voucher
    // moved to xpzk, the ended contract deleted and the opening 5 rewritten as 5.00. If one of
    // these changes survived the fault, the snapshots would differ.
    addVoucherLine(QStringLiteral("1001"), 3, {{QStringLiteral("ue"), QStringLiteral("12")}});
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("ue"), QStringLiteral("1")}}, QStringLiteral("xpzk_Next"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO CON_table (code, isno) VALUES ('HT2', True)"));
    mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gys (dm, Qcyf) VALUES ('001', '5')"));
    // The closing records go after the contracts, partners and vouchers have been rewritten.
    // A saved query in place of the table: it reads like one, but nothing can be deleted from it (a
    // DISTINCT query, which neither engine writes through).
    mdlDAO::DropTable(QStringLiteral("jzmessage1"));
    mdlDAO::CreateQueryDef(QStringLiteral("jzmessage1"), QStringLiteral("SELECT DISTINCT '12' AS jzyf FROM qpls"));
    // Taken after the table has been swapped for the query, so the swap itself does not count as a
    // difference.
    const QStringList before = snapshot();

    EXPECT_ANY_THROW(mdlAccount::CarryForwardBooks({}));

    EXPECT_EQ(snapshot(), before);
}

TEST_F(YearEndTest, TheWholeRunAsksBacksUpUnderTheYearEndKindAndReportsItsOutcome)
{
    addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"), {}, {{QStringLiteral("z12"), QStringLiteral("8")}});
    testsupport::TestEnvironment& environment = env;
    const QStringList before = snapshot();
    environment.dialogs().expectMsgBox(QStringLiteral("^年终过账的目的.*1999年12月1日-abc-年终过账\\.qpl。\\n\\n年终过账将清除"), dialogs::vbNo);
    EXPECT_EQ(mdlAccount::CarryForwardYearEnd(), mdlAccount::YearEndOutcome::Cancelled);
    EXPECT_EQ(snapshot(), before);

    // A confirmed run shows three boxes: the question, the success of the backup and the final
    // report. The refused run above ends after the question.
    environment.dialogs().expectMsgBox(QStringLiteral("^年终过账的目的"), dialogs::vbYes);
    environment.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK);
    environment.dialogs().expectMsgBox(QStringLiteral("^年终过账完成！$"), dialogs::vbOK);
    EXPECT_EQ(mdlAccount::CarryForwardYearEnd(), mdlAccount::YearEndOutcome::Completed);

    EXPECT_TRUE(mdlDAO::IsBookOpen());
    EXPECT_EQ(figure(QStringLiteral("1001"), QStringLiteral("z13")), QStringLiteral("8"));
    QStringList backups;
    for (QDirIterator it(app::appPath(QString()), {QStringLiteral("*年终过账.qpl")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        backups << QFileInfo(it.next()).fileName();
    // The refused run must not have left a backup either, hence exactly one after two calls.
    // ASSERT stops the test when the list is empty, before front() is reached.
    ASSERT_EQ(backups.size(), 1);
    // named after the book: its file, or its name on the server
    const QString title = testsupport::onServer() ? jet::serverBookSchema(mdlGlobal::gstrAcctBookPath) : QStringLiteral("科目测试");
    EXPECT_TRUE(backups.front().endsWith(u'-' + title + QStringLiteral("-年终过账.qpl"))) << backups.front().toStdString();
}

// A year whose every write-off group is settled (one receivable, 100.00 against 100.00) closes: the
// settled lines and their relation go, and the new year opens.
TEST_F(YearEndTest, AYearWhoseWriteOffsAreAllSettledCloses)
{
    addAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), {},
               {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}, {QStringLiteral("wlsx"), QStringLiteral("应收账款")}});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET sfqywlgl=True, wlqyn='2024', wlqyy='3'"));
    for (const char* table : {"hexiao_guanxibiao", "old_xpzk"})
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    voucherWord(QStringLiteral("记"));
    addVoucherLine(QStringLiteral("1122"), 1, {{QStringLiteral("fcash"), QStringLiteral("1")}});
    // The first line keeps the helper's default amounts; this one blanks the debit and sets a
    // credit of 100.00, so the two cancel out.
    addVoucherLine(QStringLiteral("1122"), 2,
                   {{QStringLiteral("fcash"), QStringLiteral("1")}, {QStringLiteral("fdebit"), QString()},
                    {QStringLiteral("fcredit"), QStringLiteral("100.00")}});
    // Ties voucher 记-1 to voucher 记-2, both of month 3 of 2024. pzxyje counts hundredths: 100.00
    // is written as 10000, so the relation covers both lines in full.
    testsupport::InsertRow(
        QStringLiteral("hexiao_guanxibiao"),
        {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pnumx"), QStringLiteral("1")},
         {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QStringLiteral("3")},
         {QStringLiteral("pzflhx"), QStringLiteral("1")}, {QStringLiteral("pzzy"), QStringLiteral("记")},
         {QStringLiteral("pnumy"), QStringLiteral("2")}, {QStringLiteral("pyeary"), QStringLiteral("2024")},
         {QStringLiteral("pmonthy"), QStringLiteral("3")}, {QStringLiteral("pzflhy"), QStringLiteral("1")},
         {QStringLiteral("pzxyje"), QStringLiteral("10000")}, {QStringLiteral("hexiaokjkm"), QStringLiteral("1122")}});

    env.dialogs().expectMsgBox(QStringLiteral("^年终过账的目的"), dialogs::vbYes);
    env.dialogs().expectMsgBox(QStringLiteral("^账套备份成功！$"), dialogs::vbOK);
    env.dialogs().expectMsgBox(QStringLiteral("^年终过账完成！$"), dialogs::vbOK);
    EXPECT_EQ(mdlAccount::CarryForwardYearEnd(), mdlAccount::YearEndOutcome::Completed);

    EXPECT_EQ(text(QStringLiteral("SELECT ij & '/' & ue FROM qpls")), QStringLiteral("2025/1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM old_xpzk")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM hexiao_guanxibiao")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM xpzk")).toInt(), 0);
}

// With SFQYGDZC True, the card in gdzc12 moves to gdzc1 and replaces what was there; with False
// both tables stay as they are. gdzcmxb is emptied in either case.
TEST_F(YearEndTest, AssetCardsOpenTheNewYearOnlyWhenTheModuleIsStarted)
{
    for (const bool started : {false, true}) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ij='2024', ue='12', ri=31"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM GDZCInitialize"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO GDZCInitialize (BeginYear, BeginUe, SFQYGDZC) VALUES (2024, 1, %1)")
                               .arg(started ? QStringLiteral("True") : QStringLiteral("False")));
        for (const char* table : {"gdzc1", "gdzc12", "gdzcmxb"})
            mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gdzc1 (daima) VALUES ('OLD')"));
        mdlDAO::ExecuteSql(QStringLiteral("INSERT INTO gdzcmxb (daima) VALUES ('A1')"));
        // Entered this December and not yet depreciated: its depreciation ends with the period.
        mdlDAO::ExecuteSql(QStringLiteral(
            "INSERT INTO gdzc12 (daima, zjff, rzrq, changerq, jtzjue, gdzcbf, dfljzj, inhertljzj, kmdm, xinghao, yjsynx, "
            "yjgzzl) VALUES ('A1', '平均年限法', '2024-12-01', '2024-12-01', '0', '2024-11-30', '12000', '100', '1601', '', "
            "'5', '77')"));

        mdlAccount::CarryForwardBooks({});

        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM gdzcmxb")).toInt(), 0);
        if (!started) {
            EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzc1")), QStringList{QStringLiteral("OLD")});
            EXPECT_EQ(column(QStringLiteral("SELECT daima FROM gdzc12")), QStringList{QStringLiteral("A1")});
            continue;
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM gdzc12")).toInt(), 0);
        // Traced for card A1: gdzcbf moves from 2024-11-30 to 2024-12-31, the end of the closed
        // month; bnljzje is 12000 - 100 = 11900.00; the empty xinghao comes out as Null; yjsynx
        // stays 5.
        EXPECT_EQ(column(QStringLiteral("SELECT daima & '|' & gdzcbf & '|' & Nz(qcgdzcbf,'<null>') & '|' & bnljzje & '|' & "
                                        "Nz(xinghao,'<null>') & '|' & yjsynx & '|' & qcjtzjue FROM gdzc1")),
                  QStringList{QStringLiteral("A1|2024-12-31|<null>|11900.00|<null>|5|0")}); // no thousands separator
    }
}
