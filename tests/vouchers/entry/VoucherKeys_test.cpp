// The keyboard of the transfer voucher window: digit entry, Enter's walk and balancing fill, the
// conversion question, paging, the account cell's refused characters and view-only vouchers.
#include "vouchers/entry/VoucherKeysFixture.h"

#include "support/Keys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace voucherentry;
using vouchertest::VoucherKeysFixtureTest;

namespace {

class VoucherKeysTest : public VoucherKeysFixtureTest {};

TEST_F(VoucherKeysTest, DigitsFillTheDebitCellInInsertAndOverwriteModes)
{
    clickYuan(Borrow, 0);
    ASSERT_EQ(state().Current, Field::InBorrow);
    ASSERT_EQ(state().DigitIndex, 2);
    typeOnSurface(QStringLiteral("123.45"));
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("12345"));
    EXPECT_EQ(form->BorrowTotal, 12345);
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);

    lines().AccoutCode[0] = QStringLiteral("1001");
    surfaceKey(ui::vbKeyInsert);
    EXPECT_FALSE(state().InsertMode);
    clickYuan(Borrow, 1);
    typeOnSurface(QStringLiteral("123.45"));
    EXPECT_EQ(lines().BorrowMoney[1], QStringLiteral("345"));
    EXPECT_EQ(form->BorrowTotal, 12345 + 345);
}

TEST_F(VoucherKeysTest, ADigitTypedIntoOneSideEmptiesTheOtherWhereverTheCursorStands)
{
    lines().LendMoney[0] = QStringLiteral("12345");
    clickYuan(Borrow, 0);
    typeOnSurface(QStringLiteral("5"));
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("500"));
    EXPECT_EQ(lines().LendMoney[0], QStringLiteral("00"));

    // a loaded zero already has its 元 digit: typing there used to leave the credit standing
    lines().BorrowMoney[0] = QStringLiteral("000");
    lines().LendMoney[0] = QStringLiteral("500");
    typeOnSurface(QStringLiteral("5"));
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("0500"));
    EXPECT_EQ(lines().LendMoney[0], QStringLiteral("00"));

    lines().BorrowMoney[0] = QStringLiteral("000");
    lines().LendMoney[0] = QStringLiteral("500");
    typeOnSurface(QStringLiteral("0"));
    EXPECT_EQ(lines().LendMoney[0], QStringLiteral("500")) << "a zero leaves the debit empty, so the credit stays";

    lines().BorrowMoney[0] = QStringLiteral("500");
    lines().LendMoney[0] = QStringLiteral("100");
    surfaceKey(ui::vbKeyRight);
    surfaceKey(ui::vbKeyRight);
    ASSERT_EQ(state().DigitIndex, 0);
    typeOnSurface(QStringLiteral("-"));
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("500")) << "minus under 分 needs an empty other side";
    surfaceKey(ui::vbKeyLeft);
    surfaceKey(ui::vbKeyLeft);
    typeOnSurface(QStringLiteral("-"));
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("-500"));
}

TEST_F(VoucherKeysTest, EnterOnAnEmptyCreditCellFillsTheDifferenceOnTheShortSide)
{
    struct Case {
        const char* debit;
        const char* credit;
        const char* filledDebit;
        const char* filledCredit;
    } const cases[] = {
        {"10000", "4000", "00", "6000"},
        {"4000", "10000", "6000", "00"},
        {"10000", "10000", "00", "00"},
    };
    for (const Case& c : cases) {
        fillLine(0, QStringLiteral("1001"), QString::fromLatin1(c.debit));
        fillLine(1, QStringLiteral("2202"), QStringLiteral("00"), QString::fromLatin1(c.credit));
        fillLine(2, QStringLiteral("1001"), QStringLiteral("00"));
        clickYuan(Lend, 2);
        surfaceKey(ui::vbKeyReturn);
        EXPECT_EQ(lines().BorrowMoney[2], QString::fromLatin1(c.filledDebit)) << c.debit << "/" << c.credit;
        EXPECT_EQ(lines().LendMoney[2], QString::fromLatin1(c.filledCredit)) << c.debit << "/" << c.credit;
    }
    EXPECT_EQ(state().Current, Field::InLend) << "a line still without an amount holds the cursor";

    fillLine(2, QStringLiteral("1001"), QStringLiteral("00"));
    lines().BorrowMoney[1] = QStringLiteral("00");
    lines().LendMoney[1] = QStringLiteral("4000");
    clickYuan(Lend, 2);
    surfaceKey(ui::vbKeyReturn);
    EXPECT_EQ(state().Current, Field::InAbstract);
    EXPECT_EQ(state().TextRow, 3) << "a complete line moves on to the next line's summary";
}

