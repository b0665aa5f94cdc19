// The shared voucher writers on a real book: numbering, the line checks that refuse before anything
// is written, the rows as stored, replacing a module's voucher, and voucher entry's module drafts.
#include "inventory/store/Kv_Jxc.h"
#include "inventory/store/JxcCategories.h"
#include "inventory/store/JxcItems.h"
#include "inventory/store/JxcSave.h"

#include "InventoryBook.h"
#include "core/Transaction.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "support/BookFixture.h"

#include <QScopeGuard>

namespace {

using inventorytest::InventoryBookTest;
using Kv_Jxc::VoucherHeader;
using Kv_Jxc::VoucherLine;

// Fixture for the voucher tests: a book with a small chart of accounts, plus builders for a header
// and lines that agree with it. A test that changes nothing else writes to March 2024 under the
// word 记, where the number of the first voucher is 1.
class VoucherWriterTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule();
        // Quantities get four decimals and prices two. The expected rows rely on this: quantity 4
        // reads back as 4.0000, and 1000.00 over 4 as 250.00.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [slxsws]=4, [djxsws]=2"));
        addAccount(QStringLiteral("1001"), QStringLiteral("库存现金"));
        addAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
        addAccount(QStringLiteral("6001"), QStringLiteral("主营业务收入"));
        addBankAndReceivables();
    }

    // A new voucher with no number set, so the writer assigns one. The tests' SQL filters repeat
    // these values by hand: month '3', word 记, period 202403 and the closing flag sfjz3. Changing
    // the date here means changing them too.
    static VoucherHeader header()
    {
        VoucherHeader h;
        h.module = QStringLiteral("进销存");
        h.word = QStringLiteral("记");
        h.preparer = QStringLiteral("张三");
        h.attachments = QStringLiteral("1");
        h.year = 2024;
        h.month = 3;
        h.day = 5;
        return h;
    }
    // Amounts are whole cents, so 100 stands for 1.00 and 60000 for 600.00.
    static VoucherLine line(const QString& code, const QString& name, qint64 debit, qint64 credit,
                            const QString& summary = {})
    {
        VoucherLine l;
        l.code = code;
        l.name = name;
        l.debit = vb::Cents::fromCents(debit);
        l.credit = vb::Cents::fromCents(credit);
        l.summary = summary;
        return l;
    }
    static VoucherLine cash(qint64 debit, qint64 credit, const QString& summary = QStringLiteral("摘要"))
    {
        return line(QStringLiteral("1001"), QStringLiteral("库存现金"), debit, credit, summary);
    }
    // The summary is left empty on purpose: WriteVoucher fills it from the line above, which
    // several tests check.
    static VoucherLine sales(qint64 credit) { return line(QStringLiteral("6001"), QStringLiteral("主营业务收入"), 0, credit); }
    // n lines that balance: 1.00 debit and credit in turn, a last odd line with no amount.
    static std::vector<VoucherLine> balanced(int n)
    {
        std::vector<VoucherLine> lines;
        // The checks run in order: the last line of an odd count is empty, otherwise odd indexes
        // credit and even ones debit. For n = 3 that gives debit 1.00, credit 1.00, then no
        // amount; for n = 212 it gives 106 of each side.
        for (int i = 0; i < n; ++i)
            lines.push_back(i == n - 1 && n % 2 ? cash(0, 0) : i % 2 ? cash(0, 100) : cash(100, 0));
        return lines;
    }
    // The count comes back as text, so callers compare it with a string such as "2". With no
    // arguments it counts every row of xpzk.
    static QString count(const QString& table = QStringLiteral("xpzk"), const QString& filter = QStringLiteral("1=1"))
    {
        // The two-argument form of arg fills both places in one pass, so a percent sign inside the
        // filter is not taken for a placeholder.
        return text(QStringLiteral("SELECT Count(*) FROM [%1] WHERE %2").arg(table, filter));
    }
    // The row has the word, month and year of header(), so only the number decides whether a
    // written voucher matches it.
    static void writeOff(const QString& number)
    {
        testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                               {{QStringLiteral("pnumx"), number}, {QStringLiteral("pzzx"), QStringLiteral("记")},
                                {QStringLiteral("pmonthx"), QStringLiteral("3")}, {QStringLiteral("pyearx"), QStringLiteral("2024")}});
    }
};

