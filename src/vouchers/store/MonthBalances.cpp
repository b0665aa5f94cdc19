// The posting steps on the balance table, in memory: one read of the chart, one write per changed row.
#include "vouchers/store/MonthBalances.h"

#include "core/OperatorTables.h"
#include "core/mdlDAO.h"
#include "vouchers/store/VoucherTables.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <unordered_map>

namespace {

using postingfigures::Units;

// Adds two unit counts and raises VB's overflow error when the sum leaves the range of Units. The
// posting steps add their figures through this helper, so a total that does not fit ends the step
// by exception instead of wrapping round into a plausible wrong balance.
Units checkedAdd(Units a, Units b)
{
    Units r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw vb::VbError(vb::kOverflow);
    return r;
}

// The subtracting counterpart. A negative result is ordinary, since a balance may lie on the other
// side; an error is raised when the difference itself does not fit Units.
Units checkedSub(Units a, Units b)
{
    Units r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        throw vb::VbError(vb::kOverflow);
    return r;
}

// The two sides are compared as exact text with the row's direction, so a row holding neither of
// them counts as an account of no side in Newjiezhang.
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("贷");

} // namespace

namespace postingfigures {

// Turns a stored value into a whole count of its smallest unit: cents for money, the last decimal
// place for a quantity. With three decimals a quantity of 1.5 becomes 1500. For money the decimals
// argument is ignored.
Units StoredUnits(const QVariant& stored, bool money, int decimals)
{
    return money ? Units(VoucherTables::ReadCents(stored).cents()) : VoucherTables::ReadQuantity(stored, decimals).wideUnits();
}

// Reads the engine's bytes directly, without making a string per cell. Text outside the plain form
// goes to the QVariant overload, which decides what it is worth, so this path has to give up
// rather than guess.
Units StoredUnits(QByteArrayView text, bool money, int decimals)
{
    // "-123.45": an optional minus, at most 15 digits before the point and the unit's decimals after it
    const int places = money ? 2 : decimals;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    Units units = 0; // room for every digit the plain form reads
    int digits = 0;
    // Up to 16 digits are taken although 15 are allowed: the extra one makes a too long number
    // recognisable below, while the loop stays bounded.
    for (; p != end && *p >= '0' && *p <= '9' && digits < 16; ++p, ++digits)
        units = units * 10 + (*p - '0');
    int kept = 0;
    // One decimal more than the unit has may be read. "1.234" as money thus ends with kept at 3,
    // above the 2 places, and is passed on instead of being cut to 1.23.
    if (digits > 0 && digits <= 15 && p != end && *p == '.')
        for (++p; p != end && *p >= '0' && *p <= '9' && kept <= places; ++p, ++kept)
            units = units * 10 + (*p - '0');
    // Empty text, a lone minus, and text with spaces or an exponent land here too, because either
    // no digit was read or p stopped before the end.
    if (digits == 0 || digits > 15 || p != end || kept > places)
        return StoredUnits(QVariant(QString::fromUtf8(text)), money, decimals);
    // Missing decimals are filled with zeros: "12.5" as money has read 125 with one decimal kept,
    // and becomes 1250 cents.
    for (; kept < places; ++kept)
        units *= 10;
    return negative ? -units : units;
}

// Builds the digits backwards from the end of a fixed buffer and appends them to out. With two
// decimals, -5 becomes "-0.05". The buffer holds the 39 digits of the largest magnitude with point
// and sign, so decimals must stay small.
void AppendText(std::string& out, Units units, int decimals)
{
    const bool negative = units < 0;
    // the unsigned form also covers the smallest count
    using Magnitude = unsigned __int128;
    Magnitude magnitude = negative ? Magnitude(0) - Magnitude(units) : Magnitude(units);
    char room[48];
    char* const end = std::end(room);
    char* p = end;
    for (int i = 0; i < decimals; ++i, magnitude /= 10)
        *--p = char('0' + magnitude % 10);
    if (decimals > 0)
        *--p = '.';
    // The loop body runs at least once, which puts a digit before the point: zero with two
    // decimals is written "0.00", not ".00".
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative)
        *--p = '-';
    out.append(p, size_t(end - p));
}

} // namespace postingfigures

