// The field steps of the entry windows that do not depend on the window's lines: which leave step runs
// for the field being left, the point that locates the current field again, Enter's walk through the
// header, footer and band boxes, the move to the next line and paging.
#include "vouchers/entry/VoucherEntryWindow.h"

#include "core/mdlGlobal.h"
#include "platform/ui/KeyCodes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

using namespace voucherentry;

// Commits the field being left and moves the cursor on through the voucher. storeCurrentField runs
// the leave step chosen by state_.Current; paging and commands go on only if state_.Refused is
// still false afterwards. The rows in state_ count from the top of the page, so a voucher line is
// state_.TopLine plus the row, and text must be stored before TopLine changes. Moves are made as
// clicks into cells of the layout, so the keyboard goes the same way as the mouse.
void VoucherEntryWindow::SaveDataWhenDragOrSave()
{
    // Cleared before the early return, so a leave that runs no step counts as accepted.
    state_.Refused = false;
    if (!leaveStepsRun())
        return;
    switch (state_.Current) {
    case Field::InMonth: LostMonthFocus(); break;
    case Field::InDay: LostDayFocus(); break;
    case Field::InDownUser: LostDownUserFocus(); break;
    case Field::InUpUser: LostUpUserFocus(); break;
    case Field::InFdj: LostFdjFocus(); break;
    case Field::InZphm: LostZphmFocus(); break;
    case Field::InSl: LostSlFocus(); break;
    case Field::InAbstract: LostAbstractFocus(); break;
    case Field::InAccout: LostAccoutFocus(); break;
    case Field::InJsfs: LostJsfsFocus(); break;
    case Field::InNum: LostNumFocus(); break;
    case Field::InMoneyKind:
        // Outside foreign mode the three foreign-currency fields have no leave step, but
        // afterFieldLeft still runs for them.
        if (state_.ForeignMode)
            LostMoneyKindFocus();
        break;
    case Field::InExchangeRate:
        if (state_.ForeignMode)
            LostExchangeRateFocus();
        break;
    case Field::InOriginal:
        if (state_.ForeignMode)
            LostOriginalFocus();
        break;
    case Field::InBorrow: LostBorrowFocus(); break;
    case Field::InLend: LostLendFocus(); break;
    default: break;
    }
    afterFieldLeft();
}

// True means that no step refused the field, not that something was written.
bool VoucherEntryWindow::storeCurrentField()
{
    state_.Refused = false;
    SaveDataWhenDragOrSave();
    return !state_.Refused;
}

bool VoucherEntryWindow::leaveFieldForCommand()
{
    if (!storeCurrentField())
        return false;
    // Reached only after the field was accepted. After a refusal the editor and the station stay
    // as they are, so the user can correct the value in place.
    NoVisbled();
    state_.ClearStation();
    return true;
}

void VoucherEntryWindow::LocateTextOrPicture()
{
    // a field that refuses its own point again would send the dispatch round for ever
    if (locating_ > 1)
        return;
    // Counts nested calls: the outer one makes it 1, one nested call makes it 2, and a third
    // returns at once. A return added inside the switch would skip the decrement below and leave
    // the count raised.
    ++locating_;
    const VoucherLayout& layout = *layoutOfWindow_;
    const WideRects& w = layout.Wide();
    // The point lies one unit inside the corner, so that it falls in the cell and not on its
    // border.
    const auto at = [this](const Rect& r) { CalculateCoordinate(r.left + 1, r.top + 1); };
    const Field f = state_.Current;
    // The window's own fields get the first turn; the switch serves the shared ones.
    if (!locateOwnField())
        switch (f) {
        case Field::InAbstract: at(layout.Cell(Abstract, state_.TextRow)); break;
        case Field::InDownUser: at(w.DownUser); break;
        case Field::InUpUser: at(w.UpUser); break;
        case Field::InFdj: at(w.Fdj); break;
        case Field::InDay: at(w.Day); break;
        case Field::InNum: at(w.Num); break;
        case Field::InJsfs: at(w.Jsfs); break;
        case Field::InZphm: at(w.Zphm); break;
        case Field::InSl: at(w.Sl); break;
        case Field::InAccout: at(layout.Cell(Accout, state_.TextRow)); break;
        case Field::InMoneyKind:
        case Field::InExchangeRate:
            if (state_.ForeignMode)
                at(layout.Cell(f == Field::InMoneyKind ? MoneyKind : ExchangeRate, state_.TextRow));
            break;
        case Field::InBorrow: pressAmountCell(Borrow, state_.BorrowRow); break;
        case Field::InLend: pressAmountCell(Lend, state_.LendRow); break;
        case Field::InOriginal:
            if (state_.ForeignMode)
                pressAmountCell(Original, state_.OriginalRow);
            break;
        default: break;
        }
    --locating_;
}

