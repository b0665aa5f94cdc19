// Undoing a month's inventory posting on a real book (March 2024): layers, issue costs, posted marks,
// priced material returns, and on request the month's cost carry-forward with its vouchers.
#include "inventory/store/JxcResetPosting.h"

#include "InventoryBook.h"

namespace {

using inventorytest::InventoryBookTest;

// The helpers write rows straight into the book's tables instead of going through the program's
// store, so each test decides the exact state that Kv_Jxc::ResetPosting finds. Their defaults
// describe a posted document, and a test names only the columns it is about. Results are read back
// as joined text, so that one comparison covers several columns.
class ResetPostingTest : public InventoryBookTest {
protected:
    void SetUp() override
    {
        InventoryBookTest::SetUp();
        setUpModule(QStringLiteral("2024"), QStringLiteral("1"));
    }
    // The row starts with gzbj true, so there is a posted mark for the reset to take away. The id
    // is 1 for every document written here, which is why the tests look documents up by djlx and
    // dh and never by id.
    static void document(const QString& type, const QString& number, const QString& date, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("id"), 1},
                        {QStringLiteral("fsrq"), date}, {QStringLiteral("gzbj"), true}};
        // Inserting into a QVariantMap replaces the value of a key already present. A column
        // passed in extra therefore overrides the default above it, and copying in the other
        // direction would lose the caller's value.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgczb"), row);
    }
    // A column left out of extra keeps what the table gives it: LL2 below passes only danjia and
    // qian and reads back as "0/0/1/1.00". No line number is written, so the order of the calls is
    // the order in which costs() lists the lines.
    static void line(const QString& type, const QString& number, const QVariantMap& extra)
    {
        QVariantMap row{{QStringLiteral("dh"), number}, {QStringLiteral("djlx"), type}, {QStringLiteral("hwdm"), QStringLiteral("001")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        testsupport::InsertRow(QStringLiteral("jxcgcfb"), row);
    }
    // The month goes into fsrq as a bare number, not as a date. The price is fixed at 10 and the
    // amount is not calculated here, so a caller has to pass matching values, such as 5 with 50.
    static void layer(const QString& month, const QString& quantity, const QString& amount)
    {
        testsupport::InsertRow(QStringLiteral("jxckcgcb"), {{QStringLiteral("chdm"), QStringLiteral("001")},
                                                            {QStringLiteral("ckdm"), QStringLiteral("A")},
                                                            {QStringLiteral("sl"), quantity},
                                                            {QStringLiteral("dj"), QStringLiteral("10")},
                                                            {QStringLiteral("je"), amount},
                                                            {QStringLiteral("pc"), QStringLiteral("1")},
                                                            {QStringLiteral("fsrq"), month}});
    }
    // The column is placed in brackets as an identifier, while type and number go through QuoteSql
    // as values. All three are filled by one arg call, so a percent sign inside a value cannot be
    // taken for a later placeholder.
    static QString header(const QString& type, const QString& number, const QString& column)
    {
        return text(QStringLiteral("SELECT [%1] FROM [jxcgczb] WHERE [djlx]=%2 AND [dh]=%3")
                        .arg(column, mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(number)));
    }
    // "dj/je/danjia/qian" of each line of the document in stored order.
    static QStringList costs(const QString& type, const QString& number)
    {
        // Joining with & turns an empty column into empty text, so a line whose danjia and qian
        // were cleared reads "0/0//" and still shows which two columns are gone. The rowid order
        // is the order of insertion, the only order these lines have.
        return column(QStringLiteral("SELECT [dj] & '/' & [je] & '/' & [danjia] & '/' & [qian] FROM [jxcgcfb] "
                                     "WHERE [djlx]=%1 AND [dh]=%2 ORDER BY rowid")
                          .arg(mdlDAO::QuoteSql(type), mdlDAO::QuoteSql(number)));
    }
    // A carry-forward row of the kind for the month's last day, on voucher 记-number of March.
    static void carryForward(const QString& kind, const QString& date, int number)
    {
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("dh"), QStringLiteral("kv")},
                                                           {QStringLiteral("djlx"), kind},
                                                           {QStringLiteral("fsrq"), date},
                                                           {QStringLiteral("pzlx"), QStringLiteral("记")},
                                                           {QStringLiteral("pzh"), QString::number(number)}});
    }
    // Two lines share one number, the second with its debit emptied and 100.00 on the credit side.
    // A reset has to remove both before the number disappears from vouchers().
    static void voucher(int number, const QString& module)
    {
        addVoucherLine(QStringLiteral("1001"), number, {{QStringLiteral("fmodule"), module}});
        addVoucherLine(QStringLiteral("1001"), number,
                       {{QStringLiteral("fmodule"), module}, {QStringLiteral("fdebit"), QString()}, {QStringLiteral("fcredit"), QStringLiteral("100.00")}});
    }
    // DISTINCT folds the lines of a voucher into one entry. Nz shows a missing module as empty
    // text, so the voucher entered by hand reads "4:" and not as a null.
    static QStringList vouchers()
    {
        return column(QStringLiteral("SELECT DISTINCT [fnum] & ':' & Nz([fmodule], '') FROM [xpzk] ORDER BY 1"));
    }
};

