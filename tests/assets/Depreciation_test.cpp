// The four depreciation methods and the month's run with its FD voucher.
#include "AssetBook.h"

#include "assets/AssetOpeners.h"
#include "assets/FA_jtzj.h"
#include "assets/store/DepreciationRun.h"
#include "assets/store/DepreciationMethods.h"
#include "bookadmin/store/YearEndCarryForward.h"
#include "ledger/store/mdlAccount.h"
#include "periodend/store/AssetRoll.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vbExact.h"
#include "support/ArgMarkers.h"
#include "support/OtherClient.h"
#include "vouchers/store/AssetPosting.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using DepreciationMethods::Inputs;

// The short literals of the table become exact cents or exact numbers here, before a method sees
// them. W stays a variant because "not entered" is a case of its own: its default is a null
// variant, which the workload case expects to give 0.00.
Inputs inputs(double B, double R, int N, int S, const QVariant& W = {}, double T = 0, double V = 0, double A = 0)
{
    Inputs in;
    in.B = vb::Cents::fromDouble(B), in.R = vb::Cents::fromDouble(R), in.N = N, in.S = S, in.W = W;
    in.T = vb::Exact::fromDouble(T), in.V = vb::Cents::fromDouble(V), in.A = vb::Cents::fromDouble(A);
    return in;
}

// A result without a rate reads "none" and so differs from a rate of zero, which reads "0.00%".
// The rate is rounded to two decimals: 190 / 12,000 gives 1.58%.
QString rateText(const DepreciationMethods::Result& r)
{
    return r.rate ? vb::Format(*r.rate, QStringLiteral("###0.00")) + u'%' : QStringLiteral("none");
}

// Each row gives one method its inputs and the amount and rate expected, so a new edge case needs
// one more row. Missing life or missing work must give zero rather than a division by zero.
TEST(DepreciationMethodsTest, AmountsAndRatesOfTheFourMethods)
{
    struct Case {
        const char* name;
        DepreciationMethods::Result (*method)(const Inputs&);
        Inputs in;
        const char* amount;
        const char* rate;
    };
    // Worked from the rows: straight line (12,000 − 600) / 60 = 190.00; years' digits 15,000 ×
    // 5/15 / 12 = 416.67 in year 1 and 15,000 × 1/15 / 12 = 83.33 in year 5. A life of 30 months
    // counts as 3 years with digits 6: 6,000 × 1/6 is spread over the 6 months left, 166.67, while
    // the rate remains 1/6 / 12 = 1.39%. A life of 66 months counts as 6 years, so month 42 in
    // year 4 takes 10,000 × (2/3)³ × 2/6 / 12 = 82.30.
    const Case cases[] = {
        {"straight line", DepreciationMethods::StraightLineAmount, inputs(12000, 600, 60, 7), "190.00", "1.58%"},
        {"straight line without life", DepreciationMethods::StraightLineAmount, inputs(12000, 600, 0, 7), "0.00", "0.00%"},
        {"workload", DepreciationMethods::WorkloadAmount, inputs(10000, 0, 0, 1, QStringLiteral("120"), 1000, 10000), "1200.00", "12.00%"},
        {"workload not entered", DepreciationMethods::WorkloadAmount, inputs(10000, 0, 0, 1, QVariant(), 1000, 10000), "0.00", "0.00%"},
        {"years' digits, year 1", DepreciationMethods::SumOfYearsAmount, inputs(15000, 0, 60, 5), "416.67", "2.78%"},
        {"years' digits, year 5", DepreciationMethods::SumOfYearsAmount, inputs(15000, 0, 60, 50), "83.33", "0.56%"},
        {"years' digits, part last year", DepreciationMethods::SumOfYearsAmount, inputs(6000, 0, 30, 26), "166.67", "1.39%"},
        {"declining, short life", DepreciationMethods::DecliningBalanceAmount, inputs(2400, 0, 24, 3), "100.00", "none"},
        {"declining, year 1", DepreciationMethods::DecliningBalanceAmount, inputs(10000, 0, 60, 3), "333.33", "3.33%"},
        {"declining, last two years", DepreciationMethods::DecliningBalanceAmount, inputs(10000, 400, 60, 40, {}, 0, 0, 7000), "108.33", "3.33%"},
        // The equal share is cut to the cent: 1,760.04 / 24 = 73.335.
        {"declining, last two years, half cent", DepreciationMethods::DecliningBalanceAmount, inputs(10000, 400, 60, 37, {}, 0, 0, 7839.96), "73.33", "3.33%"},
        // A life of 66 months ends in a part year: its last 24 months begin in month 43, not in year 5.
        {"declining, part year, last 24 months", DepreciationMethods::DecliningBalanceAmount, inputs(10000, 400, 66, 43, {}, 0, 0, 8000), "66.66", "2.78%"},
        {"declining, part year, before them", DepreciationMethods::DecliningBalanceAmount, inputs(10000, 400, 66, 42), "82.30", "2.78%"},
    };
    for (const Case& c : cases) {
        const auto r = c.method(c.in);
        EXPECT_EQ(r.amount.toText(), QString::fromUtf8(c.amount)) << c.name;
        EXPECT_EQ(rateText(r), QString::fromUtf8(c.rate)) << c.name;
    }
}

