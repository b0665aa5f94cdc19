/*
 * Computes debit and credit balances and movements for accounting items, either one row per item
 * or one row per account of a single item, and supplies the item codes, names and month caption
 * around them. Balances and the sums from before the book's start come from qpyeyjlj, movements
 * from the voucher lines in xpzk. Both are read through one set of columns chosen by currency and
 * are then joined in memory on upper-case codes. Results are stored by column: ten lists indexed
 * first by column and then by row, which must keep equal lengths. Amounts are whole cents, written
 * into the cells as text.
 */
#include "books/store/ItemBalanceData.h"

#include "books/store/BookCells.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "ledger/store/AuxCategories.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "platform/vb/vbValExact.h"

#include <QHash>
#include <QSet>
#include <map>
#include <optional>

namespace books {

namespace {

// The columns a currency choice reads, and the month t of the sums held before the book's start.
struct ItemCurrencyColumns {
    bool foreign = false;
    QString balance;               // "Z" or "w", a month appended
    QString yearDebit, yearCredit; // a month appended
    QString lineDebit, lineCredit; // of xpzk
    QString currencyCode;          // bbdm of the chosen currency, empty for all
    QString t;                     // "13" when the book holds no sums before its start
};

// The currency name is looked up in bibie for its code; a name with no row there leaves
// currencyCode empty.
ItemCurrencyColumns itemCurrencyColumns(const QString& moneyKind)
{
    ItemCurrencyColumns c;
    const auto info = Factory::NewBaseInfo();
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT bbdm FROM bibie WHERE biming = ") + mdlDAO::QuoteSql(moneyKind));
    if (!rs->eof())
        c.currencyCode = storedText(rs->field(0));
    // The standard currency counts as not foreign, so it reads the same amount columns as the
    // choice of all currencies and differs from it only by the FcyId filter on the voucher lines.
    c.foreign = moneyKind != kAllCurrencies && moneyKind != info->StdMoneyName();
    c.balance = c.foreign ? QStringLiteral("w") : QStringLiteral("Z");
    c.yearDebit = c.foreign ? QStringLiteral("wdebit") : QStringLiteral("Fdebit");
    c.yearCredit = c.foreign ? QStringLiteral("wcredit") : QStringLiteral("Fcredit");
    c.lineDebit = c.foreign ? QStringLiteral("ffcyamtborrow") : QStringLiteral("Fdebit");
    c.lineCredit = c.foreign ? QStringLiteral("ffcyamtlend") : QStringLiteral("Fcredit");
    const QString before = mAccount::GetMonthBeforeStart();
    c.t = before.isEmpty() ? QStringLiteral("13") : before;
    return c;
}

// The text begins with AND, so it can only be appended to a condition that already exists. With
// all currencies it is empty and the code is not consulted.
QString itemCurrencyFilter(const ItemCurrencyColumns& c, const QString& moneyKind)
{
    return moneyKind == kAllCurrencies ? QString() : QStringLiteral(" AND FcyId = ") + mdlDAO::QuoteSql(c.currencyCode);
}

// One row of qpyeyjlj whose code holds a hyphen, in the form account-item. The item is cut from
// the code, while parent is the account as stored in Sjkm.
struct ItemSubAccount {
    QString code, item, parent, jd;
    std::optional<qint64> forward, closing;
    qint64 yearDebit = 0, yearCredit = 0;
};

// The item sub-accounts of the class that the condition picks, in code order.
std::vector<ItemSubAccount> readItemSubAccounts(const ItemCurrencyColumns& c, const QString& category, int forwardMonth,
                                        int closingMonth, const QString& condition)
{
    std::vector<ItemSubAccount> out;
    // Month 0 has no column of its own, so the balance before month 1 is read from column 13. For
    // months 4 to 6 the caller passes 3 and 6, giving [Z3] and [Z6]; for months 1 to 6 it passes 0
    // and 6, giving [Z13] and [Z6]. The condition must bring its own leading AND.
    const QString sql =
        QStringLiteral("SELECT Facctid, Sjkm, Jd, [%1%2], [%1%3], [%4%6], [%5%6] FROM qpyeyjlj WHERE Kmbj = %7 AND "
                       "InStr(Facctid, '-') > 0%8 ORDER BY Facctid")
            .arg(c.balance, QString::number(forwardMonth <= 0 ? 13 : forwardMonth), QString::number(closingMonth),
                 c.yearDebit, c.yearCredit, c.t, mdlDAO::QuoteSql(category), condition);
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        ItemSubAccount s;
        s.code = storedText(rs->field(0));
        s.item = itemPart(s.code);
        s.parent = storedText(rs->field(1));
        s.jd = storedText(rs->field(2));
        s.forward = storedCents(rs->field(3));
        s.closing = storedCents(rs->field(4));
        s.yearDebit = storedCents(rs->field(5)).value_or(0);
        s.yearCredit = storedCents(rs->field(6)).value_or(0);
        out.push_back(std::move(s));
    }
    return out;
}

// Debit and credit sums of a group of voucher lines, in cents.
struct ItemMovement {
    qint64 debit = 0, credit = 0;
};

// Voucher sums grouped by the key column over the lines the condition picks.
QHash<QString, ItemMovement> itemMovements(const ItemCurrencyColumns& c, const QString& key, const QString& condition)
{
    QHash<QString, ItemMovement> out;
    // Nulls become 0 before Val sees them, because Val fails on Null in Access SQL. Keys are
    // stored in upper case, which itemMovementOf relies on when it looks them up.
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1, Sum(Val(IIf(IsNull(%2),0,%2))), "
                                                        "Sum(Val(IIf(IsNull(%3),0,%3))) FROM xpzk WHERE %4 GROUP BY %1")
                                             .arg(key, c.lineDebit, c.lineCredit, condition));
         !rs->eof(); rs->moveNext())
        out.insert(storedText(rs->field(0)).toUpper(), {vb::ValCents(rs->field(1)).cents(),
                                                        vb::ValCents(rs->field(2)).cents()});
    return out;
}