// Only notes the month and the scale of the quantities; the rows come with Load or LoadCarrying,
// which must run before the posting steps.
MonthBalances::MonthBalances(int month, int quantityDecimals) : month_(month), quantityDecimals_(quantityDecimals) {}

// Decides the scale of a column wherever figures are read or written. The columns not named here,
// foreign amounts included, are handled as money with two decimals.
bool MonthBalances::isQuantity(int column)
{
    return column == SyDebit || column == SyCredit || column == SDebit || column == SCredit || column == S;
}

// The names must stay in the order of the column constants, because reading, writing and the SQL
// all address columns by that index. Callers append the month: "fdebit" becomes "fdebit3" for
// month 3.
QString MonthBalances::columnName(int column)
{
    static const char* const names[kColumns] = {"fydebit", "sydebit", "ywdebit", "fycredit", "sycredit",
                                                "ywcredit", "fdebit", "sdebit", "wdebit", "fcredit",
                                                "scredit", "wcredit", "z", "s", "w"};
    return QString::fromLatin1(names[column]);
}

// Keeps the text in one shared buffer and returns its offset and length. A pointer would not do,
// since the buffer may move when later texts are appended.
MonthBalances::StoredCell MonthBalances::keepText(QByteArrayView text)
{
    const StoredCell cell{qint32(storedTexts_.size()), qint32(text.size())};
    storedTexts_.append(text);
    return cell;
}

// Steps change figures through here because the mark decides what rowCells writes. A value
// assigned without it would not reach the table.
void MonthBalances::set(Row& row, int column, Units value)
{
    row.value[size_t(column)] = value;
    row.written.set(size_t(column));
}

// Month 0 stands for no previous month, so no closings are carried.
void MonthBalances::Load() { read(0); }

// Loads the month with the previous month's closing balances as its starting figures. False means
// a closing was found that cannot be carried as text; no rows remain then, and the steps would
// have nothing to work on.
bool MonthBalances::LoadCarrying(int previousMonth)
{
    if (read(previousMonth))
        return true;
    // The read stopped partway. The indexes must go with the rows, as read does not empty them
    // itself and a later load would add its rows to the old positions.
    rows_.clear();
    byCode_.clear();
    byParent_.clear();
    parentOf_.clear();
    return false;
}

