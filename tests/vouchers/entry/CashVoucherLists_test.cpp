// The receipt and payment windows: the cash and bank list of the header account, the dictionary in
// the header box, the calculator and the current-balance window.
#include "CalculatorScript.h"
#include "CashVoucherFixture.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VCH_lr_dqye.h"
#include "vouchers/entry/VCH_lr_fk.h"
#include "vouchers/entry/VCH_lr_sk.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace entrytest;

namespace {

// Covers the helpers a user opens from a receipt or payment window. A test opens a window, fills
// lines through setCashLine, places the cursor with a press and then calls the command. Where the
// command opens a modal dialog, its answer has to be queued in boxes beforehand, because the call
// does not return until the dialog is done.
class CashVoucherListsTest : public CashVoucherTest {
protected:
    void SetUp() override
    {
        CashVoucherTest::SetUp();
        markCashAndBankAccounts();
    }

    // Bank accounts 100203 … 100216 besides 1001, 100201 and 100202: sixteen entries in List7.
    static void addBanks()
    {
        for (int i = 3; i <= 16; ++i)
            addAccount(QStringLiteral("1002%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("银行%1").arg(i), QStringLiteral("1002"),
                       {{QStringLiteral("kmxz"), QStringLiteral("银行存款")}});
    }

    static std::unique_ptr<VCH_lr_sk> openReceipt()
    {
        // The caller owns the window, which is destroyed when the returned pointer goes out of
        // scope.
        auto form = std::make_unique<VCH_lr_sk>();
        form->CredenceWord = QStringLiteral("收");
        form->Load();
        return form;
    }

    // A press on the yuan digit of an amount cell, as Enter and the arrow keys place it.
    static void pressYuan(CashVoucherWindow& form, Column column, int row)
    {
        const Rect& head = form.Layout().Head(column);
        const Rect& cell = form.Layout().Cell(column, row);
        // Keeps the press inside narrow columns. With the right edge at 400 and a width of 100 it
        // lands at 370; with a width of 20 that point would be in the column to the left, so 399
        // is used.
        form.MouseDown(head.right - head.left >= 30 ? cell.right - 30 : cell.right - 1, cell.top + 1);
    }
};

TEST_F(CashVoucherListsTest, ListMovesPageBySixRows)
{
    struct Case {
        int count, selected, top, key, toSelected, toTop;
    };
    // Six rows are visible. Page Down moves the top by six, at most to count minus six, and
    // selects the last visible row: with 8 entries the top stops at 2 and row 7 is selected. Page
    // Up selects the new top row. A single step past the edge turns a whole page: Down from 5
    // makes 6 the top row, Up from 6 makes 5 the bottom row.
    const Case cases[] = {
        {20, 0, 0, ui::vbKeyPageDown, 11, 6},
        {8, 0, 0, ui::vbKeyPageDown, 7, 2},
        {20, 3, 0, ui::vbKeyPageUp, 0, 0},
        {20, 14, 8, ui::vbKeyPageUp, 2, 2},
        {20, 5, 0, ui::vbKeyDown, 6, 6},
        {20, 6, 6, ui::vbKeyUp, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.selected);
        const ListPosition to = MoveInList(c.count, ListPosition{c.selected, c.top}, c.key, 6);
        EXPECT_EQ(to.selected, c.toSelected);
        EXPECT_EQ(to.top, c.toTop);
    }
}

TEST_F(CashVoucherListsTest, MovingTheCashListWritesTheCodeIntoTheEditor)
{
    addBanks();
    auto form = openReceipt();
    pressHeader(*form);
    QListWidget* list = form->List(QStringLiteral("List7"));
    // Three accounts are there already and addBanks adds fourteen, 03 to 16.
    ASSERT_EQ(list->count(), 17);
    ASSERT_EQ(form->CashCodes().size(), 17);

    list->setCurrentRow(-1);
    form->MoveList7(ui::vbKeyUp);
    EXPECT_EQ(list->currentRow(), 16) << "Up without a selection takes the last entry";
    EXPECT_EQ(form->Editor()->text(), form->CashCodes()[16]);

    list->setCurrentRow(0);
    // Paging starts from the top visible row, not just from the selection, and the step to the
    // last entry may have scrolled the list. From top 0 it reaches row 11, which is 100211, since
    // 1001 takes row 0.
    list->scrollToTop();
    form->MoveList7(ui::vbKeyPageDown);
    EXPECT_EQ(list->currentRow(), 11);
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("100211"));
}

TEST_F(CashVoucherListsTest, ChoosingFromTheCashListMarksTheVoucherChangedUnlessViewOnly)
{
    auto form = openReceipt();
    // The header already holds the account about to be chosen, so the mark cannot come from a
    // change of code.
    form->Voucher().fixed.AccoutCode[0] = QStringLiteral("1001");
    pressHeader(*form);
    QListWidget* list = form->List(QStringLiteral("List7"));
    ASSERT_EQ(form->CashCodes().first(), QStringLiteral("1001"));
    list->setCurrentRow(0);
    mdlGlobal::gblnVoucherDirty = false;
    form->ChooseList7();
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty) << "the same account still counts as a change";
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("1001"));
    EXPECT_FALSE(list->isHidden()) << "the list stays open";

    // Another row is selected this time: if the view-only window took the choice, the editor would
    // show 100201 instead of 1001.
    list->setCurrentRow(1);
    form->ControlInput = true;
    mdlGlobal::gblnVoucherDirty = false;
    form->ChooseList7();
    EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("1001"));

    // the dictionary has no picker for the header box
    form->WhenPressFindDictionary();
    EXPECT_TRUE(boxes.recorded().isEmpty());
}