// The month's amount of exact fractions rounded once, half away from zero: numerator and denominator
// in cents, as a bookkeeper would work them out on paper.
__int128 halfAway(__int128 num, __int128 den)
{
    // C++ division cuts toward zero and gives the remainder the sign of the numerator, so the
    // rounding works on magnitudes and the sign is put back at the end.
    const bool negative = (num < 0) != (den < 0);
    num = num < 0 ? -num : num;
    den = den < 0 ? -den : den;
    __int128 cents = num / den;
    // Twice the remainder against the denominator finds the half without fractions: 94968195 / 30
    // leaves 15, and 2 × 15 reaches 30, so 3165606 becomes 3165607.
    if (2 * (num % den) >= den)
        ++cents;
    return negative ? -cents : cents;
}

// The numerator may be a long product and stays in 128 bits; the quotient alone is narrowed, so it
// must fit into 64 bits of cents.
QString halfAwayCents(__int128 num, __int128 den) { return vb::Cents::fromCents(qint64(halfAway(num, den))).toText(); }

// Amounts come in as text so that no binary floating point lies between the literal and the cents.
Inputs card(const char* B, const char* R, int N, int S, const char* A = "0")
{
    Inputs in;
    in.B = vb::Cents::parse(QString::fromLatin1(B)), in.R = vb::Cents::parse(QString::fromLatin1(R));
    // V copies B, which the line above has to set first.
    in.N = N, in.S = S, in.A = vb::Cents::parse(QString::fromLatin1(A)), in.V = in.B;
    return in;
}

// Reuses card() with a life of zero, since this method counts work and not months. W is passed as
// text, the way an entered value arrives, and T must be a readable number because the parse result
// is dereferenced unchecked.
Inputs workloadCard(const char* B, const char* W, const char* T)
{
    Inputs in = card(B, "0", 0, 1);
    in.W = QString::fromLatin1(W);
    in.T = *vb::Exact::parse(QString::fromLatin1(T));
    return in;
}

// From 6 to 13 integer digits and on half cents, each method against the fraction it stands for.
TEST(DepreciationMethodsTest, EveryMethodIsExactAtEverySizeACardHolds)
{
    using namespace DepreciationMethods;
    // Held in cents as a 128-bit number, so that the expected fractions can multiply it before
    // they divide.
    const __int128 base13 = 987654321098765; // 9,876,543,210,987.65
    // The expected value is a fraction worked out apart from the method under test. For year 2 of
    // five it is 4/15 of the base over 12 months; for year 3 of ten in declining balance, 8/10 ×
    // 8/10 of the base at 2/10 a year, written as 2 × 8 × 8 / (12 × 1000).
    const struct {
        const char* name;
        Result (*method)(const Inputs&);
        Inputs in;
        QString exact;
    } cases[] = {
        {"straight line, 13 digits", StraightLineAmount, card("8812926592598.09", "0", 84, 3), halfAwayCents(881292659259809, 84)},
        {"straight line, half cent", StraightLineAmount, card("1234567890123.45", "0", 2, 1), halfAwayCents(123456789012345, 2)},
        {"straight line, 6 digits", StraightLineAmount, card("123456.78", "1234.56", 7, 1), halfAwayCents(12345678 - 123456, 7)},
        {"workload, 13 digits", WorkloadAmount, workloadCard("9876543210987.65", "333", "1000"), halfAwayCents(base13 * 333, 1000)},
        {"workload, half cent", WorkloadAmount, workloadCard("1000000.01", "1.5", "3"), halfAwayCents(__int128(100000001) * 15, 30)},
        // 5 years, the last a part year of 2 months: what years 1–4 left (1/15 of the base) over 2 months
        {"years' digits, part last year, half cent", SumOfYearsAmount, card("949681.95", "0", 50, 49), halfAwayCents(94968195, 30)},
        {"years' digits, 13 digits, year 2", SumOfYearsAmount, card("9876543210987.65", "0", 60, 13), halfAwayCents(base13 * 4, 15 * 12)},
        {"years' digits, 10 digits, part last year", SumOfYearsAmount, card("1234567890.12", "0.01", 30, 25),
         halfAwayCents((123456789012 - 1) * (6 - 5), 6 * 6)},
        {"declining, 13 digits, year 3", DecliningBalanceAmount, card("9876543210987.65", "0", 120, 30),
         halfAwayCents(base13 * 2 * 8 * 8, 12 * 1000)},
        {"declining, 8 digits, year 2, with an earlier base", DecliningBalanceAmount, card("12345678.91", "0", 60, 14, "1000000.01"),
         halfAwayCents(__int128(1234567891 - 100000001) * 2 * 3, 12 * 25)},
        {"declining, short life, half cent", DecliningBalanceAmount, card("2400.13", "0.01", 24, 3), halfAwayCents(240012, 24)},
        // 50 years, year 46: (24/25)^45 leaves 128 bits; (B · (24/25)^45 · 2/600) worked out by hand
        {"declining, 13 digits, a life past the exact powers", DecliningBalanceAmount, card("9876543210987.65", "0", 600, 541),
         QStringLiteral("5244320198.56")},
    };
    // A failing row reports its name and the loop goes on, so one run shows every size and method
    // that is off.
    for (const auto& c : cases)
        EXPECT_EQ(c.method(c.in).amount.toText(), c.exact) << c.name;
}

