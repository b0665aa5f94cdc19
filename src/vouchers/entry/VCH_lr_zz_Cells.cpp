// The account and amount cells of the transfer voucher window: the editors of the account cell, digit
// entry in the amount cells, the balancing and side keys, foreign conversion and the running totals.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/KeyCodes.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VoucherDrawing.h"
#include "vouchers/entry/VoucherEntryMessages.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using namespace voucherentry;

namespace {

// Amount keys change the text in lines_ digit by digit, so leaving a cell has nothing left to
// commit. After a change to a borrow or lend cell the totals are summed again; a change to an
// original amount goes through convertLine, which may write one side of the line and then sums
// too. Rows in state_ count from the top of the page, so TopLine is added before the line arrays
// are indexed. The exchange rate works differently: it stays in Text1 until the field is left, and
// is checked there.
const QString kCellTitle = QStringLiteral("提示");

} // namespace

// Returns a reference, so callers write straight into lines_. A column other than Borrow or Lend
// is taken as the original amount.
QStringList& VCH_lr_zz::amountsOf(Column column)
{
    return column == Borrow ? lines_.BorrowMoney : column == Lend ? lines_.LendMoney : lines_.OriginalMoney;
}

int VCH_lr_zz::amountRow(Column column) const
{
    return column == Borrow ? state_.BorrowRow : column == Lend ? state_.LendRow : state_.OriginalRow;
}

// ---- The account cell

void VCH_lr_zz::FindRecordOfInAccoutRect()
{
    QString text = Text1->text();
    while (text.endsWith(u' '))
        text.chop(1);
    if (text.isEmpty())
        return;
    // Cleared before the lookups, so that no requirement left by the previous code outlives this
    // one.
    ItemRequired = false;
    FindNextSubject(text);
    CheckHaveFuBi(text);
    CheckMxSubjectWidthFzhs(text);
}

// ---- Digit entry

void VCH_lr_zz::amountDigitKey(Column column, int KeyCode, int Shift, bool insertMode)
{
    if (ControlInput)
        return;
    const int row = amountRow(column);
    const int line = state_.TopLine + row;
    // A line without a foreign currency takes no digits in its original amount.
    if (column == Original && isStandardOrNoCurrency(line))
        return;
    QStringList& amounts = amountsOf(column);
    // The original amount has no opposite side. The null pointer switches off both the clearing of
    // the other side and the sign restriction below.
    QStringList* other = column == Borrow ? &lines_.LendMoney : column == Lend ? &lines_.BorrowMoney : nullptr;
    if (state_.AmountSelected && Shift == 0 && IsAmountDigitKey(KeyCode)) {
        // The selected amount is replaced: typing starts again at 元.
        amounts[line] = QStringLiteral("00");
        // Indexes 0 and 1 are the two decimal cells, so 元 is index 2. A column with fewer than
        // three cells has no such cell and starts at 0.
        const int digits = layout_.Digits(column);
        placeDigitCursor(column, row, digits >= 3 ? 2 : 0);
    }
    state_.AmountSelected = false;
    // Read only here, because replacing a selected amount places the cursor first.
    const int c = state_.DigitIndex;
    if (Shift == 0 && IsAmountDigitKey(KeyCode)) {
        mdlGlobal::gblnVoucherDirty = true;
        QString typed;
        ACCT_Pub::ConvertKeyCodeToChar(KeyCode, typed);
        const DigitKey r = TypeDigit(amounts[line], c, layout_.Digits(column), typed.toInt(), insertMode);
        // When TypeDigit reports that the digit claims this side, a non-zero amount on the
        // opposite side is reset to zero, so the line does not keep both.
        if (r.clearsOtherSide && other && CentsOf((*other)[line]) != 0)
            (*other)[line] = QStringLiteral("00");
        amounts[line] = r.amount;
        if (r.cursor != c)
            placeDigitCursor(column, row, r.cursor);
    } else if (Shift == 0 && IsAmountMinusKey(KeyCode)) {
        mdlGlobal::gblnVoucherDirty = true;
        // The minus key is ignored in one case: the cursor is on a decimal cell and the opposite
        // side holds an amount. With 5.00 on the lend side, minus in the borrow cell does nothing
        // at index 1 but flips the sign at index 2.
        if (!other || c >= 2 || CentsOf((*other)[line]) == 0)
            amounts[line] = ToggleSign(amounts[line]);
    }
    redraw();
    if (column == Original)
        ConvertOriginal();
    else
        PrintSumBorrowAndLend();
}

