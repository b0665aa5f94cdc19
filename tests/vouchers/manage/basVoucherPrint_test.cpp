// Voucher print data: slots and pages of each voucher, the receipt/payment cash line, column formats,
// and the draft rows of the voucher on screen.
#include "vouchers/manage/basVoucherPrint.h"

#include "core/mdlDAO.h"
#include "platform/vb/vb.h"
#include "support/ChartBook.h"

#include <gtest/gtest.h>

namespace {

using namespace basVoucherPrint;

class VoucherPrintDataTest : public charttest::ChartBookTest {
protected:
    void SetUp() override
    {
        ChartBookTest::SetUp();
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [m4box]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [bibie]"));
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM [lsxpzk]"));
        for (const auto& [lb, type] : {std::pair{"转", "转帐凭证"}, {"收", "收款凭证"}, {"付", "付款凭证"}})
            testsupport::InsertRow(QStringLiteral("m4box"), {{QStringLiteral("lb"), QString::fromUtf8(lb)},
                                                             {QStringLiteral("pzlbmc"), QString::fromUtf8(type)},
                                                             {QStringLiteral("pzlbsx"), QString::fromUtf8(type)}});
        testsupport::InsertRow(QStringLiteral("bibie"), {{QStringLiteral("bbdm"), QStringLiteral("RMB")},
                                                         {QStringLiteral("biming"), QStringLiteral("人民币")}});
    }

