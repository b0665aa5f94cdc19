/*
 * Builds the foreign-currency journal of one account as text columns for the page, the printer and
 * the export. The opener sets account, currency, dates and amount range; readFixedData turns the
 * currency name into the code that the queries filter by. readAccountRows then writes an opening
 * row and, below it, the lines day by day with their totals. Each balance continues from the row
 * above, so rows must be appended in order. Amounts are held as whole cents written as text.
 */
#include "books/variants/ACCT_rjz_wb.h"

#include "books/variants/RowVoucher.h"
#include "books/store/JournalData.h"
#include "books/store/VariantValues.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/FormRegistry.h"
#include "core/UIPublic.h"
#include "core/mdlDAO.h"
#include "ledger/ledgerpage/XAccount.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "print/engine/CAPrintDEF.h"
#include "print/engine/CAPrintSTD.h"
#include "vouchers/store/ACCT_Pub.h"

#include <QAction>
#include <QCloseEvent>
#include <QListWidget>

CORVANE_REGISTER_BOOK_FORM(ACCT_rjz_wb)

namespace {

// The order is a contract: callLoader passes the columns by position, and exportColumns names just
// the first column of each currency group. The foreign and standard groups both run debit, credit,
// direction, balance.
enum JournalColumn {
    JMonth, JDay, JWord, JNumber, JSummary, JSettle, JCheque,
    JFcyDebit, JFcyCredit, JFcyDirection, JFcyBalance, JRate, JDebit, JCredit, JDirection, JBalance,
    JColumns
};

books::LedgerWindow::FrameValues rjzWbFrameValues()
{
    books::LedgerWindow::FrameValues v{QStringLiteral("外币日记账"), QString(), 0, QStringLiteral("ZB_WBRJ"), 51,
                                       QStringLiteral("ACCT_rjz_wb")};
    v.setupWarning = QStringLiteral("打印设置读取失败！请重新调整打印设置或与软件供应商联系...");
    v.drawnOnly = true;
    v.loadOnShow = true;
    return v;
}

// Builds a date literal between # signs, year first, so the regional date format plays no part.
QString journalDate(const QDate& d) { return u'#' + d.toString(QStringLiteral("yyyy-MM-dd")) + u'#'; }

// Lines dated from the first day up to the last day, both included, whatever the time they carry.
QString journalDays(const QDate& first, const QDate& last)
{
    // The upper bound is the following day, excluded. For 5 March alone this gives >= 5 March and
    // < 6 March, so a line stamped 14:30 on the 5th is found.
    return QStringLiteral(" AND Fdate >= %1 AND Fdate < %2").arg(journalDate(first), journalDate(last.addDays(1)));
}

// Reads back a cell that holds cents as text; an empty cell counts as 0, which lets a balance
// start from an opening row without figures.
qint64 journalCents(const QString& cell) { return static_cast<qint64>(vb::Val(cell)); }

} // namespace

ACCT_rjz_wb::ACCT_rjz_wb(QWidget* parent) : LedgerWindow(rjzWbFrameValues(), parent)
{
    setObjectName(QStringLiteral("ACCT_rjz_wb"));
    XAccount1->setAccountFormat(17);
    XAccount1->setAccountMonth(0);
    RelatedList->setObjectName(QStringLiteral("LstDfkm"));
    // The journal's six buttons: 退出, 打印, 打印设置, 过滤, 相关凭证, 数据输出.
    for (int i : {5, 7, 8, 9, 10}) {
        button(i)->setVisible(false);
        button(i)->setEnabled(false);
    }
    connect(XAccount1, &XAccount::DbClick, this, &ACCT_rjz_wb::OpenRowVoucher);
    UIPublic::SetFormIcon(this);
    UIPublic::SetFormCaption(this);
}

void ACCT_rjz_wb::showSelectionDialog() { FormRegistry::ShowByName(QStringLiteral("ACCT_rjz_xz"), this); }

void ACCT_rjz_wb::OpenRowVoucher()
{
    // With no current account there is no row whose voucher could be opened.
    if (!current_.isEmpty())
        books::OpenVoucherOfPageRow(*XAccount1);
}

