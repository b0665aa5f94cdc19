/*
 * Builds the rows of a general ledger whose voucher lines are condensed to one row per month and
 * voucher word, with quantity columns, foreign-currency columns or both. ReadBookHeader has to run
 * first: the opening period it stores names the chart columns to read, and its word list, currency
 * codes, level length and quantity decimals steer the later steps. BuildAccountList then rereads
 * the chart and picks the accounts, and ReadAccount turns one account into an opening row, word
 * rows and two total rows per month. A Balances value runs through ReadAccount from the opening
 * row to the last word row. Columns finally flattens a row into page order.
 */
#include "books/store/VariantGeneralLedgerData.h"

#include "books/store/OpeningCaption.h"
#include "books/store/VariantValues.h"
#include "core/CBaseInfo.h"
#include "core/Factory.h"
#include "core/mdlDAO.h"
#include "ledger/store/mAccount.h"
#include "platform/vb/vb.h"
#include "vouchers/store/ACCT_Pub.h"
#include "vouchers/store/VoucherTables.h"

#include <algorithm>

namespace books {

namespace {

// These two texts are compared with the account's stored direction and decide the sign of
// movements; any other direction leaves the balance cells blank outside the all-currencies
// opening.
const QString kVariantDebitSide = QStringLiteral("借");
const QString kVariantCreditSide = QStringLiteral("贷");

// Ignores case, in line with the upper-cased keys used for chart lookups.
bool sameVariantText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Cuts a code at its first dash, so 1002-01 gives 1002; a code without a dash comes back whole.
// The level test then measures the account part alone.
QString variantCodePart(const QString& code)
{
    const int dash = static_cast<int>(code.indexOf(u'-'));
    return dash < 0 ? code : code.left(dash);
}

// Codes with at least one voucher line up to lastMonth, whatever the currency. They are
// upper-cased and sorted because variantBeginsWith runs a binary search over them against
// upper-case keys.
QStringList variantUsedCodes(int lastMonth)
{
    QStringList out;
    // Val compares the month as a number; as text, 10 would come before 2.
    for (auto rs = mdlDAO::OpenRecordset(
             QStringLiteral("SELECT DISTINCT facctid1 FROM xpzk WHERE Val(ue) <= %1").arg(lastMonth));
         !rs->eof(); rs->moveNext())
        out << variants::text(rs->field(0)).toUpper();
    out.sort();
    return out;
}

// Tells whether a code in the sorted list equals key or lies below it. Codes starting with key
// sort directly from key onward, so testing the first entry not less than key is enough: with
// 1001, 100201 and 2001, key 1002 lands on 100201 and matches, while key 1003 lands on 2001 and
// does not.
bool variantBeginsWith(const QStringList& sorted, const QString& key)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), key);
    return it != sorted.end() && it->startsWith(key);
}

} // namespace

// Converts each cell before adding, so amounts sum as whole cents and quantities at the given
// number of decimals, without binary rounding drift.
void VariantGeneralLedgerData::Sums::add(const Line& line, int quantityDecimals)
{
    debit += variants::cents(line.debit);
    credit += variants::cents(line.credit);
    fcyDebit += variants::cents(line.fcyDebit);
    fcyCredit += variants::cents(line.fcyCredit);
    qtyDebit += variants::quantity(line.qtyDebit, quantityDecimals);
    qtyCredit += variants::quantity(line.qtyCredit, quantityDecimals);
}

// Holds for the quantity ledger alone; the two foreign kinds work in the single currency of
// VOriginal, whatever MoneyKind says.
bool VariantGeneralLedgerData::allCurrencies() const
{
    return kind_ == VariantKind::Quantity && sel_.MoneyKind == QStringLiteral("(所有币别)");
}

// The Bbhs value a chart row must carry to count for this ledger. It is not consulted when all
// currencies are shown.
QString VariantGeneralLedgerData::matchingBbhs() const
{
    return kind_ == VariantKind::Quantity ? QStringLiteral("no") : sel_.VOriginal;
}

