// The keyboard of the transfer voucher window: the editor Text1, the item box Text2 and the surface
// Picture1. Every move hands a point inside the target to the surface's mouse-down entry, so a key
// move runs the same leave check and activation as a click, and a refusal keeps the cursor.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlGlobal.h"
#include "platform/ui/KeyCodes.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VoucherDrawing.h"
#include "vouchers/manage/basVoucherPrint.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

using namespace voucherentry;

namespace voucherentry {
namespace {

// Sends keys either to an open list, to the amount cell under the cursor or to a move between
// fields. KeyHandling filters events of the surface and the lists, while Text1_KeyDown gives the
// lists the key first and tries commands and moves afterwards. Amount cells are served by
// OperatorAtInsetStaus, which splits keys between moveInAmountCell, amountDelete and
// amountDigitKey. DigitIndex counts cells from the right, so a step left raises it. Moves that
// leave a line depend on lineComplete or on PressEnterKey, which may first fill in the balancing
// amount.
bool isListMoveKey(int key)
{
    return key == ui::vbKeyUp || key == ui::vbKeyDown || key == ui::vbKeyPageUp || key == ui::vbKeyPageDown;
}

// Hands the key events of the surface and of a focused list to the window's handlers, with the
// original's key codes; the text boxes have the base window's handling.
class KeyHandling : public QObject {
public:
    // The filter puts itself on the surface here; installKeyHandling adds it to the lists.
    KeyHandling(VCH_lr_zz& form, QWidget* picture) : form_(form), picture_(picture)
    {
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        bool consumed = false;
        // The lambda fills consumed by reference, so if the command does not run it stays false
        // and the event goes on to its widget.
        form_.runCommand([&] { consumed = dispatch(watched, event); });
        return consumed;
    }

private:
    bool dispatch(QObject* watched, QEvent* event)
    {
        if (auto* list = qobject_cast<QListWidget*>(watched))
            return listEvent(list, event);
        if (watched != picture_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            form_.Picture1_KeyDown(ui::keyCode(*key), ui::shiftState(key->modifiers()));
            // A press on the surface is consumed even when its handler had no use for the key, so
            // Qt does not offer it further. A release is handled below but passed on.
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            form_.Picture1_KeyUp(ui::keyCode(*key), ui::shiftState(key->modifiers()));
        }
        return false;
    }

    // A list that has the focus takes its choice keys itself, and shows the item under the pointer.
    bool listEvent(QListWidget* list, QEvent* event)
    {
        const QString name = list->objectName();
        if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            const int button = ui::mouseButtonState(mouse->buttons());
            const int shift = ui::shiftState(mouse->modifiers());
            using Tip = void (*)(QListWidget*, int, int, int, int);
            static const QHash<QString, Tip> tips{
                {QStringLiteral("List1"), &ACCT_Pub::ShowListTip1}, {QStringLiteral("List5"), &ACCT_Pub::ShowListTip5},
                {QStringLiteral("List6"), &ACCT_Pub::ShowListTip6}, {QStringLiteral("ListDm"), &ACCT_Pub::ShowCodeListTip},
                {QStringLiteral("lstZjm"), &ACCT_Pub::ShowMnemonicTip}, {QStringLiteral("LstMc"), &ACCT_Pub::ShowNameListTip},
                {QStringLiteral("ListXm"), &ACCT_Pub::ShowItemListTip}};
            // A list without an entry, such as LstHmc, yields a null pointer here and shows no
            // tip. The move is passed on in either case.
            if (const Tip tip = tips.value(name))
                tip(list, button, shift, at.x() * 15, at.y() * 15);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = ui::keyCode(*key);
        const int shift = ui::shiftState(key->modifiers());
        // These three lists accept Enter and Space with Ctrl or Alt held; the others need the key
        // alone. Ctrl+Enter therefore chooses in ListDm but not in List1, and Shift blocks the
        // choice everywhere.
        const bool withoutShift = name == u"ListDm" || name == u"ListXm" || name == u"LstHmc";
        if ((code == ui::vbKeyReturn || code == ui::vbKeySpace) && (shift & ui::vbShiftMask) == 0
            && (withoutShift || shift == 0)) {
            form_.ChooseFromList(name);
            return true;
        }
        if (code == ui::vbKeyEscape) {
            // Escape in LstMc closes lstZjm as well. A list without an entry, such as List1, stays
            // open, yet its Escape is consumed too.
            static const QHash<QString, QStringList> hides{
                {QStringLiteral("ListDm"), {QStringLiteral("ListDm")}},
                {QStringLiteral("lstZjm"), {QStringLiteral("lstZjm")}},
                {QStringLiteral("LstMc"), {QStringLiteral("lstZjm"), QStringLiteral("LstMc")}},
                {QStringLiteral("ListXm"), {QStringLiteral("ListXm")}},
                {QStringLiteral("LstHmc"), {QStringLiteral("LstHmc")}}};
            for (const QString& hidden : hides.value(name))
                form_.List(hidden)->hide();
            // the window would close on an Escape that no list takes
            return true;
        }
        return false;
    }

