// The keyboard of the receipt and payment windows: Enter's walk through the footer boxes, the header
// cash or bank box and the lines, paging, digit entry in insert and overwrite, Ctrl+W and the header
// box's cash and bank list.
#include "CashVoucherFixture.h"

#include "support/Keys.h"
#include "platform/ui/KeyCodes.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace entrytest;

namespace {

// Drives the windows by calling their key and mouse handlers directly, or with real key events
// once a window is shown. Editor keys go to Text1_KeyDown, while keys for an amount go to
// Picture1_KeyDown, because its digits are typed on the drawn surface. The tests then read State()
// for the cursor, Voucher() for the stored text and the shared flag gblnVoucherDirty for the
// change mark. That flag belongs to no window, so a test clears it just before the step it wants
// to judge.
class CashVoucherKeysTest : public CashVoucherTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, then the accounts are marked. The header list then offers
        // 1001, 100201 and 100202 before a test adds its own.
        CashVoucherTest::SetUp();
        markCashAndBankAccounts();
    }

    // Presses one pixel inside the upper left corner, so the point belongs to this box and not to
    // a neighbour sharing its border.
    static void clickBox(CashVoucherWindow& form, const Rect& box) { form.MouseDown(box.left + 1, box.top + 1); }
    static void clickCell(CashVoucherWindow& form, Column column, int row)
    {
        clickBox(form, form.Layout().Cell(column, row));
    }
    // A click on the yuan digit of a line amount, as the keys move there.
    static void clickYuan(CashVoucherWindow& form, int row)
    {
        // Measured from the right edge because digits are counted from there: DigitIndex 0 is fen,
        // 1 is jiao and 2 is yuan. The press has to land on index 2.
        const Rect& cell = form.Layout().Cell(form.Layout().Amount(), row);
        form.MouseDown(cell.right - 30, cell.top + 1);
    }
    static void editorKey(CashVoucherWindow& form, int code, int shift = 0) { form.Text1_KeyDown(code, shift); }
    // Keys on the surface: digits as characters, '.' the full stop.
    static void typeOnSurface(CashVoucherWindow& form, const QString& keys)
    {
        // A digit's character code equals its key code, so it passes unchanged. The character '.'
        // is 46, which as a VB key code means Delete, so it has to be mapped to the full stop key.
        for (QChar key : keys)
            form.Picture1_KeyDown(key == u'.' ? int(ui::vbKeyPeriod) : key.unicode(), 0);
    }
    static QString kindName(CashKind kind) { return kind == CashKind::Receipt ? QStringLiteral("receipt") : QStringLiteral("payment"); }

    static qint64 storedCount(const QString& word)
    {
        // Counts stored rows by voucher word, not vouchers: a voucher with its header account and
        // one line counts as 2.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM xpzk WHERE fgroup = %1").arg(mdlDAO::QuoteSql(word))).toLongLong();
    }
};

// The two windows mirror each other: a receipt keeps its line amounts in the credit column
// (InLend), a payment in the debit column (InBorrow). Tests looping over both ask headerField and
// amountField for the field instead of naming one.
constexpr CashKind bothKinds[] = {CashKind::Receipt, CashKind::Payment};