class DepreciationRunTest : public assettest::AssetBookTest {
protected:
    // One text per line: word and number, line, account, debit, credit, module, summary and item
    // class. The empty side leaves two slashes together, as in 转1/1/660201/285.00//FD. All rows of
    // xpzk are read, so a stray line of another module would show as well.
    static QStringList voucher()
    {
        return column(QStringLiteral("SELECT fgroup & fnum & '/' & fcash & '/' & facctid1 & '/' & fdebit & '/' & fcredit & '/' "
                                     "& fmodule & '/' & fexp & '/' & fclsname1 FROM xpzk ORDER BY Val(fcash)"));
    }

    // Whatever the outcome, the run's message comes once its transaction has ended: a box read inside
    // it would hold every other operator of a server book.
    DepreciationRun::Outcome run(const QString& word = QStringLiteral("转"))
    {
        // Every test but the cancelling one and those of the wizard and the opener starts the run
        // here, so the transaction check below covers their message boxes too.
        DepreciationRun::Options options;
        options.word = word;
        const DepreciationRun::Outcome outcome = DepreciationRun().Run(options);
        // The recorder keeps the boxes of the whole test, so a later run checks the earlier ones
        // again, which does no harm.
        for (const testsupport::RecordedBox& box : env.dialogs().recorded())
            EXPECT_FALSE(box.insideTransaction) << box.text.toStdString();
        return outcome;
    }
};

// A1 gives (12,000.00 − 600.00) / 60 = 190.00 and A2, with 120 months, 95.00. Both go to 660201,
// so the voucher has one debit of 285.00 and one credit on 1602.
TEST_F(DepreciationRunTest, AssetsOnOneExpenseAccountGiveOneDebitLineAndTheCredit)
{
    addAsset(QStringLiteral("A1"));
    addAsset(QStringLiteral("A2"), {{"qcjtzjue", "120"}, {"jtzjue", "120"}});
    addAsset(QStringLiteral("NEW"), {{"qczjff", QString()}}); // entered this month: not yet depreciated
    env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证，凭证字号为：转字第1号。$"), dialogs::vbOK);

    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);

    EXPECT_EQ(voucher(), (QStringList{QStringLiteral("转1/1/660201/285.00//FD/结转折旧费用/(无)"),
                                      QStringLiteral("转1/2/1602//285.00/FD/结转折旧费用/(无)")}));
    EXPECT_EQ(card(QStringLiteral("A1"), QStringLiteral("jtzje")), QStringLiteral("190.00"));
    EXPECT_EQ(card(QStringLiteral("A1"), QStringLiteral("uezjl")), QStringLiteral("1.58%"));
    // The card without an opening method is skipped and not charged with zero: its month's amount
    // stays null.
    EXPECT_EQ(card(QStringLiteral("NEW"), QStringLiteral("jtzje")), QStringLiteral("<null>"));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("1"));
    // The voucher lines take the home currency code kept in the settings row, so the expectation
    // reads it from there.
    EXPECT_EQ(text(QStringLiteral("SELECT DISTINCT fcyid FROM xpzk")), text(QStringLiteral("SELECT bbdm FROM qpls")));
    EXPECT_EQ(text(QStringLiteral("SELECT DISTINCT fperiod FROM xpzk")), QStringLiteral("202405"));
}

// The run stores each card's month exactly and books their sum: a sum-of-years card in month 49 of
// its 50, a straight-line and a workload card on half cents.
TEST_F(DepreciationRunTest, EachCardsMonthIsExactAndTheVoucherTheirSum)
{
    // From April 2020 to May 2024 are 49 months. That is the first of the two months of the part
    // year, which takes 1/15 of the base over 2 months: 949,681.95 / 30 = 31,656.065, stored as
    // 31,656.07.
    addAsset(QStringLiteral("SY"), {{"zjff", "年数总和法"}, {"qczjff", "年数总和法"}, {"qcinhertyz", "949681.95"}, {"qcyjjcz", "0"},
                                    {"qcjtzjue", "50"}, {"jtzjue", "50"}, {"jingzhi", "949681.95"}, {"yjjcz", "0"},
                                    {"benweibi", "949681.95"}, {"changerq", "2020-04-30"}});
    // 1,234,567.89 / 6 = 205,761.315, which must become 205,761.32.
    addAsset(QStringLiteral("SL"), {{"qcinhertyz", "1234567.89"}, {"qcyjjcz", "0"}, {"qcjtzjue", "6"}, {"jingzhi", "1234567.89"},
                                    {"yjjcz", "0"}, {"benweibi", "1234567.89"}});
    // 1,000,000.01 × 1.5 / 3 = 500,000.005, again a half cent that goes up.
    addAsset(QStringLiteral("WL"), {{"zjff", "工作量法"}, {"qczjff", "工作量法"}, {"qcinhertyz", "1000000.01"}, {"qcyjjcz", "0"},
                                    {"uegzl", "1.5"}, {"changegzl", "3"}, {"sygzl", "10"}, {"jingzhi", "1000000.01"},
                                    {"yjjcz", "0"}, {"benweibi", "1000000.01"}});
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);

    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);

    // Each card is rounded by itself and the rounded amounts are added: 31,656.07 + 205,761.32 +
    // 500,000.01 = 737,417.40. Rounding the exact sum 737,417.385 once would give 737,417.39 and
    // leave the voucher a cent away from the cards.
    const __int128 sy = halfAway(94968195, 30), sl = halfAway(123456789, 6), wl = halfAway(__int128(100000001) * 15, 30);
    EXPECT_EQ(card(QStringLiteral("SY"), QStringLiteral("jtzje")), halfAwayCents(sy, 1));
    EXPECT_EQ(card(QStringLiteral("SL"), QStringLiteral("jtzje")), halfAwayCents(sl, 1));
    EXPECT_EQ(card(QStringLiteral("WL"), QStringLiteral("jtzje")), halfAwayCents(wl, 1));
    const QString total = halfAwayCents(sy + sl + wl, 1);
    EXPECT_EQ(voucher(), (QStringList{QStringLiteral("转1/1/660201/") + total + QStringLiteral("//FD/结转折旧费用/(无)"),
                                      QStringLiteral("转1/2/1602//") + total + QStringLiteral("/FD/结转折旧费用/(无)")}));
}