    VCH_lr_zz& form_;
    QWidget* picture_;
};

} // namespace
} // namespace voucherentry

void VCH_lr_zz::installKeyHandling()
{
    installBoxEvents();
    // The window owns the handler through keyHandling_. The filters work only as long as that
    // object lives.
    keyHandling_ = std::make_unique<KeyHandling>(*this, Surface());
    QObject* keys = keyHandling_.get();
    for (const char* name : {"List1", "List5", "List6", "ListDm", "lstZjm", "LstMc", "ListXm", "LstHmc"}) {
        const QString listName = QString::fromLatin1(name);
        QListWidget* list = List(listName);
        // The name is captured by value because the connection outlives the loop pass that made
        // it.
        connect(list, &QListWidget::itemDoubleClicked, this, [this, listName] { runCommand([&] { ChooseFromList(listName); }); });
        list->installEventFilter(keys);
        list->setMouseTracking(true);
    }
}

// ---- Lists driven from an editor

bool VCH_lr_zz::listShown(const char* name) const { return !List(QString::fromLatin1(name))->isHidden(); }

bool VCH_lr_zz::listHasSelection(const char* name) const
{
    // The current row is -1 when no item is chosen, so a list that is merely displayed does not
    // count.
    return listShown(name) && List(QString::fromLatin1(name))->currentRow() >= 0;
}

bool VCH_lr_zz::anyListOpen() const
{
    // ListDm and List1 count as open once shown, lstZjm and LstMc only with a current item. A
    // mnemonic or name list that is just displayed thus leaves the cursor and page keys to the
    // voucher.
    return listShown("ListDm") || listShown("List1") || listHasSelection("lstZjm") || listHasSelection("LstMc");
}

// ---- Text1