// A reset throws away what the month's posting left and copies in the closing layers of the month
// before. The month's layers of 2 and 1 give way to the single layer of 5 at 50, while the earlier
// month and the following one keep their rows.
TEST_F(ResetPostingTest, TheMonthsLayersBecomeThoseItBeganWith)
{
    struct Case {
        int month;
        const char* before;
    };
    // January is the special case: its opening layers are stored under month 13, not under month
    // 0. Any other month follows the plain rule, as March does here by starting from month 2.
    for (const Case& c : {Case{1, "13"}, Case{3, "2"}}) {
        SCOPED_TRACE(c.month);
        // Both cases run on one book. The January case leaves a layer of 9 under month 2, which is
        // exactly where the March case looks for its opening layers, so without this it would be
        // copied into March too.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [jxckcgcb]"));
        layer(QString::fromLatin1(c.before), QStringLiteral("5"), QStringLiteral("50"));
        layer(QString::number(c.month), QStringLiteral("2"), QStringLiteral("20"));
        layer(QString::number(c.month), QStringLiteral("1"), QStringLiteral("10"));
        layer(QString::number(c.month + 1), QStringLiteral("9"), QStringLiteral("90"));

        Kv_Jxc::ResetPosting(2024, c.month, false);

        const QString m = QString::number(c.month);
        QStringList expected{QStringLiteral("001/A/5/10/50/1/") + QString::fromLatin1(c.before),
                             QStringLiteral("001/A/5/10/50/1/") + m,
                             QStringLiteral("001/A/9/10/90/1/") + QString::number(c.month + 1)};
        // The list is built in the order of the months but compared in text order. For January the
        // row ending in "/1/1" has to come before the one ending in "/1/13", the reverse of how
        // they were added.
        expected.sort();
        EXPECT_EQ(layers(), expected);
    }
}

