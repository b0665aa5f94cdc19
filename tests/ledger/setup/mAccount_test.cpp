// The account module on a small chart: code tests and full names, item names, year-to-date sums,
// voucher-number bounds, partner balances and the window helpers.
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "core/CMouse.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "support/BookFixture.h"

#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using namespace testsupport;

namespace {

// Checks mAccount on small tables that the tests build themselves. createSmallChart supplies a
// chart for the account tests; others create just the tables their function reads, and one closes
// the book to show that nothing is read. Functions that need no book are tested outside the
// fixture: names, number formatting, windows, the pointer, fonts and key handling. State that
// outlives a test, such as the next-year date in mdlGlobal or a font substitution, is put back at
// the end of the test that changes it.
class MAccountTest : public BookFixture {
protected:
    // 1002 has two levels below it, 1122 has children that both carry the category 客户, and 2202
    // has none. A test calls this when it needs it, since one of them builds a different chart.
    static void createSmallChart()
    {
        CreateChartTable();
        AddChartRow(QStringLiteral("1002"), QStringLiteral("银行存款"), {});
        AddChartRow(QStringLiteral("100201"), QStringLiteral("工商银行"), QStringLiteral("1002"));
        AddChartRow(QStringLiteral("10020101"), QStringLiteral("基本户"), QStringLiteral("100201"));
        AddChartRow(QStringLiteral("1122"), QStringLiteral("应收账款"), {});
        AddChartRow(QStringLiteral("1122-001"), QStringLiteral("应收账款-华北公司"), QStringLiteral("1122"),
                    QStringLiteral("客户"));
        AddChartRow(QStringLiteral("1122-002"), QStringLiteral("应收账款-华南公司"), QStringLiteral("1122"),
                    QStringLiteral("客户"));
        AddChartRow(QStringLiteral("2202"), QStringLiteral("应付账款"), {});
    }
};

} // namespace

TEST_F(MAccountTest, DetailAndSubAccountTests)
{
    createSmallChart();
    // The two answers are not opposites. 1122 is a detail account and also has sub-accounts,
    // because its children are auxiliary ones; a code missing from the chart counts as detail
    // without sub-accounts.
    const struct {
        const char* code;
        bool detail, hasSub;
    } cases[] = {
        {"1122", true, true},       // auxiliary sub-accounts only
        {"1002", false, true},      {"100201", false, true}, {"10020101", true, false},
        {"2202", true, false},      {"9999", true, false},   // not in the chart
        {"1*", true, false},        // wildcards in a code are literal
        {"1?02", true, false},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(mAccount::IsDetailAccount(code), c.detail) << c.code;
        EXPECT_EQ(mAccount::HasSubAccounts(code), c.hasSub) << c.code;
    }
}

TEST_F(MAccountTest, VoucherEntryRefusesOnlyAnExistingNonDetailAccount)
{
    createSmallChart();
    EXPECT_TRUE(mAccount::CheckIsDetailAccount(QStringLiteral("1122")));
    // An unknown code passes this check without a box, unlike in CheckDetailAccountCode below,
    // which refuses it.
    EXPECT_TRUE(mAccount::CheckIsDetailAccount(QStringLiteral("9999")));
    EXPECT_TRUE(env.dialogs().recorded().isEmpty());

    env.dialogs().expectMsgBox(QStringLiteral("^科目‘1002’不是明细科目，请重新输入！$"), dialogs::vbOK);
    EXPECT_FALSE(mAccount::CheckIsDetailAccount(QStringLiteral("1002")));
    EXPECT_EQ(env.dialogs().recorded().front().title, QStringLiteral("提示"));
    EXPECT_EQ(env.dialogs().recorded().front().icon, dialogs::vbExclamation);
}