TEST_F(CashVoucherListsTest, BalanceWindowClosesByTheAccountsDirection)
{
    // opening 100.00, another voucher's debit 30.00, the screen's credit 50.00
    setBalance(QStringLiteral("6001"), {{QStringLiteral("Z4"), QStringLiteral("100.00")}});
    storeLine(7, 1, QStringLiteral("6001"), QStringLiteral("30.00"), {});
    // On the credit side the balance closes at 100 - 30 + 50 = 120.00, on the debit side at 100 +
    // 30 - 50 = 80.00.
    for (const auto& [direction, closing] : {std::pair{"贷", "120.00"}, std::pair{"借", "80.00"}}) {
        SCOPED_TRACE(direction);
        mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET jd = '%1' WHERE Facctid = '6001'").arg(QString::fromUtf8(direction)));
        auto form = openReceipt();
        setCashLine(form->Voucher(), FixedLine, {}, QStringLiteral("1001"), 0);
        setCashLine(form->Voucher(), 0, QStringLiteral("收款"), QStringLiteral("6001"), 5000);
        const Rect& cell = form->Layout().Cell(Accout, 0);
        form->MouseDown(cell.left + 1, cell.top + 1);
        QString shown, account;
        // The handler runs inside WhenPressCurrentBalance while the dialog is open, so it copies
        // the texts out; the widgets are not touched after the dialog has closed. The captured
        // locals outlive that call.
        boxes.expectModal(QStringLiteral("VCH_lr_dqye"), [&](QDialog& d) {
            auto& w = static_cast<VCH_lr_dqye&>(d);
            account = w.LabFacctid->text();
            shown = w.Grid1->TextMatrix(6, 2);
            return 0;
        });
        form->WhenPressCurrentBalance();
        EXPECT_EQ(account, QStringLiteral("主营业务收入(6001)"));
        EXPECT_EQ(shown, QString::fromUtf8(closing));
    }

    // the header box shows its cash account with the lines' total on the receipt's debit side
    auto form = openReceipt();
    setCashLine(form->Voucher(), FixedLine, {}, QStringLiteral("1001"), 0);
    setCashLine(form->Voucher(), 0, QStringLiteral("收款"), QStringLiteral("6001"), 5000);
    pressHeader(*form);
    QString debit;
    boxes.expectModal(QStringLiteral("VCH_lr_dqye"), [&](QDialog& d) {
        debit = static_cast<VCH_lr_dqye&>(d).Grid1->TextMatrix(2, 2);
        return 0;
    });
    form->WhenPressCurrentBalance();
    EXPECT_EQ(debit, QStringLiteral("50.00"));
}