// The word's counter stands at 6, so this voucher gets 7, and the counter is stored as 7
// afterwards.
TEST_F(DepreciationRunTest, TheNextNumberFollowsTheWordsCounterAndItemAccountsKeepOneLinePerItem)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = '6' WHERE lb = '转'"));
    // Each department needs both its row in bumen and a detail account below 5101, since the run
    // books to 5101-01 and 5101-02.
    for (const auto& [code, name] : {std::pair{"01", "一车间"}, std::pair{"02", "二车间"}}) {
        testsupport::InsertRow(QStringLiteral("bumen"), {{"bmdm", code}, {"bmmc", name}});
        addSubAccount(QStringLiteral("5101"), QStringLiteral("制造费用"), QString::fromLatin1(code), QString::fromUtf8(name),
                      QStringLiteral("部门"));
    }
    // The cards name the parent account and the item class; the item in zjid picks the detail
    // account.
    const QVariantMap onItems{{"kmdm", "5101"}, {"zjhskm", "部门"}};
    QVariantMap first = onItems, second = onItems;
    first.insert({{"zjid", "01"}, {"zjkmname", "一车间"}});
    second.insert({{"zjid", "02"}, {"zjkmname", "二车间"}});
    addAsset(QStringLiteral("B1"), first);
    addAsset(QStringLiteral("B2"), second);
    addAsset(QStringLiteral("B3"), first);
    env.dialogs().expectMsgBox(QStringLiteral("转字第7号。$"), dialogs::vbOK);

    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);

    // B1 and B3 share department 01 and one line of 2 × 190.00 = 380.00, although B2 was entered
    // between them. The credit side is a single line of 570.00 for all three.
    EXPECT_EQ(voucher(), (QStringList{QStringLiteral("转7/1/5101-01/380.00//FD/结转折旧费用/部门"),
                                      QStringLiteral("转7/2/5101-02/190.00//FD/结转折旧费用/部门"),
                                      QStringLiteral("转7/3/1602//570.00/FD/结转折旧费用/(无)")}));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("7"));
}

// The charge may not push the net value below the residual of 600.00. END has 750.00 − 600.00 =
// 150.00 left for its last month, and LOW is cut from 190.00 to 700.00 − 600.00 = 100.00.
TEST_F(DepreciationRunTest, TheLastMonthChargesDownToTheResidualValueAndFinishesTheAsset)
{
    // 4 months since the change, the 4th and last month of its life; 150.00 left above the residual.
    addAsset(QStringLiteral("END"), {{"qcjtzjue", "4"}, {"jtzjue", "4"}, {"jingzhi", "750.00"}});
    addAsset(QStringLiteral("LOW"), {{"jingzhi", "700.00"}}); // 190.00 would go below the residual value
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);

    run();

    EXPECT_EQ(card(QStringLiteral("END"), QStringLiteral("jtzje")), QStringLiteral("150.00"));
    // The end date is the book's closing day in the current month. The day comes from the settings
    // and is padded to two digits to match the stored form.
    EXPECT_EQ(card(QStringLiteral("END"), QStringLiteral("gdzcbf")), QStringLiteral("2024-05-%1").arg(text(QStringLiteral("SELECT ri FROM qpls")).toInt(), 2, 10, QChar(u'0')));
    EXPECT_EQ(card(QStringLiteral("LOW"), QStringLiteral("jtzje")), QStringLiteral("100.00"));
    // The voucher books the reduced charges, 150.00 + 100.00.
    EXPECT_EQ(voucher().first(), QStringLiteral("转1/1/660201/250.00//FD/结转折旧费用/(无)"));
}