TEST_F(CashVoucherKeysTest, EnterWalksFromTheLowerItemThroughTheHeaderAccountToTheLines)
{
    for (CashKind kind : bothKinds) {
        SCOPED_TRACE(kindName(kind).toStdString());
        auto form = openCash(kind);
        FormState& state = form->State();
        // One editor serves the header box, the summary and the account in turn, so the pointer
        // taken here stays good through the whole walk. Each Enter stores its text before moving
        // on.
        QLineEdit* editor = form->Editor();

        clickBox(*form, form->Layout().Wide().DownUser);
        ASSERT_EQ(state.Current, Field::InDownUser);
        editorKey(*form, ui::vbKeyReturn);
        EXPECT_EQ(state.Current, headerField(kind));

        editor->setText(QStringLiteral("1001"));
        editorKey(*form, ui::vbKeyReturn);
        EXPECT_EQ(form->Voucher().text(&VoucherLine::AccoutCode, FixedLine), QStringLiteral("1001"));
        EXPECT_EQ(state.Current, Field::InAbstract);
        EXPECT_EQ(state.TextRow, 0);

        editor->setText(QStringLiteral("收到货款"));
        editorKey(*form, ui::vbKeyReturn);
        EXPECT_EQ(state.Current, Field::InAccout);
        editor->setText(QStringLiteral("6001"));
        editorKey(*form, ui::vbKeyReturn);
        ASSERT_EQ(state.Current, amountField(kind));
        EXPECT_EQ(state.DigitIndex, 2) << "Enter reaches the amount at its yuan digit";

        // Typing starts at the yuan digit, so "80" means 80.00 and is held as 8000 fen.
        typeOnSurface(*form, QStringLiteral("80"));
        form->Picture1_KeyDown(ui::vbKeyReturn, 0);
        EXPECT_EQ(form->Voucher().lines.Abstract[0], QStringLiteral("收到货款"));
        EXPECT_EQ(CentsOf(form->Voucher().amount(0)), 8000);
        EXPECT_EQ(state.Current, Field::InAbstract);
        EXPECT_EQ(state.TextRow, 1) << "a complete line moves on to the next line's summary";
    }
}

TEST_F(CashVoucherKeysTest, EnterFromTheHeaderAccountVisitsItsSettlementOrQuantityBoxesFirst)
{
    // the cash account keeps a quantity
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET jldw = '枚' WHERE Facctid = '1001'"));
    struct Case {
        const char* name;
        const char* code;
        // The boxes visited depend on the account: a bank account asks for its settlement fields,
        // an account with a unit in jldw asks for a quantity. Both walks end on the summary.
        std::vector<Field> walk; // from the header box, Enter after Enter
    } const cases[] = {
        {"bank account", "100201", {Field::InJsfs, Field::InZphm, Field::InAbstract}},
        {"quantity account", "1001", {Field::InSl, Field::InAbstract}},
    };
    for (CashKind kind : bothKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(kindName(kind).toStdString() + ", " + c.name);
            auto form = openCash(kind);
            clickBox(*form, form->Layout().HeaderAccountRect());
            form->Editor()->setText(QString::fromLatin1(c.code));
            for (Field expected : c.walk) {
                // Looks at the field reached by the previous Enter, so the quantity is filled in
                // just before the Enter that leaves its box. On the first pass the cursor is still
                // in the header box and the account code stays as typed.
                if (form->State().Current == Field::InSl)
                    form->Editor()->setText(QStringLiteral("2"));
                editorKey(*form, ui::vbKeyReturn);
                EXPECT_EQ(form->State().Current, expected);
            }
            EXPECT_EQ(form->State().TextRow, 0) << "the walk ends on the summary of the first row";
        }
}

TEST_F(CashVoucherKeysTest, EnterInTheAmountOfAnIncompleteLineStaysAndOnTheLastRowScrolls)
{
    auto form = openCash(CashKind::Receipt);
    FormState& state = form->State();
    CashVoucherLines& v = form->Voucher();

    // The line is still empty here, which is what holds Enter in place; the same key moves on
    // below once the lines have an account and an amount.
    clickCell(*form, form->Layout().Amount(), 0);
    form->Picture1_KeyDown(ui::vbKeyReturn, 0);
    EXPECT_EQ(state.Current, Field::InLend) << "no account and no amount: Enter goes nowhere";

    for (int line = 0; line <= 5; ++line)
        setCashLine(v, line, {}, QStringLiteral("6001"), 100);
    clickCell(*form, form->Layout().Amount(), 5);
    form->Picture1_KeyDown(ui::vbKeyReturn, 0);
    EXPECT_EQ(state.TopLine, 1);
    EXPECT_EQ(state.Current, Field::InAbstract);
    EXPECT_EQ(state.TextRow, 5);
}