// Selects the identity columns at 0 to 4, the month's figures from 5, and, when carrying, the
// three previous closings from 5 + kColumns. The field numbers below depend on this order.
bool MonthBalances::read(int previousMonth)
{
    previous_ = previousMonth;
    QStringList columns{QStringLiteral("rowid"), QStringLiteral("Facctid"), QStringLiteral("sjkm"), QStringLiteral("jd"),
                        QStringLiteral("fzhsxm")};
    for (int c = 0; c < kColumns; ++c)
        columns << columnName(c) + QString::number(month_);
    if (previous_)
        for (int c : kCarried)
            columns << columnName(c) + QString::number(previous_);
    auto table = mdlDAO::OpenRecordset(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
                                       + QStringLiteral(" FROM qpyeyjlj"),
                                       jet::dbOpenForwardOnly);
    // Closes the recordset on the early return and on an exception as well.
    const auto close = qScopeGuard([&] { table->close(); });
    rows_.clear();
    storedTexts_.clear();
    storedValues_.clear();
    // a text cell from the engine's bytes, another as its value
    const auto text = [&](int column) {
        if (const auto bytes = table->fieldBytes(column))
            return QString::fromUtf8(*bytes);
        return vb::CStr(vb::Nz(table->field(column)));
    };
    for (; !table->eof(); table->moveNext()) {
        const int index = int(rows_.size());
        Row& row = rows_.emplace_back();
        const std::optional<qint64> id = table->fieldWhole(0);
        row.id = id ? *id : table->field(0).toLongLong();
        row.code = text(1);
        const QString parent = text(2);
        row.direction = text(3);
        row.category = text(4);
        // Each figure is kept twice: as units for the sums, and as it was stored, so that Save can
        // tell whether the row changes.
        for (int c = 0; c < kColumns; ++c) {
            const bool money = !isQuantity(c);
            if (const auto bytes = table->fieldBytes(5 + c)) {
                row.stored[size_t(c)] = keepText(*bytes);
                row.value[size_t(c)] = postingfigures::StoredUnits(*bytes, money, quantityDecimals_);
            } else if (const QVariant stored = table->field(5 + c); stored.isNull()) {
                row.stored[size_t(c)].length = kNullCell;
                row.value[size_t(c)] = postingfigures::StoredUnits(stored, money, quantityDecimals_);
            } else {
                // Values that are neither text nor Null are filed under row index times kColumns
                // plus column; with fifteen columns, row 2, column 3 gets 33. Rows and columns are
                // walked in rising order, so the list is sorted for the binary search in
                // storedDiffers.
                storedValues_.emplace_back(qint64(index) * kColumns + c, stored);
                row.value[size_t(c)] = postingfigures::StoredUnits(stored, money, quantityDecimals_);
            }
        }
        // The closing replaces the month's own figure in value, while stored still holds what the
        // month had, so the comparison on saving sees whether carrying changes the cell.
        if (previous_) {
            for (int k = 0; k < 3; ++k) {
                const int c = kCarried[k];
                const int column = 5 + kColumns + k;
                const auto bytes = table->fieldBytes(column);
                const QVariant closing = bytes ? QVariant() : table->field(column);
                // Carrying hands on the closing's text as it stands, so a value of another type
                // ends the load.
                if (!bytes && !closing.isNull() && closing.typeId() != QMetaType::QString)
                    return false;
                row.carried.set(size_t(c));
                // Noted apart from the text, which is empty for a Null closing too; rowCells then
                // turns the Null into an empty text in the previous month's column.
                row.previousNull[size_t(c)] = !bytes && closing.isNull();
                row.carriedText[size_t(k)] = bytes ? keepText(*bytes) : keepText(closing.toString().toUtf8());
                row.value[size_t(c)] = bytes ? postingfigures::StoredUnits(*bytes, !isQuantity(c), quantityDecimals_)
                                             : postingfigures::StoredUnits(closing, !isQuantity(c), quantityDecimals_);
            }
        }
        // A code maps to a list of rows, so rows sharing a code are all posted to. A row without a
        // code stays in rows_ but cannot be found by account.
        if (!row.code.isEmpty())
            byCode_[key(row.code)].append(index);
        if (!parent.trimmed().isEmpty())
            byParent_[key(parent)].append(index);
        // Added for each row, even with an empty parent, so that parentOf_ and rows_ share one
        // index.
        parentOf_.push_back(parent);
    }
    return true;
}

// Compares texts, not amounts: a stored "1.5" differs from a newly made "1.50" and is rewritten. A
// Null cell differs from any text.
bool MonthBalances::storedDiffers(const Row& row, int index, int column, QByteArrayView text) const
{
    const StoredCell& cell = row.stored[size_t(column)];
    if (cell.length == kNullCell)
        return true;
    if (cell.length >= 0)
        return storedText(cell) != text;
    const qint64 key = qint64(index) * kColumns + column;
    // What is left is a cell that read filed in storedValues_, so the search lands on that cell's
    // own entry and the iterator can be used without a test for the end.
    const auto it = std::lower_bound(storedValues_.begin(), storedValues_.end(), key,
                                     [](const std::pair<qint64, QVariant>& held, qint64 wanted) { return held.first < wanted; });
    const QVariant& stored = it->second;
    return stored.isNull() || stored.toString() != QString::fromUtf8(text);
}

// Gives a null pointer when no row has the code, so callers must test it. The pointer leads into
// the index and holds while the index is unchanged.
const QList<int>* MonthBalances::rowsOf(const QString& code) const
{
    auto it = byCode_.constFind(key(code));
    return it == byCode_.constEnd() ? nullptr : &it.value();
}