// The row of the sub-accounts: balances by their direction, the movement and the year to date.
QStringList itemFiguresRow(const QString& code, const QString& name, const std::vector<const ItemSubAccount*>& subs,
                       const std::optional<ItemMovement>& moved, const std::optional<ItemMovement>& toDate, bool withBefore)
{
    QStringList row(10);
    row[icCode] = code;
    row[icName] = name;
    std::optional<qint64> fd, fc, cd, cc;
    qint64 yd = 0, yc = 0;
    // Adding even a missing amount turns the sum into a number. A balance side therefore stays
    // without a value only when no sub-account has that direction, which is different from a sum
    // of 0.
    const auto add = [](std::optional<qint64>& sum, const std::optional<qint64>& v) { sum = sum.value_or(0) + v.value_or(0); };
    for (const ItemSubAccount* s : subs) {
        if (s->jd == kDebitDirection) {
            add(fd, s->forward);
            add(cd, s->closing);
        } else if (s->jd == kCreditDirection) {
            add(fc, s->forward);
            add(cc, s->closing);
        }
        // The sums before the start count whatever the sub-account's direction. They are left out
        // when the book holds none, since the columns read then are those of month 13.
        if (withBefore) {
            yd += s->yearDebit;
            yc += s->yearCredit;
        }
    }
    row[icForwardDebit] = centsCell(fd);
    row[icForwardCredit] = centsCell(fc);
    row[icClosingDebit] = centsCell(cd);
    row[icClosingCredit] = centsCell(cc);
    // Without voucher lines in the period the two month cells stay empty, whereas the year cells
    // below always hold a number.
    if (moved) {
        row[icMonthDebit] = QString::number(moved->debit);
        row[icMonthCredit] = QString::number(moved->credit);
    }
    // Year to date is the sum before the start plus the voucher lines up to the closing month: 500
    // cents before and 1200 in vouchers give 1700.
    row[icYearDebit] = QString::number(yd + (toDate ? toDate->debit : 0));
    row[icYearCredit] = QString::number(yc + (toDate ? toDate->credit : 0));
    return row;
}

// No value means that the key had no voucher lines at all, as opposed to lines that add up to 0.
std::optional<ItemMovement> itemMovementOf(const QHash<QString, ItemMovement>& sums, const QString& key)
{
    const auto it = sums.constFind(key.toUpper());
    return it == sums.constEnd() ? std::nullopt : std::optional<ItemMovement>(*it);
}

// Extends all ten columns by one cell, which keeps them the same length; a cell missing from the
// row is added as an empty string.
void appendItemRow(std::vector<QStringList>& rows, const QStringList& row)
{
    for (int c = 0; c < 10; ++c)
        rows[c] << row.value(c);
}

// Needs the ten columns to be present. The row count is taken before the total is appended, and
// the loop relies on the amount columns being numbered without a gap from icForwardDebit to
// icClosingCredit.
void appendItemTotal(std::vector<QStringList>& rows)
{
    const int n = static_cast<int>(rows.front().size());
    QStringList total(10);
    total[icCode] = QStringLiteral("合计");
    for (int c = icForwardDebit; c <= icClosingCredit; ++c) {
        qint64 sum = 0;
        for (int r = 0; r < n; ++r)
            sum += cellCents(rows[c][r]);
        total[c] = QString::number(sum);
    }
    appendItemRow(rows, total);
}