// The two document types lose different things. The J21 issue loses its line costs and its total,
// while the J17 sale loses only the line costs danjia and qian and keeps je and the total that
// belongs to it. Both totals are in cents: 30.00 on the line is 3000 in zhj, and 80.00 is 8000.00.
TEST_F(ResetPostingTest, IssueCostsTotalsAndPostedMarksOfTheMonthAreCleared)
{
    document(QStringLiteral("J21"), QStringLiteral("LL1"), QStringLiteral("2024-3-5"), {{QStringLiteral("zhj"), QStringLiteral("3000")}});
    line(QStringLiteral("J21"), QStringLiteral("LL1"), {{QStringLiteral("dj"), QStringLiteral("0")}, {QStringLiteral("je"), QStringLiteral("0")},
                                                       {QStringLiteral("danjia"), QStringLiteral("10")}, {QStringLiteral("qian"), QStringLiteral("30.00")}});
    // Dated on the last day of March, this one checks the inner edge of the month. LL2 on the
    // first of April and LL3 in March of the year before check the outer edges, so a comparison by
    // month alone would fail here.
    document(QStringLiteral("J17"), QStringLiteral("XX1"), QStringLiteral("2024-3-31"), {{QStringLiteral("zhj"), QStringLiteral("8000.00")},
                                                                                          {QStringLiteral("numJzcb"), QStringLiteral("2")}});
    line(QStringLiteral("J17"), QStringLiteral("XX1"), {{QStringLiteral("je"), QStringLiteral("80.00")}, {QStringLiteral("danjia"), QStringLiteral("6")},
                                                       {QStringLiteral("qian"), QStringLiteral("48.00")}});
    // Another month, and the same month of another year, stay posted.
    document(QStringLiteral("J21"), QStringLiteral("LL2"), QStringLiteral("2024-4-1"), {{QStringLiteral("zhj"), QStringLiteral("100")}});
    line(QStringLiteral("J21"), QStringLiteral("LL2"), {{QStringLiteral("danjia"), QStringLiteral("1")}, {QStringLiteral("qian"), QStringLiteral("1.00")}});
    document(QStringLiteral("J21"), QStringLiteral("LL3"), QStringLiteral("2023-3-1"), {{QStringLiteral("zhj"), QStringLiteral("100")}});

    Kv_Jxc::ResetPosting(2024, 3, false);

    // The zeros in dj and je were there before and stay; danjia and qian become empty, not zero.
    EXPECT_EQ(costs(QStringLiteral("J21"), QStringLiteral("LL1")), QStringList{QStringLiteral("0/0//")});
    EXPECT_EQ(header(QStringLiteral("J21"), QStringLiteral("LL1"), QStringLiteral("zhj")), QString());
    EXPECT_EQ(header(QStringLiteral("J21"), QStringLiteral("LL1"), QStringLiteral("gzbj")), QStringLiteral("False"));
    EXPECT_EQ(costs(QStringLiteral("J17"), QStringLiteral("XX1")), QStringList{QStringLiteral("0/80.00//")});
    EXPECT_EQ(header(QStringLiteral("J17"), QStringLiteral("XX1"), QStringLiteral("zhj")), QStringLiteral("8000.00"));
    // The third argument was false, so the carry-forward mark survives although the posting it
    // rests on is undone.
    EXPECT_EQ(header(QStringLiteral("J17"), QStringLiteral("XX1"), QStringLiteral("numJzcb")), QStringLiteral("2"));
    for (const char* other : {"LL2", "LL3"}) {
        EXPECT_EQ(header(QStringLiteral("J21"), QString::fromLatin1(other), QStringLiteral("gzbj")), QStringLiteral("True"));
        EXPECT_EQ(header(QStringLiteral("J21"), QString::fromLatin1(other), QStringLiteral("zhj")), QStringLiteral("100"));
    }
    EXPECT_EQ(costs(QStringLiteral("J21"), QStringLiteral("LL2")), QStringList{QStringLiteral("0/0/1/1.00")});
}

// The three lines differ in danjia: a text mark, a number, and nothing. Only the line with the
// mark loses dj and je, since those came from costing; the other two were priced when entered. The
// second line even keeps danjia and qian, which a J21 issue would lose.
TEST_F(ResetPostingTest, AMaterialReturnPricedByCostingLosesThePriceAndIsSummedAgain)
{
    document(QStringLiteral("J22"), QStringLiteral("TL1"), QStringLiteral("2024-3-9"), {{QStringLiteral("zhj"), QStringLiteral("4650")}});
    line(QStringLiteral("J22"), QStringLiteral("TL1"), {{QStringLiteral("dj"), QStringLiteral("11")}, {QStringLiteral("je"), QStringLiteral("22.00")},
                                                       {QStringLiteral("danjia"), QStringLiteral("PVQ")}});
    line(QStringLiteral("J22"), QStringLiteral("TL1"), {{QStringLiteral("dj"), QStringLiteral("8.1")}, {QStringLiteral("je"), QStringLiteral("24.30")},
                                                       {QStringLiteral("danjia"), QStringLiteral("8.1")}, {QStringLiteral("qian"), QStringLiteral("24.30")}});
    line(QStringLiteral("J22"), QStringLiteral("TL1"), {{QStringLiteral("dj"), QStringLiteral("0.1")}, {QStringLiteral("je"), QStringLiteral("0.20")}});

    Kv_Jxc::ResetPosting(2024, 3, false);

    // Only the priced line is emptied: the return is unposted before issue costs are cleared.
    EXPECT_EQ(costs(QStringLiteral("J22"), QStringLiteral("TL1")),
              QStringList({QStringLiteral("///0"), QStringLiteral("8.1/24.30/8.1/24.30"), QStringLiteral("0.1/0.20/0/0")}));
    // The total is added up again from the lines that still have an amount: 24.30 and 0.20 make
    // 24.50, stored in cents as 2450. Before the reset the emptied line's 22.00 made it 4650.
    EXPECT_EQ(header(QStringLiteral("J22"), QStringLiteral("TL1"), QStringLiteral("zhj")), QStringLiteral("2450"));
    EXPECT_EQ(header(QStringLiteral("J22"), QStringLiteral("TL1"), QStringLiteral("gzbj")), QStringLiteral("False"));
}

