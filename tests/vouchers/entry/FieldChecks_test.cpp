// The checks that run when the editor leaves a field of the transfer voucher window, and the account
// code typing that prepares a line.
#include "vouchers/entry/VoucherEntryFixture.h"

#include <QLabel>

using namespace entrytest;

namespace {

// The tests here put the editor on a field with press or pressBox, type a text, run the leave
// check and then compare State().Refused with what Lines() or Header() now hold. Table-driven
// tests open a new window for each case, so a refused or stored value cannot carry over into the
// next one.
class FieldChecksTest : public VoucherEntryTest {
protected:
    // The editor on the field, the text typed, then the field left as any command leaves it.
    static void leaveWith(VCH_lr_zz& form, const QString& text)
    {
        form.Editor()->setText(text);
        // Cleared first, so that a true value read afterwards comes from this leave and not from
        // an earlier one on the same window.
        form.State().Refused = false;
        form.SaveDataWhenDragOrSave();
    }
    // The number box is made editable before it is pressed, and the assertion confirms that the
    // editor really arrived there. ASSERT_EQ needs a void function and ends only this helper, not
    // the test that called it.
    static void enableNumber(VCH_lr_zz& form)
    {
        form.State().NumEditable = true;
        pressBox(form, form.Layout().Wide().Num);
        ASSERT_EQ(form.State().Current, Field::InNum);
    }
};

TEST_F(FieldChecksTest, AccountCodesLoseEverythingFromTheFirstForbiddenCharacter)
{
    struct Case {
        QString typed;
        QString left;
    };
    // The rest of the text goes with the forbidden character: dropping only the dash from 1001-02
    // would leave 100102, a code the last case shows to be acceptable.
    for (const Case& c : {Case{QStringLiteral("1001-02"), QStringLiteral("1001")}, Case{QStringLiteral("10[02"), QStringLiteral("10")},
                          Case{QStringLiteral("1001'"), QStringLiteral("1001")}, Case{QStringLiteral("100102"), QStringLiteral("100102")}}) {
        SCOPED_TRACE(c.typed.toStdString());
        auto form = openWindow();
        press(*form, Accout, 0);
        ASSERT_EQ(form->State().Current, Field::InAccout);
        form->Editor()->setText(c.typed);
        // Read straight after setText with no leave in between, so the cut has to happen while
        // typing.
        EXPECT_EQ(form->Editor()->text(), c.left);
    }
}

TEST_F(FieldChecksTest, LeavingTheAccountCellCommitsADetailAccountOnly)
{
    struct Case {
        QString code;
        QString message; // empty: accepted
        QString stored;
        QString name;
    };
    // 1002 is refused because 100201 lies below it, while 100201 itself is stored with its
    // parent's name in front of its own. An empty code is no error and leaves the line empty.
    for (const Case& c : {Case{QStringLiteral("1001"), {}, QStringLiteral("1001"), QStringLiteral("库存现金")},
                          Case{QStringLiteral("100201"), {}, QStringLiteral("100201"), QStringLiteral("银行存款-工商银行")},
                          Case{QStringLiteral("1002"), QStringLiteral("该科目不是明细科目，请重新输入！"), {}, {}},
                          Case{QStringLiteral("9999"), QStringLiteral("科目代码错误，请重新输入！"), {}, {}},
                          Case{QString(), {}, {}, {}}}) {
        SCOPED_TRACE(c.code.toStdString());
        auto form = openWindow();
        press(*form, Accout, 0);
        // The answer has to be queued before the leave, since the box opens inside it. The text is
        // escaped because it is taken as a regular expression.
        if (!c.message.isEmpty())
            boxes.expectMsgBox(QRegularExpression::escape(c.message), dialogs::vbOK);
        leaveWith(*form, c.code);
        EXPECT_EQ(form->State().Refused, !c.message.isEmpty());
        // After a refusal both code and name are still empty, so a rejected code never reaches the
        // line.
        EXPECT_EQ(form->Lines().AccoutCode[0], c.stored);
        EXPECT_EQ(form->Lines().AccoutName[0], c.name);
    }
}

TEST_F(FieldChecksTest, AnAccountKeptByCustomerTakesAnItemCodeThatExists)
{
    auto form = openWindow();
    press(*form, Accout, 0);
    form->Editor()->setText(QStringLiteral("1122"));
    // The item box appears as soon as the account code is typed, before the cell is left.
    // isVisibleTo asks about visibility relative to the form, so the form itself need not be on
    // screen.
    ASSERT_TRUE(form->ItemBox()->isVisibleTo(form.get()));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("代码:客户"));

