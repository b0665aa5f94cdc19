/*
 * Builds a list of accounts and, for one account at a time, seven page columns that condense its
 * voucher lines into one row per month and voucher word, or per month and fascicule.
 * ReadBookHeader must run first, because the chart query and the account filter use the column
 * names and level length it sets, and ReadVoucherWords must run before ReadAccount, because the
 * rows are built word by word. Listing accounts loads the chart; ReadAccount then takes the
 * opening from it, gathers the lines from a preload or the database, and runs the balance down the
 * rows. Chart rows and lines belong to an account by code prefix.
 */
#include "books/store/GeneralLedgerData.h"

#include "books/store/OpeningCaption.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "platform/vb/vbValExact.h"

#include <algorithm>

namespace books {

namespace {

const QString kDebitSide = QStringLiteral("借");
const QString kCreditSide = QStringLiteral("贷");

// Keeps a null apart from a stored zero: openingRow prints the first as a blank cell and the
// second as 0.
std::optional<qint64> centsOf(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid())
        return std::nullopt;
    return vb::ValCents(stored).cents();
}

QString text(const QVariant& v) { return vb::CStr(vb::Nz(v, QString())); }

// The year-to-date amount the book held before its start month, in cents.
qint64 amountBeforeStart(const QString& side, const QString& code)
{
    return cellCents(mAccount::GetAmountMovement(side, code, mAccount::GetMonthBeforeStart()));
}

QString codePart(const QString& code)
{
    // The level test in listAccounts measures this part alone, so 1001-05 counts as four
    // characters, the same as 1001.
    const int dash = static_cast<int>(code.indexOf(u'-'));
    return dash < 0 ? code : code.left(dash);
}

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Whether any of the sorted upper-case codes begins with the key.
bool anyBeginsWith(const QStringList& sorted, const QString& key)
{
    // Codes sharing a prefix sort together, starting at the first code not less than the prefix,
    // so testing that one entry is enough. With 1001, 100201 and 1003, the key 1002 lands on
    // 100201 and matches.
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
    return it != sorted.end() && it->startsWith(key);
}

QStringList sortedUpperColumn(const QString& sql)
{
    QStringList out;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        out << text(rs->field(0)).toUpper();
    // anyBeginsWith searches by halves and needs this order; the codes are put in upper case first
    // so that they compare with the chart's keys.
    out.sort();
    return out;
}

} // namespace

void GeneralLedgerData::ReadVoucherWords()
{
    // The order in which the words are read here is the order of their rows within a month.
    words_.clear();
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Lb FROM m4box")); !rs->eof(); rs->moveNext())
        words_ << text(rs->field(0));
}

void GeneralLedgerData::ReadBookHeader()
{
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    stdMoneyCode_ = info->StdMoneyCode();
    // A level outside the chart's levels lists what the nearest level would.
    const int level = std::clamp(sel_.Kmjb, 1, std::max(1, info->AcctLevels()));
    // Longest code part, in characters, that listAccounts lets through. The inner max above keeps
    // the upper bound of the clamp from falling below its lower bound.
    levelLength_ = info->getAcctLevelLenTotal(level);
    if (sel_.StartKjqj <= 1) {
        openingColumns_[0] = QStringLiteral("Z13");
        openingColumns_[1] = QStringLiteral("Fdebit13");
        openingColumns_[2] = QStringLiteral("Fcredit13");
    } else {
        // The opening is the state at the end of the preceding month: a start month of 4 reads Z3,
        // Fdebit3 and Fcredit3.
        const QString before = QString::number(sel_.StartKjqj - 1);
        openingColumns_[0] = QStringLiteral("Z") + before;
        openingColumns_[1] = QStringLiteral("Fdebit") + before;
        openingColumns_[2] = QStringLiteral("Fcredit") + before;
    }
}