void VCH_lr_zz::InputBorrowIntergerData(int k, int s) { amountDigitKey(Borrow, k, s, true); }
void VCH_lr_zz::InputlendIntergerData(int k, int s) { amountDigitKey(Lend, k, s, true); }
void VCH_lr_zz::InputOriginalIntergerData(int k, int s) { amountDigitKey(Original, k, s, true); }
void VCH_lr_zz::InputBorrowIntergerDataAtNotInsertStaus(int k, int s) { amountDigitKey(Borrow, k, s, false); }
void VCH_lr_zz::InputlendIntergerDataAtNotInsertStaus(int k, int s) { amountDigitKey(Lend, k, s, false); }
void VCH_lr_zz::InputOriginalIntergerDataAtNotInsertStaus(int k, int s) { amountDigitKey(Original, k, s, false); }

void VCH_lr_zz::amountDelete(Column column)
{
    if (ControlInput)
        return;
    const int line = state_.TopLine + amountRow(column);
    if (column == Original && isStandardOrNoCurrency(line))
        return;
    QStringList& amounts = amountsOf(column);
    if (state_.AmountSelected) {
        state_.AmountSelected = false;
        mdlGlobal::gblnVoucherDirty = true;
        amounts[line] = QStringLiteral("00");
    } else if (state_.DigitIndex <= DigitCount(amounts[line]) - 1) {
        // The cursor must stand on a digit the amount has. With four digits, indexes 0 to 3 delete
        // one; at index 4 nothing changes and the voucher is not marked as changed.
        mdlGlobal::gblnVoucherDirty = true;
        amounts[line] = DeleteDigit(amounts[line], state_.DigitIndex);
    }
    redraw();
    if (column == Original)
        ConvertOriginal();
    else
        PrintSumBorrowAndLend();
}

void VCH_lr_zz::PressBorrowDelKey() { amountDelete(Borrow); }
void VCH_lr_zz::PresslendDelKey() { amountDelete(Lend); }
void VCH_lr_zz::PressOriginalDelKey() { amountDelete(Original); }

// ---- F11 and F12

bool VCH_lr_zz::fitsCells(Column column, const QString& amount)
{
    // Shows the warning itself, so a caller only has to skip its write when this returns false.
    if (DigitCount(amount) <= layout_.Digits(column))
        return true;
    WarnEntry(AmountTooWide);
    return false;
}

void VCH_lr_zz::WhenPressBalanceKey()
{
    if (ControlInput)
        return;
    const bool debit = state_.Current == Field::InBorrow;
    if (debit || state_.Current == Field::InLend) {
        const int line = state_.CurrentLine();
        QStringList& mine = debit ? lines_.BorrowMoney : lines_.LendMoney;
        const QStringList& other = debit ? lines_.LendMoney : lines_.BorrowMoney;
        // A line whose opposite side already holds an amount is left as it is.
        if (CentsOf(other[line]) == 0) {
            const qint64 own = CentsOf(mine[line]);
            // The line's own amount is taken out first because it is about to be replaced. With a
            // borrow total of 300.00, of which 100.00 is on this line, against a lend total of
            // 500.00, mySide is 200.00 and the line receives 300.00.
            const qint64 mySide = (debit ? voucherentry::BorrowTotal(lines_) : voucherentry::LendTotal(lines_)) - own;
            const qint64 otherSide = debit ? voucherentry::LendTotal(lines_) : voucherentry::BorrowTotal(lines_);
            const QString balancing = CentsText(otherSide - mySide);
            // If the sides already agree without this line, its amount stays. The width is tested
            // second, so no warning appears when there is nothing to write.
            if (mySide != otherSide && fitsCells(debit ? Borrow : Lend, balancing))
                mine[line] = balancing;
        }
    }
    PrintSumBorrowAndLend();
}

void VCH_lr_zz::WhenPressSwapKey()
{
    if (ControlInput)
        return;
    const bool debit = state_.Current == Field::InBorrow;
    if (debit || state_.Current == Field::InLend) {
        const int line = state_.CurrentLine();
        QString& mine = (debit ? lines_.BorrowMoney : lines_.LendMoney)[line];
        QString& other = (debit ? lines_.LendMoney : lines_.BorrowMoney)[line];
        // The amount moves towards the cell with the cursor and overwrites what stood there. On
        // the borrow cell of a line with lend 80.00 this leaves borrow 80.00 and lend zero;
        // pressing it again in that cell does nothing.
        if (CentsOf(other) != 0) {
            mine = other;
            other = QStringLiteral("00");
        }
    }
    PrintSumBorrowAndLend();
}

// ---- Foreign amounts and totals