TEST_F(MAccountTest, DocumentAccountCheckGivesTheFullNameOrRefuses)
{
    createSmallChart();
    // Starts with leftover text, so the test sees that an empty code is accepted and also clears
    // the name.
    QString fullName = QStringLiteral("旧");
    bool accepted = false;
    mAccount::CheckDetailAccountCode(QString(), fullName, accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(fullName, QString());

    mAccount::CheckDetailAccountCode(QStringLiteral("1122"), fullName, accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(fullName, QStringLiteral("应收账款"));

    env.dialogs().expectMsgBox(QStringLiteral("^【9999】科目代码错误，请重新输入！$"), dialogs::vbOK);
    mAccount::CheckDetailAccountCode(QStringLiteral("9999"), fullName, accepted);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(fullName, QString());

    env.dialogs().expectMsgBox(QStringLiteral("^【100201】不是明细科目，请重新输入！$"), dialogs::vbOK);
    mAccount::CheckDetailAccountCode(QStringLiteral("100201"), fullName, accepted);
    EXPECT_FALSE(accepted);
}

TEST_F(MAccountTest, FullNamesFromTheTopLevelDown)
{
    createSmallChart();
    // Names are joined from the top level down with dashes. The row of 1122-001 already holds its
    // parent's name, so 应收账款 must not be put in front a second time. Unknown and empty codes give
    // empty text.
    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"1122-001", "应收账款-华北公司"},
        {"100201", "银行存款-工商银行"},
        {"10020101", "银行存款-工商银行-基本户"},
        {"1002", "银行存款"},
        {"9999", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mAccount::GetAccountFullName(QString::fromUtf8(c.code)), QString::fromUtf8(c.name)) << c.code;
}

TEST_F(MAccountTest, FullNameEndsOnAChartWhoseParentsLoop)
{
    CreateChartTable();
    // Each account is the other's parent. Walking up from 500101 reaches 5001 and then 500101
    // again; the walk must stop there, with each name used once.
    AddChartRow(QStringLiteral("5001"), QStringLiteral("生产成本"), QStringLiteral("500101"));
    AddChartRow(QStringLiteral("500101"), QStringLiteral("直接材料"), QStringLiteral("5001"));
    EXPECT_EQ(mAccount::GetAccountFullName(QStringLiteral("500101")), QStringLiteral("生产成本-直接材料"));
}

TEST_F(MAccountTest, AuxItemNamesFromTheCategorysTable)
{
    // Pairs each category with an icon number: 客户 with 2, 部门 with 3, 职员 with 1, 项目 with 7. The
    // item tables of the first three differ in their column names, and 项目 has a table named after
    // the category itself.
    CreateTable(QStringLiteral("leibie"), {QStringLiteral("lb TEXT(20)"), QStringLiteral("icon INTEGER")});
    InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("客户")}, {QStringLiteral("icon"), 2}});
    InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("部门")}, {QStringLiteral("icon"), 3}});
    InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("职员")}, {QStringLiteral("icon"), 1}});
    InsertRow(QStringLiteral("leibie"), {{QStringLiteral("lb"), QStringLiteral("项目")}, {QStringLiteral("icon"), 7}});
    CreateTable(QStringLiteral("kehu"), {QStringLiteral("dm TEXT(20)"), QStringLiteral("mc TEXT(50)")});
    InsertRow(QStringLiteral("kehu"), {{QStringLiteral("dm"), QStringLiteral("001")}, {QStringLiteral("mc"), QStringLiteral("华北公司")}});
    CreateTable(QStringLiteral("bumen"), {QStringLiteral("bmdm TEXT(20)"), QStringLiteral("bmmc TEXT(50)")});
    InsertRow(QStringLiteral("bumen"), {{QStringLiteral("bmdm"), QStringLiteral("01")}, {QStringLiteral("bmmc"), QStringLiteral("财务部")}});
    CreateTable(QStringLiteral("zhiyuan"), {QStringLiteral("职员代码 TEXT(20)"), QStringLiteral("职员姓名 TEXT(50)")});
    InsertRow(QStringLiteral("zhiyuan"), {{QStringLiteral("职员代码"), QStringLiteral("E1")}, {QStringLiteral("职员姓名"), QStringLiteral("王五")}});
    CreateTable(QStringLiteral("项目"), {QStringLiteral("dm TEXT(20)"), QStringLiteral("mc TEXT(50)")});
    InsertRow(QStringLiteral("项目"), {{QStringLiteral("dm"), QStringLiteral("P1")}, {QStringLiteral("mc"), QStringLiteral("新厂房")}});

    // An unknown code in a known category is refused and leaves the name untouched. With an
    // unknown category, an empty category or an empty code the call accepts and empties the name.
    const struct {
        const char* category;
        const char* code;
        bool accepted;
        const char* name;
    } cases[] = {
        {"客户", "001", true, "华北公司"}, {"部门", "01", true, "财务部"},   {"职员", "E1", true, "王五"},
        {"项目", "P1", true, "新厂房"},    {"客户", "999", false, "不变"},   {"没有的类别", "001", true, ""},
        {"", "001", true, ""},             {"客户", "", true, ""},
    };
    for (const auto& c : cases) {
        QString name = QStringLiteral("不变");
        // Starts as the opposite of the expected answer, so a call that does not set it fails the
        // test.
        bool accepted = !c.accepted;
        mAccount::GetAuxItemName(QString::fromUtf8(c.category), QString::fromUtf8(c.code), name, accepted);
        EXPECT_EQ(accepted, c.accepted) << c.category << "/" << c.code;
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.category << "/" << c.code;
    }
}

