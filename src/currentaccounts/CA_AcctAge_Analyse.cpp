/*
 * Builds the aging page of one current account as a list of text lines, then shows, prints or
 * exports that list. Loading reads the book settings, sets the cut-off date and selects the
 * accounts; PassData then rebuilds everything for the current account: bands, account name,
 * brought-forward line, month lines and totals, and last the grid. The steps depend on each other,
 * since lines are sized by the bands and each balance continues from the line before. Lines keep
 * their amounts as text in cents; the grid formats them for display, while the printer receives
 * them unformatted.
 */
#include "currentaccounts/CA_AcctAge_Analyse.h"

#include "books/frame/BookDialogs.h"
#include "core/CMouse.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "core/mdlPUB.h"
#include "ledger/ledgerpage/XAccount.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/ui/KV_Time.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CPageSetup.h"
#include "vouchers/store/basYsyf.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolBar>

CORVANE_REGISTER_BOOK_FORM(CA_AcctAge_Analyse)

using namespace CurrentAccountBook;

namespace {

// Columns 0 to 8 hold mark, date, word, number, summary, debit, credit, direction and balance, so
// the bands start at 9. The cell lists in DisplayText and makePrinter must keep this order and
// length.
constexpr int kFirstBandColumn = 9;

} // namespace

CA_AcctAge_Analyse::CA_AcctAge_Analyse(QWidget* parent)
    : CurrentAccountPage(QStringLiteral("CA_AcctAge_Analyse"), QStringLiteral("账龄分析"), 204, QStringLiteral("ZB_ZLFX"),
                         parent)
{
    addButtons(pageButtons({{QStringLiteral("刷新"), {}}}),
               [this](int index) { ToolbarClick(index); });
    EndTime = new ui::KV_Time(Toolbar1);
    EndTime->setFontName(QStringLiteral("宋体"));
    EndTime->setFontSize(9);
    EndTime->setFontBold(false);
    EndTime->setUpDownVis(true);
    EndTime->setFixedSize(150, 24);
    Toolbar1->addWidget(new QLabel(QStringLiteral("截止日期:"), Toolbar1));
    Toolbar1->addWidget(EndTime);
    addIncludeBox();
    connect(XAccount1, &XAccount::DbClick, this, &CA_AcctAge_Analyse::WhenPressCredenceKey);
}

CA_AcctAge_Analyse::~CA_AcctAge_Analyse() = default;

CA_AcctAge_Analyse* CA_AcctAge_Analyse::Loaded()
{
    return books::loadedWindow<CA_AcctAge_Analyse>();
}

