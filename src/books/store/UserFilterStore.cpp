/*
 * Stores a filter as rows of one table, one row per entry, with the filter's name, top-level
 * account and FixCols repeated on each, so a filter exists only while it has entries. Load takes a
 * digest of those rows along with their contents, and Save and Remove compare it with the table
 * inside the checked write before they delete anything. BuildEntries proposes the entries of both
 * axes from the chart, without touching the stored filter. Summarize lays out the shown entries as
 * a grid and fills it from one month's voucher lines, matching one axis by account code and the
 * other by leaf name.
 */
#include "books/store/UserFilterStore.h"

#include "bookadmin/store/mdlUpgrade.h"
#include "books/store/VariantValues.h"
#include "core/CheckedWrite.h"
#include "core/LoadedRecord.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace books::UserFilterStore {

namespace {

const QString kUserFilterTable = QStringLiteral("[User Filter]");

// The name a leaf shows: an item sub-account's item name, else the account's own name.
QString leafName(const QString& code, const QString& kmname)
{
    // Everything after the first hyphen is kept: "A-B-C" gives "B-C". An item sub-account whose
    // name has no hyphen gives an empty name.
    return code.contains(u'-') ? kmname.section(u'-', 1) : kmname;
}

// Reads one axis ("Row" or "Col") in the order Save numbered it.
std::vector<FilterEntry> entriesOf(const QString& name, const QString& axis, bool shownOnly)
{
    struct Numbered {
        double id;
        FilterEntry entry;
    };
    std::vector<Numbered> read;
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT ID, Dm, Mc, Show FROM %1 WHERE FilterName = %2 AND RowOrCol = %3")
                                        .arg(kUserFilterTable, mdlDAO::QuoteSql(name), mdlDAO::QuoteSql(axis)));
    for (; !rs->eof(); rs->moveNext()) {
        // Any text other than 是 counts as hidden.
        const bool shown = variants::text(rs->field(3)) == QStringLiteral("是");
        if (!shownOnly || shown)
            read.push_back({vb::Val(rs->field(0)),
                            {variants::text(rs->field(1)), variants::text(rs->field(2)), shown}});
    }
    // Save writes ID as quoted text, so the order is made here by its numeric value: as text "10"
    // would come before "2". Entries with equal IDs stay in the order they were read.
    std::stable_sort(read.begin(), read.end(), [](const Numbered& a, const Numbered& b) { return a.id < b.id; });
    std::vector<FilterEntry> out;
    for (Numbered& n : read)
        out.push_back(std::move(n.entry));
    return out;
}

// Every stored row of one filter, every column, in one order, for its digest.
QString filterRowsSql(const QString& name)
{
    // All columns but the fixed FilterName are in the ORDER BY, so only rows alike in every column
    // can tie, and the digest does not depend on where the rows lie in the table.
    return QStringLiteral("SELECT FilterName, facctid, FixCols, ID, Dm, Mc, Show, RowOrCol FROM %1 WHERE FilterName = %2 "
                          "ORDER BY RowOrCol, ID, Dm, Mc, Show, facctid, FixCols")
        .arg(kUserFilterTable, mdlDAO::QuoteSql(name));
}

const QString kNameTakenMessage = QStringLiteral("相同的过滤器名称已经存在，请重新输入！");

} // namespace

bool EnsureTable()
{
    if (mdlDAO::TableExists(QStringLiteral("User Filter")))
        return true;
    mdlUpgrade::CreateUserFilterTable();
    return false;
}

QStringList FilterNames()
{
    QStringList names;
    for (auto rs = mdlDAO::OpenRecordset(
             QStringLiteral("SELECT DISTINCT FilterName FROM %1 ORDER BY FilterName").arg(kUserFilterTable));
         !rs->eof(); rs->moveNext())
        names << variants::text(rs->field(0));
    return names;
}

bool Exists(const QString& name)
{
    return mdlDAO::RecordExists(QStringLiteral("User Filter"), QStringLiteral("FilterName = ") + mdlDAO::QuoteSql(name));
}

UserFilter Load(const QString& name)
{
    UserFilter filter;
    filter.name = name;
    // Taken before the rows are read: if another user changes the filter in between, the digest is
    // that of the older rows and a later Save is refused. Taken afterwards, it would match rows
    // this filter does not hold.
    filter.loaded = Digest(name);
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT facctid, FixCols FROM %1 WHERE FilterName = %2")
                                        .arg(kUserFilterTable, mdlDAO::QuoteSql(name)));
    // Save writes the same facctid and FixCols on each row, so the first row is enough. A name
    // with no rows gives a filter with empty fields and lists.
    if (!rs->eof()) {
        filter.facctid = variants::text(rs->field(0));
        filter.fixCols = variants::text(rs->field(1));
    }
    filter.rows = entriesOf(name, QStringLiteral("Row"), false);
    filter.cols = entriesOf(name, QStringLiteral("Col"), false);
    return filter;
}

