#include "books/store/DetailLedgerData.h"

#include "books/store/BookCells.h"
#include "books/store/LineTexts.h"
#include "books/store/OpeningCaption.h"
#include "core/UIBasic.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/jet/MemoryRelease.h"
#include "platform/jet/SqliteValues.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"
#include "platform/vb/vbValExact.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <utility>
#include <cmath>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace books {

namespace {


// The year-to-date amount the book held before its start month, in cents.
qint64 detailAmountBeforeStart(const QString& side, const QString& code)
{
    return cellCents(mAccount::GetAmountMovement(side, code, mAccount::GetMonthBeforeStart()));
}

// The side a balance runs on: 1 for a debit account, -1 for a credit one, 0 for a direction that is neither.
int detailSide(const QString& direction)
{
    return direction == kDebitDirection ? 1 : direction == kCreditDirection ? -1 : 0;
}

// The balance after a line on an account of the side; none on an account of neither side.
std::optional<qint64> detailRunOn(int side, qint64 balance, qint64 debit, qint64 credit)
{
    if (side == 0)
        return std::nullopt;
    return side > 0 ? balance + debit - credit : balance - debit + credit;
}

// Month and day numbers as cell texts, made once and shared: a large account has a row per line.
QString smallNumberText(int n)
{
    static const std::array<QString, 32> texts = [] {
        std::array<QString, 32> t;
        for (int i = 0; i < 32; ++i)
            t[i] = QString::number(i);
        return t;
    }();
    return n >= 0 && n < 32 ? texts[n] : QString::number(n);
}

// A voucher line as the ledger shows it, read before the rows are made; its texts by their numbers.
struct DetailLine {
    int month = 0;
    int shownMonth = -1, shownDay = -1; // of its stored date; -1 when it has none
    quint32 word = 0, number = 0, summary = 0;
    std::optional<qint64> debit, credit;
};

// The engine's comparisons of two texts: NOCASE folds ASCII letters alone, BINARY compares bytes;
// either orders a text after its own beginning.
int compareTexts(QByteArrayView a, QByteArrayView b, bool noCase)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (noCase) {
            x = x >= 'A' && x <= 'Z' ? x + ('a' - 'A') : x;
            y = y >= 'A' && y <= 'Z' ? y + ('a' - 'A') : y;
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// The distinct texts of one key column; each becomes its place in the engine's order of them, texts
// the collation holds equal sharing one place.
class KeyTexts {
public:
    int id(QByteArrayView text)
    {
        if (lastId_ >= 0 && std::string_view(texts_[size_t(lastId_)]) == std::string_view(text.data(), size_t(text.size())))
            return lastId_;
        const QByteArray key(text.data(), text.size());
        auto found = ids_.constFind(key);
        if (found == ids_.cend())
            found = ids_.insert(key, [&] {
                texts_.push_back(key);
                return int(texts_.size() - 1);
            }());
        return lastId_ = *found;
    }
    const QByteArray& text(int id) const { return texts_[size_t(id)]; }
    std::vector<int> places(bool noCase) const
    {
        std::vector<int> order(texts_.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return compareTexts(texts_[size_t(a)], texts_[size_t(b)], noCase) < 0; });
        std::vector<int> place(texts_.size());
        for (size_t i = 0; i < order.size(); ++i)
            place[size_t(order[i])] = i > 0 && compareTexts(texts_[size_t(order[i - 1])], texts_[size_t(order[i])], noCase) == 0
                                          ? place[size_t(order[i - 1])]
                                          : int(i);
        return place;
    }

private:
    std::vector<QByteArray> texts_;
    QHash<QByteArray, int> ids_;
    int lastId_ = -1;
};

// A cell of a line's reading, asked of the engine once: its text's bytes where the engine holds a
// text, else Null when that was asked (the key cells), else neither: the reader takes field.
struct StoredCell {
    bool null = false;
    std::optional<QByteArrayView> text;
    bool plain() const { return null || text; }
    std::string_view view() const { return text ? std::string_view(text->data(), size_t(text->size())) : std::string_view(); }
};

// Filled in place: a cell made apart and copied in cost a stall of the processor on every cell.
void readCellBytes(const jet::Recordset& rs, int column, StoredCell& cell)
{
    cell.null = false;
    cell.text = rs.fieldBytes(column);
}

void readStoredCell(const jet::Recordset& rs, int column, StoredCell& cell)
{
    readCellBytes(rs, column, cell);
    cell.null = !cell.text && rs.field(column).isNull();
}

// The engine's Val of a stored cell; Null as the engine's Null, which sorts first.
std::optional<double> storedVal(const StoredCell& cell)
{
    if (!cell.text)
        return std::nullopt;
    const double value = jet::valOfText(*cell.text);
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

// The columns of a line's reading the reader takes: 1 to 6 are Fdate, fgroup, fnum, fexp, fdebit and
// fcredit in either reading; the reading sorted here adds ue before them and Fcash after.
using LineCells = std::array<StoredCell, 8>;

// Makes the shown cells of a line from the cells of its reading; texts are read from the engine's
// bytes where it has them.
class LineReader {
public:
    // Into the line's own place: a line made apart and copied in stalled the processor on its figures.
    void read(const jet::Recordset& rs, const LineCells& cells, int month, DetailLine& line)
    {
        line.month = month;
        const auto [shownMonth, shownDay] = cells[1].text ? dates_.of(cells[1].view(), [&] { return shownDate(rs, cells[1]); })
                                                          : shownDate(rs, cells[1]);
        line.shownMonth = shownMonth;
        line.shownDay = shownDay;
        line.word = shared(words, rs, cells, 2);
        line.number = shared(numbers, rs, cells, 3);
        line.summary = shared(summaries, rs, cells, 4);
        line.debit = amount(rs, cells, 5);
        line.credit = amount(rs, cells, 6);
    }
    void makeTexts()
    {
        words.makeTexts();
        numbers.makeTexts();
        summaries.makeTexts();
    }

    TextIds words, numbers, summaries;

private:
    // The month and day of a stored date, -1 for none: an ISO text by its digits, any other as the
    // engine reads it.
    static std::pair<int, int> shownDate(const jet::Recordset& rs, const StoredCell& cell)
    {
        QDate date = cell.text ? jet::parseIsoDate(*cell.text) : QDate();
        if (!date.isValid() && !cell.null) {
            const QDateTime stamp = rs.field(1).toDateTime();
            date = stamp.isValid() ? stamp.date() : QDate();
        }
        return date.isValid() ? std::pair(date.month(), date.day()) : std::pair(-1, -1);
    }
    static quint32 shared(TextIds& texts, const jet::Recordset& rs, const LineCells& cells, int column)
    {
        const StoredCell& cell = cells[size_t(column)];
        if (cell.text)
            return texts.id(*cell.text);
        return cell.null ? TextIds::kEmpty : texts.id(storedText(rs.field(column)));
    }
    static std::optional<qint64> amount(const jet::Recordset& rs, const LineCells& cells, int column)
    {
        const StoredCell& cell = cells[size_t(column)];
        if (cell.text)
            return storedCents(*cell.text);
        return cell.null ? std::nullopt : storedCents(rs.field(column));
    }

    KeptByText<std::pair<int, int>> dates_;
};

// A line's place in the ledger's order, as the engine sorts it: the month, then by number (the
// voucher words in the book's order, the word, the date) or by date first, then Val(Fcash); a Null
// before any value, and lines the engine holds equal in the order they were read.
struct LineKey {
    double month = 0;
    std::optional<double> number, cash;
    int word = 0, group = -1, date = -1; // group and date: places among the texts, -1 for Null
    quint32 line = 0;
};

int compareKeyValues(const std::optional<double>& a, const std::optional<double>& b)
{
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    return *a < *b ? -1 : *a > *b ? 1 : 0;
}

// A key's group and date once they are places among their texts: compared as numbers.
struct RankedPlaces {
    static int group(int a, int b) { return (a > b) - (a < b); }
    static int date(int a, int b) { return (a > b) - (a < b); }
};

// A key's group and date while they are still the numbers of their texts as first met: compared as the
// places they will take, by the texts themselves, so that lines are told in order as they are read.
struct TextPlaces {
    const KeyTexts& groups;
    const KeyTexts& dates;
    static int of(const KeyTexts& texts, int a, int b, bool noCase)
    {
        if (a == b)
            return 0;
        if (a < 0 || b < 0)
            return a < 0 ? -1 : 1;
        return compareTexts(texts.text(a), texts.text(b), noCase);
    }
    int group(int a, int b) const { return of(groups, a, b, true); }
    int date(int a, int b) const { return of(dates, a, b, false); }
};

template <class Places>
bool lineBefore(const LineKey& a, const LineKey& b, bool byDate, const Places& places)
{
    if (a.month != b.month)
        return a.month < b.month;
    if (byDate)
        if (const int c = places.date(a.date, b.date))
            return c < 0;
    if (const int c = compareKeyValues(a.number, b.number))
        return c < 0;
    if (a.word != b.word)
        return a.word < b.word;
    if (const int c = places.group(a.group, b.group))
        return c < 0;
    if (!byDate)
        if (const int c = places.date(a.date, b.date))
            return c < 0;
    if (const int c = compareKeyValues(a.cash, b.cash))
        return c < 0;
    return a.line < b.line;
}

// Lines in up to this many sorted runs are merged; more are sorted.
constexpr size_t kMergedRuns = 64;

// A book file's lines of the filter within the months, as read, and their ledger's order (left empty
// when it is the order read), from one plain read sorted here on compact keys: the engine's sort by
// Val and the words' rank cost more than the read.
// False on a server book, and on a key cell stored as other than a text or Null (a number or bytes
// another program wrote), where the caller has the engine sort.
bool readLinesSortedHere(const QString& filter, int firstMonth, int lastMonth, bool byDate, LineReader& reader,
                         GrowingLines<DetailLine>& lines, std::vector<quint32>& order)
{
    const jet::DatabasePtr book = mdlDAO::AcctBook();
    if (!book || jet::isServerBook(book->name()))
        return false;
    // A word's rank in the book's list of words, found once for each distinct stored word; words of no
    // rank (and a Null) come after the ranked ones.
    std::vector<QByteArray> words;
    for (const QString& word : VoucherTables::VoucherWords())
        words.push_back(word.toUtf8());
    // The lines come as the engine finds them under the sorted reading's own condition (the months
    // are taken here, by the same Val), the order in which its sort leaves lines of equal keys; read
    // from a derived table, they are not first put in table order.
    auto rs = mdlDAO::OpenRecordset(
        QStringLiteral("SELECT * FROM (SELECT ue, Fdate, fgroup, fnum, fexp, fdebit, fcredit, Fcash FROM xpzk WHERE %1) AS lines")
            .arg(filter),
        jet::dbOpenForwardOnly);
    KeptByText<std::optional<double>> months, numbers;
    GrowingLines<LineKey> keys;
    KeyTexts groups, dates;
    std::vector<int> wordRanks; // by the number of the group's text
    const auto rankOf = [&](int group) {
        if (group < 0)
            return int(words.size());
        while (wordRanks.size() <= size_t(group)) {
            const QByteArray& text = groups.text(int(wordRanks.size()));
            const auto found = std::find_if(words.begin(), words.end(), [&](const QByteArray& w) { return compareTexts(text, w, true) == 0; });
            wordRanks.push_back(int(found - words.begin()));
        }
        return wordRanks[size_t(group)];
    };
    // Whether the lines read so far came in the ledger's order: mostly they do, and then their keys
    // need no second look.
    bool inOrder = true;
    const TextPlaces textPlaces{groups, dates};
    const auto keptVal = [](KeptByText<std::optional<double>>& kept, const StoredCell& cell) {
        return cell.text ? kept.of(cell.view(), [&] { return storedVal(cell); }) : std::optional<double>();
    };
    LineCells cells;
    for (; !rs->eof(); rs->moveNext()) {
        for (int c : {0, 1, 2, 3, 7})
            readStoredCell(*rs, c, cells[size_t(c)]);
        if (!std::all_of(cells.begin(), cells.begin() + 4, std::mem_fn(&StoredCell::plain)) || !cells[7].plain())
            return false;
        const auto month = keptVal(months, cells[0]);
        if (!month || *month < firstMonth || *month > lastMonth)
            continue;
        for (int c : {4, 5, 6})
            readCellBytes(*rs, c, cells[size_t(c)]);
        LineKey& key = keys.emplace_back();
        key.month = *month;
        key.number = keptVal(numbers, cells[3]);
        key.cash = storedVal(cells[7]);
        key.group = cells[2].text ? groups.id(*cells[2].text) : -1;
        key.date = cells[1].text ? dates.id(*cells[1].text) : -1;
        key.word = rankOf(key.group);
        key.line = quint32(lines.size());
        if (inOrder && keys.size() > 1 && lineBefore(key, keys[keys.size() - 2], byDate, textPlaces))
            inOrder = false;
        reader.read(*rs, cells, static_cast<int>(*month), lines.emplace_back());
    }
    rs.reset();
    // the pages read for a large account go back before its rows are made
    if (lines.size() >= size_t(jet::kLargeRead))
        jet::releaseCache(*book);

    if (inOrder)
        return true;
    const std::vector<int> groupPlaces = groups.places(true), datePlaces = dates.places(false);
    for (LineKey& key : keys) {
        key.group = key.group >= 0 ? groupPlaces[size_t(key.group)] : -1;
        key.date = key.date >= 0 ? datePlaces[size_t(key.date)] : -1;
    }
    // Vouchers are mostly saved in the ledger's order, so the lines often come sorted already, or in a
    // few sorted runs (a voucher saved late), which are merged rather than sorted afresh.
    const auto before = [&](const LineKey& a, const LineKey& b) { return lineBefore(a, b, byDate, RankedPlaces()); };
    std::vector<size_t> runs{0};
    for (size_t k = 1; k < keys.size() && runs.size() <= kMergedRuns; ++k)
        if (before(keys[k], keys[k - 1]))
            runs.push_back(k);
    if (runs.size() == 1)
        return true;
    if (runs.size() > kMergedRuns) {
        std::sort(keys.begin(), keys.end(), before);
    } else {
        runs.push_back(keys.size());
        while (runs.size() > 2) {
            std::vector<size_t> merged;
            for (size_t r = 0; r + 1 < runs.size(); r += 2) {
                merged.push_back(runs[r]);
                if (r + 2 < runs.size())
                    std::inplace_merge(keys.begin() + runs[r], keys.begin() + runs[r + 1], keys.begin() + runs[r + 2], before);
            }
            merged.push_back(keys.size());
            runs.swap(merged);
        }
    }
    order.reserve(keys.size());
    for (const LineKey& key : keys)
        order.push_back(key.line);
    return true;
}

void appendDetailRow(std::vector<QStringList>& rows, const QStringList& values)
{
    for (int c = 0; c < static_cast<int>(rows.size()); ++c)
        rows[c] << values.value(c);
}

} // namespace

void DetailLedgerData::ReadBookHeader()
{
    UIBasic::GetBookHeader(bookName_, stdMoneyCode_, yearText_);
    const QString before = QString::number(UIBasic::GetPrevMonth(sel_.StartKjqj));
    openingColumns_[0] = QStringLiteral("z") + before;
    openingColumns_[1] = QStringLiteral("Fdebit") + before;
    openingColumns_[2] = QStringLiteral("Fcredit") + before;
}

QString DetailLedgerData::accountRangeSql(const QString& column) const
{
    return QStringLiteral("((%1 >= %2 AND %1 <= %3) OR %4)")
        .arg(column, mdlDAO::QuoteSql(sel_.StartFacctid), mdlDAO::QuoteSql(sel_.EndFacctid),
             mAccount::CodePrefixFilter(column, sel_.EndFacctid));
}

QString DetailLedgerData::LineFilter(const QString& code) const
{
    QString sql;
    if (sel_.Hsxm == kNoItems)
        sql = mAccount::CodePrefixFilter(QStringLiteral("Facctid1"), code);
    else if (sel_.Hsxm == kAllItems)
        sql = QStringLiteral("Facctid1 = ") + mdlDAO::QuoteSql(code);
    else
        sql = QStringLiteral("Facctid1 = %1 AND FclsName1 = %2 AND Fobjid1 >= %3 AND Fobjid1 <= %4")
                  .arg(mdlDAO::QuoteSql(code), mdlDAO::QuoteSql(sel_.Hsxm), mdlDAO::QuoteSql(sel_.StartHsxmCode),
                       mdlDAO::QuoteSql(sel_.EndHsxmCode));
    if (!allCurrencies())
        sql += QStringLiteral(" AND FcyId = ") + mdlDAO::QuoteSql(stdMoneyCode_);
    return sql;
}

QStringList DetailLedgerData::BuildAccountList()
{
    struct Candidate {
        QString code;
        bool hasOpening = false;
    };
    QString sql = QStringLiteral("SELECT Facctid, Kmbj, Sjkm, [%1], [%2], [%3] FROM qpyeyjlj WHERE %4")
                      .arg(openingColumns_[0], openingColumns_[1], openingColumns_[2],
                           accountRangeSql(QStringLiteral("Facctid")));
    if (!allCurrencies())
        sql += QStringLiteral(" AND Bbhs = 'no'");
    if (sel_.Hsxm == kNoItems)
        sql += QStringLiteral(" AND InStr(Facctid, '-') = 0");
    else if (sel_.Hsxm != kAllItems)
        sql += QStringLiteral(" AND InStr(Facctid, '-') > 0 AND Kmbj = ") + mdlDAO::QuoteSql(sel_.Hsxm);
    sql += QStringLiteral(" ORDER BY Facctid");

    std::vector<Candidate> candidates;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        const QString code = storedText(rs->field(0));
        if (code.isEmpty())
            continue;
        if (sel_.Hsxm != kAllItems && sel_.Hsxm != kNoItems) {
            const QString item = itemPart(code).toUpper();
            if (item < sel_.StartHsxmCode.toUpper() || item > sel_.EndHsxmCode.toUpper())
                continue;
        }
        bool opening = false;
        for (int f = 3; f <= 5; ++f)
            opening = opening || storedCents(rs->field(f)).value_or(0) != 0;
        candidates.push_back({code, opening});
    }