TEST_F(VoucherKeysTest, EnterWalksTheHeaderAndTheLineInOrder)
{
    const WideRects& w = form->Layout().Wide();
    clickBox(w.Fdj);
    form->PressEnterKey();
    EXPECT_EQ(state().Current, Field::InDay) << "outside next-year entry the month is skipped";
    form->PressEnterKey();
    EXPECT_EQ(state().Current, Field::InUpUser);
    form->PressEnterKey();
    EXPECT_EQ(state().Current, Field::InDownUser);
    form->PressEnterKey();
    EXPECT_EQ(state().Current, Field::InAbstract);
    EXPECT_EQ(state().TextRow, 0);
    form->PressEnterKey();
    EXPECT_EQ(state().Current, Field::InAccout);
    form->PressEnterKey();
    EXPECT_EQ(state().Current, Field::InBorrow);
    EXPECT_EQ(state().DigitIndex, 2);
    form->PressEnterKey();
    EXPECT_EQ(state().Current, Field::InLend);

    mdlGlobal::gstrNextYearDate = QStringLiteral("2025年1月1日");
    clickBox(w.Fdj);
    form->PressEnterKey();
    EXPECT_EQ(state().Current, Field::InMonth) << "a new next-year voucher takes its month";
}

// The two user items above the number are on Enter's way from the day to the first summary: what is
// typed into each stays there, and the summary typed after them reaches the line.
TEST_F(VoucherKeysTest, TextsTypedOnEntersWayThroughTheUserItemsAreKept)
{
    testsupport::showActive(form.get());
    clickBox(form->Layout().Wide().Fdj);
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(state().Current, Field::InDay);
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(state().Current, Field::InUpUser);
    testsupport::typeOnFocus(QStringLiteral("A12"));
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(state().Current, Field::InDownUser);
    testsupport::typeOnFocus(QStringLiteral("B3"));
    testsupport::keyOnFocus(Qt::Key_Return);
    ASSERT_EQ(state().Current, Field::InAbstract);
    testsupport::typeOnFocus(QStringLiteral("pay"));
    testsupport::keyOnFocus(Qt::Key_Return);
    EXPECT_EQ(state().Current, Field::InAccout);
    EXPECT_EQ(form->Header().pUserItem, QStringLiteral("A12"));
    EXPECT_EQ(form->Header().sUserItem, QStringLiteral("B3"));
    EXPECT_EQ(lines().Abstract[0], QStringLiteral("pay"));
}

TEST_F(VoucherKeysTest, EnterOnTheLastRowScrollsUntilTheLastTopLine)
{
    for (int line = 0; line <= 505; ++line)
        fillLine(line, QStringLiteral("1001"), QStringLiteral("100"));
    state().TopLine = 499;
    clickYuan(Lend, 5);
    surfaceKey(ui::vbKeyReturn);
    EXPECT_EQ(state().TopLine, 500);
    EXPECT_EQ(state().Current, Field::InAbstract);
    EXPECT_EQ(state().TextRow, 5);

    clickYuan(Lend, 5);
    surfaceKey(ui::vbKeyReturn);
    EXPECT_EQ(state().TopLine, 500);
    EXPECT_EQ(state().Current, Field::InLend) << "line 505 is the last Enter reaches";
}