TEST(MAccountNames, DocumentTypeNames)
{
    EXPECT_EQ(mAccount::GetDocumentTypeName(QStringLiteral("J03")), QStringLiteral("采购入库单"));
    EXPECT_EQ(mAccount::GetDocumentTypeName(QStringLiteral("J17")), QStringLiteral("现款销售单"));
    EXPECT_EQ(mAccount::GetDocumentTypeName(QStringLiteral("J29")), QStringLiteral("仓库盘亏单"));
    EXPECT_EQ(mAccount::GetDocumentTypeName(QStringLiteral("J12")), QString());
}

TEST_F(MAccountTest, YearToDateSums)
{
    createSmallChart();
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET Fdebit3='1234.56', Fcredit3='0.1', sdebit3='12.5', "
                                      "wdebit3='99.99', Fdebit13='500' WHERE Facctid='1002'"));
    const auto debit = QStringLiteral("借方");
    const auto credit = QStringLiteral("贷方");
    const auto code = QStringLiteral("1002");
    // Amounts come back as text in hundredths: 1234.56 gives 123456 and 0.1 gives 10.
    EXPECT_EQ(mAccount::GetAmountMovement(debit, code, QStringLiteral("3")), QStringLiteral("123456"));
    EXPECT_EQ(mAccount::GetAmountMovement(credit, code, QStringLiteral("3")), QStringLiteral("10"));
    // Period 0 reads the column numbered 13, so the 500 in Fdebit13 gives 50000.
    EXPECT_EQ(mAccount::GetAmountMovement(debit, code, QStringLiteral("0")), QStringLiteral("50000"));
    EXPECT_EQ(mAccount::GetAmountMovement(debit, code, QStringLiteral("4")), QStringLiteral("0")); // Null
    EXPECT_EQ(mAccount::GetAmountMovement(debit, QStringLiteral("9999"), QStringLiteral("3")), QStringLiteral("0"));
    // Quantities are not scaled, so 12.5 stays 12.5. Foreign amounts are scaled like amounts:
    // 99.99 gives 9999.
    EXPECT_EQ(mAccount::GetQuantityMovement(debit, code, QStringLiteral("3")), QStringLiteral("12.5"));
    EXPECT_EQ(mAccount::GetQuantityMovement(credit, code, QStringLiteral("3")), QStringLiteral("0"));
    EXPECT_EQ(mAccount::GetForeignMovement(debit, code, QStringLiteral("3")), QStringLiteral("9999"));
    // The period becomes part of a column name, which cannot be quoted like a value, so anything
    // but a valid period has to raise an error. 14 is a number but lies beyond the last period.
    EXPECT_THROW(mAccount::GetAmountMovement(debit, code, QStringLiteral("3 FROM qpls --")), vb::VbError);
    EXPECT_THROW(mAccount::GetAmountMovement(debit, code, QStringLiteral("14")), vb::VbError);
}

TEST_F(MAccountTest, EmptyPeriodAnswersWithoutReadingTheBook)
{
    // With the book closed a query could not answer, so the 0 shows that an empty period returns
    // before any read.
    CloseBookAndSession();
    EXPECT_EQ(mAccount::GetAmountMovement(QStringLiteral("借方"), QStringLiteral("1002"), QString()), QStringLiteral("0"));
    EXPECT_EQ(mAccount::GetQuantityMovement(QStringLiteral("借方"), QStringLiteral("1002"), QString()), QStringLiteral("0"));
    EXPECT_EQ(mAccount::GetForeignMovement(QStringLiteral("贷方"), QStringLiteral("1002"), QString()), QStringLiteral("0"));
}