QByteArray Digest(const QString& name) { return loadedrecord::Fingerprint(filterRowsSql(name)); }

QString Save(const UserFilter& filter, const UserFilter& loaded)
{
    const bool changing = !loaded.name.isEmpty();
    // A new filter counts as renamed, so its name is checked. A change of letter case alone does
    // not, as the check could then find the filter's own rows and refuse it.
    const bool renamed = !changing || filter.name.compare(loaded.name, Qt::CaseInsensitive) != 0;
    // The first function is the check, whose text is the refusal; the second does the writing.
    // Neither changes what it captures, so a retry can run both again from the start.
    return mdlDAO::runCheckedWrite(
        [&] {
            if (changing && !loadedrecord::Unchanged(filterRowsSql(loaded.name), loaded.loaded))
                return loadedrecord::kChangedRecordMessage;
            if (renamed && Exists(filter.name))
                return kNameTakenMessage;
            // the top-level account chosen while the window was open may have been deleted since
            if (!filter.facctid.isEmpty()
                && !mdlDAO::RecordExists(QStringLiteral("qpyeyjlj"), QStringLiteral("Facctid = ") + mdlDAO::QuoteSql(filter.facctid)))
                return QStringLiteral("科目【%1】已被其他用户删除，不能保存！").arg(filter.facctid);
            return QString();
        },
        [&] {
            // Deletes under the loaded name, not the new one, so a renamed filter leaves no rows
            // behind under its old name.
            if (changing)
                mdlDAO::ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE FilterName = %2")
                                       .arg(kUserFilterTable, mdlDAO::QuoteSql(loaded.name)));
            // IDs start at 1 on each axis and follow the vector's order, which is how entriesOf
            // restores it. All values go into one arg call, so a "%1" inside a name is not taken
            // for a placeholder.
            auto insert = [&](const std::vector<FilterEntry>& entries, const QString& axis) {
                for (size_t i = 0; i < entries.size(); ++i)
                    mdlDAO::ExecuteSql(
                        QStringLiteral("INSERT INTO %1 (FilterName, facctid, FixCols, ID, Dm, Mc, Show, RowOrCol) VALUES "
                                       "(%2, %3, %4, %5, %6, %7, %8, %9)")
                            .arg(kUserFilterTable, mdlDAO::QuoteSql(filter.name), mdlDAO::QuoteSql(filter.facctid),
                                 mdlDAO::QuoteSql(filter.fixCols), mdlDAO::QuoteSql(QString::number(i + 1)),
                                 mdlDAO::QuoteSql(entries[i].code), mdlDAO::QuoteSql(entries[i].name),
                                 mdlDAO::QuoteSql(entries[i].shown ? QStringLiteral("是") : QStringLiteral("否")),
                                 mdlDAO::QuoteSql(axis)));
            };
            insert(filter.rows, QStringLiteral("Row"));
            insert(filter.cols, QStringLiteral("Col"));
        });
}

QString Remove(const QString& name, const QByteArray& listed)
{
    return mdlDAO::runCheckedWrite(
        [&] {
            // A filter deleted or renamed since it was listed has no rows under this name, so its
            // digest differs too and the removal is refused.
            return loadedrecord::Unchanged(filterRowsSql(name), listed) ? QString() : loadedrecord::kChangedRecordMessage;
        },
        [&] {
            mdlDAO::ExecuteSql(
                QStringLiteral("DELETE FROM %1 WHERE FilterName = %2").arg(kUserFilterTable, mdlDAO::QuoteSql(name)));
        });
}