void VCH_lr_zz::Text1_KeyDown(int KeyCode, int Shift)
{
    const bool alone = Shift == 0;
    const bool enter = alone && KeyCode == ui::vbKeyReturn;
    const bool moveKey = alone && isListMoveKey(KeyCode);
    // Switched off while the lists work on the editor, so that text they write is not answered by
    // filling the lists again. It has to be back on before the moves below.
    state_.TrackChanges = false;

    // The lists have a fixed priority: a selection in ListDm keeps the key from lstZjm, and a
    // selection in either keeps it from LstMc.
    if (!listHasSelection("ListDm")) {
        if (enter)
            ChooseFromList(QStringLiteral("lstZjm"));
        else if (moveKey && listHasSelection("lstZjm"))
            moveListSelection(List(QStringLiteral("lstZjm")), KeyCode, false, ListRows);
    }
    // Asked afresh, since the choice made just above may have changed which lists are open.
    if (!listHasSelection("ListDm") && !listHasSelection("lstZjm")) {
        if (enter)
            ChooseFromList(QStringLiteral("LstMc"));
        else if (moveKey && listHasSelection("LstMc"))
            moveListSelection(List(QStringLiteral("LstMc")), KeyCode, false, ListRows);
    }
    if (enter)
        ChooseFromList(QStringLiteral("ListDm"));
    // ListDm takes the move key unless it has no selection itself while LstMc or lstZjm has one;
    // in that case the key has already moved the other list.
    if (moveKey && state_.Current == Field::InAccout && listShown("ListDm")
        && !(!listHasSelection("ListDm") && (listHasSelection("LstMc") || listHasSelection("lstZjm")))) {
        QListWidget* codes = List(QStringLiteral("ListDm"));
        moveListSelection(codes, KeyCode, true, ListRows);
        // The editor gets the part before the first dash, so an item reading "1002-Bank" writes
        // 1002. A dash would be cut off again by Text1Change.
        if (codes->currentItem())
            writeQuietly(Text1, codes->currentItem()->text().section(u'-', 0, 0));
    }
    // List1 takes Space as well as Enter; the other lists receive Space through Text1_KeyPress.
    if (alone && (KeyCode == ui::vbKeySpace || KeyCode == ui::vbKeyReturn))
        ChooseFromList(QStringLiteral("List1"));
    if (moveKey && state_.Current == Field::InAbstract && listShown("List1")) {
        QListWidget* phrases = List(QStringLiteral("List1"));
        moveListSelection(phrases, KeyCode, true, ListRows);
        if (phrases->currentItem())
            writeQuietly(Text1, phrases->currentItem()->text());
    }

    state_.TrackChanges = true;
    // Read after the lists have had the key, so the moves below go by what is open now and not by
    // what was open when the key went down.
    const bool noList = !anyListOpen();
    if (alone && KeyCode == ui::vbKeyEscape) {
        ACCT_Pub::HideLookupLists(*this);
        List(QStringLiteral("lstZjm"))->hide();
        List(QStringLiteral("ListDm"))->hide();
    } else if (alone && KeyCode == ui::vbKeyPageUp && noList) {
        PressPageUpKey();
    } else if (isCommandKey(KeyCode, Shift)) {
        commandKey(KeyCode);
    } else if (alone && KeyCode == ui::vbKeyPageDown && noList) {
        PressPageDownKey();
    } else if (enter && !listShown("ListDm") && !listShown("List1")) {
        // An Enter whose choice has closed both lists goes on to the next field in the same key
        // press.
        PressEnterKey();
    } else if (alone && KeyCode == ui::vbKeyUp && noList) {
        PressAbstractOrAccoutUpKey();
    } else if (alone && KeyCode == ui::vbKeyDown && noList) {
        const int line = state_.TopLine + state_.TextRow;
        const bool complete = !lines_.AccoutCode[line].isEmpty()
                              && (CentsOf(lines_.BorrowMoney[line]) != 0 || CentsOf(lines_.LendMoney[line]) != 0);
        // Down leaves the line only with an account and an amount on one side, and not while the
        // mnemonic list is shown, even without a selection there.
        if (complete && !listShown("lstZjm"))
            PressAbstractOrAccoutDownKey();
    } else if (alone && KeyCode == ui::vbKeyLeft) {
        // Left leaves the account cell only from the start of the text; elsewhere the editor just
        // moves its own cursor.
        if (state_.Current == Field::InAccout && Text1->cursorPosition() == 0)
            clickInside(layout_.Cell(Abstract, state_.TextRow));
    } else if (alone && KeyCode == ui::vbKeyRight) {
        // At the end of the text Right goes from summary to account and from account to borrow;
        // before the end the key belongs to the editor.
        if (Text1->cursorPosition() == Text1->text().size()) {
            if (state_.Current == Field::InAbstract)
                clickInside(layout_.Cell(Accout, state_.TextRow));
            else if (state_.Current == Field::InAccout)
                clickInside(layout_.Cell(Borrow, state_.TextRow));
        }
    } else if (!ControlInput && marksVoucherChanged(KeyCode, Shift, !noList)) {
        // Reached only by keys that none of the branches above took.
        mdlGlobal::gblnVoucherDirty = true;
    }
}

void VCH_lr_zz::Text1_KeyPress(int& KeyAscii)
{
    if (ControlInput) {
        // Read-only keeps the character out of the editor, and the zero tells the caller that the
        // key is used up.
        Text1->setReadOnly(true);
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == ui::vbKeySpace) {
        // Space chooses from a list and must not end up in the text. The read-only state lasts
        // until the next other character, which lifts it at the end of this method.
        Text1->setReadOnly(true);
        KeyAscii = 0;
        for (const char* name : {"List1", "ListDm", "lstZjm", "LstMc"})
            ChooseFromList(QString::fromLatin1(name));
        return;
    }
    Text1->setReadOnly(false);
}