// A workload card entered on the opening sheet keeps no date of its depreciation base: its formula
// counts work, and the run charges it beside the cards that count months.
TEST_F(DepreciationRunTest, AWorkloadCardWithoutADateOfItsBaseIsDepreciatedByItsWork)
{
    // A date column can be null or hold an empty text, and both have to count as "no date".
    const struct {
        const char* name;
        QVariant changerq;
    } cases[] = {{"never written", QVariant()}, {"written empty", QStringLiteral("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same book, so cards, voucher and counter are set back; otherwise the
        // second pass would meet the first one's voucher and number.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc5"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = Null"));
        addAsset(QStringLiteral("A1"));
        // Besides the date, the card has no life in months at all. Its charge comes from the work:
        // 10,000.00 × 120 / 1,000 = 1,200.00.
        addAsset(QStringLiteral("W1"), {{"zjff", "工作量法"}, {"qczjff", "工作量法"}, {"qcinhertyz", "10000.00"}, {"qcyjjcz", "0.00"},
                                        {"jingzhi", "10000.00"}, {"yjjcz", "0.00"}, {"benweibi", "10000.00"},
                                        {"qcjtzjue", QVariant()}, {"jtzjue", QVariant()}, {"changerq", c.changerq},
                                        {"uegzl", "120"}, {"changegzl", "1000"}, {"sygzl", "1000"}});
        env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证，凭证字号为：转字第1号。$"), dialogs::vbOK);

        EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);

        EXPECT_EQ(card(QStringLiteral("W1"), QStringLiteral("jtzje")), QStringLiteral("1200.00"));
        // A missing life must not be read as one that has ended, so the card gets no end date.
        EXPECT_EQ(card(QStringLiteral("W1"), QStringLiteral("Nz(gdzcbf, '-')")), QStringLiteral("-"));
        EXPECT_EQ(card(QStringLiteral("A1"), QStringLiteral("jtzje")), QStringLiteral("190.00"));
        // 1,200.00 by work and 190.00 by months meet on one debit line of 1,390.00.
        EXPECT_EQ(voucher(), (QStringList{QStringLiteral("转1/1/660201/1390.00//FD/结转折旧费用/(无)"),
                                          QStringLiteral("转1/2/1602//1390.00/FD/结转折旧费用/(无)")}));
    }
}

// The run works from the opening values of the month and not from what an earlier run wrote. A
// second run therefore neither charges twice nor skips END, which the first run had already given
// an end date.
TEST_F(DepreciationRunTest, ADeletedVoucherLetsTheRunGoAgainWithTheSameResult)
{
    addAsset(QStringLiteral("END"), {{"qcjtzjue", "4"}, {"jtzjue", "4"}, {"jingzhi", "750.00"}});
    addAsset(QStringLiteral("A1"));
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);
    run();
    const QStringList first = voucher();
    const QStringList cards = dump({QStringLiteral("gdzc5")});

    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk WHERE fmodule = 'FD'"));
    // The reset comes after the delete because it sets the counter from the vouchers still
    // present; with the old voucher in place the next number would be 2.
    DepreciationRun::ResetVoucherNumber(QStringLiteral("转"), 5);
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);
    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);

    EXPECT_EQ(voucher(), first);
    // The whole card table is compared, so any column the second run would change shows up here.
    EXPECT_EQ(dump({QStringLiteral("gdzc5")}), cards);
}

// A marker such as %1 inside the word would be filled by a later QString::arg if the SQL were put
// together that way, and the wrong row or none would be found.
TEST_F(DepreciationRunTest, ResettingTheNumberFindsAWordHoldingArgumentMarkers)
{
    for (const QString& word : testsupport::argMarkerNames()) {
        testsupport::InsertRow(QStringLiteral("m4box"), {{"lb", word}, {"pzh5", "9"}});
        // The highest voucher left for the word in month 5 has number 3, so the counter must drop
        // from 9 to 3.
        testsupport::InsertRow(QStringLiteral("xpzk"), {{"fgroup", word}, {"fnum", "3"}, {"ue", "5"}, {"fcash", "1"}});
        DepreciationRun::ResetVoucherNumber(word, 5);
        // The query is joined from quoted pieces and not filled with arg, so the check itself does
        // not stumble over the markers.
        EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = ") + mdlDAO::QuoteSql(word)), QStringLiteral("3")) << word.toStdString();
    }
}