const QList<int>* MonthBalances::childrenOf(const QString& code) const
{
    auto it = byParent_.constFind(key(code));
    return it == byParent_.constEnd() ? nullptr : &it.value();
}

// Reports only when the percentage moves, so a month of many accounts does not spend its time
// redrawing the bar.
bool MonthBalances::report(const Progress& progress, int percent, int& last)
{
    // Without a callback the steps run through. Otherwise its false result stops the calling step;
    // since an unmoved percentage is not reported, a cancel is noticed at the next change of the
    // percentage.
    if (!progress || percent == last)
        return true;
    last = percent;
    return progress(percent);
}

// Adds the vouchers' sums to the account rows themselves; parents follow in the later steps. A sum
// whose account has no row is passed over. The amounts are added to what the row holds, so running
// this twice on one load would post twice.
bool MonthBalances::Newjiezhang(const std::vector<PostingSum>& sums, const Progress& progress)
{
    const int n = int(sums.size());
    int last = -1;
    for (int i = 0; i < n; ++i) {
        const PostingSum& sum = sums[size_t(i)];
        if (const QList<int>* targets = rowsOf(sum.account)) {
            // Brings the quantities to the scale of row.value; adding counts of different decimals
            // would mix units.
            const Units qd = sum.quantityDebit.rescaled(quantityDecimals_).wideUnits();
            const Units qc = sum.quantityCredit.rescaled(quantityDecimals_).wideUnits();
            for (int index : *targets) {
                Row& row = rows_[size_t(index)];
                auto add = [&](int column, Units amount) { set(row, column, checkedAdd(row.value[size_t(column)], amount)); };
                add(FyDebit, sum.debit.cents());
                add(FDebit, sum.debit.cents());
                add(FyCredit, sum.credit.cents());
                add(FCredit, sum.credit.cents());
                add(SyDebit, qd);
                add(SDebit, qd);
                add(SyCredit, qc);
                add(SCredit, qc);
                add(YwDebit, sum.foreignDebit.cents());
                add(WDebit, sum.foreignDebit.cents());
                add(YwCredit, sum.foreignCredit.cents());
                add(WCredit, sum.foreignCredit.cents());
                // the closing balance lies on the account's side; an account of no side keeps it
                if (row.direction == kDebit || row.direction == kCredit) {
                    const bool debitSide = row.direction == kDebit;
                    // A closing of 100.00 with debit 30.00 and credit 50.00 becomes 80.00 on a
                    // debit account and 120.00 on a credit account.
                    auto close = [&](int column, Units debit, Units credit) {
                        const Units base = row.value[size_t(column)];
                        set(row, column, debitSide ? checkedSub(checkedAdd(base, debit), credit)
                                                   : checkedSub(checkedAdd(base, credit), debit));
                    };
                    close(Z, sum.debit.cents(), sum.credit.cents());
                    close(S, qd, qc);
                    close(W, sum.foreignDebit.cents(), sum.foreignCredit.cents());
                }
            }
        }
        // This step covers 28 to 78 percent: with four sums the first reports 28 + 50 / 4, which
        // is 40 in whole numbers.
        if (!report(progress, 28 + (i + 1) * 50 / n, last))
            return false;
    }
    return true;
}

