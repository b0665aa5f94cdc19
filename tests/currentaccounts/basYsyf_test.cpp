// The write-off store: settled totals and line states, the removal with a rewritten voucher, and the
// year-end rebuild that carries open write-off groups whole and drops settled ones.
#include "support/ScriptedDialogs.h"
#include "support/VoucherBook.h"

#include "core/mdlDAO.h"
#include "vouchers/store/basYsyf.h"

using vouchertest::VoucherBookTest;

namespace {

// The receivable account most tests post to. It is also fixed in total and state and is the
// default of settle, so a relation meant for another account has to name that account.
const QString kAccount = QStringLiteral("1122");

// Fixture around two tables: hexiao_guanxibiao holds the relations between pairs of lines,
// old_xpzk the lines carried over a year end. The helpers write rows straight into the tables, the
// tests call basYsyf and then read the tables or balances back.
class WriteOffTest : public VoucherBookTest {
protected:
    void SetUp() override
    {
        VoucherBookTest::SetUp();
        // Several tests compare the full content of these two tables without a WHERE clause, so a
        // row left in either would change their result.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM hexiao_guanxibiao"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM old_xpzk"));
        addAccount(kAccount, QStringLiteral("应收账款"), {},
                   {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}, {QStringLiteral("wlsx"), QStringLiteral("应收账款")}});
        // Current accounts are on and start in March 2024, so the May vouchers written below fall
        // after the start. Tests that need another start or the switch off set these values again.
        setSettings({{QStringLiteral("sfqywlgl"), true}, {QStringLiteral("wlqyn"), QStringLiteral("2024")},
                     {QStringLiteral("wlqyy"), QStringLiteral("3")}});
    }

    // Voucher "记" number n of May, one line on the receivable account; amounts in yuan.
    static void line(int number, const QString& debit, const QString& credit, const QVariantMap& extra = {})
    {
        // The default text goes in first and the extra columns after it. QVariantMap::insert
        // replaces the value of an equal key, so a test can supply its own fexp.
        QVariantMap row{{QStringLiteral("fexp"), QStringLiteral("第%1号").arg(number)}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        addLine(number, kAccount, debit, credit, row);
    }

    // A write-off of cents between line x and line y (numbers of May's "记" vouchers, line 1).
    static void settle(int x, int y, qint64 cents, const QString& account = kAccount)
    {
        // The amount is stored in cents as text, while voucher lines carry yuan: a line of 100.00
        // is fully covered by 10000. The voucher lines themselves need not exist for this insert,
        // and the tests of totals and states add none.
        testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                               {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pnumx"), QString::number(x)},
                                {QStringLiteral("pyearx"), QStringLiteral("2024")}, {QStringLiteral("pmonthx"), QStringLiteral("5")},
                                {QStringLiteral("pzflhx"), QStringLiteral("1")}, {QStringLiteral("pzzy"), QStringLiteral("记")},
                                {QStringLiteral("pnumy"), QString::number(y)}, {QStringLiteral("pyeary"), QStringLiteral("2024")},
                                {QStringLiteral("pmonthy"), QStringLiteral("5")}, {QStringLiteral("pzflhy"), QStringLiteral("1")},
                                {QStringLiteral("pzxyje"), QString::number(cents)}, {QStringLiteral("hexiaokjkm"), account}});
    }

    static QString total(int number)
    {
        return basYsyf::GetWrittenOffTotal(QStringLiteral("记"), QString::number(number), QStringLiteral("2024"),
                                           QStringLiteral("5"), QStringLiteral("1"), kAccount);
    }

    static QString state(int number, const QString& debit, const QString& credit, QString& restDebit, QString& restCredit)
    {
        // Takes a full date where total takes year and month; the relations hold no day, so the
        // 10th has no counterpart in them. The return value is the settled mark, and what is still
        // open comes back through the two reference parameters, in cents.
        return basYsyf::GetLineWriteOffState(kAccount, QStringLiteral("记"), QString::number(number), QStringLiteral("2024-5-10"),
                                             QStringLiteral("1"), debit, credit, restDebit, restCredit);
    }