TEST_F(VoucherWriterTest, AnEmptyFirstLineWritesNoRowButNumbersClearsWriteOffsAndKeepsTheMaximum)
{
    // The 9 matches no stored voucher. The number taken below is still 1, so numbering reads the
    // rows of xpzk and not this field, and the field is then recomputed to 0 because the month has
    // no rows.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzh3]=9 WHERE [lb]='记'"));
    writeOff(QStringLiteral("1"));
    writeOff(QStringLiteral("2"));
    VoucherHeader h = header();
    // The second line alone would be unbalanced by 1.00. The call still succeeds, because nothing
    // after an empty first line is taken into the voucher.
    std::vector<VoucherLine> lines{line({}, {}, 0, 0), cash(100, 0)};

    // A voucher that goes through returns its number negated, so -1 means number 1. A refused line
    // returns its zero-based position instead, which is why the sign matters.
    EXPECT_EQ(Kv_Jxc::WriteVoucher(h, lines), -1);
    EXPECT_EQ(h.number, QStringLiteral("1"));
    EXPECT_EQ(count(), QStringLiteral("0"));
    // The write-off of number 1 is removed because the voucher takes that number, even though no
    // row was written. Number 2 stays.
    EXPECT_EQ(column(QStringLiteral("SELECT pnumx FROM hexiao_guanxibiao")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='记'")), QStringLiteral("0"));
}

TEST_F(VoucherWriterTest, AtMost211LinesAndNothingWrittenBeyond)
{
    struct Case {
        int lines;
        int result;
        const char* rows;
    };
    for (const Case& c : {Case{211, -1, "211"}, Case{212, Kv_Jxc::kTooManyLines, "0"}}) {
        SCOPED_TRACE(c.lines);
        // Without this the 211 rows of the first case would still be counted in the second, where
        // the expected count is 0.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        VoucherHeader h = header();
        std::vector<VoucherLine> lines = balanced(c.lines);
        EXPECT_EQ(Kv_Jxc::WriteVoucher(h, lines), c.result);
        EXPECT_EQ(count(), QString::fromLatin1(c.rows));
    }
    // The odd last line of the 211 has an account and no amount: written as a zero credit.
    VoucherHeader h = header();
    // The table is empty again here, since the 212-line case wrote nothing. The voucher therefore
    // gets number 1, and Fcash 3 picks out a single row, the third line.
    std::vector<VoucherLine> lines = balanced(3);
    ASSERT_EQ(Kv_Jxc::WriteVoucher(h, lines), -1);
    EXPECT_EQ(text(QStringLiteral("SELECT Fcredit FROM xpzk WHERE Fcash='3'")), QStringLiteral("0.00"));
    // The side without an amount reads back empty rather than as 0.00, so the two sides of a zero
    // line differ.
    EXPECT_EQ(text(QStringLiteral("SELECT Fdebit FROM xpzk WHERE Fcash='3'")), QString());
}

TEST_F(VoucherWriterTest, ALineWhoseAccountNoLongerTakesItRefusesTheVoucherWithItsPosition)
{
    // This voucher holds number 1 before the cases run. A refusal must leave its one row and the
    // recorded maximum 1 as they are, and a voucher accepted by mistake would return -2, which
    // cannot be confused with position 2.
    addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("fdebit"), QString()}, {QStringLiteral("fcredit"), QString()}});
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzh3]=1 WHERE [lb]='记'"));
    struct Case {
        const char* why;
        VoucherLine third;
    };
    // The third lines have no amounts, so each voucher balances at 1.00 with or without them and
    // the refusal can come only from the account check.
    const Case cases[] = {
        {"has sub-accounts", line(QStringLiteral("1002"), QStringLiteral("银行存款"), 0, 0)},
        {"not in the chart", line(QStringLiteral("9999"), QStringLiteral("无"), 0, 0)},
        // the chart's full name of a code it lacks is empty too: only the code's absence refuses this one
        {"not in the chart, named nothing", line(QStringLiteral("9999"), QString(), 0, 0)},
        {"renamed since", line(QStringLiteral("1405"), QStringLiteral("商品"), 0, 0)},
        {"item sub-account gone", line(QStringLiteral("1122-01"), QStringLiteral("应收账款-甲"), 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        VoucherHeader h = header();
        // The faulty line sits between good ones, at index 2. That is the position expected back,
        // counted from zero.
        std::vector<VoucherLine> lines{cash(100, 0), sales(100), c.third, cash(0, 0), cash(0, 0)};
        EXPECT_EQ(Kv_Jxc::WriteVoucher(h, lines), 2);
        EXPECT_EQ(count(), QStringLiteral("1"));
        EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='记'")), QStringLiteral("1"));
    }
}

TEST_F(VoucherWriterTest, RowsCarryTheHeaderSummariesAmountsQuantitiesAndPrices)
{
    addCustomer(QStringLiteral("01"), QStringLiteral("甲"));
    // This makes 1122-01 an account the writer accepts. In the refusal test above, which does not
    // add it, the same code is turned down.
    addSubAccount(QStringLiteral("1122"), QStringLiteral("应收账款"), QStringLiteral("01"), QStringLiteral("甲"),
                  QStringLiteral("客户"));
    testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("USD")},
                                                     {QStringLiteral("biming"), QStringLiteral("美元")}});
    // A voucher of the same month under another word, with number 3 and serial 4. The new voucher
    // gets serial 5 but number 1: serials run across the words of a month, numbers within one
    // word.
    testsupport::InsertRow(QStringLiteral("xpzk"), {{QStringLiteral("ue"), QStringLiteral("3")}, {QStringLiteral("fgroup"), QStringLiteral("收")},
                                                    {QStringLiteral("fnum"), QStringLiteral("3")}, {QStringLiteral("fserialno"), QStringLiteral("4")}});
    VoucherHeader h = header();
    // The debit of 1000.00 equals the credits of 600.00 and 400.00 on the two lines that follow,
    // so the voucher passes the balance check.
    VoucherLine goods = line(QStringLiteral("1405"), QStringLiteral("库存商品"), 100000, 0, QStringLiteral("购货"));
    goods.quantity = QStringLiteral("4");
    goods.foreign = vb::Cents::fromCents(15000);
    goods.currencyName = QStringLiteral("美元");
    VoucherLine party = line(QStringLiteral("1122-01"), QStringLiteral("应收账款-甲"), 0, 60000);
    party.klass = QStringLiteral("客户");
    // A quantity of zero is treated as none: the row gets neither quantity nor price, so nothing
    // is divided by zero.
    party.quantity = QStringLiteral("0");
    party.foreign = vb::Cents::fromCents(2500);
    party.currencyName = QStringLiteral("美元"); // a foreign amount names its currency, or the store refuses it
    VoucherLine revenue = sales(40000);
    revenue.quantity = QStringLiteral("3");
    std::vector<VoucherLine> lines{goods, party, revenue};

    ASSERT_EQ(Kv_Jxc::WriteVoucher(h, lines), -1);
    const QString order = QStringLiteral(" FROM xpzk WHERE Fgroup='记' ORDER BY Val(Fcash)");
    // Joins the chosen columns into one string per row, in line order. The & operator turns a Null
    // into empty text, so a missing value shows as nothing between two bars. The word filter keeps
    // out the 收 voucher inserted above.
    auto rows = [&](const QString& columns) { return column(QStringLiteral("SELECT ") + columns + order); };
    // All three lines carry the same header values. Fpay is empty on a new voucher; the replacing
    // test below finds the preparer there.
    EXPECT_EQ(rows(QStringLiteral("fserialno & '|' & Fnum & '|' & Fmodule & '|' & Fdate & '|' & Fperiod & '|' & Ue & '|' & Fpay")),
              QStringList(3, QStringLiteral("5|1|进销存|2024-03-05 00:00:00|202403|3|")));
    // The first line's summary is carried down to the lines that have none, and the Bj mark is set
    // on the first line alone.
    EXPECT_EQ(rows(QStringLiteral("Fexp & '|' & Abs(Bj)")),
              (QStringList{QStringLiteral("购货|1"), QStringLiteral("购货|0"), QStringLiteral("购货|0")}));
    // The writer changes the caller's vector: the summary it carried down is also written back
    // into the line.
    EXPECT_EQ(lines[2].summary, QStringLiteral("购货"));
    // The full code 1122-01 is split into account 1122 and object 01, and the name 甲 goes into its
    // own column. Lines without a class are stored with (无).
    EXPECT_EQ(rows(QStringLiteral("Facctid & '|' & Fclsname1 & '|' & Fobjid1 & '|' & Fobjname1")),
              (QStringList{QStringLiteral("1405|(无)||"), QStringLiteral("1122|客户|01|甲"), QStringLiteral("6001|(无)||")}));
    // The foreign amount follows the side of the line: 150.00 goes to the borrow column for the
    // debit, 25.00 to the lend column for the credit. The currency name is looked up and stored as
    // its code, and a line without a foreign amount has none.
    EXPECT_EQ(rows(QStringLiteral("Fdebit & '|' & Fcredit & '|' & FfcyamtBorrow & '|' & FfcyamtLend & '|' & Fcyid")),
              (QStringList{QStringLiteral("1000.00||150.00||USD"), QStringLiteral("|600.00||25.00|USD"), QStringLiteral("|400.00|||")}));
    // The quantity also goes to the side of the amount. The price is amount over quantity: 1000.00
    // / 4 = 250.00, and 400.00 / 3 rounds to 133.33.
    EXPECT_EQ(rows(QStringLiteral("Sdebit & '|' & Scredit & '|' & Fprice")),
              (QStringList{QStringLiteral("4.0000||250.00"), QStringLiteral("||"), QStringLiteral("|3.0000|133.33")}));
    EXPECT_EQ(lines[0].price, QStringLiteral("250.00"));
    // The new summary is added to qpyk once, although three lines carry it.
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM qpyk WHERE zy='购货'")), QStringLiteral("1"));
    // The maximum is 1 and not 3, because the 收 voucher's number does not count for 记.
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='记'")), QStringLiteral("1"));
}