void ACCT_rjz_wb::readFixedData()
{
    RelatedList->hide();
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    standardName_ = info->StdMoneyName();
    // lineFilter and readOpeningRow both use this code, so it must be set before rows are read.
    currencyCode_ = books::variants::CurrencyCodeOf(VOriginal);
    XAccount1->setAccountName(bookName_);
    XAccount1->setForeignMoney(VOriginal);
    XAccount1->setStanderMoney(standardName_);
}

// The journal covers a single account, so the list has one entry, or none while Facctid is empty.
QStringList ACCT_rjz_wb::buildAccountList() { return Facctid.isEmpty() ? QStringList() : QStringList{Facctid}; }

QString ACCT_rjz_wb::lineFilter() const
{
    // An account with sub-accounts is matched by code prefix, which takes in the lines of the
    // accounts below it; otherwise the code must match exactly.
    QString filter = mAccount::HasSubAccounts(Facctid)
                         ? mAccount::CodePrefixFilter(QStringLiteral("Facctid1"), Facctid)
                         : QStringLiteral("Facctid1 = ") + mdlDAO::QuoteSql(Facctid);
    filter += QStringLiteral(" AND FcyId = ") + mdlDAO::QuoteSql(currencyCode_);
    // The amount range of the standard amounts is tested on the lines read, in exact cents.
    return filter;
}

ACCT_rjz_wb::Sums ACCT_rjz_wb::sumLines(const QString& where, bool ranged) const
{
    const books::AmountRange range = ranged ? books::AmountRange::Typed(StartJe, EndJe) : books::AmountRange{};
    Sums sums;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT FfcyamtBorrow, FfcyamtLend, Fdebit, Fcredit FROM xpzk WHERE ")
                                         + where);
         !rs->eof(); rs->moveNext()) {
        // The test uses the standard debit and credit; a line that fails it drops out of the
        // foreign sums as well.
        if (!range.Holds(books::variants::cents(rs->field(2)), books::variants::cents(rs->field(3))))
            continue;
        sums.fcyDebit += books::variants::cents(rs->field(0));
        sums.fcyCredit += books::variants::cents(rs->field(1));
        sums.debit += books::variants::cents(rs->field(2));
        sums.credit += books::variants::cents(rs->field(3));
    }
    return sums;
}

// The rate is the journal's one figure in a text column.
std::vector<int> ACCT_rjz_wb::figureTextColumns() const { return {JRate}; }

void ACCT_rjz_wb::readAccountRows()
{
    // Rows are stored by column: rows_[c][r] is column c of row r. Clearing all columns here keeps
    // a reload from appending to old rows, and the opening row must come first because later rows
    // read the one above them.
    rows_.assign(JColumns, QStringList());
    readOpeningRow();
    readJournalRows();
}

void ACCT_rjz_wb::readOpeningRow()
{
    const auto info = Factory::NewBaseInfo();
    // Without a valid start date the opening figures are those of month 1.
    const int m = StartDate.isValid() ? StartDate.month() : 1;
    QString caption = QStringLiteral("昨日余额");
    // The caption warns that the month before is not closed. January and the first month of the
    // books have no earlier month to check, so they keep the plain caption.
    if (m > 1 && m != info->getPeriodMonthStart() && !info->IsReckoning(m - 1))
        caption = QStringLiteral("昨日余额(未结帐)");
    const QString p = books::variants::OpeningPeriod(m);
    QString where = mAccount::HasSubAccounts(Facctid) ? mAccount::CodePrefixFilter(QStringLiteral("Facctid1"), Facctid)
                                                      : QStringLiteral("Facctid1 = ") + mdlDAO::QuoteSql(Facctid);
    where += QStringLiteral(" AND FcyId = %1 AND Val(Ue) = %2 AND Fdate < %3")
                 .arg(mdlDAO::QuoteSql(currencyCode_), QString::number(m), journalDate(StartDate));
    // For a start on 15 March this adds up March lines dated before the 15th, to be put on top of
    // March's opening balance. The amount range is switched off, since a balance has to include
    // lines the user chose not to list.
    const Sums before = sumLines(where, false);

    QStringList row(JColumns);
    row[JSummary] = caption;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT [z%1], [Fdebit%1], [Fcredit%1], [W%1], [Wdebit%1], [Wcredit%1], "
                                                   "Jd FROM qpyeyjlj WHERE Facctid = %2")
                                        .arg(p, mdlDAO::QuoteSql(Facctid)));
    if (!rs->eof()) {
        using books::variants::cents;
        row[JDebit] = QString::number(cents(rs->field(1)));
        row[JCredit] = QString::number(cents(rs->field(2)));
        row[JFcyDebit] = QString::number(cents(rs->field(4)));
        row[JFcyCredit] = QString::number(cents(rs->field(5)));
        fullName_ = ACCT_Pub::GetAccountFullNameText(Facctid);
        jd_ = books::variants::text(rs->field(6));
        // The balance is kept positive on the account's own side. From an opening 100000 cents
        // with 20000 debit and 5000 credit before the start date, a 借 account reaches 115000 and a
        // 贷 account 85000.
        const int sign = jd_ == QStringLiteral("借") ? 1 : (jd_ == QStringLiteral("贷") ? -1 : 0);
        const qint64 balance = cents(rs->field(0)) + sign * (before.debit - before.credit);
        const qint64 fcyBalance = cents(rs->field(3)) + sign * (before.fcyDebit - before.fcyCredit);
        row[JBalance] = QString::number(balance);
        row[JFcyBalance] = QString::number(fcyBalance);
        // The direction depends on the standard balance alone; a zero there leaves it blank even
        // when the foreign balance is not zero.
        row[JDirection] = balance != 0 ? jd_ : QString();
    }
    direction_ = jd_;
    for (int c = 0; c < JColumns; ++c)
        rows_[c] << row[c];
}

