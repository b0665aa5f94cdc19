/*
 * Settles one current-account line against lines marked by the user. The caller fills Line and
 * calls FormLoad, which reads the period and currency, then the line as stored, then the
 * candidates; a false result means the window must not be shown. candidates_ is the shared state:
 * DisplayText copies it to the page, ToggleMark changes it, and settlement reads it back for
 * WriteOffs::Settle, with candidate i on page row i + 1. Open amounts travel as texts in cents,
 * while Line.wlRest is in yuan. unsaved_ links saving with closing: while it is set, closeEvent
 * asks about pending marks.
 */
#include "currentaccounts/CA_hx.h"

#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "currentaccounts/CA_mxz.h"
#include "currentaccounts/CurrentAccountBook.h"
#include "currentaccounts/store/WriteOffs.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/MdlGdzc.h"
#include "platform/vb/vb.h"
#include "vouchers/store/VoucherTables.h"
#include "vouchers/store/basYsyf.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>
#include <QVBoxLayout>

using namespace CurrentAccountBook;

CA_hx::CA_hx(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CA_hx"));
    setWindowTitle(QStringLiteral("往来核销"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Toolbar1 = new QToolBar(this);
    layout->addWidget(Toolbar1);
    // The handler gets the button's position counted from 1, so the order of this list and the
    // branches below must change together: 1 quits, 2 saves and 3 marks the current row.
    AddToolButtons(Toolbar1, {{QStringLiteral("退出"), {}}, {QStringLiteral("保存"), {}}, {QStringLiteral("核销"), {}}},
                   [this](int index) {
                       if (index == 1)
                           WhenPressQuitKey();
                       else if (index == 2)
                           WhenPressSaveKey();
                       else
                           ToggleMark(XAccount1->Row());
                   });
    XAccount1 = new XAccount(this);
    XAccount1->setObjectName(QStringLiteral("XAccount1"));
    XAccount1->setAccountFormat(202);
    XAccount1->setAccountCaption(QStringLiteral("往来核销"));
    XAccount1->setFacctidVisible(true);
    layout->addWidget(XAccount1, 1);
    // A double click does the same as the third button, so both ways of marking go through
    // ToggleMark and its range check.
    connect(XAccount1, &XAccount::DbClick, this, [this] { ToggleMark(XAccount1->Row()); });
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
    resize(900, 600);
}

QString CA_hx::SettledMessage(bool opening)
{
    return opening ? QStringLiteral("初始化数据已经核销完毕！") : QStringLiteral("您所选择的凭证已经核销完毕！");
}

// ReadLine must run before PassData, because the choice of candidates depends on the open amounts
// it puts into Line. Both ways out set the status text back to ready.
bool CA_hx::FormLoad()
{
    mdlPUB::SetStatusText(QStringLiteral("正在调入数据..."), true);
    unsaved_ = true;
    candidates_.clear();
    IniBwbDm();
    if (!ReadLine()) {
        mdlPUB::SetStatusReady();
        return false;
    }
    PassData();
    XAccount1->refresh();
    setWindowState(windowState() | Qt::WindowMaximized);
    mdlPUB::SetStatusReady();
    return true;
}

// The ledger's row was read when the ledger's page was: another operator may have settled part of the
// line, or changed or deleted it, since. The window settles what is stored, so it takes the line's
// amounts, what is open on it and the account's opening write-off amount from the book.
bool CA_hx::ReadLine()
{
    const bool openingOnDebit = Line.wlJd == kDebitSide;
    const auto opening = WriteOffs::StoredLine(Line.Facctid, basYsyf::LineKey::opening(), openingOnDebit);
    // The two sides are added so that wlRest gets the amount whichever side it stands on. A debit
    // of 50000 cents with no credit becomes 500 yuan, which PassIniData turns back into 50000
    // cents.
    Line.wlRest = opening ? vb::Cents::fromCents(centsOf(opening->debit) + centsOf(opening->credit)).toText() : QString();
    const basYsyf::LineKey key = lineKeyOf(Line.sWord, Line.sNumber, Line.sDate, Line.sFcash);
    // Both keys are normalized before they are compared, so a mere difference in how they are
    // written does not make the opening line pass for a voucher line. When x is the opening line,
    // the record read above is used again.
    const bool xIsOpening = key.normalized() == basYsyf::LineKey::opening().normalized();
    const auto stored = xIsOpening ? opening : WriteOffs::StoredLine(Line.Facctid, key, openingOnDebit);
    if (!stored) {
        mdlGlobal::ShowRefusal(WriteOffs::NotStoredMessage({key, Line.sAbstract, Line.sBorrow, Line.sLend, {}, {}}));
        return false;
    }
    // From here on the amounts the ledger handed over are replaced by the stored ones.
    // oppositeSide, PassIniData and settlement all work from these four values.
    Line.sBorrow = stored->debit;
    Line.sLend = stored->credit;
    Line.BorrowMoney = stored->remainingDebit;
    Line.LendMoney = stored->remainingCredit;
    if (centsOf(Line.BorrowMoney) == 0 && centsOf(Line.LendMoney) == 0) {
        dialogs::MsgBox(SettledMessage(xIsOpening), dialogs::vbExclamation);
        return false;
    }
    return true;
}

// Reads the base currency and the book's current year and month, which settlement uses for the
// write-off's date. When qpls has no row, year_ and month_ keep the values they had.
void CA_hx::IniBwbDm()
{
    baseCurrency_ = textOf(mdlDAO::GetScalar(QStringLiteral("SELECT TOP 1 bbdm FROM bibie")));
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ij, ue FROM qpls"));
    if (!rs->eof()) {
        year_ = textOf(rs->field(0));
        month_ = textOf(rs->field(1));
    }
}

// Without an account there is nothing to query, and the page stays as it is. With an account but
// no candidates, the page is filled from Line alone.
void CA_hx::PassData()
{
    if (Line.Facctid.isEmpty())
        return;
    PassCurrentlyMonthData();
    if (!candidates_.empty()) {
        DisplayText();
        return;
    }
    CurrentAccountBook::ShowEmptyLinePage(*XAccount1, Line);
}

// Adds the account's opening amount as the first candidate, identified by word, number and line
// "0". It is listed when x is the opening line itself, or when x has an open amount on the other
// side and the opening amount is not fully settled.
void CA_hx::PassIniData()
{
    const qint64 rest = yuanToCents(Line.wlRest);
    if (rest == 0)
        return;
    const bool debitSide = Line.wlJd == QStringLiteral("借");
    Candidate opening;
    opening.debit = debitSide ? QString::number(rest) : QString();
    opening.credit = debitSide ? QString() : QString::number(rest);
    const bool xIsOpening = Line.sWord == QStringLiteral("0") && Line.sNumber == QStringLiteral("0");
    if (!xIsOpening) {
        // An opening amount on the debit side needs an open credit on x, and the reverse. With an
        // opening debit of 500 yuan, an x line with 20000 cents open in credit passes, and one
        // with an open debit alone does not.
        const bool against = debitSide ? centsOf(Line.LendMoney) != 0
                                       : Line.wlJd == QStringLiteral("贷") && centsOf(Line.BorrowMoney) != 0;
        if (!against)
            return;
        const QString debit = debitSide ? QString::number(rest) : QString();
        const QString credit = Line.wlJd == QStringLiteral("贷") ? QString::number(rest) : QString();
        // The last two arguments receive what is still open of the opening amount; the page shows
        // it and settlement passes it on. A non-empty state means that nothing is left to settle,
        // so the row is left out.
        const QString state = basYsyf::GetLineWriteOffState(Line.Facctid, QStringLiteral("0"), QStringLiteral("0"),
                                                            kOpeningDate, QStringLiteral("0"), debit, credit,
                                                            opening.remainingDebit, opening.remainingCredit);
        if (!state.isEmpty())
            return;
    }
    opening.date = kOpeningDate;
    opening.word = opening.number = opening.line = QStringLiteral("0");
    opening.summary = kOpeningSummary;
    candidates_.push_back(opening);
}

// The filter on the lines opposite to the x line's remainder; empty when it has none.
QString CA_hx::oppositeSide() const
{
    const QString debit = QStringLiteral("Val(Nz(fdebit, 0))");
    const QString credit = QStringLiteral("Val(Nz(fcredit, 0))");
    const qint64 borrow = centsOf(Line.BorrowMoney);
    const qint64 lend = centsOf(Line.LendMoney);
    if (borrow > 0)
        return QStringLiteral("(%1 > 0 OR %2 < 0)").arg(credit, debit);
    if (borrow < 0)
        return QStringLiteral("(%1 < 0 OR %2 > 0)").arg(credit, debit);
    if (lend > 0)
        return QStringLiteral("(%1 > 0 OR %2 < 0)").arg(debit, credit);
    if (lend < 0)
        return QStringLiteral("(%1 < 0 OR %2 > 0)").arg(debit, credit);
    return {};
}

// Rebuilds candidates_ from nothing: the opening row first, then the matching lines of old_xpzk,
// then those of xpzk. This order is the page order, and it is also the order in which settlement
// passes on the marked lines.
void CA_hx::PassCurrentlyMonthData()
{
    candidates_.clear();
    PassIniData();
    const QDate x = parseLineDate(Line.sDate);
    // x itself is matched by year, month, word, number and line, without the day. It is listed
    // beside the opposite lines so that it can be marked and settled by itself. The texts go in
    // with the last arg call, so a percent sign in them is not taken for a placeholder.
    const QString self = QStringLiteral("(Year(FDate) = %1 AND Month(FDate) = %2 AND fgroup = %3 AND fnum = %4 AND Fcash = %5)")
                             .arg(x.year())
                             .arg(x.month())
                             .arg(sql(Line.sWord), sql(Line.sNumber), sql(Line.sFcash));
    // An x line without a remainder has no opposite side; only the line itself is listed then.
    const QString side = oppositeSide();
    // The outer brackets are needed because the query joins this text to the account by AND.
    // Without them the part after OR would also bring in lines of other accounts.
    const QString lines = side.isEmpty() ? self : u'(' + side + QStringLiteral(" OR ") + self + u')';
    for (const QString& table : {QStringLiteral("old_xpzk"), QStringLiteral("xpzk")}) {
        // Dates and numbers are stored as text, so they are converted for sorting: number "10"
        // comes after "9", where a plain text sort would put it before. All values go in with one
        // arg call, so none of them is searched for placeholders.
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT FDate, fgroup, fnum, fexp, fdebit, fcredit, Fcash FROM %1 WHERE Facctid1 = %2 AND %3 "
                           "ORDER BY CDate(FDate), %4, fgroup, Val(Fnum), Val(Fcash)")
                .arg(table, sql(Line.Facctid), lines, VoucherTables::WordOrder(QStringLiteral("fgroup"))));
        for (; !rs->eof(); rs->moveNext()) {
            Candidate c;
            c.date = lineDate(vb::toDateTime(rs->field(0)).value_or(QDateTime()).date());
            c.word = textOf(rs->field(1));
            c.number = textOf(rs->field(2));
            c.summary = vb::CStr(vb::Nz(rs->field(3), QString()));
            c.debit = voucherCents(rs->field(4));
            c.credit = voucherCents(rs->field(5));
            c.line = textOf(rs->field(6));
            const QString debit = QString::number(centsOf(c.debit));
            const QString credit = QString::number(centsOf(c.credit));
            // The remainders are filled in here, and an empty state keeps the line as a candidate.
            // A line with part of its amount settled therefore stays in the list with what is
            // left.
            const QString state = basYsyf::GetLineWriteOffState(Line.Facctid, c.word, c.number, c.date, c.line, debit,
                                                                credit, c.remainingDebit, c.remainingCredit);
            if (state.isEmpty())
                candidates_.push_back(c);
        }
    }
}