// A line's price is its amount over its quantity, exactly, rounded once to the book's price decimals:
// the widest amount a voucher line takes over three units at nine decimals has more digits than a
// double keeps.
TEST_F(VoucherWriterTest, ThePriceOfTheWidestAmountIsExact)
{
    const int kept = mdlGlobal::gintPriceDigits;
    // The digits setting is global. The guard puts it back on every way out, including the early
    // return of a failed ASSERT, so later tests do not run with nine decimals.
    const auto restore = qScopeGuard([kept] { mdlGlobal::gintPriceDigits = kept; });
    mdlGlobal::gintPriceDigits = 9;
    VoucherLine goods = line(QStringLiteral("1405"), QStringLiteral("库存商品"), 9999999998, 0, QStringLiteral("购货"));
    goods.quantity = QStringLiteral("3");
    std::vector<VoucherLine> lines{goods, sales(9999999998)};
    VoucherHeader h = header();
    ASSERT_EQ(Kv_Jxc::WriteVoucher(h, lines), -1);
    // 99999999.98 / 3 is 33333333.32666..., and the tenth decimal, a 6, rounds the ninth up to 7.
    // The line handed back and the stored row must agree on it.
    EXPECT_EQ(lines[0].price, QStringLiteral("33333333.326666667"));
    EXPECT_EQ(text(QStringLiteral("SELECT Fprice FROM xpzk WHERE Facctid='1405'")), QStringLiteral("33333333.326666667"));
}