    form->ItemBox()->setText(QStringLiteral("999"));
    boxes.expectMsgBox(QStringLiteral("辅助核算代码错误，请重新输入！"), dialogs::vbOK);
    // The leave is run directly because leaveWith would overwrite the editor, which must keep 1122
    // while only the item code changes.
    form->State().Refused = false;
    form->SaveDataWhenDragOrSave();
    EXPECT_TRUE(form->State().Refused);

    form->ItemBox()->setText(QStringLiteral("001"));
    form->State().Refused = false;
    form->SaveDataWhenDragOrSave();
    EXPECT_FALSE(form->State().Refused);
    // Account and item are stored as one code joined by a dash, the same character that cuts off a
    // typed account code. The names are joined likewise.
    EXPECT_EQ(form->Lines().AccoutCode[0], QStringLiteral("1122-001"));
    EXPECT_EQ(form->Lines().AccoutName[0], QStringLiteral("应收账款-东方公司"));
    EXPECT_EQ(form->Lines().ItemClass[0], QStringLiteral("客户"));
}

TEST_F(FieldChecksTest, TwoDotsRepeatTheSummaryAboveExceptOnThePageTop)
{
    auto form = openWindow();
    // The first line has a summary of its own, so the copy on the third line proves that the
    // nearest line above is used and not the top one.
    setLine(*form, 0, QStringLiteral("first"), QStringLiteral("1001"), 100, 0);
    setLine(*form, 1, QStringLiteral("提现"), QStringLiteral("1001"), 100, 0);
    setLine(*form, 2, {}, QStringLiteral("1001"), 100, 0);
    press(*form, Abstract, 2);
    leaveWith(*form, QStringLiteral(".."));
    EXPECT_EQ(form->Lines().Abstract[2], QStringLiteral("提现"));

    // With no line above it on the page, the top line keeps the two dots as ordinary text.
    press(*form, Abstract, 0);
    leaveWith(*form, QStringLiteral(".."));
    EXPECT_EQ(form->Lines().Abstract[0], QStringLiteral(".."));
}

TEST_F(FieldChecksTest, TheVoucherNumberMustBeAFreeWholeNumber)
{
    storeVoucher(3);
    struct Case {
        QString typed;
        QString message;
        QString number;
    };
    // Leading zeros are stripped before storing, so 007 becomes 7 and 000 counts as empty. Refused
    // entries leave the number at the 1 set below; 3 is refused because a stored voucher has it.
    for (const Case& c : {Case{QStringLiteral("007"), {}, QStringLiteral("7")},
                          Case{QStringLiteral("000"), QStringLiteral("凭证号不能为空！"), QStringLiteral("1")},
                          Case{QString(), QStringLiteral("凭证号不能为空！"), QStringLiteral("1")},
                          Case{QStringLiteral("1.5"), QStringLiteral("凭证号必须为数字！"), QStringLiteral("1")},
                          Case{QStringLiteral("3"), QStringLiteral("凭证号已存在，请重新输入！"), QStringLiteral("1")}}) {
        SCOPED_TRACE(c.typed.toStdString());
        auto form = openWindow();
        form->Header().Vnumber = QStringLiteral("1");
        enableNumber(*form);
        if (!c.message.isEmpty())
            boxes.expectMsgBox(QRegularExpression::escape(c.message), dialogs::vbOK);
        leaveWith(*form, c.typed);
        EXPECT_EQ(form->State().Refused, !c.message.isEmpty());
        EXPECT_EQ(form->Header().Vnumber, c.number);
    }
}

TEST_F(FieldChecksTest, AStoredVoucherMayKeepItsOwnNumberButNotAsAnotherText)
{
    storeVoucher(3);
    auto form = openStored(3);
    enableNumber(*form);
    leaveWith(*form, QStringLiteral("3"));
    EXPECT_FALSE(form->State().Refused);

    enableNumber(*form);
    boxes.expectMsgBox(QStringLiteral("凭证号已存在"), dialogs::vbOK);
    // The voucher's own number is recognised by its text: 03 differs from the loaded 3, so it is
    // checked as a new number and found to be taken by the voucher itself.
    leaveWith(*form, QStringLiteral("03"));
    EXPECT_TRUE(form->State().Refused);
}