// Gives no value for an unknown category and also when its table is absent from the database, so
// callers can stop before querying it. The table name carries one extra character at each end,
// which is cut off for the existence test but kept for the queries.
std::optional<AuxCategories::ItemSource> itemSourceOf(const QString& category)
{
    auto source = AuxCategories::ItemSourceByName(category);
    if (source && !mdlDAO::TableExists(source->table.mid(1, source->table.size() - 2)))
        return std::nullopt;
    return source;
}

// Both ends are included and codes compare as text, not as numbers: "10" lies between "1" and "9",
// but not between "2" and "20".
bool itemInRange(const QString& item, const QString& first, const QString& last)
{
    const QString key = item.toUpper();
    return key >= first.toUpper() && key <= last.toUpper();
}

} // namespace

// The result is empty when the category has no usable table or the item has no row in it.
QString ItemName(const QString& category, const QString& item)
{
    const auto source = itemSourceOf(category);
    if (!source)
        return {};
    auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                        .arg(source->nameColumn, source->table, source->codeColumn, mdlDAO::QuoteSql(item)));
    return rs->eof() ? QString() : storedText(rs->field(0));
}

// Year 2024 with months 3 and 3 gives 2024年3月; with months 3 and 5 it gives 2024年3月-2024年5月.
QString MonthSpanText(const QString& year, int firstMonth, int lastMonth)
{
    const QString first = year + QStringLiteral("年") + QString::number(firstMonth) + QStringLiteral("月");
    if (firstMonth == lastMonth)
        return first;
    return first + u'-' + year + QStringLiteral("年") + QString::number(lastMonth) + QStringLiteral("月");
}

// Builds one row per item, adding up its sub-accounts under the chosen account prefix. Ten empty
// columns come back when the category has no table or no item qualifies.
std::vector<QStringList> QueryItemBalances(const ItemBalanceSelection& sel)
{
    std::vector<QStringList> rows(10);
    const auto source = itemSourceOf(sel.Hsxm);
    if (!source)
        return rows;
    const ItemCurrencyColumns c = itemCurrencyColumns(sel.MoneyKind);
    const std::vector<ItemSubAccount> subs =
        readItemSubAccounts(c, sel.Hsxm, sel.StartKjqj - 1, sel.EndKjqj,
                        QStringLiteral(" AND ") + mAccount::CodePrefixFilter(QStringLiteral("Facctid"), sel.Facctid));
    // The map holds pointers into subs, so that vector must stay alive and unchanged until the
    // rows are built.
    std::map<QString, std::vector<const ItemSubAccount*>> byItem;
    for (const ItemSubAccount& s : subs)
        byItem[s.item.toUpper()].push_back(&s);

    const QString lines = QStringLiteral("FclsName1 = %1 AND %2%3")
                              .arg(mdlDAO::QuoteSql(sel.Hsxm),
                                   mAccount::CodePrefixFilter(QStringLiteral("Facctid"), sel.Facctid),
                                   itemCurrencyFilter(c, sel.MoneyKind));
    // The numbers are filled into the literal before it is joined to lines, so a percent sign
    // inside a category or code is not mistaken for a placeholder.
    const auto moved = itemMovements(c, QStringLiteral("Fobjid1"),
                                 lines + QStringLiteral(" AND Val(ue) >= %1 AND Val(ue) <= %2").arg(sel.StartKjqj).arg(sel.EndKjqj));
    const auto toDate = itemMovements(c, QStringLiteral("Fobjid1"), lines + QStringLiteral(" AND Val(ue) <= %1").arg(sel.EndKjqj));

    // The item table decides which rows appear and in what order. Items without a sub-account are
    // skipped, and sub-accounts whose item is not in this table and range do not show up.
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 >= %4 AND %1 <= %5 ORDER BY %1")
                                             .arg(source->codeColumn, source->nameColumn, source->table,
                                                  mdlDAO::QuoteSql(sel.StartHsxmCode), mdlDAO::QuoteSql(sel.EndHsxmCode)));
         !rs->eof(); rs->moveNext()) {
        const QString item = storedText(rs->field(0));
        const auto it = byItem.find(item.toUpper());
        if (it == byItem.end())
            continue;
        appendItemRow(rows, itemFiguresRow(item, storedText(rs->field(1)), it->second, itemMovementOf(moved, item), itemMovementOf(toDate, item),
                                   c.t != QStringLiteral("13")));
    }
    if (rows.front().isEmpty())
        return rows;
    // The total is taken before rows are dropped, so it still includes the amounts of rows hidden
    // below. It is itself one of the rows tested there.
    appendItemTotal(rows);
    if (sel.IsDisplayRest || sel.IsDisplayHappen)
        for (int r = 0; r < rows.front().size();) {
            // IsDisplayHappen tests the year-to-date cells, not those of the month span. After a
            // removal the next row moves into position r, so r advances only when a row is kept.
            if ((sel.IsDisplayHappen && cellsAreZero(rows, r, {icYearDebit, icYearCredit}))
                || (sel.IsDisplayRest && cellsAreZero(rows, r, {icClosingDebit, icClosingCredit})))
                removeRow(rows, r);
            else
                ++r;
        }
    return rows;
}