TEST_F(VoucherWriterTest, AClosedMonthIsRefusedWithNothingWritten)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz3]=True"));
    VoucherHeader h = header();
    std::vector<VoucherLine> lines{cash(100, 0), sales(100)};
    EXPECT_EQ(Kv_Jxc::WriteVoucher(h, lines), Kv_Jxc::kMonthClosed);
    EXPECT_EQ(count(), QStringLiteral("0"));
}

// The closing that refuses is the voucher's own month's, read with the book's year.
TEST_F(VoucherWriterTest, OnlyTheVouchersOwnMonthsClosingRefusesIt)
{
    // March, the voucher's month, stays open throughout; its neighbours and both ends of the year
    // are closed one at a time.
    for (const int closed : {1, 2, 4, 12}) {
        SCOPED_TRACE(closed);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz%1]=True").arg(closed));
        VoucherHeader h = header();
        std::vector<VoucherLine> lines{cash(100, 0), sales(100)};
        // Any negative result will do here, since it means a number was given.
        EXPECT_LT(Kv_Jxc::WriteVoucher(h, lines), 0);
        EXPECT_EQ(count(), QStringLiteral("2"));
        // Reopening the month leaves one closed month per round, so a failure points to the month
        // in the trace.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE [qpls] SET [sfjz%1]=False").arg(closed));
    }
}

