// The receipt and payment voucher windows: hit-testing, activation of the header, band and line
// cells, the header cash or bank box with its list, the amount cells and committing a field.
//
// The header box and the line-amount cell keep the side in their names: in a receipt the header box
// is the debit (InBorrow) and the line amount the credit (InLend); a payment the other way round.
#include "vouchers/entry/CashVoucherWindow.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/ui/KeyCodes.h"
#include "platform/vb/vb.h"
#include "vouchers/entry/ACCT_PubWindows.h"
#include "vouchers/entry/CashDigitCells.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VoucherWindowParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTimer>
#include <functional>

using namespace voucherentry;

// Turns a point on the voucher surface into the active field. MouseDown first commits the field
// being left, and unless that commit sets Refused, CalculateCoordinate runs its hit tests in order
// until one sets Found. The activation functions load stored text into the shared editor Text1, or
// place a digit cursor for amounts, and record the field in state_.Current, from which the later
// commit and key handling find their target. Key moves out of an amount cell enter through
// MouseDown as well, with a point inside the target. Receipt and payment share this code and
// differ through Kind().
Field CashVoucherWindow::headerField() const { return Kind() == CashKind::Receipt ? Field::InBorrow : Field::InLend; }

Field CashVoucherWindow::amountField() const { return Kind() == CashKind::Receipt ? Field::InLend : Field::InBorrow; }

// Returns a reference, so activateAmountCell can store the clicked row through it without knowing
// the kind of window. amountRowValue is the const counterpart for reading.
int& CashVoucherWindow::amountRow() { return Kind() == CashKind::Receipt ? state_.LendRow : state_.BorrowRow; }

int CashVoucherWindow::amountRowValue() const { return Kind() == CashKind::Receipt ? state_.LendRow : state_.BorrowRow; }

// The line of the current cell: -1 on the header box, the band's line on its boxes.
int CashVoucherWindow::currentLine() const
{
    const Field f = state_.Current;
    if (f == headerField())
        return FixedLine;
    if (f == amountField())
        return state_.TopLine + amountRowValue();
    if (f == Field::InOriginal)
        return state_.TopLine + state_.OriginalRow;
    if (f == Field::InJsfs || f == Field::InZphm)
        return state_.SettleLine;
    if (f == Field::InSl)
        return state_.QuantityLine;
    return state_.TopLine + state_.TextRow;
}

bool CashVoucherWindow::lineFlag(QVector<bool> VoucherLine::*flag, int line) const
{
    // currentLine can hand over a band line of -2, which means no line. The range test answers
    // false for it before it can be used as an array index.
    if (line < FixedLine || line > CashMaxLine)
        return false;
    // arraysOf and slot must be given the same line, because the slot is an index into the arrays
    // chosen for that line.
    return (cash_.arraysOf(line).*flag)[CashVoucherLines::slot(line)];
}

// A line can be entered only after a line with an account and an amount.
bool CashVoucherWindow::continuityFails(int line) const
{
    if (line < 1)
        return false;
    return cash_.lines.AccoutCode[line - 1].isEmpty() || CentsOf(cash_.amount(line - 1)) == 0;
}

void CashVoucherWindow::hideLists(int last)
{
    // With last = 5 both List6 and lstZjm stay as they are; with 6 both are hidden too.
    for (int n = 1; n <= last; ++n)
        List(QStringLiteral("List%1").arg(n))->hide();
    if (last >= 6)
        List(QStringLiteral("lstZjm"))->hide();
}

void CashVoucherWindow::ClearWideRect()
{
    // -2 lies below FixedLine (-1), so it cannot be mistaken for the header line. The leave checks
    // of the band boxes store nothing while the line is below FixedLine.
    state_.SettleLine = -2;
    state_.QuantityLine = -2;
    redraw();
}

void CashVoucherWindow::showBand(int line)
{
    state_.SettleLine = line;
    state_.QuantityLine = line;
    redraw();
}

// The result is a row of the visible page, not a voucher line; callers add TopLine. A miss gives
// -1.
int CashVoucherWindow::rowAt(Column column, int x, int y) const
{
    for (int r = 0; r < PageRows; ++r)
        if (Contains(layout_.Cell(column, r), x, y))
            return r;
    return -1;
}

