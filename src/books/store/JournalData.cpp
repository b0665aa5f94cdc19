/*
 * Builds a journal column by column from the voucher lines of xpzk and the account's record in
 * qpyeyjlj. ReadJournal makes the opening row first, which also yields the direction, then reads
 * the filtered, sorted lines and feeds them to JournalBuilder. The builder keeps no balance of its
 * own: a new row works from the last cell of the balance column, so the opening row has to go in
 * first and the lines in date order. Sums for the day, the month block and the whole journal run
 * side by side; a day is closed before its month, and finish comes last.
 */
#include "books/store/JournalData.h"

#include "books/store/BookCells.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "platform/vb/vbValExact.h"

#include <QDateTime>
#include <algorithm>
#include <optional>
#include <tuple>

namespace books {

namespace {


struct JournalLine {
    QDate day;
    double number = 0;
    double lineNo = 0;
    QString word, numberText, summary, settle, cheque;
    std::optional<qint64> debit, credit;
};

QString journalDayLiteral(const QDate& day) { return u'#' + day.toString(QStringLiteral("yyyy-MM-dd")) + u'#'; }

// An account with sub-accounts of any kind journals the lines of its whole subtree.
QString journalAccountMatch(const QString& code)
{
    return mAccount::HasSubAccounts(code) ? mAccount::CodePrefixFilter(QStringLiteral("Facctid1"), code)
                                          : QStringLiteral("Facctid1 = ") + mdlDAO::QuoteSql(code);
}

// The balance grows on the account's own side: from 10000, a debit of 2500 and a credit of 500
// give 12000 for a debit account and 8000 for a credit one. With another or an empty direction the
// cell stays blank.
QString journalBalanceAfter(const QString& direction, const QString& before, qint64 debit, qint64 credit)
{
    if (direction == kDebitDirection)
        return QString::number(cellCents(before) + debit - credit);
    if (direction == kCreditDirection)
        return QString::number(cellCents(before) - debit + credit);
    return QString();
}


class JournalBuilder {
public:
    JournalBuilder(const QString& direction) : direction_(direction), rows_(11) {}

    std::vector<QStringList>& rows() { return rows_; }
    // One cell goes to each of the 11 columns, which keeps them equally long; a short row is
    // padded, as value() gives an empty string past its end.
    void add(const QStringList& values)
    {
        for (int c = 0; c < 11; ++c)
            rows_[c] << values.value(c);
    }
    // Needs at least one row, as back() on an empty list is undefined.
    QString lastBalance() const { return rows_[jcBalance].back(); }

    void addLine(const JournalLine& line)
    {
        const qint64 d = line.debit.value_or(0), c = line.credit.value_or(0);
        add({QString::number(line.day.month()), QString::number(line.day.day()), line.word, line.numberText,
             line.summary, line.settle, line.cheque, centsCell(line.debit), centsCell(line.credit), direction_,
             journalBalanceAfter(direction_, lastBalance(), d, c)});
        for (qint64* sum : {&dayDebit_, &blockDebit_, &allDebit_})
            *sum += d;
        for (qint64* sum : {&dayCredit_, &blockCredit_, &allCredit_})
            *sum += c;
        lastDay_ = line.day;
        any_ = true;
    }
    // Clears the month flag, so closeMonthBefore must follow this call, not come before it.
    void closeDay()
    {
        total(QStringLiteral("本日合计"), dayDebit_, dayCredit_);
        dayDebit_ = dayCredit_ = 0;
        lastIsMonthTotal_ = false;
    }
    // The month total at the end of the last day's month, when that end lies before the day given.
    void closeMonthBefore(const QDate& until)
    {
        if (!any_ || lastIsMonthTotal_)
            return;
        // With a last line on 10 January, a next day of 20 January closes nothing, while 2
        // February closes January, as the 31st lies before it. December is passed over here and
        // left to finish.
        const QDate monthEnd(lastDay_.year(), lastDay_.month(), lastDay_.daysInMonth());
        const bool yearEnd = lastDay_.month() == 12;
        if (monthEnd < until && !yearEnd)
            closeMonth();
    }
    void finish()
    {
        if (!any_)
            return;
        // Covers a last month that the end date cuts short, and December; a month already totalled
        // isn't totalled twice.
        if (!lastIsMonthTotal_)
            closeMonth();
        total(QStringLiteral("合计"), allDebit_, allCredit_);
    }

private:
    void closeMonth()
    {
        total(QStringLiteral("本期合计"), blockDebit_, blockCredit_);
        blockDebit_ = blockCredit_ = 0;
        lastIsMonthTotal_ = true;
    }
    void total(const QString& caption, qint64 debit, qint64 credit)
    {
        // Repeats the balance unchanged, so the line after a total row can carry on from it.
        add({QString(), QString(), QString(), QString(), caption, QString(), QString(), QString::number(debit),
             QString::number(credit), direction_, lastBalance()});
    }