// The page has one row more than there are candidates, and row 0 is left alone. The opening row
// shows its summary and amounts, but its date, word and number stay blank because the zeros there
// are just its key.
void CA_hx::DisplayText()
{
    XAccount1->setFacctid(Line.Facctid);
    XAccount1->setKmName(Line.KmName);
    XAccount1->setRows(int(candidates_.size()) + 1);
    for (int r = 0; r < int(candidates_.size()); ++r) {
        const Candidate& c = candidates_[size_t(r)];
        const bool opening = c.number == QStringLiteral("0");
        const QStringList cells = {c.mark,
                                   opening ? QString() : c.date,
                                   opening ? QString() : c.word,
                                   opening ? QString() : c.number,
                                   c.summary,
                                   formatCents(c.debit),
                                   formatCents(c.credit),
                                   formatCents(c.remainingDebit),
                                   formatCents(c.remainingCredit)};
        for (int col = 0; col < cells.size(); ++col)
            XAccount1->setTextArray(r + 1, col, cells[col]);
    }
}

// Row 0 and rows past the last candidate are ignored. The mark is changed in the candidate first,
// since settlement reads it from there and not from the page.
void CA_hx::ToggleMark(int pageRow)
{
    if (pageRow < 1 || pageRow > int(candidates_.size()))
        return;
    QString& mark = candidates_[size_t(pageRow - 1)].mark;
    mark = mark == QStringLiteral("*") ? QString() : QStringLiteral("*");
    XAccount1->setTextArray(pageRow, 0, mark);
    XAccount1->ShowTextWuq(pageRow, 0, mark);
}