void ACCT_rjz_wb::appendTotal(const QString& caption, const Sums& sums)
{
    QStringList row(JColumns);
    row[JSummary] = caption;
    row[JFcyDebit] = QString::number(sums.fcyDebit);
    row[JFcyCredit] = QString::number(sums.fcyCredit);
    row[JDebit] = QString::number(sums.debit);
    row[JCredit] = QString::number(sums.credit);
    row[JFcyDirection] = row[JDirection] = jd_;
    // A total does not change the balance, so both balances are copied from the row above. That
    // row must exist, which the opening row guarantees, and the lines being totalled must already
    // be appended.
    row[JFcyBalance] = rows_[JFcyBalance].back();
    row[JBalance] = rows_[JBalance].back();
    for (int c = 0; c < JColumns; ++c)
        rows_[c] << row[c];
}

void ACCT_rjz_wb::readJournalRows()
{
    // A missing date leaves the journal with its opening row alone.
    if (!StartDate.isValid() || !EndDate.isValid())
        return;
    const QString filter = lineFilter();
    const books::AmountRange range = books::AmountRange::Typed(StartJe, EndJe);
    const int sign = jd_ == QStringLiteral("借") ? 1 : (jd_ == QStringLiteral("贷") ? -1 : 0);
    // True when no line has been added since the opening row or the last month total, which
    // prevents an empty or a doubled month total.
    auto lastIsTotalOrOpening = [this] {
        const QString& last = rows_[JSummary].back();
        return RowCount() == 1 || last == QStringLiteral("本期合计");
    };
    QDate blockStart = StartDate;
    bool any = false;
    // One query per day, so that sorting and the day total work on that day's lines alone.
    for (QDate d = StartDate; d <= EndDate; d = d.addDays(1)) {
        const QString day = filter + journalDays(d, d);
        struct Line {
            double number, cash;
            QStringList cells;
        };
        std::vector<Line> lines;
        for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT fgroup, fnum, fexp, FsettleCode, FsettleNo, "
                                                            "FfcyamtBorrow, FfcyamtLend, FexchRate, Fdebit, Fcredit, Fcash "
                                                            "FROM xpzk WHERE ")
                                             + day);
             !rs->eof(); rs->moveNext()) {
            using books::variants::cents;
            using books::variants::text;
            if (!range.Holds(cents(rs->field(8)), cents(rs->field(9))))
                continue;
            QStringList cells(JColumns);
            cells[JMonth] = QString::number(d.month());
            cells[JDay] = QString::number(d.day());
            cells[JWord] = text(rs->field(0));
            cells[JNumber] = text(rs->field(1));
            cells[JSummary] = text(rs->field(2));
            cells[JSettle] = text(rs->field(3));
            cells[JCheque] = text(rs->field(4));
            cells[JFcyDebit] = QString::number(cents(rs->field(5)));
            cells[JFcyCredit] = QString::number(cents(rs->field(6)));
            cells[JRate] = text(rs->field(7));
            cells[JDebit] = QString::number(cents(rs->field(8)));
            cells[JCredit] = QString::number(cents(rs->field(9)));
            // The voucher number is compared as a number, so 9 comes before 10, which text order
            // would reverse.
            lines.push_back({vb::Val(cells[JNumber]), vb::Val(rs->field(10)), cells});
        }
        // Lines with equal voucher numbers follow Fcash; if that ties too, the stable sort keeps
        // them as the query returned them.
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            return a.number != b.number ? a.number < b.number : a.cash < b.cash;
        });
        for (Line& line : lines) {
            QStringList& cells = line.cells;
            cells[JFcyDirection] = cells[JDirection] = jd_;
            // Continues from the last row, whether it is a line, a total or the opening: totals
            // repeat the balance, so the chain holds across days. On a 借 account, 100000 followed
            // by a debit of 2500 gives 102500.
            cells[JBalance] = QString::number(journalCents(rows_[JBalance].back()) + sign * (journalCents(cells[JDebit]) - journalCents(cells[JCredit])));
            cells[JFcyBalance] = QString::number(journalCents(rows_[JFcyBalance].back())
                                                 + sign * (journalCents(cells[JFcyDebit]) - journalCents(cells[JFcyCredit])));
            for (int c = 0; c < JColumns; ++c)
                rows_[c] << cells[c];
        }
        if (!lines.empty()) {
            any = true;
            // Sums the day by a second query under the same filter and amount range, so the total
            // agrees with the lines listed.
            appendTotal(QStringLiteral("本日合计"), sumLines(day));
        }
        const QDate next = d.addDays(1);
        // From 10 January to 20 February, 31 January writes the total for 10 to 31 January and
        // moves blockStart to 1 February; the rest is totalled after the loop. A month without
        // lines leaves blockStart where it was, which adds nothing to the next total. No total is
        // written here on 31 December.
        if (next.month() != d.month() && next.year() == d.year() && !lastIsTotalOrOpening()) {
            appendTotal(QStringLiteral("本期合计"), sumLines(filter + journalDays(blockStart, d)));
            blockStart = next;
        }
    }
    // When no line was listed, no totals are written either.
    if (!any)
        return;
    // Writes the month total still pending. If the end date was itself a month end, the loop has
    // already written it and this is skipped.
    if (!lastIsTotalOrOpening())
        appendTotal(QStringLiteral("本期合计"), sumLines(filter + journalDays(blockStart, EndDate)));
    // Unlike the standard journal's, the grand total holds every line of the currency up to the end
    // date: with a range that starts after 1 January, also the year's movement before it.
    appendTotal(QStringLiteral("合计"), sumLines(filter + QStringLiteral(" AND Fdate < ") + journalDate(EndDate.addDays(1))));
}