// Everything the run has written before it stops must be rolled back: card amounts, end dates and
// the voucher counter.
TEST_F(DepreciationRunTest, ACancelledRunLeavesTheBookAsItWas)
{
    addAsset(QStringLiteral("END"), {{"qcjtzjue", "4"}, {"jtzjue", "4"}, {"jingzhi", "750.00"}});
    addAsset(QStringLiteral("A1"), {{"kmdm", "5101"}, {"zjhskm", "部门"}, {"zjid", "01"}});
    const QStringList before = dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")});
    // Two stopping points of the same run. The second pass relies on the first having left the
    // book unchanged.
    for (int stopAt : {40, 60}) {
        DepreciationRun::Options options;
        options.word = QStringLiteral("转");
        // The callback returns true to go on; the first progress value at or above stopAt ends the
        // run.
        const auto outcome = DepreciationRun().Run(options, [stopAt](int percent) { return percent < stopAt; });
        EXPECT_EQ(outcome, DepreciationRun::Outcome::Cancelled);
        EXPECT_TRUE(voucher().isEmpty());
        EXPECT_EQ(dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")}), before);
    }
}

// 取消 in the wizard shows no box while the run's transaction is open: the run stops and rolls back, and
// "是否中断计提折旧？" comes after. Another operator's depreciation voucher booked while the question (or
// the wizard) waited is neither deleted by 是 nor doubled by 否 (the run asks the opener's checks again).
TEST_F(DepreciationRunTest, TheWizardsCancelAsksOutsideTheRunAndLeavesAnotherOperatorsVoucher)
{
    addAsset(QStringLiteral("A1"));
    // The other voucher has number 9, so it cannot be mistaken for number 1 of this operator's
    // run.
    const QString others = QStringLiteral("INSERT INTO xpzk (fgroup, fnum, fcash, ue, fperiod, fmodule, facctid, fdebit) "
                                          "VALUES ('转', '9', '1', '5', '202405', 'FD', '660201', '1.00')");
    const QString refusal = QStringLiteral("^本期固定资产已经计提过折旧，必须将上次生成的转字第9号凭证删除后才能重新计提折旧！$");
    const struct {
        const char* name;
        bool duringRun;  // 取消 pressed while the run goes, else on page 2 before it
        bool meanwhile;  // the other operator books his depreciation voucher while the question waits
        int answer;
        QString then;     // the box after the answer, empty for none
        QString voucher;  // the period's FD vouchers afterwards
        int result;
    } cases[] = {
        {"during the run, 是", true, false, dialogs::vbYes, {}, {}, QDialog::Rejected},
        {"during the run, 否 runs again", true, false, dialogs::vbNo, QStringLiteral("^已生成了一张转账凭证，凭证字号为：转字第1号。$"),
         QStringLiteral("转1"), QDialog::Accepted},
        {"during the run, another voucher meanwhile, 是", true, true, dialogs::vbYes, refusal, QStringLiteral("转9"), QDialog::Rejected},
        {"during the run, another voucher meanwhile, 否", true, true, dialogs::vbNo, refusal, QStringLiteral("转9"), QDialog::Accepted},
        {"before the run, another voucher meanwhile, 是", false, true, dialogs::vbYes, refusal, QStringLiteral("转9"), QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        // With the counter empty the repeated run must get number 1, which also shows that the
        // cancelled attempt used up no number.
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = Null"));
        // Taken anew in each pass, because the case that ends with a booked voucher changes the
        // cards.
        const QStringList cards = dump({QStringLiteral("gdzc5")});
        // The recorder goes on counting across the cases; this marks where the boxes of the
        // current one begin.
        const qsizetype seen = env.dialogs().recorded().size();
        FA_jtzj wizard;
        // Two steps lead to page 2, the last before the run; the next Forward starts it.
        wizard.Forward();
        wizard.Forward();
        ASSERT_EQ(wizard.Page(), 2);
        const bool meanwhile = c.meanwhile;
        // The callback runs while the question is open. The other client's insert has to go
        // through at that moment, which it could not do if the run still held its transaction. An
        // ASSERT in the callback leaves the callback and not the test.
        env.dialogs().expectMsgBox(QStringLiteral("^是否中断计提折旧？$"), c.answer, [meanwhile, others] {
            if (meanwhile)
                ASSERT_TRUE(testsupport::OtherClient(mdlDAO::AcctBook()->name()).SavesAtOnce(others));
        });
        if (!c.then.isEmpty())
            env.dialogs().expectMsgBox(c.then, dialogs::vbOK);
        if (c.duringRun) {
            // Forward does not return until the run is over, so the cancel is queued beforehand
            // and arrives when the run lets events through.
            QTimer::singleShot(0, &wizard, [&wizard] { wizard.Cancel(); });
            wizard.Forward();
        } else {
            wizard.Cancel();
        }
        EXPECT_EQ(wizard.result(), c.result);
        EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fgroup & fnum FROM xpzk WHERE fmodule = 'FD'")).join(u','), c.voucher);
        // In every case but the booked one the cards must be as they were, whoever owns the
        // voucher in the book.
        if (c.voucher != QStringLiteral("转1"))
            EXPECT_EQ(dump({QStringLiteral("gdzc5")}), cards);
        const QList<testsupport::RecordedBox>& boxes = env.dialogs().recorded();
        // The question itself, plus the box that follows the answer where one is expected; an
        // extra box would be counted here.
        EXPECT_EQ(boxes.size() - seen, c.then.isEmpty() ? 1 : 2);
        for (qsizetype i = seen; i < boxes.size(); ++i)
            EXPECT_FALSE(boxes[i].insideTransaction) << boxes[i].text.toStdString();
    }
}

// Each case puts one unusable expense account beside the good asset A1. The refusal must cover the
// whole run, so A1 is not charged either.
TEST_F(DepreciationRunTest, ExpenseAccountsThatCannotTakeTheLinesStopTheRunBeforeAnythingIsWritten)
{
    // An account with currency accounting, which the last case uses to get the currency message.
    addAccount(QStringLiteral("6603"), QStringLiteral("外币费用"), {}, {{"bbhs", "yes"}});
    struct Case {
        QVariantMap asset;
        const char* message;
    };
    // The cases differ in what is missing: the account is unknown or empty, 6602 and 5101 are
    // parents and not detail accounts, and 5101 with class (无) names no item that could lead to
    // one. 6603 exists as a detail account but is refused for its currency.
    const Case cases[] = {
        {{{"kmdm", "9999"}}, "^会计科目【9999】不存在！$"},
        {{{"kmdm", ""}}, "^会计科目【】不存在！$"},
        {{{"kmdm", "6602"}}, "^计提折旧科目【6602】不是明细科目！$"},
        {{{"kmdm", "5101"}, {"zjhskm", "(无)"}}, "^计提折旧科目【5101】不是明细科目！$"},
        {{{"kmdm", "6603"}}, "^币别不同，不能生成凭证！$"},
    };
    for (const Case& c : cases) {
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM gdzc5"));
        addAsset(QStringLiteral("A1"));
        addAsset(QStringLiteral("BAD"), c.asset);
        // Taken after the two cards are entered, so any difference afterwards comes from the run.
        const QStringList before = dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")});
        env.dialogs().expectMsgBox(QString::fromUtf8(c.message), dialogs::vbOK);
        EXPECT_EQ(run(), DepreciationRun::Outcome::AccountRefused) << c.message;
        EXPECT_EQ(dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")}), before);
        EXPECT_TRUE(voucher().isEmpty());
    }
}

// A building out of use is no reason of its own for a run, and X1 has a method that charges
// nothing. The run ends with a message and without a voucher.
TEST_F(DepreciationRunTest, OnlyBuildingsOutOfUseMeanNothingToDepreciate)
{
    addAsset(QStringLiteral("H1"), {{"leibie", "房屋及建筑物"}, {"syqk", "未使用"}});
    addAsset(QStringLiteral("X1"), {{"zjff", "不计提折旧"}});
    env.dialogs().expectMsgBox(QStringLiteral("^由于本期的各固定资产不需要计提折旧，没有生成转账凭证！$"), dialogs::vbOK);
    EXPECT_EQ(run(), DepreciationRun::Outcome::NothingToDepreciate);
    EXPECT_TRUE(voucher().isEmpty());
    // The amount stays null and is not set to zero, so the card looks untouched by the run.
    EXPECT_EQ(card(QStringLiteral("H1"), QStringLiteral("jtzje")), QStringLiteral("<null>"));

    // With one asset in use the building out of use is depreciated too.
    addAsset(QStringLiteral("A1"));
    // The first run booked nothing, so this one is not refused as a repeat.
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);
    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);
    EXPECT_EQ(card(QStringLiteral("H1"), QStringLiteral("jtzje")), QStringLiteral("190.00"));
}

// The cards are checked before any is charged, and one box names all the refused ones, so the user
// can correct them in one go. A1 is in order but is not depreciated while others are refused.
TEST_F(DepreciationRunTest, AssetsWhoseMethodWouldDivideByZeroAreNamedAndNothingIsWritten)
{
    addAsset(QStringLiteral("A1"));
    // A life of "0" and, on the next card, an empty one are both treated as zero.
    addAsset(QStringLiteral("0012"), {{"mingcheng", "货车"}, {"zjff", "年数总和法"}, {"qcjtzjue", "0"}});
    addAsset(QStringLiteral("0013"), {{"mingcheng", "吊车"}, {"zjff", "双倍余额递减法"}, {"qcjtzjue", ""}});
    // Here the divisor is the total work and not the life, so the message names that instead.
    addAsset(QStringLiteral("0014"), {{"mingcheng", "车床"}, {"zjff", "工作量法"}, {"changegzl", "0"}, {"uegzl", "10"}});
    // Not depreciated this month: nothing to refuse.
    addAsset(QStringLiteral("0015"), {{"zjff", "年数总和法"}, {"qcjtzjue", "0"}, {"syqk", "未使用"}});
    const QString expected = QStringLiteral("^资产【0012 货车】的使用年限为零，不能计提折旧！\n"
                                            "资产【0013 吊车】的使用年限为零，不能计提折旧！\n"
                                            "资产【0014 车床】的预计工作总量为零，不能计提折旧！$");
    const QStringList before = dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")});

    env.dialogs().expectMsgBox(expected, dialogs::vbOK);
    EXPECT_EQ(run(), DepreciationRun::Outcome::AssetRefused);
    EXPECT_EQ(dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")}), before);
    EXPECT_TRUE(voucher().isEmpty());

    // The opener names them before the wizard is shown.
    env.dialogs().expectMsgBox(expected, dialogs::vbOK);
    // The opener gives the same message by itself. Just one box is expected, so the wizard must
    // not start a run afterwards.
    AssetOpeners::OpenDepreciation(nullptr);
    EXPECT_EQ(dump({QStringLiteral("gdzc5"), QStringLiteral("m4box")}), before);

    // With a life of 36 months and a total work of 1,000 on the refused cards the same book can be
    // depreciated.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE gdzc5 SET qcjtzjue = '36', changegzl = '1000' WHERE daima <> 'A1'"));
    env.dialogs().expectMsgBox(QStringLiteral("转字第1号"), dialogs::vbOK);
    EXPECT_EQ(run(), DepreciationRun::Outcome::Booked);
}

// A declining-balance asset over its whole life: each month run, posted into the cards and rolled
// into the next, December through the year-end.
class DecliningBalanceLifeTest : public DepreciationRunTest {
protected:
    // The month's charge of the asset, after the month has been posted and before it is rolled.
    QString runMonth(QDate& period)
    {
        // The book is moved to the month first: year, month and closing day decide which card
        // table the run uses and which end date it writes.
        setSettings({{QStringLiteral("ij"), QString::number(period.year())}, {QStringLiteral("ue"), period.month()},
                     {QStringLiteral("ri"), period.daysInMonth()}});
        env.dialogs().expectMsgBox(QStringLiteral("^已生成了一张转账凭证"), dialogs::vbOK);
        EXPECT_EQ(run(), DepreciationRun::Outcome::Booked) << period.toString(Qt::ISODate).toStdString();
        // Posting must come before the roll, since the next month's card starts from the net value
        // and accumulated depreciation that posting updates.
        AssetPosting(period.month(), period.toString(QStringLiteral("yyyyMM"))).PostAssetChanges();
        const QString table = QStringLiteral("gdzc%1").arg(period.month());
        const QString charge = text(QStringLiteral("SELECT jtzje FROM %1 WHERE daima = 'D1'").arg(table));
        // Overwritten each month; after the loop it holds the card of the last month of the life.
        lastCard = text(QStringLiteral("SELECT jingzhi & '|' & dfljzj & '|' & Nz(gdzcbf, '') FROM %1 WHERE daima = 'D1'").arg(table));
        // December has no following month in the same year, so the cards reach January through the
        // year-end carry-forward.
        if (period.month() < 12) {
            EXPECT_TRUE(periodend::RollAssetCards({}));
        } else {
            mdlAccount::CarryForwardBooks({});
        }
        // The period is passed by reference: the caller's date moves on with each call and stands
        // one month past the last run in the end.
        period = period.addMonths(1);
        return charge;
    }

    // Net value, accumulated depreciation and end date of D1 after the latest posting, joined by
    // bars.
    QString lastCard;
};

// One life to play through, with what is expected of it. The card map holds the fields in which
// the lives differ; the test adds the common ones.
struct LifeCase {
    const char* name;
    QVariantMap card;       // the card of May 2024, when its depreciation begins
    int months;
    int equalFrom;          // the first of the last 24 months
    const char* equalShare;
    const char* charged;    // the sum of every charge
    const char* endCard;    // jingzhi|dfljzj after the last month
};

// GoogleTest uses this to show a failing parameter by its name; without it the struct would be
// printed as raw bytes.
void PrintTo(const LifeCase& c, std::ostream* out) { *out << c.name; }

// Joins the month-by-month fixture with the parameter, so that each life gets a fresh book from
// SetUp.
class DecliningBalanceLife : public DecliningBalanceLifeTest, public ::testing::WithParamInterface<LifeCase> {};

// Charges follow the declining rate up to the last 24 months, then an equal share cut to the cent.
// The cents lost by cutting fall on the last month, so the total reaches the residual value
// exactly.
TEST_P(DecliningBalanceLife, TheLastTwoYearsChargeEqualSharesDownToTheResidualValue)
{
    QVariantMap card{{"zjff", "双倍余额递减法"}, {"qczjff", "双倍余额递减法"}, {"yjjcz", "400.00"}, {"qcyjjcz", "400.00"},
                     {"changerq", "2024-04-30"}, {"rzrq", "2024-04-30"}, {"bnljzje", "0.00"}};
    // Inserting a map replaces equal keys, so a life can override any of the common values above.
    card.insert(GetParam().card);
    addAsset(QStringLiteral("D1"), card);

    // The base date of the cards is the end of April 2024, so May is month 1 of the life.
    QDate period(2024, 5, 1);
    QStringList charges;
    vb::Cents total;
    // Any month that fails to book or roll shows at its own date, and the sum is built from the
    // charges as stored on the cards.
    for (int month = 1; month <= GetParam().months; ++month) {
        charges << runMonth(period);
        total += vb::Cents::parse(charges.last());
    }

    // Months count from 1 and the list from 0: equal shares from month 37 begin at index 36. The
    // loop stops before the last month, which may be larger.
    const int first = GetParam().equalFrom - 1;
    for (int month = first; month < GetParam().months - 1; ++month)
        EXPECT_EQ(charges[month], QString::fromUtf8(GetParam().equalShare)) << "month " << month + 1;
    // The last month takes what is left. In the new asset's case 23 × 73.33 = 1,686.59 of 1,760.04
    // is gone, and 73.45 remains; in the opening one 1,600.04 − 23 × 66.66 leaves 66.86.
    EXPECT_GE(vb::Cents::parse(charges.last()), vb::Cents::parse(GetParam().equalShare));
    EXPECT_EQ(total.toText(), QString::fromUtf8(GetParam().charged));
    // The period already points to the month after the life, so one step back gives the month in
    // which the asset was finished.
    const QDate last = period.addMonths(-1);
    // The end date is the last day of that month, for the new asset 2029-04-30 after 60 months
    // from May 2024, beside the residual 400.00 and accumulated 9,600.00.
    EXPECT_EQ(lastCard, QString::fromUtf8(GetParam().endCard) + u'|'
                            + QDate(last.year(), last.month(), last.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd")));
}

// 10,000.00 over 60 months: 3,999.96 + 2,400.00 + 1,440.00 in three years, then (10,000.00 − 7,839.96 −
// 400.00) / 24 from May 2027 across the year-ends of 2027 and 2028. Started mid-life from an opening card
// with 4,000.00 accumulated and 36 months left: the base is the net value 6,000.00.
INSTANTIATE_TEST_SUITE_P(
    Lives, DecliningBalanceLife,
    ::testing::Values(
        LifeCase{"new", {{"qcinhertyz", "10000.00"}, {"inhertyz", "10000.00"}, {"benweibi", "10000.00"}, {"jingzhi", "10000.00"},
                         {"qcjingzhi", "10000.00"}, {"qcjtzjue", "60"}, {"jtzjue", "60"}, {"dfljzj", "0"}, {"inhertljzj", "0"}},
                 60, 37, "73.33", "9600.00", "400.00|9,600.00"},
        LifeCase{"opening", {{"qcinhertyz", "6,000.00"}, {"inhertyz", "6,000.00"}, {"benweibi", "10,000.00"}, {"jingzhi", "6,000.00"},
                             {"qcjingzhi", "6,000.00"}, {"qcjtzjue", "36"}, {"jtzjue", "36"}, {"dfljzj", "4,000.00"},
                             {"inhertljzj", "4,000.00"}, {"rzrq", "2020-04-30"}},
                 36, 13, "66.66", "5600.00", "400.00|9,600.00"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