void VCH_lr_zz::ConvertOriginal() { convertLine(state_.TopLine + state_.OriginalRow); }

void VCH_lr_zz::convertLine(int line)
{
    const QString result = ConvertedAmount(lines_.OriginalMoney[line], lines_.ExchangeRate[line], lines_.Zsfs[line]);
    // An empty result means there is nothing to write; the totals are still refreshed.
    if (!result.isEmpty()) {
        const bool debit = CentsOf(lines_.BorrowMoney[line]) != 0;
        const bool credit = CentsOf(lines_.LendMoney[line]) != 0;
        // The result goes to the lend side when that side alone holds an amount, and to the borrow
        // side when lend is zero, which includes a line with both sides zero. With both sides
        // filled, neither is changed.
        if (credit && !debit)
            lines_.LendMoney[line] = result;
        else if (!credit)
            lines_.BorrowMoney[line] = result;
    }
    PrintSumBorrowAndLend();
}

void VCH_lr_zz::PrintSumBorrowAndLend()
{
    // Summed afresh from the lines, not adjusted by differences. The qualified names are needed
    // because the members on the left carry the same names as the functions.
    BorrowTotal = voucherentry::BorrowTotal(lines_);
    LendTotal = voucherentry::LendTotal(lines_);
    redraw();
}

void VCH_lr_zz::CheckOriginalConvertMoney()
{
    // Accepted until the user answers No, so each early return below counts as consent.
    // PressEnterKey reads the flag right after the call.
    ConvertAccepted = true;
    switch (state_.Current) {
    case Field::InAbstract:
    case Field::InAccout:
    case Field::InExchangeRate:
    case Field::InOriginal:
    case Field::InBorrow:
    case Field::InLend: break;
    default: return;
    }
    const int line = state_.CurrentLine();
    const QString& direction = lines_.Zsfs[line];
    // Without a multiply or divide direction there is no conversion to compare with.
    if (direction != u"*" && direction != u"/")
        return;
    QString amount = lines_.BorrowMoney[line];
    QString question = QStringLiteral("原币金额折合成本位币与借方金额不等，是否继续？");
    // The borrow amount is compared if it is not zero, otherwise the lend amount; a line with
    // neither passes without a question.
    if (CentsOf(amount) == 0) {
        amount = lines_.LendMoney[line];
        if (CentsOf(amount) == 0)
            return;
        question = QStringLiteral("原币金额折合成本位币与贷方金额不等，是否继续？");
    }
    if (ConversionMatches(lines_.OriginalMoney[line], lines_.ExchangeRate[line], direction, amount))
        return;
    if (dialogs::MsgBox(question, dialogs::vbQuestion | dialogs::vbYesNo, QStringLiteral("警告")) == dialogs::vbNo)
        ConvertAccepted = false;
}

// ---- Leaving the cells

void VCH_lr_zz::clearZero(QStringList& amounts, int line)
{
    amounts[line] = ClearZero(amounts[line]);
    redraw();
}

// Nothing is checked on leaving an amount: the digits were committed as they were typed.
void VCH_lr_zz::LostBorrowFocus() { ClearBorrowZero(); }
void VCH_lr_zz::LostLendFocus() { ClearLendZero(); }

void VCH_lr_zz::ClearBorrowZero() { clearZero(lines_.BorrowMoney, state_.TopLine + state_.BorrowRow); }
void VCH_lr_zz::ClearLendZero() { clearZero(lines_.LendMoney, state_.TopLine + state_.LendRow); }

void VCH_lr_zz::LostOriginalFocus()
{
    if (state_.ForeignMode)
        clearZero(lines_.OriginalMoney, state_.TopLine + state_.OriginalRow);
}

void VCH_lr_zz::LostExchangeRateFocus()
{
    QString rate = Text1->text();
    ACCT_Pub::TrimLeadingZeros(rate);
    rate = rate.trimmed();
    const auto value = ParseDecimal(rate);
    // An empty rate is accepted and clears the stored one. Other text must parse as a number above
    // zero; if not, it stays in Text1 and the line keeps its former rate.
    if (!rate.isEmpty() && !(value && value->sign() > 0)) {
        dialogs::MsgBox(QStringLiteral("汇率必须是正数"), dialogs::vbExclamation, kCellTitle);
        state_.Refused = true;
        return;
    }
    const int line = state_.TopLine + state_.TextRow;
    lines_.ExchangeRate[line] = rate;
    writeQuietly(Text1, QString());
    // The new rate is applied to the line's amount at once, except under ControlInput, where the
    // amounts stay as they are.
    if (!ControlInput)
        convertLine(line);
    redraw();
}