// A leaf is an account that no account read here names as its parent. If 550101 and 550102 each
// have one child named "Travel", the rows get "Travel" once, without a code, and the columns get
// 550101 and 550102 with their codes.
void BuildEntries(const QString& topCode, std::vector<FilterEntry>& rows, std::vector<FilterEntry>& cols)
{
    rows.clear();
    cols.clear();
    struct Account {
        QString code, name, parent;
    };
    std::vector<Account> below;
    QSet<QString> parents;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, KmName, Sjkm FROM qpyeyjlj WHERE %1 ORDER BY Facctid")
                                             .arg(mAccount::CodePrefixFilter(QStringLiteral("Facctid"), topCode)));
         !rs->eof(); rs->moveNext()) {
        below.push_back({variants::text(rs->field(0)), variants::text(rs->field(1)), variants::text(rs->field(2))});
        // Codes are compared in upper case throughout, as a parent's code may be written in other
        // letter case than the account's own.
        parents.insert(below.back().parent.toUpper());
    }
    QSet<QString> names, leafParents;
    for (const Account& a : below) {
        if (parents.contains(a.code.toUpper()))
            continue;
        const QString name = leafName(a.code, a.name);
        // Leaves of the same name under different parents share one row, placed where the name
        // first occurs in code order.
        if (!names.contains(name)) {
            names.insert(name);
            rows.push_back({QString(), name, true});
        }
        // Only direct parents of leaves become columns; an account whose children all have
        // children of their own is left out.
        leafParents.insert(a.parent.toUpper());
    }
    if (rows.empty())
        return;
    for (const Account& a : below)
        if (leafParents.contains(a.code.toUpper()))
            cols.push_back({a.code, a.name, true});
}

SummaryGrid Summarize(const QString& name, int month)
{
    SummaryGrid grid;
    // Hidden entries get no row or column here, though their codes still take part in the sums
    // below.
    const std::vector<FilterEntry> rows = entriesOf(name, QStringLiteral("Row"), true);
    const std::vector<FilterEntry> cols = entriesOf(name, QStringLiteral("Col"), true);
    for (const FilterEntry& e : rows)
        grid.rowNames << e.name;
    for (const FilterEntry& e : cols)
        grid.colNames << e.name;
    grid.cells.assign(rows.size(), QStringList(cols.size()));
    if (!rows.empty()) {
        auto fix = mdlDAO::OpenRecordset(QStringLiteral("SELECT FixCols FROM %1 WHERE FilterName = %2 AND RowOrCol = 'Row'")
                                             .arg(kUserFilterTable, mdlDAO::QuoteSql(name)));
        grid.fixCols = fix->eof() ? 0 : static_cast<int>(vb::Val(fix->field(0)));
    }
    // The first shown row decides for the whole grid which axis is matched by code. BuildEntries
    // puts the codes on the columns, but a filter with its axes the other way round works as well.
    const bool codesOnRows = !rows.empty() && !rows.front().code.isEmpty();

    // Each line account's month sums, once for every coded entry of the filter its code begins with.
    struct Sums {
        vb::Cents debit, credit;
    };
    QHash<QString, Sums> sums;
    QStringList order;
    const UserFilter all = Load(name);
    for (const std::vector<FilterEntry>* axis : {&all.rows, &all.cols})
        for (const FilterEntry& entry : *axis) {
            if (entry.code.isEmpty())
                continue;
            auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid1, Fdebit, Fcredit FROM xpzk WHERE Val(Ue) = %1 AND %2")
                                                .arg(month)
                                                .arg(mAccount::CodePrefixFilter(QStringLiteral("Facctid1"), entry.code)));
            for (; !rs->eof(); rs->moveNext()) {
                const QString code = variants::text(rs->field(0));
                if (!sums.contains(code))
                    order << code;
                sums[code].debit += vb::ValCents(rs->field(1));
                sums[code].credit += vb::ValCents(rs->field(2));
            }
        }
    // A cell is assigned, not added to, so this order decides which code's value stands when
    // several meet the same cell: the highest.
    std::sort(order.begin(), order.end());
    for (const QString& code : std::as_const(order)) {
        auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT KmName, JD FROM qpyeyjlj WHERE Facctid = ") + mdlDAO::QuoteSql(code));
        const QString kmname = rs->eof() ? QString() : variants::text(rs->field(0));
        const QString jd = rs->eof() ? QString() : variants::text(rs->field(1));
        const QString lineName = leafName(code, kmname);
        // The sum of the account's own side, not the net: a debit account with 500.00 debit and
        // 200.00 credit shows 500.00. A code not in the chart has no direction and takes its
        // credit sum.
        const vb::Cents value = jd == QStringLiteral("借") ? sums[code].debit : sums[code].credit;
        for (size_t i = 0; i < rows.size(); ++i) {
            for (size_t j = 0; j < cols.size(); ++j) {
                const bool meets = codesOnRows
                                       ? code.contains(rows[i].code, Qt::CaseInsensitive) && lineName == cols[j].name
                                       : code.contains(cols[j].code, Qt::CaseInsensitive) && lineName == rows[i].name;
                if (!meets)
                    continue;
                grid.cells[i][j] = value.toTextOrEmpty();
                // Leaves the column loop only: a code fills at most one cell of a row, and the
                // remaining rows are still tried.
                break;
            }
        }
    }
    return grid;
}

} // namespace books::UserFilterStore