TEST_F(CashVoucherKeysTest, PageDownStopsAtThePageOfTheFirstEmptyLineAndAtTheLastTopLine)
{
    auto form = openCash(CashKind::Receipt);
    FormState& state = form->State();
    for (int line = 0; line <= 12; ++line)
        setCashLine(form->Voucher(), line, QStringLiteral("收款"), QStringLiteral("6001"), 100);
    clickCell(*form, Abstract, 0);
    for (int expected : {6, 8, 8}) {
        editorKey(*form, ui::vbKeyPageDown);
        EXPECT_EQ(state.TopLine, expected);
    }
    for (int expected : {2, 0, 0}) {
        editorKey(*form, ui::vbKeyPageUp);
        EXPECT_EQ(state.TopLine, expected);
    }

    // Sets the top directly to its upper limit, which paging from the filled lines would not
    // reach. Page Down must leave it there from the editor as well as from the surface.
    state.TopLine = CashMaxTopLine;
    editorKey(*form, ui::vbKeyPageDown);
    EXPECT_EQ(state.TopLine, CashMaxTopLine);
    form->Picture1_KeyDown(ui::vbKeyPageDown, 0);
    EXPECT_EQ(state.TopLine, CashMaxTopLine) << "the surface pages the same way";
}

TEST_F(CashVoucherKeysTest, InsertKeySwitchesBetweenInsertingAndOverwritingDigits)
{
    auto form = openCash(CashKind::Payment);
    FormState& state = form->State();
    CashVoucherLines& v = form->Voucher();
    clickYuan(*form, 0);
    ASSERT_EQ(state.Current, Field::InBorrow);
    // In insert mode the digits push to the left: 1, 12, 123 in yuan, then the full stop moves to
    // jiao for 4 and 5. The text holds fen, hence "12345".
    typeOnSurface(*form, QStringLiteral("123.45"));
    EXPECT_EQ(v.lines.BorrowMoney[0], QStringLiteral("12345"));
    EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
    EXPECT_EQ(form->CredenceSum(), 12345);

    setCashLine(v, 0, {}, QStringLiteral("6001"), 12345);
    form->Picture1_KeyDown(ui::vbKeyInsert, 0);
    EXPECT_FALSE(state.InsertMode);
    EXPECT_FALSE(form->findChild<QLabel*>(QStringLiteral("Picture4"))->isHidden()) << "the overwrite mark shows";
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("Picture3"))->isHidden());
    form->Picture1_KeyDown(ui::vbKeyDown, 0);
    ASSERT_EQ(state.BorrowRow, 1) << "Down from a complete line";
    typeOnSurface(*form, QStringLiteral("123.45"));
    // Here 1, 2 and 3 replace one another in the yuan cell, leaving 3. The full stop moves on to
    // jiao and 4 and 5 follow, so the amount is 3.45, or 345 fen.
    EXPECT_EQ(v.lines.BorrowMoney[1], QStringLiteral("345")) << "each digit overwrites the yuan cell";
    EXPECT_EQ(form->CredenceSum(), 12345 + 345);

    form->Picture1_KeyDown(ui::vbKeyInsert, 0);
    EXPECT_TRUE(state.InsertMode);
}