TEST_F(FieldChecksTest, QuantityGivesThePriceAndAZeroQuantityAsks)
{
    setBalance(QStringLiteral("1001"), {{QStringLiteral("jldw"), QStringLiteral("个")}});
    // The digit settings are globals shared with other tests, so they are kept here and put back
    // after the loop.
    const int qtyDigits = mdlGlobal::gintQtyDigits, priceDigits = mdlGlobal::gintPriceDigits;
    mdlGlobal::gintQtyDigits = 3;
    mdlGlobal::gintPriceDigits = 2;
    struct Case {
        QString typed;
        int answer; // 0: no question
        QString message;
        QString quantity;
        QString price;
        bool refused;
    };
    // The price is the line's amount divided by the quantity: 10.00 / 2 gives 5.00, written with
    // two digits, and the quantity with three. A refused entry keeps the old 9 and 1, whereas a
    // confirmed zero empties both.
    for (const Case& c : {Case{QStringLiteral("2"), 0, {}, QStringLiteral("2.000"), QStringLiteral("5.00"), false},
                          Case{QStringLiteral("abc"), 0, QStringLiteral("数量必须为数值！"), QStringLiteral("9"), QStringLiteral("1"), true},
                          Case{QStringLiteral("0"), dialogs::vbNo, QStringLiteral("数量为零是否继续？"), QStringLiteral("9"),
                               QStringLiteral("1"), true},
                          // zero written with decimals is zero too: no division by it
                          Case{QStringLiteral("0.0"), dialogs::vbYes, QStringLiteral("数量为零是否继续？"), QString(), QString(), false}}) {
        SCOPED_TRACE(c.typed.toStdString());
        auto form = openWindow();
        setLine(*form, 0, QStringLiteral("领用"), QStringLiteral("1001"), 1000, 0);
        form->Lines().IsQuantity[0] = true;
        form->Lines().Quantity[0] = QStringLiteral("9");
        form->Lines().Price[0] = QStringLiteral("1");
        // Pressing a cell of the first line makes it the current one, so the quantity typed next
        // belongs to it.
        press(*form, Abstract, 0);
        pressBox(*form, form->Layout().Wide().Sl);
        ASSERT_EQ(form->State().Current, Field::InSl);
        // An answer of 0 marks a plain message, which is closed with OK; the zero question gets
        // the case's Yes or No.
        if (!c.message.isEmpty())
            boxes.expectMsgBox(QRegularExpression::escape(c.message), c.answer ? c.answer : dialogs::vbOK);
        leaveWith(*form, c.typed);
        EXPECT_EQ(form->State().Refused, c.refused);
        EXPECT_EQ(form->Lines().Quantity[0], c.quantity);
        EXPECT_EQ(form->Lines().Price[0], c.price);
    }
    mdlGlobal::gintQtyDigits = qtyDigits;
    mdlGlobal::gintPriceDigits = priceDigits;
}

TEST_F(FieldChecksTest, HeaderBoxesStoreWithoutLeadingZerosAndRefuseTextAsACount)
{
    auto form = openWindow();
    // A new window starts in this box, so no press is needed before the first leave.
    ASSERT_EQ(form->State().Current, Field::InFdj);
    boxes.expectMsgBox(QStringLiteral("付单据必须是数字！"), dialogs::vbOK);
    leaveWith(*form, QStringLiteral("两张"));
    EXPECT_TRUE(form->State().Refused);
    leaveWith(*form, QStringLiteral("03"));
    EXPECT_EQ(form->Header().fattchment, QStringLiteral("3"));

    pressBox(*form, form->Layout().Wide().Day);
    leaveWith(*form, QStringLiteral("09"));
    EXPECT_EQ(form->Header().VoucherDay, QStringLiteral("9"));
}

TEST_F(FieldChecksTest, ANextYearMonthChangeProposesTheNumberOfThatMonth)
{
    // Set before the window opens, which then starts in January of that year and numbers its
    // vouchers from the next-year table.
    mdlGlobal::gstrNextYearDate = QStringLiteral("2025年1月1日");
    addVoucherLine(QStringLiteral("1001"), 4, {}, QStringLiteral("xpzk_Next"));
    // the same number in this year's table is not the one that counts
    storeLine(8, 1, QStringLiteral("1001"), QStringLiteral("1.00"), {}, {{QStringLiteral("ue"), QStringLiteral("3")}});
    auto form = openWindow();
    pressBox(*form, form->Layout().Wide().Month);
    ASSERT_EQ(form->State().Current, Field::InMonth);
    // There is no month 13, so the header stays at month 1.
    leaveWith(*form, QStringLiteral("13"));
    EXPECT_EQ(form->Header().ue, QStringLiteral("1"));

    pressBox(*form, form->Layout().Wide().Month);
    leaveWith(*form, QStringLiteral("03"));
    EXPECT_EQ(form->Header().ue, QStringLiteral("3"));
    // One more than the 4 in the next-year table; counting this year's table would have given 9.
    EXPECT_EQ(form->Header().Vnumber, QStringLiteral("5"));
    // The shared date follows the accepted month, keeping its year and day.
    EXPECT_EQ(mdlGlobal::gstrNextYearDate, QStringLiteral("2025年3月1日"));
}

} // namespace