TEST_F(VoucherWriterTest, ReplacingKeepsNumberAndSerialButNeverTakesAVoucherTheModuleDoesNotOwn)
{
    // Two lines of one voucher, number 5 with serial 7, owned by the module through Fmodule.
    for (const char* account : {"1001", "6001"})
        addVoucherLine(QString::fromLatin1(account), 5,
                       {{QStringLiteral("Fmodule"), QStringLiteral("进销存")}, {QStringLiteral("fserialno"), QStringLiteral("7")},
                        {QStringLiteral("fdebit"), QString()}, {QStringLiteral("fcredit"), QString()}});
    VoucherHeader h = header();
    h.replace = true;
    h.oldNumber = h.number = QStringLiteral("5");
    std::vector<VoucherLine> lines{cash(300, 0), sales(300)};
    ASSERT_EQ(Kv_Jxc::WriteVoucher(h, lines), -5);
    // Each row has one amount side empty, so joining debit and credit gives 3.00 for both. Serial
    // 7 is taken over from the replaced rows, and the preparer is stored in Fpay.
    EXPECT_EQ(column(QStringLiteral("SELECT Fnum & '|' & fserialno & '|' & Fdebit & Fcredit & '|' & Fpay FROM xpzk ORDER BY Val(Fcash)")),
              (QStringList{QStringLiteral("5|7|3.00|张三"), QStringLiteral("5|7|3.00|张三")}));

    // The document's 记-5 was deleted meanwhile and 记-5 was entered by hand: it stays.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
    // No Fmodule is given, so this 记-5 does not belong to the module even though its number
    // matches the header's oldNumber.
    addVoucherLine(QStringLiteral("1001"), 5, {{QStringLiteral("fdebit"), QString()}});
    // The old voucher is not the module's to replace, so the new one is numbered as an addition: 5
    // is taken, which gives 6.
    EXPECT_EQ(Kv_Jxc::WriteVoucher(h, lines), -6);
    EXPECT_EQ(column(QStringLiteral("SELECT Fnum & '|' & Fmodule FROM xpzk ORDER BY Val(Fnum), Val(Fcash)")),
              (QStringList{QStringLiteral("5|"), QStringLiteral("6|进销存"), QStringLiteral("6|进销存")}));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='记'")), QStringLiteral("6"));

    // The same ownership rule holds for deleting: number 5 stays and number 6 goes. The recorded
    // maximum then falls back from 6 to 5.
    Kv_Jxc::DeleteOldVoucher(true, QStringLiteral("5"), QStringLiteral("记"), 2024, 3);
    Kv_Jxc::DeleteOldVoucher(true, QStringLiteral("6"), QStringLiteral("记"), 2024, 3);
    EXPECT_EQ(column(QStringLiteral("SELECT Fnum FROM xpzk")), QStringList{QStringLiteral("5")});
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='记'")), QStringLiteral("5"));
}