// Lists the items in the code range that have a sub-account with a nonzero figure or with voucher
// lines up to the month. A voucher line whose sub-account is not in qpyeyjlj adds nothing.
QStringList BuildItemList(const QString& category, const QString& firstItem, const QString& lastItem, int month,
                          const QString& moneyKind)
{
    const ItemCurrencyColumns c = itemCurrencyColumns(moneyKind);
    QSet<QString> used;
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT DISTINCT Facctid1 FROM xpzk WHERE FclsName1 = %1 AND "
                                                        "Val(ue) <= %2%3")
                                             .arg(mdlDAO::QuoteSql(category), QString::number(month),
                                                  itemCurrencyFilter(c, moneyKind)));
         !rs->eof(); rs->moveNext())
        used.insert(storedText(rs->field(0)).toUpper());
    // The map sorts the codes and merges the same item found under several accounts; emplace keeps
    // the spelling met first.
    std::map<QString, QString> items; // by upper-case code
    for (const ItemSubAccount& s : readItemSubAccounts(c, category, month - 1, month, QString())) {
        const bool figures = s.forward.value_or(0) != 0 || s.closing.value_or(0) != 0 || s.yearDebit != 0
                             || s.yearCredit != 0;
        if ((figures || used.contains(s.code.toUpper())) && itemInRange(s.item, firstItem, lastItem))
            items.emplace(s.item.toUpper(), s.item);
    }
    QStringList out;
    for (const auto& [key, item] : items)
        out << item;
    return out;
}

// Builds one row per account that carries the item, for a single month, using the same row layout
// as QueryItemBalances.
std::vector<QStringList> QueryItemAccounts(const QString& category, const QString& item, int month,
                                           const QString& moneyKind)
{
    std::vector<QStringList> rows(10);
    const ItemCurrencyColumns c = itemCurrencyColumns(moneyKind);
    QHash<QString, QString> names;
    // Codes without a hyphen are the accounts themselves; their names label the rows.
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT Facctid, Kmname FROM qpyeyjlj WHERE InStr(Facctid, '-') = 0"));
         !rs->eof(); rs->moveNext())
        names.insert(storedText(rs->field(0)).toUpper(), storedText(rs->field(1)));
    // The pattern only narrows the read to codes ending in a hyphen and the item. The comparison
    // of the item part further down makes the final choice, and it also drops sub-accounts whose
    // parent has no name entry.
    const std::vector<ItemSubAccount> subs =
        readItemSubAccounts(c, category, month - 1, month,
                        QStringLiteral(" AND Facctid LIKE ") + mdlDAO::QuoteSql(u'*' + mdlDAO::EscapeLike(u'-' + item)));
    const QString lines = QStringLiteral("FclsName1 = %1%2").arg(mdlDAO::QuoteSql(category), itemCurrencyFilter(c, moneyKind));
    const auto moved = itemMovements(c, QStringLiteral("Facctid1"), lines + QStringLiteral(" AND Val(ue) = %1").arg(month));
    const auto toDate = itemMovements(c, QStringLiteral("Facctid1"), lines + QStringLiteral(" AND Val(ue) <= %1").arg(month));
    std::map<QString, std::vector<const ItemSubAccount*>> byAccount;
    for (const ItemSubAccount& s : subs)
        if (s.item.compare(item, Qt::CaseInsensitive) == 0 && names.contains(s.parent.toUpper()))
            byAccount[s.parent.toUpper()].push_back(&s);
    for (const auto& [key, list] : byAccount) {
        const QString account = list.front()->parent;
        // Rebuilds the full sub-account code, because the movements here are grouped by Facctid1
        // and not by item as in QueryItemBalances.
        const QString sub = account + u'-' + item;
        appendItemRow(rows, itemFiguresRow(account, names.value(key), list, itemMovementOf(moved, sub), itemMovementOf(toDate, sub),
                                   c.t != QStringLiteral("13")));
    }
    if (rows.front().isEmpty())
        return rows;
    appendItemTotal(rows);
    // A row goes only when all eight amounts are zero. The total row is tested too, so the result
    // can end up with no rows.
    for (int r = 0; r < rows.front().size();) {
        if (cellsAreZero(rows, r,
                         {icForwardDebit, icForwardCredit, icMonthDebit, icMonthCredit, icYearDebit, icYearCredit,
                          icClosingDebit, icClosingCredit}))
            removeRow(rows, r);
        else
            ++r;
    }
    return rows;
}

} // namespace books
