// The receipt and payment voucher windows: the leave checks of the fields, the header account set-up
// while its code is typed, and the wording of the audit refusals. A refusing check shows
// its message, sets Refused and keeps the editor in the field; the committed value stays as it was.
#include "vouchers/entry/CashVoucherWindow.h"

#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/entry/CashDigitCells.h"
#include "vouchers/entry/DigitCells.h"
#include "vouchers/entry/VoucherEntryMessages.h"
#include "vouchers/entry/VoucherWindowParts.h"
#include "vouchers/store/VoucherTables.h"

#include <QLineEdit>
#include <QListWidget>

using namespace voucherentry;

namespace {

const QString kChart = QStringLiteral("qpyeyjlj");

} // namespace

// A locked voucher and a window without a current field commit nothing.
bool CashVoucherWindow::leaveStepsRun() const { return state_.Current != Field::None && !ControlInput; }

void CashVoucherWindow::afterFieldLeft()
{
    if (!state_.Refused)
        NoVisbled();
}

// ---- Line cells

void CashVoucherWindow::LostAbstractFocus()
{
    const int line = state_.TopLine + state_.TextRow;
    QString text = Text1->text();
    // ".." repeats the summary of the line above
    if (text == QStringLiteral("..") && line > 0)
        text = cash_.lines.Abstract[line - 1];
    cash_.lines.Abstract[line] = text;
    redraw();
    setEditorText(QString());
}

void CashVoucherWindow::LostBorrowFocus()
{
    if (headerField() == Field::InBorrow) {
        LostHeaderAccountFocus();
        return;
    }
    const int line = state_.TopLine + state_.BorrowRow;
    cash_.amount(line) = ClearZero(cash_.amount(line));
}

void CashVoucherWindow::LostLendFocus()
{
    if (headerField() == Field::InLend) {
        LostHeaderAccountFocus();
        return;
    }
    const int line = state_.TopLine + state_.LendRow;
    cash_.amount(line) = ClearZero(cash_.amount(line));
}

// The header takes a cash or bank account without sub-accounts, the code looked up as typed.
void CashVoucherWindow::LostHeaderAccountFocus()
{
    const QString code = Text1->text();
    QString& headerCode = cash_.text(&VoucherLine::AccoutCode, FixedLine);
    QString& headerName = cash_.text(&VoucherLine::AccoutName, FixedLine);
    if (vb::RTrim(code).isEmpty()) {
        headerCode.clear();
        headerName.clear();
        redraw();
        setEditorText(QString());
        return;
    }
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmxz FROM qpyeyjlj WHERE ") + ChartCodeIs(QStringLiteral("Facctid"), code));
    const bool found = !rs->eof();
    const QString kind = found ? vb::CStr(vb::Nz(rs->field(0), QString())) : QString();
    rs->close();
    if (!found)
        return refuse(loadedHere(code) ? RemovedCodeMessage(QStringLiteral("科目"), code) : QStringLiteral("会计科目代码错误，请重新输入！"));
    if (kind != QStringLiteral("现金科目") && kind != QStringLiteral("银行存款"))
        return refuse(QStringLiteral("该科目不是现金科目或银行存款科目，请重新输入！"));
    if (mdlDAO::RecordExists(kChart, ChartCodeIs(QStringLiteral("Sjkm"), code)))
        return refuse(QStringLiteral("该科目不是明细科目，请重新输入！"));
    headerCode = code;
    if (!loadedHere(code))
        header_.LoadedAccounts << code;
    headerName = ACCT_Pub::GetAccountFullNameText(code);
    redraw();
    setEditorText(QString());
}

void CashVoucherWindow::LostMoneyKindFocus()
{
    cash_.lines.MoneyKind[state_.TopLine + state_.TextRow] = Text1->text();
    redraw();
    setEditorText(QString());
}

