// The posting steps on the balance table, in memory: one read of the chart, one write per changed row.
#include "vouchers/store/MonthBalances.h"

#include "core/mdlDAO.h"
#include "vouchers/store/VoucherTables.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>

namespace {

qint64 checkedAdd(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw vb::VbError(vb::kOverflow);
    return r;
}

qint64 checkedSub(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        throw vb::VbError(vb::kOverflow);
    return r;
}

const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("贷");

} // namespace

MonthBalances::MonthBalances(int month, int quantityDecimals) : month_(month), quantityDecimals_(quantityDecimals) {}

bool MonthBalances::isQuantity(int column)
{
    return column == SyDebit || column == SyCredit || column == SDebit || column == SCredit || column == S;
}

QString MonthBalances::columnName(int column)
{
    static const char* const names[kColumns] = {"fydebit", "sydebit", "ywdebit", "fycredit", "sycredit",
                                                "ywcredit", "fdebit", "sdebit", "wdebit", "fcredit",
                                                "scredit", "wcredit", "z", "s", "w"};
    return QString::fromLatin1(names[column]);
}

QString MonthBalances::format(int column, qint64 value) const
{
    return isQuantity(column) ? vb::Scaled::fromUnits(value, quantityDecimals_).toText()
                              : vb::Cents::fromCents(value).toText();
}

void MonthBalances::set(Row& row, int column, qint64 value)
{
    row.value[size_t(column)] = value;
    row.written.set(size_t(column));
}

void MonthBalances::Load() { read(0); }

bool MonthBalances::LoadCarrying(int previousMonth)
{
    if (read(previousMonth))
        return true;
    rows_.clear();
    byCode_.clear();
    byParent_.clear();
    parentOf_.clear();
    return false;
}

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
    const auto close = qScopeGuard([&] { table->close(); });
    rows_.clear();
    for (; !table->eof(); table->moveNext()) {
        const int index = int(rows_.size());
        Row& row = rows_.emplace_back();
        row.id = table->field(0).toLongLong();
        row.code = vb::CStr(vb::Nz(table->field(1)));
        const QString parent = vb::CStr(vb::Nz(table->field(2)));
        row.direction = vb::CStr(vb::Nz(table->field(3)));
        row.category = vb::CStr(vb::Nz(table->field(4)));
        for (int c = 0; c < kColumns; ++c) {
            const QVariant stored = table->field(5 + c);
            row.stored[size_t(c)] = stored;
            row.value[size_t(c)] = isQuantity(c) ? VoucherTables::ReadQuantity(stored, quantityDecimals_).units()
                                                 : VoucherTables::ReadCents(stored).cents();
        }
        if (previous_) {
            for (int k = 0; k < 3; ++k) {
                const int c = kCarried[k];
                const QVariant closing = table->field(5 + kColumns + k);
                if (!closing.isNull() && closing.typeId() != QMetaType::QString)
                    return false;
                row.carried.set(size_t(c));
                row.previousNull[size_t(c)] = closing.isNull();
                row.carriedText[size_t(c)] = closing.isNull() ? QStringLiteral("") : closing.toString();
                row.value[size_t(c)] = isQuantity(c) ? VoucherTables::ReadQuantity(closing, quantityDecimals_).units()
                                                     : VoucherTables::ReadCents(closing).cents();
            }
        }
        if (!row.code.isEmpty())
            byCode_[key(row.code)].append(index);
        if (!parent.trimmed().isEmpty())
            byParent_[key(parent)].append(index);
        parentOf_.push_back(parent);
    }
    return true;
}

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
    if (!progress || percent == last)
        return true;
    last = percent;
    return progress(percent);
}

bool MonthBalances::Newjiezhang(const std::vector<PostingSum>& sums, const Progress& progress)
{
    const int n = int(sums.size());
    int last = -1;
    for (int i = 0; i < n; ++i) {
        const PostingSum& sum = sums[size_t(i)];
        if (const QList<int>* targets = rowsOf(sum.account)) {
            const qint64 qd = sum.quantityDebit.rescaled(quantityDecimals_).units();
            const qint64 qc = sum.quantityCredit.rescaled(quantityDecimals_).units();
            for (int index : *targets) {
                Row& row = rows_[size_t(index)];
                auto add = [&](int column, qint64 amount) { set(row, column, checkedAdd(row.value[size_t(column)], amount)); };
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
                    auto close = [&](int column, qint64 debit, qint64 credit) {
                        const qint64 base = row.value[size_t(column)];
                        set(row, column, debitSide ? checkedSub(checkedAdd(base, debit), credit)
                                                   : checkedSub(checkedAdd(base, credit), debit));
                    };
                    close(Z, sum.debit.cents(), sum.credit.cents());
                    close(S, qd, qc);
                    close(W, sum.foreignDebit.cents(), sum.foreignCredit.cents());
                }
            }
        }
        if (!report(progress, 28 + (i + 1) * 50 / n, last))
            return false;
    }
    return true;
}