// Replaces all figures of an account kept by item with the plain sum of its sub-accounts, without
// regard to their side. It has to follow Newjiezhang, which fills the sub-accounts, and precede
// SumParentAccounts, which reads these totals.
bool MonthBalances::SumItemSubAccounts(const Progress& progress)
{
    std::vector<int> accounts;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // A blank category and "(无)" both mean that the account is not kept by item.
        const QString& category = rows_[i].category;
        if (!category.trimmed().isEmpty() && category != QStringLiteral("(无)"))
            accounts.push_back(int(i));
    }
    const int k = int(accounts.size());
    int last = -1;
    for (int i = 0; i < k; ++i) {
        Row& account = rows_[size_t(accounts[size_t(i)])];
        // An account kept by item that has no sub-account yet keeps its own figures: there is nothing
        // to replace them with, and they must not come from another account.
        if (const QList<int>* children = childrenOf(account.code)) {
            std::array<Units, kColumns> total{};
            for (int child : *children)
                for (int c = 0; c < kColumns; ++c)
                    total[size_t(c)] = checkedAdd(total[size_t(c)], rows_[size_t(child)].value[size_t(c)]);
            for (int c = 0; c < kColumns; ++c)
                set(account, c, total[size_t(c)]);
        }
        if (!report(progress, 78 + 12 * (i + 1) / k, last))
            return false;
    }
    return true;
}

// Replaces each parent's figures with the totals of its children, from the deepest level up. With
// code lengths 4, 6 and 8, the rows of length 8 are summed into their parents first, so the rows
// of length 6 are complete before they are summed in turn.
bool MonthBalances::SumParentAccounts(int levels, const std::array<int, 6>& levelTotal, const Progress& progress)
{
    int last = -1;
    for (int level = std::min(levels, 6); level >= 2; --level) {
        const int length = levelTotal[size_t(level - 1)];
        QStringList parents;
        // Many children name the same parent; it is summed once per level.
        QSet<QString> seen;
        for (size_t i = 0; i < rows_.size(); ++i) {
            const QString& parent = parentOf_[i];
            if (rows_[i].code.length() == length && !parent.isEmpty() && !seen.contains(key(parent))) {
                seen.insert(key(parent));
                parents << parent;
            }
        }
        for (const QString& parent : parents) {
            // A parent that is named but has no row of its own cannot take a total and is skipped.
            const QList<int>* targets = rowsOf(parent);
            const QList<int>* children = childrenOf(parent);
            if (!targets || !children)
                continue;
            for (int target : *targets) {
                Row& row = rows_[size_t(target)];
                // The total starts from zero, so whatever the parent held before, posted amounts
                // included, is replaced and not added to.
                std::array<Units, kColumns> total{};
                for (int child : *children) {
                    const Row& c = rows_[size_t(child)];
                    for (int column = 0; column < kMovementColumns; ++column)
                        total[size_t(column)] = checkedAdd(total[size_t(column)], c.value[size_t(column)]);
                    // a child on the other side than its parent reduces the parent's balance
                    const bool sameSide = c.direction == row.direction;
                    // Under a debit parent, a debit child of 100.00 and a credit child of 30.00
                    // give 70.00. The movement columns above are added whatever the side.
                    for (int column : {Z, S, W})
                        total[size_t(column)] = sameSide ? checkedAdd(total[size_t(column)], c.value[size_t(column)])
                                                         : checkedSub(total[size_t(column)], c.value[size_t(column)]);
                }
                for (int column = 0; column < kColumns; ++column)
                    set(row, column, total[size_t(column)]);
            }
        }
        // With four levels the three rounds report 93, 96 and 99; the cap matters with two levels,
        // where the sum would reach 100.
        if (levels > 1 && !report(progress, std::min(99, 90 + 10 / (levels - 1) * (levels - level + 1)), last))
            return false;
    }
    return true;
}