void GeneralLedgerData::readChart()
{
    chart_.clear();
    chartIndex_.clear();
    hasChildren_.clear();
    // The opening columns are chosen by the start month, so a chart read for one start month does
    // not serve another.
    const QString sql = QStringLiteral("SELECT Facctid, Kmbj, Bbhs, Jd, Sjkm, [%1], [%2], [%3] FROM qpyeyjlj "
                                       "WHERE NOT IsNull(Facctid)")
                            .arg(openingColumns_[0], openingColumns_[1], openingColumns_[2]);
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        ChartRow row;
        row.code = text(rs->field(0));
        row.key = row.code.toUpper();
        row.kmbj = text(rs->field(1));
        row.bbhs = text(rs->field(2));
        row.jd = text(rs->field(3));
        row.sjkm = text(rs->field(4));
        row.opening = centsOf(rs->field(5));
        row.openingDebit = centsOf(rs->field(6));
        row.openingCredit = centsOf(rs->field(7));
        // Marks the parent named by this row. openingRow passes over marked accounts so that it
        // adds up the lowest level alone.
        if (!row.sjkm.isEmpty())
            hasChildren_.insert(row.sjkm.toUpper(), true);
        chart_.push_back(std::move(row));
    }
    // chartRange relies on this order, and the positions stored in chartIndex_ below are valid
    // only once the rows have stopped moving.
    std::stable_sort(chart_.begin(), chart_.end(), [](const ChartRow& a, const ChartRow& b) { return a.key < b.key; });
    for (int i = 0; i < static_cast<int>(chart_.size()); ++i)
        chartIndex_.insert(chart_[i].key, i);
}

// Returns a half-open range holding the account itself and the codes that extend it: 1001 covers
// 1001, 1001-05 and 100101 and stops before 1002. Both ends are equal when nothing matches.
std::pair<size_t, size_t> GeneralLedgerData::chartRange(const QString& code) const
{
    const QString key = code.toUpper();
    auto from = std::lower_bound(chart_.begin(), chart_.end(), key,
                                 [](const ChartRow& row, const QString& k) { return row.key < k; });
    auto to = from;
    while (to != chart_.end() && to->key.startsWith(key))
        ++to;
    return {static_cast<size_t>(from - chart_.begin()), static_cast<size_t>(to - chart_.begin())};
}

// There is no lower month bound, so an account whose lines all fall before the start month is
// still listed.
QStringList GeneralLedgerData::usedCodes() const
{
    return sortedUpperColumn(
        QStringLiteral("SELECT DISTINCT facctid1 FROM xpzk WHERE Val(ue) <= %1").arg(sel_.EndKjqj));
}

// The codes of lines that lie in a fascicule of the range: the fascicule's word and a number inside
// its bounds; the line's month is not compared with the fascicule's.
QStringList GeneralLedgerData::sectionCodes() const
{
    // The first arg call fills both places marked %1 with the end month, and the second fills %2
    // with the start month; swapping them would turn the range round.
    return sortedUpperColumn(
        QStringLiteral("SELECT DISTINCT x.facctid1 FROM xpzk AS x WHERE Val(x.ue) <= %1 AND EXISTS (SELECT 1 FROM pzfc "
                       "AS f WHERE Val(f.Ue) BETWEEN %2 AND %1 AND Nz(f.Pzlb, '') <> '' AND f.Pzlb = x.fgroup AND "
                       "Val(x.fnum) BETWEEN Val(f.Pzqsh) AND Val(f.Pzzzh))")
            .arg(sel_.EndKjqj)
            .arg(sel_.StartKjqj));
}

QStringList GeneralLedgerData::listAccounts(const QStringList& tested)
{
    readChart();
    const QString startKey = sel_.StartFacctid.toUpper();
    const QString endKey = sel_.EndFacctid.toUpper();
    QStringList out;
    for (const ChartRow& row : chart_) {
        // The prefix test takes in the accounts below the end code, which sort after it: with an
        // end of 1002, 100201 fails the comparison but is still listed.
        const bool inRange = (row.key >= startKey && row.key <= endKey) || row.key.startsWith(endKey);
        if (!inRange || codePart(row.code).size() > levelLength_)
            continue;
        if (!sel_.IsIncludeFzhs && !row.kmbj.isEmpty())
            continue;
        // A null opening counts as zero here, so such an account needs lines to be listed.
        const bool hasOpening = row.opening.value_or(0) != 0;
        if (allCurrencies()) {
            if (hasOpening || anyBeginsWith(tested, row.key))
                out << row.code;
            continue;
        }
        // For a single currency the account must have, at or below it, at least one chart row
        // whose Bbhs is "no", and then either an opening or use.
        const auto [from, to] = chartRange(row.code);
        bool anyStandard = false;
        bool used = false;
        for (size_t i = from; i < to; ++i) {
            if (!sameText(chart_[i].bbhs, QStringLiteral("no")))
                continue;
            anyStandard = true;
            // By section, a tested code anywhere under the listed account counts as use. Otherwise
            // it must lie under the "no" row itself, so lines under a sibling row with another
            // Bbhs do not bring the account in.
            used = used || (sel_.IsShowBySection ? anyBeginsWith(tested, row.key) : anyBeginsWith(tested, chart_[i].key));
        }
        if (anyStandard && (hasOpening || used))
            out << row.code;
    }
    return out;
}