void CashVoucherWindow::LostExchangeRateFocus()
{
    const QString rate = WithoutLeadingZeros(Text1->text()).trimmed();
    const auto value = ParseDecimal(rate);
    if (!rate.isEmpty() && !(value && value->sign() > 0))
        return refuse(QStringLiteral("汇率必须是正数"));
    const int line = state_.TopLine + state_.TextRow;
    cash_.lines.ExchangeRate[line] = rate;
    ConvertOriginal(cash_, line);
    redraw();
    setEditorText(QString());
}

void CashVoucherWindow::LostOriginalFocus()
{
    QString& original = cash_.lines.OriginalMoney[state_.TopLine + state_.OriginalRow];
    original = ClearZero(original);
}

// ---- Band boxes

void CashVoucherWindow::LostJsfsFocus()
{
    if (state_.SettleLine >= FixedLine)
        cash_.text(&VoucherLine::SettleCode, state_.SettleLine) = Text1->text();
    redraw();
    setEditorText(QString());
}

void CashVoucherWindow::LostZphmFocus()
{
    if (state_.SettleLine >= FixedLine)
        cash_.text(&VoucherLine::SettleNo, state_.SettleLine) = Text1->text();
    redraw();
    setEditorText(QString());
}

QString CashVoucherWindow::numberNotDigitsMessage() const { return QStringLiteral("凭证号必须是数字！"); }

void CashVoucherWindow::LostSlFocus()
{
    const int line = state_.QuantityLine;
    if (ControlInput || line < FixedLine)
        return;
    const QString quantity = WithoutLeadingZeros(Text1->text());
    if (!quantity.isEmpty() && !vb::IsNumeric(quantity))
        return refuse(Kind() == CashKind::Receipt ? QStringLiteral("数量必须为数字！") : QStringLiteral("数量必须为数值！"));
    QString& kept = cash_.text(&VoucherLine::Quantity, line);
    QString& price = cash_.text(&VoucherLine::Price, line);
    // "0.0" is zero too: it asks as an empty quantity does rather than dividing by it
    if (quantity.isEmpty() || vb::CDbl(quantity) == 0) {
        if (dialogs::MsgBox(QStringLiteral("数量为零是否继续？"), dialogs::vbQuestion | dialogs::vbYesNo, EntryTitle) != dialogs::vbYes) {
            state_.Refused = true;
            if (Text1->isVisible())
                Text1->setFocus();
            return;
        }
        kept.clear();
        price.clear();
    } else {
        kept = mdlGlobal::FormatQtyPrice(quantity, QStringLiteral("SL"));
        // the header line keeps no amount of its own: its price comes from the lines' total
        qint64 amount = line == FixedLine ? 0 : CentsOf(cash_.lines.OriginalMoney[line]);
        if (amount == 0)
            amount = line == FixedLine ? cash_.CredenceSum() : CentsOf(cash_.amount(line));
        const double each = double(amount) / (100.0 * vb::Val(kept));
        price = amount == 0 || each == 0 ? QString() : mdlGlobal::FormatQtyPrice(vb::CStr(each), QStringLiteral("DJ"));
    }
    redraw();
    setEditorText(QString());
}

// ---- Save-time day: it says what the month check says

void CashVoucherWindow::CheckDay(const QString& day)
{
    QString text = day;
    state_.CheckFailed = !ACCT_Pub::IsValidDay(text, header_.ue, header_.VoucherYear);
    if (!state_.CheckFailed)
        return;
    WarnEntry(QStringLiteral("日期非法，请重新输入！"));
    const Rect& box = layout_.Wide().Day;
    MouseDown(box.left + 1, box.top + 1);
    state_.CheckFailed = true;
}

// ---- Typing