// Appends one cell per column, and three more when carrying, for a row that changes; for an
// unchanged row it leaves both vectors as they were. Save depends on this to find the cells of its
// r-th changed row by multiplication.
bool MonthBalances::rowCells(const Row& row, int index, std::string& made, std::vector<Written>& cells) const
{
    const size_t first = cells.size();
    const size_t madeBefore = made.size();
    bool changed = false;
    for (int c = 0; c < kColumns; ++c) {
        Written& cell = cells.emplace_back();
        const bool written = row.written.test(size_t(c));
        // The cell stays as created, which marks it as not written.
        if (!written && !row.carried.test(size_t(c)))
            continue;
        QByteArrayView text;
        if (written) {
            // a figure's text made in place, as the balances store it
            cell = {qint32(made.size()), 0, true};
            postingfigures::AppendText(made, row.value[size_t(c)], isQuantity(c) ? quantityDecimals_ : 2);
            cell.length = qint32(made.size()) - cell.at;
            // Valid just until made grows again, so it is used for the comparison below, while the
            // cell keeps an offset.
            text = QByteArrayView(made.data() + cell.at, cell.length);
        } else { // a carried closing no step changed stays the text it was
            // The carried texts are filed by their place in kCarried, so that list must name Z, S
            // and W in column order for this index to fit.
            const StoredCell& carried = row.carriedText[size_t(c - Z)];
            cell = {carried.at, carried.length, false};
            text = storedText(carried);
        }
        changed = changed || storedDiffers(row, index, c, text);
    }
    for (int k = 0; previous_ && k < 3; ++k) {
        Written& cell = cells.emplace_back();
        // This alone makes the row a changed one, even if the month's figures read the same as
        // before.
        if (row.previousNull.test(size_t(kCarried[k]))) {
            cell.length = 0; // '' for the Null it held
            changed = true;
        }
    }
    if (!changed) {
        // Cutting back both vectors drops the row's cells and the texts made for them together.
        cells.resize(first);
        made.resize(madeBefore);
    }
    return changed;
}

// Cell numbers run through the month's columns first and then the three previous closings, the
// order in which rowCells appends them.
QString MonthBalances::assignedColumn(int cell) const
{
    return cell < kColumns ? columnName(cell) + QString::number(month_) : columnName(kCarried[cell - kColumns]) + QString::number(previous_);
}

// Each written column takes its value, a Null one keeps what the row holds: the month's columns, then
// when carrying the previous closings.
QStringList MonthBalances::assignments(const QString& target, const std::function<QString(int)>& valueOf) const
{
    QStringList sets;
    for (int c = 0; c < kColumns + (previous_ ? 3 : 0); ++c)
        sets << QStringLiteral("%1%2 = Nz(%3, %1%2)").arg(target, assignedColumn(c), valueOf(c));
    return sets;
}

// On a file each changed row is written once, by its row number, its texts bound as they are. A row
// assigns only the columns it writes, through a statement of its own kind kept prepared: the rows of
// a posting are of a few kinds (every figure, or only the carried closing), and a column kept by a
// choice inside the statement costs the engine a call per cell.
void MonthBalances::updateByRowid(const std::vector<jet::BoundCell>& rows, size_t width) const
{
    // One prepared statement per set of written columns. Each bit of the key stands for a cell
    // position, so the columns of a row must fit in 32 bits.
    std::unordered_map<quint32, jet::PreparedStatementPtr> statements;
    std::vector<jet::BoundCell> bound;
    for (size_t first = 0; first + width <= rows.size(); first += width) {
        quint32 kind = 0;
        bound.clear();
        for (size_t c = 0; c + 1 < width; ++c)
            if (rows[first + c].kind != jet::BoundCell::Kind::Null) {
                kind |= 1u << c;
                bound.push_back(rows[first + c]);
            }
        // The row number is bound last, matching the WHERE clause after the assignments.
        bound.push_back(rows[first + width - 1]);
        jet::PreparedStatementPtr& update = statements[kind];
        if (!update) {
            // Columns are listed in rising order, as their cells were bound. The list is not
            // empty, because rowCells passes on just the rows with at least one written cell.
            QStringList sets;
            for (size_t c = 0; c + 1 < width; ++c)
                if (kind & (1u << c))
                    sets << assignedColumn(int(c)) + QStringLiteral(" = ''");
            update = mdlDAO::PrepareSql(QStringLiteral("UPDATE qpyeyjlj SET ") + sets.join(QStringLiteral(", "))
                                        + QStringLiteral(" WHERE rowid = 0"));
        }
        update->executeCells(bound.data(), bound.size());
    }
}