// The settlement the window means: the x line and the marked candidates with what it showed of them.
WriteOffs::Settlement CA_hx::settlement() const
{
    WriteOffs::Settlement s;
    s.account = Line.Facctid;
    s.category = Line.HsxmName;
    s.itemCode = Line.HsxmCode;
    s.accountCode = Line.KmCode;
    s.xDate = Line.sDate;
    s.x = {lineKeyOf(Line.sWord, Line.sNumber, Line.sDate, Line.sFcash), Line.sAbstract, Line.sBorrow, Line.sLend,
           Line.BorrowMoney, Line.LendMoney};
    // The remainder keeps its sign and comes from the debit side unless that is zero. With 0 in
    // debit and 25000 in credit it is 25000.
    s.xRemainder = centsOf(Line.BorrowMoney) != 0 ? centsOf(Line.BorrowMoney) : centsOf(Line.LendMoney);
    for (const Candidate& c : candidates_)
        if (c.mark == QStringLiteral("*"))
            s.marked.push_back({lineKeyOf(c.word, c.number, c.date, c.line), c.summary, formatCents(c.debit),
                                formatCents(c.credit), c.remainingDebit, c.remainingCredit});
    const int days = MdlGdzc::GetDaysInMonth(year_, month_).toInt();
    s.year = year_;
    s.month = month_;
    // The year and month are the book's, the day is today's, cut to the length of the book's
    // month: on the 31st with a book month of 28 days the day is 28. If the month's length comes
    // back as 0, today's day is used as it is.
    s.day = QString::number(days > 0 ? std::min(vb::Date().day(), days) : vb::Date().day());
    s.currency = baseCurrency_;
    return s;
}