void VariantGeneralLedgerData::ReadBookHeader()
{
    // Cleared first so that a quantity ledger, which looks up no currency, does not keep a code
    // from an earlier call.
    currencyCode_.clear();
    if (hasForeign())
        currencyCode_ = variants::CurrencyCodeOf(sel_.VOriginal);
    const auto info = Factory::NewBaseInfo();
    bookName_ = info->AcctBookName();
    yearText_ = QString::number(info->PeriodYear());
    stdMoneyCode_ = info->StdMoneyCode();
    // The chosen level is forced into 1 to the book's level count: with four levels, 9 becomes 4,
    // and blank text reads as 0 and becomes 1. The inner max keeps the upper bound at 1 or more,
    // since std::clamp requires the lower bound not to exceed the upper.
    const int level = std::clamp(static_cast<int>(vb::Val(sel_.Kmjb)), 1, std::max(1, info->AcctLevels()));
    levelLength_ = info->getAcctLevelLenTotal(level);
    period_ = variants::OpeningPeriod(sel_.StartKjqj);
    quantityDecimals_ = VoucherTables::QuantityDecimals();
    // The order in which the words are read is the order of the word rows within a month. Names
    // are keyed in upper case, so lookups have to upper-case the word too.
    words_.clear();
    wordNames_.clear();
    for (auto rs = mdlDAO::OpenRecordset(QStringLiteral("SELECT lb, pzlbmc FROM m4box")); !rs->eof(); rs->moveNext()) {
        words_ << variants::text(rs->field(0));
        wordNames_.insert(words_.back().toUpper(), variants::text(rs->field(1)));
    }
}

// Loads the chart with the opening figures of period_, sorted by upper-case key. Sorting puts an
// account directly before the accounts whose codes extend its own, which the subtree scan in
// BuildAccountList relies on.
void VariantGeneralLedgerData::readChart()
{
    chart_.clear();
    hasChildren_.clear();
    QStringList columns{QStringLiteral("Facctid"), QStringLiteral("Kmbj"), QStringLiteral("Bbhs"), QStringLiteral("Jd"),
                        QStringLiteral("Sjkm"), QStringLiteral("Zb"), QStringLiteral("Jldw")};
    // The nine period columns follow the seven fixed ones, so they start at field 7. Their order
    // here must match the pointer array below, or figures land in the wrong members.
    for (const char* name : {"z", "w", "s", "fdebit", "fcredit", "wdebit", "wcredit", "sdebit", "scredit"})
        columns << u'[' + QString::fromLatin1(name) + period_ + u']';
    const QString sql = QStringLiteral("SELECT %1 FROM qpyeyjlj WHERE NOT IsNull(Facctid)").arg(columns.join(u','));
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        ChartRow row;
        row.code = variants::text(rs->field(0));
        row.key = row.code.toUpper();
        row.kmbj = variants::text(rs->field(1));
        row.bbhs = variants::text(rs->field(2));
        row.jd = variants::text(rs->field(3));
        const QString parent = variants::text(rs->field(4));
        row.zb = variants::text(rs->field(5));
        row.jldw = variants::text(rs->field(6));
        QVariant* values[] = {&row.z, &row.w, &row.s, &row.fdebit, &row.fcredit, &row.wdebit, &row.wcredit,
                              &row.sdebit, &row.scredit};
        for (int i = 0; i < 9; ++i)
            *values[i] = rs->field(7 + i);
        // Records which codes are named as a parent. Codes absent from this set are the leaves
        // that openingRow sums.
        if (!parent.isEmpty())
            hasChildren_.insert(parent.toUpper(), true);
        chart_.push_back(std::move(row));
    }
    std::stable_sort(chart_.begin(), chart_.end(), [](const ChartRow& a, const ChartRow& b) { return a.key < b.key; });
}

// Lists accounts in key order. An account first has to fit the kind's range and type conditions,
// then needs an opening amount or voucher use to be listed.
QStringList VariantGeneralLedgerData::BuildAccountList()
{
    readChart();
    QStringList out;
    // A reversed month range lists nothing, though the chart has been loaded by then.
    if (sel_.EndKjqj < sel_.StartKjqj)
        return out;
    const QStringList used = variantUsedCodes(sel_.EndKjqj);
    const QString startKey = sel_.StartFacctid.toUpper();
    const QString endKey = sel_.EndFacctid.toUpper();
    for (size_t i = 0; i < chart_.size(); ++i) {
        const ChartRow& row = chart_[i];
        const bool between = row.key >= startKey && row.key <= endKey;
        bool candidate = false;
        switch (kind_) {
        case VariantKind::Foreign:
            // The prefix test extends the range below its end: with end code 1002, key 100201
            // sorts after 1002 and fails the comparison, yet still belongs to the selection.
            candidate = (between || row.key.startsWith(endKey)) && variantCodePart(row.code).size() <= levelLength_
                        && (sel_.IsIncludeFzhs || row.kmbj.isEmpty());
            break;
        case VariantKind::Quantity:
            candidate = (between || row.key.startsWith(endKey)) && !row.code.contains(u'-')
                        && row.zb == QStringLiteral("数量三栏帐");
            break;
        case VariantKind::QuantityForeign:
            candidate = between && row.zb == QStringLiteral("数量三栏帐");
            break;
        }
        if (!candidate)
            continue;
        const bool hasOpening = vb::Val(row.z) != 0;
        // With all currencies shown, the Bbhs of the account and its sub-accounts does not matter;
        // an opening amount or any use at or below the code is enough.
        if (allCurrencies()) {
            if (hasOpening || variantBeginsWith(used, row.key))
                out << row.code;
            continue;
        }
        bool matched = false;
        bool usedBelow = false;
        // Walks the account itself and the codes extending it, stopping at the first key without
        // the prefix. At least one of these rows must carry the wanted Bbhs, and voucher use
        // counts only below such a row. The opening amount tested is the account's own.
        for (size_t j = i; j < chart_.size() && chart_[j].key.startsWith(row.key); ++j) {
            if (!sameVariantText(chart_[j].bbhs, matchingBbhs()))
                continue;
            matched = true;
            usedBelow = usedBelow || variantBeginsWith(used, chart_[j].key);
        }
        if (matched && (hasOpening || usedBelow))
            out << row.code;
    }
    return out;
}