bool CashVoucherWindow::activateBox(const Rect& box, Field field, int x, int y)
{
    if (!Contains(box, x, y))
        return false;
    // Found ends the search in CalculateCoordinate, and at the next click it tells MouseDown that
    // there is a field to commit.
    state_.Found = true;
    const int band = state_.SettleLine;
    QString value;
    int maxLength = 0;
    switch (field) {
    case Field::InMonth: value = header_.ue; maxLength = 2; break;
    case Field::InDay: value = header_.VoucherDay; maxLength = 2; break;
    case Field::InDownUser: value = header_.sUserItem; maxLength = 20; break;
    case Field::InUpUser: value = header_.pUserItem; maxLength = 20; break;
    case Field::InJsfs: value = cash_.text(&VoucherLine::SettleCode, band); maxLength = 12; break;
    case Field::InFdj: value = header_.fattchment; maxLength = 5; break;
    case Field::InZphm: value = cash_.text(&VoucherLine::SettleNo, band); maxLength = 18; break;
    case Field::InSl: value = cash_.text(&VoucherLine::Quantity, state_.QuantityLine); maxLength = 18; break;
    case Field::InNum: value = header_.Vnumber; maxLength = 6; break;
    default: break;
    }
    const bool fewerLists = field == Field::InMonth || field == Field::InDownUser || field == Field::InUpUser;
    hideLists(fewerLists ? 5 : 6);
    hideDigitCursors();
    if (field == Field::InJsfs)
        fillSettlementList(86);
    state_.ClearStation();
    state_.Current = field;
    placeEditor(Rect{box.left, box.top + 1, box.right, box.bottom + 1}, true, maxLength, value, field == Field::InDay);
    return true;
}

bool CashVoucherWindow::activateTextCell(Column column, int x, int y)
{
    const int r = rowAt(column, x, y);
    if (r < 0)
        return false;
    state_.Found = true;
    ClearWideRect();
    const int line = state_.TopLine + r;
    const VoucherLine& l = cash_.lines;
    const bool standardCurrency = l.MoneyKind[line].isEmpty() || l.MoneyKind[line] == header_.StdMoneyName;
    // A currency cell refuses a line in the standard currency or with none set; the other text
    // cells refuse a line whose predecessor is incomplete. A refusal still returns with Found set,
    // so no later test claims the same point, and the band stays cleared.
    if (column == MoneyKind ? standardCurrency : continuityFails(line)) {
        LocateTextOrPicture();
        return true;
    }
    Field field = Field::InAbstract;
    QString value;
    int maxLength = 0;
    bool enablesLineCommands = true;
    switch (column) {
    case ExchangeRate:
        if (standardCurrency)
            Text1->setReadOnly(true);
        field = Field::InExchangeRate;
        value = l.ExchangeRate[line];
        maxLength = 14;
        enablesLineCommands = Kind() == CashKind::Receipt;
        break;
    case MoneyKind:
        Text1->setReadOnly(true);
        field = Field::InMoneyKind;
        value = l.MoneyKind[line];
        enablesLineCommands = false;
        break;
    case Accout:
        field = Field::InAccout;
        value = l.AccoutCode[line];
        break;
    default:
        value = l.Abstract[line];
        maxLength = 50;
        break;
    }
    // The band follows the entered line only after the refusal test has passed. TextRow is stored
    // next to it, since currentLine and the leave checks compute the line from TopLine and
    // TextRow.
    showBand(line);
    state_.TextRow = r;
    HideList();
    hideDigitCursors();
    state_.ClearStation();
    state_.Current = field;
    if (enablesLineCommands && !ControlInput)
        MinXiEabled(true);
    const Rect& cell = layout_.Cell(column, r);
    placeEditor(Rect{cell.left + 2, cell.top + 2, cell.right, cell.bottom}, false, maxLength, value, false);
    // Text1Change searches the summary phrases only while TrackChanges is on. A locked voucher
    // leaves it off here; Text1_KeyDown switches it off while it handles a key and on again
    // afterwards.
    state_.TrackChanges = column == Abstract && !ControlInput;
    if (column == Accout)
        showAccountEditors(line, r);
    return true;
}

// The line-amount cell (IsInLendRect of a receipt, IsInBorrowRect of a payment) and the foreign amount.
bool CashVoucherWindow::activateAmountCell(Column column, int x, int y)
{
    const int r = rowAt(column, x, y);
    if (r < 0)
        return false;
    state_.Found = true;
    ClearWideRect();
    const int line = state_.TopLine + r;
    if (continuityFails(line)) {
        LocateTextOrPicture();
        hideDigitCursors();
        return true;
    }
    showBand(line);
    if (column == Original || Kind() == CashKind::Payment)
        HideList();
    else
        ACCT_Pub::HideLookupLists(*this);
    // Digit positions count from the right: index 0 is the last digit, and the Left key raises the
    // index.
    const int digits = layout_.Digits(column);
    for (int i = 0; i < digits; ++i)
        if (Contains(layout_.DigitCell(column, r, i), x, y)) {
            placeDigitCursor(column, r, i);
            break;
        }
    const QString& amount = column == Original ? cash_.lines.OriginalMoney[line] : cash_.amount(line);
    // An empty or zero amount overrides the clicked position and starts at index 2, left of the
    // two decimal digits. A click on index 7 of an empty cell therefore still lands on 2; a cell
    // with fewer than three digits starts at 0.
    if (CentsOf(amount) == 0)
        placeDigitCursor(column, r, digits >= 3 ? 2 : 0);
    state_.ClearStation();
    // The foreign amount and the line amount remember their rows separately. amountDigitKey and
    // the arrow keys read back the row that matches Current.
    if (column == Original) {
        state_.OriginalRow = r;
        state_.Current = Field::InOriginal;
    } else {
        amountRow() = r;
        state_.Current = amountField();
    }
    const bool enablesLineCommands = column != Original || Kind() == CashKind::Receipt;
    if (enablesLineCommands && !ControlInput)
        MinXiEabled(true);
    // Amounts have no text editor: the surface takes the keys and the digits are written straight
    // to the model.
    Surface()->setFocus();
    redraw();
    return true;
}