QStringList GeneralLedgerData::BuildAccountList() { return listAccounts(usedCodes()); }

QStringList GeneralLedgerData::BuildAccountListBySection()
{
    // listAccounts does not look at the fascicules; they are loaded here for the rowsBySection
    // calls that follow through ReadAccount.
    readFascicules();
    return listAccounts(sectionCodes());
}

void GeneralLedgerData::readFascicules()
{
    fascicules_.clear();
    const QString sql = QStringLiteral("SELECT Ue, Pzlb, Pzcs, Pzqsh, Pzzzh FROM pzfc WHERE Val(Ue) BETWEEN %1 AND %2 "
                                       "AND Nz(Pzlb, '') <> ''")
                            .arg(sel_.StartKjqj)
                            .arg(sel_.EndKjqj);
    // The bounds stay as text because the summary caption prints them as stored; rowsBySection
    // converts them to numbers for comparing.
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext())
        fascicules_.push_back({static_cast<int>(vb::Val(rs->field(0))), text(rs->field(1)), vb::Val(rs->field(2)),
                               text(rs->field(3)), text(rs->field(4))});
    // Fascicules of the same month and word appear on the page in this order, and equal order
    // values keep the order they were read in.
    std::stable_sort(fascicules_.begin(), fascicules_.end(),
                     [](const Fascicule& a, const Fascicule& b) { return a.order < b.order; });
}

// Fields are taken by position, so the queries in PreloadLines and linesOf must select the same
// eight columns in the same order.
std::vector<GeneralLedgerData::Line> GeneralLedgerData::readLines(const QString& sql)
{
    std::vector<Line> lines;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        Line line;
        line.key = text(rs->field(0)).toUpper();
        line.month = static_cast<int>(vb::Val(rs->field(1)));
        line.word = text(rs->field(2));
        line.number = text(rs->field(3));
        // Sorting and range tests use the numeric value, since as text 10 would come before 9; the
        // text is kept for the caption.
        line.numberValue = vb::Val(line.number);
        line.date = rs->field(4).toDateTime();
        line.debit = centsOf(rs->field(5)).value_or(0);
        line.credit = centsOf(rs->field(6)).value_or(0);
        line.currency = text(rs->field(7));
        lines.push_back(std::move(line));
    }
    return lines;
}

// Reads the lines of all accounts once, so that linesOf can search memory instead of running a
// query per account. The copy does not follow later changes to the table; it stays until the next
// call or ForgetLines.
void GeneralLedgerData::PreloadLines()
{
    std::vector<Line> lines = readLines(
        QStringLiteral("SELECT facctid1, ue, fgroup, fnum, fdate, fdebit, fcredit, fcyid FROM xpzk WHERE Val(ue) <= %1")
            .arg(sel_.EndKjqj));
    // Lines of one account and its sub-accounts become neighbours, which the search in linesOf
    // depends on. Currency is not filtered yet; linesOf does that.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.key < b.key; });
    preloaded_ = std::move(lines);
}

void GeneralLedgerData::ForgetLines() { preloaded_.reset(); }

std::vector<GeneralLedgerData::Line> GeneralLedgerData::linesOf(const QString& code) const
{
    std::vector<Line> lines;
    // A preload that found no lines still counts as a preload and gives an empty result without a
    // query.
    if (preloaded_) {
        const QString key = code.toUpper();
        auto it = std::lower_bound(preloaded_->begin(), preloaded_->end(), key,
                                   [](const Line& line, const QString& k) { return line.key < k; });
        for (; it != preloaded_->end() && it->key.startsWith(key); ++it)
            lines.push_back(*it);
    } else {
        // Both values go in through one arg call, so a percent sign with a digit inside the filter
        // text is not taken for a place marker.
        lines = readLines(QStringLiteral("SELECT facctid1, ue, fgroup, fnum, fdate, fdebit, fcredit, fcyid FROM xpzk "
                                         "WHERE %1 AND Val(ue) <= %2")
                              .arg(mAccount::CodePrefixFilter(QStringLiteral("facctid1"), code), QString::number(sel_.EndKjqj)));
    }
    // Applied after either source, so preloaded and queried lines pass the same currency test.
    if (!allCurrencies())
        std::erase_if(lines, [this](const Line& line) { return !sameText(line.currency, stdMoneyCode_); });
    return lines;
}