bool MonthBalances::SumItemSubAccounts(const Progress& progress)
{
    std::vector<int> accounts;
    for (size_t i = 0; i < rows_.size(); ++i) {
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
            std::array<qint64, kColumns> total{};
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

bool MonthBalances::SumParentAccounts(int levels, const std::array<int, 6>& levelTotal, const Progress& progress)
{
    int last = -1;
    for (int level = std::min(levels, 6); level >= 2; --level) {
        const int length = levelTotal[size_t(level - 1)];
        QStringList parents;
        QSet<QString> seen;
        for (size_t i = 0; i < rows_.size(); ++i) {
            const QString& parent = parentOf_[i];
            if (rows_[i].code.length() == length && !parent.isEmpty() && !seen.contains(key(parent))) {
                seen.insert(key(parent));
                parents << parent;
            }
        }
        for (const QString& parent : parents) {
            const QList<int>* targets = rowsOf(parent);
            const QList<int>* children = childrenOf(parent);
            if (!targets || !children)
                continue;
            for (int target : *targets) {
                Row& row = rows_[size_t(target)];
                std::array<qint64, kColumns> total{};
                for (int child : *children) {
                    const Row& c = rows_[size_t(child)];
                    for (int column = 0; column < kMovementColumns; ++column)
                        total[size_t(column)] = checkedAdd(total[size_t(column)], c.value[size_t(column)]);
                    // a child on the other side than its parent reduces the parent's balance
                    const bool sameSide = c.direction == row.direction;
                    for (int column : {Z, S, W})
                        total[size_t(column)] = sameSide ? checkedAdd(total[size_t(column)], c.value[size_t(column)])
                                                         : checkedSub(total[size_t(column)], c.value[size_t(column)]);
                }
                for (int column = 0; column < kColumns; ++column)
                    set(row, column, total[size_t(column)]);
            }
        }
        if (levels > 1 && !report(progress, std::min(99, 90 + 10 / (levels - 1) * (levels - level + 1)), last))
            return false;
    }
    return true;
}

// The changed rows go into a work table and reach the balance table in one joined update, by row
// number: an update per row would cost a statement each, and a join by code a look-up of the code's
// index (letters folded) each. The work table lives only inside the posting's transaction.
bool MonthBalances::Save(const Progress& progress, int from, int to)
{
    const QString work = QStringLiteral("VCH_gz_posting");
    if (mdlDAO::TableExists(work))
        mdlDAO::DropTable(work);
    // after the month's columns, when carrying, the previous month's closing columns ('' for a Null)
    const int workColumns = kColumns + (previous_ ? 3 : 0);
    QStringList columns{QStringLiteral("r LONG")};
    for (int c = 0; c < workColumns; ++c)
        columns << QStringLiteral("c%1 TEXT(50)").arg(c);
    mdlDAO::ExecuteSql(QStringLiteral("CREATE TABLE ") + work + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')');

    // the work rows go in through one prepared statement, dropped before the work table is, all sent at
    // once (a server takes them in few round trips)
    {
        QStringList marks;
        for (int c = 0; c <= workColumns; ++c)
            marks << QStringLiteral("''");
        const auto insert = mdlDAO::PrepareSql(QStringLiteral("INSERT INTO ") + work + QStringLiteral(" VALUES (")
                                               + marks.join(QStringLiteral(", ")) + u')');
        const int n = int(rows_.size());
        int last = -1;
        std::vector<std::vector<QVariant>> work;
        std::vector<QVariant> values(size_t(workColumns + 1));
        for (int i = 0; i < n; ++i) {
            const Row& row = rows_[size_t(i)];
            bool changed = false;
            for (int c = 0; c < kColumns; ++c) {
                QVariant& value = values[size_t(c + 1)];
                const bool written = row.written.test(size_t(c));
                if (!written && !row.carried.test(size_t(c))) {
                    value = QVariant();
                    continue;
                }
                // a carried closing no step changed stays the text it was
                const QString text = written ? format(c, row.value[size_t(c)]) : row.carriedText[size_t(c)];
                const QVariant& stored = row.stored[size_t(c)];
                changed = changed || stored.isNull() || stored.toString() != text;
                value = text;
            }
            for (int k = 0; previous_ && k < 3; ++k) {
                const bool wasNull = row.previousNull.test(size_t(kCarried[k]));
                changed = changed || wasNull;
                values[size_t(kColumns + 1 + k)] = wasNull ? QVariant(QStringLiteral("")) : QVariant();
            }
            if (!changed)
                continue;
            values[0] = row.id;
            work.push_back(values);
            if (!report(progress, from + (to - from) * (i + 1) / (2 * n), last))
                return false;
        }
        insert->executeEach(work);
        if (!report(progress, (from + to) / 2, last))
            return false;
    }
    QStringList sets;
    for (int c = 0; c < kColumns; ++c) {
        const QString target = QStringLiteral("b.") + columnName(c) + QString::number(month_);
        sets << QStringLiteral("%1 = Nz(p.c%2, %1)").arg(target).arg(c);
    }
    for (int k = 0; previous_ && k < 3; ++k) {
        const QString target = QStringLiteral("b.") + columnName(kCarried[k]) + QString::number(previous_);
        sets << QStringLiteral("%1 = Nz(p.c%2, %1)").arg(target).arg(kColumns + k);
    }
    mdlDAO::ExecuteSql(QStringLiteral("UPDATE qpyeyjlj AS b INNER JOIN ") + work
                       + QStringLiteral(" AS p ON b.rowid = p.r SET ") + sets.join(QStringLiteral(", ")));
    mdlDAO::DropTable(work);
    return true;
}