void ACCT_rjz_wb::callLoader(books::BookPrinter& printer)
{
    const auto& a = rows_;
    // Passes the sixteen columns in JournalColumn order; a change to the enum has to be matched
    // here.
    printer.def->ReadDataforJournalForeign(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11],
                                           a[12], a[13], a[14], a[15]);
}

void ACCT_rjz_wb::setPrinterExtras(books::BookPrinter& printer)
{
    // Both names come from the page, where readFixedData put them.
    printer.def->OriginalCurrency = XAccount1->ForeignMoney();
    printer.def->StandardCurrency = XAccount1->StanderMoney();
}

std::vector<books::ExportColumn> ACCT_rjz_wb::exportColumns() const
{
    std::vector<books::ExportColumn> out{{QStringLiteral("日期"), {JMonth, JDay}},  {QStringLiteral("凭证字"), {JWord}},
                                         {QStringLiteral("凭证号"), {JNumber}},      {QStringLiteral("摘要"), {JSummary}},
                                         {QStringLiteral("结算方式"), {JSettle}},    {QStringLiteral("支票号码"), {JCheque}}};
    // The same helper lays out both currency groups, told apart by their starting column, with the
    // rate between them.
    for (const books::ExportColumn& c : books::variants::CurrencyFields(VOriginal, JFcyDebit))
        out.push_back(c);
    out.push_back({QStringLiteral("汇率"), {JRate}});
    const QString standard = books::variants::StandardFieldCurrency(standardName_, VOriginal);
    for (const books::ExportColumn& c : books::variants::CurrencyFields(standard, JDebit))
        out.push_back(c);
    return out;
}