TEST_F(CashVoucherKeysTest, ArrowsLeaveTheAmountCellForTheAccountAndTheNextLine)
{
    auto form = openCash(CashKind::Receipt);
    FormState& state = form->State();
    setCashLine(form->Voucher(), 0, {}, QStringLiteral("6001"), 500);
    clickYuan(*form, 0);
    ASSERT_EQ(state.DigitIndex, 2);
    const int digits = form->Layout().Digits(form->Layout().Amount());
    // Two steps take the index from 2 over jiao to 0, still inside the cell. The third Right is
    // the one that leaves it.
    form->Picture1_KeyDown(ui::vbKeyRight, 0);
    form->Picture1_KeyDown(ui::vbKeyRight, 0);
    EXPECT_EQ(state.DigitIndex, 0);
    form->Picture1_KeyDown(ui::vbKeyRight, 0);
    EXPECT_EQ(state.Current, Field::InAbstract) << "right of the fen digit: the next line";
    EXPECT_EQ(state.TextRow, 1);

    clickYuan(*form, 0);
    // The index is read once as the starting value, after which i counts the presses. With 10
    // digits, i runs from 2 to 9, eight presses: seven climb to index 9 and the eighth leaves the
    // cell.
    for (int i = state.DigitIndex; i < digits; ++i)
        form->Picture1_KeyDown(ui::vbKeyLeft, 0);
    EXPECT_EQ(state.Current, Field::InAccout) << "left of the highest digit: the account";
    EXPECT_EQ(state.TextRow, 0);
}

