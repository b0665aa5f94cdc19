// The receipt and payment windows: the save's header check, the header account and quantity checks on
// leaving a box, inserting and deleting lines, and the audit refusals.
#include "CashVoucherFixture.h"


#include <QLineEdit>

using namespace entrytest;

namespace {

class CashChecksWindowTest : public CashVoucherTest {
protected:
    void SetUp() override
    {
        CashVoucherTest::SetUp();
        markCashAndBankAccounts();
    }


    static void press(CashVoucherWindow& form, Column column, int row)
    {
        const Rect& cell = form.Layout().Cell(column, row);
        form.MouseDown(cell.left + 1, cell.top + 1);
    }

    static QStringList codes(CashVoucherWindow& form, int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << form.Voucher().lines.AccoutCode[i];
        return out;
    }
};

TEST_F(CashChecksWindowTest, SaveWithCompleteLinesAndNoHeaderAccountAsksForIt)
{
    for (CashKind kind : {CashKind::Receipt, CashKind::Payment}) {
        SCOPED_TRACE(kind == CashKind::Receipt ? "receipt" : "payment");
        auto form = openCash(kind);
        setCashLine(form->Voucher(), 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
        boxes.expectMsgBox(kind == CashKind::Receipt ? QStringLiteral("请输入借方科目！") : QStringLiteral("请输入贷方科目！"),
                           dialogs::vbOK);
        form->WhenPressInputNextAccout();

        EXPECT_TRUE(form->State().CheckFailed);
        EXPECT_EQ(form->State().Current, headerField(kind)) << "the cursor goes to the header box";
        EXPECT_EQ(rows(QStringLiteral("facctid")), QStringList()) << "nothing was written";
    }
}

TEST_F(CashChecksWindowTest, LeavingTheHeaderBoxAcceptsOnlyACashOrBankDetailAccount)
{
    struct Case {
        const char* typed;
        const char* message; // empty: accepted
    };
    const Case cases[] = {
        {"6001", "该科目不是现金科目或银行存款科目，请重新输入！"},
        {"9999", "会计科目代码错误，请重新输入！"},
        {"1002", "该科目不是明细科目，请重新输入！"},
        {"1001'", "会计科目代码错误，请重新输入！"},
        {"100201", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto form = openCash(CashKind::Payment);
        form->Voucher().fixed.AccoutCode[0] = QStringLiteral("1001");
        pressHeader(*form);
        form->Editor()->setText(QString::fromUtf8(c.typed));
        const QString message = QString::fromUtf8(c.message);
        if (!message.isEmpty())
            boxes.expectMsgBox(message, dialogs::vbOK);
        form->SaveDataWhenDragOrSave();

        EXPECT_EQ(form->State().Refused, !message.isEmpty());
        EXPECT_EQ(form->Voucher().fixed.AccoutCode[0], message.isEmpty() ? QString::fromUtf8(c.typed) : QStringLiteral("1001"))
            << "a refused code leaves the header account as it was";
        if (message.isEmpty()) {
            EXPECT_EQ(form->Voucher().fixed.AccoutName[0], ACCT_Pub::GetAccountFullNameText(QStringLiteral("100201")));
        }
    }
    // an emptied box empties the header account
    auto form = openCash(CashKind::Receipt);
    form->Voucher().fixed.AccoutCode[0] = QStringLiteral("1001");
    pressHeader(*form);
    form->Editor()->clear();
    form->SaveDataWhenDragOrSave();
    EXPECT_FALSE(form->State().Refused);
    EXPECT_TRUE(form->Voucher().fixed.AccoutCode[0].isEmpty());
}

TEST_F(CashChecksWindowTest, TypingABankAccountIntoTheHeaderTurnsOnItsSettlement)
{
    auto form = openCash(CashKind::Receipt);
    pressHeader(*form);
    form->Editor()->setText(QStringLiteral("100201"));
    EXPECT_TRUE(form->Voucher().fixed.IsCredit[0]);
    form->Editor()->setText(QStringLiteral("1001"));
    EXPECT_FALSE(form->Voucher().fixed.IsCredit[0]);
}

TEST_F(CashChecksWindowTest, ANonNumericQuantityIsRefusedWithEachWindowsOwnWording)
{
    for (CashKind kind : {CashKind::Receipt, CashKind::Payment}) {
        auto form = openCash(kind);
        setCashLine(form->Voucher(), 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
        form->Voucher().lines.Quantity[0] = QStringLiteral("2");
        // the editor on the quantity box of the band, as its click leaves it
        form->State().Current = Field::InSl;
        form->State().QuantityLine = 0;
        form->Editor()->setText(QStringLiteral("12a"));
        boxes.expectMsgBox(kind == CashKind::Receipt ? QStringLiteral("数量必须为数字！") : QStringLiteral("数量必须为数值！"),
                           dialogs::vbOK);
        form->SaveDataWhenDragOrSave();

        EXPECT_TRUE(form->State().Refused);
        EXPECT_EQ(form->Voucher().lines.Quantity[0], QStringLiteral("2"));
    }
}

TEST_F(CashChecksWindowTest, InsertRefusesAGapAndAnIncompleteLine)
{
    auto form = openCash(CashKind::Receipt);
    CashVoucherLines& v = form->Voucher();
    setCashLine(v, 0, QStringLiteral("收款"), QStringLiteral("6001"), 10000);
    setCashLine(v, 1, {}, QStringLiteral("6051"), 2000);
    setCashLine(v, 3, {}, QStringLiteral("6001"), 3000);
    press(*form, Abstract, 0);
    boxes.expectMsgBox(QStringLiteral("请输入会计科目！"), dialogs::vbOK);
    form->WhenPressInsertKey();
    EXPECT_EQ(form->State().Current, Field::InAccout);
    EXPECT_EQ(form->State().TextRow, 2) << "the cursor goes to the account of the empty line";
    EXPECT_EQ(codes(*form, 0, 3), QStringList({QStringLiteral("6001"), QStringLiteral("6051"), QString(), QStringLiteral("6001")}));

    // no gap: a line with an account but no amount
    press(*form, Abstract, 2);
    setCashLine(v, 3, {}, {}, 0);
    setCashLine(v, 2, {}, QStringLiteral("6001"), 0);
    boxes.expectMsgBox(QStringLiteral("请输入会计分录金额！"), dialogs::vbOK);
    form->WhenPressInsertKey();
    EXPECT_EQ(form->State().Current, Field::InLend) << "the receipt's line amount is its credit";
    EXPECT_EQ(form->State().LendRow, 2);
}

TEST_F(CashChecksWindowTest, InsertOpensAnEmptyLineAndMovesTheWholeLinesDown)
{
    auto form = openCash(CashKind::Payment);
    CashVoucherLines& v = form->Voucher();
    v.fixed.AccoutCode[0] = QStringLiteral("1001");
    setCashLine(v, 0, QStringLiteral("付款"), QStringLiteral("6001"), 10000);
    setCashLine(v, 1, QStringLiteral("付银行"), QStringLiteral("100201"), 2000);
    v.lines.SettleCode[1] = QStringLiteral("201");
    v.lines.SettleNo[1] = QStringLiteral("ZP001");
    v.lines.Quantity[1] = QStringLiteral("4");
    v.lines.IsCredit[1] = true;
    mdlGlobal::gblnVoucherDirty = false;
    press(*form, Abstract, 1);
    form->WhenPressInsertKey();

    EXPECT_TRUE(boxes.recorded().isEmpty());
    EXPECT_EQ(codes(*form, 0, 2), QStringList({QStringLiteral("6001"), QString(), QStringLiteral("100201")}));
    EXPECT_EQ(v.lines.Abstract[2], QStringLiteral("付银行"));
    EXPECT_EQ(v.lines.SettleCode[2] + u'/' + v.lines.SettleNo[2] + u'/' + v.lines.Quantity[2], QStringLiteral("201/ZP001/4"));
    EXPECT_TRUE(v.lines.IsCredit[2]);
    EXPECT_EQ(v.lines.SettleNo[1] + v.lines.Quantity[1] + v.lines.ItemClass[1], QStringLiteral("(无)"));
    EXPECT_EQ(v.amount(1), QStringLiteral("00"));
    EXPECT_FALSE(v.lines.IsCredit[1]);
    EXPECT_EQ(v.fixed.AccoutCode[0], QStringLiteral("1001")) << "the header line never moves";
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
    EXPECT_EQ(form->State().Current, Field::InAbstract);
    EXPECT_TRUE(form->Editor()->text().isEmpty()) << "the editor shows the new empty line";
}

TEST_F(CashChecksWindowTest, DeleteRemovesTheLineUnderTheCursorButNothingFromTheHeaderBox)
{
    auto form = openCash(CashKind::Receipt);
    CashVoucherLines& v = form->Voucher();
    v.fixed.AccoutCode[0] = QStringLiteral("1001");
    setCashLine(v, 0, QStringLiteral("收款"), QStringLiteral("6001"), 10000);
    setCashLine(v, 1, {}, QStringLiteral("6051"), 2000);
    mdlGlobal::gblnVoucherDirty = false;

    pressHeader(*form);
    form->WhenPressDeleteKey();
    EXPECT_EQ(codes(*form, 0, 1), QStringList({QStringLiteral("6001"), QStringLiteral("6051")}));
    EXPECT_EQ(v.fixed.AccoutCode[0], QStringLiteral("1001"));
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty) << "nothing removed, nothing changed";

    press(*form, Lend, 0);
    form->WhenPressDeleteKey();
    EXPECT_EQ(codes(*form, 0, 1), QStringList({QStringLiteral("6051"), QString()}));
    EXPECT_EQ(v.amount(0), CentsText(2000));
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
}

TEST_F(CashChecksWindowTest, AuditRefusesAChangedVoucherAndThePreparer)
{
    setRight(QStringLiteral("x3"), true);
    auto form = openCash(CashKind::Receipt);
    mdlGlobal::gblnVoucherDirty = true;
    boxes.expectMsgBox(QStringLiteral("数据已经更改，请先保存数据！"), dialogs::vbOK);
    form->WhenPressCheckKey();
    ASSERT_EQ(boxes.recorded().size(), 1);
    EXPECT_EQ(boxes.recorded()[0].icon, int(dialogs::vbQuestion));

    mdlGlobal::gblnVoucherDirty = false;
    form->Header().Fpreparer = mdlGlobal::gstrUserName;
    boxes.expectMsgBox(QStringLiteral("审核与制单不能是同一个人！"), dialogs::vbOK);
    form->WhenPressCheckKey();
    EXPECT_TRUE(form->Header().Fchecker.isEmpty());
}

} // namespace
