// The keyboard of the receipt and payment windows: the editor Text1 and the surface Picture1. As in
// the transfer window every move hands a point inside the target to the surface's mouse-down entry,
// so a key move runs the same commit and activation as a click, and a refusal keeps the cursor.
// These windows have one amount cell per line and the header cash or bank box (line -1), which Enter
// passes between the footer boxes and the lines.
#include "vouchers/entry/CashVoucherWindow.h"

#include "core/mdlGlobal.h"
#include "platform/ui/KeyCodes.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/entry/DigitCells.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

using namespace voucherentry;

namespace {

bool isListMoveKey(int key)
{
    return key == ui::vbKeyUp || key == ui::vbKeyDown || key == ui::vbKeyPageUp || key == ui::vbKeyPageDown;
}

} // namespace

void CashVoucherWindow::installKeyHandling()
{
    installBoxEvents();
}

// ---- Lists driven from the editor

bool CashVoucherWindow::listShown(const char* name) const { return !List(QString::fromLatin1(name))->isHidden(); }

bool CashVoucherWindow::listHasSelection(const char* name) const
{
    return listShown(name) && List(QString::fromLatin1(name))->currentRow() >= 0;
}

bool CashVoucherWindow::anyListOpen() const
{
    return listShown("ListDm") || listShown("List1") || listShown("List7") || listHasSelection("lstZjm")
           || listHasSelection("LstMc");
}

// While the header box is edited, List7 selects the first entry that begins with the typed text; an
// emptied box selects the first entry in a receipt and leaves the selection in a payment.
void CashVoucherWindow::cashListFollowsText()
{
    QListWidget* cash = List(QStringLiteral("List7"));
    const QString text = Text1->text();
    if (text.isEmpty()) {
        if (Kind() == CashKind::Receipt && cash->count() > 0)
            cash->setCurrentRow(0);
        return;
    }
    cash->setCurrentRow(-1);
    for (int i = 0; i < cash->count(); ++i)
        if (cash->item(i)->text().startsWith(text)) {
            cash->setCurrentRow(i);
            cash->scrollToItem(cash->item(i), QAbstractItemView::PositionAtTop);
            break;
        }
}

// ---- Text1