// Does nothing when no candidate is marked. After a refusal the window stays open with its marks,
// and unsaved_ stays set.
void CA_hx::WhenPressSaveKey()
{
    if (candidates_.empty())
        return;
    if (!MayChangeCurrentAccounts())
        return;
    const WriteOffs::Settlement s = settlement();
    if (s.marked.empty())
        return;
    QString refusal;
    {
        const auto mouse = Factory::NewMouse(kHourglass);
        try {
            refusal = WriteOffs::Settle(s);
        } catch (const std::exception& error) {
            mdlGlobal::ShowError(error); // a fault of the engine: nothing was written
            return;
        }
    }
    if (!refusal.isEmpty()) {
        mdlGlobal::ShowRefusal(refusal);
        return;
    }
    // Tells the ledger page to read its rows again once this window has closed.
    CA_mxz::IsnoRefresh = true;
    // Cleared before accept, so that a close event that follows does not ask about marks that are
    // already settled.
    unsaved_ = false;
    accept();
}

void CA_hx::WhenPressQuitKey() { close(); }

// Line goes too, so the caller must fill it again before another FormLoad.
void CA_hx::FormUnLoad()
{
    candidates_.clear();
    Line = {};
}

// Asks when a voucher line is marked and not yet saved; a mark on the opening row alone does not
// raise the question. The preselected answer is No. This must happen before FormUnLoad, which
// clears the marks and the line that saving needs.
void CA_hx::closeEvent(QCloseEvent* event)
{
    if (unsaved_) {
        const bool pending = std::any_of(candidates_.begin(), candidates_.end(), [](const Candidate& c) {
            return c.mark == QStringLiteral("*") && c.number != QStringLiteral("0");
        });
        if (pending && dialogs::MsgBox(QStringLiteral("您是否要保存核销关系再退出？"),
                                       dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2)
                           == dialogs::vbYes)
            WhenPressSaveKey();
    }
    FormUnLoad();
    QDialog::closeEvent(event);
}
