// The settings snapshot of the open book: the derived period values, the flags, Null handling and
// the start tests of the fixed-asset and inventory modules.
#include "platform/jet/Jet.h"
#include "platform/vb/vb.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "support/BookFixture.h"

using namespace testsupport;

namespace {

// Writes settings into the open book's qpls row, reads them through an object from
// Factory::NewBaseInfo and checks the values derived from them. The object takes its snapshot of
// that row when it is made, so a test that changes the row makes a new object to see the change.
// The fixed-asset and inventory questions also depend on a set-up table of their own, which the
// tests add and alter step by step. A case here pairs a start and a current period with the values
// expected from them.
struct PeriodCase {
    int startYear, startMonth, year, month;
    int monthStart, usedMonths, previous;
    const char* text;
    long numeric;
    bool enterNext, startedPeriod;
};

class CBaseInfoTest : public BookFixture {};

} // namespace

TEST_F(CBaseInfoTest, DerivedPeriodValues)
{
    // Used months count both ends: from July 2004 to February 2005 is 12 + 2 - 7 + 1 = 8. The
    // first month of the year is the start month in the start year and 1 in a later one. The month
    // before January is given as 13, as the 2004 to 2005 case shows. The numeric period is year *
    // 100 + month.
    const PeriodCase cases[] = {
        {2004, 7, 2005, 2, 1, 8, 1, "2005年2月", 200502, false, false},
        {2005, 1, 2005, 3, 1, 3, 2, "2005年3月", 200503, false, false},
        {2005, 4, 2005, 9, 4, 6, 8, "2005年9月", 200509, false, false},
        {2005, 7, 2005, 7, 7, 1, 6, "2005年7月", 200507, false, true},
        {2004, 1, 2005, 1, 1, 13, 13, "2005年1月", 200501, false, false},
        {2005, 1, 2005, 12, 1, 12, 11, "2005年12月", 200512, true, false},
    };
    CreateSettingsRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The current year and month are written as quoted text, the start year and month as
        // numbers.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ztBeginYear=%1, ztBeginMonth=%2, ij='%3', ue='%4'")
                               .arg(c.startYear)
                               .arg(c.startMonth)
                               .arg(c.year)
                               .arg(c.month));
        const auto info = Factory::NewBaseInfo();
        EXPECT_EQ(info->PeriodYear(), c.year);
        EXPECT_EQ(info->PeriodMonth(), c.month);
        EXPECT_EQ(info->getPeriodMonthStart(), c.monthStart);
        EXPECT_EQ(info->getAccountUsedYears(), c.usedMonths);
        EXPECT_EQ(info->PeriodMonthPrev(), c.previous);
        EXPECT_EQ(info->getPeriodText(), QString::fromUtf8(c.text));
        EXPECT_EQ(info->getPeriodNumeric(), c.numeric);
        EXPECT_EQ(info->IsEnterNext(), c.enterNext);
        EXPECT_EQ(info->IsStartedPeriod(), c.startedPeriod);
    }
}

TEST_F(CBaseInfoTest, UsedMonthsUpToAGivenMonthAndBeforeTheStart)
{
    CreateSettingsRow({{QStringLiteral("ztBeginYear"), 2005}, {QStringLiteral("ztBeginMonth"), 4}});
    const auto info = Factory::NewBaseInfo();
    // With the start in April 2005 the count is month - 4 + 1: April gives 1, December 9, March 0
    // and January -2. The result is not cut off at 0, so a caller can get a negative count.
    EXPECT_EQ(info->getAccountUsedYears2(4), 1);
    EXPECT_EQ(info->getAccountUsedYears2(12), 9);
    EXPECT_EQ(info->getAccountUsedYears2(3), 0);
    EXPECT_LT(info->getAccountUsedYears2(1), 0);
}