TEST_F(VoucherWriterTest, AVoucherOfAnotherYearNeitherReplacesNorDeletesThisYearsNamesake)
{
    // March's 记-5 of this year, written by the module for another document.
    for (const char* account : {"1001", "6001"})
        addVoucherLine(QString::fromLatin1(account), 5, {{QStringLiteral("Fmodule"), QStringLiteral("进销存")}});
    // The snapshot is in rowid order and includes the accounts, so rows deleted and written anew
    // would show up as well as missing ones.
    const QStringList before = column(QStringLiteral("SELECT Fnum & '|' & Facctid & '|' & Fdate FROM xpzk ORDER BY rowid"));
    // Number, word and month all match the stored voucher; the year alone tells them apart. One
    // year on either side of 2024 is tried.
    for (const int year : {2023, 2025}) {
        VoucherHeader h = header();
        h.year = year;
        h.replace = true;
        h.oldNumber = h.number = QStringLiteral("5");
        std::vector<VoucherLine> lines{cash(300, 0), sales(300)};
        EXPECT_EQ(Kv_Jxc::WriteVoucher(h, lines), Kv_Jxc::kVoucherOutsideBookYear) << year;
        EXPECT_EQ(Kv_Jxc::WriteDealingsVoucher(h, lines), Kv_Jxc::kVoucherOutsideBookYear) << year;
        Kv_Jxc::DeleteOldVoucher(true, QStringLiteral("5"), QStringLiteral("记"), year, 3);
        EXPECT_EQ(column(QStringLiteral("SELECT Fnum & '|' & Facctid & '|' & Fdate FROM xpzk ORDER BY rowid")), before) << year;
    }
}

TEST_F(VoucherWriterTest, NumberSerialAndMaximumComeFromTheMonthsVouchersOfTheWordOnly)
{
    addVoucherLine(QStringLiteral("1001"), 2, {{QStringLiteral("fserialno"), QStringLiteral("3")}});
    // An April voucher with the higher number 8 and serial 50. Neither may influence March.
    addVoucherLine(QStringLiteral("1001"), 8, {{QStringLiteral("ue"), QStringLiteral("4")}, {QStringLiteral("fperiod"), QStringLiteral("202404")},
                                               {QStringLiteral("fserialno"), QStringLiteral("50")}});
    // Another word in March: its number 9 is ignored, but its serial 20 counts. The new voucher
    // thus gets number 2 + 1 = 3 and serial 20 + 1 = 21.
    addVoucherLine(QStringLiteral("1001"), 9, {{QStringLiteral("fgroup"), QStringLiteral("收")}, {QStringLiteral("fserialno"), QStringLiteral("20")}});
    VoucherHeader h = header();
    std::vector<VoucherLine> lines{cash(300, 0), sales(300)};

    ASSERT_EQ(Kv_Jxc::WriteVoucher(h, lines), -3);
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fserialno FROM xpzk WHERE Fmodule='进销存'")), QStringList{QStringLiteral("21")});
    EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='记'")), QStringLiteral("3"));
}

// The month's largest number is recorded as a read of all its lines gives it, whatever numbers they hold.
TEST_F(VoucherWriterTest, TheRecordedMaximumIsTheLargestNumberOfTheMonthAfterTheVoucher)
{
    const struct {
        const char* stored; // the number of a voucher already in the month, none when empty
        const char* taken;
    } cases[] = {{"", "1"}, {"7", "8"}, {"2.5", "3"}, {"-0.5", "1"}};
    // The next number is the largest one cut towards zero, plus one: 2.5 becomes 2 and gives 3,
    // while -0.5 becomes 0 and gives 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        if (*c.stored)
            addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("fnum"), QString::fromLatin1(c.stored)}});
        VoucherHeader h = header();
        std::vector<VoucherLine> lines{cash(300, 0), sales(300)};
        Kv_Jxc::WriteVoucher(h, lines);
        EXPECT_EQ(h.number, QString::fromLatin1(c.taken));
        // The expected maximum is computed from the rows themselves, after the new voucher is
        // among them, so the stored field must match a full read of the month.
        EXPECT_EQ(text(QStringLiteral("SELECT pzh3 FROM m4box WHERE lb='记'")),
                  text(QStringLiteral("SELECT CLng(Fix(Max(Val(Fnum)))) FROM xpzk WHERE ue='3' AND Fgroup='记'")));
    }
}