void VCH_lr_zz::Text1_KeyUp(int KeyCode, int Shift)
{
    // Moving up in a list may have rewritten the editor, so the cursor is put behind the text.
    if (Shift == 0 && KeyCode == ui::vbKeyUp && (listShown("ListDm") || listShown("List1")))
        Text1->end(false);
}

// ---- Picture1, the amount cells

// F12 swaps the sides of the line, F11 balances the voucher on it.
bool VCH_lr_zz::surfaceOwnKey(int KeyCode, int Shift)
{
    // The return value tells the caller whether the key was used. With a modifier held, F11 and
    // F12 are not taken here.
    if (Shift != 0)
        return false;
    if (KeyCode == ui::vbKeyF12)
        WhenPressSwapKey();
    else if (KeyCode == ui::vbKeyF1 + 10)
        WhenPressBalanceKey();
    else
        return false;
    return true;
}

void VCH_lr_zz::Picture1_KeyUp(int KeyCode, int)
{
    // Handled on release because the press has by then changed the amount, so PrintHuiLv receives
    // the new value. The keys listed are those that can alter an amount, plus Tab.
    const bool rateKey = (KeyCode >= ui::vbKey0 && KeyCode <= ui::vbKey9)
                         || (KeyCode >= ui::vbKeyNumpad0 && KeyCode <= ui::vbKeyNumpad9) || KeyCode == ui::vbKeyMinus
                         || KeyCode == ui::vbKeyDelete || KeyCode == ui::vbKeyTab || KeyCode == ui::vbKeyBack;
    if (!rateKey)
        return;
    if (state_.Current == Field::InBorrow)
        PrintHuiLv(lines_.BorrowMoney[state_.TopLine + state_.BorrowRow], state_.BorrowRow);
    else if (state_.Current == Field::InLend)
        PrintHuiLv(lines_.LendMoney[state_.TopLine + state_.LendRow], state_.LendRow);
}

void VCH_lr_zz::OperatorAtInsetStaus(int KeyCode, int Shift)
{
    Column column;
    switch (state_.Current) {
    case Field::InBorrow: column = Borrow; break;
    case Field::InLend: column = Lend; break;
    case Field::InOriginal: column = Original; break;
    default: return;
    }
    const int line = state_.TopLine + amountRow(column);
    // Ctrl+A selects the whole amount for replacement or deletion. On a zero amount, or under
    // ControlInput, it removes an existing selection instead.
    if (Shift == 2 && KeyCode == ui::vbKeyA) {
        state_.AmountSelected = !ControlInput && CentsOf(amountsOf(column)[line]) != 0;
        redraw();
        return;
    }
    // These keys drop the selection here. Digit and delete keys must not, because amountDigitKey
    // and amountDelete still read it to treat the amount as a whole.
    const bool cursorKey = Shift == 0
                           && (KeyCode == ui::vbKeyLeft || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyRight
                               || KeyCode == ui::vbKeyDown || KeyCode == ui::vbKeyDecimal || KeyCode == ui::vbKeyPeriod
                               || KeyCode == ui::vbKeyHome || KeyCode == ui::vbKeyEnd);
    if (cursorKey && state_.AmountSelected) {
        state_.AmountSelected = false;
        redraw();
    }
    if (Shift == 0 && (KeyCode == ui::vbKeyLeft || KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyRight)) {
        moveInAmountCell(column, KeyCode);
    } else if (Shift == 0 && KeyCode == ui::vbKeyDown) {
        // Down is held back on a line without account or amount, whereas Up may leave such a line.
        if (lineComplete(line))
            moveInAmountCell(column, KeyCode);
    } else if (Shift == 0 && (KeyCode == ui::vbKeyDelete || KeyCode == ui::vbKeyBack)) {
        amountDelete(column);
    } else {
        amountDigitKey(column, KeyCode, Shift, state_.InsertMode);
    }
    // The field is read again because the key handled above may have moved the cursor elsewhere.
    const bool stillInCell = state_.Current == Field::InBorrow || state_.Current == Field::InLend
                             || state_.Current == Field::InOriginal;
    // The point key jumps to index 1, the first decimal cell, just right of the 元 cell at index 2.
    // It needs a column with at least two cells.
    if (Shift == 0 && (KeyCode == ui::vbKeyDecimal || KeyCode == ui::vbKeyPeriod) && stillInCell
        && layout_.Digits(column) > 1)
        placeDigitCursor(column, amountRow(column), 1);
}

