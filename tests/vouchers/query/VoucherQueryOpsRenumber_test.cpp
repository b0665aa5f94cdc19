// Renumbering the vouchers of a word and moving them to another word, with every reference following.
#include "VoucherQueryFixture.h"

#include "vouchers/store/VoucherRenumber.h"

using namespace querytest;
using namespace VoucherQueryOps;
using namespace VoucherRenumber;

namespace {

class VoucherRenumberTest : public VoucherQueryTest {
protected:
    static QStringList numbers(const std::initializer_list<const char*> list)
    {
        QStringList out;
        for (const char* n : list)
            out << QString::fromLatin1(n);
        return out;
    }
};

TEST_F(VoucherRenumberTest, ClosesTheGapsAndTheReferencesFollow)
{
    voucher(2, 1);
    voucher(5, 2);
    voucher(9, 3);
    linkEverywhere(5, QStringLiteral("五"));
    linkEverywhere(9, QStringLiteral("九"));
    EXPECT_EQ(RangeOfWord(may(), kJi, 5).first, QStringLiteral("2"));
    EXPECT_EQ(RangeOfWord(may(), kJi, 5).last, QStringLiteral("9"));
    EXPECT_EQ(CountNumbersInRange(may(), kJi, 5, 1, 10), 3); // the dialog shows 1 to 3

    const OpResult result = CoordinateCredence(may(), kJi, 1, 10, 1, 5);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.takenNumber, 0);
    EXPECT_EQ(numbersOfMay(), numbers({"1", "2", "3"}));
    EXPECT_EQ(linkedNumbers(QStringLiteral("五")), QStringList(5, QStringLiteral("2")));
    EXPECT_EQ(linkedNumbers(QStringLiteral("九")), QStringList(5, QStringLiteral("3")));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '记'")), QStringLiteral("3"));
}

TEST_F(VoucherRenumberTest, LastYearsInventoryDocumentsKeepTheirVoucherNumberAndWord)
{
    voucher(5, 1);
    linkEverywhere(5, QStringLiteral("五"));
    // Carried over from May of last year: its 记-5 lies in last year's books.
    const auto lastYears = [](const QString& tag) {
        testsupport::InsertRow(QStringLiteral("jxcgczb"), {{QStringLiteral("DH"), tag},
                                                            {QStringLiteral("DJLX"), QStringLiteral("J02")},
                                                            {QStringLiteral("FSRQ"), QStringLiteral("2023-5-10")},
                                                            {QStringLiteral("PZLX"), kJi},
                                                            {QStringLiteral("PZH"), QStringLiteral("5")}});
    };
    lastYears(QStringLiteral("去年"));
    const QString ofLastYear = QStringLiteral("SELECT PZLX & '-' & PZH FROM jxcgczb WHERE DH = '去年'");

    ASSERT_TRUE(CoordinateCredence(may(), kJi, 1, 10, 1, 5).changed);
    EXPECT_EQ(text(QStringLiteral("SELECT PZH FROM jxcgczb WHERE DH = '五'")), QStringLiteral("1"));
    EXPECT_EQ(text(ofLastYear), QStringLiteral("记-5"));

    ASSERT_TRUE(ChangeVoucherWord(may(), kJi, QStringLiteral("转"), 1, 5, 5).changed);
    EXPECT_EQ(text(QStringLiteral("SELECT PZLX FROM jxcgczb WHERE DH = '五'")), QStringLiteral("转"));
    EXPECT_EQ(text(ofLastYear), QStringLiteral("记-5"));
}

TEST_F(VoucherRenumberTest, ARangeMovedUpOntoItselfKeepsEachReferenceWithItsVoucher)
{
    for (int n = 1; n <= 3; ++n) {
        voucher(n, n, {{QStringLiteral("fexp"), QStringLiteral("第%1张").arg(n)}});
        linkEverywhere(n, QString::number(n));
    }
    EXPECT_TRUE(CoordinateCredence(may(), kJi, 1, 3, 2, 5).changed);
    EXPECT_EQ(column(QStringLiteral("SELECT fnum & fexp FROM xpzk WHERE fcash = '1' ORDER BY Val(fnum)")),
              (QStringList{QStringLiteral("2第1张"), QStringLiteral("3第2张"), QStringLiteral("4第3张")}));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(linkedNumbers(QString::number(n)), QStringList(5, QString::number(n + 1))) << n;
}