TEST_F(VoucherKeysTest, ForeignAmountConvertsAtTheRateAndEnterAsksWhenItDiffers)
{
    form->WhenPressFormatChange();
    ASSERT_TRUE(state().ForeignMode);
    lines().AccoutCode[0] = QStringLiteral("1001");
    lines().MoneyKind[0] = QStringLiteral("美元");
    lines().Zsfs[0] = QStringLiteral("*");
    lines().ExchangeRate[0] = QStringLiteral("6.8275");
    clickYuan(Original, 0);
    ASSERT_EQ(state().Current, Field::InOriginal);
    typeOnSurface(QStringLiteral("123.45"));
    EXPECT_EQ(lines().OriginalMoney[0], QStringLiteral("12345"));
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("84285"));

    clickYuan(Lend, 0);
    boxes.expectMsgBox(QStringLiteral("原币金额折合成本位币与借方金额不等，是否继续？"), dialogs::vbNo);
    surfaceKey(ui::vbKeyReturn);
    EXPECT_EQ(boxes.recorded().at(0).title, QStringLiteral("警告"));
    EXPECT_EQ(state().Current, Field::InLend) << "No keeps the cursor in the credit cell";
    boxes.expectMsgBox(QStringLiteral("原币金额折合成本位币与借方金额不等"), dialogs::vbYes);
    surfaceKey(ui::vbKeyReturn);
    EXPECT_EQ(state().Current, Field::InAbstract);
    EXPECT_EQ(state().TextRow, 1);
}

TEST_F(VoucherKeysTest, ForeignDigitsNeedAForeignCurrencyAndLeaveATwoSidedLineAlone)
{
    form->WhenPressFormatChange();
    lines().Zsfs[0] = QStringLiteral("*");
    lines().ExchangeRate[0] = QStringLiteral("2");
    clickYuan(Original, 0);
    typeOnSurface(QStringLiteral("5"));
    EXPECT_EQ(lines().OriginalMoney[0], QStringLiteral("00")) << "no currency, no foreign amount";

    lines().MoneyKind[0] = QStringLiteral("美元");
    lines().BorrowMoney[0] = QStringLiteral("100");
    lines().LendMoney[0] = QStringLiteral("200");
    typeOnSurface(QStringLiteral("5"));
    EXPECT_EQ(lines().OriginalMoney[0], QStringLiteral("500"));
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("100"));
    EXPECT_EQ(lines().LendMoney[0], QStringLiteral("200"));
}

TEST_F(VoucherKeysTest, RateCellStoresPositiveRatesWithoutLeadingZerosAndRefusesTheRest)
{
    form->WhenPressFormatChange();
    lines().AccoutCode[0] = QStringLiteral("1001");
    lines().MoneyKind[0] = QStringLiteral("美元");
    lines().Zsfs[0] = QStringLiteral("*");
    lines().OriginalMoney[0] = QStringLiteral("1235");
    clickCell(ExchangeRate, 0);
    ASSERT_EQ(state().Current, Field::InExchangeRate);
    struct Case {
        const char* typed;
        const char* stored;
        const char* debit;
    } const accepted[] = {{"0.5", ".5", "618"}, {"0", "", "00"}};
    for (const Case& c : accepted) {
        form->Editor()->setText(QString::fromLatin1(c.typed));
        form->LostExchangeRateFocus();
        EXPECT_EQ(lines().ExchangeRate[0], QString::fromLatin1(c.stored));
        EXPECT_EQ(lines().BorrowMoney[0], QString::fromLatin1(c.debit));
    }
    for (const char* typed : {"-1", "abc"}) {
        form->Editor()->setText(QString::fromLatin1(typed));
        state().Refused = false;
        boxes.expectMsgBox(QStringLiteral("汇率必须是正数"), dialogs::vbOK);
        form->LostExchangeRateFocus();
        EXPECT_TRUE(state().Refused) << typed;
        EXPECT_EQ(lines().ExchangeRate[0], QString()) << typed;
    }
}

