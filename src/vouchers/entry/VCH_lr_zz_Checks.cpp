// The transfer voucher window: the leave checks of the fields, and the account
// set-up that runs while an account code is typed. A refusing check shows its message, sets Refused
// and keeps the editor in the field; the committed value then stays what it was.
#include "vouchers/entry/VCH_lr_zz.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/entry/VoucherWindowParts.h"
#include "vouchers/store/VoucherTables.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

using namespace voucherentry;

namespace {

// Commits the editor's text to the line arrays when a field is left, and prepares a line while its
// account code is typed. Several fields share Text1, so a successful commit empties it, with
// SuppressChange raised so that the emptying is not taken for typing. CheckHaveFuBi records in
// SettleLine and QuantityLine which line the settlement and quantity fields belong to; those
// fields store nothing while the index is negative.
const QString kForbiddenInCode = QStringLiteral("-[]'");

} // namespace

void VCH_lr_zz::connectFieldChecks()
{
    connect(Text1, &QLineEdit::textChanged, this, [this] { runCommand([this] { Text1Change(); }); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { runCommand([this] { Text2Change(); }); });
}

void VCH_lr_zz::setEditorText(QLineEdit* box, const QString& text)
{
    // setText emits textChanged before it returns, so the flag is up exactly while Text1Change
    // runs for this write. It ends lowered whatever it was before.
    state_.SuppressChange = true;
    box->setText(text);
    state_.SuppressChange = false;
}

void VCH_lr_zz::refuse(const QString& message, QLineEdit* box)
{
    dialogs::MsgBox(message, dialogs::vbExclamation, EntryTitle);
    // The caller learns of the refusal through this flag alone, so code that goes on after a leave
    // check has to test it.
    state_.Refused = true;
    if (box->isVisible()) {
        box->setFocus();
        box->end(false);
    }
}

void VCH_lr_zz::afterFieldLeft() { hideDigitCursors(); }

// ---- Line cells

void VCH_lr_zz::LostAbstractFocus()
{
    const int line = state_.TopLine + state_.TextRow;
    QString text = Text1->text();
    if (text == QStringLiteral("..") && state_.TextRow != 0) {
        text = lines_.Abstract[line - 1];
        setEditorText(Text1, text);
    }
    lines_.Abstract[line] = text;
    redraw();
    NoVisbled();
    setEditorText(Text1, QString());
}

void VCH_lr_zz::LostMoneyKindFocus()
{
    lines_.MoneyKind[state_.TopLine + state_.TextRow] = Text1->text();
    redraw();
    setEditorText(Text1, QString());
}

// ---- Header boxes

void VCH_lr_zz::LostJsfsFocus()
{
    if (state_.SettleLine >= 0)
        lines_.SettleCode[state_.SettleLine] = Text1->text();
    redraw();
    setEditorText(Text1, QString());
}

void VCH_lr_zz::LostZphmFocus()
{
    if (state_.SettleLine >= 0)
        lines_.SettleNo[state_.SettleLine] = Text1->text();
    redraw();
    setEditorText(Text1, QString());
}

void VCH_lr_zz::LostSlFocus()
{
    // Under ControlInput, or with no quantity line, nothing is checked or written and Text1 keeps
    // its text.
    if (ControlInput || state_.QuantityLine < 0)
        return;
    const int line = state_.QuantityLine;
    const QString quantity = WithoutLeadingZeros(Text1->text());
    if (!quantity.isEmpty() && !vb::IsNumeric(quantity))
        return refuse(QStringLiteral("数量必须为数值！"), Text1);
    // "0.0" is zero too: it asks as an empty quantity does rather than dividing by it
    if (quantity.isEmpty() || vb::CDbl(quantity) == 0) {
        if (dialogs::MsgBox(QStringLiteral("数量为零是否继续？"), dialogs::vbQuestion | dialogs::vbYesNo, EntryTitle) != dialogs::vbYes) {
            state_.Refused = true;
            if (Text1->isVisible())
                Text1->setFocus();
            return;
        }
        // A confirmed zero empties quantity and price together, so no price remains without its
        // quantity.
        lines_.Quantity[line].clear();
        lines_.Price[line].clear();
    } else {
        lines_.Quantity[line] = mdlGlobal::FormatQtyPrice(quantity, QStringLiteral("SL"));
        qint64 amount = 0;
        // The first non-zero amount counts, original before borrow before lend, so a line with an
        // original amount gets its price in that currency.
        for (const QStringList* amounts : {&lines_.OriginalMoney, &lines_.BorrowMoney, &lines_.LendMoney})
            if (amount == 0)
                amount = CentsOf((*amounts)[line]);
        // The amount is in cents, hence the 100. An amount of 1250.00 is 125000 cents, and with a
        // quantity of 50 the price is 125000 / 5000 = 25. The divisor is the quantity as formatted
        // and stored above.
        const double price = double(amount) / (100.0 * vb::Val(lines_.Quantity[line]));
        lines_.Price[line] = amount == 0 || price == 0 ? QString()
                                                       : mdlGlobal::FormatQtyPrice(vb::CStr(price), QStringLiteral("DJ"));
    }
    redraw();
    setEditorText(Text1, QString());
}

// ---- Save-time day

void VCH_lr_zz::CheckDay(const QString& day)
{
    QString text = day;
    state_.CheckFailed = !ACCT_Pub::IsValidDay(text, header_.ue, header_.VoucherYear);
    if (!state_.CheckFailed)
        return;
    dialogs::MsgBox(QStringLiteral("请输入正确的日期！"), dialogs::vbExclamation, EntryTitle);
    const Rect& box = layout_.Wide().Day;
    // A point just inside the day box goes through the same entry as a click, which takes the user
    // to the field.
    MouseDown(box.left + 1, box.top + 1);
    // Set again so that the failure stands whatever the mouse-down did to the flag.
    state_.CheckFailed = true;
}

// ---- Typing

void VCH_lr_zz::Text1Change()
{
    if (state_.Current == Field::InAccout) {
        const QString text = Text1->text();
        // The last character is cut, not the forbidden one: "12-3" becomes "12-" and then "12".
        // The nested event does the lookup for the shortened text, so this call returns.
        for (QChar c : kForbiddenInCode)
            if (text.contains(c)) {
                // cutting one character raises the event again, until none of them is left
                Text1->setText(text.left(text.size() - 1));
                Text1->end(false);
                return;
            }
        // The account set-up depends on SuppressChange alone; the lists below also need
        // TrackChanges on and ControlInput off.
        if (!state_.SuppressChange)
            FindRecordOfInAccoutRect();
    }
    if (!state_.TrackChanges || ControlInput || state_.SuppressChange)
        return;
    if (state_.Current == Field::InAbstract) {
        FindRecordOfInAbstractRect();
    } else if (state_.Current == Field::InAccout) {
        if (!Text1->text().isEmpty()) {
            Lst_KmDm();
            DisPlayLstZjm(Text1->text());
            DisPlayLstMc(Text1->text());
        } else {
            for (const char* name : {"ListDm", "lstZjm", "LstMc"})
                findChild<QListWidget*>(QString::fromLatin1(name))->hide();
        }
    }
}

void VCH_lr_zz::FindNextSubject(const QString& code)
{
    // While the code still has ordinary sub-accounts, the item box and List1 are left as they are.
    if (HasOrdinarySubAccount(code))
        return;
    hideItemBox();
    findChild<QListWidget*>(QStringLiteral("List1"))->hide();
}

void VCH_lr_zz::CheckHaveFuBi(const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmxz, jldw, bbhs, zsfs FROM qpyeyjlj WHERE ")
                                    + ChartCodeIs(QStringLiteral("Facctid"), code) + QStringLiteral(" AND (kmbj Is Null OR kmbj = '')"));
    // Only an unmarked chart row without ordinary sub-accounts sets up the line, so a partly typed
    // code leaves it untouched.
    if (rs->eof() || HasOrdinarySubAccount(code)) {
        rs->close();
        return;
    }
    const int line = state_.TopLine + state_.TextRow;
    // Settlement and quantity entries belonged to the account that stood here before, so they are
    // emptied before the new flags are set.
    lines_.SettleCode[line].clear();
    lines_.SettleNo[line].clear();
    lines_.IsCredit[line] = ChartText(rs, "kmxz") == QStringLiteral("银行存款");
    // For another kind of account SettleLine keeps the line it had, and QuantityLine below behaves
    // the same way.
    if (lines_.IsCredit[line])
        state_.SettleLine = line;
    lines_.Quantity[line].clear();
    lines_.Price[line].clear();
    lines_.IsQuantity[line] = !ChartText(rs, "jldw").isEmpty();
    if (lines_.IsQuantity[line])
        state_.QuantityLine = line;
    const QString currency = ChartText(rs, "bbhs");
    const QString direction = ChartText(rs, "zsfs");
    rs->close();
    // Three cases: "no" puts the line in the standard currency with no rate, "yes" leaves currency
    // and code alone, and other text is taken as a currency name to look up in bibie.
    if (currency == QStringLiteral("no")) {
        lines_.OriginalMoney[line] = QStringLiteral("00");
        lines_.MoneyKind[line] = header_.StdMoneyName;
        lines_.AccoutCode[line] = code;
        lines_.ExchangeRate[line].clear();
        lines_.Zsfs[line].clear();
    } else if (currency != QStringLiteral("yes")) {
        PeriodMonth = ACCT_Pub::GetPeriodMonth();
        // The name of the rate column depends on the period month, so the month has to be fetched
        // first.
        HuilvField = ACCT_Pub::GetRateFieldName(int(vb::Val(PeriodMonth)));
        auto rate = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM bibie WHERE biming = ") + mdlDAO::QuoteSql(currency));
        // Without a currency row or a column name the line keeps its former code, currency and
        // rate.
        if (!rate->eof() && !HuilvField.isEmpty()) {
            lines_.AccoutCode[line] = code;
            lines_.MoneyKind[line] = currency;
            lines_.ExchangeRate[line] = vb::CStr(vb::Nz(rate->field(HuilvField), QString()));
            lines_.Zsfs[line] = direction;
            // The first foreign account switches the window to the foreign layout. The cells move
            // with it, so the open editor has to be placed again over the account cell; later
            // foreign accounts skip this.
            if (!state_.ForeignMode) {
                state_.ForeignMode = true;
                layout_.Initialization(true);
                PlaceOnSurface(Text1, ToQRect(layout_.Cell(Accout, state_.TextRow)).adjusted(2, 2, 0, 0));
            }
        }
        rate->close();
    }
    redraw();
}