TEST_F(CBaseInfoTest, ReadsEverySettingOfTheRow)
{
    // Columns not listed here keep the values that CreateSettingsRow gives them, such as the March
    // 2005 period and the four account levels expected by other tests.
    CreateSettingsRow({{QStringLiteral("sfjz1"), true},
                       {QStringLiteral("sfjz2"), true},
                       {QStringLiteral("sfqywlgl"), true},
                       {QStringLiteral("wlqyn"), QStringLiteral("2005")},
                       {QStringLiteral("wlqyy"), QStringLiteral("2")},
                       {QStringLiteral("modiidword"), true}});
    const auto info = Factory::NewBaseInfo();
    EXPECT_EQ(info->AcctBookName(), QStringLiteral("测试单位"));
    EXPECT_EQ(info->PeriodYearStart(), 2005);
    EXPECT_EQ(info->PeriodMonthStart(), 1);
    EXPECT_EQ(info->PeriodDay(), 1);
    EXPECT_EQ(info->AcctLevels(), 4);
    EXPECT_EQ(info->getAcctLevelLen(1), 4);
    EXPECT_EQ(info->getAcctLevelLen(2), 2);
    EXPECT_EQ(info->getAcctLevelLenTotal(4), 10);
    // The total for level 6 equals that for level 4: levels past the four in use add nothing and
    // raise no error.
    EXPECT_EQ(info->getAcctLevelLenTotal(6), 10);
    EXPECT_TRUE(info->IsAcctStarted());
    EXPECT_FALSE(info->IsYearEndPost());
    EXPECT_TRUE(info->IsCAStarted());
    EXPECT_TRUE(info->IsReckoning(1));
    EXPECT_TRUE(info->IsReckoning(2));
    EXPECT_FALSE(info->IsReckoning(3));
    EXPECT_EQ(info->StdMoneyCode(), QStringLiteral("RMB"));
    EXPECT_EQ(info->StdMoneyName(), QStringLiteral("人民币"));
    EXPECT_EQ(info->CABeginYear(), QStringLiteral("2005"));
    EXPECT_EQ(info->CABeginMonth(), QStringLiteral("2"));
    EXPECT_EQ(info->ExchangeRateDigit(), 4);
    EXPECT_EQ(info->FinancialController(), QStringLiteral("王会计"));
    EXPECT_TRUE(info->IsModifyVoucherNumber());
}

TEST_F(CBaseInfoTest, MonthOrLevelOutsideItsRangeRaises)
{
    CreateSettingsRow();
    const auto info = Factory::NewBaseInfo();
    // 0 and 13 lie just outside the months on either side. Number 9 is Visual Basic's "Subscript
    // out of range".
    for (int month : {0, 13}) {
        try {
            info->IsReckoning(month);
            // Reached when no error was raised; without it an accepted month would pass unnoticed.
            ADD_FAILURE() << "month " << month << " accepted";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
    EXPECT_THROW(info->getAcctLevelLen(7), vb::VbError);
}

TEST_F(CBaseInfoTest, NullCurrentAccountStartGivesEmptyTexts)
{
    CreateSettingsRow();
    const auto info = Factory::NewBaseInfo();
    // These two columns are read as text and a Null becomes an empty string, unlike the converted
    // columns in the next test, where a Null raises.
    EXPECT_EQ(info->CABeginYear(), QString());
    EXPECT_EQ(info->CABeginMonth(), QString());
}

TEST_F(CBaseInfoTest, NullInAConvertedColumnRaisesTheConversionError)
{
    for (const char* column : {"hlxsws", "ztBeginMonth", "kjmonitor"}) {
        SCOPED_TRACE(column);
        // One column at a time is Null while the others keep usable values, so the error can be
        // traced to the column named in the trace.
        CreateSettingsRow({{QString::fromLatin1(column), QVariant()}});
        try {
            Factory::NewBaseInfo();
            ADD_FAILURE() << "a Null was read";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), vb::kInvalidUseOfNull);
        }
        // Stands after the catch so that it runs whether or not the error came. The table has to
        // go before the next pass can create it again.
        mdlDAO::ExecuteSql(QStringLiteral("DROP TABLE qpls"));
    }
}

TEST_F(CBaseInfoTest, MissingSettingsRowRaises)
{
    CreateSettingsRow();
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpls"));
    // The table exists but has no row. That surfaces as a database error, not as a conversion
    // error or an object full of defaults.
    EXPECT_THROW(Factory::NewBaseInfo(), jet::JetError);
}

