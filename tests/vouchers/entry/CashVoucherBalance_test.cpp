// The current balance of an account in the receipt and payment windows: the voucher on screen is
// counted as its save would store it, its own stored rows are left out.
#include "vouchers/entry/CashVoucherFixture.h"

#include "vouchers/store/CashVoucherBalance.h"

using namespace entrytest;

namespace {

class CashVoucherBalanceTest : public CashVoucherTest {
protected:
    enum { Opening, MonthDebit, MonthCredit, YearDebit, YearCredit, Closing };

    static QStringList amounts(const std::optional<CurrentBalance>& b)
    {
        QStringList out;
        if (b)
            for (const vb::Cents& c : b->figures.amount)
                out << c.toText();
        return out;
    }
};

TEST_F(CashVoucherBalanceTest, TheScreenVoucherCountsAsStoredAndReplacesItsRows)
{
    setBalance(QStringLiteral("1001"), {{QStringLiteral("Z4"), QStringLiteral("400.00")}});
    // the receipt being modified, stored with 80.00 on the cash account, and another voucher
    for (int fcash : {0, 1})
        storeLine(5, fcash, fcash == 0 ? QStringLiteral("1001") : QStringLiteral("6001"), fcash == 0 ? QStringLiteral("80.00") : QString(),
                  fcash == 0 ? QString() : QStringLiteral("80.00"), {{QStringLiteral("fgroup"), QStringLiteral("收")}});
    storeLine(6, 1, QStringLiteral("6001"), {}, QStringLiteral("10.00"));
    VoucherHeader header = mayHeader(CashKind::Receipt);
    header.Vnumber = QStringLiteral("9");
    header.LoadedVnumber = QStringLiteral("5");
    CashVoucherLines cash = emptyVoucher(CashKind::Receipt);
    setCashLine(cash, FixedLine, {}, QStringLiteral("1001"), 0);
    setCashLine(cash, 0, QStringLiteral("收款"), QStringLiteral("6001"), 20000);
    // a gap does not stop the count: the save writes line 2 too
    setCashLine(cash, 2, {}, QStringLiteral("6001"), 5000);

    EXPECT_EQ(amounts(ComputeCurrentBalance(QStringLiteral("1001"), header, cash, FixedLine)),
              QStringList({QStringLiteral("400.00"), QStringLiteral("250.00"), QStringLiteral("0.00"), QStringLiteral("250.00"),
                           QStringLiteral("0.00"), QStringLiteral("650.00")}));
    EXPECT_EQ(amounts(ComputeCurrentBalance(QStringLiteral("6001"), header, cash, 2)),
              QStringList({QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("260.00"), QStringLiteral("0.00"),
                           QStringLiteral("260.00"), QStringLiteral("260.00")}));

    // a payment counts the same lines on the other sides
    cash.kind = CashKind::Payment;
    cash.RedimArray();
    setCashLine(cash, FixedLine, {}, QStringLiteral("1001"), 0);
    setCashLine(cash, 0, QStringLiteral("付款"), QStringLiteral("6001"), 3000);
    EXPECT_EQ(amounts(ComputeCurrentBalance(QStringLiteral("1001"), header, cash, FixedLine))[MonthCredit],
              QStringLiteral("30.00"));
    EXPECT_FALSE(ComputeCurrentBalance(QStringLiteral("  "), header, cash, 0).has_value());
}

TEST_F(CashVoucherBalanceTest, AForeignBankAccountShowsItsCurrencyAndForeignMovement)
{
    VoucherHeader header = mayHeader(CashKind::Receipt);
    CashVoucherLines cash = emptyVoucher(CashKind::Receipt);
    setCashLine(cash, FixedLine, {}, QStringLiteral("100202"), 0);
    cash.text(&VoucherLine::MoneyKind, FixedLine) = QStringLiteral("美元");
    setCashLine(cash, 0, QStringLiteral("收外汇"), QStringLiteral("6001"), 68000);
    cash.lines.OriginalMoney[0] = QStringLiteral("10000");

    const auto balance = ComputeCurrentBalance(QStringLiteral("100202"), header, cash, FixedLine);
    ASSERT_TRUE(balance.has_value());
    EXPECT_EQ(balance->currency, QStringLiteral("美元"));
    EXPECT_EQ(balance->figures.foreign[MonthDebit].toText(), QStringLiteral("100.00"));
    EXPECT_EQ(balance->figures.amount[MonthDebit].toText(), QStringLiteral("680.00"));
}

} // namespace