// Reads the lines at or below code up to the end month, in the ledger's currency. The quantity
// ledger filters on the book's standard currency unless all currencies are shown.
std::vector<VariantGeneralLedgerData::Line> VariantGeneralLedgerData::linesOf(const QString& code) const
{
    // Both values go into one arg call, which substitutes them in a single pass; a percent marker
    // inside the account filter is therefore not mistaken for a placeholder.
    QString sql = QStringLiteral("SELECT ue, fgroup, fnum, fdate, fdebit, fcredit, ffcyamtborrow, ffcyamtlend, sdebit, "
                                 "scredit, fexchrate FROM xpzk WHERE %1 AND Val(ue) <= %2")
                      .arg(mAccount::CodePrefixFilter(QStringLiteral("facctid1"), code), QString::number(sel_.EndKjqj));
    if (kind_ == VariantKind::Quantity)
        sql += allCurrencies() ? QString() : QStringLiteral(" AND fcyid = ") + mdlDAO::QuoteSql(stdMoneyCode_);
    else
        sql += QStringLiteral(" AND fcyid = ") + mdlDAO::QuoteSql(currencyCode_);
    if (hasQuantity())
        sql += QStringLiteral(" AND isquantity <> 0");
    std::vector<Line> lines;
    for (auto rs = mdlDAO::OpenRecordset(sql); !rs->eof(); rs->moveNext()) {
        Line line;
        line.month = static_cast<int>(vb::Val(rs->field(0)));
        line.word = variants::text(rs->field(1));
        line.number = variants::text(rs->field(2));
        line.numberValue = vb::Val(line.number);
        line.date = rs->field(3).toDateTime();
        line.debit = rs->field(4);
        line.credit = rs->field(5);
        line.fcyDebit = rs->field(6);
        line.fcyCredit = rs->field(7);
        line.qtyDebit = rs->field(8);
        line.qtyCredit = rs->field(9);
        line.rate = rs->field(10);
        lines.push_back(std::move(line));
    }
    // Ordered by voucher number as a number; lines of one number keep their stored order.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.numberValue < b.numberValue; });
    return lines;
}