TEST_F(CBaseInfoTest, UpdatePeriodWritesTheMonthButTheObjectKeepsItsSnapshot)
{
    CreateSettingsRow();
    const auto info = Factory::NewBaseInfo();
    EXPECT_TRUE(info->UpdatePeriod(QStringLiteral("4")));
    // The row now says 4, but this object still answers with the 3 it read when it was made. The
    // object made on the next line sees the new month.
    EXPECT_EQ(info->PeriodMonth(), 3);
    EXPECT_EQ(Factory::NewBaseInfo()->PeriodMonth(), 4);
    // The month enters as a literal: a quote cannot reach the statement.
    EXPECT_TRUE(info->UpdatePeriod(QStringLiteral("5'")));
    // The quote arrives in the column as an ordinary character, which shows that the value was
    // stored whole.
    EXPECT_EQ(mdlDAO::GetScalar(QStringLiteral("SELECT ue FROM qpls")).toString(), QStringLiteral("5'"));

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM qpls"));
    // With no row to update the result is false, so a caller can tell that the month was not
    // saved.
    EXPECT_FALSE(info->UpdatePeriod(QStringLiteral("6")));
}

TEST_F(CBaseInfoTest, FixedAssetStartHonoursTheStartPeriod)
{
    CreateSettingsRow();
    CreateTable(QStringLiteral("GdzcInitialize"),
                {QStringLiteral("sfqygdzc BIT"), QStringLiteral("BeginYear INTEGER"), QStringLiteral("BeginUe INTEGER")});
    // An empty set-up table means not started, for both questions.
    EXPECT_FALSE(Factory::NewBaseInfo()->IsFAStarted());
    EXPECT_FALSE(Factory::NewBaseInfo()->IsFAStarted2());

    InsertRow(QStringLiteral("GdzcInitialize"),
              {{QStringLiteral("sfqygdzc"), true}, {QStringLiteral("BeginYear"), 2005}, {QStringLiteral("BeginUe"), 6}});
    // IsFAStarted looks at the flag alone and is true throughout, while IsFAStarted2 also compares
    // the period with June 2005. January 2006 counts as started although 1 is less than 6, so the
    // year has to be weighed before the month.
    const struct {
        int year, month;
        bool started;
    } cases[] = {{2005, 5, false}, {2005, 6, true}, {2006, 1, true}};
    for (const auto& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ij='%1', ue='%2'").arg(c.year).arg(c.month));
        const auto info = Factory::NewBaseInfo();
        EXPECT_TRUE(info->IsFAStarted());
        EXPECT_EQ(info->IsFAStarted2(), c.started) << c.year << "-" << c.month;
    }

    // May 2005 was too early a moment ago. With the start month Null the period no longer holds
    // the answer back, and the flag alone decides.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpls SET ij='2005', ue='5'"));
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE GdzcInitialize SET BeginUe=Null"));
    EXPECT_TRUE(Factory::NewBaseInfo()->IsFAStarted2());
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE GdzcInitialize SET sfqygdzc=False"));
    // A cleared flag outweighs the missing start month.
    EXPECT_FALSE(Factory::NewBaseInfo()->IsFAStarted2());
}

TEST_F(CBaseInfoTest, InventoryStartTests)
{
    CreateSettingsRow({{QStringLiteral("ue"), QStringLiteral("2")}});
    // This one object serves the whole test: its period stays at February 2005, while the
    // inventory questions look at the set-up table anew at each call.
    const auto info = Factory::NewBaseInfo();
    EXPECT_THROW(info->IsBUSIStarted(), jet::JetError); // no set-up table in this book

    CreateTable(QStringLiteral("JxcInitialize"),
                {QStringLiteral("sfqyjxc BIT"), QStringLiteral("BeginYear INTEGER"), QStringLiteral("BeginUe INTEGER")});
    EXPECT_FALSE(info->IsBUSIStarted());
    EXPECT_FALSE(info->IsPSSSStarted2());
    InsertRow(QStringLiteral("JxcInitialize"),
              {{QStringLiteral("sfqyjxc"), false}, {QStringLiteral("BeginYear"), 2005}, {QStringLiteral("BeginUe"), 1}});
    // A row is enough for IsBUSIStarted, even with its flag False. IsPSSSStarted2 also wants the
    // flag set and the start period reached.
    EXPECT_TRUE(info->IsBUSIStarted());
    EXPECT_FALSE(info->IsPSSSStarted2());
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE JxcInitialize SET sfqyjxc=True, BeginUe=3"));
    // The flag is now set, but a start in March lies after the February period.
    EXPECT_FALSE(info->IsPSSSStarted2());
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE JxcInitialize SET BeginUe=2"));
    // The start month itself counts as started.
    EXPECT_TRUE(info->IsPSSSStarted2());
}