// ---- Enter and the lines

bool VoucherEntryWindow::enterOnSharedField()
{
    const VoucherLayout& layout = *layoutOfWindow_;
    const WideRects& w = layout.Wide();
    switch (state_.Current) {
    case Field::InFdj:
        // The month is visited only while gstrNextYearDate is set and no stored voucher is open;
        // otherwise Enter goes straight to the day.
        clickInside(!mdlGlobal::gstrNextYearDate.isEmpty() && !mdlGlobal::gblnOpenVoucher ? w.Month : w.Day);
        return true;
    case Field::InMonth: clickInside(w.Day); return true;
    case Field::InDay: clickInside(w.UpUser); return true;
    case Field::InUpUser: clickInside(w.DownUser); return true;
    case Field::InAbstract: {
        const Rect& cell = layout.Cell(Abstract, state_.TextRow);
        // One unit past the right edge is the neighbouring column of the same row.
        MouseDown(cell.right + 1, cell.top + 1);
        return true;
    }
    case Field::InOriginal: {
        const Rect& cell = layout.Cell(Original, state_.OriginalRow);
        MouseDown(cell.right + 1, cell.top + 1);
        return true;
    }
    case Field::InJsfs: clickInside(w.Zphm); return true;
    case Field::InZphm:
        if (lineFlag(&VoucherLine::IsQuantity, state_.SettleLine))
            clickInside(w.Sl);
        else
            moveBeyondLine(state_.SettleLine);
        return true;
    case Field::InSl: moveBeyondLine(state_.QuantityLine); return true;
    default: return false;
    }
}

void VoucherEntryWindow::moveAfterLine(int line)
{
    const WideRects& w = layoutOfWindow_->Wide();
    if (lineFlag(&VoucherLine::IsCredit, line))
        clickInside(w.Jsfs);
    else if (lineFlag(&VoucherLine::IsQuantity, line))
        clickInside(w.Sl);
    else
        moveBeyondLine(line);
}

void VoucherEntryWindow::moveBeyondLine(int line)
{
    // A negative line means that there is none to move beyond.
    if (line >= 0)
        moveToNextLine(line);
}

void VoucherEntryWindow::moveToNextLine(int line)
{
    if (!lineComplete(line))
        return;
    const int row = line - state_.TopLine;
    // a band line scrolled above the page has no cell to move to: the cursor stays
    if (row < 0)
        return;
    if (row < PageRows - 1) {
        clickInside(layoutOfWindow_->Cell(Abstract, row + 1));
    } else if (row == PageRows - 1 && state_.TopLine < lastTopLine()) {
        // The page scrolls by one and the next line takes the bottom row, since (line + 1) -
        // (TopLine + 1) is the old row. The redraw comes before the click, which acts on the
        // scrolled page. At the last top line the cursor stays.
        ++state_.TopLine;
        redraw();
        clickInside(layoutOfWindow_->Cell(Abstract, PageRows - 1));
        CalculatePage();
    }
}

void VoucherEntryWindow::moveAmountCellUpOrDown(Column column, int row, int KeyCode)
{
    // Any key code other than Up counts as Down. At the edge of the page the row stays and the
    // lines scroll by one beneath it.
    if (KeyCode == ui::vbKeyUp) {
        if (row > 0)
            moveToYuan(column, row - 1);
        else if (state_.TopLine > 0) {
            --state_.TopLine;
            StartDraw();
        }
    } else {
        if (row < PageRows - 1)
            moveToYuan(column, row + 1);
        else if (state_.TopLine < lastTopLine()) {
            ++state_.TopLine;
            StartDraw();
        }
    }
    CalculatePage();
}