TEST_F(CashVoucherKeysTest, CtrlWSavesTheVoucherOnlyWithCtrlAloneAndNotWhenViewOnly)
{
    struct Case {
        const char* name;
        int shift;
        bool viewOnly;
        qint64 rows;
    } const cases[] = {
        {"Ctrl+W", ui::vbCtrlMask, false, 2},
        {"Ctrl+Shift+W", ui::vbCtrlMask | ui::vbShiftMask, false, 0},
        {"view only", ui::vbCtrlMask, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are counted afresh in each case, so those saved by the Ctrl+W case must go
        // before the next one runs.
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        auto form = openCash(CashKind::Receipt);
        CashVoucherLines& v = form->Voucher();
        setCashLine(v, FixedLine, {}, QStringLiteral("1001"), 0);
        setCashLine(v, 0, QStringLiteral("收到货款"), QStringLiteral("6001"), 10000);
        clickCell(*form, Abstract, 0);
        // Set after the voucher is filled and the cell is chosen, so the cases differ in nothing
        // but this flag and the Shift mask.
        form->ControlInput = c.viewOnly;
        editorKey(*form, 'W', c.shift);
        EXPECT_EQ(storedCount(QStringLiteral("收")), c.rows);
    }
    // Checked once after the loop, so it covers the three cases: the save and both refusals pass
    // without a message.
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(CashVoucherKeysTest, CashListPagesBySixRowsAndWritesTheChosenCodeIntoTheEditor)
{
    // Adds 100211 to 100230, clear of the existing 100201 and 100202.
    for (int i = 1; i <= 20; ++i)
        addAccount(QStringLiteral("1002%1").arg(i + 10, 2, 10, QLatin1Char('0')), QStringLiteral("银行%1").arg(i),
                   QStringLiteral("1002"));
    // Facctid is compared as text, so the range takes in 1002 and every code that begins with it.
    // The parent 1002 is marked too, yet it is not among the 23 entries counted below.
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj SET kmxz = '银行存款' WHERE Facctid >= '1002' AND Facctid < '1003'"));

    for (CashKind kind : bothKinds) {
        SCOPED_TRACE(kindName(kind).toStdString());
        auto form = openCash(kind);
        clickBox(*form, form->Layout().HeaderAccountRect());
        QListWidget* cash = form->List(QStringLiteral("List7"));
        ASSERT_FALSE(cash->isHidden());
        ASSERT_EQ(cash->count(), 23) << "1001, 100201, 100202 and the twenty banks";
        // Clears the selection so that the keys are tested from no selection. Page Down then
        // counts from the top: the six visible rows move from 0 to 6 and the last of them, 11, is
        // selected.
        cash->setCurrentRow(-1);

        editorKey(*form, ui::vbKeyPageDown);
        EXPECT_EQ(cash->currentRow(), 11) << "Page Down: the item eleven rows below the top";
        // The list shows name and code together, as in 工商银行-100201, while CashCodes holds the bare
        // code at the same index. It is the bare code that goes into the editor.
        EXPECT_EQ(form->Editor()->text(), form->CashCodes()[11]);
        EXPECT_EQ(form->State().TopLine, 0) << "the list takes the key, not the page";

        cash->setCurrentRow(-1);
        editorKey(*form, ui::vbKeyUp);
        EXPECT_EQ(cash->currentRow(), 22) << "Up without a selection: the last item";
        EXPECT_EQ(form->Editor()->text(), form->CashCodes()[22]);

        // typing follows the list; an emptied box selects the first entry in a receipt only
        form->Editor()->setText(QStringLiteral("工商"));
        // The list is matched to the text on key up, so each setText here is followed by a key up.
        form->Text1_KeyUp('A', 0); // the key that ended an input method's word
        EXPECT_EQ(cash->currentItem()->text(), QStringLiteral("工商银行-100201")) << "the start of a name selects";
        form->Editor()->setText(QStringLiteral("100201"));
        form->Text1_KeyUp('1', 0);
        // Row 5 is chosen by hand so the two windows can be told apart once the box is emptied: a
        // receipt jumps to row 0, a payment keeps row 5.
        cash->setCurrentRow(5);
        form->Editor()->clear();
        form->Text1_KeyUp(ui::vbKeyBack, 0);
        EXPECT_EQ(cash->currentRow(), kind == CashKind::Receipt ? 0 : 5);

        // Enter takes the selected entry and moves on
        cash->setCurrentRow(1);
        // The keys above may have marked the voucher already, so the flag is cleared to make Enter
        // alone answer for it.
        mdlGlobal::gblnVoucherDirty = false;
        editorKey(*form, ui::vbKeyReturn);
        EXPECT_EQ(form->Voucher().text(&VoucherLine::AccoutCode, FixedLine), QStringLiteral("100201"));
        EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
        EXPECT_EQ(form->State().Current, Field::InJsfs) << "a bank account goes on to its settlement";
    }
}

// Ctrl pressed on its way to Ctrl+Q changes nothing, so an untouched voucher closes without the question;
// a typed letter still marks it.
TEST_F(CashVoucherKeysTest, AModifierAloneLeavesTheVoucherUnchanged)
{
    for (CashKind kind : bothKinds) {
        SCOPED_TRACE(kindName(kind).toStdString());
        auto form = openCash(kind);
        // Cleared before the click, so the test also shows that choosing a cell is no change.
        mdlGlobal::gblnVoucherDirty = false;
        clickCell(*form, Abstract, 0);
        const std::pair<int, int> modifiers[] = {
            {ui::vbKeyControl, ui::vbCtrlMask}, {ui::vbKeyShift, ui::vbShiftMask}, {ui::vbKeyMenu, ui::vbAltMask}};
        for (const auto& [key, mask] : modifiers)
            editorKey(*form, key, mask);
        EXPECT_FALSE(mdlGlobal::gblnVoucherDirty);
        // Rejected is 0, which is also a new dialog's result. Without a different value here the
        // last check would pass even if the window never closed.
        form->setResult(-1); // closing sets Rejected
        editorKey(*form, 'Q', ui::vbCtrlMask);
        EXPECT_TRUE(boxes.recorded().isEmpty()) << "no question for an untouched voucher";
        EXPECT_EQ(form->result(), QDialog::Rejected);

        auto typed = openCash(kind);
        clickCell(*typed, Abstract, 0);
        editorKey(*typed, 'A');
        EXPECT_TRUE(mdlGlobal::gblnVoucherDirty);
        // The typed letter leaves the shared flag set; it is lowered before this window is
        // destroyed and the next pass opens another.
        mdlGlobal::gblnVoucherDirty = false;
    }
}

TEST_F(CashVoucherKeysTest, KeysPressedOnTheWindowReachTheCellsAndEscapeNeverClosesIt)
{
    auto form = openCash(CashKind::Receipt);
    // Real key events need a visible, active window, unlike the direct handler calls in the other
    // tests. They also pass through QDialog, which by default closes on Escape.
    testsupport::showActive(form.get());
    clickCell(*form, form->Layout().Amount(), 0);
    testsupport::pressKey(form->Surface(), Qt::Key_5);
    // The click was at the cell's left edge, yet in the empty amount the 5 counts as whole yuan:
    // 5.00, or 500 fen.
    EXPECT_EQ(form->Voucher().lines.LendMoney[0], QStringLiteral("500"));
    testsupport::pressKey(form->Surface(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());

    clickCell(*form, Abstract, 0);
    QTest::keyClicks(form->Editor(), QStringLiteral("a"));
    EXPECT_EQ(form->Editor()->text(), QStringLiteral("a"));
    // Escape comes before Enter on purpose: the window must stay open and the typed "a" must still
    // be there for Enter to store.
    testsupport::pressKey(form->Editor(), Qt::Key_Escape);
    testsupport::pressKey(form->Editor(), Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->State().Current, Field::InAccout) << "Enter in the editor moves on to the account";
    EXPECT_EQ(form->Voucher().lines.Abstract[0], QStringLiteral("a"));
}

// A move in an open list writes its entry into the cell, and Ctrl+Shift+W saves nothing: both count as
// a change, so Ctrl+Q asks before the voucher is lost.
TEST_F(CashVoucherKeysTest, KeysInAnOpenListAndCtrlShiftWMarkTheVoucher)
{
    for (CashKind kind : bothKinds) {
        SCOPED_TRACE(kindName(kind).toStdString());
        mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM xpzk"));
        auto form = openCash(kind);
        // The keys below go to whichever widget has the focus, so the window must be active. This
        // also tests that the focus is where a user's keys would arrive.
        testsupport::showActive(form.get());

        clickBox(*form, form->Layout().HeaderAccountRect());
        ASSERT_FALSE(form->List(QStringLiteral("List7"))->isHidden());
        mdlGlobal::gblnVoucherDirty = false;
        testsupport::keyOnFocus(Qt::Key_Down);
        EXPECT_TRUE(mdlGlobal::gblnVoucherDirty) << "Down in the cash and bank list";

        clickCell(*form, Accout, 0);
        // Typing into the account cell opens the code list. The keys that follow are then for the
        // list, and the row must stay 0.
        testsupport::typeOnFocus(QStringLiteral("1"));
        QListWidget* codes = form->List(QStringLiteral("ListDm"));
        ASSERT_FALSE(codes->isHidden());
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up}) {
            // Cleared for each key, or the mark left by Down would hide a Page Down or Up that
            // sets nothing.
            mdlGlobal::gblnVoucherDirty = false;
            testsupport::keyOnFocus(key);
            EXPECT_TRUE(mdlGlobal::gblnVoucherDirty) << "key " << key << " in the open code list";
        }
        EXPECT_EQ(form->State().TextRow, 0) << "the list took the keys, not the rows";
        testsupport::keyOnFocus(Qt::Key_Escape);

        clickCell(*form, Abstract, 0);
        mdlGlobal::gblnVoucherDirty = false;
        testsupport::keyOnFocus(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(mdlGlobal::gblnVoucherDirty) << "Ctrl+Shift+W";
        // Looks for the word of the window under test, 收 for a receipt and 付 for a payment; the
        // table was emptied at the start of the pass.
        EXPECT_EQ(storedCount(kind == CashKind::Receipt ? QStringLiteral("收") : QStringLiteral("付")), 0);

        form->ControlInput = true;
        mdlGlobal::gblnVoucherDirty = false;
        testsupport::keyOnFocus(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(mdlGlobal::gblnVoucherDirty) << "a view-only voucher is never marked";
        form->ControlInput = false;
    }
}

} // namespace