TEST_F(CashVoucherListsTest, CalculatorPutsTheRoundedResultIntoTheLineAmountWhateverItHeld)
{
    struct Case {
        const char* keys;
        const char* held;
        const char* amount;
    } const cases[] = {{"12.345", "00", "1235"}, {"12.344", "500", "1234"}, {"0", "500", "00"}};
    for (CashKind kind : {CashKind::Receipt, CashKind::Payment}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (kind == CashKind::Receipt ? "receipt " : "payment ") << c.keys);
            auto form = openCash(kind);
            CashVoucherLines& v = form->Voucher();
            setCashLine(v, FixedLine, {}, QStringLiteral("1001"), 0);
            setCashLine(v, 0, QStringLiteral("收款"), QStringLiteral("6001"), 0);
            // Written directly after setCashLine, so the cell holds exactly this text before the
            // calculator runs.
            v.amount(0) = QString::fromLatin1(c.held);
            // The result goes to the field the cursor is in, so the amount must be chosen before
            // the button is pressed.
            pressYuan(*form, form->Layout().Amount(), 0);
            ASSERT_EQ(form->State().Current, amountField(kind));
            answerCalculator(boxes, c.keys);
            form->ToolbarButtonClick(16);
            EXPECT_EQ(v.amount(0), QString::fromLatin1(c.amount));
            EXPECT_EQ(form->CredenceSum(), CentsOf(QString::fromLatin1(c.amount))) << "the header's total follows";
        }
    }
}

TEST_F(CashVoucherListsTest, CalculatorChangesNothingWhenCancelledOrViewOnly)
{
    for (const bool viewOnly : {false, true}) {
        SCOPED_TRACE(viewOnly ? "view only" : "cancelled");
        auto form = openReceipt();
        setCashLine(form->Voucher(), 0, QStringLiteral("收款"), QStringLiteral("6001"), 500);
        pressYuan(*form, Lend, 0);
        if (viewOnly) {
            form->ControlInput = true;
            answerCalculator(boxes, "7");
        } else {
            // Returns 0, the value of QDialog::Rejected, without entering anything, which is how a
            // cancelled calculator ends.
            boxes.expectModal(QStringLiteral("PUB_Calculator"), [](QDialog&) { return 0; });
        }
        // Goes through the menu, where the test above uses the toolbar and the next one calls
        // WhenPressCalculator directly.
        form->MenuItem(QStringLiteral("jsq"))->trigger();
        EXPECT_EQ(form->Voucher().amount(0), QStringLiteral("500"));
    }
}

// The foreign amount takes the result only on a line kept in a currency, and converts it at the rate.
TEST_F(CashVoucherListsTest, CalculatorFillsTheForeignAmountOfACurrencyLineOnly)
{
    auto form = openReceipt();
    // The foreign amount column is pressed below, so the window has to be in its foreign layout
    // first.
    form->WhenPressFormatChange();
    ASSERT_TRUE(form->State().ForeignMode);
    CashVoucherLines& v = form->Voucher();
    setCashLine(v, FixedLine, {}, QStringLiteral("1001"), 0);
    setCashLine(v, 0, QStringLiteral("收汇"), QStringLiteral("100202"), 0);
    // Currency, rate and conversion sign are set by hand after setCashLine. The 10 is stored as
    // 1000, and 1000 times 7.5 gives 7500 in the line amount.
    v.lines.MoneyKind[0] = QStringLiteral("美元");
    v.lines.ExchangeRate[0] = QStringLiteral("7.5");
    v.lines.Zsfs[0] = QStringLiteral("*");
    pressYuan(*form, Original, 0);
    ASSERT_EQ(form->State().Current, Field::InOriginal);
    answerCalculator(boxes, "10");
    form->WhenPressCalculator();
    EXPECT_EQ(v.lines.OriginalMoney[0], QStringLiteral("1000"));
    EXPECT_EQ(v.amount(0), QStringLiteral("7500")) << "10.00 美元 at 7.5";

    setCashLine(v, 1, QStringLiteral("收款"), QStringLiteral("6001"), 0);
    pressYuan(*form, Original, 1);
    // The cursor does enter the foreign amount of a line without a currency, so it is the
    // calculator's result that is turned away, not the press.
    ASSERT_EQ(form->State().Current, Field::InOriginal);
    answerCalculator(boxes, "10");
    form->WhenPressCalculator();
    // Compared as numbers through CentsOf, so the check does not depend on how a zero amount is
    // written.
    EXPECT_EQ(CentsOf(v.lines.OriginalMoney[1]), 0) << "a line without a currency takes no foreign amount";
    EXPECT_EQ(CentsOf(v.amount(1)), 0);
}

} // namespace
