// The save command's checks of the receipt and payment vouchers: the order of the refusals, their
// messages and the field each one hands back to the window.
#include "vouchers/entry/CashVoucherFixture.h"

#include "vouchers/store/CashVoucherChecks.h"

using namespace entrytest;

namespace {

class CashVoucherChecksTest : public CashVoucherTest {
protected:
    // A complete voucher: header 1001, line 0 with summary on 6001 for 100.00.
    static CashVoucherLines complete(CashKind kind)
    {
        CashVoucherLines cash = emptyVoucher(kind);
        setCashLine(cash, FixedLine, {}, QStringLiteral("1001"), 0);
        setCashLine(cash, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
        return cash;
    }

    static std::optional<CheckFault> checkBoth(const CashVoucherLines& cash, bool quantityRequired = false)
    {
        if (auto fault = CheckInputIsCorrect(cash, quantityRequired))
            return fault;
        return CheckFacctid(cash, {});
    }
};

TEST_F(CashVoucherChecksTest, EachFaultIsReportedWithItsMessageAndField)
{
    struct Case {
        const char* name;
        CashKind kind;
        std::function<void(CashVoucherLines&)> arrange;
        QString message;
        int line;
        FaultCell cell;
    };
    const std::vector<Case> cases{
        {"first summary empty", CashKind::Receipt, [](CashVoucherLines& c) { c.lines.Abstract[0].clear(); },
         QStringLiteral("第一条摘要不能为空！"), 0, FaultCell::Abstract},
        {"amount without account on the last line", CashKind::Receipt,
         [](CashVoucherLines& c) { c.lines.LendMoney[210] = QStringLiteral("500"); }, QStringLiteral("请输入会计科目！"),
         210, FaultCell::Accout},
        {"account without amount", CashKind::Payment, [](CashVoucherLines& c) { setCashLine(c, 3, {}, QStringLiteral("6051"), 0); },
         QStringLiteral("请输入会计分录金额！"), 3, FaultCell::Borrow},
        {"summary without account", CashKind::Receipt, [](CashVoucherLines& c) { c.lines.Abstract[2] = QStringLiteral("备注"); },
         QStringLiteral("请输入会计科目！"), 2, FaultCell::Accout},
        {"receipt without cash or bank account", CashKind::Receipt,
         [](CashVoucherLines& c) { setCashLine(c, FixedLine, {}, {}, 0); }, QStringLiteral("请输入借方科目！"), FixedLine,
         FaultCell::Accout},
        {"payment without cash or bank account", CashKind::Payment,
         [](CashVoucherLines& c) { setCashLine(c, FixedLine, {}, {}, 0); }, QStringLiteral("请输入贷方科目！"), FixedLine,
         FaultCell::Accout},
        {"a line fault comes before the missing header", CashKind::Receipt,
         [](CashVoucherLines& c) {
             setCashLine(c, FixedLine, {}, {}, 0);
             c.lines.Abstract[1] = QStringLiteral("备注");
         },
         QStringLiteral("请输入会计科目！"), 1, FaultCell::Accout},
        {"header with sub-accounts before any line", CashKind::Payment,
         [](CashVoucherLines& c) {
             c.text(&VoucherLine::AccoutCode, FixedLine) = QStringLiteral("1002");
             setCashLine(c, 1, {}, QStringLiteral("9999"), 100);
         },
         QStringLiteral("科目‘1002’不是明细科目，请重新输入！"), FixedLine, FaultCell::Accout},
        {"unknown header account", CashKind::Receipt,
         [](CashVoucherLines& c) { c.text(&VoucherLine::AccoutCode, FixedLine) = QStringLiteral("1009"); },
         QStringLiteral("科目‘1009’代码错误，请重新输入！"), FixedLine, FaultCell::Accout},
        {"unknown account behind an empty line", CashKind::Receipt,
         [](CashVoucherLines& c) { setCashLine(c, 2, {}, QStringLiteral("9999"), 100); },
         QStringLiteral("科目‘9999’代码错误，请重新输入！"), 2, FaultCell::Accout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CashVoucherLines cash = complete(c.kind);
        c.arrange(cash);
        const auto fault = checkBoth(cash);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->message, c.message);
        EXPECT_EQ(fault->line, c.line);
        EXPECT_EQ(fault->cell, c.cell);
    }
}

TEST_F(CashVoucherChecksTest, QuantityLedgerAccountsNeedAQuantityOnlyWhenTheBookAsksForIt)
{
    addAccount(QStringLiteral("1403"), QStringLiteral("原材料"), {}, {{QStringLiteral("zb"), QStringLiteral("数量三栏帐")}});
    CashVoucherLines cash = complete(CashKind::Payment);
    setCashLine(cash, 1, {}, QStringLiteral("1403"), 2000);

    EXPECT_FALSE(checkBoth(cash, false).has_value());
    const auto fault = checkBoth(cash, true);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->message, QStringLiteral("科目[1403-原材料]属性为'数量三栏账',请输入数量！"));
    EXPECT_EQ(fault->line, 1);

    cash.lines.Quantity[1] = QStringLiteral("5");
    EXPECT_FALSE(checkBoth(cash, true).has_value());
}

TEST_F(CashVoucherChecksTest, ACompleteVoucherPassesWhateverItsTotal)
{
    // no balance test: the header line takes the total
    CashVoucherLines cash = complete(CashKind::Receipt);
    setCashLine(cash, 1, {}, QStringLiteral("1122-001"), 2500);
    EXPECT_FALSE(checkBoth(cash).has_value());
}

} // namespace