// Fills the opening row and sets the starting balance that applyMovement carries on from. Debit
// and credit cells come from the account's own chart row, while the balance may be summed from
// leaves.
VariantRow VariantGeneralLedgerData::openingRow(const ChartRow& account, Balances& balance) const
{
    VariantRow row;
    row.summary = UIAccount::GetOpeningCaption(sel_.StartKjqj);
    row.stdDebit = variants::centsText(account.fdebit);
    row.stdCredit = variants::centsText(account.fcredit);
    if (hasForeign()) {
        row.fcyDebit = variants::centsText(account.wdebit);
        row.fcyCredit = variants::centsText(account.wcredit);
    }
    if (hasQuantity()) {
        row.qtyDebit = variants::storedText(account.sdebit);
        row.qtyCredit = variants::storedText(account.scredit);
    }
    // Reset up front, so an account without a usable opening starts from zero with its balance
    // cells blank.
    balance = {};
    const bool sided = account.jd == kVariantDebitSide || account.jd == kVariantCreditSide;
    if (allCurrencies()) {
        // The account's own figure serves here because no currency has to be separated out. A null
        // amount leaves the quantity blank too, even if one is stored.
        if (!variants::isNull(account.z)) {
            balance.standard = variants::cents(account.z);
            row.stdBalance = QString::number(balance.standard);
            if (!variants::isNull(account.s)) {
                balance.quantity = variants::quantity(account.s, quantityDecimals_);
                row.qtyBalance = variants::storedText(account.s);
            }
        }
    } else if (sided) {
        // For one currency the balance is built from matching leaves at or below the account;
        // including parents would count the same money twice. An account without children is its
        // own leaf.
        for (const ChartRow& r : chart_) {
            if (!r.key.startsWith(account.key) || hasChildren_.contains(r.key) || !sameVariantText(r.bbhs, matchingBbhs()))
                continue;
            // A leaf on the account's side adds, one on the opposite side subtracts, and one with
            // neither direction counts as nothing. For a debit account, a debit leaf of 50000
            // cents and a credit leaf of 12000 give 38000.
            const int sign = r.jd == account.jd ? 1 : (r.jd == kVariantDebitSide || r.jd == kVariantCreditSide ? -1 : 0);
            balance.standard += sign * variants::cents(r.z);
            balance.foreign += sign * variants::cents(r.w);
            const vb::Scaled s = variants::quantity(r.s, quantityDecimals_);
            balance.quantity += sign < 0 ? -s : sign > 0 ? s : vb::Scaled();
        }
        row.stdBalance = QString::number(balance.standard);
        if (hasForeign())
            row.fcyBalance = QString::number(balance.foreign);
        if (hasQuantity())
            row.qtyBalance = variants::quantityText(balance.quantity);
    }
    // A zero standard amount blanks the direction, even when a quantity or foreign balance
    // remains.
    row.direction = balance.standard != 0 ? account.jd : QString();
    return row;
}

// Writes the movement cells and moves the running balance along the account's side. From 10000
// cents, debits of 2500 and credits of 4000 leave 8500 on a debit account and 11500 on a credit
// account. The balance is updated in place, so calls must follow row order.
void VariantGeneralLedgerData::applyMovement(VariantRow& row, const Sums& sums, Balances& balance,
                                             const QString& jd) const
{
    row.stdDebit = QString::number(sums.debit);
    row.stdCredit = QString::number(sums.credit);
    if (hasForeign()) {
        row.fcyDebit = QString::number(sums.fcyDebit);
        row.fcyCredit = QString::number(sums.fcyCredit);
    }
    if (hasQuantity()) {
        row.qtyDebit = variants::quantityText(sums.qtyDebit);
        row.qtyCredit = variants::quantityText(sums.qtyCredit);
    }
    row.direction = jd;
    // Without a debit or credit direction the movement cells stay filled, but the balance and its
    // cells are left alone. ReadAccount passes an empty direction to use just this part for total
    // rows.
    if (jd != kVariantDebitSide && jd != kVariantCreditSide)
        return;
    const int sign = jd == kVariantDebitSide ? 1 : -1;
    balance.standard += sign * (sums.debit - sums.credit);
    balance.foreign += sign * (sums.fcyDebit - sums.fcyCredit);
    balance.quantity += sign < 0 ? sums.qtyCredit - sums.qtyDebit : sums.qtyDebit - sums.qtyCredit;
    row.stdBalance = QString::number(balance.standard);
    if (hasForeign())
        row.fcyBalance = QString::number(balance.foreign);
    if (hasQuantity())
        row.qtyBalance = variants::quantityText(balance.quantity);
}