// ---- Paging and the text cells' Up and Down

void VoucherEntryWindow::PressPageUpKey()
{
    if (!storeCurrentField())
        return;
    // Stops at the first line: with a page of, say, 5 rows, TopLine 7 goes to 2, while 5 or 3 goes
    // to 0.
    state_.TopLine = state_.TopLine <= PageRows ? 0 : state_.TopLine - PageRows;
    StartDraw();
    CalculatePage();
}

void VoucherEntryWindow::PressPageDownKey()
{
    if (!storeCurrentField())
        return;
    if (state_.TopLine >= lastTopLine()) {
        state_.TopLine = lastTopLine();
    } else {
        // For a voucher not yet stored, LineCount becomes the index of the first blank line, which
        // equals the number of lines before it. The search starts at 1, so the count is never set
        // to 0; without a blank line it keeps its value.
        if (!mdlGlobal::gblnOpenVoucher)
            for (int i = 1; i <= lastLine(); ++i)
                if (lineBlank(i)) {
                    state_.LineCount = i;
                    break;
                }
        // The top line that puts line LineCount on the bottom row. With 5 rows and LineCount 12
        // this is 8: from TopLine 0 one key press gives 5 and the next gives 8. A negative result
        // means that everything fits, and the page stays.
        const int last = state_.LineCount - (PageRows - 1);
        if (state_.TopLine + PageRows < last)
            state_.TopLine += PageRows;
        else if (last >= 0)
            state_.TopLine = last;
    }
    StartDraw();
    CalculatePage();
}

void VoucherEntryWindow::PressAbstractOrAccoutUpKey()
{
    const int row = state_.TextRow;
    if (isTextCellField(state_.Current)) {
        if (row > 0) {
            clickInside(layoutOfWindow_->Cell(columnOfTextField(state_.Current), row - 1));
        } else if (state_.TopLine > 0) {
            // The scroll puts another line under the same TextRow, so the text has to be stored
            // while TopLine still points to its own line.
            if (!storeTextCellBeforeScroll(true)) {
                CalculatePage();
                return;
            }
            --state_.TopLine;
            StartDraw();
        }
    }
    CalculatePage();
}

void VoucherEntryWindow::PressAbstractOrAccoutDownKey()
{
    const int row = state_.TextRow;
    if (isTextCellField(state_.Current)) {
        if (row < PageRows - 1) {
            clickInside(layoutOfWindow_->Cell(columnOfTextField(state_.Current), row + 1));
        } else {
            // The argument says whether a scroll will follow; on the last page the cell is still
            // passed through this step, but nothing moves.
            if (!storeTextCellBeforeScroll(state_.TopLine < lastTopLine())) {
                CalculatePage();
                return;
            }
            if (state_.TopLine < lastTopLine()) {
                ++state_.TopLine;
                StartDraw();
            }
        }
    }
    CalculatePage();
}

// ---- The surface's keys

void VoucherEntryWindow::Picture1_KeyDown(int KeyCode, int Shift)
{
    const bool alone = Shift == 0;
    if (alone && KeyCode == ui::vbKeyEscape)
        findChild<QListWidget*>(QStringLiteral("List5"))->hide();
    else if (alone && KeyCode == ui::vbKeyReturn)
        PressEnterKey();
    else if (isCommandKey(KeyCode, Shift))
        commandKey(KeyCode);
    else if (alone && KeyCode == ui::vbKeyPageUp)
        PressPageUpKey();
    else if (alone && KeyCode == ui::vbKeyPageDown)
        PressPageDownKey();
    else if (!surfaceOwnKey(KeyCode, Shift)) {
        // Digits are handled only while Timer1 runs. InsertMode is read after this call, so a
        // change made by the same key already counts.
        ChangeOperatorStaus(KeyCode, Shift);
        if (Timer1->isActive())
            state_.InsertMode ? OperatorAtInsetStaus(KeyCode, Shift) : OperatorAtNotInsetStaus(KeyCode, Shift);
    }
}