TEST_F(VoucherKeysTest, BalanceAndSideKeysMoveAmountsButNotInAViewOnlyVoucher)
{
    fillLine(0, QStringLiteral("1001"), QStringLiteral("100000"));
    fillLine(1, QStringLiteral("2202"), QStringLiteral("00"), QStringLiteral("150000"));
    fillLine(2, QStringLiteral("1001"), QStringLiteral("00"));
    clickYuan(Borrow, 2);
    surfaceKey(ui::vbKeyF1 + 10);
    EXPECT_EQ(lines().BorrowMoney[2], QStringLiteral("50000"));

    lines().BorrowMoney[2] = QStringLiteral("-1234");
    clickYuan(Lend, 2);
    surfaceKey(ui::vbKeyF12);
    EXPECT_EQ(lines().LendMoney[2], QStringLiteral("-1234"));
    EXPECT_EQ(lines().BorrowMoney[2], QStringLiteral("00"));

    form->ControlInput = true;
    mdlGlobal::gblnVoucherDirty = false;
    surfaceKey(ui::vbKeyF12);
    typeOnSurface(QStringLiteral("7"));
    surfaceKey(ui::vbKeyDelete);
    EXPECT_EQ(lines().LendMoney[2], QStringLiteral("-1234"));
    EXPECT_EQ(lines().BorrowMoney[2], QStringLiteral("00"));
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
}

// A filled amount cell reached by Enter has its amount selected: the digits typed replace it. A key
// that places the cursor, or a click, keeps the digit rules; Ctrl+A selects the amount again.
TEST_F(VoucherKeysTest, DigitsTypedOverASelectedAmountReplaceIt)
{
    fillLine(0, QStringLiteral("1001"), QStringLiteral("00"), QStringLiteral("100000"));
    testsupport::showActive(form.get());
    clickCell(Accout, 0);
    testsupport::pressKey(form->Editor(), Qt::Key_Return);
    ASSERT_EQ(state().Current, Field::InBorrow);
    testsupport::pressKey(form->Surface(), Qt::Key_Return);
    ASSERT_EQ(state().Current, Field::InLend);
    EXPECT_TRUE(state().AmountSelected);
    for (int key : {Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_0})
        testsupport::pressKey(form->Surface(), key);
    EXPECT_EQ(lines().LendMoney[0], QStringLiteral("150000")) << "1,500.00, not 1,015,000.00";

    clickYuan(Lend, 0);
    EXPECT_FALSE(state().AmountSelected) << "a click places the cursor";
    testsupport::pressKey(form->Surface(), Qt::Key_2);
    EXPECT_EQ(lines().LendMoney[0], QStringLiteral("1500200")) << "inserted at 元";

    QTest::keyClick(form->Surface(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(state().AmountSelected);
    testsupport::pressKey(form->Surface(), Qt::Key_3);
    EXPECT_EQ(lines().LendMoney[0], QStringLiteral("300"));

    QTest::keyClick(form->Surface(), Qt::Key_A, Qt::ControlModifier);
    testsupport::pressKey(form->Surface(), Qt::Key_Left);
    EXPECT_FALSE(state().AmountSelected);
    testsupport::pressKey(form->Surface(), Qt::Key_4);
    EXPECT_NE(lines().LendMoney[0], QStringLiteral("400")) << "after a cursor key the digit is inserted";
}

// Keys go where the focus is: between two cells the editor that hides must leave the focus on the
// voucher, or the digits typed into the amount reached by Enter fall on another widget.
TEST_F(VoucherKeysTest, EnterIntoAFilledAmountKeepsTheTypedDigitsOnTheVoucher)
{
    addCustomer(QStringLiteral("001"), QStringLiteral("华星公司"));
    struct Case {
        const char* account;
        const char* itemClass;
        Column clicked;
        const char* editor; // where the keys are before Enter
        Column typedInto;
    };
    for (const Case& c : {Case{"1001", "", Accout, "Text1", Borrow}, Case{"1001", "", Borrow, "Picture1", Lend},
                          Case{"1122-001", "客户", Accout, "Text2", Borrow}}) {
        SCOPED_TRACE(c.editor);
        form = std::make_unique<VCH_lr_zz>();
        form->CredenceWord = QStringLiteral("记");
        form->Load();
        const bool debit = c.typedInto == Borrow;
        fillLine(0, QString::fromLatin1(c.account), debit ? QStringLiteral("100000") : QStringLiteral("00"),
                 debit ? QStringLiteral("00") : QStringLiteral("100000"));
        lines().ItemClass[0] = QString::fromUtf8(c.itemClass);
        testsupport::showActive(form.get());
        c.clicked == Accout ? clickCell(Accout, 0) : clickYuan(Borrow, 0);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.editor));
        testsupport::keyOnFocus(Qt::Key_Return);
        ASSERT_EQ(state().Current, debit ? Field::InBorrow : Field::InLend);
        EXPECT_EQ(QApplication::focusWidget(), form->Surface());
        testsupport::typeOnFocus(QStringLiteral("1500"));
        EXPECT_EQ((debit ? lines().BorrowMoney : lines().LendMoney)[0], QStringLiteral("150000")) << "1,500.00";
    }
}