// Returns the account's rows in page order. An unknown code gives no rows and leaves the three
// output texts untouched.
std::vector<VariantRow> VariantGeneralLedgerData::ReadAccount(const QString& code, QString& fullName,
                                                              QString& direction, QString& unit)
{
    // The chart is kept between calls, so reading many accounts queries it once; BuildAccountList
    // is what refreshes it.
    if (chart_.empty())
        readChart();
    std::vector<VariantRow> rows;
    const auto found = std::find_if(chart_.begin(), chart_.end(),
                                    [key = code.toUpper()](const ChartRow& r) { return r.key == key; });
    if (found == chart_.end())
        return rows;
    // Refers into chart_, so the chart must not be reloaded while this account is being read.
    const ChartRow& account = *found;
    fullName = ACCT_Pub::GetAccountFullNameText(account.code);
    direction = account.jd;
    unit = hasQuantity() ? account.jldw : QString();

    Balances balance;
    rows.push_back(openingRow(account, balance));

    const std::vector<Line> lines = linesOf(account.code);
    const QString before = mAccount::GetMonthBeforeStart();
    // Base of the year-to-date rows, fetched once per account and copied afresh for each month
    // that has rows.
    Sums ytdBefore;
    ytdBefore.debit = cellCents(mAccount::GetAmountMovement(QStringLiteral("借方"), account.code, before));
    ytdBefore.credit = cellCents(mAccount::GetAmountMovement(QStringLiteral("贷方"), account.code, before));
    if (hasForeign()) {
        ytdBefore.fcyDebit = cellCents(mAccount::GetForeignMovement(QStringLiteral("借方"), account.code, before));
        ytdBefore.fcyCredit = cellCents(mAccount::GetForeignMovement(QStringLiteral("贷方"), account.code, before));
    }
    if (hasQuantity()) {
        ytdBefore.qtyDebit = variants::quantity(mAccount::GetQuantityMovement(QStringLiteral("借方"), account.code, before), quantityDecimals_);
        ytdBefore.qtyCredit = variants::quantity(mAccount::GetQuantityMovement(QStringLiteral("贷方"), account.code, before), quantityDecimals_);
    }

    for (int m = sel_.StartKjqj; m <= sel_.EndKjqj; ++m) {
        bool produced = false;
        for (const QString& word : std::as_const(words_)) {
            Sums sums;
            // Lines are sorted by voucher number, so these two end up at the lowest and highest
            // number of the word in this month.
            const Line* first = nullptr;
            const Line* last = nullptr;
            QString rate;
            for (const Line& line : lines) {
                if (line.month != m || !sameVariantText(line.word, word))
                    continue;
                if (!first)
                    first = &line;
                last = &line;
                sums.add(line, quantityDecimals_);
                // The last line with a non-blank rate supplies the row's rate; blank ones do not
                // erase it.
                if (!variants::storedText(line.rate).isEmpty())
                    rate = variants::storedText(line.rate);
            }
            if (!first)
                continue;
            VariantRow row;
            // The row is dated by its highest-numbered voucher; an invalid date leaves month and
            // day blank.
            if (last->date.isValid()) {
                row.month = QString::number(last->date.date().month());
                row.day = QString::number(last->date.date().day());
            }
            // Vouchers 1 to 15 appear as (1-15) after the word's name; a single voucher shows its
            // number twice.
            row.summary = QStringLiteral("依") + wordNames_.value(word.toUpper()) + u'(' + first->number + u'-'
                          + last->number + QStringLiteral(")号");
            if (hasForeign())
                row.rate = rate;
            applyMovement(row, sums, balance, account.jd);
            rows.push_back(std::move(row));
            produced = true;
        }
        // A month without word rows gets no total rows either.
        if (!produced)
            continue;
        // Year-to-date is rebuilt from the base rather than carried over: with a base debit of
        // 1000 and debits of 200 in month 3 and 300 in month 4, month 4 shows 1500.
        Sums month, ytd = ytdBefore;
        for (const Line& line : lines) {
            if (line.month == m)
                month.add(line, quantityDecimals_);
            if (line.month <= m)
                ytd.add(line, quantityDecimals_);
        }
        VariantRow total;
        total.summary = QStringLiteral("本期合计");
        // A copy, because applyMovement takes the balance by reference; the totals repeat
        // movements already counted in the word rows.
        Balances unchanged = balance;
        applyMovement(total, month, unchanged, QString());
        VariantRow toDate;
        toDate.summary = QStringLiteral("本年累计");
        applyMovement(toDate, ytd, unchanged, QString());
        // Both rows repeat the closing balance of the month's last word row. This has to happen
        // before they are pushed, while rows.back() is still that row.
        for (VariantRow* r : {&total, &toDate}) {
            r->direction = account.jd;
            r->stdBalance = rows.back().stdBalance;
            r->fcyBalance = rows.back().fcyBalance;
            r->qtyBalance = rows.back().qtyBalance;
        }
        rows.push_back(std::move(total));
        rows.push_back(std::move(toDate));
    }
    return rows;
}

// Lays a row out for the page: 12 cells for the foreign and quantity kinds, 17 for the combined
// one. The direction is repeated in each group, and the empty unit price cell holds its place so
// later columns stay aligned.
QStringList VariantGeneralLedgerData::Columns(VariantKind kind, const VariantRow& r)
{
    const QStringList head{r.month, r.day, r.summary};
    const QStringList quantity{r.qtyDebit, r.qtyCredit, r.direction, r.qtyBalance, QString() /* unit price */};
    const QStringList foreign{r.fcyDebit, r.fcyCredit, r.direction, r.fcyBalance, r.rate};
    const QStringList standard{r.stdDebit, r.stdCredit, r.direction, r.stdBalance};
    switch (kind) {
    case VariantKind::Foreign: return head + foreign + standard;
    case VariantKind::Quantity: return head + quantity + standard;
    case VariantKind::QuantityForeign: return head + quantity + foreign + standard;
    }
    return {};
}

} // namespace books