// The overwrite state takes the same keys; the digit entry reads InsertMode for the difference.
void VCH_lr_zz::OperatorAtNotInsetStaus(int KeyCode, int Shift)
{
    // Outside foreign mode the original amount takes no key at all in this state, not even a
    // cursor key.
    if (state_.Current == Field::InOriginal && !state_.ForeignMode)
        return;
    OperatorAtInsetStaus(KeyCode, Shift);
}

void VCH_lr_zz::moveInAmountCell(Column column, int KeyCode)
{
    const int row = amountRow(column);
    const int line = state_.TopLine + row;
    const int digits = layout_.Digits(column);
    const Rect& cell = layout_.Cell(column, row);
    switch (KeyCode) {
    case ui::vbKeyLeft:
        // The leftmost cell is digits - 1: with ten cells the index runs from 9 on the left to 0
        // on the right. Beyond it, Borrow goes to the rate in foreign mode or else to the point
        // just right of the summary, Lend goes to the borrow cell of the same row, and Original
        // goes to the account.
        if (state_.DigitIndex < digits - 1)
            placeDigitCursor(column, row, state_.DigitIndex + 1);
        else if (column == Borrow && state_.ForeignMode)
            clickInside(layout_.Cell(ExchangeRate, row));
        else if (column == Borrow)
            MouseDown(layout_.Cell(Abstract, row).right + 1, cell.top + 1);
        else if (column == Lend)
            moveToYuan(Borrow, row);
        else
            clickInside(layout_.Cell(Accout, row));
        break;
    case ui::vbKeyRight:
        // Index 0 is the last cell on the right. From there Original goes on to the rate, Borrow
        // to the lend side, and Lend leaves the line through moveAfterLine.
        if (state_.DigitIndex > 0)
            placeDigitCursor(column, row, state_.DigitIndex - 1);
        else if (column == Borrow) {
            const Rect& head = layout_.Head(Lend);
            // With a lend heading narrower than 30 the move clicks just past the borrow cell
            // instead of aiming at the 元 cell of the lend column.
            if (head.right - head.left < 30)
                MouseDown(cell.right + 1, cell.top + 1);
            else
                moveToYuan(Lend, row);
        } else if (column == Original)
            clickInside(layout_.Cell(ExchangeRate, row));
        else
            moveAfterLine(line);
        break;
    case ui::vbKeyUp:
    case ui::vbKeyDown: moveAmountCellUpOrDown(column, row, KeyCode); break;
    default: break;
    }
}

// ---- Moves

// A line can be left for the next one only with an account and an amount on either side.
bool VCH_lr_zz::lineComplete(int line) const
{
    // MaxLine itself is a valid line. A line outside the range counts as incomplete, so callers
    // may pass one without testing it.
    if (line < 0 || line > MaxLine)
        return false;
    return !lines_.AccoutCode[line].isEmpty() && (CentsOf(lines_.BorrowMoney[line]) != 0 || CentsOf(lines_.LendMoney[line]) != 0);
}

bool VCH_lr_zz::lineBlank(int line) const
{
    // No range test here, unlike lineComplete: the caller must pass an existing line.
    return lines_.AccoutCode[line].isEmpty() && lines_.Abstract[line].isEmpty() && CentsOf(lines_.BorrowMoney[line]) == 0
           && CentsOf(lines_.LendMoney[line]) == 0;
}

bool VCH_lr_zz::lineFlag(QVector<bool> VoucherLine::*flag, int line) const
{
    // The pointer to member selects which flag vector of the lines is read. A line outside that
    // vector reads as false.
    return line >= 0 && line < (lines_.*flag).size() && (lines_.*flag)[line];
}