    // Answers for message boxes are queued here. GoogleTest builds a new fixture object for each
    // test, so nothing queued in one test reaches the next.
    testsupport::ScriptedDialogs boxes;
};

TEST_F(WriteOffTest, ALineSettledByItselfCountsOnce)
{
    // The same line stands on both sides of this relation. It has to add 5000 once: with the 3000
    // below the total is 8000, while counting each side separately would give 13000.
    settle(1, 1, 5000);
    settle(1, 2, 3000);
    EXPECT_EQ(total(1), QStringLiteral("8000"));
    // The call in total also leaves its result in this shared variable, so the value belongs to
    // the most recent query and has to be read before another one.
    EXPECT_EQ(basYsyf::WrittenOffTotal, QStringLiteral("8000"));
    QString d, c;
    // A debit of 8000 against 8000 written off leaves exactly 0, which is what earns the "*" mark.
    EXPECT_EQ(state(1, QStringLiteral("8000"), {}, d, c), QStringLiteral("*"));
    EXPECT_EQ(d, QStringLiteral("0"));
}

TEST_F(WriteOffTest, PartialWriteOffsLeaveTheSignedRemainder)
{
    settle(1, 2, 1000);
    settle(1, 3, 2000);
    settle(4, 1, 500);
    settle(1, 5, 700, QStringLiteral("2202")); // another account's relation does not count
    QString d, c;
    // For a negative debit the write-off moves the amount towards zero: -5000 and 3500 leave
    // -1500. The line is still open, so the mark is empty.
    EXPECT_EQ(state(1, QStringLiteral("-5000"), {}, d, c), QString());
    EXPECT_EQ(d, QStringLiteral("-1500"));
    // A side passed in empty comes back empty and not as "0", so a caller can still tell which
    // side the line is on.
    EXPECT_EQ(c, QString());
    // The same relations measured against a credit of 3500 match it exactly, so this time the line
    // counts as settled.
    EXPECT_EQ(state(1, {}, QStringLiteral("3500"), d, c), QStringLiteral("*"));
    EXPECT_EQ(c, QStringLiteral("0"));
}

TEST_F(WriteOffTest, ALineWithoutRelationsKeepsItsAmounts)
{
    QString d, c;
    // With nothing written off, the rest equals the amount passed in and no mark is set.
    EXPECT_EQ(state(9, QStringLiteral("1200"), {}, d, c), QString());
    EXPECT_EQ(d, QStringLiteral("1200"));
}

TEST_F(WriteOffTest, DeletingAVouchersWriteOffsTakesBothSidesOfEveryAccount)
{
    // Voucher 1 is the x side of the first relation and the y side of the second, which belongs to
    // another account. The third does not touch it and has to survive.
    settle(1, 2, 100);
    settle(3, 1, 100, QStringLiteral("2202"));
    settle(3, 4, 100);
    // The order here is number, word, month, year, whereas GetWrittenOffTotal takes word, number,
    // year, month. Each argument is a string, so a mix-up would compile and simply match no row.
    basYsyf::DeleteWriteOffsOfVoucher(QStringLiteral("1"), QStringLiteral("记"), QStringLiteral("5"), QStringLiteral("2024"));
    EXPECT_EQ(column(QStringLiteral("SELECT pnumx & '-' & pnumy FROM hexiao_guanxibiao")), QStringList{QStringLiteral("3-4")});
}