// F11, the balancing amount on Enter and the calculator never write a figure wider than the cells:
// the voucher's nine-figure debits cannot be balanced on one line.
TEST_F(VoucherKeysTest, ABalancingAmountWiderThanTheCellsIsRefused)
{
    fillLine(0, QStringLiteral("1001"), QStringLiteral("9999999999"));
    fillLine(1, QStringLiteral("1001"), QStringLiteral("7777908600"));
    fillLine(2, QStringLiteral("2202"), QStringLiteral("00"));
    testsupport::showActive(form.get());
    clickYuan(Lend, 2);
    boxes.expectMsgBox(QStringLiteral("^金额超出凭证金额栏的位数，不能填入！$"), dialogs::vbOK);
    testsupport::pressKey(form->Surface(), Qt::Key_F11);
    EXPECT_EQ(lines().LendMoney[2], QStringLiteral("00"));

    lines().BorrowMoney[0] = QStringLiteral("7777908599");
    lines().BorrowMoney[1] = QStringLiteral("100");
    testsupport::pressKey(form->Surface(), Qt::Key_F11);
    EXPECT_EQ(lines().LendMoney[2], QStringLiteral("7777908699")) << "77,779,086.99 fits the ten cells";
}

TEST_F(VoucherKeysTest, DeleteAndTheDecimalPointActOnTheDigitUnderTheCursor)
{
    lines().BorrowMoney[0] = QStringLiteral("12345");
    clickYuan(Borrow, 0);
    surfaceKey(ui::vbKeyLeft);
    surfaceKey(ui::vbKeyDelete);
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("1345"));
    surfaceKey(ui::vbKeyDecimal);
    EXPECT_EQ(state().DigitIndex, 1);
    typeOnSurface(QStringLiteral("50"));
    EXPECT_TRUE(lines().BorrowMoney[0].endsWith(QStringLiteral("50")));
}

TEST_F(VoucherKeysTest, ArrowsLeaveTheAmountCellsForTheirNeighbours)
{
    fillLine(0, QStringLiteral("1001"), QStringLiteral("100"));
    const Rect& debit = form->Layout().Cell(Borrow, 0);
    form->MouseDown(debit.right - 5, debit.top + 1);
    ASSERT_EQ(state().DigitIndex, 0);
    surfaceKey(ui::vbKeyRight);
    EXPECT_EQ(state().Current, Field::InLend);
    EXPECT_EQ(state().DigitIndex, 2);
    // up to the leftmost digit cell, then out of the cell
    for (int i = 2; i < form->Layout().Digits(Lend); ++i)
        surfaceKey(ui::vbKeyLeft);
    EXPECT_EQ(state().Current, Field::InBorrow);
    EXPECT_EQ(state().DigitIndex, 2);
    surfaceKey(ui::vbKeyDown);
    EXPECT_EQ(state().BorrowRow, 1);
    surfaceKey(ui::vbKeyDown);
    EXPECT_EQ(state().BorrowRow, 1) << "Down waits until the line is complete";
}