TEST_F(VoucherRenumberTest, ANumberAlreadyTakenStopsAndUndoesEverything)
{
    for (int n : {1, 2, 3, 10})
        voucher(n, n);
    linkEverywhere(10, QStringLiteral("十"));
    const QStringList before = dump(allTables());
    const OpResult result = CoordinateCredence(may(), kJi, 10, 10, 2, 5);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.takenNumber, 2);
    EXPECT_EQ(result.message, QStringLiteral("2号凭证已经存在不能整理！"));
    EXPECT_EQ(result.title, QStringLiteral("凭证号整理"));
    QStringList after = dump(allTables());
    EXPECT_EQ(after, before);
}

TEST_F(VoucherRenumberTest, RefusesClosedMonthsPostedVouchersAndUsersWithoutTheRight)
{
    voucher(2, 1, {{QStringLiteral("ue"), QStringLiteral("4")}});
    voucher(3, 2, {{QStringLiteral("fposted"), true}});
    const QStringList before = dump(allTables());
    EXPECT_EQ(CoordinateCredence(may(), kJi, 1, 5, 1, 4).message, QStringLiteral("本月已结帐，不能整理凭证号！"));
    EXPECT_EQ(CoordinateCredence(may(), kJi, 1, 5, 1, 5).message, QStringLiteral("凭证已经过帐，不能整理凭证号！"));
    EXPECT_EQ(ChangeVoucherWord(may(), kJi, QStringLiteral("转"), 1, 5, 5).message,
              QStringLiteral("凭证已经过帐，不能修改凭证字！"));
    setRight(QStringLiteral("x1"), false);
    EXPECT_EQ(CoordinateCredence(may(), kJi, 1, 5, 1, 5).message, QStringLiteral("对不起，您没有【修改凭证】的权限！"));
    EXPECT_EQ(ChangeVoucherWord(may(), kJi, QStringLiteral("转"), 1, 5, 5).message,
              QStringLiteral("对不起，您没有【修改凭证】的权限！"));
    EXPECT_EQ(dump(allTables()), before);
}

TEST_F(VoucherRenumberTest, ChangeOfWordMovesTheVouchersAndTheirReferences)
{
    voucher(1, 1);
    voucher(2, 2);
    linkEverywhere(2, QStringLiteral("二"));
    EXPECT_EQ(WordsForChange(kJi), QStringList{QStringLiteral("转")});
    EXPECT_EQ(WordsForChange(QStringLiteral("收")), QStringList());

    EXPECT_TRUE(ChangeVoucherWord(may(), kJi, QStringLiteral("转 "), 2, 2, 5).changed);
    EXPECT_EQ(numbersOfMay(), numbers({"1"}));
    EXPECT_EQ(numbersOfMay(QStringLiteral("转")), numbers({"2"}));
    const QString t = mdlDAO::QuoteSql(QStringLiteral("二"));
    EXPECT_EQ((QStringList{text(QStringLiteral("SELECT pzzz FROM gdzcmxb WHERE daima = ") + t),
                           text(QStringLiteral("SELECT PZLX FROM jxcgczb WHERE DH = ") + t),
                           text(QStringLiteral("SELECT XpzZ FROM GZ_FYFP WHERE lb = ") + t),
                           text(QStringLiteral("SELECT l5 FROM zhanghzb WHERE name = ") + t),
                           text(QStringLiteral("SELECT pzzx FROM hexiao_guanxibiao WHERE jsperson = ") + t)}),
              QStringList(5, QStringLiteral("转")));
    EXPECT_EQ(text(QStringLiteral("SELECT pzh5 FROM m4box WHERE lb = '转'")), QStringLiteral("2"));

    // the new word already has number 1 now
    const QStringList before = dump(allTables());
    EXPECT_EQ(ChangeVoucherWord(may(), kJi, QStringLiteral("转"), 1, 2, 5).message,
              QStringLiteral("凭证号已存在,无法修改凭证字，请重新输入！"));
    EXPECT_EQ(dump(allTables()), before);
}

TEST_F(VoucherRenumberTest, ChangeOfWordInTheNextYearTouchesOnlyItsTable)
{
    voucher(1, 1, {}, QStringLiteral("100.00"), QStringLiteral("xpzk_Next"));
    voucher(1, 1);
    linkEverywhere(1, QStringLiteral("一"));
    EXPECT_TRUE(ChangeVoucherWord(may(true), kJi, QStringLiteral("转"), 1, 1, 5).changed);
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT fgroup FROM xpzk_Next")), QStringList{QStringLiteral("转")});
    EXPECT_EQ(numbersOfMay(), numbers({"1"}));
    EXPECT_EQ(linkedNumbers(QStringLiteral("一")), QStringList(5, QStringLiteral("1")));
    EXPECT_EQ(text(QStringLiteral("SELECT pzzx FROM hexiao_guanxibiao")), kJi);
}

} // namespace
