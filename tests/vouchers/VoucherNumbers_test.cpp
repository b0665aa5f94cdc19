// The month's largest voucher number and serial, which every writer of a new voucher numbers from, and
// the writers that store it as the word's last number in m4box.
#include "support/VoucherBook.h"

#include "assets/store/DepreciationRun.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "ledger/store/CVoucherGroup.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherSave.h"
#include "vouchers/store/CVoucher.h"
#include "vouchers/store/Kv_JxcVouchers.h"

#include <functional>

using vouchertest::VoucherBookTest;

namespace {

class VoucherNumbersTest : public VoucherBookTest {
protected:
    // A line of the word in May with the number and serial as stored texts.
    static void line(const QString& word, const QString& number, const QString& serial = QStringLiteral("1"),
                     const QString& month = QStringLiteral("5"), const QString& table = QStringLiteral("xpzk"))
    {
        addVoucherLine(QStringLiteral("1001"), 1,
                       {{QStringLiteral("fgroup"), word}, {QStringLiteral("fnum"), number}, {QStringLiteral("fserialno"), serial},
                        {QStringLiteral("ue"), month}},
                       table);
    }
    static QString stored(int month, const QString& word)
    {
        return text(QStringLiteral("SELECT pzh%1 FROM m4box WHERE lb = %2").arg(month).arg(mdlDAO::QuoteSql(word)));
    }
};

// The number a text stands for is Val's: numeric order, leading blanks and zeros skipped, a tail
// after the digits dropped, a fraction cut to its whole part.
TEST_F(VoucherNumbersTest, TheLargestNumberIsValsLargestOfTheWordsMonth)
{
    struct Case {
        const char* what;
        QStringList numbers;
        int largest;
    };
    const std::vector<Case> cases{
        {"none", {}, 0},
        {"numeric, not text order", {"2", "10", "9"}, 10},
        {"leading zeros", {"007", "6"}, 7},
        {"leading blanks", {" 12", "11"}, 12},
        {"a tail after the digits", {"3a", "2"}, 3},
        {"a fraction", {"8.9", "8"}, 8},
        {"only texts that read as zero", {"", "x"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        for (const QString& number : c.numbers)
            line(QStringLiteral("记"), number);
        EXPECT_EQ(CVoucherGroup::LargestNumber(QStringLiteral("记"), 5), c.largest);
    }
}

TEST_F(VoucherNumbersTest, OnlyTheWordsMonthCountsAndAPaddedMonthIsTheSameMonth)
{
    line(QStringLiteral("记"), QStringLiteral("4"), QStringLiteral("3"));
    line(QStringLiteral("记"), QStringLiteral("6"), QStringLiteral("8"), QStringLiteral("05")); // an older book's month
    line(QStringLiteral("转"), QStringLiteral("40"), QStringLiteral("2"));
    line(QStringLiteral("记"), QStringLiteral("90"), QStringLiteral("90"), QStringLiteral("4"));
    line(QStringLiteral("记"), QStringLiteral("70"), QStringLiteral("70"), QStringLiteral("5"), QStringLiteral("xpzk_Next"));

    EXPECT_EQ(CVoucherGroup::LargestNumber(QStringLiteral("记"), 5), 6);
    EXPECT_EQ(CVoucherGroup::LargestNumber(QStringLiteral("转"), 5), 40);
    EXPECT_EQ(CVoucherGroup::LargestNumber(QStringLiteral("记"), 4), 90);
    EXPECT_EQ(CVoucherGroup::LargestNumber(QStringLiteral("记"), 6), 0);
    EXPECT_EQ(CVoucherGroup::LargestNumber(QStringLiteral("记"), 5, QStringLiteral("xpzk_Next")), 70);
    EXPECT_EQ(CVoucherGroup::LargestSerial(5), 8);
    EXPECT_EQ(CVoucherGroup::LargestSerial(4), 90);
    EXPECT_EQ(CVoucherGroup::LargestSerial(5, QStringLiteral("xpzk_Next")), 70);
}

// Every writer numbers from the same figures: May's largest 记 number is 12 (stored under the padded
// month), its largest serial 15; another word and another month hold larger ones.
TEST_F(VoucherNumbersTest, EveryWriterTakesTheSameNextNumberAndSerial)
{
    line(QStringLiteral("记"), QStringLiteral("9"), QStringLiteral("15"));
    line(QStringLiteral("记"), QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("05"));
    line(QStringLiteral("转"), QStringLiteral("30"), QStringLiteral("2"));
    line(QStringLiteral("记"), QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("6"));

    CVoucher vouchers;
    EXPECT_EQ(vouchers.GetMaxNumber(5, QStringLiteral("记")), 12);
    EXPECT_EQ(vouchers.GetNextNumber(5, QStringLiteral("记"), 0), 13);
    EXPECT_EQ(vouchers.GetNextSerialNumber(5, 0), 16);
    EXPECT_EQ(voucherentry::NextSerialNumber(QStringLiteral("xpzk"), QStringLiteral("5")), QStringLiteral("16"));

    struct Writer {
        const char* what;
        std::function<void()> store;
    };
    const std::vector<Writer> writers{
        {"the word's counter", [] { CVoucherGroup::SaveVnumberToM4box(QStringLiteral("记"), 5); }},
        {"a saved voucher", [] { ACCT_Pub::ResetVoucherNumber(QStringLiteral("记"), QStringLiteral("5")); }},
        {"a deleted depreciation voucher", [] { DepreciationRun::ResetVoucherNumber(QStringLiteral("记"), 5); }},
        {"a generated voucher", [] { Kv_Jxc::UpdateVoucherNumberMax(QStringLiteral("记"), 5); }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = 99"));
        w.store();
        EXPECT_EQ(stored(5, QStringLiteral("记")), QStringLiteral("12"));
        EXPECT_EQ(stored(5, QStringLiteral("转")), QStringLiteral("99"));
    }
}

TEST_F(VoucherNumbersTest, AWordWithoutVouchersIsResetToZeroExceptByASavedVoucher)
{
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE m4box SET pzh5 = 7"));
    ACCT_Pub::ResetVoucherNumber(QStringLiteral("记"), QStringLiteral("5"));
    EXPECT_EQ(stored(5, QStringLiteral("记")), QStringLiteral("7"));
    CVoucherGroup::SaveVnumberToM4box(QStringLiteral("记"), 5);
    EXPECT_EQ(stored(5, QStringLiteral("记")), QStringLiteral("0"));

    // a month outside the year changes nothing and raises nothing
    EXPECT_NO_THROW(CVoucherGroup::SaveVnumberToM4box(QStringLiteral("记"), 13));
    EXPECT_NO_THROW(DepreciationRun::ResetVoucherNumber(QStringLiteral("记"), 0));
}

} // namespace