    // One draft line of the voucher on screen.
    static void line(const QString& word, int number, int cash, const QVariantMap& extra = {})
    {
        QVariantMap row{{QStringLiteral("fmodule"), QStringLiteral("DP")}, {QStringLiteral("fgroup"), word},
                        {QStringLiteral("fcash"), QString::number(cash)}, {QStringLiteral("fcyid"), QStringLiteral("RMB")},
                        {QStringLiteral("fdebit"), QString()}, {QStringLiteral("bj"), -1},
                        {QStringLiteral("fexp"), QStringLiteral("摘要%1").arg(cash)}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        addVoucherLine(QStringLiteral("1001"), number, row, QStringLiteral("lsxpzk"));
    }
    static QVariantMap debit(const QString& v) { return {{QStringLiteral("fdebit"), v}}; }
    static QVariantMap credit(const QString& v) { return {{QStringLiteral("fcredit"), v}}; }
};

TEST_F(VoucherPrintDataTest, LongTransferVoucherFillsWholePagesAndTheNextStartsOnANewPage)
{
    for (int i = 1; i <= 11; ++i)
        line(QStringLiteral("转"), 1, i, i % 2 ? debit(QStringLiteral("10.00")) : credit(QStringLiteral("20.50")));
    line(QStringLiteral("转"), 2, 1, credit(QStringLiteral("7")));
    ASSERT_EQ(LoadPrintData(5, kSourceScreen), kDone);
    const PrintData& d = Data();
    EXPECT_EQ(d.voucherType, QStringLiteral("转帐凭证"));
    ASSERT_EQ(d.VouCherNumber.size(), 20);
    EXPECT_EQ(d.RecordNoPerPage, (std::vector<long>{1, 6, 11, 16}));
    EXPECT_EQ(d.PageNumber[0], QStringLiteral("(1/3)"));
    EXPECT_EQ(d.PageNumber[5], QStringLiteral("(2/3)"));
    EXPECT_EQ(d.PageNumber[14], QStringLiteral("(3/3)"));
    EXPECT_EQ(d.PageNumber[15], QStringLiteral("(1/1)"));
    EXPECT_EQ(d.VouCherNumber[10], QStringLiteral("1"));
    for (int slot = 12; slot <= 15; ++slot)
        EXPECT_TRUE(d.VouCherNumber[slot - 1].isEmpty()) << slot;
    // Five credit lines of 20.50; the total stands in the block's last slot only.
    EXPECT_EQ(d.SumStandard[14], QStringLiteral("102.5"));
    EXPECT_TRUE(d.SumStandard[13].isEmpty());
    EXPECT_EQ(d.VouCherNumber[15], QStringLiteral("2"));
    EXPECT_EQ(d.SumStandard[19], QStringLiteral("7"));
    EXPECT_EQ(d.VoucherDate[0], QStringLiteral("2024年3月15日"));
}

TEST_F(VoucherPrintDataTest, ReceiptCashLineGoesToEverySlotWithItsSettlement)
{
    line(QStringLiteral("收"), 3, 0,
         {{QStringLiteral("fdebit"), QStringLiteral("50.00")}, {QStringLiteral("kmname"), QStringLiteral("银行存款")},
          {QStringLiteral("fsettlecode"), QStringLiteral("X")}, {QStringLiteral("fsettleno"), QStringLiteral("123")}});
    for (int i = 1; i <= 5; ++i)
        line(QStringLiteral("收"), 3, i, credit(QStringLiteral("10.00")));
    // A line without a summary of its own shows only its cheque number.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE [lsxpzk] SET [bj]=0, [fsettleno]='123' WHERE [fcash]='2'"));
    ASSERT_EQ(LoadPrintData(5, kSourceScreen), kDone);
    const PrintData& d = Data();
    ASSERT_EQ(d.SubjectNameDC.size(), 5);
    for (const QString& dc : d.SubjectNameDC)
        EXPECT_EQ(dc, QStringLiteral("银行存款[结算方式:X 支票号:123]"));
    EXPECT_EQ(d.Abstract[0], QStringLiteral("摘要1"));
    EXPECT_EQ(d.Abstract[1], QStringLiteral("[支票号:123]"));
    EXPECT_EQ(d.SumStandard[4], QStringLiteral("50"));
    EXPECT_EQ(d.RecordNoPerPage, (std::vector<long>{1}));
}

TEST_F(VoucherPrintDataTest, PaymentVoucherCountsDebitsAndSkipsAVoucherWithOnlyItsCashLine)
{
    line(QStringLiteral("付"), 1, 0, credit(QStringLiteral("5")));
    line(QStringLiteral("付"), 2, 0, credit(QStringLiteral("8")));
    line(QStringLiteral("付"), 2, 1, debit(QStringLiteral("8")));
    // Voucher 1 has no line "1" and is not printed; voucher 2 starts at slot 1.
    ASSERT_EQ(LoadPrintData(3, kSourceScreen), kDone);
    const PrintData& d = Data();
    ASSERT_EQ(d.VouCherNumber.size(), 3);
    EXPECT_EQ(d.VouCherNumber[0], QStringLiteral("2"));
    EXPECT_EQ(d.DebitStandard[0], QStringLiteral("8"));
    EXPECT_EQ(d.SumStandard[2], QStringLiteral("8"));
}

TEST_F(VoucherPrintDataTest, QuantityAndForeignColumnsPickTheirSideAndSetTheFormat)
{
    line(QStringLiteral("转"), 1, 1,
         {{QStringLiteral("fdebit"), QStringLiteral("1")}, {QStringLiteral("sdebit"), QStringLiteral("2")},
          {QStringLiteral("scredit"), QStringLiteral("3")}, {QStringLiteral("ffcyamtborrow"), QStringLiteral("4.00")},
          {QStringLiteral("ffcyamtlend"), QStringLiteral("5.00")}});
    line(QStringLiteral("转"), 1, 2, {{QStringLiteral("fcredit"), QStringLiteral("1")}, {QStringLiteral("fcyid"), QStringLiteral("XYZ")}});
    ASSERT_EQ(LoadPrintData(4, kSourceScreen), kDone);
    const PrintData& d = Data();
    EXPECT_EQ(vb::Val(d.Amount[0]), 3);
    EXPECT_EQ(d.OriginalMoney[0], QStringLiteral("4.00"));
    EXPECT_EQ(d.CurrencyType[0], QStringLiteral("人民币"));
    // A currency code without a currency row still prints its line.
    EXPECT_EQ(d.CreditStandard[1], QStringLiteral("1"));
    EXPECT_TRUE(d.CurrencyType[1].isEmpty());
    for (int format : d.VoucherFormat)
        EXPECT_EQ(format, 3);
}

TEST_F(VoucherPrintDataTest, NothingToPrintGives1014)
{
    EXPECT_EQ(LoadPrintData(5, kSourceScreen), kNoVoucher);
    line(QStringLiteral("转"), 1, 1, debit(QStringLiteral("1")));
    EXPECT_EQ(LoadPrintData(0, kSourceScreen), kNoVoucher);
    EXPECT_TRUE(Data().VouCherNumber.isEmpty());
}

TEST_F(VoucherPrintDataTest, SettlementTextTable)
{
    const struct { const char *method, *number, *expected; } cases[] = {
        {"X", "", "A[结算方式:X]"}, {"", "9", "A[支票号:9]"}, {"X", "9", "A[结算方式:X 支票号:9]"}, {"", "", "A"}};
    for (const auto& c : cases)
        EXPECT_EQ(AppendSettlement(QStringLiteral("A"), QString::fromUtf8(c.method), QString::fromUtf8(c.number)),
                  QString::fromUtf8(c.expected));
}

ScreenVoucher screenVoucher(int firstIndex, int lines)
{
    ScreenVoucher v;
    v.firstIndex = firstIndex;
    v.date = QStringLiteral("2024-3-7");
    v.number = QStringLiteral("8");
    v.word = QStringLiteral("转");
    for (int i = 0; i < lines; ++i) {
        v.summaries << (i == 1 ? QString() : QStringLiteral("行%1").arg(i));
        v.accountCodes << QStringLiteral("1001");
        v.accountNames << QStringLiteral("库存现金");
        v.debits << (i % 2 ? QStringLiteral("00") : QStringLiteral("12345"));
        v.credits << (i % 2 ? QStringLiteral("12345") : QStringLiteral("00"));
        v.currencyNames << QStringLiteral("人民币");
    }
    return v;
}

TEST_F(VoucherPrintDataTest, VoucherOnScreenIsStoredInYuanWithInheritedSummaries)
{
    ScreenVoucher v = screenVoucher(0, 3);
    v.accountCodes << QString() << QStringLiteral("9999"); // an empty line ends the voucher
    ASSERT_EQ(WriteCurrentVoucher(QStringLiteral("DP"), v), kDone);
    EXPECT_EQ(column(QStringLiteral("SELECT [fcash] & '|' & [fdebit] & '|' & [fcredit] & '|' & [fexp] & '|' & [bj] & '|' & [fcyid] "
                                    "FROM [lsxpzk] WHERE [fmodule]='DP' ORDER BY Val([fcash])")),
              (QStringList{QStringLiteral("1|123.45||行0|-1|RMB"), QStringLiteral("2||123.45|行0|0|RMB"),
                           QStringLiteral("3|123.45||行2|-1|RMB")}));
    // The receipt form's cash line is element -1 and is stored as line 0.
    ASSERT_EQ(WriteCurrentVoucher(QStringLiteral("DP"), screenVoucher(-1, 2)), kDone);
    EXPECT_EQ(column(QStringLiteral("SELECT [fcash] FROM [lsxpzk] WHERE [fmodule]='DP' ORDER BY Val([fcash])")),
              (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
}

TEST_F(VoucherPrintDataTest, EmptyFirstBodyLineRefusesAfterDroppingTheOldDraft)
{
    ASSERT_EQ(WriteCurrentVoucher(QStringLiteral("DP"), screenVoucher(0, 2)), kDone);
    ScreenVoucher v = screenVoucher(-1, 3);
    v.accountCodes[1].clear();
    v.debits[1] = v.credits[1] = QStringLiteral("00");
    EXPECT_EQ(WriteCurrentVoucher(QStringLiteral("DP"), v), kNoVoucher);
    EXPECT_EQ(text(QStringLiteral("SELECT Count(*) FROM [lsxpzk] WHERE [fmodule]='DP'")), QStringLiteral("0"));
}

} // namespace