void CashVoucherWindow::Text1_KeyDown(int KeyCode, int Shift)
{
    const bool alone = Shift == 0;
    const bool enter = alone && KeyCode == ui::vbKeyReturn;
    const bool choose = alone && (KeyCode == ui::vbKeySpace || KeyCode == ui::vbKeyReturn);
    const bool moveKey = alone && isListMoveKey(KeyCode);

    state_.TrackChanges = false;

    if (!listHasSelection("List7") && !listHasSelection("ListDm")) {
        if (enter)
            ChooseFromList(QStringLiteral("lstZjm"));
        else if (moveKey && listHasSelection("lstZjm"))
            moveListSelection(List(QStringLiteral("lstZjm")), KeyCode, false, ListRows);
    }
    if (choose)
        ChooseFromList(QStringLiteral("List7"));
    QListWidget* cash = List(QStringLiteral("List7"));
    if (moveKey && state_.Current == headerField() && listShown("List7") && cash->count() > 0
        && !(listHasSelection("lstZjm") && cash->currentRow() < 0)) {
        MoveList7(KeyCode);
    }
    if (!listHasSelection("ListDm") && !listHasSelection("lstZjm")) {
        if (enter)
            ChooseFromList(QStringLiteral("LstMc"));
        else if (moveKey && listHasSelection("LstMc"))
            moveListSelection(List(QStringLiteral("LstMc")), KeyCode, false, ListRows);
    }
    if (enter)
        ChooseFromList(QStringLiteral("ListDm"));
    if (moveKey && state_.Current == Field::InAccout && listShown("ListDm")
        && !(!listHasSelection("ListDm") && (listHasSelection("LstMc") || listHasSelection("lstZjm")))) {
        QListWidget* codes = List(QStringLiteral("ListDm"));
        moveListSelection(codes, KeyCode, true, ListRows);
        if (codes->currentItem())
            writeQuietly(Text1, codes->currentItem()->text().section(u'-', 0, 0));
    }
    if (choose)
        ChooseFromList(QStringLiteral("List1"));
    if (moveKey && state_.Current == Field::InAbstract && listShown("List1")) {
        QListWidget* phrases = List(QStringLiteral("List1"));
        moveListSelection(phrases, KeyCode, true, ListRows);
        if (phrases->currentItem())
            writeQuietly(Text1, phrases->currentItem()->text());
    }

    state_.TrackChanges = true;
    Text1->setReadOnly(ControlInput);
    const bool noList = !anyListOpen();
    if (alone && KeyCode == ui::vbKeyEscape) {
        ACCT_Pub::HideLookupLists(*this);
        List(QStringLiteral("lstZjm"))->hide();
        List(QStringLiteral("ListDm"))->hide();
    } else if (alone && KeyCode == ui::vbKeyPageUp && noList) {
        PressPageUpKey();
    } else if (alone && KeyCode == ui::vbKeyPageDown && noList) {
        PressPageDownKey();
    } else if (enter && !listShown("ListDm") && !listShown("List1")) {
        PressEnterKey();
    } else if (isCommandKey(KeyCode, Shift)) {
        commandKey(KeyCode);
    } else if (alone && KeyCode == ui::vbKeyUp && noList) {
        PressAbstractOrAccoutUpKey();
    } else if (alone && KeyCode == ui::vbKeyDown && noList) {
        if (lineComplete(state_.TopLine + state_.TextRow))
            PressAbstractOrAccoutDownKey();
    } else if (alone && KeyCode == ui::vbKeyLeft) {
        if (state_.Current == Field::InAccout && Text1->cursorPosition() == 0)
            clickInside(layout_.Cell(Abstract, state_.TextRow));
    } else if (alone && KeyCode == ui::vbKeyRight) {
        if (Text1->cursorPosition() == Text1->text().size()) {
            if (state_.Current == Field::InAbstract)
                clickInside(layout_.Cell(Accout, state_.TextRow));
            else if (state_.Current == Field::InAccout)
                clickInside(layout_.Cell(layout_.Amount(), state_.TextRow));
        }
    } else if (!ControlInput && marksVoucherChanged(KeyCode, Shift, !noList)) {
        mdlGlobal::gblnVoucherDirty = true;
    }
}

void CashVoucherWindow::Text1_KeyPress(int& KeyAscii)
{
    if (ControlInput) {
        Text1->setReadOnly(true);
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == ui::vbKeySpace) {
        Text1->setReadOnly(true);
        KeyAscii = 0;
        for (const char* name : {"List7", "List1", "ListDm", "lstZjm", "LstMc"})
            ChooseFromList(QString::fromLatin1(name));
        return;
    }
    Text1->setReadOnly(false);
}

void CashVoucherWindow::Text1_KeyUp(int KeyCode, int Shift)
{
    const bool moveOrChoice = isListMoveKey(KeyCode) || KeyCode == ui::vbKeyLeft || KeyCode == ui::vbKeyRight
                              || KeyCode == ui::vbKeyReturn || KeyCode == ui::vbKeySpace;
    if (!moveOrChoice && state_.Found && !state_.SuppressChange && listShown("List7"))
        cashListFollowsText();
    if (Shift == 0 && KeyCode == ui::vbKeyUp && (listShown("ListDm") || listShown("List1")))
        Text1->end(false);
}

// ---- Picture1, the amount cells

void CashVoucherWindow::OperatorAtInsetStaus(int KeyCode, int Shift)
{
    Column column;
    int row;
    if (state_.Current == amountField()) {
        column = layout_.Amount();
        row = amountRowValue();
    } else if (state_.Current == Field::InOriginal) {
        column = Original;
        row = state_.OriginalRow;
    } else {
        return;
    }
    if (Shift == 0 && (KeyCode == ui::vbKeyLeft || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyRight)) {
        moveInAmountCell(column, KeyCode);
    } else if (Shift == 0 && KeyCode == ui::vbKeyDown) {
        if (lineComplete(state_.TopLine + row))
            moveInAmountCell(column, KeyCode);
    } else {
        amountDigitKey(KeyCode, Shift);
    }
}