    // Parents of real accounts have no detail ledger; with every item, an account kept by items is
    // stood for by its item sub-accounts.
    QSet<QString> parents, keptByItems;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, Sjkm FROM qpyeyjlj")); !rs->eof();
         rs->moveNext()) {
        const QString code = storedText(rs->field(0)).toUpper();
        if (code.contains(u'-'))
            keptByItems.insert(accountPart(code));
        else if (const QString parent = storedText(rs->field(1)).toUpper(); !parent.isEmpty())
            parents.insert(parent);
    }
    QStringList used;
    const QString early = QStringLiteral("Val(xpzk.ue) <= ") + QString::number(sel_.EndKjqj);
    if (sel_.Hsxm == kNoItems) {
        // The range and the codes under its last account are read apart: joined by OR they made the
        // engine read every line of the book rather than search the code index.
        const QString column = QStringLiteral("Facctid1");
        const QString ranges[] = {QStringLiteral("%1 >= %2 AND %1 <= %3")
                                      .arg(column, mdlDAO::QuoteSql(sel_.StartFacctid), mdlDAO::QuoteSql(sel_.EndFacctid)),
                                  mAccount::CodePrefixFilter(column, sel_.EndFacctid)};
        for (const QString& range : ranges)
            for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT Facctid1 FROM xpzk WHERE %1 AND %2").arg(range, early));
                 !rs->eof(); rs->moveNext())
                used << storedText(rs->field(0)).toUpper();
    } else {
        // Only the chart's own codes are listed: each is looked up in the code index until one line of
        // it is early enough, rather than every line of the range read.
        for (auto rs = mdlDAO::OpenRecordset(
                 QStringLiteral("SELECT Facctid FROM qpyeyjlj WHERE %1 AND EXISTS (SELECT 1 FROM xpzk WHERE "
                                "xpzk.Facctid1 = qpyeyjlj.Facctid AND %2)")
                     .arg(accountRangeSql(QStringLiteral("Facctid")), early));
             !rs->eof(); rs->moveNext())
            used << storedText(rs->field(0)).toUpper();
    }
    used.sort();
    const auto isUsed = [&](const QString& key) {
        const auto it = std::lower_bound(used.cbegin(), used.cend(), key);
        if (it == used.cend())
            return false;
        return sel_.Hsxm == kNoItems ? it->startsWith(key) : *it == key;
    };

    QStringList out;
    for (const Candidate& c : candidates) {
        const QString key = c.code.toUpper();
        if (parents.contains(key))
            continue;
        if (sel_.Hsxm == kAllItems && !key.contains(u'-') && keptByItems.contains(key))
            continue;
        if (c.hasOpening || isUsed(key))
            out << c.code;
    }
    return out;
}