// Button indexes count from 1 in toolbar order, so a button inserted in the middle shifts the
// cases after it. An unknown index does nothing.
void CA_AcctAge_Analyse::ToolbarClick(int index)
{
    switch (index) {
    case 1: close(); break;
    case 2: PreviewBook(); break;
    case 3: ShowPageSetup(); break;
    case 4: openSelectionDialog(); break;
    case 5: WhenPressCredenceKey(); break;
    case 6: MoveFirst(); break;
    case 7: MovePrevious(); break;
    case 8: MoveNext(); break;
    case 9: MoveLast(); break;
    case 10: ExportCurrentAccount(); break;
    case 11: Refresh(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- loading

void CA_AcctAge_Analyse::FormLoad()
{
    mdlPUB::SetStatusText(QStringLiteral("正在调入账龄分析表..."), true);
    {
        // The box is preset with its signals blocked, so nothing connected to it can rebuild the
        // page before the settings and accounts below are read.
        const QSignalBlocker quiet(Check1);
        Check1->setChecked(true);
    }
    // Must come first: it fills settings_, Selection and the cut-off, which the loading of the
    // page relies on.
    IniBwbDm();
    selectAccounts(true);
    PassData();
    XAccount1->refresh();
    setWindowState(windowState() | Qt::WindowMaximized);
    mdlPUB::SetStatusReady();
}

// Drops the account data but leaves bands_ and cutOff_, which the next FormLoad sets anew through
// PassData and IniBwbDm.
void CA_AcctAge_Analyse::FormUnLoad()
{
    accounts_.clear();
    lines_.clear();
    current_ = -1;
    name_ = {};
    settings_.companyName.clear();
}

void CA_AcctAge_Analyse::IniBwbDm()
{
    settings_ = ReadBookSettings();
    // Today's day in the period month; a day the month does not have becomes its last day.
    const QDate first(settings_.periodYear, settings_.periodMonth, 1);
    setCutOff(QDate(first.year(), first.month(), std::min(vb::Date().day(), first.daysInMonth())));
    ClampToManagementStart(Selection, settings_.caStart);
}

// Sets the member and the date box together, so that a later Refresh, which reads the box, finds
// the same date.
void CA_AcctAge_Analyse::setCutOff(const QDate& date)
{
    cutOff_ = date;
    EndTime->setText(boxDateText(date));
}

void CA_AcctAge_Analyse::Refresh()
{
    const QDate date = dateOfBox(EndTime->Text());
    // A box text that gives no valid date leaves the former cut-off in force; the page is still
    // rebuilt, with fresh data.
    if (date.isValid())
        cutOff_ = date;
    PassData();
    XAccount1->refresh();
}

void CA_AcctAge_Analyse::PassData()
{
    showCaption();
    const auto mouse = Factory::NewMouse(kHourglass);
    lines_.clear();
    // Without a current account the band columns are removed too, and both lists stay empty. The
    // steps below dereference account() and rely on this return.
    if (!account()) {
        bands_.clear();
        XAccount1->setBorrowCount(0);
        showEmptyPage(kFirstBandColumn);
        return;
    }
    iniColsName();
    // The name record brings the account's direction, which decides the sign of balances and band
    // amounts, so it is read before any line is built.
    name_ = ReadAccountName(account()->key);
    // Puts exactly one line into lines_, which PassCurrentlyMonthData needs as the start of its
    // running balance.
    InheritLastMonthData();
    PassCurrentlyMonthData();
    DisplayText();
}

void CA_AcctAge_Analyse::iniColsName()
{
    bands_.clear();
    qint64 last = 0;
    // Order matters: bandOf takes the first band that fits, so the limits have to rise with id.
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT name, code FROM zhanglingbiao ORDER BY id"));
    for (; !rs->eof(); rs->moveNext()) {
        last = qint64(vb::Val(rs->field(1)));
        // Nz turns a Null name into an empty text first, because CStr raises an error on Null.
        bands_.push_back({vb::Trim(vb::CStr(vb::Nz(rs->field(0), QString()))) + QStringLiteral("天"), last});
    }
    // The open band starts one day after the last limit: limits 30, 60 and 90 give "91天以上", and an
    // empty table gives the single band "1天以上". bands_ therefore has at least one entry from here
    // on.
    bands_.push_back({QString::number(last + 1) + QStringLiteral("天以上"), std::nullopt});
}

// Limits are inclusive. With 30, 60 and 90, ages 0 and 30 give band 0, 31 gives band 1, and 91
// passes every limit and falls to the open band 3, which has no limit and is skipped by the loop.
int CA_AcctAge_Analyse::bandOf(qint64 age) const
{
    for (int i = 0; i < int(bands_.size()); ++i)
        if (bands_[size_t(i)].limit && *bands_[size_t(i)].limit >= age)
            return i;
    return int(bands_.size()) - 1;
}

void CA_AcctAge_Analyse::InheritLastMonthData()
{
    const auto& a = *account();
    const QString& jd = name_.direction;
    Line line;
    line.direction = jd;
    // One empty text per band: the balance carried in is not aged, but the line stays as wide as
    // the others.
    line.bands = QStringList(int(bands_.size()), QString());
    const qint64 opening = yuanToCents(a.wlqcs);
    const bool startMonth = settings_.caStart.isValid() && Selection.StartDate.year() == settings_.caStart.year()
                            && Selection.StartDate.month() == settings_.caStart.month();
    // The opening balance gets its own line only in the month current-account management starts,
    // and only when it is not zero. In other cases the line carries the account's brought-forward
    // debit, credit and balance.
    if (startMonth && opening != 0) {
        line.summary = kOpeningSummary;
        line.date = kOpeningDate;
        // Number "0" also marks the opening line for DisplayText and makePrinter, which blank its
        // date, word, number, debit and credit. The brought-forward line leaves the number empty
        // and so shows its amounts.
        line.word = line.number = QStringLiteral("0");
        line.balance = centsText(opening);
        line.debit = jd == kDebitSide ? centsText(opening) : QString();
        line.credit = jd == kCreditSide ? centsText(opening) : QString();
        QString restDebit, restCredit;
        // The opening balance is looked up under "0" for word, number and line together with the
        // fixed opening date. Only the returned mark is used here, not the two rest amounts.
        line.mark = basYsyf::GetLineWriteOffState(a.key, QStringLiteral("0"), QStringLiteral("0"), kOpeningDate,
                                                  QStringLiteral("0"), line.debit, line.credit, restDebit, restCredit);
    } else {
        line.summary = BroughtForwardSummary(Selection.StartDate);
        line.debit = centsText(yuanToCents(a.debit));
        line.credit = centsText(yuanToCents(a.credit));
        line.balance = centsText(yuanToCents(a.z));
    }
    lines_.push_back(line);
}

void CA_AcctAge_Analyse::PassCurrentlyMonthData()
{
    const auto& a = *account();
    const QString& jd = name_.direction;
    const bool creditSide = jd == kCreditSide;
    for (const QDate& month : SelectedMonths(Selection)) {
        qint64 debits = 0;
        qint64 credits = 0;
        // An optional sum tells a band nothing fell in, which stays blank in the total, from one
        // whose amounts cancel out to zero.
        std::vector<std::optional<qint64>> sums(bands_.size());
        bool any = false;
        for (const VoucherLine& v : MonthLines(Selection, a.key, month.year(), month.month(), settings_.periodYear)) {
            Line line;
            QString restDebit, restCredit;
            // The mark is fetched before the line is filled, because the check below decides by it
            // whether the line appears at all.
            line.mark = basYsyf::GetLineWriteOffState(a.key, v.word, v.number, lineDate(v.date), v.line, v.debit,
                                                      v.credit, restDebit, restCredit);
            // With "包括已核销资料" cleared, settled lines leave the page, the balance and the bands, as in
            // the detail ledger.
            if (!Check1->isChecked() && !line.mark.isEmpty())
                continue;
            line.date = lineDate(v.date);
            line.word = v.word;
            line.number = v.number;
            line.summary = v.summary;
            line.debit = v.debit;
            line.credit = v.credit;
            line.direction = jd;
            const qint64 d = centsOf(v.debit);
            const qint64 c = centsOf(v.credit);
            // For the first line of a month this is the brought-forward line or the previous
            // month's total, which repeats the closing balance for this purpose. Skipped lines
            // were never added, so they do not disturb the chain.
            const qint64 previous = centsOf(lines_.back().balance);
            // From a balance of 10000, a debit of 3000 and a credit of 500 lead to 12500 on a
            // debit account and to 7500 on a credit account.
            line.balance = centsText(creditSide ? previous - d + c : previous + d - c);
            line.bands = QStringList(int(bands_.size()), QString());
            const qint64 age = v.date.daysTo(cutOff_);
            // A voucher of 10 March is 21 days old at a cut-off of 31 March; one dated on the
            // cut-off has age 0. Later vouchers give a negative age: they stay on the page and in
            // the balance and totals but enter no band.
            if (age >= 0) {
                const qint64 own = creditSide ? c : d;
                // An amount on the account's own side counts as positive. If that side is zero,
                // the other side is taken negated: a credit of 5000 on a debit account puts -5000
                // into the band of its own date, not into that of the debit it may settle.
                const qint64 amount = own != 0 ? own : -(creditSide ? d : c);
                const int band = bandOf(age);
                line.bands[band] = centsText(amount);
                sums[size_t(band)] = sums[size_t(band)].value_or(0) + amount;
            }
            debits += d;
            credits += c;
            any = true;
            lines_.push_back(line);
        }
        // A month without lines, or with all of them filtered out, gets no total row.
        if (!any)
            continue;
        Line total;
        total.summary = QStringLiteral("合计");
        total.direction = jd;
        total.debit = centsText(debits);
        total.credit = centsText(credits);
        total.balance = lines_.back().balance;
        // total.bands starts empty and receives one entry per band, which keeps it as long as the
        // bands of the other lines. The format writes whole cents without separators, like the
        // other amounts in lines_.
        for (const auto& sum : sums)
            total.bands << (sum ? vb::Format(double(*sum), QStringLiteral("##0")) : QString());
        lines_.push_back(total);
    }
}

void CA_AcctAge_Analyse::DisplayText()
{
    XAccount1->setFacctid(account()->key);
    XAccount1->setKmName(name_.fullName);
    XAccount1->setAccountName(settings_.companyName);
    // The grid is given its band columns and its rows, one more than the lines for the heading,
    // before any text is placed in them.
    XAccount1->setBorrowCount(int(bands_.size()));
    XAccount1->setLendCount(0);
    XAccount1->setRows(int(lines_.size()) + 1);
    for (int b = 0; b < int(bands_.size()); ++b)
        XAccount1->setTextArray(0, kFirstBandColumn + b, bands_[size_t(b)].caption);
    for (int r = 0; r < int(lines_.size()); ++r) {
        const Line& line = lines_[size_t(r)];
        const bool opening = line.number == QStringLiteral("0");
        const QStringList cells = {line.mark,
                                   opening ? QString() : line.date,
                                   opening ? QString() : line.word,
                                   opening ? QString() : line.number,
                                   line.summary,
                                   opening ? QString() : formatCents(line.debit),
                                   opening ? QString() : formatCents(line.credit),
                                   line.direction,
                                   formatCents(line.balance)};
        for (int c = 0; c < cells.size(); ++c)
            XAccount1->setTextArray(r + 1, c, cells[c]);
        for (int b = 0; b < line.bands.size(); ++b)
            XAccount1->setTextArray(r + 1, kFirstBandColumn + b, formatCents(line.bands[b]));
    }
}

// ---------------------------------------------------------------- the voucher

void CA_AcctAge_Analyse::WhenPressCredenceKey()
{
    const int r = XAccount1->Row();
    // Column 3 is the voucher number. It is empty on the opening, brought-forward and total rows,
    // which have no voucher to open.
    if (!account() || XAccount1->TextArray(r, 3).isEmpty())
        return;
    ViewVoucherOfRow(XAccount1->TextArray(r, 1), XAccount1->TextArray(r, 2), XAccount1->TextArray(r, 3),
                     settings_.periodYear);
}

// ---------------------------------------------------------------- printing and export

std::unique_ptr<CAPrintDEF> CA_AcctAge_Analyse::makePrinter(const std::shared_ptr<CPageSetup>& setup) const
{
    auto printer = std::make_unique<CAPrintDEF>();
    printer->setPageSetup(setup);
    setPrinterHeader(*printer, 61);
    printer->AgeColumns = int(bands_.size());
    // Nine parallel columns in grid order. Each line adds one entry to every column and one row to
    // ages, so they all stay equally long.
    QStringList a[9];
    CAPrintDEF::Table ages;
    QStringList headings;
    for (const Band& band : bands_)
        headings << band.caption;
    for (const Line& line : lines_) {
        // The same blanking as in DisplayText; a change to one belongs in the other, or paper and
        // screen differ.
        const bool opening = line.number == QStringLiteral("0");
        const QStringList cells = {line.mark,    opening ? QString() : line.date,  opening ? QString() : line.word,
                                   opening ? QString() : line.number,              line.summary,
                                   opening ? QString() : line.debit,               opening ? QString() : line.credit,
                                   line.direction, line.balance};
        for (int i = 0; i < 9; ++i)
            a[i] << cells[i];
        ages.push_back(line.bands);
    }
    printer->ReadDataforCAAgeList(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], ages, headings);
    return printer;
}

// True when the page holds just its first line and that line has no debit, credit or balance. With
// no account loaded lines_ is empty and the answer is false.
bool CA_AcctAge_Analyse::onlyEmptyOpeningRow() const
{
    if (lines_.size() != 1)
        return false;
    const Line& line = lines_.front();
    return centsOf(line.debit) == 0 && centsOf(line.credit) == 0 && centsOf(line.balance) == 0;
}

void CA_AcctAge_Analyse::ExportCurrentAccount()
{
    if (!account())
        return;
    QStringList names = {QStringLiteral("发生日期"), QStringLiteral("凭证字"), QStringLiteral("凭证号"),
                         QStringLiteral("摘要"),     QStringLiteral("借方"),   QStringLiteral("贷方"),
                         QStringLiteral("借贷"),     QStringLiteral("余额")};
    // These are grid column numbers, not positions in names: names starts at grid column 1, so
    // "借方" is its fifth entry and column 5. Column 7, the direction, is text and is left out.
    std::vector<int> amounts = {5, 6, 8};
    for (int b = 0; b < int(bands_.size()); ++b) {
        names << bands_[size_t(b)].caption;
        amounts.push_back(kFirstBandColumn + b);
    }
    ExportPage(*XAccount1, names, amounts, u'[' + account()->key + u']' + name_.kmname, this);
}
