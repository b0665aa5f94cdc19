/*
 * Shows the ledger of one current account with the written-off and the open part of each line, and
 * opens the windows that settle a line or list its write-offs. PassData builds the page in a fixed
 * order: the account's name and direction, a first row with the starting balance, the lines of the
 * selected months with their totals, then the display. Each step needs the one before, since the
 * running balance is taken from the last entry of rows_. The child windows report changes through
 * IsnoRefresh, and reloadAfterChild then builds the page again.
 */
#include "currentaccounts/CA_mxz.h"

#include "ledger/ledgerpage/BookDialogs.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlGlobal.h"
#include "core/mdlPUB.h"
#include "currentaccounts/CA_hx.h"
#include "currentaccounts/CA_hx_History.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "vouchers/store/basYsyf.h"

#include <QApplication>
#include <QCheckBox>

CORVANE_REGISTER_BOOK_FORM(CA_mxz)

using namespace CurrentAccountBook;

// True means that the page must be read again, in spite of the name. The opener sets it to false
// before showing a child window, and the child sets it to true when it has changed something.
bool CA_mxz::IsnoRefresh = false;

namespace {

// An amount minus its remainder; empty when the line has no amount on that side.
QString writtenOff(const QString& amount, const QString& remaining)
{
    return amount.isEmpty() ? QString() : centsText(centsOf(amount) - centsOf(remaining));
}

} // namespace

CA_mxz::CA_mxz(QWidget* parent)
    : CurrentAccountPage(QStringLiteral("CA_mxz"), QStringLiteral("往来明细账"), 201, QStringLiteral("ZB_WL"), parent)
{
    // The two extra buttons arrive in ToolbarClick as 11 and 12, after the ten of the common set.
    addButtons(pageButtons({{QStringLiteral("核销"), QStringLiteral("进行核销")},
                            {QStringLiteral("查询"), QStringLiteral("核销关系查询")}}),
               [this](int index) { ToolbarClick(index); });
    addIncludeBox();
    connect(XAccount1, &XAccount::DbClick, this, &CA_mxz::WhenPressCredenceKey);
}

CA_mxz::~CA_mxz() = default;

CA_mxz* CA_mxz::Loaded()
{
    return books::loadedWindow<CA_mxz>();
}