TEST_F(VoucherKeysTest, PageDownStopsAtThePageShowingTheFirstEmptyLine)
{
    struct Case {
        int filled;
        std::vector<int> topLines;
    } const cases[] = {{4, {0}}, {13, {6, 8, 8}}};
    for (const Case& c : cases) {
        form->Lines().RedimArray();
        state().TopLine = 0;
        for (int line = 0; line < c.filled; ++line)
            fillLine(line, QStringLiteral("1001"), QStringLiteral("100"));
        clickCell(Abstract, 0);
        for (int expected : c.topLines) {
            form->PressPageDownKey();
            EXPECT_EQ(state().TopLine, expected) << c.filled << " lines";
        }
    }
    form->PressPageUpKey();
    EXPECT_EQ(state().TopLine, 2);
    form->PressPageUpKey();
    EXPECT_EQ(state().TopLine, 0);

    const std::pair<int, int> pages[] = {{0, 1}, {6, 2}, {7, 3}, {12, 3}};
    for (auto [top, page] : pages) {
        state().TopLine = top;
        form->CalculatePage();
        EXPECT_EQ(state().PageNo, page) << top;
    }
}

TEST_F(VoucherKeysTest, TheAccountCellStopsBeforeARefusedCharacterTypedOrPasted)
{
    clickCell(Accout, 0);
    ASSERT_EQ(state().Current, Field::InAccout);
    form->Editor()->insert(QStringLiteral("1001-02"));
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("1001"));
    QTest::keyClicks(form->Editor(), QStringLiteral("["));
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("1001"));
    EXPECT_EQ(form->Editor()->maxLength(), 60);

    clickCell(Abstract, 0);
    form->Editor()->insert(QStringLiteral("收回-借款"));
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("收回-借款")) << "only the account cell refuses them";
}

TEST_F(VoucherKeysTest, AnAccountWithAnItemShowsTheItemBoxBelowTheCode)
{
    addCustomer(QStringLiteral("001"), QStringLiteral("华星公司"));
    fillLine(0, QStringLiteral("1122-001"), QStringLiteral("100"));
    lines().ItemClass[0] = QStringLiteral("客户");
    clickCell(Accout, 0);
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("1122"));
    EXPECT_FALSE(form->ItemBox()->isHidden());
    EXPECT_EQ(form->ItemBox()->text(), QStringLiteral("001"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("代码:客户"));
    EXPECT_TRUE(form->MenuItem(QStringLiteral("YuE"))->isEnabled());

    clickCell(Abstract, 0);
    EXPECT_FALSE(form->MenuItem(QStringLiteral("YuE"))->isEnabled()) << "the balance is asked only from an account";
}