void VCH_lr_zz::fillBalancingAmount(int line)
{
    // Only a line with both sides at zero is filled, so an amount already entered is never
    // replaced.
    if (ControlInput || CentsOf(lines_.BorrowMoney[line]) != 0 || CentsOf(lines_.LendMoney[line]) != 0)
        return;
    const qint64 debit = voucherentry::BorrowTotal(lines_);
    const qint64 credit = voucherentry::LendTotal(lines_);
    // The smaller side receives the difference: borrow 500.00 against lend 320.00 puts 180.00 on
    // the lend side. A difference too wide for its column is reported by fitsCells and not
    // written.
    if (debit == credit || !fitsCells(credit < debit ? Lend : Borrow, CentsText(std::abs(debit - credit))))
        return;
    if (credit < debit) {
        lines_.LendMoney[line] = CentsText(debit - credit);
        // The sign flag is written together with the amount so that the two agree.
        lines_.LendNegative[line] = lines_.LendMoney[line].startsWith(u'-') ? 1 : 0;
    } else {
        lines_.BorrowMoney[line] = CentsText(credit - debit);
        lines_.BorrowNegative[line] = lines_.BorrowMoney[line].startsWith(u'-') ? 1 : 0;
    }
    PrintSumBorrowAndLend();
}

void VCH_lr_zz::PressEnterKey()
{
    // Busy stays raised during the whole move. The early return lowers it itself and the cases
    // leave by break to reach the last line, so a new exit has to lower it too.
    state_.Busy = true;
    if (enterOnSharedField()) {
        state_.Busy = false;
        return;
    }
    switch (state_.Current) {
    case Field::InDownUser:
        // The text and amount rows are reset together before the click, so that each starts on the
        // first row of the page.
        state_.TextRow = state_.BorrowRow = state_.LendRow = 0;
        clickInside(layout_.Cell(Abstract, 0));
        break;
    case Field::InAccout: {
        const int line = state_.TopLine + state_.TextRow;
        // When Enter leads to the item box, the amounts have to wait and the cursor does not move
        // on from here.
        if (enterGoesToItemBox(line))
            break;
        // A foreign line goes to its original amount first, from which the local amount is
        // converted. Other lines go straight to the borrow cell, even in foreign mode.
        moveToYuan(state_.ForeignMode && !isStandardOrNoCurrency(line) ? Original : Borrow, state_.TextRow);
        break;
    }
    case Field::InExchangeRate: moveToYuan(Borrow, state_.TextRow); break;
    case Field::InBorrow: moveToYuan(Lend, state_.BorrowRow); break;
    case Field::InLend: {
        const int line = state_.TopLine + state_.LendRow;
        // Filled before the conversion check, so that the check compares the amount the line will
        // be left with.
        fillBalancingAmount(line);
        if (state_.ForeignMode) {
            CheckOriginalConvertMoney();
            // A No to the conversion question keeps the cursor on this line.
            if (!ConvertAccepted)
                break;
        }
        moveAfterLine(line);
        break;
    }
    default: break;
    }
    state_.Busy = false;
}

// The value being edited, stored before the page scrolls under it; false when the account refuses.
bool VCH_lr_zz::storeTextCellBeforeScroll(bool storeSummary)
{
    // Cleared first so that a refusal from an earlier field is not taken for one of this call.
    state_.Refused = false;
    switch (state_.Current) {
    case Field::InAbstract:
        // With storeSummary false the typed summary is not committed, and the scroll may still go
        // ahead.
        if (storeSummary)
            LostAbstractFocusOverStep();
        return true;
    case Field::InAccout: LostAccoutFocus(); return !state_.Refused;
    case Field::InMoneyKind: LostMoneyKindFocus(); return true;
    default: LostExchangeRateFocus(); return true;
    }
}

void VCH_lr_zz::LostAbstractFocusOverStep()
{
    const int line = state_.TopLine + state_.TextRow;
    QString text = Text1->text();
    // Two dots take the summary of the line above, except on the top row of the page, where they
    // are stored as typed. The quiet write shows the copied text in the editor too.
    if (text == QStringLiteral("..") && state_.TextRow > 0) {
        text = lines_.Abstract[line - 1];
        writeQuietly(Text1, text);
    }
    // The editor keeps its text after this, whereas LostAbstractFocus empties it and calls
    // NoVisbled.
    lines_.Abstract[line] = text;
}