// On a server the rows go in one COPY into the connection's own work table and reach the balance
// table in one joined update, by row number: an update per row would cost a round trip each. The work
// table is the connection's (a table of the session, never one of the book's), emptied before and
// after.
void MonthBalances::updateThroughWorkTable(const std::vector<jet::BoundCell>& rows, size_t width) const
{
    const QString work = OperatorTables::kPostingRows;
    // The last cell of a row is its number, the others are texts. The work table needs at least
    // this many text columns, as the padding below is an unsigned difference.
    const int used = int(width) - 1;
    // every row gives all of the work table's texts: those this run does not write are Null
    std::vector<jet::BoundCell> cells;
    cells.reserve(rows.size() / width * size_t(OperatorTables::kPostingRowsTexts + 1));
    for (size_t first = 0; first + width <= rows.size(); first += width) {
        cells.insert(cells.end(), rows.begin() + qsizetype(first), rows.begin() + qsizetype(first + size_t(used)));
        cells.resize(cells.size() + size_t(OperatorTables::kPostingRowsTexts - used));
        cells.push_back(rows[first + width - 1]);
    }
    // Rows left behind by an earlier run would otherwise join the update and put old figures back.
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + work);
    {
        QStringList marks;
        for (int c = 0; c <= OperatorTables::kPostingRowsTexts; ++c)
            marks << QStringLiteral("''");
        const auto insert = mdlDAO::PrepareSql(QStringLiteral("INSERT INTO ") + work + QStringLiteral(" VALUES (")
                                               + marks.join(QStringLiteral(", ")) + u')');
        insert->executeEachCells(cells, size_t(OperatorTables::kPostingRowsTexts + 1));
    }
    // For month 3 the cell at position 12 gives "b.z3 = Nz(p.c12, b.z3)", so a Null in the work
    // table leaves the balance as it is.
    const QStringList sets = assignments(QStringLiteral("b."), [](int c) { return QStringLiteral("p.c") + QString::number(c); });
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj AS b INNER JOIN ") + work
                       + QStringLiteral(" AS p ON b.rowid = p.r SET ") + sets.join(QStringLiteral(", ")));
    mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM ") + work);
}

// Works in two stages: all texts are made and compared first, then the changed rows are written. A
// cancel during the first stage leaves the table untouched, but the last report comes after the
// writing, so a false result does not by itself mean that nothing was written.
bool MonthBalances::Save(const Progress& progress, int from, int to)
{
    const int n = int(rows_.size());
    int last = -1;
    const size_t width = size_t(kColumns + (previous_ ? 3 : 0));
    std::string made; // the figures' texts the steps changed, one after another
    std::vector<Written> cells;
    std::vector<qint64> ids;
    for (int i = 0; i < n; ++i) {
        const Row& row = rows_[size_t(i)];
        if (rowCells(row, i, made, cells))
            ids.push_back(row.id);
        // Twice n in the divisor lets this stage fill the first half of the range, up to the
        // midpoint reported at the end.
        if (!report(progress, from + (to - from) * (i + 1) / (2 * n), last))
            return false;
    }
    // the texts lie where they will stay: made no longer grows
    std::vector<jet::BoundCell> rows;
    rows.reserve(ids.size() * (width + 1));
    for (size_t r = 0; r < ids.size(); ++r) {
        for (size_t c = 0; c < width; ++c) {
            const Written& cell = cells[r * width + c];
            // A negative length marks a column the row does not write; it becomes a Null cell,
            // which both ways of updating leave alone. Length 0 is a real empty text.
            if (cell.length < 0)
                rows.emplace_back();
            else
                rows.push_back(jet::BoundCell::of(QByteArrayView((cell.made ? made.data() : storedTexts_.constData()) + cell.at, cell.length)));
        }
        // The row number closes each row, hence the width + 1 passed on below.
        rows.push_back(jet::BoundCell::of(ids[r]));
    }
    if (jet::isServerBook(mdlDAO::AcctBook()->name()))
        updateThroughWorkTable(rows, width + 1);
    else
        updateByRowid(rows, width + 1);
    return report(progress, (from + to) / 2, last);
}