// Only a key that can change the text marks the voucher: a modifier pressed on its way to Ctrl+Q must
// not make the quit command ask about changes nobody made.
TEST_F(VoucherKeysTest, EditorKeysMarkChangesButMovesAndViewOnlyDoNot)
{
    clickCell(Abstract, 0);
    const struct {
        int code;
        int shift;
        bool marks;
        const char* what;
    } keys[] = {
        {ui::vbKeyRight, 0, false, "a move"},
        {ui::vbKeyControl, ui::vbCtrlMask, false, "Ctrl alone"},
        {ui::vbKeyShift, ui::vbShiftMask, false, "Shift alone"},
        {ui::vbKeyMenu, ui::vbAltMask, false, "Alt alone"},
        {ui::vbKeyCapital, 0, false, "Caps Lock"},
        {'W', ui::vbShiftMask | ui::vbCtrlMask, true, "Ctrl+Shift+W saves nothing and marks the voucher"},
        {ui::vbKeyHome, 0, false, "Home"},
        {'A', 0, true, "a letter"},
        {'A', ui::vbShiftMask, true, "a capital"},
        {ui::vbKeyNumpad0 + 5, 0, true, "a keypad digit"},
        {ui::vbKeyComma, 0, true, "a comma"},
        {ui::vbKeyBack, 0, true, "Backspace"},
        {ui::vbKeyDelete, 0, true, "Delete"},
    };
    for (const auto& key : keys) {
        mdlGlobal::gblnVoucherDirty = false;
        form->Text1_KeyDown(key.code, key.shift);
        EXPECT_EQ(mdlGlobal::gblnVoucherDirty, key.marks) << key.what;
    }

    // Down in the open code list writes the code it selects into the cell: a change.
    clickCell(Accout, 0);
    QTest::keyClicks(form->Editor(), QStringLiteral("1"));
    ASSERT_FALSE(form->findChild<QListWidget*>(QStringLiteral("ListDm"))->isHidden());
    mdlGlobal::gblnVoucherDirty = false;
    testsupport::pressKey(form->Editor(), Qt::Key_Down);
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty) << "a move in the open code list";
    testsupport::pressKey(form->Editor(), Qt::Key_Escape);
    clickCell(Abstract, 0);

    mdlGlobal::gblnVoucherDirty = false;
    form->setResult(-1); // closing sets Rejected
    form->Text1_KeyDown(ui::vbKeyControl, ui::vbCtrlMask);
    form->Text1_KeyDown('Q', ui::vbCtrlMask);
    EXPECT_TRUE(boxes.recorded().isEmpty()) << "Ctrl+Q on an untouched voucher asks nothing";
    EXPECT_EQ(form->result(), QDialog::Rejected);

    mdlGlobal::gblnVoucherDirty = false;
    int space = ' ';
    form->Text1_KeyPress(space);
    EXPECT_EQ(space, 0) << "a space is never typed";
    EXPECT_TRUE(form->Editor()->isReadOnly());
    int letter = 'a';
    form->Text1_KeyPress(letter);
    EXPECT_EQ(letter, 'a');
    EXPECT_FALSE(form->Editor()->isReadOnly());

    form->ControlInput = true;
    form->Text1_KeyDown('A', 0);
    form->Text1_KeyPress(letter);
    EXPECT_EQ(letter, 0);
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
}

TEST_F(VoucherKeysTest, KeysPressedOnTheWindowReachTheCellsAndEscapeNeverClosesIt)
{
    testsupport::showActive(form.get());
    clickYuan(Borrow, 0);
    testsupport::pressKey(form->Surface(), Qt::Key_5);
    EXPECT_EQ(lines().BorrowMoney[0], QStringLiteral("500"));
    testsupport::pressKey(form->Surface(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());

    clickCell(Abstract, 0);
    QTest::keyClicks(form->Editor(), QStringLiteral("a"));
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("a"));
    testsupport::pressKey(form->Editor(), Qt::Key_Escape);
    testsupport::pressKey(form->Editor(), Qt::Key_Insert);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(state().InsertMode) << "Insert in a text cell leaves the digit cursor alone";
}

TEST_F(VoucherKeysTest, EscapeInTheEditorLeavesTheNameListOpen)
{
    clickCell(Accout, 0);
    for (const char* name : {"ListDm", "lstZjm", "LstMc", "List1"})
        form->List(QString::fromLatin1(name))->show();
    form->Text1_KeyDown(ui::vbKeyEscape, 0);
    EXPECT_TRUE(form->List(QStringLiteral("ListDm"))->isHidden());
    EXPECT_TRUE(form->List(QStringLiteral("lstZjm"))->isHidden());
    EXPECT_TRUE(form->List(QStringLiteral("List1"))->isHidden());
    EXPECT_FALSE(form->List(QStringLiteral("LstMc"))->isHidden());
}

} // namespace