TEST_F(MAccountTest, MonthBeforeTheStartMonth)
{
    CreateSettingsRow();
    // The answer is the start month less one, so 12 gives 11, but it is empty for a start in
    // January. The start year counts as well: month 3 gives 2 for 2005 and nothing for 2004.
    const struct {
        int startYear, startMonth;
        const char* expected;
    } cases[] = {{2005, 3, "2"}, {2005, 12, "11"}, {2005, 1, ""}, {2004, 3, ""}};
    for (const auto& c : cases) {
        mdlDAO::ExecuteSql(
            QStringLiteral("UPDATE qpls SET ztBeginYear=%1, ztBeginMonth=%2").arg(c.startYear).arg(c.startMonth));
        EXPECT_EQ(mAccount::GetMonthBeforeStart(), QString::fromUtf8(c.expected)) << c.startYear << "-" << c.startMonth;
    }
}

TEST_F(MAccountTest, VoucherNumberBoundsAreNumeric)
{
    for (const char* table : {"xpzk", "xpzk_Next"})
        CreateTable(QString::fromLatin1(table),
                    {QStringLiteral("fgroup TEXT(4)"), QStringLiteral("fnum TEXT(10)"), QStringLiteral("ue TEXT(2)")});
    // The numbers are stored as text, where 2 sorts after 10. The highest has to be found by
    // value, which makes it 10.
    for (const char* number : {"1", "2", "10", "2"})
        InsertRow(QStringLiteral("xpzk"), {{QStringLiteral("fgroup"), QStringLiteral("记")},
                                           {QStringLiteral("fnum"), QString::fromLatin1(number)},
                                           {QStringLiteral("ue"), QStringLiteral("3")}});
    InsertRow(QStringLiteral("xpzk"), {{QStringLiteral("fgroup"), QStringLiteral("记")},
                                       {QStringLiteral("fnum"), QStringLiteral("50")},
                                       {QStringLiteral("ue"), QStringLiteral("4")}});
    // Stored as 03 and asked for as 3 further down; the GetMinVoucherNumber call with 03 tries it
    // the other way round on xpzk. The two spellings have to count as the same month.
    InsertRow(QStringLiteral("xpzk_Next"), {{QStringLiteral("fgroup"), QStringLiteral("记")},
                                            {QStringLiteral("fnum"), QStringLiteral("7")},
                                            {QStringLiteral("ue"), QStringLiteral("03")}});
    // This global chooses the table: empty reads xpzk, a date reads xpzk_Next. It outlives the
    // test, so it is emptied here and again at the end.
    mdlGlobal::gstrNextYearDate.clear();
    EXPECT_EQ(mAccount::GetMaxVoucherNumber(QStringLiteral("记"), QStringLiteral("3")), QStringLiteral("10"));
    EXPECT_EQ(mAccount::GetMinVoucherNumber(QStringLiteral("记"), QStringLiteral("03")), QStringLiteral("1"));
    EXPECT_EQ(mAccount::GetMaxVoucherNumber(QStringLiteral("转"), QStringLiteral("3")), QStringLiteral("0"));
    EXPECT_EQ(mAccount::GetMinVoucherNumber(QStringLiteral("转"), QStringLiteral("3")), QStringLiteral("0"));
    // The quote belongs to the word searched for. If it ended the SQL string, the OR would match
    // rows and the answer would not be 0.
    EXPECT_EQ(mAccount::GetMaxVoucherNumber(QStringLiteral("记' OR '1'='1"), QStringLiteral("3")), QStringLiteral("0"));

    mdlGlobal::gstrNextYearDate = QStringLiteral("2006年1月1日");
    EXPECT_EQ(mAccount::GetMaxVoucherNumber(QStringLiteral("记"), QStringLiteral("3")), QStringLiteral("7"));
    mdlGlobal::gstrNextYearDate.clear();
}