// The header cash or bank box (IsInBorrowRect of a receipt, IsInLendRect of a payment). Entered in a
// view-only voucher too: its editor is locked then.
bool CashVoucherWindow::activateHeaderBox(int x, int y)
{
    const Rect& box = layout_.HeaderAccountRect();
    if (!Contains(box, x, y))
        return false;
    HideList();
    hideDigitCursors();
    // The text row becomes -1 while the header is edited. moveToSummaryOfFirstRow sets it back to
    // 0 when Enter leads on to the lines.
    state_.TextRow = FixedLine;
    showBand(FixedLine);
    placeEditor(box, true, 40, QString(), false);
    state_.ClearStation();
    state_.Current = headerField();
    setCommand(17, "YuE", true);
    state_.Found = true;
    fillCashList();
    // Loading the stored code raises Text1Change. Without the suppression it would run
    // CheckHaveFuBi as if the code had been typed, and that clears the header's settlement code
    // and number, quantity and price.
    state_.SuppressChange = true;
    state_.TrackChanges = true;
    Text1->setText(cash_.text(&VoucherLine::AccoutCode, FixedLine));
    state_.SuppressChange = false;
    Text1->setFocus();
    Text1->end(false);
    return true;
}

// List7: the cash and bank accounts without sub-accounts, by code, each as name, "-" and code, so that
// typing the start of an account's name selects it.
void CashVoucherWindow::fillCashList()
{
    auto accounts = mdlDAO::OpenRecordset(QStringLiteral(
        "SELECT Facctid, Kmname FROM qpyeyjlj WHERE Kmxz = '现金科目' OR Kmxz = '银行存款' ORDER BY Facctid"));
    if (accounts->eof()) {
        accounts->close();
        return;
    }
    // Collects each code that some account names as its parent, so one query replaces a lookup per
    // account. If 1002 is the parent of 100201, 1002 is skipped below and 100201 is listed.
    QSet<QString> parents;
    auto parentRows = mdlDAO::OpenRecordset(QStringLiteral("SELECT Sjkm FROM qpyeyjlj"));
    for (; !parentRows->eof(); parentRows->moveNext())
        parents.insert(vb::CStr(vb::Nz(parentRows->field(0), QString())));
    parentRows->close();
    auto* list = List(QStringLiteral("List7"));
    list->clear();
    cashCodes_.clear();
    for (; !accounts->eof(); accounts->moveNext()) {
        const QString code = vb::CStr(vb::Nz(accounts->field(0), QString()));
        if (parents.contains(code))
            continue;
        list->addItem(vb::CStr(vb::Nz(accounts->field(1), QString())) + u'-' + code);
        // cashCodes_ runs parallel to the list: entry i of List7 has its code at index i. Both are
        // cleared together and skip the same accounts, so an item must not be added to one alone.
        cashCodes_ << code;
    }
    accounts->close();
    if (list->count() == 0) {
        list->hide();
        return;
    }
    const Rect& box = layout_.HeaderAccountRect();
    // six rows of 14 pixels, none of them lost to a horizontal scroll bar
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceOnSurface(list, QRect(box.left, box.bottom, box.right - box.left, 86));
    list->show();
    list->raise();
}