// The reset runs twice on the same book, first leaving the carry-forward alone and then undoing
// it. A voucher goes only if a carry-forward row of the year and month names it, so number 4,
// named by a row of 2023, has to survive both runs.
TEST_F(ResetPostingTest, TheCarryForwardStaysUnlessUndoneAndThenOnlyItsInventoryVouchersGo)
{
    carryForward(QStringLiteral("结转存货成本"), QStringLiteral("2024-03-31"), 5);
    carryForward(QStringLiteral("进销存销售成品"), QStringLiteral("2024-03-31"), 6);
    carryForward(QStringLiteral("结转存货成本"), QStringLiteral("2023-03-31"), 4); // another year's row
    voucher(5, QStringLiteral("进销存"));
    voucher(6, QStringLiteral("进销存"));
    voucher(4, QString()); // entered by hand under the number the other year's row names
    // pzh3 is the last voucher number used for March under this word. With vouchers 5 and 6
    // removed it has to fall back to 4, the highest one left, or the next voucher would leave a
    // gap.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [m4box] SET [pzh3]=6 WHERE [lb]='记'"));
    document(QStringLiteral("J21"), QStringLiteral("LL1"), QStringLiteral("2024-3-5"), {{QStringLiteral("numJzcb"), QStringLiteral("1")}});
    document(QStringLiteral("J17"), QStringLiteral("XX1"), QStringLiteral("2024-3-6"), {{QStringLiteral("numJzcb"), QStringLiteral("2")}});
    // J02 is the control: its numJzcb stays at 3, while J21 and J17 are cleared when the
    // carry-forward is undone.
    document(QStringLiteral("J02"), QStringLiteral("CG1"), QStringLiteral("2024-3-6"), {{QStringLiteral("numJzcb"), QStringLiteral("3")}});

    Kv_Jxc::ResetPosting(2024, 3, false);
    EXPECT_EQ(vouchers(), QStringList({QStringLiteral("4:"), QStringLiteral("5:进销存"), QStringLiteral("6:进销存")}));
    // All three rows share the number kv, the one of 2023 included. The second run empties pzh on
    // the two rows of March 2024, which leaves 4 as the only voucher number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM [jxcgczb] WHERE [dh]='kv' AND [pzh]<>''")).toInt(), 3);
    EXPECT_EQ(header(QStringLiteral("J21"), QStringLiteral("LL1"), QStringLiteral("numJzcb")), QStringLiteral("1"));

    Kv_Jxc::ResetPosting(2024, 3, true);
    EXPECT_EQ(vouchers(), QStringList{QStringLiteral("4:")});
    EXPECT_EQ(column(QStringLiteral("SELECT [pzh] FROM [jxcgczb] WHERE [dh]='kv' AND [pzh]<>''")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(header(QStringLiteral("J21"), QStringLiteral("LL1"), QStringLiteral("numJzcb")), QString());
    EXPECT_EQ(header(QStringLiteral("J17"), QStringLiteral("XX1"), QStringLiteral("numJzcb")), QString());
    EXPECT_EQ(header(QStringLiteral("J02"), QStringLiteral("CG1"), QStringLiteral("numJzcb")), QStringLiteral("3"));
    EXPECT_EQ(text(QStringLiteral("SELECT [pzh3] FROM [m4box] WHERE [lb]='记'")), QStringLiteral("4"));
}

} // namespace