TEST_F(WriteOffTest, YearEndPurgesSettledGroupsAndCarriesOpenGroupsWhole)
{
    // group 1: 100 against 100, settled; group 2: 100 against 60, the debit still open
    line(1, QStringLiteral("100.00"), {});
    line(2, {}, QStringLiteral("100.00"));
    // The long text and the extra column are there for the checks at the end: carrying a line must
    // neither shorten its text nor drop a column.
    line(3, QStringLiteral("100.00"), {}, {{QStringLiteral("pUserItem"), QStringLiteral("合同A")},
                                           {QStringLiteral("fexp"), QString(120, QChar(u'摘'))}});
    line(4, {}, QStringLiteral("60.00"));
    // Since no relation leads to this line, the rebuild has to find it from the vouchers
    // themselves.
    line(5, QStringLiteral("40.00"), {}); // open, no relation
    settle(1, 2, 10000);
    settle(3, 4, 6000);
    basYsyf::RebuildWriteOffs();
    // The voucher number is text, so Val sorts it by value; as plain text "10" would come before
    // "9".
    EXPECT_EQ(column(QStringLiteral("SELECT fnum FROM old_xpzk ORDER BY Val(fnum)")),
              (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    // The relation 1-2 has to go together with its two lines, or it would point at lines that are
    // no longer carried.
    EXPECT_EQ(column(QStringLiteral("SELECT pnumx & '-' & pnumy FROM hexiao_guanxibiao")), QStringList{QStringLiteral("3-4")});
    // a carried line keeps every column it had
    EXPECT_EQ(text(QStringLiteral("SELECT pUserItem FROM old_xpzk WHERE fnum = '3'")), QStringLiteral("合同A"));
    EXPECT_EQ(text(QStringLiteral("SELECT fexp FROM old_xpzk WHERE fnum = '3'")), QString(120, QChar(u'摘')));
}

TEST_F(WriteOffTest, YearEndSettlesAFullyWrittenOffOpeningAndKeepsAPartOne)
{
    addAccount(QStringLiteral("1123"), QStringLiteral("预付账款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    // The openings are chosen so that one is used up and the other is not: 50.00 against 50.00
    // leaves nothing, 80.00 against 30.00 leaves 50.00 open.
    setBalance(kAccount, {{QStringLiteral("wlqcs"), QStringLiteral("50.00")}});
    setBalance(QStringLiteral("1123"), {{QStringLiteral("wlqcs"), QStringLiteral("80.00")}});
    line(1, {}, QStringLiteral("50.00"));
    addLine(2, QStringLiteral("1123"), {}, QStringLiteral("30.00"), {{QStringLiteral("fexp"), QStringLiteral("付")}});
    // An opening has no voucher, so its x side carries fixed values: word "0", number "0", year
    // 1980, month 1, line "0". The y side is the real May voucher. settle cannot write this row
    // because it puts "记" and 2024 on both sides.
    for (const auto& [account, number, cents] : {std::tuple{kAccount, 1, 5000}, std::tuple{QStringLiteral("1123"), 2, 3000}})
        testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                               {{QStringLiteral("pzzx"), QStringLiteral("0")}, {QStringLiteral("pnumx"), QStringLiteral("0")},
                                {QStringLiteral("pyearx"), QStringLiteral("1980")}, {QStringLiteral("pmonthx"), QStringLiteral("1")},
                                {QStringLiteral("pzflhx"), QStringLiteral("0")}, {QStringLiteral("pzzy"), QStringLiteral("记")},
                                {QStringLiteral("pnumy"), QString::number(number)}, {QStringLiteral("pyeary"), QStringLiteral("2024")},
                                {QStringLiteral("pmonthy"), QStringLiteral("5")}, {QStringLiteral("pzflhy"), QStringLiteral("1")},
                                {QStringLiteral("pzxyje"), QString::number(cents)}, {QStringLiteral("hexiaokjkm"), account}});
    basYsyf::RebuildWriteOffs();
    EXPECT_EQ(balance(kAccount, QStringLiteral("wlqcs")), QStringLiteral("0"));
    // The part-settled opening stays at its full 80.00 and is not cut to 50.00, because its
    // relation over 3000 cents is kept as well. Reducing the opening too would count the same
    // 30.00 twice.
    EXPECT_EQ(balance(QStringLiteral("1123"), QStringLiteral("wlqcs")), QStringLiteral("80.00"));
    // the part-settled opening's partner is carried with its relation
    EXPECT_EQ(column(QStringLiteral("SELECT facctid1 FROM old_xpzk")), QStringList{QStringLiteral("1123")});
    EXPECT_EQ(column(QStringLiteral("SELECT hexiaokjkm FROM hexiao_guanxibiao")), QStringList{QStringLiteral("1123")});
}

// Lines carried from 2023 belong to an account that has no line in 2024: the open group stays whole
// with its relation, and a group settled since then goes.
TEST_F(WriteOffTest, YearEndKeepsOpenLinesOfEarlierYearsOfAnAccountQuietThisYear)
{
    // The start moves back to January 2023 so that the June and September lines of that year lie
    // after it.
    setSettings({{QStringLiteral("wlqyn"), QStringLiteral("2023")}, {QStringLiteral("wlqyy"), QStringLiteral("1")}});
    addAccount(QStringLiteral("1123"), QStringLiteral("预付账款"), {}, {{QStringLiteral("kmxz"), QStringLiteral("往来科目")}});
    // Writes directly into the table of carried lines, as an earlier year end would have left
    // them; addLine is for vouchers of the current year.
    const auto oldLine = [](int number, int month, const QString& debit, const QString& credit) {
        testsupport::InsertRow(QStringLiteral("old_xpzk"),
                               {{QStringLiteral("fdate"), QDateTime(QDate(2023, month, 8), QTime(0, 0))},
                                {QStringLiteral("ue"), QString::number(month)}, {QStringLiteral("fgroup"), QStringLiteral("记")},
                                {QStringLiteral("fnum"), QString::number(number)}, {QStringLiteral("fcash"), QStringLiteral("1")},
                                {QStringLiteral("facctid"), QStringLiteral("1123")}, {QStringLiteral("facctid1"), QStringLiteral("1123")},
                                {QStringLiteral("fdebit"), debit}, {QStringLiteral("fcredit"), credit}});
    };
    // Counterpart of settle for 2023, with a chosen month and account 1123. Both sides share that
    // month, so it must match the month given to oldLine.
    const auto relation = [](int x, int y, int month, qint64 cents) {
        testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"),
                               {{QStringLiteral("pzzx"), QStringLiteral("记")}, {QStringLiteral("pnumx"), QString::number(x)},
                                {QStringLiteral("pyearx"), QStringLiteral("2023")}, {QStringLiteral("pmonthx"), QString::number(month)},
                                {QStringLiteral("pzflhx"), QStringLiteral("1")}, {QStringLiteral("pzzy"), QStringLiteral("记")},
                                {QStringLiteral("pnumy"), QString::number(y)}, {QStringLiteral("pyeary"), QStringLiteral("2023")},
                                {QStringLiteral("pmonthy"), QString::number(month)}, {QStringLiteral("pzflhy"), QStringLiteral("1")},
                                {QStringLiteral("pzxyje"), QString::number(cents)}, {QStringLiteral("hexiaokjkm"), QStringLiteral("1123")}});
    };
    oldLine(11, 6, QStringLiteral("500.00"), {});
    oldLine(12, 6, {}, QStringLiteral("200.00"));
    relation(11, 12, 6, 20000); // 300.00 still open
    oldLine(21, 9, QStringLiteral("80.00"), {});
    oldLine(22, 9, {}, QStringLiteral("80.00"));
    relation(21, 22, 9, 8000); // settled during 2024
    // This is the one voucher line of 2024, and it is on 1122. A rebuild that visited just the
    // accounts with lines this year would miss 1123 and lose its open group.
    line(1, QStringLiteral("100.00"), {}); // the receivable moves this year, open
    basYsyf::RebuildWriteOffs();
    // Each line is read as account:number:debit/credit. The side without an amount adds nothing
    // around the slash, so 11 shows "500.00/" and 12 shows "/200.00".
    EXPECT_EQ(column(QStringLiteral("SELECT facctid1 & ':' & fnum & ':' & fdebit & '/' & fcredit FROM old_xpzk ORDER BY facctid1, Val(fnum)")),
              (QStringList{QStringLiteral("1122:1:100.00/"), QStringLiteral("1123:11:500.00/"), QStringLiteral("1123:12:/200.00")}));
    // The amount of the kept relation must still be the original 20000, since both lines are
    // carried with their full amounts.
    EXPECT_EQ(column(QStringLiteral("SELECT pnumx & '-' & pnumy & ':' & pzxyje FROM hexiao_guanxibiao")),
              QStringList{QStringLiteral("11-12:20000")});
}

TEST_F(WriteOffTest, YearEndDoesNothingWithCurrentAccountsOff)
{
    setSettings({{QStringLiteral("sfqywlgl"), false}});
    line(1, QStringLiteral("100.00"), {});
    testsupport::InsertRow(QStringLiteral("old_xpzk"), {{QStringLiteral("fnum"), QStringLiteral("88")}});
    basYsyf::RebuildWriteOffs();
    EXPECT_EQ(column(QStringLiteral("SELECT fnum FROM old_xpzk")), QStringList{QStringLiteral("88")});
}

TEST_F(WriteOffTest, ClosingTheMonthBeforeTheStartRefreshesChangedOpenings)
{
    // With a start in June the month before it is May, whose balance is the column z5.
    setSettings({{QStringLiteral("wlqyy"), QStringLiteral("6")}});
    // The stored opening of 10.00 differs from May's 25.00, which is the change the refresh has to
    // notice.
    setBalance(kAccount, {{QStringLiteral("wlqcs"), QStringLiteral("10.00")}, {QStringLiteral("z5"), QStringLiteral("25.00")}});
    // A relation of the old opening, recognised by "0" as word and number. It was made against an
    // amount that no longer holds, so it has to go, while the relation between vouchers 1 and 2
    // below must remain.
    testsupport::InsertRow(QStringLiteral("hexiao_guanxibiao"), {{QStringLiteral("pzzx"), QStringLiteral("0")}, {QStringLiteral("pnumx"), QStringLiteral("0")},
                                                                 {QStringLiteral("hexiaokjkm"), kAccount}});
    settle(1, 2, 100);
    basYsyf::RefreshOpeningWriteOffs();
    EXPECT_EQ(balance(kAccount, QStringLiteral("wlqcs")), QStringLiteral("25.00"));
    EXPECT_EQ(column(QStringLiteral("SELECT pnumx FROM hexiao_guanxibiao")), QStringList{QStringLiteral("1")});
    // another year's start changes nothing
    setSettings({{QStringLiteral("wlqyn"), QStringLiteral("2025")}});
    // The balance differs from the opening again, so an opening that stays at 25.00 shows that the
    // year of the start was checked.
    setBalance(kAccount, {{QStringLiteral("z5"), QStringLiteral("99.00")}});
    basYsyf::RefreshOpeningWriteOffs();
    EXPECT_EQ(balance(kAccount, QStringLiteral("wlqcs")), QStringLiteral("25.00"));
}

TEST_F(WriteOffTest, DecemberAsksAboutBadDebtsUntilThisYearsProvisionExists)
{
    // A provision from 2023 is present from the outset, so a check that ignored the year would not
    // ask at all.
    testsupport::InsertRow(QStringLiteral("zhanghzb"), {{QStringLiteral("diffent"), QStringLiteral("D")}, {QStringLiteral("l3"), QStringLiteral("2023")}});
    // The answer has to be queued before the call that opens the box. The text is a pattern
    // anchored at both ends, and answering No must lead to Stop.
    boxes.expectMsgBox(QStringLiteral("^你还没有计提坏账准备,是否继续结账？ $"), dialogs::vbNo);
    EXPECT_EQ(basYsyf::CheckBadDebtBeforeClosing(), basYsyf::BadDebtAnswer::Stop);
    // The row for 2024 joins that of 2023. No further box is queued, and the result must now say
    // that no question was put.
    testsupport::InsertRow(QStringLiteral("zhanghzb"), {{QStringLiteral("diffent"), QStringLiteral("D")}, {QStringLiteral("l3"), QStringLiteral("2024")}});
    EXPECT_EQ(basYsyf::CheckBadDebtBeforeClosing(), basYsyf::BadDebtAnswer::NothingAsked);
}

} // namespace