// The overwrite state takes the same keys; the digit entry reads InsertMode for the difference.
void CashVoucherWindow::OperatorAtNotInsetStaus(int KeyCode, int Shift)
{
    if (state_.Current == Field::InOriginal && !state_.ForeignMode)
        return;
    OperatorAtInsetStaus(KeyCode, Shift);
}

void CashVoucherWindow::moveInAmountCell(Column column, int KeyCode)
{
    const bool lineAmount = column != Original;
    const int row = lineAmount ? amountRowValue() : state_.OriginalRow;
    const int line = state_.TopLine + row;
    const int digits = layout_.Digits(column);
    switch (KeyCode) {
    case ui::vbKeyLeft:
        if (state_.DigitIndex < digits - 1) {
            placeDigitCursor(column, row, state_.DigitIndex + 1);
        } else {
            const Rect& to = layout_.Cell(lineAmount && state_.ForeignMode ? ExchangeRate : Accout, row);
            MouseDown(to.right - 1, to.top + 1);
        }
        break;
    case ui::vbKeyRight:
        if (state_.DigitIndex > 0)
            placeDigitCursor(column, row, state_.DigitIndex - 1);
        else if (!lineAmount)
            clickInside(layout_.Cell(ExchangeRate, row));
        else
            moveAfterLine(line);
        break;
    case ui::vbKeyUp:
    case ui::vbKeyDown: moveAmountCellUpOrDown(column, row, KeyCode); break;
    default: break;
    }
}

// ---- Enter

// A line can be left for the next one only with an account and an amount.
bool CashVoucherWindow::lineComplete(int line) const
{
    if (line < 0 || line > CashMaxLine)
        return false;
    return !cash_.lines.AccoutCode[line].isEmpty() && CentsOf(cash_.amount(line)) != 0;
}

bool CashVoucherWindow::lineBlank(int line) const
{
    return cash_.lines.AccoutCode[line].isEmpty() && cash_.lines.Abstract[line].isEmpty() && CentsOf(cash_.amount(line)) == 0;
}

// The header line is followed by the first line's summary.
void CashVoucherWindow::moveBeyondLine(int line)
{
    if (line == FixedLine)
        moveToSummaryOfFirstRow();
    else
        VoucherEntryWindow::moveBeyondLine(line);
}

void CashVoucherWindow::moveToSummaryOfFirstRow()
{
    state_.TextRow = 0;
    amountRow() = 0;
    clickInside(layout_.Cell(Abstract, 0));
}

// PressEnterKeyNoOriginal and PressEnterKeyOriginal in one: the wide layout only adds its currency
// cells between the account and the line amount.
void CashVoucherWindow::PressEnterKey()
{
    state_.Busy = true;
    const Field f = state_.Current;
    if (f == headerField()) {
        moveAfterLine(FixedLine);
    } else if (f == amountField()) {
        moveAfterLine(state_.TopLine + amountRowValue());
    } else if (!enterOnSharedField()) {
        switch (f) {
        case Field::InDownUser: clickInside(layout_.HeaderAccountRect()); break;
        case Field::InAccout: {
            const int line = state_.TopLine + state_.TextRow;
            if (enterGoesToItemBox(line))
                break;
            const QString& currency = cash_.lines.MoneyKind[line];
            const bool foreign = !currency.isEmpty() && currency != header_.StdMoneyName;
            moveToYuan(state_.ForeignMode && foreign ? Original : layout_.Amount(), state_.TextRow);
            break;
        }
        case Field::InExchangeRate: moveToYuan(layout_.Amount(), state_.TextRow); break;
        default: break;
        }
    }
    state_.Busy = false;
}

// The cash windows commit a text cell the same way whatever scrolls under it.
bool CashVoucherWindow::storeTextCellBeforeScroll(bool) { return storeCurrentField(); }