void CashVoucherWindow::CalculateCoordinate(int x, int y)
{
    NoVisbled();
    state_.Found = false;
    // Sets the lock anew for every click, so that a lock left by the previous cell does not carry
    // over. The cell activated below may tighten it.
    Text1->setReadOnly(ControlInput);
    SetEditorPale(Text1, false);
    Surface()->setFocus();
    // Taken before any test runs, because activation changes Current and the rows. The band boxes
    // belong to the line being left, and its flags decide whether they can be entered.
    const int line = currentLine();
    const bool settles = lineFlag(&VoucherLine::IsCredit, line);
    const bool counts = lineFlag(&VoucherLine::IsQuantity, line);
    const WideRects& w = layout_.Wide();
    // Builds a deferred hit test. A box that is not allowed does nothing and leaves Found false,
    // so the point passes on to the later tests.
    const auto box = [&](bool allowed, const Rect& r, Field field) {
        return [this, x, y, allowed, field, rect = &r] {
            if (allowed)
                activateBox(*rect, field, x, y);
        };
    };
    const auto month = box(!mdlGlobal::gstrNextYearDate.isEmpty() && !mdlGlobal::gblnOpenVoucher, w.Month, Field::InMonth);
    const auto day = box(true, w.Day, Field::InDay);
    const auto jsfs = box(settles, w.Jsfs, Field::InJsfs);
    const auto fdj = box(true, w.Fdj, Field::InFdj);
    const auto down = box(true, w.DownUser, Field::InDownUser);
    const auto up = box(true, w.UpUser, Field::InUpUser);
    const auto zphm = box(settles, w.Zphm, Field::InZphm);
    const auto sl = box(counts, w.Sl, Field::InSl);
    const auto abstract = [&] { activateTextCell(Abstract, x, y); };
    const auto account = [&] { activateTextCell(Accout, x, y); };
    const auto header = [&] { activateHeaderBox(x, y); };
    const auto amount = [&] { activateAmountCell(layout_.Amount(), x, y); };
    const auto num = box(state_.NumEditable, w.Num, Field::InNum);
    const QList<std::function<void()>> order =
        Kind() == CashKind::Receipt
            ? QList<std::function<void()>>{month, day, jsfs, fdj, down, up, zphm, sl, abstract, account, header, amount, num}
            : QList<std::function<void()>>{month, day, down, up, header, jsfs, fdj, zphm, sl, abstract, account, amount, num};
    // Found is checked again before each test, so the first hit wins and the list order decides
    // where areas overlap.
    for (const auto& test : order)
        if (!state_.Found)
            test();
    if (state_.ForeignMode) {
        if (!state_.Found)
            activateAmountCell(Original, x, y);
        if (!state_.Found)
            activateTextCell(ExchangeRate, x, y);
    }
    if (!state_.Found)
        LocateTextOrPicture();
}

// The line amount takes the base's Borrow or Lend step; the header box is the window's own.
bool CashVoucherWindow::locateOwnField()
{
    if (state_.Current != headerField())
        return false;
    const Rect& box = layout_.HeaderAccountRect();
    // Goes directly to CalculateCoordinate with a point one pixel inside the box. Unlike MouseDown
    // this commits nothing first.
    CalculateCoordinate(box.left + 1, box.top + 1);
    return true;
}

void CashVoucherWindow::MouseDown(int x, int y)
{
    // A click left or right of the frame is ignored entirely: the current field stays active and
    // is not committed.
    if (x < Frame.left || x > Frame.right)
        return;
    // Reset before the commit, so that an earlier refusal does not block this click. If the leave
    // check refuses again, the target is not activated and the cursor stays in the field to be
    // corrected.
    state_.Refused = false;
    if (state_.Found)
        SaveDataWhenDragOrSave();
    if (!state_.Refused)
        CalculateCoordinate(x, y);
}

// A digit, the minus, the decimal point, Delete or Backspace in the line amount or the foreign amount.
void CashVoucherWindow::amountDigitKey(int KeyCode, int Shift)
{
    const bool inAmount = state_.Current == amountField();
    if ((!inAmount && state_.Current != Field::InOriginal) || ControlInput)
        return;
    const Column column = inAmount ? layout_.Amount() : Original;
    const int row = inAmount ? amountRowValue() : state_.OriginalRow;
    // The input functions work on this position and may move it; DigitPos is read back below to
    // place the cursor. The deletion branch does not place the cursor again.
    DigitField field{state_.TopLine + row, state_.DigitIndex, layout_.Digits(column)};
    bool changed = false;
    if (Shift == 0 && (KeyCode == ui::vbKeyDelete || KeyCode == ui::vbKeyBack)) {
        changed = inAmount ? DeleteAmountDigit(cash_, field) : DeleteOriginalDigit(cash_, field, header_.StdMoneyName);
    } else {
        const DigitInput input = inAmount ? InputAmountKey(cash_, field, KeyCode, Shift, state_.InsertMode)
                                          : InputOriginalKey(cash_, field, KeyCode, Shift, state_.InsertMode,
                                                             header_.StdMoneyName);
        // A changed amount and a moved cursor are reported separately, so a key that only moves
        // the cursor does not mark the voucher as changed.
        changed = input.dirty;
        if (input.refresh)
            placeDigitCursor(column, row, field.DigitPos);
    }
    if (changed)
        mdlGlobal::gblnVoucherDirty = true;
    PrintSumBorrowAndLend();
}

// The total is drawn from the model with every redraw: here the surface is only asked to repaint.
void CashVoucherWindow::PrintSumBorrowAndLend() { redraw(); }