TEST_F(VoucherWriterTest, AMonthStoredInItsPaddedFormStillHoldsItsNumbers)
{
    // The month is stored as 03 where the writer itself stores 3. Both must count as March, or
    // number 6 and serial 7 would be overlooked and given out again.
    addVoucherLine(QStringLiteral("1001"), 6, {{QStringLiteral("ue"), QStringLiteral("03")}, {QStringLiteral("fserialno"), QStringLiteral("7")}});
    VoucherHeader h = header();
    std::vector<VoucherLine> lines{cash(300, 0), sales(300)};

    ASSERT_EQ(Kv_Jxc::WriteVoucher(h, lines), -7);
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fserialno FROM xpzk WHERE Fmodule='进销存'")), QStringList{QStringLiteral("8")});
}

TEST_F(VoucherWriterTest, AFailingVoucherRollsBackOnlyItsOwnLevelOfTheCallersTransaction)
{
    mdlDAO::Transaction outer;
    // The caller's own row, written before the refused voucher. It must survive that refusal and
    // be there after the commit.
    testsupport::InsertRow(QStringLiteral("qpyk"), {{QStringLiteral("zy"), QStringLiteral("调用方")}});
    VoucherHeader h = header();
    // The two sides differ by a single cent, 1.00 against 0.99.
    std::vector<VoucherLine> unbalanced{cash(100, 0), sales(99)};
    EXPECT_EQ(Kv_Jxc::WriteVoucher(h, unbalanced), Kv_Jxc::kVoucherUnbalanced);
    EXPECT_EQ(count(), QStringLiteral("0"));
    std::vector<VoucherLine> lines{cash(100, 0), sales(100)};
    // The result is -1 again, so the refused voucher used up no number.
    EXPECT_EQ(Kv_Jxc::WriteVoucher(h, lines), -1);
    outer.Commit();
    EXPECT_EQ(count(), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("qpyk"), QStringLiteral("zy='调用方'")), QStringLiteral("1"));
}

TEST_F(VoucherWriterTest, AModuleDraftReplacesOnlyItsOwnRowsAndKeepsThemWhenALineIsRefused)
{
    // Drafts of two modules share the table lsxpzk and even the number 1; Fmodule is what
    // separates them.
    for (const char* module : {"J03", "J12"})
        addVoucherLine(QStringLiteral("1001"), 1, {{QStringLiteral("Fmodule"), QString::fromLatin1(module)},
                                                   {QStringLiteral("fdebit"), QString()}}, QStringLiteral("lsxpzk"));
    // The real voucher that the draft is meant to replace. The draft takes number 4 and serial 9
    // from it, while this row stays untouched.
    addVoucherLine(QStringLiteral("1001"), 4, {{QStringLiteral("fserialno"), QStringLiteral("9")}, {QStringLiteral("fdebit"), QString()}});
    VoucherHeader h = header();
    h.module = QStringLiteral("J03");
    h.number = h.oldNumber = QStringLiteral("4");
    h.replace = true;

    std::vector<VoucherLine> refused{cash(100, 0), line(QStringLiteral("1002"), QStringLiteral("银行存款"), 0, 100)};
    // Account 1002 has sub-accounts, so the line at index 1 is refused. The module's earlier draft
    // must still be there, so it may not be lost before the lines have passed.
    EXPECT_EQ(Kv_Jxc::WriteModuleTempVoucher(h, refused), 1);
    EXPECT_EQ(count(QStringLiteral("lsxpzk"), QStringLiteral("Fmodule='J03'")), QStringLiteral("1"));

    VoucherLine goods = line(QStringLiteral("1405"), QStringLiteral("库存商品"), 0, 100);
    goods.quantity = QStringLiteral("3");
    goods.isDealings = true;
    goods.htcode = QStringLiteral("HT-1");
    std::vector<VoucherLine> lines{cash(200, 0, QStringLiteral("进货")), goods, sales(100)};
    EXPECT_EQ(Kv_Jxc::WriteModuleTempVoucher(h, lines), Kv_Jxc::kDraftWritten);
    // Draft rows differ from WriteVoucher's: the quantity stays 3 without padding, no price is
    // worked out, and the class is empty instead of (无). The goods line takes the summary 进货 from
    // the line above, but the sales line's stays empty.
    EXPECT_EQ(column(QStringLiteral("SELECT Fnum & '|' & fserialno & '|' & Fexp & '|' & Abs(Bj) & '|' & Fclsname1 & '|' & Fpay & '|' & "
                                    "Scredit & '|' & Fprice & '|' & htcode FROM lsxpzk WHERE Fmodule='J03' ORDER BY Val(Fcash)")),
              (QStringList{QStringLiteral("4|9|进货|1||张三|||"), QStringLiteral("4|9|进货|0||张三|3||HT-1"),
                           QStringLiteral("4|9||0||张三|||")}));
    // Unlike WriteVoucher, the draft writer leaves the caller's line as it was, although the
    // stored row has the summary.
    EXPECT_EQ(lines[1].summary, QString());
    EXPECT_EQ(count(QStringLiteral("lsxpzk"), QStringLiteral("Fmodule='J12'")), QStringLiteral("1"));
    EXPECT_EQ(count(), QStringLiteral("1"));
}

} // namespace