TEST(MAccountNumbers, MonthOfADateAndRoundedDecimals)
{
    EXPECT_EQ(mAccount::GetMonthOfDate(QStringLiteral("2005-3-7")), QStringLiteral("3"));
    EXPECT_EQ(mAccount::GetMonthOfDate(QStringLiteral("2005-12-31")), QStringLiteral("12"));

    // Trailing zeros go, and a result of zero or text that is no number gives empty text. Halves
    // round away from zero: 2.5 gives 3, and -1.005 gives -1.01. Plain binary floating point would
    // miss the last one, since it holds 1.005 as slightly less than that.
    const struct {
        const char* number;
        int decimals;
        const char* expected;
    } cases[] = {
        {"2.50", 2, "2.5"},  {"3.14159", 2, "3.14"}, {"0.004", 2, ""},     {"0", 2, ""},
        {"2.5", 0, "3"},     {"12.00", 4, "12"},     {"3.14159", 12, "3.14159"},
        {"-1.005", 2, "-1.01"}, {"abc", 2, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mAccount::RoundToDecimals(QString::fromUtf8(c.number), c.decimals), QString::fromUtf8(c.expected))
            << c.number << "/" << c.decimals;
}

TEST_F(MAccountTest, PartnerBalanceAddsThisYearsEarlierDocuments)
{
    CreateSettingsRow();
    CreateTable(QStringLiteral("jxcinitialize"),
                {QStringLiteral("SFQYJXC BIT"), QStringLiteral("BEGINYEAR INTEGER"), QStringLiteral("BEGINUE INTEGER")});
    InsertRow(QStringLiteral("jxcinitialize"),
              {{QStringLiteral("SFQYJXC"), true}, {QStringLiteral("BEGINYEAR"), 2005}, {QStringLiteral("BEGINUE"), 1}});
    CreateTable(QStringLiteral("jxcgczb"), {QStringLiteral("djlx TEXT(3)"), QStringLiteral("fsrq TEXT(10)"),
                                            QStringLiteral("zhj TEXT(20)"), QStringLiteral("ckb TEXT(20)"),
                                            QStringLiteral("gys TEXT(20)"), QStringLiteral("LSZD2 TEXT(20)")});
    // zhj is given in hundredths and ckb in units with decimals, so 100000 in the first means
    // 1000.00 and 300.5 in the second means 300.50.
    const auto doc = [](const char* type, const char* date, const char* zhj, const char* ckb, const char* supplier,
                        const char* customer) {
        InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("djlx"), QString::fromLatin1(type)},
                                              {QStringLiteral("fsrq"), QString::fromLatin1(date)},
                                              {QStringLiteral("zhj"), QString::fromLatin1(zhj)},
                                              {QStringLiteral("ckb"), QString::fromLatin1(ckb)},
                                              {QStringLiteral("gys"), QString::fromLatin1(supplier)},
                                              {QStringLiteral("LSZD2"), QString::fromLatin1(customer)}});
    };
    doc("J12", "2005-2-10", "100000", "", "", "C01");  // sale 1000.00
    doc("J14", "2005-3-1", "20001", "", "", "C01");    // return 200.01
    doc("J16", "2005-2-20", "", "300.5", "", "C01");   // receipt 300.50
    doc("J12", "2005-5-1", "999900", "", "", "C01");   // the asked month itself
    doc("J12", "2004-2-1", "999900", "", "", "C01");   // last year
    doc("J12", "2005-2-1", "999900", "", "", "C02");   // another customer
    // It names C01 as well, but its type makes it a supplier's document, so the customer's balance
    // must not move.
    doc("J02", "2005-2-1", "5000", "", "S01", "C01");  // a purchase, for the supplier
    doc("J06", "2005-4-1", "", "10", "S01", "");       // a payment

    const auto customer = QStringLiteral("客户");
    // The opening 100.00, plus the sale of 1000.00, less the return of 200.01 and the receipt of
    // 300.50, gives 599.49. The documents of May, of 2004 and of C02 stay out.
    EXPECT_EQ(mAccount::GetPartnerOpeningBalance(customer, QStringLiteral("C01"), QStringLiteral("100"), 5),
              QStringLiteral("599.49"));
    EXPECT_EQ(mAccount::GetPartnerOpeningBalance(customer, QStringLiteral("C01"), QStringLiteral("100"), 1),
              QStringLiteral("100.00"));
    // An empty opening counts as 0: the purchase of 50.00 less the payment of 10.00 gives 40.00.
    EXPECT_EQ(mAccount::GetPartnerOpeningBalance(QStringLiteral("供应商"), QStringLiteral("S01"), QString(), 5),
              QStringLiteral("40.00"));

    // Documents count only when the inventory module started before the asked month.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcinitialize SET BEGINUE=5"));
    // A start in the asked month itself is not earlier, so the documents are ignored and the
    // opening comes back alone.
    EXPECT_EQ(mAccount::GetPartnerOpeningBalance(customer, QStringLiteral("C01"), QStringLiteral("100"), 5),
              QStringLiteral("100.00"));
    // The start is now May 2004. Year and month count together, so month 5 no longer holds the
    // documents back, and the one of 2004 still stays out of the sum.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcinitialize SET BEGINYEAR=2004"));
    EXPECT_EQ(mAccount::GetPartnerOpeningBalance(customer, QStringLiteral("C01"), QStringLiteral("100"), 5),
              QStringLiteral("599.49"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE jxcinitialize SET SFQYJXC=False"));
    EXPECT_EQ(mAccount::GetPartnerOpeningBalance(customer, QStringLiteral("C01"), QStringLiteral("100"), 5),
              QStringLiteral("100.00"));
}

TEST(MAccountWindows, OpenFormIsFoundByItsNameWithoutRegardToCase)
{
    auto form = std::make_unique<QDialog>();
    form->setObjectName(QStringLiteral("ACCT_mxz"));
    form->show();
    EXPECT_TRUE(mAccount::IsFormLoaded(QStringLiteral("acct_mxz")));
    EXPECT_FALSE(mAccount::IsFormLoaded(QStringLiteral("QDialog"))) << "a class is no form name";

    // close() hides this dialog without deleting it, so the object could still be found by its
    // name. A hidden form has to count as not loaded.
    form->close(); // closed, not yet deleted
    EXPECT_FALSE(mAccount::IsFormLoaded(QStringLiteral("acct_mxz")));
    form->show();
    EXPECT_TRUE(mAccount::IsFormLoaded(QStringLiteral("ACCT_MXZ")));
    form.reset();
    EXPECT_FALSE(mAccount::IsFormLoaded(QStringLiteral("acct_mxz")));
}

// Qt keeps override cursors on a stack, where two calls to set one need two to restore. These
// routines have to leave the stack empty after a single restore.
TEST(MAccountWindows, HourglassRoutinesDoNotCount)
{
    mAccount::ShowHourglass();
    mAccount::ShowHourglass();
    EXPECT_EQ(ScreenMousePointer(), vbHourglass);
    mAccount::RestoreMousePointer();
    EXPECT_EQ(ScreenMousePointer(), vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MAccountWindows, ControlFontFallsBackToKaitiThenSongti)
{
    const QString kaiti = QStringLiteral("楷体");
    // Font substitutions belong to the whole process. The old list is saved and the entry removed,
    // so the test starts from a known state whatever has been set up before.
    const QStringList previous = QFont::substitutes(kaiti);
    QFont::removeSubstitutions(kaiti);

    QLabel control;
    mAccount::SetControlFont(&control, QStringLiteral("DejaVu Sans"), 11, true);
    EXPECT_EQ(control.font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(control.font().bold());
    EXPECT_EQ(control.font().pointSize(), 11);

    // The substitution makes 楷体 usable. family() still gives the name that was asked for and not
    // the font standing in for it.
    QFont::insertSubstitution(kaiti, QStringLiteral("AR PL UKai CN"));
    mAccount::SetControlFont(&control, QStringLiteral("没有这种字体"), 10, false);
    EXPECT_EQ(control.font().family(), kaiti);
    EXPECT_FALSE(control.font().bold());
    EXPECT_EQ(control.font().pointSize(), 10);

    QFont::removeSubstitutions(kaiti); // no usable 楷体 either
    mAccount::SetControlFont(&control, QStringLiteral("没有这种字体"), 9, true);
    EXPECT_EQ(control.font().family(), QStringLiteral("宋体"));
    EXPECT_TRUE(control.font().bold());

    mAccount::SetControlFont(nullptr, QStringLiteral("宋体"), 9, true);
    // The entry has been removed above, so an empty old list needs no restoring.
    if (!previous.isEmpty())
        QFont::insertSubstitutions(kaiti, previous);
}

TEST(MAccountWindows, CodeBoxesRefuseDashQuoteAndBar)
{
    QLineEdit box;
    // The key is refused by making the box read-only, and that state stays until a later key lifts
    // it.
    mAccount::BlockCodeKeys(&box, 189, 0);
    EXPECT_TRUE(box.isReadOnly());
    // An accepted key has to make the box writable again; otherwise one refused key would lock it
    // for good.
    mAccount::BlockCodeKeys(&box, 48, 0);
    EXPECT_FALSE(box.isReadOnly());
    mAccount::BlockCodeKeys(&box, 220, 1);
    EXPECT_TRUE(box.isReadOnly());
}
