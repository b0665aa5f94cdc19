// Digit entry of the receipt and payment amounts over the model: insert and overwrite status in the
// line amount and the foreign amount, the sign, Delete, and the conversion into the line amount.
#include "vouchers/entry/CashDigitCells.h"

#include "platform/ui/KeyCodes.h"

#include <gtest/gtest.h>

using namespace voucherentry;

namespace {

CashVoucherLines voucher(CashKind kind)
{
    CashVoucherLines cash;
    cash.kind = kind;
    cash.RedimArray();
    return cash;
}

int digitKey(int d) { return ui::vbKey0 + d; }

TEST(CashDigitCellsTest, DigitsLandInTheCellsByStatus)
{
    struct Case {
        const char* name;
        bool foreign;
        bool insert;
        QString before;
        int cursor;
        int key;
        QString after;
        int cursorAfter;
    };
    const int minus = ui::vbKeyMinus;
    const std::vector<Case> cases{
        {"overwrite 3 at 千 of an empty amount", false, false, "00", 5, digitKey(3), "300000", 5},
        {"overwrite 0 above the digits changes nothing", false, false, "00", 5, digitKey(0), "00", 5},
        {"overwrite at 元 stays", false, false, "12345", 2, digitKey(7), "12745", 2},
        {"overwrite at 百 moves right", false, false, "12345", 4, digitKey(7), "72345", 3},
        {"overwrite at 角 moves to 分", false, false, "12345", 1, digitKey(9), "12394", 0},
        {"insert at 角 moves to 分", false, true, "12345", 1, digitKey(9), "12394", 0},
        {"fen digit replaced", false, true, "12345", 0, ui::vbKeyNumpad0 + 9, "12349", 0},
        {"minus in any cell", false, true, "1200", 4, minus, "-1200", 4},
        {"minus again", false, false, "-1200", 0, ui::vbKeySubtract, "1200", 0},
        {"insert foreign 7 at 元", true, true, "12345", 2, digitKey(7), "123745", 2},
        {"insert foreign at 千 of an empty amount", true, true, "00", 5, digitKey(3), "300", 2},
        {"insert foreign into 11 full cells", true, true, "12345678901", 2, digitKey(7), "12345678901", 2},
        {"a letter changes nothing", false, true, "12345", 2, ui::vbKeyA, "12345", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashVoucherLines cash = voucher(CashKind::Receipt);
        cash.lines.MoneyKind[3] = QStringLiteral("美元");
        DigitField field{3, c.cursor, 11};
        DigitInput input;
        if (c.foreign) {
            cash.lines.OriginalMoney[3] = c.before;
            input = InputOriginalKey(cash, field, c.key, 0, c.insert, QStringLiteral("人民币"));
            EXPECT_EQ(cash.lines.OriginalMoney[3], c.after);
        } else {
            cash.lines.LendMoney[3] = c.before;
            input = InputAmountKey(cash, field, c.key, 0, c.insert);
            EXPECT_EQ(cash.lines.LendMoney[3], c.after);
            EXPECT_EQ(cash.lines.LendNegative[3], c.after.startsWith(u'-') ? 1 : 0);
        }
        EXPECT_EQ(field.DigitPos, c.cursorAfter);
        EXPECT_TRUE(input.refresh);
        EXPECT_EQ(input.dirty, c.key != ui::vbKeyA);
    }
}

TEST(CashDigitCellsTest, APaymentTypesIntoItsDebitAndAModifierBlocksTheKey)
{
    CashVoucherLines cash = voucher(CashKind::Payment);
    DigitField field{0, 2, 12};
    InputAmountKey(cash, field, digitKey(5), 0, true);
    EXPECT_EQ(cash.lines.BorrowMoney[0], QStringLiteral("500"));
    EXPECT_EQ(cash.lines.LendMoney[0], QStringLiteral("00"));
    EXPECT_EQ(cash.CredenceSum(), 500);

    const DigitInput shifted = InputAmountKey(cash, field, digitKey(6), 1, true);
    EXPECT_FALSE(shifted.dirty);
    EXPECT_EQ(cash.lines.BorrowMoney[0], QStringLiteral("500"));

    InputAmountKey(cash, field, ui::vbKeyDecimal, 0, true);
    EXPECT_EQ(field.DigitPos, 1);
}

TEST(CashDigitCellsTest, TheForeignAmountConvertsIntoTheLineAmount)
{
    struct Case {
        QString currency;
        QString mode;
        QString rate;
        QString amount;
        bool reached;
    };
    const std::vector<Case> cases{
        {QStringLiteral("美元"), QStringLiteral("*"), QStringLiteral("6.8"), QStringLiteral("6800"), true},
        {QStringLiteral("美元"), QStringLiteral("/"), QStringLiteral("0"), QStringLiteral("00"), true},
        {QStringLiteral("美元"), QString(), QStringLiteral("6.8"), QStringLiteral("777"), true},
        // a line in the home currency or in none takes no foreign amount and keeps its amount
        {QStringLiteral("人民币"), QStringLiteral("*"), QStringLiteral("6.8"), QStringLiteral("777"), false},
        {QString(), QStringLiteral("*"), QStringLiteral("6.8"), QStringLiteral("777"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.currency + u' ' + c.mode + u' ' + c.rate).toStdString());
        CashVoucherLines cash = voucher(CashKind::Receipt);
        cash.lines.MoneyKind[0] = c.currency;
        cash.lines.Zsfs[0] = c.mode;
        cash.lines.ExchangeRate[0] = c.rate;
        cash.lines.LendMoney[0] = QStringLiteral("777");
        DigitField field{0, 3, 11};
        const DigitInput input = InputOriginalKey(cash, field, digitKey(1), 0, false, QStringLiteral("人民币"));
        EXPECT_EQ(input.refresh, c.reached);
        EXPECT_EQ(cash.lines.OriginalMoney[0], c.reached ? QStringLiteral("1000") : QStringLiteral("00"));
        EXPECT_EQ(cash.lines.LendMoney[0], c.amount);
    }
}

TEST(CashDigitCellsTest, DeleteRemovesTheDigitUnderTheCursor)
{
    CashVoucherLines cash = voucher(CashKind::Receipt);
    cash.lines.LendMoney[1] = QStringLiteral("-12345");
    cash.lines.LendNegative[1] = 1;
    EXPECT_TRUE(DeleteAmountDigit(cash, DigitField{1, 3, 12}));
    EXPECT_EQ(cash.lines.LendMoney[1], QStringLiteral("-1345"));
    // left of the digits nothing goes
    EXPECT_FALSE(DeleteAmountDigit(cash, DigitField{1, 8, 12}));

    cash.lines.MoneyKind[1] = QStringLiteral("美元");
    cash.lines.Zsfs[1] = QStringLiteral("*");
    cash.lines.ExchangeRate[1] = QStringLiteral("2");
    cash.lines.OriginalMoney[1] = QStringLiteral("1500");
    EXPECT_TRUE(DeleteOriginalDigit(cash, DigitField{1, 3, 11}, QStringLiteral("人民币")));
    EXPECT_EQ(cash.lines.OriginalMoney[1], QStringLiteral("500"));
    EXPECT_EQ(cash.lines.LendMoney[1], QStringLiteral("1000"));
    EXPECT_EQ(cash.lines.LendNegative[1], 0);
}

} // namespace