namespace {

// A tab, line break, escape or DEL typed or pasted into a name, code or summary is kept by no store
// of the module: goods, their categories, a document's summary and the voucher line it goes on to.
TEST_F(VoucherWriterTest, NoStoreOfTheModuleKeepsAControlCharacter)
{
    // Contains a tab, a CR LF pair, an escape and a DEL between the characters. A hex escape runs
    // on as long as hex digits follow, so a letter from a to f right after \x1b would be read as
    // part of it.
    const QString dirty = QStringLiteral("甲\t乙\r\n丙\x1b丁\x7f");
    const QString clean = QStringLiteral("甲乙丙丁");

    // An empty result means success. The trailing tab is dropped from the code, so the category is
    // found as plain 001 by Modify and by the goods below.
    ASSERT_EQ(JxcCategories::Add(QStringLiteral("001\t"), dirty), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT [chlbdm] & '|' & [chlbmc] FROM [cunhuoleibie]")), QStringLiteral("001|") + clean);
    ASSERT_EQ(JxcCategories::Modify(QStringLiteral("001"), {}, QStringLiteral("001"), QStringLiteral("原\n料")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT [chlbmc] FROM [cunhuoleibie]")), QStringLiteral("原料"));

    JxcItems::Item goods;
    goods.chdm = QStringLiteral("A\t1");
    goods.chmc = dirty;
    goods.chggxh = QStringLiteral("M\r6");
    goods.chlb = QStringLiteral("001");
    goods.chjldw = QStringLiteral("个\n");
    goods.chzjm = QStringLiteral("jy\x1b");
    goods.chjjfs = QStringLiteral("F04");
    goods.chlbdykm = QStringLiteral("1405");
    const JxcItems::Refusal refusal = JxcItems::Save(goods, {}, {}, nullptr);
    ASSERT_TRUE(refusal.isEmpty()) << refusal.message.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT [chdm] & '|' & [chmc] & '|' & [chggxh] & '|' & [chjldw] & '|' & [chzjm] FROM [cunhuodaima]")),
              QStringLiteral("A1|") + clean + QStringLiteral("|M6|个|jy"));

    JxcSave::DocumentInput doc;
    doc.type = QStringLiteral("J02");
    doc.setField(6, dirty);
    // No document is saved here; the check is on the column values prepared for it. Field 6
    // supplies the summary column zy.
    EXPECT_EQ(JxcSave::HeaderColumns(doc, QStringLiteral("1")).value(QStringLiteral("zy")).toString(), clean);

    VoucherHeader h = header();
    std::vector<VoucherLine> lines{cash(100, 0, dirty), sales(100)};
    ASSERT_EQ(Kv_Jxc::WriteVoucher(h, lines), -1);
    // A single distinct value shows that the second line, which has no summary of its own, was
    // given the cleaned text too.
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT [fexp] FROM [xpzk]")), QStringList{clean});
}

} // namespace