void CashVoucherWindow::Text1Change()
{
    const Field f = state_.Current;
    const QString text = Text1->text();
    if (f == headerField()) {
        // the header code is looked up as typed; its list was filled when the box was entered
        if (!state_.SuppressChange && !vb::RTrim(text).isEmpty())
            CheckHaveFuBi(FixedLine, text);
        return;
    }
    if (f == Field::InAccout) {
        for (QChar c : QStringLiteral("-[]'"))
            if (text.contains(c)) {
                // cutting one character raises the event again, until none of them is left
                Text1->setText(text.left(text.size() - 1));
                Text1->end(false);
                return;
            }
        if (!state_.SuppressChange && !vb::RTrim(text).isEmpty()) {
            ItemRequired = false;
            CheckHaveFuBi(state_.TopLine + state_.TextRow, vb::RTrim(text));
            CheckMxSubjectWidthFzhs(vb::RTrim(text));
        }
    }
    if (!state_.TrackChanges || ControlInput || state_.SuppressChange)
        return;
    if (f == Field::InAbstract) {
        FindRecordOfInAbstractRect();
    } else if (f == Field::InAccout) {
        if (!text.isEmpty()) {
            Lst_KmDm();
            DisPlayLstZjm(text);
            DisPlayLstMc(text);
        } else {
            for (const char* name : {"ListDm", "lstZjm", "LstMc"})
                List(QString::fromLatin1(name))->hide();
        }
    }
}

// A bank account takes settlement, an account with a unit takes quantity, a foreign-currency
// account turns the currency columns on. Only detail accounts set anything up; the header counts
// every row under it as a sub-account, a line only ordinary accounts. The header's code itself is
// taken only by its leave check, so that a refused code does not stay in the voucher.
void CashVoucherWindow::CheckHaveFuBi(int line, const QString& code)
{
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT kmxz, jldw, bbhs, zsfs FROM qpyeyjlj WHERE ")
                                    + ChartCodeIs(QStringLiteral("Facctid"), code));
    if (rs->eof()
        || (line == FixedLine ? mdlDAO::RecordExists(kChart, ChartCodeIs(QStringLiteral("Sjkm"), code))
                              : HasOrdinarySubAccount(code))) {
        rs->close();
        return;
    }
    const auto column = [&rs](const char* name) { return vb::CStr(vb::Nz(rs->field(name), QString())); };
    VoucherLine& l = cash_.arraysOf(line);
    const int i = CashVoucherLines::slot(line);
    l.SettleCode[i].clear();
    l.SettleNo[i].clear();
    l.IsCredit[i] = column("kmxz") == QStringLiteral("银行存款");
    if (l.IsCredit[i])
        state_.SettleLine = line;
    l.Quantity[i].clear();
    l.Price[i].clear();
    l.IsQuantity[i] = !column("jldw").isEmpty();
    if (l.IsQuantity[i])
        state_.QuantityLine = line;
    const QString currency = column("bbhs");
    const QString direction = column("zsfs");
    rs->close();
    if (currency == QStringLiteral("no")) {
        if (line != FixedLine)
            l.OriginalMoney[i] = QStringLiteral("00");
        l.MoneyKind[i] = header_.StdMoneyName;
        if (line != FixedLine)
            l.AccoutCode[i] = code;
        l.ExchangeRate[i].clear();
        l.Zsfs[i].clear();
    } else if (currency != QStringLiteral("yes")) {
        const QString rateField = ACCT_Pub::GetRateFieldName(int(vb::Val(ACCT_Pub::GetPeriodMonth())));
        auto rate = mdlDAO::OpenRecordset(QStringLiteral("SELECT * FROM bibie WHERE biming = ") + mdlDAO::QuoteSql(currency));
        if (!rate->eof() && !rateField.isEmpty()) {
            if (line != FixedLine)
                l.AccoutCode[i] = code;
            l.MoneyKind[i] = currency;
            l.ExchangeRate[i] = vb::CStr(vb::Nz(rate->field(rateField), QString()));
            l.Zsfs[i] = direction;
            if (!state_.ForeignMode) {
                state_.ForeignMode = true;
                layout_.Initialization(true);
                if (line != FixedLine)
                    PlaceOnSurface(Text1, ToQRect(layout_.Cell(Accout, state_.TextRow)).adjusted(2, 2, 0, 0));
            }
        }
        rate->close();
    }
    redraw();
}

// ---- Audit

CashVoucherWindow::AuditWording CashVoucherWindow::auditWording() const
{
    return {QStringLiteral("数据已经更改，请先保存数据！"), dialogs::vbQuestion, EntryTitle, EntryTitle};
}