    QString direction_;
    std::vector<QStringList> rows_;
    qint64 dayDebit_ = 0, dayCredit_ = 0, blockDebit_ = 0, blockCredit_ = 0, allDebit_ = 0, allCredit_ = 0;
    QDate lastDay_;
    bool any_ = false;
    bool lastIsMonthTotal_ = false;
};

QStringList journalOpeningRow(const JournalSelection& sel, const QString& match, QString& fullName, QString& direction)
{
    const int m = sel.StartDate.month();
    const auto info = Factory::NewBaseInfo();
    QString caption = QStringLiteral("昨日余额");
    if (m > 1 && m != info->getPeriodMonthStart() && !info->IsReckoning(m - 1))
        caption = QStringLiteral("昨日余额(未结帐)");
    // A start in March reads the columns numbered 2, one in January those numbered 13.
    const QString p = QString::number(m <= 1 ? 13 : m - 1);

    // The chart's figure stands at the month before, so the start month's lines dated before the
    // first day have to be added to it. A sum without grouping yields one row even when no line
    // matches, hence no eof test.
    auto sums = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT Sum(Val(IIf(IsNull(Fdebit),0,Fdebit))), Sum(Val(IIf(IsNull(Fcredit),0,Fcredit))) FROM "
                       "xpzk WHERE %1 AND Fdate < %2 AND Val(Ue) = %3")
            .arg(match, journalDayLiteral(sel.StartDate), QString::number(m)));
    const qint64 debitBefore = vb::ValCents(sums->field(0)).cents();
    const qint64 creditBefore = vb::ValCents(sums->field(1)).cents();

    QStringList row(11);
    row[jcSummary] = caption;
    auto chart = mdlDAO::OpenRecordset(QStringLiteral("SELECT [z%1], [Fdebit%1], [Fcredit%1], Jd FROM qpyeyjlj WHERE "
                                                      "Facctid = %2")
                                           .arg(p, mdlDAO::QuoteSql(sel.Facctid)));
    // Without a chart record only the caption is set, and direction stays empty, which blanks the
    // running balances too.
    if (chart->eof())
        return row;
    row[jcDebit] = centsCell(storedCents(chart->field(1)));
    row[jcCredit] = centsCell(storedCents(chart->field(2)));
    ACCT_Pub::GetAccountFullName(sel.Facctid, fullName);
    direction = storedText(chart->field(3));
    const qint64 balance = storedCents(chart->field(0)).value_or(0);
    if (direction == kDebitDirection)
        row[jcBalance] = QString::number(balance + debitBefore - creditBefore);
    else if (direction == kCreditDirection)
        row[jcBalance] = QString::number(balance - debitBefore + creditBefore);
    if (cellCents(row[jcBalance]) != 0)
        row[jcDirection] = direction;
    return row;
}

std::vector<JournalLine> readJournalLines(const JournalSelection& sel, const QString& match, const QString& stdMoneyCode)
{
    // The end day is taken whole, times included, by asking for dates before the day after it.
    QString sql = QStringLiteral("SELECT Fdate, fgroup, fnum, Fcash, fexp, FsettleCode, FsettleNo, Fdebit, Fcredit FROM "
                                 "xpzk WHERE %1 AND Fdate >= %2 AND Fdate < %3")
                      .arg(match, journalDayLiteral(sel.StartDate), journalDayLiteral(sel.EndDate.addDays(1)));
    if (sel.MoneyKind != QStringLiteral("(所有币别)"))
        sql += QStringLiteral(" AND FcyId = ") + mdlDAO::QuoteSql(stdMoneyCode);
    const AmountRange range = AmountRange::Typed(sel.StartJe, sel.EndJe);
    std::vector<JournalLine> lines;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        JournalLine line;
        line.day = rs->field(0).toDateTime().date();
        line.word = storedText(rs->field(1));
        line.numberText = storedText(rs->field(2));
        line.number = vb::Val(rs->field(2));
        line.lineNo = vb::Val(rs->field(3));
        line.summary = storedText(rs->field(4));
        line.settle = storedText(rs->field(5));
        line.cheque = storedText(rs->field(6));
        line.debit = storedCents(rs->field(7));
        line.credit = storedCents(rs->field(8));
        // Lines outside the range never reach the builder, so the balance and the totals leave
        // them out as well.
        if (range.Holds(line.debit.value_or(0), line.credit.value_or(0)))
            lines.push_back(std::move(line));
    }
    // A day's lines by voucher number, then line number, whatever their word.
    std::stable_sort(lines.begin(), lines.end(), [](const JournalLine& a, const JournalLine& b) {
        // Numbers compare as values, so voucher 9 comes before 10.
        return std::tie(a.day, a.number, a.lineNo) < std::tie(b.day, b.number, b.lineNo);
    });
    return lines;
}

} // namespace

AmountRange AmountRange::Typed(const QString& low, const QString& high)
{
    return {vb::ValCents(low).cents(), vb::ValCents(high).cents()};
}

bool AmountRange::Holds(qint64 debit, qint64 credit) const
{
    const qint64 amount = debit + credit;
    // With low 10000 and high 0, a line of 15000 holds and one of 9999 doesn't.
    return (low == 0 || amount >= low) && (high == 0 || amount <= high);
}

std::vector<QStringList> ReadJournal(const JournalSelection& sel, QString& fullName, QString& direction)
{
    fullName.clear();
    direction.clear();
    const QString match = journalAccountMatch(sel.Facctid);
    // Must run before the builder is made, since it fills in direction.
    const QStringList opening = journalOpeningRow(sel, match, fullName, direction);
    JournalBuilder journal(direction);
    journal.add(opening);
    if (!sel.StartDate.isValid() || !sel.EndDate.isValid() || sel.StartDate > sel.EndDate)
        return std::move(journal.rows());
    const std::vector<JournalLine> lines = readJournalLines(sel, match, Factory::NewBaseInfo()->StdMoneyCode());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || lines[i].day != lines[i - 1].day) {
            if (i > 0)
                journal.closeDay();
            journal.closeMonthBefore(lines[i].day);
        }
        journal.addLine(lines[i]);
    }
    if (!lines.empty())
        journal.closeDay();
    // Passing the day after the end date lets a month that ends exactly on that date close.
    journal.closeMonthBefore(sel.EndDate.addDays(1));
    journal.finish();
    return std::move(journal.rows());
}

} // namespace books