// Also sets balance, the figure from which ReadAccount runs on. The debit and credit cells come
// from the account's own row in both currency modes, and the direction is blank when the balance
// is zero.
QStringList GeneralLedgerData::openingRow(const ChartRow& account, qint64& balance) const
{
    auto cents = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); };
    QString balanceText;
    if (allCurrencies()) {
        balance = account.opening.value_or(0);
        balanceText = cents(account.opening);
    } else {
        balance = 0;
        const bool sided = account.jd == kDebitSide || account.jd == kCreditSide;
        const auto [from, to] = chartRange(account.code);
        for (size_t i = from; sided && i < to; ++i) {
            const ChartRow& row = chart_[i];
            // Parents are left out because their sub-accounts are in the same range and would be
            // counted twice.
            if (hasChildren_.contains(row.key) || !sameText(row.bbhs, QStringLiteral("no")) || !row.opening)
                continue;
            // A sub-account on the opposite side is subtracted: under a 借 account, 50000 on 借 and
            // 20000 on 贷 give 30000 cents.
            balance += row.jd == account.jd ? *row.opening : -*row.opening;
        }
        balanceText = QString::number(balance);
    }
    return {QString(), QString(), UIAccount::GetOpeningCaption(sel_.StartKjqj), cents(account.openingDebit),
            cents(account.openingCredit), balance != 0 ? account.jd : QString(), balanceText};
}

// The group must not be empty and must already be sorted by number, since the row's date is that
// of the last line. Word 收 with bounds 3 and 9 gives 依收(3-9)号.
GeneralLedgerData::Row GeneralLedgerData::summaryRow(const std::vector<const Line*>& lines, const QString& word,
                                                      const QString& first, const QString& last) const
{
    Row row;
    const QDateTime& date = lines.back()->date;
    row.month = date.isValid() ? QString::number(date.date().month()) : QString();
    row.day = date.isValid() ? QString::number(date.date().day()) : QString();
    row.summary = QStringLiteral("依") + word + u'(' + first + u'-' + last + QStringLiteral(")号");
    for (const Line* line : lines) {
        row.debit += line->debit;
        row.credit += line->credit;
    }
    return row;
}

std::vector<GeneralLedgerData::Row> GeneralLedgerData::rowsByWord(const std::vector<Line>& lines,
                                                                 const QString& code) const
{
    const qint64 beforeDebit = amountBeforeStart(QStringLiteral("借方"), code);
    const qint64 beforeCredit = amountBeforeStart(QStringLiteral("贷方"), code);
    std::vector<Row> rows;
    for (int m = sel_.StartKjqj; m <= sel_.EndKjqj; ++m) {
        bool produced = false;
        for (const QString& word : words_) {
            std::vector<const Line*> group;
            for (const Line& line : lines)
                if (line.month == m && sameText(line.word, word))
                    group.push_back(&line);
            // Also guards the front and back calls below, which need at least one line.
            if (group.empty())
                continue;
            std::stable_sort(group.begin(), group.end(),
                             [](const Line* a, const Line* b) { return a->numberValue < b->numberValue; });
            rows.push_back(summaryRow(group, word, group.front()->number, group.back()->number));
            produced = true;
        }
        // A month without word rows gets no totals either, but its lines still enter the year to
        // date of later months.
        if (!produced)
            continue;
        Row total{QString(), QString(), QStringLiteral("本期合计"), 0, 0, true};
        // Starts from the amounts before the book's start month and adds the lines up to month m,
        // including months before the selection. With 10000 before, 5000 in month 1 and 2000 in
        // month 3, a page starting at 3 shows a total of 2000 and a year to date of 17000.
        Row ytd{QString(), QString(), QStringLiteral("本年累计"), beforeDebit, beforeCredit, true};
        for (const Line& line : lines) {
            if (line.month == m) {
                total.debit += line.debit;
                total.credit += line.credit;
            }
            if (line.month <= m) {
                ytd.debit += line.debit;
                ytd.credit += line.credit;
            }
        }
        rows.push_back(total);
        rows.push_back(ytd);
    }
    return rows;
}