// The numbers are the buttons' positions on the toolbar, so adding or moving a button means
// renumbering the cases.
void CA_mxz::ToolbarClick(int index)
{
    switch (index) {
    case 1: WhenPressQuitKey(); break;
    case 2: PreviewBook(); break;
    case 3: ShowPageSetup(); break;
    case 4: WhenPressFiltRateKey(); break;
    case 5: WhenPressCredenceKey(); break;
    case 6: WhenPressMoveFirstKey(); break;
    case 7: WhenPressMovePreviewKey(); break;
    case 8: WhenPressMoveNextKey(); break;
    case 9: WhenPressMoveLastKey(); break;
    case 10: ExportCurrentAccount(); break;
    case 11: WhenPressCheckKey(); break;
    case 12: WhenPressHistoryKey(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- loading

void CA_mxz::FormLoad()
{
    mdlPUB::SetStatusText(QStringLiteral("正在调入往来明细账..."), true);
    {
        // The box is ticked with its signals blocked, so that nothing reacts to the change before
        // the settings and accounts are loaded. The block ends with the inner braces, and later
        // clicks by the user are noticed.
        const QSignalBlocker quiet(Check1);
        Check1->setChecked(true);
    }
    settings_ = ReadBookSettings();
    // Needs caStart from the settings just read, and must come before PassData, which takes its
    // months and its first row from Selection.
    ClampToManagementStart(Selection, settings_.caStart);
    IniFacctidArray();
    PassData();
    XAccount1->refresh();
    setWindowState(windowState() | Qt::WindowMaximized);
    mdlPUB::SetStatusReady();
}

void CA_mxz::FormUnLoad()
{
    rows_.clear();
    accounts_.clear();
    current_ = -1;
    name_ = {};
    settings_.bookName.clear();
}

void CA_mxz::IniFacctidArray() { selectAccounts(false); }

void CA_mxz::PassData()
{
    showCaption();
    const auto mouse = Factory::NewMouse(kHourglass);
    // When the selection yields no account the old rows are dropped as well, so that actionRow
    // cannot reach a line that is no longer on the page.
    if (!account()) {
        rows_.clear();
        showEmptyPage(XAccount1->Cols());
        return;
    }
    // The name comes first because its direction decides the side of the opening row and the sign
    // of the running balance.
    ConnetLastKmname();
    InheritLastMonthData();
    PassCurrentlyMonthData();
    DisplayText();
}

void CA_mxz::ConnetLastKmname() { name_ = ReadAccountName(account()->key); }

// Starts rows_ anew with exactly one row, whose balance the month's lines build on. This is the
// opening amount, with its write-off state, if the selection starts in the month management began;
// otherwise it is a brought-forward row with the account's totals.
void CA_mxz::InheritLastMonthData()
{
    rows_.clear();
    const auto& a = *account();
    const QString& jd = name_.direction;
    const qint64 opening = yuanToCents(a.wlqcs);
    const bool startMonth = settings_.caStart.isValid() && Selection.StartDate.year() == settings_.caStart.year()
                            && Selection.StartDate.month() == settings_.caStart.month();
    if (opening != 0 && startMonth) {
        Row row;
        row.debit = jd == kDebitSide ? centsText(opening) : QString();
        row.credit = jd == kCreditSide ? centsText(opening) : QString();
        row.remainingDebit = row.debit;
        row.remainingCredit = row.credit;
        // The remainders start as the full amount and are then set to what is still open. With an
        // opening debit of 1234.56 yuan, row.debit is 123456 cents; if 23456 of it is settled,
        // 100000 remains.
        const QString state = basYsyf::GetLineWriteOffState(a.key, QStringLiteral("0"), QStringLiteral("0"), kOpeningDate,
                                                            QStringLiteral("0"), row.debit, row.credit,
                                                            row.remainingDebit, row.remainingCredit);
        // A settled opening row is shown only while the box is ticked. Otherwise the code goes on
        // to the brought-forward row below, so the page still has a starting balance.
        if (Check1->isChecked() || state.isEmpty()) {
            row.mark = state;
            row.date = kOpeningDate;
            row.word = row.number = row.line = QStringLiteral("0");
            row.summary = kOpeningSummary;
            row.direction = jd;
            row.balance = centsText(opening);
            row.writtenDebit = writtenOff(row.debit, row.remainingDebit);
            row.writtenCredit = writtenOff(row.credit, row.remainingCredit);
            addRow(row);
            return;
        }
    }
    Row row;
    row.summary = BroughtForwardSummary(Selection.StartDate);
    row.direction = jd;
    row.debit = centsText(yuanToCents(a.debit));
    row.credit = centsText(yuanToCents(a.credit));
    row.balance = centsText(yuanToCents(a.z));
    addRow(row);
}

// Takes the balance from the last row, whatever its kind. The total rows therefore have to carry a
// balance too, or the next month would start from nothing.
qint64 CA_mxz::previousBalance() const { return rows_.empty() ? 0 : centsOf(rows_.back().balance); }

void CA_mxz::PassCurrentlyMonthData()
{
    const auto& a = *account();
    const QString& jd = name_.direction;
    for (const QDate& month : SelectedMonths(Selection)) {
        qint64 debits = 0;
        qint64 credits = 0;
        bool shown = false;
        for (const VoucherLine& line : MonthLines(Selection, a.key, month.year(), month.month(), settings_.periodYear)) {
            Row row;
            row.remainingDebit = line.debit;
            row.remainingCredit = line.credit;
            row.mark = basYsyf::GetLineWriteOffState(a.key, line.word, line.number, lineDate(line.date), line.line,
                                                     line.debit, line.credit, row.remainingDebit, row.remainingCredit);
            // With the box not ticked, settled lines are skipped before any sum is touched, so
            // they count neither in the month's totals nor in the running balance.
            if (!Check1->isChecked() && !row.mark.isEmpty())
                continue;
            row.date = lineDate(line.date);
            row.word = line.word;
            row.number = line.number;
            row.summary = line.summary;
            row.debit = line.debit;
            row.credit = line.credit;
            row.direction = jd;
            const qint64 d = centsOf(line.debit);
            const qint64 c = centsOf(line.credit);
            // Debits raise the balance of a debit account and lower that of a credit account. From
            // 100000, a line with 30000 in debit gives 130000 on the debit side and 70000 on the
            // credit side. With any other direction the balance stays empty.
            if (jd == kDebitSide)
                row.balance = centsText(previousBalance() + d - c);
            else if (jd == kCreditSide)
                row.balance = centsText(previousBalance() - d + c);
            row.line = line.line;
            row.writtenDebit = writtenOff(line.debit, row.remainingDebit);
            row.writtenCredit = writtenOff(line.credit, row.remainingCredit);
            debits += d;
            credits += c;
            shown = true;
            addRow(row);
        }
        // A month in which no line was shown gets no total row.
        if (!shown)
            continue;
        // The total row has no date and no number. That is how actionRow and WhenPressCredenceKey
        // tell it from a voucher line.
        Row total;
        total.summary = QStringLiteral("本期合计");
        total.direction = jd;
        total.debit = centsText(debits);
        total.credit = centsText(credits);
        // Repeats the balance of the month's last line, so that the next month's first line
        // continues from it.
        total.balance = rows_.back().balance;
        addRow(total);
    }
}

// Row i of rows_ goes to page row i + 1, which actionRow relies on. The opening row leaves its key
// and its debit and credit cells blank; its amount stands in the balance, and the written-off and
// open columns are filled as for other lines.
void CA_mxz::DisplayText()
{
    XAccount1->setFacctid(account()->key);
    XAccount1->setKmName(name_.fullName);
    XAccount1->setRows(int(rows_.size()) + 1);
    XAccount1->setAccountName(settings_.bookName);
    for (int r = 0; r < int(rows_.size()); ++r) {
        const Row& row = rows_[size_t(r)];
        const bool opening = row.number == QStringLiteral("0");
        const QStringList cells = {row.mark,
                                   opening ? QString() : row.date,
                                   opening ? QString() : row.word,
                                   opening ? QString() : row.number,
                                   row.summary,
                                   opening ? QString() : formatCents(row.debit),
                                   opening ? QString() : formatCents(row.credit),
                                   row.direction,
                                   row.balance,
                                   formatCents(row.writtenDebit),
                                   formatCents(row.writtenCredit),
                                   formatCents(row.remainingDebit),
                                   formatCents(row.remainingCredit)};
        for (int c = 0; c < cells.size(); ++c)
            XAccount1->setTextArray(r + 1, c, cells[c]);
    }
}

// ---------------------------------------------------------------- actions on a line

void CA_mxz::WhenPressQuitKey() { close(); }

void CA_mxz::WhenPressFiltRateKey() { openSelectionDialog(); }

// Column 3 holds the voucher number. It is blank on the opening, brought-forward and total rows,
// which have no voucher to open.
void CA_mxz::WhenPressCredenceKey()
{
    const int r = XAccount1->Row();
    if (!account() || XAccount1->TextArray(r, 3).isEmpty())
        return;
    ViewVoucherOfRow(XAccount1->TextArray(r, 1), XAccount1->TextArray(r, 2), XAccount1->TextArray(r, 3),
                     settings_.periodYear);
}

// Gives the selected row if it can be written off: a voucher line or the opening row.
// Brought-forward and total rows have no date and give nullptr, as does a position outside rows_.
// The pointer leads into rows_ and holds until the rows are next built.
CA_mxz::Row* CA_mxz::actionRow()
{
    const int r = XAccount1->Row() - 1;
    if (!account() || r < 0 || r >= int(rows_.size()))
        return nullptr;
    Row& row = rows_[size_t(r)];
    if (row.date.isEmpty() && row.summary != kOpeningSummary)
        return nullptr;
    return &row;
}

// PassData rebuilds rows_, so a Row pointer obtained before this call must not be used after it.
void CA_mxz::reloadAfterChild()
{
    if (IsnoRefresh && account()) {
        PassData();
        XAccount1->refresh();
    }
}

// The values are matched to the fields of WriteOffLine by position, so a change in that type's
// field order must be followed here. The amounts are those the page was built from; CA_hx reads
// them again from the book before it settles anything.
CurrentAccountBook::WriteOffLine CA_mxz::writeOffLine(const Row& row) const
{
    const auto& a = *account();
    return {a.key,      name_.fullName, a.category, a.itemCode,          a.accountCode,        row.word,
            row.number, row.date,       row.summary, row.line,           row.debit,            row.credit,
            row.remainingDebit,         row.remainingCredit,             a.wlqcs,              name_.direction};
}

// Refuses when December is closed or the line is already settled, before it asks for permission to
// change. The mark is as old as the page, so CA_hx::FormLoad checks the stored line once more.
void CA_mxz::WhenPressCheckKey()
{
    Row* row = actionRow();
    if (!row)
        return;
    if (Factory::NewBaseInfo()->IsReckoning(12)) {
        dialogs::MsgBox(QStringLiteral("12月份已结账，不能进行核销业务！"), dialogs::vbExclamation);
        return;
    }
    const bool opening = row->summary == kOpeningSummary && row->number == QStringLiteral("0");
    if (!row->mark.isEmpty()) {
        dialogs::MsgBox(CA_hx::SettledMessage(opening), dialogs::vbExclamation);
        return;
    }
    if (!MayChangeCurrentAccounts())
        return;
    CA_hx window(this);
    window.Line = writeOffLine(*row);
    // Reset before FormLoad, so that a value left from an earlier window does not cause a reload.
    IsnoRefresh = false;
    if (window.FormLoad())
        dialogs::ShowModal(window);
    else
        IsnoRefresh = true; // the page shows the line as it was read: show it as it is
    reloadAfterChild();
}

// Has no check for a closed December or for a settled line, since looking is allowed in both
// cases; the history window makes its own checks when a relation is to be deleted.
void CA_mxz::WhenPressHistoryKey()
{
    Row* row = actionRow();
    if (!row)
        return;
    CA_hx_History window(this);
    window.Line = writeOffLine(*row);
    IsnoRefresh = false;
    window.FormLoad();
    dialogs::ShowModal(window);
    reloadAfterChild();
}