std::vector<QStringList> DetailLedgerData::ReadAccount(const QString& code, QString& fullName,
                                                       QString& direction) const
{
    std::vector<QStringList> rows(9);
    // Opening row from the chart.
    QStringList opening(9);
    opening[dcSummary] = UIAccount::GetOpeningCaption(sel_.StartKjqj);
    direction.clear();
    fullName.clear();
    auto chart = mdlDAO::OpenRecordset(QStringLiteral("SELECT Jd, [%1], [%2], [%3] FROM qpyeyjlj WHERE Facctid = %4")
                                           .arg(openingColumns_[0], openingColumns_[1], openingColumns_[2],
                                                mdlDAO::QuoteSql(code)));
    if (!chart->eof()) {
        direction = storedText(chart->field(0));
        const auto balance = storedCents(chart->field(1));
        opening[dcDebit] = centsCell(storedCents(chart->field(2)));
        opening[dcCredit] = centsCell(storedCents(chart->field(3)));
        opening[dcBalance] = centsCell(balance);
        if (balance.value_or(0) != 0)
            opening[dcDirection] = direction;
    }
    ACCT_Pub::GetAccountFullName(code, fullName);
    appendDetailRow(rows, opening);

    const QString filter = LineFilter(code);
    const bool byDate = sel_.strOrderby == QStringLiteral("Data-Pz");
    // Month sums for the year-to-date rows: the months before the range from the store, the months of
    // the range from the lines as they are read (a second scan of a large account doubled the time).
    std::map<int, std::pair<qint64, qint64>> monthSums;
    if (sel_.StartKjqj > 1) {
        for (auto rs = mdlDAO::OpenRecordset(
                 QStringLiteral("SELECT Val(ue), Sum(Val(IIf(IsNull(fdebit),0,fdebit))), "
                                "Sum(Val(IIf(IsNull(fcredit),0,fcredit))) FROM xpzk WHERE %1 AND Val(ue) < %2 "
                                "GROUP BY Val(ue)")
                     .arg(filter, QString::number(sel_.StartKjqj)));
             !rs->eof(); rs->moveNext())
            monthSums[static_cast<int>(vb::Val(rs->field(0)))] = {
                vb::ValCents(rs->field(1)).cents(), vb::ValCents(rs->field(2)).cents()};
    }
    const qint64 debitBefore = detailAmountBeforeStart(kDebitDirection, code);
    const qint64 creditBefore = detailAmountBeforeStart(kCreditDirection, code);
    const auto yearToDate = [&](int month) {
        std::pair<qint64, qint64> sum{debitBefore, creditBefore};
        for (auto it = monthSums.cbegin(); it != monthSums.cend() && it->first <= month; ++it) {
            sum.first += it->second.first;
            sum.second += it->second.second;
        }
        return sum;
    };

    GrowingLines<DetailLine> lines;
    std::vector<quint32> order; // the lines' order when not as read; empty when as read
    std::optional<LineReader> reader(std::in_place);
    if (!readLinesSortedHere(filter, sel_.StartKjqj, sel_.EndKjqj, byDate, *reader, lines, order)) {
        lines.clear();
        order.clear();
        reader.emplace();
        const QString words = VoucherTables::WordOrder(QStringLiteral("fgroup"));
        const QString sorted = byDate ? QStringLiteral("Fdate, Val(fnum), %1, fgroup, Val(Fcash)").arg(words)
                                      : QStringLiteral("Val(fnum), %1, fgroup, Fdate, Val(Fcash)").arg(words);
        auto rs = mdlDAO::OpenRecordset(
            QStringLiteral("SELECT Val(ue), Fdate, fgroup, fnum, fexp, fdebit, fcredit FROM xpzk WHERE %1 "
                           "AND Val(ue) BETWEEN %2 AND %3 ORDER BY Val(ue), %4")
                .arg(filter, QString::number(sel_.StartKjqj), QString::number(sel_.EndKjqj), sorted),
            jet::dbOpenForwardOnly);
        LineCells cells;
        for (; !rs->eof(); rs->moveNext()) {
            // The engine has read and sorted every line before the first comes out: the pages it
            // cached for a large account go back now.
            if (lines.size() + 1 == size_t(jet::kLargeRead))
                if (const jet::DatabasePtr book = mdlDAO::AcctBook())
                    jet::releaseCache(*book);
            for (int c = 1; c <= 6; ++c)
                readCellBytes(*rs, c, cells[size_t(c)]);
            reader->read(*rs, cells, static_cast<int>(vb::Val(rs->field(0))), lines.emplace_back());
        }
    }
    reader->makeTexts();
    const auto lineAt = [&](size_t k) -> const DetailLine& { return lines[order.empty() ? k : order[k]]; };
    // Each column takes its rows at once: the opening, the lines, and two rows a month.
    qsizetype rowCount = 1 + qsizetype(lines.size());
    for (size_t k = 0; k < lines.size(); ++k)
        rowCount += k == 0 || lineAt(k).month != lineAt(k - 1).month ? 2 : 0;
    for (QStringList& column : rows) {
        column.reserve(rowCount);
        jet::preferLargePages(column.constData(), size_t(column.capacity()) * sizeof(QString));
    }

    // The running balance stays in cents; none when the account's direction is neither side.
    std::optional<qint64> balance = cellCents(opening[dcBalance]);
    const int side = detailSide(direction);
    int month = -1;
    qint64 monthDebit = 0, monthCredit = 0;
    // A month's totals carry the balance of its last line.
    const auto appendTotal = [&](const QString& caption, qint64 debit, qint64 credit) {
        const QString balanceText = rows[dcBalance].back();
        appendDetailRow(rows, {QString(), QString(), QString(), QString(), caption, QString::number(debit),
                               QString::number(credit), direction, balanceText});
    };
    const auto closeMonth = [&] {
        if (month < 0)
            return;
        monthSums[month].first += monthDebit;
        monthSums[month].second += monthCredit;
        appendTotal(QStringLiteral("本期合计"), monthDebit, monthCredit);
        const auto [debit, credit] = yearToDate(month);
        appendTotal(QStringLiteral("本年累计"), debit, credit);
    };
    for (size_t k = 0; k < lines.size(); ++k) {
        const DetailLine& line = lineAt(k);
        if (line.month != month) {
            closeMonth();
            month = line.month;
            monthDebit = monthCredit = 0;
        }
        monthDebit += line.debit.value_or(0);
        monthCredit += line.credit.value_or(0);
        balance = detailRunOn(side, balance.value_or(0), line.debit.value_or(0), line.credit.value_or(0));
        rows[dcMonth] << (line.shownMonth >= 0 ? smallNumberText(line.shownMonth) : QString());
        rows[dcDay] << (line.shownDay >= 0 ? smallNumberText(line.shownDay) : QString());
        rows[dcWord] << reader->words.text(line.word);
        rows[dcNumber] << reader->numbers.text(line.number);
        rows[dcSummary] << reader->summaries.text(line.summary);
        rows[dcDebit] << centsCell(line.debit);
        rows[dcCredit] << centsCell(line.credit);
        rows[dcDirection] << direction;
        rows[dcBalance] << centsCell(balance);
    }
    closeMonth();
    return rows;
}

} // namespace books