std::vector<GeneralLedgerData::Row> GeneralLedgerData::rowsBySection(const std::vector<Line>& lines,
                                                                    const QString& code) const
{
    // Unlike rowsByWord, the year to date is carried along from month to month here, so that it
    // grows by what the fascicule rows show.
    qint64 ytdDebit = amountBeforeStart(QStringLiteral("借方"), code);
    qint64 ytdCredit = amountBeforeStart(QStringLiteral("贷方"), code);
    // Lines in no fascicule count before the range and not within it.
    for (const Line& line : lines)
        if (line.month < sel_.StartKjqj) {
            ytdDebit += line.debit;
            ytdCredit += line.credit;
        }
    std::vector<Row> rows;
    for (int m = sel_.StartKjqj; m <= sel_.EndKjqj; ++m) {
        Row total{QString(), QString(), QStringLiteral("本期合计"), 0, 0, true};
        bool produced = false;
        for (const QString& word : words_) {
            for (const Fascicule& f : fascicules_) {
                // The fascicule's month must match here, and below the line's month too, which is
                // stricter than the test in sectionCodes; a listed account can therefore have no
                // fascicule rows.
                if (f.month != m || !sameText(f.word, word))
                    continue;
                const double low = vb::Val(f.first), high = vb::Val(f.last);
                std::vector<const Line*> group;
                for (const Line& line : lines)
                    if (line.month == m && sameText(line.word, word) && line.numberValue >= low
                        && line.numberValue <= high)
                        group.push_back(&line);
                if (group.empty())
                    continue;
                std::stable_sort(group.begin(), group.end(),
                                 [](const Line* a, const Line* b) { return a->numberValue < b->numberValue; });
                rows.push_back(summaryRow(group, word, f.first, f.last));
                total.debit += rows.back().debit;
                total.credit += rows.back().credit;
                produced = true;
            }
        }
        ytdDebit += total.debit;
        ytdCredit += total.credit;
        if (!produced)
            continue;
        rows.push_back(total);
        rows.push_back(Row{QString(), QString(), QStringLiteral("本年累计"), ytdDebit, ytdCredit, true});
    }
    return rows;
}

// Returns seven lists, one per column, all of the same length. For a code not in the chart they
// are empty, and fullName and direction keep what the caller had in them.
LedgerRows GeneralLedgerData::ReadAccount(const QString& code, QString& fullName, QString& direction)
{
    // Covers a caller that did not build an account list first; the column names from
    // ReadBookHeader must already be set.
    if (chart_.empty())
        readChart();
    if (sel_.IsShowBySection && fascicules_.empty())
        readFascicules();
    LedgerRows columns(7);
    const auto found = chartIndex_.constFind(code.toUpper());
    if (found == chartIndex_.constEnd())
        return columns;
    const ChartRow& account = chart_[*found];
    fullName = ACCT_Pub::GetAccountFullNameText(account.code);
    direction = account.jd;

    qint64 balance = 0;
    const QStringList opening = openingRow(account, balance);
    for (int c = 0; c < 7; ++c)
        columns[c] << opening[c];

    const std::vector<Line> lines = linesOf(account.code);
    const std::vector<Row> rows = sel_.IsShowBySection ? rowsBySection(lines, account.code) : rowsByWord(lines, account.code);
    const bool sided = direction == kDebitSide || direction == kCreditSide;
    for (const Row& row : rows) {
        // Total rows repeat amounts already counted, so they leave the balance alone and show the
        // latest one. From an opening of 10000, a row with debit 3000 and credit 500 gives 12500
        // on a 借 account and 7500 on a 贷 account.
        if (!row.total)
            balance += direction == kDebitSide ? row.debit - row.credit : row.credit - row.debit;
        // The direction stays the account's own even if the balance turns negative; an account
        // with neither side gets a blank balance cell.
        const QStringList cells{row.month, row.day, row.summary, QString::number(row.debit), QString::number(row.credit),
                                direction, sided ? QString::number(balance) : QString()};
        for (int c = 0; c < 7; ++c)
            columns[c] << cells[c];
    }
    return columns;
}

} // namespace books
